// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the yearly results dialog, offscreen, in the running program over
// the shipped library: the library's first project is opened in its window
// and evaluated once; then, timed, the yearly results command computes the
// dialog's figures, builds the dialog from its template, fills it and shows
// it: target below 50 ms from the command to the dialog on screen.
#include "app/ProjektFenster.h"
#include "document/OrbentaDoc.h"
#include "ui/modal.h"

#include "bench/ProgrammUmgebung.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

using namespace bench_umgebung;
using Uhr = std::chrono::steady_clock;

constexpr double kZielOeffnenMs = 50.0;
constexpr std::uint16_t kOptionWPLaufzeit = 1314;

double g_msOeffnen = 0.0;
std::string g_fehler;

// Runs the yearly results command and closes the dialog as soon as it is
// shown; the milliseconds from the command to the shown dialog, or a
// negative value when no dialog came.
double oeffneGemessen(CProjektFenster& projekt)
{
    double ms = -1.0;
    const Uhr::time_point start = Uhr::now();
    {
        const ui::ScopedModalDriver fahrer([&](QDialog& dialog) {
            ms = std::chrono::duration<double, std::milli>(Uhr::now() - start).count();
            if (auto* schliessen = dialog.findChild<QAbstractButton*>(QStringLiteral("id1")))
                schliessen->click();
            else
                dialog.reject();
        });
        projekt.GetDocument().OnJahresErgebnisse();
    }
    QApplication::processEvents();
    return ms;
}

void JahresErgebnisseOeffnen(benchmark::State& state)
{
    try {
        const Ordner ordner(std::filesystem::path(std::getenv("HOME")) / "ergebnisse");
        Programm programm(ordner);
        if (!programm.Starte()) {
            state.SkipWithError("the program did not start");
            return;
        }
        // The library project runs its heat pump a little over the warning
        // limit of option 1314: the warning is not what is measured.
        if (IAnwendung* app = GetAnwendung())
            app->GetOptionsManager().SetLongWert(kOptionWPLaufzeit, 8760);
        programm.umgebung().OeffneProjekt(ersteBibliotheksProjekt());
        if (programm.umgebung().GetProjekte().empty()) {
            state.SkipWithError("the project did not open");
            return;
        }
        CProjektFenster& projekt = *programm.umgebung().GetProjekte().front();
        // The first run evaluates the year; the dialog is what is measured.
        if (oeffneGemessen(projekt) < 0.0) {
            state.SkipWithError("the yearly results dialog did not open");
            return;
        }
        double summeMs = 0.0;
        for (auto _ : state) {
            const double ms = oeffneGemessen(projekt);
            if (ms < 0.0) {
                state.SkipWithError("the yearly results dialog did not open");
                return;
            }
            state.SetIterationTime(ms / 1000.0);
            summeMs += ms;
        }
        if (state.iterations() > 0)
            g_msOeffnen = summeMs / static_cast<double>(state.iterations());
        programm.SchliesseProjekte();
    } catch (const std::exception& e) {
        g_fehler = e.what();
        state.SkipWithError(e.what());
    }
}
BENCHMARK(JahresErgebnisseOeffnen)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench_lauf::minZeit(1.0));

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication qtApp(qtArgc, qtArgv);
    return bench_umgebung::laufeBenchmarks(argc, argv, "the yearly results", [] {
        if (!g_fehler.empty())
            std::printf("the yearly results' benchmark failed: %s\n", g_fehler.c_str());
        berichte("opening the yearly results dialog", g_msOeffnen, kZielOeffnenMs);
    });
}
