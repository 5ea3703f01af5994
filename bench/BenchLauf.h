// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs the benchmarks selected on the command line and says whether all of
// them measured: a benchmark that could not (it called SkipWithError) or a
// run in which none ran at all makes the program end with 1, so that a broken
// benchmark is seen and not read as a figure.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace bench_lauf {

// Shows the runs as the library's own display would (console, JSON or CSV, as
// --benchmark_format asks) and counts the runs that could not measure.
class PruefendeAnzeige : public benchmark::BenchmarkReporter
{
public:
    explicit PruefendeAnzeige(std::string_view format)
    {
        if (format == "json")
            m_anzeige = std::make_unique<benchmark::JSONReporter>();
        else if (format == "csv")
            m_anzeige = csvAnzeige();
        else
            m_anzeige = std::make_unique<benchmark::ConsoleReporter>(
                ::isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Defaults
                                        : benchmark::ConsoleReporter::OO_Tabular);
    }

    bool ReportContext(const Context& context) override
    {
        m_anzeige->SetOutputStream(&GetOutputStream());
        m_anzeige->SetErrorStream(&GetErrorStream());
        return m_anzeige->ReportContext(context);
    }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                ++m_fehler;
                std::fprintf(stderr, "%s could not measure: %s\n", run.benchmark_name().c_str(),
                             run.error_message.c_str());
            }
        }
        m_anzeige->ReportRuns(runs);
    }
    void Finalize() override { m_anzeige->Finalize(); }

    int Fehler() const { return m_fehler; }

private:
    // The library still offers CSV through --benchmark_format, and marks its
    // reporter deprecated.
    static std::unique_ptr<benchmark::BenchmarkReporter> csvAnzeige()
    {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        return std::make_unique<benchmark::CSVReporter>();
#pragma GCC diagnostic pop
    }

    std::unique_ptr<benchmark::BenchmarkReporter> m_anzeige;
    int m_fehler = 0;
};

// A benchmark's own minimum time. scripts/test runs every benchmark once, to
// show that each still runs and ends (MULDREX_BENCH_SMOKE set, with a short
// --benchmark_min_time); such a run shortens these times too, and its figures
// mean nothing.
inline double minZeit(double sekunden)
{
    const char* smoke = std::getenv("MULDREX_BENCH_SMOKE");
    return smoke && *smoke ? 0.001 : sekunden;
}

// The display format that --benchmark_format asks for; read before
// benchmark::Initialize, which takes the library's options out of argv.
inline std::string_view anzeigeFormat(int argc, char** argv)
{
    constexpr std::string_view kFormat = "--benchmark_format=";
    std::string_view format = "console";
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]).substr(0, kFormat.size()) == kFormat)
            format = std::string_view(argv[i]).substr(kFormat.size());
    return format;
}

// After benchmark::Initialize: runs what the command line selected; false
// when a benchmark could not measure or none was run.
inline bool laufeUndPruefe(std::string_view format)
{
    PruefendeAnzeige anzeige(format);
    const std::size_t gelaufen = benchmark::RunSpecifiedBenchmarks(&anzeige);
    if (gelaufen == 0)
        std::fprintf(stderr, "no benchmark ran\n");
    if (anzeige.Fehler() > 0)
        std::fprintf(stderr, "%d benchmark(s) could not measure: their figures are not valid\n",
                     anzeige.Fehler());
    return gelaufen > 0 && anzeige.Fehler() == 0;
}

// The whole main of a benchmark program that needs nothing set up around it.
inline int laufeBenchmarkProgramm(int argc, char** argv)
{
    const std::string_view format = anzeigeFormat(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const bool gemessen = laufeUndPruefe(format);
    benchmark::Shutdown();
    return gemessen ? 0 : 1;
}

} // namespace bench_lauf
