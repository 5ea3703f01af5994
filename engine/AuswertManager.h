// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engine/ProjektKomponenten.h"
#include "shared/values/KVXString.h"

#include <array>
#include <cstdint>
#include <functional>

class CHaus2;
class CKombiWQuelle2;
class CProjekt2;
class CTarif2;
class CWPumpe2;
class CWQuelle2;
class CWawaDaten;

// The 32 monthly arrays of an evaluation, in the order of the result block.
enum TAuswertArray : int
{
    aaQuellLeistung = 0,
    aaHeizLeistung,
    aaElLeistung,
    aaQuellTemp1,
    aaQuellTemp2,
    aaQuellTempU1,
    aaQuellTempU2,
    aaSoleTemp,
    aaWWEnergie,
    aaWWStrom,
    aaWWZusatz,
    aaWWQuellEnergie,
    aaWWQuellEnergie1,
    aaWWQuellEnergie2,
    aaWWLaufzeit,
    aaHeizBedarf,
    aaHeizBedarfWP,
    aaSolarErdreich1,
    aaSolarErdreich2,
    aaHeizQuellEnergie,
    aaHeizQuellEnergie1,
    aaHeizQuellEnergie2,
    aaHeizLaufzeit,
    aaHeizStrom,
    aaSolarWW,
    aaSolarHeiz,
    aaSolarErdreichTemp,
    aaSolarWWGenutzt,
    aaSolarHeizGenutzt,
    aaReserve1,
    aaReserve2,
    aaSolarWPGenutzt,
    kAnzahlAuswertArrays
};

// The 25 monthly arrays that the document's monthly result record takes over.
using TMonatsErgebnisse = std::array<std::array<float, 12>, 25>;

// Days per outdoor-temperature class of a weather place: index 0 is -50 °C,
// index 62 is +12 °C.
using TWetterTage = std::array<float, 63>;

// What the split of one month over the outdoor-temperature classes gives
// (energies kWh per month, hours h, temperatures °C).
struct CWPAnteilErgebnis
{
    // Source and flow temperature while the heat pump runs below the limit,
    // and the source temperature above it.
    float quellTempLaufC = 0.0f;
    float vorlaufTempLaufC = 0.0f;
    float quellTempUeberC = 0.0f;
    // The heat pump's heating and hot-water energy below the limit.
    float heizEnergieWP = 0.0f;
    float wwEnergieWP = 0.0f;
    // Run hours, source and electric energy for heating, then for hot water.
    float heizLaufzeitH = 0.0f;
    float heizQuellEnergie = 0.0f;
    float heizStrom = 0.0f;
    float wwLaufzeitH = 0.0f;
    float wwQuellEnergie = 0.0f;
    float wwStrom = 0.0f;
    // What falls to the second generator.
    float heizZusatz = 0.0f;
    float wwZusatz = 0.0f;
};

// The heat pump's part of a month's mean demand (kW) and the temperatures at
// which it runs.
struct CMomHeizbedarf
{
    float heizbedarfWP = 0.0f;
    float quellTempLaufC = 0.0f;
    float vorlaufTempLaufC = 0.0f;
    float quellTempUeberC = 0.0f;
    // The heat pump's heating output below the design point.
    float heizLeistungUnter = 0.0f;
    // The heat pump's hot-water power and its part below the design point.
    float wwLeistung = 0.0f;
    float wwLeistungUnter = 0.0f;
};

// The yearly evaluation of one heat-pump project: it is bound to the
// project's components, walks the months from July to June and splits each
// month's hot water and heating between solar heat, the heat pump and the
// second generator, with the run hours, energies and the ground and brine
// temperatures that result. A month has 720 hours; energies are kWh per month,
// powers monthly means in kW.
//
// The manager owns none of the components: they belong to the caller and must
// outlive every call. The model operations that need the project get these
// components as one (CKomponentenKontext), never a process-wide project.
class CAuswertManager
{
public:
    CAuswertManager();
    virtual ~CAuswertManager();
    CAuswertManager(const CAuswertManager&) = delete;
    CAuswertManager& operator=(const CAuswertManager&) = delete;

