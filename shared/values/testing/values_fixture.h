// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/testing/scripted_messages.h"
#include "platform/os/user_exception.h"
#include "shared/values/testing/shipped_texts.h"

#include <gtest/gtest.h>

#include <optional>

// Loads the shipped language library's text table for each test and empties
// the table again afterwards.
class ShippedTextTable : public ::testing::Test
{
protected:
    void SetUp() override { m_texts.emplace(); }
    void TearDown() override { m_texts.reset(); }

    static testing_support::ScriptedMessageService& messages() { return testing_support::messages(); }

    std::optional<testing_support::ShippedTexts> m_texts;
};

// Runs a call that must report an error and end with the user exception, and
// returns the one message it showed.
template <typename Call> testing_support::ScriptedMessageService::Record expectReportedError(Call&& call)
{
    auto& m = testing_support::messages();
    const std::size_t before = m.records().size();
    m.answer(1);
    bool threw = false;
    try {
        call();
    } catch (const platform::UserException&) {
        threw = true;
    }
    EXPECT_TRUE(threw) << "no user exception";
    EXPECT_EQ(m.records().size(), before + 1) << "expected exactly one message";
    if (m.records().size() <= before)
        return {};
    return m.records().back();
}
