// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/store/SolarGewinne.h"
#include "shared/values/KVXString.h"
#include "shared/values/KVXVariant.h"

// What the models ask of the layers above them. A model never includes a
// higher layer: it calls through here.
//
// The project is never process-wide: a model operation that needs one takes
// it as an argument (the document passes itself, the engine the components it
// evaluates, tests a fake), so no operation can compute on no project or on
// another open project's components. The program-wide services (the notice
// of changed data, the plug-ins) are installed with the installers of
// model/ModellHooks.h; tests install fakes the same way.

// One project as the models see it: its document, or the components the
// engine evaluates.
class IProjektKontext
{
public:
    virtual ~IProjektKontext() = default;
    // True while the dimensioning of the project runs.
    virtual bool IstDimensionierungAktiv() const = 0;
    // The heat pump's output without correction at a source and a flow
    // temperature (°C); art 0 source power, 1 heating output, 2 electric power (kW).
    virtual float WPLeistungOhneKorr(float quellenTempC, float vorlaufTempC, int art) = 0;
    // The house's twelve monthly mean air temperatures (°C).
    virtual void GetKlimaMonatsTemps(float (&tempsC)[12]) = 0;
};

// The program's side of a saved data change: the evaluation of every open
// document becomes outdated.
class IDatenAenderung
{
public:
    virtual ~IDatenAenderung() = default;
    virtual void DatenGeaendert() = 0;
};

// Null when nothing listens (no program, or a test that does not ask).
IDatenAenderung* GetDatenAenderung();

// The calculation plug-ins, as far as the models use them.
class IPluginDienste
{
public:
    virtual ~IPluginDienste() = default;
    virtual bool SolarVerfuegbar() const = 0;
    virtual bool PvVerfuegbar() const = 0;
    virtual bool ErdluftGeladen() const = 0;
    // A stored value of a solar plant (plant true) or of its collector.
    virtual CKVXVariant GetSolarWert(const CKVXString& anlage, unsigned int id, bool anlageSelbst) = 0;
    // The monthly gains of a plant of one kind (1 hot water, 2 heating, 3 heat source).
    virtual void GetSolareGewinne(const CKVXString& anlage, int art, CSolareGewinne& gewinne) = 0;
    // The collector's yield per square metre of each month at a temperature (°C),
    // each month's record carrying that temperature.
    virtual void GetKollektorErtraege(const CKVXString& anlage, unsigned int tempC,
                                      CSolareGewinne& ertraege) = 0;
    // The temperature (°C) at which the plant feeds the ground in a month (0..11).
    virtual float GetErdEinspeiseTemp(const CKVXString& anlage, int monat) = 0;
    // The twelve monthly air temperatures (°C) of intake air preheated in the
    // ground (earth-air plug-in), below the limit temperature.
    virtual void KorrigiereMonatsTemps(float grenzTempC, const float (&erdTempsC)[12],
                                       const float (&luftTempsC)[12], float (&korrigiertC)[12]) = 0;
};

// The plug-ins; null when the program has none loaded (every feature off).
IPluginDienste* GetPluginDienste();
