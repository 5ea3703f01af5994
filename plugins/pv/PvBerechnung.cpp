// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/pv/PvBerechnung.h"

#include "plugins/common/Orientierung.h"

#include "shared/store/SolarGewinne.h"

#include <algorithm>

namespace {

// Rows by tilt 0, 15, ..., 90 degrees; columns by azimuth -80, -60, ..., 80
// degrees. Not symmetric in azimuth, and a flat field varies with it too.
constexpr float kFaktoren[7][9] = {
    {0.90f, 0.90f, 0.90f, 0.90f, 0.90f, 0.90f, 0.85f, 0.85f, 0.83f},
    {0.90f, 0.93f, 0.95f, 0.95f, 0.95f, 0.95f, 0.90f, 0.87f, 0.85f},
    {0.87f, 0.94f, 1.00f, 1.00f, 1.00f, 0.99f, 0.95f, 0.91f, 0.83f},
    {0.83f, 0.93f, 0.97f, 0.97f, 0.97f, 0.96f, 0.93f, 0.87f, 0.76f},
    {0.78f, 0.87f, 0.92f, 0.93f, 0.93f, 0.92f, 0.87f, 0.83f, 0.73f},
    {0.70f, 0.77f, 0.78f, 0.82f, 0.83f, 0.81f, 0.80f, 0.75f, 0.65f},
    {0.60f, 0.67f, 0.69f, 0.70f, 0.70f, 0.70f, 0.63f, 0.60f, 0.57f},
};

} // namespace

CPvBerechnung::~CPvBerechnung() = default;

float CPvBerechnung::KorrFaktorNA(int neigung, int azimut) const
{
    return OrientierungsFaktor(kFaktoren, neigung, azimut);
}
