// SPDX-License-Identifier: GPL-3.0-or-later
// The investment-costs dialog, driven offscreen over the program's template
// and text table: the 14 entries go through unchanged, edits come back only
// with "Zapisz", and a project that may not be changed keeps the dialog open
// and gives nothing back.
#include "pages/DlgInvKosten.h"

#include "pages/OBTDatenPage.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/scripted_messages.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui/testing/recording_help.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_214.h"

#include <QGroupBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace DlgInvKosten_test {

namespace {

using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;

// The ModalAnswer holding the script stays alive across exec(), so the script can drive the dialog
// while it is modal; the function returns exec()'s end code.
int fuehre(CDlgInvKosten& dialog, const std::function<void(UiDriver&)>& script)
{
    const ModalAnswer antwort(script);
    return dialog.exec();
}

// Entry i gets a cost of 1000·(i+1) and a life of 10+i, so every entry differs and none has a life
// of 0. For example, entry 2 gets 3000 and 12 years, and entry 12 gets 13000 and 22 years.
TInvestKosten beispiel()
{
    // The {} starts every field at zero before the loop fills it.
    TInvestKosten posten{};
    for (std::size_t i = 0; i < posten.size(); ++i) {
        posten[i].Kosten = 1000u * static_cast<unsigned int>(i + 1);
        posten[i].LebensdauerJahre = 10u + static_cast<unsigned int>(i);
    }
    return posten;
}

// Only the cost and the life are compared, entry by entry. Both arguments are of the same type, so
// a.size() covers every entry of b as well.
bool gleich(const TInvestKosten& a, const TInvestKosten& b)
{
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].Kosten != b[i].Kosten || a[i].LebensdauerJahre != b[i].LebensdauerJahre)
            return false;
    return true;
}

// Runs the dialog with the entries of beispiel(), the second generator marked as not mono (false),
// a project that may be changed (true) and "Drewno" as the name shown in the ZET label.
TEST(CDlgInvKosten, SavingWithoutChangesGivesBackEveryEntryWithTheHiddenOnes)
{
    const testing_support::ShippedTexts texte;
    CDlgInvKosten dialog(beispiel(), false, true, CKVXString(u"Drewno"));
    // These start as the opposite of what is expected, so the test fails if the script never runs.
    bool zweiterSichtbar = true;
    bool elektrischSichtbar = true;
    QString kosten;
    QString dauer;
    QString zet;
    const int ende = fuehre(dialog, [&](UiDriver& u) {
        zweiterSichtbar = u.isVisible(vorlage214::ZweiterErzeugerKosten);
        elektrischSichtbar = u.isVisible(vorlage214::ElektrischGruppe);
        kosten = u.text(vorlage214::WPGeraetKosten);
        dauer = u.text(vorlage214::WPPufferDauer);
        zet = u.text(vorlage214::ZETLabel);
        u.click(ui::kIdOk);
    });
    EXPECT_EQ(ende, ui::kEndOk);
    EXPECT_FALSE(zweiterSichtbar);
    EXPECT_FALSE(elektrischSichtbar);
    // "3000" is entry 2 of beispiel() (1000·3), and "22" is the life of entry 12 (10+12).
    EXPECT_EQ(kosten, QStringLiteral("3000"));
    EXPECT_EQ(dauer, QStringLiteral("22"));
    EXPECT_EQ(zet, QStringLiteral("Drewno"));
    TInvestKosten zurueck{};
    dialog.GetInvKosten(zurueck);
    // The hidden rows come back as they went in, because the dialog had no field to change them.
    EXPECT_TRUE(gleich(zurueck, beispiel()));
}

// A life of 0 is taken for an entry without a cost.
TEST(CDlgInvKosten, SavingGivesTheEditedCostsAndLivesALifeOfZeroWithoutACostIncluded)
{
    const testing_support::ShippedTexts texte;
    // The second generator is mono here, the project may be changed, and there is no ZET name.
    CDlgInvKosten dialog(beispiel(), true, true, CKVXString());
    const int ende = fuehre(dialog, [&](UiDriver& u) {
        // Entry 3 is set to a cost of 0 and a life of 0. This is accepted because an entry without
        // a cost needs no life.
        u.type(vorlage214::OelkesselKosten, QStringLiteral("0"));
        u.type(vorlage214::OelkesselDauer, QStringLiteral("0"));
        u.type(vorlage214::GaskesselKosten, QStringLiteral("4500"));
        u.type(vorlage214::GaskesselDauer, QStringLiteral("1"));
        // Only the cost of entry 12 changes, so its life stays at the 22 it had in beispiel().
        u.type(vorlage214::WPPufferKosten, QStringLiteral("800"));
        u.click(ui::kIdOk);
    });
    EXPECT_EQ(ende, ui::kEndOk);
    TInvestKosten erwartet = beispiel();
    erwartet[3].Kosten = 0;
    erwartet[3].LebensdauerJahre = 0;
    erwartet[5].Kosten = 4500;
    erwartet[5].LebensdauerJahre = 1;
    erwartet[12].Kosten = 800;
    TInvestKosten zurueck{};
    dialog.GetInvKosten(zurueck);
    EXPECT_TRUE(gleich(zurueck, erwartet));
}

