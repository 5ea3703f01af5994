// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>

namespace ui {

// What a dialog and a property sheet share: the dialog window they build, run
// modally (through runModal) or modelessly, and end with a code. Escape and
// closing the window ask the derived class to cancel, which may refuse.
class DialogBase : public QObject
{
    Q_OBJECT

public:
    // Destroys the window.
    ~DialogBase() override;
    DialogBase(const DialogBase&) = delete;
    DialogBase& operator=(const DialogBase&) = delete;

    // Prepares the window and runs it modally: the end code, or -1 when it
    // cannot be prepared.
    int exec();
    // Prepares the window and shows it without waiting, in front and active
    // (a minimised one restored); false when it cannot be prepared. The
    // window stays until the object goes.
    bool create();
    // Ends the window with the code: a modal run returns it, a modeless
    // window is hidden.
    void endDialog(int code);
    // The end code of the last run (0 before any).
    int result() const { return m_result; }
    // The window (null before it is built).
    QDialog* widget() const { return m_dialog; }

protected:
    explicit DialogBase(QWidget* parent);

    QWidget* parentWidget() const { return m_parent; }
    // Takes the built window and watches it for Escape and closing.
    void setWidget(QDialog* dialog);
    // Destroys the window now, for a derived class whose destructor must see
    // it go while its own part still lives; the base destructor does it too.
    void destroyWidget();
    // Builds the window (setWidget) when it is not built yet and readies it
    // for a run; false when the run cannot start.
    virtual bool prepareRun() = 0;
    // Called before a modeless run shows the window (create), after prepareRun.
    virtual void prepareModeless() {}
    // Escape or closing the window: the cancel of the derived class.
    virtual void cancelRequested() = 0;
    // Escape in any object watched by this one, and closing the window, call
    // cancelRequested, except while the window is being ended.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_parent;
    QPointer<QDialog> m_dialog;
    int m_result = 0;
    bool m_ending = false;
};

} // namespace ui
