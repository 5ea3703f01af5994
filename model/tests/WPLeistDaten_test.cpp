// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/WPLeistDaten.h"
#include "model_testing.h"
#include "platform/os/text.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace WPLeistDaten_test {

namespace {

CKVXString kodiert(std::u16string_view klartext)
{
    return CKVXString::EnCode(CKVXString(klartext));
}

// The twelve fields in declaration order, for tables of expected rows.
struct Felder
{
    // Felder lists the fields with the step before the two COPs, but the twelve-value constructor
    // takes both COPs before the step, so zeileAus and every expected table depend on this member
    // order.
    float quellTemp, heiz35, heiz2, el35, el2, kaelte35, kaelte2, vorlauf2, maxVorlauf, stufe, cop35, cop2;
};

// Reads all twelve values through the getters into a Felder, in the same order as its members, so
// two rows can be compared as tables.
Felder felder(const CWPLeistDaten& z)
{
    return {z.GetQuellTemp(),       z.GetHeizLeistung35(),  z.GetHeizLeistung2(),
            z.GetElLeistung35(),    z.GetElLeistung2(),     z.GetKaelteLeistung35(),
            z.GetKaelteLeistung2(), z.GetVorlaufTemp2(),    z.GetMaxVorlaufTemp(),
            z.GetStufe(),           z.GetLeistungszahl35(), z.GetLeistungszahl2()};
}

// Compares every field of the row with the expected table and tags each failure with the field's
// name, so a failing case points at the exact value.
void erwarteFelder(const CWPLeistDaten& z, const Felder& soll)
{
    const Felder ist = felder(z);
    // The twelve float members are walked as one run starting at quellTemp, so the loop index
    // follows the member order of Felder and of the namen table below.
    const float* a = &ist.quellTemp;
    const float* b = &soll.quellTemp;
    static const char* const namen[] = {"quellTemp", "heiz35",   "heiz2", "el35",  "el2",   "kaelte35",
                                        "kaelte2",   "vorlauf2", "maxVL", "stufe", "cop35", "cop2"};
    // Each field must also be finite; this catches a NaN or an infinity directly, rather than only
    // through a failed distance check.
    for (int i = 0; i < 12; ++i) {
        EXPECT_TRUE(std::isfinite(a[i])) << namen[i];
        // The stored text carries three decimals: 0.0005 is half its last digit.
        EXPECT_NEAR(a[i], b[i], 0.0005) << namen[i];
    }
}

// A row of a brine/water unit, complete for every medium type.
CWPLeistDaten volleZeile()
{
    // The arguments are source temperature, heating 35 and 2, electric 35 and 2, source 35 and 2,
    // second flow temperature, maximum flow temperature, COP 35, COP 2 and step. So the step here
    // is 2, and 6 / 1.5 = 4 and 5 / 2 = 2.5 match the COPs. The source powers are 6 - 0.96 x 1.5 =
    // 4.56 and 5 - 0.96 x 2 = 3.08.
    return CWPLeistDaten(-5.0f, 6.0f, 5.0f, 1.5f, 2.0f, 4.56f, 3.08f, 55.0f, 58.0f, 4.0f, 2.5f, 2.0f);
}

TEST(WPLeistDaten, ConstructorsKeepTheFieldOrder)
{
    // A default-constructed row holds zero in every field.
    const CWPLeistDaten leer;
    erwarteFelder(leer, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});

    // The twelve-value constructor takes the COPs after the maximum flow
    // temperature and the step last.
    const CWPLeistDaten z = volleZeile();
    erwarteFelder(z, {-5.0f, 6.0f, 5.0f, 1.5f, 2.0f, 4.56f, 3.08f, 55.0f, 58.0f, 2.0f, 4.0f, 2.5f});
    // The copy constructor must reproduce every field of the source row.
    const CWPLeistDaten kopie(z);
    erwarteFelder(kopie, felder(z));
    // The free functions GetLeistungszahl35 and GetLeistungszahl2, taking a row, give the same
    // COPs as the member getters.
    EXPECT_FLOAT_EQ(GetLeistungszahl35(z), 4.0f);
    EXPECT_FLOAT_EQ(GetLeistungszahl2(z), 2.5f);

    // Assignment copies the row, and the two setters then change only the copy; the last check
    // shows that the source row still has 55.
    CWPLeistDaten geaendert = z;
    geaendert.SetVorlaufTemp2(45.0f);
    geaendert.SetMaxVorlaufTemp(60.0f);
    EXPECT_FLOAT_EQ(geaendert.GetVorlaufTemp2(), 45.0f);
    EXPECT_FLOAT_EQ(geaendert.GetMaxVorlaufTemp(), 60.0f);
    EXPECT_FLOAT_EQ(z.GetVorlaufTemp2(), 55.0f) << "the copy is independent";
}

TEST(WPLeistDaten, StoredTextIsTheFieldsInStoredOrderScrambled)
{
    // GetDatenString writes the stored text into an out parameter; it does not return it.
    CKVXString gespeichert;
    volleZeile().GetDatenString(gespeichert);
    // DeCode undoes the scrambling; m_str holds the resulting UTF-16 text.
    const std::u16string klar = CKVXString::DeCode(gespeichert).m_str;
    // COPs with three decimals first, the temperatures and the step as whole numbers.
    EXPECT_EQ(klar, u"4.000/2.500/-5/6.000/5.000/1.500/2.000/4.560/3.080/55/58/2/");
    // A library line has the form "LeistDaten0=..." inside a section. The stored value must
    // therefore differ from its plain text and hold no newline, no '=' and no '[', since these
    // would end the value or be read as a key or a section.
    EXPECT_NE(gespeichert.m_str, klar) << "the stored form is scrambled";
    for (char16_t c : gespeichert.m_str) {
        EXPECT_NE(c, u'\n');
        EXPECT_NE(c, u'=');
        EXPECT_NE(c, u'[');
    }

    // Reading the stored text back gives the row's fields within the three-decimal tolerance.
    const CWPLeistDaten gelesen(gespeichert);
    erwarteFelder(gelesen, felder(volleZeile()));
}

