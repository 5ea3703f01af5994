// SPDX-License-Identifier: GPL-3.0-or-later
// The design-test dialog of a heat source, driven offscreen over the text
// table of the program.
#include "pages/WQTestDlg.h"

#include "document/testing/dokument_testing.h"
#include "pages/tests/pages_testing.h"
#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"
#include "ui/modal.h"
#include "ui/testing/recording_help.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_154.h"

#include <QColor>
#include <QDialog>
#include <QLabel>
#include <QPalette>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace WQTestDlg_test {

namespace {

using dokument_testing::DokumentTest;
using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::text;
using testing_support::UiDriver;
namespace msg = platform::msg;

// Tests the heat-source design-test dialog by running its modal loop with a scripted user. A
// ModalAnswer or ScopedModalDriver in scope receives the dialog once it shows, reads its controls
// through UiDriver and closes it, and exec then returns the end code. The checks cover the
// figures, units and verdict for each kind of source, the verdict's colours, texts from the text
// table, help requests, each way to close, and an unknown kind that throws. The shared message
// recorder is reset per case, so only that case's messages count. Q turns UTF-8 literals,
// including the Polish ones, into QString for comparison with control texts.
QString Q(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The verdict's colours as shown: red on white, or the default colours.
bool IstRotAufWeiss(const UiDriver& d)
{
    // A missing verdict control yields false, so it reads as "not red" instead of dereferencing
    // null.
    const auto* verdikt = d.control<QLabel>(vorlage154::Verdikt);
    if (!verdikt)
        return false;
    // All three must hold: red text, white window colour, and autoFillBackground, because without
    // fill the palette's window colour is not painted behind the label.
    return verdikt->palette().color(QPalette::WindowText) == QColor(255, 0, 0) &&
           verdikt->palette().color(QPalette::Window) == QColor(255, 255, 255) &&
           verdikt->autoFillBackground();
}

// Each test starts from the document fixture with an empty message record.
class WQTestDlgTest : public DokumentTest
{
protected:
    void SetUp() override
    {
        DokumentTest::SetUp();
        // Cleared after the base setup, so records start empty for the test body.
        messages().reset();
    }

    // Runs the dialog with the script as its user; the end code.
    static int fuehre(CWQTestDlg& dialog, const std::function<void(UiDriver&)>& script)
    {
        // The answer exists only around exec; every script here ends by closing the dialog, so
        // exec returns.
        const ModalAnswer answer(script);
        return dialog.exec();
    }
};

TEST_F(WQTestDlgTest, ShowsTheFiguresUnitsAndVerdictOfEachKindOfSource)
{
    // One row per case: the dialog's input and the exact string expected in each static.
    struct Fall
    {
        const char* name;
        CWQTestAnzeige anzeige;
        // What the statics show.
        const char* leistung;
        const char* leistungGrenze;
        const char* energie;
        const char* energieSolar;
        const char* energieGrenze;
        const char* energieGrenzeSolar;
        unsigned int leistungEinheit; // 0: "[??]"
        unsigned int energieEinheit;
        unsigned int verdikt;
        bool rot;
        // The information shown before the dialog (0: none).
        unsigned int meldung;
    };
    // Builds the input in the constructor's argument order; solar becomes mitZusatz.
    const auto anzeige = [](int art, int ausreichend, float mse, float mseGrenze, float eje, float ejeGrenze,
                            int ausreichendKorr, float ejeKorr, bool solar) {
        CWQTestAnzeige a;
        a.art = art;
        a.ausreichend = ausreichend;
        a.mse = mse;
        a.mseGrenze = mseGrenze;
        a.eje = eje;
        a.ejeGrenze = ejeGrenze;
        a.ausreichendKorr = ausreichendKorr;
        a.ejeKorr = ejeKorr;
        a.mitZusatz = solar;
        return a;
    };
    // Figures show one decimal, so 38.26 shows "38.3", 61.04 shows "61.0" and 96.04 shows "96.0".
    // With a plant, the solar limit cell repeats the energy limit. Kinds 0 and 6 take units
    // 5972/5974, kinds 1 and 4 take 5971/5973. The verdict is 3320 for a pass, 3321 for a pass
    // only with solar, 3319 for a fail and 3318 for no data.
    const Fall faelle[] = {
        {"ProbePasses", anzeige(0, 1, 38.26f, 50.0f, 61.04f, 90.0f, 1, 55.5f, true), "38.3", "50.0", "61.0",
         "55.5", "90.0", "90.0", 5972, 5974, 3320, false, 0},
        // Fails without the feed-in, passes with it: the warning in red, both
        // limit cells with the one limit.
        {"ProbePassesOnlyWithSolar", anzeige(0, 0, 52.0f, 50.0f, 104.0f, 100.0f, 1, 96.04f, true), "52.0",
         "50.0", "104.0", "96.0", "100.0", "100.0", 5972, 5974, 3321, true, 0},
        {"ProbeFails", anzeige(0, 0, 71.0f, 50.0f, 140.0f, 100.0f, 0, 120.0f, true), "71.0", "50.0", "140.0",
         "120.0", "100.0", "100.0", 5972, 5974, 3319, true, 0},
        {"ProbeFieldAsAProbe", anzeige(6, 1, 20.0f, 50.0f, 40.0f, 100.0f, 1, 40.0f, true), "20.0", "50.0",
         "40.0", "40.0", "100.0", "100.0", 5972, 5974, 3320, false, 0},
        {"CollectorPasses", anzeige(1, 1, 18.04f, 25.0f, 40.0f, 50.0f, 1, 38.0f, true), "18.0", "25.0",
         "40.0", "38.0", "50.0", "50.0", 5971, 5973, 3320, false, 0},
        {"AreaCollectorFails", anzeige(4, 0, 30.0f, 25.0f, 60.0f, 50.0f, 0, 58.0f, true), "30.0", "25.0",
         "60.0", "58.0", "50.0", "50.0", 5971, 5973, 3319, true, 0},
        // No solar plant: the feed-in column shows "--" in both rows.
        {"WithoutSolarPlant", anzeige(0, 0, 52.0f, 50.0f, 104.0f, 100.0f, 0, 104.0f, false), "52.0", "50.0",
         "104.0", "--", "100.0", "--", 5972, 5974, 3319, true, 0},
        // Air and water: no test, no units, "no data" without a warning.
        {"Air", anzeige(2, 0, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f, false), "0.0", "0.0", "0.0", "--", "0.0", "--",
         0, 0, 3318, false, 3305},
        {"ExhaustAir", anzeige(5, 0, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f, true), "0.0", "0.0", "0.0", "0.0",
         "0.0", "0.0", 0, 0, 3318, false, 3305},
        {"Water", anzeige(3, 0, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0.0f, false), "0.0", "0.0", "0.0", "--", "0.0",
         "--", 0, 0, 3318, false, 3300},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Reset inside the loop, since the fixture clears the record once per test and not once
        // per row.
        messages().reset();
        messages().answerAllWithDefault();
        const CWQTestAnzeige& a = f.anzeige;
        // The constructor takes the solar flag as an int, so the bool becomes 1 or 0.
        CWQTestDlg dialog(a.art, a.ausreichend, a.mse, a.mseGrenze, a.eje, a.ejeGrenze, a.ausreichendKorr,
                          a.ejeKorr, a.mitZusatz ? 1 : 0);
        // Set only from inside the script, so it proves the dialog actually appeared.
        bool gezeigt = false;
        const int ende = fuehre(dialog, [&](UiDriver& d) {
            gezeigt = true;
            EXPECT_EQ(d.templateId(), 154u);
            EXPECT_EQ(d.text(vorlage154::Leistung), Q(f.leistung));
            EXPECT_EQ(d.text(vorlage154::LeistungGrenze), Q(f.leistungGrenze));
            EXPECT_EQ(d.text(vorlage154::Energie), Q(f.energie));
            EXPECT_EQ(d.text(vorlage154::EnergieSolar), Q(f.energieSolar));
            EXPECT_EQ(d.text(vorlage154::EnergieGrenze), Q(f.energieGrenze));
            EXPECT_EQ(d.text(vorlage154::EnergieGrenzeSolar), Q(f.energieGrenzeSolar));
            EXPECT_EQ(d.text(vorlage154::LeistungEinheit),
                      f.leistungEinheit ? text(f.leistungEinheit) : Q("[??]"));
            EXPECT_EQ(d.text(vorlage154::EnergieEinheit),
                      f.energieEinheit ? text(f.energieEinheit) : Q("[??]"));
            EXPECT_EQ(d.text(vorlage154::Verdikt), text(f.verdikt));
            // Guards against the case where both the table text and the shown text are empty and
            // would compare equal.
            EXPECT_FALSE(d.text(vorlage154::Verdikt).isEmpty());
            EXPECT_EQ(IstRotAufWeiss(d), f.rot);
            d.click(ui::kIdOk);
        });
        EXPECT_TRUE(gezeigt);
        EXPECT_EQ(ende, ui::kEndOk);
        std::vector<unsigned int> gemeldet;
        for (const auto& m : messages().records())
            gemeldet.push_back(m.textId);
        // The recorded ids must equal exactly the one expected information, 3305 for air and
        // exhaust air and 3300 for water, or be empty.
        EXPECT_EQ(gemeldet, f.meldung ? std::vector<unsigned int>{f.meldung} : std::vector<unsigned int>{});
        if (f.meldung) {
            // ASSERT stops the row before index 0 is read if the count is wrong.
            ASSERT_EQ(messages().records().size(), 1u);
            EXPECT_EQ(messages().records()[0].caption, u"Muldrex");
            // Only the icon bits are compared, so other style bits such as buttons do not affect
            // the check.
            EXPECT_EQ(messages().records()[0].style & msg::IconMask, msg::IconInformation);
        }
    }
}

TEST_F(WQTestDlgTest, CaptionLabelsAndButtonsComeFromTheTextTable)
{
    CWQTestDlg dialog(0, 1, 10.0f, 50.0f, 20.0f, 100.0f, 1, 20.0f, 1);
    fuehre(dialog, [](UiDriver& d) {
        EXPECT_EQ(d.window()->windowTitle(), Q("Test: dobór źródła ciepła"));
        // Pairs of control id and expected text; SCOPED_TRACE reports the id of a failing pair.
        const struct
        {
            int control;
            const char* text;
        } texte[] = {
            // The group titles with a blank either side.
            {vorlage154::LeistungBox, " Maks. jednostkowa moc poboru ciepła "},
            {vorlage154::LeistungLabel, "obliczona"},
            {vorlage154::LeistungGrenzeLabel, "wartość graniczna"},
            {vorlage154::EnergieBox, " Energia możliwa do pobrania w ciągu roku "},
            {vorlage154::SolarLabel, "Ładowanie gruntu energią słoneczną"},
            {vorlage154::OhneSolarLabel, "bez"},
            {vorlage154::MitSolarLabel, "z"},
            {vorlage154::EnergieLabel, "obliczona"},
            {vorlage154::EnergieGrenzeLabel, "wartość graniczna"},
            {vorlage154::VerdiktLabel, "Wynik:"},
            {ui::kIdHelp, "Pomoc"},
            {ui::kIdOk, "OK"},
        };
        for (const auto& t : texte) {
            SCOPED_TRACE(t.control);
            EXPECT_EQ(d.text(t.control), Q(t.text));
        }
        d.click(ui::kIdOk);
    });
    // A valid probe that passes reports nothing.
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(WQTestDlgTest, HelpButtonAndHelpKeyOpenTheTopicAndEveryWayOutCloses)
{
    struct Fall
    {
        const char* name;
        std::function<void(UiDriver&)> weg;
        int ende;
    };
    // Each row is a way out and its end code: the OK button gives kEndOk, while Escape and closing
    // the window give kEndCancel.
    const Fall faelle[] = {
        {"CloseButton", [](UiDriver& d) { d.click(ui::kIdOk); }, ui::kEndOk},
        {"Escape", [](UiDriver& d) { d.press(ui::kIdOk, Qt::Key_Escape); }, ui::kEndCancel},
        {"ClosingTheWindow", [](UiDriver& d) { d.window()->close(); }, ui::kEndCancel},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::vector<std::u16string> themen;
        CWQTestDlg dialog(1, 1, 10.0f, 25.0f, 20.0f, 50.0f, 1, 20.0f, 0);
        // Records each help topic requested while it is in scope, instead of opening help.
        const testing_support::RecordingHelp hilfeDienst(
            [&themen](std::u16string_view thema) { themen.emplace_back(thema); });
        const int ende = fuehre(dialog, [&](UiDriver& d) {
            // Both the help button and F1 on the OK control request the topic, and the window must
            // stay visible afterwards.
            d.click(ui::kIdHelp);
            d.press(ui::kIdOk, Qt::Key_F1);
            EXPECT_TRUE(d.window()->isVisible());
            f.weg(d);
            EXPECT_FALSE(d.window()->isVisible());
        });
        EXPECT_EQ(ende, f.ende);
        // Two requests, one per trigger, both for the topic "wqtest".
        EXPECT_EQ(themen, (std::vector<std::u16string>{u"wqtest", u"wqtest"}));
    }
}

TEST_F(WQTestDlgTest, AnUnknownKindIsAnErrorAndNoDialogShows)
{
    // 7 lies just above the highest kind used, 6, and -1 lies below 0.
    for (int art : {7, -1}) {
        SCOPED_TRACE(art);
        messages().reset();
        messages().answerAllWithDefault();
        CWQTestDlg dialog(art, 1, 10.0f, 25.0f, 20.0f, 50.0f, 1, 20.0f, 1);
        bool gezeigt = false;
        // If a dialog did show, it would be flagged and rejected so the loop cannot hang.
        const ui::ScopedModalDriver fahrer([&gezeigt](QDialog& d) {
            gezeigt = true;
            d.reject();
        });
        // The error comes out of exec, and its message names OnInitDialog, so it is raised during
        // initialisation before the window appears.
        EXPECT_THROW(dialog.exec(), platform::UserException);
        EXPECT_FALSE(gezeigt);
        ASSERT_EQ(messages().records().size(), 1u);
        // Exactly one message is recorded: id 3162, whose text contains the method name.
        EXPECT_EQ(messages().records()[0].textId, 3162u);
        EXPECT_NE(messages().records()[0].text.find(u"CWQTestDlg::OnInitDialog"), std::u16string::npos);
    }
}

// What the document hands over is what the dialog shows.
TEST_F(WQTestDlgTest, TheDisplayOfTheDocumentIsShownAsItIs)
{
    // The same input as ProbePassesOnlyWithSolar, except that ejeKorr is already 96.0.
    CWQTestAnzeige a;
    a.art = 0;
    a.ausreichend = 0;
    a.mse = 52.0f;
    a.mseGrenze = 50.0f;
    a.eje = 104.0f;
    a.ejeGrenze = 100.0f;
    a.ausreichendKorr = 1;
    a.ejeKorr = 96.0f;
    a.mitZusatz = true;
    std::vector<std::u16string> themen;
    const testing_support::RecordingHelp hilfe(
        [&themen](std::u16string_view thema) { themen.emplace_back(thema); });
    bool gezeigt = false;
    {
        const ModalAnswer answer([&](UiDriver& d) {
            gezeigt = true;
            EXPECT_EQ(d.text(vorlage154::Leistung), Q("52.0"));
            EXPECT_EQ(d.text(vorlage154::EnergieSolar), Q("96.0"));
            EXPECT_EQ(d.text(vorlage154::Verdikt), text(3321));
            EXPECT_TRUE(IstRotAufWeiss(d));
            d.click(ui::kIdHelp);
            d.click(ui::kIdOk);
        });
        // With a null parent, ZeigeWQTest builds and runs the dialog itself, and the answer above
        // drives it.
        ZeigeWQTest(a, nullptr);
    }
    EXPECT_TRUE(gezeigt);
    // A single topic is recorded, from the one help click in the script.
    EXPECT_EQ(themen, std::vector<std::u16string>{u"wqtest"});
}

} // namespace

} // namespace WQTestDlg_test
