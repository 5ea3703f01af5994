// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/store/SolarGewinne.h"
#include "shared/values/KVXString.h"
#include "shared/values/KVXVariant.h"

// The plug-in operations that the project document asks of its surroundings,
// with the names and signatures that the document's interface gives them; the
// program's implementation of that interface forwards here. Failures show
// their message and throw the user exception.
class CDokumentPlugins
{
public:
    void InitSolarAnlage(const CKVXString& anlage);
    void InitPvAnlage(const CKVXString& anlage);
    // Stores an unsigned value of a solar plant; speichern also writes the file.
    void SetSolarWert(const CKVXString& anlage, unsigned int id, unsigned int wert, bool speichern);

    void SaveSolarAnlageAs(const CKVXString& alt, const CKVXString& neu);
    void SaveSolarAnlage(const CKVXString& anlage);
    void ResetSolarAnlage(const CKVXString& anlage);
    void SavePvAnlageAs(const CKVXString& alt, const CKVXString& neu);
    void SavePvAnlage(const CKVXString& anlage);
    void ResetPvAnlage(const CKVXString& anlage);

    bool PvVerfuegbar() const;
    CKVXVariant GetPvWert(const CKVXString& anlage, unsigned int id);
    // Stored without writing the file; SavePvDaten writes it.
    void SetPvWert(const CKVXString& anlage, unsigned int id, const CKVXVariant& wert);
    void GetPvGewinne(const CKVXString& anlage, int art, CSolareGewinne& gewinne);
    void SetPvGewinne(const CKVXString& anlage, int art, const CSolareGewinne& gewinne);
    // The orientation factor of a module for a tilt (degrees, rounded to the
    // nearest whole degree as the plug-in's table takes it) and an azimuth
    // (whole degrees). A tilt that is no number, or an orientation outside the
    // plug-in's table (tilt 0 to 90, azimuth -90 to 90), raises text 3105
    // instead of handing on the plug-in's marker -1 as a factor.
    float GetPvKorrFaktorNA(const CKVXString& modul, float neigung, int ausrichtung);
    void SavePvDaten(const CKVXString& anlage);
};
