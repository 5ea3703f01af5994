// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/dialog_template.h"

#include <QByteArray>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace ui {

// The resource type under which the language library holds the initial
// entries of a dialog's combo boxes, one resource per dialog id.
inline constexpr const char* kComboListType = "DLGINIT";

// The initial entries of one combo box.
struct ComboList
{
    int controlId = 0;
    QStringList entries;
};

// Reads a combo-list resource: UTF-8 text, a line "[control id]" opens a combo
// box and each following line is one of its entries, in order; empty lines and
// lines starting with "#" are skipped. Nothing when an entry stands before the
// first "[id]" line or an id is not a number; error then names the line.
std::optional<std::vector<ComboList>> parseComboLists(const QByteArray& text, QString* error = nullptr);

// Adds the entries that the current resource library holds for the template
// to the combo boxes of root, as the dialog's creation does. A template
// without lists is left alone. False when the lists cannot be read or name a
// control that root lacks or that is no combo box; error then carries the
// template id and the reason with the control id.
bool fillComboBoxes(QWidget* root, std::uint32_t templateId, TemplateError* error = nullptr);

} // namespace ui
