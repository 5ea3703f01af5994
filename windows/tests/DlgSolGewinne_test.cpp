// SPDX-License-Identifier: GPL-3.0-or-later
// The solar-gains dialog over a plug-in in memory: what it shows, what each
// table's buttons store, and that OK, Cancel and refused input store nothing
// beyond what the user confirmed.
#include "platform/os/message_service.h"
#include "ui/data_exchange.h"
#include "ui/grid_control.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_188.h"
#include "windows/DlgSolGewinne.h"
#include "windows/tests/solar_testing.h"

#include <functional>
#include <string>

namespace DlgSolGewinne_test {

namespace {

using solar_testing::FakeSolar;
using solar_testing::messages;
using solar_testing::Monat;
using solar_testing::Monate;
using testing_support::meldungsIds;
using testing_support::ModalAnswer;
using testing_support::UiDriver;

// Drives CDlgSolGewinne modally against the in-memory plug-in m_solar for the plant kAnlage, whose
// collector is kKollektor, and checks the plant's fields, the three month tables of gains, and
// what reaches the store. The tables are addressed by kind: 1 hot water, 2 heating, 3 ground. Each
// table has its own change, save and cancel buttons, and its save stores only that kind in
// gewinneGesetzt. OK stores all three tables together with the losses and the collector. As in the
// collector tests, laufe hands a script to ModalAnswer, which runs it while exec() blocks, and
// vonVorn restores the same data before each table row.
const CKVXString kAnlage(u"Instalacja Kowalski");
const CKVXString kKollektor(u"Rurowy własny");

class DlgSolGewinneTest : public solar_testing::SolarTest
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
        frischeDaten();
        setzeDaten();
    }
    // The fake plug-in's values of the test.
    void setzeDaten()
    {
        auto setze = [this](const CKVXString& name, TOrbentaDatenID id, const CKVXwert& wert) {
            m_solar.werte.insert_or_assign(std::pair{name.m_str, id}, wert);
        };
        // Feed temperature 50 and loss 5 for hot water, 35 and 4 for heating, and loss 3 for the
        // ground; the tests that move a loss derive the stored feed temperature from these
        // numbers.
        setze(kAnlage, idSolSollTemp, CKVXwert(50u));
        setze(kAnlage, idSolTauschVerlust, CKVXwert(5u));
        setze(kAnlage, idSolSollTempH, CKVXwert(35u));
        setze(kAnlage, idSolTauschVerlustH, CKVXwert(4u));
        setze(kAnlage, idSolTauschVerlustE, CKVXwert(3u));
        setze(kAnlage, idSolKollBez, CKVXwert(kKollektor));
        setze(kKollektor, idKollektorTyp, CKVXwert(3));
        setze(kKollektor, idDatenKNeigung, CKVXwert(45u));
        setze(kKollektor, idDatenKAusrichtung, CKVXwert(-15));
        // Monate holds twelve optional months of temperature and gain. Hot water has data in
        // January and July only, the ground in February only, and heating has none, so every other
        // month shows 'b.d.'.
        Monate ww{};
        ww[0] = Monat{{50.0f, 12.5f}};
        ww[6] = Monat{{50.0f, 80.0f}};
        m_solar.gewinne[{kAnlage.m_str, 1}] = ww;
        Monate erde{};
        erde[1] = Monat{{8.0f, 20.0f}};
        m_solar.gewinne[{kAnlage.m_str, 3}] = erde;
    }

    // Runs the dialog for the plant with the script; the end code.
    int laufe(int medienTyp, const std::function<void(UiDriver&, CDlgSolGewinne&)>& schritte)
    {
        // medienTyp decides whether the ground table can be edited: kind 1 refuses it.
        CDlgSolGewinne dialog(m_solar, kAnlage, medienTyp);
        ModalAnswer antwort([&](UiDriver& d) { schritte(d, dialog); });
        return dialog.exec();
    }
    // Kind 0, under which the ground table can be edited and saved.
    int laufe(const std::function<void(UiDriver&, CDlgSolGewinne&)>& schritte) { return laufe(0, schritte); }
};

