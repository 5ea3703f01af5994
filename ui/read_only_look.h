// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;
class QWidget;

namespace ui {

// Read-only edits show the window's background instead of the white of an
// entry field, as the desktop draws them, so that values the user cannot
// change (results, library data) do not look editable. Installed once on the
// application, it follows every change of an edit's read-only state.
void installReadOnlyLook(QApplication& application);

// Whether the edit shows the read-only look now.
bool showsReadOnlyLook(const QWidget* edit);

} // namespace ui
