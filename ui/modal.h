// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <functional>

namespace ui {

// Runs a dialog modally and returns its end code. Every modal window of this
// layer (dialogs, sheets, message boxes, choosers) runs through here, so that
// a test can drive it without a person: with a driver installed, the dialog is
// shown and handed to the driver instead of entering an event loop; the driver
// clicks and types and ends the dialog. A dialog that the driver leaves open is
// ended with QDialog::Rejected, so a test never hangs on it.
int runModal(QDialog& dialog);

using ModalDriver = std::function<void(QDialog&)>;

// Installs a driver for the modal dialogs started while it lives; installers
// nest and put the previous driver back.
class ScopedModalDriver
{
public:
    explicit ScopedModalDriver(ModalDriver driver);
    ~ScopedModalDriver();
    ScopedModalDriver(const ScopedModalDriver&) = delete;
    ScopedModalDriver& operator=(const ScopedModalDriver&) = delete;

private:
    ModalDriver m_previous;
};

} // namespace ui
