// SPDX-License-Identifier: GPL-3.0-or-later
// The chart of the photovoltaics page through the maker it is given: a
// recording chart stands in for the window layer's.
#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "document/DokumentPv.h"
#include "document/testing/dokument_testing.h"
#include "engine/testing/AuswertDaten.h"
#include "pages/OBTDatenSheet.h"
#include "pages/PvGrafik.h"
#include "pages/PvPage.h"
#include "pages/testing/datensheet_testing.h"
#include "pages/tests/pages_testing.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/text.h"
#include "shared/store/DatenProvider.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui/replace_control.h"
#include "ui/testing/test_templates.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_2425.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace PvPageGrafik_test {

namespace {

using dokument_testing::messages;
using dokument_testing::S;
using testing_support::ShippedTemplates;
using testing_support::UiDriver;

// Plant name listed under [PvAnlagen] in SetUp's user data; the fake plug-in's values are keyed by
// it.
const CKVXString kAnlage(u"Anlage PV");

// What the page asked of its charts.
struct Protokoll
{
    // Counts RecordingPvGrafik constructions, so a test can check how many times the page's maker
    // was called.
    int erzeugt = 0;
    // Per call: the household's, the heat pump's and the rest's months.
    std::vector<IPvGrafik::Monate> ersteReihe;
    std::vector<IPvGrafik::Monate> zweiteReihe;
    std::vector<IPvGrafik::Monate> dritteReihe;
    std::vector<std::u16string> dateien;
    // When set, CopyToFile records the path and then throws error 3429 before any file is written.
    bool schreibenScheitert = false;
};

// Chart handed to the page by the maker in Oeffne. It records every call in the fixture's
// Protokoll, which is a fixture member and so outlives every chart the page destroys.
class RecordingPvGrafik : public IPvGrafik
{
public:
    explicit RecordingPvGrafik(Protokoll& p) : m_p(p) { ++m_p.erzeugt; }
    bool Init(int controlId, QWidget* parent) override
    {
        // Swaps the page's control for a plain QWidget; Init fails only when replaceControl
        // returns null.
        m_fenster = ui::replaceControl(parent, controlId, new QWidget);
        return m_fenster != nullptr;
    }
    // Each call appends to all three vectors, so the three always have the same length and index i
    // is the i-th call.
    bool SetDaten(const Monate& haushalt, const Monate& waermepumpe, const Monate& es) override
    {
        m_p.ersteReihe.push_back(haushalt);
        m_p.zweiteReihe.push_back(waermepumpe);
        m_p.dritteReihe.push_back(es);
        return true;
    }
    void CopyToFile(const CKVXString& pfad) override
    {
        // The path is recorded before the failure check, so a failed write still appears in
        // dateien.
        m_p.dateien.push_back(pfad.m_str);
        if (m_p.schreibenScheitert)
            ThrowFehler(3429, u"CopyToFile");
        QFile datei(QString::fromStdU16String(pfad.m_str));
        // ASSERT_TRUE in a void function returns early on failure; the two bytes only make the
        // file exist, not a readable picture.
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write("BM");
    }
    QWidget* Fenster() override { return m_fenster; }

private:
    Protokoll& m_p;
    QWidget* m_fenster = nullptr;
};

// Fixture over project "Voll" with a PV plant, its module, ground data and weather, so the yearly
// evaluation can run. Derived fixtures set m_ganzerTagGesperrt or m_anlageAus in their
// constructors, before SetUp reads them.
class PvPageGrafikTest : public dokument_testing::DokumentTest
{
protected:
    void SetUp() override
    {
        DokumentTest::SetUp();
        m_vorlagen.emplace(ShippedTemplates());
        // The options the yearly evaluation reads, with none of its warnings.
        m_anwendung.optionen.AddLongOption(1265, S(u"WarnQTemp1"), 0, 1);
        m_anwendung.optionen.AddLongOption(1266, S(u"WarnVorlauf1"), 0, 1);
        m_anwendung.optionen.AddLongOption(1302, S(u"GrenzErdT"), 25, 1);
        m_anwendung.optionen.AddLongOption(1301, S(u"WarnSTuSolar"), 0, 1);
        m_plugins.pv = true;
        m_pv.pv = true;
        std::u16string daten = dokument_testing::benutzerDaten(
            u"[PvAnlagen]\nPhotoV1=Anlage PV\n[KollektorenPv]\nKollPv1=Modul X\n[Modul X]\ndatenpv=1000#\n"
            u"[Bodendaten]\nGrunt Teststadt=2.0#3.0#4.0#6.0#9.0#12.0#14.0#15.0#13.0#10.0#6.0#3.0#\n"
            u"[Wetterdaten]\nWetter Test=" +
            auswert_testing::wetterTage() + u"\n");
        // "[Voll]\n" is 7 characters and "WWSollTemp=48\n" is 14, so each replace swaps the marker
        // for itself followed by the new lines.
        daten.replace(daten.find(u"[Voll]\n"), 7, u"[Voll]\nPhoto=Anlage PV\nPVBez=Modul X\n");
        daten.replace(daten.find(u"WWSollTemp=48\n"), 14,
                      m_anlageAus ? u"WWSollTemp=48\nProjMitPv=0\n" : u"WWSollTemp=48\nProjMitPv=1\n");
        // The tariff's Von1/Bis1 window is replaced by block times SperrZ1 and SperrZ2, both
        // 12.000000.
        if (m_ganzerTagGesperrt) {
            const std::u16string tarif = u"[Tarif A]\nVon1=5\nBis1=19\n";
            daten.replace(daten.find(tarif), tarif.size(),
                          u"[Tarif A]\nSperrZ1=12.000000\nSperrZ2=12.000000\n");
        }
        oeffne(daten, dokument_testing::kBibliothek);
        // Stored plant values: 5.5 kWp, tilt 30, orientation -15, and a stored yearly yield of
        // 5000.
        const std::map<unsigned int, CKVXVariant> werte = {
            {idPVLeistung, CKVXVariant(5.5f)},   {idPVNeigung, CKVXVariant(30u)},
            {idPVAusrichtung, CKVXVariant(-15)}, {idSVHaushalt, CKVXVariant(4000u)},
            {idEVHH, CKVXVariant(1200u)},        {idEVWP, CKVXVariant(900u)},
            {idPJG, CKVXVariant(5000u)}};
        for (const auto& [id, wert] : werte)
            m_pv.pvWerte[{kAnlage.m_str, id}] = wert;
        m_doc.emplace(m_fenster, m_pv);
        ASSERT_TRUE(m_doc->OnOpenDocument(u"Voll"));
        // By default the calculation is off; tests that need computed months switch it on before
        // Oeffne.
        m_doc->SetPvBerechnungAus(true);
        // Messages from opening the document are dropped, and every later question takes its
        // default answer.
        messages().reset();
        messages().answerAllWithDefault();
    }
    // Teardown runs in dependency order: the sheet holds pointers to the page and the document,
    // and the page is used by the sheet, so each is reset before what it points to.
    void TearDown() override
    {
        m_sheet.reset();
        m_seite.reset();
        m_doc.reset();
        m_vorlagen.reset();
        DokumentTest::TearDown();
    }

