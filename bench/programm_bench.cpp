// SPDX-License-Identifier: GPL-3.0-or-later
// Speed of the program itself, offscreen, over the shipped library and a user
// database of 2,000 projects:
// - the start-up up to the main window shown (the application object's
//   start-up, then the main frame built and shown): target below 0.5 s;
// - opening one project in a window of the main window: target below 50 ms,
//   the first one after a start too, while what is prepared for it keeps the
//   start below 100 ms.
// The user database is made once per run: a library project is copied into a
// user project by the program's own copy command, and that project, with the
// components the copy gave it, is written 2,000 times under new names into the
// data file's text. Shutting down and closing are outside the timing.
#include "app/DokumentUmgebung.h"
#include "app/EinzelInstanz.h"
#include "app/MainFrm.h"
#include "app/OrbentaApp.h"
#include "app/ProjektFenster.h"

#include "platform/os/files.h"
#include "platform/os/hooks.h"
#include "platform/os/message_service.h"
#include "platform/os/paths.h"
#include "platform/os/text.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/store/ListIDs.h"

#include "bench/ProgrammUmgebung.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMdiSubWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace bench_umgebung;
using Uhr = std::chrono::steady_clock;

constexpr double kZielStartMs = 500.0;
// The start with what it prepares for the first project window.
constexpr double kZielStartVorbereitetMs = 100.0;
constexpr double kZielOeffnenMs = 50.0;
constexpr int kAnzahlProjekte = 2000;
// The name of the copied project; its copies count on from it.
constexpr std::u16string_view kVorlage = u"Projekt 0000";

double g_msStart = 0.0;
double g_msOeffnen = 0.0;
double g_msProzess = 0.0;
double g_msErstesOeffnen = 0.0;
std::string g_fehler;

std::u16string leseDatenDatei(const std::filesystem::path& datei)
{
    const auto bytes = platform::readWholeFile(datei);
    if (!bytes)
        throw std::runtime_error("the user database cannot be read: " + datei.string());
    std::u16string text = platform::fromUtf16le(std::as_bytes(std::span(bytes->data(), bytes->size())));
    if (!text.empty() && text.front() == platform::kByteOrderMark)
        text.erase(0, 1);
    return text;
}

void ersetzeAlle(std::u16string& text, std::u16string_view alt, std::u16string_view neu)
{
    for (std::size_t pos = text.find(alt); pos != std::u16string::npos;
         pos = text.find(alt, pos + neu.size()))
        text.replace(pos, alt.size(), neu);
}

std::u16string klein(std::u16string_view text)
{
    std::u16string s(text);
    for (char16_t& c : s)
        c = static_cast<char16_t>(std::towlower(static_cast<wint_t>(c)));
    return s;
}

CKVXString projektName(int n)
{
    CKVXString name;
    name.Format(u"Projekt %04i", n);
    return name;
}

