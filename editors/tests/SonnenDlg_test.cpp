// SPDX-License-Identifier: GPL-3.0-or-later
// The sunshine-hours editor driven offscreen over a user database and a
// library on disk: what it shows, whole hours only, what a new place holds,
// the questions before changes are stored or dropped, and what reaches the
// disk.
#include "editors/SonnenDlg.h"
#include "ui/data_exchange.h"
#include "ui/modal.h"
#include "ui/name_lists.h"
#include "ui/testing/recording_help.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_209.h"
#include "windows/testing/klima_testing.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace SonnenDlg_test {

namespace {

using klima_testing::KlimaTest;
using klima_testing::messages;
using testing_support::meldungen;
namespace msg = platform::msg;

// Control ids of the twelve month fields, January first, so the loops below read or check every
// month in calendar order.
constexpr std::array<int, 12> kMonate = {vorlage209::Januar,  vorlage209::Februar,  vorlage209::Maerz,
                                         vorlage209::April,   vorlage209::Mai,      vorlage209::Juni,
                                         vorlage209::Juli,    vorlage209::August,   vorlage209::September,
                                         vorlage209::Oktober, vorlage209::November, vorlage209::Dezember};
// The user place that most tests select and edit; the same text is the list entry and the key of
// its values in [Sonnendaten].
constexpr const char16_t* kNowaHuta = u"30-001 Nowa Huta (PL)";
// Nowa Huta's values exactly as kBenutzer holds them: twelve numbers with one decimal, each
// followed by '#'. Tests compare the disk against this to show that nothing was stored.
constexpr const char16_t* kNowaHutaStd =
    u"40.0#60.0#110.0#150.0#200.0#210.0#220.0#205.0#150.0#110.0#50.0#35.0#";

// The library lists the countries Polska (PL) and Niemcy (D) and one place, whose name ends in
// _(bib), with the values 1 to 12.
const std::u16string kBibliothek =
    u"[BiboInfo]\nVersion=1.00\n"
    u"[Laender]\nLand1=22#Polska#PL\nLand2=1#Niemcy#D\n"
    u"[Sonnenorte]\nSOrt1=31 Kraków (PL)_(bib)\n"
    u"[Sonnendaten]\n"
    u"31 Kraków (PL)_(bib)=1.0#2.0#3.0#4.0#5.0#6.0#7.0#8.0#9.0#10.0#11.0#12.0#\n"
    u"31 Kraków (PL)_(bib)anz=1\n";

// The user database holds three places, two in PL and one in D, each with twelve values and an anz
// entry of 1. Berlin is the only place under Niemcy.
const std::u16string kBenutzer =
    u"[Sonnenorte]\n"
    u"SOrt1=30-001 Nowa Huta (PL)\n"
    u"SOrt2=80 Gdańsk (PL)\n"
    u"SOrt3=12345 Berlin (D)\n"
    u"[Sonnendaten]\n"
    u"30-001 Nowa Huta (PL)=40.0#60.0#110.0#150.0#200.0#210.0#220.0#205.0#150.0#110.0#"
    u"50.0#35.0#\n"
    u"30-001 Nowa Huta (PL)anz=1\n"
    u"80 Gdańsk (PL)=30.0#50.0#100.0#160.0#230.0#240.0#240.0#220.0#160.0#100.0#40.0#"
    u"25.0#\n"
    u"80 Gdańsk (PL)anz=1\n"
    u"12345 Berlin (D)=45.0#70.0#120.0#170.0#220.0#220.0#230.0#210.0#160.0#110.0#50.0#"
    u"40.0#\n"
    u"12345 Berlin (D)anz=1\n";

class SonnenDlgTest : public KlimaTest
{
protected:
    // The user database text comes first, then the library text.
    SonnenDlgTest() : KlimaTest(kBenutzer, kBibliothek) {}

