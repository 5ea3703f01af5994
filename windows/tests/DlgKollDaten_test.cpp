// SPDX-License-Identifier: GPL-3.0-or-later
// The collector dialog over a plug-in in memory and a user database on disk:
// what it shows, what its table stores and refuses, and when kind, tilt and
// orientation are stored.
#include "platform/os/message_service.h"
#include "shared/store/DatenProvider.h"
#include "ui/grid_control.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_203.h"
#include "windows/DlgKollDaten.h"
#include "windows/tests/solar_testing.h"

#include <functional>
#include <string>
#include <vector>

namespace DlgKollDaten_test {

namespace {

using solar_testing::messages;
using testing_support::meldungsIds;
using testing_support::ModalAnswer;
using testing_support::UiDriver;

// Drives CDlgKollDaten modally against the in-memory plug-in m_solar and checks what it shows,
// what its yield table stores as '#'-joined text, which cells it refuses and at which place, and
// when kind, tilt and orientation reach the store and the file. Each test passes a script to
// laufe, and the ModalAnswer runs it against the open dialog while exec() blocks; each script ends
// by closing the dialog, mostly by clicking 2. setzeDaten gives kKollektor and kAndere kind, tilt
// and orientation, and only kKollektor gets yield rows. Table-driven tests call vonVorn at the top
// of each row so every row starts from the same data.
const CKVXString kKollektor(u"Rurowy własny");
const CKVXString kAndere(u"Awangarda");
const CKVXString kBibo(u"Płaski standard_(bib)");

// Builds one yield row for temperature temp whose twelve monthly yields climb by one from basis:
// Zeile(40, 10.0f) gives 10.0 for January up to 21.0 for December, the values the save test
// expects back as text.
TKollektorErtrag Zeile(unsigned long temp, float basis)
{
    TKollektorErtrag z;
    z.id = temp;
    for (std::size_t m = 0; m < 12; ++m)
        z.ertraege[m] = basis + static_cast<float>(m);
    return z;
}

class DlgKollDatenTest : public solar_testing::SolarTest
{
protected:
    void SetUp() override
    {
        SolarTest::SetUp();
        setzeDaten();
    }
    // The data as at the start again, and no message yet.
    void vonVorn()
    {
        // Called at the top of each table row so that one row's stores, file writes and messages
        // do not carry into the next.
        frischeDaten();
        setzeDaten();
    }
    // The fake plug-in's values of the test.
    void setzeDaten()
    {
        // insert_or_assign overwrites a key that is already there, so running this again after a
        // test changed a value puts the test's value back instead of keeping the changed one.
        auto setze = [this](const CKVXString& name, TOrbentaDatenID id, const CKVXwert& wert) {
            m_solar.werte.insert_or_assign(std::pair{name.m_str, id}, wert);
        };
        setze(kKollektor, idKollektorTyp, CKVXwert(3));
        setze(kKollektor, idDatenKNeigung, CKVXwert(45u));
        setze(kKollektor, idDatenKAusrichtung, CKVXwert(-15));
        setze(kAndere, idKollektorTyp, CKVXwert(1));
        setze(kAndere, idDatenKNeigung, CKVXwert(30u));
        setze(kAndere, idDatenKAusrichtung, CKVXwert(10));
        // Only kKollektor gets yield rows; the dialog shows them at grid rows 1 and 2, below the
        // header row 0.
        m_solar.zeilen[kKollektor.m_str] = {Zeile(40, 10.0f), Zeile(60, 5.5f)};
    }

