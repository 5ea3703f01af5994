// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the running-cost comparison over the longest comparison period,
// 50 years with price increases, for a bivalent heat pump whose second
// generator's share rises with its own fuel: the economic page computes it on
// every activation. The target is below 5 ms; the figures need no data file.
#include "document/KostenVergleich.h"

#include "BenchLauf.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double kZielMs = 5.0;

TBKVergleichEingaben eingaben()
{
    TBKVergleichEingaben e;
    e.bedarfKWh = 24000;
    e.betriebsKostenWP = 1400;
    e.kostenZweiterET = 400;
    e.preise = {20.0f, 8.0f, 7.0f, 6.0f, 15.0f, 25.0f};
    e.wirkungsgrade = {100, 85, 90, 80, 95, 100};
    e.zusatzSummen = {100, 150, 200, 80, 60, 120};
    e.umwaelzStromKWh = 250;
    e.betrWeise = 2;
    e.zweiterET = 1;
    e.energieZweiterET = 4250.0f;
    e.kostenZweiterETStart = GetKostenZweiterET(e, e.preise);
    return e;
}

void BM_Betriebskosten50Jahre(benchmark::State& state)
{
    const TBKVergleichEingaben e = eingaben();
    const std::array<float, 6> steigerungen{3.0f, 4.0f, 3.5f, 2.0f, 2.5f, 2.5f};
    TWartungsKosten wartung;
    wartung.art = {30, 40, 50, 0, 0, 20};
    for (auto _ : state) {
        const TMittlereBKosten m = getBKosten(e, steigerungen, 50, wartung);
        benchmark::DoNotOptimize(m);
    }
    state.counters["ziel_ms"] = kZielMs;
}
BENCHMARK(BM_Betriebskosten50Jahre)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench_lauf::laufeBenchmarkProgramm(argc, argv);
}