    // Flag bits: a set bit switches a gain off for the evaluation.
    static constexpr std::uint16_t kOhneSolar = 1;
    static constexpr std::uint16_t kOhneAbluft = 2;
    static constexpr std::uint16_t kOhneKuehl = 4;
    static constexpr std::uint16_t kOhnePv = 8;

    void InitErgebnisse();
    // Binds the components; wwMengeKWh 0 takes the house's own hot-water demand.
    // A failure shows its message, then 3396.
    void InitAuswertung(std::uint16_t flags, CProjekt2* projekt, CKombiWQuelle2* kombiWQuelle,
                        CWPumpe2* wpumpe, CHaus2* haus, CTarif2* tarif, const CKVXString& solarName,
                        float wwMengeKWh);
    void InitAuswertung(std::uint16_t flags, const CProjektKomponenten& komponenten, float wwMengeKWh);
    // Runs the year; a failure shows its message, then 3397, and leaves the
    // evaluation invalid.
    void DoAuswertung();
    bool IstAusgewertet(std::uint16_t flags) const;
    void ResetAuswertung();

    // The share (0..1) of a partial source in the source load.
    static float GetQuellenAnteil(CKombiWQuelle2* kombiWQuelle, CWQuelle2* quelle, CHaus2* haus, bool direkt);

    void GetErgebnisse(TMonatsErgebnisse& ergebnisse) const;
    void GetSolarUeberschuss(float (&tempsC)[12]) const;
    void SetSolarOptimierung(int an) { m_bSolarOptimierung = an; }
    int GetSolarOptimierung() const { return m_bSolarOptimierung; }
    int GetSolarOptimierungsStatus() const { return m_nSolarOptStatus; }

    bool mitSolarenGewinnen() const;
    bool mitAbluftGewinnen() const;
    bool mitKuehlGewinnen() const;

    // The result of the heat-source design test that the summer correction of
    // a probe field asks for; the document sets its quiet central check here.
    // Without one the source counts as well designed.
    void SetQuellenTest(std::function<bool()> test) { m_QuellenTest = std::move(test); }

    // One monthly array of the result block.
    const float (&GetArray(TAuswertArray array) const)[12] { return m_Block[array]; }
    float GetAnteil1() const { return m_fAnteil1; }
    float GetAnteil2() const { return m_fAnteil2; }
    bool JuniAngehoben() const { return m_bJuniAngehoben != 0; }
    bool JuliAngehoben() const { return m_bJuliAngehoben != 0; }
    bool AugustAngehoben() const { return m_bAugustAngehoben != 0; }

    // ---- One month: order of solar heat, heat pump and second generator.
    void DoBerechnungen(int monat, int vorMonat);
    void SolarStufe(int stufe, int monat, int vorMonat, float quellTempC, float& wwAnteil, float& heizAnteil);
    void WarmwasserSchritt(int monat, float quellTempC, float& anteil, bool rest);
    void HeizSchritt(int monat, float quellTempC, float& anteil, bool rest);
    int ErdreichSchritt(int monat, int vorMonat, float quellTempC, float& wwAnteil, float& heizAnteil);
    void QuellenTemperaturen(int monat);
    void WarmwasserEnergie(int monat, float anteil, CWawaDaten& daten);
    void HeizEnergie(int monat, float quellTempC, float anteil, float& heizbedarf, float& heizbedarfWP,
                     float& heizLeistung, float& quellLeistung, float& elLeistung, float& quellEnergie,
                     float& laufzeitH);
    void MomentanerHeizbedarf(int monat, float quellTempC, float& heizbedarf, CMomHeizbedarf& wp,
                              float wwLeistung);
    void MomentaneLeistung(int monat, float quellTempC, float vorlaufTempC, float& quellLeistung,
                           float& heizLeistung, float& elLeistung);
    void MomentaneLeistung(int monat, float quellTempC, float& quellLeistung, float& heizLeistung,
                           float& elLeistung);
    static void MomentaneVorlaufTemp(int monat, float& vorlaufC, CHaus2& haus, CTarif2& tarif);
    bool HatErdreichEinspeisung(int von, int bis) const;

