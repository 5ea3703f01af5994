// SPDX-License-Identifier: GPL-3.0-or-later
// The program's plain property sheet (the running-cost comparison's).
#include "results/KVXPropertySheet.h"

#include "shared/values/testing/shipped_texts.h"

#include <gtest/gtest.h>

namespace KVXPropertySheet_test {

namespace {

// Checks the three ways a sheet gets its caption: a text-table id, a caller's string, or neither,
// which leaves the caption empty.
TEST(CKVXPropertySheet, TakesItsCaptionFromTheTextTableOrTheCaller)
{
    const testing_support::ShippedTexts texts;
    // Id 4221 is looked up in the text table, so the ShippedTexts object above must be created
    // first.
    const CKVXPropertySheet byId(4221, nullptr);
    EXPECT_EQ(byId.caption(), QStringLiteral("Muldrex"));
    const CKVXPropertySheet byText(QStringLiteral("Porównanie kosztów"), nullptr);
    EXPECT_EQ(byText.caption(), QStringLiteral("Porównanie kosztów"));
    const CKVXPropertySheet plain;
    EXPECT_TRUE(plain.caption().isEmpty());
}

} // namespace

} // namespace KVXPropertySheet_test
