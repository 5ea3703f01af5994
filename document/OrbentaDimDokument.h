// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/DokumentAuslegungswerte.h"
#include "document/DokumentKaelte.h"
#include "document/DokumentQuellen.h"
#include "document/OrbentaDoc.h"
#include "engine/DimDokument.h"
#include "model/KomponentenHilfen.h"

// The open project as the heat-pump selection sees it: its components, its
// design values with the first heat source, its heat below a limit
// temperature and the cooling capacities, all answered by the document.
// Defined here in full, so that only the selection page that uses it needs
// the document's cooling capacities.
class COrbentaDimDokument final : public IDimDokument
{
public:
    explicit COrbentaDimDokument(COrbentaDoc& dokument) : m_dokument(dokument) {}

    const CProjektKomponenten& GetKomponenten() override { return m_dokument.GetKomponenten(); }
    const IProjektKontext& GetProjekt() override { return m_dokument; }

    void GetDimWerte(int quellenArt, int dimTempC, bool parallel, bool alternativ, unsigned int anzahl,
                     float& quellTempC, float& vorlaufTempC, float& leistungKW, bool nurVorlauf) override
    {
        float wwAnteilKW = 0.0f;
        CDokumentAuslegungswerte(m_dokument)
            .GetDimWerte(quellenArt, dimTempC, parallel, alternativ, anzahl, quellTempC, vorlaufTempC,
                         leistungKW, nurVorlauf, *m_dokument.GetWQuelle(true), wwAnteilKW, 0);
    }

    // The selection's flow temperatures are whole degrees; a fraction is cut.
    float EnergieUnterGrenzTemp(int grenzTempC, bool vorlaufTest, float maxVorlaufTempC,
                                float leistungKW) override
    {
        return CDokumentQuellen(m_dokument)
            .EnergieUnterGrenzTemp(grenzTempC, vorlaufTest, Ganzzahl<int>(maxVorlaufTempC), leistungKW);
    }

    // The selection sizes without the yearly evaluation's correction.
    void CirkaKaelteLeistungen(CWPumpe2& wp, float kreisVorlaufC, float kreisRuecklaufC, float vorlaufTempC,
                               float quellTempC, CWQuelle2& quelle, float leistungKW, const CKVXString& ort,
                               float& kaelteLeistungKW, float& entzugKWh) override
    {
        CDokumentKaelte(m_dokument)
            .CirkaKaelteLeistungen(kaelteLeistungKW, entzugKWh, &wp, kreisVorlaufC, kreisRuecklaufC,
                                   vorlaufTempC, quellTempC, &quelle, leistungKW, false, ort);
    }

private:
    COrbentaDoc& m_dokument;
};
