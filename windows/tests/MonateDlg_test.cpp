// SPDX-License-Identifier: GPL-3.0-or-later
// The months of the day tariff: what is ticked, what OK and Cancel give back
// with and without a click, and the question before clicks are dropped.
#include "platform/os/testing/scripted_messages.h"
#include "shared/values/KVXString.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui/modal.h"
#include "ui/testing/recording_help.h"
#include "ui/testing/ui_driver.h"
#include "ui/window_fit.h"
#include "ui_ids/vorlage_163.h"
#include "windows/MonateDlg.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace MonateDlg_test {

namespace {

using testing_support::messages;
namespace msg = platform::msg;

// Half a month in January is neither 0 nor 1. That lets a test tell whether OK handed the input
// back unchanged or rebuilt it from the ticks.
constexpr std::array<float, 12> kNurJanuarHalb = {0.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// Month 0 is January. The checkbox ids run consecutively from vorlage163::Januar.
QCheckBox* box(QDialog& d, int monat)
{
    return ui::findControl<QCheckBox>(&d, vorlage163::Januar + monat);
}

// Buttons as used in these tests: 1 OK, 2 Cancel, 57670 help.
void klick(QDialog& d, int id)
{
    ui::findControl<QPushButton>(&d, id)->click();
}

class MonateDlgTest : public ::testing::Test
{
protected:
    // The scripted message service is shared, so each test starts with no records and no queued
    // answers.
    void SetUp() override { messages().reset(); }
    // Runs the dialog on the months; the end code, the months kept in m_danach.
    int laufe(const std::array<float, 12>& monate, const std::function<void(QDialog&)>& schritte)
    {
        // The driver is installed before exec so that its callback drives the dialog. GetMonate is
        // read after exec has ended, whichever button ended it.
        const ui::ScopedModalDriver driver([&](QDialog& d) { schritte(d); });
        CMonateDlg dialog(monate);
        const int ende = dialog.exec();
        m_danach = dialog.GetMonate();
        return ende;
    }
    const testing_support::ShippedTexts m_texte;
    std::array<float, 12> m_danach{};
};

TEST_F(MonateDlgTest, AMonthAboveZeroIsTickedAndTheTextsComeFromTheTable)
{
    std::vector<bool> ticks;
    QString titel;
    QString erklaerung;
    QString maerz;
    laufe(kNurJanuarHalb, [&](QDialog& d) {
        for (int m = 0; m < 12; ++m)
            ticks.push_back(box(d, m)->isChecked());
        titel = d.windowTitle();
        erklaerung = ui::widgetText(ui::findControl(&d, vorlage163::Erklaerung));
        maerz = box(d, 2)->text();
        klick(d, 2);
    });
    // 0.5 is ticked: any value above zero ticks its month.
    EXPECT_EQ(ticks, (std::vector<bool>{true, false, false, false, false, false, false, false, false, false,
                                        false, false}));
    // The texts come from the shipped table: 4719 is the title, 4720 the explanation and 3654 the
    // March box.
    EXPECT_EQ(titel.toStdU16String(), CKVXString(4719u, nullptr).m_str);
    EXPECT_EQ(erklaerung.toStdU16String(), CKVXString(4720u, nullptr).m_str);
    EXPECT_EQ(maerz.toStdU16String(), CKVXString(3654u, nullptr).m_str);
}

// The window is wide enough for the title bar to show its title whole.
TEST_F(MonateDlgTest, TheTitleIsShownWhole)
{
    int breite = 0;
    int noetig = 0;
    laufe(kNurJanuarHalb, [&](QDialog& d) {
        breite = d.width();
        noetig = ui::titleWidth(&d);
        klick(d, 2);
    });
    // Requiring more than 200 keeps a failed measurement of zero from making the next check pass
    // trivially.
    EXPECT_GT(noetig, 200) << "the title is measured";
    EXPECT_GE(breite, noetig);
}

TEST_F(MonateDlgTest, OKGivesTheValuesBackUnchangedWithoutAClickAndAsTicksAfterOne)
{
    const struct
    {
        const char* name;
        std::vector<int> klicks;
        // klicks are month indices. After any click, OK rebuilds every month as 1.0 or 0 from the
        // ticks, so January's 0.5 turns into 1.0 even when June is clicked on and back off.
        // Unticking January gives all zeros.
        std::array<float, 12> erwartet;
    } rows[] = {
        {"no click", {}, kNurJanuarHalb},
        {"a box clicked on and off", {5, 5}, {1.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"December ticked", {11}, {1.0f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f}},
        {"January unticked", {0}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const int ende = laufe(kNurJanuarHalb, [&](QDialog& d) {
            for (const int m : row.klicks)
                box(d, m)->click();
            klick(d, 1);
        });
        EXPECT_EQ(ende, ui::kEndOk);
        EXPECT_EQ(m_danach, row.erwartet);
        EXPECT_TRUE(messages().records().empty());
    }
}

TEST_F(MonateDlgTest, CancelAfterAClickAsksAndNoKeepsTheDialogOpen)
{
    // Answers are used in order: the first Cancel's question gets No, the second gets Yes.
    messages().answer(msg::AnswerNo);
    messages().answer(msg::AnswerYes);
    bool offen = false;
    bool dezember = false;
    const int ende = laufe(kNurJanuarHalb, [&](QDialog& d) {
        box(d, 11)->click();
        klick(d, 2);
        // After the No, the dialog is still showing and December keeps its tick.
        offen = d.isVisible();
        dezember = box(d, 11)->isChecked();
        klick(d, 2);
    });
    EXPECT_EQ(ende, ui::kEndCancel);
    EXPECT_TRUE(offen);
    EXPECT_TRUE(dezember);
    ASSERT_EQ(messages().records().size(), 2u);
    EXPECT_EQ(messages().records()[0].text, CKVXString(3304u, nullptr).m_str);
    // Cancel hands back the input unchanged, including the 0.5.
    EXPECT_EQ(m_danach, kNurJanuarHalb);
}

TEST_F(MonateDlgTest, CancelWithoutAClickClosesAtOnce)
{
    const int ende = laufe(kNurJanuarHalb, [&](QDialog& d) { klick(d, 2); });
    EXPECT_EQ(ende, ui::kEndCancel);
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(MonateDlgTest, WaehleTarifMonateChangesTheMonthsOnlyOnOK)
{
    // Runs once with OK and once with Cancel. Each run opens help, ticks July and then ends. The
    // queued Yes answers the question that Cancel asks after the click.
    for (const int knopf : {1, 2}) {
        SCOPED_TRACE(knopf == 1 ? "OK" : "Cancel");
        messages().reset();
        messages().answer(msg::AnswerYes);
        std::array<float, 12> monate = kNurJanuarHalb;
        const testing_support::RecordingHelp hilfe;
        const ui::ScopedModalDriver driver([&](QDialog& d) {
            klick(d, 57670);
            box(d, 6)->click();
            klick(d, knopf);
        });
        const bool ok = WaehleTarifMonate(monate, nullptr);
        EXPECT_EQ(ok, knopf == 1);
        EXPECT_EQ(hilfe.topics, std::vector<std::u16string>{u"trfmonate"});
        if (knopf == 1) {
            // Only OK writes back, rebuilt from the ticks: January 1.0 and July 1.0.
            EXPECT_EQ(monate, (std::array<float, 12>{1.0f, 0, 0, 0, 0, 0, 1.0f, 0, 0, 0, 0, 0}));
        } else {
            EXPECT_EQ(monate, kNurJanuarHalb);
        }
    }
}

} // namespace

} // namespace MonateDlg_test
