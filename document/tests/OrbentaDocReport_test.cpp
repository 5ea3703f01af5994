// SPDX-License-Identifier: GPL-3.0-or-later
// The document's report: the answers to the report plug-in's value requests
// against the document's own figures, the cancel, the finish notice, requests
// that arrive while another is answered, and the report command's settings.
#include "core/GlobaleTexte.h"
#include "core/Optionen.h"
#include "document/Aufwandszahl.h"
#include "document/DokumentAuslegungswerte.h"
#include "document/DokumentKosten.h"
#include "document/DokumentReport.h"
#include "document/DokumentVDI4650.h"
#include "document/HeizkostenVergleichAnzeige.h"
#include "document/IReportUmgebung.h"
#include "document/KostenGrafikAnzeige.h"
#include "document/OrbentaDoc.h"
#include "document/tests/projektweg_testing.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "shared/store/testing/data_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace OrbentaDocReport_test {
namespace {

namespace {

using namespace projektweg_testing;
using testing_support::messages;

// The program's side of a report as a test sees it: what was set, what was
// answered, and a wait dialog whose cancel button the test presses.
class FakeReport : public IReportUmgebung
{
public:
    bool ReportVerfuegbar() override { return verfuegbar; }
    void SetzeReportEinstellung(unsigned int id, const CKVXVariant& wert) override
    {
        gesetzt.emplace_back(id, wert);
    }
    CKVXString GetReportDaten(unsigned int id) override
    {
        if (id == 166)
            return fehler;
        return id == 153 ? reportDatei : CKVXString(u"vorlage.htm");
    }
    void InitReport(unsigned long a, unsigned long b, unsigned long c, unsigned long d,
                    unsigned long e) override
    {
        schalter = {a, b, c, d, e};
    }
    void DoReport() override { ++gestartet; }
    void BeantworteReportWert(unsigned int id, const CKVXVariant& wert) override
    {
        antworten.emplace_back(id, wert);
    }
    void SaveReport() override { ++gespeichert; }
    void ShowReport(const CKVXString&, unsigned long) override { ++gezeigt; }
    void ZeigeWarteDlg() override { warten = true; }
    void BeendeWarteDlg() override { warten = false; }
    bool IstWarteDlgSichtbar() override { return warten; }
    bool WarteDlgAbgebrochen() override
    {
        // The messages that wait while a request is answered.
        if (beimWarten) {
            auto nachricht = std::move(beimWarten);
            beimWarten = nullptr;
            nachricht();
        }
        return abgebrochen;
    }
    // The program has no system value for the solar collector's picture.
    CKVXVariant GetSystemWert(unsigned int id) override
    {
        return id == 699 ? CKVXVariant() : CKVXVariant(CKVXString(u"System"));
    }
    CKVXString GetAktuellerProjektName() override { return CKVXString(u"Sole W"); }
    CKVXString GetBenutzerDatum(unsigned int) override { return CKVXString(u"Instalator"); }
    unsigned int GetWaehrungTextId(unsigned int) override { return 6200; }
    bool SchreibeBild(COrbentaDoc&, unsigned int id, const CKVXString& datei, const CReportBildDaten& daten,
                      CKVXString& name, temporary_files::ReplacementGroup&) override
    {
        bilder.push_back(id);
        if (scheitert.count(id) != 0)
            return false;
        if (const auto* kosten = daten.Als<CKostenGrafikAnzeige>())
            kostenGrafiken.push_back(*kosten);
        name = CKVXString(std::u16string_view(datei.m_str + u"_" + platform::fromUtf8(std::to_string(id))));
        return true;
    }

    bool verfuegbar = true;
    bool warten = false;
    bool abgebrochen = false;
    std::function<void()> beimWarten;
    CKVXString reportDatei;
    // Why the plug-in's last report failed (its setting 166).
    CKVXString fehler;
    std::vector<std::pair<unsigned int, CKVXVariant>> gesetzt;
    std::vector<std::pair<unsigned int, CKVXVariant>> antworten;
    std::vector<unsigned long> schalter;
    std::vector<unsigned int> bilder;
    // The pictures whose chart cannot be written.
    std::set<unsigned int> scheitert;
    std::vector<CKostenGrafikAnzeige> kostenGrafiken;
    int gestartet = 0;
    int gespeichert = 0;
    int gezeigt = 0;
};

// Fourteen investment entries: entry n costs 100 + n and lasts 10 + n years.
std::u16string investKosten()
{
    std::u16string text = u"Wirtschaft=";
    for (int n = 0; n < 14; ++n)
        text += platform::fromUtf8(std::to_string(100 + n) + "#" + std::to_string(10 + n) + "#");
    return text + u"\n";
}

std::u16string reportProjekt()
{
    return haus(u"Haus WW", u"Testort (PL)", u"1") + kombi(u"Sonde A", false) +
           quelle(u"Sonde A_(1)", 0, 1, u"WQuelleLänge=150\nSoleKreise=2\nVolStrom=3\n") +
           projekt(u"Sole W", u"Haus WW", u"Sonde A", u"WP Sole G", u"Tarif Frei") + kPumpen +
           investKosten() + soleWP();
}

class DokumentReport : public ProjektwegTest
{
protected:
    void SetUp() override
    {
        ProjektwegTest::SetUp();
        m_umgebung.report = &m_report;
        doc = oeffne(reportProjekt(), u"Sole W");
        ASSERT_TRUE(doc);
        messages().reset();
        messages().answerAllWithDefault();
    }

