// SPDX-License-Identifier: GPL-3.0-or-later
#include "pluginhost/SolarStammdaten.h"

#include "pluginhost/ISolar.h"

bool CSolarStammdaten::IstVerfuegbar() const
{
    return ISolar::IstVerfuegbar();
}

CKVXwert CSolarStammdaten::Get(const CKVXString& name, TOrbentaDatenID id)
{
    return ISolar::get(name, id, 0);
}

void CSolarStammdaten::Set(const CKVXString& name, TOrbentaDatenID id, const CKVXVariant& wert,
                           bool schreiben)
{
    ISolar::set(name, id, wert, schreiben ? 1 : 0);
}

void CSolarStammdaten::SaveDaten(const CKVXString& name)
{
    ISolar::SaveDaten(name);
}

void CSolarStammdaten::InitKollektor(const CKVXString& name)
{
    ISolar::InitKollektor(name);
}

void CSolarStammdaten::GetSolareGewinne(const CKVXString& anlage, std::uint16_t art, CSolareGewinne& gewinne)
{
    ISolar::GetSolareGewinne(anlage, art, gewinne);
}

void CSolarStammdaten::SetSolareGewinne(const CKVXString& anlage, std::uint16_t art,
                                        const CSolareGewinne& gewinne)
{
    ISolar::SetSolareGewinne(anlage, art, gewinne);
}

void CSolarStammdaten::GetKollektorErtraege(const CKVXString& kollektor,
                                            std::vector<TKollektorErtrag>& zeilen)
{
    ISolar::GetKollektorErtraege(kollektor, zeilen);
}

void CSolarStammdaten::SetKollektorErtraege(const CKVXString& kollektor, const CKVXStringArray& zeilen)
{
    ISolar::SetKollektorErtraege(kollektor, zeilen);
}
