// SPDX-License-Identifier: GPL-3.0-or-later
// The house's heat demand, flow temperature and ventilation heat.
#include "core/Fehler.h"
#include "core/Optionen.h"
#include "model/Haus2.h"
#include "model/KomponentenHilfen.h"
#include "platform/os/user_exception.h"

#include <cmath>
#include <cstdint>

namespace {

// While this option is nonzero, VorlaufTempBeiLeistung shows its notice for a flow above the
// design value. It then sets the option to 0, so the notice comes only once.
constexpr std::uint16_t kOptionWarnVorlauf = 1266;
// The load search walks in steps of 1 kW, then 0.1 kW, from 10 kW. Each stage
// stops after this many steps: 10 MW lies far beyond any house a heat pump
// heats, and a house without heating month never reaches a positive target.
constexpr int kMaxSuchSchritte = 10000;

} // namespace

// A nonzero kOptionWarnKeinHeizen shows the notice and is then set back to 0, so later calls stay
// silent. Without an options manager nothing is shown.
void CHaus2::MeldeKeinHeizmonat()
{
    COptionsManager* opt = OptionenOderNull();
    if (!opt)
        return;
    std::uint32_t warnen = 0;
    opt->GetLongWert(kOptionWarnKeinHeizen, warnen);
    if (warnen != 0) {
        ZeigeHinweis(3251);
        opt->SetLongOption(kOptionWarnKeinHeizen, 0);
    }
}

// Month -1 makes heizbedarf spread the year's solar gain evenly over the heating months.
void CHaus2::HeizbedarfBeiTemp(float aussenTempC, int mitGewinnen, const float (&monatsTempsC)[12],
                               float& ergebnisKW)
{
    heizbedarf(aussenTempC, -1, mitGewinnen, monatsTempsC, ergebnisKW);
}

// monat indexes the array unchecked, so callers must keep it within 0 to 11.
void CHaus2::HeizbedarfImMonat(int monat, int mitGewinnen, const float (&monatsTempsC)[12], float& ergebnisKW)
{
    heizbedarf(monatsTempsC[monat], monat, mitGewinnen, monatsTempsC, ergebnisKW);
}

// The heat demand at an outdoor temperature. The gains are spread over the
// heating months; the solar gain is the month's own when a month is given,
// otherwise an even share of the year's.
void CHaus2::heizbedarf(float aussenTempC, int monat, int mitGewinnen, const float (&monatsTempsC)[12],
                        float& ergebnisKW)
{
    const unsigned int raumC = HoleUInt(idMittlRaumTemp);
    const unsigned int grenzeC = HoleUInt(idHeizGrenzTemp);
    const int heizmonate = m_Berechnung.AnzahlHeizmonate(monatsTempsC, raumC, grenzeC);
    // Without a heating month the demand is 0. Returning here also stops the divisions by
    // heizmonate below from dividing by zero.
    if (heizmonate < 1) {
        MeldeKeinHeizmonat();
        ergebnisKW = 0.0f;
        return;
    }
    float internKWh = 0.0f;
    float solarKWh = 0.0f;
    // Only the value 1 deducts gains. Any other value, such as the 0 that the flow-temperature
    // methods pass, leaves both gains at 0.
    if (mitGewinnen == 1) {
        // For example, 6000 kWh of internal gain over 6 heating months gives 1000 kWh.
        internKWh = static_cast<float>(HoleUInt(idGewinnIntern)) / static_cast<float>(heizmonate);
        solarKWh = monat >= 0 ? SolarGewinnImMonat(monat, heizmonate, monatsTempsC)
                              : static_cast<float>(HoleUInt(idGewinnSolar)) / static_cast<float>(heizmonate);
    }
    m_Berechnung.Heizbedarf(aussenTempC, HoleFloat(idNormwaermeBedarf), NormAussenTempC(), raumC, grenzeC,
                            internKWh, solarKWh, ergebnisKW);
}

float CHaus2::SolarGewinnImMonat(int monat, int anzahlHeizmonate, const float (&monatsTempsC)[12])
{
    if (anzahlHeizmonate < 1)
        return 0.0f;
    // A month that does not heat gets no share. For example, 1200 kWh of solar gain over 4 heating
    // months gives 300 kWh in each of them and 0 in the others.
    if (!m_Berechnung.IstHeizmonat(monatsTempsC[monat], HoleUInt(idMittlRaumTemp), HoleUInt(idHeizGrenzTemp)))
        return 0.0f;
    return static_cast<float>(HoleUInt(idGewinnSolar)) / static_cast<float>(anzahlHeizmonate);
}

