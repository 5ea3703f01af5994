// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/ui_hooks.h"

namespace ui {

namespace {

// The single slot that ScopedHelpService fills for its lifetime and showHelp reads on each
// request.
platform::Hook<HelpService> g_help{"help service"};

} // namespace

ScopedHelpService::ScopedHelpService(HelpService* service) : ScopedHook(g_help, service) {}

void showHelp(std::u16string_view topic)
{
    // Without an installed service the request is dropped quietly.
    if (HelpService* service = g_help.get())
        service->showHelp(topic);
}

} // namespace ui
