// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

// The recommended earth absorber of an air system, as the earth-air plug-in
// gives it for a project's yearly heat. A value the plug-in could not give
// stays empty.
struct SErdabsorber
{
    std::optional<unsigned int> laengeM;
    std::optional<unsigned int> bypassTempC;
    std::optional<unsigned int> tiefeM;
    std::optional<unsigned int> durchmesserMM;
};
