// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/user_exception.h"
#include "shared/values/KVXwert.h"
#include "shared/values/KVXwertFabrik.h"
#include "shared/values/testing/values_fixture.h"

#include <functional>
#include <memory>

namespace KVXwert_test {

namespace {

class KVXwertTest : public ShippedTextTable
{};

TEST_F(KVXwertTest, DefaultsAndTypes)
{
    CKVXwert w(dtInt);
    w.setDefault(CKVXVariant(2.5f)); // no current value yet: no type check
    w.defval();
    EXPECT_TRUE(w.IsFloat());
    EXPECT_FLOAT_EQ(w.GetFloatVal(), 2.5f);
    EXPECT_FALSE(w.changed());

    CKVXwert i(3);
    const auto r = expectReportedError([&] { i.setDefault(CKVXVariant(1.0f)); });
    EXPECT_EQ(r.textId, 3105u);
    EXPECT_EQ(r.location, u"CKVXwert::setDefault");
    EXPECT_EQ(i.getDefault().GetIntVal(), 3) << "the failed call changed nothing";

    CKVXwert e(dtFloat);
    e = 4.0f;
    e.defval(); // the default is only tagged: nothing to take over
    EXPECT_FLOAT_EQ(e.GetFloatVal(), 0.0f);
}

TEST_F(KVXwertTest, EditCycle)
{
    CKVXwert& w = CKVXwertFabrik::createWert(idKFlaeche);
    std::unique_ptr<CKVXwert> owner(&w);
    EXPECT_FALSE(w.changed());

    w = 6.0f;
    EXPECT_TRUE(w.changed());
    w.reset();
    EXPECT_FLOAT_EQ(w.GetFloatVal(), 5.2f);
    EXPECT_FALSE(w.changed());

    w = 7.0f;
    w.change();
    EXPECT_FALSE(w.changed());
    EXPECT_FLOAT_EQ(w.getOriginal().GetFloatVal(), 7.0f);
    w.defval();
    EXPECT_FLOAT_EQ(w.GetFloatVal(), 5.2f);
    EXPECT_FLOAT_EQ(w.getOriginal().GetFloatVal(), 5.2f);

    // An int assigned to a Float value makes it an Int: changed even when the number is equal.
    w = 5;
    w.change();
    w = 5.0f;
    EXPECT_TRUE(w.IsFloat());
    EXPECT_TRUE(w.changed());

    w.init(CKVXVariant(8.5f));
    EXPECT_FALSE(w.changed());
    EXPECT_FLOAT_EQ(w.getDefault().GetFloatVal(), 5.2f) << "init leaves the default";
}

TEST_F(KVXwertTest, CopyAndAssignment)
{
    CKVXwert source(1.5f);
    source = 2.5f;
    source.setPersistent(false);
    CKVXwert copy(source);
    EXPECT_FLOAT_EQ(copy.GetFloatVal(), 2.5f);
    EXPECT_FLOAT_EQ(copy.getOriginal().GetFloatVal(), 1.5f);
    EXPECT_FLOAT_EQ(copy.getDefault().GetFloatVal(), 1.5f);
    EXPECT_FALSE(copy.isPersistent());

    // An empty part of the source leaves the target's part as it was.
    CKVXwert target(9);
    CKVXwert partial(dtInt);
    CKVXVariant& current = partial;
    current.Clear();
    target = partial;
    EXPECT_EQ(target.GetIntVal(), 9);
    EXPECT_EQ(target.getOriginal().GetIntVal(), 0) << "the tagged original gives a zero value";

    CKVXwert kept(9);
    kept = 10;
    kept = CKVXwert(dtEmpty);
    EXPECT_EQ(kept.GetIntVal(), 10);
    EXPECT_EQ(kept.getOriginal().GetIntVal(), 9);
    EXPECT_EQ(kept.getDefault().GetIntVal(), 9);
}

TEST_F(KVXwertTest, ListSharesCopiesAndFrees)
{
    CKVXwerteListe cache(CKVXString(u"Haus A"));
    cache.SetAt(idNAT, &CKVXwertFabrik::createWert(idNAT));
    cache.SetAt(idHeizVorlauf, &CKVXwertFabrik::createWert(idHeizVorlauf));

    CKVXwerteListe shared(CKVXString(u"other"));
    shared = cache;
    EXPECT_EQ(shared.getName().m_str, u"Haus A");
    EXPECT_EQ(&shared.get(idNAT), &cache.get(idNAT)) << "operator= shares the value objects";

    CKVXwerteListe deep(CKVXString(u"mine"));
    deep.copy(cache);
    EXPECT_EQ(deep.getName().m_str, u"mine") << "copy keeps the target's name";
    EXPECT_NE(&deep.get(idNAT), &cache.get(idNAT));
    deep.get(idNAT) = 3.0f;
    EXPECT_FLOAT_EQ(cache.get(idNAT).GetFloatVal(), -12.0f);
    deep.free();
    EXPECT_TRUE(deep.IsEmpty());
    deep.free(); // a second free on the emptied list does nothing

    cache.get(idNAT) = 1.0f;
    shared.reset();
    EXPECT_FLOAT_EQ(cache.get(idNAT).GetFloatVal(), -12.0f);
    shared.clear();
    EXPECT_EQ(cache.GetCount(), 2) << "clear leaves the values alive";
    cache.free();
}

TEST_F(KVXwertTest, ListErrors)
{
    CKVXwerteListe list(CKVXString(u"L"));
    list.SetAt(idNAT, nullptr);

    EXPECT_THROW(list.get(idHeizVorlauf, true), platform::UserException);
    EXPECT_TRUE(messages().records().empty()) << "silent get shows nothing";

    struct Row
    {
        const char* name;
        std::function<void()> call;
        unsigned int textId;
        std::u16string location;
    };
    CKVXwerteListe unnamed;
    const Row rows[] = {
        {"absent id", [&] { list.get(idHeizVorlauf); }, 3162, u"CKVXwerteListe::get"},
        {"entry without value", [&] { list.get(idNAT); }, 3105, u"CKVXwerteListe::get"},
        {"empty name", [&] { list.setName(CKVXString()); }, 3105, u"CKVXwerteListe::setName"},
        {"copy from unnamed", [&] { list.copy(unnamed); }, 3105, u"CKVXwerteListe::copy"},
        {"share from unnamed", [&] { list = unnamed; }, 3105, u"CKVXwerteListe::operator="},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto r = expectReportedError(row.call);
        EXPECT_EQ(r.textId, row.textId);
        EXPECT_EQ(r.location, row.location);
    }
    EXPECT_EQ(list.getName().m_str, u"L");
    EXPECT_EQ(list.GetCount(), 1);
}

TEST_F(KVXwertTest, DumpLabelsStoredValuesByKey)
{
    CKVXwerteListe list(CKVXString(u"Haus A"));
    list.SetAt(idNAT, &CKVXwertFabrik::createWert(idNAT));
    list.SetAt(idRaum1Personen, &CKVXwertFabrik::createWert(idRaum1Personen));         // not stored
    list.SetAt(idKlimaTemperaturen, &CKVXwertFabrik::createWert(idKlimaTemperaturen)); // stored, no key
    list.SetAt(idHeizVorlauf, nullptr);
    list.get(idNAT) = -14.0f;
    const std::u16string dump = list.dump(nullptr).m_str;
    EXPECT_EQ(dump, u"Werteliste (Haus A):\n"
                    u"<NULL>\n"
                    u"<NULL>\n"
                    u"NAT: -14.000000 (Orig: -12.000000)\n"
                    u"207: () (Orig: ())\n");
    EXPECT_EQ(list.dump(u"T").m_str.substr(0, 12), u"T (Haus A):\n");
    EXPECT_TRUE(messages().records().empty());
    list.SetAt(idHeizVorlauf, &CKVXwertFabrik::createWert(idHeizVorlauf));
    list.free();
}

} // namespace

} // namespace KVXwert_test
