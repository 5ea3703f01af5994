// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of opening a project by name: the document fills the project record
// and the components it names (house, heat source, heat pump, tariff) from a
// user database that holds 2,000 projects. The target is below 20 ms per
// open; the data files are written and read once before the timing.
#include "core/Anwendung.h"
#include "core/GlobaleTexte.h"
#include "core/KernHooks.h"
#include "core/Optionen.h"
#include "document/DokumentFenster.h"
#include "document/OrbentaDoc.h"
#include "model/Haus2.h"
#include "model/KVXdatenProvider2.h"
#include "model/KombiWQuelle2.h"
#include "model/Projekt2.h"
#include "model/Tarif2.h"
#include "model/WPumpe2.h"
#include "platform/os/hooks.h"
#include "platform/os/message_service.h"
#include "platform/os/paths.h"
#include "platform/os/resource_library.h"
#include "platform/os/text.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/GlobApp.h"
#include "shared/store/IGlobal.h"
#include "shared/values/ResManager.h"

#include "bench/BenchUmgebung.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace bench_umgebung;

constexpr double kZielMs = 20.0;
constexpr int kAnzahlProjekte = 2000;
// Set only after at least one iteration; if none ran it stays 0 and the report in main prints
// "met".
double g_msProOeffnen = 0.0;

// The project's windows and the application around the document: no sheet,
// no pages that keep changes, no plug-ins.
class OhneFenster : public IDokumentFenster
{
public:
    // Every page counts as present, yet none is ever created, initialised or removed, so the
    // document gets no page work.
    bool HatSeite(EDatenSeite) const override { return true; }
    void SeiteAnlegen(EDatenSeite) override {}
    void SeiteInitialisieren(EDatenSeite, const std::vector<CKVXString>&) override {}
    void SeiteEntfernen(EDatenSeite) override {}
    void AddBodenart(const CKVXString&) override {}
    // m_sheet only records whether ErzeugeSheetFenster was called without a later
    // ZerstoereSheetFenster; the sheet is never reported visible.
    bool HatSheetFenster() const override { return m_sheet; }
    bool ErzeugeSheetFenster() override { return m_sheet = true; }
    void ZerstoereSheetFenster() override { m_sheet = false; }
    bool IstSheetSichtbar() const override { return false; }
    void VersteckeSheet() override {}
    void ZeigeSheet(const EDatenSeite*) override {}
    // No page reports pending changes, and closing, saving and calculating all answer yes.
    bool IstAnderePageGeaendert(const EDatenSeite*) const override { return false; }
    bool ClosePages() override { return true; }
    bool IstWarteDlgSichtbar() const override { return false; }
    void UpdatePageDaten(unsigned int) override {}
    void UpdateAllViews(unsigned int) override {}
    // A wizard is never created, present or started.
    bool ErzeugeWizard(const CKVXString&) override { return false; }
    bool HatWizard() const override { return false; }
    void WizardSeiteAnlegen(EDatenSeite) override {}
    bool StarteWizard() override { return false; }
    void LoescheWizard() override {}
    void AktiviereErsteSeite() override {}
    void HauptfensterNachVorn() override {}
    bool IstSeiteGeaendert(EDatenSeite) const override { return false; }
    bool SpeichereSeite(EDatenSeite) override { return true; }
    bool SeiteKannBerechnen(EDatenSeite) override { return true; }
    // Every page value comes back as an empty variant.
    CKVXVariant GetSeitenWert(EDatenSeite, unsigned int) override { return CKVXVariant(); }
    void SendPageHinweis(int) override {}
    // The benchmark measures the calculation; no window is shown.
    CKVXString ZeigeFenster(const CFensterAnzeige&) override { return CKVXString(); }

private:
    bool m_sheet = false;
};