    // The yearly result record of the document's own evaluation.
    CAuswertDaten jahr()
    {
        COrbentaErgebnisse ergebnisse;
        CAuswertDaten daten;
        float strom[12] = {};
        doc->GetJahresErgebnisse(ergebnisse, daten, strom, 0, 0.0f);
        return daten;
    }

    // A running report: the wait dialog is up.
    void laeuft() { m_report.warten = true; }

    std::vector<unsigned int> beantworteteIds() const
    {
        std::vector<unsigned int> ids;
        for (const auto& [id, wert] : m_report.antworten)
            ids.push_back(id);
        return ids;
    }

    FakeReport m_report;
    std::unique_ptr<COrbentaDoc> doc;
};

TEST_F(DokumentReport, YearlyResultIdsAnswerTheDocumentsOwnFigures)
{
    const CAuswertDaten d = jahr();
    const auto R = [&d](int n) { return d.Wert(n); };
    struct Fall
    {
        unsigned int id;
        float erwartet;
    };
    const Fall faelle[] = {
        {556, R(3)},
        {557, R(4)},
        {558, R(1)},
        {559, R(2)},
        {560, R(5)},
        {561, R(6)},
        {562, R(11)},
        {563, R(12) + R(17) + R(13)},
        {564, R(9)},
        {565, R(10)},
        {572, R(14)},
        {573, R(7) - R(20)},
        {574, R(8) - R(21)},
        {575, R(7)},
        {576, R(8)},
        {603, R(16) + R(15)},
        {608, R(5) + R(6)},
        {612, R(7) + R(8) + R(18) + R(19)},
        {614, R(11) + R(12) + R(17) + R(16) + R(15) + R(13)},
        {615, R(9) + R(10)},
        {639, (R(7) - R(20)) + (R(8) - R(21))},
        {647, R(1) + R(2)},
        {653, R(9) + R(10) + R(7) + R(8)},
    };
    ASSERT_GT(R(7), 1000.0f) << "the house needs heat";
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.id);
        const CKVXVariant wert = doc->GetReport().GetReportWert(fall.id);
        ASSERT_TRUE(wert.IsFloat());
        EXPECT_NEAR(wert.GetFloatVal(), fall.erwartet, 1e-3f * std::max(1.0f, std::fabs(fall.erwartet)));
    }
}

TEST_F(DokumentReport, SharesNeverExceedAHundredAndFixedIdsKeepTheirAnswers)
{
    for (const unsigned int id : {633u, 640u, 652u}) {
        const CKVXVariant wert = doc->GetReport().GetReportWert(id);
        ASSERT_TRUE(wert.IsFloat()) << id;
        EXPECT_LE(wert.GetFloatVal(), 100.0f) << id;
        EXPECT_GE(wert.GetFloatVal(), 0.0f) << id;
    }
    for (const unsigned int id : {602u, 604u}) {
        const CKVXVariant wert = doc->GetReport().GetReportWert(id);
        EXPECT_TRUE(wert.IsUInt()) << id;
        EXPECT_EQ(wert.GetUIntVal(), 0u) << id;
    }
    // Ids of no group, of the cooling, exhaust-air and other empty groups, and 656.
    for (const unsigned int id : {1u, 60u, 1500u, 66u, 113u, 121u, 135u, 1155u, 1166u, 1216u, 1218u, 656u})
        EXPECT_TRUE(doc->GetReport().GetReportWert(id).IsEmptyVal()) << id;
    // The yearly energy cost adds up its parts with a tariff.
    EXPECT_TRUE(doc->GetReport().GetReportWert(568).IsUInt());
    // A group-14 value never stored is empty; 1181 is not applicable for a brine heat pump.
    EXPECT_TRUE(doc->GetReport().GetReportWert(1175).IsEmptyVal());
    EXPECT_EQ(doc->GetReport().GetReportWert(1181).GetStringVal().m_str, GetNichtZutreffendText().m_str);
}

TEST_F(DokumentReport, ComponentIdsAnswerTheirComponentsOwnReportValues)
{
    for (const unsigned int id : {180u, 188u, 195u}) {
        CKVXVariant erwartet;
        doc->GetHaus().GetHausReportDaten(static_cast<TOrbentaDatenID>(id), erwartet);
        EXPECT_EQ(doc->GetReport().GetReportWert(id).toString(0).m_str, erwartet.toString(0).m_str) << id;
    }
    // No second heat source: its group is not applicable.
    EXPECT_EQ(doc->GetReport().GetReportWert(330).GetStringVal().m_str, GetNichtZutreffendText().m_str);
    // The first source is a probe: its brine volume and concentrate are numbers.
    EXPECT_TRUE(doc->GetReport().GetReportWert(308).IsUInt());
    EXPECT_TRUE(doc->GetReport().GetReportWert(286).IsUInt());
    // The tariff's blocked hours.
    const CKVXVariant sperre = doc->GetReport().GetReportWert(449);
    ASSERT_TRUE(sperre.IsFloat());
    EXPECT_FLOAT_EQ(sperre.GetFloatVal(), CDokumentAuslegungswerte(*doc).GetSperrstunden());
    // The currency texts.
    EXPECT_EQ(doc->GetReport().GetReportWert(435).GetStringVal().m_str, CKVXString(6200, nullptr).m_str);
}