TEST(WPLeistDaten, RowAsTheLibraryFileHoldsIt)
{
    // The line of a brine unit's section, scrambled by hand from
    // "4.000/2.500/-5/6.000/5.000/1.500/2.000/4.560/3.080/55/58/2/".
    const std::u16string_view zeile =
        u"LeistDaten0="
        u"\u0147\u0160\u0132\u018D\u0173\u0153\u019A\u013D\u0147\u0163\u0137\u0187\u0179\u0155\u0198\u013B"
        u"\u0146\u0166\u0137\u0189\u0171\u0155\u0199\u013E\u0148\u0166\u0130\u0189\u0172\u0155\u019C\u013E"
        u"\u0145\u0161\u0131\u0189\u0177\u015A\u0198\u013E\u0146\u0161\u0135\u0189\u0171\u015B\u0199\u013E"
        u"\u014C\u0160\u0137\u0191\u0172\u0155\u019C\u0146\u0146\u0166\u0131";
    // Everything after the first '=' is the stored value; the key before it is dropped.
    const CKVXString gespeichert(zeile.substr(zeile.find(u'=') + 1));

    // Reading the library's text gives the fields of volleZeile, with the step 2 placed before the
    // COPs 4 and 2.5 in Felder order.
    erwarteFelder(CWPLeistDaten(gespeichert),
                  {-5.0f, 6.0f, 5.0f, 1.5f, 2.0f, 4.56f, 3.08f, 55.0f, 58.0f, 2.0f, 4.0f, 2.5f});
    CKVXString geschrieben;
    volleZeile().GetDatenString(geschrieben);
    // Writing volleZeile must reproduce the library text character for character, so the
    // scrambling gives the same output for the same row and the two texts can stand for each
    // other.
    EXPECT_EQ(geschrieben.m_str, gespeichert.m_str);
}

TEST(WPLeistDaten, StoredFormRoundsTemperaturesAndStepToWholeNumbers)
{
    // The inputs are chosen to round: source -2.4 becomes -2, flow 54.6 becomes 55, maximum flow
    // 57.5 becomes 58, and the step 1.5 (the last argument) becomes 2.
    const CWPLeistDaten z(-2.4f, 6.0f, 5.0f, 1.5f, 2.0f, 4.56f, 3.08f, 54.6f, 57.5f, 4.0f, 2.5f, 1.5f);
    CKVXString gespeichert;
    z.GetDatenString(gespeichert);
    const CWPLeistDaten gelesen(gespeichert);
    // "%.0f" rounds half to even on the C library's binary value: 57.5 gives 58
    // and 1.5 gives 2.
    EXPECT_FLOAT_EQ(gelesen.GetQuellTemp(), -2.0f);
    EXPECT_FLOAT_EQ(gelesen.GetVorlaufTemp2(), 55.0f);
    EXPECT_FLOAT_EQ(gelesen.GetMaxVorlaufTemp(), 58.0f);
    EXPECT_FLOAT_EQ(gelesen.GetStufe(), 2.0f);
}

