// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/WQBerechnung.h"
#include "model/WQuelle2.h"
#include "model/tests/model_testing.h"
#include "platform/os/user_exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

namespace WQDimensionierung_test {

namespace {

using namespace model_testing;

// Tests the heat-source sizing calculator CWQBerechnung and the record class CWQuelle2 against
// limit tables, worked numbers and the exact messages logged on failure. The fixture loads a small
// data file of source records with a library of countries and media, and installs an application
// object whose sprachCode switches the market rules. The limit tests feed conductivity, moisture
// and orientation into GetMSEGrenze and GetEJEGrenze. The extraction tests divide power or energy
// by length or area, and TesteWQuelle and DimensioniereWQuelle combine both. Each failure check
// primes OK answers, notes the message count, expects a UserException and then compares the
// records logged since that count.
const std::u16string kBib = u"[BiboInfo]\n"
                            u"Version=1.00\n"
                            u"[Laender]\n"
                            u"1#Niemcy#D\n"
                            u"7#Finlandia#FIN\n"
                            u"13#Polska#PL\n"
                            u"[Glikol etylenowy_(bib)]\n"
                            u"FSMKonz=30\n"
                            u"[PE_(bib)]\n"
                            u"WärmeleitAbs=0.4\n";

// Given extraction rates: 60 W/m for the probes, 28 W/m² for the collectors.
const std::u16string kDat = u"[Sonde A]\n"
                            u"QuellMediumIdx=0\n"
                            u"QIG=2\n"
                            u"QES=60\n"
                            u"WQuelleLänge=100\n"
                            u"SoleKreise=4\n"
                            u"[Kollektor A]\n"
                            u"QuellMediumIdx=1\n"
                            u"QIG=2\n"
                            u"QEF=28\n"
                            u"WQuelleLänge=400\n"
                            u"WQuelleFläche=200\n"
                            u"[Flaeche A]\n"
                            u"QuellMediumIdx=4\n"
                            u"WQuelleFläche=200\n"
                            u"[Luft A]\n"
                            u"QuellMediumIdx=2\n"
                            u"[Art sechs]\n"
                            u"QuellMediumIdx=6\n";

// Recommended spacing of a 32 mm PE pipe outside the fixed countries: inner
// diameter 26.5 mm, 26.5 * 26.5 * 78.53981 / 1080 / 100 + 0.005.
constexpr float kFaktor32 = 0.5156904f;

// gtest builds a new fixture for each test, so a change to sprachCode or to a loaded record's
// fields stays within that test.
class WQDimensionierungTest : public DatenTest
{
protected:
    void SetUp() override
    {
        // Loads kDat with kBib as its library. Names passed to lade, such as "Sonde A", must match
        // section headers in kDat exactly.
        oeffne(kDat, kBib);
        // Installs m_anwendung so that later changes to its sprachCode alter the calculator's
        // results, as the Polish and Finnish checks show.
        installiere(m_anwendung);
    }

    // Returns the named section of the loaded data as an owned CWQuelle2 through the testing
    // helper.
    std::unique_ptr<CWQuelle2> lade(std::u16string_view name) { return geladen<CWQuelle2>(name); }

    // Tests set sprachCode here to select the market-specific formulas, for example 13 for the
    // Polish one.
    WaermequellenAnwendung m_anwendung;
    // Called directly with explicit conductivity, moisture, orientation and spacing arguments
    // rather than through a record.
    CWQBerechnung m_rechner;
};

TEST_F(WQDimensionierungTest, ProbeLimitsByConductivity)
{
    // One conductivity and the momentary limit in W/m expected for a probe (type 0) at normal
    // moisture and orientation with no given rate.
    struct Row
    {
        float lambda;
        float grenze;
    };
    // A limit holds for a conductivity above its bound, not at it.
    const Row rows[] = {{3.01f, 80}, {3.0f, 75},  {2.71f, 75}, {2.7f, 70},  {2.41f, 70}, {2.4f, 65},
                        {2.21f, 65}, {2.2f, 60},  {2.01f, 60}, {2.0f, 55},  {1.86f, 55}, {1.85f, 50},
                        {1.71f, 50}, {1.7f, 45},  {1.66f, 45}, {1.65f, 40}, {1.61f, 40}, {1.6f, 35},
                        {1.56f, 35}, {1.55f, 30}, {1.51f, 30}, {1.5f, 25},  {0.3f, 25}};
    // Each bound is tested on both sides: 3.01 gives 80 but 3.0 already drops to 75, so every
    // class needs a conductivity strictly above its bound. The row 0.3 shows that the lowest class
    // of 25 has no lower cut-off in this call.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.lambda);
        // Both spacing factors are 1.0 and the last two arguments are 0, so neither scaling nor a
        // given rate changes the table value.
        EXPECT_EQ(m_rechner.GetMSEGrenze(0, row.lambda, 1, 0, 1.0f, 1.0f, 0, 0), row.grenze);
    }

