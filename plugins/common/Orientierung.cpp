// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/common/Orientierung.h"

#include "shared/store/SolarGewinne.h"

#include <algorithm>

float OrientierungsFaktor(const float (&tabelle)[7][9], int neigung, int azimut)
{
    if (neigung < 0 || neigung > 90 || azimut < -90 || azimut > 90)
        return -1.0f;
    const int unten = neigung / 15;
    const int oben = neigung % 15 > 0 ? unten + 1 : unten;
    // Column c stands for 20 * c - 80 degrees.
    const int a = std::clamp(azimut + 80, 0, 160);
    const int links = a / 20;
    const int rechts = a % 20 > 0 ? links + 1 : links;
    // On a grid line both nodes are the same and the interpolation gives
    // that row's or that column's value.
    const auto spalte = [&](int c) {
        return InterpoliereLinear(static_cast<float>(oben * 15), static_cast<float>(unten * 15),
                                  static_cast<float>(neigung), tabelle[oben][c], tabelle[unten][c]);
    };
    return InterpoliereLinear(static_cast<float>(rechts * 20), static_cast<float>(links * 20),
                              static_cast<float>(a), spalte(rechts), spalte(links));
}
