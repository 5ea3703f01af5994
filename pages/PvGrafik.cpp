// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/PvGrafik.h"

#include <utility>

namespace {

PvGrafikFabrik& fabrik()
{
    static PvGrafikFabrik gesetzt;
    return gesetzt;
}

} // namespace

PvGrafikFabrik SetPvGrafikFabrik(PvGrafikFabrik neu)
{
    return std::exchange(fabrik(), std::move(neu));
}

std::unique_ptr<IPvGrafik> ErzeugePvGrafik()
{
    return fabrik() ? fabrik()() : nullptr;
}
