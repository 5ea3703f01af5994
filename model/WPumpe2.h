// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/KomponentenSatz.h"
#include "model/MedienTyp.h"
#include "model/WPLeistDaten.h"
#include "shared/values/KVXDatenIDs.h"
#include "shared/values/KVXString.h"
#include "shared/values/KVXVariant.h"
#include "shared/values/KVXwert.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The value types of the output model: what a performance query answers.
enum TWPLeistungsArt : int
{
    wlaQuellLeistung = 0, // source (cooling) power, kW
    wlaHeizLeistung = 1,  // heating output, kW
    wlaElLeistung = 2,    // electric power input, kW
    wlaLeistungszahl = 4, // COP, dimensionless
};

// The heat pump of a project or of the master data: its values (ids 381 to
// 420) and up to twelve performance rows, which it owns. Outputs other than
// the COP are multiplied by the number of identical units.
//
// Errors follow the program's convention (message, then the user exception).
// Operations on a record that is not initialised raise text 3101 with their
// "CWPumpe2::Method" context.
class CWPumpe2 : public CKomponentenSatz
{
public:
    static constexpr int kAnzahlZeilen = 12;

    CWPumpe2();
    // A copy shares the values (as every copy of a record does) and owns copies of the rows.
    CWPumpe2(const CWPumpe2& other);
    CWPumpe2& operator=(const CWPumpe2& other);
    ~CWPumpe2() override;

    void getDatenIDs(std::vector<std::uint16_t>& ids) override;
    // Takes the filled list and loads the rows of the heat pump's section,
    // sorted by source temperature. Values out of their range get their defaults.
    void init(const CKVXwerteListe& liste) override;

    // The list's value; value 385 is first replaced by the maximum flow
    // temperature the rows give at the rating source temperature.
    CKVXwert& get(TOrbentaDatenID id, bool silent = false);

    // The number of identical units; 0 raises 3105.
    void SetAnzahl(unsigned int anzahl);
    unsigned int GetAnzahl() const { return m_uiAnzahl; }

    // The record's rows: slots 0 to 11, the rows first, empty slots after them.
    const CWPDatenArray& GetLeistDaten() const;

    // Saves the values (and writes the data file).
    void SaveDaten();
    // Saves values and rows under a new name; the record keeps its own name.
    void SaveAs(const CKVXString& neuerName);
    // Stores the given rows under the record's name and reloads them. The
    // caller keeps ownership of the given rows.
    void SaveLeistDaten(const CWPDatenArray& zeilen);

    // Maximum flow temperature (°C) at a source temperature (°C).
    float getMVT(float quellTempC);
    // Rating point: source temperature by medium type, flow temperature 35 °C.
    int getAPQ() const;
    float getAPV() const;
    // A value read directly from the row at that source temperature and flow
    // temperature (35 °C or the row's second); false when no row holds it.
    bool getTabellenWert(int art, float quellTempC, float vorlaufTempC, float& wert) const;
    bool getTabellenLeistungszahl(float quellTempC, float vorlaufTempC, float& leistungszahl) const;
    // The name of the source-side pump or fan.
    CKVXString getQFN() const;
    // The heat-source kind (value 261 of the heat source) that a medium type takes.
    static int getQuellenMedium(int medienTyp);
    int getQuellenMediumIdx() const;
    // One value of the heat pump for a report.
    void GetWPumpeReportDaten(TOrbentaDatenID id, CKVXVariant& wert);
    // Not supported: always the error.
    void reset();

    bool istInverterWP() const;
    bool IstLuftWasserWP() const;
    bool IstSoleWasserWP() const;
    bool IstWasserWasserWP() const;
    bool IstDirektVerdampferWP() const;
    bool IstAbluftWP() const;
    bool VDI4650Merkmal() const { return true; }

    // The row check: 3130 without rows, 3131 with fewer than two valid rows,
    // 3105 for a fixed-speed unit with two valid rows at one source temperature.
    void PruefeLeistDaten(const CWPDatenArray& zeilen) const;
    // The rows around a source temperature. False when the temperature lay
    // above the table beyond value 387: it is then set to value 387 and the
    // caller repeats its calculation with it.
    bool SucheLeistDaten(float& quellTempC, const CWPDatenArray& zeilen, CWPLeistDaten*& unten,
                         CWPLeistDaten*& oben) const;

    // The output model. art: TWPLeistungsArt. Temperatures in °C: source T,
    // flow VL, the heating circuit's flow and return (for the correction).
    // abluftVolumenstrom (AV) and heizLast (HL, kW) only matter for modulating
    // units; -1 means not given. The result is never below 0; every failure
    // ends in text 3122 with the out value 0.
    void Leistung(int art, float quellTempC, float vorlaufTempC, float kreisVorlaufC, float kreisRuecklaufC,
                  float& wert, float abluftVolumenstrom, float heizLast);
    void LeistungOhneKorr(int art, float quellTempC, float vorlaufTempC, float& wert,
                          float abluftVolumenstrom, float heizLast);
    // Without the house's values (the rating-point figures, where no house is
    // at hand): a modulating unit, whose output depends on them, gives 0.
    void LeistungOhneKorrOhneHaus(int art, float quellTempC, float vorlaufTempC, float& wert);
    float GetLeistungszahl(float quellTempC, float vorlaufTempC, float kreisVorlaufC, float kreisRuecklaufC,
                           float abluftVolumenstrom, float heizLast);
    // The coefficient of performance without the house's values (see
    // LeistungOhneKorrOhneHaus).
    float GetLeistungszahlOhneKorr(float quellTempC, float vorlaufTempC);
    // Heating output and electric power at the rating point (kW).
    float getTHL();
    float getELL();

