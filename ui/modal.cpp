// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/modal.h"

#include "platform/os/hooks.h"

#include <QPointer>

#include <utility>

namespace ui {

namespace {
ModalDriver& currentDriver()
{
    static ModalDriver driver;
    return driver;
}
} // namespace

int runModal(QDialog& dialog)
{
    ModalDriver driver = currentDriver();
    if (!driver)
        return dialog.exec();
    QPointer<QDialog> guard(&dialog);
    dialog.setResult(QDialog::Rejected);
    dialog.setModal(true);
    dialog.show();
    // A modal dialog opened from the driven one goes to the same driver, which
    // tells them apart by their object names (the template's "id<number>").
    driver(dialog);
    if (!guard)
        return QDialog::Rejected;
    if (dialog.isVisible())
        dialog.done(QDialog::Rejected);
    return dialog.result();
}

ScopedModalDriver::ScopedModalDriver(ModalDriver driver)
    : m_previous(std::exchange(currentDriver(), std::move(driver)))
{
    platform::noteHookState("modal driver", static_cast<bool>(currentDriver()));
}

ScopedModalDriver::~ScopedModalDriver()
{
    currentDriver() = std::move(m_previous);
    platform::noteHookState("modal driver", static_cast<bool>(currentDriver()));
}

} // namespace ui
