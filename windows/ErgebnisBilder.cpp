// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/ErgebnisBilder.h"

#include "document/Co2VergleichAnzeige.h"
#include "document/EnergiedeckungAnzeige.h"
#include "windows/GrafikDlg.h"
#include "windows/GrafikEDE.h"
#include "windows/GrafikVergleich.h"

#include <memory>

int SchreibeEnergiedeckungBild(const CEnergiedeckungAnzeige& anzeige, const CKVXString& reportPfad,
                               CKVXString& bildName)
{
    bildName.m_str.clear();
    const TEnergiedeckungDaten& d = anzeige.daten;
    auto grafik = std::make_unique<CGrafikEDE>();
    if (!grafik->InitBild(kErgebnisBildGroesse, anzeige.titelId) ||
        !grafik->SetDaten(d.start, d.ende, static_cast<float>(d.wwZusatz), d.bedarf, d.leistung, d.cop,
                          d.gewinne))
        grafik.reset();
    // Without a chart the save fails with its message and names no file.
    return SpeichereBerichtsBild(grafik.get(), reportPfad, 695, bildName);
}

int SchreibeCo2Bild(const CCo2VergleichAnzeige& anzeige, const CKVXString& reportPfad, CKVXString& bildName)
{
    bildName.m_str.clear();
    auto grafik = std::make_unique<CGrafikCO2>();
    if (!grafik->InitBild(kErgebnisBildGroesse, anzeige.modus) ||
        !grafik->SetDaten(anzeige.daten.werte, anzeige.daten.systeme, 0))
        grafik.reset();
    return SpeichereBerichtsBild(grafik.get(), reportPfad, static_cast<int>(anzeige.modus), bildName);
}
