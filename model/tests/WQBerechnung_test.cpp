// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/WQBerechnung.h"
#include "model/WQuelle2.h"
#include "model/tests/model_testing.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

namespace WQBerechnung_test {

namespace {

using namespace model_testing;

// The house's climate: the monthly mean air temperatures of its place.
constexpr std::array<float, 12> kKlima = {-3, -2, 2, 7, 12, 15, 17, 16, 12, 7, 2, -1};

// The library text: climate places with twelve monthly air temperatures, each naming its ground
// place, the ground places' monthly temperatures, and a brine and a pipe material that the records
// refer to by name.
const std::u16string kBib = u"[BiboInfo]\n"
                            u"Version=1.00\n"
                            u"[Laender]\n"
                            u"1#Niemcy#D\n"
                            u"7#Finlandia#FIN\n"
                            u"13#Polska#PL\n"
                            u"[Klimadaten]\n"
                            u"Testort (PL)=-1.0#0.0#4.0#8.0#13.0#16.0#18.0#17.0#13.0#8.0#3.0#-3.0#\n"
                            u"Testort (PL)bort=Grunt Test\n"
                            u"Kalt (FIN)=-1.0#0.0#4.0#8.0#13.0#16.0#18.0#17.0#13.0#8.0#3.0#-3.0#\n"
                            u"Kalt (FIN)bort=Grunt Test\n"
                            u"Fuenf (FIN)=5#5#5#5#5#5#5#5#5#5#5#5#\n"
                            u"Fuenf (FIN)bort=Boden fuenf\n"
                            u"Zwei (FIN)=2#2#2#2#2#2#2#2#2#2#2#2#\n"
                            u"Zwei (FIN)bort=Boden zwei\n"
                            u"Halb (FIN)=0.5#0.5#0.5#0.5#0.5#0.5#0.5#0.5#0.5#0.5#0.5#0.5#\n"
                            u"Halb (FIN)bort=Boden halb\n"
                            u"[Bodendaten]\n"
                            u"Grunt Test=2.0#3.0#4.0#6.0#9.0#12.0#14.0#15.0#13.0#10.0#6.0#3.0#\n"
                            u"Boden fuenf=5#5#5#5#5#5#5#5#5#5#5#5#\n"
                            u"Boden zwei=2#2#2#2#2#2#2#2#2#2#2#2#\n"
                            u"Boden halb=0.5#0.5#0.5#0.5#0.5#0.5#0.5#0.5#0.5#0.5#0.5#0.5#\n"
                            u"[Glikol etylenowy_(bib)]\n"
                            u"FSMKonz=30\n"
                            u"[PE_(bib)]\n"
                            u"WärmeleitAbs=0.4\n";

// Four probes of 100 m and a collector of 400 m pipe on 200 m², glycol 30 %.
const std::u16string kDat = u"[Sonde A]\n"
                            u"QuellMediumIdx=0\n"
                            u"QIG=2\n"
                            u"QES=60\n"
                            u"WQuelleLänge=100\n"
                            u"SoleKreise=4\n"
                            u"RohrAussen=32\n"
                            u"RohrInnen=26\n"
                            u"VolStrom=3\n"
                            u"FSMittel=Glikol etylenowy_(bib)\n"
                            u"FSMKonz=30\n"
                            u"AbsMaterial=PE_(bib)\n"
                            u"WärmeleitAbs=0.4\n"
                            u"WQuelleOrt=Grunt Test\n"
                            u"[Kollektor A]\n"
                            u"QuellMediumIdx=1\n"
                            u"QIG=2\n"
                            u"QEF=28\n"
                            u"WQuelleLänge=400\n"
                            u"WQuelleFläche=200\n"
                            u"SoleKreise=4\n"
                            u"WQuelleAbstand=0.5\n"
                            u"RohrAussen=32\n"
                            u"RohrInnen=26\n"
                            u"FSMittel=Glikol etylenowy_(bib)\n"
                            u"AbsMaterial=PE_(bib)\n"
                            u"WQuelleOrt=Grunt Test\n"
                            u"[Luft A]\n"
                            u"QuellMediumIdx=2\n"
                            u"[Wasser A]\n"
                            u"QuellMediumIdx=3\n"
                            u"WasserTemp=12\n"
                            u"[Flaeche A]\n"
                            u"QuellMediumIdx=4\n"
                            u"WQuelleOrt=Grunt Test\n"
                            u"[Abluft A]\n"
                            u"QuellMediumIdx=5\n"
                            u"[Art sechs]\n"
                            u"QuellMediumIdx=6\n"
                            u"[Nutzer A]\n"
                            u"QuellMediumIdx=0\n"
                            u"UserQuellTemp=1\n"
                            u"QuellenTemps=1#2#3#4#5#6#7#8#9#10#11#12#\n"
                            u"[Ohne Ort]\n"
                            u"QuellMediumIdx=1\n"
                            u"WQuelleOrt=<nie wybrano lokalizacji>\n";

// The same twelve values as "Grunt Test" in the library, used wherever a source follows that
// ground place.
constexpr float kGruntTest[12] = {2, 3, 4, 6, 9, 12, 14, 15, 13, 10, 6, 3};

// Each test opens kDat as the user database and kBib as the library, and installs the application
// and change objects the calculations report to.
class WQBerechnungTest : public DatenTest
{
protected:
    // The climate is set before opening so that air sources read kKlima for their temperatures.
    void SetUp() override
    {
        m_kontext.klimaTempsC = kKlima;
        oeffne(kDat, kBib);
        installiere(m_anwendung);
        installiere(m_aenderung);
    }

