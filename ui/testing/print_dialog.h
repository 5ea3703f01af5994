// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QString>
#include <QTimer>

#include <vector>

namespace testing_support {

// Answers the print dialog as a user does who prints into a PDF file: "Print
// to File (PDF)", the last of its printers, chosen, the name typed into its
// field and its Print button pressed, so that the dialog's own check of the
// name runs. False when the dialog lacks one of these controls.
inline bool typeIntoThePrintDialog(QPrintDialog& dialog, const QString& name)
{
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    if (!printers || !field || !buttons || !buttons->button(QDialogButtonBox::Ok))
        return false;
    printers->setCurrentIndex(printers->count() - 1);
    if (!field->isEnabled())
        return false;
    field->setText(name);
    buttons->button(QDialogButtonBox::Ok)->click();
    return true;
}

// A message box that the print dialog opened of its own: its text and buttons.
struct QtsOwnBox
{
    QString text;
    QMessageBox::StandardButtons buttons;
};

// Answers the message boxes the print dialog opens of its own while this
// object lives (Qt's question whether to replace a file that is there) with
// the button given, as a user does, and keeps what each asked. Qt runs such a
// box in an event loop of its own, where the timer started here fires: made
// before the Print button is pressed, it reaches the box. A box without that
// button is closed as its Esc closes it, and any other modal window that
// opens is closed too, so that a test never waits for a person.
class AnswerQtsOwnBoxes
{
public:
    AnswerQtsOwnBoxes(QPrintDialog& dialog, QMessageBox::StandardButton answer)
    {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this, &dialog, answer] {
            for (QMessageBox* box : dialog.findChildren<QMessageBox*>()) {
                if (!box->isVisible())
                    continue;
                m_asked.push_back({box->text(), box->standardButtons()});
                if (QAbstractButton* button = box->button(answer))
                    button->click();
                else
                    box->reject();
                return;
            }
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != &dialog) {
                m_asked.push_back({modal->windowTitle(), QMessageBox::NoButton});
                modal->close();
            }
        });
        m_timer.start();
    }
    AnswerQtsOwnBoxes(const AnswerQtsOwnBoxes&) = delete;
    AnswerQtsOwnBoxes& operator=(const AnswerQtsOwnBoxes&) = delete;

    // What the boxes asked, in order; empty when none opened.
    const std::vector<QtsOwnBox>& asked() const { return m_asked; }

private:
    QTimer m_timer;
    std::vector<QtsOwnBox> m_asked;
};

} // namespace testing_support
