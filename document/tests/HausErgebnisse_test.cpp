// SPDX-License-Identifier: GPL-3.0-or-later
// The month lines of the house results.
#include "document/HausErgebnisse.h"

#include "shared/values/testing/shipped_texts.h"

#include <gtest/gtest.h>

namespace HausErgebnisse_test {

namespace {

using testing_support::ShippedTexts;

std::u16string text(unsigned int id)
{
    // Expected lines start with the text of id 3444 + month index: 0 gives 3444, 6 gives 3450, 11
    // gives 3455.
    return CKVXString(id, nullptr).m_str;
}

TEST(HausErgebnisse, AMonthLineShowsTheOutputAndTheFlowTemperature)
{
    const ShippedTexts texte;
    struct Fall
    {
        const char* name;
        int monat;
        float kw;
        float vorlaufC;
        std::u16string erwartet;
    };
    // The output is shown to one decimal and never below zero: 12.34 gives 12.3, 0.01 gives 0.0,
    // −1.0 gives 0.0; the flow temperature is padded to width 4, so 5.0 becomes " 5.0".
    const Fall faelle[] = {
        {"January", 0, 12.34f, 45.0f, text(3444) + u"\t12.3 kW (45.0°C)"},
        {"a month without heating shows 0.0 and still its flow temperature", 6, 0.01f, 20.0f,
         text(3450) + u"\t0.0 kW (20.0°C)"},
        {"a negative output is none", 7, -1.0f, 20.0f, text(3451) + u"\t0.0 kW (20.0°C)"},
        {"December, a flow temperature of one digit keeps its width", 11, 8.0f, 5.0f,
         text(3455) + u"\t8.0 kW ( 5.0°C)"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The whole line is compared, tab and units included.
        EXPECT_EQ(HausMonatsZeile(f.monat, f.kw, f.vorlaufC).m_str, f.erwartet);
    }
}

} // namespace

} // namespace HausErgebnisse_test