    // Loads the source record of the given name from kDat.
    std::unique_ptr<CWQuelle2> lade(std::u16string_view name) { return geladen<CWQuelle2>(name); }

    // These three objects are fresh for each test; the air source reads its temperatures from
    // m_kontext.
    WaermequellenAnwendung m_anwendung;
    FakeKontext m_kontext;
    FakeDatenAenderung m_aenderung;
};

// ---------------------------------------------------------------- undisturbed

TEST_F(WQBerechnungTest, UndisturbedProbeTemperature)
{
    // One depth at one climate place and the probe temperature expected there.
    struct Row
    {
        const char* name;
        const char16_t* ort;
        unsigned int laenge;
        float erwartet;
    };
    // T_m 8, lowest ground 2: T_deep = 8 + L/100 * 3, T_top = 5,
    // T = 10/L T_top + (L - 10)/L T_deep.
    const Row rows[] = {
        {"100 m: 0.1 * 5 + 0.9 * 11", u"Testort (PL)", 100, 10.4f},
        {"50 m: 0.2 * 5 + 0.8 * 9.5", u"Testort (PL)", 50, 8.6f},
        {"10 m: the top zone", u"Testort (PL)", 10, 5.0f},
        {"4 m lies in the top zone too", u"Testort (PL)", 4, 5.0f},
        {"no depth", u"Testort (PL)", 0, 5.0f},
        {"Finland, T_m above 6: 2 K less", u"Kalt (FIN)", 100, 8.4f},
        // 0.1 * 5 + 0.9 * 8 = 7.7, then -2 + 1.
        {"Finland, T_m 5", u"Fuenf (FIN)", 100, 6.7f},
        // 0.1 * 2 + 0.9 * 5 = 4.7, then -2 + 2.
        {"Finland, T_m 2", u"Zwei (FIN)", 100, 4.7f},
        // 0.1 * 0.5 + 0.9 * 3.5 = 3.2, then -2 + 3.
        {"Finland, T_m 0.5", u"Halb (FIN)", 100, 4.2f},
    };
    // GetSondenTemp is static and needs only the depth and the place name; it reads the place's
    // climate and ground from the library.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(CWQuelle2::GetSondenTemp(row.laenge, S(row.ort)), row.erwartet, 1e-5f);
    }
    // An empty place and the text used for a place not chosen are both refused with 3105.
    for (const char16_t* ort : {u"", u"<nie wybrano lokalizacji>"}) {
        SCOPED_TRACE(platform::toUtf8(ort));
        messages().answer(msg::AnswerOk);
        EXPECT_THROW(CWQuelle2::GetSondenTemp(100, S(ort)), platform::UserException);
        erwarteFehler(3105, u"CWQuelle2::GetSondenTemp()");
    }
}

// Each source kind gets its twelve undisturbed monthly temperatures from a different origin: the
// probe temperature, a ground place, the house climate, a fixed water temperature or the room
// temperature.
TEST_F(WQBerechnungTest, UndisturbedSourceTemperaturesOfEveryKind)
{
    struct Row
    {
        const char* name;
        const char16_t* quelle;
        int art;
        bool mitUser;
        float erwartet[12];
    };
    // A kind of -1 means the record's own. "Nutzer A" gives its twelve stored temperatures only
    // when mitUser is true; otherwise it gives the same 10.4 as the 100 m probe.
    const Row rows[] = {
        {"probes: the probe temperature",
         u"Sonde A",
         -1,
         true,
         {10.4f, 10.4f, 10.4f, 10.4f, 10.4f, 10.4f, 10.4f, 10.4f, 10.4f, 10.4f, 10.4f, 10.4f}},
        {"collector: the ground place", u"Kollektor A", -1, true, {2, 3, 4, 6, 9, 12, 14, 15, 13, 10, 6, 3}},
        {"kind 4: the ground place", u"Flaeche A", -1, true, {2, 3, 4, 6, 9, 12, 14, 15, 13, 10, 6, 3}},
        {"air: the house's climate", u"Luft A", -1, true, {-3, -2, 2, 7, 12, 15, 17, 16, 12, 7, 2, -1}},
        {"water: its temperature", u"Wasser A", -1, true, {12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12}},
        {"exhaust air: the rooms", u"Abluft A", -1, true, {21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21}},
        {"a kind given instead of the own",
         u"Wasser A",
         5,
         true,
         {21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21}},
        {"the user's temperatures", u"Nutzer A", -1, true, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"the user's temperatures not asked for",
         u"Nutzer A",
         -1,
         false,
         {10.4f, 10.4f, 10.4f, 10.4f, 10.4f, 10.4f, 10.4f, 10.4f, 10.4f, 10.4f, 10.4f, 10.4f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto q = lade(row.quelle);
        float t[12];
        // The 21 is the room temperature, which the exhaust-air rows return for all twelve months.
        q->GetQuellenTempsU(t, 21, row.art, row.mitUser, S(u"Testort (PL)"), m_kontext);
        for (int m = 0; m < 12; ++m)
            EXPECT_NEAR(t[m], row.erwartet[m], 1e-5f) << m;
    }
}

// A kind without its own temperatures, a kind below -1 and a collector without a place each throw;
// a record never filled reports 3101.
TEST_F(WQBerechnungTest, UndisturbedTemperatureFailures)
{
    struct Row
    {
        const char* name;
        const char16_t* quelle;
        int art;
        unsigned int textId;
        const char16_t* kontext;
    };
    const Row rows[] = {
        {"kind 6 has none of its own", u"Art sechs", -1, 3162, u"CWQuelle2::GetQuellenTempsU"},
        {"a kind below -1", u"Sonde A", -2, 3162, u"CWQuelle2::GetQuellenTempsU"},
        {"a collector without a place", u"Ohne Ort", -1, 3105, u"CWQuelle2::GetQuellenTempsU"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto q = lade(row.quelle);
        float t[12];
        // Two answers, because the call shows its own error and then 3122.
        messages().answer(msg::AnswerOk, 2);
        EXPECT_THROW(q->GetQuellenTempsU(t, 21, row.art, true, S(u"Testort (PL)"), m_kontext),
                     platform::UserException);
        erwarteFehler(row.textId, row.kontext, 2);
        erwarteFehler(3122, u"WQuelle2::QuellenTempsU");
    }

    float t[12];

    // A default-constructed record stops at 3101 with no second message.
    CWQuelle2 leer;
    messages().answer(msg::AnswerOk);
    EXPECT_THROW(leer.GetQuellenTempsU(t, 21, -1, true, S(u"Testort (PL)"), m_kontext),
                 platform::UserException);
    erwarteFehler(3101, u"CWQuelle2::GetQuellenTempsU");
}

// ---------------------------------------------------------------- ground under load

constexpr float kNull[12] = {};
// An undisturbed ground of 10 °C in every month.
constexpr float kZehn[12] = {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
// The months in the order the yearly evaluation runs them.
constexpr int kJahr[12] = {6, 7, 8, 9, 10, 11, 0, 1, 2, 3, 4, 5};

// Probes: lambda 2.7, c_vol 2.3, s 0.5, 4 probes of 100 m. a = 2.7 / (2.3 * 278)
// = 0.0042227 m²/h, Fo = a * 720 / 0.25 = 12.1614, F = log10(Fo) + 0.106 / Fo +
// 0.351 = 1.444700, so a load of x W/m lowers the ground by x * 0.1833 / 2.7 * F
// = 0.0980791 x. A month's x = E / 720 * 1000 / 400.
struct SondenLauf
{
    // Runs one probe field of four 100 m probes through a year in the kJahr order. Each month
    // reads the months already computed from temp and writes its own result back into temp.
    CWQBerechnung rechner;
    float temp[12] = {};
    // Latent heat large enough that the ground never runs out of it in these runs.
    float latentWh = 1.0e9f;

    // Months run from July to June because each month's result builds on the months before it in
    // the heating season.
    void jahr(const float (&heiz)[12], const float (&einspeisung)[12], const float (&tu)[12])
    {
        for (const int m : kJahr)
            rechner.QuellenTemperatur(m, 0, heiz, kNull, tu, einspeisung, 2.7f, 1, 100, 0.5f, 4, 32.0f, 2.3f,
                                      3.0f, latentWh, 1, temp, temp[m]);
    }
};

// With no load and no injection every month stays at the undisturbed 10 °C.
TEST_F(WQBerechnungTest, ProbesWithoutExtractionStayUndisturbed)
{
    SondenLauf lauf;
    lauf.jahr(kNull, kNull, kZehn);
    for (int m = 0; m < 12; ++m)
        EXPECT_NEAR(lauf.temp[m], 10.0f, 1e-6f) << m;
}

// Runs a heating season with and without injected heat, checking each month against sums traced
// through the load factor 0.0980791 K per W/m.
TEST_F(WQBerechnungTest, ProbesUnderLoad)
{
    // Heating from October to April.
    const float heiz[12] = {3000, 2500, 2000, 1000, 0, 0, 0, 0, 0, 1000, 2000, 3000};
    struct Row
    {
        const char* name;
        float einspeisung[12];
        float erwartet[12];
    };
    const Row rows[] = {
        // Oct..Jan: sums 1000, 3000, 6000, 9000 kWh; 10 - 0.0980791 x.
        // February keeps January (its own load does not enter), March to June
        // mirror December to September.
        {"without injection",
         {},
         {6.93503f, 6.93503f, 7.95669f, 8.97834f, 9.65945f, 10.0f, 10.0f, 10.0f, 10.0f, 9.65945f, 8.97834f,
          7.95669f}},
        // November's 1000 kWh back: sums 2000 in November, 5000 in December,
        // 8000 in January. February is A (9000 kWh without injection) plus
        // D = B - A = 0.340553; March to May mirror the months without injection
        // plus D, at most 10; May reaches 10, so June takes September's 10.
        {"injection in November",
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1000, 0},
         {7.27558f, 7.27558f, 8.29724f, 9.31889f, 10.0f, 10.0f, 10.0f, 10.0f, 10.0f, 9.65945f, 9.31889f,
          8.29724f}},
        // A February with net injection lifts March to May by
        // 2000 / 720 * 1000 / 400 * 0.0980791 = 0.681105 K; May is then above
        // its undisturbed temperature, so June takes September's 10.
        {"net injection in February",
         {0, 4500, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         {6.93503f, 6.93503f, 8.63780f, 9.65945f, 10.34055f, 10.0f, 10.0f, 10.0f, 10.0f, 9.65945f, 8.97834f,
          7.95669f}},
    };
    // A fresh run per row, so no month's result carries over between rows.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SondenLauf lauf;
        lauf.jahr(heiz, row.einspeisung, kZehn);
        for (int m = 0; m < 12; ++m)
            EXPECT_NEAR(lauf.temp[m], row.erwartet[m], 2e-4f) << m;
    }
}

// Builds single months from a hand-set record of earlier months instead of a full year.
TEST_F(WQBerechnungTest, ProbeMonthsFromTheMonthsSoFar)
{
    CWQBerechnung rechner;
    float t = 0.0f;
    // May back at its undisturbed temperature: June takes September's value.
    float bisher[12] = {7, 7, 8, 9, 10, 0, 10, 10, 7.5f, 9, 8, 7};
    // Month 5 is June: with May at its undisturbed 10 °C, June takes September's 7.5.
    rechner.QuellenTemperatur(5, 0, kNull, kNull, kZehn, kNull, 2.7f, 1, 100, 0.5f, 4, 32.0f, 2.3f, 3.0f,
                              1e9f, 1, bisher, t);
    EXPECT_NEAR(t, 7.5f, 1e-6f);

    // A July warmer than undisturbed counts as load in August:
    // (12 - 10) * 2.7 / 0.9768 = 5.52826 W/m, 10 - 0.0980791 * 5.52826.
    float warm[12] = {};
    // Only July is set, 2 K above the undisturbed 10 °C.
    warm[6] = 12.0f;
    rechner.QuellenTemperatur(7, 0, kNull, kNull, kZehn, kNull, 2.7f, 1, 100, 0.5f, 4, 32.0f, 2.3f, 3.0f,
                              1e9f, 1, warm, t);
    EXPECT_NEAR(t, 9.45779f, 2e-4f);
}

// One load in October, large enough to reach 0 °C, then uses up the latent heat; the ground stays
// at 0 until that heat is gone and only then falls below it.
TEST_F(WQBerechnungTest, FreezingProbes)
{
    // October alone: x0 = 10 * 2.7 / 0.1833 / F = 101.9586 W/m brings the ground
    // to 0 °C; the energy beyond it is (x - x0) * 400 * 720 Wh against the latent
    // heat of 4 * 100 * 282.74333 * 18 * 0.93 = 1893249 Wh.
    struct Row
    {
        const char* name;
        float xWm;
        float erwartet;
        bool gefroren;
    };
    const Row rows[] = {
        // 875934 Wh are taken by the latent heat.
        {"105 W/m: exactly 0 °C", 105.0f, 0.0f, false},
        // (2315934 - 1893249) / 400 / 720 = 1.46765 W/m left: -0.143946 °C.
        {"110 W/m: below 0 °C", 110.0f, -0.143946f, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        float heiz[12] = {};
        // The October load in kWh: x W/m over 400 m for 720 hours, e.g. 105 × 400 × 720 / 1000 =
        // 30240 kWh.
        heiz[9] = row.xWm * 400.0f * 720.0f / 1000.0f;
        SondenLauf lauf;
        // The latent heat for this field as traced above: about 1893249 Wh.
        lauf.latentWh = 4 * 100 * 282.74333f * 18 * 0.93f;
        // Only July to October are run, since October is the first month with a load.
        for (const int m : {6, 7, 8, 9})
            lauf.rechner.QuellenTemperatur(m, 0, heiz, kNull, kZehn, kNull, 2.7f, 1, 100, 0.5f, 4, 32.0f,
                                           2.3f, 3.0f, lauf.latentWh, 1, lauf.temp, lauf.temp[m]);
        EXPECT_NEAR(lauf.temp[9], row.erwartet, 2e-4f);
        // IstGefroren becomes true only once the latent heat is used up, as in the 110 W/m case.
        EXPECT_EQ(lauf.rechner.IstGefroren(), row.gefroren);
    }
}

// Collector: lambda 1.1, c_vol 1.5, r 0.016 m, s 0.5 m, 400 m of pipe.
// u = 0.001024, v = 0.030976, w = 0.875398; delta = sqrt(2 * 1.1 / 417 * 720)
// = 1.948990 m; plane 1.948990 / (sqrt(pi) * 1.1) / 0.5 = 1.999272, cylinder
// 2.03 / (2 pi 1.1) * (0.016 / delta)^0.8265 = 0.0055465, so the ground drops
// by K = 0.124602 * 1.999272 + 0.875398 * 0.0055465 = 0.2539694 K per W/m of
// the running load sum from August.
TEST_F(WQBerechnungTest, CollectorUnderLoad)
{
    // 720 kWh a month over 400 m for 720 h is 2.5 W/m, the step of the sums traced above.
    const float heiz[12] = {2160, 1440, 720, 0, 0, 0, 0, 0, 0, 720, 1440, 2160};
    struct Row
    {
        const char* name;
        float latentWh;
        float erwartet[12];
    };
    const Row rows[] = {
        // Sums 2.5, 7.5, 15, 22.5, 27.5, 30 W/m from October; December falls
        // below 0 °C: y = 3 / K = 11.8125, (15 - y) * 400 * 720 = 918000 Wh.
        {"latent heat used up in December",
         500000.0f,
         {-3.27339f, -3.54324f, -3.17816f, -1.17816f, 1.38092f, 4.38092f, 14, 15, 13, 9.36508f, 4.09523f,
          -0.36862f}},
        {"latent heat lasts until January",
         1000000.0f,
         {-2.83247f, -3.10232f, -2.73724f, -0.73724f, 1.38092f, 4.38092f, 14, 15, 13, 9.36508f, 4.09523f,
          0.0f}},
        {"latent heat for the whole winter",
         5000000.0f,
         {0, 0, 0, 0, 1.38092f, 4.38092f, 14, 15, 13, 9.36508f, 4.09523f, 0}},
    };
    // A fresh calculator per row; only the latent heat differs, and it decides how long the ground
    // holds at 0 °C.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CWQBerechnung rechner;
        float temp[12] = {};
        for (const int m : kJahr)
            rechner.QuellenTemperatur(m, 1, heiz, kNull, kGruntTest, kNull, 1.1f, 200, 400, 0.5f, 4, 32.0f,
                                      1.5f, 3.0f, row.latentWh, 1, temp, temp[m]);
        for (int m = 0; m < 12; ++m)
            EXPECT_NEAR(temp[m], row.erwartet[m], 2e-4f) << m;
    }
}

// Air, water and exhaust air follow their undisturbed temperature under any load; kind 4 follows
// it less a fixed amount per month, one kelvin smaller.
TEST_F(WQBerechnungTest, SourcesThatFollowTheirUndisturbedTemperature)
{
    // Kind 4 stays 4, 3.5, 4, 4.5, 3.5, 3, 2, 1, 2, 4.5, 6.5, 4.5 K below and gets 1 K back.
    const float art4[12] = {-1, 0.5f, 1, 2.5f, 6.5f, 10, 13, 15, 12, 6.5f, 0.5f, -0.5f};
    const float heiz[12] = {5000, 5000, 5000, 5000, 5000, 5000, 5000, 5000, 5000, 5000, 5000, 5000};
    struct Row
    {
        const char* name;
        int art;
        const float* erwartet;
    };
    const Row rows[] = {{"air", 2, kGruntTest},
                        {"water", 3, kGruntTest},
                        {"exhaust air", 5, kGruntTest},
                        {"kind 4", 4, art4}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CWQBerechnung rechner;
        // Each month is computed on its own, with no earlier months passed in.
        for (int m = 0; m < 12; ++m) {
            float t = 0.0f;
            // Values that would fail the probe model do not matter here.
            rechner.QuellenTemperatur(m, row.art, heiz, kNull, kGruntTest, kNull, 0.0f, 0, 0, 0.0f, 0, 0.0f,
                                      0.0f, 3.0f, 0.0f, 0, kNull, t);
            EXPECT_NEAR(t, row.erwartet[m], 1e-6f) << m;
        }
    }
}

// Drives the same calculations through the source records, whose properties come from the stored
// values instead of being passed in.
TEST_F(WQBerechnungTest, GroundTemperatureThroughTheRecord)
{
    // The probe record: lambda 2.7 from 60 W/m, c_vol 2.3, s 0.5 by default.
    const float heiz[12] = {3000, 2500, 2000, 1000, 0, 0, 0, 0, 0, 1000, 2000, 3000};
    auto sonde = lade(u"Sonde A");
    float temp[12] = {};
    for (const int m : kJahr)
        sonde->QuellenTemperatur(m, heiz, kNull, kZehn, kNull, temp, 3.0f, 8.0f, temp[m]);
    EXPECT_NEAR(temp[0], 6.93503f, 2e-4f);
    EXPECT_NEAR(temp[4], 9.65945f, 2e-4f);

    // The collector record: lambda 1.1 and c_vol 1.5 from 28 W/m², latent heat
    // 200 * 666.6667 * 18 * 0.93 = 2232000 Wh. December's 918000 Wh stay within
    // it; January: (22.5 - 7.875) * 288000 - 2232000 = 1980000 Wh left, x' =
    // 6.875 W/m, -6.875 K.
    const float kollektorHeiz[12] = {2160, 1440, 720, 0, 0, 0, 0, 0, 0, 720, 1440, 2160};
    auto kollektor = lade(u"Kollektor A");
    float k[12] = {};
    for (const int m : {6, 7, 8, 9, 10, 11, 0})
        kollektor->QuellenTemperatur(m, kollektorHeiz, kNull, kGruntTest, kNull, k, 3.0f, 8.0f, k[m]);
    // With the record's latent heat December stays at 0 °C, and January falls below it by x' times
    // the per-W/m factor.
    EXPECT_NEAR(k[11], 0.0f, 1e-6f);
    EXPECT_NEAR(k[0], -6.875f * 0.2539694f, 2e-4f);
}

// Each row breaks one input. A bad month fails in QuellenTemperatur itself, a bad kind in
// QuellenTemp2 and a bad physical value in QuellenTemp, and each failure is followed by 3122.
TEST_F(WQBerechnungTest, GroundTemperatureFailures)
{
    struct Row
    {
        const char* name;
        int monat;
        int art;
        float lambda;
        unsigned int laenge;
        float abstand;
        unsigned int kreise;
        float da;
        float spezWaerme;
        unsigned int textId;
        const char16_t* kontext;
    };
    const Row rows[] = {
        {"month 12", 12, 0, 2.7f, 100, 0.5f, 4, 32, 2.3f, 3105, u"CWQBerechnung::QuellenTemperatur"},
        {"month -1", -1, 0, 2.7f, 100, 0.5f, 4, 32, 2.3f, 3105, u"CWQBerechnung::QuellenTemperatur"},
        {"kind 6", 9, 6, 2.7f, 100, 0.5f, 4, 32, 2.3f, 3162, u"CWQBerechnung::QuellenTemp2"},
        {"a negative kind", 9, -1, 2.7f, 100, 0.5f, 4, 32, 2.3f, 3162, u"CWQBerechnung::QuellenTemp2"},
        {"no conductivity", 9, 0, 0.0f, 100, 0.5f, 4, 32, 2.3f, 3105, u"CWQBerechnung::QuellenTemp"},
        {"no heat capacity", 9, 1, 1.1f, 100, 0.5f, 4, 32, 0.0f, 3105, u"CWQBerechnung::QuellenTemp"},
        {"no spacing", 9, 0, 2.7f, 100, 0.0f, 4, 32, 2.3f, 3105, u"CWQBerechnung::QuellenTemp"},
        {"no probes", 9, 0, 2.7f, 100, 0.5f, 0, 32, 2.3f, 3105, u"CWQBerechnung::QuellenTemp"},
        {"no length", 9, 1, 1.1f, 0, 0.5f, 4, 32, 1.5f, 3105, u"CWQBerechnung::QuellenTemp"},
        {"a pipe wider than its spacing", 9, 1, 1.1f, 400, 0.01f, 4, 32, 1.5f, 3105,
         u"CWQBerechnung::QuellenTemp"},
        {"no pipe", 9, 1, 1.1f, 400, 0.5f, 4, 0, 1.5f, 3105, u"CWQBerechnung::QuellenTemp"},
        {"conductivity not a number", 9, 0, NAN, 100, 0.5f, 4, 32, 2.3f, 3105, u"CWQBerechnung::QuellenTemp"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CWQBerechnung rechner;
        float t = 0.0f;
        // Two answers: one for the specific error and one for 3122.
        messages().answer(msg::AnswerOk, 2);
        EXPECT_THROW(rechner.QuellenTemperatur(row.monat, row.art, kZehn, kNull, kZehn, kNull, row.lambda,
                                               200, row.laenge, row.abstand, row.kreise, row.da,
                                               row.spezWaerme, 3.0f, 1e6f, 1, kZehn, t),
                     platform::UserException);
        erwarteFehler(row.textId, row.kontext, 2);
        erwarteFehler(3122, u"WQBerechnung::QuellenTemperatur");
    }

    // Loads that are not numbers.
    float nan[12] = {};
    // A NaN in April's load is refused even though October (month 9) is the month asked for.
    nan[3] = NAN;
    CWQBerechnung rechner;
    float t = 0.0f;
    messages().answer(msg::AnswerOk, 2);
    EXPECT_THROW(rechner.QuellenTemperatur(9, 0, nan, kNull, kZehn, kNull, 2.7f, 1, 100, 0.5f, 4, 32.0f, 2.3f,
                                           3.0f, 1e6f, 1, kZehn, t),
                 platform::UserException);
    erwarteFehler(3105, u"CWQBerechnung::QuellenTemp", 2);
}

// ---------------------------------------------------------------- brine

// Glycol 30 % at 0 °C: rho 1051.3, c_p 3.76, lambda 0.45, nu 4.3.
const CWQBerechnung::SoleDaten kGlykol30{1051.3f, 3.76f, 0.45f, 4.3f};

// One brine case: the source kind, the power, direct evaporation or not, the brine flow, the
// absorber length and the expected brine entry temperature at a 0 °C source.
struct SoleRow
{
    const char* name;
    int art;
    float leistung;
    bool direkt;
    float volStrom;
    unsigned int laenge;
    float erwartet;
};

// Only the probe and collector kinds run the heat transfer model. The other kinds return the
// source temperature or a fixed offset below it, and a power of 0.09 already counts as none.
TEST_F(WQBerechnungTest, BrineTemperature)
{
    // Probes: 4 of 100 m, two U-tubes, d 26/32 mm, PE wall 0.4, spread 3 K,
    // source at 0 °C; L_c = 200 m, L_tot = 800 m, Pr = 37.772.
    const SoleRow rows[] = {
        {"air", 2, 8.0f, false, 3.0f, 100, 0.0f},
        {"water", 3, 8.0f, false, 3.0f, 100, 0.0f},
        {"exhaust air", 5, 8.0f, false, 3.0f, 100, 0.0f},
        {"kind 4: 1 K below", 4, 8.0f, false, 3.0f, 100, -1.0f},
        {"kind 6: the spread below", 6, 8.0f, false, 3.0f, 100, -3.0f},
        {"no power", 0, 0.09f, false, 3.0f, 100, 0.0f},
        {"no power, kind 6", 6, 0.0f, false, 3.0f, 100, 0.0f},
        {"direct evaporation: half the spread", 0, 8.0f, true, 3.0f, 100, -1.5f},
        // Re = 1186.31; Nu = 0.012 (Re^0.87 - 280) Pr^0.4 = 9.88206; alpha =
        // 0.45 Nu (1 + (0.026 / 200)^(2/3)) / 0.026 = 171.49; h = 1 / (1 /
        // (0.026 alpha) + ln(32/26) / 0.8) = 2.0673; k = 9882.2 / (h pi 800) =
        // 1.90250 K; y = 3 / k; T = -3 / (1 - e^-y) = -3.78129.
        {"turbulent flow", 0, 8.0f, false, 3.0f, 100, -3.78129f},
        // Re = 395.4: the correlation gives -5.04, the laminar 3.66 holds:
        // alpha = 63.509, h = 1.15586, k = 1.13394, T = -3 / (1 - e^-2.64564).
        {"slow flow is laminar", 0, 8.0f, false, 1.0f, 100, -3.22914f},
        // Re = 790.9: the correlation is positive but below 3.66.
        {"just above the correlation's zero", 0, 8.0f, false, 2.0f, 100, -4.08932f},
        // L = 10 km: k = 0.0190 K, y = 157.5 — e^y overflows a float; the limit
        // is the spread below the source.
        {"a long absorber", 0, 8.0f, false, 3.0f, 10000, -3.0f},
        {"a very long absorber", 0, 8.0f, false, 3.0f, 100000, -3.0f},
        {"no brine flow", 0, 8.0f, false, 0.0f, 100, -3.0f},
    };
    // Every row uses four circuits, the 26/32 mm pipe and the 3 K spread; only the fields in the
    // row change.
    for (const SoleRow& row : rows) {
        SCOPED_TRACE(row.name);
        CWQBerechnung rechner;
        const float t = rechner.SoleETemperatur(row.art, 0.0f, row.leistung, 3.0f, row.direkt, kGlykol30,
                                                0.4f, 26.0f, 32.0f, row.laenge, 4, row.volStrom, 1, 0);
        EXPECT_NEAR(t, row.erwartet, 2e-4f);
    }

    // A collector of 400 m in 4 circuits (L_c 100 m, L_tot 400 m), source at
    // 5 °C: Re = 2372.61 (no doubling of the section), Nu = 29.9478, alpha =
    // 520.44, h = 2.99894, k = 2.62227 K, T = 5 - 3 / (1 - e^-(3 / k)) = 0.59777.
    CWQBerechnung rechner;
    // The collector row is worked through in the comment above: 0.59777 °C at a 5 °C source.
    EXPECT_NEAR(rechner.SoleETemperatur(1, 5.0f, 8.0f, 3.0f, false, kGlykol30, 0.4f, 26.0f, 32.0f, 400, 4,
                                        3.0f, 1, 0),
                0.59777f, 2e-4f);
}

TEST_F(WQBerechnungTest, BrineTemperatureThroughTheRecord)
{
    auto sonde = lade(u"Sonde A");
    float t = 0.0f;
    // The probe record reads glycol 30 % from its stored values and gives the same -3.78129 as the
    // direct call.
    sonde->SoleTemperatur(0, 0.0f, 8.0f, 3.0f, false, t);
    EXPECT_NEAR(t, -3.78129f, 2e-4f) << "the brine properties of glycol 30 % at the source temperature";
    // Month 11 with 0.05 counts as no power, so the brine is at the source's 0 °C.
    sonde->SoleTemperatur(11, 0.0f, 0.05f, 3.0f, false, t);
    EXPECT_NEAR(t, 0.0f, 1e-6f);

    auto luft = lade(u"Luft A");
    // An air source returns the source temperature unchanged.
    luft->SoleTemperatur(3, 7.5f, 8.0f, 3.0f, false, t);
    EXPECT_NEAR(t, 7.5f, 1e-6f);

    // Month 12 through the record shows 3105 and then 3122, so two answers are queued.
    messages().answer(msg::AnswerOk, 2);
    EXPECT_THROW(sonde->SoleTemperatur(12, 0.0f, 8.0f, 3.0f, false, t), platform::UserException);
    erwarteFehler(3105, u"CWQuelle2::SoleTemperatur", 2);
    erwarteFehler(3122, u"WQuelle::SoleTemperatur");

    CWQBerechnung rechner;
    messages().answer(msg::AnswerOk);
    // The calculator's own month check shows only 3105, with its own location.
    EXPECT_THROW(rechner.SoleEintrittsTemp(12, 0, 0.0f, 8.0f, 3.0f, false, kGlykol30, 0.4f, 26.0f, 32.0f, 100,
                                           4, 3.0f, 1, 0, t),
                 platform::UserException);
    erwarteFehler(3105, u"CWQBerechnung::SoleEintrittsTemp");
}

// Each row breaks one input of SoleETemperatur. A kind above 6 gives 3162 and every other bad
// value 3105, all with a single message.
TEST_F(WQBerechnungTest, BrineTemperatureFailures)
{
    struct Row
    {
        const char* name;
        int art;
        CWQBerechnung::SoleDaten sole;
        float waermeleitAbs;
        float di;
        float da;
        unsigned int laenge;
        unsigned int kreise;
        float volStrom;
        float deltaT;
        unsigned int textId;
    };
    const Row rows[] = {
        {"a kind above 6", 7, kGlykol30, 0.4f, 26, 32, 100, 4, 3.0f, 3.0f, 3162},
        {"no inner diameter", 0, kGlykol30, 0.4f, 0, 32, 100, 4, 3.0f, 3.0f, 3105},
        {"outer below inner", 1, kGlykol30, 0.4f, 26, 20, 100, 4, 3.0f, 3.0f, 3105},
        {"no probes", 0, kGlykol30, 0.4f, 26, 32, 100, 0, 3.0f, 3.0f, 3105},
        {"no length", 1, kGlykol30, 0.4f, 26, 32, 0, 4, 3.0f, 3.0f, 3105},
        {"no wall conductivity", 0, kGlykol30, 0.0f, 26, 32, 100, 4, 3.0f, 3.0f, 3105},
        {"a negative flow", 0, kGlykol30, 0.4f, 26, 32, 100, 4, -1.0f, 3.0f, 3105},
        {"a negative spread", 0, kGlykol30, 0.4f, 26, 32, 100, 4, 3.0f, -3.0f, 3105},
        {"no viscosity", 0, {1051.3f, 3.76f, 0.45f, 0.0f}, 0.4f, 26, 32, 100, 4, 3.0f, 3.0f, 3105},
        {"a negative viscosity", 1, {1051.3f, 3.76f, 0.45f, -1.0f}, 0.4f, 26, 32, 100, 4, 3.0f, 3.0f, 3105},
        {"no density", 0, {0.0f, 3.76f, 0.45f, 4.3f}, 0.4f, 26, 32, 100, 4, 3.0f, 3.0f, 3105},
    };
    // A fresh calculator and one OK answer per row, since no 3122 follows here.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CWQBerechnung rechner;
        messages().answer(msg::AnswerOk);
        EXPECT_THROW(rechner.SoleETemperatur(row.art, 0.0f, 8.0f, row.deltaT, false, row.sole,
                                             row.waermeleitAbs, row.di, row.da, row.laenge, row.kreise,
                                             row.volStrom, 1, 0),
                     platform::UserException);
        erwarteFehler(row.textId, u"CWQBerechnung::SoleETemperatur");
    }
}

} // namespace

} // namespace WQBerechnung_test
