// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/QuellenArten.h"

#include "core/Fehler.h"
#include "model/KomponentenHilfen.h"
#include "model/WQBerechnung.h"
#include "model/WQuelle2.h"
#include "platform/os/user_exception.h"

namespace {

// The source's medium index read as an integer; this kind decides below which model a source is
// evaluated with.
int art(CWQuelle2& quelle)
{
    return Ganzzahl<int>(AlsZahl(quelle.get(idQuellMediumIdx)));
}

float zahl(CWQuelle2& quelle, TOrbentaDatenID id)
{
    return static_cast<float>(AlsZahl(quelle.get(id)));
}

// A source value as an unsigned integer, passed through GesaettigtUInt.
unsigned int ganz(CWQuelle2& quelle, TOrbentaDatenID id)
{
    return GesaettigtUInt(AlsZahl(quelle.get(id)));
}

CKVXString text(CWQuelle2& quelle, TOrbentaDatenID id)
{
    return quelle.get(id).GetStringVal();
}

// A soil value (262 or 264) of the source as a probe field has it: from its
// layers, or from the given extraction by the probes' classes.
float bodenWertAlsSonde(CWQuelle2& quelle, TOrbentaDatenID id)
{
    // Always evaluated as kArtSonde, whatever the source's own kind: the probe length, the four
    // depth and soil-layer pairs, and the idQIG, idQES and idQEF values go to the shared soil
    // calculation.
    return CWQuelle2::BerechneBodenWert(
        id, kArtSonde, ganz(quelle, idWQuelleLaenge), ganz(quelle, idQTiefe1), text(quelle, idBoden1),
        ganz(quelle, idQTiefe2), text(quelle, idBoden2), ganz(quelle, idQTiefe3), text(quelle, idBoden3),
        ganz(quelle, idQTiefe4), text(quelle, idBoden4), Ganzzahl<int>(AlsZahl(quelle.get(idQIG))),
        ganz(quelle, idQES), ganz(quelle, idQEF));
}

// The limit (W/m or W/m²) of the source with the limit type of the kind it is built like.
float grenzeAls(CWQuelle2& quelle, int typ, float waermeleitzahl, const CKVXString& ort, bool direkt)
{
    // Also passes the ground position, direction, outer pipe diameter and probe type read from the
    // source.
    return quelle.GetMSEGrenze(typ, waermeleitzahl, Ganzzahl<int>(AlsZahl(quelle.get(idAbsLageBodenIdx))),
                               Ganzzahl<int>(AlsZahl(quelle.get(idAbsRichtungIdx))), ort,
                               zahl(quelle, idRohrAussen), direkt,
                               Ganzzahl<int>(AlsZahl(quelle.get(idSondenart))));
}

} // namespace

float GrenzEntzugsLeistung(CWQuelle2& quelle, const CKVXString& ort, bool direkt)
{
    switch (art(quelle)) {
    // Area kind: the per-m² limit of a horizontal collector times the area, e.g. 25 W/m² over 100
    // m² gives 2500 W.
    case kArtFlaechenKreise:
        return grenzeAls(quelle, CWQBerechnung::kTypFlaeche, zahl(quelle, idWaermeleitzahl), ort, direkt) *
               static_cast<float>(ganz(quelle, idWQuelleFlaeche));
    // Kind 6: the per-metre probe limit, with the thermal conductivity taken from the layers as a
    // probe field, times the probe length times the number of brine circuits, e.g. 50 W/m × 100 m
    // × 2 gives 10000 W.
    case kArtErdreich6:
        return grenzeAls(quelle, CWQBerechnung::kTypSonde, bodenWertAlsSonde(quelle, idWaermeleitzahl), ort,
                         direkt) *
               static_cast<float>(ganz(quelle, idWQuelleLaenge)) *
               static_cast<float>(ganz(quelle, idSoleKreise));
    // Every other kind keeps the record's own limit.
    default:
        return quelle.GetMSEGrenzLeistung(ort, direkt);
    }
}

void UngestoerteQuellTemps(CWQuelle2& quelle, float (&tempsC)[12], unsigned int raumTempC,
                           const CKVXString& ort, IProjektKontext& projekt)
{
    const int eigene = art(quelle);
    // Kind 6 is asked for its temperatures as kArtSonde, every other kind with -1.
    quelle.GetQuellenTempsU(tempsC, raumTempC, eigene == kArtErdreich6 ? kArtSonde : -1, true, ort, projekt);
}

void BelasteteQuellTemp(CWQuelle2& quelle, int monat, const float (&heizEntzugKWh)[12],
                        const float (&wwEntzugKWh)[12], const float (&tempUC)[12],
                        const float (&einspeisungKWh)[12], const float (&tempBisherC)[12], float deltaTK,
                        float leistungKW, float& tempC)
{
    // Any kind but 6 is handed over whole to the record's own calculation.
    if (art(quelle) != kArtErdreich6) {
        quelle.QuellenTemperatur(monat, heizEntzugKWh, wwEntzugKWh, tempUC, einspeisungKWh, tempBisherC,
                                 deltaTK, leistungKW, tempC);
        return;
    }
    // The same hand-over as the record's own, with the probe field's model.
    CWQBerechnung berechnung;
    // The conductivity and the specific heat are each computed separately from the layers as for a
    // probe field; the latent heat comes from the record itself.
    berechnung.QuellenTemperatur(monat, kArtSonde, heizEntzugKWh, wwEntzugKWh, tempUC, einspeisungKWh,
                                 bodenWertAlsSonde(quelle, idWaermeleitzahl), ganz(quelle, idWQuelleFlaeche),
                                 ganz(quelle, idWQuelleLaenge), zahl(quelle, idWQuelleAbstand),
                                 ganz(quelle, idSoleKreise), zahl(quelle, idRohrAussen),
                                 bodenWertAlsSonde(quelle, idSpezWaerme), deltaTK, quelle.GetLatentWaerme(),
                                 ganz(quelle, idSondenReihe), tempBisherC, tempC);
}
