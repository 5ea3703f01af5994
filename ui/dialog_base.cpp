// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialog_base.h"

#include "ui/modal.h"
#include "ui/window_fit.h"

#include <QByteArray>
#include <QEvent>
#include <QKeyEvent>

#include <algorithm>

namespace ui {

namespace {

// Where a modeless window stood when it was last hidden, kept on the window.
constexpr const char* kLastGeometry = "muldrexLastGeometry";
// Set on a window once it was sized for its first showing.
constexpr const char* kSized = "muldrexSized";

// Gives a window that has not shown yet the size its layout asks for on its
// screen; a window shown before keeps the size it has.
void sizeForFirstShowing(QDialog& dialog)
{
    if (dialog.property(kSized).toBool())
        return;
    dialog.setProperty(kSized, true);
    // The desktop shows the title whole only in a window wide enough for it
    // ("Wybór m…ła ciepła" on a narrow chooser); a title wider than the
    // screen is left to the desktop to shorten.
    const int titled = std::min(titleWidth(&dialog), freeWidth(&dialog));
    dialog.setMinimumWidth(std::max(dialog.minimumWidth(), titled));
    fitToScreen(&dialog);
}

} // namespace

DialogBase::DialogBase(QWidget* parent) : m_parent(parent) {}

DialogBase::~DialogBase()
{
    destroyWidget();
}

void DialogBase::destroyWidget()
{
    // Nothing may call back into the derived part while the window goes.
    m_ending = true;
    delete m_dialog.data();
    m_ending = false;
}

void DialogBase::setWidget(QDialog* dialog)
{
    m_dialog = dialog;
    dialog->installEventFilter(this);
}

int DialogBase::exec()
{
    m_result = 0;
    if (!prepareRun())
        return -1;
    sizeForFirstShowing(*m_dialog);
    runModal(*m_dialog);
    return m_result;
}

bool DialogBase::create()
{
    m_result = 0;
    if (!prepareRun())
        return false;
    prepareModeless();
    sizeForFirstShowing(*m_dialog);
    m_dialog->setModal(false);
    // Qt would centre the window over its parent again, and on X11 each new
    // showing would put it lower by the frame's title bar.
    if (const QByteArray last = m_dialog->property(kLastGeometry).toByteArray();
        !last.isEmpty() && !m_dialog->isVisible())
        m_dialog->restoreGeometry(last);
    m_dialog->show();
    // A window shown already may lie behind another or be minimised: it
    // comes to the front, as the command that asked for it expects.
    if (m_dialog->isMinimized())
        m_dialog->setWindowState(m_dialog->windowState() & ~Qt::WindowMinimized);
    m_dialog->raise();
    m_dialog->activateWindow();
    return true;
}

void DialogBase::endDialog(int code)
{
    m_result = code;
    if (!m_dialog)
        return;
    m_ending = true;
    m_dialog->done(code);
    m_ending = false;
}

bool DialogBase::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide && watched == m_dialog.data() && !m_dialog->isModal())
        m_dialog->setProperty(kLastGeometry, m_dialog->saveGeometry());
    if (m_ending)
        return false;
    // Only a live dialog is compared with the guarded one, whose pointer is a
    // cast to QDialog: a dialog being destroyed still sends events.
    if (event->type() == QEvent::Close && qobject_cast<QDialog*>(watched) &&
        qobject_cast<QDialog*>(watched) == m_dialog.data()) {
        // Closing the window is the cancel, which may refuse it.
        event->ignore();
        cancelRequested();
        return true;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        cancelRequested();
        return true;
    }
    return false;
}

} // namespace ui