// The data file's text with the copied project and its components written
// once for every name: the project's own sections renamed, and in each list
// that names one of them an entry per copy, numbered on after the list's last.
std::u16string vervielfache(const std::u16string& text)
{
    struct Abschnitt
    {
        std::u16string kopf;
        std::vector<std::u16string> zeilen;
    };
    std::vector<Abschnitt> abschnitte;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t ende = text.find(u'\n', pos);
        if (ende == std::u16string::npos)
            ende = text.size();
        std::u16string zeile = text.substr(pos, ende - pos);
        if (!zeile.empty() && zeile.back() == u'\r')
            zeile.pop_back();
        pos = ende + 1;
        if (zeile.empty())
            continue;
        if (zeile.front() == u'[')
            abschnitte.push_back({zeile, {}});
        else if (!abschnitte.empty())
            abschnitte.back().zeilen.push_back(zeile);
    }

    const std::u16string vorlage(kVorlage);
    const std::u16string vorlageKlein = klein(kVorlage);
    const auto umbenannt = [&](std::u16string s, int n) {
        const std::u16string name = projektName(n).m_str;
        ersetzeAlle(s, vorlage, name);
        ersetzeAlle(s, vorlageKlein, klein(name));
        return s;
    };

    std::u16string ergebnis;
    for (const Abschnitt& a : abschnitte) {
        if (klein(a.kopf).find(vorlageKlein) != std::u16string::npos) {
            for (int n = 0; n < kAnzahlProjekte; ++n) {
                ergebnis += umbenannt(a.kopf, n) + u"\n";
                for (const std::u16string& z : a.zeilen)
                    ergebnis += umbenannt(z, n) + u"\n";
            }
            continue;
        }
        ergebnis += a.kopf + u"\n";
        // A list entry is "<prefix><number>=<name>".
        int letzte = 0;
        std::vector<std::u16string> vorlagen;
        std::u16string praefix;
        for (const std::u16string& z : a.zeilen) {
            const std::size_t gleich = z.find(u'=');
            std::size_t ziffern = gleich;
            while (ziffern != std::u16string::npos && ziffern > 0 && z[ziffern - 1] >= u'0' &&
                   z[ziffern - 1] <= u'9')
                --ziffern;
            const bool eintrag = gleich != std::u16string::npos && ziffern < gleich && ziffern > 0;
            if (eintrag) {
                letzte =
                    std::max(letzte, std::stoi(std::string(z.begin() + static_cast<std::ptrdiff_t>(ziffern),
                                                           z.begin() + static_cast<std::ptrdiff_t>(gleich))));
                if (z.find(vorlage, gleich) != std::u16string::npos) {
                    praefix = z.substr(0, ziffern);
                    vorlagen.push_back(z.substr(gleich + 1));
                    continue;
                }
            }
            ergebnis += z + u"\n";
        }
        for (const std::u16string& wert : vorlagen)
            for (int n = 0; n < kAnzahlProjekte; ++n) {
                CKVXString nummer;
                nummer.Format(u"%i", ++letzte);
                ergebnis += praefix + nummer.m_str + u"=" + umbenannt(wert, n) + u"\n";
            }
    }
    return ergebnis;
}

// Makes the user database of the benchmarks in the folders once: a first start
// copies the first library project into "Projekt 0000" with the program's copy
// command, then the data file is written anew with 2,000 such projects.
void legeDatenbankAn(const Ordner& ordner)
{
    KopieMeldungen meldungen;
    meldungen.name = std::u16string(kVorlage);
    {
        const platform::ScopedMessageService installiert(&meldungen);
        Programm programm(ordner);
        if (!programm.Starte())
            throw std::runtime_error("the program did not start to make the user database");
        programm.umgebung().OeffneProjekt(ersteBibliotheksProjekt());
        if (programm.umgebung().GetProjekte().size() != 1)
            throw std::runtime_error("the library project did not open");
        programm.umgebung().GetProjekte().front()->GetDocument().OnProjektKopieren();
        if (programm.umgebung().GetProjekte().size() != 2)
            throw std::runtime_error("the copy of the library project did not open");
        programm.SchliesseProjekte();
        programm.Beende();
    }
    // The one name request of the copy command.
    if (meldungen.anzahl != 1)
        throw std::runtime_error("making the user database showed " + std::to_string(meldungen.anzahl - 1) +
                                 " messages");
    const std::u16string text = vervielfache(leseDatenDatei(ordner.datenDatei()));
    {
        std::ofstream aus(ordner.datenDatei(), std::ios::binary | std::ios::trunc);
        aus << platform::toUtf16le(text, true);
        if (!aus.flush())
            throw std::runtime_error("the user database cannot be written");
    }

    // A start over the new file finds every project in the user database.
    const platform::ScopedMessageService installiert(&meldungen);
    Programm programm(ordner);
    if (!programm.Starte())
        throw std::runtime_error("the program did not start over the new user database");
    CKVXStringArray projekte;
    CKVXdatenProvider::get().getListe(projekte, lidProjekte, 0, nullptr, 0);
    if (projekte.GetSize() != kAnzahlProjekte)
        throw std::runtime_error("the user database holds " + std::to_string(projekte.GetSize()) +
                                 " projects instead of " + std::to_string(kAnzahlProjekte));
    if (meldungen.anzahl != 1)
        throw std::runtime_error("starting over the new user database showed messages");
    std::printf("user database of %d projects: %.1f MB\n", kAnzahlProjekte,
                static_cast<double>(std::filesystem::file_size(ordner.datenDatei())) / 1e6);
}

