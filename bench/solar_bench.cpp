// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the full optimisation of the solar feed-in: the four orders, each
// a calculation run of up to two passes with the yearly evaluation, on the
// trial copy, then the choice of each month's order. A brine heat pump on a
// probe field, hot water by the heat pump and a solar plant of 10 m² whose
// gains come from the solar plug-in of the program folder. The target is
// below 50 ms per optimisation; the kept result is not written (that is a
// file write, measured by the store's benchmark).
#include "core/Anwendung.h"
#include "core/GlobaleTexte.h"
#include "core/KernHooks.h"
#include "document/DokumentFenster.h"
#include "document/OrbentaDoc.h"
#include "document/SolarEinspeisung.h"
#include "model/KVXdatenProvider2.h"
#include "model/ModellHooks.h"
#include "platform/os/paths.h"
#include "platform/os/resource_library.h"
#include "platform/os/text.h"
#include "pluginhost/DokumentPlugins.h"
#include "pluginhost/ISolar.h"
#include "pluginhost/PluginDienste.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/GlobApp.h"
#include "shared/store/IGlobal.h"
#include "shared/values/ResManager.h"

#include "bench/BenchUmgebung.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace bench_umgebung;

// Target for the mean time of one full optimisation. main prints "met" only when the measured mean
// is strictly below it, so exactly 50.0 ms counts as not met.
constexpr double kZielMs = 50.0;
// Written once after the timing loop from the benchmark's own clock and read by the summary
// callback in main. It stays 0 if the loop ran no iteration.
double g_msProOptimierung = 0.0;
// Overwritten in every iteration, so the summary shows the evaluation count of the last
// optimisation only.
int g_auswertungen = 0;

// The project's windows and the application around the document: no sheet,
// no pages that keep changes; the plug-in calls go to the host.
class OhneFenster : public IDokumentFenster
{
public:
    // Every page is reported as present, unchanged and ready to calculate, and every page save or
    // close succeeds, so no page query answers no while the project opens or calculates.
    bool HatSeite(EDatenSeite) const override { return true; }
    void SeiteAnlegen(EDatenSeite) override {}
    void SeiteInitialisieren(EDatenSeite, const std::vector<CKVXString>&) override {}
    void SeiteEntfernen(EDatenSeite) override {}
    void AddBodenart(const CKVXString&) override {}
    // The sheet window is only a flag. Creating it sets m_sheet and returns the assigned value,
    // which is true; destroying it clears the flag; it is never reported visible.
    bool HatSheetFenster() const override { return m_sheet; }
    bool ErzeugeSheetFenster() override { return m_sheet = true; }
    void ZerstoereSheetFenster() override { m_sheet = false; }
    bool IstSheetSichtbar() const override { return false; }
    void VersteckeSheet() override {}
    void ZeigeSheet(const EDatenSeite*) override {}
    bool IstAnderePageGeaendert(const EDatenSeite*) const override { return false; }
    bool ClosePages() override { return true; }
    bool IstWarteDlgSichtbar() const override { return false; }
    void UpdatePageDaten(unsigned int) override {}
    void UpdateAllViews(unsigned int) override {}
    // Every wizard call reports failure or absence, so no wizard is ever started.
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
    // Page values are always an empty variant.
    CKVXVariant GetSeitenWert(EDatenSeite, unsigned int) override { return CKVXVariant(); }
    void SendPageHinweis(int) override {}
    // The benchmark measures the calculation; no window is shown.
    CKVXString ZeigeFenster(const CFensterAnzeige&) override { return CKVXString(); }

private:
    // True after ErzeugeSheetFenster until the next ZerstoereSheetFenster.
    bool m_sheet = false;
};

// One object serves as both the document's environment and its plug-in interface, since Plugins
// returns the object itself. Only InitSolarAnlage and SetSolareGewinne reach a real
// CDokumentPlugins. Every other call is a no-op or returns a fixed value, and the PV, solar and
// earth-air queries report those plug-ins as unavailable.
class OhneUmgebung : public IDokumentUmgebung, public IDokumentPlugins
{
public:
    void DatenGeaendert() override {}
    bool PruefeStammdatenSheet(bool) override { return false; }
    IDokumentPlugins& Plugins() override { return *this; }
    // Forwarded so that the solar plant is set up in m_plugins.
    void InitSolarAnlage(const CKVXString& anlage) override { m_plugins.InitSolarAnlage(anlage); }
    void InitPvAnlage(const CKVXString&) override {}
    void SetSolarWert(const CKVXString&, unsigned int, unsigned int, bool) override {}
    void SetSolareGewinne(const CKVXString& anlage, int art, const CSolareGewinne& gewinne) override
    {
        // The computed gains are handed on to m_plugins with the same plant and kind.
        m_plugins.SetSolareGewinne(anlage, art, gewinne);
    }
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
    // Neutral correction factor of 1 for every plant and month.
    float GetPvKorrFaktorNA(const CKVXString&, float, int) override { return 1.0f; }
    void SavePvDaten(const CKVXString&) override {}
    bool SolarVerfuegbar() const override { return false; }
    CKVXVariant GetSolarWert(const CKVXString&, unsigned int, bool) override { return CKVXVariant(); }
    void GetSolareGewinne(const CKVXString&, int, CSolareGewinne&) override {}
    unsigned int GetErdEinspeiseTemp(const CKVXString&, int) override { return 0; }
    bool ErdluftVerfuegbar() const override { return false; }
    unsigned long GetErdluftAbsorberLaenge(const CAuswertDaten&) override { return 0; }
    unsigned int GetErdluftWert(unsigned int) override { return 0; }

private:
    // Receives the two forwarded solar calls and lives exactly as long as the environment object.
    CDokumentPlugins m_plugins;
};

