// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/store/DatenProvider.h"
#include "shared/store/SolarGewinne.h"
#include "shared/values/KVXString.h"

#include <cstdint>
#include <vector>

// A photovoltaic plant: its values, shared with the data provider's cache
// (the program edits and saves them itself), and its two records of monthly
// yields per square metre, for the household and for the heat pump.
class CPvAnlage : public IDatenConsumer
{
public:
    CPvAnlage();
    ~CPvAnlage() override;
    CPvAnlage(const CPvAnlage&) = delete;
    CPvAnlage& operator=(const CPvAnlage&) = delete;

    void getDatenIDs(std::vector<std::uint16_t>& ids) override;
    // Takes the filled list over and loads both yield records from the
    // plant's section.
    void init(const CKVXwerteListe& liste) override;

    // One month of the yield record of the kind (9 household, 10 heat pump) in
    // its text form; error 3162 for any other kind.
    void GetPvGewinn(unsigned long art, std::uint16_t monat, CKVXString& text) const;
    void SetPvGewinn(unsigned long art, std::uint16_t monat, const CKVXString& text);
    // Writes the yield record of the kind into the plant's section and the
    // data file. A library plant gets no section in the user database: for it
    // nothing is written, as for its values, and that is no error.
    void SavePvGewinne(unsigned long art);
    // Writes the plant's values and both yield records under the new name,
    // all or nothing; the plant keeps its own name. A name under which the
    // store writes nothing (a library name) is error 3103: no copy came about.
    void SaveAs(const CKVXString& neuerName);

    // Assigns one value of the plant and saves it through the data provider
    // (persist 1 also writes the file).
    void set(TOrbentaDatenID id, const CKVXVariant& wert, int persist);
    // A PV module has no collector yields: these answer 0 (or do nothing) for
    // a plant with a name and values, and raise 3101 with their own name for
    // any other. No function code reaches them.
    float GetKollektorErtrag(std::uint16_t tempC, std::uint16_t monat) const;
    void ReloadKollektorErtraege();
    float GetKollektorErtrag2(std::uint16_t tempC, std::uint16_t monat) const;

private:
    void PruefeGeladen(const char16_t* wo) const;
    CSolareGewinne& Gewinne(unsigned long art, const char16_t* context);
    const CSolareGewinne& Gewinne(unsigned long art, const char16_t* context) const;

    CSolareGewinne m_GewinneHaushalt;
    CSolareGewinne m_GewinneWaermepumpe;
};
