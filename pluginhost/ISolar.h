// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginhost/PluginBindung.h"

#include "shared/store/SolarGewinne.h"
#include "shared/values/KVXString.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

// The program's wrapper of the solar-thermal plug-in (muldrexsolar.so): static
// functions over the plug-in's three entry points, bound once at start-up.
// Every function that reaches the plug-in or a plant's values raises text 3487
// with its own name when the plug-in is not bound; the name lists come back
// empty instead. A call that the plug-in refuses raises text 3483 with the
// plug-in's own words.
class ISolar : public pluginhost::CFeldCodec<3500>, public pluginhost::CAnlagenWrapper<ISolar>
{
public:
    // Binding, version and a plant's values (Init, IstGeladen, IstVerfuegbar,
    // GetVersion, SaveDaten, reset, SaveDatenAs, get, set) as every plant
    // plug-in has them: pluginhost::CAnlagenWrapper. The collector name (38) is
    // the value that set hands to the plug-in too.

    // Master-data names (selector as the plug-in takes it).
    static void GetSolarAnlagen(CKVXStringArray& namen, unsigned long quelle);
    static void GetKollektoren(CKVXStringArray& namen, unsigned long quelle);
    static void GetKollektoren2(CKVXStringArray& namen, unsigned long quelle);
    static void AddSolarAnlage(const CKVXString& name);
    static void AddKollektor(const CKVXString& name);

    static void InitSolarAnlage(const CKVXString& name);
    static void InitKollektor(const CKVXString& name);
    // Gains of a kind: 1 hot water, 2 heating, 3 ground.
    static void GetSolareGewinne(const CKVXString& name, std::uint16_t art, CSolareGewinne& gewinne);
    static void SetSolareGewinne(const CKVXString& name, std::uint16_t art, const CSolareGewinne& gewinne);
    // The plant's collector yield per m² of each month at a temperature (°C),
    // each month stored with that temperature.
    static void GetKollektorErtraege(const CKVXString& anlage, unsigned long tempC, CSolareGewinne& ertraege);
    // A collector's yield rows; what the array held before is dropped.
    static void GetKollektorErtraege(const CKVXString& kollektor, std::vector<TKollektorErtrag>& zeilen);
    static void SetKollektorErtraege(const CKVXString& kollektor, const CKVXStringArray& zeilen);
    // Sunshine hours of a month 0 to 11.
    static unsigned long GetSonnenStunden(std::uint16_t monat);
    // The temperature (°C) at which the plant feeds the ground in a month 0 to 11.
    static int GetErdEinspeiseTemp(const CKVXString& name, std::uint16_t monat);
    static float GetKorrFaktorNA(const CKVXString& name, int neigung, int ausrichtung, int tabelle);
    static float GetKorrFaktorAU(const CKVXString& name, float a, float b);
    static float GetKorrFaktorTNH(const CKVXString& name, float a, float b, float c);
    static float GetKorrFaktorAS(const CKVXString& name, float a, float b, float c);
    static float GetKollAnteilWw(const CKVXString& name, float a, float b, float c);

    // Heat-exchanger loss (K) of a destination 1, 2 or 3.
    static unsigned int GetTauscherVerluste(const CKVXString& name, unsigned int art);

private:
    friend class pluginhost::CAnlagenWrapper<ISolar>;
    static pluginhost::CAnlagenPlugin& Bindung();
    static float Faktor(const char16_t* funktion, unsigned long code, const CKVXString& name,
                        std::initializer_list<float> werte);
};
