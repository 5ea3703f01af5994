// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/user_exception.h"
#include "shared/values/KVXVariant.h"
#include "shared/values/testing/values_fixture.h"

#include <type_traits>

namespace KVXVariant_test {

namespace {

// A type tag a caller casts from an int stays a value of the enumeration.
static_assert(std::is_same_v<std::underlying_type_t<TKVXDataType>, int>);

using AV = platform::AutomationVariant;

// TEST_F tests here get the shipped text table, which toString needs for format ids and error
// reports.
class KVXVariantTest : public ShippedTextTable
{};

TEST(KVXVariant, TagAndStoredValueAreSeparateFacts)
{
    // Built from a tag alone, the variant is typed float but holds no value. IsEmpty is therefore
    // true, while IsEmptyVal, which looks only at the tag, is false.
    const CKVXVariant tagged(dtFloat);
    EXPECT_TRUE(tagged.IsFloat());
    EXPECT_TRUE(tagged.IsEmpty());
    EXPECT_FALSE(tagged.IsEmptyVal());
    // IsEmptyStr is true both for a tag-only variant and for an empty text, but false for a stored
    // int 0.
    EXPECT_TRUE(tagged.IsEmptyStr());

    const CKVXVariant none;
    EXPECT_TRUE(none.IsEmptyVal());
    EXPECT_TRUE(none.IsEmpty());

    EXPECT_TRUE(CKVXVariant(u"").IsEmptyStr());
    EXPECT_FALSE(CKVXVariant(u"x").IsEmptyStr());
    EXPECT_FALSE(CKVXVariant(0).IsEmptyStr());
    EXPECT_TRUE(CKVXVariant(static_cast<void*>(nullptr)).IsNullPtr());
}

TEST(KVXVariant, ConstructorsTagByCxxType)
{
    struct Row
    {
        const char* name;
        CKVXVariant v;
        int tag;
        std::uint16_t automationType;
    };
    int target = 0;
    // Each constructor chooses both the tag and the automation type. bool maps to UInt8, long to
    // Int32, and a pointer to a by-reference UInt8.
    const Row rows[] = {
        {"float", CKVXVariant(1.5f), dtFloat, AV::Float32},
        {"text", CKVXVariant(u"abc"), dtString, AV::Text},
        {"string", CKVXVariant(CKVXString(u"abc")), dtString, AV::Text},
        {"unsigned", CKVXVariant(7u), dtUInt, AV::UInt},
        {"int", CKVXVariant(-7), dtInt, AV::Int},
        {"bool", CKVXVariant(true), dtBool, AV::UInt8},
        {"long", CKVXVariant(7L), dtLong, AV::Int32},
        {"unsigned short", CKVXVariant(static_cast<unsigned short>(7)), dtUShort, AV::UInt16},
        {"unsigned long", CKVXVariant(7UL), dtULong, AV::UInt32},
        {"pointer", CKVXVariant(static_cast<void*>(&target)), dtPtr, AV::ByReference | AV::UInt8},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.v.GetKVXType(), row.tag);
        EXPECT_EQ(row.v.automationVariant().type, row.automationType);
    }
}

TEST(KVXVariant, GettersReadThePayloadAsTheirOwnType)
{
    // Getters reinterpret the stored bits and do not convert. A bool read as int gives 1, but a
    // long read as int gives 0, so the long payload is kept apart from the int one. An int string
    // reads as empty.
    EXPECT_EQ(CKVXVariant(true).GetIntVal(), 1);
    EXPECT_EQ(CKVXVariant(7L).GetIntVal(), 0);
    EXPECT_EQ(CKVXVariant(7L).GetLongVal(), 7);
    EXPECT_EQ(CKVXVariant(-2).GetIntVal(), -2);
    EXPECT_EQ(CKVXVariant(-2).GetUIntVal(), 0xFFFFFFFEu) << "the same 32 bits";
    EXPECT_EQ(CKVXVariant(65535u).GetUShortVal(), 65535);
    EXPECT_EQ(CKVXVariant(0x100u).GetBoolVal(), false) << "only the lowest byte counts";
    EXPECT_TRUE(CKVXVariant(5).GetStringVal().m_str.empty());
    EXPECT_EQ(CKVXVariant(u"t").GetStringVal().m_str, u"t");
    EXPECT_FLOAT_EQ(CKVXVariant(2.5f).GetFloatVal(), 2.5f);
    // Long is 32 bits whatever the platform's long.
    EXPECT_EQ(CKVXVariant(static_cast<long>(0x1'0000'0005LL)).GetLongVal(), 5);
    int target = 0;
    EXPECT_EQ(CKVXVariant(static_cast<void*>(&target)).GetPtrVal(), &target);
    // The conversion operators give the same results as the matching getters.
    EXPECT_EQ(static_cast<int>(CKVXVariant(true)), 1);
    EXPECT_EQ(static_cast<CKVXString>(CKVXVariant(u"op")).m_str, u"op");
}

TEST(KVXVariant, AssignmentFromAnEmptyOrTagOnlyVariant)
{
    CKVXVariant v(5);
    // Plain assignment from a variant with no tag leaves the target unchanged, still int with 5.
    // set copies even the empty tag.
    v = CKVXVariant();
    EXPECT_EQ(v.GetKVXType(), dtInt);
    EXPECT_EQ(v.GetIntVal(), 5);

    v.set(CKVXVariant());
    EXPECT_EQ(v.GetKVXType(), dtEmpty);

    CKVXVariant w(5);
    // Assigning a tag-only variant takes over its tag and resets the value to that type's zero,
    // 0.0f here. The target then counts as not empty, unlike the tag-only source itself.
    w = CKVXVariant(dtFloat);
    EXPECT_EQ(w.GetKVXType(), dtFloat);
    EXPECT_FALSE(w.IsEmpty());
    EXPECT_EQ(w.GetFloatVal(), 0.0f);

    CKVXVariant s(5);
    s = CKVXVariant(dtString);
    EXPECT_TRUE(s.IsString());
    EXPECT_FALSE(s.IsEmpty());
    EXPECT_TRUE(s.GetStringVal().m_str.empty());

    // Clear resets both the tag and the stored value.
    s.Clear();
    EXPECT_TRUE(s.IsEmptyVal());
    EXPECT_TRUE(s.IsEmpty());
}

TEST(KVXVariant, Equality)
{
    // Equality needs the same tag, the same automation type and the same value. Strings compare by
    // exact characters. Two tag-only variants of one type are equal, but a tag-only int differs
    // from a stored 0.
    EXPECT_TRUE(CKVXVariant(0.1f) == CKVXVariant(0.1f));
    EXPECT_FALSE(CKVXVariant(0.1f) == CKVXVariant(0L));
    EXPECT_FALSE(CKVXVariant(1) == CKVXVariant(1u)) << "different tags and automation types";
    EXPECT_TRUE(CKVXVariant(u"Abc") == CKVXVariant(CKVXString(u"Abc")));
    EXPECT_FALSE(CKVXVariant(u"Abc") == CKVXVariant(u"abc")) << "case matters";
    EXPECT_FALSE(CKVXVariant(u"ab") == CKVXVariant(u"abc"));
    EXPECT_TRUE(CKVXVariant(dtInt) == CKVXVariant(dtInt)) << "same tag, nothing stored";
    EXPECT_FALSE(CKVXVariant(dtInt) == CKVXVariant(0));
    EXPECT_TRUE(CKVXVariant(true) == CKVXVariant(true));
    EXPECT_FALSE(CKVXVariant(true) == CKVXVariant(false));
}

TEST(KVXVariant, FromAutomationVariants)
{
    struct Row
    {
        const char* name;
        AV source;
        int tag;
    };
    const Row rows[] = {
        {"Int32 is long", AV::ofScalar(AV::Int32, 7), dtLong},
        {"Float32", AV::ofFloat(1.5f), dtFloat},
        {"Text", AV::ofText(u"abc"), dtString},
        {"UInt8 is bool", AV::ofScalar(AV::UInt8, 2), dtBool},
        {"UInt16", AV::ofScalar(AV::UInt16, 7), dtUShort},
        {"UInt32", AV::ofScalar(AV::UInt32, 7), dtULong},
        {"Int", AV::ofScalar(AV::Int, 7), dtInt},
        {"UInt", AV::ofScalar(AV::UInt, 7), dtUInt},
        {"by-reference byte is a pointer", AV::ofScalar(AV::ByReference | AV::UInt8, 0), dtPtr},
        {"Boolean is not taken", AV::ofScalar(AV::Boolean, 1), dtEmpty},
        {"Float64 is not taken", AV::ofDouble(1.5), dtEmpty},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The target starts as int 42, so each row shows that assignment replaces the tag. The
        // unmapped Boolean and Float64 types leave the tag empty and the variant empty.
        CKVXVariant v(42);
        v = row.source;
        EXPECT_EQ(v.GetKVXType(), row.tag);
        if (row.tag == dtEmpty) {
            EXPECT_TRUE(v.IsEmpty());
        }
    }
    CKVXVariant b;
    b = AV::ofScalar(AV::UInt8, 2);
    // The UInt8 byte 2 is kept as 2 even though the tag becomes bool, so a bool payload can hold
    // values other than 0 and 1.
    EXPECT_EQ(b.GetIntVal(), 2) << "the byte is taken over unchanged";

    CKVXVariant n(42);
    n = static_cast<const AV*>(nullptr);
    EXPECT_TRUE(n.IsEmptyVal());
    // Assigning a null automation pointer sets the tag to empty, but the old payload 42 can still
    // be read as unsigned.
    EXPECT_EQ(n.GetUIntVal(), 42u) << "a null variant only clears the tag";

    auto source = std::make_unique<AV>(AV::ofText(u"copied"));
    CKVXVariant t(source.get());
    // Destroying the source after construction leaves the text readable, so the variant does not
    // depend on the source object.
    source.reset();
    EXPECT_EQ(t.GetStringVal().m_str, u"copied");
}

TEST_F(KVXVariantTest, ToStringByTag)
{
    // The bool rows read their words from ids 3598 and 3599, which are set here.
    CResManager::setEntry(3598, CKVXString(u"tak"));
    CResManager::setEntry(3599, CKVXString(u"nie"));
    struct Row
    {
        const char* name;
        CKVXVariant v;
        unsigned int formatId;
        std::u16string text;
    };
    const Row rows[] = {
        {"float default format", CKVXVariant(1.5f), 0, u"1.500000"},
        {"float with format id", CKVXVariant(1.25f), 3354, u"1.2"},
        {"text in parentheses", CKVXVariant(u"abc"), 3354, u"(abc)"},
        {"unsigned short", CKVXVariant(static_cast<unsigned short>(65535)), 0, u"65535"},
        {"unsigned", CKVXVariant(4000000000u), 0, u"4000000000"},
        {"int", CKVXVariant(-5), 0, u"-5"},
        {"long", CKVXVariant(-70000L), 0, u"-70000"},
        {"unsigned long", CKVXVariant(4000000000UL), 0, u"4000000000"},
        {"bool yes", CKVXVariant(true), 0, u"tak"},
        {"bool no", CKVXVariant(false), 0, u"nie"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.v.toString(row.formatId).m_str, row.text);
    }
    // A variant without a tag and a pointer variant have no text form. Each reports error 3162
    // with the location of toString.
    for (const CKVXVariant& bad : {CKVXVariant(), CKVXVariant(static_cast<void*>(nullptr))}) {
        const auto r = expectReportedError([&] { (void)bad.toString(0); });
        EXPECT_EQ(r.textId, 3162u);
        EXPECT_EQ(r.location, u"CKVXVariant::toString");
    }
}

} // namespace

} // namespace KVXVariant_test