    struct Jahr
    {
        float lambda;
        float grenze;
    };
    // The yearly limit in kWh/(m a) has only three classes: above 3.0 gives 135, above 1.7 gives
    // 100, and anything lower gives 65.
    const Jahr jahre[] = {{3.01f, 135}, {3.0f, 100}, {1.71f, 100}, {1.7f, 65}, {0.5f, 65}};
    for (const Jahr& j : jahre) {
        SCOPED_TRACE(j.lambda);
        EXPECT_EQ(m_rechner.GetEJEGrenze(0, j.lambda, 1, 0), j.grenze);
    }

    // The user's rate wins over the table; the collector rate is not scaled.
    EXPECT_EQ(m_rechner.GetMSEGrenze(0, 3.5f, 1, 0, 1.0f, 1.0f, 60, 0), 60.0f);
    // A collector with its own rate of 33 and mismatched spacing factors (0.5157 and 1.5) still
    // returns 33. A given collector rate therefore bypasses the spacing scaling that the table
    // value receives.
    EXPECT_EQ(m_rechner.GetMSEGrenze(1, 1.0f, 1, 0, kFaktor32, 1.5f, 60, 33), 33.0f);

    // Polish market: 9.3 lambda + 22.731 and twice that for the year.
    m_anwendung.sprachCode = 13;
    // Worked: 9.3 * 2.0 + 22.731 = 18.6 + 22.731 = 41.331 W/m. This replaces the conductivity
    // table once sprachCode is 13.
    EXPECT_NEAR(m_rechner.GetMSEGrenze(0, 2.0f, 1, 0, 1.0f, 1.0f, 0, 0), 41.331f, 1e-4f);
    // Twice the momentary value: 2 * 41.331 = 82.662 kWh/(m a).
    EXPECT_NEAR(m_rechner.GetEJEGrenze(0, 2.0f, 1, 0), 82.662f, 1e-4f);
    // Even on the Polish market, a given rate of 45 overrides the formula.
    EXPECT_EQ(m_rechner.GetMSEGrenze(0, 2.0f, 1, 0, 1.0f, 1.0f, 45, 0), 45.0f);
}

TEST_F(WQDimensionierungTest, CollectorFactorsAndLimits)
{
    // Inputs for a collector (type 1), with the expected factor product and the momentary limit in
    // W/m².
    struct Row
    {
        const char* name;
        float lambda;
        int feuchte;
        int richtung;
        float produkt;
        float grenze;
    };
    const Row rows[] = {
        // Soil 1.0, moist 1.0, normal 0.9.
        {"the example collector", 1.0f, 1, 0, 0.9f, 30},
        {"good soil", 1.7f, 1, 0, 0.99f, 40},
        {"soil factor bound 1.605", 1.605f, 1, 1, 1.0f, 40},
        {"soil 0.905 gives 0.9", 0.905f, 1, 1, 0.9f, 30},
        {"soil 0.7", 0.7f, 1, 0, 0.81f, 25},
        {"soil 0.605 gives 0.8", 0.605f, 1, 0, 0.72f, 20},
        {"soil 0.405 gives 0.7", 0.405f, 1, 0, 0.63f, 10},
        {"soil 0.2 still 0.7", 0.2f, 1, 1, 0.7f, 15},
        {"dry", 0.5f, 0, 1, 0.68f, 15},
        {"very moist, north", 1.0f, 2, 2, 0.8855f, 25},
    };
    // Rows with equal products share a limit. The product 0.9 arises both from lambda 1.0 at
    // normal orientation and from lambda 0.905, and both rows give 30.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(m_rechner.GetBFSProdukt(1, row.lambda, row.feuchte, row.richtung), row.produkt, 1e-6f);
        // Germany: the spacing factors cancel.
        EXPECT_NEAR(
            m_rechner.GetMSEGrenze(1, row.lambda, row.feuchte, row.richtung, kFaktor32, kFaktor32, 0, 0),
            row.grenze, 1e-4f);
        // The yearly limit is 60 times the factor product, for example 60 * 0.9 = 54 kWh/(m² a)
        // for the example collector.
        EXPECT_NEAR(m_rechner.GetEJEGrenze(1, row.lambda, row.feuchte, row.richtung), 60.0f * row.produkt,
                    1e-4f);
    }
    // Finland's spacing 1.5 m: 30 * 0.51569 / 1.5.
    EXPECT_NEAR(m_rechner.GetMSEGrenze(1, 1.0f, 1, 0, kFaktor32, 1.5f, 0, 0), 10.3138f, 1e-3f);
    // Finnish market: the yearly limit over 1.1.
    m_anwendung.sprachCode = 14;
    // With sprachCode 14, the yearly limit for product 0.9 becomes 54 / 1.1 = 49.09.
    EXPECT_NEAR(m_rechner.GetEJEGrenze(1, 1.0f, 1, 0), 54.0f / 1.1f, 1e-4f);
}

