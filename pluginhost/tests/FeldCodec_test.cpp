// SPDX-License-Identifier: GPL-3.0-or-later
// The host's half of the field codec, as each wrapper unit holds it, and the
// refusal of names that would shift the fields of a call.
#include "pluginhost/tests/pluginhost_testing.h"
#include "plugins/common/FeldText.h"

#include <gmock/gmock.h>

#include <functional>
#include <random>

namespace FeldCodec_test {

using namespace pluginhost_testing;
using testing::HasSubstr;
using testing_support::messages;

namespace {

// The codec functions that the three units share, so that one table runs
// over each of them.
struct Codec
{
    const char* name;
    std::function<void(float, CKVXString&, const CKVXString&)> addFloat;
    std::function<void(unsigned long, CKVXString&)> addULong;
    std::function<void(const CKVXString&, long, float*)> getFloat;
    std::function<void(const CKVXString&, long, unsigned long*)> getULong;
    // What the parameter error shows for field 3 of "1.5§#§2.5§#§".
    const char* fehlerText;
};

const Codec kCodecs[] = {
    {"ISolar", ISolar::AddParamFloat, ISolar::AddParamULong, ISolar::GetParamFloat, ISolar::GetParamULong,
     "Wystąpił nieoczekiwany błąd programu.\n(Błąd parametru 3!\r\nInterfejs modułu kolektorów słonecznych)"},
    {"IPv", IPv::AddParamFloat, IPv::AddParamULong, IPv::GetParamFloat, IPv::GetParamULong,
     "Wystąpił nieoczekiwany błąd programu.\n(Błąd parametru 3!\r\nInterfejs modułu fotowoltaiki)"},
    {"IErdluft", IErdluft::AddParamFloat, IErdluft::AddParamULong, IErdluft::GetParamFloat,
     IErdluft::GetParamULong, "Błąd parametru 3!\r\nmoduł gruntowego wymiennika ciepła ()"},
};

class FeldCodec : public ::testing::Test
{
protected:
    testing_support::ShippedTexts texte;
};

std::string Utf8(const std::u16string& s)
{
    return platform::toUtf8(s);
}

TEST_F(FeldCodec, NumbersAreAppendedWithTheirFormatAndTheSeparator)
{
    for (const Codec& c : kCodecs) {
        SCOPED_TRACE(c.name);
        CKVXString text;
        c.addFloat(12.345f, text, CKVXString(u"%.1f"));
        c.addULong(0, text);
        EXPECT_EQ(text.m_str, u"12.3§#§0§#§");
    }
    CKVXString text;
    ISolar::AddParam(CKVXString(), text);
    IPv::AddParamInt(-5, text);
    EXPECT_EQ(text.m_str, u"§#§-5§#§");
}

TEST_F(FeldCodec, FieldNIsReadFromTheFrontAndAMissingOneRaisesTheUnitsParameterError)
{
    const CKVXString text(u"1.5§#§2.5§#§");
    for (const Codec& c : kCodecs) {
        SCOPED_TRACE(c.name);
        float wert = 0.0f;
        c.getFloat(text, 2, &wert);
        EXPECT_EQ(wert, 2.5f);
        for (const long n : {3L, 0L}) {
            messages().reset();
            messages().answer(platform::msg::AnswerOk);
            EXPECT_THROW(c.getFloat(text, n, &wert), platform::UserException);
            ASSERT_EQ(messages().records().size(), 1u);
            const std::string gezeigt = Utf8(messages().records()[0].text);
            if (n == 3)
                EXPECT_EQ(gezeigt, c.fehlerText);
            else
                EXPECT_THAT(gezeigt, HasSubstr("parametru 0!"));
        }
    }
}

TEST_F(FeldCodec, TheEarthAirParameterErrorShowsWhatTheCutsLeft)
{
    messages().answer(platform::msg::AnswerOk);
    unsigned long wert = 0;
    EXPECT_THROW(IErdluft::GetParamULong(CKVXString(u"7§#§Rest ohne Trenner"), 2, &wert),
                 platform::UserException);
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(Utf8(messages().records()[0].text),
              "Błąd parametru 2!\r\nmoduł gruntowego wymiennika ciepła (Rest ohne Trenner)");
    // The plain box: an OK button and no icon.
    EXPECT_EQ(messages().records()[0].style & platform::msg::IconMask, 0u);
}

TEST_F(FeldCodec, NumbersAreReadWithTheDecimalPointAndOutOfRangeIsAnError)
{
    struct Fall
    {
        const char* name;
        std::u16string feld;
        bool gelesen;
        unsigned long wert;
    };
    const Fall faelle[] = {
        {"plain", u"42", true, 42},
        {"leading blanks and trailing text", u"  17abc", true, 17},
        {"not a number reads as 0", u"abc", true, 0},
        {"empty reads as 0", u"", true, 0},
        {"negative does not wrap round", u"-1", false, 0},
        {"beyond 32 bits does not wrap round", u"4294967296", false, 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        if (!fall.gelesen)
            messages().answer(platform::msg::AnswerOk);
        unsigned long wert = 99;
        const CKVXString text(F(fall.feld));
        if (fall.gelesen) {
            ISolar::GetParamULong(text, 1, &wert);
            EXPECT_EQ(wert, fall.wert);
        } else {
            EXPECT_THROW(ISolar::GetParamULong(text, 1, &wert), platform::UserException);
        }
    }
    float f = 0.0f;
    IPv::GetParamFloat(CKVXString(u"12,75§#§"), 1, &f);
    EXPECT_EQ(f, 12.0f) << "a comma is no decimal mark, whatever the locale";
    long l = 0;
    ISolar::GetParamLong(CKVXString(u"-12§#§"), 1, &l);
    EXPECT_EQ(l, -12);
}

TEST_F(FeldCodec, GetNextParamCutsFieldsFromTheFrontUntilNoneIsLeft)
{
    CKVXString text(u"a§#§b§#§");
    CKVXString feld;
    ASSERT_TRUE(IPv::GetNextParam(text, feld));
    EXPECT_EQ(feld.m_str, u"a");
    ASSERT_TRUE(IPv::GetNextParam(text, feld));
    EXPECT_EQ(feld.m_str, u"b");
    EXPECT_FALSE(IPv::GetNextParam(text, feld));
    EXPECT_EQ(text.m_str, u"");

    CKVXString ohne(u"kein Trenner");
    feld = u"vorher";
    EXPECT_FALSE(ISolar::GetNextParam(ohne, feld));
    EXPECT_EQ(ohne.m_str, u"kein Trenner");
    EXPECT_EQ(feld.m_str, u"vorher");
}

// A name that holds the separator, or ends in "§" or "§#" (which with the
// separator appended forms one earlier), would shift every later field of
// the call; such a name is refused with text 7013 before anything is sent.
TEST_F(FeldCodec, NamesThatWouldShiftTheFieldsAreRefused)
{
    struct Fall
    {
        const char* name;
        std::u16string text;
        bool tauglich;
    };
    const Fall faelle[] = {
        {"separator inside", u"Dach§#§Süd", false},
        {"ends in §", u"Dach§", false},
        {"ends in §#", u"Dach§#", false},
        {"separator alone", u"§#§", false},
        {"§ inside is harmless", u"Dach § Süd", true},
        {"# at the end is harmless", u"Dach #", true},
        {"starts with §#", u"§#Dach", true},
    };
    const std::function<void(const CKVXString&, CKVXString&)> addParams[] = {ISolar::AddParam, IPv::AddParam};
    for (const auto& addParam : addParams) {
        for (const Fall& fall : faelle) {
            SCOPED_TRACE(fall.name);
            messages().reset();
            CKVXString text(u"vorne§#§");
            if (fall.tauglich) {
                addParam(CKVXString(fall.text), text);
                EXPECT_EQ(text.m_str, u"vorne§#§" + F(fall.text));
                continue;
            }
            messages().answer(platform::msg::AnswerOk);
            EXPECT_THROW(addParam(CKVXString(fall.text), text), platform::UserException);
            EXPECT_EQ(text.m_str, u"vorne§#§");
            ASSERT_EQ(messages().records().size(), 1u);
            EXPECT_THAT(Utf8(messages().records()[0].text), HasSubstr(Utf8(u"„" + fall.text + u"”")));
        }
    }
}

// Random fields over the characters that matter to the separator: every field
// that may travel comes back as it went, in order; every other one is refused.
TEST_F(FeldCodec, RandomFieldsTravelUnchangedOrAreRefused)
{
    messages().answerAllWithDefault();
    std::mt19937 zufall(20261214);
    const std::u16string zeichen = u"§#a1.- ";
    std::uniform_int_distribution<std::size_t> laenge(0, 8);
    std::uniform_int_distribution<std::size_t> welches(0, zeichen.size() - 1);
    int abgelehnt = 0;
    for (int runde = 0; runde < 300; ++runde) {
        CKVXString text;
        std::vector<std::u16string> geschickt;
        for (int f = 0; f < 5; ++f) {
            std::u16string feld;
            for (std::size_t i = laenge(zufall); i > 0; --i)
                feld += zeichen[welches(zufall)];
            try {
                ISolar::AddParam(CKVXString(feld), text);
                geschickt.push_back(feld);
                EXPECT_TRUE(feldtext::IstFeldTauglich(feld)) << Utf8(feld);
            } catch (const platform::UserException&) {
                ++abgelehnt;
                EXPECT_FALSE(feldtext::IstFeldTauglich(feld)) << Utf8(feld);
            }
        }
        std::vector<std::u16string> gelesen;
        CKVXString feld;
        while (ISolar::GetNextParam(text, feld))
            gelesen.push_back(feld.m_str);
        EXPECT_EQ(gelesen, geschickt);
        EXPECT_EQ(text.m_str, u"");
    }
    EXPECT_GT(abgelehnt, 0) << "the random fields never held a separator";
}

} // namespace
} // namespace FeldCodec_test