// The plant "Anlage A" of 10 m² of "Kollektor A"; the house feeds heating
// first, then hot water, then the ground.
std::u16string benutzerDatenbank()
{
    // Starts from the shared master data and patches it. Each anchor line is checked first, and a
    // missing one throws instead of producing a project without solar data.
    std::u16string s = stammDaten();
    const std::u16string haus = u"WWmitWP=1\n";
    const std::size_t pos = s.find(haus);
    if (pos == std::u16string::npos)
        throw std::runtime_error("the house of the master data has changed");
    // The climate place's sunshine hours.
    const std::u16string ort = u"Testort (PL)bort=Grunt Test\n";
    const std::size_t ortPos = s.find(ort);
    if (ortPos == std::u16string::npos)
        throw std::runtime_error("the climate place of the master data has changed");
    // This insertion may lie before the house line and shift it, which is why the next insertion
    // searches for the house line again instead of reusing pos.
    s.insert(ortPos + ort.size(), u"Testort (PL)sort=Sonne Test\n");
    // Placed directly after the house's hot-water line: solar switched on, the sunshine place
    // added above, and three SolarWohin lines, each with one '#'-terminated entry per month.
    s.insert(s.find(haus) + haus.size(), u"ProjMitSolar=1\n"
                                         u"Sonnenort=Sonne Test\n"
                                         u"SolarWohin1=2#2#2#2#2#2#2#2#2#2#2#2#\n"
                                         u"SolarWohin2=1#1#1#1#1#1#1#1#1#1#1#1#\n"
                                         u"SolarWohin3=3#3#3#3#3#3#3#3#3#3#3#3#\n");
    // Appended sections: twelve monthly sunshine values for "Sonne Test", the plant list, the
    // plant "Anlage A", its collector "Kollektor A" with three yield rows of thirteen values, and
    // the project "Solar" that opens below and names the plant.
    s += u"[Sonnendaten]\n"
         u"Sonne Test=40.0#65.0#120.0#170.0#220.0#230.0#240.0#210.0#150.0#100.0#50.0#35.0#\n"
         u"[SolarAnlagen]\n"
         u"Solar1=Anlage A\n"
         u"[Anlage A]\n"
         u"KFlaeche=10\n"
         u"KNeigung=45\n"
         u"KAusrichtung=0\n"
         u"PufferVolumen=500\n"
         u"PufferUeTemp=10\n"
         u"SolKollBez=Kollektor A\n"
         u"TauschVerlust=5\n"
         u"TauschVerlustH=5\n"
         u"TauschVerlustE=3\n"
         u"[Kollektor A]\n"
         u"KollErtrag0=20#30#45#70#90#110#120#125#115#85#55#30#25#\n"
         u"KollErtrag1=40#20#32#55#75#95#105#110#100#70#40#20#15#\n"
         u"KollErtrag2=60#10#20#40#60#80#90#95#85#55#28#12#8#\n"
         u"[Solar]\n"
         u"Haus=Haus WW\n"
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
         u"Solar=Anlage A\n"
         u"SolarPumpe=60\n";
    return s;
}

// A minimal library: version, one country and two entries.
const std::u16string kBibliothek = u"[BiboInfo]\n"
                                   u"Version=1.00\n"
                                   u"[Laender]\n"
                                   u"13#Polska#PL\n"
                                   u"[Glikol etylenowy_(bib)]\n"
                                   u"FSMKonz=30\n"
                                   u"[PE_(bib)]\n"
                                   u"WärmeleitAbs=0.4\n";

// Creates or truncates the file and writes the text encoded as UTF-16LE.
void schreibe(const std::filesystem::path& datei, std::u16string_view text)
{
    std::ofstream out(datei, std::ios::binary);
    out << platform::toUtf16le(text, true);
}

