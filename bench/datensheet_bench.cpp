// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of a project's data sheet, offscreen, in the running program over the
// shipped library and a user database on disk:
// - opening the sheet: the project is opened in its window, so the document
//   has made and filled every page the program has for it (project, house,
//   the heat source's medium and absorber pages, and for a combined source
//   those of the second partial source) and built the sheet's window hidden;
//   then, timed, the edit-data command shows the sheet and each tab is chosen
//   once, as a page's window is built at its first activation, so that every
//   page's window is built and filled: target below 50 ms for the whole;
// - switching tabs once every page's window is built: target below 10 ms per
//   switch, each page's mean too.
// The first time a tab is chosen its page's window is built; that first switch
// is reported against the switch target as well. Opening the project window,
// the pages' making included, is reported beside them against the target of
// opening a project. Each figure runs for a project with one heat source and
// for one with two. The projects are copies of the library's first project
// made by the program's copy command; the combined one gets its second
// partial source from the heat-source model.
#include "app/ProjektFenster.h"
#include "core/Befehle.h"
#include "document/OrbentaDoc.h"
#include "pages/OBTDatenPage.h"
#include "pages/OBTDatenSheet.h"

#include "bench/ProgrammUmgebung.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTabBar>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace bench_umgebung;
using Uhr = std::chrono::steady_clock;

constexpr double kZielOeffnenMs = 50.0;
constexpr double kZielProjektMs = 50.0;
constexpr double kZielWechselMs = 10.0;
// The edit-data command: the sheet at the page it shows.
constexpr int kDatenBearbeiten = BefehlsId(EBefehl::DatenBearbeiten);

// The user projects, by whether their heat source has a second partial source.
constexpr std::array<std::u16string_view, 2> kProjekte = {u"Jedno źródło", u"Dwa źródła"};

// The pages of the sheet: the library project has hot water, a solar plant
// and a photovoltaic plant besides its house and heat source.
const std::vector<EDatenSeite> kSeitenEinerQuelle = {
    EDatenSeite::Projekt, EDatenSeite::Haus, EDatenSeite::WW, EDatenSeite::Solar,
    EDatenSeite::Pv,      EDatenSeite::WQ1,  EDatenSeite::WQ2};
const std::vector<EDatenSeite> kSeitenZweierQuellen = {
    EDatenSeite::Projekt, EDatenSeite::Haus, EDatenSeite::WW,  EDatenSeite::Solar, EDatenSeite::Pv,
    EDatenSeite::WQ1,     EDatenSeite::WQ2,  EDatenSeite::WQ3, EDatenSeite::WQ4};

// The figures of one project, in milliseconds.
struct Zahlen
{
    int seiten = 0;
    // Opening the project window with its pages made and its sheet built.
    double projektMs = 0.0;
    // Opening the sheet: from the edit-data command up to the sheet shown at
    // its first page, and up to every page's window built and filled.
    double gezeigtMs = 0.0;
    double alleMs = 0.0;
    // The slowest first switch to a page (its mean over the openings).
    double ersteWechselMs = 0.0;
    std::string ersteWechselSeite;
    // Switching between built pages: the mean of all switches, the slowest
    // page's mean and the single slowest switch.
    double wechselMs = 0.0;
    double wechselSeiteMs = 0.0;
    std::string wechselSeite;
    double wechselMaxMs = 0.0;
};

std::array<Zahlen, 2> g_zahlen;
std::string g_fehler;

double ms(Uhr::duration dauer)
{
    return std::chrono::duration<double, std::milli>(dauer).count();
}

