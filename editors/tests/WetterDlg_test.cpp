// SPDX-License-Identifier: GPL-3.0-or-later
// The weather-data editor driven offscreen over a user database and a library
// on disk: what it shows, how typed days reach their class, what a new place
// holds, the questions before changes are stored or dropped, and what reaches
// the disk.
#include "editors/WetterDlg.h"
#include "ui/data_exchange.h"
#include "ui/modal.h"
#include "ui/name_lists.h"
#include "ui/testing/recording_help.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_162.h"
#include "windows/testing/klima_testing.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <string>
#include <vector>

namespace WetterDlg_test {

namespace {

using klima_testing::KlimaTest;
using klima_testing::messages;
using testing_support::meldungen;
namespace msg = platform::msg;

// 63 day values as the editor stores them: "%.2f" each with "#".
std::u16string tageText(const std::vector<std::pair<int, float>>& werte)
{
    // The array starts as zeros and only the listed indexes are set; each value is written with
    // "%.2f#". For example, {{0, 0.5f}} gives "0.50#" followed by 62 "0.00#" entries. The output
    // is plain ASCII, so each char widens to one char16_t.
    std::array<float, 63> tage{};
    for (const auto& [i, w] : werte)
        tage[static_cast<std::size_t>(i)] = w;
    std::string s;
    for (const float t : tage) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.2f#", static_cast<double>(t));
        s += buf;
    }
    return std::u16string(s.begin(), s.end());
}

// Thirty numbers: the classes -17 °C to +12 °C, 1 to 30.
std::u16string dreissig()
{
    // Gives "1.0#2.0#" through "30.0#": thirty values with one decimal, fewer than the 63 that
    // tageText writes.
    std::u16string s;
    for (int i = 1; i <= 30; ++i)
        s += QString::number(i).toStdU16String() + u".0#";
    return s;
}

// Kraków's only nonzero value is 1.0, in class 40.
std::u16string bibliothek()
{
    return u"[BiboInfo]\nVersion=1.00\n"
           u"[Laender]\nLand1=22#Polska#PL\nLand2=1#Niemcy#D\n"
           u"[Wetterorte]\nWOrt1=31 Kraków (PL)_(bib)\n"
           u"[Wetterdaten]\n31 Kraków (PL)_(bib)=" +
           tageText({{40, 1.0f}}) + u"\n31 Kraków (PL)_(bib)anz=1\n";
}

// Nowa Huta has 0.5 in class 0, 12.25 in class 50 and 3.0 in class 62. Gdańsk holds the short list
// of thirty, and Berlin has 7.0 in class 45.
std::u16string benutzer()
{
    return u"[Wetterorte]\n"
           u"WOrt1=30-001 Nowa Huta (PL)\n"
           u"WOrt2=80 Gdańsk (PL)\n"
           u"WOrt3=12345 Berlin (D)\n"
           u"[Wetterdaten]\n"
           u"30-001 Nowa Huta (PL)=" +
           tageText({{0, 0.5f}, {50, 12.25f}, {62, 3.0f}}) +
           u"\n30-001 Nowa Huta (PL)anz=1\n"
           u"80 Gdańsk (PL)=" +
           dreissig() +
           u"\n80 Gdańsk (PL)anz=1\n"
           u"12345 Berlin (D)=" +
           tageText({{45, 7.0f}}) + u"\n12345 Berlin (D)anz=1\n";
}

constexpr const char16_t* kNowaHuta = u"30-001 Nowa Huta (PL)";

class WetterDlgTest : public KlimaTest
{
protected:
    // The user database text comes first, then the library text.
    WetterDlgTest() : KlimaTest(benutzer(), bibliothek()) {}

