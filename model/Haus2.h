// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/HausBerechnung.h"
#include "model/KomponentenSatz.h"
#include "shared/values/KVXDatenIDs.h"
#include "shared/values/KVXString.h"
#include "shared/values/KVXVariant.h"
#include "shared/values/KVXwert.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class CSolareGewinne;
class CWawaDaten;
class IProjektKontext;

// The building of a project: heat load and heating system, hot water and
// storage, climate place, gains and the monthly destinations of solar heat.
// A record over the value list that the data provider fills; the heat-demand,
// flow-temperature, hot-water and solar rules run on it.
//
// Months are 0 (January) to 11. Operations that need a filled record raise
// text 3101 with their "CHaus2::..." context while the record is empty.
class CHaus2 : public CKomponentenSatz
{
public:
    // Solar destination codes of a month.
    static constexpr unsigned int kSolarKeinZiel = 0;
    static constexpr unsigned int kSolarWarmwasser = 1;
    static constexpr unsigned int kSolarHeizung = 2;
    static constexpr unsigned int kSolarErdreich = 3;

    CHaus2();
    ~CHaus2() override;
    CHaus2(const CHaus2&) = delete;
    CHaus2& operator=(const CHaus2&) = delete;

    // A yearly evaluation asks the house for its demand and flow temperature
    // at every month and temperature class, and each question reads the same
    // values from the value list (converting them to numbers) and the same
    // climate temperatures and weather days again. While a CWertePuffer
    // lives, each of them is read once, on its first use, and kept in plain
    // members; a read that fails keeps failing as before. The house's own
    // writes forget what was kept; no one else may change its values
    // meanwhile. Buffers nest: only the outermost one lets go.
    class CWertePuffer
    {
    public:
        explicit CWertePuffer(CHaus2& haus);
        ~CWertePuffer();
        CWertePuffer(const CWertePuffer&) = delete;
        CWertePuffer& operator=(const CWertePuffer&) = delete;

    private:
        // Null when an outer buffer holds the values.
        CHaus2* m_pHaus = nullptr;
    };

    // The days per outdoor-temperature class (index 0 is -50 °C) of the
    // weather place, for the climate place.
    void GetWetterTage(std::array<float, 63>& tage);

    // Record: filling, reading, storing.
    void getDatenIDs(std::vector<std::uint16_t>& ids) override;
    void init(const CKVXwerteListe& liste) override;
    // The value of the id after the derivations (shares of emitters that are
    // off are 0, the daily volume follows the demand figure, the design
    // temperatures 251 and 252 follow the buffer store). An id the list does
    // not hold raises 3162, or silently the user exception.
    CKVXwert& get(TOrbentaDatenID id, bool silent = false);
    // Assigns the value and stores it at once; flush 1 also writes the file.
    void set(TOrbentaDatenID id, const CKVXVariant& wert, int flush);
    void SaveDaten();
    // Stores the values under another name; the record keeps its own name.
    void SaveAs(const CKVXString& neuerName);
    // Drops the unsaved changes and stores the list.
    void reset();

    // Reports: the value when the house's data make it meaningful, else empty.
    void GetHausReportDaten(TOrbentaDatenID id, CKVXVariant& wert);
    bool IstReportWert(TOrbentaDatenID id);

    // Checks and climate access.
    bool DatenOK(bool wetterortPruefen, const CKVXString& solarAnlage, bool meldungen);
    void GetKlimaMonatsTemps(float (&tempsC)[12]);
    float GetKlimaMonatsTemp(int monat);
    CKVXwert GetNormAussenTemp();
    void GetSonnenMonatsStd(float (&stunden)[12]);
    float GetSonnenMonatsStd(int monat);

    // Switches of the optional plants.
    bool ProjMitSolar();
    bool ProjMitPv();
    bool ProjMitKuehl() const { return false; }
    bool ProjMitAbluft() const { return false; }
    bool IstSolarProjekt(const CKVXString& solarAnlage);
    bool IstPvProjekt(const CKVXString& pvAnlage);
    bool IstKuehlProjekt(const CKVXString& anlage);
    bool IstAbluftProjekt(const CKVXString& anlage);
    // Constant in this edition: no exhaust-air operation, no bridging time.
    float GetAbluftVolumenstrom() const { return 0.0f; }
    float GetSperrzeitUeberbrueckung() const { return 0.0f; }
    bool IstWWSonderfall() const { return false; }
    bool IstWWSonderSpeicher(int /*speicherTyp*/) const { return false; }

    bool IstKonstantVorlauf();
    // The share of floor and wall heating in percent.
    float GetDeckungFBWH();
    static unsigned int GetStandardMRU() { return 24; }
    // The minimum return temperature is at least the room temperature and
    // below the flow temperature (with a buffer store half a spread above it),
    // truncated to whole degrees.
    static bool MRUOK(unsigned int minRuecklaufC, unsigned int raumTempC, float vorlaufC, int pufferSpeicher,
                      float ruecklaufC);

