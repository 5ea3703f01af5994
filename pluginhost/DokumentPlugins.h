// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/IDokumentPlugins.h"

// The plug-in operations that the project document asks of its surroundings,
// on the program's wrappers ISolar, IPv and IErdluft. Failures show their
// message and throw the user exception.
class CDokumentPlugins : public IDokumentPlugins
{
public:
    void InitSolarAnlage(const CKVXString& anlage) override;
    void InitPvAnlage(const CKVXString& anlage) override;
    // Stores an unsigned value of a solar plant; speichern also writes the file.
    void SetSolarWert(const CKVXString& anlage, unsigned int id, unsigned int wert, bool speichern) override;
    void SetSolareGewinne(const CKVXString& anlage, int art, const CSolareGewinne& gewinne) override;

    void SaveSolarAnlageAs(const CKVXString& alt, const CKVXString& neu) override;
    void SaveSolarAnlage(const CKVXString& anlage) override;
    void ResetSolarAnlage(const CKVXString& anlage) override;
    void SavePvAnlageAs(const CKVXString& alt, const CKVXString& neu) override;
    void SavePvAnlage(const CKVXString& anlage) override;
    void ResetPvAnlage(const CKVXString& anlage) override;

    bool PvVerfuegbar() const override;
    CKVXVariant GetPvWert(const CKVXString& anlage, unsigned int id) override;
    // Stored without writing the file; SavePvDaten writes it.
    void SetPvWert(const CKVXString& anlage, unsigned int id, const CKVXVariant& wert) override;
    void GetPvGewinne(const CKVXString& anlage, int art, CSolareGewinne& gewinne) override;
    void SetPvGewinne(const CKVXString& anlage, int art, const CSolareGewinne& gewinne) override;
    // The orientation factor of a module for a tilt (degrees, rounded to the
    // nearest whole degree as the plug-in's table takes it) and an azimuth
    // (whole degrees). A tilt that is no number, or an orientation outside the
    // plug-in's table (tilt 0 to 90, azimuth -90 to 90), raises text 3105
    // instead of handing on the plug-in's marker -1 as a factor.
    float GetPvKorrFaktorNA(const CKVXString& modul, float neigung, int ausrichtung) override;
    void SavePvDaten(const CKVXString& anlage) override;

    bool SolarVerfuegbar() const override;
    CKVXVariant GetSolarWert(const CKVXString& name, unsigned int id, bool anlage) override;
    void GetSolareGewinne(const CKVXString& anlage, int ziel, CSolareGewinne& gewinne) override;
    unsigned int GetErdEinspeiseTemp(const CKVXString& anlage, int monat) override;
    bool ErdluftVerfuegbar() const override;
    unsigned long GetErdluftAbsorberLaenge(const CAuswertDaten& daten) override;
    unsigned int GetErdluftWert(unsigned int code) override;
};
