// SPDX-License-Identifier: GPL-3.0-or-later
// The running-cost and economic pages on the cost-comparison sheet over a
// user database on disk: what they show, what "Przelicz" writes, and that a
// calculation over many years shows each message at most once and tells the
// document once.
#include "pages/BKVergleichPage.h"
#include "pages/DlgZKosten.h"
#include "pages/WirtschaftPage.h"

#include "document/OrbentaDoc.h"
#include "document/testing/dokument_testing.h"
#include "pages/HeizkostenVergleichSheet.h"
#include "pages/KostenGrafik.h"
#include "pages/OBTDatenPage.h"
#include "pages/ProjektDlg.h"
#include "pages/testing/datensheet_testing.h"
#include "pages/tests/pages_testing.h"
#include "platform/os/text.h"
#include "shared/store/testing/data_files.h"
#include "ui/data_exchange.h"
#include "ui/qt_text.h"
#include "ui/testing/recording_help.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_151.h"
#include "ui_ids/vorlage_187.h"
#include "ui_ids/vorlage_211.h"
#include "ui_ids/vorlage_213.h"
#include "ui_ids/vorlage_214.h"

#include <QLabel>
#include <QTabBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace KostenVergleichPages_test {
namespace {

namespace {

using dokument_testing::benutzerDaten;
using dokument_testing::DokumentTest;
using dokument_testing::kBibliothek;
using testing_support::dateiBytes;
using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;

const std::pair<std::uint16_t, const char16_t*> kZusatzKostenOptionen[] = {
    {1277, u"ZKostenElektrisch"}, {1278, u"ZKostenGas"}, {1279, u"ZKostenNSpeicher"},
    {1280, u"ZKostenOel"},        {1281, u"ZKostenWP"},  {1299, u"ZKostenZET"}};
const std::pair<std::uint16_t, const char16_t*> kWartungsOptionen[] = {
    {1331, u"WKostenElektrisch"}, {1332, u"WKostenGas"}, {1333, u"WKostenNSpeicher"},
    {1334, u"WKostenOel"},        {1335, u"WKostenWP"},  {1336, u"WKostenZET"}};

// Heat pump, oil, gas and the own carrier in the comparison; prices and
// efficiencies: pumps 20, oil 8.0 at 85 %, gas 7.0 at 90 %, own 6.0 at 80 %,
// night storage 15.0 at 95 %, direct 25.0 at 100 %. The heat pump's
// additional costs 100 (maintenance 30), oil's 150 (maintenance 40); 10 years
// at 5 %.
std::u16string projekt(std::u16string_view name, std::u16string_view oelZusatz = u"0#0#40#0#0#110#0")
{
    return u"[" + std::u16string(name) + u"]\nHaus=Dom A\nWPumpe=Pompa A\nWQuelle=Quelle A\nTarif=Tarif A\n" +
           u"AnzahlWP=1\nHeizsystemJN=111100\n" +
           u"BKostenDaten=20.0#100#8.0#85#7.0#90#6.0#80#15.0#95#25.0#100#\n" +
           u"ZKostenWP=0#0#30#0#0#70#0\nZKostenOel=" + std::u16string(oelZusatz) + u"\n" +
           u"ZKostenGas=0#0#0#0#0#0#0\nZKostenZET=0#0#0#0#0#0#0\nZKostenNSp=0#0#0#0#0#0#0\n" +
           u"ZKostenEDi=0#0#0#0#0#0#0\nVergleichJahre=10\nZinssatz=5\n" +
           u"Wirtschaft=5000#30#10000#50#12000#20#8000#20#2000#20#0#15#0#50#0#20#0#30#0#30#1000#20#3000#30#"
           u"2000#20#\n" +
           u"LeistHUPk=50\nLaufHUPk=5000\n";
}

const std::u16string kBiboProjekt = u"Bibprojekt (bib)";

// The same project under the name "Z opcji" without running-cost prices and
// efficiencies: it takes the options' when it is opened.
std::u16string ohnePreise()
{
    std::u16string text = projekt(u"Z opcji");
    const std::size_t von = text.find(u"BKostenDaten=");
    text.erase(von, text.find(u'\n', von) - von + 1);
    return text;
}

// The line under the table: the prices are the project's own.
const QString kPreiseHinweis =
    QStringLiteral("Ceny i sprawności są danymi projektu, przejętymi z opcji programu przy jego tworzeniu; "
                   "ceny z opcji programu obowiązują w nowych projektach.");

class KostenVergleichPagesTest : public DokumentTest
{
protected:
    void SetUp() override
    {
        DokumentTest::SetUp();
        m_anwendung.optionen.AddStringOption(1300, CKVXString(u"NameZET"), CKVXString(5352u, nullptr), 1);
        for (const auto& [id, schluessel] : kZusatzKostenOptionen)
            m_anwendung.optionen.AddStringOption(id, CKVXString(schluessel), CKVXString(), 1);
        for (const auto& [id, schluessel] : kWartungsOptionen)
            m_anwendung.optionen.AddLongOption(id, CKVXString(schluessel), 0, 1);
        m_anwendung.optionen.AddStringOption(1311, CKVXString(u"BKostenDaten"),
                                             CKVXString(u"0#100#0#85#0#90#0#90#0#100#0#100#"), 1);
        oeffne(benutzerDaten(projekt(u"Koszty") + projekt(u"Bez oleju", u"0#0#0#0#0#0#0") + ohnePreise()),
               kBibliothek + projekt(kBiboProjekt));
        messages().reset();
    }
    void TearDown() override
    {
        m_doc.reset();
        DokumentTest::TearDown();
    }

    COrbentaDoc& oeffneProjekt(std::u16string_view name)
    {
        m_doc.emplace(m_fenster, m_umgebung);
        EXPECT_TRUE(m_doc->OnOpenDocument(std::u16string(name).c_str()));
        messages().reset();
        m_fenster.viewHints.clear();
        return *m_doc;
    }