    // The driver must exist before exec, because exec blocks until the steps close the dialog.
    // Every test's steps end with a click on OK or Cancel. The result of exec, such as ui::kEndOk,
    // is returned for tests that check how the dialog ended.
    int laufe(const std::function<void(QDialog&)>& schritte)
    {
        const ui::ScopedModalDriver driver([&](QDialog& d) { schritte(d); });
        CSonnenDlg dialog;
        return dialog.exec();
    }
    static QComboBox* liste(QDialog& d, int id) { return ui::findControl<QComboBox>(&d, id); }
    static QLineEdit* feld(QDialog& d, int id) { return ui::findControl<QLineEdit>(&d, id); }
    // click() emits the button's signals as a user's click would, so the dialog runs its own OK,
    // Cancel, New or Help handling.
    static void klick(QDialog& d, int id) { ui::findControl<QPushButton>(&d, id)->click(); }
    // Chooses the entry that shows the text or stands for the name.
    static void waehle(QComboBox* box, const QString& text)
    {
        int stelle = box->findText(text, Qt::MatchExactly);
        // The library place is shown as "31 Kraków (PL) (bib)" but named "31 Kraków (PL)_(bib)".
        // Only the name lookup finds it by that name.
        if (stelle < 0)
            stelle = ui::findName(*box, text);
        // A failed ASSERT returns from this helper only. The selection is left unchanged and the
        // test is already marked failed.
        ASSERT_GE(stelle, 0) << text.toStdString();
        box->setCurrentIndex(stelle);
    }
    // The expected question about unsaved changes to a place: the text CKVXString::Format makes
    // from 3700 and the place name. Recorded messages are compared against it.
    static std::u16string frage(const std::u16string& ort)
    {
        CKVXString t;
        t.Format(3700u, CKVXString(std::u16string_view(ort)));
        return t.m_str;
    }
};

TEST_F(SonnenDlgTest, OpensOnTheDefaultCountryWithItsFirstPlaceAndOneEntryForAllPostcodes)
{
    QStringList orte;
    QStringList plz;
    QString ort;
    QStringList werte;
    laufe([&](QDialog& d) {
        // The lists are read before anything is chosen, so they show the state the dialog opened
        // in.
        for (int i = 0; i < liste(d, vorlage209::Ort)->count(); ++i)
            orte << liste(d, vorlage209::Ort)->itemText(i);
        for (int i = 0; i < liste(d, vorlage209::PLZ)->count(); ++i)
            plz << liste(d, vorlage209::PLZ)->itemText(i);
        ort = liste(d, vorlage209::Ort)->currentText();
        // Nowa Huta is selected to read its twelve values from the month fields.
        waehle(liste(d, vorlage209::Ort), QString::fromStdU16String(kNowaHuta));
        for (const int id : kMonate)
            werte << feld(d, id)->text();
        // Browsing through places changes nothing.
        waehle(liste(d, vorlage209::Ort), QStringLiteral("80 Gdańsk (PL)"));
        // The dialog is left after browsing only, so no question may be asked; the empty
        // meldungen() at the end checks this.
        klick(d, ui::kIdCancel);
    });
    // Berlin is missing because the dialog opens on Polska. The library place is listed among the
    // user places.
    EXPECT_EQ(orte, (QStringList{QStringLiteral("30-001 Nowa Huta (PL)"),
                                 QStringLiteral("31 Kraków (PL) (bib)"), QStringLiteral("80 Gdańsk (PL)")}));
    // Eleven postcode entries, with the one "wszystkie" entry last.
    EXPECT_EQ(plz.size(), 11);
    EXPECT_EQ(plz.count(QStringLiteral("wszystkie")), 1);
    EXPECT_EQ(plz.back(), QStringLiteral("wszystkie"));
    // The library's place comes first in the data: it is the one loaded,
    // shown with a blank for its joint.
    EXPECT_EQ(ort, QStringLiteral("31 Kraków (PL) (bib)"));
    // Stored values such as "40.0" are shown as whole hours, "40".
    EXPECT_EQ(werte, (QStringList{QStringLiteral("40"), QStringLiteral("60"), QStringLiteral("110"),
                                  QStringLiteral("150"), QStringLiteral("200"), QStringLiteral("210"),
                                  QStringLiteral("220"), QStringLiteral("205"), QStringLiteral("150"),
                                  QStringLiteral("110"), QStringLiteral("50"), QStringLiteral("35")}));
    EXPECT_TRUE(meldungen().empty());
}

TEST_F(SonnenDlgTest, TheMonthsTakeWholeHoursAndOKStoresThem)
{
    QString getippt;
    const int ende = laufe([&](QDialog& d) {
        waehle(liste(d, vorlage209::Ort), QString::fromStdU16String(kNowaHuta));
        QLineEdit* jan = feld(d, vorlage209::Januar);
        jan->clear();
        jan->setFocus();
        // The characters are sent as key presses, so the field's input filtering applies, as
        // setText would not. Typing "4.5" leaves "45": the dot is not taken.
        for (const QChar ch : QStringLiteral("4.5")) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(jan, &press);
        }
        getippt = jan->text();
        // setText skips the key filtering; 400 is the upper end of the accepted range and is
        // stored.
        feld(d, vorlage209::Dezember)->setText(QStringLiteral("400"));
        klick(d, ui::kIdOk);
    });
    EXPECT_EQ(ende, ui::kEndOk);
    EXPECT_EQ(getippt, QStringLiteral("45"));
    // Both edits are stored with one decimal, 45.0 and 400.0, and the other ten months keep their
    // values.
    EXPECT_EQ(naDysku(u"Sonnendaten", kNowaHuta),
              u"45.0#60.0#110.0#150.0#200.0#210.0#220.0#205.0#150.0#110.0#50.0#400.0#");
    EXPECT_EQ(naDysku(u"Sonnendaten", std::u16string(kNowaHuta) + u"anz"), u"1");
    EXPECT_TRUE(meldungen().empty());
}

