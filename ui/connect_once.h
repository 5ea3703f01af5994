// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

#include <utility>

namespace ui {

// A window's initialisation runs again each time it is shown, while the
// signals of its controls must be connected once for the window they belong
// to. ConnectOnce remembers the window it connected: the same window again
// connects nothing, a window built anew is connected anew.
class ConnectOnce
{
public:
    template <typename Connect> void operator()(QWidget* window, Connect&& connect)
    {
        if (!window || window == m_window)
            return;
        m_window = window;
        std::forward<Connect>(connect)();
    }

private:
    QPointer<QWidget> m_window;
};

} // namespace ui
