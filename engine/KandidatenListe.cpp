// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/KandidatenListe.h"

#include "core/Fehler.h"
#include "engine/DimAuswahl.h"
#include "engine/DimDokument.h"
#include "platform/os/message_service.h"

#include <cmath>

void FuelleKandidatenListe(IDimDokument& dokument, const CKVXStringArray& wpNamen,
                           CKandidatenListeEingaben& e, IKandidatenFortschritt& fortschritt,
                           IHybridPruefung* hybrid, CKandidatenListe& liste)
{
    // Resetting first means no point, result or first name from an earlier fill survives, even
    // when the search finds nothing.
    liste = CKandidatenListe{};
    const CKandidatenAuswahl& a = e.auswahl;
    const int dimTempC = CDimAuswahl::DimTemperatur(a.betriebsweise, a.dimPunktTempC, e.normAussenTempC);
    float quellTempC = 0.0f;
    float vorlaufTempC = 0.0f;
    float leistungKW = 0.0f;
    // nurVorlauf is false, so the source temperature and the output come back as well as the flow
    // temperature.
    dokument.GetDimWerte(CDimAuswahl::getIdxQME(a.wpTyp), dimTempC,
                         CDimAuswahl::IstMonoBiParallel(a.betriebsweise),
                         CDimAuswahl::IstMonoBiAlternativ(a.betriebsweise), e.anzahl, quellTempC,
                         vorlaufTempC, leistungKW, false);
    // Kinds 0 and 3 keep the user's source temperature. Every other kind takes the computed one,
    // which is range-checked and then truncated into e.quellTempC for the caller.
    if (a.wpTyp == 0 || a.wpTyp == 3) {
        quellTempC = static_cast<float>(e.quellTempC);
    } else {
        // This guard keeps the truncating int cast in range, as in MinDimPunktTemp.
        if (!std::isfinite(quellTempC) || std::fabs(quellTempC) > 1.0e6f)
            ThrowFehler(3105, u"CDimPage::FillPageDaten");
        e.quellTempC = static_cast<int>(std::trunc(quellTempC));
    }
    const unsigned int leerMeldung = CDimAuswahl::LeerMeldung(a.wpTyp);

    liste.punkt.leistungKW = leistungKW;
    liste.punkt.vorlaufTempC = vorlaufTempC;
    liste.punkt.quellTempC = quellTempC;
    liste.punkt.ruecklaufTempC = e.heizRuecklaufC;
    liste.punkt.heizVorlaufTempC = e.heizVorlaufC;
    // The design point handed to the search carries the source temperature chosen above, not
    // necessarily the computed one.
    liste.gefunden = SucheWaermepumpen(wpNamen, a, liste.punkt, fortschritt, hybrid, liste.ergebnis);
    if (!liste.gefunden)
        MsgBoxTextID(leerMeldung, 3193, platform::msg::IconExclamation);
    // The text is formatted even when nothing was found. It shows the source temperature actually
    // used, which for kinds 0 and 3 is the user's value.
    liste.dimDaten.Format(3236, leistungKW, vorlaufTempC, quellTempC);
    if (!liste.ergebnis.namen.empty())
        liste.erster = liste.ergebnis.namen.front();
}
