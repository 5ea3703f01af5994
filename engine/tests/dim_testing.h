// SPDX-License-Identifier: GPL-3.0-or-later
// The set-up of the heat-pump selection's tests now lives in engine/testing/,
// where the tests of the window folders reach it too.
#pragma once

#include "engine/testing/dim_testing.h"