    // ---- Summer correction of the ground temperatures after the year.
    void KorrigiereSommerTemps(CWQuelle2* quelle, float (&tempsC)[12]);
    void SommerSplineKollektor(CWQuelle2& quelle, float (&tempsC)[12]);
    void SommerSplineSonde(CWQuelle2& quelle, float (&tempsC)[12]);

    // ---- The heat pump's share over the outdoor-temperature classes. The
    // static operations bind the components they are handed for the models'
    // calls upward while they run.
    static bool MussZugeheiztWerden(int monat, CKombiWQuelle2& kombiWQuelle, CWPumpe2& wpumpe, CHaus2& haus,
                                    CTarif2& tarif);
    bool MussZugeheiztWerden(int monat);
    static void MomHeizbedarfDurchWP(int monat, float heizbedarf, CWPumpe2& wpumpe,
                                     CKombiWQuelle2& kombiWQuelle, CHaus2& haus, CTarif2& tarif,
                                     CProjekt2* projekt, float quellTempC, float wwLeistung,
                                     CMomHeizbedarf& ergebnis);
    static void HeizbedarfDurchWP(int monat, CHaus2& haus, int grenzTempC, bool parallel, CTarif2& tarif,
                                  int medium, int maxVorlaufC, CWPumpe2* wpumpe, float quellTempC,
                                  float monatsTempC, const TWetterTage& tage, float wwLeistung,
                                  CWPAnteilErgebnis& ergebnis);
    // For hybrid units; the project gives the hybrid mode (value 541) and the
    // limit of the second pass (value 540), the combined source the design point.
    static void HeizbedarfDurchWPhybrid(int monat, CHaus2& haus, int grenzTempC, bool parallel,
                                        CTarif2& tarif, int medium, int maxVorlaufC, CWPumpe2* wpumpe,
                                        float quellTempC, float monatsTempC, const TWetterTage& tage,
                                        float wwLeistung, CProjekt2* projekt, CKombiWQuelle2& kombiWQuelle,
                                        CWPAnteilErgebnis& ergebnis);

    // A tariff that blocks the whole day leaves the heat pump no time to run:
    // text 3105 with the caller's context.
    static void PruefeSperrzeit(const CTarif2& tarif, const char16_t* kontext);

private:
    void SetzeRestErgebnisse(int monat, const CWawaDaten& daten);
    void AddHeizErgebnisse(int monat, float anteil, float heizbedarf, float heizbedarfWP, float heizLeistung,
                           float quellLeistung, float elLeistung, float quellEnergie, float laufzeitH);
    void TeileQuellEnergie(int monat);
    // The share-weighted brine temperature of the month from the given ground
    // temperatures of the two sources at the extraction power.
    float GewichteteSoleTemp(int monat, float quellTemp1C, float quellTemp2C, float leistungKW);
    // The brine of the two sources mixed by their brine flows (ground-coupled
    // sources only; otherwise the first source's alone).
    float MischeSoleTemp(float sole1C, float sole2C) const;
    // The loss (K) of an intermediate heat exchanger of a ground-water source.
    float ZwischenkreisVerlust() const;
    void SoleNachKorrektur();
    void PruefeEinspeiseTemp(int monat);
    void WarneErdTemp(const float (&tempsC)[12]);
    CKombiWQuelle2& Kombi(const char16_t* kontext) const;
    CWPumpe2& WPumpe(const char16_t* kontext) const;
    CHaus2& Haus(const char16_t* kontext) const;
    CTarif2& Tarif(const char16_t* kontext) const;

    int m_bAusgewertet = 0;
    std::uint16_t m_nFlags = 0;
    CWPumpe2* m_pWPumpe = nullptr;
    CKombiWQuelle2* m_pKombiWQuelle = nullptr;
    CWQuelle2* m_pWQuelle1 = nullptr;
    CWQuelle2* m_pWQuelle2 = nullptr;
    CHaus2* m_pHaus = nullptr;
    CTarif2* m_pTarif = nullptr;
    CProjekt2* m_pProjekt = nullptr;
    CKVXString m_sSolarName;
    float m_fWWMenge = 0.0f;
    int m_bInitialisiert = 0;
    int m_bSolarOptimierung = 0;
    int m_nSolarOptStatus = 0;
    int m_bJuniAngehoben = 0;
    int m_bJuliAngehoben = 0;
    int m_bAugustAngehoben = 0;
    float m_fAnteil1 = 0.0f;
    float m_fAnteil2 = 0.0f;

