// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/HausBerechnung.h"

#include "core/Fehler.h"
#include "model/ProjektKontext.h"
#include "model/WawaDaten.h"
#include "platform/os/user_exception.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Air: 0.34 Wh per m³ and kelvin.
constexpr float kLuftWaermeWhProM3K = 0.34f;
// Temperatures of drinking water and storage lie within 0 to 100 °C; the
// exchanger margin within 50 K.
constexpr int kMaxWasserTempC = 100;
constexpr int kMaxTauscherVerlustK = 50;
constexpr int kSchrittK = 5;
// The demand figure x gives x^0.82 x 12 kWh per day.
constexpr double kBKZExponent = 0.82;
constexpr float kBKZTageswert = 12.0f;

// The energy in kWh of heating litres from start to end, in the order of the
// formula: litres x 0.000278 x 4.2 x (end - start).
float energieKWh(float liter, int startC, int endC)
{
    return liter * CHausBerechnung::kKWhProKJ * CHausBerechnung::kKJProLiterUndKelvin *
           static_cast<float>(endC - startC);
}

} // namespace

bool CHausBerechnung::IstHeizmonat(float tempC, unsigned int raumTempC, unsigned int grenzTempC) const
{
    return tempC < static_cast<float>(raumTempC) && tempC < static_cast<float>(grenzTempC);
}

int CHausBerechnung::AnzahlHeizmonate(const float (&monatsTempsC)[12], unsigned int raumTempC,
                                      unsigned int grenzTempC) const
{
    int anzahl = 0;
    for (const float t : monatsTempsC) {
        if (IstHeizmonat(t, raumTempC, grenzTempC))
            ++anzahl;
    }
    return anzahl;
}

void CHausBerechnung::Heizbedarf(float tempC, float normLeistungKW, float normAussenTempC,
                                 unsigned int raumTempC, unsigned int grenzTempC, float gewinnInternKWh,
                                 float gewinnSolarKWh, float& ergebnisKW) const
{
    float q = 0.0f;
    if (IstHeizmonat(tempC, raumTempC, grenzTempC)) {
        const float spanneK = static_cast<float>(raumTempC) - normAussenTempC;
        if (!(spanneK > 0.0f) || !std::isfinite(spanneK) || !std::isfinite(normLeistungKW))
            ThrowFehler(3105, u"CHausBerechnung::Heizbedarf");
        q = normLeistungKW / spanneK * (static_cast<float>(raumTempC) - tempC);
    }
    q = q - (gewinnInternKWh + gewinnSolarKWh) / kStundenProMonat;
    if (!std::isfinite(q))
        ThrowFehler(3105, u"CHausBerechnung::Heizbedarf");
    if (q < 0.0f)
        q = 0.0f;
    ergebnisKW = q;
}

void CHausBerechnung::VorlaufTemp(float leistungKW, float normLeistungKW, float auslegungVorlaufC,
                                  unsigned int raumTempC, float exponent, float faktor,
                                  float /*auslegungRuecklaufC*/, float& ergebnisC) const
{
    if (!(exponent > 0.0f) || !std::isfinite(exponent))
        ThrowFehler(3105, u"CHausBerechnung::VorlaufTemp");
    float g = 0.0f;
    if (normLeistungKW > 0.0f) {
        const float verhaeltnis = leistungKW * faktor / normLeistungKW;
        // No demand (or a negative one) means no lift above the room temperature.
        if (verhaeltnis > 0.0f)
            g = std::pow(verhaeltnis, 1.0f / exponent);
    }
    const float raumC = static_cast<float>(raumTempC);
    const float t = (auslegungVorlaufC - raumC) * g + raumC;
    if (!std::isfinite(t))
        ThrowFehler(3105, u"CHausBerechnung::VorlaufTemp");
    ergebnisC = t;
}

float CHausBerechnung::LueftungsWaerme(float luftWechsel, float luftVolumen, float tempDiffK) const
{
    return kLuftWaermeWhProM3K * luftVolumen * luftWechsel * tempDiffK / 1000.0f;
}