TEST_F(WQDimensionierungTest, FactorAndLimitFailures)
{
    // One invalid input, together with the messages it must log in order before GetMSEGrenze
    // throws.
    struct Row
    {
        const char* name;
        int typ;
        float lambda;
        int feuchte;
        int richtung;
        Meldungen erwartet;
    };
    const Row rows[] = {
        {"conductivity below 0.2",
         1,
         0.1f,
         1,
         0,
         {{3132, u""}, {3122, u"WQBerechnung::BFSProdukt"}, {3122, u"max. momentane Entzugsgrenze"}}},
        {"conductivity not a number",
         1,
         NAN,
         1,
         0,
         {{3132, u""}, {3122, u"WQBerechnung::BFSProdukt"}, {3122, u"max. momentane Entzugsgrenze"}}},
        {"moisture 3",
         1,
         1.0f,
         3,
         0,
         {{3133, u""}, {3122, u"WQBerechnung::BFSProdukt"}, {3122, u"max. momentane Entzugsgrenze"}}},
        {"orientation 3",
         1,
         1.0f,
         1,
         3,
         {{3134, u""}, {3122, u"WQBerechnung::BFSProdukt"}, {3122, u"max. momentane Entzugsgrenze"}}},
        // Air and water have no limit: 0 is below 1.
        {"air",
         2,
         1.0f,
         1,
         0,
         {{3122, u"max. momentane Entzugsgrenze"}, {3122, u"max. momentane Entzugsgrenze"}}},
        {"water",
         3,
         1.0f,
         1,
         0,
         {{3122, u"max. momentane Entzugsgrenze"}, {3122, u"max. momentane Entzugsgrenze"}}},
        {"kind 4 has no type of its own",
         4,
         1.0f,
         1,
         0,
         {{3162, u"CWQBerechnung::GetMSEGrenze"}, {3122, u"max. momentane Entzugsgrenze"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Primes one OK answer for each expected message before the call.
        messages().answer(msg::AnswerOk, static_cast<int>(row.erwartet.size()));
        // Records the current count so that meldungenSeit compares only what this call logged.
        const std::size_t marke = messages().records().size();
        EXPECT_THROW(m_rechner.GetMSEGrenze(row.typ, row.lambda, row.feuchte, row.richtung, 1.0f, 1.0f, 0, 0),
                     platform::UserException);
        // The whole sequence is compared, so codes, location texts and their order must all match.
        // A NaN conductivity logs exactly what 0.1 logs.
        EXPECT_EQ(meldungenSeit(marke), row.erwartet);
    }

    // A limit scaled below 1 by a wide spacing.
    messages().answer(msg::AnswerOk, 2);
    // Worked: 30 * 0.01 / 1.5 = 0.2 W/m², which is below 1. The scaled limit is therefore refused,
    // just as air's limit of 0 is.
    EXPECT_THROW(m_rechner.GetMSEGrenze(1, 1.0f, 1, 0, 0.01f, 1.5f, 0, 0), platform::UserException);
    // The yearly limit of air; of type 0 for the factor product.
    messages().answer(msg::AnswerOk, 2);
    std::size_t marke = messages().records().size();
    // Air's yearly limit fails the same way as its momentary one, but both records carry the
    // yearly label.
    EXPECT_THROW(m_rechner.GetEJEGrenze(2, 1.0f, 1, 0), platform::UserException);
    EXPECT_EQ(meldungenSeit(marke),
              (Meldungen{{3122, u"max. jährliche Entzugsgrenze"}, {3122, u"max. jährliche Entzugsgrenze"}}));
    messages().answer(msg::AnswerOk, 2);
    marke = messages().records().size();
    // Type 0 has no factor product, so GetBFSProdukt refuses probes.
    EXPECT_THROW(m_rechner.GetBFSProdukt(0, 1.0f, 1, 0), platform::UserException);
    EXPECT_EQ(meldungenSeit(marke),
              (Meldungen{{3105, u"CWQBerechnung::GetBFSProdukt"}, {3122, u"WQBerechnung::BFSProdukt"}}));
}

TEST_F(WQDimensionierungTest, SpecificExtraction)
{
    // 8 kW on 160 m of probes, 14000 kWh a year; the same on 200 m².
    EXPECT_NEAR(m_rechner.GetMSE(0, 8.0f, 160, 1, 1.0f, 1.0f), 50.0f, 1e-5f);
    // For a collector the area counts, not the 400 m of pipe: 8000 / 200 = 40 W/m².
    EXPECT_NEAR(m_rechner.GetMSE(1, 8.0f, 400, 200, 1.0f, 1.0f), 40.0f, 1e-5f);
    // 14000 kWh over 160 m is 87.5 kWh/(m a).
    EXPECT_NEAR(m_rechner.GetEJE(0, 14000.0f, 160, 1), 87.5f, 1e-5f);
    // The collector again uses its area: 14000 / 200 = 70 kWh/(m² a).
    EXPECT_NEAR(m_rechner.GetEJE(1, 14000.0f, 400, 200), 70.0f, 1e-5f);
    // Air's yearly extraction returns 0 without throwing, while its momentary extraction throws in
    // the rows below.
    EXPECT_EQ(m_rechner.GetEJE(2, 14000.0f, 400, 200), 0.0f) << "the yearly figure has no lower bound";

    struct Row
    {
        const char* name;
        int typ;
        float leistung;
        unsigned int laenge;
        Meldungen erwartet;
    };
    const Row rows[] = {
        {"no power", 0, 0.0f, 160, {{3122, u"akt. momentaner Entzug"}, {3122, u"akt. momentaner Entzug"}}},
        {"below 1 W/m", 0, 0.1f, 160, {{3122, u"akt. momentaner Entzug"}, {3122, u"akt. momentaner Entzug"}}},
        {"air", 2, 8.0f, 160, {{3122, u"akt. momentaner Entzug"}, {3122, u"akt. momentaner Entzug"}}},
        {"type 9", 9, 8.0f, 160, {{3162, u"CWQBerechnung::GetMSE"}, {3122, u"akt. momentaner Entzug"}}},
        {"no length", 0, 8.0f, 0, {{3105, u"CWQBerechnung::GetMSE"}, {3122, u"akt. momentaner Entzug"}}},
        {"power not a number",
         0,
         NAN,
         160,
         {{3122, u"akt. momentaner Entzug"}, {3122, u"akt. momentaner Entzug"}}},
    };
    // Worked: "below 1 W/m" is 100 W / 160 m = 0.625 W/m. A result under 1 is refused the same way
    // as zero power, air or NaN, each logging the same two records. Only an unknown type or a zero
    // length changes the first record.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        messages().answer(msg::AnswerOk, 2);
        const std::size_t marke = messages().records().size();
        // The area is passed as 0 here, which does not matter for probes because they divide by
        // length.
        EXPECT_THROW(m_rechner.GetMSE(row.typ, row.leistung, row.laenge, 0, 1.0f, 1.0f),
                     platform::UserException);
        EXPECT_EQ(meldungenSeit(marke), row.erwartet);
    }
    messages().answer(msg::AnswerOk, 2);
    std::size_t marke = messages().records().size();
    EXPECT_THROW(m_rechner.GetEJE(9, 14000.0f, 160, 1), platform::UserException);
    EXPECT_EQ(meldungenSeit(marke),
              (Meldungen{{3162, u"CWQBerechnung::GetEJE"}, {3122, u"akt. jährlicher Entzug"}}));
    messages().answer(msg::AnswerOk, 2);
    marke = messages().records().size();
    // A collector with area 0 fails in GetEJE with the same first code as a zero probe length in
    // GetMSE.
    EXPECT_THROW(m_rechner.GetEJE(1, 14000.0f, 160, 0), platform::UserException);
    EXPECT_EQ(meldungenSeit(marke),
              (Meldungen{{3105, u"CWQBerechnung::GetEJE"}, {3122, u"akt. jährlicher Entzug"}}));
}

TEST_F(WQDimensionierungTest, DesignTest)
{
    struct Row
    {
        const char* name;
        int art;
        float leistung;
        float energie;
        unsigned int laenge;
        unsigned int flaeche;
        bool ausreichend;
    };
    // Probes at lambda 2.0: 55 W/m and 100 kWh/(m a). Collectors at lambda 1.0,
    // normally moist, normal position: 30 W/m² and 54 kWh/(m² a).
    const Row rows[] = {
        {"probes within both limits", 0, 8.0f, 14000.0f, 160, 0, true},
        {"probes at the momentary limit", 0, 11.0f, 14000.0f, 200, 0, true},
        {"probes above the momentary limit", 0, 9.0f, 14000.0f, 160, 0, false},
        {"probes above the yearly limit", 0, 8.0f, 17000.0f, 160, 0, false},
        {"probes without length", 0, 8.0f, 14000.0f, 0, 0, false},
        {"collector at the momentary limit", 1, 6.0f, 10700.0f, 400, 200, true},
        {"collector above the momentary limit", 1, 6.2f, 10700.0f, 400, 200, false},
        {"collector above the yearly limit", 1, 6.0f, 11000.0f, 400, 200, false},
        {"collector without area", 1, 6.0f, 10700.0f, 400, 0, false},
        {"collector without pipe", 1, 6.0f, 10700.0f, 0, 200, false},
        {"kind 4 as a collector", 4, 6.2f, 10700.0f, 400, 200, false},
        {"kind 6 passes", 6, 99.0f, 99999.0f, 0, 0, true},
    };
    // Worked: 11 kW / 200 m = 55 W/m equals the limit and passes, while 9 kW / 160 m = 56.25
    // fails, so reaching the limit exactly is allowed. 17000 / 160 = 106.25 exceeds 100. For
    // collectors, 6.2 kW / 200 m² = 31 exceeds 30 and 11000 / 200 = 55 exceeds 54, while 10700 /
    // 200 = 53.5 passes.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Kind 0 gets lambda 2.0 and every other kind 1.0, matching the limits named in the
        // comment above the table.
        const float lambda = row.art == 0 ? 2.0f : 1.0f;
        // Both spacing factors are kFaktor32 and cancel. A missing length, area or pipe gives
        // false instead of an exception, and kind 6 passes with any load and zero sizes.
        EXPECT_EQ(m_rechner.TesteWQuelle(row.art, row.leistung, row.energie, row.laenge, row.flaeche, lambda,
                                         1, 0, kFaktor32, kFaktor32, 0, 0, 0),
                  row.ausreichend);
    }

    struct Fehler
    {
        const char* name;
        int art;
        float leistung;
        float lambda;
        Meldungen erwartet;
    };
    const Fehler fehler[] = {
        {"air", 2, 8.0f, 2.0f, {{3113, u"WQBerechnung::TesteLuftAbsWerte"}}},
        {"exhaust air", 5, 8.0f, 2.0f, {{3113, u"WQBerechnung::TesteLuftAbsWerte"}}},
        {"water", 3, 8.0f, 2.0f, {{3113, u"WQBerechnung::TesteWasserAbsWerte"}}},
        {"kind 7", 7, 8.0f, 2.0f, {{3162, u"CWQBerechnung::TesteWQuelle"}}},
        {"probes without power",
         0,
         0.0f,
         2.0f,
         {{3122, u"akt. momentaner Entzug"},
          {3122, u"akt. momentaner Entzug"},
          {3113, u"WQBerechnung::TesteSondenWerte"}}},
        {"collector on poor soil",
         1,
         6.0f,
         0.1f,
         {{3132, u""},
          {3122, u"WQBerechnung::BFSProdukt"},
          {3122, u"max. momentane Entzugsgrenze"},
          {3113, u"WQBerechnung::TesteFlachKWerte"}}},
    };
    // Air and exhaust air share one check, and water has its own. An unknown kind 7 logs a single
    // record. Probe and collector failures add the check's own location after the records of the
    // inner calculation.
    for (const Fehler& f : fehler) {
        SCOPED_TRACE(f.name);
        messages().answer(msg::AnswerOk, static_cast<int>(f.erwartet.size()));
        const std::size_t marke = messages().records().size();
        // Energy 14000, length 400 and area 200 are fixed, so only kind, power and conductivity
        // vary between rows.
        EXPECT_THROW(m_rechner.TesteWQuelle(f.art, f.leistung, 14000.0f, 400, 200, f.lambda, 1, 0, kFaktor32,
                                            kFaktor32, 0, 0, 0),
                     platform::UserException);
        EXPECT_EQ(meldungenSeit(marke), f.erwartet);
    }
}

TEST_F(WQDimensionierungTest, Sizing)
{
    // Probes at lambda 1.8: 50 W/m and 100 kWh/(m a): max(8000 / 50, 14000 / 100).
    float flaeche = 0.0f;
    float laenge = 0.0f;
    // Worked: 8000 / 50 = 160 m against 14000 / 100 = 140 m, and the larger value is written to
    // laenge. Area and length are output references.
    m_rechner.DimensioniereWQuelle(0, 8.0f, 14000.0f, 1.8f, 1, 0, 32.0f, false, 1.0f, 1.0f, S(u"D"), flaeche,
                                   laenge, 0, 0);
    EXPECT_NEAR(laenge, 160.0f, 1e-4f);
    // For probes the area output is set to 1 rather than left at 0.
    EXPECT_EQ(flaeche, 1.0f);
    m_rechner.DimensioniereWQuelle(0, 8.0f, 16000.0f, 1.8f, 1, 0, 32.0f, false, 1.0f, 1.0f, S(u"D"), flaeche,
                                   laenge, 0, 0);
    // 16000 / 100 = 160 m, which ties with the momentary result.
    EXPECT_NEAR(laenge, 160.0f, 1e-4f) << "the yearly limit decides at 16000 kWh too";
    m_rechner.DimensioniereWQuelle(0, 8.0f, 20000.0f, 1.8f, 1, 0, 32.0f, false, 1.0f, 1.0f, S(u"D"), flaeche,
                                   laenge, 0, 0);
    // 20000 / 100 = 200 m, so the yearly side now decides.
    EXPECT_NEAR(laenge, 200.0f, 1e-4f);

    // Collector at lambda 1.0: 30 W/m² and 54 kWh/(m² a): max(6000 / 30,
    // 14000 / 54) = 259.259 m², pipe 259.259 / 0.5156904 = 502.744 m.
    m_rechner.DimensioniereWQuelle(1, 6.0f, 14000.0f, 1.0f, 1, 0, 32.0f, false, kFaktor32, kFaktor32,
                                   S(u"PL"), flaeche, laenge, 0, 0);
    // 6000 / 30 = 200 m² against 14000 / 54 = 259.259 m², and the yearly side wins.
    EXPECT_NEAR(flaeche, 259.259f, 1e-3f);
    // The pipe length is the area divided by the country spacing factor. The wider tolerance
    // absorbs float error in that division.
    EXPECT_NEAR(laenge, 502.744f, 2e-2f);

    // Kind 4: the area from the length handed in.
    laenge = 10.0f;
    // Kind 4 reads laenge as an input: a length of 10 yields an area of 80.5. The length must
    // therefore be set before the call.
    m_rechner.DimensioniereWQuelle(4, 6.0f, 14000.0f, 1.0f, 1, 0, 32.0f, false, 1.0f, 1.0f, S(u"D"), flaeche,
                                   laenge, 0, 0);
    EXPECT_NEAR(flaeche, 80.5f, 1e-5f);

    struct Fehler
    {
        const char* name;
        int art;
        float lambda;
        Meldungen erwartet;
    };
    const Fehler fehler[] = {
        {"air", 2, 1.0f, {{3122, u"WQBerechnung::DimensioniereLuftAbs"}}},
        {"exhaust air", 5, 1.0f, {{3122, u"WQBerechnung::DimensioniereLuftAbs"}}},
        {"water", 3, 1.0f, {{3122, u"WQBerechnung::DimensioniereWasserAbs"}}},
        {"kind 6", 6, 1.0f, {{3162, u"CWQBerechnung::DimensioniereWQuelle"}}},
        {"collector on poor soil",
         1,
         0.1f,
         {{3132, u""},
          {3122, u"WQBerechnung::BFSProdukt"},
          {3122, u"max. momentane Entzugsgrenze"},
          {3122, u"WQBerechnung::DimensioniereFlachK"}}},
    };
    // Kind 6 passes the design test but is refused for sizing. Air and exhaust air share one
    // sizing location, and water has its own.
    for (const Fehler& f : fehler) {
        SCOPED_TRACE(f.name);
        messages().answer(msg::AnswerOk, static_cast<int>(f.erwartet.size()));
        const std::size_t marke = messages().records().size();
        EXPECT_THROW(m_rechner.DimensioniereWQuelle(f.art, 6.0f, 14000.0f, f.lambda, 1, 0, 32.0f, false, 1.0f,
                                                    1.0f, S(u"D"), flaeche, laenge, 0, 0),
                     platform::UserException);
        EXPECT_EQ(meldungenSeit(marke), f.erwartet);
    }
}

TEST_F(WQDimensionierungTest, LimitsOfTheRecord)
{
    float faktorD = 0.0f;
    float faktorLand = 0.0f;
    // The country comes from the code in parentheses in the place text. For PL, both factors equal
    // the inner-diameter spacing kFaktor32.
    CWQuelle2::GetRohrFaktoren(32.0f, false, S(u"Testort (PL)"), faktorD, faktorLand);
    EXPECT_NEAR(faktorD, kFaktor32, 1e-5f);
    EXPECT_NEAR(faktorLand, kFaktor32, 1e-5f);
    CWQuelle2::GetRohrFaktoren(32.0f, false, S(u"Kalt (FIN)"), faktorD, faktorLand);
    // FIN sets the country factor to a fixed 1.5.
    EXPECT_NEAR(faktorLand, 1.5f, 1e-6f);
    // Copper: 32 * 25 / 1000 + 0.32.
    CWQuelle2::GetRohrFaktoren(32.0f, true, S(u"Testort (PL)"), faktorD, faktorLand);
    // Worked: 32 * 25 / 1000 + 0.32 = 0.8 + 0.32 = 1.12.
    EXPECT_NEAR(faktorD, 1.12f, 1e-6f);

    // Given rates (QIG 2): 60 W/m and 28 W/m² whatever the soil.
    auto sonde = lade(u"Sonde A");
    // Returns the record's QES rate of 60.
    EXPECT_EQ(sonde->GetEigeneMSEGrenze(S(u"Testort (PL)"), false), 60.0f);
    // The table would give 80 for lambda 3.5, but 60 is returned because QIG 2 means the given
    // rate applies.
    EXPECT_EQ(sonde->GetMSEGrenze(0, 3.5f, 1, 0, S(u"Testort (PL)"), 32.0f, false, 0), 60.0f);
    // Worked: rate * length * circuits = 60 * 100 * 4 = 24000.
    EXPECT_NEAR(sonde->GetMSEGrenzLeistung(S(u"Testort (PL)"), false), 60.0f * 100 * 4, 1e-2f);
    auto kollektor = lade(u"Kollektor A");
    // A Finnish place leaves the given collector rate at 28, unlike the table value scaled by the
    // spacing factors.
    EXPECT_EQ(kollektor->GetEigeneMSEGrenze(S(u"Kalt (FIN)"), false), 28.0f) << "not scaled";
    // 28 * 200 = 5600, using the area, not the 400 m of pipe.
    EXPECT_NEAR(kollektor->GetMSEGrenzLeistung(S(u"Testort (PL)"), false), 28.0f * 200, 1e-2f);
    // 5600 W / 200 m² = 28.
    EXPECT_NEAR(kollektor->GetMSE(1, 5.6f, 400, 200, S(u"Testort (PL)"), 32.0f, false), 28.0f, 1e-4f);
    // 10800 / 200 = 54.
    EXPECT_NEAR(kollektor->GetEJE(1, 10800.0f, 400, 200), 54.0f, 1e-4f);
    // The factor product 0.9 gives 60 * 0.9 = 54.
    EXPECT_NEAR(kollektor->GetEJEGrenze(1, 1.0f, 1, 0), 54.0f, 1e-4f);

    // With soil layers (QIG 1) the conductivity's table counts again.
    sonde->get(idQIG) = 1;
    // With idQIG set to 1, lambda 2.0 falls back to the table value 55 instead of the given 60.
    EXPECT_EQ(sonde->GetMSEGrenze(0, 2.0f, 1, 0, S(u"Testort (PL)"), 32.0f, false, 0), 55.0f);

    // Kind 4 has no limit of its own; air has no limit power.
    auto flaeche = lade(u"Flaeche A");
    messages().answer(msg::AnswerOk, 2);
    std::size_t marke = messages().records().size();
    // Kind 4 is refused inside the calculator's GetMSEGrenze, which logs two records.
    EXPECT_THROW(flaeche->GetMSEGrenzLeistung(S(u"Testort (PL)"), false), platform::UserException);
    EXPECT_EQ(meldungenSeit(marke),
              (Meldungen{{3162, u"CWQBerechnung::GetMSEGrenze"}, {3122, u"max. momentane Entzugsgrenze"}}));
    auto luft = lade(u"Luft A");
    messages().answer(msg::AnswerOk);
    marke = messages().records().size();
    // Air is refused by the record itself, which logs a single record, so only one answer is
    // primed.
    EXPECT_THROW(luft->GetMSEGrenzLeistung(S(u"Testort (PL)"), false), platform::UserException);
    EXPECT_EQ(meldungenSeit(marke), (Meldungen{{3162, u"CWQuelle2::GetMSEGrenzLeistung"}}));
}

TEST_F(WQDimensionierungTest, DesignTestAndSizingOfTheRecord)
{
    // The probes' own values: 4 * 100 m, 60 W/m given; lambda 2.7 from the
    // class of 60 W/m gives 100 kWh/(m a).
    auto sonde = lade(u"Sonde A");
    // The same PL place text is used for every call below.
    const CKVXString ort(u"Testort (PL)");
    struct Row
    {
        const char* name;
        float leistung;
        float energie;
        unsigned int laenge;
        bool ausreichend;
    };
    const Row rows[] = {
        {"24 kW on 400 m is 60 W/m", 24.0f, 40000.0f, 0, true},
        {"24.5 kW is too much", 24.5f, 40000.0f, 0, false},
        {"40400 kWh is too much", 24.0f, 40400.0f, 0, false},
        {"a length handed in", 12.0f, 20000.0f, 200, true},
        {"a shorter length handed in", 12.0f, 20000.0f, 150, false},
    };
    // With length 0, the record's own 4 * 100 = 400 m is used: 24000 / 400 = 60 passes, 24500 /
    // 400 = 61.25 fails and 40400 / 400 = 101 fails. A length passed in replaces it: 12000 / 200 =
    // 60 passes, while 12000 / 150 = 80 fails.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(
            sonde->TesteWQuelle(-1, row.leistung, row.energie, false, ort, row.laenge, 0, -1.0f, -1, -1, -1),
            row.ausreichend);
    }
    auto sechs = lade(u"Art sechs");
    // Kind 6 passes with any load and no length.
    EXPECT_TRUE(sechs->TesteWQuelle(-1, 100.0f, 1e6f, false, ort, 0, 0, -1.0f, -1, -1, -1));
    auto luft = lade(u"Luft A");
    messages().answer(msg::AnswerOk);
    EXPECT_THROW(luft->TesteWQuelle(-1, 8.0f, 14000.0f, false, ort, 0, 0, -1.0f, -1, -1, -1),
                 platform::UserException);
    // Only the last record's location is checked here, not the full sequence.
    EXPECT_EQ(messages().records().back().location, u"WQBerechnung::TesteLuftAbsWerte");

    // Sizing with the record's limits: max(8000 / 60, 14000 / 100) = 140 m.
    float flaeche = 0.0f;
    float laenge = 0.0f;
    // Worked: 8000 / 60 = 133.3 m against 14000 / 100 = 140 m, so the yearly side decides.
    sonde->DimensioniereWQuelle(-1, 8.0f, 14000.0f, 0.0f, false, ort, 0, flaeche, laenge);
    EXPECT_NEAR(laenge, 140.0f, 1e-4f);
    // The collector: 28 W/m² given, lambda 1.1 from its class, so B = 1.0 *
    // 1.0 * 0.9 and 54 kWh/(m² a): max(6000 / 28, 14000 / 54) = 259.259 m²;
    // pipe 259.259 / 0.5156904.
    auto kollektor = lade(u"Kollektor A");
    // 14000 / 54 = 259.259 m² exceeds 6000 / 28 = 214.3 m², giving the same area and pipe as the
    // calculator's own sizing above.
    kollektor->DimensioniereWQuelle(-1, 6.0f, 14000.0f, -1.0f, false, ort, 0, flaeche, laenge);
    EXPECT_NEAR(flaeche, 259.259f, 1e-3f);
    EXPECT_NEAR(laenge, 502.744f, 2e-2f);
}

} // namespace

} // namespace WQDimensionierung_test
