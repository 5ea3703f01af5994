// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Marks what libmuldrexglob.so exports; everything else in it is hidden. The same
// attribute serves the library itself and every file that links against it.
#define MULDREXGLOB_API __attribute__((visibility("default")))
