// SPDX-License-Identifier: GPL-3.0-or-later
// The options across a restart: what the options sheet's OK stored is what
// the next start of the program shows and keeps. Each run is the whole
// program as its main function runs it, over one data folder; between the
// runs the user database is read from disk.
#include "app/Programm.h"
#include "app/testing/programm_testing.h"

#include "app/MainFrm.h"
#include "app/OrbentaApp.h"
#include "core/Befehle.h"
#include "core/Optionen.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "shared/store/testing/data_files.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_179.h"
#include "ui_ids/vorlage_182.h"

#include <QTabBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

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

// One run of the program over the home's data folder: the options sheet
// opened from the menu, the script run in it, and the program ended by its
// exit command (no backup, yes to leaving). Whether the sheet came.
bool LaufMitOptionen(const programm_testing::TestHeim& heim,
                     const std::function<void(UiDriver&, QTabBar&)>& script)
{
    CProgrammOptionen optionen = heim.optionen();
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

// The gas and oil prices and the gas CO2 factor set in the options outlast
// the end of the program: the next start shows them, and its OK without a
// change keeps them in the user database.
TEST(OptionenNeustart, RunningCostPricesAndACo2FactorOutlastARestart)
{
    const programm_testing::TestHeim heim;

    Angezeigt erster;
    ASSERT_TRUE(LaufMitOptionen(heim, [&](UiDriver& u, QTabBar& reiter) {
        erster = LiesFelder(u, reiter);
        reiter.setCurrentIndex(kSeiteBetrieb);
        u.type(vorlage182::PreisGas, QStringLiteral("40"));
        u.type(vorlage182::PreisOel, QStringLiteral("55"));
        reiter.setCurrentIndex(kSeiteAllgemein);
        u.type(vorlage179::CO2Gas, QStringLiteral("0.25"));
        u.click(ui::kIdOk);
    }));
    // The shipped library's prices at the first start.
    EXPECT_EQ(erster.gas, QStringLiteral("32"));
    EXPECT_EQ(erster.oel, QStringLiteral("52"));
    const std::u16string preise = u"110.0#100#55.0#85#40.0#95#31.0#85#70.0#100#110.0#100#";
    EXPECT_EQ(platform::toUtf8(optionAufPlatte(heim, u"BKostenDaten")), platform::toUtf8(preise));
    EXPECT_EQ(platform::toUtf8(optionAufPlatte(heim, u"CAG")), "0.250000");

    Angezeigt zweiter;
    ASSERT_TRUE(LaufMitOptionen(heim, [&](UiDriver& u, QTabBar& reiter) {
        zweiter = LiesFelder(u, reiter);
        u.click(ui::kIdOk);
    }));
    EXPECT_EQ(zweiter.gas, QStringLiteral("40"));
    EXPECT_EQ(zweiter.oel, QStringLiteral("55"));
    EXPECT_EQ(zweiter.co2Gas, QStringLiteral("0.25"));
    EXPECT_EQ(platform::toUtf8(optionAufPlatte(heim, u"BKostenDaten")), platform::toUtf8(preise));
    EXPECT_EQ(platform::toUtf8(optionAufPlatte(heim, u"CAG")), "0.250000");

    // A third start still shows what the user stored.
    Angezeigt dritter;
    ASSERT_TRUE(LaufMitOptionen(heim, [&](UiDriver& u, QTabBar& reiter) {
        dritter = LiesFelder(u, reiter);
        u.click(ui::kIdCancel);
    }));
    EXPECT_EQ(dritter.gas, QStringLiteral("40"));
    EXPECT_EQ(dritter.oel, QStringLiteral("55"));
}

} // namespace

} // namespace OptionenNeustart_test
