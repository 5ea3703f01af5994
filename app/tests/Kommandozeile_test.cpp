// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Kommandozeile.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Kommandozeile_test {

namespace {

// Tests the command line in three ways: COBTCommandLine turns the arguments into the values read
// back through Werte(), KommandozeilenAuskunft answers --help and --version, and the built program
// is run with one of those switches. Each table row gives the arguments and every value expected
// afterwards, so one loop checks all fields of every case. The last test starts the real binary
// with a scratch home folder and no display, then checks its output, its exit code and that the
// home folder stays empty.
struct Fall
{
    const char* name;
    std::vector<std::u16string> argumente;
    std::uint32_t primaer;
    std::uint32_t sub;
    std::uint32_t waehrung;
    bool experte;
    bool optionen;
    std::u16string bibKennung;
    // Unknown switches keep their order and lose only their first mark, so "--help" is collected
    // as "-help" and "-xyz" as "xyz".
    std::vector<std::u16string> unbekannt;
};

TEST(COBTCommandLine, TakesEachSwitchAndItsValueAsTheTableSays)
{
    // In "-PL -SL 2 7" the waiting -PL is dropped when -SL arrives, 2 goes to the sub language and
    // 7 is a plain argument, so the primary language stays 0.
    const Fall faelle[] = {
        {"dash and slash both start a switch",
         {u"-PL", u"21", u"/SL", u"1"},
         21,
         1,
         0,
         false,
         false,
         u"",
         {}},
        {"letter case matters", {u"-pl", u"21"}, 0, 0, 0, false, false, u"", {u"pl"}},
        {"a second value switch disarms the first",
         {u"-PL", u"-SL", u"2", u"7"},
         0,
         2,
         0,
         false,
         false,
         u"",
         {}},
        {"text that is no number reads as 0", {u"-PL", u"abc"}, 0, 0, 0, false, false, u"", {}},
        {"leading digits count", {u"-CU", u"12x"}, 0, 0, 12, false, false, u"", {}},
        {"BK last stores nothing", {u"-BK"}, 0, 0, 0, false, false, u"", {}},
        {"BK takes its text", {u"-BK", u"(lib)"}, 0, 0, 0, false, false, u"(lib)", {}},
        {"a plain argument opens nothing", {u"projekt"}, 0, 0, 0, false, false, u"", {}},
        {"access code needs its switch mark", {u"836194"}, 0, 0, 0, false, false, u"", {}},
        {"access code with its mark", {u"-836194"}, 0, 0, 0, true, false, u"", {}},
        {"access code disarms a value switch", {u"-PL", u"/836194", u"21"}, 0, 0, 0, true, false, u"", {}},
        {"conf asks for the options", {u"/conf"}, 0, 0, 0, false, true, u"", {}},
        {"unknown switches are collected in order",
         {u"-xyz", u"--help", u"-PL", u"21"},
         21,
         0,
         0,
         false,
         false,
         u"",
         {u"xyz", u"-help"}},
        {"DD, BD and CD consume their value",
         {u"-DD", u"a", u"-BD", u"b", u"-CD", u"c", u"-SL", u"3"},
         0,
         3,
         0,
         false,
         false,
         u"",
         {}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Each case builds its own parser, so no value from an earlier row can carry over.
        COBTCommandLine zeile;
        zeile.ParseCommandLine(fall.argumente);
        const CKommandozeilenWerte& werte = zeile.Werte();
        EXPECT_EQ(werte.sprachePrimaer, fall.primaer);
        EXPECT_EQ(werte.spracheSub, fall.sub);
        EXPECT_EQ(werte.waehrung, fall.waehrung);
        EXPECT_EQ(werte.expertenModus, fall.experte);
        EXPECT_EQ(werte.optionenBeimStart, fall.optionen);
        EXPECT_EQ(werte.bibKennung.m_str, fall.bibKennung);
        EXPECT_EQ(werte.unbekannt, fall.unbekannt);
    }
}

TEST(COBTCommandLine, TheAccessCodeComesFromTheSetting)
{
    // The access code passed here takes the place of the standard one, so "-836194" becomes an
    // unknown switch while "-4711" switches on the expert mode.
    COBTCommandLine zeile(u"4711");
    zeile.ParseCommandLine({u"-836194", u"-4711"});
    EXPECT_TRUE(zeile.Werte().expertenModus);
    EXPECT_EQ(zeile.Werte().unbekannt, std::vector<std::u16string>{u"836194"});
}

TEST(KommandozeilenAuskunft, HelpAndVersionAnswerAndTheFirstOfThemDecides)
{
    // The version answer is the program name, the version from the build and a closing line break,
    // and it must match exactly.
    const std::string version = "muldrex " MULDREX_VERSION "\n";
    struct Auskunft
    {
        const char* name;
        std::vector<std::u16string> argumente;
        // "version", "help" or "" for none.
        std::string was;
    };
    const Auskunft faelle[] = {
        {"no arguments", {}, ""},
        {"the program's own switches", {u"-conf", u"-PL", u"21"}, ""},
        {"version", {u"--version"}, "version"},
        {"help", {u"--help"}, "help"},
        {"help after other switches", {u"-conf", u"--help"}, "help"},
        {"version before help", {u"--version", u"--help"}, "version"},
        {"help before version", {u"--help", u"--version"}, "help"},
        {"one dash is a switch of the program", {u"-help", u"-version"}, ""},
        {"a value of a switch counts as well", {u"-BK", u"--version"}, "version"},
        {"letter case matters", {u"--HELP"}, ""},
    };
    for (const Auskunft& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // An empty optional means the program goes on to start normally; otherwise the first of
        // --help and --version decides. As "-BK --version" shows, a switch's value is not skipped
        // here.
        const std::optional<std::string> text = KommandozeilenAuskunft(fall.argumente);
        if (fall.was.empty()) {
            EXPECT_FALSE(text.has_value());
        } else if (fall.was == "version") {
            ASSERT_TRUE(text.has_value());
            EXPECT_EQ(*text, version);
        } else {
            ASSERT_TRUE(text.has_value());
            // The help is recognised only by its usage line, not compared whole.
            EXPECT_NE(text->find("Użycie: muldrex"), std::string::npos) << *text;
        }
    }
}

// Every switch that the command line knows is named in the help, and the
// help ends with a line break as a terminal's text does.
TEST(KommandozeilenAuskunft, TheHelpNamesEverySwitch)
{
    const std::optional<std::string> text = KommandozeilenAuskunft({u"--help"});
    ASSERT_TRUE(text.has_value());
    // Each switch is looked up as a plain substring anywhere in the help.
    for (const char* schalter :
         {"-conf", "-PL", "-SL", "-CU", "-BK", "-DD", "-BD", "-CD", "--help", "--version"})
        EXPECT_NE(text->find(schalter), std::string::npos) << schalter;
    // The expert access code is no switch to be told.
    EXPECT_EQ(text->find(std::string(COBTCommandLine::kStandardZugangsCode.begin(),
                                     COBTCommandLine::kStandardZugangsCode.end())),
              std::string::npos);
    // back() is safe here because the earlier check that the text exists stops the test when it is
    // missing.
    EXPECT_EQ(text->back(), '\n');
}

// The program itself prints on standard output and ends with 0, with no
// display at all and before it touches the user's folders.
TEST(KommandozeilenAuskunft, TheProgramPrintsAndEndsWithoutAWindow)
{
    struct Lauf
    {
        const char* schalter;
        const char* beginn;
    };
    const Lauf laeufe[] = {{"--version", "muldrex " MULDREX_VERSION "\n"}, {"--help", "Użycie: muldrex"}};
    for (const Lauf& lauf : laeufe) {
        SCOPED_TRACE(lauf.schalter);
        // A fresh temporary home with the XDG folders inside it means any file the program creates
        // lands where the check at the end finds it.
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
        umgebung.insert(QStringLiteral("HOME"), home.path());
        umgebung.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/config"));
        umgebung.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/data"));
        // No display: a program that wanted a window would fail.
        umgebung.remove(QStringLiteral("DISPLAY"));
        umgebung.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // Without this variable, a platform plugin chosen in the test's own environment could let
        // a program that wants a window start anyway.
        umgebung.remove(QStringLiteral("QT_QPA_PLATFORM"));
        QProcess programm;
        programm.setProcessEnvironment(umgebung);
        programm.start(QStringLiteral(MULDREX_BIN_DIR "/muldrex"), {QString::fromLatin1(lauf.schalter)});
        // The program gets thirty seconds; a hang fails this assertion and ends the case.
        ASSERT_TRUE(programm.waitForFinished(30000)) << programm.errorString().toStdString();
        EXPECT_EQ(programm.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(programm.exitCode(), 0);
        const std::string aus = programm.readAllStandardOutput().toStdString();
        // rfind with start 0 only matches at the front, so this checks that the output begins with
        // the expected text.
        EXPECT_EQ(aus.rfind(lauf.beginn, 0), 0u) << aus;
        EXPECT_EQ(programm.readAllStandardError().toStdString(), "");
        // Hidden is included so that dot folders count as content as well.
        EXPECT_TRUE(QDir(home.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            << "the program wrote into the home folder";
    }
}

} // namespace

} // namespace Kommandozeile_test