    // Heat demand (kW) and flow temperature (°C). A gains flag of 1 takes the
    // internal and solar gains off.
    void GetMomentanerHeizbedarf(float aussenTempC, int mitGewinnen, float& ergebnisKW);
    void MomentanerHeizbedarf(float aussenTempC, float& ergebnisKW, int mitGewinnen);
    void GetMomentanerHeizbedarf(int monat, int mitGewinnen, float& ergebnisKW);
    void MonatsHeizbedarf(int monat, float& ergebnisKW, int mitGewinnen);
    // The solar gain (kWh) of a month: the yearly gain shared by the heating months.
    float getSolarGewinn(int monat, int anzahlHeizmonate);
    // The mean power of all gains over the heating months, kW.
    float GetGewinnLeistung();
    float GetJahresHeizenergie(int mitGewinnen);
    // The norm heat load (kW, on a 0.1 grid) whose yearly energy with gains
    // reaches the target; 0 when none can be found. The stored load is kept.
    float BerechneNormwaermeBedarf(float jahresEnergieKWh);
    void MomentaneVorlaufTemp(float aussenTempC, float faktor, float& ergebnisC, bool silent);
    void MomentaneVorlaufTemp(int monat, float faktor, float& ergebnisC, bool silent);
    void MomentaneVorlaufTemp(float faktor, float leistungKW, float& ergebnisC, float unbenutzt, bool silent,
                              bool heizkreis);
    float GetHeizExponent();
    // With a buffer store the heat pump runs half a spread above the heating
    // circuit; the circuit flag asks for the circuit's temperatures.
    float GetAuslegungsVorlaufTemp(bool heizkreis);
    float GetAuslegungsRuecklaufTemp(bool heizkreis);
    float GetMinVorlaufTemp();
    float GetLueftungsWaerme(float leistungKW, float offsetKW, float maxTempDiffK);

    // Hot water.
    void MonatlicherWWbedarf(int monat, float& ergebnisKWh);
    void MonatlicherWWbedarf(float (&ergebnisKWh)[12]);
    float GetMonatlicheWWVerluste();
    unsigned int GetWWproTag();
    // Fills the record of one month with the project's heat pump; the daily
    // demand (kWh) is 0 when it is to be taken from the house.
    void WarmwasserEnergie(int monat, CWawaDaten& daten, float tagesBedarfKWh, bool sonderfall,
                           IProjektKontext& projekt);

    // Solar destinations of the levels 1 to 3 and the plug-in's gains.
    unsigned int GetSolarWohin(int monat, int stufe);
    const std::vector<unsigned int>& GetSolarWohin(int stufe);
    std::vector<unsigned int>& GetSolarWohinArray(int stufe);
    void SetSolarWohin(const std::vector<unsigned int>& codes, int stufe, int flush);
    void SetSolarWohin(const CKVXString& text, int stufe);
    bool HatSolarWohin(unsigned int code) const;
    bool CheckSolarWohin(const CKVXString& solarAnlage, int ohneErdreich, int wwModus, int unbenutzt);
    bool SolarDatenOK(const CKVXString& solarAnlage, bool meldungen);
    void GetSolareGewinne(const CKVXString& solarAnlage, int art, float (&werte)[12], bool proQm);
    float GetSolarErdeStunden(const CKVXString& solarAnlage);

private:
    // Reads of a value by the kind its rules need, whatever kind it holds now.
    double HoleZahl(TOrbentaDatenID id, bool silent);
    float HoleFloat(TOrbentaDatenID id, bool silent = false);
    unsigned int HoleUInt(TOrbentaDatenID id, bool silent = false);
    int HoleInt(TOrbentaDatenID id, bool silent = false);
    bool HoleBool(TOrbentaDatenID id, bool silent = false);
    CKVXString HoleString(TOrbentaDatenID id, bool silent = false);
    void SetzeStandard(TOrbentaDatenID id, const CKVXVariant& wert);
    void KorrigiereWertebereiche();
    void SetzeLeistungImSpeicher(float normLeistungKW);

    void HeizbedarfBeiTemp(float aussenTempC, int mitGewinnen, const float (&monatsTempsC)[12],
                           float& ergebnisKW);
    void HeizbedarfImMonat(int monat, int mitGewinnen, const float (&monatsTempsC)[12], float& ergebnisKW);
    float SolarGewinnImMonat(int monat, int anzahlHeizmonate, const float (&monatsTempsC)[12]);
    float NormAussenTempC();
    void MeldeKeinHeizmonat();
    void heizbedarf(float aussenTempC, int monat, int mitGewinnen, const float (&monatsTempsC)[12],
                    float& ergebnisKW);
    float VorlaufTempBeiLeistung(float faktor, float leistungKW, bool silent, bool heizkreis);

    void HoleSolareGewinne(const CKVXString& solarAnlage, int art, CSolareGewinne& gewinne);

    // What a CWertePuffer keeps: the values read as numbers or switches, the
    // climate place's monthly temperatures and the weather days.
    struct Gelesenes
    {
        // Values with ids from this on are read from the list each time.
        static constexpr std::size_t kIdGrenze = 2048;
        // The values the demand and flow rules read, as numbers and as
        // switches; a slot number per id, 0 while not read.
        std::array<double, 48> werte{};
        std::size_t anzahl = 0;
        std::array<std::uint8_t, kIdGrenze> zahlPlatz{};
        std::array<std::uint8_t, kIdGrenze> schalterPlatz{};
        std::optional<std::array<float, 12>> klimaTemps;
        std::optional<std::array<float, 63>> wetterTage;

        const double* finde(TOrbentaDatenID id, bool schalter) const;
        void merke(TOrbentaDatenID id, bool schalter, double zahl);
    };
    // The house changed its own values: what the buffer kept is read anew.
    void vergesseGelesenes();

    CHausBerechnung m_Berechnung;
    std::optional<Gelesenes> m_Puffer;
    std::vector<unsigned int> m_SolarWohin1;
    std::vector<unsigned int> m_SolarWohin2;
    std::vector<unsigned int> m_SolarWohin3;
};
