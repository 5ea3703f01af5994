// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The orientation factor of a photovoltaic module field: the share of the best
// yield that it reaches with its tilt and azimuth.
class CPvBerechnung
{
public:
    virtual ~CPvBerechnung();

    // Tilt 0 to 90 degrees from the horizontal, azimuth -90 to 90 degrees
    // (beyond +-80 counts as +-80); -1 when an angle is out of range.
    float KorrFaktorNA(int neigung, int azimut) const;
};
