// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/WQuelle2.h"
#include "model/tests/model_testing.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "shared/store/IGlobal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace WQuelle2_test {

namespace {

using namespace model_testing;

// Unit tests for CWQuelle2, a heat-source record, run against a fake user database (kDat) and a
// fake library (kBib) that SetUp opens. Each test loads a record by name through lade, reads or
// assigns values by id through get, and checks the results against worked numbers: derived soil
// properties, brine flow, Reynolds number, brine volume, latent heat, data checks and report
// values. Error paths are checked by first arming messages() with one answer per dialog the call
// is expected to raise, then reading the message records with erwarteFehler. Names that kDat does
// not hold, such as "Neu A", load as new records with defaults. The gravel and sand records feed
// the layer examples.
const std::u16string kBib = u"[BiboInfo]\n"
                            u"Version=1.00\n"
                            u"[Laender]\n"
                            u"1#Niemcy#D\n"
                            u"7#Finlandia#FIN\n"
                            u"13#Polska#PL\n"
                            u"[Glikol etylenowy_(bib)]\n"
                            u"FSMKonz=30\n"
                            u"[Etanol_(bib)]\n"
                            u"FSMKonz=25\n"
                            u"[PE_(bib)]\n"
                            u"WärmeleitAbs=0.4\n"
                            u"[Żwir_(bib)]\n"
                            u"Wärmeleitzahl=2.0\n"
                            u"SpezWärme=1.5\n"
                            u"Dichte=2000\n"
                            u"[Piasek_(bib)]\n"
                            u"Wärmeleitzahl=3.0\n"
                            u"SpezWärme=2.5\n"
                            u"Dichte=1600\n";

// A probe field as a user keeps it: four probes of 100 m, glycol 30 %.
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
                            u"Sondenart=0\n"
                            u"BetrWeiseIdx=2\n"
                            u"ZweiterETIdx=1\n"
                            u"BerechneVolStrom=0\n"
                            u"[Luft A]\n"
                            u"QuellMediumIdx=2\n"
                            u"BerechneVolStrom=1\n"
                            u"BetrWeiseIdx=0\n"
                            u"[Tiefe fuenf]\n"
                            u"QTiefe1=5\n";

// Each test gets a fresh fixture. Tests change fields of m_anwendung (sprachCode, frostschutz,
// rohrMaterial) before calling lade, so the next record loaded sees the new setting.
class WQuelle2Test : public DatenTest
{
protected:
    // The options and climate values are set before the files are opened and the fakes are
    // installed, so every record loaded in a test finds them in place.
    void SetUp() override
    {
        // The string option's value "Pellet" is the name that ReportValues expects for the second
        // generator with index 4.
        m_anwendung.optionen.AddStringOption(1300, S(u"NameZET"), S(u"Pellet"), 1);
        m_anwendung.optionen.AddLongOption(1362, S(u"WarnKeinHeizen"), 0, 1);
        // Every entry of the fake climate temperatures is set to 5 °C, so temperature-based code
        // gets finite input.
        m_kontext.klimaTempsC.fill(5.0f);
        // Opens kDat as the user data and kBib as the library. The test "Sonde A" record and the
        // library names used below come from here.
        oeffne(kDat, kBib);
        installiere(m_anwendung);
        installiere(m_aenderung);
    }

    // Each call returns a separately owned record. SaveAsWritesACopyThatSharesNothing checks that
    // two loads do not share value storage.
    std::unique_ptr<CWQuelle2> lade(std::u16string_view name) { return geladen<CWQuelle2>(name); }

    // Fake application whose fields (language code, default antifreeze, pipe material, options)
    // steer how new records are initialised.
    WaermequellenAnwendung m_anwendung;
    // Fake context passed to SetActiveDimData; its dimensionierung flag decides whether that call
    // is allowed.
    FakeKontext m_kontext;
    // Collects data-change notifications; datenGeaendert counts them.
    FakeDatenAenderung m_aenderung;
};

// A new record's extraction value and soil values depend on the language code. The soil values
// match the extraction classes in SoilValuesFromGivenExtraction: 50 W/m lies in the class from 46
// (1.75, 1.8, 2700) and 40 W/m in the class from 36 (1.62, 1.85, 2650).
TEST_F(WQuelle2Test, ANewRecordTakesTheDefaultsOfItsMarket)
{
    struct Row
    {
        const char* name;
        int sprache;
        unsigned int qes;
        float lambda;
        float spezWaerme;
        float dichte;
        unsigned int tiefe1;
    };
    // The probe class of 50 W/m (from 46) and of 40 W/m (from 36).
    const Row rows[] = {
        {"German market", 0, 50, 1.75f, 1.8f, 2700.0f, 2},
        {"Polish market", 13, 40, 1.62f, 1.85f, 2650.0f, 2},
        {"Danish market", 8, 50, 1.75f, 1.8f, 2700.0f, 1},
        {"Finnish market", 14, 50, 1.75f, 1.8f, 2700.0f, 300},
    };
    int nummer = 0;
    // Each row loads a new name, so no record initialised in an earlier row is reused.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_anwendung.sprachCode = row.sprache;
        // Builds "Neu A", "Neu B" and so on from the row counter. None of these names exists in
        // kDat.
        auto q = lade(u"Neu " + std::u16string(1, static_cast<char16_t>(u'A' + nummer++)));
        ASSERT_TRUE(q->IstInitialisiert());
        EXPECT_EQ(q->get(idQES).GetUIntVal(), row.qes);
        // changed() stays false, so resetting the record keeps the market default and does not
        // fall back to some other value.
        EXPECT_FALSE(q->get(idQES).changed()) << "the default is also the value it resets to";
        EXPECT_NEAR(q->get(idWaermeleitzahl).GetFloatVal(), row.lambda, 1e-6);
        EXPECT_NEAR(q->get(idSpezWaerme).GetFloatVal(), row.spezWaerme, 1e-6);
        EXPECT_NEAR(q->get(idDichte).GetFloatVal(), row.dichte, 1e-3);
        // The default first-layer depth is 2, except 1 for code 8 and 300 for code 14.
        EXPECT_EQ(q->get(idQTiefe1).GetUIntVal(), row.tiefe1);
        EXPECT_EQ(q->get(idWQuelleOrt).GetStringVal().m_str, u"Grunt Test") << "option 1262";
        EXPECT_TRUE(q->get(idBerechneVolStrom).GetBoolVal());
        // The absorber material defaults to the library's PE record, and its conductivity 0.4 is
        // copied from that record's WärmeleitAbs entry.
        EXPECT_EQ(q->get(idAbsMaterial).GetStringVal().m_str, u"PE_(bib)");
        EXPECT_NEAR(q->get(idWaermeleitAbs).GetFloatVal(), 0.4f, 1e-6)
            << "the material record's conductivity";
    }
}

// "Tiefe fuenf" stores QTiefe1=5, yet with code 8 it loads as 1. Loading it again under code 0
// still gives 1, not the stored 5.
TEST_F(WQuelle2Test, TheDanishDepthOfTheFirstLayerHoldsOnEveryLoad)
{
    m_anwendung.sprachCode = 8;
    auto q = lade(u"Tiefe fuenf");
    EXPECT_EQ(q->get(idQTiefe1).GetUIntVal(), 1u);
    m_anwendung.sprachCode = 0;
    auto r = lade(u"Tiefe fuenf");
    EXPECT_EQ(r->get(idQTiefe1).GetUIntVal(), 1u) << "the value in memory is the one loaded before";
}

