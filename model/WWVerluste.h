// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The heat losses of a hot-water storage, a heating buffer and a hot-water
// circulation after DIN V 4701-10, as the storage and circulation losses
// dialog computes them. Losses kept as whole numbers are computed in floating
// point and truncated toward zero. The set temperature of the formulas is
// the storage set temperature, taken as 20 °C when it is below 20.
namespace ww_verluste {

// The set temperature the formulas use: at least 20 °C.
unsigned int FormelTemp(unsigned int sollTempC);

// Standby heat loss in kWh per day of a storage of the volume in litres:
// 0.4 + 0.2 × V^0.4, and 0 for an empty volume.
float BereitschaftsVerlust(unsigned int volumenL);

// Total storage loss in kWh per year from the set temperature, the storage's
// position (inside the heated envelope or not), the standby loss in kWh per
// day and the buffer loss in kWh per year.
unsigned int SpeicherVerlust(unsigned int sollTempC, bool innen, float bereitschaftKWhTag,
                             unsigned int pufferKWhJahr);

// Circulation loss in kWh per year from the set temperature, the line's heat
// transfer coefficient in W/(m K), its total length and the length inside the
// heated envelope in metres and the pump's daily runtime in hours. A length
// inside above the total counts as the total.
unsigned int ZirkulationsVerlust(unsigned int sollTempC, float waermeDurchgang, unsigned int laengeM,
                                 unsigned int laengeInnenM, float laufzeitH);

// Loss of a heating buffer in kWh per year: 220 × (0.5 + 0.25 × Vp^0.4) for a
// buffer for heating only (arrangement 1) outside the heated envelope, else 0.
unsigned int PufferVerlust(int pufferAnordnung, unsigned int pufferVolumenL, bool innen);

} // namespace ww_verluste