// Any UserException from reading the climate or from the calculation is replaced by error 3122
// with this context.
void CHaus2::GetMomentanerHeizbedarf(float aussenTempC, int mitGewinnen, float& ergebnisKW)
{
    try {
        float tempsC[12] = {};
        GetKlimaMonatsTemps(tempsC);
        HeizbedarfBeiTemp(aussenTempC, mitGewinnen, tempsC, ergebnisKW);
    } catch (const platform::UserException&) {
        ThrowFehler(3122, u"Haus2::GetMomentanerHeizbedarf(1)");
    }
}

void CHaus2::MomentanerHeizbedarf(float aussenTempC, float& ergebnisKW, int mitGewinnen)
{
    GetMomentanerHeizbedarf(aussenTempC, mitGewinnen, ergebnisKW);
}

void CHaus2::GetMomentanerHeizbedarf(int monat, int mitGewinnen, float& ergebnisKW)
{
    // The month is checked outside the try, so a bad month reaches the caller as 3105, not as
    // 3122.
    if (monat < 0 || monat > 11)
        ThrowFehler(3105, u"CHaus2::GetMomentanerHeizbedarf(2)");
    try {
        float tempsC[12] = {};
        GetKlimaMonatsTemps(tempsC);
        HeizbedarfImMonat(monat, mitGewinnen, tempsC, ergebnisKW);
    } catch (const platform::UserException&) {
        ThrowFehler(3122, u"Haus2::GetMomentanerHeizbedarf(3)");
    }
}

void CHaus2::MonatsHeizbedarf(int monat, float& ergebnisKW, int mitGewinnen)
{
    GetMomentanerHeizbedarf(monat, mitGewinnen, ergebnisKW);
}

// The count comes from the caller, not from the climate. A count above 12 is rejected, and one
// below 1 gives 0.
float CHaus2::getSolarGewinn(int monat, int anzahlHeizmonate)
{
    if (monat < 0 || monat > 11)
        ThrowFehler(3105, u"CHaus2::getSolarGewinn(1)");
    if (anzahlHeizmonate > 12)
        ThrowFehler(3105, u"CHaus2::getSolarGewinn(2)");
    float tempsC[12] = {};
    GetKlimaMonatsTemps(tempsC);
    return SolarGewinnImMonat(monat, anzahlHeizmonate, tempsC);
}

// The year's internal and solar gains in kWh, divided by the hours of the heating months, give
// their mean power in kW.
float CHaus2::GetGewinnLeistung()
{
    float tempsC[12] = {};
    GetKlimaMonatsTemps(tempsC);
    const int heizmonate =
        m_Berechnung.AnzahlHeizmonate(tempsC, HoleUInt(idMittlRaumTemp), HoleUInt(idHeizGrenzTemp));
    if (heizmonate < 1)
        return 0.0f;
    const float stunden = static_cast<float>(heizmonate) * CHausBerechnung::kStundenProMonat;
    return static_cast<float>(HoleUInt(idGewinnIntern)) / stunden +
           static_cast<float>(HoleUInt(idGewinnSolar)) / stunden;
}

float CHaus2::GetJahresHeizenergie(int mitGewinnen)
{
    // The monthly demands with the climate place's temperatures read once;
    // every month fails as its own demand would.
    float summeKWh = 0.0f;
    try {
        float tempsC[12] = {};
        GetKlimaMonatsTemps(tempsC);
        for (int monat = 0; monat < 12; ++monat) {
            float qKW = 0.0f;
            HeizbedarfImMonat(monat, mitGewinnen, tempsC, qKW);
            summeKWh += qKW * CHausBerechnung::kStundenProMonat;
        }
    } catch (const platform::UserException&) {
        ThrowFehler(3122, u"Haus2::GetMomentanerHeizbedarf(3)");
    }
    return summeKWh;
}

// The search in BerechneNormwaermeBedarf sets each trial load here before calling
// GetJahresHeizenergie, whose heizbedarf reads the load back through HoleFloat.
void CHaus2::SetzeLeistungImSpeicher(float normLeistungKW)
{
    get(idNormwaermeBedarf) = normLeistungKW;
    vergesseGelesenes();
}

