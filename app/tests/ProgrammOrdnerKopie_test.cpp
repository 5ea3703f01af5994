// SPDX-License-Identifier: GPL-3.0-or-later
// A copy of the program folder in another place runs from there alone: its
// deliverables find each other beside themselves, and the copied program
// loads its shared library, plug-ins, language library and library database
// from the copy, never from the build tree it was copied from.
#include "app/EinzelInstanz.h"

#include "platform/os/testing/temp_dir.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace ProgrammOrdnerKopie_test {

namespace {

namespace fs = std::filesystem;

// The program folder of the build, copied by the tests.
const fs::path kProgrammOrdner = MULDREX_BIN_DIR;

// The trees that a copy must not reach into: the sources and the build.
std::vector<fs::path> fremdeBaeume()
{
    return {fs::weakly_canonical(MULDREX_SOURCE_DIR), fs::weakly_canonical(kProgrammOrdner.parent_path())};
}

bool liegtIn(const fs::path& pfad, const fs::path& ordner)
{
    const auto [ende, _] = std::mismatch(ordner.begin(), ordner.end(), pfad.begin(), pfad.end());
    return ende == ordner.end();
}

// A path of the build or source tree that is not inside the test's own
// temporary folder (which a TMPDIR may put inside one of them).
bool liegtImBaum(const fs::path& pfad, const fs::path& temp)
{
    const fs::path voll = fs::weakly_canonical(pfad);
    if (liegtIn(voll, temp))
        return false;
    for (const fs::path& baum : fremdeBaeume())
        if (liegtIn(voll, baum))
            return true;
    return false;
}

bool istElf(const fs::path& datei)
{
    std::ifstream in(datei, std::ios::binary);
    char kopf[4] = {};
    in.read(kopf, sizeof kopf);
    return in && kopf[0] == '\x7f' && kopf[1] == 'E' && kopf[2] == 'L' && kopf[3] == 'F';
}

// The build's program folder, which holds the deliverables and nothing else,
// copied into the temporary folder as a user would copy the installed folder.
fs::path KopiereProgrammOrdner(const fs::path& temp)
{
    const fs::path kopie = temp / "Muldrex kopiert";
    fs::copy(kProgrammOrdner, kopie, fs::copy_options::recursive);
    return fs::canonical(kopie);
}

// A path that the program's run wrote down, resolved as far as it exists
// here. "/proc/self/..." named the program's own descriptors: resolved in
// this process it would name this process's (a socket or a pipe, which no
// path resolves), so it stays as written.
fs::path Aufgeloest(const std::string& pfad)
{
    if (pfad.rfind("/proc/self/", 0) == 0)
        return fs::path(pfad);
    std::error_code fehler;
    fs::path voll = fs::weakly_canonical(pfad, fehler);
    return fehler ? fs::path(pfad) : voll;
}

std::string LiesDatei(const fs::path& datei)
{
    std::ifstream in(datei, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The RUNPATH and RPATH entries of a file, as readelf shows its dynamic section.
std::vector<std::string> Suchpfade(const fs::path& datei, std::string& fehler)
{
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"),
                  {QStringLiteral("-d"), QStringLiteral("-W"), QString::fromStdString(datei.string())});
    if (!readelf.waitForFinished(30000) || readelf.exitStatus() != QProcess::NormalExit ||
        readelf.exitCode() != 0) {
        fehler = "readelf -d failed: " + readelf.errorString().toStdString() +
                 readelf.readAllStandardError().toStdString();
        return {};
    }
    std::vector<std::string> pfade;
    std::istringstream zeilen(readelf.readAllStandardOutput().toStdString());
    std::string zeile;
    while (std::getline(zeilen, zeile)) {
        if (zeile.find("(RUNPATH)") == std::string::npos && zeile.find("(RPATH)") == std::string::npos)
            continue;
        const auto auf = zeile.find('[');
        const auto zu = zeile.rfind(']');
        if (auf == std::string::npos || zu == std::string::npos || zu < auf) {
            fehler = "unreadable line: " + zeile;
            return {};
        }
        std::istringstream eintraege(zeile.substr(auf + 1, zu - auf - 1));
        std::string eintrag;
        while (std::getline(eintraege, eintrag, ':'))
            pfade.push_back(eintrag);
    }
    return pfade;
}

// A search path entry that stays inside the folder of the file: "$ORIGIN" or
// a folder below it.
bool BleibtImOrdner(const std::string& eintrag)
{
    for (const std::string origin : {"$ORIGIN", "${ORIGIN}"}) {
        if (eintrag.rfind(origin, 0) != 0)
            continue;
        const std::string rest = eintrag.substr(origin.size());
        return (rest.empty() || rest[0] == '/') && rest.find("..") == std::string::npos;
    }
    return false;
}

TEST(ProgrammOrdnerKopie, EveryDeliverableSearchesOnlyItsOwnFolderForLibraries)
{
    testing_support::TempDir temp;
    const fs::path kopie = KopiereProgrammOrdner(temp.path());
    int elfDateien = 0;
    for (const auto& eintrag : fs::recursive_directory_iterator(kopie)) {
        if (!eintrag.is_regular_file() || !istElf(eintrag.path()))
            continue;
        SCOPED_TRACE(eintrag.path().filename().string());
        ++elfDateien;
        std::string fehler;
        const std::vector<std::string> pfade = Suchpfade(eintrag.path(), fehler);
        ASSERT_EQ(fehler, "");
        for (const std::string& pfad : pfade)
            EXPECT_TRUE(BleibtImOrdner(pfad)) << "search path outside the program folder: " << pfad;
    }
    // The program, its shared library and the language library at least.
    EXPECT_GE(elfDateien, 3);
}

// The copied program started in a temporary home with the data folder made,
// so that it asks nothing: the loader writes what it searched and loaded
// (LD_DEBUG=libs), a preloaded library every file the program opened; a close
// request on the single-instance socket ends it once it runs.
class KopierterLauf
{
public:
    KopierterLauf(const fs::path& temp, const fs::path& kopie) : m_temp(temp), m_kopie(kopie)
    {
        const fs::path home = temp / "home";
        fs::create_directories(home / "data" / "Muldrex");
        // An existing user database: the start does not ask for the data folder.
        std::ofstream(home / "data" / "Muldrex" / "muldrexpol.dat", std::ios::binary) << "\xFF\xFE";
        m_laufzeit = temp / "run";
        fs::create_directory(m_laufzeit);
        ::chmod(m_laufzeit.c_str(), 0700);
        // Where the program of that data folder listens.
        m_instanz = CEinzelInstanz::InstanzOrdner(m_laufzeit, home / "data" / "Muldrex").value_or(m_laufzeit);
        // The preloaded library lies outside both the build and the copy.
        const fs::path werkzeug = temp / "werkzeug";
        fs::create_directory(werkzeug);
        const fs::path protokollBibliothek = werkzeug / fs::path(MULDREX_OPEN_LOG_PRELOAD).filename();
        fs::copy_file(MULDREX_OPEN_LOG_PRELOAD, protokollBibliothek);

        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        const auto setze = [&umgebung](const char* name, const fs::path& wert) {
            umgebung.insert(QString::fromLatin1(name), QString::fromStdString(wert.string()));
        };
        setze("HOME", home);
        setze("XDG_CONFIG_HOME", home / "config");
        setze("XDG_DATA_HOME", home / "data");
        setze("XDG_RUNTIME_DIR", m_laufzeit);
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        umgebung.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        // Nothing may point the loader anywhere but at what the files say.
        umgebung.remove(QStringLiteral("LD_LIBRARY_PATH"));
        umgebung.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("libs"));
        setze("LD_DEBUG_OUTPUT", temp / "loader");
        setze("LD_PRELOAD", protokollBibliothek);
        // A program built with the address sanitizer wants its runtime first
        // among the libraries; the preloaded log comes before it and only
        // watches file calls.
        const QString asan = umgebung.value(QStringLiteral("ASAN_OPTIONS"));
        umgebung.insert(QStringLiteral("ASAN_OPTIONS"),
                        (asan.isEmpty() ? QString() : asan + QLatin1Char(':')) +
                            QStringLiteral("verify_asan_link_order=0"));
        setze("MULDREX_OPEN_LOG", temp / "geoeffnet.txt");
        setze("MULDREX_MAPS_LOG", temp / "abgebildet");
        m_programm.setProcessEnvironment(umgebung);
        m_programm.setWorkingDirectory(QString::fromStdString(home.string()));
    }

    ~KopierterLauf()
    {
        if (m_programm.state() != QProcess::NotRunning) {
            m_programm.kill();
            m_programm.waitForFinished(10000);
        }
    }

    // Starts the program, asks it to close once it listens, and waits for
    // its end; an empty text when it closed as asked, else what went wrong.
    std::string Laufe(const fs::path& programm)
    {
        m_programm.start(QString::fromStdString(programm.string()), {});
        if (!m_programm.waitForStarted(30000))
            return "the program did not start: " + m_programm.errorString().toStdString();
        const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        std::optional<bool> antwort;
        while (!antwort && m_programm.state() == QProcess::Running &&
               std::chrono::steady_clock::now() < ende) {
            antwort = CEinzelInstanz::SendeSchliessen(m_instanz, ::getuid(), 30000);
            if (!antwort)
                m_programm.waitForFinished(100);
        }
        if (antwort != true)
            return "the program did not agree to close" + Ausgabe();
        if (!m_programm.waitForFinished(30000))
            return "the program did not end after agreeing to close" + Ausgabe();
        if (m_programm.exitStatus() != QProcess::NormalExit || m_programm.exitCode() != 0)
            return "the program ended with " + std::to_string(m_programm.exitCode()) + Ausgabe();
        return {};
    }

    // Every line the loader wrote (one file per process it ran in).
    std::vector<std::string> LaderZeilen() const
    {
        std::vector<std::string> zeilen;
        for (const auto& eintrag : fs::directory_iterator(m_temp)) {
            if (eintrag.path().filename().string().rfind("loader.", 0) != 0)
                continue;
            std::istringstream text(LiesDatei(eintrag.path()));
            std::string zeile;
            while (std::getline(text, zeile))
                zeilen.push_back(zeile);
        }
        return zeilen;
    }

    // The shared objects whose start-up code the loader ran: every object it
    // loaded that has any.
    std::set<fs::path> Geladen() const
    {
        static const std::string kMarke = "calling init: ";
        std::set<fs::path> geladen;
        for (const std::string& zeile : LaderZeilen())
            if (const auto stelle = zeile.find(kMarke); stelle != std::string::npos)
                geladen.insert(Aufgeloest(zeile.substr(stelle + kMarke.size())));
        return geladen;
    }

    // The files mapped into the program (and into any process it started) at
    // its end, as the kernel names them. A plug-in is loaded through its open
    // descriptor, which the loader's lines name "/proc/self/fd/N".
    std::set<fs::path> Abgebildet() const
    {
        std::set<fs::path> abgebildet;
        for (const auto& eintrag : fs::directory_iterator(m_temp)) {
            if (eintrag.path().filename().string().rfind("abgebildet.", 0) != 0)
                continue;
            std::istringstream text(LiesDatei(eintrag.path()));
            std::string zeile;
            while (std::getline(text, zeile))
                if (const auto stelle = zeile.find('/'); stelle != std::string::npos)
                    abgebildet.insert(Aufgeloest(zeile.substr(stelle)));
        }
        return abgebildet;
    }

    std::set<fs::path> Geoeffnet() const
    {
        std::set<fs::path> geoeffnet;
        std::istringstream text(LiesDatei(m_temp / "geoeffnet.txt"));
        std::string zeile;
        while (std::getline(text, zeile))
            geoeffnet.insert(Aufgeloest(zeile));
        return geoeffnet;
    }

private:
    std::string Ausgabe()
    {
        return "; its output: " + m_programm.readAllStandardOutput().toStdString() +
               m_programm.readAllStandardError().toStdString();
    }

    fs::path m_temp;
    fs::path m_kopie;
    fs::path m_laufzeit;
    fs::path m_instanz;
    QProcess m_programm;
};

// How the user starts the copied program.
struct Start
{
    const char* name;
    fs::path (*programm)(const fs::path& temp, const fs::path& kopie);
};

const Start kStarts[] = {
    {"by its path in the copy", [](const fs::path&, const fs::path& kopie) { return kopie / "muldrex"; }},
    // A link in a folder of its own, as in the user's ~/bin: the program
    // still finds its files beside the file itself, not beside the link.
    {"through a link in another folder",
     [](const fs::path& temp, const fs::path& kopie) {
         const fs::path ordner = temp / "verknuepfung";
         fs::create_directory(ordner);
         fs::create_symlink(kopie / "muldrex", ordner / "muldrex");
         return ordner / "muldrex";
     }},
};

// Runs the copied program as the row starts it and checks where it loaded and
// read its files from.
void PruefeKopierterLauf(const Start& start)
{
    testing_support::TempDir tempOrdner;
    const fs::path temp = fs::canonical(tempOrdner.path());
    const fs::path kopie = KopiereProgrammOrdner(temp);
    KopierterLauf lauf(temp, kopie);
    ASSERT_EQ(lauf.Laufe(start.programm(temp, kopie)), "");

    // Neither searched nor loaded in the build or source tree.
    const std::vector<std::string> laderZeilen = lauf.LaderZeilen();
    ASSERT_FALSE(laderZeilen.empty()) << "the loader wrote nothing";
    std::string imBaum;
    for (const std::string& zeile : laderZeilen) {
        for (const fs::path& baum : fremdeBaeume()) {
            if (!liegtIn(temp, baum) && zeile.find(baum.string() + "/") != std::string::npos) {
                imBaum += zeile + "\n";
                break;
            }
        }
    }
    EXPECT_EQ(imBaum, "") << "the loader searched or loaded in the build or source tree";

    // Every library of the folder that the program links or loads came from
    // the copy: the shared library and the plug-ins. The language library is
    // read as a file, not loaded. The loader names a plug-in by the
    // descriptor it was loaded through; what is mapped names its file.
    const std::set<fs::path> geladen = lauf.Geladen();
    const std::set<fs::path> abgebildet = lauf.Abgebildet();
    ASSERT_FALSE(abgebildet.empty()) << "the program's mapped files were not written at its end";
    for (const auto& eintrag : fs::directory_iterator(kopie)) {
        const std::string name = eintrag.path().filename().string();
        if (eintrag.path().extension() != ".so" || name.rfind("muldrexres", 0) == 0)
            continue;
        SCOPED_TRACE(name);
        EXPECT_EQ(abgebildet.count(eintrag.path()), 1u) << "not mapped from the copy";
        if (name == "libmuldrexglob.so") {
            EXPECT_EQ(geladen.count(eintrag.path()), 1u) << "not loaded from the copy";
        }
    }
    std::string abgebildetImBaum;
    for (const fs::path& pfad : abgebildet)
        if (liegtImBaum(pfad, temp))
            abgebildetImBaum += pfad.string() + "\n";
    EXPECT_EQ(abgebildetImBaum, "") << "mapped from the build or source tree";

    // The language library and the library database were read from the copy,
    // and no file of the build or source tree was opened.
    const std::set<fs::path> geoeffnet = lauf.Geoeffnet();
    for (const char* datei : {"muldrexrespol.so", "muldrexpol.bib"}) {
        SCOPED_TRACE(datei);
        EXPECT_EQ(geoeffnet.count(kopie / datei), 1u) << "not read from the copy";
    }
    std::string geoeffnetImBaum;
    for (const fs::path& pfad : geoeffnet)
        if (liegtImBaum(pfad, temp))
            geoeffnetImBaum += pfad.string() + "\n";
    EXPECT_EQ(geoeffnetImBaum, "") << "opened in the build or source tree";
}

TEST(ProgrammOrdnerKopie, TheCopiedProgramLoadsAndReadsOnlyFromTheCopy)
{
    for (const Start& start : kStarts) {
        SCOPED_TRACE(start.name);
        PruefeKopierterLauf(start);
    }
}

} // namespace

} // namespace ProgrammOrdnerKopie_test
