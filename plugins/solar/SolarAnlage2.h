// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plugins/solar/Kollektor2.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/SolarGewinne.h"
#include "shared/values/KVXDatenIDs.h"
#include "shared/values/KVXString.h"

#include <cstdint>
#include <vector>

// A solar-thermal plant as the plug-in keeps it: its values, the monthly gains
// per square metre for each destination (1 hot water, 2 heating, 3 ground) and
// its collector, named by its value "SolKollBez".
class CSolarAnlage2 : public IDatenConsumer
{
public:
    CSolarAnlage2();
    ~CSolarAnlage2() override = default;
    CSolarAnlage2(const CSolarAnlage2&) = delete;
    CSolarAnlage2& operator=(const CSolarAnlage2&) = delete;

    void getDatenIDs(std::vector<std::uint16_t>& ids) override;
    void init(const CKVXwerteListe& liste) override;

    bool IstGueltig() const;
    void SaveDaten();
    // Writes the plant's values and gains under the new name; the plant keeps
    // its own name. Every failure is reported and ends with the user exception.
    void SaveAs(const CKVXString& neuerName);

    // The month's text form, empty without an entry.
    void GetSolarenGewinn(std::uint16_t kind, std::uint16_t month, CKVXString& out) const;
    // In memory only; a text without "#" removes the month's entry.
    void SetSolarenGewinn(std::uint16_t kind, std::uint16_t month, const CKVXString& text);
    // Writes the kind's twelve months and the data file.
    void SaveSolareGewinne(std::uint16_t kind);

    float GetKollektorErtrag(std::uint16_t tempC, std::uint16_t month) const;
    bool GetKollektorErtrag2(std::uint16_t index, std::uint16_t& id, TErtragsWerte& werte) const;
    void ReloadKollektorErtraege();
    void set(TOrbentaDatenID id, const CKVXVariant& value, int persist);
    const CKVXString& GetKollektorName() const { return m_kollektor.getConsumerName(); }
    const CKVXwerteListe& Werte() const { return m_WerteListe; }

private:
    CSolareGewinne& Gewinne(std::uint16_t kind, const char16_t* kontext);
    const CSolareGewinne& Gewinne(std::uint16_t kind, const char16_t* kontext) const;
    void PruefeGueltig(const char16_t* kontext) const;
    void FuelleKollektor();

    CSolareGewinne m_gewinneW{1};
    CSolareGewinne m_gewinneH{1};
    CSolareGewinne m_gewinneE{1};
    CKollektor2 m_kollektor;
};