// Locates, to 0.1 kW, the design load at which the yearly heating energy with gains reaches the
// target, then puts the stored design load back. A target that is not positive and finite, or a
// UserException during the search, gives 0.
float CHaus2::BerechneNormwaermeBedarf(float jahresEnergieKWh)
{
    // A NaN target fails the > test as well.
    if (!(jahresEnergieKWh > 0.0f) || !std::isfinite(jahresEnergieKWh))
        return 0.0f;
    // The saved value is restored on every path below, including the early return and a caught
    // UserException.
    const CKVXVariant gespeichert(get(idNormwaermeBedarf));
    float ergebnisKW = 0.0f;
    try {
        float qKW = 10.0f;
        SetzeLeistungImSpeicher(qKW);
        float energieKWh = GetJahresHeizenergie(1);
        // The rising search steps before it compares, so a start that meets
        // the target exactly would end one step above it.
        if (energieKWh == jahresEnergieKWh) {
            get(idNormwaermeBedarf) = gespeichert;
            vergesseGelesenes();
            return qKW;
        }
        // A start that already gives more energy than the target searches downwards.
        float schrittKW = energieKWh > jahresEnergieKWh ? -1.0f : 1.0f;
        for (int stufe = 0; stufe < 2; ++stufe) {
            if (stufe == 1) {
                // The fine stage restarts at the last load before the crossing and walks a tenth
                // of the step. For example, rising with 12 kW too little and 13 kW enough, it
                // tries 12.1, 12.2 and onwards.
                qKW = qKW - schrittKW;
                SetzeLeistungImSpeicher(qKW);
                schrittKW = schrittKW / 10.0f;
            }
            int schritte = 0;
            // A rising stage stops at the first load whose energy reaches the target; a falling
            // stage stops at the first load at or below it.
            do {
                // Each stage has its own count. With no heating month every yearly sum is 0, so
                // the target is never reached and the error is 3251 instead of 3105.
                if (++schritte > kMaxSuchSchritte) {
                    float tempsC[12] = {};
                    GetKlimaMonatsTemps(tempsC);
                    if (m_Berechnung.AnzahlHeizmonate(tempsC, HoleUInt(idMittlRaumTemp),
                                                      HoleUInt(idHeizGrenzTemp)) < 1)
                        ThrowFehler(3251, u"CHaus2::BerechneNormwaermeBedarf");
                    ThrowFehler(3105, u"CHaus2::BerechneNormwaermeBedarf");
                }
                qKW = qKW + schrittKW;
                SetzeLeistungImSpeicher(qKW);
                energieKWh = GetJahresHeizenergie(1);
            } while ((schrittKW > 0.0f && energieKWh < jahresEnergieKWh) ||
                     (schrittKW <= 0.0f && energieKWh > jahresEnergieKWh));
        }
        // A falling search ends at or below the target, and one fine step back gives the last load
        // above it. For example, fine steps from 7.9 down to 7.4 end at 7.5.
        if (schrittKW < 0.0f) {
            qKW = qKW - schrittKW;
            SetzeLeistungImSpeicher(qKW);
        }
        ergebnisKW = HoleFloat(idNormwaermeBedarf);
    } catch (const platform::UserException&) {
        ergebnisKW = 0.0f;
    }
    get(idNormwaermeBedarf) = gespeichert;
    vergesseGelesenes();
    return ergebnisKW;
}

// Returns the largest exponent among the heating surfaces that are switched on (floor, radiators,
// wall). With none switched on it raises error 0.
float CHaus2::GetHeizExponent()
{
    float exponent = -1000.0f;
    bool gefunden = false;
    const struct
    {
        TOrbentaDatenID schalter;
        TOrbentaDatenID exponent;
    } heizflaechen[] = {
        {idFussbodenHeiz, idExponentFB}, {idRadiatorenHeiz, idExponentRA}, {idWandheizung, idExponentWH}};
    for (const auto& flaeche : heizflaechen) {
        if (!HoleBool(flaeche.schalter))
            continue;
        gefunden = true;
        const float n = HoleFloat(flaeche.exponent);
        if (n >= exponent)
            exponent = n;
    }
    if (!gefunden)
        ThrowFehler(0, nullptr);
    return exponent;
}

// For the heating circuit with idHPS set, half the spread between idHeizVorlauf and
// idHeizRuecklauf is subtracted. For example, 55 °C with 40/30 gives 50 °C.
float CHaus2::GetAuslegungsVorlaufTemp(bool heizkreis)
{
    float t = HoleFloat(idAuslegungVorlauf);
    if (heizkreis && HoleInt(idHPS) != 0)
        t -= (HoleFloat(idHeizVorlauf) - HoleFloat(idHeizRuecklauf)) / 2.0f;
    return t;
}

// The same half spread is subtracted here, so flow and return keep their design difference.
float CHaus2::GetAuslegungsRuecklaufTemp(bool heizkreis)
{
    float t = HoleFloat(idAuslegungRuecklauf);
    if (heizkreis && HoleInt(idHPS) != 0)
        t -= (HoleFloat(idHeizVorlauf) - HoleFloat(idHeizRuecklauf)) / 2.0f;
    return t;
}

