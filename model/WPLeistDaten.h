// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// What an edit of the performance table typed into a row: for each
// flow-temperature set (0: 35 °C, 1: the row's second flow temperature) and
// each of its values (in the order of EWPSatzWert), whether the user typed it
// in this edit. A value typed empty or as 0 counts as typed: it is derived
// again from the others.
enum EWPSatzWert
{
    kWPHeiz = 0,   // heating output
    kWPEl = 1,     // electric power input
    kWPKaelte = 2, // source (cooling) power
    kWPCop = 3,    // COP
};
struct SWPEingabe
{
    std::array<std::array<bool, 4>, 2> getippt{};
    // How far a typed value may lie from one that agrees with the other typed
    // values: half the last decimal of the table, which shows two.
    float spiel = 0.005f;
};
// The answer of CWPLeistDaten::GleicheEingabeAb: the set whose typed values
// contradict each other (satz -1: none), the values typed in it and, when a
// value derived from them comes out 0 or below, that value.
struct SWPWiderspruch
{
    int satz = -1;
    std::array<bool, 4> getippt{};
    int nichtPositiv = -1;

    bool Ist() const { return satz >= 0; }
};

// One performance row of a heat pump: heating output, electric power input,
// source power and COP at one source temperature and two flow temperatures
// (35 °C and the row's second flow temperature). Powers in kW, temperatures
// in °C.
class CWPLeistDaten
{
public:
    CWPLeistDaten();
    CWPLeistDaten(const CWPLeistDaten& other);
    CWPLeistDaten& operator=(const CWPLeistDaten& other);
    // The twelve values in this order (the COPs come after the flow temperatures).
    CWPLeistDaten(float quellTempC, float heizLeistung35KW, float heizLeistung2KW, float elLeistung35KW,
                  float elLeistung2KW, float kaelteLeistung35KW, float kaelteLeistung2KW, float vorlaufTemp2C,
                  float maxVorlaufTempC, float leistungszahl35, float leistungszahl2, float stufe);
    // From the stored (scrambled) text of a row. A field that is not a finite
    // number a float can hold reads as 0.
    explicit CWPLeistDaten(const CKVXString& gespeicherterText);
    virtual ~CWPLeistDaten();

    float GetQuellTemp() const { return m_fQuellTemp; }
    float GetHeizLeistung35() const { return m_fHeizLeistung35; }
    float GetHeizLeistung2() const { return m_fHeizLeistung2; }
    float GetElLeistung35() const { return m_fElLeistung35; }
    float GetElLeistung2() const { return m_fElLeistung2; }
    float GetKaelteLeistung35() const { return m_fKaelteLeistung35; }
    float GetKaelteLeistung2() const { return m_fKaelteLeistung2; }
    float GetVorlaufTemp2() const { return m_fVorlaufTemp2; }
    float GetMaxVorlaufTemp() const { return m_fMaxVorlaufTemp; }
    float GetStufe() const { return m_fStufe; }
    float GetLeistungszahl35() const { return m_fLeistungszahl35; }
    float GetLeistungszahl2() const { return m_fLeistungszahl2; }

    void SetVorlaufTemp2(float tempC) { m_fVorlaufTemp2 = tempC; }
    void SetMaxVorlaufTemp(float tempC) { m_fMaxVorlaufTemp = tempC; }

