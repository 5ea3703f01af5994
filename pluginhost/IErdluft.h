// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/automation_variant.h"
#include "plugins/common/PluginSchnittstelle.h"
#include "shared/values/KVXString.h"

#include <filesystem>

class CAuswertDaten;
struct SErdabsorber;

// The program's wrapper of the earth-air heat-exchanger plug-in
// (muldrexerdluft.so): static functions over its function dispatcher, bound
// once at start-up without a module flag. A call while it is not bound raises
// the generic error; a call that the plug-in refuses raises text 3478 with the
// plug-in's own words.
class IErdluft
{
public:
    // Binds the plug-in from the program folder; every failure is shown and
    // leaves the plug-in absent.
    static void Init();
    // The same from another folder (the tests' fake plug-ins). Starts unbound.
    static void Init(const std::filesystem::path& ordner);
    static bool IstGeladen();
    static const CKVXString& GetVersion();

    // The recommended absorber length (m) for the yearly energy of the
    // evaluation's seventh and eighth values, sent without decimals.
    static int GetAbsorberLaenge(const CAuswertDaten& daten);
    // The codes of the recommended values of GetErdluftDaten.
    static constexpr unsigned long kTiefe = 4;       // laying depth (m)
    static constexpr unsigned long kDurchmesser = 5; // pipe diameter (mm)
    static constexpr unsigned long kBypassTemp = 6;  // bypass temperature (°C)

    // A recommended value by its code (kTiefe, kDurchmesser, kBypassTemp);
    // any other code raises text 3162.
    static void GetErdluftDaten(unsigned long code, unsigned long* wert);
    // For codes 4 to 6 the value of GetErdluftDaten as an unsigned 32-bit
    // variant; any other code leaves the variant as it was and calls nothing.
    static void GetErdluftVariant(unsigned long code, platform::AutomationVariant& variant);
    // The recommendation for the yearly results: the length (a failure
    // reaches the caller), then bypass temperature, depth and diameter; a
    // value the plug-in refuses has been reported and stays empty.
    static SErdabsorber EmpfohlenerAbsorber(const CAuswertDaten& daten);
    // The twelve monthly air temperatures (°C) corrected for air preheated in
    // the ground, below the limit temperature.
    static void KorrigiereMonatsTemps(float grenzTempC, const float (&erdTempsC)[12],
                                      const float (&luftTempsC)[12], float (&korrigiertC)[12]);

    // The field codec of this wrapper. A missing or unreadable result field
    // shows text 4315 with its number and what the cuts left of the out text
    // in the plain message box, then throws the user exception.
    static void GetParamFloat(const CKVXString& text, long n, float* wert);
    static void GetParamULong(const CKVXString& text, long n, unsigned long* wert);
    static void AddParamFloat(float wert, CKVXString& text, const CKVXString& format);
    static void AddParamULong(unsigned long wert, CKVXString& text);

private:
    static void PruefeGeladen();
    static CKVXString Rufe(unsigned long code, const CKVXString& in);

    static PluginFunktion m_pDoFunktion;
    static CKVXString m_strVersion;
};
