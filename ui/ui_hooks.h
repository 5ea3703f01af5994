// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The window layer's calls upward: the help that a window's F1 key and help
// button ask for. The program installs its help service at start-up; a test
// installs a recording one with the same installer, which puts the previous
// service back when it goes.

#include "platform/os/hooks.h"

#include <string_view>

namespace ui {

// Shows the help page of a topic.
class HelpService
{
public:
    virtual ~HelpService() = default;
    virtual void showHelp(std::u16string_view topic) = 0;
};

// The help service for the installer's lifetime.
class ScopedHelpService : public platform::ScopedHook<HelpService>
{
public:
    explicit ScopedHelpService(HelpService* service);
};

// Asks the installed help service for the topic's page; nothing without one.
void showHelp(std::u16string_view topic);

} // namespace ui