// Lets posted events, painting and deferred deletions run.
void warte()
{
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// Makes the user database in the folders once: the library's first project is
// copied twice with the program's copy command, and the second copy's heat
// source gets its second partial source.
void legeProjekteAn(const Ordner& ordner)
{
    KopieMeldungen meldungen;
    const platform::ScopedMessageService installiert(&meldungen);
    Programm programm(ordner);
    if (!programm.Starte())
        throw std::runtime_error("the program did not start to make the user database");
    programm.umgebung().OeffneProjekt(ersteBibliotheksProjekt());
    if (programm.umgebung().GetProjekte().size() != 1)
        throw std::runtime_error("the library project did not open");
    CProjektFenster& bibliothek = *programm.umgebung().GetProjekte().front();
    for (const std::u16string_view name : kProjekte) {
        meldungen.name = std::u16string(name);
        bibliothek.GetDocument().OnProjektKopieren();
    }
    if (programm.umgebung().GetProjekte().size() != 1 + kProjekte.size())
        throw std::runtime_error("the copies of the library project did not open");
    for (const auto& projekt : programm.umgebung().GetProjekte())
        if (projekt->GetDocument().GetProjektName().m_str == kProjekte[1])
            projekt->GetDocument().GetKombiWQuelle().AddZweiteWQuelle();
    programm.SchliesseProjekte();
    // The new partial source holds only what the model starts it with; its
    // absorber page computes the brine flow when it is first shown. Each page
    // is shown and saved once, as a user does before he works with the
    // project, so that the sheets measured hold no unsaved changes.
    programm.umgebung().OeffneProjekt(CKVXString(kProjekte[1]));
    if (programm.umgebung().GetProjekte().size() != 1)
        throw std::runtime_error("the project with two sources did not open");
    CProjektFenster& zwei = *programm.umgebung().GetProjekte().front();
    zwei.GetDocument().OnDatenBearbeiten();
    COBTDatenSheet* sheet = zwei.sheet();
    for (int i = 0; sheet && i < sheet->pageCount(); ++i) {
        if (!sheet->setActivePage(i))
            throw std::runtime_error("a page of the project with two sources cannot be shown");
        if (sheet->GetDatenPage(i)->IstGeaendert() && sheet->GetDatenPage(i)->SaveModifiedData() == 0)
            throw std::runtime_error("a page of the project with two sources cannot be saved");
    }
    programm.SchliesseProjekte();
    programm.Beende();
    // The name request of each copy.
    if (meldungen.anzahl != static_cast<int>(kProjekte.size())) {
        std::string texte;
        for (const std::string& text : meldungen.texte)
            texte += "; " + text;
        throw std::runtime_error("making the user database showed " +
                                 std::to_string(meldungen.anzahl - static_cast<int>(kProjekte.size())) +
                                 " messages" + texte);
    }
}

const Ordner& datenOrdner()
{
    static const Ordner ordner = [] {
        Ordner o(std::filesystem::path(std::getenv("HOME")) / "datensheet");
        legeProjekteAn(o);
        return o;
    }();
    return ordner;
}

std::string seitenName(const COBTDatenSheet& sheet, int index)
{
    return sheet.page(index)->caption().toStdString();
}

// The running program with the project open in its window.
class OffenesProjekt
{
public:
    explicit OffenesProjekt(int nummer) : m_programm(datenOrdner()), m_nummer(nummer)
    {
        if (!m_programm.Starte())
            throw std::runtime_error("the program did not start");
        OeffneNeu();
    }
    ~OffenesProjekt() { m_programm.SchliesseProjekte(); }
    OffenesProjekt(const OffenesProjekt&) = delete;
    OffenesProjekt& operator=(const OffenesProjekt&) = delete;

    CProjektFenster& projekt() { return *m_programm.umgebung().GetProjekte().front(); }
    COBTDatenSheet& sheet()
    {
        if (!projekt().sheet())
            throw std::runtime_error("the project has no data sheet");
        return *projekt().sheet();
    }
    QTabBar& reiter()
    {
        auto* tabs = sheet().widget() ? sheet().widget()->findChild<QTabBar*>() : nullptr;
        if (!tabs)
            throw std::runtime_error("the data sheet has no tabs");
        return *tabs;
    }

    // Closes the project's window and opens the project in a new one, so that
    // its pages and its sheet are made anew; the milliseconds the opening took
    // up to the window shown.
    double OeffneNeu()
    {
        m_programm.SchliesseProjekte();
        const auto start = Uhr::now();
        m_programm.umgebung().OeffneProjekt(CKVXString(kProjekte.at(static_cast<std::size_t>(m_nummer))));
        QApplication::processEvents();
        const double dauerMs = ms(Uhr::now() - start);
        if (m_programm.umgebung().GetProjekte().size() != 1)
            throw std::runtime_error("the project did not open");
        warte();
        return dauerMs;
    }

    // The edit-data command shows the sheet; "" or what went wrong.
    std::string OeffneSheet()
    {
        projekt().befehle().execute(kDatenBearbeiten);
        QApplication::processEvents();
        if (!projekt().IstSheetSichtbar())
            return "the data sheet is not shown";
        const std::vector<EDatenSeite>& seiten = m_nummer == 0 ? kSeitenEinerQuelle : kSeitenZweierQuellen;
        if (sheet().pageCount() != static_cast<int>(seiten.size()))
            return "the data sheet holds " + std::to_string(sheet().pageCount()) + " pages instead of " +
                   std::to_string(seiten.size());
        for (const EDatenSeite seite : seiten)
            if (!projekt().seite(seite) || sheet().pageIndex(projekt().seite(seite)) < 0)
                return "the page of slot " + std::to_string(static_cast<std::size_t>(seite)) +
                       " is not in the data sheet";
        return {};
    }

    // Chooses the tab as a click does and lets the page draw; "" or what
    // went wrong.
    std::string WaehleReiter(int index)
    {
        reiter().setCurrentIndex(index);
        QApplication::processEvents();
        if (sheet().activePage() != sheet().page(index))
            return "the tab of page " + seitenName(sheet(), index) + " did not become active";
        if (!sheet().page(index)->widget() || !sheet().page(index)->widget()->isVisible())
            return "the page " + seitenName(sheet(), index) + " is not shown";
        return {};
    }

private:
    Programm m_programm;
    int m_nummer;
};

void DatenSheetOeffnen(benchmark::State& state)
{
    const int nummer = static_cast<int>(state.range(0));
    try {
        OffenesProjekt offen(nummer);
        double summeProjektMs = 0.0;
        double summeGezeigtMs = 0.0;
        double summeAlleMs = 0.0;
        std::vector<double> summeErsteMs;
        for (auto _ : state) {
            summeProjektMs += offen.OeffneNeu();
            const auto start = Uhr::now();
            std::string fehler = offen.OeffneSheet();
            const auto gezeigt = Uhr::now();
            const int seiten = fehler.empty() ? offen.sheet().pageCount() : 0;
            summeErsteMs.resize(static_cast<std::size_t>(seiten), 0.0);
            for (int i = 1; i < seiten && fehler.empty(); ++i) {
                const auto vor = Uhr::now();
                fehler = offen.WaehleReiter(i);
                summeErsteMs[static_cast<std::size_t>(i)] += ms(Uhr::now() - vor);
            }
            const auto ende = Uhr::now();
            state.SetIterationTime(std::chrono::duration<double>(ende - start).count());
            if (!fehler.empty()) {
                state.SkipWithError(fehler.c_str());
                break;
            }
            summeGezeigtMs += ms(gezeigt - start);
            summeAlleMs += ms(ende - start);
        }
        const auto n = static_cast<double>(state.iterations());
        Zahlen& z = g_zahlen.at(static_cast<std::size_t>(nummer));
        if (state.iterations() > 0 && !state.error_occurred()) {
            z.seiten = offen.sheet().pageCount();
            z.projektMs = summeProjektMs / n;
            z.gezeigtMs = summeGezeigtMs / n;
            z.alleMs = summeAlleMs / n;
            const auto langsamste = std::max_element(summeErsteMs.begin(), summeErsteMs.end());
            if (langsamste != summeErsteMs.end()) {
                z.ersteWechselMs = *langsamste / n;
                z.ersteWechselSeite =
                    seitenName(offen.sheet(), static_cast<int>(langsamste - summeErsteMs.begin()));
            }
            state.counters["pages"] = z.seiten;
            state.counters["shown_ms"] = z.gezeigtMs;
            state.counters["project_window_ms"] = z.projektMs;
            state.SetLabel("target below 50 ms");
        }
    } catch (const std::exception& e) {
        g_fehler = e.what();
        state.SkipWithError(e.what());
    }
}
BENCHMARK(DatenSheetOeffnen)
    ->ArgName("twoSources")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench_lauf::minZeit(2.0));