    // The evaluation's figures: a monovalent heat pump at 1000 a year, and
    // 20000 kWh to be made by every system.
    THeizkostenVergleichDaten daten() const
    {
        THeizkostenVergleichDaten d;
        d.projektName = m_doc->GetProjektName();
        d.waermeKWh = 20000;
        d.betriebsKosten = 1000;
        d.betrWeise = 1;
        d.heizung = true;
        return d;
    }

    // Bivalent with oil: 4250 kWh of the second generator, 400 of the 1400.
    THeizkostenVergleichDaten bivalent() const
    {
        THeizkostenVergleichDaten d = daten();
        d.betrWeise = 2;
        d.zweiterET = 1;
        d.zweiterETWaerme = 4250.0f;
        d.kostenZweiterET = 400;
        d.betriebsKosten = 1400;
        return d;
    }

    void zeige(const THeizkostenVergleichDaten& d, int modus,
               const std::function<void(UiDriver&, QTabBar&)>& script, const IKostenGrafik* grafik = nullptr)
    {
        const ModalAnswer antwort([&](UiDriver& u) {
            auto* reiter = u.window()->findChild<QTabBar*>();
            ASSERT_NE(reiter, nullptr);
            script(u, *reiter);
        });
        ZeigeHeizkostenVergleichSheet(CHeizkostenVergleichAnzeige{d, CKVXString(), modus}, *m_doc, nullptr,
                                      grafik);
        EXPECT_TRUE(antwort.answered());
    }

    std::size_t anzahl(unsigned int hinweis) const
    {
        return static_cast<std::size_t>(
            std::count(m_fenster.viewHints.begin(), m_fenster.viewHints.end(), hinweis));
    }

