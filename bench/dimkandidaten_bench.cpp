// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the dimensioning wizard's candidate search as the selection page
// runs it, offscreen, in the running program over the shipped library: the
// library's first project is open, the user database holds 200 brine/water
// heat pumps besides the shipped ones (40 series of 5 models, 4 to 20 kW,
// three performance rows each), and one search of the brine kind goes over
// the program's list of heat pumps and the 200 (which the list, offering only
// the models it knows, does not name) with its progress dialog shown, and
// fills the candidate list box of a shown window with the sorted result.
// Target: below 100 ms for the whole search with the list filled.
#include "app/ProjektFenster.h"
#include "core/Anwendung.h"
#include "document/OrbentaDimDokument.h"
#include "document/OrbentaDoc.h"
#include "engine/KandidatenListe.h"
#include "model/KomponentenHilfen.h"
#include "pages/KandidatenSuche.h"
#include "shared/store/IGlobal.h"

#include "bench/ProgrammUmgebung.h"

#include <QApplication>
#include <QListWidget>
#include <QVBoxLayout>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using namespace bench_umgebung;
using Uhr = std::chrono::steady_clock;

constexpr double kZielMs = 100.0;
constexpr int kSerien = 40;
constexpr int kModelle = 5;
// The brine/water kind of the selection and its partly parallel mode.
constexpr int kSole = 0;
constexpr int kBetriebsweise = 5;

std::u16string zeile(float quellTempC, float heizKW)
{
    CKVXString z;
    z.Format(u"4.000/3.000/%.0f/%.3f/%.3f/%.3f/%.3f/%.3f/%.3f/55/60/0/", quellTempC, heizKW, heizKW * 0.9f,
             heizKW / 4.0f, heizKW * 0.9f / 3.0f, heizKW * 0.75f, heizKW * 0.6f);
    return z.m_str;
}

// The 200 heat pumps of the user database, written as the program keeps
// them: the section with medium type and rows, the name in the list. The
// program's list offers only the models it knows, so the search is handed
// their names beside it. The names are added to namen.
void legeWaermepumpenAn(CKVXStringArray& namen)
{
    for (int serie = 0; serie < kSerien; ++serie) {
        for (int modell = 0; modell < kModelle; ++modell) {
            const float kw = 4.0f + 0.4f * static_cast<float>(serie) + 2.0f * static_cast<float>(modell);
            CKVXString name;
            name.Format(u"Seria %02i model %02i", serie, static_cast<int>(kw));
            if (!IGlobal::WriteIniString(name, CKVXString(u"MedienTyp"), CKVXString(u"0"), 0))
                throw std::runtime_error("a heat pump could not be written");
            const float temps[] = {-5.0f, 0.0f, 5.0f};
            const float faktor[] = {0.8f, 1.0f, 1.2f};
            for (int i = 0; i < 3; ++i) {
                CKVXString key;
                key.Format(u"LeistDaten%i", i);
                IGlobal::WriteIniString(name, key,
                                        CKVXString::EnCode(CKVXString(zeile(temps[i], kw * faktor[i]))), 0);
            }
            CKVXdatenProvider::get().addToListe(lidWPumpen, name);
            namen.Add(name);
        }
    }
}

