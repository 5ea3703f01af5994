// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/KostenDaten.h"
#include "document/OrbentaErgebnisse.h"
#include "model/Projekt2.h"
#include "shared/values/KVXString.h"
#include "shared/values/KVXVariant.h"

#include <array>

// The calculations behind the figures that the energy-coverage and CO2
// charts and the photovoltaic plant are handed after a yearly evaluation,
// those that need no component, and the plant's figures. The charts' figures
// are in their windows' headers (document/Co2VergleichAnzeige.h ...). The
// result records are those of one evaluation; "value n" of the yearly record
// counts from 1.

struct TCo2VergleichDaten;

// The straight source-temperature line of a brine or direct-evaporation heat
// pump over the outdoor temperature: the year's lowest monthly brine
// temperature at the norm outdoor temperature, rising to the highest over the
// chart's span from start to end. A span of no width (end equal to start)
// has no rise: the line stays at the lowest temperature.
float EnergiedeckungQuellTemp(const COrbentaErgebnisse::TMonate& soleTempC, float natC, int start, int ende,
                              int aussenTempC);

// What the CO2 chart's figures are computed from.
struct TCo2Eingaben
{
    // kg CO2 per kWh of electricity, gas and oil (program options 1357 to 1359).
    float faktorStrom = 0.5f;
    float faktorGas = 0.2f;
    float faktorOel = 0.28f;
    // The first source works bivalently, with this kind of second generator.
    bool biValent = false;
    int zweiterET = 0;
    // Records in stored order (0, 1, 2, 5, 3, 4 of the systems), which is
    // the order of the chart's positions.
    TBKostenListe kosten{};
    // The flags of value 487, in its character order.
    std::array<int, 6> gewaehlt{};
};

// Fills the six emissions: the heat-pump system from its electricity (values
// 5 and 6, 11 unless its data contain the brine pump or fan, 14 unless they
// contain the defrosting) and its second generator's heat (values 9 and 10);
// the others from the heat the house needs (values 7 to 10 rounded, less the
// solar heat 20 and 21) and their efficiency. The own system is never shown.
// In mode 697 the other systems show what the heat pump saves against them. A
// shown system without efficiency raises text 3105.
void BerechneCo2Vergleich(const CAuswertDaten& daten, const TCo2Eingaben& e, unsigned int modus,
                          TCo2VergleichDaten& d);

// The photovoltaic estimate of a project: yield and own consumption of the
// year and of every month. Energies kWh, shares whole percent.
struct TPvEingaben
{
    // Compute the household own consumption from the curves (else it follows
    // the share of the yield given in dae2), and derive that share from it.
    bool berechnen = true;
    bool evAusErtrag = true;
    // The house has both a solar-thermal and a PV plant: the solar heat used
    // takes a part of the heat pump's PV consumption.
    bool solarUndPv = false;
    // The heat pump's electricity counts its heating element too
    // (mono-energetic source, or hot water mode 2).
    bool mitHeizstab = false;
    unsigned int svHaushalt = 0;
    // The module's yield per kWp, the correction for tilt and orientation, the
    // peak output (kWp) and the place's factor.
    float ertragProKWp = 0.0f;
    float korrFaktor = 1.0f;
    float pvLeistung = 0.0f;
    float ortFaktor = 1.0f;
    unsigned int wwProTag = 0;
    unsigned int wwSpeicherVolumen = 0;
    // kW of the hot-water heat pump (0 without one).
    float hpv = 0.0f;
    int variante = 0;
    // The stored household own consumption and its share of the yield, used
    // where they are not computed.
    unsigned int evhh = 0;
    int dae2 = 0;
};

struct TPvErgebnis
{
    float pjg = 0.0f;
    std::array<float, 12> monatsErtrag{};
    // The monthly gain records 9 (household) and 10 (heat pump); their months
    // add up to the yearly own consumption beside them.
    std::array<float, 12> evHaushaltMonate{};
    std::array<float, 12> evWPMonate{};
    unsigned int evhh = 0;
    // The heat pump's own consumption for hot water and for heating.
    unsigned int evwp1 = 0;
    unsigned int evwp2 = 0;
    int dae = 0;
    int dae2 = 0;
};

// The own-consumption calculation over a filled evaluation. The household's
// own consumption is at most 60 % of its consumption; the heat pump's at most
// 99 % of what the household leaves of the yield, both parts reduced in their
// ratio. A share of a yield or a consumption of 0 is 0. An input that is not
// finite raises text 3105.
void BerechnePvEigenverbrauch(const CAuswertDaten& daten, const COrbentaErgebnisse& ergebnisse,
                              const TPvEingaben& e, TPvErgebnis& r);

// The shares the plant stores beside the yield: the heat pump's own
// consumption in % of the yield (0 for a yield of 0), the total own
// consumption and the feed-in share.
struct TPvAnteile
{
    int dae3 = 0;
    int dae4 = 0;
    int esa = 0;
};
TPvAnteile BerechnePvAnteile(unsigned int evwp, unsigned int pjg, int dae2);

// The values of a PV plant that the document reads and writes: name and
// module, tilt (degrees), orientation, peak output (kWp), the household's
// consumption, its own consumption and the heat pump's in two halves (kWh a
// year), the yearly yield and the shares DAE and DAE2 (%), and value 1417 as
// stored.
struct TPvAnlage
{
    CKVXString name;
    CKVXString modul;
    float neigung = 0.0f;
    int ausrichtung = 0;
    float leistung = 0.0f;
    unsigned int svHaushalt = 0;
    unsigned int evhh = 0;
    unsigned int evwp1 = 0;
    unsigned int evwp2 = 0;
    unsigned int pjg = 0;
    int dae = 0;
    int dae2 = 0;
    CKVXVariant amopv;
};
