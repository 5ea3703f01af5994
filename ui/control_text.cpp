// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/control_text.h"

#include "shared/values/KVXString.h"
#include "ui/dialog_template.h"

namespace ui {

void setControlTexts(const QWidget* root, std::uint32_t templateId, platform::Window& window,
                     std::span<const ControlText> texts)
{
    for (const ControlText& t : texts) {
        // The template is checked before each text is set, so a control it lacks throws before
        // setItemText reaches the window; texts set for earlier entries stay set.
        requireControl(root, templateId, t.control);
        CKVXString::setItemText(&window, static_cast<unsigned int>(t.control), t.text, t.padded);
    }
}

} // namespace ui
