// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/DlgProgress.h"
#include "windows/DlgWait.h"

#include "shared/values/testing/shipped_texts.h"
#include "ui/dialog_template.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_145.h"
#include "ui_ids/vorlage_218.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace DlgWait_test {

namespace {

// A click on the button, waiting in the queue as the user's click would.
void postClick(QWidget* button)
{
    // Both events go to the button's centre, given in the button's own coordinates and again
    // mapped to the screen. They are posted, not sent, so nothing reaches the button until the
    // event loop runs; the tests therefore follow a click with PumpMessages.
    const QPointF at(button->rect().center());
    const QPointF global(button->mapToGlobal(button->rect().center()));
    // The press names LeftButton both as the button and as the buttons held down.
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                        Qt::LeftButton, Qt::NoModifier));
    // The release gives NoButton as the buttons held, because the left button is up once it is
    // released.
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

// Queues a press and a release of one key with no modifiers. As with postClick, both wait until
// the dialog pumps its messages.
void postKey(QWidget* target, int key)
{
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
}

// Gives each test a shown top-level widget at a fixed place and size, so a dialog has a visible
// parent to centre over and to enable. It is returned as a unique_ptr so a test can destroy it
// early.
std::unique_ptr<QWidget> mainWindow()
{
    auto window = std::make_unique<QWidget>();
    window->setGeometry(100, 80, 600, 400);
    window->show();
    return window;
}

TEST(CDlgWait, OpensOverItsParentWithTheAnimationAndTheTexts)
{
    // The texts object lives for the whole test. The Polish title and button caption checked below
    // are compared exactly.
    const testing_support::ShippedTexts texts;
    const auto parent = mainWindow();
    CDlgWait wait;
    // The first argument to Create is the focus flag that KeepingTheFocusPullsItBackAtEveryPumping
    // varies: 1 keeps the focus, 0 does not.
    ASSERT_TRUE(wait.Create(1, parent.get()));
    QDialog* dialog = wait.window();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->isEnabled());
    testing_support::UiDriver driver(dialog);
    // There is no space before the dots here, while the progress dialog's title at 128 has one;
    // both comparisons are exact.
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("Proszę czekać..."));
    // Control id 2 is the cancel button in both the wait template and the progress template.
    EXPECT_EQ(driver.text(2), QStringLiteral("Anuluj"));
    const auto* animation = driver.control<QLabel>(vorlage218::Animation);
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->pixmap().size(), QSize(200, 50)) << "the first frame of the wait animation";
    // Centred over the parent: the middles of the windows meet.
    EXPECT_EQ(dialog->frameGeometry().center(), parent->frameGeometry().center());
    EXPECT_EQ(wait.IstAbgebrochen(), 0);
    // Once Beenden has run, window() returns null.
    wait.Beenden();
    EXPECT_EQ(wait.window(), nullptr);
}

