// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the heat-pump candidate search and its family ranking over a
// library of 200 brine/water heat pumps (40 series of 5 models, outputs from
// 4 to 20 kW, three performance rows each). Every name costs one record fill
// and one output evaluation; the target is below 2 ms for the whole search.
#include "engine/ProjektKomponenten.h"
#include "engine/WPKandidaten.h"
#include "platform/os/resource_library.h"
#include "platform/os/text.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/GlobApp.h"
#include "shared/store/GlobalFunktionen.h"
#include "shared/store/IGlobal.h"
#include "shared/values/KVXString.h"

#include "BenchLauf.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

constexpr double kZielMs = 2.0;
constexpr int kSerien = 40;
constexpr int kModelle = 5;

// Builds one performance row as text: the source temperature with no decimals, then values derived
// from the heating output, e.g. heizKW 10 gives 10, 9, 2.5, 3, 7.5 and 6, framed by fixed fields.
std::u16string zeile(float quellTempC, float heizKW)
{
    CKVXString z;
    z.Format(u"4.000/3.000/%.0f/%.3f/%.3f/%.3f/%.3f/%.3f/%.3f/55/60/0/", quellTempC, heizKW, heizKW * 0.9f,
             heizKW / 4.0f, heizKW * 0.9f / 3.0f, heizKW * 0.75f, heizKW * 0.6f);
    return z.m_str;
}

// Returns the library text: the list section first, then one section per heat pump. Both parts are
// built in one pass and joined only at the end, so the list entries come before every model
// section.
std::u16string bibliothek()
{
    std::u16string liste = u"[WPumpen]\n";
    std::u16string s;
    for (int serie = 0; serie < kSerien; ++serie) {
        for (int modell = 0; modell < kModelle; ++modell) {
            // Output steps by 0.4 kW per series and 2 kW per model, e.g. series 3, model 2 gives 4
            // + 1.2 + 4 = 9.2 kW, named "S03M 09" since the cast truncates.
            const float kw = 4.0f + 0.4f * static_cast<float>(serie) + 2.0f * static_cast<float>(modell);
            CKVXString name;
            name.Format(u"S%02iM %02i", serie, static_cast<int>(kw));
            CKVXString eintrag;
            // List entries are numbered from 1, series by series, giving WPumpe1 to WPumpe200.
            eintrag.Format(u"WPumpe%i=", serie * kModelle + modell + 1);
            liste += eintrag.m_str + name.m_str + u"\n";
            s += u"[" + name.m_str + u"]\nMedienTyp=0\n";
            const float temps[] = {-5.0f, 0.0f, 5.0f};
            const float faktor[] = {0.8f, 1.0f, 1.2f};
            // The three rows pair each source temperature with a scaled output, e.g. 9.2 kW gives
            // 7.36 kW at -5, 9.2 kW at 0 and 11.04 kW at 5.
            for (int i = 0; i < 3; ++i) {
                CKVXString key;
                key.Format(u"LeistDaten%i", i);
                s += key.m_str + u"=" +
                     CKVXString::EnCode(CKVXString(zeile(temps[i], kw * faktor[i]))).m_str + u"\n";
            }
        }
    }
    return liste + s;
}

// A progress sink that ignores the count and the end and returns true on every step, so the search
// runs without any reporting cost.
class OhneFortschritt : public IKandidatenFortschritt
{
public:
    void Beginne(std::size_t) override {}
    bool Schritt() override { return true; }
    void Beende() override {}
};

