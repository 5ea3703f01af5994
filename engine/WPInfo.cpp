// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/WPInfo.h"

#include "engine/DimAuswahl.h"
#include "engine/DimDokument.h"
#include "model/WPumpe2.h"
#include "shared/store/DatenProvider.h"

#include <cmath>

CWPInfo BerechneWPInfo(IDimDokument& dokument, const CKVXString& wpName, const CTVTEingaben& e,
                       int& dimPunktTempC)
{
    CWPInfo info;
    // The values are read at the design point as passed in, before BerechneTVT may raise it.
    dokument.GetDimWerte(CDimAuswahl::getIdxQME(e.wpTyp), dimPunktTempC,
                         CDimAuswahl::IstMonoBiParallel(e.betriebsweise),
                         CDimAuswahl::IstMonoBiAlternativ(e.betriebsweise), e.anzahl, info.quellTempC,
                         info.vorlaufTempC, info.leistungKW, false);
    info.dimDaten.Format(3236, info.leistungKW, info.vorlaufTempC, info.quellTempC);
    const CTVTErgebnis tvt = BerechneTVT(dokument, wpName, e, dimPunktTempC);
    info.tvtC = tvt.tvtC;
    info.faktor = tvt.faktor;
    // A factor of -1 (nothing computed) or exactly 0 sets neither flag.
    info.unwirtschaftlich = tvt.faktor > 0.0f && tvt.faktor < 1.0f;
    info.tvtGueltig = tvt.faktor >= 1.0f;
    return info;
}

CVorlaufPruefung PruefeVorlaufTemp(float maxVorlaufC, float normWaermeBedarfKW, int betriebsweise,
                                   float vorlaufTempC, float heizVorlaufC)
{
    CVorlaufPruefung p;
    p.maxVorlaufC = maxVorlaufC;
    // A zero, negative or NaN load leaves geprueft, zuNiedrig and benoetigtC at their defaults;
    // only maxVorlaufC is filled.
    if (!(normWaermeBedarfKW > 0.0f))
        return p;
    p.geprueft = true;
    p.benoetigtC = CDimAuswahl::IstVollParallel(betriebsweise) ? heizVorlaufC : vorlaufTempC;
    // For example, a maximum of 55 against 55.4 required passes (55.5 is not below it), while 55.6
    // required is too low.
    p.zuNiedrig = maxVorlaufC + 0.5f < p.benoetigtC;
    return p;
}

float MaxVorlaufTemp(const CKVXString& wpName, float quellTempC)
{
    CWPumpe2 wp;
    CKVXdatenProvider::get().fill(wp, wpName);
    // trunc moves towards zero, so 54.9 becomes 54.
    return std::trunc(wp.getMVT(quellTempC));
}
