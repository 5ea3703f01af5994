// SPDX-License-Identifier: GPL-3.0-or-later
// The options across a restart: what the options sheet's OK stored is what
// the next start of the program shows and keeps. Each run is the whole
// program as its main function runs it, in a new process of its own (this
// test program started again), over one data folder.
#include "app/Programm.h"
#include "app/testing/programm_testing.h"

#include "app/MainFrm.h"
#include "app/OrbentaApp.h"
#include "core/Befehle.h"
#include "core/Optionen.h"
#include "platform/os/paths.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "shared/store/testing/data_files.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_179.h"
#include "ui_ids/vorlage_182.h"

#include <QTabBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace OptionenNeustart_test {

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using programm_testing::alleMeldungen;
using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;

constexpr int kSeiteAllgemein = 0;
constexpr int kSeiteBetrieb = 3;

// What the options sheet shows of the running-cost prices and a CO2 factor.
struct Angezeigt
{
    QString gas;
    QString oel;
    QString co2Gas;
};

// The new process's step (1: change and OK, 2: look and OK, 3: look and
// cancel) and the file it writes what the sheet showed to.
constexpr const char* kSchritt = "MULDREX_OPTIONEN_NEUSTART_SCHRITT";
constexpr const char* kAusgabe = "MULDREX_OPTIONEN_NEUSTART_AUSGABE";

// One run of the program over the data folder of the environment's home
// (programm_testing::TestHeim sets it): the options sheet opened from the
// menu, the script run in it, and the program ended by its exit command (no
// backup, yes to leaving). Whether the sheet came.
bool LaufMitOptionen(const std::function<void(UiDriver&, QTabBar&)>& script)
{
    CProgrammOptionen optionen;
    optionen.ordner.programm = platform::programFolder();
    optionen.ordner.konfiguration = std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "Muldrex";
    optionen.ordner.datenStandard = std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "Muldrex";
    optionen.datenOrdnerFragen = false;
    bool gezeigt = false;
    optionen.gestartet = [&](CLaufendesProgramm& p) {
        messages().reset();
        {
            const ModalAnswer antwort([&](UiDriver& u) {
                auto* reiter = u.window()->findChild<QTabBar*>();
                ASSERT_NE(reiter, nullptr);
                script(u, *reiter);
            });
            EXPECT_TRUE(p.frame.executeCommand(EBefehl::Optionen));
            gezeigt = antwort.answered();
        }
        EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
        messages().reset();
        messages().answer(platform::msg::AnswerNo);
        messages().answer(platform::msg::AnswerYes);
        EXPECT_TRUE(p.frame.executeCommand(CMainFrame::kExitCommand));
        if (p.frame.isVisible())
            QTimer::singleShot(0, [] { QApplication::exit(3); });
    };
    EXPECT_EQ(LaufeProgramm({}, optionen), 0);
    return gezeigt;
}

Angezeigt LiesFelder(UiDriver& u, QTabBar& reiter)
{
    Angezeigt a;
    reiter.setCurrentIndex(kSeiteBetrieb);
    a.gas = u.text(vorlage182::PreisGas);
    a.oel = u.text(vorlage182::PreisOel);
    reiter.setCurrentIndex(kSeiteAllgemein);
    a.co2Gas = u.text(vorlage179::CO2Gas);
    return a;
}

std::u16string optionAufPlatte(const programm_testing::TestHeim& heim, std::u16string_view schluessel)
{
    return testing_support::valueOnDisk(heim.ordner().datenStandard / "muldrexpol.dat", u"Optionen",
                                        schluessel);
}