// art picks the table (1 hot water, 2 heating, 3 ground); row 0 is the header and rows 1 to 12 are
// January to December.
QString zelle(CDlgSolGewinne& dialog, int art, int zeile, int spalte)
{
    return dialog.GetGrid(art)->GetItemText(zeile, spalte);
}

TEST_F(DlgSolGewinneTest, ShowsThePlantsValuesItsCollectorAndItsGainsWithNoDataWhereThereAreNone)
{
    QString titel, ausrichtung, neigung, typ, kollektor, sollTemp, verlust, verlustE;
    QStringList kollektoren;
    QString janWw, febWw, julWw, febTemp, febErde, janErde, kopfErde;
    bool wahlSichtbar = true, startSichtbar = true, speichernSichtbar = true;
    laufe([&](UiDriver& d, CDlgSolGewinne& dlg) {
        titel = d.window()->windowTitle();
        ausrichtung = d.text(vorlage188::Ausrichtung);
        neigung = d.text(vorlage188::Neigung);
        typ = d.text(vorlage188::KollektorTyp);
        kollektor = d.text(vorlage188::Kollektor);
        kollektoren = d.entries(1500);
        sollTemp = d.text(vorlage188::SollTemp);
        verlust = d.text(vorlage188::Verlust);
        verlustE = d.text(vorlage188::VerlustE);
        // Hot water has one value column (1): January 12.5, July 80.0, and the empty February
        // 'b.d.'. The ground table has the temperature in column 1, shown without decimals as 8,
        // and the gain in column 2 with one decimal, 20.0.
        janWw = zelle(dlg, 1, 1, 1);
        febWw = zelle(dlg, 1, 2, 1);
        julWw = zelle(dlg, 1, 7, 1);
        febTemp = zelle(dlg, 3, 2, 1);
        febErde = zelle(dlg, 3, 2, 2);
        janErde = zelle(dlg, 3, 1, 2);
        kopfErde = zelle(dlg, 3, 0, 1);
        // Without expertenModus the three checked controls stay hidden; the collector-button test
        // switches it on and expects 1494 visible.
        wahlSichtbar = d.isVisible(1494);
        startSichtbar = d.isVisible(1418);
        speichernSichtbar = d.isVisible(1412);
        d.click(2);
    });
    EXPECT_EQ(titel, QStringLiteral("Zyski solarne"));
    EXPECT_EQ(ausrichtung, QStringLiteral("-15"));
    EXPECT_EQ(neigung, QStringLiteral("45"));
    EXPECT_EQ(typ, QStringLiteral("kolektor rurowy"));
    EXPECT_EQ(kollektor, QStringLiteral("Rurowy własny"));
    // The library's collector shown with a blank for the joint of its name.
    EXPECT_EQ(kollektoren, (QStringList{QStringLiteral("Awangarda"), QStringLiteral("Płaski standard (bib)"),
                                        QStringLiteral("Rurowy własny")}));
    EXPECT_EQ(sollTemp, QStringLiteral("50"));
    EXPECT_EQ(verlust, QStringLiteral("5"));
    EXPECT_EQ(verlustE, QStringLiteral("3"));
    EXPECT_EQ(janWw, QStringLiteral("12.5"));
    EXPECT_EQ(febWw, QStringLiteral("b.d."));
    EXPECT_EQ(julWw, QStringLiteral("80.0"));
    EXPECT_EQ(febTemp, QStringLiteral("8"));
    EXPECT_EQ(febErde, QStringLiteral("20.0"));
    EXPECT_EQ(janErde, QStringLiteral("b.d."));
    EXPECT_EQ(kopfErde, QStringLiteral("Temperatura [°C]"));
    EXPECT_FALSE(wahlSichtbar) << "the collector button is for the expert mode";
    EXPECT_FALSE(startSichtbar);
    EXPECT_FALSE(speichernSichtbar);
    EXPECT_EQ(m_solar.dateiGeschrieben, 0) << "Cancel stores nothing";
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(DlgSolGewinneTest, SavingATableKeepsMonthsWithoutDataWithoutData)
{
    const struct
    {
        const char* name;
        int art;
        std::function<void(CDlgSolGewinne&)> tippe;
        Monate erwartet;
    } rows[] = {
        {"ground: one month typed, the others left at no data", 3,
         [](CDlgSolGewinne& d) {
             // Row 4 is April, index 3 in Monate; '30,5' with a comma is stored as 30.5 next to
             // the typed 10, February keeps 8 and 20, and every other month stays without data.
             d.GetGrid(3)->SetItemText(4, 1, QStringLiteral("10"));
             d.GetGrid(3)->SetItemText(4, 2, QStringLiteral("30,5"));
         },
         [] {
             Monate m{};
             m[1] = Monat{{8.0f, 20.0f}};
             m[3] = Monat{{10.0f, 30.5f}};
             return m;
         }()},
        {"ground: a temperature without a gain stays a temperature without a gain", 3,
         [](CDlgSolGewinne& d) { d.GetGrid(3)->SetItemText(5, 1, QStringLiteral("12")); },
         [] {
             Monate m{};
             m[1] = Monat{{8.0f, 20.0f}};
             // Only a temperature, 12 in row 5 (May), is stored with a gain of -1 instead of being
             // refused; a gain without a temperature is refused, as the refusal test shows.
             m[4] = Monat{{12.0f, -1.0f}};
             return m;
         }()},
        {"hot water: an emptied cell becomes no data, every gain gets the feed temperature", 1,
         [](CDlgSolGewinne& d) {
             // Emptying July (row 7) turns it into no data; March gets 33 at the plant's feed
             // temperature 50, since this table has only a gain column.
             d.GetGrid(1)->SetItemText(7, 1, QString());
             d.GetGrid(1)->SetItemText(3, 1, QStringLiteral("33"));
         },
         [] {
             Monate m{};
             m[0] = Monat{{50.0f, 12.5f}};
             m[2] = Monat{{50.0f, 33.0f}};
             return m;
         }()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        vonVorn();
        QString nachher;
        const int ende = laufe([&](UiDriver& d, CDlgSolGewinne& dlg) {
            // Each table has its own Aendern and Speichern. The save leaves the dialog open, so
            // January is read back afterwards, and 2 closes without OK.
            d.click(row.art == 3 ? vorlage188::AendernE : vorlage188::AendernWW);
            row.tippe(dlg);
            d.click(row.art == 3 ? vorlage188::SpeichernE : vorlage188::SpeichernWW);
            nachher = zelle(dlg, row.art, 1, row.art == 3 ? 2 : 1);
            d.click(2);
        });
        EXPECT_EQ(ende, ui::kEndCancel);
        // Only the saved table's kind is stored; a table save leaves the other two tables alone.
        EXPECT_EQ(m_solar.gewinneGesetzt, (std::vector<std::uint16_t>{static_cast<std::uint16_t>(row.art)}));
        const Monate& gespeichert = m_solar.gewinne[{kAnlage.m_str, static_cast<std::uint16_t>(row.art)}];
        for (std::size_t m = 0; m < 12; ++m) {
            SCOPED_TRACE(m);
            EXPECT_EQ(gespeichert[m], row.erwartet[m]);
        }
        // Ground January stays 'b.d.' and hot-water January stays 12.5 after the save.
        EXPECT_EQ(nachher, row.art == 3 ? QStringLiteral("b.d.") : QStringLiteral("12.5"));
        EXPECT_TRUE(messages().records().empty());
    }
}

TEST_F(DlgSolGewinneTest, ValuesBelowTheLimitsAreCorrectedWithOneMessageEach)
{
    // Feed temperature 0 lies below its limit; on saving the hot-water table it is corrected, and
    // so are the three gains of -5 typed below.
    m_solar.werte.insert_or_assign(std::pair{kAnlage.m_str, idSolSollTemp}, CKVXwert(0u));
    messages().answerAllWithDefault();
    QStringList gezeigt;
    laufe([&](UiDriver& d, CDlgSolGewinne& dlg) {
        d.click(vorlage188::AendernWW);
        for (const int zeile : {2, 3, 4})
            dlg.GetGrid(1)->SetItemText(zeile, 1, QStringLiteral("-5"));
        d.click(vorlage188::SpeichernWW);
        for (int zeile = 1; zeile <= 4; ++zeile)
            gezeigt << zelle(dlg, 1, zeile, 1);
        d.click(2);
    });
    // Three gains of -5 raise one message, not three; the first message is for the feed
    // temperature and names the 1 °C limit.
    EXPECT_EQ(meldungsIds(), (std::vector<unsigned int>{0, 5425})) << "5424 formatted, then 5425, once each";
    ASSERT_EQ(messages().records().size(), 2u);
    EXPECT_NE(messages().records()[0].text.find(u"poniżej 1 °C"), std::u16string::npos);
    const Monate& gespeichert = m_solar.gewinne[{kAnlage.m_str, 1}];
    // The feed temperature corrected to 1 goes with every stored month, including the untouched
    // January and July; May (index 4) stays without data because no cell was typed there.
    EXPECT_EQ(gespeichert[0], (Monat{{1.0f, 12.5f}}));
    for (const std::size_t m : {1u, 2u, 3u})
        EXPECT_EQ(gespeichert[m], (Monat{{1.0f, 0.0f}}));
    EXPECT_EQ(gespeichert[4], std::nullopt);
    EXPECT_EQ(gespeichert[6], (Monat{{1.0f, 80.0f}}));
    // After the save the grid shows the corrected gains as 0.0.
    EXPECT_EQ(gezeigt, (QStringList{QStringLiteral("12.5"), QStringLiteral("0.0"), QStringLiteral("0.0"),
                                    QStringLiteral("0.0")}));
}

TEST_F(DlgSolGewinneTest, ACellThatIsNoNumberIsRefusedWithItsPlaceAndNothingIsStored)
{
    const struct
    {
        const char* name;
        int art;
        int zeile;
        int spalte;
        QString text;
        unsigned int meldung;
        std::u16string ort;
    } rows[] = {
        {"a word as a gain", 1, 3, 1, QStringLiteral("dużo"), 7835, u"wiersz 3, kolumna 2"},
        {"a field separator in a ground temperature", 3, 5, 1, QStringLiteral("1§#§2"), 7835,
         u"wiersz 5, kolumna 2"},
        {"a number followed by text", 3, 6, 2, QStringLiteral("4.5 kWh"), 7835, u"wiersz 6, kolumna 3"},
        {"a ground gain without its temperature", 3, 1, 2, QStringLiteral("7"), 7836, u"wiersz 1, kolumna 2"},
    };
    // Places count the header as row 0 and columns from 1. For the ground gain typed in January,
    // which has no temperature, 7836 points to column 2, the empty temperature cell, not to column
    // 3 where the 7 was typed. '4.5 kWh' is refused whole instead of being read as 4.5.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        vonVorn();
        messages().answerAllWithDefault();
        bool nochImEdit = false;
        laufe([&](UiDriver& d, CDlgSolGewinne& dlg) {
            d.click(row.art == 3 ? vorlage188::AendernE : vorlage188::AendernWW);
            dlg.GetGrid(row.art)->SetItemText(row.zeile, row.spalte, row.text);
            d.click(row.art == 3 ? vorlage188::SpeichernE : vorlage188::SpeichernWW);
            // Read before the table's own Abbrechen: a refused save leaves the table in editing.
            nochImEdit = dlg.IstImEdit(row.art);
            d.click(row.art == 3 ? vorlage188::AbbrechenE : vorlage188::AbbrechenWW);
            d.click(2);
        });
        EXPECT_TRUE(m_solar.gewinneGesetzt.empty());
        EXPECT_EQ(m_solar.dateiGeschrieben, 0);
        EXPECT_TRUE(nochImEdit) << "the user can mend the cell";
        // Only one message: the table's cancel and the closing click add none.
        ASSERT_EQ(meldungsIds(), (std::vector<unsigned int>{row.meldung}));
        EXPECT_EQ(messages().records()[0].location, row.ort);
    }
}

// The gains are stored with two decimals: a value above its limit as typed is
// refused with the range message, one within it that text would not give
// back as typed with the message that names the two decimals, and the table
// stays in editing; values below the lower limits are corrected (above).
TEST_F(DlgSolGewinneTest, ACellTheFileWouldNotGiveBackIsRefusedWithTheMessageThatSaysWhy)
{
    const struct
    {
        const char* name;
        int art;
        int zeile;
        int spalte;
        QString text;
        double minimum;
        double maximum;
        bool stellen; // refused for its decimals, not for its range
    } rows[] = {
        {"a gain with three decimals", 1, 3, 1, QStringLiteral("12.345"), 0.0, 1000.0, true},
        {"a gain too small for two decimals", 1, 3, 1, QStringLiteral("1e-30"), 0.0, 1000.0, true},
        {"a gain stored as the limit", 1, 3, 1, QStringLiteral("999.996"), 0.0, 1000.0, true},
        {"a huge gain", 1, 3, 1, QStringLiteral("1e38"), 0.0, 1000.0, false},
        {"a gain a little above its limit", 1, 3, 1, QStringLiteral("1000.004"), 0.0, 1000.0, false},
        {"a ground temperature with three decimals", 3, 2, 1, QStringLiteral("20.125"), 1.0, 200.0, true},
        {"a ground temperature above its limit", 3, 2, 1, QStringLiteral("250"), 1.0, 200.0, false},
        {"a ground temperature a little above its limit", 3, 2, 1, QStringLiteral("200.001"), 1.0, 200.0,
         false},
    };
    // Hot-water gains lie in 0 to 1000 and ground temperatures in 1 to 200. '999.996' is within
    // 1000 as typed but is 1000.00 at two decimals, and '1e-30' is 0.00, so both get the decimals
    // message. '1000.004' already exceeds 1000 as typed, so it gets the range message.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        vonVorn();
        messages().answerAllWithDefault();
        bool nochImEdit = false;
        laufe([&](UiDriver& d, CDlgSolGewinne& dlg) {
            d.click(row.art == 3 ? vorlage188::AendernE : vorlage188::AendernWW);
            // A gain of 5 in the same ground row gives the row both values, so the message
            // concerns the typed temperature alone.
            if (row.art == 3)
                dlg.GetGrid(row.art)->SetItemText(row.zeile, 2, QStringLiteral("5"));
            dlg.GetGrid(row.art)->SetItemText(row.zeile, row.spalte, row.text);
            d.click(row.art == 3 ? vorlage188::SpeichernE : vorlage188::SpeichernWW);
            nochImEdit = dlg.IstImEdit(row.art);
            d.click(row.art == 3 ? vorlage188::AbbrechenE : vorlage188::AbbrechenWW);
            d.click(2);
        });
        EXPECT_TRUE(m_solar.gewinneGesetzt.empty());
        EXPECT_EQ(m_solar.dateiGeschrieben, 0);
        EXPECT_TRUE(nochImEdit) << "the user can mend the cell";
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_EQ(QString::fromStdU16String(messages().records()[0].text),
                  row.stellen ? ui::exchange_text::numberDecimals(row.minimum, row.maximum, 2)
                              : ui::exchange_text::numberRange(row.minimum, row.maximum));
    }
}