// The efficiency table's three seasonal factors, worked from the year's
// record: the whole year without its part switches counts the heat pump's
// heat (values 7 and 8, counted from 1; no solar heat here) over its
// electricity (5 and 6) with the source drive (11) unless the heat pump's
// data contain it and the defrosting (14) unless they contain it, whether the
// auxiliary energies are asked for or not, so 569 and 570 are the same
// figure; 571 adds the circulation pumps (12 and 17). An air heat pump with
// the project's own defrost electricity and a brine heat pump.
TEST_F(DokumentReport, TheEfficiencyTablesFactorsCountWhatTheirFlagsSelect)
{
    struct Fall
    {
        const char* name;
        std::u16string (*daten)();
        const char16_t* projekt;
    };
    const Fall faelle[] = {
        {"brine heat pump", reportProjekt, u"Sole W"},
        {"air heat pump with defrosting", luftProjekt, u"Luft W"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        doc = oeffne(fall.daten(), fall.projekt);
        ASSERT_TRUE(doc);
        messages().reset();
        const CAuswertDaten d = jahr();
        const double waerme = static_cast<double>(d.Wert(7)) + d.Wert(8);
        double strom = static_cast<double>(d.Wert(5)) + d.Wert(6);
        if (!d.m_bVSE)
            strom += d.Wert(11);
        if (!d.m_bAVE)
            strom += d.Wert(14);
        const double pumpen = static_cast<double>(d.Wert(12)) + d.Wert(17);
        ASSERT_GT(strom, 0.0);
        const struct
        {
            unsigned int id;
            double erwartet;
        } faktoren[] = {{569, waerme / strom}, {570, waerme / strom}, {571, waerme / (strom + pumpen)}};
        for (const auto& f : faktoren) {
            SCOPED_TRACE(f.id);
            const CKVXVariant wert = doc->GetReport().GetReportWert(f.id);
            ASSERT_TRUE(wert.IsFloat());
            // Single precision over sums of some ten thousand kWh.
            EXPECT_NEAR(wert.GetFloatVal(), f.erwartet, 1e-5 * f.erwartet);
        }
        EXPECT_TRUE(messages().records().empty());
    }
    // The defrosting is a real part of the air heat pump's factors here.
    EXPECT_GT(jahr().Wert(14), 1.0f);
}

// The project holds fourteen investment entries: the ids that would name
// entries 14 to 22 answer nothing rather than reading past them.
TEST_F(DokumentReport, InvestmentEntryIdsStopAtTheFourteenthEntry)
{
    struct Fall
    {
        unsigned int id;
        bool leer;
        unsigned int wert;
    };
    const Fall faelle[] = {
        {1081, false, 100}, {1094, false, 113}, {1095, true, 0}, {1103, true, 0},
        {1104, false, 10},  {1117, false, 23},  {1118, true, 0}, {1126, true, 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.id);
        const CKVXVariant wert = doc->GetReport().GetReportWert(fall.id);
        if (fall.leer) {
            EXPECT_TRUE(wert.IsEmptyVal());
        } else {
            ASSERT_TRUE(wert.IsUInt());
            EXPECT_EQ(wert.GetUIntVal(), fall.wert);
        }
    }
}

TEST_F(DokumentReport, ARequestIsAnsweredAndTheFinishNoticeSavesAndShows)
{
    laeuft();
    doc->GetReport().SetReportWert(1175, CKVXwert(3.5f));
    doc->GetReport().GetReportDaten(1175, 0);
    doc->GetReport().GetReportDaten(556, 0);
    ASSERT_EQ(beantworteteIds(), (std::vector<unsigned int>{1175, 556}));
    EXPECT_FLOAT_EQ(m_report.antworten[0].second.GetFloatVal(), 3.5f);

    // A failed run tells the plug-in's reason; without one, its status.
    const std::u16string grund = u"Szablon raportu jest folderem, a nie plikiem.\n(/home/jan/szablony)";
    CKVXString mitGrund;
    mitGrund.Format(7778, CKVXString(std::u16string_view(grund)));
    struct Fall
    {
        const char* name;
        unsigned int status;
        std::u16string fehler;
        int gespeichert;
        std::u16string meldung;
    };
    const Fall faelle[] = {
        {"finished", 0, u"", 1, u""},
        {"finished with values missing", 10, u"", 1, u""},
        {"failed with its reason", 3, grund, 0, mitGrund.m_str},
        {"failed without a reason", 3, u"", 0, CKVXString(3671, nullptr).m_str + u" (Code 3)"},
        {"stopped by the user", 110, grund, 0, u""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        m_report.gespeichert = 0;
        m_report.gezeigt = 0;
        m_report.fehler = CKVXString(std::u16string_view(fall.fehler));
        laeuft();
        messages().reset();
        messages().answerAllWithDefault();
        doc->GetReport().GetReportDaten(0, fall.status);
        EXPECT_FALSE(m_report.warten) << "the wait dialog ends";
        EXPECT_EQ(m_report.gespeichert, fall.gespeichert);
        EXPECT_EQ(m_report.gezeigt, fall.gespeichert);
        ASSERT_EQ(messages().records().size(), fall.meldung.empty() ? 0u : 1u);
        if (!fall.meldung.empty()) {
            EXPECT_EQ(messages().records()[0].text, fall.meldung);
        }
    }
    // The stored values went with the finish.
    EXPECT_TRUE(doc->GetReport().GetReportWert(1175).IsEmptyVal());
}

TEST_F(DokumentReport, AfterACancelLateRequestsAndTheFinishGetNoAnswer)
{
    laeuft();
    doc->GetReport().GetReportDaten(556, 0);
    m_report.abgebrochen = true;
    doc->GetReport().GetReportDaten(557, 0);
    EXPECT_TRUE(doc->GetReport().IstReportAbgebrochen());
    EXPECT_FALSE(m_report.warten);
    ASSERT_EQ(beantworteteIds(), (std::vector<unsigned int>{556, 1999})) << "the plug-in hears of the cancel";
    EXPECT_TRUE(m_report.antworten[1].second.IsEmptyVal());

    messages().reset();
    doc->GetReport().GetReportDaten(558, 0);
    doc->GetReport().GetReportDaten(0, 0);
    EXPECT_EQ(beantworteteIds().size(), 2u);
    EXPECT_EQ(m_report.gespeichert, 0);
    EXPECT_TRUE(messages().records().empty());
}

// The cancel check lets waiting messages through; a request among them (here
// while 611 marks the evaluation outdated) waits until the running one is
// answered and is never answered inside it.
TEST_F(DokumentReport, ARequestArrivingDuringAnAnswerIsAnsweredAfterIt)
{
    laeuft();
    int tiefe = 0;
    int tiefsteVerschachtelung = 0;
    m_report.beimWarten = [&] {
        ++tiefe;
        tiefsteVerschachtelung = std::max(tiefsteVerschachtelung, tiefe);
        doc->GetReport().GetReportDaten(556, 0);
        --tiefe;
    };
    doc->GetReport().GetReportDaten(611, 0);
    EXPECT_EQ(beantworteteIds(), (std::vector<unsigned int>{611, 556}));
    EXPECT_EQ(tiefsteVerschachtelung, 1);
    const CAuswertDaten d = jahr();
    EXPECT_NEAR(m_report.antworten[1].second.GetFloatVal(), d.Wert(3), 1e-3f * std::max(1.0f, d.Wert(3)));
}

TEST_F(DokumentReport, PictureIdsWriteBesideTheReportFileOrAnswerNothing)
{
    laeuft();
    m_report.reportDatei = CKVXString(u"/tmp/bericht/Sole W1.htm");
    EXPECT_EQ(doc->GetReport().GetReportWert(668).GetStringVal().m_str, u"/tmp/bericht/Sole W1.htm_668");
    EXPECT_EQ(doc->GetReport().GetReportWert(669).GetStringVal().m_str, u"/tmp/bericht/Sole W1.htm_669");
    EXPECT_EQ(m_report.bilder, (std::vector<unsigned int>{668, 669}));
    // Without a report file the cost charts write nothing.
    m_report.reportDatei = CKVXString();
    for (const unsigned int id : {671u, 672u, 685u}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(doc->GetReport().GetReportWert(id).IsEmptyVal());
    }
    EXPECT_EQ(m_report.bilder, (std::vector<unsigned int>{668, 669}));
}

// A picture that cannot be drawn is answered at once with the empty value,
// which the plug-in counts as failed; at the finish the report is neither
// written nor shown, and one message names every missing picture by the
// report's name of it, with why. The next report starts without them.
TEST_F(DokumentReport, APictureThatCannotBeDrawnIsNamedWithWhyAndTheReportIsNotMade)
{
    laeuft();
    m_report.reportDatei = CKVXString(u"/tmp/bericht/Sole W1.htm");
    m_report.scheitert = {667, 669};
    struct Fall
    {
        const char* name;
        unsigned int id;
        std::u16string zeile;
    };
    const Fall faelle[] = {
        {"a chart that cannot be written", 667, u"„wyniki dla budynku” – nie można zapisać wykresu"},
        {"the second house picture repeats the first", 668, u""},
        {"the heat source's chart", 669, u"„wyniki dla źródła ciepła” – nie można zapisać wykresu"},
        {"a project without a PV plant", 700,
         u"„wyniki dla modułu fotowoltaicznego” – projekt nie ma instalacji fotowoltaicznej"},
        {"a picture the program does not draw", 699,
         u"„wyniki dla kolektora słonecznego” – program nie może narysować tego wykresu"},
    };
    std::u16string zeilen;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        m_report.antworten.clear();
        doc->GetReport().GetReportDaten(fall.id, 0);
        ASSERT_EQ(beantworteteIds(), std::vector<unsigned int>{fall.id}) << "answered at once";
        if (fall.zeile.empty()) {
            EXPECT_EQ(m_report.antworten[0].second.GetKVXType(), dtString);
            continue;
        }
        EXPECT_TRUE(m_report.antworten[0].second.IsEmptyVal());
        zeilen += (zeilen.empty() ? u"" : u"\r\n") + fall.zeile;
    }
    // Asked again, a picture is named once.
    doc->GetReport().GetReportDaten(667, 0);
    EXPECT_TRUE(messages().records().empty()) << "nothing is said before the finish";

    doc->GetReport().GetReportDaten(0, 10);
    EXPECT_EQ(m_report.gespeichert, 0);
    EXPECT_EQ(m_report.gezeigt, 0);
    EXPECT_FALSE(m_report.warten);
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].text,
              u"Raport jest niepełny, dlatego nie został zapisany ani wyświetlony. Nie można było "
              u"narysować:\r\n" +
                  zeilen);

    // The next run has all its pictures: it is written and shown.
    messages().reset();
    m_report.scheitert.clear();
    laeuft();
    doc->GetReport().GetReportDaten(667, 0);
    doc->GetReport().GetReportDaten(0, 0);
    EXPECT_EQ(m_report.gespeichert, 1);
    EXPECT_EQ(m_report.gezeigt, 1);
    EXPECT_TRUE(messages().records().empty());
}

