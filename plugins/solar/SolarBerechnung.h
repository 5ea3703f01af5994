// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The correction formulas of solar-thermal plants: pure functions of two or
// three numbers over fixed tables. Input that the formulas cannot serve (a
// divisor of 0, a value that is not finite, a quotient too large to index a
// table) raises error 3105 with the method's name through the module's error
// box; every result is a finite number.
class CSolarBerechnung
{
public:
    virtual ~CSolarBerechnung();

    // Orientation factor of a collector field by tilt (0 to 90 degrees) and
    // azimuth (-90 to 90 degrees; beyond +-80 counts as +-80), from the first
    // or the second table; -1 for an angle out of range.
    float KorrFaktorNA(int neigung, int azimut, bool ersteTabelle);
    // -2.73 - 0.6 * ln(a / b); a / b must be positive.
    float KorrFaktorAU(float a, float b);
    // The level of the quotient's class a / b, linear in c (nodes 20 to 80).
    float KorrFaktorTNH(float a, float b, float c);
    // Bilinear in a / c and b / c over their tables, extrapolated beyond them.
    float KorrFaktorAS(float a, float b, float c);
    float KollAnteilWw(float a, float b, float c);
};