// Setup runs in a fixed order: data files, resource library, language, global reset, interface,
// file paths, solar plug-in. Then the application and plug-in services are installed for the
// function's scope, and the project opens. Each iteration runs one complete optimisation on a
// fresh object.
void SolarOptimierung(benchmark::State& state)
{
    // The generated files go into the home folder and replace any files of the same names there.
    const auto ordner = std::filesystem::path(std::getenv("HOME"));
    schreibe(ordner / "muldrexpol.dat", benutzerDatenbank());
    schreibe(ordner / "muldrexpol.bib", kBibliothek);
    // The library handle lives until the function returns, after the last line has detached it
    // with setCurrentResourceLibrary(nullptr).
    const auto sprache = platform::ResourceLibrary::open(platform::programFolder() / "muldrexrespol.so");
    if (!sprache)
        throw std::runtime_error("muldrexrespol.so is missing from the program folder");
    platform::setCurrentResourceLibrary(sprache.get());
    CResManager::setLang(2319);
    // Cleared before initialising so the interface starts from empty global state.
    CKVXglobApp::get().reset();
    // Any result other than 1 is treated as a failed start.
    if (IGlobal::InitInterface(0, nullptr, 1, 0, 1, 0, 0, 1) != 1)
        throw std::runtime_error("the shared library did not initialise");
    IGlobal::SetDatenDatei(CKVXString(std::u16string_view((ordner / "muldrexpol.dat").u16string())));
    IGlobal::SetDatenDir(CKVXString(std::u16string_view(ordner.u16string())));
    IGlobal::SetBiboDatei(CKVXString(std::u16string_view((ordner / "muldrexpol.bib").u16string())), 0);
    // Loads the solar plug-in from the program folder. Without it no gains can be computed, so its
    // absence aborts the run.
    ISolar::Init(platform::programFolder());
    if (!ISolar::IstVerfuegbar())
        throw std::runtime_error("the solar plug-in is missing from the program folder");

    BenchAnwendung anwendung;
    // Installed by scoped objects declared before the inner block, so both services outlive the
    // document.
    CSetzeAnwendung anwendungInstalliert(&anwendung);
    CPluginDienste plugins;
    CSetzePluginDienste pluginsInstalliert(&plugins);
    InitGlobaleTexte();
    {
        // The inner block destroys the document, window and environment before the providers and
        // globals are torn down below. fenster and umgebung are declared before doc, so they
        // outlive it and its references to them stay valid.
        OhneFenster fenster;
        OhneUmgebung umgebung;
        COrbentaDoc doc(fenster, umgebung);
        // Opens the project section "Solar" that was written into the user database above.
        if (!doc.OnOpenDocument(u"Solar"))
            throw std::runtime_error("the solar project did not open");
        const CKVXString anlage(u"Anlage A");
        // Own clock around the whole loop, so the mean also includes constructing each
        // optimisation, not only its steps and choice.
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) {
            // A new optimisation per iteration, so no result of an earlier one carries over.
            CSolarOptimierung optimierung(doc, anlage);
            // Every order from 0 to kReihenfolgen - 1 is calculated before Waehle chooses each
            // month's order.
            for (int r = 0; r < CSolarOptimierung::kReihenfolgen; ++r)
                optimierung.Schritt(r);
            optimierung.Waehle();
            benchmark::DoNotOptimize(optimierung.GetStufen());
            g_auswertungen = optimierung.Auswertungen();
        }
        const std::chrono::duration<double, std::milli> dauer = std::chrono::steady_clock::now() - start;
        // Guards the division; with no iteration the mean keeps its previous value.
        if (state.iterations() > 0)
            g_msProOptimierung = dauer.count() / static_cast<double>(state.iterations());
        // Closed inside the block, while the installed services still exist.
        doc.OnCloseDocument();
    }
    // Providers are removed, the global store reset and resources freed in this order; the
    // resource library is detached last.
    CKVXdatenProvider2::remove();
    CKVXdatenProvider::remove();
    CKVXglobApp::get().reset();
    CResManager::freeRes();
    platform::setCurrentResourceLibrary(nullptr);
}
// Reported in milliseconds, the unit of the 50 ms target.
BENCHMARK(SolarOptimierung)->Unit(benchmark::kMillisecond);

} // namespace

// Runs the registered benchmarks through the shared harness. The callback prints the summary line
// from the two globals and the target.
int main(int argc, char** argv)
{
    return bench_umgebung::laufeBenchmarks(argc, argv, "solar optimisation", [] {
        std::printf(
            "full solar optimisation (four orders, %d evaluations): %.3f ms (target below %.1f ms): %s\n",
            g_auswertungen, g_msProOptimierung, kZielMs, g_msProOptimierung < kZielMs ? "met" : "NOT met");
    });
}