TEST(WPLeistDaten, ParsingStoredTexts)
{
    // Each case names a plain text, which kodiert scrambles, and the fields a reader must then
    // produce.
    struct Fall
    {
        const char* name;
        std::u16string_view klartext;
        Felder soll;
    };
    // The cases show the reader's rules. A text with at most ten separators is read as if its two
    // COPs were missing. A COP read as 0 or below 0.1 is recomputed as heating divided by electric
    // power when that power is set. Anything that is no finite decimal number reads as 0.
    const Fall faelle[] = {
        {"twelve numbers",
         u"4.000/2.500/-5/6.000/5.000/1.500/2.000/4.560/3.080/55/58/2/",
         {-5, 6, 5, 1.5f, 2, 4.56f, 3.08f, 55, 58, 2, 4, 2.5f}},
        // Ten numbers: the COPs were not stored; 6 / 1.5 = 4 and 5 / 2 = 2.5.
        {"ten numbers get their COPs",
         u"-5/6.000/5.000/1.500/2.000/4.560/3.080/55/58/2/",
         {-5, 6, 5, 1.5f, 2, 4.56f, 3.08f, 55, 58, 2, 4, 2.5f}},
        {"eleven numbers have step 0",
         u"4.0/2.5/-5/6/5/1.5/2/4.56/3.08/55/58/",
         {-5, 6, 5, 1.5f, 2, 4.56f, 3.08f, 55, 58, 0, 4, 2.5f}},
        {"text after the last separator is ignored",
         u"4.0/2.5/-5/6/5/1.5/2/4.56/3.08/55/58/2/77",
         {-5, 6, 5, 1.5f, 2, 4.56f, 3.08f, 55, 58, 2, 4, 2.5f}},
        {"a small COP is recomputed",
         u"0.05/0/-5/6/5/1.5/2/4.56/3.08/55/58/2/",
         {-5, 6, 5, 1.5f, 2, 4.56f, 3.08f, 55, 58, 2, 4, 2.5f}},
        {"no electric power leaves the COPs 0",
         u"0/0/-5/6/5/0/0/4.56/3.08/55/58/2/",
         {-5, 6, 5, 0, 0, 4.56f, 3.08f, 55, 58, 2, 0, 0}},
        {"empty text", u"", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // Two separators only: "0.0/0.0/" goes in front, the words read as 0.
        {"words", u"abc/x/", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // "nan", "inf" and 1e39 (beyond float) read as 0; the COPs are then
        // computed: 0 / 1.5 and 5 / 2.
        {"numbers a float cannot hold",
         u"nan/inf/-5/1e39/5/1.5/2/4.56/3.08/55/58/1/",
         {-5, 0, 5, 1.5f, 2, 4.56f, 3.08f, 55, 58, 1, 0, 2.5f}},
        {"no hexadecimal: the COP is computed",
         u"0x10/0/-5/6/5/1.5/2/4.56/3.08/55/58/2/",
         {-5, 6, 5, 1.5f, 2, 4.56f, 3.08f, 55, 58, 2, 4, 2.5f}},
        {"blanks before a number",
         u" 4/ 2.5/ -5/6/5/1.5/2/4.56/3.08/55/58/2/",
         {-5, 6, 5, 1.5f, 2, 4.56f, 3.08f, 55, 58, 2, 4, 2.5f}},
        // Two separators: read from the source temperature on; the rest stays 0.
        {"missing fields stay 0", u"-5/6/", {-5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    // Each case gets its own trace, so a failure names the case.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The text is scrambled first because the constructor is given the stored form, as it
        // would be when read from a library file.
        erwarteFelder(CWPLeistDaten(kodiert(f.klartext)), f.soll);
    }
}

TEST(WPLeistDaten, AShortTextOfMoreThanTenSeparatorsIsNotShifted)
{
    // Four numbers, but eleven separators (empty fields): no "0.0/0.0/" in front.
    const CWPLeistDaten z(kodiert(std::u16string(u"3/2/-5/6/") + std::u16string(7, u'/')));
    EXPECT_FLOAT_EQ(z.GetLeistungszahl35(), 3.0f);
    EXPECT_FLOAT_EQ(z.GetLeistungszahl2(), 2.0f);
    EXPECT_FLOAT_EQ(z.GetQuellTemp(), -5.0f);
    EXPECT_FLOAT_EQ(z.GetHeizLeistung35(), 6.0f);
}

TEST(WPLeistDaten, ValidityDependsOnMediumTypeAndSpeedMode)
{
    struct Fall
    {
        const char* name;
        // The row checked against each medium type and both speed modes.
        CWPLeistDaten zeile;
        // Valid for medium types 0 to 5, fixed-speed.
        std::array<bool, 6> festSoll;
        // Expected validity in inverter mode, checked for medium type 0 only.
        bool inverterSoll0;
    };
    // With both source powers 0, the row is valid only for types 1 and 4. Without heating outputs,
    // or with a NaN heating output, it is valid only for type 5. A step of 0 fails only in
    // inverter mode. A second flow temperature of 0, a COP of 0.01 or a negative electric power
    // fail for every type.
    const Fall faelle[] = {
        {"complete row", volleZeile(), {true, true, true, true, true, true}, true},
        {"without source powers",
         CWPLeistDaten(-5, 6, 5, 1.5f, 2, 0, 0, 55, 58, 4, 2.5f, 1),
         {false, true, false, false, true, false},
         false},
        {"without heating outputs",
         CWPLeistDaten(-5, 0, 0, 1.5f, 2, 4.56f, 3.08f, 55, 58, 4, 2.5f, 1),
         {false, false, false, false, false, true},
         false},
        {"without step",
         CWPLeistDaten(-5, 6, 5, 1.5f, 2, 4.56f, 3.08f, 55, 58, 4, 2.5f, 0),
         {true, true, true, true, true, true},
         false},
        {"second flow temperature 0",
         CWPLeistDaten(-5, 6, 5, 1.5f, 2, 4.56f, 3.08f, 0, 58, 4, 2.5f, 1),
         {false, false, false, false, false, false},
         false},
        {"COP at the limit 0.01",
         CWPLeistDaten(-5, 6, 5, 1.5f, 2, 4.56f, 3.08f, 55, 58, 0.01f, 2.5f, 1),
         {false, false, false, false, false, false},
         false},
        {"negative electric power",
         CWPLeistDaten(-5, 6, 5, -1.5f, 2, 4.56f, 3.08f, 55, 58, 4, 2.5f, 1),
         {false, false, false, false, false, false},
         false},
        {"no number",
         CWPLeistDaten(-5, NAN, 5, 1.5f, 2, 4.56f, 3.08f, 55, 58, 4, 2.5f, 1),
         {false, false, false, false, false, true},
         false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Fixed-speed validity is checked for each of the six medium types 0 to 5.
        for (int typ = 0; typ < 6; ++typ)
            EXPECT_EQ(f.zeile.IstGueltig(false, typ), f.festSoll[static_cast<std::size_t>(typ)])
                << "medium " << typ;
        EXPECT_EQ(f.zeile.IstGueltig(true, 0), f.inverterSoll0);
        // The step of 0 in some rows does not change the answer of PruefeVollstaendigkeit.
        EXPECT_TRUE(f.zeile.PruefeVollstaendigkeit(0, false)) << "the completeness check always answers true";
    }
}

TEST(WPLeistDaten, ErgaenzeWerteCompletesTheMissingValues)
{
    struct Fall
    {
        const char* name;
        // Medium type passed to ErgaenzeWerte: 0 brine, 1 air and 3 direct evaporation in these
        // cases.
        int medienTyp;
        CWPLeistDaten zeile;
        bool ergebnis;
        Felder soll;
    };
    // The call returns true where the row ends with both COPs set and false where they stay 0.
    // Deriving only the electric powers from heating and source leaves the COPs 0 for a later
    // call.
    const Fall faelle[] = {
        // Heating 35 = COP 4 x 1.5 kW = 6; source 35 = 6 - 0.96 x 1.5 = 4.56.
        {"brine: heating and source from COP and electric power",
         0,
         CWPLeistDaten(-5, 0, 5, 1.5f, 2, 0, 3.08f, 55, 58, 4, 2.5f, 0),
         true,
         {-5, 6, 5, 1.5f, 2, 4.56f, 3.08f, 55, 58, 0, 4, 2.5f}},
        // 0.96 x 2 + (3 / 0.96 - 1) x 0.96 x 2 = 1.92 + 4.08 = 6; source 6 - 1.92 = 4.08.
        {"air: heating from the COP, source always recomputed",
         1,
         CWPLeistDaten(2, 0, 5, 2, 2, 9, 3, 55, 58, 3, 2.5f, 0),
         true,
         {2, 6, 5, 2, 2, 4.08f, 3, 55, 58, 0, 3, 2.5f}},
        // Direct evaporation, c = 1: heating 35 = 2 + 6 = 8, COP 35 = 8 / 2 = 4.
        {"direct evaporation: heating from source and electric power",
         3,
         CWPLeistDaten(-1, 0, 5, 2, 2, 6, 3.08f, 55, 58, 0, 2.5f, 0),
         true,
         {-1, 8, 5, 2, 2, 6, 3.08f, 55, 58, 0, 4, 2.5f}},
        // Electric 35 = (8 - 6.08) / 0.96 = 2 and electric 2 = (7 - 5.08) / 0.96 = 2;
        // the COPs need a second pass.
        {"brine: electric power from heating and source",
         0,
         CWPLeistDaten(-5, 8, 7, 0, 0, 6.08f, 5.08f, 55, 58, 0, 0, 0),
         false,
         {-5, 8, 7, 2, 2, 6.08f, 5.08f, 55, 58, 0, 0, 0}},
        {"nothing to complete from",
         0,
         CWPLeistDaten(-5, 0, 0, 0, 0, 0, 0, 55, 58, 0, 0, 0),
         false,
         {-5, 0, 0, 0, 0, 0, 0, 55, 58, 0, 0, 0}},
        {"a valid row stays as it is", 0, volleZeile(), true, felder(volleZeile())},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A modifiable copy, because ErgaenzeWerte changes the row and the case table is const.
        CWPLeistDaten z = f.zeile;
        EXPECT_EQ(z.ErgaenzeWerte(f.medienTyp, false), f.ergebnis);
        erwarteFelder(z, f.soll);
    }

    // The second pass turns heating and electric power into COPs: 8 / 2 = 4 and 7 / 2 = 3.5.
    CWPLeistDaten z(-5, 8, 7, 0, 0, 6.08f, 5.08f, 55, 58, 0, 0, 0);
    z.ErgaenzeWerte(0, false);
    // With heating and electric power now set, the second call derives both COPs and returns true.
    EXPECT_TRUE(z.ErgaenzeWerte(0, false));
    EXPECT_NEAR(z.GetLeistungszahl35(), 4.0f, 1e-5); // exact up to float rounding
    EXPECT_NEAR(z.GetLeistungszahl2(), 3.5f, 1e-5);
}

TEST(WPLeistDaten, ACompletionBeyondAFloatIsWrongData)
{
    struct Fall
    {
        const char* name;
        int medienTyp;
        CWPLeistDaten zeile;
    };
    // Each row makes a product or a quotient exceed the float range, or holds a NaN. ErgaenzeWerte
    // must then report error 3105 under its own function name.
    const Fall faelle[] = {
        // 1e38 x 5 kW: heating and source output beyond a float.
        {"COP 1e38 with 5 kW", 0, CWPLeistDaten(-5, 0, 5, 5, 2, 0, 3.08f, 55, 58, 1e38f, 2.5f, 0)},
        {"air: COP 1e38 with 5 kW", 1, CWPLeistDaten(2, 0, 5, 5, 2, 0, 3, 55, 58, 1e38f, 2.5f, 0)},
        // 3e38 / 0.02 kW: electric power of a tiny COP beyond a float.
        {"heating 3e38 at COP 0.02", 0, CWPLeistDaten(-5, 3e38f, 5, 0, 2, 0, 3.08f, 55, 58, 0.02f, 2.5f, 0)},
        {"second set: COP 1e38 with 5 kW", 0, CWPLeistDaten(-5, 6, 0, 1.5f, 5, 0, 0, 55, 58, 4, 1e38f, 0)},
        {"a value that is not a number", 0, CWPLeistDaten(-5, 0, 5, NAN, 2, 0, 3.08f, 55, 58, 4, 2.5f, 0)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A modifiable copy, since ErgaenzeWerte is called on a non-const row.
        CWPLeistDaten z = f.zeile;
        // model_testing::erwarteFehler runs the lambda and checks that the listed error number is
        // reported from the named function.
        model_testing::erwarteFehler({{3105, u"CWPLeistDaten::ErgaenzeWerte"}},
                                     [&] { z.ErgaenzeWerte(f.medienTyp, false); });
    }
}

TEST(WPLeistDaten, AStoredRowReadsBackEqualAfterItsSecondSave)
{
    struct Fall
    {
        const char* name;
        int medienTyp;
        CWPLeistDaten zeile;
    };
    // The rows cover completion before the save, fractions where whole numbers are stored, COPs
    // below 0.1, values near the float limit and a source temperature that rounds to minus zero.
    const Fall faelle[] = {
        {"complete row", 0, volleZeile()},
        {"completed brine row", 0, CWPLeistDaten(-5, 0, 5, 1.5f, 2, 0, 3.08f, 55, 58, 4, 2.5f, 0)},
        {"completed air row", 1, CWPLeistDaten(2, 0, 5, 2, 2, 9, 3, 55, 58, 3, 2.5f, 0)},
        {"fractions where whole numbers are stored", 0,
         CWPLeistDaten(-5.4f, 6, 5, 1.5f, 2, 4.56f, 3.08f, 54.6f, 58.5f, 4, 2.5f, 2.5f)},
        {"a COP below 0.1 is recomputed once", 0,
         CWPLeistDaten(-5, 6, 5, 1.5f, 2, 4.56f, 3.08f, 55, 58, 0.05f, 0.09f, 0)},
        {"the largest values a float holds", 0,
         CWPLeistDaten(-5, 3e38f, 3e38f, 1e38f, 1e38f, 2e38f, 2e38f, 55, 58, 3, 3, 0)},
        {"a source temperature that rounds to minus zero", 0,
         CWPLeistDaten(-0.4f, 6, 5, 1.5f, 2, 4.56f, 3.08f, 55, 58, 4, 2.5f, 0)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CWPLeistDaten z = f.zeile;
        // Completing first means the saved row is the one a library would hold after an edit.
        z.ErgaenzeWerte(f.medienTyp, false);
        CKVXString erstes;
        z.GetDatenString(erstes);
        // The row is saved, loaded, saved again and loaded again.
        const CWPLeistDaten geladen(erstes);
        CKVXString zweites;
        geladen.GetDatenString(zweites);
        const CWPLeistDaten wieder(zweites);
        const Felder gespeichert = felder(z);
        const Felder a = felder(geladen);
        const Felder b = felder(wieder);
        const float* v = &gespeichert.quellTemp;
        const float* x = &a.quellTemp;
        const float* y = &b.quellTemp;
        for (int i = 0; i < 12; ++i) {
            EXPECT_TRUE(std::isfinite(x[i])) << "field " << i;
            // The two loads must match exactly, not within a tolerance, so one load and save cycle
            // already reaches a fixed point.
            EXPECT_EQ(x[i], y[i]) << "field " << i;
        }
        // The first load is the row as the text form keeps it: temperatures and
        // step as whole numbers (fields 0, 7, 8, 9), the rest to three decimals
        // (or, for values of 1e38, to a float's own precision); a COP below 0.1
        // is recomputed from heating and electric power.
        for (int i : {0, 7, 8, 9})
            EXPECT_EQ(x[i], std::nearbyint(v[i])) << "field " << i;
        for (int i : {1, 2, 3, 4, 5, 6}) {
            // The tolerance is half the last stored decimal plus a relative 1e-7 for values near
            // 1e38, where a float's own spacing exceeds 0.0005. The COPs, fields 10 and 11, are
            // left out because a COP below 0.1 is recomputed.
            EXPECT_NEAR(x[i], v[i], 0.0005 + std::fabs(v[i]) * 1e-7) << "field " << i;
        }
    }
}

TEST(WPLeistDaten, ASavedRowIsSavedAgainAsTheSameText)
{
    struct Fall
    {
        const char* name;
        CWPLeistDaten zeile;
        // The first stored text, unscrambled, where a row shows the rule (else empty).
        std::u16string_view ersterText;
    };
    const float inf = INFINITY;
    // Each row is saved, read and saved twice more, and all three texts must match. The given
    // first texts show that a value is written as a reader will take it. For example, NaN and
    // infinite inputs: heating 35 becomes 0.000, so COP 35 is 0 / 1.5 = 0, and the infinite COP 2
    // becomes 5 / 2 = 2.5.
    const Fall faelle[] = {
        {"complete row", volleZeile(), u"4.000/2.500/-5/6.000/5.000/1.500/2.000/4.560/3.080/55/58/2/"},
        {"all zero", CWPLeistDaten(), u"0.000/0.000/0/0.000/0.000/0.000/0.000/0.000/0.000/0/0/0/"},
        // The heating output is stored as 0.000, so a reader derives COP 0 from
        // it: the first text already holds that COP.
        {"heating 0.0004 kW at electric 0.02 kW",
         CWPLeistDaten(-5, 0.0004f, 0.0004f, 0.02f, 0.02f, 0, 0, 55, 58, 0.02f, 0.02f, 0),
         u"0.000/0.000/-5/0.000/0.000/0.020/0.020/0.000/0.000/55/58/0/"},
        // 0.0005 kW is stored as 0.001: the COP is 0.001 / 0.02.
        {"heating 0.0005 kW at electric 0.02 kW",
         CWPLeistDaten(-5, 0.0005f, 0.0005f, 0.02f, 0.02f, 0, 0, 55, 58, 0.025f, 0.025f, 0),
         u"0.050/0.050/-5/0.001/0.001/0.020/0.020/0.000/0.000/55/58/0/"},
        {"a COP below 0.1 with full powers",
         CWPLeistDaten(-5, 6, 5, 1.5f, 2, 4.56f, 3.08f, 55, 58, 0.05f, 0.09f, 0),
         u"4.000/2.500/-5/6.000/5.000/1.500/2.000/4.560/3.080/55/58/0/"},
        // 0.0996 is stored as 0.100, which a reader keeps; 0.0994 as 0.099,
        // which a reader replaces by 0.5 / 1.
        {"a COP that rounds up to 0.1 is kept",
         CWPLeistDaten(2, 0.5f, 0.5f, 1, 1, 0, 0, 55, 58, 0.0996f, 0.0996f, 0),
         u"0.100/0.100/2/0.500/0.500/1.000/1.000/0.000/0.000/55/58/0/"},
        {"a COP that rounds down below 0.1 is derived",
         CWPLeistDaten(2, 0.5f, 0.5f, 1, 1, 0, 0, 55, 58, 0.0994f, 0.0994f, 0),
         u"0.500/0.500/2/0.500/0.500/1.000/1.000/0.000/0.000/55/58/0/"},
        // Electric power 0.0104 is stored as 0.010, which counts as not set
        // (the COP is kept); 0.0106 as 0.011, which is set.
        {"electric power stored as 0.010",
         CWPLeistDaten(2, 0.0004f, 0.0004f, 0.0104f, 0.0104f, 0, 0, 55, 58, 0.03f, 0.03f, 0),
         u"0.030/0.030/2/0.000/0.000/0.010/0.010/0.000/0.000/55/58/0/"},
        {"electric power stored as 0.011",
         CWPLeistDaten(2, 0.0004f, 0.0004f, 0.0106f, 0.0106f, 0, 0, 55, 58, 0.03f, 0.03f, 0),
         u"0.000/0.000/2/0.000/0.000/0.011/0.011/0.000/0.000/55/58/0/"},
        // A reader takes "-0" as 0, so no minus sign is stored on a zero.
        {"values that round to minus zero",
         CWPLeistDaten(-0.4f, -0.0004f, 5, 1.5f, 2, -0.0001f, 3.08f, 55, 58, 4, 2.5f, -0.2f),
         u"4.000/2.500/0/0.000/5.000/1.500/2.000/0.000/3.080/55/58/0/"},
        {"halves of the last digit",
         CWPLeistDaten(0.5f, 2.0005f, 1.0015f, 0.0005f, 0.0015f, 2.5f, 3.5f, 54.5f, 57.5f, 4.0005f, 2.0015f,
                       1.5f),
         u""},
        {"the largest values a float holds",
         CWPLeistDaten(-5, 3e38f, 3e38f, 1e38f, 1e38f, 2e38f, 2e38f, 55, 58, 3, 3, 0), u""},
        {"large heating at a small COP",
         CWPLeistDaten(-5, 3e38f, 3e38f, 0.02f, 0.02f, 2e38f, 2e38f, 55, 58, 0.05f, 0.05f, 0), u""},
        {"large temperatures and step",
         CWPLeistDaten(-1e30f, 6, 5, 1.5f, 2, 4.56f, 3.08f, 1e30f, 3e38f, 4, 2.5f, 16777217.0f), u""},
        // A reader takes what is no finite number as 0, so 0 is stored.
        {"values that are no numbers",
         CWPLeistDaten(NAN, inf, 5, 1.5f, 2, -inf, 3.08f, NAN, 58, NAN, inf, -inf),
         u"0.000/2.500/0/0.000/5.000/1.500/2.000/0.000/3.080/0/58/0/"},
    };
    // Decodes the text and converts it to UTF-8, so a failed comparison prints readable text.
    auto klartext = [](const CKVXString& gespeichert) {
        return platform::toUtf8(CKVXString::DeCode(gespeichert).m_str);
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CKVXString erstes;
        f.zeile.GetDatenString(erstes);
        CKVXString zweites;
        // Each later save is made from the row read back from the previous text, not from the
        // original row.
        CWPLeistDaten(erstes).GetDatenString(zweites);
        CKVXString drittes;
        CWPLeistDaten(zweites).GetDatenString(drittes);
        // The plain first text is checked only where the case gives one.
        if (!f.ersterText.empty()) {
            EXPECT_EQ(klartext(erstes), platform::toUtf8(f.ersterText));
        }
        EXPECT_EQ(klartext(zweites), klartext(erstes)) << "the second save";
        EXPECT_EQ(klartext(drittes), klartext(erstes)) << "the third save";
        // The scrambled second text must also equal the first, so saving the same values twice
        // gives the same stored text.
        EXPECT_EQ(zweites.m_str, erstes.m_str);
    }
}

// The edits of a completed row: which values were typed, and to what (0:
// the cell emptied).
struct Tipp
{
    // 0 for the 35 °C set, 1 for the second set (the fields ending in 2).
    int satz;
    // Which of heating, electric, source or COP was typed; it is used as the second index into the
    // sets in feldVon.
    EWPSatzWert wert;
    // The typed value; 0 stands for a cell that was emptied.
    float zahl;
};

float& feldVon(Felder& f, int satz, EWPSatzWert wert)
{
    // Row 0 holds the 35 fields and row 1 the fields ending in 2, each in the order heating,
    // electric, source, COP. So satz must be 0 or 1 and wert must index that order.
    float* const saetze[2][4] = {{&f.heiz35, &f.el35, &f.kaelte35, &f.cop35},
                                 {&f.heiz2, &f.el2, &f.kaelte2, &f.cop2}};
    return *saetze[satz][wert];
}

CWPLeistDaten zeileAus(const Felder& f)
{
    // Passes the COPs before the step, in the constructor's order rather than Felder's.
    return CWPLeistDaten(f.quellTemp, f.heiz35, f.heiz2, f.el35, f.el2, f.kaelte35, f.kaelte2, f.vorlauf2,
                         f.maxVorlauf, f.cop35, f.cop2, f.stufe);
}

// The row as the table hands it over: the typed values in the stored row.
CWPLeistDaten getippt(const Felder& gespeichert, const std::vector<Tipp>& tipps, SWPEingabe& eingabe)
{
    // Starts from the stored row; each typed value then overwrites its field.
    Felder f = gespeichert;
    for (const Tipp& t : tipps) {
        feldVon(f, t.satz, t.wert) = t.zahl;
        // Marks the cell as typed in SWPEingabe, the input that tells GleicheEingabeAb which
        // values came from the user.
        eingabe.getippt[static_cast<std::size_t>(t.satz)][t.wert] = true;
    }
    return zeileAus(f);
}

// A brine/water row at 0 °C completed at its first save: 6 kW heating output
// for 1.5 kW at 35 °C (COP 4, source 6 - 0.96 x 1.5 = 4.56), 5.5 kW for 2 kW at
// 55 °C (COP 2.75, source 3.58).
constexpr Felder kVoll{0, 6.0f, 5.5f, 1.5f, 2.0f, 4.56f, 3.58f, 55, 60, 0, 4.0f, 2.75f};

// Felder with the 35 °C values replaced, in the order heating, electric, source, COP.
Felder mit35(float heiz, float el, float kaelte, float cop, Felder f = kVoll)
{
    // With the default f = kVoll, the four replaced 35 °C values are the only difference from
    // kVoll.
    f.heiz35 = heiz;
    f.el35 = el;
    f.kaelte35 = kaelte;
    f.cop35 = cop;
    return f;
}

TEST(WPLeistDaten, AnEditDerivesTheUntypedValuesOfItsSetAgain)
{
    struct Fall
    {
        const char* name;
        int medienTyp;
        Felder gespeichert;
        std::vector<Tipp> tipps;
        Felder soll;
    };
    // For brine, the untyped values of the edited set are derived with source = heating - 0.96 x
    // electric and COP = heating / electric. The heating output is held unless typed, and the
    // electric power is held when only heating was typed. Typed values that agree within the shown
    // decimals are kept as typed. Air always derives the source power, and direct evaporation uses
    // c = 1. With nothing typed, the row stays as it is.
    const Fall faelle[] = {
        // 6 / 2 = 3; 6 - 0.96 x 2 = 4.08.
        {"electric power typed: the heating output stays",
         0,
         kVoll,
         {{0, kWPEl, 2.0f}},
         mit35(6.0f, 2.0f, 4.08f, 3.0f)},
        // 7 / 1.5 = 4.6667; 7 - 1.44 = 5.56.
        {"heating output typed: the electric power stays",
         0,
         kVoll,
         {{0, kWPHeiz, 7.0f}},
         mit35(7.0f, 1.5f, 5.56f, 4.6667f)},
        // 6 / 3 = 2; 6 - 1.92 = 4.08.
        {"COP typed: the heating output stays",
         0,
         kVoll,
         {{0, kWPCop, 3.0f}},
         mit35(6.0f, 2.0f, 4.08f, 3.0f)},
        // (6 - 4.08) / 0.96 = 2.
        {"source power typed: the heating output stays",
         0,
         kVoll,
         {{0, kWPKaelte, 4.08f}},
         mit35(6.0f, 2.0f, 4.08f, 3.0f)},
        {"heating output and electric power typed",
         0,
         kVoll,
         {{0, kWPHeiz, 8.0f}, {0, kWPEl, 2.0f}},
         mit35(8.0f, 2.0f, 6.08f, 4.0f)},
        // 3.5 x 2 = 7; 7 - 1.92 = 5.08.
        {"electric power and COP typed",
         0,
         kVoll,
         {{0, kWPEl, 2.0f}, {0, kWPCop, 3.5f}},
         mit35(7.0f, 2.0f, 5.08f, 3.5f)},
        // 4.08 / (3 - 0.96) = 2; 3 x 2 = 6.
        {"COP and source power typed",
         0,
         kVoll,
         {{0, kWPCop, 3.0f}, {0, kWPKaelte, 4.08f}},
         mit35(6.0f, 2.0f, 4.08f, 3.0f)},
        {"three values that agree",
         0,
         kVoll,
         {{0, kWPHeiz, 6.0f}, {0, kWPEl, 2.0f}, {0, kWPCop, 3.0f}},
         mit35(6.0f, 2.0f, 4.08f, 3.0f)},
        // 6.5 / 1.5 = 4.333 and 6.5 - 1.44 = 5.06, typed as the table shows them.
        {"four values that agree within the shown decimals",
         0,
         kVoll,
         {{0, kWPHeiz, 6.5f}, {0, kWPEl, 1.5f}, {0, kWPKaelte, 5.06f}, {0, kWPCop, 4.33f}},
         mit35(6.5f, 1.5f, 5.06f, 4.33f)},
        // 6 / 2 = 3 lies within 3.01 less half the last shown decimal.
        {"a COP one shown decimal off",
         0,
         kVoll,
         {{0, kWPHeiz, 6.0f}, {0, kWPEl, 2.0f}, {0, kWPCop, 3.01f}},
         mit35(6.0f, 2.0f, 4.08f, 3.01f)},
        // 5.5 / 2.5 = 2.2; 5.5 - 2.4 = 3.1; the 35 °C values stay.
        {"the second set alone",
         0,
         kVoll,
         {{1, kWPEl, 2.5f}},
         {0, 6.0f, 5.5f, 1.5f, 2.5f, 4.56f, 3.1f, 55, 60, 0, 4.0f, 2.2f}},
        // A row saved by an older version, which kept the old COP and source
        // power when 2 kW was typed over the electric power: emptying the
        // COP derives both from the outputs.
        {"an emptied COP of a row that contradicted itself",
         0,
         mit35(6.0f, 2.0f, 4.56f, 4.0f),
         {{0, kWPCop, 0.0f}},
         mit35(6.0f, 2.0f, 4.08f, 3.0f)},
        // Air: the source power is derived whatever its cell says.
        {"air: electric power typed", 1, kVoll, {{0, kWPEl, 2.0f}}, mit35(6.0f, 2.0f, 4.08f, 3.0f)},
        {"air: a source power in the edit is derived",
         1,
         kVoll,
         {{0, kWPEl, 2.0f}, {0, kWPKaelte, 9.0f}},
         mit35(6.0f, 2.0f, 4.08f, 3.0f)},
        // Direct evaporation, c = 1: 6 - 2 = 4.
        {"direct evaporation: electric power typed",
         3,
         kVoll,
         {{0, kWPEl, 2.0f}},
         mit35(6.0f, 2.0f, 4.0f, 3.0f)},
        {"a new row: heating output and electric power typed",
         0,
         {5, 0, 0, 0, 0, 0, 0, 55, 60, 0, 0, 0},
         {{0, kWPHeiz, 7.0f}, {0, kWPEl, 1.75f}},
         {5, 7.0f, 0, 1.75f, 0, 5.32f, 0, 55, 60, 0, 4.0f, 0}},
        {"a new row: a heating output alone is all there is",
         0,
         {5, 0, 0, 0, 0, 0, 0, 55, 60, 0, 0, 0},
         {{0, kWPHeiz, 7.0f}},
         {5, 7.0f, 0, 0, 0, 0, 0, 55, 60, 0, 0, 0}},
        {"nothing typed: a row that contradicts itself stays",
         0,
         mit35(6.0f, 2.0f, 4.56f, 4.0f),
         {},
         mit35(6.0f, 2.0f, 4.56f, 4.0f)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        SWPEingabe eingabe;
        // Builds the row with the typed values in place and records in eingabe which cells were
        // typed.
        CWPLeistDaten z = getippt(f.gespeichert, f.tipps, eingabe);
        // GleicheEingabeAb changes z in place and returns the contradiction it found; Ist() false
        // means the edit was accepted.
        const SWPWiderspruch w = z.GleicheEingabeAb(f.medienTyp, eingabe);
        EXPECT_FALSE(w.Ist()) << "set " << w.satz;
        erwarteFelder(z, f.soll);
    }
}

TEST(WPLeistDaten, AnEditWhoseTypedValuesContradictEachOtherIsRefused)
{
    struct Fall
    {
        const char* name;
        int medienTyp;
        std::vector<Tipp> tipps;
        int satz;
        std::array<bool, 4> getippt; // heating, electric, source, COP
        // The index of the value that would come out below 0 (kWPEl or kWPKaelte), or -1 when the
        // typed values disagree with each other.
        int nichtPositiv;
    };
    // Each refusal names the set, which of its four values were typed and, where a derived value
    // would turn negative, which value that is.
    const Fall faelle[] = {
        // 6 / 2 = 3, not 4.
        {"heating output, electric power and COP",
         0,
         {{0, kWPHeiz, 6.0f}, {0, kWPEl, 2.0f}, {0, kWPCop, 4.0f}},
         0,
         {true, true, false, true},
         -1},
        {"a COP two shown decimals off",
         0,
         {{0, kWPHeiz, 6.0f}, {0, kWPEl, 2.0f}, {0, kWPCop, 3.02f}},
         0,
         {true, true, false, true},
         -1},
        // 6 - 1.92 = 4.08, not 5.
        {"all four, the source power off",
         0,
         {{0, kWPHeiz, 6.0f}, {0, kWPEl, 2.0f}, {0, kWPKaelte, 5.0f}, {0, kWPCop, 3.0f}},
         0,
         {true, true, true, true},
         -1},
        // Without the electric power: 6 x (1 - 0.96 / 3) = 4.08, not 4.56.
        {"heating output, COP and source power",
         0,
         {{0, kWPHeiz, 6.0f}, {0, kWPKaelte, 4.56f}, {0, kWPCop, 3.0f}},
         0,
         {true, false, true, true},
         -1},
        // Source power 6 - 0.96 x 7 below 0.
        {"an electric power the heating output cannot carry",
         0,
         {{0, kWPEl, 7.0f}},
         0,
         {false, true, false, false},
         kWPKaelte},
        // Electric power (6 - 7) / 0.96 below 0.
        {"a source power above the heating output",
         0,
         {{0, kWPKaelte, 7.0f}},
         0,
         {false, false, true, false},
         kWPEl},
        // Electric power 4 / (0.9 - 0.96) below 0.
        {"a COP below c with a source power",
         0,
         {{0, kWPCop, 0.9f}, {0, kWPKaelte, 4.0f}},
         0,
         {false, false, true, true},
         kWPEl},
        {"the second set",
         0,
         {{1, kWPHeiz, 5.5f}, {1, kWPEl, 2.0f}, {1, kWPCop, 3.0f}},
         1,
         {true, true, false, true},
         -1},
        // Air: no source power to agree with, but the COP must.
        {"air: heating output, electric power and COP",
         1,
         {{0, kWPHeiz, 6.0f}, {0, kWPEl, 2.0f}, {0, kWPCop, 4.0f}},
         0,
         {true, true, false, true},
         -1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        SWPEingabe eingabe;
        // Every case edits the same completed row kVoll.
        CWPLeistDaten z = getippt(kVoll, f.tipps, eingabe);
        // The fields before the call, to show that a refused edit changes nothing.
        const Felder vorher = felder(z);
        const SWPWiderspruch w = z.GleicheEingabeAb(f.medienTyp, eingabe);
        EXPECT_TRUE(w.Ist());
        EXPECT_EQ(w.satz, f.satz);
        EXPECT_EQ(w.getippt, f.getippt);
        EXPECT_EQ(w.nichtPositiv, f.nichtPositiv);
        erwarteFelder(z, vorher);
    }
}

// A row that counts its own destruction in an outside counter, so the test can see which rows an
// array deletes. The override shows that CWPLeistDaten's destructor is virtual, so deleting
// through a CWPLeistDaten pointer reaches this one.
class ZaehlZeile : public CWPLeistDaten
{
public:
    explicit ZaehlZeile(int& geloescht) : m_geloescht(geloescht) {}
    ~ZaehlZeile() override { ++m_geloescht; }

private:
    // A reference, so the counter must outlive the row.
    int& m_geloescht;
};

TEST(WPDatenArray, SlotsAndDeletion)
{
    int geloescht = 0;
    CWPDatenArray a;
    EXPECT_TRUE(a.IsEmpty());
    // SetAtGrow at index 2 grows the array to three slots and leaves the first two null.
    a.SetAtGrow(2, new ZaehlZeile(geloescht));
    EXPECT_EQ(a.GetSize(), 3);
    EXPECT_EQ(a.GetAt(0), nullptr);
    // A read outside the slots returns null rather than failing.
    EXPECT_EQ(a.GetAt(5), nullptr) << "outside the array";
    EXPECT_EQ(a.GetAt(-1), nullptr);
    // Add appends at index 3 and returns that index.
    EXPECT_EQ(a.Add(new ZaehlZeile(geloescht)), 3);
    {
        int draussenGeloescht = 0;
        // A stack row whose address must not be kept. SetAt at 7 and at -1 lies outside the four
        // slots and is ignored, so no slot points at draussen once it leaves the scope. It counts
        // into its own counter, so geloescht stays 0.
        ZaehlZeile draussen(draussenGeloescht);
        a.SetAt(7, &draussen);
        a.SetAt(-1, &draussen);
    }
    EXPECT_EQ(a.GetSize(), 4) << "SetAt outside the array changes nothing";
    EXPECT_EQ(geloescht, 0);

    {
        // A copy holds the same pointers, and destroying it deletes none of the rows.
        const CWPDatenArray kopie(a);
        EXPECT_EQ(kopie.GetAt(2), a.GetAt(2)) << "a copy shares the row pointers";
    }
    EXPECT_EQ(geloescht, 0) << "an array never deletes rows on its own";

    // DeleteRows deletes the two rows in slots 2 and 3 and sets their slots to null.
    a.DeleteRows();
    EXPECT_EQ(geloescht, 2);
    EXPECT_EQ(a.GetSize(), 4) << "the slots stay, empty";
    // Iterating the array yields the slot pointers, all null after DeleteRows.
    for (CWPLeistDaten* z : a)
        EXPECT_EQ(z, nullptr);

    // SetAt inside the range stores a new row in a slot emptied by DeleteRows.
    a.SetAt(0, new ZaehlZeile(geloescht));
    // DeleteAll deletes that row too and removes every slot.
    a.DeleteAll();
    EXPECT_EQ(geloescht, 3);
    EXPECT_TRUE(a.IsEmpty());
}

} // namespace

} // namespace WPLeistDaten_test
