// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/store/HerstellerDaten.h"
#include "shared/values/testing/values_fixture.h"

#include <functional>

namespace HerstellerDaten_test {

namespace {

// Pins the static lookup functions of COstrevikDaten, CStrynnDaten, CDuvenqDaten and
// CPelgrathDaten with table-driven cases, each row's name passed to SCOPED_TRACE so a failing row
// is identified. Storage kinds map to a type and a loss value, probe types map to numeric
// constants and to names built from resource entries, and model names are classified by substrings
// they contain. Unknown codes, including very large ones, fall back to zero or to a shared set of
// constants rather than failing. Operations a maker does not offer must report an assertion
// through expectReportedError, and the name tests rely on CResManager entries set up and freed by
// their fixture.
TEST(COstrevikDaten, StorageKinds)
{
    struct Row
    {
        const char* name;
        unsigned int art;
        unsigned int typ;
        unsigned int verluste;
    };
    // The buffer kind shares type 2 with the multi kind but has losses 3 rather than 5; kinds 4
    // and 4000000000 both give 0 for type and losses.
    const Row rows[] = {
        {"pipe tank", COstrevikDaten::kuiSpRohr, 0, 7},
        {"jacket tank", COstrevikDaten::kuiSpMantel, 1, 3},
        {"multi tank", COstrevikDaten::kuiSpMulti, 2, 5},
        {"buffer tank has the multi type", COstrevikDaten::kuiSpPuffer, 2, 3},
        {"unknown kind 4", 4, 0, 0},
        {"unknown large kind", 4000000000u, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(COstrevikDaten::getSpTyp(row.art), row.typ);
        EXPECT_EQ(COstrevikDaten::getSpTverluste(row.art), row.verluste);
    }
}

TEST(COstrevikDaten, ProbeTypeNumbers)
{
    struct Row
    {
        const char* name;
        unsigned int typ;
        unsigned int konzentration;
        float aussenMm;
        float innenMm;
        float waermeleitung;
    };
    // Type 1 differs from the general probe only in inner diameter 26.2 and conductivity 0.43;
    // unknown types 3 and 100 keep 32, 28 and 0.41 but give concentration 25 instead of 33.
    const Row rows[] = {
        {"general probe", COstrevikDaten::kuiSondentypAllgemein, 33, 32.0f, 28.0f, 0.41f},
        {"maker's standard probe", 1, 33, 32.0f, 26.2f, 0.43f},
        {"single U-pipe", COstrevikDaten::kuiSondentyp1URohr, 33, 32.0f, 28.0f, 0.41f},
        {"unknown type 3", 3, 25, 32.0f, 28.0f, 0.41f},
        {"unknown type 100", 100, 25, 32.0f, 28.0f, 0.41f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(COstrevikDaten::getSondentypFSK(row.typ), row.konzentration);
        // Constants stored as float.
        EXPECT_NEAR(COstrevikDaten::getSondentypQRA(row.typ), row.aussenMm, 1e-5f);
        EXPECT_NEAR(COstrevikDaten::getSondentypQRI(row.typ), row.innenMm, 1e-5f);
        EXPECT_NEAR(COstrevikDaten::getSondentypQWA(row.typ), row.waermeleitung, 1e-6f);
    }
}

// The three registered texts are the pieces the name functions join; TearDown frees them so other
// tests see an empty CResManager.
class COstrevikDatenNamen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CResManager::setEntry(3812, CKVXString(u"Glikol etylenowy"));
        CResManager::setEntry(5704, CKVXString(u"PE"));
        CResManager::setEntry(3621, CKVXString(u"(bib)"));
    }
    void TearDown() override { CResManager::freeRes(); }
};

TEST_F(COstrevikDatenNamen, ProbeTypesNameLibraryRecords)
{
    for (unsigned int typ : {0u, 1u, 2u}) {
        SCOPED_TRACE(typ);
        // For types 0 to 2 each name is the first text, "_" and the text of entry 3621, e.g.
        // "PE_(bib)"; types 3 and 17 give an empty name.
        EXPECT_EQ(COstrevikDaten::getSondentypFSM(typ).m_str, u"Glikol etylenowy_(bib)");
        EXPECT_EQ(COstrevikDaten::getSondentypQAM(typ).m_str, u"PE_(bib)");
    }
    for (unsigned int typ : {3u, 17u}) {
        SCOPED_TRACE(typ);
        EXPECT_EQ(COstrevikDaten::getSondentypFSM(typ).m_str, u"");
        EXPECT_EQ(COstrevikDaten::getSondentypQAM(typ).m_str, u"");
    }
}

// The predicate is a std::function so a single table can mix the different name tests.
struct NameTest
{
    const char* name;
    std::function<bool(const CKVXString&)> test;
    const char16_t* modell;
    bool expected;
};

TEST(COstrevikDaten, ModelNameTests)
{
    const auto zwt = [](const CKVXString& m) { return COstrevikDaten::istWPmitZWT(m); };
    const auto sole = [](const CKVXString& m) { return COstrevikDaten::istSoleWPmitZWT(m); };
    const auto hybrid = [](const CKVXString& m) { return COstrevikDaten::istHybridWP(m); };
    // The rows show two routes to true for istWPmitZWT: "tuk" anywhere in any case plus a final
    // upper-case S, or "zwt" in any case after the first character. istSoleWPmitZWT takes only the
    // second route, and istHybridWP needs "hybrid" in any case after the first character.
    const NameTest rows[] = {
        {"tuk series ending in S", zwt, u"TUK 8 S", true},
        {"tuk inside the name", zwt, u"ATuk10S", true},
        {"tuk series ending in lower-case s", zwt, u"TUK 8 s", false},
        {"lower-case s passes through zwt", zwt, u"TUK ZWT s", true},
        {"tuk series without the S", zwt, u"TUK 8", false},
        {"S without the series", zwt, u"WPL 8 S", false},
        {"zwt after the first character", zwt, u"SWP 12 ZWT", true},
        {"name beginning with zwt", zwt, u"ZWT 12", false},
        {"empty name", zwt, u"", false},
        {"brine zwt", sole, u"SWP-zwt", true},
        {"brine name beginning with zwt", sole, u"Zwt-SWP", false},
        {"brine without zwt", sole, u"TUK 8 S", false},
        {"hybrid inside", hybrid, u"WP Hybrid 8", true},
        {"hybrid upper-case", hybrid, u"xHYBRID", true},
        {"name beginning with hybrid", hybrid, u"Hybrid 8", false},
        {"not hybrid", hybrid, u"WP 8", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.test(CKVXString(row.modell)), row.expected);
    }
}

TEST(CStrynnDaten, RefrigerantTests)
{
    const auto r134a = [](const CKVXString& m) { return CStrynnDaten::istWPmit134A(m); };
    const auto r404a = [](const CKVXString& m) { return CStrynnDaten::istWPmit404A_407C(m); };
    // The 404A/407C test is the negation of the 134a test: "134a WP" is not taken as 134a because
    // the match is at the start, so it counts as 404A/407C, while lower-case "r134a" inside the
    // name counts as 134a.
    const NameTest rows[] = {
        {"134a named", r134a, u"WP 10 R134A", true},
        {"name beginning with 134a", r134a, u"134a WP", false},
        {"other refrigerant", r134a, u"WP 10 R407C", false},
        {"not 134a is 404A/407C", r404a, u"WP 10 R407C", true},
        {"134a is not 404A/407C", r404a, u"WP 10 r134a", false},
        {"name beginning with 134a counts as 404A/407C", r404a, u"134a WP", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.test(CKVXString(row.modell)), row.expected);
    }
}

TEST(Herstellerdaten, StorageTypeIsTheKindForOtherMakers)
{
    // For these two makers the storage type is the kind passed in, unchanged.
    for (unsigned int art : {0u, 3u, 7u}) {
        SCOPED_TRACE(art);
        EXPECT_EQ(CStrynnDaten::getSpTyp(art), art);
        EXPECT_EQ(CDuvenqDaten::getSpTyp(art), art);
    }
}

TEST(Herstellerdaten, FoldersOfPelgrath)
{
    EXPECT_EQ(CPelgrathDaten::getBildOrdner().m_str, u"Bilder\\");
    EXPECT_EQ(CPelgrathDaten::getTextOrdner().m_str, u"Texte\\");
}

TEST(Herstellerdaten, OperationsAMakerDoesNotProvideFail)
{
    struct Row
    {
        const char* name;
        std::function<void()> call;
    };
    const CKVXString tank(u"Tank 300");
    // Each lambda calls one operation the maker does not provide; the references capture the
    // shared tank name.
    const Row rows[] = {
        {"Ostrevik getSpIndex", [&] { COstrevikDaten::getSpIndex(tank); }},
        {"Ostrevik getSpVolumen", [] { COstrevikDaten::getSpVolumen(0); }},
        {"Ostrevik GetIdBitmapWw", [] { COstrevikDaten::GetIdBitmapWw(1); }},
        {"Strynn getSpIndex", [&] { CStrynnDaten::getSpIndex(tank); }},
        {"Strynn getSpVolumen", [] { CStrynnDaten::getSpVolumen(0); }},
        {"Strynn getSpTverluste", [] { CStrynnDaten::getSpTverluste(0); }},
        {"Strynn GetIdBitmapWw", [] { CStrynnDaten::GetIdBitmapWw(0); }},
        {"Duvenq getSpIndex", [&] { CDuvenqDaten::getSpIndex(tank); }},
        {"Duvenq getSpVolumen", [] { CDuvenqDaten::getSpVolumen(2); }},
        {"Duvenq getSpTverluste", [] { CDuvenqDaten::getSpTverluste(2); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto report = expectReportedError(row.call);
        // The assertion's report: no text id, no context.
        EXPECT_EQ(report.textId, 0u);
        EXPECT_EQ(report.text, u"Msg: 7567");
    }
}

} // namespace

} // namespace HerstellerDaten_test