// The energy coverage's figures fail (a heat pump of a medium type the
// program does not know): the picture is named with why, in the one message
// at the finish; what the failing step said is not said twice.
TEST_F(DokumentReport, TheEnergyCoveragePictureWhoseFiguresFailIsNamedWithWhy)
{
    laeuft();
    m_report.reportDatei = CKVXString(u"/tmp/bericht/Sole W1.htm");
    jahr();
    // In memory only, after the year was evaluated.
    doc->GetWPumpe().get(idMedienTyp) = CKVXVariant(9);
    doc->GetReport().GetReportDaten(695, 0);
    ASSERT_EQ(beantworteteIds(), std::vector<unsigned int>{695});
    EXPECT_TRUE(m_report.antworten[0].second.IsEmptyVal());
    EXPECT_TRUE(m_report.bilder.empty()) << "no chart without its figures";
    EXPECT_TRUE(messages().records().empty());
    doc->GetReport().GetReportDaten(0, 10);
    EXPECT_EQ(m_report.gespeichert, 0);
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].text,
              u"Raport jest niepełny, dlatego nie został zapisany ani wyświetlony. Nie można było "
              u"narysować:\r\n„pokrycie zapotrzebowania na energię” – nie można obliczyć danych wykresu");
}

// The value of an option in the section "Optionen" of the shipped library
// database, as the build wrote it (the store writes names in lower case);
// empty when the library has none.
std::u16string BibliotheksOption(std::u16string_view schluessel)
{
    const std::u16string text =
        testing_support::textOnDisk(std::filesystem::path(MULDREX_BIN_DIR) / "muldrexpol.bib");
    std::u16string gesucht = u"\n";
    for (const char16_t c : schluessel)
        gesucht += c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
    gesucht += u"=";
    const std::size_t start = text.find(u"[optionen]");
    if (start == std::u16string::npos)
        return {};
    const std::size_t ende = text.find(u"\n[", start);
    const std::size_t pos = text.find(gesucht, start);
    if (pos == std::u16string::npos || (ende != std::u16string::npos && pos > ende))
        return {};
    const std::size_t wert = pos + gesucht.size();
    std::u16string zeile = text.substr(wert, text.find(u'\n', wert) - wert);
    if (!zeile.empty() && zeile.back() == u'\r')
        zeile.pop_back();
    return zeile;
}

