// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

#include <utility>
#include <vector>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace ui {

// The commands of the framework's window menu (arrange, cascade, tile and
// their kin) lie in this range; the menu-bar popup that holds one of them is
// the window menu.
inline constexpr int kFirstWindowCommand = 57648;
inline constexpr int kLastWindowCommand = 57663;

// The open document windows listed beneath the commands of the window menu,
// as the Windows MDI window menu lists them: a separator, then one item per
// window in the order they were opened, "&1 title", "&2 title" ..., the active
// one checked. Choosing an item brings its window to the front, restored when
// it was minimised. The list is made anew each time the menu is about to
// show; with no window open there is neither list nor separator.
class WindowList : public QObject
{
public:
    // Lives as long as the menu (its parent); area is not owned.
    WindowList(QMenu* menu, QMdiArea* area);

    // The items and the separator made anew from the area's windows.
    void refresh();

    // The popup of menus that is the window menu; null when none is.
    static QMenu* windowMenu(const std::vector<QMenu*>& menus);

private:
    QMenu* m_menu;
    QPointer<QMdiArea> m_area;
    QAction* m_separator = nullptr;
    std::vector<std::pair<QAction*, QPointer<QMdiSubWindow>>> m_items;
};

} // namespace ui
