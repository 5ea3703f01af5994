// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/control_group.h"

#include "ui/dialog_template.h"
#include "ui/replace_control.h"
#include "ui/testing/control_lookup.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace control_group_test {

namespace {

using ui::CEnablerDisabler;
using ui::CLabel;
using ui::findControl;

// kGrau and kSchwarz are the two label colours given to every CEnablerDisabler here. The tests
// show kGrau on a listed CLabel that ends up disabled and kSchwarz on one that ends up enabled.
constexpr ui::ColorRef kGrau = 0xC0C0C0;
constexpr ui::ColorRef kSchwarz = 0;

// A page with a colour label 2001, edits 2002 and 2003, a multi-line edit 2004,
// a static 2005, a button 2006 and a check box 2007, all in one layout.
std::unique_ptr<QWidget> makePage()
{
    // The page owns every control through Qt parenting, so freeing the unique_ptr frees all seven
    // controls with it.
    auto page = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(page.get());
    // The lookups by id in these tests go through the object name set here from controlName(id).
    const auto add = [&](QWidget* w, int id) {
        w->setObjectName(ui::controlName(id));
        layout->addWidget(w);
    };
    // 2001 is a CLabel so its colour can be checked. The other types cover single- and multi-line
    // edits for read-only, a static that read-only must skip, a button and a check box.
    add(new CLabel(page.get()), 2001);
    add(new QLineEdit(page.get()), 2002);
    add(new QLineEdit(page.get()), 2003);
    add(new QPlainTextEdit(page.get()), 2004);
    add(new QLabel(QStringLiteral("static"), page.get()), 2005);
    add(new QPushButton(page.get()), 2006);
    add(new QCheckBox(page.get()), 2007);
    return page;
}

TEST(ControlGroups, EnableSwitchesBothListsAndColoursTheLabels)
{
    const auto page = makePage();
    // Enable(b) sets the enable list to b and the disable list to !b. Both need the window from
    // SetDialog to find their controls.
    CEnablerDisabler groups(kGrau, kSchwarz);
    groups.SetDialog(page.get());
    groups.AddEnable(2001);
    groups.AddEnable(2002);
    groups.AddDisable(2006);
    // ASSERT rather than EXPECT, because the loop below dereferences label.
    auto* label = findControl<CLabel>(page.get(), 2001);
    ASSERT_NE(label, nullptr);

    struct Row
    {
        const char* name;
        bool b;
        bool listedEnabled;
        ui::ColorRef labelColour;
    };
    // The rows run in order on the same groups and page, so each row starts from the state the row
    // before left. The third row proves that a switch back after true repeats the first result.
    const Row rows[] = {
        {"false disables the enable list", false, false, kGrau},
        {"true enables it again", true, true, kSchwarz},
        {"false once more", false, false, kGrau},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        groups.Enable(row.b);
        EXPECT_EQ(label->isEnabled(), row.listedEnabled);
        EXPECT_EQ(findControl(page.get(), 2002)->isEnabled(), row.listedEnabled);
        EXPECT_EQ(findControl(page.get(), 2006)->isEnabled(), !row.listedEnabled);
        // The colour is checked twice, through textColor and through the palette's disabled
        // WindowText. The palette entry is the ColorRef turned into a QColor by colorFromRef.
        EXPECT_EQ(label->textColor(), row.labelColour);
        EXPECT_EQ(label->palette().color(QPalette::Disabled, QPalette::WindowText),
                  ui::colorFromRef(row.labelColour));
        // 2003 was never added to any list, so it stays enabled through all three rows.
        EXPECT_TRUE(findControl(page.get(), 2003)->isEnabled()) << "an unlisted control keeps its state";
    }
}

TEST(ControlGroups, ALabelInTheDisableListTakesTheInverseColour)
{
    const auto page = makePage();
    CEnablerDisabler groups(kGrau, kSchwarz);
    // SetDialog returns the object itself, which lets AddDisable chain onto it.
    groups.SetDialog(page.get()).AddDisable(2001);
    // Enable(true) disables the disable list. The label therefore ends up disabled and gets kGrau,
    // the colour an enable-list label gets on Enable(false): the colour follows the state the
    // label ends in.
    groups.Enable(true);
    auto* label = findControl<CLabel>(page.get(), 2001);
    EXPECT_FALSE(label->isEnabled());
    EXPECT_EQ(label->textColor(), kGrau);
    groups.Enable(false);
    EXPECT_TRUE(label->isEnabled());
    EXPECT_EQ(label->textColor(), kSchwarz);
}

// A mistyped id would leave its control in the wrong state without a word:
// it is a program error in every switch, of a group and of a single control.
TEST(ControlGroups, AnIdTheWindowHasNoControlOfIsAProgramError)
{
    const auto page = makePage();
    CEnablerDisabler enable(kGrau, kSchwarz);
    // The enable list holds a valid id 2002 and then 9999. Adding needs no check, so the bad id
    // only shows when switching.
    enable.SetDialog(page.get()).AddEnable(2002);
    enable.AddEnable(9999);
    CEnablerDisabler readOnly(kGrau, kSchwarz);
    readOnly.SetDialog(page.get()).AddReadOnly(9999);
    CEnablerDisabler hide(kGrau, kSchwarz);
    hide.SetDialog(page.get()).AddHide(9999);
    // Announces the five failing lookups below, one for each EXPECT_THROW.
    testing_support::expectControlLookupErrors(5);
    EXPECT_THROW(enable.Enable(false), std::logic_error);
    EXPECT_THROW(readOnly.SetReadOnly(true), std::logic_error);
    EXPECT_THROW(hide.Show(true), std::logic_error);
    // The static EnableItem and ShowItem take the window directly, without SetDialog, and throw on
    // an id that window lacks.
    EXPECT_THROW(CEnablerDisabler::EnableItem(page.get(), 9999, false), std::logic_error);
    EXPECT_THROW(CEnablerDisabler::ShowItem(page.get(), 9999, ui::show_command::Hide), std::logic_error);
}

TEST(ControlGroups, ReadOnlySwitchesOnlyEdits)
{
    const auto page = makePage();
    CEnablerDisabler groups(kGrau, kSchwarz);
    groups.SetDialog(page.get());
    // 2005 is a QLabel, not an edit, so SetReadOnly passes it by. It also leaves its enabled state
    // alone.
    groups.AddReadOnly(2005); // a static: skipped
    groups.AddReadOnly(2002);
    groups.AddReadOnly(2004);
    // The writable list gets the inverse: SetReadOnly(b) makes 2003 read-only when b is false.
    groups.AddWritable(2003);
    auto* edit = findControl<QLineEdit>(page.get(), 2002);
    auto* multi = findControl<QPlainTextEdit>(page.get(), 2004);
    auto* writable = findControl<QLineEdit>(page.get(), 2003);
    // true runs first and false second, so the second pass proves the flag is cleared again and
    // not only set.
    for (const bool b : {true, false}) {
        SCOPED_TRACE(b ? "read-only true" : "read-only false");
        groups.SetReadOnly(b);
        EXPECT_EQ(edit->isReadOnly(), b);
        EXPECT_EQ(multi->isReadOnly(), b);
        EXPECT_EQ(writable->isReadOnly(), !b);
        EXPECT_TRUE(findControl(page.get(), 2005)->isEnabled());
    }
}

TEST(ControlGroups, ShowSwitchesTheShowAndHideLists)
{
    const auto page = makePage();
    // The page is shown so that isVisible reflects each control's own hidden flag. On a page never
    // shown, isVisible is false for every child.
    page->show();
    CEnablerDisabler groups(kGrau, kSchwarz);
    groups.SetDialog(page.get());
    groups.AddShow(2002);
    groups.AddShow(2006);
    groups.AddHide(2003);
    // Show(false) hides the show list and shows the hide list, so 2003 stays visible.
    groups.Show(false);
    EXPECT_FALSE(findControl(page.get(), 2002)->isVisible());
    EXPECT_FALSE(findControl(page.get(), 2006)->isVisible());
    EXPECT_TRUE(findControl(page.get(), 2003)->isVisible());
    groups.Show(true);
    EXPECT_TRUE(findControl(page.get(), 2002)->isVisible());
    EXPECT_TRUE(findControl(page.get(), 2006)->isVisible());
    EXPECT_FALSE(findControl(page.get(), 2003)->isVisible());
}

TEST(ControlGroups, SwitchesWithoutAParentWindowDoNothing)
{
    // unbound never got SetDialog. Adding and every switch on it must return without throwing.
    CEnablerDisabler unbound(kGrau, kSchwarz);
    unbound.AddShow(2002);
    unbound.AddEnable(2002);
    unbound.Show(false);
    unbound.Enable(false);
    unbound.SetReadOnly(true);

    // Bound, then the window goes away: the switches must not touch it.
    CEnablerDisabler groups(kGrau, kSchwarz);
    auto page = makePage();
    QWidget* edit = findControl(page.get(), 2002);
    groups.SetDialog(page.get()).AddHide(2002);
    groups.Show(true);
    // Show(true) hides the hide list, which holds 2002.
    EXPECT_TRUE(edit->isHidden());
    // Deleting the page also deletes edit. The calls below have no expectations: the test passes
    // when they return.
    page.reset();
    groups.Show(false);
    groups.Enable(false);
}

TEST(ControlGroups, AddReturnsTheIndexAndKeepsDuplicates)
{
    CEnablerDisabler groups(kGrau, kSchwarz);
    // Each Add returns the position the id took in its list: 0, 1, then 2, with the duplicate 1000
    // kept as its own entry.
    EXPECT_EQ(groups.AddEnable(1000), 0);
    EXPECT_EQ(groups.AddEnable(1000), 1);
    EXPECT_EQ(groups.AddEnable(1001), 2);
    EXPECT_EQ(groups.AddDisable(1000), 0) << "each list counts its own";
    // No window is bound, so any id, even 7, is accepted when added.
    EXPECT_EQ(groups.AddHide(7), 0);
}

TEST(ControlGroups, SingleControlSwitchesReportThePreviousState)
{
    const auto page = makePage();
    // EnableItem returns zero when the control was enabled before the call and non-zero when it
    // was disabled.
    EXPECT_EQ(CEnablerDisabler::EnableItem(page.get(), 2002, false), 0) << "was enabled";
    EXPECT_FALSE(findControl(page.get(), 2002)->isEnabled());
    EXPECT_NE(CEnablerDisabler::EnableItem(page.get(), 2002, true), 0) << "was disabled";
    EXPECT_TRUE(findControl(page.get(), 2002)->isEnabled());
    // A null window gives 0 and does not throw.
    EXPECT_EQ(CEnablerDisabler::EnableItem(nullptr, 2002, true), 0);

    // 2003 was not hidden before, so hiding it returns non-zero. ShowNormal then returns 0,
    // because the control was hidden.
    EXPECT_NE(CEnablerDisabler::ShowItem(page.get(), 2003, ui::show_command::Hide), 0);
    EXPECT_TRUE(findControl(page.get(), 2003)->isHidden());
    EXPECT_EQ(CEnablerDisabler::ShowItem(page.get(), 2003, ui::show_command::ShowNormal), 0);
    EXPECT_FALSE(findControl(page.get(), 2003)->isHidden());
    EXPECT_EQ(CEnablerDisabler::ShowItem(nullptr, 2003, ui::show_command::Show), 0);
}

TEST(ReplaceControl, ATemplateLabelBecomesAColourLabelInItsPlace)
{
    // before sits at layout index 0, so the replacement must land at index 1 to keep its place.
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* before = new QLineEdit(&page);
    auto* plain = new QLabel(QStringLiteral("Moc"), &page);
    plain->setObjectName(ui::controlName(2060));
    // The text and the disabled state are set on the plain label, so the test can see that
    // replaceControl carries both over to the new CLabel.
    plain->setEnabled(false);
    layout->addWidget(before);
    layout->addWidget(plain);

    // replaceControl<CLabel> returns the new control. Lookup by 2060 then finds the new one, so it
    // took over the old one's id.
    auto* label = ui::replaceControl<CLabel>(&page, 2060);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(findControl<CLabel>(&page, 2060), label);
    EXPECT_EQ(label->text(), QStringLiteral("Moc"));
    EXPECT_FALSE(label->isEnabled());
    EXPECT_EQ(layout->indexOf(label), 1) << "the same place in the layout";
    // findChildren<QWidget*> counts widgets only, not the layout. The count of 2 is before and the
    // new label.
    EXPECT_EQ(page.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 2) << "the plain label is gone";
    // A control the window lacks is a program error, not a silent no.
    testing_support::expectControlLookupErrors(1);
    // 9999 is not on the page, so the replacement throws instead of returning null.
    EXPECT_THROW(ui::replaceControl<CLabel>(&page, 9999), std::logic_error);
}

} // namespace

} // namespace control_group_test
