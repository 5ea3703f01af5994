// SPDX-License-Identifier: GPL-3.0-or-later
// Precompiled for the test programs of the windows: GoogleTest with the Qt and
// standard headers of the window libraries.
#include "test_headers.h"
#include "window_headers.h"
