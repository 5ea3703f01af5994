// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

// The heat-source kinds (value 261 of a heat source): vertical ground probes,
// a horizontal ground collector, outdoor air, ground water, an area collector
// of 103 m circuits, exhaust air and a further ground-coupled kind.
inline constexpr int kArtSonde = 0;
inline constexpr int kArtFlachKollektor = 1;
inline constexpr int kArtLuft = 2;
inline constexpr int kArtWasser = 3;
inline constexpr int kArtFlaechenKreise = 4;
inline constexpr int kArtAbluft = 5;
inline constexpr int kArtErdreich6 = 6;

// The arithmetic of a heat source: the ground temperature under the heat
// pump's extraction, the brine temperature at the heat-pump inlet, the limits
// of the specific extraction, the design test and the sizing. The record
// CWQuelle2 gathers the source's values and hands them over as plain
// arguments; this object keeps nothing between calls except whether the last
// freezing step used up the latent heat of the ground.
//
// Units: months 0 (January) to 11, energies kWh per month, powers kW,
// specific loads W per metre of probe or pipe, temperatures °C, lengths m,
// pipe diameters mm, latent heat Wh. Every failure is shown and then raised as
// the user exception (ThrowFehler).
class CWQBerechnung
{
public:
    // Calculation types of the limits: probes (W/m), collector area (W/m²);
    // air and water have no limits.
    static constexpr int kTypSonde = 0;
    static constexpr int kTypFlaeche = 1;
    static constexpr int kTypLuft = 2;
    static constexpr int kTypWasser = 3;

    // ---- Temperatures

    // The ground temperature of one month under load. The two extractions are
    // the heat taken from the source for heating and hot water, the injection
    // the heat put into the ground (kWh per month); tempUC are the undisturbed
    // temperatures, tempBisherC the months computed so far in the order July to
    // June. abstandM is the probe distance or the collector's pipe spacing.
    void QuellenTemperatur(int monat, int art, const float (&heizEntzugKWh)[12],
                           const float (&wwEntzugKWh)[12], const float (&tempUC)[12],
                           const float (&einspeisungKWh)[12], float waermeleitzahl, unsigned int flaecheM2,
                           unsigned int laengeM, float abstandM, unsigned int kreise,
                           float aussenDurchmesserMM, float spezWaermeMJm3K, float deltaTK,
                           float latentWaermeWh, unsigned int sondenReihe, const float (&tempBisherC)[12],
                           float& tempC);
    // The core: the months of the copy it needs, then tempC = the month.
    void QuellenTemp(int monat, int art, const float (&heizEntzugKWh)[12], const float (&wwEntzugKWh)[12],
                     const float (&tempUC)[12], const float (&einspeisungKWh)[12], float waermeleitzahl,
                     unsigned int laengeM, float abstandM, unsigned int kreise, float aussenDurchmesserMM,
                     float spezWaermeMJm3K, float latentWaermeWh, const float (&tempBisherC)[12],
                     float& tempC);

    // The brine properties are those at the month's source temperature; for
    // sources that are not ground-coupled they are not used.
    struct SoleDaten
    {
        float dichteKgM3 = 0.0f;
        float spezWaermeKJkgK = 0.0f;
        float waermeleitW_mK = 0.0f;
        float kinViskosMm2s = 0.0f;
    };
    // The brine temperature at the heat-pump inlet for a month.
    void SoleEintrittsTemp(int monat, int art, float quellenTempC, float leistungKW, float deltaTK,
                           bool direkt, const SoleDaten& sole, float waermeleitAbs, float innenDurchmesserMM,
                           float aussenDurchmesserMM, unsigned int laengeM, unsigned int kreise,
                           float volStromM3h, unsigned int sondenReihe, int sondenart, float& tempC);
    float SoleETemperatur(int art, float quellenTempC, float leistungKW, float deltaTK, bool direkt,
                          const SoleDaten& sole, float waermeleitAbs, float innenDurchmesserMM,
                          float aussenDurchmesserMM, unsigned int laengeM, unsigned int kreise,
                          float volStromM3h, unsigned int sondenReihe, int sondenart);

    // Whether the last freezing step had used up the latent heat.
    bool IstGefroren() const { return m_bGefroren; }

    // ---- Extraction limits, design test and sizing

    // Specific momentary extraction: W/m for probes, W/m² for collectors.
    float GetMSE(int typ, float leistungKW, unsigned int laengeM, unsigned int flaecheM2, float faktorD,
                 float faktorLand);
    // Specific yearly extraction: kWh/(m·a) or kWh/(m²·a).
    float GetEJE(int typ, float energieKWh, unsigned int laengeM, unsigned int flaecheM2);
    // The user's limits userSonde (W/m) and userFlaeche (W/m²) win when above 0.
    float GetMSEGrenze(int typ, float waermeleitzahl, int feuchte, int richtung, float faktorD,
                       float faktorLand, unsigned int userSonde, unsigned int userFlaeche);
    float GetEJEGrenze(int typ, float waermeleitzahl, int feuchte, int richtung);
    // Soil, moisture and orientation factor of a collector.
    float GetBFSProdukt(int typ, float waermeleitzahl, int feuchte, int richtung);

    // True when the source is large enough.
    bool TesteWQuelle(int art, float leistungKW, float energieKWh, unsigned int laengeM,
                      unsigned int flaecheM2, float waermeleitzahl, int feuchte, int richtung, float faktorD,
                      float faktorLand, int sondenart, unsigned int userSonde, unsigned int userFlaeche);
    bool TesteSondenWerte(float leistungKW, float energieKWh, unsigned int laengeM, unsigned int flaecheM2,
                          float waermeleitzahl, int feuchte, int richtung, unsigned int userSonde,
                          unsigned int userFlaeche);
    bool TesteFlachKWerte(float leistungKW, float energieKWh, unsigned int laengeM, unsigned int flaecheM2,
                          float waermeleitzahl, int feuchte, int richtung, float faktorD, float faktorLand,
                          unsigned int userSonde, unsigned int userFlaeche);

    // Probes: the total probe length (flaecheM2 becomes 1); collectors: area and
    // pipe length; kind 4: the area from the length handed in.
    void DimensioniereWQuelle(int art, float leistungKW, float energieKWh, float waermeleitzahl, int feuchte,
                              int richtung, float aussenDurchmesserMM, bool direkt, float faktorD,
                              float faktorLand, const CKVXString& land, float& flaecheM2, float& laengeM,
                              unsigned int userSonde, unsigned int userFlaeche);
    float DimensioniereSonde(float leistungKW, float energieKWh, float waermeleitzahl, int feuchte,
                             int richtung, unsigned int userSonde, unsigned int userFlaeche);
    void DimensioniereFlachK(float leistungKW, float energieKWh, float waermeleitzahl, int feuchte,
                             int richtung, float aussenDurchmesserMM, bool direkt, float faktorD,
                             float faktorLand, const CKVXString& land, float& flaecheM2, float& laengeM,
                             unsigned int userSonde, unsigned int userFlaeche);

private:
    bool m_bGefroren = false;
};
