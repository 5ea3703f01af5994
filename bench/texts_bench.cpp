// SPDX-License-Identifier: GPL-3.0-or-later
// Costs of the text layer on the hot paths of the data files and the reports:
// formatting numbers, looking up texts by id, and loading the text table.
#include "platform/os/format.h"
#include "platform/os/paths.h"
#include "platform/os/resource_library.h"
#include "platform/os/text.h"
#include "shared/values/KVXString.h"
#include "shared/values/ResManager.h"

#include "BenchLauf.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

void BM_FormatFloat(benchmark::State& state)
{
    float v = 12.345f;
    for (auto _ : state) {
        auto s = platform::format(u"%.1f", v);
        benchmark::DoNotOptimize(s);
        v += 0.001f;
    }
}
BENCHMARK(BM_FormatFloat);

void BM_FormatMixed(benchmark::State& state)
{
    const CKVXString name(u"Sonda gruntowa");
    for (auto _ : state) {
        CKVXString s;
        s.Format(u"%s: %li kW (%4.1f°C) %+2i", name, 12L, -5.25, 3);
        benchmark::DoNotOptimize(s.m_str);
    }
}
BENCHMARK(BM_FormatMixed);

class ShippedTable : public benchmark::Fixture
{
public:
    void SetUp(const benchmark::State&) override
    {
        m_library = platform::ResourceLibrary::open(platform::programFolder() / "muldrexrespol.so");
        platform::setCurrentResourceLibrary(m_library.get());
    }
    void TearDown(const benchmark::State&) override
    {
        CResManager::freeRes();
        platform::setCurrentResourceLibrary(nullptr);
    }

protected:
    std::unique_ptr<platform::ResourceLibrary> m_library;
};

BENCHMARK_F(ShippedTable, LoadTextTable)(benchmark::State& state)
{
    for (auto _ : state)
        CResManager::setLang(2319);
}

BENCHMARK_F(ShippedTable, LoadStringById)(benchmark::State& state)
{
    CResManager::setLang(2319);
    unsigned id = 3000;
    for (auto _ : state) {
        CKVXString s;
        benchmark::DoNotOptimize(s.LoadStringW(id));
        id = id == 6600 ? 3000 : id + 1;
    }
}

// A table of 20,000 lines without "##" (comments, or a table damaged by an
// editor) and one text line at its end: every line must be skipped on its
// own, without looking through the rest of the table each time.
void BM_LoadTableOfLinesWithoutSeparator(benchmark::State& state)
{
    constexpr int kLines = 20000;
    std::u16string text;
    for (int i = 0; i < kLines; ++i)
        text += u"a line of the table without any separator\r\n";
    text += u"3001##end\r\n";
    const std::string bytes = platform::toUtf16le(text, true);
    std::vector<platform::ResourceEntry> entries(1);
    entries[0].type = "LNG";
    entries[0].id = 77;
    entries[0].data.resize(bytes.size());
    std::memcpy(entries[0].data.data(), bytes.data(), bytes.size());
    const auto library = platform::ResourceLibrary::fromEntries(std::move(entries));
    platform::setCurrentResourceLibrary(library.get());
    for (auto _ : state)
        CResManager::setLang(77);
    if (CResManager::getLangText(3001).m_str != u"end")
        state.SkipWithError("the text after the lines without separator was not read");
    state.SetItemsProcessed(state.iterations() * kLines);
    CResManager::freeRes();
    platform::setCurrentResourceLibrary(nullptr);
}
BENCHMARK(BM_LoadTableOfLinesWithoutSeparator)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench_lauf::laufeBenchmarkProgramm(argc, argv);
}
