// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/KomponentenSatz.h"
#include "model/WQBerechnung.h"
#include "shared/values/KVXDatenIDs.h"
#include "shared/values/KVXString.h"
#include "shared/values/KVXVariant.h"
#include "shared/values/KVXwert.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class IProjektKontext;

// One heat source of a project: vertical ground probes (kind 0), a horizontal
// ground collector (1), outdoor air (2), ground water (3), an area collector
// of 103 m circuits (4), exhaust air (5) or a further ground-coupled kind (6).
// A record over the value list that the data provider fills under the
// source's section name, with the physics of one source: soil values, brine
// properties, latent heat of the frozen ground, brine flow, Reynolds number,
// brine volume, temperatures, extraction limits and sizing.
//
// Errors follow the program's convention (ThrowFehler): the message is shown,
// then the user exception is thrown.
class CWQuelle2 : public CKomponentenSatz
{
public:
    CWQuelle2();
    ~CWQuelle2() override;
    CWQuelle2(const CWQuelle2&) = delete;
    CWQuelle2& operator=(const CWQuelle2&) = delete;

    void getDatenIDs(std::vector<std::uint16_t>& ids) override;
    // Takes over the filled list (sharing its values) and completes its defaults.
    void init(const CKVXwerteListe& liste) override;

    // The value of the id; the soil values 262, 264 and 265 are computed anew
    // from the soil layers or the given extraction before they are handed out.
    CKVXwert& get(TOrbentaDatenID id, bool silent = false);
    // Assigns the value and saves it under the section name; persist 1 also
    // writes the data file.
    void set(TOrbentaDatenID id, const CKVXVariant& wert, int persist);
    void SaveDaten();
    // Every value back to its stored state, then saved.
    void reset();
    // Writes the record's values under another section name. The record keeps
    // its own name and its values; the copy shares none of them.
    void SaveAs(const CKVXString& name);

    // Source kinds (value 261).
    bool IstErdreichQuelle() const;
    bool IstSonde() const;
    bool IstFlachKollektor() const;
    bool IstQuellMedium4() const;
    bool IstQuellMedium6() const;
    bool IstWasserQuelle() const;
    bool IstLuftQuelle() const;
    // Operating modes (value 283).
    bool IstMonoEnergetisch() const;
    bool IstBiValent() const;
    bool IstMonoValent() const;
    bool IstMonoBiParallel() const;
    bool IstMonoBiAlternativ() const;
    bool IstMitRLanhebung() const;
    bool IstBetrWeise0oder2() const;
    bool IstBetrWeise5bis8() const;

    // Raises on the first fault of the record's values; for a collector with
    // messages on, also warns when the pipe spacing is too wide.
    void DatenOK(bool direkt, const CKVXString& ort, bool meldungen);
    // The same checks on values a page has not saved yet; faults raise without
    // a context under the given caption. QES and QEF are not checked.
    static void DatenOK(bool direkt, int art, int betrWeise, float volStromM3h, float innenDurchmesserMM,
                        float aussenDurchmesserMM, const CKVXString& material, unsigned int qes,
                        unsigned int qef, const CKVXString& frostschutz, bool monoEnergetisch, bool biValent,
                        int dimPunktTempC, unsigned int captionId);

    // Latent heat of freezing of the ground around the absorber, Wh.
    float GetLatentWaerme();
    // Minimum brine flow (m³/h) for a source power leistungKW at a brine
    // spread deltaTK, cut to one decimal and at least 0.1. The pump's own flow
    // is handed on by the callers but does not enter.
    static float MinVolStromSole(float deltaTK, float leistungKW, float pumpenVolStromM3h, float dichteKgM3,
                                 float spezWaermeKJkgK);
    // The same with the record's antifreeze at 0 °C.
    float MinVolStromSole2(float deltaTK, float leistungKW, float pumpenVolStromM3h);
    // Reynolds number of the brine flow in one absorber pipe; 0 for a source
    // that is not ground-coupled or has no pipe cross-section.
    float GetReynolds();
    // The same for given values: kind, inner pipe diameter (mm), circuits,
    // probe kind (0: two U-tubes a probe), probes in series, volume flow
    // (m³/h) and the brine's kinematic viscosity (mm²/s). A viscosity that is
    // no positive number or a negative flow raises 3105.
    static float BerechneReynolds(int art, float rohrInnenMM, unsigned int kreise, int sondenart,
                                  unsigned int reihe, float volStromM3h, double viskosMm2s);
    // Litres of brine in the absorber and of antifreeze concentrate; 0 with
    // direct evaporation.
    unsigned int GetSoleVolumen(bool direkt);
    unsigned int GetKonzentratMenge(bool direkt);

    // The soil value 262, 264 or 265 from given layers or given extraction.
    static float BerechneBodenWert(TOrbentaDatenID id, int art, unsigned int laengeM, unsigned int tiefe1,
                                   const CKVXString& boden1, unsigned int tiefe2, const CKVXString& boden2,
                                   unsigned int tiefe3, const CKVXString& boden3, unsigned int tiefe4,
                                   const CKVXString& boden4, int qig, unsigned int qes, unsigned int qef);
    float GetBodenWert(TOrbentaDatenID id);
    unsigned int GetMaxSchichtTiefe();

