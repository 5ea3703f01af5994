// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialog.h"

#include "ui/ui_hooks.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace ui {

Dialog::Dialog(std::uint32_t templateId, QWidget* parent) : DialogBase(parent), m_templateId(templateId) {}

// Builds the window once; a later call finds it built and returns true. On failure loadTemplate
// has filled m_error and nothing is kept, so the next call tries again.
bool Dialog::build()
{
    if (widget())
        return true;
    std::unique_ptr<QWidget> root = loadTemplate(m_templateId, parentWidget(), &m_error);
    if (!root)
        return false;
    QDialog* dialog = qobject_cast<QDialog*>(root.get());
    if (dialog) {
        // The template's own top widget is the dialog, so the unique_ptr gives it up; DialogBase
        // deletes it in destroyWidget.
        root.release();
    } else {
        // A template drawn as a plain form: it becomes the dialog's only content.
        dialog = new QDialog(parentWidget());
        dialog->setObjectName(root->objectName());
        dialog->setWindowTitle(root->windowTitle());
        auto* layout = new QVBoxLayout(dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        // The form stops being a window of its own so that it is drawn inside the new dialog's
        // layout.
        root->setWindowFlags(Qt::Widget);
        layout->addWidget(root.release());
    }
    setWidget(dialog);
    // m_window wraps the same dialog for the lower layers that set texts and exchange data.
    m_window.setWidget(dialog);
    // A template has the standard buttons it needs, not necessarily both.
    if (auto* ok = optionalControl<QAbstractButton>(kIdOk))
        connect(ok, &QAbstractButton::clicked, this, [this] { onOk(); });
    if (auto* cancel = optionalControl<QAbstractButton>(kIdCancel))
        connect(cancel, &QAbstractButton::clicked, this, [this] { onCancel(); });
    if (auto* help = optionalControl<QAbstractButton>(kIdHelp))
        connect(help, &QAbstractButton::clicked, this, [this] { showHelpTopic(); });
    return true;
}

void Dialog::showHelpTopic()
{
    if (!m_helpTopic.empty())
        showHelp(m_helpTopic);
}

bool Dialog::eventFilter(QObject* watched, QEvent* event)
{
    // F1 is taken only when a topic is set; otherwise it goes on to the base filter, which lets it
    // pass.
    if (!m_helpTopic.empty() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        showHelpTopic();
        return true;
    }
    return DialogBase::eventFilter(watched, event);
}

bool Dialog::prepareRun()
{
    if (!build())
        return false;
    // This runs on every exec and create. keepShownControlsInPlace acts only on its first call, so
    // the controls that the first onInitDialog shows or hides decide which of them keep their
    // room.
    onInitDialog();
    keepShownControlsInPlace(widget());
    return true;
}

void Dialog::cancelRequested()
{
    onCancel();
}

bool Dialog::updateData(bool save)
{
    // Before build there is nothing to exchange, and the answer is false.
    if (!widget())
        return false;
    DataExchange dx(widget(), m_templateId, &m_window, save);
    doDataExchange(dx);
    return !dx.failed();
}

void Dialog::setControlTexts(std::span<const ControlText> texts)
{
    ui::setControlTexts(widget(), m_templateId, m_window, texts);
}

void Dialog::setStandardButtonTexts()
{
    // Only those of the standard buttons that the template has.
    for (const auto& [controlId, textId] :
         {std::pair{kIdOk, 5177u}, std::pair{kIdCancel, 5176u}, std::pair{kIdHelp, 5178u}})
        if (optionalControl(controlId))
            CKVXString::setItemText(&m_window, static_cast<unsigned int>(controlId), textId, false);
}

bool Dialog::onInitDialog()
{
    updateData(false);
    return true;
}

void Dialog::onOk()
{
    // On a bad field the dialog stays open; the exchange stopped at that field.
    if (updateData(true))
        endDialog(kEndOk);
}

void Dialog::onCancel()
{
    endDialog(kEndCancel);
}

void Dialog::doDataExchange(DataExchange&) {}

} // namespace ui
