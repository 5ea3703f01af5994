// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/replace_control.h"

#include "ui/dialog_template.h"

#include <QLabel>
#include <QLayout>

#include <memory>

namespace ui {

QWidget* replaceControl(QWidget* root, int controlId, QWidget* replacement)
{
    // Taken into ownership first, so the replacement is deleted on every early exit, including
    // when findRequiredControl throws for a missing id.
    std::unique_ptr<QWidget> neu(replacement);
    QWidget* old = findRequiredControl(root, controlId);
    if (!neu || old == root)
        return nullptr;
    QWidget* parent = old->parentWidget();
    neu->setParent(parent);
    neu->setObjectName(old->objectName());
    neu->setGeometry(old->geometry());
    neu->setMinimumSize(old->minimumSize());
    neu->setMaximumSize(old->maximumSize());
    neu->setSizePolicy(old->sizePolicy());
    // WA_ForceDisabled is set only on a control disabled itself, so a control that was disabled
    // just through a disabled parent leaves the replacement enabled and following its parent.
    neu->setEnabled(!old->testAttribute(Qt::WA_ForceDisabled));
    neu->setToolTip(old->toolTip());
    if (auto* oldLabel = qobject_cast<QLabel*>(old)) {
        if (auto* label = qobject_cast<QLabel*>(neu.get())) {
            label->setText(oldLabel->text());
            label->setAlignment(oldLabel->alignment());
            label->setWordWrap(oldLabel->wordWrap());
        }
    }
    if (parent && parent->layout())
        delete parent->layout()->replaceWidget(old, neu.get(), Qt::FindChildrenRecursively);
    // The old control is deleted only after the layout swap, because replaceWidget has to find it
    // in the layout first.
    neu->setHidden(old->isHidden());
    delete old;
    return neu.release();
}

} // namespace ui