TEST_F(DlgSolGewinneTest, OkAfterAChangeStoresTheThreeTablesWithTheMovedFeedTemperatureAndTheValues)
{
    QString sollTemp;
    const int ende = laufe([&](UiDriver& d, CDlgSolGewinne&) {
        // Leaving the loss field moves the shown feed temperature by the loss's change: 5 to 8
        // gives 50 + 3 = 53.
        d.type(vorlage188::Verlust, QStringLiteral("8"));
        d.leave(vorlage188::Verlust);
        sollTemp = d.text(vorlage188::SollTemp);
        d.type(vorlage188::VerlustE, QStringLiteral("6"));
        d.choose(vorlage188::Kollektor, QStringLiteral("Awangarda"));
        d.click(1);
    });
    EXPECT_EQ(ende, ui::kEndOk);
    EXPECT_EQ(sollTemp, QStringLiteral("53")) << "the feed temperature follows the loss";
    // OK stores all three tables in kind order 1, 2, 3, including the heating table, which has no
    // months.
    EXPECT_EQ(m_solar.gewinneGesetzt, (std::vector<std::uint16_t>{1, 2, 3}));
    Monate ww{};
    ww[0] = Monat{{53.0f, 12.5f}};
    ww[6] = Monat{{53.0f, 80.0f}};
    Monate erde{};
    erde[1] = Monat{{8.0f, 20.0f}};
    const struct
    {
        const char* name;
        std::uint16_t art;
        Monate erwartet;
    } tabellen[] = {{"hot water at the moved feed temperature", 1, ww},
                    {"heating without months stays without", 2, Monate{}},
                    {"ground as it was", 3, erde}};
    for (const auto& t : tabellen) {
        SCOPED_TRACE(t.name);
        const Monate& gespeichert = m_solar.gewinne[{kAnlage.m_str, t.art}];
        for (std::size_t m = 0; m < 12; ++m) {
            SCOPED_TRACE(m);
            EXPECT_EQ(gespeichert[m], t.erwartet[m]);
        }
    }
    EXPECT_EQ(m_solar.gespeichert, (std::vector<std::u16string>{kAnlage.m_str}));
    // All three losses are set, the heating loss too although it kept 4, and then the collector.
    // The feed temperature shown as 53 stays 50 in the store, while the hot-water months carry 53.
    EXPECT_EQ(m_solar.gesetzt, (std::vector<TOrbentaDatenID>{idSolTauschVerlust, idSolTauschVerlustH,
                                                             idSolTauschVerlustE, idSolKollBez}));
    EXPECT_EQ(static_cast<unsigned int>(m_solar.Get(kAnlage, idSolTauschVerlust)), 8u);
    EXPECT_EQ(static_cast<unsigned int>(m_solar.Get(kAnlage, idSolTauschVerlustH)), 4u);
    EXPECT_EQ(static_cast<unsigned int>(m_solar.Get(kAnlage, idSolTauschVerlustE)), 6u);
    EXPECT_EQ(static_cast<unsigned int>(m_solar.Get(kAnlage, idSolSollTemp)), 50u) << "never stored here";
    EXPECT_EQ(m_solar.Get(kAnlage, idSolKollBez).GetStringVal().m_str, u"Awangarda");
}