    // The driver must exist before exec, because exec blocks until the steps close the dialog. The
    // result of exec is returned for tests that check how the dialog ended.
    int laufe(const std::function<void(QDialog&)>& schritte)
    {
        const ui::ScopedModalDriver driver([&](QDialog& d) { schritte(d); });
        CWetterDlg dialog;
        return dialog.exec();
    }
    static QComboBox* liste(QDialog& d, int id) { return ui::findControl<QComboBox>(&d, id); }
    // There is one day field; it shows the value of whichever class the class list has selected.
    static QLineEdit* tage(QDialog& d) { return ui::findControl<QLineEdit>(&d, vorlage162::Tage); }
    // click() emits the button's signals as a user's click would, so the dialog runs its own
    // handling.
    static void klick(QDialog& d, int id) { ui::findControl<QPushButton>(&d, id)->click(); }
    // Chooses the entry that shows the text or stands for the name.
    static void waehle(QComboBox* box, const QString& text)
    {
        int stelle = box->findText(text, Qt::MatchExactly);
        // The library place is shown with a blank but named with "_(bib)"; only the name lookup
        // finds it by that name.
        if (stelle < 0)
            stelle = ui::findName(*box, text);
        // A failed ASSERT returns from this helper only and leaves the selection unchanged.
        ASSERT_GE(stelle, 0) << text.toStdString();
        box->setCurrentIndex(stelle);
    }
    // The expected question about unsaved changes: the text CKVXString::Format makes from 3301 and
    // the place name.
    static std::u16string frage(const char16_t* ort)
    {
        CKVXString t;
        t.Format(3301u, CKVXString(ort));
        return t.m_str;
    }
};

TEST_F(WetterDlgTest, OpensOnTheDefaultCountryWithItsFirstPlaceAndTheColdestClass)
{
    QStringList orte;
    QStringList plz;
    QString ort;
    QString klasse;
    QString klasseDanach;
    bool buddy = false;
    QString wert;
    int klassen = 0;
    laufe([&](QDialog& d) {
        for (int i = 0; i < liste(d, vorlage162::Ort)->count(); ++i)
            orte << liste(d, vorlage162::Ort)->itemText(i);
        for (int i = 0; i < liste(d, vorlage162::PLZ)->count(); ++i)
            plz << liste(d, vorlage162::PLZ)->itemText(i);
        ort = liste(d, vorlage162::Ort)->currentText();
        klasse = liste(d, vorlage162::Klasse)->currentText();
        klassen = liste(d, vorlage162::Klasse)->count();
        // Checks that the class label's buddy is the class list itself.
        buddy = ui::findControl<QLabel>(&d, vorlage162::KlasseLabel)->buddy() == liste(d, vorlage162::Klasse);
        waehle(liste(d, vorlage162::Ort), QString::fromStdU16String(kNowaHuta));
        // Read after switching place, to show that the class selected stays at the first entry.
        klasseDanach = liste(d, vorlage162::Klasse)->currentText();
        wert = tage(d)->text();
        // Browsing through places and classes changes nothing.
        waehle(liste(d, vorlage162::Ort), QStringLiteral("80 Gdańsk (PL)"));
        // Browsing to class 40 and then cancelling must not ask a question.
        liste(d, vorlage162::Klasse)->setCurrentIndex(40);
        klick(d, ui::kIdCancel);
    });
    EXPECT_EQ(orte, (QStringList{QStringLiteral("30-001 Nowa Huta (PL)"),
                                 QStringLiteral("31 Kraków (PL) (bib)"), QStringLiteral("80 Gdańsk (PL)")}));
    EXPECT_EQ(plz.size(), 11);
    EXPECT_EQ(plz.count(QStringLiteral("wszystkie")), 1);
    EXPECT_EQ(plz.back(), QStringLiteral("wszystkie"));
    // The library's place comes first in the data: it is the one loaded,
    // shown with a blank for its joint.
    EXPECT_EQ(ort, QStringLiteral("31 Kraków (PL) (bib)"));
    // The class list has 63 entries and opens on the first one, "-50 °C". Index i stands for i -
    // 50 °C, so 62 is +12 °C.
    EXPECT_EQ(klasse, QStringLiteral("-50 °C"));
    EXPECT_EQ(klasseDanach, QStringLiteral("-50 °C"));
    EXPECT_EQ(klassen, 63);
    EXPECT_TRUE(buddy) << "the label's access key leads to the class list";
    // Compared as a number, since the display may differ from the stored "0.50".
    EXPECT_EQ(wert.toDouble(), 0.5);
    EXPECT_TRUE(meldungen().empty());
}

TEST_F(WetterDlgTest, TypedDaysStayWithTheirClassAndOKStoresTheSixtyThreeValues)
{
    QString inKlasse0;
    QString inKlasse50;
    int geschrieben = -1;
    const int ende = laufe([&](QDialog& d) {
        waehle(liste(d, vorlage162::Ort), QString::fromStdU16String(kNowaHuta));
        // Class 0 is still selected, so the 4.5 belongs to it.
        tage(d)->setText(QStringLiteral("4.5"));
        // Class 50 shows its stored 12.25. Coming back to class 0 shows the typed 4.5, so the
        // value left behind in class 0 was kept.
        liste(d, vorlage162::Klasse)->setCurrentIndex(50);
        inKlasse50 = tage(d)->text();
        liste(d, vorlage162::Klasse)->setCurrentIndex(0);
        inKlasse0 = tage(d)->text();
        // The 9 typed into class 62 is stored by OK without the class being left first.
        liste(d, vorlage162::Klasse)->setCurrentIndex(62);
        tage(d)->setText(QStringLiteral("9"));
        // Made after the edits, so only the writes caused by OK are counted.
        const klima_testing::Schreibvorgaenge schreibvorgaenge;
        klick(d, ui::kIdOk);
        geschrieben = schreibvorgaenge.anzahl;
    });
    EXPECT_EQ(ende, ui::kEndOk);
    EXPECT_EQ(inKlasse50.toDouble(), 12.25);
    EXPECT_EQ(inKlasse0.toDouble(), 4.5);
    // Only classes 0 and 62 change; class 50 keeps 12.25.
    EXPECT_EQ(naDysku(u"Wetterdaten", kNowaHuta), tageText({{0, 4.5f}, {50, 12.25f}, {62, 9.0f}}));
    EXPECT_EQ(naDysku(u"Wetterdaten", std::u16string(kNowaHuta) + u"anz"), u"1");
    EXPECT_EQ(geschrieben, 1) << "the values and the display flag are one write";
    EXPECT_TRUE(meldungen().empty());
}

TEST_F(WetterDlgTest, ALibraryPlaceShowsTheNoteInPlaceOfItsValues)
{
    const struct
    {
        const char* name;
        QString ort;
        bool bibo;
    } rows[] = {
        {"library place", QStringLiteral("31 Kraków (PL)_(bib)"), true},
        {"user place", QStringLiteral("80 Gdańsk (PL)"), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        bool klasseSichtbar = row.bibo;
        bool tageSichtbar = row.bibo;
        bool hinweis = !row.bibo;
        // Starts true so that steps which never ran fail EXPECT_FALSE; the note is expected to be
        // hidden for both rows.
        bool nieZmienne = true;
        laufe([&](QDialog& d) {
            waehle(liste(d, vorlage162::Ort), row.ort);
            klasseSichtbar = liste(d, vorlage162::Klasse)->isVisibleTo(&d);
            tageSichtbar = tage(d)->isVisibleTo(&d);
            hinweis = ui::findControl(&d, vorlage162::Bibo)->isVisibleTo(&d);
            nieZmienne = ui::findControl(&d, vorlage162::NichtAenderbar)->isVisibleTo(&d);
            klick(d, ui::kIdCancel);
        });
        EXPECT_EQ(klasseSichtbar, !row.bibo);
        EXPECT_EQ(tageSichtbar, !row.bibo);
        EXPECT_EQ(hinweis, row.bibo);
        EXPECT_FALSE(nieZmienne);
    }
}

TEST_F(WetterDlgTest, AShortStoredListFillsTheWarmEnd)
{
    QString minus18;
    QString minus17;
    QString plus12;
    laufe([&](QDialog& d) {
        waehle(liste(d, vorlage162::Ort), QStringLiteral("80 Gdańsk (PL)"));
        // Gdańsk's thirty values fill classes 33 to 62. Class 32 (-18 °C) stays 0, class 33 (-17
        // °C) gets 1 and class 62 (+12 °C) gets 30.
        liste(d, vorlage162::Klasse)->setCurrentIndex(32);
        minus18 = tage(d)->text();
        liste(d, vorlage162::Klasse)->setCurrentIndex(33);
        minus17 = tage(d)->text();
        liste(d, vorlage162::Klasse)->setCurrentIndex(62);
        plus12 = tage(d)->text();
        klick(d, ui::kIdCancel);
    });
    EXPECT_EQ(minus18.toDouble(), 0.0);
    EXPECT_EQ(minus17.toDouble(), 1.0);
    EXPECT_EQ(plus12.toDouble(), 30.0);
}

TEST_F(WetterDlgTest, ChangingCountryOrPostcodeAsksBeforeEditsAreStoredOrDropped)
{
    // The values Nowa Huta holds before any edit, and after the 7 typed into class 0 is stored.
    const std::u16string vorher = tageText({{0, 0.5f}, {50, 12.25f}, {62, 3.0f}});
    const std::u16string geaendert = tageText({{0, 7.0f}, {50, 12.25f}, {62, 3.0f}});
    // Yes and No rows leave tageDanach empty, which skips the field and filter checks for them.
    const struct
    {
        const char* name;
        bool land;
        int antwort;
        std::u16string aufDisk;
        QString ortDanach;
        QString tageDanach;
    } rows[] = {
        {"country, Yes stores", true, msg::AnswerYes, geaendert, QStringLiteral("12345 Berlin (D)"), {}},
        {"country, No drops", true, msg::AnswerNo, vorher, QStringLiteral("12345 Berlin (D)"), {}},
        {"country, Cancel stays", true, msg::AnswerCancel, vorher, QString::fromStdU16String(kNowaHuta),
         QStringLiteral("7")},
        {"postcode, Yes stores", false, msg::AnswerYes, geaendert, QStringLiteral("80 Gdańsk (PL)"), {}},
        {"postcode, No drops", false, msg::AnswerNo, vorher, QStringLiteral("80 Gdańsk (PL)"), {}},
        {"postcode, Cancel stays", false, msg::AnswerCancel, vorher, QString::fromStdU16String(kNowaHuta),
         QStringLiteral("7")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        frischeDaten();
        messages().answer(row.antwort);
        QString ort;
        QString wert;
        QString filter;
        laufe([&](QDialog& d) {
            waehle(liste(d, vorlage162::Ort), QString::fromStdU16String(kNowaHuta));
            // The 7 goes to class 0, the class the dialog opens on.
            tage(d)->setText(QStringLiteral("7"));
            if (row.land)
                waehle(liste(d, vorlage162::Land), QStringLiteral("Niemcy"));
            else
                liste(d, vorlage162::PLZ)->setCurrentIndex(8);
            ort = liste(d, vorlage162::Ort)->currentText();
            wert = tage(d)->text();
            // After Cancel the changed list must be back on its earlier entry: Polska, or
            // "wszystkie" for the postcode.
            filter = row.land ? liste(d, vorlage162::Land)->currentText()
                              : liste(d, vorlage162::PLZ)->currentText();
            // Leaves without a further question: nothing is left to ask about.
            if (row.antwort == msg::AnswerCancel)
                messages().answer(msg::AnswerNo);
            klick(d, ui::kIdCancel);
        });
        // at() throws if nothing was recorded, which fails the test.
        EXPECT_EQ(frage(kNowaHuta), meldungen().at(0));
        EXPECT_EQ(ort, row.ortDanach);
        if (!row.tageDanach.isEmpty()) {
            EXPECT_EQ(wert, row.tageDanach);
            EXPECT_EQ(filter, row.land ? QStringLiteral("Polska") : QStringLiteral("wszystkie"));
        }
        EXPECT_EQ(naDysku(u"Wetterdaten", kNowaHuta), row.aufDisk);
    }
}

TEST_F(WetterDlgTest, ANewPlaceIsStoredAtOnceWithZerosAndListedUnderItsCountry)
{
    const std::u16string neu = u"10 Nowe (PL)";
    messages().answerName(neu);
    QString ort;
    QString land;
    QString wert;
    bool gelistet = false;
    int geschrieben = -1;
    laufe([&](QDialog& d) {
        waehle(liste(d, vorlage162::Land), QStringLiteral("Niemcy"));
        {
            // The counter lives only in this block, so only the writes made by clicking New are
            // counted.
            const klima_testing::Schreibvorgaenge schreibvorgaenge;
            klick(d, vorlage162::Neu);
            geschrieben = schreibvorgaenge.anzahl;
        }
        ort = liste(d, vorlage162::Ort)->currentText();
        land = liste(d, vorlage162::Land)->currentText();
        wert = tage(d)->text();
        // The new place must be an entry in the place list, not only the text shown.
        gelistet = liste(d, vorlage162::Ort)->findText(QString::fromStdU16String(neu)) >= 0;
        klick(d, ui::kIdCancel);
    });
    EXPECT_EQ(ort, QString::fromStdU16String(neu));
    EXPECT_EQ(land, QStringLiteral("Polska"));
    EXPECT_EQ(wert.toDouble(), 0.0);
    EXPECT_TRUE(gelistet);
    // A new place gets all 63 classes as "0.00#".
    EXPECT_EQ(naDysku(u"Wetterdaten", neu), tageText({}));
    EXPECT_EQ(naDysku(u"Wetterdaten", neu + u"anz"), u"1");
    EXPECT_EQ(naDysku(u"Wetterorte", u"WOrt4"), neu);
    EXPECT_EQ(geschrieben, 1) << "the new place and its zeros are one write";
    EXPECT_TRUE(meldungen().empty());
}

// A name without a country code takes the code of the country shown, so the
// new place is listed where it was created.
TEST_F(WetterDlgTest, ANewPlaceWithoutCountryCodeTakesTheCountryShown)
{
    // The name carries no country code in brackets.
    messages().answerName(std::u16string(u"Wieliczka 32-020"));
    QString ort;
    QString land;
    laufe([&](QDialog& d) {
        klick(d, vorlage162::Neu);
        ort = liste(d, vorlage162::Ort)->currentText();
        land = liste(d, vorlage162::Land)->currentText();
        klick(d, ui::kIdCancel);
    });
    // " (PL)" is appended from Polska, the country shown when the dialog opens, and the place is
    // listed as WOrt4.
    EXPECT_EQ(ort, QStringLiteral("Wieliczka 32-020 (PL)"));
    EXPECT_EQ(land, QStringLiteral("Polska"));
    EXPECT_EQ(naDysku(u"Wetterorte", u"WOrt4"), u"Wieliczka 32-020 (PL)");
    EXPECT_EQ(naDysku(u"Wetterdaten", u"Wieliczka 32-020 (PL)anz"), u"1");
    EXPECT_TRUE(meldungen().empty());
}

TEST_F(WetterDlgTest, ANewNameThatRunsIntoAnotherPlacesKeysIsRefused)
{
    // A place with this name would have a data key that is the same as Nowa Huta's anz key.
    const std::u16string kolidiert = std::u16string(kNowaHuta) + u"anz";
    messages().answerName(kolidiert);
    // Ok answers the refusal message, which names the new name and Nowa Huta.
    messages().answer(msg::AnswerOk);
    const int ende = laufe([&](QDialog& d) {
        klick(d, vorlage162::Neu);
        klick(d, ui::kIdCancel);
    });
    EXPECT_EQ(ende, ui::kEndCancel);
    ASSERT_EQ(meldungen().size(), 1u);
    CKVXString erwartet;
    erwartet.Format(7762u, CKVXString(kolidiert), CKVXString(kNowaHuta));
    EXPECT_EQ(meldungen()[0], erwartet.m_str);
    // "<missing>" is what naDysku gives for a key that is not on disk here: no place was added.
    EXPECT_EQ(naDysku(u"Wetterorte", u"WOrt4"), u"<missing>");
    // Nowa Huta's anz entry is still the 1 from benutzer().
    EXPECT_EQ(naDysku(u"Wetterdaten", std::u16string(kNowaHuta) + u"anz"), u"1");
}

// The days are stored with two decimals: a value outside 0 to 250 gets the
// range message, one inside it that the text would not give back the message
// that names the two decimals, and nothing is stored.
TEST_F(WetterDlgTest, DaysOutOfRangeOrLostInTheFileAreRefusedAndNothingIsStored)
{
    const QString bereich = ui::exchange_text::numberRange(0.0, 250.0);
    const QString stellen = ui::exchange_text::numberDecimals(0.0, 250.0, 2);
    const std::pair<const char*, QString> faelle[] = {
        {"300", bereich}, {"-0.5", bereich}, {"12.345", stellen}, {"1e-30", stellen}, {"1e38", bereich}};
    for (const auto& [wert, meldung] : faelle) {
        SCOPED_TRACE(wert);
        frischeDaten();
        bool offen = false;
        // Ok answers the refusal on OK, and No answers the question on Cancel.
        messages().answer(msg::AnswerOk);
        messages().answer(msg::AnswerNo);
        laufe([&](QDialog& d) {
            waehle(liste(d, vorlage162::Ort), QString::fromStdU16String(kNowaHuta));
            tage(d)->setText(QString::fromLatin1(wert));
            klick(d, ui::kIdOk);
            // The dialog is still visible right after OK, which shows that OK was refused.
            offen = d.isVisible();
            klick(d, ui::kIdCancel);
        });
        EXPECT_TRUE(offen);
        // The standard message on OK, then the question on Cancel, answered No.
        ASSERT_EQ(meldungen().size(), 2u);
        EXPECT_EQ(meldungen()[0], meldung.toStdU16String());
        EXPECT_EQ(meldungen()[1], frage(kNowaHuta));
        // Nowa Huta's values on disk are as in benutzer().
        EXPECT_EQ(naDysku(u"Wetterdaten", kNowaHuta), tageText({{0, 0.5f}, {50, 12.25f}, {62, 3.0f}}));
    }
}

TEST_F(WetterDlgTest, HelpOpensItsTopic)
{
    std::vector<std::u16string> themen;
    // The driver is built here rather than through laufe, so the help recorder can be set up after
    // the dialog and before exec.
    const ui::ScopedModalDriver driver([&](QDialog& d) {
        klick(d, ui::kIdHelp);
        klick(d, ui::kIdCancel);
    });
    CWetterDlg dialog;
    const testing_support::RecordingHelp hilfeDienst([&](std::u16string_view t) { themen.emplace_back(t); });
    dialog.exec();
    // Help was asked for once, with the topic "dlgwetter".
    EXPECT_EQ(themen, std::vector<std::u16string>{u"dlgwetter"});
}

} // namespace

} // namespace WetterDlg_test
