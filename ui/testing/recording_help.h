// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/ui_hooks.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace testing_support {

// The help service of the tests, installed for as long as the object lives:
// each topic a window asks for goes to the callback, or is recorded in
// topics without one.
class RecordingHelp : public ui::HelpService
{
public:
    RecordingHelp() = default;
    explicit RecordingHelp(std::function<void(std::u16string_view topic)> asked) : m_asked(std::move(asked))
    {}

    void showHelp(std::u16string_view topic) override
    {
        if (m_asked)
            m_asked(topic);
        else
            topics.emplace_back(topic);
    }

    std::vector<std::u16string> topics;

private:
    std::function<void(std::u16string_view topic)> m_asked;
    ui::ScopedHelpService m_installed{this};
};

} // namespace testing_support