float CHausBerechnung::LueftungsTempDiff(float luftWechsel, float luftVolumen, float leistungKW,
                                         float maxTempDiffK) const
{
    const float proKelvinKW = kLuftWaermeWhProM3K * luftVolumen * luftWechsel / 1000.0f;
    // Without air exchange the air carries no heat at any temperature difference.
    if (!(proKelvinKW > 0.0f))
        return 0.0f;
    const float dT = leistungKW / proKelvinKW;
    return dT > maxTempDiffK ? maxTempDiffK : dT;
}

float CHausBerechnung::WWEnergie(unsigned int liter, unsigned int startTempC, unsigned int endTempC) const
{
    const int differenzK = static_cast<int>(static_cast<std::uint16_t>(endTempC)) -
                           static_cast<int>(static_cast<std::uint16_t>(startTempC));
    return energieKWh(static_cast<float>(liter), 0, differenzK);
}

float CHausBerechnung::WWLiter(float energieKWh, unsigned int startTempC, unsigned int endTempC) const
{
    const int differenzK = static_cast<int>(static_cast<std::uint16_t>(endTempC)) -
                           static_cast<int>(static_cast<std::uint16_t>(startTempC));
    // No lift, no litres: the division would be by zero or give negative litres.
    if (differenzK <= 0)
        return 0.0f;
    return energieKWh * (1.0f / kKWhProKJ) / (static_cast<float>(differenzK) * kKJProLiterUndKelvin);
}

float CHausBerechnung::MonatlicherWWbedarf(int monat, float bedarfsKennzahl) const
{
    if (monat < 0 || monat > 11 || !(bedarfsKennzahl >= 0.0f) || !std::isfinite(bedarfsKennzahl))
        ThrowFehler(3105, u"CHausBerechnung::MonatlicherWWbedarf(BKZ)");
    return static_cast<float>(std::pow(static_cast<double>(bedarfsKennzahl), kBKZExponent)) * kBKZTageswert *
           kTageProMonat;
}

void CHausBerechnung::MonatlicherWWbedarf(float bedarfsKennzahl, float (&ergebnisKWh)[12]) const
{
    for (int monat = 0; monat < 12; ++monat)
        ergebnisKWh[monat] = MonatlicherWWbedarf(monat, bedarfsKennzahl);
}

float CHausBerechnung::MonatlicherWWbedarf(int monat, unsigned int sollTempC, unsigned int kaltTempC,
                                           unsigned int literProTag, unsigned int /*tauscherVerlustK*/) const
{
    if (monat < 0 || monat > 11)
        ThrowFehler(3105, u"CHausBerechnung::MonatlicherWWbedarf(Vol)");
    return WWEnergie(literProTag, kaltTempC, sollTempC) * kTageProMonat;
}

void CHausBerechnung::MonatlicherWWbedarf(unsigned int sollTempC, unsigned int kaltTempC,
                                          unsigned int literProTag, unsigned int tauscherVerlustK,
                                          float (&ergebnisKWh)[12]) const
{
    for (int monat = 0; monat < 12; ++monat)
        ergebnisKWh[monat] = MonatlicherWWbedarf(monat, sollTempC, kaltTempC, literProTag, tauscherVerlustK);
}