Ordner& datenOrdner()
{
    static Ordner ordner = [] {
        Ordner o(std::filesystem::path(std::getenv("HOME")) / "programm");
        legeDatenbankAn(o);
        return o;
    }();
    return ordner;
}

void ProgrammStart(benchmark::State& state)
{
    try {
        const Ordner& ordner = datenOrdner();
        double summeMs = 0.0;
        for (auto _ : state) {
            const auto start = Uhr::now();
            Programm programm(ordner);
            const bool gestartet = programm.Starte();
            const std::chrono::duration<double> dauer = Uhr::now() - start;
            state.SetIterationTime(dauer.count());
            summeMs += dauer.count() * 1000.0;
            if (!gestartet)
                state.SkipWithError("the program did not start");
            programm.Beende();
        }
        if (state.iterations() > 0)
            g_msStart = summeMs / static_cast<double>(state.iterations());
    } catch (const std::exception& e) {
        g_fehler = e.what();
        state.SkipWithError(e.what());
    }
}
BENCHMARK(ProgrammStart)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(bench_lauf::minZeit(3.0));

// Opens the project in its window and takes the time until the window is
// shown; the milliseconds it took.
double oeffneGemessen(Programm& programm, const CKVXString& name, benchmark::State& state)
{
    const auto start = Uhr::now();
    programm.umgebung().OeffneProjekt(name);
    QApplication::processEvents();
    const std::chrono::duration<double> dauer = Uhr::now() - start;
    state.SetIterationTime(dauer.count());
    if (programm.umgebung().GetProjekte().size() != 1)
        state.SkipWithError("a project did not open");
    return dauer.count() * 1000.0;
}

void ProjektFensterOeffnen(benchmark::State& state)
{
    try {
        const Ordner& ordner = datenOrdner();
        Programm programm(ordner);
        if (!programm.Starte()) {
            state.SkipWithError("the program did not start");
            return;
        }
        double summeMs = 0.0;
        int naechster = 0;
        for (auto _ : state) {
            // A different project each time, spread over the whole file.
            summeMs += oeffneGemessen(programm, projektName((naechster++ * 997) % kAnzahlProjekte), state);
            programm.SchliesseProjekte();
        }
        if (state.iterations() > 0)
            g_msOeffnen = summeMs / static_cast<double>(state.iterations());
    } catch (const std::exception& e) {
        g_fehler = e.what();
        state.SkipWithError(e.what());
    }
}
BENCHMARK(ProjektFensterOeffnen)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench_lauf::minZeit(2.0));

// The first project opened after a start, each time in a freshly started
// program: the first save after loading writes the user database whole, and
// opening a project with a solar plant saves the plant's targets.
void ErstesProjektFensterOeffnen(benchmark::State& state)
{
    try {
        const Ordner& ordner = datenOrdner();
        double summeMs = 0.0;
        int naechster = 0;
        for (auto _ : state) {
            Programm programm(ordner);
            if (!programm.Starte()) {
                state.SkipWithError("the program did not start");
                break;
            }
            summeMs += oeffneGemessen(programm, projektName((naechster++ * 997) % kAnzahlProjekte), state);
            programm.SchliesseProjekte();
            programm.Beende();
        }
        if (state.iterations() > 0)
            g_msErstesOeffnen = summeMs / static_cast<double>(state.iterations());
    } catch (const std::exception& e) {
        g_fehler = e.what();
        state.SkipWithError(e.what());
    }
}
BENCHMARK(ErstesProjektFensterOeffnen)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(bench_lauf::minZeit(2.0));

