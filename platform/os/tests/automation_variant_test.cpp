// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/automation_variant.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

namespace automation_variant_test {

namespace {

using platform::AutomationVariant;

// The type codes travel as numbers, so they must be the VARTYPE numbers of OLE
// automation (VT_I4 = 3, VT_R4 = 4, VT_R8 = 5, VT_BSTR = 8, VT_BOOL = 11,
// VT_UI1 = 17, VT_UI2 = 18, VT_UI4 = 19, VT_INT = 22, VT_UINT = 23, VT_BYREF = 0x4000).
TEST(AutomationVariant, TypeCodesAreTheAutomationNumbers)
{
    // Each row pairs an enumerator with the automation number it must equal; SCOPED_TRACE puts the
    // name into any failure, so a wrong code can be told apart from the others.
    struct Row
    {
        const char* name;
        std::uint16_t code;
        std::uint16_t automation;
    };
    // constexpr makes the enumerators prove themselves compile-time constants of the right width,
    // which the uint16_t fields also check by narrowing.
    constexpr std::array rows = {
        Row{"empty", AutomationVariant::Empty, 0},
        Row{"int32", AutomationVariant::Int32, 3},
        Row{"float32", AutomationVariant::Float32, 4},
        Row{"float64", AutomationVariant::Float64, 5},
        Row{"text", AutomationVariant::Text, 8},
        Row{"boolean", AutomationVariant::Boolean, 11},
        Row{"uint8", AutomationVariant::UInt8, 17},
        Row{"uint16", AutomationVariant::UInt16, 18},
        Row{"uint32", AutomationVariant::UInt32, 19},
        Row{"int", AutomationVariant::Int, 22},
        Row{"uint", AutomationVariant::UInt, 23},
        Row{"byReference", AutomationVariant::ByReference, 0x4000},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.code, row.automation);
    }
}

// Bit patterns from IEEE 754: sign, biased exponent, fraction.
TEST(AutomationVariant, FloatsKeepTheirBitPattern)
{
    // A float's 32-bit pattern is compared against the 64-bit cell, so the expected value also
    // says that the upper 32 bits stay zero.
    struct FloatRow
    {
        const char* name;
        float value;
        std::uint64_t bits;
    };
    // Worked example: 1.0f has sign 0, biased exponent 127 (0x7F) and fraction 0, giving
    // 0x3F800000. Negative zero differs from zero only in the sign bit, 0x80000000, so a
    // conversion that went through the value instead of the bits would lose it.
    const std::array floats = {
        FloatRow{"one", 1.0f, 0x3F800000u},
        FloatRow{"minusTwo", -2.0f, 0xC0000000u},
        FloatRow{"half", 0.5f, 0x3F000000u},
        FloatRow{"negativeZero", -0.0f, 0x80000000u},
        FloatRow{"infinity", std::numeric_limits<float>::infinity(), 0x7F800000u},
    };
    for (const auto& row : floats) {
        SCOPED_TRACE(row.name);
        const AutomationVariant v = AutomationVariant::ofFloat(row.value);
        EXPECT_EQ(v.type, AutomationVariant::Float32);
        EXPECT_EQ(v.cell, row.bits) << "the upper half must stay zero";
        EXPECT_TRUE(v.text.empty());
    }

    struct DoubleRow
    {
        const char* name;
        double value;
        std::uint64_t bits;
    };
    // smallestNormal has exponent field 1 and fraction 0, giving 0x0010000000000000; 1.0 has
    // exponent 1023 (0x3FF), giving 0x3FF0000000000000.
    const std::array doubles = {
        DoubleRow{"one", 1.0, 0x3FF0000000000000u},
        DoubleRow{"minusTwo", -2.0, 0xC000000000000000u},
        DoubleRow{"negativeZero", -0.0, 0x8000000000000000u},
        DoubleRow{"smallestNormal", std::numeric_limits<double>::min(), 0x0010000000000000u},
    };
    for (const auto& row : doubles) {
        SCOPED_TRACE(row.name);
        const AutomationVariant v = AutomationVariant::ofDouble(row.value);
        EXPECT_EQ(v.type, AutomationVariant::Float64);
        EXPECT_EQ(v.cell, row.bits);
    }
}

TEST(AutomationVariant, TextAndScalarsCarryTheirPayload)
{
    // A character outside ASCII checks that the UTF-16 text is kept unchanged; a text variant
    // leaves cell at zero.
    const AutomationVariant text = AutomationVariant::ofText(u"Pompa ciep\u0142a");
    EXPECT_EQ(text.type, AutomationVariant::Text);
    EXPECT_EQ(text.text, u"Pompa ciep\u0142a");
    EXPECT_EQ(text.cell, 0u);

    // ofScalar keeps the type bits as given, flags included: UInt32 | ByReference is 19 | 0x4000 =
    // 0x4013. ~0ull, all 64 bits set, must come back whole.
    const AutomationVariant scalar =
        AutomationVariant::ofScalar(AutomationVariant::UInt32 | AutomationVariant::ByReference, ~0ull);
    EXPECT_EQ(scalar.type, 19 | 0x4000);
    EXPECT_EQ(scalar.cell, ~0ull);
    EXPECT_TRUE(scalar.text.empty());

    // A default-constructed variant is Empty with a zero cell.
    const AutomationVariant empty;
    EXPECT_EQ(empty.type, AutomationVariant::Empty);
    EXPECT_EQ(empty.cell, 0u);
}

} // namespace

} // namespace automation_variant_test
