// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

#include <cstdint>

struct CProgrammOptionen;

// The icon groups of the language library: the program's windows and the
// project windows.
inline constexpr std::uint32_t kProgrammSymbolID = 128;
inline constexpr std::uint32_t kProjektSymbolID = 129;

// Gives every window of the program the program's icon. The icon comes from
// the language library, which the start-up opens; false (and Qt's default
// icon stays) when the library lacks it.
bool SetzeProgrammSymbol();

// Makes the program's run set the program's icon as soon as the start-up has
// opened the language library, before its first message or dialog; the
// options' own hook runs after it.
void MitProgrammSymbol(CProgrammOptionen& optionen);

// The icon of a project window; null when the language library lacks it.
QIcon ProjektSymbol();
