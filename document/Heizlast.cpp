// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/Heizlast.h"

#include "model/KomponentenHilfen.h"

#include <algorithm>
#include <cstdint>

namespace {

// kWh per litre of oil or m³ of gas, and per person and year for hot water.
constexpr unsigned int kKWhProEinheit = 10;
constexpr float kWarmwasserKWhProPerson = 800.0f;
constexpr unsigned int kHoechsterWirkungsgrad = 100;

} // namespace

unsigned int BegrenzterWirkungsgrad(unsigned int prozent)
{
    return std::min(prozent, kHoechsterWirkungsgrad);
}

unsigned int GetHeizlastWirkungsgrad(const SHeizlastEingabe& e, const TBKostenListe& kosten,
                                     bool kesselWirkungsgrad)
{
    if (kesselWirkungsgrad)
        return BegrenzterWirkungsgrad(e.wirkungsgradProzent);
    return e.brennstoff == 0 ? kosten[1].Wirkungsgrad : kosten[2].Wirkungsgrad;
}

SHeizlastErgebnis BerechneHeizlast(const SHeizlastEingabe& e, const std::function<float(float)>& normLast)
{
    SHeizlastErgebnis r;
    r.spezLastWm2 = e.spezLastWm2;
    // The products of two fields that each take any unsigned 32-bit number
    // are taken in 64 bits, which hold them whole (999,999,999 m² · 50 W/m²
    // is no 32-bit number), then divided in double.
    if (e.methode == 0) {
        const std::uint64_t leistungW = static_cast<std::uint64_t>(e.flaecheM2) * e.spezLastWm2;
        r.heizlastKW = static_cast<float>(static_cast<double>(leistungW) / 1000.0);
        return r;
    }
    const unsigned int verbrauch = e.brennstoff == 0 ? e.oelL : e.gasM3;
    const std::uint64_t energie =
        static_cast<std::uint64_t>(verbrauch) * kKWhProEinheit * e.wirkungsgradProzent;
    r.jahresEnergieKWh = static_cast<float>(static_cast<double>(energie) / 100.0) -
                         static_cast<float>(e.personen) * kWarmwasserKWhProPerson;
    // The house's search gives 0 for no energy: no heating, no heat load.
    r.heizlastKW = r.jahresEnergieKWh > 0.0f && normLast ? normLast(r.jahresEnergieKWh) : 0.0f;
    if (e.flaecheM2 > 0) {
        // A load beyond what the field holds shows as its largest number.
        r.spezLastWm2 =
            Ganzzahl<unsigned int>(r.heizlastKW * 1000.0f / static_cast<float>(e.flaecheM2) + 0.5f);
    }
    return r;
}

SHeizlastErgebnis BerechneHeizlast(SHeizlastEingabe e, const TBKostenListe& kosten, bool kesselWirkungsgrad,
                                   const std::function<float(float)>& normLast)
{
    e.wirkungsgradProzent = GetHeizlastWirkungsgrad(e, kosten, kesselWirkungsgrad);
    return BerechneHeizlast(e, normLast);
}