void ReiterWechseln(benchmark::State& state)
{
    const int nummer = static_cast<int>(state.range(0));
    try {
        OffenesProjekt offen(nummer);
        std::string fehler = offen.OeffneSheet();
        const int seiten = fehler.empty() ? offen.sheet().pageCount() : 0;
        // Every page's window built before the timing.
        for (int i = 1; i < seiten && fehler.empty(); ++i)
            fehler = offen.WaehleReiter(i);
        if (!fehler.empty()) {
            state.SkipWithError(fehler.c_str());
            return;
        }
        std::vector<double> summeMs(static_cast<std::size_t>(seiten), 0.0);
        std::vector<int> anzahl(static_cast<std::size_t>(seiten), 0);
        double maxMs = 0.0;
        int index = seiten - 1;
        for (auto _ : state) {
            index = (index + 1) % seiten;
            const auto vor = Uhr::now();
            fehler = offen.WaehleReiter(index);
            const double dauerMs = ms(Uhr::now() - vor);
            state.SetIterationTime(dauerMs / 1000.0);
            if (!fehler.empty()) {
                state.SkipWithError(fehler.c_str());
                break;
            }
            summeMs[static_cast<std::size_t>(index)] += dauerMs;
            ++anzahl[static_cast<std::size_t>(index)];
            maxMs = std::max(maxMs, dauerMs);
        }
        Zahlen& z = g_zahlen.at(static_cast<std::size_t>(nummer));
        if (state.iterations() > 0 && !state.error_occurred()) {
            double summe = 0.0;
            z.wechselSeiteMs = 0.0;
            for (std::size_t i = 0; i < summeMs.size(); ++i) {
                summe += summeMs[i];
                if (anzahl[i] > 0 && summeMs[i] / anzahl[i] > z.wechselSeiteMs) {
                    z.wechselSeiteMs = summeMs[i] / anzahl[i];
                    z.wechselSeite = seitenName(offen.sheet(), static_cast<int>(i));
                }
            }
            z.wechselMs = summe / static_cast<double>(state.iterations());
            z.wechselMaxMs = maxMs;
            state.counters["slowest_page_ms"] = z.wechselSeiteMs;
            state.counters["max_ms"] = maxMs;
            state.SetLabel("target below 10 ms");
        }
    } catch (const std::exception& e) {
        g_fehler = e.what();
        state.SkipWithError(e.what());
    }
}
BENCHMARK(ReiterWechseln)
    ->ArgName("twoSources")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench_lauf::minZeit(1.0));