    // True when every field the unit kind needs is above 0.01 (medium types:
    // 0 brine/water, 1 air/water, 2 water/water, 3 direct evaporation, 4 exhaust
    // air); a modulating unit also needs its step.
    bool IstGueltig(bool istInverter, int medienTyp) const;
    // Completes missing values of the 35 °C set (then of the second set) from
    // the others; true when the row is valid afterwards. A completed value that
    // is not finite raises text 3105: the row is wrong data.
    bool ErgaenzeWerte(int medienTyp, bool istInverter);
    // After an edit of the table: the row holds the values the user typed in
    // this edit and, for the others, the row as it was stored. In each set
    // with a typed value the values that were not typed are derived again
    // from the typed ones: one typed value keeps the first untyped value of
    // heating output, electric power, COP and source power that is set; two
    // give the other two; three or four must agree with each other within the
    // table's decimals. Sets without a typed value stay as they are. For
    // air and exhaust-air units (types 1 and 4) the source power is never
    // typed: it is always derived. A contradiction changes nothing and is
    // returned; the caller names the row.
    SWPWiderspruch GleicheEingabeAb(int medienTyp, const SWPEingabe& eingabe);
    // Checks the row; always true.
    bool PruefeVollstaendigkeit(int medienTyp, bool istInverter) const;
    // The stored text of the row, scrambled.
    void GetDatenString(CKVXString& out) const;

private:
    // The stored text before scrambling, and the fields read from such a text.
    std::u16string Klartext() const;
    void LeseKlartext(std::u16string text);

    // The field order is part of the record's layout.
    float m_fQuellTemp = 0.0f;
    float m_fHeizLeistung35 = 0.0f;
    float m_fHeizLeistung2 = 0.0f;
    float m_fElLeistung35 = 0.0f;
    float m_fElLeistung2 = 0.0f;
    float m_fKaelteLeistung35 = 0.0f;
    float m_fKaelteLeistung2 = 0.0f;
    float m_fVorlaufTemp2 = 0.0f;
    float m_fMaxVorlaufTemp = 0.0f;
    float m_fStufe = 0.0f;
    float m_fLeistungszahl35 = 0.0f;
    float m_fLeistungszahl2 = 0.0f;
};

float GetLeistungszahl35(const CWPLeistDaten& row);
float GetLeistungszahl2(const CWPLeistDaten& row);

// A typed array of row pointers. It never deletes its rows on its own: the
// owner (the heat pump) calls DeleteAll. Entries may be null (empty slots).
class CWPDatenArray
{
public:
    CWPDatenArray() = default;
    CWPDatenArray(const CWPDatenArray&) = default;
    CWPDatenArray& operator=(const CWPDatenArray&) = default;
    virtual ~CWPDatenArray() = default;

    int GetSize() const { return static_cast<int>(m_rows.size()); }
    int GetCount() const { return GetSize(); }
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_rows.empty(); }
    // New slots are empty (null); shrinking drops pointers without deleting.
    void SetSize(int size) { m_rows.resize(size > 0 ? static_cast<std::size_t>(size) : 0u, nullptr); }

    // The index lies in 0 to GetSize() - 1 (else null).
    CWPLeistDaten* GetAt(int index) const
    {
        return index >= 0 && index < GetSize() ? m_rows[static_cast<std::size_t>(index)] : nullptr;
    }
    CWPLeistDaten* operator[](int index) const { return GetAt(index); }
    // An index outside the array changes nothing.
    void SetAt(int index, CWPLeistDaten* row)
    {
        if (index >= 0 && index < GetSize())
            m_rows[static_cast<std::size_t>(index)] = row;
    }
    // Grows the array with empty slots as needed.
    void SetAtGrow(int index, CWPLeistDaten* row)
    {
        if (index < 0)
            return;
        if (index >= GetSize())
            SetSize(index + 1);
        m_rows[static_cast<std::size_t>(index)] = row;
    }
    // Returns the new element's index.
    int Add(CWPLeistDaten* row)
    {
        m_rows.push_back(row);
        return GetUpperBound();
    }
    void RemoveAt(int index)
    {
        if (index >= 0 && index < GetSize())
            m_rows.erase(m_rows.begin() + index);
    }
    // Forgets the pointers without deleting the rows.
    void RemoveAll() { m_rows.clear(); }
    // Deletes every row and empties the array.
    void DeleteAll();
    // Deletes every row and keeps the length with empty slots.
    void DeleteRows();

    std::vector<CWPLeistDaten*>::const_iterator begin() const { return m_rows.begin(); }
    std::vector<CWPLeistDaten*>::const_iterator end() const { return m_rows.end(); }

private:
    std::vector<CWPLeistDaten*> m_rows;
};
