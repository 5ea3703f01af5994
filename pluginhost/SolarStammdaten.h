// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/ISolarStammdaten.h"

// The solar editors' access to the solar plug-in: forwards to ISolar.
class CSolarStammdaten : public ISolarStammdaten
{
public:
    bool IstVerfuegbar() const override;
    CKVXwert Get(const CKVXString& name, TOrbentaDatenID id) override;
    void Set(const CKVXString& name, TOrbentaDatenID id, const CKVXVariant& wert, bool schreiben) override;
    void SaveDaten(const CKVXString& name) override;
    void InitKollektor(const CKVXString& name) override;
    void GetSolareGewinne(const CKVXString& anlage, std::uint16_t art, CSolareGewinne& gewinne) override;
    void SetSolareGewinne(const CKVXString& anlage, std::uint16_t art,
                          const CSolareGewinne& gewinne) override;
    void GetKollektorErtraege(const CKVXString& kollektor, std::vector<TKollektorErtrag>& zeilen) override;
    void SetKollektorErtraege(const CKVXString& kollektor, const CKVXStringArray& zeilen) override;
};