// One object plays both the document's surroundings and its plug-ins: Plugins() returns *this.
// Solar, PV and earth-air parts report themselves unavailable, their getters return empty or zero
// values, and the PV correction factor is a neutral 1.0.
class OhneUmgebung : public IDokumentUmgebung, public IDokumentPlugins
{
public:
    void DatenGeaendert() override {}
    bool PruefeStammdatenSheet(bool) override { return false; }
    IDokumentPlugins& Plugins() override { return *this; }
    void InitSolarAnlage(const CKVXString&) override {}
    void InitPvAnlage(const CKVXString&) override {}
    void SetSolarWert(const CKVXString&, unsigned int, unsigned int, bool) override {}
    void SetSolareGewinne(const CKVXString&, int, const CSolareGewinne&) override {}
    void OeffneProjekt(const CKVXString&) override {}
    void SaveSolarAnlageAs(const CKVXString&, const CKVXString&) override {}
    void SaveSolarAnlage(const CKVXString&) override {}
    void ResetSolarAnlage(const CKVXString&) override {}
    void SavePvAnlageAs(const CKVXString&, const CKVXString&) override {}
    void SavePvAnlage(const CKVXString&) override {}
    void ResetPvAnlage(const CKVXString&) override {}
    bool PvVerfuegbar() const override { return false; }
    CKVXVariant GetPvWert(const CKVXString&, unsigned int) override { return CKVXVariant(); }
    void SetPvWert(const CKVXString&, unsigned int, const CKVXVariant&) override {}
    void GetPvGewinne(const CKVXString&, int, CSolareGewinne&) override {}
    void SetPvGewinne(const CKVXString&, int, const CSolareGewinne&) override {}
    float GetPvKorrFaktorNA(const CKVXString&, float, int) override { return 1.0f; }
    void SavePvDaten(const CKVXString&) override {}
    bool SolarVerfuegbar() const override { return false; }
    CKVXVariant GetSolarWert(const CKVXString&, unsigned int, bool) override { return CKVXVariant(); }
    void GetSolareGewinne(const CKVXString&, int, CSolareGewinne&) override {}
    unsigned int GetErdEinspeiseTemp(const CKVXString&, int) override { return 0; }
    bool ErdluftVerfuegbar() const override { return false; }
    unsigned long GetErdluftAbsorberLaenge(const CAuswertDaten&) override { return 0; }
    unsigned int GetErdluftWert(unsigned int) override { return 0; }
};

// Four-digit zero-padded numbering, e.g. n = 7 gives "Projekt 0007"; the same function names the
// sections written by projekte() and the names opened in the loop, so the two always match.
CKVXString projektName(int n)
{
    CKVXString name;
    name.Format(u"Projekt %04i", n);
    return name;
}

// The projects, each with the values a saved project carries.
std::u16string projekte()
{
    // All 2,000 sections name the same house, heat source, heat pump and tariff, so the opens
    // differ only in where their section lies in the file.
    std::u16string s;
    for (int n = 0; n < kAnzahlProjekte; ++n) {
        s += u"[" + projektName(n).m_str + u"]\n";
        s += u"Haus=Haus WW\n"
             u"WQuelle=Sonde A\n"
             u"WPumpe=WP Sole\n"
             u"Tarif=Tarif Sperre\n"
             u"AnzahlWP=1\n"
             u"TempDiffVerdampf2=3.0\n"
             u"HeizsystemJN=111000\n"
             u"Wirtschaft=0#0#\n"
             u"BKostenDaten=25.0#100#\n"
             u"LeistungSP2=100\n"
             u"LeistungHUP2=50\n"
             u"LaufzeitHUP=5000\n"
             u"Notiz=Projekt testowy\n";
    }
    return s;
}

std::u16string benutzerDatenbank()
{
    // The shared master data comes first, followed by the 2,000 project sections.
    return stammDaten() + projekte();
}

// A small library with an info section, one country row and two further sections, enough for the
// library file to be set.
const std::u16string kBibliothek = u"[BiboInfo]\n"
                                   u"Version=1.00\n"
                                   u"[Laender]\n"
                                   u"13#Polska#PL\n"
                                   u"[Glikol etylenowy_(bib)]\n"
                                   u"FSMKonz=30\n"
                                   u"[PE_(bib)]\n"
                                   u"WärmeleitAbs=0.4\n";

void schreibe(const std::filesystem::path& datei, std::u16string_view text)
{
    // Binary mode keeps the UTF-16LE bytes from newline translation.
    std::ofstream out(datei, std::ios::binary);
    out << platform::toUtf16le(text, true);
}