// The result is idMRU plus the design spread; for example, 20 with 35/28 gives 27 °C.
float CHaus2::GetMinVorlaufTemp()
{
    return static_cast<float>(HoleUInt(idMRU)) + HoleFloat(idAuslegungVorlauf) -
           HoleFloat(idAuslegungRuecklauf);
}

// Unless the flow is constant, m_Berechnung.VorlaufTemp sets the temperature from this load
// against the design load, using the largest heating exponent. The result is then raised to the
// minimum.
float CHaus2::VorlaufTempBeiLeistung(float faktor, float leistungKW, bool silent, bool heizkreis)
{
    const float vorlaufC = GetAuslegungsVorlaufTemp(heizkreis);
    const float ruecklaufC = GetAuslegungsRuecklaufTemp(heizkreis);
    float t = vorlaufC;
    if (!IstKonstantVorlauf()) {
        // The exponent is asked for only with a variable flow; there, having no heating surface
        // switched on raises an error.
        const float exponent = GetHeizExponent();
        m_Berechnung.VorlaufTemp(leistungKW, HoleFloat(idNormwaermeBedarf), vorlaufC,
                                 HoleUInt(idMittlRaumTemp), exponent, faktor, ruecklaufC, t);
    }
    float minimumC = GetMinVorlaufTemp();
    // With idHPS set, the heating circuit's floor is the reduced design flow itself.
    if (heizkreis && HoleInt(idHPS) != 0)
        minimumC = vorlaufC;
    if (t < minimumC)
        t = minimumC;
    if (!silent && t > vorlaufC) {
        if (COptionsManager* opt = OptionenOderNull()) {
            std::uint32_t warnen = 0;
            opt->GetLongWert(kOptionWarnVorlauf, warnen);
            if (warnen != 0) {
                ZeigeHinweis(3107);
                opt->SetWarnung(kOptionWarnVorlauf, 0);
            }
        }
    }
    return t;
}

// The fourth argument is ignored.
void CHaus2::MomentaneVorlaufTemp(float faktor, float leistungKW, float& ergebnisC, float /*unbenutzt*/,
                                  bool silent, bool heizkreis)
{
    try {
        ergebnisC = VorlaufTempBeiLeistung(faktor, leistungKW, silent, heizkreis);
    } catch (const platform::UserException&) {
        ThrowFehler(3122, u"Haus2::MomentaneVorlaufTemp3");
    }
}

// A variable flow is sized on the demand at this outdoor temperature without gains, for the house
// rather than for the heating circuit.
void CHaus2::MomentaneVorlaufTemp(float aussenTempC, float faktor, float& ergebnisC, bool silent)
{
    try {
        if (IstKonstantVorlauf()) {
            ergebnisC = HoleFloat(idAuslegungVorlauf, silent);
            return;
        }
        float qKW = 0.0f;
        MomentanerHeizbedarf(aussenTempC, qKW, 0);
        MomentaneVorlaufTemp(faktor, qKW, ergebnisC, 0.0f, silent, false);
    } catch (const platform::UserException&) {
        ThrowFehler(3122, u"Haus2::MomentaneVorlaufTemp2");
    }
}

void CHaus2::MomentaneVorlaufTemp(int monat, float faktor, float& ergebnisC, bool silent)
{
    if (monat < 0 || monat > 11)
        ThrowFehler(3105, u"CHaus2::MomentaneVorlaufTemp");
    try {
        if (IstKonstantVorlauf()) {
            ergebnisC = HoleFloat(idAuslegungVorlauf, silent);
            return;
        }
        float qKW = 0.0f;
        MonatsHeizbedarf(monat, qKW, 0);
        MomentaneVorlaufTemp(faktor, qKW, ergebnisC, 0.0f, silent, false);
    } catch (const platform::UserException&) {
        ThrowFehler(3122, u"Haus2::MomentaneVorlaufTemp1");
    }
}

// The air's temperature difference comes from the air change rate, the air volume, the load and
// maxTempDiffK. offsetKW is added to the heat that this difference gives.
float CHaus2::GetLueftungsWaerme(float leistungKW, float offsetKW, float maxTempDiffK)
{
    const float luftWechsel = HoleFloat(idLWF);
    const float luftVolumen = static_cast<float>(HoleUInt(idHVA));
    const float dT = m_Berechnung.LueftungsTempDiff(luftWechsel, luftVolumen, leistungKW, maxTempDiffK);
    return m_Berechnung.LueftungsWaerme(luftWechsel, luftVolumen, dT) + offsetKW;
}
