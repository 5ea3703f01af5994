// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace ui {

// Puts replacement in the place of the template's control of the id: the same
// parent, layout position, object name (so it is found by the id), geometry,
// size limits and policy, enabled and hidden state, tool tip and, between
// labels, text and alignment. The old control is deleted. Returns the
// replacement, or null (and deletes it) when the replacement is null or the
// id is root's own; a control root lacks throws std::logic_error (see
// controlMissing).
// This is how a control class of the program (a label with its own colour,
// the grid) takes the place a dialog template gives to a plain control.
QWidget* replaceControl(QWidget* root, int controlId, QWidget* replacement);

template <typename T> T* replaceControl(QWidget* root, int controlId)
{
    return static_cast<T*>(replaceControl(root, controlId, new T));
}

} // namespace ui