    int laufe(const CKVXString& kollektor, const std::function<void(UiDriver&, CDlgKollDaten&)>& schritte)
    {
        // The script is handed to ModalAnswer before exec() so that it can drive the dialog while
        // exec() blocks; the value returned is the dialog's end code, as ui::kEndCancel in the
        // editing test.
        CDlgKollDaten dialog(m_solar, kollektor);
        ModalAnswer antwort([&](UiDriver& d) { schritte(d, dialog); });
        return dialog.exec();
    }
    int laufe(const std::function<void(UiDriver&, CDlgKollDaten&)>& schritte)
    {
        // Most tests open kKollektor, the collector that setzeDaten fills.
        return laufe(kKollektor, schritte);
    }
};

// The twelve months of a row after its temperature.
void setzeZeile(CDlgKollDaten& d, int zeile, const QString& temp, const QStringList& monate)
{
    // Column 0 holds the temperature and columns 1 to 12 the months; a list shorter than twelve
    // leaves the rest as empty text, and an empty month is refused on saving, as the first refusal
    // row shows.
    d.GetGrid()->SetItemText(zeile, 0, temp);
    for (int m = 0; m < 12; ++m)
        d.GetGrid()->SetItemText(zeile, m + 1, m < monate.size() ? monate[m] : QString());
}

// Twelve copies of one value, to fill every month of a row.
QStringList zwoelf(const QString& wert)
{
    QStringList l;
    for (int m = 0; m < 12; ++m)
        l << wert;
    return l;
}

TEST_F(DlgKollDatenTest, ShowsTheNamedCollectorWithItsRowsKindTiltAndOrientation)
{
    QString titel, name, typ, neigung, ausrichtung, kopf, jan40, dez60, temp3;
    QStringList namen;
    bool neuSichtbar = true, speichernSichtbar = true;
    // Everything is read inside the script because the dialog only exists while laufe runs;
    // clicking 2 closes it, and nothing is written.
    laufe([&](UiDriver& d, CDlgKollDaten& dlg) {
        titel = d.window()->windowTitle();
        name = d.text(vorlage203::Name);
        namen = d.entries(1500);
        typ = d.text(vorlage203::Typ);
        neigung = d.text(vorlage203::Neigung);
        ausrichtung = d.text(vorlage203::Ausrichtung);
        // Row 0 is the header and rows 1 and 2 are the two stored rows: (1,1) is January of the 40
        // row, 10.0, and (2,12) is December of the 60 row, 5.5 + 11 = 16.5; row 3 has no
        // temperature and stays empty.
        kopf = dlg.GetGrid()->GetItemText(0, 0);
        jan40 = dlg.GetGrid()->GetItemText(1, 1);
        dez60 = dlg.GetGrid()->GetItemText(2, 12);
        temp3 = dlg.GetGrid()->GetItemText(3, 0);
        neuSichtbar = d.isVisible(1501);
        speichernSichtbar = d.isVisible(1498);
        d.click(2);
    });
    EXPECT_EQ(titel, QStringLiteral("Dane kolektora słonecznego"));
    EXPECT_EQ(name, QStringLiteral("Rurowy własny"));
    // The library's collector shown with a blank for the joint of its name.
    EXPECT_EQ(namen, (QStringList{QStringLiteral("Awangarda"), QStringLiteral("Płaski standard (bib)"),
                                  QStringLiteral("Rurowy własny")}));
    // Kind 3 from setzeDaten is shown as its text; tilt 45 and orientation -15 are shown as plain
    // integers.
    EXPECT_EQ(typ, QStringLiteral("kolektor rurowy"));
    EXPECT_EQ(neigung, QStringLiteral("45"));
    EXPECT_EQ(ausrichtung, QStringLiteral("-15"));
    EXPECT_EQ(kopf, QStringLiteral("[°C]"));
    EXPECT_EQ(jan40, QStringLiteral("10.0"));
    EXPECT_EQ(dez60, QStringLiteral("16.5"));
    EXPECT_EQ(temp3, QString());
    // Without expertenModus, which the new-collector test sets to make 1501 visible, neither
    // checked control is shown.
    EXPECT_FALSE(neuSichtbar);
    EXPECT_FALSE(speichernSichtbar);
    EXPECT_EQ(m_solar.dateiGeschrieben, 0);
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(DlgKollDatenTest, SavingStoresTheRowsUpToTheFirstWithoutATemperatureAsNumbers)
{
    laufe([&](UiDriver& d, CDlgKollDaten& dlg) {
        d.click(vorlage203::Aendern);
        // ' 60 ' with blanks and '7,25' with a comma come back as 60 and 7.25, so blanks are
        // trimmed and a comma is taken as the decimal point.
        setzeZeile(dlg, 2, QStringLiteral(" 60 "), zwoelf(QStringLiteral("7,25")));
        // Row 3 has no temperature and so ends the table: row 4 is complete but is not stored.
        setzeZeile(dlg, 3, QString(), zwoelf(QStringLiteral("1")));
        setzeZeile(dlg, 4, QStringLiteral("80"), zwoelf(QStringLiteral("2")));
        d.click(vorlage203::Speichern);
        d.click(2);
    });
    // Each stored row is its temperature and twelve yields, each followed by '#'; a yield keeps at
    // least one decimal, so 10 becomes 10.0 and 7.25 stays 7.25.
    const std::vector<std::u16string> erwartet = {
        u"40#10.0#11.0#12.0#13.0#14.0#15.0#16.0#17.0#18.0#19.0#20.0#21.0#",
        u"60#7.25#7.25#7.25#7.25#7.25#7.25#7.25#7.25#7.25#7.25#7.25#7.25#"};
    EXPECT_EQ(m_solar.zeilenTexte[kKollektor.m_str], erwartet);
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(DlgKollDatenTest, ACellThatCannotBeStoredRefusesTheTableWithItsPlace)
{
    const struct
    {
        const char* name;
        int zeile;
        int spalte;
        QString text;
        unsigned int meldung;
        std::u16string ort;
    } rows[] = {
        {"a month left empty", 1, 3, QString(), 3586, u"wiersz 1, kolumna 4"},
        {"a hash in a yield", 2, 5, QStringLiteral("3#4"), 7835, u"wiersz 2, kolumna 6"},
        {"the field separator in a yield", 1, 12, QStringLiteral("5§#§6"), 7835, u"wiersz 1, kolumna 13"},
        {"a word as a yield", 2, 1, QStringLiteral("dobry"), 7835, u"wiersz 2, kolumna 2"},
        {"a temperature with decimals", 2, 0, QStringLiteral("40.5"), 7835, u"wiersz 2, kolumna 1"},
        {"a negative temperature", 1, 0, QStringLiteral("-10"), 7835, u"wiersz 1, kolumna 1"},
    };
    // The place counts the header as row 0 and numbers columns from 1: grid row 1, column 3 is
    // reported as 'wiersz 1, kolumna 4'. Temperatures with decimals or a minus sign are refused
    // just like a word, a '#' or the field separator in a yield.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        vonVorn();
        // Every message takes its default answer so that neither the refusal nor any later
        // question stops the script.
        messages().answerAllWithDefault();
        bool imEdit = false;
        laufe([&](UiDriver& d, CDlgKollDaten& dlg) {
            d.click(vorlage203::Aendern);
            dlg.GetGrid()->SetItemText(row.zeile, row.spalte, row.text);
            d.click(vorlage203::Speichern);
            // Read before Abbrechen: after a refused save the table is still in editing, so the
            // user can mend the cell.
            imEdit = dlg.IstImEdit();
            d.click(vorlage203::Abbrechen);
            d.click(2);
        });
        EXPECT_TRUE(m_solar.zeilenTexte.empty()) << "nothing stored";
        EXPECT_EQ(m_solar.dateiGeschrieben, 0);
        EXPECT_TRUE(imEdit);
        // Two messages in this order: the refusal, then 3094 raised by the later clicks; only the
        // first carries the cell's place.
        ASSERT_EQ(meldungsIds(), (std::vector<unsigned int>{row.meldung, 3094}));
        EXPECT_EQ(messages().records()[0].location, row.ort);
    }
}

TEST_F(DlgKollDatenTest, OkStoresKindTiltAndOrientationOnlyWhenValidAndChanged)
{
    const struct
    {
        const char* name;
        QString ausrichtung;
        bool erstOk;
        int dateiGeschrieben;
    } rows[] = {
        {"orientation 200 is out of range", QStringLiteral("200"), false, 0},
        {"orientation -90 is stored", QStringLiteral("-90"), true, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        vonVorn();
        messages().answerAllWithDefault();
        bool offen = false;
        // Only the orientation is typed before OK (1). A refused value keeps the dialog open, and
        // only then is 2 needed to close it.
        laufe([&](UiDriver& d, CDlgKollDaten&) {
            d.type(vorlage203::Ausrichtung, row.ausrichtung);
            d.click(1);
            offen = d.window()->isVisible();
            if (offen)
                d.click(2);
        });
        // 200 is refused with one message and nothing is written; -90 is accepted, written once,
        // and the collector's name is recorded as saved.
        EXPECT_EQ(offen, !row.erstOk);
        EXPECT_EQ(m_solar.dateiGeschrieben, row.dateiGeschrieben);
        if (row.erstOk) {
            EXPECT_EQ(static_cast<int>(m_solar.Get(kKollektor, idDatenKAusrichtung)), -90);
            EXPECT_EQ(m_solar.gespeichert, (std::vector<std::u16string>{kKollektor.m_str}));
        } else {
            EXPECT_EQ(messages().records().size(), 1u) << "the range message";
        }
    }
}

TEST_F(DlgKollDatenTest, OkWithoutAChangeAndCancelAfterChangesStoreNothing)
{
    // Button 1 is OK with nothing changed; button 2 is Cancel after a new tilt and kind 0 were
    // entered. Neither writes the file or sets a value.
    for (const int knopf : {1, 2}) {
        SCOPED_TRACE(knopf);
        vonVorn();
        laufe([&](UiDriver& d, CDlgKollDaten&) {
            if (knopf == 2) {
                d.type(vorlage203::Neigung, QStringLiteral("20"));
                d.choose(vorlage203::Typ, 0);
            }
            d.click(knopf);
        });
        EXPECT_EQ(m_solar.dateiGeschrieben, 0);
        EXPECT_TRUE(m_solar.gesetzt.empty());
    }
}

TEST_F(DlgKollDatenTest, WhileTheTableIsEditedOkAndCancelRefuse)
{
    messages().answerAllWithDefault();
    const int ende = laufe([&](UiDriver& d, CDlgKollDaten& dlg) {
        // Aendern puts the table into editing, which disables 1500 and 1505.
        d.click(vorlage203::Aendern);
        EXPECT_FALSE(d.isEnabled(1500));
        EXPECT_FALSE(d.isEnabled(1505));
        dlg.GetGrid()->SetItemText(1, 1, QStringLiteral("99"));
        // OK (1) and Cancel (2) are each refused with 3529 while the table is edited. The table's
        // own Abbrechen ends editing and brings back the stored 10.0 in place of the typed 99.
        d.click(1);
        d.click(2);
        d.click(vorlage203::Abbrechen);
        EXPECT_EQ(dlg.GetGrid()->GetItemText(1, 1), QStringLiteral("10.0"));
        d.click(2);
    });
    // Only the last click on 2 closes the dialog, so the end code is Cancel and nothing was
    // written.
    EXPECT_EQ(ende, ui::kEndCancel);
    EXPECT_EQ(meldungsIds(), (std::vector<unsigned int>{3529, 3529}));
    EXPECT_EQ(m_solar.dateiGeschrieben, 0);
}

TEST_F(DlgKollDatenTest, ALibraryCollectorCannotBeChanged)
{
    messages().answerAllWithDefault();
    bool imEdit = true;
    // kBibo carries the library suffix '_(bib)', which the name list shows as ' (bib)' after a
    // blank.
    laufe(kBibo, [&](UiDriver& d, CDlgKollDaten& dlg) {
        d.click(vorlage203::Aendern);
        // Aendern does not put the library collector into editing. Aendern and the OK after a tilt
        // change each raise one message naming the library collector, and nothing is written.
        imEdit = dlg.IstImEdit();
        d.type(vorlage203::Neigung, QStringLiteral("10"));
        d.click(1);
        d.click(2);
    });
    EXPECT_FALSE(imEdit);
    EXPECT_EQ(messages().records().size(), 2u);
    for (const auto& r : messages().records())
        EXPECT_NE(r.text.find(u"Kolektor słoneczny z bazy danych"), std::u16string::npos);
    EXPECT_EQ(m_solar.dateiGeschrieben, 0);
}

TEST_F(DlgKollDatenTest, SwitchingAfterAChangeAsksAndStoresOnlyOnYes)
{
    const struct
    {
        const char* name;
        int antwort;
        unsigned int neigungAlt;
        int dateiGeschrieben;
    } rows[] = {
        {"Yes stores the shown collector's values", platform::msg::AnswerYes, 20u, 1},
        {"No discards them", platform::msg::AnswerNo, 45u, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        vonVorn();
        QString neigungNeu;
        // One answer for the single question that the switch raises, Yes or No.
        messages().answer(row.antwort);
        laufe([&](UiDriver& d, CDlgKollDaten&) {
            // Changing the tilt and then choosing kAndere asks once (3569); either way the fields
            // then show kAndere's tilt 30. On Yes the typed 20 is stored for kKollektor and the
            // file is written once; on No kKollektor keeps 45.
            d.type(vorlage203::Neigung, QStringLiteral("20"));
            d.choose(vorlage203::Name, QStringLiteral("Awangarda"));
            neigungNeu = d.text(vorlage203::Neigung);
            d.click(2);
        });
        EXPECT_EQ(meldungsIds(), (std::vector<unsigned int>{3569}));
        EXPECT_EQ(neigungNeu, QStringLiteral("30"));
        EXPECT_EQ(static_cast<unsigned int>(m_solar.Get(kKollektor, idDatenKNeigung)), row.neigungAlt);
        EXPECT_EQ(m_solar.dateiGeschrieben, row.dateiGeschrieben);
    }
}

TEST_F(DlgKollDatenTest, ANewCollectorInTheExpertModeNeedsANameThatTheDataCanHold)
{
    // Both flags stay on for every row; with them 1501 is visible.
    m_anwendung.expertenModus = true;
    m_anwendung.listenFuehren = true;
    const struct
    {
        const char* name;
        std::u16string eingabe;
        bool angelegt;
    } rows[] = {
        {"a name with the field separator", u"Zły§#§kolektor", false},
        {"a name with a hash", u"Kolektor #2", false},
        {"a plain name", u"Nowy płaski", true},
        // The name dialog allows 50 characters: a longer name is refused,
        // never cut.
        {"a name of 46 characters", u"Kolektor płaski selektywny z osłoną szklaną XL", true},
        {"a name of 51 characters", u"Kolektor płaski selektywny z osłoną szklaną XL 2025", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        vonVorn();
        // The name prompt is answered with the row's name; any message after it takes its default.
        messages().answerName(row.eingabe);
        messages().answerAllWithDefault();
        QString gezeigt;
        QStringList namen;
        laufe([&](UiDriver& d, CDlgKollDaten&) {
            EXPECT_TRUE(d.isVisible(1501));
            d.click(vorlage203::Neu);
            gezeigt = d.text(vorlage203::Name);
            namen = d.entries(1500);
            d.click(2);
        });
        // The provider's collector list is read after the dialog has closed, so an accepted name
        // must have been stored and not only listed in the dialog.
        CKVXStringArray liste;
        CKVXdatenProvider::get().getListe(liste, lidSolarKollektoren, 0, nullptr, 0);
        bool gespeichert = false;
        for (const std::u16string& n : liste.items())
            gespeichert = gespeichert || n == row.eingabe;
        EXPECT_EQ(gespeichert, row.angelegt);
        EXPECT_EQ(namen.contains(QString::fromStdU16String(row.eingabe)), row.angelegt);
        // An accepted name becomes the shown collector; a refused one leaves kKollektor shown.
        EXPECT_EQ(gezeigt,
                  row.angelegt ? QString::fromStdU16String(row.eingabe) : QStringLiteral("Rurowy własny"));
        ASSERT_EQ(messages().namePrompts().size(), 1u);
        // The prompt allows at most 50 characters. The 51-character name is refused with message
        // 7881, formatted with the name and 50; the names with a separator or a hash are refused
        // with 7837.
        EXPECT_EQ(messages().namePrompts()[0].maxLength, 50u);
        if (!row.angelegt && row.eingabe.size() > 50) {
            CKVXString erwartet;
            erwartet.Format(7881u, CKVXString(std::u16string_view(row.eingabe)), 50u);
            ASSERT_EQ(messages().records().size(), 1u);
            EXPECT_EQ(messages().records()[0].text, erwartet.m_str);
        } else if (!row.angelegt) {
            EXPECT_EQ(meldungsIds(), (std::vector<unsigned int>{7837}));
        }
    }
}

} // namespace

} // namespace DlgKollDaten_test
