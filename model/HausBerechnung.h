// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class CWawaDaten;
class IProjektKontext;

// The formulas of the house: heat demand and heating curve, ventilation heat
// and hot water. The object holds no data; the house hands it every input.
// All arithmetic is single precision; a month has 720 hours and 30 days.
class CHausBerechnung
{
public:
    // Hours of a month wherever an energy is formed from a mean power.
    static constexpr float kStundenProMonat = 720.0f;
    // Days of a month in the hot-water formulas.
    static constexpr float kTageProMonat = 30.0f;
    // Heating water: 4.2 kJ per litre and kelvin, 0.000278 kWh per kJ, both
    // kept as floats; an energy is litres x 0.000278 x 4.2 x kelvin, in that order.
    static constexpr float kKWhProKJ = 0.000278f;
    static constexpr float kKJProLiterUndKelvin = 4.2f;
    // A daily volume of hot water above this many litres is wrong data.
    static constexpr int kMaxLiterProTag = 10000000;

    // True when the temperature lies strictly below the room temperature and
    // strictly below the heating limit.
    bool IstHeizmonat(float tempC, unsigned int raumTempC, unsigned int grenzTempC) const;
    int AnzahlHeizmonate(const float (&monatsTempsC)[12], unsigned int raumTempC,
                         unsigned int grenzTempC) const;

    // The heat demand in kW at an outdoor temperature: the norm load scaled
    // linearly between the norm outdoor and the room temperature, less the
    // gains of a month (kWh per month, spread over 720 h), never below 0.
    // Raises 3105 when the norm outdoor temperature is not below the room
    // temperature while heating.
    void Heizbedarf(float tempC, float normLeistungKW, float normAussenTempC, unsigned int raumTempC,
                    unsigned int grenzTempC, float gewinnInternKWh, float gewinnSolarKWh,
                    float& ergebnisKW) const;

    // The flow temperature of the heating curve at a heat demand:
    // (Tv - room) x (Q x f / QN)^(1/n) + room. The design return temperature
    // is not used. Raises 3105 for an exponent that is not positive.
    void VorlaufTemp(float leistungKW, float normLeistungKW, float auslegungVorlaufC, unsigned int raumTempC,
                     float exponent, float faktor, float auslegungRuecklaufC, float& ergebnisC) const;

    // Ventilation: the heat carried by HVA m³/h of air at an air-change factor
    // LWF and a temperature difference dT, 0.34 x HVA x LWF x dT / 1000 kW,
    // and its inverse for a power, capped at dTmax.
    float LueftungsWaerme(float luftWechsel, float luftVolumen, float tempDiffK) const;
    float LueftungsTempDiff(float luftWechsel, float luftVolumen, float leistungKW, float maxTempDiffK) const;

    // Hot water. The energy of heating litres from start to end (only the low
    // 16 bits of each temperature count; the difference is signed).
    float WWEnergie(unsigned int liter, unsigned int startTempC, unsigned int endTempC) const;
    // The litres that an energy heats from start to end; 0 when end is not above start.
    float WWLiter(float energieKWh, unsigned int startTempC, unsigned int endTempC) const;
    // The monthly hot-water demand in kWh from the demand figure: x^0.82 x 12 x 30.
    float MonatlicherWWbedarf(int monat, float bedarfsKennzahl) const;
    void MonatlicherWWbedarf(float bedarfsKennzahl, float (&ergebnisKWh)[12]) const;
    // The monthly hot-water demand in kWh of a daily volume heated from the
    // cold-water to the set temperature; the exchanger losses are not used.
    float MonatlicherWWbedarf(int monat, unsigned int sollTempC, unsigned int kaltTempC,
                              unsigned int literProTag, unsigned int tauscherVerlustK) const;
    void MonatlicherWWbedarf(unsigned int sollTempC, unsigned int kaltTempC, unsigned int literProTag,
                             unsigned int tauscherVerlustK, float (&ergebnisKWh)[12]) const;
    // One month's hot water heated by the heat pump in steps of 5 K: fills the
    // record's results. The heat pump's output comes from the project.
    void WarmwasserEnergie(int monat, CWawaDaten& daten, IProjektKontext& projekt) const;
};