    UiDriver Oeffne(int wizard = 0)
    {
        // Each page gets a maker that builds a RecordingPvGrafik on the shared protocol.
        m_seite.emplace(wizard, [this] { return std::make_unique<RecordingPvGrafik>(m_protokoll); });
        m_sheet.emplace();
        m_sheet->SetDokument(&*m_doc);
        if (wizard)
            m_sheet->setWizardMode();
        m_sheet->AddDatenPage(&*m_seite);
        // The component is chosen before create(), so the page is filled when its controls are
        // built.
        m_seite->ZeigeKomponente(S(u"Voll"), kAnlage, S(u"Modul X"));
        EXPECT_TRUE(m_sheet->create());
        return UiDriver(m_seite->widget());
    }

    // A tariff that blocks the whole day: the project's year cannot be evaluated.
    bool m_ganzerTagGesperrt = false;
    // The house has the plant switched off.
    bool m_anlageAus = false;
    Protokoll m_protokoll;
    testing_support::ShippedTexts m_texte;
    std::optional<testing_support::TestTemplates> m_vorlagen;
    dokument_testing::FakeUmgebung m_pv;
    std::optional<COrbentaDoc> m_doc;
    std::optional<CPvPage> m_seite;
    std::optional<COBTDatenSheet> m_sheet;
    datensheet_testing::FakeSeitenUmgebung m_seitenUmgebung;
    // Declared after m_seitenUmgebung, so it is constructed after it and destroyed before it.
    CSetzeDatenSeitenUmgebung m_seitenUmgebungInstalliert{&m_seitenUmgebung};
};

// The stored yearly yield (5000 kWh) is out of date: the module's 1000 kWh
// per kWp at 5.5 kWp and a correction of 0.9 give about 4950 kWh. The chart
// shows the months of the calculation, not the stored yield spread over them,
// each month stacked from the household's own consumption, the heat pump's
// and the rest, as its legend names them.
TEST_F(PvPageGrafikTest, OpeningShowsTheMonthlyYieldsOfTheProjectsCalculationInTheirShares)
{
    // The calculation is switched on here, so opening computes the months with a correction factor
    // of 0.9.
    m_doc->SetPvBerechnungAus(false);
    m_pv.pvKorrFaktor = 0.9f;
    auto d = Oeffne();
    ASSERT_EQ(m_protokoll.erzeugt, 1);
    EXPECT_TRUE(d.isVisible(vorlage2425::Grafik)) << "the chart took the frame's place";
    // Any message during opening fails the test, printed with its id, location and text.
    for (const auto& record : messages().records())
        ADD_FAILURE() << "message " << record.textId << " " << platform::toUtf8(record.location) << " "
                      << platform::toUtf8(record.text);
    ASSERT_EQ(m_protokoll.ersteReihe.size(), 1u);

    // The calculation's months, over the project's own yearly evaluation.
    TPvEingaben e;
    e.pvLeistung = 5.5f;
    e.korrFaktor = 0.9f;
    e.svHaushalt = 4000;
    TPvErgebnis r;
    // Runs the document's yearly evaluation with a zeroed 12-month array.
    const auto auswerten = [this](COrbentaErgebnisse& ergebnisse, CAuswertDaten& daten) {
        float strom[12] = {};
        m_doc->GetJahresErgebnisse(ergebnisse, daten, strom, 0, 0.0f);
    };
    ASSERT_TRUE(CDokumentPv(*m_doc).BerechnePvEigenverbrauchProjekt(auswerten, S(u"Modul X"), CKVXString(), e,
                                                                    r, false));
    ASSERT_GT(r.pjg, 1000.0f);
    // Ensures the chart's months cannot simply be the stored 5000 spread over the year.
    ASSERT_GT(std::abs(r.pjg - 5000.0f), 10.0f) << "the stored yield differs from the calculation's";
    ASSERT_EQ(m_protokoll.zweiteReihe.size(), 1u);
    ASSERT_EQ(m_protokoll.dritteReihe.size(), 1u);
    const IPvGrafik::Monate& haushalt = m_protokoll.ersteReihe[0];
    const IPvGrafik::Monate& waermepumpe = m_protokoll.zweiteReihe[0];
    const IPvGrafik::Monate& rest = m_protokoll.dritteReihe[0];
    float summe = 0.0f;
    float summeHaushalt = 0.0f;
    float summeWaermepumpe = 0.0f;
    float summeRest = 0.0f;
    for (std::size_t m = 0; m < 12; ++m) {
        SCOPED_TRACE(m);
        // In each month the three stacked shares must add up to that month's yield, within 0.01.
        EXPECT_NEAR(haushalt[m] + waermepumpe[m] + rest[m], r.monatsErtrag[m], 0.01f)
            << "the stacked shares make the month's yield";
        EXPECT_GE(haushalt[m], 0.0f);
        EXPECT_GE(waermepumpe[m], 0.0f);
        EXPECT_GE(rest[m], 0.0f);
        summe += r.monatsErtrag[m];
        summeHaushalt += haushalt[m];
        summeWaermepumpe += waermepumpe[m];
        summeRest += rest[m];
    }
    // The tolerance is 0.2% of the yearly yield; for about 4950 kWh that is about 9.9 kWh.
    EXPECT_NEAR(summe, r.pjg, r.pjg * 0.002f) << "the months share the calculation's yearly yield";
    EXPECT_GT(summeHaushalt, 0.0f) << "the household's share has bars of its own";
    EXPECT_GT(summeWaermepumpe, 0.0f) << "the heat pump's share has bars of its own";
    EXPECT_GT(summeRest, 0.0f) << "the rest has bars of its own";
    EXPECT_GT(r.monatsErtrag[6], r.monatsErtrag[0]) << "July yields more than January";
    // The page keeps the months it charted, readable through GetMonatsErtrag.
    for (std::size_t m = 0; m < 12; ++m)
        EXPECT_FLOAT_EQ(m_seite->GetMonatsErtrag()[m], r.monatsErtrag[m]) << m;
}

TEST_F(PvPageGrafikTest, WhileTheCalculationIsOffTheChartShowsNoYield)
{
    Oeffne();
    ASSERT_EQ(m_protokoll.ersteReihe.size(), 1u);
    // With the calculation off, the chart is still filled once, but with twelve zeros.
    EXPECT_EQ(m_protokoll.ersteReihe[0], IPvGrafik::Monate{});
}

class PvPageGrafikAnlageAus : public PvPageGrafikTest
{
protected:
    // gtest constructs the fixture before calling SetUp, so the flag is set in time to write
    // ProjMitPv=0.
    PvPageGrafikAnlageAus() { m_anlageAus = true; }
};

// A plant switched off has yearly fields of 0, and its chart shows no month
// either, though the module and peak power it keeps would yield.
TEST_F(PvPageGrafikAnlageAus, APlantSwitchedOffShowsNoYieldInTheChartEither)
{
    m_doc->SetPvBerechnungAus(false);
    messages().reset();
    messages().answerAllWithDefault();
    auto d = Oeffne();
    // The switch reads the house's ProjMitPv=0.
    EXPECT_FALSE(d.isChecked(vorlage2425::MitPv));
    ASSERT_EQ(m_protokoll.ersteReihe.size(), 1u);
    EXPECT_EQ(m_protokoll.ersteReihe[0], IPvGrafik::Monate{});
    ASSERT_EQ(m_protokoll.zweiteReihe.size(), 1u);
    EXPECT_EQ(m_protokoll.zweiteReihe[0], IPvGrafik::Monate{});
    ASSERT_EQ(m_protokoll.dritteReihe.size(), 1u);
    EXPECT_EQ(m_protokoll.dritteReihe[0], IPvGrafik::Monate{});
}

class PvPageGrafikOhneJahr : public PvPageGrafikTest
{
protected:
    PvPageGrafikOhneJahr() { m_ganzerTagGesperrt = true; }
};

// The page reports message 3122 from CPvPage::Jahreswerte; the chart stays shown but SetDaten is
// never called.
TEST_F(PvPageGrafikOhneJahr, AYearThatCannotBeEvaluatedIsReportedAndLeavesTheChartUnfilled)
{
    m_doc->SetPvBerechnungAus(false);
    messages().reset();
    messages().answerAllWithDefault();
    auto d = Oeffne();
    EXPECT_TRUE(d.isVisible(vorlage2425::Grafik));
    EXPECT_TRUE(m_protokoll.ersteReihe.empty()) << "the chart was given months";
    bool gemeldet = false;
    for (const auto& record : messages().records())
        gemeldet = gemeldet || (record.textId == 3122u && record.location == u"CPvPage::Jahreswerte");
    EXPECT_TRUE(gemeldet) << "no message 3122 from the yearly evaluation of the page";
}

TEST_F(PvPageGrafikTest, TheCalculationRefreshesTheChart)
{
    Oeffne();
    const std::size_t vorher = m_protokoll.ersteReihe.size();
    // Each calculation passes the chart one more set of months.
    m_seite->OnBerechnen();
    EXPECT_EQ(m_protokoll.ersteReihe.size(), vorher + 1);
}

TEST_F(PvPageGrafikTest, AWizardPageNeitherShowsNorFillsTheChart)
{
    // Wizard mode hides the chart, and SetDaten is never called.
    auto d = Oeffne(1);
    EXPECT_FALSE(d.isVisible(vorlage2425::Grafik));
    EXPECT_TRUE(m_protokoll.ersteReihe.empty());
}

TEST_F(PvPageGrafikTest, TheReportPictureIsWrittenBesideTheReport)
{
    Oeffne();
    testing_support::TempDir ordner;
    const std::u16string bericht = (ordner.path() / "Bericht.htm").u16string();
    CKVXString name;
    // For report Bericht.htm the picture is Bericht_picPV.bmp in the same folder; 1 means written,
    // and name receives only the file name.
    EXPECT_EQ(m_seite->SpeichereGrafik(CKVXString(bericht), name), 1);
    EXPECT_EQ(name.m_str, u"Bericht_picPV.bmp");
    ASSERT_EQ(m_protokoll.dateien.size(), 1u);
    EXPECT_EQ(std::filesystem::path(m_protokoll.dateien[0]), ordner.path() / "Bericht_picPV.bmp");
    // The file exists because the recorder wrote its two bytes.
    EXPECT_TRUE(std::filesystem::exists(ordner.path() / "Bericht_picPV.bmp"));
}

TEST_F(PvPageGrafikTest, AFailedPictureReportsAndGivesNoName)
{
    Oeffne();
    // Failure is switched on only after opening, so opening itself is unaffected.
    m_protokoll.schreibenScheitert = true;
    messages().reset();
    messages().answerAllWithDefault();
    CKVXString name;
    // Returns 0 and leaves name empty; the last message is 3286, not the thrown 3429.
    EXPECT_EQ(m_seite->SpeichereGrafik(CKVXString(u"/tmp/Bericht.htm"), name), 0);
    EXPECT_TRUE(name.m_str.empty());
    ASSERT_FALSE(messages().records().empty());
    EXPECT_EQ(messages().records().back().textId, 3286u);
}

} // namespace

} // namespace PvPageGrafik_test
