// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/DlgWait.h"
#include "windows/DlgProgress.h"

#include "ui/dialog.h"
#include "ui/dialog_template.h"
#include "ui/pictures.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_145.h"
#include "ui_ids/vorlage_218.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>

#include <functional>

namespace {

// Watches a wait or progress dialog for the user's wish to cancel: a release of
// the left mouse button over the cancel button (seen before the button's own
// click arrives), the cancel button's click, Esc and the window's close. None
// of them closes the dialog; each only calls the handler. It lives as long as
// the dialog.
class CancelWatch : public QObject
{
public:
    CancelWatch(QDialog* dialog, QPushButton* cancel, std::function<void()> onCancel)
        : QObject(dialog), m_dialog(dialog), m_cancel(cancel), m_onCancel(std::move(onCancel))
    {
        dialog->installEventFilter(this);
        if (cancel) {
            cancel->installEventFilter(this);
            QObject::connect(cancel, &QPushButton::clicked, this, [this] { m_onCancel(); });
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_cancel && event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton && m_cancel->rect().contains(mouse->position().toPoint()))
                m_onCancel();
            return false;
        }
        if (watched == m_dialog && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            m_onCancel();
            return true;
        }
        if (watched == m_dialog && event->type() == QEvent::Close) {
            event->ignore();
            m_onCancel();
            return true;
        }
        return false;
    }

private:
    QDialog* m_dialog;
    QPushButton* m_cancel;
    std::function<void()> m_onCancel;
};

// The template as a dialog window over the parent, or null. The parent owns
// it, so it goes when the parent goes first.
QDialog* createDialog(std::uint32_t templateId, QWidget* parent)
{
    std::unique_ptr<QWidget> widget = ui::loadTemplate(templateId, parent);
    auto* dialog = qobject_cast<QDialog*>(widget.get());
    if (!dialog)
        return nullptr;
    widget.release();
    return dialog;
}

void destroy(QPointer<QDialog>& dialog)
{
    delete dialog.data();
    dialog = nullptr;
}

// What both dialogs do when their owner pumps the messages. Qt offers no look
// at the queue without taking from it: all waiting events are handled at once,
// and the cancel watch has seen a release over the cancel button before the
// button's click is handled. A quit asked for meanwhile ends the program's
// main loop by itself when control returns to it.
void pumpMessages(QDialog* dialog, QPushButton* cancel, int bFokus, const int& bAbgebrochen)
{
    if (!dialog)
        return;
    if (bFokus && QApplication::focusWidget() != cancel) {
        dialog->activateWindow();
        dialog->setFocus(Qt::OtherFocusReason);
    }
    if (!bAbgebrochen)
        QApplication::processEvents();
}

} // namespace

CDlgWait::CDlgWait() = default;
CDlgWait::~CDlgWait()
{
    destroy(m_dialog);
}

bool CDlgWait::Create(int bFokus, QWidget* pParent)
{
    m_pParent = pParent;
    m_dialog = createDialog(kVorlage, pParent);
    if (!m_dialog)
        return false;
    m_btnAbbrechen = ui::requireControl<QPushButton>(m_dialog, kVorlage, ui::kIdCancel);
    m_ctrlAnimation = ui::requireControl(m_dialog, kVorlage, vorlage218::Animation);
    new CancelWatch(m_dialog, m_btnAbbrechen, [this] { m_bAbgebrochen = 1; });
    // Opening: the cancel flag is cleared only here.
    m_bAbgebrochen = 0;
    if (const auto animation = ui::loadAnimation(5019))
        ui::playAnimation(m_ctrlAnimation, *animation);
    m_dialog->setWindowTitle(ui::tableText(4906));
    m_btnAbbrechen->setText(ui::tableText(5176));
    // Centred once shown: only then does the window know its frame.
    m_dialog->show();
    if (pParent) {
        QRect frame = m_dialog->frameGeometry();
        frame.moveCenter(pParent->window()->frameGeometry().center());
        m_dialog->move(frame.topLeft());
    }
    m_dialog->setEnabled(true);
    m_bFokus = bFokus;
    return true;
}

void CDlgWait::PumpMessages()
{
    pumpMessages(m_dialog, m_btnAbbrechen, m_bFokus, m_bAbgebrochen);
}

void CDlgWait::Beenden()
{
    if (m_pParent)
        m_pParent->setEnabled(true);
    destroy(m_dialog);
    m_btnAbbrechen = nullptr;
    m_ctrlAnimation = nullptr;
}

CDlgProgress::CDlgProgress(int nVon, int nBis, int nSchritt, const CKVXString& strText)
    : m_strText(strText), m_nVon(nVon), m_nBis(nBis), m_nSchritt(nSchritt)
{}

CDlgProgress::~CDlgProgress()
{
    destroy(m_dialog);
}

bool CDlgProgress::Create(int bFokus, QWidget* pParent)
{
    m_pParent = pParent;
    m_dialog = createDialog(vorlage145::kVorlage, pParent);
    if (!m_dialog)
        return false;
    m_btnAbbrechen = ui::requireControl<QPushButton>(m_dialog, vorlage145::kVorlage, ui::kIdCancel);
    m_ctrlProgress = ui::requireControl(m_dialog, vorlage145::kVorlage, vorlage145::Fortschritt);
    new CancelWatch(m_dialog, m_btnAbbrechen, [this] { m_bAbgebrochen = 1; });
    m_ctrlProgress->setRange(m_nVon, m_nBis);
    m_ctrlProgress->setValue(m_nVon);
    ui::requireControl(m_dialog, vorlage145::kVorlage, vorlage145::Text)->setText(ui::qtext(m_strText));
    m_dialog->setWindowTitle(ui::tableText(4724));
    m_btnAbbrechen->setText(ui::tableText(5176));
    m_dialog->show();
    m_bFokus = bFokus;
    return true;
}

void CDlgProgress::Schritt()
{
    if (!m_ctrlProgress)
        return;
    int position = m_ctrlProgress->value() + m_nSchritt;
    if (position > m_nBis)
        position = m_nVon + (position - m_nBis);
    m_ctrlProgress->setValue(position);
}

void CDlgProgress::PumpMessages()
{
    pumpMessages(m_dialog, m_btnAbbrechen, m_bFokus, m_bAbgebrochen);
}

void CDlgProgress::Beenden()
{
    if (m_pParent)
        m_pParent->setEnabled(true);
    destroy(m_dialog);
    m_btnAbbrechen = nullptr;
    m_ctrlProgress = nullptr;
}