// The hours are stored with one decimal: a value outside 0 to 400 gets the
// range message, one inside it that the text would not give back the message
// that names the one decimal, and nothing is stored.
TEST_F(SonnenDlgTest, HoursOutOfRangeOrLostInTheFileAreRefusedAndNothingIsStored)
{
    const QString bereich = ui::exchange_text::numberRange(0.0, 400.0);
    const QString stellen = ui::exchange_text::numberDecimals(0.0, 400.0, 1);
    // 401, -1 and 1e38 lie outside 0 to 400. 1e-30 and 0.04 lie inside, but with one decimal they
    // would be written as 0.0 and not read back as typed.
    const std::pair<const char*, QString> faelle[] = {
        {"401", bereich}, {"-1", bereich}, {"1e-30", stellen}, {"0.04", stellen}, {"1e38", bereich}};
    for (const auto& [wert, meldung] : faelle) {
        SCOPED_TRACE(wert);
        frischeDaten();
        bool offen = false;
        // The answers are given in turn: Ok to the refusal message on OK, then No to the question
        // asked on Cancel, because the March text is still unsaved.
        messages().answer(msg::AnswerOk);
        messages().answer(msg::AnswerNo);
        laufe([&](QDialog& d) {
            waehle(liste(d, vorlage209::Ort), QString::fromStdU16String(kNowaHuta));
            feld(d, vorlage209::Maerz)->setText(QString::fromLatin1(wert));
            klick(d, ui::kIdOk);
            // The dialog is still visible right after OK, which shows that OK was refused.
            offen = d.isVisible();
            klick(d, ui::kIdCancel);
        });
        EXPECT_TRUE(offen);
        ASSERT_EQ(meldungen().size(), 2u);
        EXPECT_EQ(meldungen()[0], meldung.toStdU16String());
        EXPECT_EQ(meldungen()[1], frage(kNowaHuta));
        // Nowa Huta's values are unchanged on disk after both the refusal and the No.
        EXPECT_EQ(naDysku(u"Sonnendaten", kNowaHuta), kNowaHutaStd);
    }
}

TEST_F(SonnenDlgTest, ALibraryPlaceShowsTheNoteInPlaceOfItsValues)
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
        // Each flag starts at the opposite of its expected value, so steps that never ran fail the
        // checks.
        bool sichtbar = row.bibo;
        bool hinweis = !row.bibo;
        bool gruppe = row.bibo;
        laufe([&](QDialog& d) {
            waehle(liste(d, vorlage209::Ort), row.ort);
            sichtbar = false;
            // True if any one of the twelve month fields is visible inside the dialog.
            for (const int id : kMonate)
                sichtbar = sichtbar || feld(d, id)->isVisibleTo(&d);
            hinweis = ui::findControl(&d, vorlage209::Bibo)->isVisibleTo(&d);
            gruppe = ui::findControl(&d, vorlage209::MonatsGruppe)->isVisibleTo(&d);
            klick(d, ui::kIdCancel);
        });
        EXPECT_EQ(sichtbar, !row.bibo);
        EXPECT_EQ(gruppe, !row.bibo);
        EXPECT_EQ(hinweis, row.bibo);
    }
}