void schreibe(const std::filesystem::path& pfad, std::u16string_view text)
{
    const std::string bytes = platform::toUtf16le(text, true);
    std::ofstream out(pfad, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The stream is checked only after the write, so a failed open also shows up here as an
    // exception.
    if (!out)
        throw std::runtime_error("cannot write " + pfad.string());
}

CKVXString pfadText(const std::filesystem::path& pfad)
{
    return CKVXString(std::u16string_view(pfad.u16string()));
}

// The data files in a temporary folder, with HOME pointing there too, and the
// shared library set up over them as the program's start-up does.
struct Umgebung
{
    // The folder name carries the process id, so runs started at the same time do not share files.
    // HOME and XDG_CONFIG_HOME are set before the shared library starts.
    Umgebung()
        : home(std::filesystem::temp_directory_path() / ("muldrex-bench-home-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(home / ".config");
        ::setenv("HOME", home.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
        // The data file is empty; only the library file holds the heat pumps.
        schreibe(home / "muldrexpol.dat", u"");
        schreibe(home / "muldrexpol.bib", bibliothek());
        // The application object is reset before initialisation and again in the destructor, so
        // each environment starts from the same state.
        CKVXglobApp::get().reset();
        if (InitGlobalModul(ressourcen.get(), nullptr, 0, 1, 0, 1, 0, 0, 1) == 0)
            throw std::runtime_error("the shared library did not initialise");
        IGlobal::SetDatenDatei(pfadText(home / "muldrexpol.dat"));
        IGlobal::SetDatenDir(pfadText(home));
        IGlobal::SetBiboDatei(pfadText(home / "muldrexpol.bib"), 0);
        // Fills the names with the library's heat-pump list; the search works on these names.
        CKVXdatenProvider::get().getListe(namen, lidWPumpen, 1, nullptr, 0);
        auswahl.wpTyp = 0;
        auswahl.betriebsweise = 5;
        auswahl.dimPunktTempC = -5;
        auswahl.minDimPunktTempC = -12;
        auswahl.normWaermeBedarfKW = 10.0f;
        punkt.leistungKW = 9.0f;
        punkt.vorlaufTempC = 35.0f;
        punkt.quellTempC = 0.0f;
        punkt.ruecklaufTempC = 30.0f;
        punkt.heizVorlaufTempC = 35.0f;
    }
    // Tears down the data provider and the application object before deleting the folder. A failed
    // deletion is ignored through the error code.
    ~Umgebung()
    {
        CKVXdatenProvider::remove();
        CKVXglobApp::get().reset();
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    }

    std::filesystem::path home;
    std::unique_ptr<platform::ResourceLibrary> ressourcen = platform::ResourceLibrary::fromEntries({});
    CKVXStringArray namen;
    CProjektKomponenten komponenten;
    CKandidatenAuswahl auswahl;
    CDimPunkt punkt;
};

// Set by main before any benchmark runs and cleared before the environment is destroyed.
Umgebung* g_umgebung = nullptr;
// The mean of the benchmark's searches, for the figure against the target.
double g_msProSuche = 0.0;

void BM_Kandidatensuche(benchmark::State& state)
{
    Umgebung& u = *g_umgebung;
    OhneFortschritt fortschritt;
    CKandidatenErgebnis ergebnis;
    // The clock spans the whole loop, including the framework's own overhead between iterations.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const bool gefunden = SucheWaermepumpen(u.namen, u.auswahl, u.punkt, fortschritt, nullptr, ergebnis);
        benchmark::DoNotOptimize(gefunden);
    }
    const std::chrono::duration<double, std::milli> dauer = std::chrono::steady_clock::now() - start;
    // Each run overwrites the mean, e.g. 1000 iterations in 1500 ms give 1.5 ms. The counters then
    // show the result of the last search only.
    if (state.iterations() > 0)
        g_msProSuche = dauer.count() / static_cast<double>(state.iterations());
    state.counters["names"] = static_cast<double>(u.namen.GetSize());
    state.counters["fitted"] = ergebnis.passend;
    state.counters["listed"] = static_cast<double>(ergebnis.namen.size());
}
BENCHMARK(BM_Kandidatensuche)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The environment must exist before the benchmarks run, since they reach it only through the
    // global pointer.
    Umgebung umgebung;
    g_umgebung = &umgebung;
    const std::string_view format = bench_lauf::anzeigeFormat(argc, argv);
    benchmark::Initialize(&argc, argv);
    const bool gemessen = bench_lauf::laufeUndPruefe(format);

    // One more search, timed on its own; the mean of the benchmark's searches
    // (of its last run) is the figure against the target.
    OhneFortschritt fortschritt;
    CKandidatenErgebnis ergebnis;
    const auto start = std::chrono::steady_clock::now();
    SucheWaermepumpen(umgebung.namen, umgebung.auswahl, umgebung.punkt, fortschritt, nullptr, ergebnis);
    const std::chrono::duration<double, std::milli> dauer = std::chrono::steady_clock::now() - start;
    std::printf(
        "candidate search and ranking over %i heat pumps, one search: %.2f ms, %i fitted, %zu listed\n",
        umgebung.namen.GetSize(), dauer.count(), ergebnis.passend, ergebnis.namen.size());
    // A mean of zero means the benchmark did not run, for example when it was filtered out.
    if (g_msProSuche > 0.0)
        std::printf("candidate search and ranking, mean: %.3f ms (target below %.0f ms): %s\n", g_msProSuche,
                    kZielMs, g_msProSuche < kZielMs ? "met" : "NOT met");
    else
        std::printf("candidate search and ranking, mean: not run\n");
    benchmark::Shutdown();
    g_umgebung = nullptr;
    // The exit code depends only on the benchmark run's own check, not on whether the target was
    // met.
    return gemessen ? 0 : 1;
}
