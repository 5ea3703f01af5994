// SPDX-License-Identifier: GPL-3.0-or-later
// The climate-place chooser by first postcode digit over a user database and a
// library on disk: the preset place's country and the place itself are
// selected, the digit narrows the list, and OK hands back the selected place.
#include "editors/KlimaDlg2.h"
#include "ui/modal.h"
#include "ui/testing/recording_help.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_5016.h"
#include "windows/testing/klima_testing.h"

#include <QComboBox>
#include <QPushButton>

#include <string>
#include <vector>

namespace KlimaDlg2_test {

namespace {

using klima_testing::KlimaTest;
using klima_testing::messages;

// The library's place is stored as "31 Kraków (PL)_(bib)" and shown with a
// blank for its joint.
const QStringList kPolskieOrte = {QStringLiteral("30-001 Nowa Huta (PL)"),
                                  QStringLiteral("31 Kraków (PL) (bib)"),
                                  QStringLiteral("32xxx Wieliczka (PL)"), QStringLiteral("80 Gdańsk (PL)")};

// Snapshot of what the chooser shows at one moment. It is filled inside the modal driver's
// callback and checked only after the dialog has returned, because the dialog is gone by then.
struct Anblick
{
    QString titel;
    QStringList beschriftungen;
    QString land;
    QStringList plz;
    // The postcode entry shown at that moment; plz above holds every entry of that list.
    QString gewaehltePLZ;
    QStringList orte;
    QString gewaehlt;
    // Starts false, so a snapshot that was never taken cannot pass a check that OK is enabled.
    bool okAktiv = false;
};

// Item texts in list order, so a comparison also checks the sort order. An empty box gives an
// empty list.
QStringList eintraege(const QComboBox* liste)
{
    QStringList e;
    for (int i = 0; i < liste->count(); ++i)
        e << liste->itemText(i);
    return e;
}

// Reads the title, the six captions, both lists with their current entries and whether OK is
// enabled. Each control is looked up afresh on every call, so a snapshot taken after a list change
// shows the refilled lists.
Anblick sieh(QDialog& d)
{
    Anblick a;
    // The driver is used here only to read control text by id.
    testing_support::UiDriver driver(&d);
    a.titel = d.windowTitle();
    // Each id is wrapped in int{} so that the braced list has one element type and can be iterated
    // as ints. The order (three labels, OK, Cancel, Help) must match the expected caption list.
    for (const int id : {int{vorlage5016::LandLabel}, int{vorlage5016::PLZLabel}, int{vorlage5016::OrteLabel},
                         ui::kIdOk, ui::kIdCancel, ui::kIdHelp})
        a.beschriftungen << driver.text(id);
    a.land = ui::findControl<QComboBox>(&d, vorlage5016::Land)->currentText();
    const auto* plz = ui::findControl<QComboBox>(&d, vorlage5016::PLZ);
    a.plz = eintraege(plz);
    a.gewaehltePLZ = plz->currentText();
    const auto* orte = ui::findControl<QComboBox>(&d, vorlage5016::Orte);
    a.orte = eintraege(orte);
    a.gewaehlt = orte->currentText();
    a.okAktiv = ui::findControl<QPushButton>(&d, ui::kIdOk)->isEnabled();
    return a;
}

// Combo-box lookup by id, used to change the postcode, country and place lists from a test.
QComboBox* liste(QDialog& d, int id)
{
    return ui::findControl<QComboBox>(&d, id);
}

using KlimaDlg2Test = KlimaTest;

// The Polish captions, and eleven postcode entries with the last one preselected, all without any
// message.
TEST_F(KlimaDlg2Test, OpensInPolishOnThePresetPlacesCountryWithAllPostcodes)
{
    Anblick anblick;
    // The callback runs while the dialog is modal. The snapshot must come before Cancel, which
    // ends exec.
    const ui::ScopedModalDriver driver([&](QDialog& d) {
        anblick = sieh(d);
        ui::findControl<QPushButton>(&d, ui::kIdCancel)->click();
    });
    // Cancel makes the chooser give back no place, whatever the preset was.
    EXPECT_EQ(WaehleKlimaortNachPLZStelle(CKVXString(u"80 Gdańsk (PL)"), nullptr), std::nullopt);
    EXPECT_EQ(anblick.titel, QStringLiteral("Wybór miejscowości klimatycznej"));
    EXPECT_EQ(anblick.beschriftungen,
              (QStringList{QStringLiteral("Kraj"), QStringLiteral("Kod pocztowy"),
                           QStringLiteral("wybrana miejscowość"), QStringLiteral("OK"),
                           QStringLiteral("Anuluj"), QStringLiteral("Pomoc")}));
    // Expected postcode entries: "0..." through "9..." at indices 0 to 9, then the entry for all
    // postcodes at index 10.
    QStringList plz;
    for (int z = 0; z < 10; ++z)
        plz << QString::number(z) + QStringLiteral("...");
    plz << QStringLiteral("wszystkie");
    EXPECT_EQ(anblick.plz, plz);
    EXPECT_EQ(anblick.gewaehltePLZ, QStringLiteral("wszystkie"));
    // No message box was raised while opening or cancelling.
    EXPECT_TRUE(messages().records().empty());
}

// Each row presets a place and checks which country and place the chooser opens on, and what OK
// returns.
TEST_F(KlimaDlg2Test, ThePresetPlaceOfItsCountryStaysSelectedAndOkReturnsIt)
{
    const struct
    {
        const char* name;
        std::u16string vorgabe;
        QString land;
        QStringList orte;
        QString gewaehlt;
        // The name handed back, when it is not the one shown.
        std::u16string zurueck = {};
    } rows[] = {
        {"a user place that is not the first of its country", u"80 Gdańsk (PL)", QStringLiteral("Polska"),
         kPolskieOrte, QStringLiteral("80 Gdańsk (PL)")},
        {"a place of another offered country",
         u"Ostsee (D) Resort",
         QStringLiteral("Niemcy"),
         {QStringLiteral("12345 Berlin (D)"), QStringLiteral("Ostsee (D) Resort")},
         QStringLiteral("Ostsee (D) Resort")},
        {"a place without a country code",
         u"Inne miejsce",
         QStringLiteral("pozostałe miejscowości"),
         {QStringLiteral("Inne miejsce")},
         QStringLiteral("Inne miejsce")},
        {"no preset place: the first place of the other places",
         u"",
         QStringLiteral("pozostałe miejscowości"),
         {QStringLiteral("Inne miejsce")},
         QStringLiteral("Inne miejsce")},
        {"a place that no list holds: the library's first place of the country", u"99 Nigdzie (PL)",
         QStringLiteral("Polska"), kPolskieOrte, QStringLiteral("31 Kraków (PL) (bib)"),
         u"31 Kraków (PL)_(bib)"},
    };
    // Every row opens a fresh dialog through WaehleKlimaortNachPLZStelle with its own preset.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Anblick anblick;
        // OK is clicked only after the snapshot, so the returned place is whatever was selected on
        // opening.
        const ui::ScopedModalDriver driver([&](QDialog& d) {
            anblick = sieh(d);
            ui::findControl<QPushButton>(&d, ui::kIdOk)->click();
        });
        const std::optional<CKVXString> ort =
            WaehleKlimaortNachPLZStelle(CKVXString(std::u16string_view(row.vorgabe)), nullptr);
        EXPECT_EQ(anblick.land, row.land);
        EXPECT_EQ(anblick.orte, row.orte);
        EXPECT_EQ(anblick.gewaehlt, row.gewaehlt);
        // Every row opens with some place selected, so OK is enabled in each of them.
        EXPECT_TRUE(anblick.okAktiv);
        // ASSERT_TRUE returns from the whole test, so the rows after a failing row are not run.
        ASSERT_TRUE(ort.has_value());
        // An empty zurueck means the returned name is the one shown. For the library row, "31
        // Kraków (PL) (bib)" is shown but "31 Kraków (PL)_(bib)" is returned.
        EXPECT_EQ(QString::fromStdU16String(ort->m_str),
                  row.zurueck.empty() ? row.gewaehlt : QString::fromStdU16String(row.zurueck));
    }
    // Checked once after all rows: no row raised a message.
    EXPECT_TRUE(messages().records().empty());
}

// Picking a postcode digit keeps only the places whose names start with it and selects the first
// of them. Index 10 brings back every place.
TEST_F(KlimaDlg2Test, ThePostcodeDigitNarrowsTheListAndTakesItsFirstPlace)
{
    const struct
    {
        const char* name;
        int plz;
        QStringList orte;
        QString gewaehlt;
    } rows[] = {
        {"digit 3",
         3,
         {QStringLiteral("30-001 Nowa Huta (PL)"), QStringLiteral("31 Kraków (PL) (bib)"),
          QStringLiteral("32xxx Wieliczka (PL)")},
         QStringLiteral("31 Kraków (PL) (bib)")},
        {"digit 8", 8, {QStringLiteral("80 Gdańsk (PL)")}, QStringLiteral("80 Gdańsk (PL)")},
        {"a digit of no place: nothing to choose", 5, {}, QString()},
        {"all postcodes again", 10, kPolskieOrte, QStringLiteral("31 Kraków (PL) (bib)")},
    };
    // Each row opens its own dialog with Gdańsk preset, so no row inherits the previous row's
    // list.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Anblick anblick;
        const ui::ScopedModalDriver driver([&](QDialog& d) {
            // The list opens on index 10. Qt sends no change signal when the index is set to the
            // current one, so index 9 is selected first to make the next step a real change, even
            // for the row that asks for 10.
            liste(d, vorlage5016::PLZ)->setCurrentIndex(9);
            // The row's digit is also the index: digit d sits at index d and 10 is all postcodes.
            // Digit 3 keeps three places, and Kraków, the library place, is selected even though
            // Nowa Huta is listed before it.
            liste(d, vorlage5016::PLZ)->setCurrentIndex(row.plz);
            anblick = sieh(d);
            ui::findControl<QPushButton>(&d, ui::kIdCancel)->click();
        });
        // Cancel again returns no place, so only the snapshot matters in these rows.
        EXPECT_EQ(WaehleKlimaortNachPLZStelle(CKVXString(u"80 Gdańsk (PL)"), nullptr), std::nullopt);
        EXPECT_EQ(anblick.orte, row.orte);
        EXPECT_EQ(anblick.gewaehlt, row.gewaehlt);
        // OK only with a place to hand back.
        EXPECT_EQ(anblick.okAktiv, !row.orte.isEmpty());
    }
}

