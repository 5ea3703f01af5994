// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog whose caption and OK text its creator gives (the hot-water
// page's storage sketches), on the window layer's test templates.
#include "pages/KVXDlg.h"
#include "ui/modal.h"

#include "platform/os/testing/scripted_messages.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui/testing/test_templates.h"
#include "ui/window_fit.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace KVXDlg_test {

namespace {

// Builds the dialog from template 64001 and has the modal driver read the window title and the
// text of control 1, then click that control, so exec returns the OK end code.
TEST(CKVXDlg, ShowsTheCaptionAndButtonTextOfItsCreator)
{
    const testing_support::ShippedTexts texts;
    const testing_support::TestTemplates templates{MULDREX_UI_TEST_TEMPLATES};
    CKVXDlg dialog(64001, CKVXString(u"Zasobnik"), CKVXString(u"Zamknij"));
    QString caption, okText;
    // The driver runs while the dialog is shown modally and only records what it sees, because the
    // checks can run only after exec has returned.
    const ui::ScopedModalDriver driver([&](QDialog& d) {
        caption = d.windowTitle();
        okText = ui::widgetText(ui::findControl(&d, 1));
        ui::findControl<QPushButton>(&d, 1)->click();
    });
    EXPECT_EQ(dialog.exec(), ui::kEndOk);
    EXPECT_EQ(caption, QStringLiteral("Zasobnik"));
    EXPECT_EQ(okText, QStringLiteral("Zamknij"));
}

// Template 64002 has no OK control, so the driver closes the window itself and exec returns the
// cancel end code.
TEST(CKVXDlg, ATemplateWithoutOkOpensWithItsCaptionAndNoError)
{
    const testing_support::ShippedTexts texts;
    const testing_support::TestTemplates templates{MULDREX_UI_TEST_TEMPLATES};
    CKVXDlg dialog(64002, CKVXString(u"Szkic"), CKVXString(u"Zamknij"));
    QString caption;
    const ui::ScopedModalDriver driver([&](QDialog& d) {
        caption = d.windowTitle();
        d.close();
    });
    EXPECT_EQ(dialog.exec(), ui::kEndCancel);
    EXPECT_EQ(caption, QStringLiteral("Szkic"));
    // Building the dialog without an OK control must not raise any message.
    EXPECT_TRUE(testing_support::messages().records().empty());
}

// A sketch narrower than its caption widens so that the title bar shows the
// caption whole.
TEST(CKVXDlg, TheCaptionIsShownWhole)
{
    const testing_support::ShippedTexts texts;
    const testing_support::TestTemplates templates{MULDREX_UI_TEST_TEMPLATES};
    CKVXDlg dialog(64001, CKVXString(u"Schemat zasobnika typu 1"), CKVXString(u"Zamknij"));
    int breite = 0;
    int noetig = 0;
    // breite is the dialog's shown width and noetig is the width its title bar needs for this
    // caption.
    const ui::ScopedModalDriver driver([&](QDialog& d) {
        breite = d.width();
        noetig = ui::titleWidth(&d);
        ui::findControl<QPushButton>(&d, 1)->click();
    });
    EXPECT_EQ(dialog.exec(), ui::kEndOk);
    // The caption must need more than 200 pixels, so that the width check that follows actually
    // tests the widening.
    EXPECT_GT(noetig, 200);
    EXPECT_GE(breite, noetig);
}

} // namespace

} // namespace KVXDlg_test
