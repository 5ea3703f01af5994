// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/store/SolarGewinne.h"
#include "shared/values/KVXString.h"
#include "shared/values/KVXVariant.h"

class CAuswertDaten;

// The calculation plug-ins (solar, photovoltaics, earth-air) as the project
// document and its report reach them: their plants, and the values the
// report prints as the plug-ins answer them, without the range checks the
// models' calculations make (IPluginDienste). The program's plug-in host
// implements it (CDokumentPlugins); tests fake it. A failure shows its
// message and throws the user exception.
class IDokumentPlugins
{
public:
    virtual ~IDokumentPlugins() = default;

    // The plants, loaded by the plug-ins under their names.
    virtual void InitSolarAnlage(const CKVXString& anlage) = 0;
    virtual void InitPvAnlage(const CKVXString& anlage) = 0;
    // Stores an unsigned value of a solar plant; speichern also writes the file.
    virtual void SetSolarWert(const CKVXString& anlage, unsigned int id, unsigned int wert,
                              bool speichern) = 0;
    // Stores a solar plant's monthly gains of a kind (1 hot water, 2 heating,
    // 3 ground) and writes the file.
    virtual void SetSolareGewinne(const CKVXString& anlage, int art, const CSolareGewinne& gewinne) = 0;

    // Project copy and the wizard: a copy of a plant under a new name, its
    // pending changes stored, or discarded.
    virtual void SaveSolarAnlageAs(const CKVXString& alt, const CKVXString& neu) = 0;
    virtual void SaveSolarAnlage(const CKVXString& anlage) = 0;
    virtual void ResetSolarAnlage(const CKVXString& anlage) = 0;
    virtual void SavePvAnlageAs(const CKVXString& alt, const CKVXString& neu) = 0;
    virtual void SavePvAnlage(const CKVXString& anlage) = 0;
    virtual void ResetPvAnlage(const CKVXString& anlage) = 0;

    // Costs, running costs, coverage, CO2 and PV data. The photovoltaic
    // plug-in's plants, by name: whether the plug-in is loaded; a plant's
    // value of an id (1402 to 1418), stored without writing the file
    // (SavePvDaten writes it); its monthly gain records of a kind (9 the
    // household's, 10 the heat pump's own consumption; absolute kWh,
    // temperature 0); the yield correction of a module for tilt (degrees) and
    // orientation; storing the plant.
    virtual bool PvVerfuegbar() const = 0;
    virtual CKVXVariant GetPvWert(const CKVXString& anlage, unsigned int id) = 0;
    virtual void SetPvWert(const CKVXString& anlage, unsigned int id, const CKVXVariant& wert) = 0;
    virtual void GetPvGewinne(const CKVXString& anlage, int art, CSolareGewinne& gewinne) = 0;
    virtual void SetPvGewinne(const CKVXString& anlage, int art, const CSolareGewinne& gewinne) = 0;
    virtual float GetPvKorrFaktorNA(const CKVXString& modul, float neigung, int ausrichtung) = 0;
    virtual void SavePvDaten(const CKVXString& anlage) = 0;

    // The report's values of the solar and earth-air plug-ins. Whether the
    // solar plug-in is loaded; a plant's value (anlage) or a collector's value
    // of an id; the plant's monthly gains per m² of a destination (1 hot
    // water, 2 heating, 3 ground); the temperature (°C) at which it feeds the
    // ground in a month.
    virtual bool SolarVerfuegbar() const = 0;
    virtual CKVXVariant GetSolarWert(const CKVXString& name, unsigned int id, bool anlage) = 0;
    virtual void GetSolareGewinne(const CKVXString& anlage, int ziel, CSolareGewinne& gewinne) = 0;
    virtual unsigned int GetErdEinspeiseTemp(const CKVXString& anlage, int monat) = 0;
    // Whether the earth-air plug-in is loaded; its recommended absorber
    // length (m) for a yearly result record; its recommended value of a code
    // (4 to 6).
    virtual bool ErdluftVerfuegbar() const = 0;
    virtual unsigned long GetErdluftAbsorberLaenge(const CAuswertDaten& daten) = 0;
    virtual unsigned int GetErdluftWert(unsigned int code) = 0;
};
