// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/testing/layout_checks.h"

#include "ui/window_fit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <vector>

namespace testing_support {

namespace {

// What Qt keeps free left and right of a line edit's text.
constexpr int kTextRand = 2;

QString nameOf(const QWidget* widget)
{
    // Falls back to the class name, so a fault still names an unnamed widget by its kind, e.g.
    // QLineEdit.
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// A control a person looks at or works, as opposed to the boxes, frames and
// forms that hold controls.
bool isControl(const QWidget* widget)
{
    return qobject_cast<const QLabel*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QAbstractScrollArea*>(widget) || qobject_cast<const QProgressBar*>(widget);
}

// The controls of the window that are shown, without the parts of a control
// (a combo box's field, a list's scroll bars).
std::vector<const QWidget*> shownControls(const QWidget* window)
{
    std::vector<const QWidget*> controls;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        // isVisibleTo judges visibility relative to window, so the checks also work on a window
        // that is not shown yet; popups and other separate windows are skipped.
        if (!widget->isVisibleTo(window) || widget->isWindow() || !isControl(widget))
            continue;
        // A picture may stand behind controls on purpose.
        if (const auto* label = qobject_cast<const QLabel*>(widget); label && !label->pixmap().isNull())
            continue;
        bool part = false;
        // The climb stops below window, so only controls between the widget and the window count;
        // anything inside a scroll area or a combo box is treated as a part of it.
        for (const QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget())
            part = part || isControl(up);
        if (!part)
            controls.push_back(widget);
    }
    return controls;
}

QRect inWindow(const QWidget* widget, const QWidget* window)
{
    // The top-left corner is mapped to window coordinates, so controls in different containers can
    // be compared for overlap.
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

} // namespace

QRect textArea(const QLineEdit* field)
{
    QStyleOptionFrame option;
    option.initFrom(field);
    // The option describes this field's rectangle, frame, sunken and read-only state, so the style
    // computes the contents rectangle for the field as it looks now.
    option.rect = field->contentsRect();
    option.lineWidth =
        field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (field->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    QRect area = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
    // Text margins set on the field shrink the style's rectangle further before the free pixels on
    // each side are taken off.
    area = area.marginsRemoved(field->textMargins());
    return area.adjusted(kTextRand, 0, -kTextRand, 0);
}

QStringList layoutFaults(const QWidget* window)
{
    QStringList faults;
    if (QLayout* layout = window->layout()) {
        // activate makes the layout compute its sizes now, so the minimum reflects the current
        // contents rather than a relayout still pending.
        layout->activate();
        QSize needed = layout->totalMinimumSize();
        // A layout holding wrapped text can need more height at the window's actual width than its
        // minimum size says, so the larger of the two is taken.
        if (layout->hasHeightForWidth())
            needed.setHeight(std::max(needed.height(), layout->totalHeightForWidth(window->width())));
        // E.g. a window of 400 x 300 whose layout needs 420 x 280 is reported because its width
        // falls short, although its height is enough.
        if (window->width() < needed.width() || window->height() < needed.height())
            faults << QStringLiteral("the window is %1 x %2, its layout needs %3 x %4")
                          .arg(window->width())
                          .arg(window->height())
                          .arg(needed.width())
                          .arg(needed.height());
    }
    const std::vector<const QWidget*> controls = shownControls(window);
    for (const QWidget* control : controls) {
        if (const auto* field = qobject_cast<const QLineEdit*>(control)) {
            // displayText is measured, not text, so a password field is judged by the mask
            // characters it actually draws.
            const int textWidth = field->fontMetrics().horizontalAdvance(field->displayText());
            if (textWidth > textArea(field).width())
                faults << QStringLiteral("field %1 shows \"%2\" (%3 px) in %4 px")
                              .arg(nameOf(field), field->displayText())
                              .arg(textWidth)
                              .arg(textArea(field).width());
        } else if (const auto* label = qobject_cast<const QLabel*>(control)) {
            // Empty labels and picture labels have no text that could be cut.
            if (label->text().isEmpty() || !label->pixmap().isNull())
                continue;
            // A wrapping label is cut when its height is below what its text needs at its current
            // width; any other label is cut when either side is below its minimum size hint.
            if (label->wordWrap() ? label->height() < label->heightForWidth(label->width())
                                  : label->width() < label->minimumSizeHint().width() ||
                                        label->height() < label->minimumSizeHint().height())
                faults << QStringLiteral("label %1 \"%2\" is cut: %3 x %4")
                              .arg(nameOf(label), label->text())
                              .arg(label->width())
                              .arg(label->height());
        }
    }
    // Two controls laid over each other: a layout squeezed below what its
    // controls need.
    for (std::size_t i = 0; i < controls.size(); ++i)
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const QRect a = inWindow(controls[i], window);
            const QRect b = inWindow(controls[j], window);
            if (a.intersects(b))
                faults << QStringLiteral("%1 and %2 overlap").arg(nameOf(controls[i]), nameOf(controls[j]));
        }
    return faults;
}

bool fitsScreen(const QWidget* window, QSize screen)
{
    // Frame margins go around the window's own size: an 800 x 600 window with margins of 1 left,
    // 30 top, 1 right and 1 bottom needs 802 x 631 of screen.
    const QRect outer = QRect(QPoint(0, 0), window->size()).marginsAdded(ui::frameMargins(window));
    return outer.width() <= screen.width() && outer.height() <= screen.height();
}

} // namespace testing_support
