// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The house results, shown modally over the main window; the window reads
// the project itself.
struct CHausErgebnisAnzeige
{};