// Switching country puts the postcode back to all postcodes and selects the new country's first
// place. The place picked last is what OK returns, not the preset.
TEST_F(KlimaDlg2Test, AnotherCountryResetsThePostcodeAndAnotherSelectionIsWhatOkReturns)
{
    Anblick nachLand;
    const ui::ScopedModalDriver driver([&](QDialog& d) {
        // Digit 8 is set first, so the reset to "wszystkie" that follows is visible.
        liste(d, vorlage5016::PLZ)->setCurrentIndex(8);
        auto* land = liste(d, vorlage5016::Land);
        // The country is picked by its shown text.
        land->setCurrentIndex(land->findText(QStringLiteral("Niemcy")));
        nachLand = sieh(d);
        // The test switches back to Polska and then picks Wieliczka, so OK returns a place that is
        // neither the preset nor the first of its list.
        land->setCurrentIndex(land->findText(QStringLiteral("Polska")));
        auto* orte = liste(d, vorlage5016::Orte);
        orte->setCurrentIndex(orte->findText(QStringLiteral("32xxx Wieliczka (PL)")));
        ui::findControl<QPushButton>(&d, ui::kIdOk)->click();
    });
    const std::optional<CKVXString> ort = WaehleKlimaortNachPLZStelle(CKVXString(u"80 Gdańsk (PL)"), nullptr);
    EXPECT_EQ(nachLand.gewaehltePLZ, QStringLiteral("wszystkie"));
    EXPECT_EQ(nachLand.orte,
              (QStringList{QStringLiteral("12345 Berlin (D)"), QStringLiteral("Ostsee (D) Resort")}));
    EXPECT_EQ(nachLand.gewaehlt, QStringLiteral("12345 Berlin (D)"));
    ASSERT_TRUE(ort.has_value());
    // The returned string is compared as UTF-16 with the entry that was selected.
    EXPECT_EQ(ort->m_str, u"32xxx Wieliczka (PL)");
}

