// SPDX-License-Identifier: GPL-3.0-or-later
// The place editor driven offscreen over a user database and a library on
// disk: what it shows, what a new place holds and when it is stored, the
// questions before changes are stored or dropped, and what reaches the disk.
#include "editors/KlimaDlg.h"
#include "platform/os/testing/file_bytes.h"
#include "platform/os/testing/file_size_limit.h"
#include "ui/data_exchange.h"
#include "ui/modal.h"
#include "ui/name_lists.h"
#include "ui/testing/recording_help.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_133.h"
#include "windows/testing/klima_testing.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace KlimaDlg_test {

namespace {

using klima_testing::KlimaTest;
using klima_testing::messages;
using testing_support::meldungen;
namespace msg = platform::msg;

// Month field ids from January to December, so index m is month m+1. The loops below fill or read
// all twelve by index.
constexpr std::array<int, 12> kMonate = {vorlage133::Januar,  vorlage133::Februar,  vorlage133::Maerz,
                                         vorlage133::April,   vorlage133::Mai,      vorlage133::Juni,
                                         vorlage133::Juli,    vorlage133::August,   vorlage133::September,
                                         vorlage133::Oktober, vorlage133::November, vorlage133::Dezember};
// A user place, editable, that several tests select, change or expect to find unchanged.
constexpr const char16_t* kNowaHuta = u"30-001 Nowa Huta (PL)";
// The stored monthly text of that place in fresh data: twelve values with one decimal each, every
// one followed by '#'. Tests compare the disk with it to show that nothing was stored.
constexpr const char16_t* kNowaHutaTemps = u"-2.0#-1.0#3.0#8.0#13.0#16.0#18.0#17.0#13.0#8.0#3.0#0.0#";

QLineEdit* feld(QDialog& d, int id)
{
    return ui::findControl<QLineEdit>(&d, id);
}

QComboBox* liste(QDialog& d, int id)
{
    return ui::findControl<QComboBox>(&d, id);
}

// Chooses the entry that shows the text or stands for the name.
void waehle(QComboBox* box, const QString& text)
{
    // An exact match on the shown text is tried first. Otherwise findName finds the entry that
    // stands for a stored name, so "31 Kraków (PL)_(bib)" reaches the entry shown as "31 Kraków
    // (PL) (bib)".
    int stelle = box->findText(text, Qt::MatchExactly);
    if (stelle < 0)
        stelle = ui::findName(*box, text);
    // ASSERT_GE in this void helper leaves only waehle, not the test that called it; the test goes
    // on with the selection unchanged.
    ASSERT_GE(stelle, 0) << text.toStdString();
    box->setCurrentIndex(stelle);
}

// The message text for id as it appears with the place filled in, so the recorded messages can be
// compared as plain strings.
std::u16string text(unsigned int id, const CKVXString& ort)
{
    CKVXString t;
    t.Format(id, ort);
    return t.m_str;
}

class KlimaDlgTest : public KlimaTest
{
protected:
    // Runs the editor in its mode with the driver; the end code.
    int laufe(unsigned short modus, const std::function<void(QDialog&)>& schritte)
    {
        // The driver has to exist before exec so that the callback runs inside the modal loop. It
        // is removed when laufe returns.
        const ui::ScopedModalDriver driver([&](QDialog& d) { schritte(d); });
        // A new editor on every call, so each run reads the database as it is on disk at that
        // moment.
        CKlimaDlg dialog(modus);
        // Tests compare this code with ui::kEndOk or ui::kEndCancel.
        return dialog.exec();
    }
};

// With no choices made, the editor shows Polska, all four places, and the library place's values.
// The sunshine list is hidden.
TEST_F(KlimaDlgTest, OpensOnTheDefaultCountryWithItsFirstPlaceLoaded)
{
    QStringList orte;
    QString land;
    QString ort;
    QString jan;
    QString nat;
    bool okAktiv = false;
    // Starts opposite to the expected value, so a callback that never ran fails the check.
    bool sonneSichtbar = true;
    laufe(1, [&](QDialog& d) {
        land = liste(d, vorlage133::Land)->currentText();
        for (int i = 0; i < liste(d, vorlage133::Ort)->count(); ++i)
            orte << liste(d, vorlage133::Ort)->itemText(i);
        ort = liste(d, vorlage133::Ort)->currentText();
        jan = feld(d, vorlage133::Januar)->text();
        nat = feld(d, vorlage133::NAT)->text();
        okAktiv = ui::findControl<QPushButton>(&d, ui::kIdOk)->isEnabled();
        // isVisibleTo asks about the widget relative to the dialog, so the answer depends only on
        // the editor hiding the list.
        sonneSichtbar = liste(d, vorlage133::Sonnenort)->isVisibleTo(&d);
        ui::findControl<QPushButton>(&d, ui::kIdCancel)->click();
    });
    EXPECT_EQ(land, QStringLiteral("Polska"));
    EXPECT_EQ(orte,
              (QStringList{QStringLiteral("30-001 Nowa Huta (PL)"), QStringLiteral("31 Kraków (PL) (bib)"),
                           QStringLiteral("32xxx Wieliczka (PL)"), QStringLiteral("80 Gdańsk (PL)")}));
    // The library's place comes first in the data: it is the one loaded,
    // shown with a blank for its joint.
    EXPECT_EQ(ort, QStringLiteral("31 Kraków (PL) (bib)"));
    // The January and norm outdoor values that are shown belong to Kraków, the place loaded first.
    EXPECT_EQ(jan, QStringLiteral("-3.0"));
    EXPECT_EQ(nat, QStringLiteral("-20.0"));
    EXPECT_TRUE(okAktiv);
    EXPECT_FALSE(sonneSichtbar);
    // Browsing and Cancel without a change ask nothing.
    EXPECT_TRUE(messages().records().empty());
}

// A library place locks its fields, shows the note and disables the weather-place list; a user
// place does the opposite.
TEST_F(KlimaDlgTest, ALibraryPlaceIsReadOnlyAndAUserPlaceEditable)
{
    const struct
    {
        const char* name;
        QString ort;
        bool nurLesen;
    } rows[] = {
        {"library place", QStringLiteral("31 Kraków (PL)_(bib)"), true},
        {"user place", QStringLiteral("80 Gdańsk (PL)"), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // All three outcomes start opposite to what the row expects, so a skipped callback cannot
        // pass.
        bool nurLesen = !row.nurLesen;
        bool hinweis = !row.nurLesen;
        bool zuordnungAktiv = row.nurLesen;
        laufe(1, [&](QDialog& d) {
            // The library row passes the stored name with '_', which only findName resolves.
            waehle(liste(d, vorlage133::Ort), row.ort);
            nurLesen = feld(d, vorlage133::Januar)->isReadOnly() && feld(d, vorlage133::NAT)->isReadOnly();
            hinweis = ui::findControl(&d, vorlage133::NichtAenderbar)->isVisibleTo(&d);
            zuordnungAktiv = liste(d, vorlage133::Wetterort)->isEnabled();
            ui::findControl<QPushButton>(&d, ui::kIdCancel)->click();
        });
        EXPECT_EQ(nurLesen, row.nurLesen);
        EXPECT_EQ(hinweis, row.nurLesen);
        EXPECT_EQ(zuordnungAktiv, !row.nurLesen);
    }
}

// A new place is shown with empty fields. OK on incomplete values stores nothing and raises one
// message; a second OK with all values stores the place and its list entry.
TEST_F(KlimaDlgTest, ANewPlaceStartsEmptyAndIsStoredOnlyWhenCompleteAndConfirmed)
{
    const CKVXString neu(u"10 Nowe (PL)");
    // Queued answers: the name prompt receives neu and the single message box receives OK.
    messages().answerName(neu.m_str);
    messages().answer(msg::AnswerOk);
    std::array<QString, 12> leer;
    // Starts non-empty, so an unread field fails the emptiness check.
    QString natLeer = QStringLiteral("x");
    std::u16string zwischendurch;
    std::u16string listeZwischendurch;
    const int ende = laufe(1, [&](QDialog& d) {
        // Nowa Huta, whose values are filled in, is selected before New. The empty fields and the
        // site values checked later then prove that nothing is carried over.
        waehle(liste(d, vorlage133::Ort), QString::fromStdU16String(kNowaHuta));
        ui::findControl<QPushButton>(&d, vorlage133::Neu)->click();
        EXPECT_EQ(liste(d, vorlage133::Ort)->currentText(), QStringLiteral("10 Nowe (PL)"));
        for (std::size_t m = 0; m < 12; ++m)
            leer[m] = feld(d, kMonate[m])->text();
        natLeer = feld(d, vorlage133::NAT)->text();
        // Not complete: OK refuses with a message and stores nothing.
        feld(d, vorlage133::Januar)->setText(QStringLiteral("-4.5"));
        ui::findControl<QPushButton>(&d, ui::kIdOk)->click();
        // Read between the two OKs: "<missing>" for both keys means the refused OK wrote neither
        // the values nor the list entry.
        zwischendurch = naDysku(u"Klimadaten", neu.m_str);
        // Ort7 is the list entry the new place takes in this data.
        listeZwischendurch = naDysku(u"Klimaorte", u"Ort7");
        // Months 2 to 12 get 1 to 11, so month m+1 gets the text of m, which is stored as "m.0".
        for (std::size_t m = 1; m < 12; ++m)
            feld(d, kMonate[m])->setText(QString::number(static_cast<int>(m)));
        feld(d, vorlage133::NAT)->setText(QStringLiteral("-21"));
        ui::findControl<QPushButton>(&d, ui::kIdOk)->click();
    });
    EXPECT_EQ(ende, ui::kEndOk);
    for (const QString& wert : leer)
        EXPECT_TRUE(wert.isEmpty()) << wert.toStdString();
    EXPECT_TRUE(natLeer.isEmpty());
    EXPECT_EQ(zwischendurch, u"<missing>");
    EXPECT_EQ(listeZwischendurch, u"<missing>");
    // The one message is id 7761 with the new name; the queued OK answers it.
    EXPECT_EQ(meldungen(), std::vector<std::u16string>{text(7761, neu)});

    // Every value is stored with one decimal and followed by '#'; "-4.5" keeps its single decimal.
    EXPECT_EQ(naDysku(u"Klimadaten", neu.m_str), u"-4.5#1.0#2.0#3.0#4.0#5.0#6.0#7.0#8.0#9.0#10.0#11.0#");
    EXPECT_FLOAT_EQ(zahlAufDisk(u"Klimadaten", neu.m_str + u"nat"), -21.0f);
    // The count key of the stored place reads "1".
    EXPECT_EQ(naDysku(u"Klimadaten", neu.m_str + u"anz"), u"1");
    EXPECT_EQ(naDysku(u"Klimaorte", u"Ort7"), neu.m_str);
    // Nothing of the place shown before: its site values are not carried over.
    EXPECT_FLOAT_EQ(zahlAufDisk(u"Klimadaten", neu.m_str + u"wlf"), 1000.0f);
    EXPECT_FLOAT_EQ(zahlAufDisk(u"Klimadaten", neu.m_str + u"snk"), 1000.0f);
}

// The name dialog says a name may have 50 characters: a longer place name is
// refused with a message, never cut (a cut name loses its country code), and
// one of up to 50 is taken whole.
TEST_F(KlimaDlgTest, ANewPlaceNameIsTakenWholeUpToFiftyCharactersAndLongerOnesAreRefused)
{
    // Sizes count UTF-16 units; every character here fits in one unit, so 45 and 51 are character
    // counts, one below the limit and one just above it.
    const std::u16string lang = u"10 Nowa Wieś Wielka nad Jeziorem Dolnymi (PL)";
    const std::u16string zuLang = u"10 Nowa Wieś Wielka nad Jeziorem Dolnym Górnym (PL)";
    ASSERT_EQ(lang.size(), 45u);
    ASSERT_EQ(zuLang.size(), 51u);

    messages().answerName(lang);
    laufe(1, [&](QDialog& d) {
        ui::findControl<QPushButton>(&d, vorlage133::Neu)->click();
        for (std::size_t m = 0; m < 12; ++m)
            feld(d, kMonate[m])->setText(QString::number(static_cast<int>(m)));
        feld(d, vorlage133::NAT)->setText(QStringLiteral("-20"));
        ui::findControl<QPushButton>(&d, ui::kIdOk)->click();
    });
    // One name prompt, asked with a limit of 50.
    ASSERT_EQ(messages().namePrompts().size(), 1u);
    EXPECT_EQ(messages().namePrompts()[0].maxLength, 50u);
    EXPECT_EQ(naDysku(u"Klimaorte", u"Ort7"), lang);
    EXPECT_EQ(naDysku(u"Klimadaten", lang + u"anz"), u"1");

    // Fresh data, so the second run starts without the place stored just before.
    frischeDaten();
    messages().answerName(zuLang);
    messages().answer(msg::AnswerOk);
    QString gezeigt;
    laufe(1, [&](QDialog& d) {
        ui::findControl<QPushButton>(&d, vorlage133::Neu)->click();
        gezeigt = liste(d, vorlage133::Ort)->currentText();
        ui::findControl<QPushButton>(&d, ui::kIdCancel)->click();
    });
    CKVXString erwartet;
    // The expected refusal names the rejected name and the limit, 50.
    erwartet.Format(7881u, CKVXString(std::u16string_view(zuLang)), 50u);
    EXPECT_EQ(meldungen(), std::vector<std::u16string>{erwartet.m_str});
    // The refused name is never shown in the list, whole or shortened.
    EXPECT_NE(gezeigt, QString::fromStdU16String(zuLang));
    // Nothing was stored under Ort7.
    EXPECT_EQ(naDysku(u"Klimaorte", u"Ort7"), u"<missing>");
}

TEST_F(KlimaDlgTest, ANewPlaceLeftWithNoOrCancelLeavesTheDatabaseAsItWas)
{
    const struct
    {
        const char* name;
        bool mitWert;
    } rows[] = {{"nothing typed", false}, {"values typed, then No", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        frischeDaten();
        messages().answerName(std::u16string(u"10 Nowe (PL)"));
        messages().answer(msg::AnswerNo);
        const int ende = laufe(1, [&](QDialog& d) {
            ui::findControl<QPushButton>(&d, vorlage133::Neu)->click();
            if (row.mitWert)
                feld(d, vorlage133::Januar)->setText(QStringLiteral("1"));
            ui::findControl<QPushButton>(&d, ui::kIdCancel)->click();
        });
        EXPECT_EQ(ende, ui::kEndCancel);
        EXPECT_EQ(meldungen(), std::vector<std::u16string>{text(7763, CKVXString(u"10 Nowe (PL)"))});
        EXPECT_EQ(naDysku(u"Klimadaten", u"10 Nowe (PL)"), u"<missing>");
        EXPECT_EQ(naDysku(u"Klimaorte", u"Ort7"), u"<missing>");
    }
}

// A new name is refused when it, or an existing place, equals another place's name plus one of its
// key endings ("nat", "WORT" in any case, "anz", "sort"). Otherwise one place's keys would run
// into the other's.
TEST_F(KlimaDlgTest, ANameThatRunsIntoTheKeysOfAnotherPlaceIsRefused)
{
    const struct
    {
        const char* name;
        std::u16string neu;
        std::u16string mit;
        // The country shown when the place is created; empty for the default.
        QString land;
    } rows[] = {
        {"a place's name plus nat", u"80 Gdańsk (PL)nat", u"80 Gdańsk (PL)", {}},
        {"plus wort in other case", u"80 Gdańsk (PL)WORT", u"80 Gdańsk (PL)", {}},
        {"plus anz, among the other places", u"Inne miejsceanz", u"Inne miejsce",
         QStringLiteral("pozostałe miejscowości")},
        {"a place is the new name plus sort", u"Ostsee (D) Re", u"Ostsee (D) Resort", {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears the recorded messages and queued answers left by the previous row.
        messages().reset();
        messages().answerName(row.neu);
        messages().answer(msg::AnswerOk);
        QString gezeigt;
        laufe(1, [&](QDialog& d) {
            // An empty land keeps the country the editor opens on.
            if (!row.land.isEmpty())
                waehle(liste(d, vorlage133::Land), row.land);
            ui::findControl<QPushButton>(&d, vorlage133::Neu)->click();
            gezeigt = liste(d, vorlage133::Ort)->currentText();
            ui::findControl<QPushButton>(&d, ui::kIdCancel)->click();
        });
        CKVXString erwartet;
        // The expected message names both the rejected name and the place it would collide with.
        erwartet.Format(7762u, CKVXString(std::u16string_view(row.neu)),
                        CKVXString(std::u16string_view(row.mit)));
        EXPECT_EQ(meldungen(), std::vector<std::u16string>{erwartet.m_str});
        EXPECT_NE(gezeigt, QString::fromStdU16String(row.neu));
        EXPECT_EQ(naDysku(u"Klimaorte", u"Ort7"), u"<missing>");
    }
}

// A place is listed under the country whose code its name carries: a new
// name without one takes the code of the country shown, so that the place is
// listed there, in the editor and in the chooser; a name with a code shows
// its own country at once.
TEST_F(KlimaDlgTest, ANewPlaceIsListedUnderItsCountryOnceStored)
{
    const struct
    {
        const char* name;
        std::u16string eingabe;
        std::u16string gespeichert;
        QString land;
    } rows[] = {
        {"no country code: the country shown", u"Wieliczka 32-020", u"Wieliczka 32-020 (PL)",
         QStringLiteral("Polska")},
        {"blanks around the name are cut", u" Niepołomice 32-005 ", u"Niepołomice 32-005 (PL)",
         QStringLiteral("Polska")},
        {"another offered country's code", u"Cottbus 03046 (D)", u"Cottbus 03046 (D)",
         QStringLiteral("Niemcy")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Fresh data for every row, so Ort7 is free each time.
        frischeDaten();
        messages().answerName(row.eingabe);
        QString landBeimAnlegen;
        QString gezeigt;
        bool inListe = false;
        const int ende = laufe(1, [&](QDialog& d) {
            ui::findControl<QPushButton>(&d, vorlage133::Neu)->click();
            // Read right after New: this is the country the new place is listed under.
            landBeimAnlegen = liste(d, vorlage133::Land)->currentText();
            gezeigt = liste(d, vorlage133::Ort)->currentText();
            for (std::size_t m = 0; m < 12; ++m)
                feld(d, kMonate[m])->setText(QString::number(static_cast<int>(m)));
            feld(d, vorlage133::NAT)->setText(QStringLiteral("-20"));
            ui::findControl<QPushButton>(&d, ui::kIdOk)->click();
        });
        // OK closes the editor, so the place was stored.
        EXPECT_EQ(ende, ui::kEndOk);
        EXPECT_EQ(landBeimAnlegen, row.land);
        // The shown name is the stored one. " Niepołomice 32-005 " is trimmed and then gets
        // "(PL)", the country shown; "Cottbus 03046 (D)" keeps its own code and moves the view to
        // Niemcy.
        EXPECT_EQ(gezeigt, QString::fromStdU16String(row.gespeichert));
        EXPECT_EQ(naDysku(u"Klimaorte", u"Ort7"), row.gespeichert);
        EXPECT_EQ(naDysku(u"Klimadaten", row.gespeichert + u"anz"), u"1");

        // Opened again on that country, the editor lists the place.
        laufe(1, [&](QDialog& d) {
            // A second, fresh editor is opened on that country, and the list must hold the stored
            // name exactly.
            waehle(liste(d, vorlage133::Land), row.land);
            inListe = liste(d, vorlage133::Ort)
                          ->findText(QString::fromStdU16String(row.gespeichert), Qt::MatchExactly) >= 0;
            ui::findControl<QPushButton>(&d, ui::kIdCancel)->click();
        });
        EXPECT_TRUE(inListe);
    }
}

// With the Polish-user data, the place list follows kPolnischSortiert exactly.
TEST_F(KlimaDlgTest, PlacesAreListedInPolishOrder)
{
    frischeDaten(klima_testing::kBenutzerPolnisch);
    QStringList orte;
    laufe(1, [&](QDialog& d) {
        for (int i = 0; i < liste(d, vorlage133::Ort)->count(); ++i)
            orte << liste(d, vorlage133::Ort)->itemText(i);
        ui::findControl<QPushButton>(&d, ui::kIdCancel)->click();
    });
    QStringList erwartet;
    for (const auto& ort : klima_testing::kPolnischSortiert)
        erwartet << QString::fromStdU16String(ort);
    EXPECT_EQ(orte, erwartet);
}

TEST_F(KlimaDlgTest, AStoreKeepsTheLinksOfUnselectedListsAndAsksFromTheTextTable)
{
    // The place's weather, ground and sunshine places are in none of the
    // lists: storing asks (from the text table) about the visible ones, and
    // Yes stores the values while the links stay as they were.
    const struct
    {
        // Each row queues the answer to the storing question. After No the dialog stays open, and
        // a second No then drops the edits on Cancel.
        const char* name;
        int antwort;
        std::u16string jan;
    } rows[] = {
        {"No: nothing stored, the dialog stays", msg::AnswerNo, kNowaHutaTemps},
        {"Yes: values stored, links kept", msg::AnswerYes,
         u"-7.0#-1.0#3.0#8.0#13.0#16.0#18.0#17.0#13.0#8.0#3.0#0.0#"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        frischeDaten();
        messages().answer(row.antwort);
        if (row.antwort == msg::AnswerNo)
            messages().answer(msg::AnswerNo);
        laufe(1, [&](QDialog& d) {
            waehle(liste(d, vorlage133::Ort), QString::fromStdU16String(kNowaHuta));
            // Index -1: the weather-place list shows no entry for this place.
            EXPECT_EQ(liste(d, vorlage133::Wetterort)->currentIndex(), -1);
            feld(d, vorlage133::Januar)->setText(QStringLiteral("-7"));
            ui::findControl<QPushButton>(&d, ui::kIdOk)->click();
            // After Yes the dialog has closed; only after No is Cancel still needed.
            if (d.isVisible())
                ui::findControl<QPushButton>(&d, ui::kIdCancel)->click();
        });
        // The storing question, id 7760 with the place, always comes first; with No, id 7763
        // follows on Cancel.
        std::vector<std::u16string> erwartet{text(7760, CKVXString(kNowaHuta))};
        if (row.antwort == msg::AnswerNo)
            erwartet.push_back(text(7763, CKVXString(kNowaHuta)));
        EXPECT_EQ(meldungen(), erwartet);
        // Yes stores January as "-7.0" and leaves the other months as they were; No leaves all of
        // them unchanged.
        EXPECT_EQ(naDysku(u"Klimadaten", kNowaHuta), row.jan);
        // Both rows keep the stored links and the wlf value (2.5) as they were.
        EXPECT_EQ(naDysku(u"Klimadaten", std::u16string(kNowaHuta) + u"wort"), u"Pogoda własna");
        EXPECT_EQ(naDysku(u"Klimadaten", std::u16string(kNowaHuta) + u"bort"), u"Grunt własny");
        EXPECT_EQ(naDysku(u"Klimadaten", std::u16string(kNowaHuta) + u"sort"), u"Słońce własne");
        EXPECT_FLOAT_EQ(zahlAufDisk(u"Klimadaten", std::u16string(kNowaHuta) + u"wlf"), 2.5f);
    }
}

// The months are stored with one decimal, the norm outdoor temperature as
// "%f": a value outside the range is refused with the range message, one
// inside it that those texts would not give back with the message that names
// the decimals kept, and nothing is stored.
TEST_F(KlimaDlgTest, AValueTheFileWouldNotGiveBackIsRefusedWithTheRangeMessage)
{
    const struct
    {
        // Each row puts one value into one field of Nowa Huta and presses OK. The value must be
        // refused with the given message, and the dialog must stay open.
        const char* name;
        unsigned short modus;
        int feld;
        const char* wert;
        double minimum;
        double maximum;
        // The decimals the message names; 0: the range message.
        int stellen;
    } rows[] = {
        {"a month with two decimals", 1, vorlage133::Januar, "-4.56", -30.0, 50.0, 1},
        {"a month too small for one decimal", 1, vorlage133::Februar, "1e-30", -30.0, 50.0, 1},
        {"a month above the range", 1, vorlage133::Februar, "50.5", -30.0, 50.0, 0},
        {"a norm temperature too small for the file", 1, vorlage133::NAT, "-1e-30", -50.0, 15.0, 6},
        {"a norm temperature huge", 1, vorlage133::NAT, "-1e38", -50.0, 15.0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        frischeDaten();
        // Answers every message box with its default, including the question raised on Cancel
        // after the refused edit.
        messages().answerAllWithDefault();
        bool offen = false;
        laufe(row.modus, [&](QDialog& d) {
            waehle(liste(d, vorlage133::Ort), QString::fromStdU16String(kNowaHuta));
            feld(d, row.feld)->setText(QString::fromLatin1(row.wert));
            ui::findControl<QPushButton>(&d, ui::kIdOk)->click();
            // Read before Cancel: a refused OK must not close the dialog.
            offen = d.isVisible();
            ui::findControl<QPushButton>(&d, ui::kIdCancel)->click();
        });
        EXPECT_TRUE(offen);
        // stellen 0 selects the plain range text; any other value selects the text that also names
        // that many decimals.
        const QString meldung =
            row.stellen == 0 ? ui::exchange_text::numberRange(row.minimum, row.maximum)
                             : ui::exchange_text::numberDecimals(row.minimum, row.maximum, row.stellen);
        // Only the first message is compared, because Cancel may raise another one after it.
        ASSERT_FALSE(meldungen().empty());
        EXPECT_EQ(meldungen().front(), meldung.toStdU16String());
        // The disk still holds the place's original months and the norm value -18.
        EXPECT_EQ(naDysku(u"Klimadaten", kNowaHuta), kNowaHutaTemps);
        EXPECT_FLOAT_EQ(zahlAufDisk(u"Klimadaten", std::u16string(kNowaHuta) + u"nat"), -18.0f);
    }
}

// On a full disk a changed or a new place is not stored: the store's one
// message says which file and why, the editor adds none, stays open with the
// edits, and the file keeps its bytes.
TEST_F(KlimaDlgTest, APlaceTheFileCannotTakeIsOneMessageAndChangesNoByte)
{
    const struct
    {
        const char* name;
        bool neu;
    } rows[] = {{"a changed place", false}, {"a new place", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        frischeDaten();
        // The user database file whose bytes must not change.
        const std::filesystem::path datei(m_files->userDatabasePath().m_str);
        const std::string vorher = testing_support::dateiBytes(datei);
        // In the new-place row the name prompt is answered first; the other message boxes take
        // their defaults.
        if (row.neu)
            messages().answerName(std::u16string(u"10 Nowe (PL)"));
        messages().answerAllWithDefault();
        std::vector<unsigned int> gezeigt;
        bool offen = false;
        laufe(1, [&](QDialog& d) {
            waehle(liste(d, vorlage133::Ort), QStringLiteral("80 Gdańsk (PL)"));
            if (row.neu) {
                ui::findControl<QPushButton>(&d, vorlage133::Neu)->click();
                for (std::size_t m = 0; m < 12; ++m)
                    feld(d, kMonate[m])->setText(QString::number(static_cast<int>(m)));
            }
            feld(d, vorlage133::NAT)->setText(QStringLiteral("-17"));
            {
                // The size limit lasts only for the OK click, so the Cancel and the test's later
                // reads run without it.
                const testing_support::FileSizeLimit voll(16);
                ui::findControl<QPushButton>(&d, ui::kIdOk)->click();
            }
            // The ids raised by that click: exactly 7002, and nothing from the editor itself.
            gezeigt = testing_support::meldungsIds();
            offen = d.isVisible();
            // The edits are dropped on leaving.
            messages().reset();
            messages().answer(msg::AnswerNo);
            ui::findControl<QPushButton>(&d, ui::kIdCancel)->click();
        });
        EXPECT_EQ(gezeigt, std::vector<unsigned int>{7002});
        EXPECT_TRUE(offen);
        EXPECT_EQ(testing_support::dateiBytes(datei), vorher);
    }
}

// With index 0 selected in both the weather and the ground list, OK stores at once. No question is
// asked, and both links are stored as the text of id 5218.
TEST_F(KlimaDlgTest, AllLinksSelectedAreStoredWithoutAQuestion)
{
    const int ende = laufe(1, [&](QDialog& d) {
        waehle(liste(d, vorlage133::Ort), QStringLiteral("80 Gdańsk (PL)"));
        feld(d, vorlage133::NAT)->setText(QStringLiteral("-17"));
        liste(d, vorlage133::Wetterort)->setCurrentIndex(0);
        liste(d, vorlage133::Bodenort)->setCurrentIndex(0);
        ui::findControl<QPushButton>(&d, ui::kIdOk)->click();
    });
    EXPECT_EQ(ende, ui::kEndOk);
    EXPECT_TRUE(messages().records().empty());
    EXPECT_FLOAT_EQ(zahlAufDisk(u"Klimadaten", u"80 Gdańsk (PL)nat"), -17.0f);
    EXPECT_EQ(naDysku(u"Klimadaten", u"80 Gdańsk (PL)wort"), CKVXString(5218, nullptr).m_str);
    EXPECT_EQ(naDysku(u"Klimadaten", u"80 Gdańsk (PL)bort"), CKVXString(5218, nullptr).m_str);
}

TEST_F(KlimaDlgTest, ChangingCountryPostcodeOrPlaceAsksBeforeUnsavedEditsGo)
{
    // Each row edits Gdańsk's norm value to -15 and then changes the country, postcode or place.
    // The answer decides whether the edit stays shown, is dropped, or is stored.
    const struct
    {
        const char* name;
        std::function<void(QDialog&)> wechsel;
        int antwort;
        bool bleibt;
        float nat;
    } rows[] = {
        {"country, Cancel: back on the place with the edit",
         [](QDialog& d) { waehle(liste(d, vorlage133::Land), QStringLiteral("Niemcy")); }, msg::AnswerCancel,
         true, -16.0f},
        {"country, No: the edit is dropped",
         [](QDialog& d) { waehle(liste(d, vorlage133::Land), QStringLiteral("Niemcy")); }, msg::AnswerNo,
         false, -16.0f},
        {"country, Yes: the edit is stored",
         [](QDialog& d) { waehle(liste(d, vorlage133::Land), QStringLiteral("Niemcy")); }, msg::AnswerYes,
         false, -15.0f},
        {"postcode digit, Cancel", [](QDialog& d) { liste(d, vorlage133::PLZ)->setCurrentIndex(3); },
         msg::AnswerCancel, true, -16.0f},
        {"postcode digit, Yes", [](QDialog& d) { liste(d, vorlage133::PLZ)->setCurrentIndex(3); },
         msg::AnswerYes, false, -15.0f},
        {"place, No",
         [](QDialog& d) { waehle(liste(d, vorlage133::Ort), QStringLiteral("32xxx Wieliczka (PL)")); },
         msg::AnswerNo, false, -16.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        frischeDaten();
        // The links of Gdańsk are the computed ones, selected: no question about them.
        messages().answer(row.antwort);
        QString ort;
        QString nat;
        QString land;
        laufe(1, [&](QDialog& d) {
            waehle(liste(d, vorlage133::Ort), QStringLiteral("80 Gdańsk (PL)"));
            // Selecting both links keeps the storing from raising its own question about them.
            liste(d, vorlage133::Wetterort)->setCurrentIndex(0);
            liste(d, vorlage133::Bodenort)->setCurrentIndex(0);
            feld(d, vorlage133::NAT)->setText(QStringLiteral("-15"));
            row.wechsel(d);
            ort = liste(d, vorlage133::Ort)->currentText();
            nat = feld(d, vorlage133::NAT)->text();
            land = liste(d, vorlage133::Land)->currentText();
            // While the edit is still pending, Cancel asks again; No drops it.
            if (row.bleibt)
                messages().answer(msg::AnswerNo);
            ui::findControl<QPushButton>(&d, ui::kIdCancel)->click();
        });
        ASSERT_FALSE(meldungen().empty());
        // The first message is id 7763 with the place that holds the edit.
        EXPECT_EQ(meldungen().front(), text(7763, CKVXString(u"80 Gdańsk (PL)")));
        if (row.bleibt) {
            EXPECT_EQ(ort, QStringLiteral("80 Gdańsk (PL)"));
            EXPECT_EQ(nat, QStringLiteral("-15"));
            EXPECT_EQ(land, QStringLiteral("Polska"));
        } else {
            EXPECT_NE(ort, QStringLiteral("80 Gdańsk (PL)"));
        }
        // The disk holds -15 only after Yes; Cancel and No leave the original -16.
        EXPECT_FLOAT_EQ(zahlAufDisk(u"Klimadaten", u"80 Gdańsk (PL)nat"), row.nat);
    }
}

// Mode 2 shows the ground title and hides the norm field. A new place with twelve months (2 to 13)
// is stored under Bodendaten and Bodenorte, as BOrt1, without any message.
TEST_F(KlimaDlgTest, GroundTemperaturePlacesAreEditedInTheirOwnMode)
{
    messages().answerName(std::u16string(u"10 Grunt (PL)"));
    QString titel;
    bool natSichtbar = true;
    const int ende = laufe(2, [&](QDialog& d) {
        titel = d.windowTitle();
        natSichtbar = feld(d, vorlage133::NAT)->isVisibleTo(&d);
        ui::findControl<QPushButton>(&d, vorlage133::Neu)->click();
        for (std::size_t m = 0; m < 12; ++m)
            feld(d, kMonate[m])->setText(QString::number(static_cast<int>(m) + 2));
        ui::findControl<QPushButton>(&d, ui::kIdOk)->click();
    });
    EXPECT_EQ(ende, ui::kEndOk);
    EXPECT_EQ(titel, QStringLiteral("Temperatury gruntu"));
    EXPECT_FALSE(natSichtbar);
    EXPECT_TRUE(messages().records().empty());
    EXPECT_EQ(naDysku(u"Bodendaten", u"10 Grunt (PL)anz"), u"1");
    EXPECT_EQ(naDysku(u"Bodenorte", u"BOrt1"), u"10 Grunt (PL)");
    EXPECT_NE(naDysku(u"Bodendaten", u"10 Grunt (PL)"), u"<missing>");
}

TEST_F(KlimaDlgTest, HelpOpensTheTopicOfTheMode)
{
    // Each mode is paired with the help topic it must request.
    for (const auto& [modus, thema] : {std::pair{1, u"dlgklimatemp"}, std::pair{2, u"dlgbodentemp"}}) {
        std::vector<std::u16string> themen;
        const ui::ScopedModalDriver driver([&](QDialog& d) {
            ui::findControl<QPushButton>(&d, ui::kIdHelp)->click();
            ui::findControl<QPushButton>(&d, ui::kIdCancel)->click();
        });
        CKlimaDlg dialog(static_cast<unsigned short>(modus));
        // The help recorder is created after the dialog but before exec, and each topic requested
        // goes into themen.
        const testing_support::RecordingHelp hilfeDienst(
            [&](std::u16string_view t) { themen.emplace_back(t); });
        dialog.exec();
        // Exactly one topic per mode.
        EXPECT_EQ(themen, std::vector<std::u16string>{thema});
    }
}

} // namespace

} // namespace KlimaDlg_test
