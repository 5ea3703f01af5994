// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginhost/PluginBindung.h"

#include "plugins/common/PluginSchnittstelle.h"
#include "shared/store/SolarGewinne.h"
#include "shared/values/KVXDatenIDs.h"
#include "shared/values/KVXString.h"
#include "shared/values/KVXVariant.h"
#include "shared/values/KVXwert.h"

#include <cstdint>
#include <filesystem>

// The program's wrapper of the photovoltaics plug-in (muldrexpv.so): static
// functions over its three entry points, bound once at start-up. Every
// function raises text 6516 (interface 'PV' not initialised) with its own name
// when the plug-in is not bound; the module list comes back empty instead. A
// call that the plug-in refuses raises text 6508 with the plug-in's own words.
class IPv : public pluginhost::CFeldCodec<6512>
{
public:
    // Binds the plug-in from the program folder when the PV module is allowed;
    // every failure is shown and leaves the plug-in absent.
    static void Init();
    // The same from another folder (the tests' fake plug-ins). Starts unbound.
    static void Init(const std::filesystem::path& ordner);
    static bool IstGeladen();
    static bool IstVerfuegbar();
    static const CKVXString& GetVersion();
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
    static void SaveDaten(const CKVXString& name);
    static void reset(const CKVXString& name);
    static void SaveDatenAs(const CKVXString& name, const CKVXString& neuerName);
    static CKVXwert get(const CKVXString& name, TOrbentaDatenID id, int silent);
    // Stores a value of the plant; the module name (1405) is handed to the
    // plug-in too, after it was stored.
    static void set(const CKVXString& name, TOrbentaDatenID id, const CKVXVariant& wert, int flag);

private:
    static void PruefeGeladen(const char16_t* kontext);
    static CKVXString Rufe(unsigned long code, const CKVXString& in);
    static void Entbinden();

    static PluginFunktion m_pDoFunktion;
    static PluginWertLesen m_pGetWert;
    static PluginWertSetzen m_pSetWert;
    static CKVXString m_strVersion;
    static CKVXString m_strBiboAnlage;
};
