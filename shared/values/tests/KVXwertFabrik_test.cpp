// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "shared/values/KVXwertDefinitionen.h"
#include "shared/values/KVXwertFabrik.h"
#include "shared/values/testing/values_fixture.h"

#include <map>
#include <memory>
#include <set>

namespace KVXwertFabrik_test {

namespace {

// Tests built on this fixture run with the shipped text table loaded. Some defaults, such as id
// 304, are built from table texts.
class KVXwertFabrikTest : public ShippedTextTable
{};

std::unique_ptr<CKVXwert> create(int id)
{
    // createWert returns a reference to a newly made value. The helper takes ownership so each
    // value is deleted when the test drops it.
    return std::unique_ptr<CKVXwert>(&CKVXwertFabrik::createWert(static_cast<TOrbentaDatenID>(id)));
}

// Walks every identifier through the factory and the key table, as the data
// files see them, and counts what the schema holds.
TEST_F(KVXwertFabrikTest, WholeSchema)
{
    messages().answerAllWithDefault();
    std::map<int, int> byType;
    int stored = 0;
    int keys = 0;
    std::set<std::u16string> keyTexts;
    // Every id from 0 to 1500 is tried. An id without a definition throws UserException after
    // exactly one report with text id 3162 and a location naming the id.
    for (int id = 0; id <= 1500; ++id) {
        const auto recordsBefore = messages().records().size();
        std::unique_ptr<CKVXwert> w;
        try {
            w = create(id);
        } catch (const platform::UserException&) {
            ASSERT_EQ(messages().records().size(), recordsBefore + 1);
            const auto& r = messages().records().back();
            EXPECT_EQ(r.textId, 3162u);
            EXPECT_EQ(r.location, platform::format(u"CKVXwertFabrik::createWert: %i", id));
        }
        if (w) {
            ++byType[w->GetKVXType()];
            stored += w->isPersistent() ? 1 : 0;
            // A freshly created value is unchanged and not empty, and its type matches the type of
            // its default.
            EXPECT_FALSE(w->changed()) << id;
            EXPECT_FALSE(w->IsEmpty()) << id;
            EXPECT_EQ(w->GetKVXType(), w->getDefault().GetKVXType()) << id;
        }
        try {
            const CKVXString& key = CKVXwerteListe::getKey(static_cast<TOrbentaDatenID>(id));
            ++keys;
            // Keys must be unique as exact strings, so "ZwkWt" and "ZWKWT" count as two keys.
            EXPECT_TRUE(keyTexts.insert(key.m_str).second) << "key used twice: id " << id;
        } catch (const platform::UserException&) {
            EXPECT_EQ(messages().records().back().location,
                      platform::format(u"CKVXwerteListe::getKey: %i", id));
        }
    }
    // 75+95+128+54+40 makes the 392 checked below. Keys (355) are fewer than stored values (363),
    // and id 262 has a key although its value is not stored, so having a key and being stored are
    // independent.
    EXPECT_EQ(byType[dtFloat], 75);
    EXPECT_EQ(byType[dtString], 95);
    EXPECT_EQ(byType[dtUInt], 128);
    EXPECT_EQ(byType[dtInt], 54);
    EXPECT_EQ(byType[dtBool], 40);
    EXPECT_EQ(byType[dtFloat] + byType[dtString] + byType[dtUInt] + byType[dtInt] + byType[dtBool], 392);
    EXPECT_EQ(stored, 363);
    EXPECT_EQ(keys, 355);
}

TEST_F(KVXwertFabrikTest, KeysAtTheEdges)
{
    messages().answerAllWithDefault();
    // 19 and 1419 have keys while 18 and 1420 are refused. Id 465 has a key although the factory
    // refuses to create it, so the key table and the factory are checked separately.
    const std::pair<int, const char16_t*> known[] = {
        {19, u"Konfiguration"},  {1419, u"EVKU"},   {465, u"AbtauLeistung"},
        {1234, u"WA1"},          {178, u"AdrOrt2"}, {262, u"Wärmeleitzahl"},
        {270, u"WQuelleFläche"}, {311, u"ZwkWt"},   {418, u"ZWKWT"},
    };
    for (const auto& [id, key] : known)
        EXPECT_EQ(CKVXwerteListe::getKey(static_cast<TOrbentaDatenID>(id)).m_str, key) << id;
    for (const int id : {18, 27, 1420, 0, 207}) {
        const auto r =
            expectReportedError([id] { CKVXwerteListe::getKey(static_cast<TOrbentaDatenID>(id)); });
        EXPECT_EQ(r.textId, 3162u);
        EXPECT_EQ(r.location, platform::format(u"CKVXwerteListe::getKey: %i", id));
    }
}

TEST_F(KVXwertFabrikTest, RecordDefaults)
{
    struct Row
    {
        const char* name;
        int id;
        CKVXVariant value;
        bool stored;
    };
    const Row rows[] = {
        {"collector area", 20, CKVXVariant(5.2f), true},
        {"room name index", 80, CKVXVariant(0), false},
        {"room window area", 88, CKVXVariant(2.0f), false},
        {"room ceiling area", 105, CKVXVariant(20.0f), false},
        // a house section without any keys
        {"floor heating", 182, CKVXVariant(true), true},
        {"floor share", 185, CKVXVariant(100u), true},
        {"flow", 180, CKVXVariant(35.0f), true},
        {"return", 181, CKVXVariant(28.0f), true},
        {"heat demand", 179, CKVXVariant(6.0f), true},
        {"norm outdoor temperature", 195, CKVXVariant(-12.0f), true},
        {"storage type", 194, CKVXVariant(2), true},
        {"ADH", 246, CKVXVariant(-1), true},
        {"design flow", 251, CKVXVariant(35.0f), false},
        {"design return", 252, CKVXVariant(28.0f), false},
        {"climate place", 206, CKVXVariant(u""), true},
        {"WLF exactly 1000", 253, CKVXVariant(1000.0f), true},
        {"SNK", 254, CKVXVariant(1000.0f), true},
        // a heat-source section
        {"spacing", 267, CKVXVariant(0.5f), true},
        {"outer pipe", 268, CKVXVariant(32.0f), true},
        {"inner pipe", 269, CKVXVariant(26.0f), true},
        {"design point", 284, CKVXVariant(-5), true},
        {"volume flow", 287, CKVXVariant(3.0f), true},
        {"compute volume flow", 288, CKVXVariant(true), true},
        {"brine circuits", 280, CKVXVariant(4u), true},
        {"layer 4", 303, CKVXVariant(100u), true},
        {"soil 2", 305, CKVXVariant(u""), true},
        {"conductivity in memory", 262, CKVXVariant(2.85f), false},
        {"density in memory", 265, CKVXVariant(2800.0f), false},
        // heat pump and tariff
        {"lowest air temperature", 390, CKVXVariant(-16), true},
        {"tariff 1 from", 427, CKVXVariant(5u), true},
        {"tariff 2 until", 432, CKVXVariant(5u), true},
        {"price 1", 429, CKVXVariant(11.0f), true},
        {"price 8", 453, CKVXVariant(18.0f), true},
        {"price 5 not as heat pump", 446, CKVXVariant(false), true},
        {"price 6 as heat pump", 448, CKVXVariant(true), true},
        // project, places, photovoltaics
        {"tariff share", 462, CKVXVariant(50u), true},
        {"compute shares", 464, CKVXVariant(true), true},
        {"comparison years", 488, CKVXVariant(20u), true},
        {"interest", 489, CKVXVariant(6.0f), true},
        {"heat pumps", 491, CKVXVariant(1u), true},
        {"pump running time", 474, CKVXVariant(5280u), true},
        {"solar pump running time", 494, CKVXVariant(1400u), true},
        {"VPF", 520, CKVXVariant(1.075f), true},
        {"climate display flag", 687, CKVXVariant(false), true},
        {"GWDB", 1386, CKVXVariant(0.0005f), true},
        {"PV power", 1402, CKVXVariant(2.0f), true},
        {"household consumption", 1406, CKVXVariant(3000u), true},
        {"DAE2", 1414, CKVXVariant(33u), true},
        {"amopv", 1417, CKVXVariant(10u), true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto w = create(row.id);
        // The whole variant is compared, tag included, so a default of 100u would not match 100.
        // On failure the message shows the value's text.
        EXPECT_TRUE(static_cast<const CKVXVariant&>(*w) == row.value)
            << platform::toUtf8(w->toString(0).m_str);
        EXPECT_EQ(w->isPersistent(), row.stored);
    }
}

TEST_F(KVXwertFabrikTest, SoilDefaultFollowsTheTextTable)
{
    CKVXwertFabrik factory;
    auto w = create(304);
    // The default joins two table texts with an underscore.
    EXPECT_EQ(w->GetStringVal().m_str, u"Żwir (przeciętnie wilgotny)_(bib)");

    // Built before any table is loaded, the default keeps the placeholders.
    CResManager::freeRes();
    // init builds the defaults again, this time from the emptied table.
    factory.init();
    w = create(304);
    EXPECT_EQ(w->GetStringVal().m_str, u"Msg: 3620_Msg: 3621");
}

TEST_F(KVXwertFabrikTest, RefusesIdentifiersWithoutDefinition)
{
    // Id 465 has a key in the key table but no definition in the factory.
    for (const int id : {465, 466, 18, 0, 1420}) {
        const auto r = expectReportedError([id] { create(id); });
        EXPECT_EQ(r.textId, 3162u);
        EXPECT_EQ(r.location, platform::format(u"CKVXwertFabrik::createWert: %i", id));
    }
    const auto a = create(20);
    const auto b = create(20);
    // Each call makes a separate object. Setting one to 1.0f leaves the other at its default 5.2.
    EXPECT_NE(a.get(), b.get());
    *a = 1.0f;
    EXPECT_FLOAT_EQ(b->GetFloatVal(), 5.2f);
}

} // namespace

} // namespace KVXwertFabrik_test
