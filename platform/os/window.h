// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"

#include <string_view>

namespace platform {

// A window as the code below the user interface sees it: the parent of a message
// and the owner of controls addressed by numeric id. The UI layer implements it.
class MULDREXGLOB_API Window
{
public:
    virtual ~Window();
    // False once the window is gone (closed or never created).
    virtual bool isValid() const = 0;
    // Whether the window has a child control with the given id.
    virtual bool hasControl(unsigned int controlId) const = 0;
    // Sets the text of the child control with the given id; false when it has
    // no text. A control the window lacks is a program error: the UI layer
    // throws std::logic_error.
    virtual bool setControlText(unsigned int controlId, std::u16string_view text) = 0;
    // Shows or hides the child control with the given id; one the window lacks
    // throws std::logic_error, as for setControlText.
    virtual bool showControl(unsigned int controlId, bool show) = 0;
};

} // namespace platform
