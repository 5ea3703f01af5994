// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class IDimDokument;

// The range of the design-point temperature of the selection.

// What the lowest design point depends on.
struct CDimPunktAuswahl
{
    int wpTyp = -1; // heat-pump kind; -1 none chosen
    int betriebsweise = 5;
    unsigned int anzahl = 1;
    float normAussenTempC = 0;
    // The user's design source temperature of brine and direct-evaporation
    // heat pumps; for the other kinds the computed one goes here.
    int quellTempC = 0;
};

constexpr int kHoechsteDimPunktTempC = 12;

// The lowest design-point temperature: the norm outdoor temperature truncated
// toward zero, or in a mode with a design point and a kind chosen the first
// temperature from there up to 12 °C at which the design flow temperature is
// below 66 °C. None: 13, after message 3821. A kind outside 0 to 3 raises 3162.
int MinDimPunktTemp(IDimDokument& dokument, CDimPunktAuswahl& auswahl);

// Checks the design-point temperature against the lowest one and 12 °C in a
// mode with a design point: false after message 3373 or 3374, with the
// temperature corrected to the bound.
bool PruefeDimPunktTemp(int betriebsweise, int minDimPunktTempC, int& dimPunktTempC);