// The dialog is built directly with mode 2, which the chooser function does not offer. Opening it
// raises one message and leaves the place list empty.
TEST_F(KlimaDlg2Test, AnotherModeIsRefusedAndTheDialogOpensEmpty)
{
    // Answers the message raised during opening, since no answer is queued.
    messages().answerAllWithDefault();
    Anblick anblick;
    CKlimaDlg2 dialog(2);
    // The preset is set before exec, so the empty list is not caused by a missing preset.
    dialog.SetOrt(CKVXString(u"80 Gdańsk (PL)"));
    const ui::ScopedModalDriver driver([&](QDialog& d) {
        anblick = sieh(d);
        ui::findControl<QPushButton>(&d, ui::kIdCancel)->click();
    });
    dialog.exec();
    EXPECT_TRUE(anblick.orte.isEmpty());
    // Exactly one message: text id 3162, raised from OnInitDialog.
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].textId, 3162u);
    EXPECT_EQ(messages().records()[0].location, u"CKlimaDlg2::OnInitDialog");
}

// Help asks for a single topic and leaves the dialog open for Cancel.
TEST_F(KlimaDlg2Test, HelpOpensItsTopic)
{
    // Records every help topic requested while it exists.
    const testing_support::RecordingHelp hilfe;
    const ui::ScopedModalDriver driver([&](QDialog& d) {
        // Help is clicked before Cancel, while the dialog is still modal.
        ui::findControl<QPushButton>(&d, ui::kIdHelp)->click();
        ui::findControl<QPushButton>(&d, ui::kIdCancel)->click();
    });
    WaehleKlimaortNachPLZStelle(CKVXString(u"80 Gdańsk (PL)"), nullptr);
    // Exactly one request, for "dlgklima2".
    EXPECT_EQ(hilfe.topics, std::vector<std::u16string>{u"dlgklima2"});
}

} // namespace

} // namespace KlimaDlg2_test
