// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/dialog.h"

#include "platform/ui/modal.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace platform::ui {

Dialog::Dialog(std::uint32_t templateId, QWidget* parent) : m_templateId(templateId), m_parent(parent) {}

Dialog::~Dialog()
{
    delete m_dialog.data();
}

bool Dialog::build()
{
    if (m_dialog)
        return true;
    std::unique_ptr<QWidget> root = loadTemplate(m_templateId, m_parent, &m_error);
    if (!root)
        return false;
    QDialog* dialog = qobject_cast<QDialog*>(root.get());
    if (dialog) {
        root.release();
    } else {
        // A template drawn as a plain form: it becomes the dialog's only content.
        dialog = new QDialog(m_parent);
        dialog->setObjectName(root->objectName());
        dialog->setWindowTitle(root->windowTitle());
        auto* layout = new QVBoxLayout(dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        root->setWindowFlags(Qt::Widget);
        layout->addWidget(root.release());
    }
    m_dialog = dialog;
    m_window.setWidget(dialog);
    dialog->installEventFilter(this);
    if (auto* ok = control<QAbstractButton>(kIdOk))
        connect(ok, &QAbstractButton::clicked, this, [this] { onOk(); });
    if (auto* cancel = control<QAbstractButton>(kIdCancel))
        connect(cancel, &QAbstractButton::clicked, this, [this] { onCancel(); });
    return true;
}

bool Dialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_dialog || m_ending)
        return false;
    if (event->type() == QEvent::Close) {
        // Closing the window is the cancel of the dialog, which may refuse it.
        event->ignore();
        onCancel();
        return true;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        onCancel();
        return true;
    }
    return false;
}

int Dialog::exec()
{
    if (!build())
        return -1;
    m_result = 0;
    onInitDialog();
    runModal(*m_dialog);
    return m_result;
}

bool Dialog::create()
{
    if (!build())
        return false;
    m_result = 0;
    onInitDialog();
    m_dialog->setModal(false);
    m_dialog->show();
    return true;
}

void Dialog::endDialog(int code)
{
    m_result = code;
    if (!m_dialog)
        return;
    m_ending = true;
    m_dialog->done(code);
    m_ending = false;
}

bool Dialog::updateData(bool save)
{
    if (!m_dialog)
        return false;
    DataExchange dx(m_dialog, m_templateId, &m_window, save);
    doDataExchange(dx);
    return !dx.failed();
}

void Dialog::setControlTexts(std::initializer_list<std::pair<int, unsigned int>> texts)
{
    for (const auto& [controlId, textId] : texts)
        CKVXString::setItemText(&m_window, static_cast<unsigned int>(controlId), textId, false);
}

void Dialog::setStandardButtonTexts()
{
    setControlTexts({{kIdOk, 5177}, {kIdCancel, 5176}, {kIdHelp, 5178}});
}

bool Dialog::onInitDialog()
{
    updateData(false);
    return true;
}

void Dialog::onOk()
{
    if (updateData(true))
        endDialog(kEndOk);
}

void Dialog::onCancel()
{
    endDialog(kEndCancel);
}

void Dialog::doDataExchange(DataExchange&) {}

} // namespace platform::ui
