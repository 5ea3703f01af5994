// SPDX-License-Identifier: GPL-3.0-or-later
// The climate-place chooser over a user database and a library on disk: the
// preset place is the selected one, the country and postcode narrow the list,
// and OK hands back the selected place.
#include "ui/modal.h"
#include "ui/testing/recording_help.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_2421.h"
#include "windows/KlimaDlg3.h"
#include "windows/testing/klima_testing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QValidator>

#include <filesystem>
#include <string>
#include <vector>

namespace KlimaDlg3_test {

namespace {

using klima_testing::KlimaTest;
using klima_testing::messages;

// Snapshot of the chooser at one moment, taken inside the modal driver so that the test can check
// it after the dialog has closed. The snapshot holds the country shown, every list entry in list
// order, the selected entry's text (empty when nothing is selected) and whether the button with id
// 1 can be clicked.
struct Anblick
{
    QString land;
    QStringList orte;
    QString gewaehlt;
    bool okAktiv = false;
};

// Finds each control by its template id and copies its state. When several entries are selected,
// only the first counts.
Anblick sieh(QDialog& d)
{
    Anblick a;
    a.land = ui::findControl<QComboBox>(&d, vorlage2421::Land)->currentText();
    auto* liste = ui::findControl<QListWidget>(&d, vorlage2421::Orte);
    for (int i = 0; i < liste->count(); ++i)
        a.orte << liste->item(i)->text();
    const QList<QListWidgetItem*> gewaehlt = liste->selectedItems();
    a.gewaehlt = gewaehlt.isEmpty() ? QString() : gewaehlt.first()->text();
    a.okAktiv = ui::findControl<QPushButton>(&d, 1)->isEnabled();
    return a;
}

using KlimaDlg3Test = KlimaTest;

// Each row presets a place, records what the chooser shows and clicks OK (id 1). The test then
// checks both the view and the place that WaehleKlimaort hands back.
TEST_F(KlimaDlg3Test, OpensOnThePresetPlacesCountryWithThatPlaceSelectedAndOkReturnsIt)
{
    // vorgabe is the preset handed in. land, orte and gewaehlt are what the chooser shows for it,
    // and zurueck is set only where the returned name differs from the shown one.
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
        {"a user place that is not the first of its country",
         u"80 Gdańsk (PL)",
         QStringLiteral("Polska"),
         {QStringLiteral("30-001 Nowa Huta (PL)"), QStringLiteral("31 Kraków (PL) (bib)"),
          QStringLiteral("32xxx Wieliczka (PL)"), QStringLiteral("80 Gdańsk (PL)")},
         QStringLiteral("80 Gdańsk (PL)")},
        {"a place of another offered country",
         u"12345 Berlin (D)",
         QStringLiteral("Niemcy"),
         {QStringLiteral("12345 Berlin (D)"), QStringLiteral("Ostsee (D) Resort")},
         QStringLiteral("12345 Berlin (D)")},
        {"a place without a country code",
         u"Inne miejsce",
         QStringLiteral("pozostałe miejscowości"),
         {QStringLiteral("Inne miejsce")},
         QStringLiteral("Inne miejsce")},
        {"a place that no list holds: the first of the country's list",
         u"99 Nigdzie (PL)",
         QStringLiteral("Polska"),
         {QStringLiteral("30-001 Nowa Huta (PL)"), QStringLiteral("31 Kraków (PL) (bib)"),
          QStringLiteral("32xxx Wieliczka (PL)"), QStringLiteral("80 Gdańsk (PL)")},
         QStringLiteral("31 Kraków (PL) (bib)"),
         u"31 Kraków (PL)_(bib)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Anblick anblick;
        // The driver is set up before the call, so its callback gets the dialog that
        // WaehleKlimaort opens. Because the callback captures by reference, anblick is filled
        // before the call returns.
        const ui::ScopedModalDriver driver([&](QDialog& d) {
            anblick = sieh(d);
            ui::findControl<QPushButton>(&d, 1)->click();
        });
        const std::optional<CKVXString> ort =
            WaehleKlimaort(CKVXString(std::u16string_view(row.vorgabe)), nullptr);
        EXPECT_EQ(anblick.land, row.land);
        EXPECT_EQ(anblick.orte, row.orte);
        EXPECT_EQ(anblick.gewaehlt, row.gewaehlt);
        EXPECT_TRUE(anblick.okAktiv);
        ASSERT_TRUE(ort.has_value());
        // The expected name is zurueck when it is set, else the shown selection. For example, "99
        // Nigdzie (PL)" is in no list, so the first Polish entry "31 Kraków (PL) (bib)" is
        // selected, and it comes back as "31 Kraków (PL)_(bib)", with the blank before the marker
        // joined by an underscore.
        EXPECT_EQ(QString::fromStdU16String(ort->m_str),
                  row.zurueck.empty() ? row.gewaehlt : QString::fromStdU16String(row.zurueck));
    }
    // Checked once after all rows: none of the presets, not even the unknown one, made the chooser
    // show a message.
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(KlimaDlg3Test, ATypedPostcodeKeepsThePlacesOfItsAreaWithLongPostcodes)
{
    // Each row's postcode is matched against the part of the place name before the place. "3"
    // keeps "30-001" and "32xxx" but drops "31 Kraków", whose postcode has only two characters.
    // "32123" falls in the 32xxx area, and "30001" or "30-001" both find "30-001 Nowa Huta", so
    // the dash does not matter for matching.
    const struct
    {
        const char* name;
        QString plz;
        QStringList orte;
    } rows[] = {
        {"first digit 3: postcodes of more than three characters only",
         QStringLiteral("3"),
         {QStringLiteral("30-001 Nowa Huta (PL)"), QStringLiteral("32xxx Wieliczka (PL)")}},
        {"a whole postcode of the 32xxx area",
         QStringLiteral("32123"),
         {QStringLiteral("32xxx Wieliczka (PL)")}},
        {"a whole postcode typed without its dash finds the place named with it",
         QStringLiteral("30001"),
         {QStringLiteral("30-001 Nowa Huta (PL)")}},
        {"and typed with it", QStringLiteral("30-001"), {QStringLiteral("30-001 Nowa Huta (PL)")}},
        {"a postcode of no place", QStringLiteral("5"), {}},
        {"cleared again: every place of the country",
         QString(),
         {QStringLiteral("30-001 Nowa Huta (PL)"), QStringLiteral("31 Kraków (PL) (bib)"),
          QStringLiteral("32xxx Wieliczka (PL)"), QStringLiteral("80 Gdańsk (PL)")}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Anblick anblick;
        const ui::ScopedModalDriver driver([&](QDialog& d) {
            auto* plz = ui::findControl<QLineEdit>(&d, vorlage2421::PLZ);
            // "9" matches no place, so each row's text is set on top of an emptied list. The last
            // row then shows that clearing the field brings back the whole country rather than an
            // untouched start.
            plz->setText(QStringLiteral("9"));
            plz->setText(row.plz);
            anblick = sieh(d);
            // Cancel, so that WaehleKlimaort returns nothing, as the next line checks.
            ui::findControl<QPushButton>(&d, 2)->click();
        });
        EXPECT_EQ(WaehleKlimaort(CKVXString(u"80 Gdańsk (PL)"), nullptr), std::nullopt);
        EXPECT_EQ(anblick.orte, row.orte);
        // OK only with a place to hand back.
        EXPECT_EQ(anblick.okAktiv, !row.orte.isEmpty());
        // A selection exists exactly when the filtered list has entries.
        EXPECT_EQ(anblick.gewaehlt.isEmpty(), row.orte.isEmpty());
    }
}

// Checks the edit's validator directly with text and caret, rather than typing keys. The rows pin
// the form NN-NNN or five digits. A text typed only up to the dash already counts as Acceptable,
// while a dash in any other place or a letter does not.
TEST_F(KlimaDlg3Test, ThePostcodeEditTakesAPolishPostcodeWithItsDash)
{
    const struct
    {
        const char* name;
        QString text;
        bool angenommen;
    } rows[] = {
        {"five digits", QStringLiteral("32020"), true},
        {"the dash after the second digit", QStringLiteral("32-020"), true},
        {"a part typed so far", QStringLiteral("32-"), true},
        {"a dash elsewhere", QStringLiteral("320-20"), false},
        {"a letter", QStringLiteral("3a"), false},
    };
    const ui::ScopedModalDriver driver([&](QDialog& d) {
        auto* plz = ui::findControl<QLineEdit>(&d, vorlage2421::PLZ);
        ASSERT_NE(plz->validator(), nullptr);
        for (const auto& row : rows) {
            SCOPED_TRACE(row.name);
            QString text = row.text;
            // The caret stands at the end of the text, as it would after typing it.
            int stelle = static_cast<int>(text.size());
            EXPECT_EQ(plz->validator()->validate(text, stelle) == QValidator::Acceptable, row.angenommen);
            // At least six characters leave room for a whole postcode with its dash, such as
            // "32-020".
            EXPECT_GE(plz->maxLength(), 6);
        }
        ui::findControl<QPushButton>(&d, 2)->click();
    });
    // The result is not needed; the call only opens the dialog for the driver.
    WaehleKlimaort(CKVXString(u"80 Gdańsk (PL)"), nullptr);
}

TEST_F(KlimaDlg3Test, PlacesAreListedInPolishOrder)
{
    // Loads a user database of Polish place names before the chooser opens. The preset below picks
    // Polska, so the list shows those names.
    frischeDaten(klima_testing::kBenutzerPolnisch);
    Anblick anblick;
    const ui::ScopedModalDriver driver([&](QDialog& d) {
        anblick = sieh(d);
        ui::findControl<QPushButton>(&d, 2)->click();
    });
    WaehleKlimaort(CKVXString(u"Łódź 90xxx (PL)"), nullptr);
    QStringList erwartet;
    for (const auto& ort : klima_testing::kPolnischSortiert)
        erwartet << QString::fromStdU16String(ort);
    // The list must match kPolnischSortiert entry by entry, so both the set of names and their
    // order count.
    EXPECT_EQ(anblick.orte, erwartet);
}

TEST_F(KlimaDlg3Test, AnotherCountryAndAnotherSelectionAreWhatOkReturns)
{
    const ui::ScopedModalDriver driver([&](QDialog& d) {
        auto* land = ui::findControl<QComboBox>(&d, vorlage2421::Land);
        // Niemcy is a country offered by the fixture's data, and the first test shows two places
        // for it.
        land->setCurrentIndex(land->findText(QStringLiteral("Niemcy")));
        auto* liste = ui::findControl<QListWidget>(&d, vorlage2421::Orte);
        // Two entries show that the country change refilled the list.
        ASSERT_EQ(liste->count(), 2);
        land->setCurrentIndex(land->findText(QStringLiteral("Polska")));
        // findItems must find the entry in Polska's refilled list, or first() would have nothing
        // to return.
        liste->setCurrentItem(
            liste->findItems(QStringLiteral("32xxx Wieliczka (PL)"), Qt::MatchExactly).first());
        ui::findControl<QPushButton>(&d, 1)->click();
    });
    const std::optional<CKVXString> ort = WaehleKlimaort(CKVXString(u"80 Gdańsk (PL)"), nullptr);
    ASSERT_TRUE(ort.has_value());
    // OK hands back the entry selected at that moment, not the preset Gdańsk the dialog opened on.
    EXPECT_EQ(ort->m_str, u"32xxx Wieliczka (PL)");
}

// The chooser over the library the program ships, on a fresh start.
class KlimaDlg3BibliothekTest : public KlimaTest
{
protected:
    // The library is read as text from muldrexpol.bib in the build's bin directory, so the rows
    // below depend on that file's place areas.
    KlimaDlg3BibliothekTest()
        : KlimaTest(u"",
                    testing_support::textOnDisk(std::filesystem::path(MULDREX_BIN_DIR) / "muldrexpol.bib"))
    {}
};

// A city's postcodes, and those of the towns around it, find the city's
// place: the library names a place for each of their postcode areas.
TEST_F(KlimaDlg3BibliothekTest, APostcodeOfACityOrOfTheTownsAroundItFindsTheCity)
{
    // Each postcode keeps exactly one library place, the one whose area covers it. For example,
    // "62-002" falls in the three-digit area "Poznań 620xx", while "61-131" falls in "Poznań
    // 61xxx".
    const struct
    {
        const char* name;
        QString plz;
        QStringList orte;
    } rows[] = {
        {"Poznań, Stare Miasto", QStringLiteral("61-131"), {QStringLiteral("Poznań 61xxx (PL) (bib)")}},
        {"Poznań, Łazarz", QStringLiteral("60-101"), {QStringLiteral("Poznań 60xxx (PL) (bib)")}},
        {"Suchy Las, beside Poznań", QStringLiteral("62-002"), {QStringLiteral("Poznań 620xx (PL) (bib)")}},
        {"Warszawa, Ursus", QStringLiteral("02-495"), {QStringLiteral("Warszawa 02xxx (PL) (bib)")}},
        {"Piaseczno, beside Warszawa",
         QStringLiteral("05-500"),
         {QStringLiteral("Warszawa 05xxx (PL) (bib)")}},
        {"Gdynia, beside Gdańsk", QStringLiteral("81-300"), {QStringLiteral("Gdańsk 81xxx (PL) (bib)")}},
        {"Wrocław, Krzyki", QStringLiteral("53-611"), {QStringLiteral("Wrocław 53xxx (PL) (bib)")}},
        {"Bydgoszcz, one area only",
         QStringLiteral("85-009"),
         {QStringLiteral("Bydgoszcz 85xxx (PL) (bib)")}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Anblick anblick;
        const ui::ScopedModalDriver driver([&](QDialog& d) {
            // Each row opens a fresh dialog with an empty postcode, so there is no need to type
            // over an earlier filter first.
            ui::findControl<QLineEdit>(&d, vorlage2421::PLZ)->setText(row.plz);
            anblick = sieh(d);
            ui::findControl<QPushButton>(&d, 2)->click();
        });
        // The preset carries the library marker joined with an underscore. It puts Polska in the
        // country box, and the Cancel makes the result irrelevant.
        WaehleKlimaort(CKVXString(u"Warszawa (PL)_(bib)"), nullptr);
        EXPECT_EQ(anblick.land, QStringLiteral("Polska"));
        EXPECT_EQ(anblick.orte, row.orte);
    }
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(KlimaDlg3Test, HelpOpensItsTopic)
{
    const testing_support::RecordingHelp hilfe;
    const ui::ScopedModalDriver driver([&](QDialog& d) {
        // 57670 is the help button. RecordingHelp keeps the topic it asks for instead of opening
        // help, and Cancel then closes the chooser.
        ui::findControl<QPushButton>(&d, 57670)->click();
        ui::findControl<QPushButton>(&d, 2)->click();
    });
    WaehleKlimaort(CKVXString(u"80 Gdańsk (PL)"), nullptr);
    EXPECT_EQ(hilfe.topics, std::vector<std::u16string>{u"dlgklima3"});
}

} // namespace

} // namespace KlimaDlg3_test
