// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/KostenDaten.h"

#include <functional>

// The heat-load estimate of a building, by building class or by the fuel
// consumed so far.
struct SHeizlastEingabe
{
    int methode = 0; // 0 by building class, 1 by fuel consumption
    unsigned int flaecheM2 = 0;
    unsigned int spezLastWm2 = 0;
    int brennstoff = 0; // 0 oil (litres), 1 natural gas (m³)
    unsigned int oelL = 0;
    unsigned int gasM3 = 0;
    unsigned int personen = 0;
    // The boiler efficiency entered (%); what the estimate takes is
    // GetHeizlastWirkungsgrad's.
    unsigned int wirkungsgradProzent = 85;
};

struct SHeizlastErgebnis
{
    float heizlastKW = 0.0f;
    // By fuel consumption: the yearly heating energy Q and the specific load
    // computed back from the estimate and the area.
    float jahresEnergieKWh = 0.0f;
    unsigned int spezLastWm2 = 0;
};

// The boiler efficiency as entered counts at most 100 %.
unsigned int BegrenzterWirkungsgrad(unsigned int prozent);

// The efficiency (%) the estimate by fuel consumption takes: the boiler's
// own, at most 100, where its field is shown (market variant 8); otherwise
// that of the project's oil (record 1) or gas heating (record 2) cost record.
unsigned int GetHeizlastWirkungsgrad(const SHeizlastEingabe& e, const TBKostenListe& kosten,
                                     bool kesselWirkungsgrad);

// By building class: area · specific load / 1000. By fuel consumption with
// the efficiency as given in e: Q = C · 10 kWh · η / 100 − persons · 800 kWh
// for hot water, and the norm heat load whose yearly heating energy is Q
// (normLast, the house's search; Q of 0 or less gives 0). The specific load is
// then rounded half up from the estimate and the area, at most the largest
// unsigned number; an area of 0 leaves it as it was given. Any number the
// fields take gives its figure: no product wraps round.
SHeizlastErgebnis BerechneHeizlast(const SHeizlastEingabe& e, const std::function<float(float)>& normLast);

// The estimate with the efficiency chosen by GetHeizlastWirkungsgrad;
// normLast is the norm heat load (kW) of the house being edited whose yearly
// heating energy is the argument (kWh), CHaus2::BerechneNormwaermeBedarf.
SHeizlastErgebnis BerechneHeizlast(SHeizlastEingabe e, const TBKostenListe& kosten, bool kesselWirkungsgrad,
                                   const std::function<float(float)>& normLast);