void CHausBerechnung::WarmwasserEnergie(int monat, CWawaDaten& daten, IProjektKontext& projekt) const
{
    constexpr const char16_t* kKontext = u"CHausBerechnung::WarmwasserEnergie";
    if (monat < 0 || monat > 11)
        ThrowFehler(3105, kKontext);
    daten.ClearErgebnisse();
    try {
        if (daten.KaltWTemp > kMaxWasserTempC || daten.WWSollTemp > kMaxWasserTempC ||
            daten.EintrittsTemp > kMaxWasserTempC || daten.WWTVerluste > kMaxTauscherVerlustK ||
            daten.LiterProTag < 0 || daten.LiterProTag > kMaxLiterProTag)
            ThrowFehler(3105, kKontext);
        const int kaltC = static_cast<int>(daten.KaltWTemp);
        const int verlustK = static_cast<int>(daten.WWTVerluste);
        const int sollC = static_cast<int>(daten.WWSollTemp);
        const float liter = static_cast<float>(daten.LiterProTag);

        // The water enters the heated range at the cold-water temperature
        // plus the exchanger margin; the heat pump's simulation starts at
        // 35 °C at the lowest.
        const int anfangC = kaltC + verlustK;
        const int basisC = anfangC > 35 ? anfangC + verlustK : 35 + verlustK;

        // A maximum flow temperature below 0 °C reaches nothing: treated as 0.
        const int maxVorlaufC = std::max(daten.MaxVorlaufTemp, 0);
        int endC = sollC + verlustK;
        bool gekappt = false;
        if (endC > maxVorlaufC) {
            endC = maxVorlaufC;
            gekappt = true;
        }

        int startC = 0;
        switch (daten.SpeicherTyp) {
        case 0:
            startC = basisC;
            break;
        case 1:
            startC = endC - kSchrittK;
            break;
        case 2:
            startC = static_cast<int>(daten.EintrittsTemp) + verlustK;
            break;
        default:
            ThrowFehler(3162, kKontext);
        }
        // A storage whose simulated range is empty (a set temperature at or
        // below the simulation's base) still needs its water heated from the
        // cold-water temperature: the last step of 5 K stands for the whole
        // lift, scaled below like any other range.
        if (!gekappt && startC >= endC && endC > anfangC)
            startC = std::max(anfangC, endC - kSchrittK);
        const int ersterStartC = startC;

        while (startC < endC) {
            const int naechsterC = std::min(startC + kSchrittK, endC);
            const float vorlaufC = static_cast<float>(naechsterC);
            const float quelleKW = projekt.WPLeistungOhneKorr(daten.QuellenTemp, vorlaufC, 0);
            const float heizKW = projekt.WPLeistungOhneKorr(daten.QuellenTemp, vorlaufC, 1);
            const float elektrischKW = projekt.WPLeistungOhneKorr(daten.QuellenTemp, vorlaufC, 2);
            const float e = energieKWh(liter, startC, naechsterC);
            daten.WWEnergieGesamt += e;
            float stunden = 0.0f;
            if (daten.WWmitWP == 1) {
                if (!(heizKW > 0.01f) || !std::isfinite(heizKW))
                    ThrowFehler(0, nullptr);
                if (!std::isfinite(quelleKW) || !std::isfinite(elektrischKW))
                    ThrowFehler(3105, kKontext);
                stunden = e / heizKW;
            }
            daten.Laufzeit += stunden;
            daten.ElEnergie += stunden * elektrischKW;
            daten.QuellEnergie += stunden * quelleKW;
            startC = naechsterC;
        }

        if (gekappt) {
            // Above the heat pump's reach the second generator heats on.
            const int zuschlagK = daten.WWmitWP == 3 ? verlustK : 0;
            if (endC > ersterStartC)
                daten.RestEnergie = energieKWh(liter, endC - verlustK, sollC + zuschlagK);
            else
                daten.RestEnergie = energieKWh(liter, kaltC + zuschlagK, sollC + zuschlagK);
        }

        if (endC > ersterStartC) {
            // The simulated range stands for the lift from the entry
            // temperature to the end; a lift that is not positive heats nothing.
            float skalierung = static_cast<float>(endC - anfangC) / static_cast<float>(endC - ersterStartC);
            if (skalierung < 0.0f)
                skalierung = 0.0f;
            daten.WWEnergieGesamt *= skalierung;
            daten.ElEnergie *= skalierung;
            daten.QuellEnergie *= skalierung;
            daten.Laufzeit *= skalierung;
        }

        daten.RestEnergie *= kTageProMonat;
        daten.ElEnergie *= kTageProMonat;
        daten.WWEnergieGesamt *= kTageProMonat;
        daten.QuellEnergie *= kTageProMonat;
        daten.Laufzeit *= kTageProMonat;

        daten.WWEnergieGesamt += daten.RestEnergie;
        if (daten.WWmitWP != 1)
            daten.RestEnergie = daten.WWEnergieGesamt;
    } catch (const platform::UserException&) {
        ThrowFehler(3122, u"HausBerechnung::WarmwasserEnergie");
    }
}