    // The rows valid for the unit kind (pointers only; the record keeps them).
    void GetGueltigeLeistDaten(CWPDatenArray& gueltige) const;
    // The three models and the correction on a set of valid rows. None gives a
    // value below 0, so the correction starts from the model's value floored.
    void GetLeistung(int art, float quellTempC, float vorlaufTempC, const CWPDatenArray& zeilen, float& wert);
    void GetLeistungInvLuft(int art, float quellTempC, float vorlaufTempC, float heizLast,
                            const CWPDatenArray& zeilen, float& wert);
    void GetLeistungInvAbluft(int art, float abluftVolumenstrom, float vorlaufTempC, float heizLast,
                              const CWPDatenArray& zeilen, float& wert);
    void Korrektur(int art, float quellTempC, float vorlaufTempC, const CWPDatenArray& zeilen,
                   float kreisVorlaufC, float kreisRuecklaufC, float& wert, float abluftVolumenstrom,
                   float heizLast);

    // A yearly evaluation asks the output model for every month and
    // temperature class, and each query would look up the same values in the
    // value list and collect and check the same valid rows again. While a
    // CWertePuffer lives, the heat pump holds them once in plain members; its
    // values and rows must not change meanwhile. A table that fails its check
    // is not held: every query then checks and reports as without the buffer.
    // Buffers nest: only the outermost one reads and lets go.
    class CWertePuffer
    {
    public:
        explicit CWertePuffer(CWPumpe2& wpumpe);
        ~CWertePuffer();
        CWertePuffer(const CWertePuffer&) = delete;
        CWertePuffer& operator=(const CWertePuffer&) = delete;

    private:
        // Null when an outer buffer holds the values or none could be held.
        CWPumpe2* m_pWPumpe = nullptr;
    };

    // Whether the medium type suits the project's source kinds (value 261 of
    // the heat source, 0 to 6); a second kind below -1 means no second source.
    // Errors are shown (text 3113) and answer false.
    bool PasstZuQuellenMedium(int quellenArt1, int quellenArt2);
    // Why the medium type does not suit the project's source kinds (taken as
    // PasstZuQuellenMedium takes them): the message that names the heat pump,
    // its type, the kind of the first source that refuses it and the types
    // that kind takes. Empty when the heat pump suits them, and when a kind
    // lies outside 0 to 6 (PasstZuQuellenMedium reports that itself).
    CKVXString WarumNichtPassend(int quellenArt1, int quellenArt2) const;
    bool IstWWSonderModell() const;

private:
    int medienTyp() const;
    // Values outside their range take their defaults (in memory).
    void korrigiereWerte();
    void ersetzeZeilen(CWPDatenArray& neue);
    void leistung(int art, float quellTempC, float vorlaufTempC, float kreisVorlaufC, float kreisRuecklaufC,
                  float& wert, float abluftVolumenstrom, float heizLast, bool mitKorrektur);
    // The value of one speed of a modulating air unit; false when the source
    // temperature was clamped to value 387 and the calculation must be repeated.
    bool wertBeiDrehzahl(int art, float& quellTempC, float vorlaufTempC, const CWPDatenArray& zeilen,
                         bool maxDrehzahl, float& wert);
    void wertAufSeite(int art, float abluftVolumenstrom, float vorlaufTempC, const CWPDatenArray& seite,
                      float& wert);
    // The value of a row at a flow temperature (raised to value 386).
    float zeilenWert(int art, const CWPLeistDaten& zeile, float vorlaufTempC, const char16_t* kontext);
    // InterpoliereLinear, but exact on the two points themselves, so that a
    // row's own value comes back unchanged (an output equal to a demand fits).
    static float interpoliere(float x1, float x2, float x, float y1, float y2);
    // The two lowest rows, for a source temperature below the table (warning 3127).
    void untersteZeilen(std::span<CWPLeistDaten* const> zeilen, float quellTempC, CWPLeistDaten*& unten,
                        CWPLeistDaten*& oben) const;
    // The two highest rows, for a source temperature above the table (warning
    // 3129). False when it lay beyond value 387: it is then set to value 387
    // (warning 3128).
    bool obersteZeilen(std::span<CWPLeistDaten* const> zeilen, float& quellTempC, CWPLeistDaten*& unten,
                       CWPLeistDaten*& oben) const;
    bool warnungErlaubt() const;
    void warnung(unsigned int textId, float a, float b, float c) const;

    // The rows handed to a query are those the buffer holds: the table's own
    // slots or the valid rows collected from them.
    bool zeilenImPuffer(const CWPDatenArray& zeilen) const;

    // What a CWertePuffer holds, read as the queries read it.
    struct Kennwerte
    {
        bool inverter = false;
        int medienTyp = 0;
        float minInterpolVorlaufC = 0.0f;
        float maxInterpolQuellC = 0.0f;
        float spreizungTabelleK = 0.0f;
        // The valid rows in their order; the table passed its check.
        CWPDatenArray gueltige;
    };

    CWPDatenArray m_arLeistDaten;
    unsigned int m_uiAnzahl = 1;
    std::optional<Kennwerte> m_Puffer;
};