// The report over the cost options the shipped program has: the additional
// and maintenance costs of the six systems and the own carrier's name, with
// the shipped library's values.
class DokumentReportMitOptionen : public DokumentReport
{
protected:
    void SetUp() override
    {
        DokumentReport::SetUp();
        const std::pair<std::uint16_t, const char16_t*> zusatz[] = {
            {1277, u"ZKostenElektrisch"}, {1278, u"ZKostenGas"}, {1279, u"ZKostenNSpeicher"},
            {1280, u"ZKostenOel"},        {1281, u"ZKostenWP"},  {1299, u"ZKostenZET"}};
        const std::pair<std::uint16_t, const char16_t*> wartung[] = {
            {1331, u"WKostenElektrisch"}, {1332, u"WKostenGas"}, {1333, u"WKostenNSpeicher"},
            {1334, u"WKostenOel"},        {1335, u"WKostenWP"},  {1336, u"WKostenZET"}};
        COptionsManager& optionen = m_anwendung.optionen;
        for (const auto& [id, schluessel] : zusatz)
            optionen.AddStringOption(id, CKVXString(schluessel), CKVXString(BibliotheksOption(schluessel)),
                                     1);
        for (const auto& [id, schluessel] : wartung) {
            const std::u16string wert = BibliotheksOption(schluessel);
            optionen.AddLongOption(id, CKVXString(schluessel),
                                   wert.empty() ? 0 : std::stol(platform::toUtf8(wert)), 1);
        }
        optionen.AddStringOption(1300, CKVXString(u"NameZET"), CKVXString(5352u, nullptr), 1);
        ASSERT_FALSE(BibliotheksOption(u"WKostenWP").empty()) << "no options in the shipped library";
    }
};

