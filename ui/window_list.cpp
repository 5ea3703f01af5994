// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_list.h"

#include "ui/menu_resource.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

namespace ui {

namespace {

// Windows numbers the first nine windows with their digit as the access key;
// a tenth and later get their number without one.
constexpr int kMaxAccessKey = 9;

QString itemText(int number, const QString& title)
{
    // A "&" of the title is a character, not the mark of an access key.
    QString shown = title;
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    const QString prefix = number <= kMaxAccessKey ? QStringLiteral("&%1 ") : QStringLiteral("%1 ");
    return prefix.arg(number) + shown;
}

} // namespace

WindowList::WindowList(QMenu* menu, QMdiArea* area) : QObject(menu), m_menu(menu), m_area(area)
{
    connect(menu, &QMenu::aboutToShow, this, [this] { refresh(); });
}

void WindowList::refresh()
{
    // The items are made anew only while the menu is closed, so the item
    // that was chosen is never deleted in its own handler.
    for (auto& [action, window] : m_items)
        delete action;
    m_items.clear();
    delete m_separator;
    m_separator = nullptr;
    if (!m_area)
        return;
    const QMdiSubWindow* active = m_area->currentSubWindow();
    int number = 0;
    for (QMdiSubWindow* window : m_area->subWindowList(QMdiArea::CreationOrder)) {
        if (window->isHidden())
            continue;
        if (!m_separator)
            m_separator = m_menu->addSeparator();
        QAction* action = m_menu->addAction(itemText(++number, window->windowTitle()));
        // Only the active window's item carries a mark, as on Windows; the
        // others show no empty box beside them.
        action->setCheckable(window == active);
        action->setChecked(window == active);
        const QPointer<QMdiSubWindow> target(window);
        connect(action, &QAction::triggered, this, [this, target] {
            if (!target || !m_area)
                return;
            if (target->isMinimized())
                target->showNormal();
            m_area->setActiveSubWindow(target);
        });
        m_items.emplace_back(action, target);
    }
}

QMenu* WindowList::windowMenu(const std::vector<QMenu*>& menus)
{
    for (QMenu* menu : menus)
        for (const QAction* action : menu->actions()) {
            const int command = commandIdOf(action);
            if (!action->menu() && command >= kFirstWindowCommand && command <= kLastWindowCommand)
                return menu;
        }
    return nullptr;
}

} // namespace ui
