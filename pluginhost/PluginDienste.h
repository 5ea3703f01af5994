// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/ProjektKontext.h"

// The calculation plug-ins as the models reach them: forwards to the
// wrappers ISolar, IPv and IErdluft. The program installs one for its whole
// run (CSetzePluginDienste, model/ModellHooks.h).
class CPluginDienste : public IPluginDienste
{
public:
    bool SolarVerfuegbar() const override;
    bool PvVerfuegbar() const override;
    bool ErdluftGeladen() const override;
    // The plant's value of the id, or with anlageSelbst false the value of the
    // plant's collector (the collector named by the plant's value 38).
    CKVXVariant GetSolarWert(const CKVXString& anlage, unsigned int id, bool anlageSelbst) override;
    void GetSolareGewinne(const CKVXString& anlage, int art, CSolareGewinne& gewinne) override;
    void GetKollektorErtraege(const CKVXString& anlage, unsigned int tempC,
                              CSolareGewinne& ertraege) override;
    float GetErdEinspeiseTemp(const CKVXString& anlage, int monat) override;
    void KorrigiereMonatsTemps(float grenzTempC, const float (&erdTempsC)[12], const float (&luftTempsC)[12],
                               float (&korrigiertC)[12]) override;
};
