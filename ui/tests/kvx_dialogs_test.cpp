// SPDX-License-Identifier: GPL-3.0-or-later
// The program's small dialog and sheet classes and the register of control groups.
#include "ui/KVXDlg.h"
#include "ui/KVXPropertySheet.h"
#include "ui/PropertyManager.h"
#include "ui/modal.h"

#include "platform/os/testing/scripted_messages.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui/testing/test_templates.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Looks up the control with the given id under root and returns that control's text through
// ui::widgetText.
QString textOf(QWidget* root, int controlId)
{
    return ui::widgetText(ui::findControl(root, controlId));
}

TEST(CKVXDlg, ShowsTheCaptionAndButtonTextOfItsCreator)
{
    // Kept for the whole test body, so the dialog built and run below does so while the shipped
    // texts and test templates are in place.
    const testing_support::ShippedTexts texts;
    const testing_support::TestTemplates templates{MULDREX_UI_TEST_TEMPLATES};
    CKVXDlg dialog(64001, CKVXString(u"Zasobnik"), CKVXString(u"Zamknij"));
    QString caption, okText;
    // The driver's callback gets the dialog once exec() shows it; clicking control 1 from there is
    // what ends exec() with kEndOk.
    const ui::ScopedModalDriver driver([&](QDialog& d) {
        caption = d.windowTitle();
        okText = textOf(&d, 1);
        ui::findControl<QPushButton>(&d, 1)->click();
    });
    EXPECT_EQ(dialog.exec(), ui::kEndOk);
    EXPECT_EQ(caption, QStringLiteral("Zasobnik"));
    EXPECT_EQ(okText, QStringLiteral("Zamknij"));
}

TEST(CKVXDlg, ATemplateWithoutOkOpensWithItsCaptionAndNoError)
{
    const testing_support::ShippedTexts texts;
    const testing_support::TestTemplates templates{MULDREX_UI_TEST_TEMPLATES};
    // Template 64002 is the one the test name describes as having no OK control, so the callback
    // closes the dialog instead of clicking.
    CKVXDlg dialog(64002, CKVXString(u"Szkic"), CKVXString(u"Zamknij"));
    QString caption;
    const ui::ScopedModalDriver driver([&](QDialog& d) {
        caption = d.windowTitle();
        d.close();
    });
    // Closing the window counts as a cancel, and the empty message records show that opening the
    // template reported no error.
    EXPECT_EQ(dialog.exec(), ui::kEndCancel);
    EXPECT_EQ(caption, QStringLiteral("Szkic"));
    EXPECT_TRUE(testing_support::messages().records().empty());
}

TEST(CKVXPropertySheet, TakesItsCaptionFromTheTextTableOrTheCaller)
{
    const testing_support::ShippedTexts texts;
    const testing_support::TestTemplates templates{MULDREX_UI_TEST_TEMPLATES};
    // A numeric caption is looked up in the text table; 4221 resolves to "Muldrex".
    const CKVXPropertySheet byId(4221, nullptr);
    EXPECT_EQ(byId.caption(), QStringLiteral("Muldrex"));
    const CKVXPropertySheet byText(QStringLiteral("Porównanie kosztów"), nullptr);
    EXPECT_EQ(byText.caption(), QStringLiteral("Porównanie kosztów"));
    const CKVXPropertySheet plain;
    EXPECT_TRUE(plain.caption().isEmpty());
}

// The visibility of the test form's controls 1001 to 1004.
std::vector<bool> hiddenStates(QWidget* form)
{
    std::vector<bool> states;
    // Ids are visited in order, so index 0 is control 1001 and index 3 is control 1004.
    for (int id = 1001; id <= 1004; ++id)
        states.push_back(ui::findControl(form, id)->isHidden());
    return states;
}

TEST(CPropertyManager, TheEmptyRegisterChangesNothing)
{
    const testing_support::ShippedTexts texts;
    const testing_support::TestTemplates templates{MULDREX_UI_TEST_TEMPLATES};
    const auto form = ui::loadTemplate(64001);
    ASSERT_TRUE(form);
    // Hiding 1002 first gives a mix of hidden and shown controls, so a change in either direction
    // would break the comparison.
    ui::findControl(form.get(), 1002)->hide();
    const auto before = hiddenStates(form.get());
    CPropertyManager manager;
    // Both state flags and the keys 0, 1 and 65535, the lowest and highest of a uint16, find no
    // group in the empty register.
    for (const int flag : {0, 1}) {
        SCOPED_TRACE(flag);
        manager.SetSichtbar(flag);
        for (const std::uint16_t key : {0, 1, 65535})
            manager.ApplyGroup(key, form.get());
        EXPECT_EQ(hiddenStates(form.get()), before);
    }
}

TEST(CPropertyManager, AGroupShowsItsControlsAndHidesTheOppositeOnesByItsState)
{
    const testing_support::ShippedTexts texts;
    const testing_support::TestTemplates templates{MULDREX_UI_TEST_TEMPLATES};
    const auto form = ui::loadTemplate(64001);
    ASSERT_TRUE(form);
    CPropertyManager manager;
    auto group = std::make_unique<CPropertyGroup>();
    // 4711 and 4712 lie outside the ids hiddenStates reads, so the rows only show the effect on
    // 1001 to 1004.
    group->m_arrIDs = {1001, 1002, 4711};
    group->m_arrGegenIDs = {1003, 4712};
    // The group is registered under key 0 only.
    manager.m_mapGruppen[0] = std::move(group);

    const struct
    {
        const char* name;
        int flag;
        std::vector<bool> hidden;
    } rows[] = {
        {"hidden state", 0, {true, true, false, false}},
        {"shown state", 1, {false, false, true, false}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        manager.SetSichtbar(row.flag);
        // Key 1 has no group and changes nothing; the second row runs on the form the first row
        // changed, so each state must also undo the other.
        manager.ApplyGroup(1, form.get());
        manager.ApplyGroup(0, form.get());
        EXPECT_EQ(hiddenStates(form.get()), row.hidden);
    }
}

} // namespace
