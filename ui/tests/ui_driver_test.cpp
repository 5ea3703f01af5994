// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/testing/ui_driver.h"

#include "shared/values/testing/shipped_texts.h"
#include "ui/dialog_template.h"
#include "ui/modal.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace ui_driver_test {
namespace {

using testing_support::ModalAnswer;
using testing_support::UiDriver;

// The driver acts as a user would. type replaces the field's whole content and gives it focus, and
// leave takes the focus away. editingFinished fires exactly once here, even though type was called
// twice.
TEST(UiDriver, TypesIntoAFieldAndLeavesIt)
{
    const testing_support::ShippedTexts texts;
    // open loads template 134 as a window, and templateId reports the id it was opened from.
    UiDriver driver = UiDriver::open(134);
    ASSERT_NE(driver.window(), nullptr);
    EXPECT_EQ(driver.templateId(), 134u);
    int finished = 0;
    // control<T> looks the child up by its control id and casts it. The counter records each
    // editingFinished emission.
    QObject::connect(driver.control<QLineEdit>(1053), &QLineEdit::editingFinished, [&] { ++finished; });
    driver.type(1053, QStringLiteral("Haus Süd"));
    EXPECT_EQ(driver.text(1053), QStringLiteral("Haus Süd"));
    EXPECT_TRUE(driver.hasFocus(1053));
    driver.type(1053, QStringLiteral("Neu"));
    EXPECT_EQ(driver.text(1053), QStringLiteral("Neu")) << "typing replaces what the field held";
    driver.leave(1053);
    // One emission after two type calls shows that typing alone does not end the edit; only leave
    // does.
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(driver.hasFocus(1053));
    EXPECT_FALSE(driver.isReadOnly(1053));
    EXPECT_EQ(driver.text(134), QStringLiteral("Nowa nazwa"));
}

// Each row ends a fresh dialog either by clicking a button id or by pressing a key. A button value
// of 0 means the row uses its key instead.
TEST(UiDriver, ClicksAndKeysEndADialog)
{
    const testing_support::ShippedTexts texts;
    const struct
    {
        const char* name;
        int button;
        int key;
        int result;
    } rows[] = {
        {"OK", 1, 0, QDialog::Accepted},
        {"Abbrechen", 2, 0, QDialog::Rejected},
        {"Esc", 0, Qt::Key_Escape, QDialog::Rejected},
        {"Return takes the default button", 0, Qt::Key_Return, QDialog::Accepted},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        UiDriver driver = UiDriver::open(134);
        auto* dialog = qobject_cast<QDialog*>(driver.window());
        ASSERT_NE(dialog, nullptr);
        // The buttons end the dialog as the dialog classes make them do.
        QObject::connect(driver.control<QPushButton>(1), &QPushButton::clicked, dialog, &QDialog::accept);
        QObject::connect(driver.control<QPushButton>(2), &QPushButton::clicked, dialog, &QDialog::reject);
        // -1 is neither Accepted nor Rejected, so a result left over from an earlier step cannot
        // pass the check below.
        dialog->setResult(-1);
        // Return is pressed in field 1053, and the expected Accepted shows that the dialog's
        // default button takes it from there. Escape is sent with id 0.
        if (row.button)
            driver.click(row.button);
        else
            driver.press(row.key == Qt::Key_Return ? 1053 : 0, row.key);
        EXPECT_EQ(dialog->result(), row.result);
        // Either way, the dialog is also hidden, not only given a result.
        EXPECT_FALSE(dialog->isVisible());
    }
}

// Each action a user could not perform is reported as a nonfatal gtest failure whose message names
// the template, the control and the reason. EXPECT_NONFATAL_FAILURE catches each one without
// ending the test.
TEST(UiDriver, WhatAUserCannotDoFailsTheTest)
{
    const testing_support::ShippedTexts texts;
    UiDriver driver = UiDriver::open(134);
    EXPECT_NONFATAL_FAILURE(driver.control(9999), "template 134 has no control 9999");
    // Disabling and hiding the buttons directly sets up the states in which the driver must refuse
    // to click.
    driver.control(1)->setEnabled(false);
    EXPECT_NONFATAL_FAILURE(driver.click(1), "button 1 cannot be clicked: it is disabled");
    driver.control(2)->hide();
    EXPECT_NONFATAL_FAILURE(driver.click(2), "button 2 cannot be clicked: it is hidden");
    EXPECT_NONFATAL_FAILURE(driver.type(1054, QStringLiteral("x")), "control 1054 takes no typing");
    EXPECT_NONFATAL_FAILURE(driver.choose(1053, 0), "control 1053 is no combo box or list");
    // An unknown template id passed to open is reported as a failure as well; only the id is
    // matched in the message.
    EXPECT_NONFATAL_FAILURE(UiDriver::open(64999), "template 64999");
}

// choose works by entry text or by index, and it emits activated as a user's pick would. Choosing
// "Werkstatt" and then index 1 records 2 and then 1.
TEST(UiDriver, ChoosesInAComboBoxAndAList)
{
    const testing_support::ShippedTexts texts;
    UiDriver driver = UiDriver::open(151);
    auto* projekte = driver.control<QComboBox>(1098);
    ASSERT_NE(projekte, nullptr);
    projekte->addItems({"Altbau", "Neubau", "Werkstatt"});
    QList<int> activated;
    QObject::connect(projekte, &QComboBox::activated, [&](int index) { activated.append(index); });
    driver.choose(1098, QStringLiteral("Werkstatt"));
    driver.choose(1098, 1);
    EXPECT_EQ(activated, (QList<int>{2, 1}));
    EXPECT_EQ(driver.text(1098), QStringLiteral("Neubau"));
    EXPECT_EQ(driver.value(1098), 1);
    EXPECT_EQ(driver.entries(1098), (QStringList{"Altbau", "Neubau", "Werkstatt"}));
    // An entry text that the combo box does not hold is a nonfatal failure.
    EXPECT_NONFATAL_FAILURE(driver.choose(1098, QStringLiteral("Garage")), "has no entry \"Garage\"");

    // The driver can also wrap any widget. A plain form whose list is named with controlName(1098)
    // is found under the same id as the template control.
    QWidget form;
    auto* list = new QListWidget(&form);
    list->setObjectName(ui::controlName(1098));
    list->addItems({"Sole", "Luft", "Wasser"});
    (new QVBoxLayout(&form))->addWidget(list);
    form.show();
    int clicked = 0;
    QObject::connect(list, &QListWidget::itemClicked, [&] { ++clicked; });
    UiDriver lists(&form);
    lists.choose(1098, QStringLiteral("Wasser"));
    EXPECT_EQ(lists.text(1098), QStringLiteral("Wasser"));
    EXPECT_EQ(lists.value(1098), 2);
    // For a list, choosing is a click on the item, so itemClicked fires once. value then gives the
    // row, which is 2 for "Wasser".
    EXPECT_EQ(clicked, 1) << "the choice is a click on the entry";
}

// Template 157 is read for its read-only, visibility, checked, enabled and text state. Clicking
// 1236 turns its checked state from false to true.
TEST(UiDriver, ReadsTheStateOfControls)
{
    const testing_support::ShippedTexts texts;
    UiDriver driver = UiDriver::open(157);
    EXPECT_TRUE(driver.isReadOnly(1204));
    EXPECT_FALSE(driver.isVisible(1235)) << "created hidden";
    EXPECT_TRUE(driver.isVisible(1236));
    EXPECT_FALSE(driver.isChecked(1236));
    driver.click(1236);
    EXPECT_TRUE(driver.isChecked(1236));
    EXPECT_TRUE(driver.isEnabled(40023));
    EXPECT_EQ(driver.text(2269), QString::fromUtf8("Roczny współczynnik efektywności wg VDI 4650"));
    // Asking control 1204 for a value is reported as a nonfatal failure rather than answered with
    // a default.
    EXPECT_NONFATAL_FAILURE(driver.value(1204), "control 1204 has no value");
}

// ModalAnswer registers a script for the next modal dialog. runModal shows nameDialog, the script
// drives it through a UiDriver for that window, and clicking button 1 accepts it, so runModal
// returns Accepted.
TEST(UiDriver, AnswersTheNextModalDialog)
{
    const testing_support::ShippedTexts texts;
    const auto dialog = ui::loadTemplate(134);
    auto* nameDialog = qobject_cast<QDialog*>(dialog.get());
    ASSERT_NE(nameDialog, nullptr);
    QObject::connect(ui::findControl<QPushButton>(nameDialog, 1), &QPushButton::clicked, nameDialog,
                     &QDialog::accept);
    {
        // answered() is true once the script has run. The inner scope destroys the answer before
        // the field is read below.
        const ModalAnswer answer([](UiDriver& modal) {
            EXPECT_EQ(modal.templateId(), 134u);
            modal.type(1053, QStringLiteral("Keller"));
            modal.click(1);
        });
        EXPECT_EQ(ui::runModal(*nameDialog), QDialog::Accepted);
        EXPECT_TRUE(answer.answered());
    }
    // The typed text is still there after the dialog closes, because the dialog object outlives
    // runModal.
    EXPECT_EQ(ui::findControl<QLineEdit>(nameDialog, 1053)->text(), QStringLiteral("Keller"));
}

// A script that returns without closing its dialog fails, naming the dialog, and the dialog is
// still ended so that runModal returns. An answer destroyed with no modal ever shown fails too.
TEST(UiDriver, AModalDialogLeftOpenOrNeverShownFailsTheTest)
{
    const testing_support::ShippedTexts texts;
    const auto dialog = ui::loadTemplate(134);
    auto* nameDialog = qobject_cast<QDialog*>(dialog.get());
    ASSERT_NE(nameDialog, nullptr);
    EXPECT_NONFATAL_FAILURE(
        {
            const ModalAnswer answer([](UiDriver&) {});
            ui::runModal(*nameDialog);
        },
        "the script left dialog id134 open");
    EXPECT_FALSE(nameDialog->isVisible());
    EXPECT_NONFATAL_FAILURE({ const ModalAnswer answer([](UiDriver&) {}); }, "no modal dialog came");
}

// Answers nest: an answer made inside a script takes the next modal opened within it. After the
// inner dialog returns, the outer driver still refers to the outer window.
TEST(UiDriver, AModalDialogOpenedWhileAnsweringTakesAnAnswerOfItsOwn)
{
    const testing_support::ShippedTexts texts;
    const auto outer = ui::loadTemplate(134);
    const auto inner = ui::loadTemplate(134);
    auto* outerDialog = qobject_cast<QDialog*>(outer.get());
    auto* innerDialog = qobject_cast<QDialog*>(inner.get());
    ASSERT_NE(outerDialog, nullptr);
    ASSERT_NE(innerDialog, nullptr);
    // The object name "inner" is how the failure message below identifies this dialog.
    innerDialog->setObjectName(QStringLiteral("inner"));
    {
        const ModalAnswer answer([&](UiDriver& modal) {
            const ModalAnswer innerAnswer([&](UiDriver& nested) {
                EXPECT_EQ(nested.window(), innerDialog);
                innerDialog->done(QDialog::Accepted);
            });
            EXPECT_EQ(ui::runModal(*innerDialog), QDialog::Accepted);
            EXPECT_EQ(modal.window(), outerDialog);
            outerDialog->done(QDialog::Accepted);
        });
        EXPECT_EQ(ui::runModal(*outerDialog), QDialog::Accepted);
    }
    // A modal opened inside a script without an answer of its own fails, naming the dialog, and is
    // ended. The script then continues and can close the outer dialog.
    EXPECT_NONFATAL_FAILURE(
        {
            const ModalAnswer answer([&](UiDriver& modal) {
                ui::runModal(*innerDialog);
                EXPECT_EQ(modal.window(), outerDialog);
                outerDialog->done(QDialog::Accepted);
            });
            ui::runModal(*outerDialog);
        },
        "no answer for the further modal dialog inner");
    EXPECT_FALSE(innerDialog->isVisible()) << "a dialog without an answer is ended";
}

// The form is never shown, yet leave still makes editingFinished fire once and keeps the typed
// text.
TEST(UiDriver, LeavingAFieldOfAWindowThatIsNotShownStillEndsTheEdit)
{
    QWidget form;
    auto* feld = new QLineEdit(&form);
    feld->setObjectName(ui::controlName(1053));
    (new QVBoxLayout(&form))->addWidget(feld);
    int finished = 0;
    QObject::connect(feld, &QLineEdit::editingFinished, [&] { ++finished; });
    UiDriver driver(&form);
    // The text is kept as typed, comma included.
    driver.type(1053, QStringLiteral("12,5"));
    driver.leave(1053);
    EXPECT_EQ(driver.text(1053), QStringLiteral("12,5"));
    EXPECT_EQ(finished, 1);
}

} // namespace
} // namespace ui_driver_test