// An entry with a cost and a life of 0 would be left out of the comparison as
// if it were free: "Zapisz" refuses a shown line like that, typed or as the
// project holds it, with the least life it takes and the life field selected;
// the dialog stays open and gives nothing back.
TEST(CDlgInvKosten, AShownLineWithACostAndALifeOfZeroIsRefusedWithTheLeastLife)
{
    const testing_support::ShippedTexts texte;
    CKVXString meldung;
    // Text 8010 is formatted with 1, the least life the refusal asks for. The dialog's message
    // must match this text exactly.
    meldung.Format(8010u, 1u);
    EXPECT_EQ(meldung.m_str, u"Pozycja z kosztem większym od 0 wymaga okresu użytkowania: wprowadź całkowitą "
                             u"liczbę lat, co najmniej 1.");
    TInvestKosten gespeichertOhneDauer = beispiel();
    // Entry 2, the heat pump, is stored with a cost of 35000 and a life of 0. So the refusal must
    // come even when nothing is typed, as in the fourth case.
    gespeichertOhneDauer[2] = {35000, 0};
    const struct
    {
        const char* name;
        TInvestKosten posten;
        int kosten; // 0: nothing typed
        QString kostenText;
        int dauer;
        // An empty dauerText leaves the stored life in the field untouched.
        QString dauerText;
    } faelle[] = {
        {"the heat pump for 0 years", beispiel(), vorlage214::WPGeraetKosten, QStringLiteral("35000"),
         vorlage214::WPGeraetDauer, QStringLiteral("0")},
        {"the heat source's life emptied to 0", beispiel(), 0, QString(), vorlage214::WPQuelleDauer,
         QStringLiteral("0")},
        {"a gas connection for 0 years", beispiel(), vorlage214::GasanschlussKosten, QStringLiteral("1"),
         vorlage214::GasanschlussDauer, QStringLiteral("0")},
        {"the heat pump stored for 0 years", gespeichertOhneDauer, 0, QString(), vorlage214::WPGeraetDauer,
         QString()},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        messages().reset();
        // Every message box gets its default answer, so the refusal cannot block the script.
        messages().answerAllWithDefault();
        CDlgInvKosten dialog(f.posten, true, true, CKVXString());
        bool offenNachOk = false;
        bool imFeld = false;
        QString markiert;
        const int ende = fuehre(dialog, [&](UiDriver& u) {
            if (f.kosten != 0)
                u.type(f.kosten, f.kostenText);
            if (!f.dauerText.isEmpty())
                u.type(f.dauer, f.dauerText);
            u.click(ui::kIdOk);
            // Visibility is read right after OK. A dialog that closed on OK would report false
            // here.
            offenNachOk = u.window()->isVisible();
            imFeld = u.hasFocus(f.dauer);
            // The life field must show "0" selected, so the user can type over it at once.
            markiert = u.control<QLineEdit>(f.dauer)->selectedText();
            // Cancel is what ends the run, so the end code checked below is kEndCancel.
            u.click(ui::kIdCancel);
        });
        EXPECT_EQ(ende, ui::kEndCancel);
        EXPECT_TRUE(offenNachOk);
        // Exactly one message, the refusal, is allowed. A second box would point to another check
        // firing.
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_EQ(messages().records().front().text, meldung.m_str);
        EXPECT_TRUE(imFeld) << "the life field has the focus";
        EXPECT_EQ(markiert, QStringLiteral("0")) << "and its text is selected";
        // zurueck is prefilled with the entries as they came in, and they must still match after
        // GetInvKosten.
        TInvestKosten zurueck = f.posten;
        dialog.GetInvKosten(zurueck);
        EXPECT_TRUE(gleich(zurueck, f.posten));
    }
    messages().reset();
}

// The lines the dialog hides (the electric systems, the second heat
// generator) cannot be corrected there: what the project holds for them goes
// back unchanged, a life of 0 with a cost included, and the entry still adds
// nothing to the comparison.
TEST(CDlgInvKosten, HiddenLinesKeepAStoredLifeOfZero)
{
    const testing_support::ShippedTexts texte;
    messages().reset();
    TInvestKosten posten = beispiel();
    // Entries 8, 9 and 13 get a cost with a life of 0 in rows this test treats as hidden, where
    // the dialog does not check them.
    posten[8] = {6000, 0};
    posten[9] = {3000, 0};
    posten[13] = {9000, 0};
    // Both mono values are run, because the state of the second generator row depends on it.
    for (const bool mono : {true, false}) {
        SCOPED_TRACE(mono);
        CDlgInvKosten dialog(posten, mono, true, CKVXString());
        const int ende = fuehre(dialog, [&](UiDriver& u) { u.click(ui::kIdOk); });
        EXPECT_EQ(ende, ui::kEndOk);
        // Not a single message may appear, since the refusal applies only to rows that are shown.
        EXPECT_TRUE(messages().records().empty());
        TInvestKosten zurueck{};
        dialog.GetInvKosten(zurueck);
        EXPECT_TRUE(gleich(zurueck, posten));
        // With a life of 0 the annual share is 0.0, so the entry adds nothing to the comparison.
        EXPECT_EQ(zurueck[8].GetJahresAnteil(), 0.0);
    }
}