// With no program default, a new record takes the library glycol. Its concentration comes from the
// library record's FSMKonz (30 and 25 here), and the fluid properties are taken at 0 °C.
TEST_F(WQuelle2Test, TheAntifreezeOfANewRecord)
{
    struct Row
    {
        const char* name;
        const char16_t* standard;
        const char16_t* erwartet;
        unsigned int konz;
        // Properties at 0 °C.
        float dichte;
        float viskos;
        float spezWaerme;
        float waermeleit;
    };
    const Row rows[] = {
        // Without a default the library's glycol, 30 % from its record:
        // 1051.3, 1.8*3 + (3.4 - 4.5), 4.18 - 0.42, 0.57 - 0.12.
        {"library glycol", u"", u"Glikol etylenowy_(bib)", 30, 1051.3f, 4.3f, 3.76f, 0.45f},
        // The program's default: ethanol 25 %, halfway between the 20 and 30 %
        // columns of the 0 °C row.
        {"program default", u"Etanol_(bib)", u"Etanol_(bib)", 25, 970.405f, 1.73f, 3.735f, 0.4105f},
    };
    int nummer = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // frostschutz is the program's default antifreeze. An empty string leaves the choice to
        // the library.
        m_anwendung.frostschutz = S(row.standard);
        auto q = lade(u"Frost " + std::u16string(1, static_cast<char16_t>(u'A' + nummer++)));
        // Each row uses a new name ("Frost A", "Frost B"), so the antifreeze is chosen afresh at
        // load time.
        EXPECT_EQ(q->get(idFSMittel).GetStringVal().m_str, row.erwartet);
        EXPECT_EQ(q->get(idFSMKonz).GetUIntVal(), row.konz);
        EXPECT_NEAR(q->get(idFSMDichte).GetFloatVal(), row.dichte, 0.01f);
        EXPECT_NEAR(q->get(idFSMViskos).GetFloatVal(), row.viskos, 1e-4f);
        EXPECT_NEAR(q->get(idFSMSpezW).GetFloatVal(), row.spezWaerme, 1e-4f);
        EXPECT_NEAR(q->get(idFSMWaermeLF).GetFloatVal(), row.waermeleit, 1e-4f);
    }

    // A stored antifreeze keeps the stored values.
    auto a = lade(u"Sonde A");
    // "Sonde A" names glycol but stores no FSMDichte. The density reads 0, so loading a stored
    // record does not fill in the properties.
    EXPECT_NEAR(a->get(idFSMDichte).GetFloatVal(), 0.0f, 1e-6);
}

// kDat stores the opposite values: the probe record stores 0 and the air record stores 1. The flag
// after loading follows the source kind and not the stored entry.
TEST_F(WQuelle2Test, LoadingSetsTheBrineFlowSwitchByKind)
{
    EXPECT_TRUE(lade(u"Sonde A")->get(idBerechneVolStrom).GetBoolVal()) << "stored 0";
    EXPECT_FALSE(lade(u"Luft A")->get(idBerechneVolStrom).GetBoolVal()) << "stored 1";
}

// An empty list throws. A missing pipe material raises two dialogs and a missing application
// raises two. Each case arms exactly as many answers as it expects dialogs.
TEST_F(WQuelle2Test, InitFailures)
{
    // An empty list.
    CWQuelle2 q;
    CKVXwerteListe leer(S(u"Leer"));
    // One answer for the single message that init on an empty list raises before it throws.
    messages().answer(msg::AnswerOk);
    EXPECT_THROW(q.init(leer), platform::UserException);
    erwarteFehler(3105, u"CWQuelle2::init(1)");

    // No pipe material in the program: the internal error, then 3101 with the name.
    m_anwendung.rohrMaterial = CKVXString();
    // Two answers: the generic error text comes first, then 3101 naming the record.
    messages().answer(msg::AnswerOk, 2);
    EXPECT_THROW(lade(u"Ohne Rohr"), platform::UserException);
    // The second-to-last record is checked here because erwarteFehler reads the last one.
    EXPECT_EQ(messages().records()[messages().records().size() - 2].text,
              u"Wystąpił nieoczekiwany błąd programu.");
    erwarteFehler(3101, u"Ohne Rohr");

    // No application at all.
    const CSetzeAnwendung keineAnwendung(nullptr);
    messages().answer(msg::AnswerOk, 2);
    EXPECT_THROW(lade(u"Ohne Programm"), platform::UserException);
    erwarteFehler(3101, u"CWQuelle2::init", 2);
    erwarteFehler(3101, u"Ohne Programm");
}

// An empty location option gives the placeholder text. With UserQuellTemp set to 1 before loading,
// the record holds twelve user temperatures stored as one '#'-terminated text.
TEST_F(WQuelle2Test, TheSourcePlaceAndTheUserTemperatures)
{
    CKVXString leer;
    // Clearing option 1262 replaces "Grunt Test", which other tests expect as the location.
    m_anwendung.optionen.SetStringWert(1262, leer);
    // The flag is written to the store before lade, so the record loads with user temperatures
    // switched on.
    IGlobal::WriteIniString(S(u"Nutzer"), S(u"UserQuellTemp"), S(u"1"), 0);
    auto q = lade(u"Nutzer");
    EXPECT_EQ(q->get(idWQuelleOrt).GetStringVal().m_str, u"<nie wybrano lokalizacji>");
    EXPECT_EQ(q->get(idQuellenTemps).GetStringVal().m_str,
              u"0.0#0.0#0.0#0.0#0.0#0.0#0.0#0.0#0.0#0.0#0.0#0.0#");
    float t[12];
    q->GetUserQuellTemps(t);
    EXPECT_EQ(std::count(std::begin(t), std::end(t), 0.0f), 12);

    const float neu[12] = {1.25f, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -2.5f};
    // Setting the temperatures writes them to the store at once and raises exactly one change
    // notification.
    q->SetUserQuellTemps(neu);
    EXPECT_EQ(m_aenderung.datenGeaendert, 1);
    // Each value is stored with one decimal; 1.25 is stored as "1.2".
    EXPECT_EQ(m_files->readFromDisk(u"Nutzer", u"QuellenTemps"),
              u"1.2#2.0#3.0#4.0#5.0#6.0#7.0#8.0#9.0#10.0#11.0#-2.5#")
        << "one decimal, written at once";
    q->GetUserQuellTemps(t);
    // Reading back returns the rounded stored text (1.2), not the float that was passed in (1.25).
    EXPECT_NEAR(t[0], 1.2f, 1e-6) << "the values as stored";
    EXPECT_NEAR(t[11], -2.5f, 1e-6);

    // Loaded again, the stored text is parsed.
    auto r = lade(u"Nutzer");
    r->GetUserQuellTemps(t);
    EXPECT_NEAR(t[9], 10.0f, 1e-6);

    // A default-constructed record that was never initialised throws 3101 from both the getter and
    // the setter, each naming its own method.
    CWQuelle2 leerer;
    messages().answer(msg::AnswerOk, 2);
    EXPECT_THROW(leerer.GetUserQuellTemps(t), platform::UserException);
    erwarteFehler(3101, u"CWQuelle2::GetUserQuellTemps");
    EXPECT_THROW(leerer.SetUserQuellTemps(neu), platform::UserException);
    erwarteFehler(3101, u"CWQuelle2::SetUserQuellTemps");
}

