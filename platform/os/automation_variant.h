// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace platform {

// The value that crosses the plug-in and option interfaces: a type code and a
// payload. The type codes are the numbers of the automation standard, because
// they travel as numbers through those interfaces.
struct AutomationVariant
{
    enum Type : std::uint16_t
    {
        Empty = 0,
        Int32 = 3,
        Float32 = 4,
        Float64 = 5,
        Text = 8,
        Boolean = 11,
        UInt8 = 17,
        UInt16 = 18,
        UInt32 = 19,
        Int = 22,
        UInt = 23,
        ByReference = 0x4000,
    };

    std::uint16_t type = Empty;
    // Scalar payload: the value sits in the low bytes (a float as its bit
    // pattern, a pointer in all eight).
    std::uint64_t cell = 0;
    // Payload of Text.
    std::u16string text;

    static AutomationVariant ofFloat(float v)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return {Float32, bits, {}};
    }
    static AutomationVariant ofDouble(double v)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        return {Float64, bits, {}};
    }
    static AutomationVariant ofText(std::u16string v) { return {Text, 0, std::move(v)}; }
    static AutomationVariant ofScalar(std::uint16_t type, std::uint64_t cell) { return {type, cell, {}}; }
};

} // namespace platform