// For comparison, the whole program as a user starts it: a new process over
// the same folders, asked to close (as another program asks it) as soon as it
// answers, which it does once its main window shows (process start, libraries
// loaded, start-up, window shown, shut-down).
void ProgrammProzess(benchmark::State& state)
{
    try {
        const Ordner& ordner = datenOrdner();
        const std::filesystem::path basis = ordner.start.konfiguration.parent_path().parent_path();
        const std::string programm = (platform::programFolder() / "muldrex").string();
        std::vector<std::string> umgebung;
        for (char** e = environ; *e; ++e) {
            const std::string_view eintrag(*e);
            if (!eintrag.starts_with("XDG_CONFIG_HOME=") && !eintrag.starts_with("XDG_DATA_HOME=") &&
                !eintrag.starts_with("QT_QPA_PLATFORM=") && !eintrag.starts_with("XDG_RUNTIME_DIR="))
                umgebung.emplace_back(eintrag);
        }
        umgebung.push_back("XDG_CONFIG_HOME=" + (basis / "config").string());
        umgebung.push_back("XDG_DATA_HOME=" + (basis / "data").string());
        umgebung.push_back("QT_QPA_PLATFORM=offscreen");
        const std::filesystem::path laufzeit = basis / "laufzeit";
        std::filesystem::create_directories(laufzeit);
        std::filesystem::permissions(laufzeit, std::filesystem::perms::owner_all);
        umgebung.push_back("XDG_RUNTIME_DIR=" + laufzeit.string());
        std::vector<char*> env;
        for (std::string& e : umgebung)
            env.push_back(e.data());
        env.push_back(nullptr);
        std::string arg0 = programm;
        char* args[] = {arg0.data(), nullptr};
        // The started program listens in the folder of its data folder
        // within the runtime folder, as every program for that data folder
        // does; asked anywhere else, no program ever answers.
        const std::optional<std::filesystem::path> instanz =
            CEinzelInstanz::InstanzOrdner(laufzeit, ordner.start.datenStandard);
        if (!instanz)
            throw std::runtime_error("no folder for the program's socket in " + laufzeit.string());
        double summeMs = 0.0;
        for (auto _ : state) {
            const auto start = Uhr::now();
            pid_t kind = 0;
            int status = -1;
            bool geschlossen = false;
            if (::posix_spawn(&kind, programm.c_str(), nullptr, nullptr, args, env.data()) == 0) {
                // Asked again until its socket answers; a minute at most.
                while (!geschlossen && Uhr::now() - start < std::chrono::minutes(1)) {
                    geschlossen =
                        CEinzelInstanz::SendeSchliessen(*instanz, ::getuid(), 60000).value_or(false);
                    if (!geschlossen)
                        ::usleep(1000);
                }
                // A program that never answered, or does not end within a
                // minute of agreeing to, is ended, so that neither it nor the
                // wait for it outlives the benchmark.
                if (!geschlossen)
                    ::kill(kind, SIGKILL);
                const auto frist = Uhr::now() + std::chrono::minutes(1);
                pid_t beendet = 0;
                while ((beendet = ::waitpid(kind, &status, WNOHANG)) == 0 && Uhr::now() < frist)
                    ::usleep(1000);
                if (beendet == 0) {
                    ::kill(kind, SIGKILL);
                    status = -1;
                    while (::waitpid(kind, nullptr, 0) < 0 && errno == EINTR) {
                    }
                }
            }
            const std::chrono::duration<double> dauer = Uhr::now() - start;
            state.SetIterationTime(dauer.count());
            summeMs += dauer.count() * 1000.0;
            if (!geschlossen || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                state.SkipWithError(geschlossen ? "the program did not end cleanly"
                                                : "the program did not answer the request to close");
                break;
            }
        }
        if (state.iterations() > 0)
            g_msProzess = summeMs / static_cast<double>(state.iterations());
    } catch (const std::exception& e) {
        g_fehler = e.what();
        state.SkipWithError(e.what());
    }
}
BENCHMARK(ProgrammProzess)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(bench_lauf::minZeit(2.0));

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication qtApp(qtArgc, qtArgv);
    return bench_umgebung::laufeBenchmarks(argc, argv, "the program", [] {
        if (!g_fehler.empty())
            std::printf("the program's benchmarks failed: %s\n", g_fehler.c_str());
        berichte("start to the main window shown, 2,000 projects", g_msStart, kZielStartMs);
        berichte("start to the main window shown, with what it prepares for the first project window",
                 g_msStart, kZielStartVorbereitetMs);
        berichte("opening a project window", g_msOeffnen, kZielOeffnenMs);
        berichte("opening the first project window after a start", g_msErstesOeffnen, kZielOeffnenMs);
        berichte("for comparison, the program as a new process up to its main window and its end on request",
                 g_msProzess, 0.0);
    });
}
