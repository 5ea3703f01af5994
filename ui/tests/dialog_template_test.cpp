// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialog_template.h"

#include "shared/values/testing/shipped_texts.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUiLoader>

#include <gtest/gtest.h>

namespace dialog_template_test {
namespace {

TEST(DialogTemplate, BuildsTheNameDialogWithItsControlsById)
{
    const testing_support::ShippedTexts texts;
    ui::TemplateError fehler;
    // The parent is null. On failure, loadTemplate returns null and fills fehler, whose reason the
    // assertion prints.
    const auto dialog = ui::loadTemplate(134, nullptr, &fehler);
    ASSERT_TRUE(dialog) << fehler.reason.toStdString();
    EXPECT_NE(qobject_cast<QDialog*>(dialog.get()), nullptr);
    // Typed lookups give null for a wrong widget type as well as for a missing id, so each line
    // checks both the id and the type.
    EXPECT_NE(ui::findControl<QLineEdit>(dialog.get(), 1053), nullptr);
    EXPECT_NE(ui::findControl<QLabel>(dialog.get(), 1054), nullptr);
    EXPECT_NE(ui::findControl<QLabel>(dialog.get(), 1651), nullptr);
    // Id 1 is the OK button. Being the default button, it is the one Enter triggers in the dialog.
    const auto* ok = ui::findControl<QPushButton>(dialog.get(), 1);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    EXPECT_NE(ui::findControl<QPushButton>(dialog.get(), 2), nullptr);
    // The plain findControl gives null for an absent id. The CEnablerDisabler switches, by
    // contrast, throw for one.
    EXPECT_EQ(ui::findControl(dialog.get(), 9999), nullptr);
}

TEST(DialogTemplate, AMissingTemplateIsReportedWithItsId)
{
    const testing_support::ShippedTexts texts;
    ui::TemplateError fehler;
    // 64999 is an id no template has. The error keeps it as a number and also in the reason text.
    EXPECT_EQ(ui::loadTemplate(64999, nullptr, &fehler), nullptr);
    EXPECT_EQ(fehler.templateId, 64999u);
    EXPECT_TRUE(fehler.reason.contains(QStringLiteral("64999")));
}

// Making a loader scans Qt's designer plug-in folder: every template is built
// by the one loader the application keeps, made ahead once.
TEST(DialogTemplate, EveryTemplateIsBuiltByTheOneLoaderTheApplicationKeeps)
{
    const testing_support::ShippedTexts texts;
    // Loaders are looked up as children of the application object, so the list shows how many
    // exist and which ones.
    const auto loaders = [] { return QCoreApplication::instance()->findChildren<QUiLoader*>(); };
    ui::prepareTemplateLoader();
    const QList<QUiLoader*> ahead = loaders();
    ASSERT_EQ(ahead.size(), 1);
    // A second prepare must not add another loader; the loop below compares against the one found
    // after the first.
    ui::prepareTemplateLoader();
    // A repeated id and a missing one run through the same loader, so neither a reuse nor a
    // failure makes a new loader.
    for (const std::uint32_t id : {134u, 134u, 64999u}) {
        SCOPED_TRACE(id);
        ui::loadTemplate(id);
        EXPECT_EQ(loaders(), ahead);
    }
    ASSERT_NE(ui::loadTemplate(134), nullptr) << "the kept loader still builds templates";
}

TEST(DialogTemplate, DialogUnitsFollowTheFont)
{
    // A fixed font, so the expectations are computed from the same metrics the conversion uses.
    QFont font(QStringLiteral("DejaVu Sans"), 8);
    const QSize px = ui::dialogUnitsToPixels(QSize(152, 101), font);
    const QFontMetrics m(font);
    // A horizontal unit is a quarter of the average character width and a vertical unit an eighth
    // of the line height: 152 units make 38 average widths. The tolerance of 1 allows for rounding
    // to whole pixels.
    EXPECT_NEAR(px.width(), 152 * m.averageCharWidth() / 4.0, 1.0);
    EXPECT_NEAR(px.height(), 101 * m.height() / 8.0, 1.0);
}

} // namespace
} // namespace dialog_template_test