void ProjektOeffnen(benchmark::State& state)
{
    // Both data files go straight into the home directory, which the store is then pointed at.
    const auto ordner = std::filesystem::path(std::getenv("HOME"));
    schreibe(ordner / "muldrexpol.dat", benutzerDatenbank());
    schreibe(ordner / "muldrexpol.bib", kBibliothek);
    // The language resources are loaded from the program folder; without them the benchmark stops
    // with an exception.
    const auto sprache = platform::ResourceLibrary::open(platform::programFolder() / "muldrexrespol.so");
    if (!sprache)
        throw std::runtime_error("muldrexrespol.so is missing from the program folder");
    platform::setCurrentResourceLibrary(sprache.get());
    CResManager::setLang(2319);
    // Global application state is reset before the shared interface is initialised, which must
    // answer 1.
    CKVXglobApp::get().reset();
    if (IGlobal::InitInterface(0, nullptr, 1, 0, 1, 0, 0, 1) != 1)
        throw std::runtime_error("the shared library did not initialise");
    // The data file, data folder and library file are set only after InitInterface, and they name
    // the files written above.
    IGlobal::SetDatenDatei(CKVXString(std::u16string_view((ordner / "muldrexpol.dat").u16string())));
    IGlobal::SetDatenDir(CKVXString(std::u16string_view(ordner.u16string())));
    IGlobal::SetBiboDatei(CKVXString(std::u16string_view((ordner / "muldrexpol.bib").u16string())), 0);

    // The application object is handed to CSetzeAnwendung, which lives to the end of the function
    // and so spans the timed loop.
    BenchAnwendung anwendung;
    CSetzeAnwendung anwendungInstalliert(&anwendung);
    InitGlobaleTexte();
    {
        // These stubs and the names live in an inner scope, so they end before the providers are
        // removed below.
        OhneFenster fenster;
        OhneUmgebung umgebung;
        // The names are formatted before timing, so formatting is not in the measured time.
        std::vector<CKVXString> namen;
        for (int n = 0; n < kAnzahlProjekte; ++n)
            namen.push_back(projektName(n));
        std::size_t naechster = 0;
        // One clock span covers the whole loop: building, opening and closing each document all
        // count toward the mean.
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) {
            COrbentaDoc doc(fenster, umgebung);
            // A different project each time, spread over the whole file.
            const CKVXString& name = namen[(naechster * 997) % namen.size()];
            // 997 and 2000 share no factor, so the first 2,000 opens visit each project once:
            // indices 0, 997, 1994, then 2991 % 2000 = 991.
            ++naechster;
            // A failed open marks the run as errored; this iteration still finishes and closes the
            // document.
            if (!doc.OnOpenDocument(name.m_str.c_str()))
                state.SkipWithError("a project did not open");
            // Reading the heat pump count keeps the open's result from being optimised away.
            benchmark::DoNotOptimize(doc.GetWPumpe().GetAnzahl());
            // The document is closed before it is destroyed at the end of each iteration.
            doc.OnCloseDocument();
        }
        // The total is divided by the framework's iteration count, which gives the mean per open.
        const std::chrono::duration<double, std::milli> dauer = std::chrono::steady_clock::now() - start;
        if (state.iterations() > 0)
            g_msProOeffnen = dauer.count() / static_cast<double>(state.iterations());
    }
    // Teardown: the providers are removed, the global state is reset and the resources freed, and
    // then the library is detached before sprache releases it at the function's end.
    CKVXdatenProvider2::remove();
    CKVXdatenProvider::remove();
    CKVXglobApp::get().reset();
    CResManager::freeRes();
    platform::setCurrentResourceLibrary(nullptr);
}
// The framework's own figure is shown in milliseconds beside the mean computed above.
BENCHMARK(ProjektOeffnen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // After the benchmarks, the callback prints the mean per open and whether it is below the
    // target.
    return bench_umgebung::laufeBenchmarks(argc, argv, "opening", [] {
        std::printf("opening a project of %d by name: %.3f ms (target below %.1f ms): %s\n", kAnzahlProjekte,
                    g_msProOeffnen, kZielMs, g_msProOeffnen < kZielMs ? "met" : "NOT met");
    });
}