// The cost comparison's pictures are drawn from the figures its pages show,
// by the report's surroundings (no sheet is made): the running costs, the
// total yearly costs and the investment costs.
TEST_F(DokumentReportMitOptionen, TheCostPicturesAreDrawnFromTheFiguresThePagesShow)
{
    laeuft();
    m_report.reportDatei = CKVXString(u"/tmp/bericht/Sole W1.htm");
    COrbentaErgebnisse ergebnisse;
    CAuswertDaten daten;
    float strom[12] = {};
    doc->GetJahresErgebnisse(ergebnisse, daten, strom, 0, 0.0f);
    THeizkostenVergleichDaten vergleich;
    CDokumentKosten(*doc).GetHeizkostenVergleichDaten(daten, vergleich);
    struct Fall
    {
        unsigned int id;
        int art;
    };
    for (const Fall& fall : {Fall{671, kKostenGrafikBetrieb}, Fall{672, kKostenGrafikWirtschaft},
                             Fall{685, kKostenGrafikInvest}}) {
        SCOPED_TRACE(fall.id);
        m_report.kostenGrafiken.clear();
        const CKVXVariant wert = doc->GetReport().GetReportWert(fall.id);
        EXPECT_EQ(wert.GetStringVal().m_str,
                  u"/tmp/bericht/Sole W1.htm_" + platform::fromUtf8(std::to_string(fall.id)));
        ASSERT_EQ(m_report.kostenGrafiken.size(), 1u);
        const CKostenGrafikAnzeige& grafik = m_report.kostenGrafiken[0];
        EXPECT_EQ(grafik.art, fall.art);
        bool negativ = true;
        const TKostenGrafikDaten erwartet =
            BerechneKostenGrafik(vergleich, doc->GetProjekt(), fall.art, negativ);
        EXPECT_FALSE(negativ);
        EXPECT_EQ(grafik.daten.werte, erwartet.werte);
        EXPECT_EQ(grafik.daten.systeme, erwartet.systeme);
        EXPECT_EQ(grafik.daten.zusatz, erwartet.zusatz);
        EXPECT_EQ(grafik.daten.invest, erwartet.invest);
        // The heat pump's bar is there and carries its running costs.
        EXPECT_EQ(grafik.daten.systeme[0], 1);
        EXPECT_GT(grafik.daten.werte[0], 0.0f);
    }
    EXPECT_EQ(m_report.bilder, (std::vector<unsigned int>{671, 672, 685}));
    EXPECT_TRUE(messages().records().empty());
}

// A project opened without running-cost data takes the options' prices as
// its own: a later change in the options changes neither its prices nor its
// running costs in the report, while it is open or when it is opened again.
TEST_F(DokumentReportMitOptionen, TheCostReportOfAProjectKeepsItsPricesWhenTheOptionsChange)
{
    COptionsManager& optionen = m_anwendung.optionen;
    optionen.SetStringWert(1311, CKVXString(u"20.0#100#8.0#85#7.0#90#6.0#80#15.0#95#25.0#100#"));
    doc = oeffne(reportProjekt(), u"Sole W");
    ASSERT_TRUE(doc);
    // The gas price and efficiency, and the gas and heat pump's running costs
    // in the first year and over the comparison years.
    const auto werte = [this] {
        std::vector<std::string> w;
        for (const unsigned int id : {952u, 942u, 969u, 986u, 1132u, 959u, 1127u}) {
            const CKVXVariant wert = doc->GetReport().GetReportWert(id);
            w.push_back(
                std::to_string(id) + ": " +
                (wert.IsFloat() ? std::to_string(wert.GetFloatVal()) : std::to_string(wert.GetUIntVal())));
        }
        return w;
    };
    const std::vector<std::string> vorher = werte();
    EXPECT_EQ(vorher[0], "952: 7.000000") << testing::PrintToString(vorher);
    EXPECT_EQ(vorher[1], "942: 90");

    optionen.SetStringWert(1311, CKVXString(u"20.0#100#8.0#85#9.0#95#6.0#80#15.0#95#25.0#100#"));
    EXPECT_EQ(werte(), vorher) << "while the project is open";
    doc = std::make_unique<COrbentaDoc>(m_fenster, m_umgebung);
    ASSERT_TRUE(doc->OnOpenDocument(u"Sole W"));
    EXPECT_EQ(werte(), vorher) << "opened again";
    EXPECT_TRUE(messages().records().empty());
}

// A project of one heat source cannot have the second source's picture: it
// is answered with an empty text, which the report prints as nothing, and no
// chart is asked for it.
TEST_F(DokumentReport, TheSecondSourcesPictureOfAOneSourceProjectIsAnEmptyText)
{
    laeuft();
    m_report.reportDatei = CKVXString(u"/tmp/bericht/Sole W1.htm");
    ASSERT_FALSE(doc->HatZweiWQuellen());
    const CKVXVariant wert = doc->GetReport().GetReportWert(683);
    EXPECT_EQ(wert.GetKVXType(), dtString);
    EXPECT_TRUE(wert.GetStringVal().m_str.empty());
    EXPECT_TRUE(m_report.bilder.empty());
    EXPECT_TRUE(messages().records().empty());
}

