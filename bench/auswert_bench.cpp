// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of one yearly evaluation of a project: a brine heat pump on a probe
// field, a house with two heating systems (floor heating and radiators) and
// hot water by the heat pump, a tariff with 2 blocked hours a day. The target
// is below 80 µs per evaluation (binding, the twelve months, the summer
// correction and the monthly heat-pump values); the data files are written
// and read once before the timing.
#include "core/Anwendung.h"
#include "core/GlobaleTexte.h"
#include "core/KernHooks.h"
#include "core/Optionen.h"
#include "engine/AuswertManager.h"
#include "engine/ProjektKomponenten.h"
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

// The target per evaluation in microseconds; the report counts it as met only when the mean is
// strictly below it.
constexpr double kZielUs = 80.0;
// The mean microseconds per evaluation, written by Jahresauswertung and read by main's report once
// the benchmarks have ended; it stays 0.0 if no iteration ran.
double g_usProAuswertung = 0.0;

// The shared master data plus the project "Sole A", which names the house, probe field, heat pump
// and tariff of stammDaten by their section names.
std::u16string benutzerDatenbank()
{
    return stammDaten() + u"[Sole A]\n"
                          u"Haus=Haus WW\n"
                          u"WQuelle=Sonde A\n"
                          u"WPumpe=WP Sole\n"
                          u"Tarif=Tarif Sperre\n"
                          u"TempDiffVerdampf2=3.0\n";
}

// The library holds only the country list and the antifreeze and pipe material that BenchAnwendung
// gives as defaults, so that looking them up finds a section.
const std::u16string kBibliothek = u"[BiboInfo]\n"
                                   u"Version=1.00\n"
                                   u"[Laender]\n"
                                   u"13#Polska#PL\n"
                                   u"[Glikol etylenowy_(bib)]\n"
                                   u"FSMKonz=30\n"
                                   u"[PE_(bib)]\n"
                                   u"WärmeleitAbs=0.4\n";

// Writes the text in UTF-16 little-endian, replacing any earlier file of that name.
void schreibe(const std::filesystem::path& datei, std::u16string_view text)
{
    std::ofstream out(datei, std::ios::binary);
    out << platform::toUtf16le(text, true);
}

// Makes an empty model and lets the data provider fill it from the section of that name; the
// caller owns the result.
template <class T> std::unique_ptr<T> geladen(const CKVXString& name)
{
    auto satz = std::make_unique<T>();
    CKVXdatenProvider::get().fill(*satz, name);
    return satz;
}

void Jahresauswertung(benchmark::State& state)
{
    // HOME is the temporary folder that laufeBenchmarks set, so both files are removed with it.
    const auto ordner = std::filesystem::path(std::getenv("HOME"));
    schreibe(ordner / "muldrexpol.dat", benutzerDatenbank());
    schreibe(ordner / "muldrexpol.bib", kBibliothek);
    const auto sprache = platform::ResourceLibrary::open(platform::programFolder() / "muldrexrespol.so");
    if (!sprache)
        throw std::runtime_error("muldrexrespol.so is missing from the program folder");
    platform::setCurrentResourceLibrary(sprache.get());
    CResManager::setLang(2319);
    // Clears the global state before initialising, matched by the same reset at the end, so a
    // second call of the benchmark function starts alike.
    CKVXglobApp::get().reset();
    // Any answer but 1 counts as failure.
    if (IGlobal::InitInterface(0, nullptr, 1, 0, 1, 0, 0, 1) != 1)
        throw std::runtime_error("the shared library did not initialise");
    IGlobal::SetDatenDatei(CKVXString(std::u16string_view((ordner / "muldrexpol.dat").u16string())));
    IGlobal::SetDatenDir(CKVXString(std::u16string_view(ordner.u16string())));
    IGlobal::SetBiboDatei(CKVXString(std::u16string_view((ordner / "muldrexpol.bib").u16string())), 0);

    BenchAnwendung anwendung;
    // The inner block below ends the models and the manager while this application is still
    // installed and before the providers are removed.
    CSetzeAnwendung anwendungInstalliert(&anwendung);
    InitGlobaleTexte();
    {
        auto projekt = geladen<CProjekt2>(CKVXString(u"Sole A"));
        auto kombi = geladen<CKombiWQuelle2>(CKVXString(u"Sonde A"));
        auto wpumpe = geladen<CWPumpe2>(CKVXString(u"WP Sole"));
        auto haus = geladen<CHaus2>(CKVXString(u"Haus WW"));
        auto tarif = geladen<CTarif2>(CKVXString(u"Tarif Sperre"));
        const CProjektKomponenten komponenten{projekt.get(), kombi.get(), wpumpe.get(),
                                              haus.get(),    tarif.get(), CKVXString()};
        CAuswertManager manager;
        // Timed by its own clock over the whole loop: for example 40,000 µs over 500 iterations
        // gives 80 µs, which is not below the target.
        const auto start = std::chrono::steady_clock::now();
        for (auto _ : state) {
            // Every iteration binds the components anew, so binding is part of each measured
            // evaluation.
            manager.InitAuswertung(0, komponenten, 0.0f);
            manager.DoAuswertung();
            // Using one result keeps the compiler from dropping the evaluation.
            benchmark::DoNotOptimize(manager.GetArray(aaHeizStrom)[0]);
        }
        const std::chrono::duration<double, std::micro> dauer = std::chrono::steady_clock::now() - start;
        if (state.iterations() > 0)
            g_usProAuswertung = dauer.count() / static_cast<double>(state.iterations());
    }
    // Teardown in reverse order of setup; the resource library is unset here, while sprache still
    // owns it until the function returns.
    CKVXdatenProvider2::remove();
    CKVXdatenProvider::remove();
    CKVXglobApp::get().reset();
    CResManager::freeRes();
    platform::setCurrentResourceLibrary(nullptr);
}
BENCHMARK(Jahresauswertung)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The lambda runs after all benchmarks, so it prints the last run's mean.
    return bench_umgebung::laufeBenchmarks(argc, argv, "the evaluation", [] {
        std::printf("one yearly evaluation: %.1f us (target below %.0f us): %s\n", g_usProAuswertung, kZielUs,
                    g_usProAuswertung < kZielUs ? "met" : "NOT met");
    });
}
