// SPDX-License-Identifier: GPL-3.0-or-later
// The additional-costs dialog of one heating system, driven offscreen over the
// program's template and text table: what it shows, what OK gives back, and
// that input it cannot read keeps it open.
#include "pages/DlgZKosten.h"

#include "pages/OBTDatenPage.h"
#include "platform/os/testing/scripted_messages.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui/testing/recording_help.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_187.h"

#include <QGroupBox>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace DlgZKosten_test {

namespace {

using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;

// The ModalAnswer stays alive across exec(), so the script drives the modal dialog. The function
// returns its end code.
int fuehre(CDlgZKosten& dialog, const std::function<void(UiDriver&)>& script)
{
    const ModalAnswer antwort(script);
    return dialog.exec();
}

QStringList felder(const UiDriver& u)
{
    QStringList texte;
    // The texts are read in the order of CDlgZKosten::kEdits, so the expected lists below follow
    // that order of the seven values.
    for (const int id : CDlgZKosten::kEdits)
        texte << u.text(id);
    return texte;
}

// The "detailed values" row adds up to 10+20+30+40+50+60−70 = 140, matching its sum. The all-zero
// row with a sum of 250 shows 250 in the sixth field, the other costs. The third row's values
// cancel to 0, so its sum of 30 goes into the sixth field while −100 stays, and OK then gives
// 30−100 = −70.
TEST(CDlgZKosten, ShowsTheSevenValuesOrTheSumAsOtherCosts)
{
    const testing_support::ShippedTexts texte;
    const struct
    {
        const char* name;
        TZusatzKosten kosten;
        int summe;
        QStringList angezeigt;
        int summeNachOk;
    } faelle[] = {
        {"detailed values",
         {10, 20, 30, 40, 50, 60, -70},
         140,
         {"10", "20", "30", "40", "50", "60", "-70"},
         140},
        {"all zero with a sum set without detail",
         {0, 0, 0, 0, 0, 0, 0},
         250,
         {"0", "0", "0", "0", "0", "250", "0"},
         250},
        {"values that cancel out take the sum",
         {0, 0, 0, 0, 0, 100, -100},
         30,
         {"0", "0", "0", "0", "0", "30", "-100"},
         -70},
        {"all zero without a sum", {0, 0, 0, 0, 0, 0, 0}, 0, {"0", "0", "0", "0", "0", "0", "0"}, 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        CDlgZKosten dialog(1, f.kosten, f.summe, CKVXString());
        QStringList angezeigt;
        const int ende = fuehre(dialog, [&](UiDriver& u) {
            angezeigt = felder(u);
            u.click(ui::kIdOk);
        });
        EXPECT_EQ(ende, ui::kEndOk);
        EXPECT_EQ(angezeigt, f.angezeigt);
        // The sum after OK is worked out from the fields as shown, which is why the third row
        // gives −70 and not 30.
        EXPECT_EQ(dialog.GetSumme(), f.summeNachOk);
    }
}

TEST(CDlgZKosten, OkGivesTheEditedValuesAndTheirSumWithTheIncomeNegative)
{
    const testing_support::ShippedTexts texte;
    CDlgZKosten dialog(2, {0, 0, 0, 0, 0, 0, 0}, 0, CKVXString());
    const int ende = fuehre(dialog, [&](UiDriver& u) {
        u.type(vorlage187::Zaehler, QStringLiteral("50"));
        u.type(vorlage187::Sonstige, QStringLiteral("0"));
        u.type(vorlage187::Schornsteinfeger, QStringLiteral("70"));
        u.type(vorlage187::Einnahmen, QStringLiteral("-100"));
        u.click(ui::kIdOk);
    });
    EXPECT_EQ(ende, ui::kEndOk);
    EXPECT_EQ(dialog.GetKosten(), (TZusatzKosten{50, 0, 0, 70, 0, 0, -100}));
    // The sum is 50 + 70 − 100 = 20. The income enters with its minus sign.
    EXPECT_EQ(dialog.GetSumme(), 20);
}

// A minus sign is refused in each of the six cost fields. The income field is left out because it
// holds negative values.
TEST(CDlgZKosten, AMinusSignInACostKeepsTheDialogOpen)
{
    const testing_support::ShippedTexts texte;
    for (const int id : {vorlage187::Zaehler, vorlage187::Grundgebuehr, vorlage187::Wartung,
                         vorlage187::Schornsteinfeger, vorlage187::Versicherung, vorlage187::Sonstige}) {
        SCOPED_TRACE(id);
        messages().reset();
        messages().answerAllWithDefault();
        // The sum of 21 matches 1+2+3+4+5+6, so the dialog starts with consistent values.
        CDlgZKosten dialog(0, {1, 2, 3, 4, 5, 6, 0}, 21, CKVXString());
        bool offen = false;
        const int ende = fuehre(dialog, [&](UiDriver& u) {
            u.type(id, QStringLiteral("-5"));
            u.click(ui::kIdOk);
            offen = u.window()->isVisible();
            u.click(ui::kIdCancel);
        });
        EXPECT_TRUE(offen);
        EXPECT_EQ(ende, ui::kEndCancel);
        EXPECT_FALSE(messages().records().empty()) << "the refusal is shown";
        // After the refused OK and the Cancel, GetKosten still gives the values the dialog was
        // built with.
        EXPECT_EQ(dialog.GetKosten(), (TZusatzKosten{1, 2, 3, 4, 5, 6, 0}));
    }
    messages().reset();
}

TEST(CDlgZKosten, CancelGivesTheValuesAsTheyCameIn)
{
    const testing_support::ShippedTexts texte;
    // The typed 500 for the meter is dropped on Cancel, so GetKosten gives the values as they came
    // in.
    CDlgZKosten dialog(3, {5, 0, 0, 0, 0, 7, -2}, 10, CKVXString());
    const int ende = fuehre(dialog, [&](UiDriver& u) {
        u.type(vorlage187::Zaehler, QStringLiteral("500"));
        u.click(ui::kIdCancel);
    });
    EXPECT_EQ(ende, ui::kEndCancel);
    EXPECT_EQ(dialog.GetKosten(), (TZusatzKosten{5, 0, 0, 0, 0, 7, -2}));
}

TEST(CDlgZKosten, TheCaptionNamesTheSystemAndTheFrameTheCurrency)
{
    const testing_support::ShippedTexts texte;
    const struct
    {
        int art;
        std::u16string nameZET;
        QString titel;
    } faelle[] = {
        {0, u"", QStringLiteral("Roczne koszty dodatkowe: Pompa ciepła")},
        {1, u"", QStringLiteral("Roczne koszty dodatkowe: Olej opałowy")},
        {5, u"Drewno", QStringLiteral("Roczne koszty dodatkowe: Drewno")},
        {5, u"", QStringLiteral("Roczne koszty dodatkowe: Ogrzewanie na pellet")},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.titel.toStdString());
        CDlgZKosten dialog(f.art, {}, 0, CKVXString(f.nameZET));
        QString titel;
        QString rahmen;
        QString sonstige;
        fuehre(dialog, [&](UiDriver& u) {
            titel = u.window()->windowTitle();
            rahmen = u.control<QGroupBox>(vorlage187::Rahmen)->title();
            sonstige = u.text(vorlage187::SonstigeLabel);
            u.click(ui::kIdCancel);
        });
        EXPECT_EQ(titel, f.titel);
        // The frame title and the label do not depend on art or the ZET name.
        EXPECT_EQ(rahmen, QStringLiteral(" Roczne koszty dodatkowe w EUR "));
        EXPECT_EQ(sonstige, QStringLiteral("Inne koszty"));
    }
}

TEST(CDlgZKosten, HelpOpensItsTopic)
{
    const testing_support::ShippedTexts texte;
    const testing_support::RecordingHelp hilfe;
    CDlgZKosten dialog(0, {}, 0, CKVXString());
    fuehre(dialog, [&](UiDriver& u) {
        u.click(ui::kIdHelp);
        // F1 in a field opens the same topic as the Help button, so two identical topics are
        // recorded.
        u.press(vorlage187::Zaehler, Qt::Key_F1);
        u.click(ui::kIdCancel);
    });
    EXPECT_EQ(hilfe.topics, (std::vector<std::u16string>{u"dlgzkosten", u"dlgzkosten"}));
}

} // namespace

} // namespace DlgZKosten_test