    void GetUserQuellTemps(float (&tempsC)[12]);
    void SetUserQuellTemps(const float (&tempsC)[12]);
    // The dimensioning wizard's choice, assigned without saving; only while
    // the project's dimensioning runs.
    void SetActiveDimData(const IProjektKontext& projekt, int art, int betrWeise, int dimPunktTempC,
                          unsigned int sondenTiefeM);
    // One value for the report; a value that does not apply to this source
    // answers the not-applicable text.
    void GetWQuelleReportDaten(TOrbentaDatenID id, CKVXVariant& wert, bool direkt);
    bool IstReportWertGueltig(TOrbentaDatenID id, bool direkt);

    // ---- Temperatures

    // Undisturbed ground temperature along a probe of depth laengeM at a climate place.
    static float GetSondenTemp(unsigned int laengeM, const CKVXString& ort);
    // The twelve undisturbed source temperatures; art -1 is the source's own
    // kind, raumTempC the house's mean room temperature, ort its climate place;
    // an air source has the climate of the project's house.
    void GetQuellenTempsU(float (&tempsC)[12], unsigned int raumTempC, int art, bool mitUserTemps,
                          const CKVXString& ort, IProjektKontext& projekt);
    // The ground temperature of one month under load (see CWQBerechnung).
    void QuellenTemperatur(int monat, const float (&heizEntzugKWh)[12], const float (&wwEntzugKWh)[12],
                           const float (&tempUC)[12], const float (&einspeisungKWh)[12],
                           const float (&tempBisherC)[12], float deltaTK, float leistungKW, float& tempC);
    // The brine temperature at the heat-pump inlet for the month.
    void SoleTemperatur(int monat, float quellenTempC, float leistungKW, float deltaTK, bool direkt,
                        float& tempC);

    // ---- Extraction limits, design test and sizing

    // The recommended pipe spacing for Germany and for the country of the place.
    static void GetRohrFaktoren(float aussenDurchmesserMM, bool direkt, const CKVXString& ort, float& faktorD,
                                float& faktorLand);
    float GetMSE(int art, float leistungKW, unsigned int laengeM, unsigned int flaecheM2,
                 const CKVXString& ort, float aussenDurchmesserMM, bool direkt);
    float GetMSEGrenze(int art, float waermeleitzahl, int feuchte, int richtung, const CKVXString& ort,
                       float aussenDurchmesserMM, bool direkt, int sondenart);
    float GetEJE(int art, float energieKWh, unsigned int laengeM, unsigned int flaecheM2);
    float GetEJEGrenze(int art, float waermeleitzahl, int feuchte, int richtung);
    float GetEigeneMSEGrenze(const CKVXString& ort, bool direkt);
    // The extraction power (W) that the momentary limit allows.
    float GetMSEGrenzLeistung(const CKVXString& ort, bool direkt);
    // Arguments not given (art -1, length or area 0, conductivity below 0,
    // moisture, orientation or probe kind below 0) come from the record.
    bool TesteWQuelle(int art, float leistungKW, float energieKWh, bool direkt, const CKVXString& ort,
                      unsigned int laengeM, unsigned int flaecheM2, float waermeleitzahl, int feuchte,
                      int richtung, int sondenart);
    // The probe kind is handed on by the callers but does not enter.
    void DimensioniereWQuelle(int art, float leistungKW, float energieKWh, float aussenDurchmesserMM,
                              bool direkt, const CKVXString& ort, int sondenart, float& flaecheM2,
                              float& laengeM);

private:
    void SetzeDefaults();
    void PruefeUserQuellTemps();
    // Stores the temperatures with one decimal and keeps them in memory as
    // they are read back from that text.
    void speichereUserQuellTemps(const std::array<float, 12>& tempsC, int persist);
    void leseUserQuellTemps(const CKVXString& text);
    const CKVXwert& wert(TOrbentaDatenID id) const;
    int intWert(TOrbentaDatenID id) const;
    unsigned int uintWert(TOrbentaDatenID id) const;
    float floatWert(TOrbentaDatenID id) const;
    bool boolWert(TOrbentaDatenID id) const;
    CKVXString textWert(TOrbentaDatenID id) const;
    CWQBerechnung::SoleDaten soleDaten(float tempC) const;
    void userSondeFlaeche(unsigned int& userSonde, unsigned int& userFlaeche) const;

    CWQBerechnung m_Berechnung;
    float m_UserQuellTemps[12] = {};
};

// The litres of brine in the absorber pipes of the given values.
unsigned int BerechneSoleVolumen(int art, float innenDurchmesserMM, unsigned int laengeM, unsigned int kreise,
                                 bool direkt, int sondenart);
unsigned int BerechneKonzentratMenge(int art, float innenDurchmesserMM, unsigned int laengeM,
                                     unsigned int kreise, unsigned int konzProzent, bool direkt,
                                     int sondenart);
// The depth of the deepest layer (from layer 4 up) that names a soil type; 0 for none.
unsigned int GetMaxSchichtTiefe(const CKVXString& boden1, unsigned int tiefe1, const CKVXString& boden2,
                                unsigned int tiefe2, const CKVXString& boden3, unsigned int tiefe3,
                                const CKVXString& boden4, unsigned int tiefe4);
// Raises text 3124 when a heat pump of the medium type cannot use a source of
// the kind; nothing when skip is set or the medium type is below 0.
void PruefeWPzuQuellMedium(int medienTyp, int art, bool ueberspringen);

// Writes a copy of every value of the list under another record name through
// the data provider (persist 1 also writes the file), with the given values in
// place of the source's. The copy's value objects are those of the target
// name, never the source's.
void KopiereWerteNach(const CKVXwerteListe& quelle, const CKVXString& zielName, int persist,
                      const std::vector<std::pair<std::uint16_t, CKVXVariant>>& ersetzt = {});
