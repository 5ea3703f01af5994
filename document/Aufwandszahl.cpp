// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/Aufwandszahl.h"

#include "core/Optionen.h"
#include "document/AufwandszahlAnzeige.h"
#include "model/KomponentenHilfen.h"
#include "model/Projekt2.h"
#include "shared/values/KVXDatenIDs.h"

#include <cmath>

// The control loss is a per-kind factor times the area; a kind outside 0 to 3 takes the first
// factor. For example, kind 2 on 100 m² gives 0.7 × 100 = 70.
float BerechneRegelungsVerluste(int regelungsArt, float nutzflaecheM2)
{
    constexpr float kFaktoren[4] = {3.3f, 1.1f, 0.7f, 0.4f};
    const float r = regelungsArt >= 0 && regelungsArt < 4 ? kFaktoren[regelungsArt] : 3.3f;
    return r * nutzflaecheM2;
}

float BerechneVerteilungsVerluste(bool aussen, float nutzflaecheM2, float vorlaufC)
{
    // The first term grows with the area and with the supply temperature above 20; it is 0 at a
    // supply temperature of 20.
    const float t = 0.13f * nutzflaecheM2 * 0.15f * 0.225f * (vorlaufC - 20.0f);
    // For example, inside, 100 m² and 35 °C: t = 6.58 and x = 22 × 0.225 × 0.15 × 30 + 6.58 =
    // 28.86, so the year gives 28.86 × 4440 / 1000 ≈ 128.1.
    const float x = aussen ? (vorlaufC - 13.0f) * 0.225f * 1.0f * (0.05f * nutzflaecheM2 + 28.5f) + t
                           : (vorlaufC - 13.0f) * 0.225f * 0.15f * (0.025f * nutzflaecheM2 + 27.5f) + t;
    const float jahr = x * 185.0f * 24.0f;
    return jahr / 1000.0f;
}

float BerechneSpeicherVerluste(bool aussen, float vorlaufC, float ruecklaufC, float pufferVerlust)
{
    // For example, outside, 35/28 °C and q = 2: (31.5 − 5) × 1.2 / 45 × 1 × 185 × 2 ≈ 261.5.
    const float mittel = (vorlaufC + ruecklaufC) / 2.0f;
    const float umgebung = aussen ? 5.0f : 20.0f;
    const float f = aussen ? 1.0f : 0.15f;
    return (mittel - umgebung) * 1.2f / 45.0f * f * 185.0f * pufferVerlust;
}

// Sums the system's energy s from heating (a), hot water (b), storage and circulation (c) and the
// heating-side losses (d). The answer is f_P × s / n, where n is the useful heat.
SAufwandszahl BerechneAnlagenAufwandszahl(const SAufwandszahlEingaben& e)
{
    SAufwandszahl ergebnis;
    // Hot water from another heater is counted at its own energy, with no division by a
    // performance factor.
    const bool ohneWP = e.wwMitWP == 2;
    // A heating factor of 0.1 or less counts the heating as 0 here. The error below is raised only
    // when there is heat for heating.
    const float a = e.jazHeizung > 0.1f ? e.heizwaermeKWh / e.jazHeizung : 0.0f;
    float b = 0.0f;
    if (ohneWP)
        b = e.warmwasserKWh;
    else if (e.jazWarmwasser > 0.1f)
        b = e.warmwasserKWh / e.jazWarmwasser;
    float c = 0.0f;
    if (ohneWP) {
        // An electric storage heater with no storage losses given takes 10 % of Q_W, e.g. 125 kWh
        // for 1250. Kinds other than 0 and 1 add no storage loss.
        if (e.warmwasserArt == 0)
            c = e.speicherVerlusteKWh < 0.1f ? 0.1f * e.warmwasserKWh : e.speicherVerlusteKWh;
        else if (e.warmwasserArt == 1)
            c = e.speicherVerlusteKWh;
    } else if (e.jazWarmwasser > 0.1f) {
        c = e.speicherVerlusteKWh / e.jazWarmwasser;
    }
    // The circulation energy is added in every case and is never divided.
    c += e.zirkulationKWh;
    float d = 0.0f;
    if (e.heizwaermeKWh > 0.1f) {
        // The losses are shared by the heat pump's heating: without its
        // seasonal performance factor there is no factor to give.
        if (e.jazHeizung <= 0.0f) {
            ergebnis.fehler = EAufwandszahlFehler::jazHeizungNull;
            return ergebnis;
        }
        const bool aussen = e.aufstellung == 0;
        d = (BerechneRegelungsVerluste(e.regelungsArt, e.nutzflaecheM2) +
             BerechneVerteilungsVerluste(aussen, e.nutzflaecheM2, e.vorlaufC) +
             BerechneSpeicherVerluste(aussen, e.vorlaufC, e.ruecklaufC, e.pufferVerlust)) /
            e.jazHeizung;
    }
    const float s = a + b + c + d;
    // Less than 0.1 kWh of system energy leaves ep at 0 with no error.
    if (s < 0.1f)
        return ergebnis;
    // Mode 0 counts only the heating heat as useful; every other mode adds the hot water.
    const float n = e.wwMitWP == 0 ? e.heizwaermeKWh : e.heizwaermeKWh + e.warmwasserKWh;
    if (n <= 0.0f) {
        ergebnis.fehler = EAufwandszahlFehler::keineNutzwaerme;
        return ergebnis;
    }
    // For example, n = 10000, s = 2500 and f_P = 1.8 give 1.8 / 4 = 0.45.
    ergebnis.ep = e.primaerFaktor / (n / s);
    return ergebnis;
}