void berichteProjekt(const char* projekt, const Zahlen& z)
{
    std::printf("%s, %d pages:\n", projekt, z.seiten);
    berichte("  opening the project window, its pages made and its sheet built hidden", z.projektMs,
             kZielProjektMs);
    berichte("  opening the data sheet, every page's window built and filled", z.alleMs, kZielOeffnenMs);
    berichte("  of which the edit-data command up to the sheet shown at its first page", z.gezeigtMs, 0.0);
    const std::string erste =
        "  slowest first switch to a page (" + z.ersteWechselSeite + "), its window built";
    berichte(erste.c_str(), z.ersteWechselMs, kZielWechselMs);
    berichte("  switching tabs between built pages, mean", z.wechselMs, kZielWechselMs);
    const std::string seite = "  slowest page's mean switch (" + z.wechselSeite + ")";
    berichte(seite.c_str(), z.wechselSeiteMs, kZielWechselMs);
    berichte("  slowest single switch", z.wechselMaxMs, 0.0);
}

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication qtApp(qtArgc, qtArgv);
    return bench_umgebung::laufeBenchmarks(argc, argv, "the data sheet", [] {
        if (!g_fehler.empty())
            std::printf("the data sheet's benchmarks failed: %s\n", g_fehler.c_str());
        berichteProjekt("one heat source", g_zahlen[0]);
        berichteProjekt("two partial heat sources", g_zahlen[1]);
    });
}
