// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of one whole project report, offscreen, in the running program over
// the shipped library: the brine project ("sondami") is opened in its window;
// then, timed, the report command runs the real report plug-in's worker, the
// document answers its requests over the main window's message queue, and
// the report with its pictures is written to the report folder, up to the
// moment the viewer is asked to show it (a fake that starts nothing): target
// below 100 ms from the command to the file written.
#include "app/ProjektFenster.h"
#include "app/ReportBefehle.h"
#include "core/Befehle.h"
#include "core/Optionen.h"
#include "platform/os/document_handler.h"
#include "platform/os/hooks.h"

#include "bench/ProgrammUmgebung.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using namespace bench_umgebung;
using Uhr = std::chrono::steady_clock;

constexpr double kZielReportMs = 100.0;

double g_msReport = 0.0;
std::string g_fehler;

// The desktop's viewer: notes that it was asked to show the report.
class Betrachter : public platform::DocumentHandler
{
public:
    platform::StartResult open(const std::filesystem::path& document) override
    {
        datei = document;
        return platform::StartResult::Started;
    }
    std::filesystem::path datei;
};

CKVXString Text(const std::filesystem::path& pfad)
{
    return CKVXString(std::u16string_view(pfad.u16string()));
}

CKVXString soleProjekt()
{
    CKVXStringArray namen;
    CKVXdatenProvider::get().getListe(namen, lidProjekte, 1, nullptr, 1);
    for (const std::u16string& name : namen.items())
        if (IGlobal::IstBiboName(CKVXString(name)) && name.find(u"sondami") != std::u16string::npos)
            return CKVXString(name);
    throw std::runtime_error("the library holds no brine project");
}

// Keeps each report under the name that its save dialog proposes, as a user
// who accepts it does.
class VorschlagSpeichern : public ZaehlendeMeldungen
{
public:
    std::optional<std::u16string> chooseFileToSave(platform::Window*, const std::u16string& startFolder,
                                                   const std::u16string& proposedName, const std::u16string&,
                                                   const std::u16string&, const std::u16string&) override
    {
        return (std::filesystem::path(startFolder) / proposedName).u16string();
    }
};

// Runs the report command and pumps the event loop until the report is
// handed to the viewer; the milliseconds it took, or a negative value when
// no report came within ten seconds.
double reportGemessen(Programm& programm, Betrachter& betrachter)
{
    betrachter.datei.clear();
    const Uhr::time_point start = Uhr::now();
    if (!programm.frame().executeCommand(EBefehl::ReportErstellen))
        return -1.0;
    while (betrachter.datei.empty()) {
        if (Uhr::now() - start > std::chrono::seconds(10))
            return -1.0;
        QApplication::processEvents();
    }
    const double ms = std::chrono::duration<double, std::milli>(Uhr::now() - start).count();
    return std::filesystem::is_regular_file(betrachter.datei) ? ms : -1.0;
}

void ReportErstellen(benchmark::State& state)
{
    try {
        const std::filesystem::path basis = std::filesystem::path(std::getenv("HOME")) / "report";
        const Ordner ordner(basis);
        std::filesystem::create_directories(basis / "raporty");
        Programm programm(ordner);
        if (!programm.Starte()) {
            state.SkipWithError("the program did not start");
            return;
        }
        programm.VerbindeFenster();
        Betrachter betrachter;
        const platform::ScopedDocumentHandler viewer(&betrachter);
        VorschlagSpeichern meldungen;
        const platform::ScopedMessageService meldungenAktiv(&meldungen);
        COptionsManager& optionen = programm.app().GetOptionsManager();
        optionen.SetStringWert(1257, Text(platform::programFolder()));
        optionen.SetStringWert(1258, CKVXString(std::u16string_view((basis / "raporty").u16string() + u"/")));
        optionen.SetStringWert(1259, CKVXString(u""));
        optionen.SetStringWert(1260, CKVXString(u"raport.html"));
        optionen.SetLongWert(1264, 0);
        optionen.SetLongWert(1295, 1);
        programm.umgebung().OeffneProjekt(soleProjekt());
        if (programm.umgebung().GetProjekte().empty()) {
            state.SkipWithError("the project did not open");
            return;
        }
        // The first report evaluates the year and loads the template; the
        // report itself is what is measured.
        if (reportGemessen(programm, betrachter) < 0.0) {
            state.SkipWithError("no report was written");
            return;
        }
        double summeMs = 0.0;
        for (auto _ : state) {
            const double ms = reportGemessen(programm, betrachter);
            if (ms < 0.0) {
                state.SkipWithError("no report was written");
                return;
            }
            state.SetIterationTime(ms / 1000.0);
            summeMs += ms;
        }
        if (state.iterations() > 0)
            g_msReport = summeMs / static_cast<double>(state.iterations());
        programm.SchliesseProjekte();
    } catch (const std::exception& e) {
        g_fehler = e.what();
        state.SkipWithError(e.what());
    }
}
BENCHMARK(ReportErstellen)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(bench_lauf::minZeit(1.0));

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication qtApp(qtArgc, qtArgv);
    return bench_umgebung::laufeBenchmarks(argc, argv, "the project report", [] {
        if (!g_fehler.empty())
            std::printf("the report's benchmark failed: %s\n", g_fehler.c_str());
        berichte("one whole report of the brine project", g_msReport, kZielReportMs);
    });
}
