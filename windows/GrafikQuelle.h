// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windows/HMXChart.h"

struct CQuellenErgebnis;

// The chart of one partial heat source in the heat-source results: its
// monthly undisturbed and loaded source temperature and the brine
// temperature as lines (datasets 0 to 2) in the colours of the program
// options, in grey for a black-and-white chart. The results dialog shows it
// and the report writes it as pictures 669 and 683, both set up here.
class CGrafikQuelle : public CHMXChart
{
    Q_OBJECT

public:
    explicit CGrafikQuelle(QWidget* parent = nullptr);

    // Colours, months, title and value grid.
    void Einrichten();
    // The first source's temperatures, with the value axis fitted to them.
    // A failing step hides the chart and shows message 3122; false then.
    bool ZeigeErsteQuelle(const CQuellenErgebnis& quelle);
    // The second source's temperatures on the value axis of the first
    // source's chart, so the two can be compared; failing as above.
    bool ZeigeZweiteQuelle(const CQuellenErgebnis& quelle, const CHMXChart& ersteGrafik);

private:
    void ZeigeTemperaturen(const CQuellenErgebnis& quelle);
};