    datensheet_testing::FakeSeitenUmgebung m_seiten;
    CSetzeDatenSeitenUmgebung m_seitenInstalliert{&m_seiten};
    std::optional<COrbentaDoc> m_doc;
};

TEST_F(KostenVergleichPagesTest, TheRunningCostPageShowsEverySystemsTotal)
{
    oeffneProjekt(u"Koszty");
    zeige(daten(), 1, [](UiDriver& d, QTabBar& reiter) {
        EXPECT_EQ(reiter.currentIndex(), 0);
        const struct
        {
            const char* name;
            int edit;
            const char* erwartet;
        } faelle[] = {
            {"heat pump: 1000 + 100", vorlage211::WPSumme, "1100"},
            // 150 + trunc(20000 / 85 x 8.0) + circulation pump 250 kWh at 20.
            {"oil: 150 + 1882 + 50", vorlage211::OelSumme, "2082"},
            {"gas: 0 + 1555 + 50", vorlage211::GasSumme, "1605"},
            // Stored as chosen: 0 + trunc(20000 / 80 x 6.0) + 50.
            {"own carrier: 0 + 1500 + 50", vorlage211::ZETSumme, "1550"},
            {"night storage out of the comparison", vorlage211::SpeicherSumme, "--"},
            {"direct electric out of the comparison", vorlage211::DirektSumme, "--"},
        };
        for (const auto& f : faelle) {
            SCOPED_TRACE(f.name);
            EXPECT_EQ(d.text(f.edit), QString::fromLatin1(f.erwartet));
        }
        EXPECT_EQ(d.value(vorlage211::OelBalken), 2082) << "the largest total fills its bar";
        EXPECT_EQ(d.value(vorlage211::SpeicherBalken), 0);
        EXPECT_FALSE(d.isEnabled(vorlage211::SpeicherPreis)) << "night storage's price is not asked for";
        EXPECT_TRUE(d.isEnabled(vorlage211::ZETPreis)) << "the own carrier's is";
        EXPECT_TRUE(d.isEnabled(vorlage211::OelPreis));
        EXPECT_EQ(d.text(vorlage211::ZET), ui::qtext(u"Ogrzewanie na pellet"));
        EXPECT_EQ(d.text(vorlage211::OelZusatz), QStringLiteral("150"))
            << "oil's additional costs on its button";
        EXPECT_TRUE(d.isEnabled(vorlage211::OelZusatz)) << "oil's additional costs can be edited";
        EXPECT_FALSE(d.isEnabled(vorlage211::SpeicherZusatz)) << "night storage is out of the comparison";
        EXPECT_FALSE(d.isVisible(vorlage211::Hinweis)) << "no hint for a monovalent heat pump";
        EXPECT_EQ(d.text(vorlage211::PreiseHinweis), kPreiseHinweis);
        EXPECT_FALSE(d.isVisible(vorlage211::Grafik)) << "no chart without the program's chart window";
        // The lists behind the labels read as Polish writes them in a
        // sentence: the names small.
        EXPECT_EQ(d.text(vorlage211::BedarfText), QStringLiteral("(ogrzewanie)"));
        EXPECT_EQ(d.text(vorlage211::PumpenText),
                  QString::fromUtf8("(w tym: pompa obiegowa c.o., pompa w obiegu solanki)"));
        d.click(ui::kIdCancel);
    });
    EXPECT_TRUE(messages().records().empty());
    EXPECT_EQ(anzahl(60), 1u);
}

// "Przelicz" stores the prices in the project's data file and recomputes.
TEST_F(KostenVergleichPagesTest, PrzeliczStoresThePricesAndRecomputes)
{
    oeffneProjekt(u"Koszty");
    zeige(daten(), 1, [](UiDriver& d, QTabBar&) {
        EXPECT_FALSE(d.isEnabled(vorlage211::NeuBerechnen));
        d.type(vorlage211::OelPreis, QStringLiteral("10"));
        EXPECT_TRUE(d.isEnabled(vorlage211::NeuBerechnen));
        d.click(vorlage211::NeuBerechnen);
        // 150 + trunc(20000 / 85 x 10) + 50.
        EXPECT_EQ(d.text(vorlage211::OelSumme), QStringLiteral("2552"));
        EXPECT_FALSE(d.isEnabled(vorlage211::NeuBerechnen));
        d.click(ui::kIdCancel);
    });
    EXPECT_EQ(m_files->readFromDisk(u"Koszty", u"BKostenDaten"),
              u"20.0#100#10.0#85#7.0#90#6.0#80#15.0#95#25.0#100#");
    EXPECT_TRUE(messages().records().empty());
}

// A project opened without running-cost data takes the options' prices as
// its own and stores them; a later change in the options changes neither its
// prices nor its totals, while it is open or when it is opened again.
TEST_F(KostenVergleichPagesTest, AProjectKeepsThePricesItTookFromTheOptionsWhenTheyChange)
{
    const std::u16string gas7 = u"20.0#100#8.0#85#7.0#90#6.0#80#15.0#95#25.0#100#";
    m_anwendung.optionen.SetStringWert(1311, CKVXString(gas7));
    oeffneProjekt(u"Z opcji");
    EXPECT_EQ(m_files->readFromDisk(u"Z opcji", u"BKostenDaten"), gas7);
    // A new gas price in the options while the project is open, and after it
    // was opened again.
    m_anwendung.optionen.SetStringWert(1311, CKVXString(u"20.0#100#8.0#85#9.0#90#6.0#80#15.0#95#25.0#100#"));
    for (const bool wieder : {false, true}) {
        SCOPED_TRACE(wieder ? "opened again" : "still open");
        if (wieder)
            oeffneProjekt(u"Z opcji");
        zeige(daten(), 1, [](UiDriver& d, QTabBar&) {
            EXPECT_EQ(d.text(vorlage211::GasPreis), QStringLiteral("7"));
            // 0 + trunc(20000 / 90 x 7.0) + 50.
            EXPECT_EQ(d.text(vorlage211::GasSumme), QStringLiteral("1605"));
            EXPECT_EQ(d.text(vorlage211::PreiseHinweis), kPreiseHinweis);
            d.click(ui::kIdCancel);
        });
        EXPECT_EQ(m_files->readFromDisk(u"Z opcji", u"BKostenDaten"), gas7);
    }
    EXPECT_TRUE(messages().records().empty());
}

// The project chooser fills the project it shows, and a project without cost
// data of its own takes the options' in memory. When the options change
// before the project is opened, the opening stores the prices and the
// investment data that the options hold at that moment, not those the
// chooser saw.
TEST_F(KostenVergleichPagesTest, TheOpeningStoresTheOptionsOfItsMomentNotThoseTheChooserShowed)
{
    std::u16string ohneKosten = projekt(u"Bez kosztów");
    for (const std::u16string_view schluessel : {u"BKostenDaten=", u"Wirtschaft="}) {
        const std::size_t von = ohneKosten.find(schluessel);
        ohneKosten.erase(von, ohneKosten.find(u'\n', von) - von + 1);
    }
    oeffne(benutzerDaten(u"[Projekte]\nProjekt1=Bez kosztów\n" + ohneKosten), kBibliothek);
    const struct
    {
        std::uint16_t option;
        const char16_t* schluessel;
        std::u16string gesehen;
        std::u16string beimOeffnen;
    } werte[] = {
        {1311, u"BKostenDaten", u"20.0#100#8.0#85#7.0#90#6.0#80#15.0#95#25.0#100#",
         u"20.0#100#8.0#85#9.0#90#6.0#80#15.0#95#25.0#100#"},
        {1305, u"Wirtschaft", u"5000#30#10000#50#12000#20#8000#20#2000#20#0#15#0#50#0#20#0#30#0#30#",
         u"5000#30#11000#50#12000#20#8000#20#2000#20#0#15#0#50#0#20#0#30#0#30#"},
    };
    m_anwendung.optionen.AddStringOption(1305, CKVXString(u"Wirtschaft"), CKVXString(), 1);
    for (const auto& w : werte)
        m_anwendung.optionen.SetStringWert(w.option, CKVXString(w.gesehen));

    CProjektDlg auswahl;
    {
        const ModalAnswer antwort([](UiDriver& d) {
            d.choose(vorlage151::Projekte, QStringLiteral("Bez kosztów"));
            d.click(ui::kIdOk);
        });
        ASSERT_EQ(auswahl.exec(), ui::kEndOk);
    }
    EXPECT_TRUE(messages().records().empty());
    for (const auto& w : werte) {
        SCOPED_TRACE(platform::toUtf8(w.schluessel));
        EXPECT_EQ(m_files->readFromDisk(u"Bez kosztów", w.schluessel), u"<missing>")
            << "a look stores nothing";
        m_anwendung.optionen.SetStringWert(w.option, CKVXString(w.beimOeffnen));
    }

    COrbentaDoc& doc = oeffneProjekt(auswahl.m_strProjekt.m_str);
    for (const auto& w : werte) {
        SCOPED_TRACE(platform::toUtf8(w.schluessel));
        EXPECT_EQ(m_files->readFromDisk(u"Bez kosztów", w.schluessel), w.beimOeffnen);
    }
    TBKostenListe preise{};
    doc.GetProjekt().GetBKostenDaten(preise);
    EXPECT_FLOAT_EQ(preise[2].Preis, 9.0f);
    TInvestKosten invest{};
    doc.GetProjekt().GetInvestKosten(invest);
    EXPECT_EQ(invest[1].Kosten, 11000u);
}

TEST_F(KostenVergleichPagesTest, AnEfficiencyOutsideItsRangeIsRefusedAndNothingIsStored)
{
    oeffneProjekt(u"Koszty");
    messages().answerAllWithDefault();
    zeige(daten(), 1, [](UiDriver& d, QTabBar&) {
        d.type(vorlage211::OelWirkungsgrad, QStringLiteral("5"));
        d.click(vorlage211::NeuBerechnen);
        EXPECT_EQ(d.text(vorlage211::OelSumme), QStringLiteral("2082")) << "nothing recomputed";
        // The refused value is still the page's, unsaved: closing asks, and No
        // closes without it.
        messages().answer(platform::msg::AnswerNo);
        d.click(ui::kIdCancel);
    });
    EXPECT_FALSE(messages().records().empty());
    EXPECT_EQ(m_files->readFromDisk(u"Koszty", u"BKostenDaten"),
              u"20.0#100#8.0#85#7.0#90#6.0#80#15.0#95#25.0#100#");
}

// The project keeps its prices with one decimal ("BKostenDaten"): a price
// outside 0 to 10000 as typed is refused with the range message, one inside
// it that the text would not give back as typed with the message that names
// the one decimal, and nothing is stored or recomputed.
TEST_F(KostenVergleichPagesTest, APriceTheProjectWouldNotKeepIsRefusedAndNothingIsStored)
{
    const QString bereich = ui::exchange_text::numberRange(0.0, 10000.0);
    const QString stellen = ui::exchange_text::numberDecimals(0.0, 10000.0, 1);
    const std::pair<const char*, QString> faelle[] = {
        {"52.35", stellen},   {"10.25", stellen},      {"1e-30", stellen},    {"9999.96", stellen},
        {"-1", bereich},      {"1e38", bereich},       {"10000.04", bereich}, {"10000.05", bereich},
        {"10000.1", bereich}, {"10000.0001", bereich},
    };
    for (const auto& [wert, meldung] : faelle) {
        SCOPED_TRACE(wert);
        oeffneProjekt(u"Koszty");
        messages().answerAllWithDefault();
        zeige(daten(), 1, [&](UiDriver& d, QTabBar&) {
            d.type(vorlage211::OelPreis, QString::fromLatin1(wert));
            d.click(vorlage211::NeuBerechnen);
            EXPECT_EQ(d.text(vorlage211::OelSumme), QStringLiteral("2082")) << "nothing recomputed";
            // The refused value is still the page's, unsaved: closing asks, and No
            // closes without it.
            messages().answer(platform::msg::AnswerNo);
            d.click(ui::kIdCancel);
        });
        ASSERT_FALSE(messages().records().empty());
        EXPECT_EQ(QString::fromStdU16String(messages().records().front().text), meldung);
        EXPECT_EQ(m_files->readFromDisk(u"Koszty", u"BKostenDaten"),
                  u"20.0#100#8.0#85#7.0#90#6.0#80#15.0#95#25.0#100#");
    }
}

// Every price of one decimal from 0 to 10000 is taken as typed and stored.
TEST_F(KostenVergleichPagesTest, APriceOfOneDecimalWithinTheRangeIsStoredAsTyped)
{
    const std::pair<const char*, const char16_t*> faelle[] = {
        {"0.1", u"0.1"}, {"9999.9", u"9999.9"}, {"10000.0", u"10000.0"}, {"10000", u"10000.0"}, {"0", u"0.0"},
    };
    for (const auto& [wert, gespeichert] : faelle) {
        SCOPED_TRACE(wert);
        oeffneProjekt(u"Koszty");
        zeige(daten(), 1, [&](UiDriver& d, QTabBar&) {
            d.type(vorlage211::OelPreis, QString::fromLatin1(wert));
            d.click(vorlage211::NeuBerechnen);
            EXPECT_FALSE(d.isEnabled(vorlage211::NeuBerechnen)) << "recomputed";
            d.click(ui::kIdCancel);
        });
        EXPECT_TRUE(messages().records().empty());
        EXPECT_EQ(m_files->readFromDisk(u"Koszty", u"BKostenDaten"),
                  u"20.0#100#" + std::u16string(gespeichert) + u"#85#7.0#90#6.0#80#15.0#95#25.0#100#");
    }
}

// A library project's prices are computed with but never stored.
TEST_F(KostenVergleichPagesTest, ALibraryProjectRecomputesWithoutStoring)
{
    oeffneProjekt(kBiboProjekt);
    const std::string bibliothek = dateiBytes(m_files->libraryPath());
    const std::string benutzer = dateiBytes(m_files->userDatabasePath());
    zeige(daten(), 1, [](UiDriver& d, QTabBar&) {
        d.type(vorlage211::OelPreis, QStringLiteral("10"));
        d.click(vorlage211::NeuBerechnen);
        EXPECT_EQ(d.text(vorlage211::OelSumme), QStringLiteral("2552"));
        d.click(ui::kIdCancel);
    });
    EXPECT_EQ(dateiBytes(m_files->libraryPath()), bibliothek);
    EXPECT_EQ(dateiBytes(m_files->userDatabasePath()), benutzer);
}

// The fault: the economic comparison ran the running-cost calculation once a
// year with all its effects: for a bivalent heat pump whose second generator
// has no additional costs, a message a year and a refresh of every view a
// year, and again at every activation. Over 50 years the message shows once,
// on the running-cost page, also when that page is shown again, and each
// calculation tells the document once.
TEST_F(KostenVergleichPagesTest, FiftyYearsShowTheMissingCostsMessageOnceAndTellTheDocumentOnce)
{
    oeffneProjekt(u"Bez oleju");
    messages().answerAllWithDefault();
    zeige(bivalent(), 1, [](UiDriver& d, QTabBar& reiter) {
        EXPECT_TRUE(d.isVisible(vorlage211::Hinweis)) << "the hint of the bivalent heat pump";
        EXPECT_TRUE(d.text(vorlage211::Hinweis).contains(QStringLiteral("Olej opałowy")))
            << d.text(vorlage211::Hinweis).toStdString();
        reiter.setCurrentIndex(1);
        ASSERT_EQ(reiter.currentIndex(), 1);
        d.type(vorlage213::Jahre, QStringLiteral("50"));
        d.click(vorlage213::NeuBerechnen);
        EXPECT_NE(d.text(CWirtschaftPage::kBetrieb[0]), QStringLiteral("0"));
        // Back on the running-cost page, which computes again.
        reiter.setCurrentIndex(0);
        ASSERT_EQ(reiter.currentIndex(), 0);
        d.click(ui::kIdCancel);
    });
    std::size_t fehlend = 0;
    for (const auto& r : messages().records())
        if (r.text.find(u"koszty dodatkowe drugiego") != std::u16string::npos)
            ++fehlend;
    EXPECT_EQ(fehlend, 1u);
    EXPECT_EQ(anzahl(60), 2u) << "one for each showing of the running-cost page";
    EXPECT_EQ(anzahl(61), 2u) << "the economic page's activation and its Przelicz";
    EXPECT_EQ(m_files->readFromDisk(u"Bez oleju", u"VergleichJahre"), u"50");
}

TEST_F(KostenVergleichPagesTest, TheEconomicPageShowsAnnuitiesAndDashesForSystemsOutOfTheComparison)
{
    oeffneProjekt(u"Koszty");
    zeige(daten(), 2, [](UiDriver& d, QTabBar& reiter) {
        EXPECT_EQ(reiter.currentIndex(), 1) << "the economic page first";
        // Heat pump: S = 166.67 + 200 + 600 + 100 = 1066.67 over 10 years at
        // 5 %: F = 0.129505, trunc(10 x 1066.67 x 0.129505) = 1381.
        EXPECT_EQ(d.text(CWirtschaftPage::kInvest[0]), QStringLiteral("1381"));
        // No increases: every year costs what the first does, 1100 - 30.
        EXPECT_EQ(d.text(CWirtschaftPage::kBetrieb[0]), QStringLiteral("1070"));
        EXPECT_EQ(d.text(CWirtschaftPage::kWartung[0]), QStringLiteral("30"));
        EXPECT_EQ(d.text(CWirtschaftPage::kGesamt[0]), QStringLiteral("2481"));
        // Oil: entries 3, 4, 10, 11: 400 + 100 + 50 + 100 = 650 -> trunc(10 x 650 x 0.129505) = 841.
        EXPECT_EQ(d.text(CWirtschaftPage::kInvest[1]), QStringLiteral("841"));
        for (const std::size_t s : {std::size_t{4}, std::size_t{5}}) {
            EXPECT_EQ(d.text(CWirtschaftPage::kInvest[s]), QStringLiteral("--"));
            EXPECT_EQ(d.text(CWirtschaftPage::kGesamt[s]), QStringLiteral("--"));
            EXPECT_EQ(d.value(CWirtschaftPage::kBalken[s]), 0);
            EXPECT_FALSE(d.control(CWirtschaftPage::kSteigerung[s])->isEnabled());
        }
        EXPECT_TRUE(d.isEnabled(vorlage213::InvestKosten));
        d.click(ui::kIdCancel);
    });
    EXPECT_TRUE(messages().records().empty());
}

// "Wszystkie kwoty w", the currency and "na rok" are three labels of a row:
// they read as one sentence with single blanks, not with the row's spacing
// of one and a half blanks ("Wszystkie kwoty w  zł  na rok").
TEST_F(KostenVergleichPagesTest, TheEconomicPagesCurrencySentenceReadsWithSingleBlanks)
{
    oeffneProjekt(u"Koszty");
    QString satz;
    zeige(daten(), 2, [&satz](UiDriver& d, QTabBar&) {
        auto* waehrung = d.control<QLabel>(vorlage213::Waehrung);
        ASSERT_NE(waehrung, nullptr);
        QList<const QLabel*> zeile;
        for (const QLabel* label : waehrung->parentWidget()->findChildren<QLabel*>())
            if (std::abs(label->geometry().center().y() - waehrung->geometry().center().y()) < 3)
                zeile << label;
        satz = testing_support::lineAsShown(zeile);
        d.click(ui::kIdCancel);
    });
    EXPECT_EQ(satz, QStringLiteral("Wszystkie kwoty w zł na rok"));
}

// The additional costs of a system hold its maintenance, and a bivalent heat
// pump's maintenance holds the second generator's: the column header and the
// economic page's note say so, beside the figures that hold them.
TEST_F(KostenVergleichPagesTest, TheCostColumnsSayThatTheyHoldTheMaintenance)
{
    oeffneProjekt(u"Koszty");
    zeige(bivalent(), 1, [](UiDriver& d, QTabBar& reiter) {
        // The heat pump's 100 and oil's 150 hold their maintenance of 30 and 40.
        EXPECT_EQ(d.text(vorlage211::WPZusatz), QStringLiteral("100"));
        EXPECT_EQ(d.text(vorlage211::OelZusatz), QStringLiteral("150"));
        EXPECT_EQ(d.text(vorlage211::ZusatzLabel), QStringLiteral("Koszty dodatkowe (z konserwacją)"));
        reiter.setCurrentIndex(1);
        ASSERT_EQ(reiter.currentIndex(), 1);
        // The heat pump's 30 and the oil boiler's 40.
        EXPECT_EQ(d.text(CWirtschaftPage::kWartung[0]), QStringLiteral("70"));
        EXPECT_EQ(d.text(CWirtschaftPage::kWartung[1]), QStringLiteral("40"));
        EXPECT_TRUE(d.isVisible(vorlage213::Hinweis));
        EXPECT_EQ(
            d.text(vorlage213::Hinweis),
            ui::qtext(u"Ze względu na pracę biwalentną do kosztów pompy ciepła doliczono koszty konserwacji "
                      u"i koszty inwestycji systemu „Olej opałowy” (inwestycji bez rozprowadzenia ciepła "
                      u"i zasobnika)."));
        d.click(ui::kIdCancel);
    });
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(KostenVergleichPagesTest, EconomicPrzeliczStoresPeriodRateAndIncreases)
{
    oeffneProjekt(u"Koszty");
    zeige(daten(), 2, [](UiDriver& d, QTabBar&) {
        d.type(vorlage213::Jahre, QStringLiteral("20"));
        d.type(vorlage213::Zins, QStringLiteral("0"));
        d.type(CWirtschaftPage::kSteigerung[1], QStringLiteral("3"));
        d.click(vorlage213::NeuBerechnen);
        // Without interest: the plain yearly shares, 1066.
        EXPECT_EQ(d.text(CWirtschaftPage::kInvest[0]), QStringLiteral("1066"));
        d.click(ui::kIdCancel);
    });
    EXPECT_EQ(m_files->readFromDisk(u"Koszty", u"VergleichJahre"), u"20");
    EXPECT_EQ(m_files->readFromDisk(u"Koszty", u"Zinssatz"), u"0.000000");
    EXPECT_EQ(m_files->readFromDisk(u"Koszty", u"WIP2"), u"3.000000");
    EXPECT_TRUE(messages().records().empty());
}

} // namespace

namespace {

TEST_F(KostenVergleichPagesTest, EachPagesHelpButtonOpensItsOwnTopic)
{
    const testing_support::RecordingHelp hilfe;
    oeffneProjekt(u"Koszty");
    zeige(daten(), 1, [](UiDriver& d, QTabBar& reiter) {
        // The page's own button: the sheet's, with the same id, is hidden.
        auto seite = [&d](const char* vorlage) {
            QWidget* w = d.window()->findChild<QWidget*>(QString::fromLatin1(vorlage));
            EXPECT_NE(w, nullptr) << vorlage;
            return UiDriver(w);
        };
        seite("id211").click(ui::kIdHelp);
        reiter.setCurrentIndex(1);
        ASSERT_EQ(reiter.currentIndex(), 1);
        seite("id213").click(ui::kIdHelp);
        d.click(ui::kIdCancel);
    });
    EXPECT_EQ(hilfe.topics, (std::vector<std::u16string>{u"bkvergleich", u"wivergleich"}));
}

} // namespace

namespace {

// Records what a chart button hands to the chart window.
class FakeGrafik : public IKostenGrafik
{
public:
    void ZeigeGrafik(int art, const TKostenGrafikDaten& daten, QWidget* parent) const override
    {
        arten.push_back(art);
        gezeigt.push_back(daten);
        mitParent = mitParent && parent != nullptr;
    }
    mutable std::vector<int> arten;
    mutable std::vector<TKostenGrafikDaten> gezeigt;
    mutable bool mitParent = true;
};

// The chart buttons hand the pages' totals to the chart window in the
// charts' slot order (night storage and direct electric before the own
// carrier).
TEST_F(KostenVergleichPagesTest, TheChartButtonsHandTheTotalsToTheChartWindow)
{
    oeffneProjekt(u"Koszty");
    const FakeGrafik grafik;
    zeige(
        daten(), 1,
        [](UiDriver& d, QTabBar& reiter) {
            d.click(vorlage211::Grafik);
            reiter.setCurrentIndex(1);
            ASSERT_EQ(reiter.currentIndex(), 1);
            d.click(vorlage213::Grafik);
            d.click(ui::kIdCancel);
        },
        &grafik);
    ASSERT_EQ(grafik.arten, (std::vector<int>{IKostenGrafik::kBetriebsKosten, IKostenGrafik::kWirtschaft}));
    EXPECT_TRUE(grafik.mitParent);
    const TKostenGrafikDaten& bk = grafik.gezeigt[0];
    // The charts' slots: heat pump, oil, gas, night storage, direct, own carrier.
    EXPECT_EQ(bk.werte, (std::array<float, 6>{1100.0f, 2082.0f, 1605.0f, 0.0f, 0.0f, 1550.0f}));
    EXPECT_EQ(bk.systeme, (std::array<int, 6>{1, 1, 1, 0, 0, 1}));
    EXPECT_EQ(bk.zusatz, 0u);
    const TKostenGrafikDaten& wi = grafik.gezeigt[1];
    // The heat pump's total: 1070 + 30 + 1381.
    EXPECT_EQ(wi.werte[0], 2481.0f);
    EXPECT_EQ(wi.invest[0], 1381.0f);
    EXPECT_EQ(wi.systeme, bk.systeme);
}

// The report's cost pictures are drawn from the document's figures without
// the pages: they show what the pages' chart buttons show, for a monovalent
// and a bivalent heat pump.
TEST_F(KostenVergleichPagesTest, TheReportsCostChartsShowWhatThePagesChartsShow)
{
    struct Fall
    {
        const char* name;
        THeizkostenVergleichDaten daten;
    };
    oeffneProjekt(u"Koszty");
    const Fall faelle[] = {{"monovalent", daten()}, {"bivalent with oil", bivalent()}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        messages().answerAllWithDefault();
        const FakeGrafik grafik;
        zeige(
            fall.daten, 1,
            [](UiDriver& d, QTabBar& reiter) {
                d.click(vorlage211::Grafik);
                reiter.setCurrentIndex(1);
                d.click(vorlage213::Grafik);
                d.click(ui::kIdCancel);
            },
            &grafik);
        ASSERT_EQ(grafik.gezeigt.size(), 2u);
        bool negativ = true;
        const TKostenGrafikDaten bk =
            BerechneKostenGrafik(fall.daten, m_doc->GetProjekt(), kKostenGrafikBetrieb, negativ);
        EXPECT_FALSE(negativ);
        EXPECT_EQ(bk.werte, grafik.gezeigt[0].werte);
        EXPECT_EQ(bk.systeme, grafik.gezeigt[0].systeme);
        EXPECT_EQ(bk.zusatz, grafik.gezeigt[0].zusatz);
        const TKostenGrafikDaten wi =
            BerechneKostenGrafik(fall.daten, m_doc->GetProjekt(), kKostenGrafikWirtschaft, negativ);
        EXPECT_EQ(wi.werte, grafik.gezeigt[1].werte);
        EXPECT_EQ(wi.betrieb, grafik.gezeigt[1].betrieb);
        EXPECT_EQ(wi.invest, grafik.gezeigt[1].invest);
        EXPECT_EQ(wi.wartung, grafik.gezeigt[1].wartung);
        EXPECT_EQ(wi.systeme, grafik.gezeigt[1].systeme);
        // The investment chart: the economic page's investment column alone.
        const TKostenGrafikDaten invest =
            BerechneKostenGrafik(fall.daten, m_doc->GetProjekt(), kKostenGrafikInvest, negativ);
        EXPECT_EQ(invest.werte, grafik.gezeigt[1].invest);
        EXPECT_EQ(invest.systeme, grafik.gezeigt[1].systeme);
    }
}

} // namespace

namespace {

// A library project's period is refused with text 4295; the table is computed
// with the values shown all the same, and neither data file changes.
TEST_F(KostenVergleichPagesTest, ALibraryProjectsEconomicPrzeliczIsRefusedAndStillRecomputes)
{
    oeffneProjekt(kBiboProjekt);
    const std::string bibliothek = dateiBytes(m_files->libraryPath());
    const std::string benutzer = dateiBytes(m_files->userDatabasePath());
    messages().answerAllWithDefault();
    zeige(daten(), 2, [](UiDriver& d, QTabBar&) {
        d.type(vorlage213::Zins, QStringLiteral("0"));
        d.click(vorlage213::NeuBerechnen);
        EXPECT_EQ(d.text(CWirtschaftPage::kInvest[0]), QStringLiteral("1066"))
            << "the plain yearly shares at 0 %";
        d.click(ui::kIdCancel);
    });
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records().front().textId, 4295u);
    EXPECT_EQ(dateiBytes(m_files->libraryPath()), bibliothek);
    EXPECT_EQ(dateiBytes(m_files->userDatabasePath()), benutzer);
}

TEST_F(KostenVergleichPagesTest, APeriodOrRateOutsideItsRangeIsRefusedAndNothingIsStored)
{
    const struct
    {
        const char* name;
        int edit;
        const char* wert;
    } faelle[] = {
        {"51 years", vorlage213::Jahre, "51"},
        {"no years", vorlage213::Jahre, "0"},
        {"26 %", vorlage213::Zins, "26"},
        {"an increase of 51 %", CWirtschaftPage::kSteigerung[0], "51"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        oeffneProjekt(u"Koszty");
        messages().answerAllWithDefault();
        zeige(daten(), 2, [&f](UiDriver& d, QTabBar&) {
            d.type(f.edit, QString::fromLatin1(f.wert));
            d.click(vorlage213::NeuBerechnen);
            EXPECT_EQ(d.text(CWirtschaftPage::kInvest[0]), QStringLiteral("1381")) << "nothing recomputed";
            // The refused value is still the page's, unsaved: closing asks, and No
            // closes without it.
            messages().answer(platform::msg::AnswerNo);
            d.click(ui::kIdCancel);
        });
        EXPECT_FALSE(messages().records().empty());
        EXPECT_EQ(m_files->readFromDisk(u"Koszty", u"VergleichJahre"), u"10");
        EXPECT_EQ(m_files->readFromDisk(u"Koszty", u"Zinssatz"), u"5");
    }
}

// A system's additional-cost button opens its dialog with the project's
// values; OK stores the seven values in the project and recomputes, Cancel
// leaves the project and its file as they were.
TEST_F(KostenVergleichPagesTest, TheAdditionalCostButtonEditsTheSystemsCostsInItsDialog)
{
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        oeffneProjekt(u"Koszty");
        const std::string vorher = dateiBytes(m_files->userDatabasePath());
        QStringList angezeigt;
        QString summe;
        QString knopf;
        zeige(daten(), 1, [&](UiDriver& d, QTabBar&) {
            {
                const ModalAnswer dialog([&](UiDriver& z) {
                    for (const int id : CDlgZKosten::kEdits)
                        angezeigt << z.text(id);
                    z.type(vorlage187::Zaehler, QStringLiteral("10"));
                    z.click(ok ? ui::kIdOk : ui::kIdCancel);
                });
                d.click(vorlage211::OelZusatz);
                EXPECT_TRUE(dialog.answered());
            }
            summe = d.text(vorlage211::OelSumme);
            knopf = d.text(vorlage211::OelZusatz);
            d.click(ui::kIdCancel);
        });
        EXPECT_EQ(angezeigt, (QStringList{"0", "0", "40", "0", "0", "110", "0"}));
        EXPECT_EQ(summe, ok ? QStringLiteral("2092") : QStringLiteral("2082"));
        EXPECT_EQ(knopf, ok ? QStringLiteral("160") : QStringLiteral("150"));
        if (ok)
            EXPECT_EQ(m_files->readFromDisk(u"Koszty", u"ZKostenOel"), u"10#0#40#0#0#110#0#");
        else
            EXPECT_EQ(dateiBytes(m_files->userDatabasePath()), vorher);
        int wert = 0;
        TZusatzKosten werte{};
        m_doc->GetProjekt().GetZusatzKosten(1, werte);
        wert = werte[0];
        EXPECT_EQ(wert, ok ? 10 : 0);
    }
}

TEST_F(KostenVergleichPagesTest, ALibraryProjectsAdditionalCostButtonsStayDisabled)
{
    oeffneProjekt(kBiboProjekt);
    zeige(daten(), 1, [](UiDriver& d, QTabBar&) {
        for (const int id : CBKVergleichPage::kZusatzKnoepfe)
            EXPECT_FALSE(d.isEnabled(id)) << id;
        d.click(ui::kIdCancel);
    });
}

// "Koszty inwestycji" opens the dialog with the project's entries; "Zapisz"
// stores them and recomputes, Cancel changes nothing.
TEST_F(KostenVergleichPagesTest, TheInvestmentButtonEditsTheProjectsEntriesInItsDialog)
{
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        oeffneProjekt(u"Koszty");
        const std::string vorher = dateiBytes(m_files->userDatabasePath());
        QString kosten;
        QString vorherInvest;
        QString nachherInvest;
        zeige(daten(), 2, [&](UiDriver& d, QTabBar&) {
            vorherInvest = d.text(CWirtschaftPage::kInvest[0]);
            {
                const ModalAnswer dialog([&](UiDriver& z) {
                    kosten = z.text(vorlage214::WPGeraetKosten);
                    z.type(vorlage214::WPGeraetKosten, QStringLiteral("24000"));
                    z.click(ok ? ui::kIdOk : ui::kIdCancel);
                });
                d.click(vorlage213::InvestKosten);
                EXPECT_TRUE(dialog.answered());
            }
            nachherInvest = d.text(CWirtschaftPage::kInvest[0]);
            d.click(ui::kIdCancel);
        });
        EXPECT_EQ(kosten, QStringLiteral("12000"));
        EXPECT_EQ(vorherInvest, QStringLiteral("1381"));
        if (ok) {
            EXPECT_NE(nachherInvest, vorherInvest) << "recomputed with the new cost";
            EXPECT_EQ(m_files->readFromDisk(u"Koszty", u"Wirtschaft"),
                      u"5000#30#10000#50#24000#20#8000#20#2000#20#0#15#0#50#0#20#0#30#0#30#1000#20#3000#30#"
                      u"2000#20#0#0#");
        } else {
            EXPECT_EQ(nachherInvest, vorherInvest);
            EXPECT_EQ(dateiBytes(m_files->userDatabasePath()), vorher);
        }
    }
}

// The heat pump bought for 35000 with a life of 0 years would be left out of
// the heat pump's investment: 0 years made the yearly figure 604 instead of
// the 2870 of 20 years. "Zapisz" refuses the 0, the page keeps its figure and
// the disk its data; with 20 years the figure takes the heat pump in.
TEST_F(KostenVergleichPagesTest, AHeatPumpsCostWithoutALifeIsRefusedAndAYearsLifeCountsInTheFigure)
{
    oeffneProjekt(u"Koszty");
    const std::u16string vorher = m_files->readFromDisk(u"Koszty", u"Wirtschaft");
    messages().answerAllWithDefault();
    QString nachNull;
    QString nachZwanzig;
    bool offenNachNull = false;
    std::u16string zwischendurch;
    zeige(daten(), 2, [&](UiDriver& d, QTabBar&) {
        {
            const ModalAnswer dialog([&](UiDriver& z) {
                z.type(vorlage214::WPGeraetKosten, QStringLiteral("35000"));
                z.type(vorlage214::WPGeraetDauer, QStringLiteral("0"));
                z.click(ui::kIdOk);
                offenNachNull = z.window()->isVisible();
                if (offenNachNull)
                    z.click(ui::kIdCancel);
            });
            d.click(vorlage213::InvestKosten);
            EXPECT_TRUE(dialog.answered());
        }
        nachNull = d.text(CWirtschaftPage::kInvest[0]);
        zwischendurch = m_files->readFromDisk(u"Koszty", u"Wirtschaft");
        {
            const ModalAnswer dialog([&](UiDriver& z) {
                z.type(vorlage214::WPGeraetKosten, QStringLiteral("35000"));
                z.type(vorlage214::WPGeraetDauer, QStringLiteral("20"));
                z.click(ui::kIdOk);
            });
            d.click(vorlage213::InvestKosten);
            EXPECT_TRUE(dialog.answered());
        }
        nachZwanzig = d.text(CWirtschaftPage::kInvest[0]);
        d.click(ui::kIdCancel);
    });
    EXPECT_TRUE(offenNachNull);
    CKVXString meldung;
    meldung.Format(8010u, 1u);
    EXPECT_EQ(messages().records().size(), 1u);
    if (!messages().records().empty()) {
        EXPECT_EQ(messages().records().front().text, meldung.m_str);
    }
    // 5000/30 + 10000/50 + 12000/20 + 2000/20 = 1066.67 a year, as before.
    EXPECT_EQ(nachNull, QStringLiteral("1381"));
    EXPECT_EQ(zwischendurch, vorher);
    // 166.67 + 200 + 35000/20 + 100 = 2216.67 over 10 years at 5 %:
    // trunc(10 x 2216.67 x 0.129505) = 2870.
    EXPECT_EQ(nachZwanzig, QStringLiteral("2870"));
    EXPECT_EQ(m_files->readFromDisk(u"Koszty", u"Wirtschaft"),
              u"5000#30#10000#50#35000#20#8000#20#2000#20#0#15#0#50#0#20#0#30#0#30#1000#20#3000#30#"
              u"2000#20#0#0#");
}

// A project stored with a cost and a life of 0 before such a life was
// refused still opens and computes as it did: the entry adds nothing, 35000
// for 0 years gives the 604 of the other three entries.
TEST_F(KostenVergleichPagesTest, AStoredCostWithALifeOfZeroStillAddsNothing)
{
    std::u16string text = projekt(u"Stary");
    const std::u16string alt = u"12000#20#";
    text.replace(text.find(alt), alt.size(), u"35000#0#");
    oeffne(benutzerDaten(text), kBibliothek);
    oeffneProjekt(u"Stary");
    QString invest;
    zeige(daten(), 2, [&](UiDriver& d, QTabBar&) {
        invest = d.text(CWirtschaftPage::kInvest[0]);
        d.click(ui::kIdCancel);
    });
    // 166.67 + 200 + 100 = 466.67: trunc(10 x 466.67 x 0.129505) = 604.
    EXPECT_EQ(invest, QStringLiteral("604"));
    EXPECT_TRUE(messages().records().empty());
}

// A library project: "Zapisz" is refused with 4295 and the dialog stays open;
// nothing is stored in either data file.
TEST_F(KostenVergleichPagesTest, ALibraryProjectsInvestmentCostsAreRefusedAndNotStored)
{
    oeffneProjekt(kBiboProjekt);
    const std::string bibliothek = dateiBytes(m_files->libraryPath());
    const std::string benutzer = dateiBytes(m_files->userDatabasePath());
    messages().answerAllWithDefault();
    bool offen = false;
    zeige(daten(), 2, [&](UiDriver& d, QTabBar&) {
        {
            const ModalAnswer dialog([&](UiDriver& z) {
                z.type(vorlage214::WPGeraetKosten, QStringLiteral("24000"));
                z.click(ui::kIdOk);
                offen = z.window()->isVisible();
                z.click(ui::kIdCancel);
            });
            d.click(vorlage213::InvestKosten);
        }
        d.click(ui::kIdCancel);
    });
    EXPECT_TRUE(offen);
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records().front().textId, 4295u);
    EXPECT_EQ(dateiBytes(m_files->libraryPath()), bibliothek);
    EXPECT_EQ(dateiBytes(m_files->userDatabasePath()), benutzer);
}

} // namespace

} // namespace
} // namespace KostenVergleichPages_test