    // The components as the models' calls upward see them during a calculation.
    CProjektKomponenten m_Komponenten;
    std::function<bool()> m_QuellenTest;

    float m_Block[kAnzahlAuswertArrays][12] = {};
    float (&m_QuellLeistung)[12] = m_Block[aaQuellLeistung];
    float (&m_HeizLeistung)[12] = m_Block[aaHeizLeistung];
    float (&m_ElLeistung)[12] = m_Block[aaElLeistung];
    float (&m_QuellTemp1)[12] = m_Block[aaQuellTemp1];
    float (&m_QuellTemp2)[12] = m_Block[aaQuellTemp2];
    float (&m_QuellTempU1)[12] = m_Block[aaQuellTempU1];
    float (&m_QuellTempU2)[12] = m_Block[aaQuellTempU2];
    float (&m_SoleTemp)[12] = m_Block[aaSoleTemp];
    float (&m_WWEnergie)[12] = m_Block[aaWWEnergie];
    float (&m_WWStrom)[12] = m_Block[aaWWStrom];
    float (&m_WWZusatz)[12] = m_Block[aaWWZusatz];
    float (&m_WWQuellEnergie)[12] = m_Block[aaWWQuellEnergie];
    float (&m_WWQuellEnergie1)[12] = m_Block[aaWWQuellEnergie1];
    float (&m_WWQuellEnergie2)[12] = m_Block[aaWWQuellEnergie2];
    float (&m_WWLaufzeit)[12] = m_Block[aaWWLaufzeit];
    float (&m_HeizBedarf)[12] = m_Block[aaHeizBedarf];
    float (&m_HeizBedarfWP)[12] = m_Block[aaHeizBedarfWP];
    float (&m_SolarErdreich1)[12] = m_Block[aaSolarErdreich1];
    float (&m_SolarErdreich2)[12] = m_Block[aaSolarErdreich2];
    float (&m_HeizQuellEnergie)[12] = m_Block[aaHeizQuellEnergie];
    float (&m_HeizQuellEnergie1)[12] = m_Block[aaHeizQuellEnergie1];
    float (&m_HeizQuellEnergie2)[12] = m_Block[aaHeizQuellEnergie2];
    float (&m_HeizLaufzeit)[12] = m_Block[aaHeizLaufzeit];
    float (&m_HeizStrom)[12] = m_Block[aaHeizStrom];
    float (&m_SolarWW)[12] = m_Block[aaSolarWW];
    float (&m_SolarHeiz)[12] = m_Block[aaSolarHeiz];
    float (&m_SolarErdreichTemp)[12] = m_Block[aaSolarErdreichTemp];
    float (&m_SolarWWGenutzt)[12] = m_Block[aaSolarWWGenutzt];
    float (&m_SolarHeizGenutzt)[12] = m_Block[aaSolarHeizGenutzt];
    float (&m_SolarWPGenutzt)[12] = m_Block[aaSolarWPGenutzt];
};

// Sets the twelve values of a monthly array to 0.
void NullMonatsWerte(float (&werte)[12]);

// Every page and editor calls this after it saved changed data: the evaluation
// of every open document becomes outdated and the warnings are re-armed.
void DatenGeaendert();

// The share of a class's yearly days that falls into the month, by the
// cumulative days of the classes from -50 °C up to and including it.
float MonatsAnteilWetterTage(std::uint16_t monat, float kumulierteTage);

// Days and heat (kWh per year) below the limit that the heat pump of output P
// at the limit does not cover; P below 0 takes the house's demand at the limit.
void EnergieUnterGrenzTemp(CHaus2& haus, int grenzTempC, bool mitVorlaufTest, CTarif2& tarif, int maxVorlaufC,
                           float& tage, float& energieKWh, float leistungKW);