class DokumentReportBefehl : public DokumentReport
{
protected:
    void SetUp() override
    {
        DokumentReport::SetUp();
        m_anwendung.optionen.AddStringOption(1257, CKVXString(u"VorlagenDir"), CKVXString(u"/vorlagen"), 1);
        m_anwendung.optionen.AddStringOption(1258, CKVXString(u"ReportDir"), CKVXString(u"/berichte/"), 1);
        m_anwendung.optionen.AddStringOption(1260, CKVXString(u"StdErgReport"), CKVXString(u"wzor.htm"), 1);
        m_anwendung.optionen.AddLongOption(1295, CKVXString(u"SaveReport"), 1, 1);
    }

    std::map<unsigned int, std::u16string> gesetzteTexte() const
    {
        std::map<unsigned int, std::u16string> texte;
        for (const auto& [id, wert] : m_report.gesetzt)
            texte[id] = wert.IsString() ? wert.GetStringVal().m_str
                                        : platform::fromUtf8(std::to_string(wert.GetIntVal()));
        return texte;
    }
};

TEST_F(DokumentReportBefehl, TheCommandHandsTheSettingsOverInOrderAndStartsTheRun)
{
    doc->GetReport().OnReportErstellen();
    std::vector<unsigned int> ids;
    for (const auto& [id, wert] : m_report.gesetzt)
        ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<unsigned int>{164, 154, 155, 152, 157, 156, 165}));
    const auto texte = gesetzteTexte();
    EXPECT_EQ(texte.at(164), u"0");
    EXPECT_EQ(texte.at(154), u"/vorlagen");
    EXPECT_EQ(texte.at(155), u"/berichte/");
    EXPECT_EQ(texte.at(152), u"/vorlagen/wzor.htm");
    EXPECT_EQ(texte.at(157), u"1");
    EXPECT_EQ(texte.at(156), u"Sole W");
    EXPECT_EQ(texte.at(165), u"0");
    EXPECT_EQ(m_report.schalter, (std::vector<unsigned long>{0, 0, 0, 0, 0}));
    EXPECT_TRUE(m_report.warten);
    EXPECT_EQ(m_report.gestartet, 1);
}

TEST_F(DokumentReportBefehl, AReportNotKeptGoesToTheTemporaryFolder)
{
    m_anwendung.optionen.SetLongOption(1295, 0);
    doc->GetReport().ErstelleReport(true, true, false);
    std::u16string temp = std::filesystem::temp_directory_path().u16string();
    if (temp.back() != u'/')
        temp += u'/';
    EXPECT_EQ(gesetzteTexte().at(155), temp);
    // A folder of its own keeps the configured one.
    EXPECT_EQ(CDokumentReport::GetReportAusgabeOrdner(CKVXString(u"/b/"), false, true).m_str, u"/b/");
    EXPECT_EQ(CDokumentReport::GetReportAusgabeOrdner(CKVXString(u"/b/"), true, false).m_str, u"/b/");
}

// The temporary folder is the system's (TMPDIR), and a folder that does not
// exist there never gives a drive letter.
TEST_F(DokumentReportBefehl, TheTemporaryFolderFollowsTheSystemAndHasNoDriveLetter)
{
    const char* vorher = std::getenv("TMPDIR");
    const std::string gesichert = vorher ? vorher : "";
    const std::filesystem::path eigener = std::filesystem::temp_directory_path() / "muldrex-bericht-temp";
    std::filesystem::create_directories(eigener);
    setenv("TMPDIR", eigener.c_str(), 1);
    EXPECT_EQ(CDokumentReport::GetReportAusgabeOrdner(CKVXString(u"/b/"), false, false).m_str,
              eigener.u16string() + u"/");
    setenv("TMPDIR", "/nie/istniejacy/folder", 1);
    EXPECT_EQ(CDokumentReport::GetReportAusgabeOrdner(CKVXString(u"/b/"), false, false).m_str, u"/tmp/");
    if (vorher)
        setenv("TMPDIR", gesichert.c_str(), 1);
    else
        unsetenv("TMPDIR");
    std::filesystem::remove(eigener);
}

TEST_F(DokumentReportBefehl, ATemplateWithAPathIsHandedOverUnchanged)
{
    for (const char16_t* vorlage : {u"c:\\wzor.htm", u"//serwer/wzor.htm", u"/inne/wzor.htm", u""}) {
        m_report.gesetzt.clear();
        m_anwendung.optionen.SetStringWert(1260, CKVXString(vorlage));
        doc->GetReport().ErstelleReport(true, true, false);
        EXPECT_EQ(gesetzteTexte().at(152), std::u16string(vorlage));
        m_report.warten = false;
    }
}

TEST_F(DokumentReportBefehl, AnOpenPageWithChangesStopsTheReportWithItsMessage)
{
    m_fenster.pageGeaendert = true;
    m_fenster.sheetSichtbar = true;
    messages().reset();
    messages().answerAllWithDefault();
    doc->GetReport().ErstelleReport(true, true, false);
    EXPECT_TRUE(m_report.gesetzt.empty());
    EXPECT_EQ(m_report.gestartet, 0);
    ASSERT_FALSE(messages().records().empty());
    EXPECT_EQ(messages().records().back().textId, 3581u);
}