// Each cancelling row gets a fresh parent and a fresh dialog, so a flag raised in one row cannot
// carry into the next.
TEST(CDlgWait, CancellingOnlyRaisesTheFlag)
{
    const testing_support::ShippedTexts texts;
    const struct
    {
        const char* name;
        void (*cancel)(QDialog*);
    } rows[] = {
        {"a click on the cancel button", [](QDialog* d) { postClick(ui::findControl(d, 2)); }},
        {"Esc", [](QDialog* d) { postKey(d, Qt::Key_Escape); }},
        {"the window's close", [](QDialog* d) { d->close(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto parent = mainWindow();
        CDlgWait wait;
        ASSERT_TRUE(wait.Create(0, parent.get()));
        // The click row and the Esc row only queue events. The close row acts at once.
        row.cancel(wait.window());
        // Pumping delivers the queued click or key. Without it, those two rows would still read 0
        // from IstAbgebrochen.
        wait.PumpMessages();
        EXPECT_EQ(wait.IstAbgebrochen(), 1);
        ASSERT_NE(wait.window(), nullptr);
        EXPECT_TRUE(wait.window()->isVisible()) << "the dialog stays until its owner ends it";
        wait.Beenden();
    }
}

// The first block disables the parent itself, so enabling can only come from Beenden. The second
// block destroys the parent while the dialog still exists.
TEST(CDlgWait, EndingEnablesTheParentUnlessItIsGone)
{
    const testing_support::ShippedTexts texts;
    auto parent = mainWindow();
    {
        CDlgWait wait;
        ASSERT_TRUE(wait.Create(1, parent.get()));
        parent->setEnabled(false);
        wait.Beenden();
        EXPECT_TRUE(parent->isEnabled());
    }
    CDlgWait wait;
    ASSERT_TRUE(wait.Create(1, parent.get()));
    // The dialog is destroyed together with its parent, and window() then reports null. Beenden
    // must still be callable after that.
    parent.reset();
    EXPECT_EQ(wait.window(), nullptr) << "the dialog went with its parent";
    wait.Beenden();
}

TEST(CDlgProgress, ShowsTheLineAndAdvancesTheBarByItsStep)
{
    const testing_support::ShippedTexts texts;
    const auto parent = mainWindow();
    // The arguments are the lower end 0, the upper end 10, the step 3 and the line of text.
    CDlgProgress progress(0, 10, 3, CKVXString(u"Sprawdzenie"));
    ASSERT_TRUE(progress.Create(1, parent.get()));
    testing_support::UiDriver driver(progress.window());
    EXPECT_EQ(progress.window()->windowTitle(), QString::fromUtf8("Proszę czekać ..."));
    EXPECT_EQ(driver.text(vorlage145::Text), QStringLiteral("Sprawdzenie"));
    EXPECT_EQ(driver.text(2), QStringLiteral("Anuluj"));
    auto* bar = driver.control<QProgressBar>(vorlage145::Fortschritt);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 10);
    // These are the bar values before each step, starting at the lower end 0 and adding 3 each
    // time: 0, 3, 6, 9. The next step would give 12, past the maximum 10, and the bar then reads
    // 2.
    const int expected[] = {0, 3, 6, 9, 2};
    for (std::size_t n = 0; n < std::size(expected); ++n) {
        SCOPED_TRACE(testing::Message() << "after " << n << " steps");
        EXPECT_EQ(bar->value(), expected[n]);
        progress.Schritt();
    }
    // Cancelling the progress dialog behaves like cancelling the wait dialog: the flag is raised
    // and the window stays visible.
    postClick(driver.control(2));
    progress.PumpMessages();
    EXPECT_EQ(progress.IstAbgebrochen(), 1);
    EXPECT_TRUE(progress.window()->isVisible());
    // The parent is disabled here so that the check after Beenden shows that Beenden re-enables
    // it.
    parent->setEnabled(false);
    progress.Beenden();
    EXPECT_TRUE(parent->isEnabled());
    EXPECT_EQ(progress.window(), nullptr);
}

TEST(CDlgProgress, StartsAtTheLowerEndOfItsRange)
{
    const testing_support::ShippedTexts texts;
    // With the range 5 to 8, the bar starts at 5, the lower end, and not at 0.
    CDlgProgress progress(5, 8, 1, CKVXString(u""));
    // Create also succeeds with no parent and with the focus flag at 0.
    ASSERT_TRUE(progress.Create(0, nullptr));
    const auto* bar = ui::findControl<QProgressBar>(progress.window(), vorlage145::Fortschritt);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->value(), 5);
    EXPECT_EQ(bar->minimum(), 5);
    progress.Beenden();
}

TEST(CDlgWait, KeepingTheFocusPullsItBackAtEveryPumping)
{
    const testing_support::ShippedTexts texts;
    const struct
    {
        const char* name;
        // bFokus goes to Create. dialogHasFocus is whether the focus should sit inside the dialog
        // after one pumping.
        int bFokus;
        bool dialogHasFocus;
    } rows[] = {{"kept", 1, true}, {"not kept", 0, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto parent = mainWindow();
        // A line edit in the parent window gives the focus somewhere to be outside the dialog.
        auto* feld = new QLineEdit(parent.get());
        feld->show();
        CDlgWait wait;
        ASSERT_TRUE(wait.Create(row.bFokus, parent.get()));
        // Activating the parent after Create moves the focus away from the dialog. The assertion
        // at 182 checks this starting state.
        parent->activateWindow();
        QApplication::setActiveWindow(parent.get());
        feld->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), feld);
        wait.PumpMessages();
        const QWidget* focus = QApplication::focusWidget();
        // The focus widget may be null, so it is tested before isAncestorOf is called. With bFokus
        // 1, a single PumpMessages pulls the focus into the dialog.
        EXPECT_EQ(focus && wait.window()->isAncestorOf(focus), row.dialogHasFocus);
        wait.Beenden();
    }
}

} // namespace
} // namespace DlgWait_test