// BerechneBodenWert averages each soil property over the layers, weighted by each layer's share of
// the probe length. Layers that name no soil are left out. The argument 1 selects this layer
// computation; SoilValuesFromGivenExtraction passes 2 to select the extraction classes instead.
TEST_F(WQuelle2Test, SoilValuesFromLayers)
{
    struct Row
    {
        const char* name;
        int art;
        unsigned int laenge;
        unsigned int tiefe[4];
        const char16_t* boden[4];
        float lambda;
        float spezWaerme;
        float dichte;
    };
    // Gravel: 2.0, 1.5, 2000; sand: 3.0, 2.5, 1600.
    const Row rows[] = {
        // Layers 2 and 4 name no soil: (2 gravel + 48 sand) / 50.
        {"layers without soil are skipped",
         0,
         100,
         {2, 10, 50, 100},
         {u"Żwir_(bib)", u"", u"Piasek_(bib)", u""},
         148.0f / 50.0f,
         123.0f / 50.0f,
         80800.0f / 50.0f},
        // Layer 2 is cut to the probe's 30 m: (10 gravel + 20 sand) / 30.
        {"a layer below the probe is cut",
         0,
         30,
         {10, 50, 60, 70},
         {u"Żwir_(bib)", u"Piasek_(bib)", u"Żwir_(bib)", u"Żwir_(bib)"},
         80.0f / 30.0f,
         65.0f / 30.0f,
         52000.0f / 30.0f},
        {"kind 6 walks like probes",
         6,
         100,
         {2, 10, 50, 100},
         {u"Żwir_(bib)", u"", u"Piasek_(bib)", u""},
         148.0f / 50.0f,
         123.0f / 50.0f,
         80800.0f / 50.0f},
        {"a probe within the first layer",
         0,
         1,
         {2, 10, 50, 100},
         {u"Żwir_(bib)", u"Piasek_(bib)", u"", u""},
         2.0f,
         1.5f,
         2000.0f},
        {"a collector counts the first layer",
         1,
         100,
         {2, 10, 50, 100},
         {u"Żwir_(bib)", u"Piasek_(bib)", u"", u""},
         2.0f,
         1.5f,
         2000.0f},
        {"a first layer of depth 0",
         1,
         100,
         {0, 10, 50, 100},
         {u"Żwir_(bib)", u"Piasek_(bib)", u"", u""},
         0.0f,
         0.0f,
         0.0f},
        {"a first layer without soil",
         0,
         100,
         {2, 10, 50, 100},
         {u"", u"Piasek_(bib)", u"", u""},
         0.0f,
         0.0f,
         0.0f},
        // Layer 2 ends above layer 1: it adds nothing rather than a negative share.
        {"a layer above the one before",
         0,
         100,
         {50, 10, 0, 0},
         {u"Piasek_(bib)", u"Żwir_(bib)", u"", u""},
         3.0f,
         2.5f,
         1600.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The same row is checked for all three properties, so one set of layer shares must give
        // all three averages.
        const TOrbentaDatenID ids[3] = {idWaermeleitzahl, idSpezWaerme, idDichte};
        const float erwartet[3] = {row.lambda, row.spezWaerme, row.dichte};
        for (int i = 0; i < 3; ++i) {
            // In the first row lambda is (2 * 2.0 + 48 * 3.0) / 50 = 148 / 50 = 2.96. The sand
            // layer counts 48 m, from the end of the gravel at 2 m to 50 m, because the unnamed
            // layer 2 is skipped.
            const float wert = CWQuelle2::BerechneBodenWert(
                ids[i], row.art, row.laenge, row.tiefe[0], S(row.boden[0]), row.tiefe[1], S(row.boden[1]),
                row.tiefe[2], S(row.boden[2]), row.tiefe[3], S(row.boden[3]), 1, 0, 0);
            // The tolerance is relative above 1, so densities near 1600 allow about 0.16.
            EXPECT_NEAR(wert, erwartet[i], 1e-4f * std::max(1.0f, erwartet[i])) << ids[i];
        }
    }
    // Another id is the internal error.
    messages().answer(msg::AnswerOk);
    EXPECT_THROW(CWQuelle2::BerechneBodenWert(idQIG, 0, 100, 2, S(u"Żwir_(bib)"), 0, S(u""), 0, S(u""), 0,
                                              S(u""), 1, 0, 0),
                 platform::UserException);
    EXPECT_EQ(messages().records().back().text, u"Wystąpił nieoczekiwany błąd programu.");
}

// With argument 2, the soil values come from the given extraction. QES is used for probes and QEF
// for collectors and kind 4. The layers passed in are ignored: a gravel first layer is given, but
// no row returns gravel values.
TEST_F(WQuelle2Test, SoilValuesFromGivenExtraction)
{
    struct Row
    {
        const char* name;
        int art;
        unsigned int qes;
        unsigned int qef;
        float lambda;
        float spezWaerme;
        float dichte;
    };
    const Row rows[] = {
        {"probe 76 W/m", 0, 76, 0, 3.15f, 2.4f, 2600},
        {"probe 75 W/m", 0, 75, 0, 2.41f, 2.17f, 2600},
        {"probe 66 W/m", 0, 66, 0, 2.41f, 2.17f, 2600},
        {"probe 65 W/m", 0, 65, 0, 2.7f, 2.3f, 2700},
        {"probe 56 W/m", 0, 56, 0, 2.7f, 2.3f, 2700},
        {"probe 55 W/m", 0, 55, 0, 1.75f, 1.8f, 2700},
        {"probe 46 W/m", 0, 46, 0, 1.75f, 1.8f, 2700},
        {"probe 45 W/m", 0, 45, 0, 1.62f, 1.85f, 2650},
        {"probe 36 W/m", 0, 36, 0, 1.62f, 1.85f, 2650},
        {"probe 35 W/m", 0, 35, 0, 1.51f, 1.7f, 2650},
        {"collector 36 W/m²", 1, 0, 36, 2.0f, 1.3f, 2600},
        {"collector 35 W/m²", 1, 0, 35, 1.1f, 1.5f, 2600},
        {"collector 28 W/m²", 1, 0, 28, 1.1f, 1.5f, 2600},
        {"collector 27 W/m²", 1, 0, 27, 0.85f, 1.3f, 2600},
        {"collector 23 W/m²", 1, 0, 23, 0.85f, 1.3f, 2600},
        {"collector 22 W/m²", 1, 0, 22, 1.0f, 1.5f, 1800},
        {"collector 18 W/m²", 1, 0, 18, 1.0f, 1.5f, 1800},
        {"collector 17 W/m²", 1, 0, 17, 0.7f, 1.4f, 1800},
        {"collector 13 W/m²", 1, 0, 13, 0.7f, 1.4f, 1800},
        {"collector 12 W/m²", 1, 0, 12, 0.4f, 1.3f, 1800},
        {"kind 4 as a collector", 4, 80, 28, 1.1f, 1.5f, 2600},
        {"air has none", 2, 80, 28, 0.0f, 0.0f, 0.0f},
        {"kind 6 has none", 6, 80, 28, 0.0f, 0.0f, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Layers and length stay fixed across rows, so only the kind and the two extraction values
        // decide the result.
        const auto wert = [&](TOrbentaDatenID id) {
            return CWQuelle2::BerechneBodenWert(id, row.art, 100, 2, S(u"Żwir_(bib)"), 10, S(u""), 50, S(u""),
                                                100, S(u""), 2, row.qes, row.qef);
        };
        EXPECT_NEAR(wert(idWaermeleitzahl), row.lambda, 1e-6);
        EXPECT_NEAR(wert(idSpezWaerme), row.spezWaerme, 1e-6);
        EXPECT_NEAR(wert(idDichte), row.dichte, 1e-3);
    }

    // Through the record, recomputed on every read: QES 60 is the class from 56.
    auto q = lade(u"Sonde A");
    EXPECT_NEAR(q->get(idWaermeleitzahl).GetFloatVal(), 2.7f, 1e-6);
    // Assigning QES through the reference changes the next read of lambda, so the soil value is
    // not cached.
    q->get(idQES) = 80u;
    EXPECT_NEAR(q->get(idWaermeleitzahl).GetFloatVal(), 3.15f, 1e-6);
}

// Each predicate is read right after the kind or mode is assigned, so it always follows the
// current value. Kind 7 and mode 9 match no predicate.
TEST_F(WQuelle2Test, KindsAndModes)
{
    auto q = lade(u"Sonde A");
    struct KindRow
    {
        int art;
        bool erdreich, sonde, flach, m4, m6, wasser, luft;
    };
    // Kinds 2 and 5 both count as air. Kinds 0, 1, 4 and 6 are ground sources, and each of them
    // also has its own predicate.
    const KindRow kinds[] = {
        {0, true, true, false, false, false, false, false},
        {1, true, false, true, false, false, false, false},
        {2, false, false, false, false, false, false, true},
        {3, false, false, false, false, false, true, false},
        {4, true, false, false, true, false, false, false},
        {5, false, false, false, false, false, false, true},
        {6, true, false, false, false, true, false, false},
        {7, false, false, false, false, false, false, false},
    };
    for (const KindRow& row : kinds) {
        SCOPED_TRACE(row.art);
        q->get(idQuellMediumIdx) = row.art;
        EXPECT_EQ(q->IstErdreichQuelle(), row.erdreich);
        EXPECT_EQ(q->IstSonde(), row.sonde);
        EXPECT_EQ(q->IstFlachKollektor(), row.flach);
        EXPECT_EQ(q->IstQuellMedium4(), row.m4);
        EXPECT_EQ(q->IstQuellMedium6(), row.m6);
        EXPECT_EQ(q->IstWasserQuelle(), row.wasser);
        EXPECT_EQ(q->IstLuftQuelle(), row.luft);
    }
    struct ModeRow
    {
        int modus;
        bool mono, bi, monoValent, parallel, alternativ, rl, null2, fuenf8;
    };
    // Only mode 1 is monovalent. Modes 7 and 8 add return-flow raising, and modes 3 and 4 are
    // alternative rather than parallel.
    const ModeRow modes[] = {
        {0, true, false, false, true, false, false, true, false},
        {1, false, false, true, false, false, false, false, false},
        {2, false, true, false, true, false, false, true, false},
        {3, true, false, false, false, true, false, false, false},
        {4, false, true, false, false, true, false, false, false},
        {5, true, false, false, true, false, false, false, true},
        {6, false, true, false, true, false, false, false, true},
        {7, true, false, false, true, false, true, false, true},
        {8, false, true, false, true, false, true, false, true},
        {9, false, false, false, false, false, false, false, false},
    };
    for (const ModeRow& row : modes) {
        SCOPED_TRACE(row.modus);
        q->get(idBetrWeiseIdx) = row.modus;
        EXPECT_EQ(q->IstMonoEnergetisch(), row.mono);
        EXPECT_EQ(q->IstBiValent(), row.bi);
        EXPECT_EQ(q->IstMonoValent(), row.monoValent);
        EXPECT_EQ(q->IstMonoBiParallel(), row.parallel);
        EXPECT_EQ(q->IstMonoBiAlternativ(), row.alternativ);
        EXPECT_EQ(q->IstMitRLanhebung(), row.rl);
        EXPECT_EQ(q->IstBetrWeise0oder2(), row.null2);
        EXPECT_EQ(q->IstBetrWeise5bis8(), row.fuenf8);
    }
}

// For probes the latent heat scales with circuits times probe length; for collectors it scales
// with the area. The moisture index chooses c: 10 for dry, 18 for normal, 30 for very moist. The
// first row gives 400 * 0.28274333 * 1000 * 18 * 0.93 ≈ 1893249 Wh.
TEST_F(WQuelle2Test, LatentHeatOfTheFrozenGround)
{
    auto q = lade(u"Sonde A");
    struct Row
    {
        const char* name;
        int art;
        int feuchte;
        double wh;
    };
    // Probes: n L 0.28274333 * 1000 * c * 0.93 with n = 4, L = 100;
    // collectors: A * 0.6666667 * 1000 * c * 0.93 with A = 200.
    const Row rows[] = {
        {"probes, normally moist", 0, 1, 4 * 100 * 0.28274333 * 1000 * 18 * 0.93},
        {"kind 6, dry", 6, 0, 4 * 100 * 0.28274333 * 1000 * 10 * 0.93},
        {"collector, very moist", 1, 2, 200 * 0.6666667 * 1000 * 30 * 0.93},
        {"kind 4, normally moist", 4, 1, 200 * 0.6666667 * 1000 * 18 * 0.93},
        {"air", 2, 1, 0.0},
        {"water ignores a wrong moisture", 3, 7, 0.0},
        {"exhaust air", 5, 1, 0.0},
    };
    // The area is used only by the collector kinds 1 and 4. Probes use "Sonde A"'s 4 circuits and
    // 100 m.
    q->get(idWQuelleFlaeche) = 200u;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        q->get(idQuellMediumIdx) = row.art;
        // Water (kind 3) returns 0 even with the moisture index 7, so the moisture is only checked
        // for ground kinds.
        q->get(idAbsLageBodenIdx) = row.feuchte;
        // Relative 1e-6: single precision of a product of seven factors.
        EXPECT_NEAR(q->GetLatentWaerme(), row.wh, 1e-6 * row.wh + 1e-6);
    }

    struct Fehler
    {
        const char* name;
        int art;
        int feuchte;
        const char16_t* kontext;
    };
    // A bad moisture index is reported by GetLatentWaerme and a bad kind by GetLatentWaerme2. Both
    // are followed by 3122 from WQuelle::LatentWaerme.
    const Fehler fehler[] = {{"a moisture outside the table", 0, 3, u"CWQuelle2::GetLatentWaerme"},
                             {"a kind above 6", 7, 1, u"CWQuelle2::GetLatentWaerme2"},
                             {"a negative kind", -1, 1, u"CWQuelle2::GetLatentWaerme2"}};
    for (const Fehler& f : fehler) {
        SCOPED_TRACE(f.name);
        q->get(idQuellMediumIdx) = f.art;
        q->get(idAbsLageBodenIdx) = f.feuchte;
        // Two answers: one for the 3162 message and one for the 3122 message that follows it.
        messages().answer(msg::AnswerOk, 2);
        EXPECT_THROW(q->GetLatentWaerme(), platform::UserException);
        erwarteFehler(3162, f.kontext, 2);
        erwarteFehler(3122, u"WQuelle::LatentWaerme");
    }
}

// MinVolStromSole divides the power by rho * c_p * 0.278 * dT, adds 0.1 and cuts to one decimal.
// Powers of zero or below give the minimum 0.1.
TEST_F(WQuelle2Test, MinimumBrineFlow)
{
    // rho c_p 0.278 dT = 1000 * 4 * 0.278 * 3 = 3336, so Q = 3.336 V.
    struct Row
    {
        const char* name;
        float leistungKW;
        float erwartet;
    };
    // 1.23 + 0.1 = 1.33 is cut to 1.3; 1.20 + 0.1 = 1.30 also gives 1.3; 3.0 + 0.1 gives 3.1.
    const Row rows[] = {
        {"V = 1.23 is cut after adding 0.1", 1.23f * 3.336f, 1.3f},
        {"V = 1.20 gives 1.3, not 1.2", 1.2f * 3.336f, 1.3f},
        {"no power gives the minimum", 0.0f, 0.1f},
        {"a negative power gives the minimum", -5.0f, 0.1f},
        {"V = 3.0", 3.0f * 3.336f, 3.1f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NEAR(CWQuelle2::MinVolStromSole(3.0f, row.leistungKW, 2.0f, 1000.0f, 4.0f), row.erwartet,
                    1e-6);
    }

    // Glycol 30 % at 0 °C: 1051.3 * 3.76 * 0.278 * 3 = 3296.709; 10000 / that = 3.033 -> 3.1.
    auto q = lade(u"Sonde A");
    // Although TheAntifreezeOfANewRecord reads 0 as the stored density of "Sonde A", the expected
    // 3.1 uses the library glycol's 1051.3 and 3.76. So MinVolStromSole2 does not take the stored
    // density.
    EXPECT_NEAR(q->MinVolStromSole2(3.0f, 10.0f, 0.0f), 3.1f, 1e-6);

    struct Fehler
    {
        const char* name;
        float deltaT;
        float leistung;
        float dichte;
        float spezWaerme;
    };
    // A zero spread, a negative density, zero specific heat and a NaN power each raise 3105 and
    // then 3122, and each throws.
    const Fehler fehler[] = {{"no spread", 0.0f, 5.0f, 1000.0f, 4.0f},
                             {"negative density", 3.0f, 5.0f, -1000.0f, 4.0f},
                             {"no specific heat", 3.0f, 5.0f, 1000.0f, 0.0f},
                             {"a power that is not a number", 3.0f, NAN, 1000.0f, 4.0f}};
    for (const Fehler& f : fehler) {
        SCOPED_TRACE(f.name);
        messages().answer(msg::AnswerOk, 2);
        EXPECT_THROW(CWQuelle2::MinVolStromSole(f.deltaT, f.leistung, 0.0f, f.dichte, f.spezWaerme),
                     platform::UserException);
        erwarteFehler(3105, u"CWQuelle2::MinVolStromSole", 2);
        erwarteFehler(3122, u"WQuelle::MinVolStromSole");
    }
    // Three answers are armed for the record-based call; the last message is 3122 from
    // MinVolStromSole2.
    messages().answer(msg::AnswerOk, 3);
    EXPECT_THROW(q->MinVolStromSole2(0.0f, 10.0f, 0.0f), platform::UserException);
    erwarteFehler(3122, u"WQuelle::MinVolStromSole2");
}

// The section is pi/4 * d_i² times the circuits, doubled for two U-tubes. The flow in m³/h becomes
// m/s, and Re = w * 1000 * d_i / viscosity, with d_i in mm and the glycol viscosity 4.3.
TEST_F(WQuelle2Test, ReynoldsNumber)
{
    auto q = lade(u"Sonde A");
    // d_i 26 mm, 4 probes, two U-tubes each: A = 3.1415925 * 676 * 4 / 4 * 2
    // = 4247.433 mm²; w = (3 / 3600) / 4.247433e-3 = 0.196197 m/s;
    // Re = 0.196197 * 1000 * 26 / 4.3 (glycol 30 % at 0 °C) = 1186.31.
    constexpr float kZweiRohre = 1186.31f;
    struct Row
    {
        const char* name;
        int art;
        int sondenart;
        unsigned int reihe;
        unsigned int kreise;
        float erwartet;
    };
    // Anything that halves the section doubles Re: a single U-tube, probes in series, or a
    // collector without doubling. Zero probes in series counts as one, and zero circuits gives 0
    // rather than a division by zero.
    const Row rows[] = {
        {"probes with two U-tubes", 0, 0, 1, 4, kZweiRohre},
        {"single U-tube: half the section", 0, 2, 1, 4, 2.0f * kZweiRohre},
        {"two probes in series: half the section", 0, 0, 2, 4, 2.0f * kZweiRohre},
        {"no probes in series counts as one", 0, 0, 0, 4, kZweiRohre},
        {"collector: circuits without doubling", 1, 0, 1, 4, 2.0f * kZweiRohre},
        {"kind 6 like a collector", 6, 0, 1, 4, 2.0f * kZweiRohre},
        {"kind 6 without circuits has no flow", 6, 0, 1, 0, 0.0f},
        {"kind 4", 4, 0, 1, 4, 0.0f},
        {"air", 2, 0, 1, 4, 0.0f},
        {"water", 3, 0, 1, 4, 0.0f},
        {"exhaust air", 5, 0, 1, 4, 0.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        q->get(idQuellMediumIdx) = row.art;
        q->get(idSondenart) = row.sondenart;
        q->get(idSondenReihe) = row.reihe;
        q->get(idSoleKreise) = row.kreise;
        // The tolerance 0.05 covers the float rounding in the section and the speed.
        EXPECT_NEAR(q->GetReynolds(), row.erwartet, 0.05f);
    }
}

// BerechneSoleVolumen multiplies 0.0530929 litres per dm by the pipe length and cuts to whole
// litres. For probes with two U-tubes: 100 m * 4 circuits * 4 * 10 = 16000 dm, giving 849.5 and so
// 849. One U-tube gives 8000 dm, so 424.
TEST_F(WQuelle2Test, BrineVolumeAndConcentrate)
{
    struct Row
    {
        const char* name;
        int art;
        unsigned int laenge;
        unsigned int kreise;
        int sondenart;
        bool direkt;
        unsigned int liter;
    };
    // Litres = (d_i/100)² * 0.785398 * pipe length in dm with d_i = 26 mm:
    // 0.0530929 per dm.
    const Row rows[] = {
        {"probes, two U-tubes: 100 m * 4 n * 10", 0, 100, 4, 0, false, 849},
        {"standard probe, one U-tube: 100 m * 2 n * 10", 0, 100, 4, 1, false, 424},
        {"collector: 400 m * 10", 1, 400, 4, 0, false, 212},
        {"kind 6: 100 m * n * 10", 6, 100, 4, 0, false, 212},
        {"kind 4: 2 litres a circuit", 4, 100, 5, 0, false, 10},
        {"air", 2, 100, 4, 0, false, 0},
        {"direct evaporation", 0, 100, 4, 0, true, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Collector and kind 6 both reach 4000 dm, so 212. Kind 4 uses a flat 2 litres per
        // circuit, so 5 circuits give 10. Air and direct evaporation give 0.
        EXPECT_EQ(BerechneSoleVolumen(row.art, 26.0f, row.laenge, row.kreise, row.direkt, row.sondenart),
                  row.liter);
    }
    // 30 % of 849 litres, cut.
    EXPECT_EQ(BerechneKonzentratMenge(0, 26.0f, 100, 4, 30, false, 0), 254u);
    // A zero or NaN inner diameter gives 0 litres rather than NaN cast to an unsigned value.
    EXPECT_EQ(BerechneSoleVolumen(0, 0.0f, 100, 4, false, 0), 0u) << "no pipe";
    EXPECT_EQ(BerechneSoleVolumen(0, NAN, 100, 4, false, 0), 0u);

    auto q = lade(u"Sonde A");
    // "Sonde A" gives the same 849 and 254 as the free functions. With direct evaporation the
    // concentrate is 0.
    EXPECT_EQ(q->GetSoleVolumen(false), 849u);
    EXPECT_EQ(q->GetKonzentratMenge(false), 254u);
    EXPECT_EQ(q->GetKonzentratMenge(true), 0u);
}

// Each row expects either no throw or one message. A non-zero textId is checked by id; a design
// temperature above 12 °C is checked by text. The location is empty except for a kind above 6, and
// the caption always comes from the id passed as the last argument.
TEST_F(WQuelle2Test, DataChecksOnGivenValues)
{
    struct Row
    {
        const char* name;
        bool direkt;
        int art;
        int modus;
        float volStrom;
        float di;
        float da;
        const char16_t* material;
        const char16_t* fsm;
        bool mono;
        bool bi;
        int dimTemp;
        unsigned int textId;
        const char16_t* kontext;
    };
    const char16_t* pe = u"PE_(bib)";
    const char16_t* gl = u"Glikol etylenowy_(bib)";
    // Air passes without antifreeze or material, and direct evaporation needs neither flow nor
    // antifreeze. Flow 0.05 and NaN both fail with 3530, and an inner diameter equal to the outer
    // fails with 3050.
    const Row rows[] = {
        {"a good probe field", false, 0, 2, 3.0f, 26, 32, pe, gl, false, true, -5, 0, u""},
        {"air without antifreeze or material", false, 2, 0, 0.0f, 0, 0, u"", u"", true, false, 0, 0, u""},
        {"water and exhaust air pass", false, 3, 1, 0.0f, 0, 0, u"", u"", false, false, 0, 0, u""},
        {"no operating mode", false, 0, -1, 3.0f, 26, 32, pe, gl, false, false, 0, 3221, u""},
        {"bivalent at 13 °C", false, 2, 2, 3.0f, 26, 32, pe, gl, false, true, 13, 0, u""},
        {"a kind above 6", false, 7, 0, 3.0f, 26, 32, pe, gl, false, false, 0, 3162,
         u"CWQuelle2::DatenOK(...)"},
        {"probe flow 0.05", false, 0, 0, 0.05f, 26, 32, pe, gl, false, false, 0, 3530, u""},
        {"flow that is not a number", false, 1, 0, NAN, 26, 32, pe, gl, false, false, 0, 3530, u""},
        {"direct evaporation needs no flow", true, 1, 0, 0.0f, 26, 32, pe, u"", false, false, 0, 0, u""},
        {"inner diameter below 1", false, 6, 0, 3.0f, 0.5f, 32, pe, gl, false, false, 0, 3348, u""},
        {"inner not below outer", false, 0, 0, 3.0f, 32, 32, pe, gl, false, false, 0, 3050, u""},
        {"no pipe material", false, 0, 0, 3.0f, 26, 32, u"", gl, false, false, 0, 3222, u""},
        {"no antifreeze", false, 1, 0, 3.0f, 26, 32, pe, u"", false, false, 0, 3224, u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // An answer is armed only when a message is expected, so an unexpected dialog in a passing
        // row has no answer waiting.
        const bool fehlschlag = row.textId != 0 || row.dimTemp > 12;
        if (fehlschlag)
            messages().answer(msg::AnswerOk);
        const auto pruefen = [&] {
            CWQuelle2::DatenOK(row.direkt, row.art, row.modus, row.volStrom, row.di, row.da, S(row.material),
                               0, 0, S(row.fsm), row.mono, row.bi, row.dimTemp, 3141);
        };
        if (!fehlschlag) {
            EXPECT_NO_THROW(pruefen());
            continue;
        }
        EXPECT_THROW(pruefen(), platform::UserException);
        // The last record is the message raised by this row's DatenOK call.
        const auto& r = messages().records().back();
        EXPECT_EQ(r.location, row.kontext);
        if (row.textId != 0) {
            EXPECT_EQ(r.textId, row.textId);
        } else {
            // For 13 °C the message carries no id to compare, so the test searches its text for
            // the 12 °C limit.
            EXPECT_NE(r.text.find(u"wynosi 12 °C"), std::u16string::npos) << platform::toUtf8(r.text);
        }
        // The expected caption is loaded from the same resource 3141 that was passed to DatenOK.
        CKVXString caption;
        caption.LoadStringW(3141);
        EXPECT_EQ(r.caption, caption.m_str) << "the caller's caption";
    }
}

// The record's DatenOK checks its own stored values and can also raise a spacing warning for
// collectors. That warning informs only and never throws.
TEST_F(WQuelle2Test, DataCheckOfTheRecord)
{
    auto q = lade(u"Sonde A");
    EXPECT_NO_THROW(q->DatenOK(false, S(u"Testort (PL)"), true));
    // The same flow 0.05 that fails the static check fails here with 3530 and an empty location.
    q->get(idVolStrom) = 0.05f;
    messages().answer(msg::AnswerOk);
    EXPECT_THROW(q->DatenOK(false, S(u"Testort (PL)"), true), platform::UserException);
    erwarteFehler(3530, u"");

    // A collector of 400 m² with 100 m pipe: 4 m spacing against the
    // recommended 0.5157 m of a 32 mm PE pipe (inner 26.5 mm:
    // 26.5 * 26.5 * 78.53981 / 1080 / 100 + 0.005).
    q->get(idVolStrom) = 3.0f;
    // The area divided by the pipe length gives the spacing: 400 / 100 = 4 m. The recommended
    // spacing comes from the 26.5 mm inner diameter: 702.25 * 78.53981 / 1080 / 100 + 0.005 =
    // 0.5157.
    q->get(idQuellMediumIdx) = 1;
    q->get(idWQuelleFlaeche) = 400u;
    q->get(idWQuelleLaenge) = 100u;
    messages().answer(msg::AnswerOk);
    // The warning shows the recommended spacing rounded to 0.5 m and uses the information icon.
    EXPECT_NO_THROW(q->DatenOK(false, S(u"Testort (PL)"), true)) << "a warning only";
    const auto& r = messages().records().back();
    EXPECT_NE(r.text.find(u"Zalecany odstęp: 0.5 m"), std::u16string::npos) << platform::toUtf8(r.text);
    EXPECT_EQ(r.style & msg::IconMask, msg::IconInformation);
    // With messages off, no answer is armed; the call passes, so no dialog is raised.
    EXPECT_NO_THROW(q->DatenOK(false, S(u"Testort (PL)"), false)) << "without messages no warning";

    // 50 m² on 100 m is within 1.4 times the spacing.
    q->get(idWQuelleFlaeche) = 50u;
    // 50 / 100 = 0.5 m is below 1.4 * 0.5157 = 0.72 m, so no warning is shown and no answer is
    // needed.
    EXPECT_NO_THROW(q->DatenOK(false, S(u"Testort (PL)"), true));

    // An uninitialised record fails with 3101 naming DatenOK.
    CWQuelle2 leer;
    messages().answer(msg::AnswerOk);
    EXPECT_THROW(leer.DatenOK(false, S(u"Testort (PL)"), true), platform::UserException);
    erwarteFehler(3101, u"CWQuelle2::DatenOK");
}

// PruefeWPzuQuellMedium accepts a heat pump medium only with matching source kinds. A mismatch
// raises 3124 with an empty location. The skip flag turns the check off (0/5 passes when skipped),
// and medium -1 passes with air.
TEST_F(WQuelle2Test, HeatPumpAgainstSourceKind)
{
    struct Row
    {
        int medium;
        int art;
        bool skip;
        bool passt;
    };
    // Accepted pairs: medium 0 with kinds 0, 1, 4 and 6; medium 3 with 0 and 1; 1 with 2; 2 with
    // 3; 4 with 5.
    const Row rows[] = {{0, 0, false, true},  {0, 1, false, true},  {0, 4, false, true},
                        {0, 6, false, true},  {3, 0, false, true},  {3, 1, false, true},
                        {1, 2, false, true},  {2, 3, false, true},  {4, 5, false, true},
                        {0, 5, false, false}, {3, 4, false, false}, {1, 3, false, false},
                        {0, 2, false, false}, {0, 5, true, true},   {-1, 2, false, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.medium << "/" << row.art << (row.skip ? " skipped" : ""));
        if (row.passt) {
            EXPECT_NO_THROW(PruefeWPzuQuellMedium(row.medium, row.art, row.skip));
            continue;
        }
        // One answer for the single 3124 message per failing pair.
        messages().answer(msg::AnswerOk);
        EXPECT_THROW(PruefeWPzuQuellMedium(row.medium, row.art, row.skip), platform::UserException);
        erwarteFehler(3124, u"");
    }
}

// Returns the depth of the deepest layer whose soil name is not empty; with no named layer it
// returns 0. Gaps do not matter: layer 4 is found although layers 2 and 3 are empty.
TEST_F(WQuelle2Test, DeepestNamedLayer)
{
    EXPECT_EQ(GetMaxSchichtTiefe(S(u"a"), 2, S(u"b"), 10, S(u""), 50, S(u""), 100), 10u);
    EXPECT_EQ(GetMaxSchichtTiefe(S(u"a"), 2, S(u""), 10, S(u""), 50, S(u"d"), 100), 100u);
    EXPECT_EQ(GetMaxSchichtTiefe(S(u""), 2, S(u""), 10, S(u""), 50, S(u""), 100), 0u);
    auto q = lade(u"Sonde A");
    // kDat stores no soils for "Sonde A", so only the default first layer, at depth 2, names a
    // soil.
    EXPECT_EQ(q->GetMaxSchichtTiefe(), 2u) << "only the default first layer names a soil";
}

// SaveAs writes the current values, including unsaved edits, under the new name. The record keeps
// its own name, its changed flag and its stored values.
TEST_F(WQuelle2Test, SaveAsWritesACopyThatSharesNothing)
{
    auto q = lade(u"Sonde A");
    q->get(idWQuelleLaenge) = 120u;
    // 120 is not yet saved under "Sonde A", but it is written to "Sonde B".
    q->SaveAs(S(u"Sonde B"));
    EXPECT_EQ(q->GetName().m_str, u"Sonde A");
    EXPECT_TRUE(q->get(idWQuelleLaenge).changed()) << "the original's edit is still its own, unsaved";
    EXPECT_EQ(m_files->readFromDisk(u"Sonde B", u"WQuelleLänge"), u"120");
    EXPECT_EQ(m_files->readFromDisk(u"Sonde B", u"SoleKreise"), u"4");
    EXPECT_EQ(m_files->readFromDisk(u"Sonde A", u"WQuelleLänge"), u"100");

    auto b = lade(u"Sonde B");
    // The two loads hold separate values: assigning 130 to the original leaves the copy at 120.
    EXPECT_NE(&b->get(idWQuelleLaenge), &q->get(idWQuelleLaenge));
    q->get(idWQuelleLaenge) = 130u;
    EXPECT_EQ(b->get(idWQuelleLaenge).GetUIntVal(), 120u);

    messages().answer(msg::AnswerOk);
    // An empty name raises 3105 without throwing.
    EXPECT_NO_THROW(q->SaveAs(CKVXString()));
    erwarteFehler(3105, u"CWQuelle2::SaveAs");
    CWQuelle2 leer;
    // An uninitialised record writes nothing: QuellMediumIdx is absent under the new name.
    EXPECT_NO_THROW(leer.SaveAs(S(u"Nirgends")));
    EXPECT_EQ(m_files->readFromDisk(u"Nirgends", u"QuellMediumIdx"), u"<missing>");
}

// reset discards the assigned 9 and returns to the stored 4.
TEST_F(WQuelle2Test, ResetGoesBackToTheStoredValues)
{
    auto q = lade(u"Sonde A");
    q->get(idSoleKreise) = 9u;
    q->reset();
    EXPECT_EQ(q->get(idSoleKreise).GetUIntVal(), 4u);
    // set with the third argument 1 writes the value to the store at once.
    q->set(idSoleKreise, CKVXVariant(6u), 1);
    EXPECT_EQ(m_files->readFromDisk(u"Sonde A", u"SoleKreise"), u"6");
}

// SetActiveDimData assigns kind, mode, design temperature and length from the sizing wizard. It is
// refused unless the context is in sizing mode, and the values are assigned without being saved.
TEST_F(WQuelle2Test, TheDimensioningWizardsChoice)
{
    auto q = lade(u"Sonde A");
    messages().answer(msg::AnswerOk);
    // m_kontext.dimensionierung is still false here, so the call fails with 3219.
    EXPECT_THROW(q->SetActiveDimData(m_kontext, 1, 2, -3, 0), platform::UserException);
    erwarteFehler(3219, u"CWQuelle2::SetActiveDimData");

    m_kontext.dimensionierung = true;
    // A probe field takes the given length 90.
    q->SetActiveDimData(m_kontext, 0, 4, -7, 90);
    EXPECT_EQ(q->get(idQuellMediumIdx).GetIntVal(), 0);
    EXPECT_EQ(q->get(idBetrWeiseIdx).GetIntVal(), 4);
    EXPECT_EQ(q->get(idDimPunktTemp).GetIntVal(), -7);
    EXPECT_EQ(q->get(idWQuelleLaenge).GetUIntVal(), 90u);
    // DimPunktTemp is absent from the store, so the values are only held in memory.
    EXPECT_EQ(m_files->readFromDisk(u"Sonde A", u"DimPunktTemp"), u"<missing>") << "assigned, not saved";

    q->SetActiveDimData(m_kontext, 1, 1, 0, 70);
    // For a collector, the passed 70 leaves the length at 90. Kind 6 with depth 0 also keeps it.
    EXPECT_EQ(q->get(idWQuelleLaenge).GetUIntVal(), 90u) << "a collector keeps its length";
    q->SetActiveDimData(m_kontext, 6, 1, 0, 0);
    EXPECT_EQ(q->get(idWQuelleLaenge).GetUIntVal(), 90u) << "depth 0 keeps it";

    messages().answer(msg::AnswerOk);
    // Kind 7 fails with 3162, but the kind stays 6 from the call before, so nothing of the
    // rejected call is assigned.
    EXPECT_THROW(q->SetActiveDimData(m_kontext, 7, 1, 0, 50), platform::UserException);
    erwarteFehler(3162, u"CWQuelle2::SetActiveDimData");
    EXPECT_EQ(q->get(idQuellMediumIdx).GetIntVal(), 6);

    CWQuelle2 leer;
    messages().answer(msg::AnswerOk);
    EXPECT_THROW(leer.SetActiveDimData(m_kontext, 0, 1, 0, 50), platform::UserException);
    erwarteFehler(3101, u"CWQuelle2::SetActiveDimData");
}

// GetWQuelleReportDaten returns the text "brak zastosowania" for a value that does not apply to
// the current kind, mode or direct-evaporation flag. Otherwise it returns the value, computed or
// stored.
TEST_F(WQuelle2Test, ReportValues)
{
    auto q = lade(u"Sonde A");
    const std::u16string nichtZutreffend = u"brak zastosowania";
    struct Row
    {
        const char* name;
        int art;
        int modus;
        std::uint16_t id;
        bool direkt;
        bool zutreffend;
    };
    // Each row sets kind and mode, then checks only whether the not-applicable text came back.
    const Row rows[] = {
        {"soil of probes", 0, 2, 262, false, true},
        {"soil of air", 2, 2, 262, false, false},
        {"spacing of a collector", 1, 2, 267, false, true},
        {"spacing of probes", 0, 2, 267, false, false},
        {"area of kind 4", 4, 2, 270, false, true},
        {"length of kind 4", 4, 2, 271, false, false},
        {"length of kind 6", 6, 2, 271, false, true},
        {"earth-air of air", 2, 2, 279, false, true},
        {"earth-air of water", 3, 2, 279, false, false},
        {"water temperature", 3, 2, 281, false, true},
        {"water temperature of air", 2, 2, 281, false, false},
        {"brine flow", 1, 2, 287, false, true},
        {"brine flow, direct evaporation", 1, 2, 287, true, false},
        {"flow of a well's pump", 3, 2, 287, false, true},
        {"flow of air", 2, 2, 287, false, false},
        {"antifreeze of a well", 3, 2, 289, false, false},
        {"second generator, monovalent", 0, 1, 296, false, false},
        {"probes in series of a collector", 1, 2, 297, false, false},
        {"probe kind of probes", 0, 2, 318, false, true},
        {"Reynolds of water", 3, 2, 312, false, false},
        {"operating mode of air", 2, 2, 283, false, true},
    };
    // Only the earth-air plug-in is loaded.
    FakePlugins plugins;
    // Only the earth-air plug-in is on, so the earth-air value applies to air.
    plugins.solar = false;
    plugins.pv = false;
    plugins.erdluft = true;
    installiere(plugins);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        q->get(idQuellMediumIdx) = row.art;
        q->get(idBetrWeiseIdx) = row.modus;
        CKVXVariant wert;
        q->GetWQuelleReportDaten(static_cast<TOrbentaDatenID>(row.id), wert, row.direkt);
        EXPECT_EQ(wert.IsString() && wert.GetStringVal().m_str == nichtZutreffend, !row.zutreffend);
    }
    // With no plug-in services, the earth-air value does not apply even to air.
    const CSetzePluginDienste keinePlugins(nullptr);
    q->get(idQuellMediumIdx) = 2;
    CKVXVariant wert;
    q->GetWQuelleReportDaten(idErdluftAbs, wert, false);
    EXPECT_EQ(wert.GetStringVal().m_str, nichtZutreffend) << "without the earth-air plug-in";

    // The second generator by mode: bivalent names it, mono-energetic is the heater.
    CResManager::setEntry(3511, S(u"Olej"));
    // In bivalent modes the second generator is named from its index: resource 3511 is set to
    // "Olej" for index 1, and index 4 gives the option value "Pellet". The mono-energetic modes 0
    // and 7 report the electric heater whatever the index.
    struct Generator
    {
        int modus;
        int art;
        const char16_t* text;
    };
    // Mode 7 is mono-energetic, like mode 0, so the index 1 there is ignored.
    const Generator generatoren[] = {
        {2, 1, u"Olej"}, {4, 4, u"Pellet"}, {0, 1, u"Grzałka elektryczna"}, {7, 1, u"Grzałka elektryczna"}};
    q->get(idQuellMediumIdx) = 0;
    for (const Generator& g : generatoren) {
        SCOPED_TRACE(g.modus);
        q->get(idBetrWeiseIdx) = g.modus;
        q->get(idZweiterETIdx) = g.art;
        CKVXVariant name;
        q->GetWQuelleReportDaten(idZweiterETIdx, name, false);
        EXPECT_EQ(name.GetStringVal().m_str, g.text);
    }

    // Values: the recomputed soil, the Reynolds number, a stored value.
    q->get(idBetrWeiseIdx) = 2;
    // The soil value is recomputed from QES 60, giving 2.7 as in SoilValuesFromGivenExtraction.
    CKVXVariant lambda;
    q->GetWQuelleReportDaten(idWaermeleitzahl, lambda, false);
    EXPECT_NEAR(lambda.GetFloatVal(), 2.7f, 1e-6);
    CKVXVariant reynolds;
    // The report returns the Reynolds number as a float, equal to the first row of ReynoldsNumber
    // because kind, probe kind and circuits are back at the "Sonde A" values.
    q->GetWQuelleReportDaten(static_cast<TOrbentaDatenID>(312), reynolds, false);
    EXPECT_TRUE(reynolds.IsFloat());
    EXPECT_NEAR(reynolds.GetFloatVal(), 1186.31f, 0.05f);
    CKVXVariant kreise;
    q->GetWQuelleReportDaten(idSoleKreise, kreise, false);
    EXPECT_EQ(kreise.GetUIntVal(), 4u);

    // An id the record does not hold ends silently.
    CKVXVariant fremd;
    // The message count is taken before the call so the test can show that an unknown id throws
    // without adding a message.
    const std::size_t vorher = messages().records().size();
    EXPECT_THROW(q->GetWQuelleReportDaten(static_cast<TOrbentaDatenID>(999), fremd, false),
                 platform::UserException);
    EXPECT_EQ(messages().records().size(), vorher);

    CWQuelle2 leer;
    messages().answer(msg::AnswerOk);
    EXPECT_THROW(leer.GetWQuelleReportDaten(idSoleKreise, fremd, false), platform::UserException);
    erwarteFehler(3101, u"CWQuelle2::GetWQuelleReportDaten()");
}

// Stored values that are missing, empty or out of range: every derived value
// is a number or the documented error, never NaN or a crash.
TEST_F(WQuelle2Test, BrokenRecords)
{
    // Each row writes a broken record and loads it. Every derived value is then either finite or a
    // UserException.
    struct Row
    {
        const char* name;
        const char16_t* eintraege;
    };
    // The entries include non-numeric, zero, negative, maximum unsigned and out-of-range values,
    // and empty text.
    const Row rows[] = {
        {"kind that is not a number", u"QuellMediumIdx=abc\n"},
        {"no circuits", u"QuellMediumIdx=0\nSoleKreise=0\n"},
        {"no inner diameter", u"QuellMediumIdx=1\nRohrInnen=0\n"},
        {"negative flow", u"QuellMediumIdx=0\nVolStrom=-3\n"},
        {"no probe length", u"QuellMediumIdx=0\nWQuelleLänge=0\n"},
        {"huge counts", u"QuellMediumIdx=6\nSoleKreise=4294967295\nWQuelleLänge=4294967295\n"},
        {"probe kind out of range", u"QuellMediumIdx=0\nSondenart=99\nSondenReihe=0\n"},
        {"kind out of range", u"QuellMediumIdx=42\n"},
        {"moisture out of range", u"QuellMediumIdx=0\nAbsLageBodenIdx=9\n"},
        {"empty text values", u"FSMittel=\nAbsMaterial=\nQuellenTemps=\nUserQuellTemp=1\n"},
    };
    int nummer = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::u16string name = u"Kaputt " + std::u16string(1, static_cast<char16_t>(u'A' + nummer++));
        std::u16string eintraege = row.eintraege;
        // Splits the entry text at each '\n'. Every row ends with '\n', so each line is written.
        // The remaining text is cut at the front, so find always starts from position 0.
        for (std::size_t pos = 0; (pos = eintraege.find(u'\n')) != std::u16string::npos;) {
            const std::u16string zeile = eintraege.substr(0, pos);
            eintraege.erase(0, pos + 1);
            const std::size_t gleich = zeile.find(u'=');
            // The key is the text before '=' and the value the text after it. Every entry contains
            // '='.
            IGlobal::WriteIniString(S(name), S(zeile.substr(0, gleich)), S(zeile.substr(gleich + 1)), 0);
        }
        // Every dialog gets its default answer, however many messages a broken record raises.
        messages().answerAllWithDefault();
        std::unique_ptr<CWQuelle2> q;
        ASSERT_NO_THROW(q = lade(name));
        // A result counts as good if it is finite or the call throws a UserException. NaN,
        // infinity or any other exception fails.
        const auto endlich = [](auto f) {
            try {
                const double w = f();
                return std::isfinite(w);
            } catch (const platform::UserException&) {
                return true;
            }
        };
        EXPECT_TRUE(endlich([&] { return q->GetReynolds(); }));
        EXPECT_TRUE(endlich([&] { return q->GetLatentWaerme(); }));
        EXPECT_TRUE(endlich([&] { return q->MinVolStromSole2(3.0f, 8.0f, 0.0f); }));
        EXPECT_TRUE(endlich([&] { return static_cast<double>(q->GetSoleVolumen(false)); }));
        EXPECT_TRUE(endlich([&] { return q->get(idWaermeleitzahl).GetFloatVal(); }));
        EXPECT_TRUE(endlich([&] {
            float t = 0.0f;
            // t starts at 0, so a call that throws before writing still leaves a finite value. The
            // lambda, however, returns true on the exception.
            q->SoleTemperatur(0, 2.0f, 8.0f, 3.0f, false, t);
            return t;
        }));
        EXPECT_TRUE(endlich([&] {
            const float null[12] = {};
            const float tu[12] = {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
            const float last[12] = {900, 900, 900, 0, 0, 0, 0, 0, 0, 600, 800, 900};
            float t = 0.0f;
            // The input arrays hold twelve entries each. A zero load in the middle months and a
            // non-zero load in the outer months drive both branches.
            q->QuellenTemperatur(0, last, null, tu, null, tu, 3.0f, 8.0f, t);
            return t;
        }));
        // Clears the records and answers before the next row, so messages from one broken record
        // do not reach the next.
        messages().reset();
    }
}

// Saved through the data provider, read back by a fresh process: the same values.
TEST_F(WQuelle2Test, ASavedSourceReadsBackInANewProcess)
{
    // "Rundreise" is not in kDat. It loads as a new record, and every value in the list is then
    // assigned to it.
    auto q = lade(u"Rundreise");
    struct Wert
    {
        TOrbentaDatenID id;
        CKVXVariant wert;
    };
    // Each value has the variant type that the record stores, because the child compares types
    // before values. Floats such as 32.6 and 0.38 are compared within 1e-5.
    const Wert werte[] = {
        {idQuellMediumIdx, CKVXVariant(1)},
        {idQIG, CKVXVariant(1)},
        {idWQuelleAbstand, CKVXVariant(0.75f)},
        {idRohrAussen, CKVXVariant(40.0f)},
        {idRohrInnen, CKVXVariant(32.6f)},
        {idWQuelleFlaeche, CKVXVariant(250u)},
        {idWQuelleLaenge, CKVXVariant(333u)},
        {idAbsMaterial, CKVXVariant(S(u"PE_(bib)"))},
        {idQES, CKVXVariant(44u)},
        {idQEF, CKVXVariant(31u)},
        {idAbsLageBodenIdx, CKVXVariant(2)},
        {idAbsRichtungIdx, CKVXVariant(1)},
        {idWQuelleOrt, CKVXVariant(S(u"Grunt Test"))},
        {idErdluftAbs, CKVXVariant(true)},
        {idSoleKreise, CKVXVariant(3u)},
        {idWasserTemp, CKVXVariant(12u)},
        {idUserQuellTemp, CKVXVariant(true)},
        {idBetrWeiseIdx, CKVXVariant(6)},
        {idDimPunktTemp, CKVXVariant(-9)},
        {idQuellenTemps, CKVXVariant(S(u"1.0#2.0#3.0#4.0#5.0#6.0#7.0#8.0#9.0#10.0#11.0#12.0#"))},
        {idVolStrom, CKVXVariant(2.4f)},
        {idFSMittel, CKVXVariant(S(u"Etanol_(bib)"))},
        {idFSMDichte, CKVXVariant(970.5f)},
        {idFSMKonz, CKVXVariant(25u)},
        {idFSMViskos, CKVXVariant(1.73f)},
        {idFSMWaermeLF, CKVXVariant(0.41f)},
        {idFSMSpezW, CKVXVariant(3.735f)},
        {idZweiterETIdx, CKVXVariant(4)},
        {idSondenReihe, CKVXVariant(2u)},
        {idSondentemp, CKVXVariant(9.5f)},
        {idQTiefe1, CKVXVariant(3u)},
        {idQTiefe2, CKVXVariant(12u)},
        {idQTiefe3, CKVXVariant(40u)},
        {idQTiefe4, CKVXVariant(90u)},
        {idBoden1, CKVXVariant(S(u"Piasek_(bib)"))},
        {idBoden2, CKVXVariant(S(u"Żwir_(bib)"))},
        {idBoden3, CKVXVariant(S(u""))},
        {idBoden4, CKVXVariant(S(u"Piasek_(bib)"))},
        {idZwkWt, CKVXVariant(true)},
        {idSondenart, CKVXVariant(2)},
        {idWaermeleitAbs, CKVXVariant(0.38f)},
    };
    for (const Wert& w : werte)
        q->get(w.id) = w.wert;
    // SaveDaten writes all values before the fork, so the child reads them from the store rather
    // than from shared memory.
    q->SaveDaten();

    // The child inherits the parent's memory. It reopens the files with oeffneNeuImKind and fills
    // a new record through the data provider, so it reads only what was saved.
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    // The child ends with _exit, so the forked test framework does not run its handlers or report
    // a second time. The exit status carries the count of differing values, capped at 100 to stay
    // below the 8-bit limit. A status of 102 means an exception, and stderr names each differing
    // id.
    if (kind == 0) {
        int abweichungen = 0;
        try {
            oeffneNeuImKind(m_files->userDatabasePath(), m_files->libraryPath());
            CWQuelle2 neu;
            CKVXdatenProvider::get().fill(neu, S(u"Rundreise"));
            for (const Wert& w : werte) {
                const CKVXVariant& gelesen = neu.get(w.id);
                // Values equal only if their types match. Floats use a tolerance, since text
                // storage may round them.
                const bool gleich =
                    gelesen.GetKVXType() == w.wert.GetKVXType() &&
                    (gelesen.IsFloat() ? std::fabs(gelesen.GetFloatVal() - w.wert.GetFloatVal()) < 1e-5f
                                       : gelesen == w.wert);
                if (!gleich) {
                    std::fprintf(stderr, "value %d differs\n", static_cast<int>(w.id));
                    ++abweichungen;
                }
            }
            float t[12];
            neu.GetUserQuellTemps(t);
            if (std::fabs(t[11] - 12.0f) > 1e-6f)
                ++abweichungen;
        } catch (...) {
            ::_exit(102);
        }
        ::_exit(abweichungen > 100 ? 100 : abweichungen);
    }
    // Waits for that child only. A signal or abnormal end fails WIFEXITED before the status is
    // read.
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "values that differ in the new process (101/102: set-up failed)";
}

} // namespace

} // namespace WQuelle2_test