unsigned int BerechnePufferVerlust(unsigned int volumenL)
{
    // Adding 0.5 before the cast rounds to the nearest integer. For example, 300 L: 300^0.4 ≈
    // 9.79, × 0.25 = 2.45, + 0.5 gives 2.
    return static_cast<unsigned int>(std::pow(static_cast<double>(volumenL), 0.4) * 0.25 + 0.5);
}

namespace {

int IntOder(const CKVXwert& w, int ersatz)
{
    return w.IsEmpty() ? ersatz : static_cast<int>(w);
}

} // namespace

TAufwandszahlEintraege GetAufwandszahlEintraege(const CProjekt2& projekt)
{
    TAufwandszahlEintraege e;
    // Any stored value other than 0 counts as 1. An empty value counts as 0.
    e.aufstellung = IntOder(projekt.get(idGerAufstellung, true), 0) == 0 ? 0 : 1;
    e.warmwasserArt = IntOder(projekt.get(idWawaBereitung, true), 0) == 0 ? 0 : 1;
    // An empty value gives −1, which the control-loss factor treats as kind 0.
    e.regelungsArt = IntOder(projekt.get(idTDR, true), -1);
    const CKVXwert& verlust = projekt.get(idPBV, true);
    e.pufferVerlust = verlust.IsEmpty() ? 0.0f : static_cast<float>(verlust);
    return e;
}

unsigned int GanzeNutzflaeche(float nutzflaecheM2)
{
    // Truncates toward zero, so 149.9 gives 149. A negative area or NaN gives 0, because the
    // comparison fails.
    return nutzflaecheM2 > 0.0f ? static_cast<unsigned int>(nutzflaecheM2) : 0u;
}

float GetPrimaerFaktor()
{
    float faktor = 1.8f;
    // Keeps 1.8 when there is no options manager or option 1341 is not set.
    if (COptionsManager* optionen = OptionenOderNull())
        if (optionen->HasOption(1341))
            optionen->GetFloatWert(1341, faktor);
    return faktor;
}

TAufwandszahlErgebnis BerechneAufwandszahl(const CAufwandszahlAnzeige& daten,
                                           const TAufwandszahlEintraege& eintraege, float primaerFaktor)
{
    TAufwandszahlErgebnis r;
    r.nutzflaecheM2 = GanzeNutzflaeche(daten.nutzflaecheM2);
    r.warmwasserArt = daten.wwMitWP == 2 && daten.wwVerlusteKWh < 0.1f ? 1 : eintraege.warmwasserArt;
    SAufwandszahlEingaben e;
    e.heizwaermeKWh = daten.referenzHeizwaermeKWh;
    e.jazHeizung = daten.jaz1;
    e.jazWarmwasser = daten.jaz2;
    e.speicherVerlusteKWh = daten.wwVerlusteKWh;
    e.zirkulationKWh = daten.wert16;
    e.vorlaufC = daten.auslegungVorlaufC;
    e.ruecklaufC = daten.auslegungRuecklaufC;
    e.wwMitWP = daten.wwMitWP;
    e.nutzflaecheM2 = static_cast<float>(r.nutzflaecheM2);
    // Q_W comes from the whole-m² area, so 120 m² gives 1500 kWh.
    e.warmwasserKWh = 12.5f * e.nutzflaecheM2;
    e.warmwasserArt = r.warmwasserArt;
    e.aufstellung = eintraege.aufstellung;
    e.regelungsArt = eintraege.regelungsArt;
    e.pufferVerlust = eintraege.pufferVerlust;
    e.primaerFaktor = primaerFaktor;
    r.faktor = BerechneAnlagenAufwandszahl(e);
    r.mitFaktor = r.faktor.gueltig() && r.faktor.ep > 0.0f;
    if (r.mitFaktor && daten.jazVDI4650 > 0.0f) {
        r.mitZweitemFaktor = true;
        // For example, e_P 0.5 with F_1 = 4.0 and F_2 = 3.2 gives 0.625.
        r.zweiterFaktor = r.faktor.ep * daten.jazBericht / daten.jazVDI4650;
    }
    return r;
}
