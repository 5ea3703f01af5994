// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plugins/solar/KVXdatenProvider3.h"
#include "shared/store/DatenProvider.h"
#include "shared/values/KVXDatenIDs.h"
#include "shared/values/KVXString.h"
#include "shared/values/KVXVariant.h"

#include <cstdint>
#include <memory>
#include <vector>

// One yield row of a collector: for one mean temperature (the id, in °C), the
// energy one square metre delivers in each month, kWh/m². -1 marks a month
// without a value.
class CKollektorErtrag
{
public:
    CKollektorErtrag();
    // Error 3101 when the row is not valid.
    CKollektorErtrag(std::uint16_t id, const TErtragsWerte& werte);
    virtual ~CKollektorErtrag() = default;

    // An id other than 0 and twelve yields of at least 0.
    bool IstGueltig() const;
    // Error 3105 for a month above 11.
    float GetKollektorErtrag(std::uint16_t month) const;
    std::uint16_t GetId() const { return m_id; }
    const TErtragsWerte& GetWerte() const { return m_werte; }

private:
    std::uint16_t m_id;
    TErtragsWerte m_werte;
};

// A solar collector: its values (tilt and azimuth for which its yields apply,
// its kind) and its yield rows, 2 to 10 of them with ascending mean
// temperatures, from its section in the data files or, when those cannot be
// used, from the test collector's.
class CKollektor2 : public IDatenConsumer
{
public:
    CKollektor2() = default;
    ~CKollektor2() override = default;
    CKollektor2(const CKollektor2&) = delete;
    CKollektor2& operator=(const CKollektor2&) = delete;

    void getDatenIDs(std::vector<std::uint16_t>& ids) override;
    void init(const CKVXwerteListe& liste) override;

    // Reads the rows again from the data files and checks them.
    void ReadErtraege();
    // The yield of a month (kWh/m²) at a mean temperature (°C), interpolated
    // between the rows around it, extrapolated along the outer two rows
    // beyond them, never below 0; with the name factor.
    float GetErtrag(std::uint16_t tempC, std::uint16_t month) const;
    // One row as stored, without the name factor: what is read here and
    // written back is the row unchanged. False without a row at the index.
    bool GetErtragsZeile(std::uint16_t index, std::uint16_t& id, TErtragsWerte& werte) const;
    void set(TOrbentaDatenID id, const CKVXVariant& value, int persist);
    bool IstGueltig() const;
    void SaveDaten();

    std::size_t AnzahlZeilen() const { return m_zeilen.size(); }
    const CKVXwerteListe& Werte() const { return m_WerteListe; }

    // 0.926 for a collector whose name holds "Warszawa" or "Warschau"
    // (case-sensitive), else 1. Applied once to every yield computed.
    static float NamensFaktor(const CKVXString& name);

private:
    void LoadErtraege();
    void CheckErtraege() const;
    // Appends the section's readable rows from index 0 to the first that does
    // not read; each row is checked by its constructor.
    void LeseZeilen(const CKVXString& section);

    std::vector<std::unique_ptr<CKollektorErtrag>> m_zeilen;
};

// The test collector's name: text 3614, "_" and the library suffix (text
// 3621). Its rows stand in for every collector whose own cannot be used.
// Built when the plug-in is initialised; error 3303 when text 3614 is empty.
void InitTestKollektorName();
const CKVXString& GetTestKollektorName();
// Builds the name from the texts, without keeping it.
CKVXString BaueTestKollektorName();
