// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/window.h"

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace testing_support {

// A window that is always there and keeps the texts set on its controls.
class FakeWindow : public platform::Window
{
public:
    bool isValid() const override { return valid; }
    bool hasControl(unsigned int controlId) const override { return controlsShown.contains(controlId); }
    bool setControlText(unsigned int controlId, std::u16string_view text) override
    {
        controlTexts[controlId] = std::u16string(text);
        return true;
    }
    // Controls without an entry do not exist in the window: showing one
    // throws, as the UI layer's windows do.
    bool showControl(unsigned int controlId, bool show) override
    {
        const auto control = controlsShown.find(controlId);
        if (control == controlsShown.end())
            throw std::logic_error("the window has no control " + std::to_string(controlId));
        control->second = show;
        return true;
    }

    // False: the window is gone.
    bool valid = true;
    std::map<unsigned int, std::u16string> controlTexts;
    // The controls the window has, each with its visibility.
    std::map<unsigned int, bool> controlsShown;
};

} // namespace testing_support
