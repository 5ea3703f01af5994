// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/read_only_look.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace ui {

namespace {

// Set on an edit while it shows the look, so that only the background the
// look gave is taken back when the edit becomes writable again.
constexpr const char* kLookProperty = "muldrexReadOnlyLook";

bool readOnlyState(const QObject* object, bool& readOnly)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(object)) {
        readOnly = line->isReadOnly();
        return true;
    }
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(object)) {
        readOnly = plain->isReadOnly();
        return true;
    }
    if (const auto* rich = qobject_cast<const QTextEdit*>(object)) {
        readOnly = rich->isReadOnly();
        return true;
    }
    return false;
}

void applyLook(QWidget* edit, bool readOnly)
{
    const bool shown = edit->property(kLookProperty).toBool();
    if (readOnly == shown)
        return;
    const QPalette standard = QApplication::palette(edit);
    QPalette palette = edit->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::Base,
                         standard.color(group, readOnly ? QPalette::Window : QPalette::Base));
    edit->setPalette(palette);
    edit->setProperty(kLookProperty, readOnly);
}

class ReadOnlyLook : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::ReadOnlyChange || type == QEvent::Polish) {
            bool readOnly = false;
            if (watched->isWidgetType() && readOnlyState(watched, readOnly))
                applyLook(static_cast<QWidget*>(watched), readOnly);
        }
        return false;
    }
};

} // namespace

void installReadOnlyLook(QApplication& application)
{
    // Parented to the application: it lives as long as the events it watches.
    application.installEventFilter(new ReadOnlyLook(&application));
}

bool showsReadOnlyLook(const QWidget* edit)
{
    return edit && edit->property(kLookProperty).toBool();
}

} // namespace ui