TEST_F(DlgSolGewinneTest, OkWithoutAChangeAndCancelAfterChangesStoreNothing)
{
    const struct
    {
        const char* name;
        int knopf;
        bool aendern;
    } rows[] = {
        {"OK without a change", 1, false},
        {"Cancel after changing a loss and the collector", 2, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        vonVorn();
        laufe([&](UiDriver& d, CDlgSolGewinne&) {
            if (row.aendern) {
                // Cancel comes after a changed heating loss and a new collector.
                d.type(vorlage188::VerlustH, QStringLiteral("9"));
                d.choose(vorlage188::Kollektor, QStringLiteral("Awangarda"));
            }
            d.click(row.knopf);
        });
        EXPECT_EQ(m_solar.dateiGeschrieben, 0);
        EXPECT_TRUE(m_solar.gesetzt.empty());
    }
}

TEST_F(DlgSolGewinneTest, WhileATableIsEditedOkAndCancelRefuseAndItsCancelShowsTheStoredGains)
{
    messages().answerAllWithDefault();
    int ende = 0;
    QString nachAbbruch;
    bool speichernSichtbar = false;
    ende = laufe([&](UiDriver& d, CDlgSolGewinne& dlg) {
        // While heating is edited, 1416 is shown and the dialog's OK (1) and Cancel (2) are each
        // refused with 3529. The heating Abbrechen drops the typed 99, and January shows 'b.d.'
        // again because heating has no stored months.
        d.click(vorlage188::AendernH);
        speichernSichtbar = d.isVisible(1416);
        dlg.GetGrid(2)->SetItemText(1, 1, QStringLiteral("99"));
        d.click(1);
        d.click(2);
        d.click(vorlage188::AbbrechenH);
        nachAbbruch = zelle(dlg, 2, 1, 1);
        d.click(2);
    });
    // Only the last click on 2 closes the dialog, so the end code is Cancel and nothing is
    // written.
    EXPECT_EQ(ende, ui::kEndCancel);
    EXPECT_TRUE(speichernSichtbar);
    EXPECT_EQ(meldungsIds(), (std::vector<unsigned int>{3529, 3529}));
    EXPECT_EQ(nachAbbruch, QStringLiteral("b.d."));
    EXPECT_EQ(m_solar.dateiGeschrieben, 0);
}

TEST_F(DlgSolGewinneTest, TheGroundTableIsForBrineWaterHeatPumpsOnly)
{
    messages().answerAllWithDefault();
    bool editierbar = true;
    // Under medium kind 1 the ground table's Aendern is refused with 6578, and the grid neither
    // enters editing nor becomes editable.
    laufe(1, [&](UiDriver& d, CDlgSolGewinne& dlg) {
        d.click(vorlage188::AendernE);
        editierbar = dlg.IstImEdit(3) || dlg.GetGrid(3)->IsEditable();
        d.click(2);
    });
    EXPECT_FALSE(editierbar);
    EXPECT_EQ(meldungsIds(), (std::vector<unsigned int>{6578}));
}

TEST_F(DlgSolGewinneTest, ALibraryPlantCannotBeEditedOutsideTheLibraryMode)
{
    // A plant name with '_(bib)' is a library plant; the library mode is not switched on here, and
    // none of the three checked controls may be enabled.
    const CKVXString bibo(u"Instalacja wzorcowa_(bib)");
    bool aendernAktiv = true;
    {
        CDlgSolGewinne dialog(m_solar, bibo, 0);
        ModalAnswer antwort([&](UiDriver& d) {
            aendernAktiv = d.isEnabled(1411) || d.isEnabled(1415) || d.isEnabled(1428);
            d.click(2);
        });
        dialog.exec();
    }
    EXPECT_FALSE(aendernAktiv);
}

TEST_F(DlgSolGewinneTest, TheCollectorButtonInTheExpertModeOpensTheCollectorAndShowsItsValuesAfterwards)
{
    m_anwendung.expertenModus = true;
    CKVXString geoeffnet;
    QString neigung;
    CDlgSolGewinne dialog(m_solar, kAnlage, 0);
    // The hook takes the place of the collector dialog: it records the name it is opened with and
    // stores tilt 60. The field showing 60 afterwards shows that the dialog rereads the collector
    // once the hook returns.
    dialog.kollektorDialog = [&](const CKVXString& kollektor, QWidget*) {
        geoeffnet = kollektor;
        m_solar.werte.insert_or_assign(std::pair{kollektor.m_str, idDatenKNeigung}, CKVXwert(60u));
    };
    ModalAnswer antwort([&](UiDriver& d) {
        EXPECT_TRUE(d.isVisible(1494));
        d.click(vorlage188::KollektorWahl);
        neigung = d.text(vorlage188::Neigung);
        d.click(2);
    });
    dialog.exec();
    EXPECT_EQ(geoeffnet.m_str, kKollektor.m_str);
    EXPECT_EQ(neigung, QStringLiteral("60"));
}

// OK takes the loss the field holds: the hot-water and heating gains it
// stores carry the feed temperature that loss moves, whether the field was
// left, OK was pressed from it with the return key, or another control read
// the fields first. The tables stored are those of the plant.
TEST_F(DlgSolGewinneTest, OkStoresTheTablesAtTheFeedTemperatureOfTheLossTheFieldHolds)
{
    const struct
    {
        const char* name;
        std::function<void(UiDriver&)> schritte;
        unsigned int verlust;
        unsigned int verlustH;
        float tempWW;
        float tempHeizung;
    } rows[] = {
        {"hot-water loss typed, OK clicked",
         [](UiDriver& d) {
             d.type(vorlage188::Verlust, QStringLiteral("8"));
             d.click(1);
         },
         8, 4, 53.0f, 35.0f},
        {"hot-water loss typed, return pressed",
         [](UiDriver& d) {
             d.type(vorlage188::Verlust, QStringLiteral("8"));
             d.press(vorlage188::Verlust, Qt::Key_Return);
         },
         8, 4, 53.0f, 35.0f},
        {"heating loss lowered, the collector chosen, OK clicked",
         [](UiDriver& d) {
             d.type(vorlage188::VerlustH, QStringLiteral("1"));
             d.choose(vorlage188::Kollektor, QStringLiteral("Awangarda"));
             d.click(1);
         },
         5, 1, 50.0f, 32.0f},
        {"hot-water loss left, typed again, OK clicked",
         [](UiDriver& d) {
             d.type(vorlage188::Verlust, QStringLiteral("8"));
             d.leave(vorlage188::Verlust);
             d.type(vorlage188::Verlust, QStringLiteral("10"));
             d.click(1);
         },
         10, 4, 55.0f, 35.0f},
    };
    // Each table moves with its own loss: hot water 50 + (8 − 5) = 53, heating 35 + (1 − 4) = 32.
    // Typing 10 after leaving the field at 8 gives 55 = 50 + (10 − 5), so the move is measured
    // from the stored loss and is not added to the 53 already shown.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        vonVorn();
        Monate heizung{};
        heizung[11] = Monat{{35.0f, 7.5f}};
        // A December heating month at 35 is seeded in each row so the heating table has a month
        // whose feed temperature can move.
        m_solar.gewinne[{kAnlage.m_str, 2}] = heizung;
        CDlgSolGewinne dialog(m_solar, kAnlage, 0);
        {
            ModalAnswer antwort([&](UiDriver& d) { row.schritte(d); });
            // Return in the loss field ends the dialog with OK, the same as clicking OK.
            EXPECT_EQ(dialog.exec(), ui::kEndOk);
        }
        EXPECT_EQ(m_solar.gewinneGesetzt, (std::vector<std::uint16_t>{1, 2, 3}));
        Monate ww{};
        ww[0] = Monat{{row.tempWW, 12.5f}};
        ww[6] = Monat{{row.tempWW, 80.0f}};
        EXPECT_EQ((m_solar.gewinne[{kAnlage.m_str, 1}]), ww);
        heizung[11] = Monat{{row.tempHeizung, 7.5f}};
        EXPECT_EQ((m_solar.gewinne[{kAnlage.m_str, 2}]), heizung);
        // The heating row leaves the hot-water loss at 5 and its temperature at 50; the collector
        // choice changes neither table.
        EXPECT_EQ(static_cast<unsigned int>(m_solar.Get(kAnlage, idSolTauschVerlust)), row.verlust);
        EXPECT_EQ(static_cast<unsigned int>(m_solar.Get(kAnlage, idSolTauschVerlustH)), row.verlustH);
        EXPECT_TRUE(messages().records().empty());
    }
}

} // namespace

} // namespace DlgSolGewinne_test