TEST(CDlgInvKosten, CancelAndUnreadableInputGiveNothingBack)
{
    const testing_support::ShippedTexts texte;
    const struct
    {
        const char* name;
        QString eingabe;
    } faelle[] = {{"cancel after a valid edit", QStringLiteral("77")},
                  {"a negative cost", QStringLiteral("-5")},
                  {"a word", QStringLiteral("dużo")}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        messages().reset();
        messages().answerAllWithDefault();
        // Every case types into entry 5's cost field, the gas boiler.
        CDlgInvKosten dialog(beispiel(), false, true, CKVXString());
        bool offenNachOk = false;
        const int ende = fuehre(dialog, [&](UiDriver& u) {
            u.type(vorlage214::GaskesselKosten, f.eingabe);
            // The "77" case is valid and only cancels. The other inputs press OK first, which must
            // be refused, and then cancel.
            if (f.eingabe != QStringLiteral("77")) {
                u.click(ui::kIdOk);
                offenNachOk = u.window()->isVisible();
            }
            u.click(ui::kIdCancel);
        });
        EXPECT_EQ(ende, ui::kEndCancel);
        if (f.eingabe != QStringLiteral("77")) {
            EXPECT_TRUE(offenNachOk);
        }
        TInvestKosten zurueck = beispiel();
        // Entry 5 is marked with 1, the same entry the script typed into. The check passes only if
        // GetInvKosten writes back 6000 as it came in, and neither the typed text nor the marker.
        zurueck[5].Kosten = 1;
        dialog.GetInvKosten(zurueck);
        EXPECT_TRUE(gleich(zurueck, beispiel()));
    }
    messages().reset();
}

// A project of the database: "Zapisz" tells so and the dialog stays open; the
// caller never gets an OK to store.
TEST(CDlgInvKosten, ALibraryProjectIsRefusedAndTheDialogStaysOpen)
{
    const testing_support::ShippedTexts texte;
    messages().reset();
    messages().answerAllWithDefault();
    // The third argument false is a project that may not be changed, so OK must be refused even
    // for a valid edit.
    CDlgInvKosten dialog(beispiel(), false, false, CKVXString());
    bool offen = false;
    const int ende = fuehre(dialog, [&](UiDriver& u) {
        u.type(vorlage214::WPGeraetKosten, QStringLiteral("1"));
        u.click(ui::kIdOk);
        offen = u.window()->isVisible();
        u.click(ui::kIdCancel);
    });
    EXPECT_TRUE(offen);
    EXPECT_EQ(ende, ui::kEndCancel);
    ASSERT_EQ(messages().records().size(), 1u);
    // The refusal is checked by its text id, not its wording.
    EXPECT_EQ(messages().records().front().textId, 4295u);
    messages().reset();
}

TEST(CDlgInvKosten, TheSecondGeneratorRowIsEnabledOnlyForABivalentSource)
{
    const testing_support::ShippedTexts texte;
    for (const bool mono : {true, false}) {
        SCOPED_TRACE(mono);
        CDlgInvKosten dialog(beispiel(), mono, true, CKVXString());
        // an starts as mono. If the script never ran, an would still equal mono, and comparing it
        // with !mono would fail.
        bool an = mono;
        fuehre(dialog, [&](UiDriver& u) {
            // Both fields of the row must be enabled. One enabled field alone does not count.
            an = u.isEnabled(vorlage214::ZweiterErzeugerKosten) &&
                 u.isEnabled(vorlage214::ZweiterErzeugerDauer);
            u.click(ui::kIdCancel);
        });
        EXPECT_EQ(an, !mono);
    }
}

TEST(CDlgInvKosten, ShowsPolishTextsAndOpensItsHelp)
{
    const testing_support::ShippedTexts texte;
    // RecordingHelp records each topic the dialog asks for, so the help click below can be checked
    // without opening any help.
    const testing_support::RecordingHelp hilfe;
    CDlgInvKosten dialog(beispiel(), false, true, CKVXString());
    QString titel;
    QString rahmen;
    QString speichern;
    fuehre(dialog, [&](UiDriver& u) {
        titel = u.window()->windowTitle();
        rahmen = u.control<QGroupBox>(vorlage214::KonventionellGruppe)->title();
        speichern = u.text(ui::kIdOk);
        u.click(ui::kIdHelp);
        u.click(ui::kIdCancel);
    });
    EXPECT_EQ(titel, QStringLiteral("Koszty inwestycji i okresy użytkowania"));
    // The spaces around the group box title are part of the expected text.
    EXPECT_EQ(rahmen, QStringLiteral(" Tradycyjne systemy grzewcze "));
    EXPECT_EQ(speichern, QStringLiteral("&Zapisz"));
    // One click gives exactly one topic, "dlginvkosten".
    EXPECT_EQ(hilfe.topics, (std::vector<std::u16string>{u"dlginvkosten"}));
}

} // namespace

} // namespace DlgInvKosten_test
