// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginhost/PluginBindung.h"

#include "shared/store/SolarGewinne.h"
#include "shared/values/KVXString.h"

#include <cstdint>

// The program's wrapper of the photovoltaics plug-in (muldrexpv.so): static
// functions over its three entry points, bound once at start-up. Every
// function raises text 6516 (interface 'PV' not initialised) with its own name
// when the plug-in is not bound; the module list comes back empty instead. A
// call that the plug-in refuses raises text 6508 with the plug-in's own words.
class IPv : public pluginhost::CFeldCodec<6512>, public pluginhost::CAnlagenWrapper<IPv>
{
public:
    // Binding, version and a plant's values (Init, IstGeladen, IstVerfuegbar,
    // GetVersion, SaveDaten, reset, SaveDatenAs, get, set) as every plant
    // plug-in has them: pluginhost::CAnlagenWrapper. The module name (1405) is
    // the value that set hands to the plug-in too.

    // The library's standard PV plant: text 6530, "_", the library marker;
    // "?" while the plug-in is not bound.
    static const CKVXString& GetBiboAnlagenName();

    static void GetKollektorenPv(CKVXStringArray& namen, unsigned long quelle);
    static void AddPvAnlage(const CKVXString& name);
    static void InitPvAnlage(const CKVXString& name);
    // Yields of a kind: 9 the household's, 10 the heat pump's own consumption.
    static void GetPvGewinne(const CKVXString& name, std::uint16_t art, CSolareGewinne& gewinne);
    static void SetPvGewinne(const CKVXString& name, std::uint16_t art, const CSolareGewinne& gewinne);
    // The orientation factor of whole degrees of tilt and azimuth; -1 when
    // either lies outside the plug-in's table.
    static float GetKorrFaktorNA(const CKVXString& name, int neigung, int ausrichtung);

private:
    friend class pluginhost::CAnlagenWrapper<IPv>;
    static pluginhost::CAnlagenPlugin& Bindung();
};
