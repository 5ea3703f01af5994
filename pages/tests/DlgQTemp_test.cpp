// SPDX-License-Identifier: GPL-3.0-or-later
// The small dialogs of the heat-source page driven offscreen: the source
// temperatures (what they hand back and when), the source medium and the
// soil values of the layers.
#include "pages/BodenartDlg.h"
#include "pages/DlgQTemp.h"

#include "document/testing/dokument_testing.h"
#include "pages/tests/pages_testing.h"
#include "platform/os/message_service.h"
#include "ui/data_exchange.h"
#include "ui/modal.h"
#include "ui/testing/ui_driver.h"
#include "ui/window_fit.h"
#include "ui_ids/vorlage_158.h"
#include "ui_ids/vorlage_201.h"
#include "ui_ids/vorlage_5015.h"

#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace DlgQTemp_test {

namespace {

using dokument_testing::DokumentTest;
using testing_support::meldungen;
using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::text;
using testing_support::UiDriver;
namespace msg = platform::msg;

namespace ids = vorlage5015;
// The months are in calendar order, so index 0 is January, 3 is April and 11 is December, matching
// the indices of GetMonatsTemps used below.
constexpr std::array<int, 12> kMonate = {ids::Januar,    ids::Februar, ids::Maerz,    ids::April,
                                         ids::Mai,       ids::Juni,    ids::Juli,     ids::August,
                                         ids::September, ids::Oktober, ids::November, ids::Dezember};
// Each value has at most one decimal and lies inside −30 to 50, so all of them pass the dialog's
// checks unchanged.
constexpr std::array<float, 12> kTemps = {8.0f,  7.5f,  7.0f,  7.5f,  8.5f, 9.5f,
                                          10.5f, 11.0f, 11.0f, 10.5f, 9.5f, 8.5f};

// This is the question the dialog asks after a change: text 3299 with the source name filled in.
std::u16string frage(const CKVXString& name)
{
    CKVXString t;
    t.Format(3299u, name);
    return t.m_str;
}

// sendEvent delivers the key press to the dialog window at once, inside the script, before the
// next step runs.
void escape(UiDriver& d)
{
    QKeyEvent taste(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(d.window(), &taste);
}

class DlgQTempTest : public DokumentTest
{
protected:
    // Recorded messages are cleared after the base setup, so each test starts counting from none.
    void SetUp() override
    {
        DokumentTest::SetUp();
        messages().reset();
    }
};

TEST_F(DlgQTempTest, ShowsTheTemperaturesItIsGivenWithOneDecimalAndItsTexts)
{
    CDlgQTemp dialog(4);
    // A non-empty source name is accepted. An empty one returns false and shows a message (see the
    // test without a source name).
    EXPECT_TRUE(dialog.SetOrt(CKVXString(u"Sonda własna")));
    dialog.SetMonatsTemps(kTemps);
    QStringList werte;
    QString titel;
    bool ok = false;
    const ModalAnswer antwort([&](UiDriver& d) {
        for (const int id : kMonate)
            werte << d.text(id);
        titel = d.window()->windowTitle();
        ok = d.isEnabled(ui::kIdOk);
        d.click(ui::kIdOk);
    });
    // OK without a change hands nothing back and asks nothing.
    EXPECT_EQ(dialog.exec(), ui::kEndCancel);
    // Each temperature is shown with one decimal, so 8 becomes "8.0".
    EXPECT_EQ(werte, (QStringList{"8.0", "7.5", "7.0", "7.5", "8.5", "9.5", "10.5", "11.0", "11.0", "10.5",
                                  "9.5", "8.5"}));
    EXPECT_EQ(titel, text(5187));
    EXPECT_TRUE(ok);
    EXPECT_TRUE(meldungen().empty());
}

// OK or Cancel after a change asks; only Yes on a changeable source hands the
// temperatures back with OK. No, or a refusal, ends with Cancel and the
// temperatures the caller gave stay as they were.
TEST_F(DlgQTempTest, OnlyAnAcceptedChangeEndsWithOk)
{
    const struct
    {
        const char* name;
        const char16_t* quelle;
        int knopf;
        int antwort;
        bool aenderbar;
        int ende;
        std::vector<std::u16string> meldungen;
    } zeilen[] = {
        {"OK, yes",
         u"Sonda własna",
         ui::kIdOk,
         msg::AnswerYes,
         true,
         ui::kEndOk,
         {frage(CKVXString(u"Sonda własna"))}},
        {"OK, no",
         u"Sonda własna",
         ui::kIdOk,
         msg::AnswerNo,
         true,
         ui::kEndCancel,
         {frage(CKVXString(u"Sonda własna"))}},
        {"cancel, yes",
         u"Sonda własna",
         ui::kIdCancel,
         msg::AnswerYes,
         true,
         ui::kEndOk,
         {frage(CKVXString(u"Sonda własna"))}},
        {"cancel, no",
         u"Sonda własna",
         ui::kIdCancel,
         msg::AnswerNo,
         true,
         ui::kEndCancel,
         {frage(CKVXString(u"Sonda własna"))}},
        {"project may not change",
         u"Sonda własna",
         ui::kIdOk,
         msg::AnswerYes,
         false,
         ui::kEndCancel,
         {frage(CKVXString(u"Sonda własna"))}},
        {"library source",
         u"Sonda_(bib)",
         ui::kIdOk,
         msg::AnswerYes,
         true,
         ui::kEndCancel,
         {frage(CKVXString(u"Sonda_(bib)")), CKVXString(4300u, nullptr).m_str}},
    };
    for (const auto& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        messages().reset();
        // The first queued answer goes to the change question. The library source also shows text
        // 4300, so a second answer, OK, is queued for it.
        messages().answer(zeile.antwort);
        if (zeile.meldungen.size() > 1)
            messages().answer(msg::AnswerOk);
        CDlgQTemp dialog(3);
        dialog.SetOrt(CKVXString(zeile.quelle));
        dialog.SetMonatsTemps(kTemps);
        // The check whether the project may change is replaced here, so the "project may not
        // change" row can refuse without a real document.
        dialog.projektAenderbar = [&] { return zeile.aenderbar; };
        const ModalAnswer antwort([&](UiDriver& d) {
            // January and December are changed, which makes the dialog ask on both OK and Cancel.
            d.type(ids::Januar, "4.5");
            d.type(ids::Dezember, "-2");
            d.click(zeile.knopf);
        });
        EXPECT_EQ(dialog.exec(), zeile.ende);
        EXPECT_EQ(meldungen(), zeile.meldungen);
        const std::array<float, 12> danach = dialog.GetMonatsTemps();
        // January reads 4.5 and December −2 only when the run ended with OK. Otherwise they are
        // the caller's 8.0 and 8.5. June was never typed into and stays 9.5 in every row.
        EXPECT_FLOAT_EQ(danach[0], zeile.ende == ui::kEndOk ? 4.5f : 8.0f);
        EXPECT_FLOAT_EQ(danach[11], zeile.ende == ui::kEndOk ? -2.0f : 8.5f);
        EXPECT_FLOAT_EQ(danach[5], 9.5f);
    }
}

// The source keeps its temperatures with one decimal: a value outside -30 to
// 50 °C gets the range message, one inside it that the text would not give
// back the message that names the one decimal.
TEST_F(DlgQTempTest, ATemperatureOutsideTheRangeOrLostInTheFileKeepsTheDialogOpen)
{
    // The expected messages are built with the same helpers the data exchange uses, so the wording
    // is not repeated here.
    const QString bereich = ui::exchange_text::numberRange(-30.0, 50.0);
    const QString stellen = ui::exchange_text::numberDecimals(-30.0, 50.0, 1);
    // "51" is above 50 and gets the range message. "7.25" has two decimals. "1e-30" lies inside
    // the range but cannot be kept with one decimal. Both of these get the decimals message.
    const std::pair<const char*, QString> faelle[] = {{"51", bereich}, {"7.25", stellen}, {"1e-30", stellen}};
    for (const auto& [wert, meldung] : faelle) {
        SCOPED_TRACE(wert);
        messages().reset();
        // The first answer, OK, closes the error box. The second answer is for the question Escape
        // raises.
        messages().answer(msg::AnswerOk);
        // Escape after the change asks too; No ends with Cancel.
        messages().answer(msg::AnswerNo);
        CDlgQTemp dialog(3);
        dialog.SetOrt(CKVXString(u"Sonda własna"));
        dialog.SetMonatsTemps(kTemps);
        bool offen = false;
        const ModalAnswer antwort([&](UiDriver& d) {
            d.type(ids::April, QString::fromLatin1(wert));
            d.click(ui::kIdOk);
            offen = d.window()->isVisible();
            // April goes back to the 7.5 it came in with, yet Escape still asks, as the second
            // message shows. With No the dialog ends with Cancel.
            d.type(ids::April, "7.5");
            escape(d);
        });
        EXPECT_EQ(dialog.exec(), ui::kEndCancel);
        EXPECT_TRUE(offen);
        ASSERT_EQ(meldungen().size(), 2u);
        EXPECT_EQ(meldungen()[0], meldung.toStdU16String());
        EXPECT_EQ(meldungen()[1], frage(CKVXString(u"Sonda własna")));
        // Index 3 is April and reads 7.5, the value the caller gave.
        EXPECT_FLOAT_EQ(dialog.GetMonatsTemps()[3], 7.5f);
    }
}

TEST_F(DlgQTempTest, WithoutASourceNameOkIsDisabled)
{
    // The answer is for the message SetOrt shows for an empty name, before the dialog opens.
    messages().answer(msg::AnswerOk);
    CDlgQTemp dialog(3);
    EXPECT_FALSE(dialog.SetOrt(CKVXString()));
    EXPECT_EQ(meldungen().size(), 1u);
    bool ok = true;
    const ModalAnswer antwort([&](UiDriver& d) {
        ok = d.isEnabled(ui::kIdOk);
        d.click(ui::kIdCancel);
    });
    EXPECT_EQ(dialog.exec(), ui::kEndCancel);
    EXPECT_FALSE(ok);
}

// Escape leaves the caller's medium as it was; OK gives the checked one.
TEST_F(DlgQTempTest, TheMediumIsChosenOnlyByOk)
{
    const struct
    {
        const char* name;
        bool ok;
        int ende;
        int medium;
    } zeilen[] = {
        {"air chosen, OK", true, ui::kEndOk, 2},
        {"air chosen, Escape", false, ui::kEndCancel, 3},
    };
    for (const auto& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        CDlgQMedium dialog;
        // Medium 3 is preset, and the script sees it as the Wasser button checked.
        dialog.m_nMedium = 3;
        bool wasserGewaehlt = false;
        QString titel;
        const ModalAnswer antwort([&](UiDriver& d) {
            wasserGewaehlt = d.isChecked(vorlage201::Wasser);
            titel = d.window()->windowTitle();
            // Luft is clicked in both rows. Only the OK row hands back 2, while Escape leaves the
            // preset 3.
            d.click(vorlage201::Luft);
            if (zeile.ok)
                d.click(ui::kIdOk);
            else
                escape(d);
        });
        EXPECT_EQ(dialog.exec(), zeile.ende);
        EXPECT_TRUE(wasserGewaehlt);
        EXPECT_EQ(titel, text(4807));
        EXPECT_EQ(dialog.m_nMedium, zeile.medium);
    }
}

// The medium chooser opens wide enough for the desktop to show its title
// whole, "Wybór medium źródła ciepła", not "Wybór m…ła ciepła".
TEST_F(DlgQTempTest, TheMediumChooserShowsItsTitleWhole)
{
    CDlgQMedium dialog;
    int breite = 0;
    int noetig = 0;
    const ModalAnswer antwort([&](UiDriver& d) {
        breite = d.window()->width();
        // The needed width comes from ui::titleWidth for the window's own title.
        noetig = ui::titleWidth(d.window());
        escape(d);
    });
    dialog.exec();
    // This check keeps the next comparison from passing against a width of 0.
    EXPECT_GT(noetig, 0);
    EXPECT_GE(breite, noetig);
}

TEST_F(DlgQTempTest, TheLayerSoilValuesAreShownReadOnlyAndEscapeDoesNotClose)
{
    // The name is empty, so the dialog shows text 3138 in its place.
    CBodenartDlg dialog(CKVXString(), nullptr, 2.345f, 2.1f, 1849.6f);
    QStringList werte;
    bool nurLesen = false;
    bool offenNachEscape = false;
    const ModalAnswer antwort([&](UiDriver& d) {
        for (const int id :
             {vorlage158::Name, vorlage158::Waermeleitzahl, vorlage158::SpezWaerme, vorlage158::Dichte})
            werte << d.text(id);
        nurLesen = d.isReadOnly(vorlage158::Waermeleitzahl) && d.isReadOnly(vorlage158::SpezWaerme) &&
                   d.isReadOnly(vorlage158::Dichte) && d.isReadOnly(vorlage158::Name);
        escape(d);
        // Read right after Escape: the dialog must still be open. Only the OK below ends it, with
        // kEndOk.
        offenNachEscape = d.window()->isVisible();
        d.click(ui::kIdOk);
    });
    EXPECT_EQ(dialog.exec(), ui::kEndOk);
    // The three values are shown in their own formats: 2.345 as "2.35", 2.1 as "2.10" and 1849.6
    // as "1850".
    EXPECT_EQ(werte, (QStringList{text(3138), "2.35", "2.10", "1850"}));
    EXPECT_TRUE(nurLesen);
    EXPECT_TRUE(offenNachEscape);
}

} // namespace

} // namespace DlgQTemp_test