// The open program with the library's first project and the page's window:
// made once, for every run.
class Suche
{
public:
    Suche() : m_ordner(std::filesystem::path(std::getenv("HOME")) / "dimkandidaten"), m_programm(m_ordner)
    {
        if (!m_programm.Starte())
            throw std::runtime_error("the program did not start");
        m_programm.umgebung().OeffneProjekt(ersteBibliotheksProjekt());
        if (m_programm.umgebung().GetProjekte().size() != 1)
            throw std::runtime_error("the library project did not open");
        m_dokument = &m_programm.umgebung().GetProjekte().front()->GetDocument();
        if (IAnwendung* anwendung = GetAnwendung())
            anwendung->GetWPumpenListe(m_namen, 1);
        m_geliefert = m_namen.GetSize();
        legeWaermepumpenAn(m_namen);
        // What the selection page hands the search for the brine kind, one
        // heat pump, the house's design values.
        CHaus2& haus = m_dokument->GetHaus();
        m_eingaben.auswahl.wpTyp = kSole;
        m_eingaben.auswahl.betriebsweise = kBetriebsweise;
        m_eingaben.normAussenTempC = static_cast<float>(AlsZahl(haus.GetNormAussenTemp()));
        m_eingaben.auswahl.minDimPunktTempC = static_cast<int>(m_eingaben.normAussenTempC);
        m_eingaben.auswahl.dimPunktTempC = m_eingaben.auswahl.minDimPunktTempC;
        m_eingaben.auswahl.normWaermeBedarfKW = static_cast<float>(AlsZahl(haus.get(idNormwaermeBedarf)));
        m_eingaben.auswahl.abluftVolumenstrom = haus.GetAbluftVolumenstrom();
        m_eingaben.anzahl = 1;
        m_eingaben.heizVorlaufC = static_cast<float>(AlsZahl(haus.get(idHeizVorlauf)));
        m_eingaben.heizRuecklaufC = static_cast<float>(AlsZahl(haus.get(idHeizRuecklauf)));
        m_seite = std::make_unique<QWidget>();
        m_seite->resize(600, 400);
        auto* layout = new QVBoxLayout(m_seite.get());
        m_liste = new QListWidget(m_seite.get());
        layout->addWidget(m_liste);
        m_seite->show();
        QApplication::processEvents();
    }
    ~Suche()
    {
        m_seite.reset();
        m_programm.SchliesseProjekte();
    }

    // One search with its windows; the milliseconds it took.
    double Einmal()
    {
        const Uhr::time_point start = Uhr::now();
        COrbentaDimDokument dimDokument(*m_dokument);
        CKandidatenListeEingaben eingaben = m_eingaben;
        CKandidatenListe ergebnis;
        const bool gefunden =
            SucheKandidaten(m_seite.get(), dimDokument, m_namen, eingaben, nullptr, m_liste, ergebnis);
        QApplication::processEvents();
        const double dauer = std::chrono::duration<double, std::milli>(Uhr::now() - start).count();
        benchmark::DoNotOptimize(gefunden);
        m_gelistet = m_liste->count();
        m_passend = ergebnis.ergebnis.passend;
        return dauer;
    }

    int Namen() const { return m_namen.GetSize(); }
    int Geliefert() const { return m_geliefert; }
    int m_gelistet = 0;
    int m_passend = 0;

private:
    Ordner m_ordner;
    Programm m_programm;
    COrbentaDoc* m_dokument = nullptr;
    CKVXStringArray m_namen;
    int m_geliefert = 0;
    CKandidatenListeEingaben m_eingaben;
    std::unique_ptr<QWidget> m_seite;
    QListWidget* m_liste = nullptr;
};

std::unique_ptr<Suche> g_suche;
std::string g_fehler;
double g_ms = 0.0;

Suche& suche()
{
    if (!g_suche)
        g_suche = std::make_unique<Suche>();
    return *g_suche;
}

void BM_AssistentKandidatensuche(benchmark::State& state)
{
    try {
        Suche& s = suche();
        double summe = 0.0;
        int laeufe = 0;
        for (auto _ : state) {
            const double ms = s.Einmal();
            state.SetIterationTime(ms / 1000.0);
            summe += ms;
            ++laeufe;
        }
        g_ms = laeufe > 0 ? summe / laeufe : 0.0;
        state.counters["names"] = s.Namen();
        state.counters["shipped"] = s.Geliefert();
        state.counters["fitted"] = s.m_passend;
        state.counters["listed"] = s.m_gelistet;
    } catch (const std::exception& fehler) {
        g_fehler = fehler.what();
        state.SkipWithError(g_fehler.c_str());
    }
}
BENCHMARK(BM_AssistentKandidatensuche)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication qtApp(qtArgc, qtArgv);
    const int ergebnis = laufeBenchmarks(argc, argv, "the wizard's candidate search", [] {
        if (!g_fehler.empty())
            std::printf("the candidate search's benchmark failed: %s\n", g_fehler.c_str());
        if (g_suche)
            std::printf(
                "the wizard's candidate search over %d heat pumps (%d shipped, %d fitted, %d listed):\n",
                g_suche->Namen(), g_suche->Geliefert(), g_suche->m_passend, g_suche->m_gelistet);
        berichte("  search with its progress dialog and the list filled, mean", g_ms, kZielMs);
        g_suche.reset();
    });
    return ergebnis;
}