TEST_F(DokumentReportBefehl, WithoutTheReportPlugInNothingHappens)
{
    m_report.verfuegbar = false;
    doc->GetReport().OnReportErstellen();
    EXPECT_TRUE(m_report.gesetzt.empty());
    EXPECT_EQ(m_report.gestartet, 0);
}

} // namespace

namespace {

// A report of one of the library's templates (the expenditure factor's, the
// VDI 4650 report with a project): the template goes first, then the run's
// settings.
TEST_F(DokumentReportBefehl, ATemplateReportHandsItsTemplateOverFirst)
{
    doc->GetReport().ErstelleVorlagenReport(289);
    std::vector<unsigned int> ids;
    for (const auto& [id, wert] : m_report.gesetzt)
        ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<unsigned int>{164, 154, 155, 152, 157, 156, 165}));
    ASSERT_FALSE(m_report.gesetzt.empty());
    EXPECT_EQ(m_report.gesetzt.front().second.GetUIntVal(), 289u);
    EXPECT_EQ(m_report.gestartet, 1);
}

// The report's expenditure factors (584, 654) are computed from the project
// whether or not the dialog was ever opened: from the fifteen values, the
// house's design temperatures, the project's entries of the dialog (here
// inside the envelope, electronic controller, a buffer loss of 2) and the
// primary-energy option, with the useful area cut to whole m² and the
// reference hot water 12.5 kWh per m² of it. A doubled primary-energy factor
// doubles the first factor.
TEST_F(DokumentReportBefehl, TheExpenditureFactorsAreComputedFromTheProjectWithoutTheDialog)
{
    doc->GetHaus().set(idWWmitWP, CKVXVariant(1), 0);
    doc->GetHaus().set(idGSV, CKVXVariant(600u), 0);
    doc->GetHaus().set(idGewinnIntern, CKVXVariant(3333u), 0);
    doc->GetProjekt().set(idGerAufstellung, CKVXVariant(1), 0);
    doc->GetProjekt().set(idTDR, CKVXVariant(2), 0);
    doc->GetProjekt().set(idPBV, CKVXVariant(2.0f), 0);

    CDokumentVDI4650::TAufwandszahlDaten d;
    ASSERT_TRUE(CDokumentVDI4650(*doc).GetAufwandszahlDaten(d, 0));
    // 3333 / 22 = 151.5 m², cut to 151.
    ASSERT_NEAR(d.nutzflaecheM2, 151.5f, 1e-3f);
    SAufwandszahlEingaben e;
    e.heizwaermeKWh = d.referenzHeizwaermeKWh;
    e.jazHeizung = d.jaz1;
    e.warmwasserKWh = 12.5f * 151.0f;
    e.jazWarmwasser = d.jaz2;
    e.speicherVerlusteKWh = d.wwVerlusteKWh;
    e.zirkulationKWh = d.wert16;
    e.vorlaufC = static_cast<float>(doc->GetHaus().get(idAuslegungVorlauf));
    e.ruecklaufC = static_cast<float>(doc->GetHaus().get(idAuslegungRuecklauf));
    e.warmwasserArt = 0;
    e.aufstellung = 1;
    e.wwMitWP = 1;
    e.regelungsArt = 2;
    e.nutzflaecheM2 = 151.0f;
    e.pufferVerlust = 2.0f;
    e.primaerFaktor = 1.8f;
    const SAufwandszahl erwartet = BerechneAnlagenAufwandszahl(e);
    ASSERT_TRUE(erwartet.gueltig());
    ASSERT_GT(erwartet.ep, 0.0f);

    const auto frage = [this](unsigned int id) {
        m_report.antworten.clear();
        doc->GetReport().GetReportDaten(id, 0);
        EXPECT_EQ(m_report.antworten.size(), 1u);
        return m_report.antworten.empty() ? CKVXVariant() : m_report.antworten.front().second;
    };
    const CKVXVariant ep = frage(584);
    ASSERT_FALSE(ep.IsString()) << "the dash: " << platform::toUtf8(ep.GetStringVal().m_str);
    EXPECT_NEAR(static_cast<float>(ep), erwartet.ep, 1e-5f);
    const CKVXVariant ep2 = frage(654);
    if (d.jazVDI4650 > 0.0f) {
        ASSERT_FALSE(ep2.IsString());
        EXPECT_NEAR(static_cast<float>(ep2), erwartet.ep * d.jazBericht / d.jazVDI4650, 1e-5f);
    } else {
        EXPECT_EQ(ep2.GetStringVal().m_str, GetStrichText().m_str) << "no VDI 4650 factor";
    }

    m_anwendung.optionen.AddFloatOption(1341, CKVXString(u"PEFaktor"), 3.6f, 1);
    const CKVXVariant doppelt = frage(584);
    ASSERT_FALSE(doppelt.IsString());
    EXPECT_NEAR(static_cast<float>(doppelt), 2.0f * erwartet.ep, 1e-5f);
}

} // namespace

} // namespace
} // namespace OrbentaDocReport_test