// Runs this test program again, as a new process that runs only the program
// run of the step (OptionenNeustartLauf), in the folders of the home that
// the environment names. What its options sheet showed; nothing when the
// process failed.
std::optional<Angezeigt> starteLauf(const programm_testing::TestHeim& heim, int schritt)
{
    const std::filesystem::path ausgabe = heim.dir().path() / ("lauf" + std::to_string(schritt) + ".txt");
    const std::string programm = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> umgebung;
    for (char** e = environ; *e; ++e)
        umgebung.emplace_back(*e);
    umgebung.push_back(std::string(kSchritt) + "=" + std::to_string(schritt));
    umgebung.push_back(std::string(kAusgabe) + "=" + ausgabe.string());
    std::vector<char*> envp;
    for (std::string& e : umgebung)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string name = programm;
    std::string filter = "--gtest_filter=OptionenNeustartLauf.*";
    char* argv[] = {name.data(), filter.data(), nullptr};
    pid_t kind = 0;
    if (::posix_spawn(&kind, name.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        return std::nullopt;
    int status = 0;
    if (::waitpid(kind, &status, 0) != kind || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    std::ifstream in(ausgabe);
    std::string gas, oel, co2;
    if (!std::getline(in, gas) || !std::getline(in, oel) || !std::getline(in, co2))
        return std::nullopt;
    return Angezeigt{QString::fromStdString(gas), QString::fromStdString(oel), QString::fromStdString(co2)};
}

} // namespace

// The gas and oil prices and the gas CO2 factor set in the options outlast
// the end of the program: the next program started over the data folder
// shows them, and its OK without a change keeps them in the user database.
TEST(OptionenNeustart, RunningCostPricesAndACo2FactorOutlastARestart)
{
    const programm_testing::TestHeim heim;

    const std::optional<Angezeigt> erster = starteLauf(heim, 1);
    ASSERT_TRUE(erster.has_value()) << "the first program did not run through";
    // The shipped library's prices at the first start.
    EXPECT_EQ(erster->gas, QStringLiteral("32"));
    EXPECT_EQ(erster->oel, QStringLiteral("52"));
    const std::u16string preise = u"110.0#100#55.0#85#40.0#95#31.0#85#70.0#100#110.0#100#";
    EXPECT_EQ(platform::toUtf8(optionAufPlatte(heim, u"BKostenDaten")), platform::toUtf8(preise));
    EXPECT_EQ(platform::toUtf8(optionAufPlatte(heim, u"CAG")), "0.250000");

    const std::optional<Angezeigt> zweiter = starteLauf(heim, 2);
    ASSERT_TRUE(zweiter.has_value()) << "the second program did not run through";
    EXPECT_EQ(zweiter->gas, QStringLiteral("40"));
    EXPECT_EQ(zweiter->oel, QStringLiteral("55"));
    EXPECT_EQ(zweiter->co2Gas, QStringLiteral("0.25"));
    EXPECT_EQ(platform::toUtf8(optionAufPlatte(heim, u"BKostenDaten")), platform::toUtf8(preise));
    EXPECT_EQ(platform::toUtf8(optionAufPlatte(heim, u"CAG")), "0.250000");

    // A third start still shows what the user stored.
    const std::optional<Angezeigt> dritter = starteLauf(heim, 3);
    ASSERT_TRUE(dritter.has_value()) << "the third program did not run through";
    EXPECT_EQ(dritter->gas, QStringLiteral("40"));
    EXPECT_EQ(dritter->oel, QStringLiteral("55"));
}

// One program run of the test above, run only in the process that it starts:
// the options sheet as the step asks, what it showed written for the test.
TEST(OptionenNeustartLauf, OneRunOfTheProgram)
{
    const char* schritt = std::getenv(kSchritt);
    const char* ausgabe = std::getenv(kAusgabe);
    if (!schritt || !ausgabe)
        GTEST_SKIP() << "runs as a new process of RunningCostPricesAndACo2FactorOutlastARestart";
    const int nummer = std::atoi(schritt);
    Angezeigt angezeigt;
    ASSERT_TRUE(LaufMitOptionen([&](UiDriver& u, QTabBar& reiter) {
        angezeigt = LiesFelder(u, reiter);
        if (nummer == 1) {
            reiter.setCurrentIndex(kSeiteBetrieb);
            u.type(vorlage182::PreisGas, QStringLiteral("40"));
            u.type(vorlage182::PreisOel, QStringLiteral("55"));
            reiter.setCurrentIndex(kSeiteAllgemein);
            u.type(vorlage179::CO2Gas, QStringLiteral("0.25"));
        }
        u.click(nummer == 3 ? ui::kIdCancel : ui::kIdOk);
    }));
    std::ofstream datei(ausgabe);
    datei << angezeigt.gas.toStdString() << '\n'
          << angezeigt.oel.toStdString() << '\n'
          << angezeigt.co2Gas.toStdString() << '\n';
    ASSERT_TRUE(datei.good());
}

} // namespace OptionenNeustart_test
