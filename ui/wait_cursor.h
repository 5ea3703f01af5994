// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

namespace ui {

// The wait cursor over every window of the program for as long as the object
// lives; nested ones keep it until the outermost goes.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Runs long work on a worker thread while the windows keep being painted:
// the user-interface thread goes on handling paint, timer and posted events,
// but every key, mouse and wheel input is dropped, so no other command can
// start until the work is done. The wait cursor shows meanwhile. An
// exception of the work is thrown again here.
void runLongWork(const std::function<void()>& work);
// True while runLongWork runs (command handlers refuse to start then).
bool isLongWorkRunning();

} // namespace ui
