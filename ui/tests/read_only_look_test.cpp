// SPDX-License-Identifier: GPL-3.0-or-later
// Read-only edits look read-only: the window's background instead of the
// entry field's white, whenever and however they became read-only.
#include "ui/read_only_look.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace read_only_look_test {

namespace {

// The edit's own Base color, the color its background is drawn with; this is the entry the
// read-only look is checked on.
QColor hintergrund(const QWidget* edit)
{
    return edit->palette().color(QPalette::Active, QPalette::Base);
}

// The Window color of the application palette for this widget's class, the background a read-only
// edit must take; with null it is the application-wide palette.
QColor fenster(const QWidget* edit)
{
    return QApplication::palette(edit).color(QPalette::Active, QPalette::Window);
}

// The application palette's Base color, the white of a writable entry field.
QColor feld(const QWidget* edit)
{
    return QApplication::palette(edit).color(QPalette::Active, QPalette::Base);
}

// One kind of edit: a name for the trace, a factory that makes the edit under a parent, and a
// setter for its read-only flag, since the three edit classes share no common setReadOnly to call
// through.
struct Fall
{
    const char* name;
    std::function<QWidget*(QWidget*)> neu;
    std::function<void(QWidget*, bool)> schreibgeschuetzt;
};

TEST(ReadOnlyLook, EveryKindOfEditFollowsItsReadOnlyState)
{
    // If the style paints fields and windows in one color, the two states could not be told apart
    // and every check below would pass meaninglessly.
    ASSERT_NE(fenster(nullptr), feld(nullptr)) << "the style draws fields and windows alike: nothing to tell";
    const Fall faelle[] = {
        {"a line edit", [](QWidget* p) { return new QLineEdit(p); },
         [](QWidget* w, bool b) { static_cast<QLineEdit*>(w)->setReadOnly(b); }},
        {"a plain multi-line edit", [](QWidget* p) { return new QPlainTextEdit(p); },
         [](QWidget* w, bool b) { static_cast<QPlainTextEdit*>(w)->setReadOnly(b); }},
        {"a rich multi-line edit", [](QWidget* p) { return new QTextEdit(p); },
         [](QWidget* w, bool b) { static_cast<QTextEdit*>(w)->setReadOnly(b); }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QWidget seite;
        auto* layout = new QVBoxLayout(&seite);
        QWidget* edit = fall.neu(&seite);
        layout->addWidget(edit);
        // The page is shown before the first check, so the edit is measured as it appears on
        // screen.
        seite.show();
        EXPECT_EQ(hintergrund(edit), feld(edit)) << "a writable edit keeps the field's white";
        EXPECT_FALSE(ui::showsReadOnlyLook(edit));

        // Toggling the flag on a widget that is already shown must change its background right
        // away, without showing it again.
        fall.schreibgeschuetzt(edit, true);
        EXPECT_EQ(hintergrund(edit), fenster(edit));
        EXPECT_TRUE(ui::showsReadOnlyLook(edit));

        fall.schreibgeschuetzt(edit, false);
        EXPECT_EQ(hintergrund(edit), feld(edit)) << "writable again, white again";
        EXPECT_FALSE(ui::showsReadOnlyLook(edit));
    }
}

// The opposite order: the flag is set before the edit is laid out or shown, and the look must
// still be applied once it is shown.
TEST(ReadOnlyLook, AnEditMadeReadOnlyBeforeItIsShownLooksSoWhenShown)
{
    QWidget seite;
    auto* layout = new QVBoxLayout(&seite);
    auto* edit = new QLineEdit(&seite);
    edit->setReadOnly(true);
    layout->addWidget(edit);
    seite.show();
    EXPECT_EQ(hintergrund(edit), fenster(edit));
}

} // namespace

} // namespace read_only_look_test