TEST_F(SonnenDlgTest, ChangingPlaceCountryOrPostcodeAsksBeforeEditsAreStoredOrDropped)
{
    // Nowa Huta with January set to 99 and the other months as stored.
    const std::u16string geaendert = u"99.0#60.0#110.0#150.0#200.0#210.0#220.0#205.0#150.0#110.0#50.0#35.0#";
    enum Wechsel
    {
        Ort,
        Land,
        PLZ
    };
    // Yes stores the edit and moves on. No drops it and moves on. Cancel stays on Nowa Huta with
    // the 99 still in the field.
    const struct
    {
        const char* name;
        Wechsel wechsel;
        int antwort;
        std::u16string aufDisk;
        QString ortDanach;
    } rows[] = {
        {"place, Yes stores", Ort, msg::AnswerYes, geaendert, QStringLiteral("80 Gdańsk (PL)")},
        {"place, Cancel stays", Ort, msg::AnswerCancel, kNowaHutaStd, QString::fromStdU16String(kNowaHuta)},
        {"country, Yes stores", Land, msg::AnswerYes, geaendert, QStringLiteral("12345 Berlin (D)")},
        {"country, No drops", Land, msg::AnswerNo, kNowaHutaStd, QStringLiteral("12345 Berlin (D)")},
        {"country, Cancel stays", Land, msg::AnswerCancel, kNowaHutaStd,
         QString::fromStdU16String(kNowaHuta)},
        {"postcode, Yes stores", PLZ, msg::AnswerYes, geaendert, QStringLiteral("80 Gdańsk (PL)")},
        {"postcode, No drops", PLZ, msg::AnswerNo, kNowaHutaStd, QStringLiteral("80 Gdańsk (PL)")},
        {"postcode, Cancel stays", PLZ, msg::AnswerCancel, kNowaHutaStd,
         QString::fromStdU16String(kNowaHuta)},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        frischeDaten();
        // One answer is given, to the question asked when the chosen list changes while January
        // holds the unsaved 99.
        messages().answer(row.antwort);
        QString ort;
        QString jan;
        laufe([&](QDialog& d) {
            waehle(liste(d, vorlage209::Ort), QString::fromStdU16String(kNowaHuta));
            feld(d, vorlage209::Januar)->setText(QStringLiteral("99"));
            // With Niemcy, Berlin is the only place left to show. Postcode entry 8 leaves Gdańsk
            // shown in this data.
            if (row.wechsel == Ort)
                waehle(liste(d, vorlage209::Ort), QStringLiteral("80 Gdańsk (PL)"));
            else if (row.wechsel == Land)
                waehle(liste(d, vorlage209::Land), QStringLiteral("Niemcy"));
            else
                liste(d, vorlage209::PLZ)->setCurrentIndex(8);
            ort = liste(d, vorlage209::Ort)->currentText();
            jan = feld(d, vorlage209::Januar)->text();
            // After Cancel the 99 is still unsaved, so leaving the dialog asks again; No leaves
            // without storing.
            if (row.antwort == msg::AnswerCancel)
                messages().answer(msg::AnswerNo);
            klick(d, ui::kIdCancel);
        });
        ASSERT_FALSE(meldungen().empty());
        // The question names Nowa Huta, the place being left, whichever list was changed.
        EXPECT_EQ(meldungen()[0], frage(kNowaHuta));
        EXPECT_EQ(ort, row.ortDanach);
        if (row.antwort == msg::AnswerCancel) {
            EXPECT_EQ(jan, QStringLiteral("99"));
        }
        EXPECT_EQ(naDysku(u"Sonnendaten", kNowaHuta), row.aufDisk);
    }
}

TEST_F(SonnenDlgTest, ANewPlaceIsStoredAtOnceWithZerosAndListedUnderItsCountry)
{
    const std::u16string neu = u"10 Nowe (PL)";
    messages().answerName(neu);
    QString ort;
    QString land;
    QString jan;
    int geschrieben = -1;
    laufe([&](QDialog& d) {
        // Switching to Niemcy first shows that the dialog goes back to the country of the new
        // place, PL, which is Polska.
        waehle(liste(d, vorlage209::Land), QStringLiteral("Niemcy"));
        {
            // The counter lives only in this block, so it counts just the writes made by clicking
            // New.
            const klima_testing::Schreibvorgaenge schreibvorgaenge;
            klick(d, vorlage209::Neu);
            geschrieben = schreibvorgaenge.anzahl;
        }
        ort = liste(d, vorlage209::Ort)->currentText();
        land = liste(d, vorlage209::Land)->currentText();
        jan = feld(d, vorlage209::Januar)->text();
        klick(d, ui::kIdCancel);
    });
    EXPECT_EQ(ort, QString::fromStdU16String(neu));
    EXPECT_EQ(land, QStringLiteral("Polska"));
    EXPECT_EQ(jan, QStringLiteral("0"));
    EXPECT_EQ(naDysku(u"Sonnendaten", neu), u"0.0#0.0#0.0#0.0#0.0#0.0#0.0#0.0#0.0#0.0#0.0#0.0#");
    EXPECT_EQ(naDysku(u"Sonnendaten", neu + u"anz"), u"1");
    // The new place is listed after the three user places, as SOrt4.
    EXPECT_EQ(naDysku(u"Sonnenorte", u"SOrt4"), neu);
    EXPECT_EQ(geschrieben, 1) << "the new place and its zeros are one write";
    EXPECT_TRUE(meldungen().empty());
}

TEST_F(SonnenDlgTest, HelpOpensItsTopic)
{
    std::vector<std::u16string> themen;
    // The driver is built here rather than through laufe, so the help recorder can be set up after
    // the dialog and before exec.
    const ui::ScopedModalDriver driver([&](QDialog& d) {
        klick(d, ui::kIdHelp);
        klick(d, ui::kIdCancel);
    });
    CSonnenDlg dialog;
    const testing_support::RecordingHelp hilfeDienst([&](std::u16string_view t) { themen.emplace_back(t); });
    dialog.exec();
    EXPECT_EQ(themen, std::vector<std::u16string>{u"sonnenstd"});
}

} // namespace

} // namespace SonnenDlg_test
