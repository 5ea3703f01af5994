// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/window.h"

namespace platform {

Window::~Window() = default;

} // namespace platform
