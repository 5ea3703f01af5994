// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/KostenDaten.h"
#include "model/KomponentenSatz.h"
#include "shared/values/KVXDatenIDs.h"
#include "shared/values/KVXVariant.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The factor by which a heat pump must exceed the demand to make up for the
// hours in which the utility blocks it.
class CTarifBerechnung
{
public:
    // 24 / (24 - blocked hours per day); with blocking on working days only,
    // weighted with the shares of five and two days of a week. 24 or more
    // blocked hours (or a number that is not one) raise text 0.
    float GetSperrzeitFaktor(float sperrStundenProTag, bool anAllenTagen) const;
    float GetSperrzeitFaktor2(float sperrStundenProTag, bool anAllenTagen) const;
};

// The electricity tariff of a project and of the tariff master data: two
// daily windows with their prices, the tariff-1 months, the blocking hours per
// day within each window and six further prices. Hours are whole clock hours
// 0 to 24; prices are hundredths of the currency unit per kWh.
class CTarif2 : public CKomponentenSatz
{
public:
    // The blocking periods of the older stored form: period n (1 to 4) is
    // active when its flag is not 0 and runs from von[n - 1] to bis[n - 1].
    struct TAlteSperrzeiten
    {
        unsigned int von1 = 0;
        unsigned int bis1 = 0;
        unsigned int von2 = 0;
        unsigned int bis2 = 0;
        std::array<int, 4> aktiv{};
        std::array<unsigned int, 4> von{};
        std::array<unsigned int, 4> bis{};
    };

    CTarif2();
    ~CTarif2() override;
    CTarif2(const CTarif2&) = delete;
    CTarif2& operator=(const CTarif2&) = delete;

    void getDatenIDs(std::vector<std::uint16_t>& ids) override;
    void init(const CKVXwerteListe& liste) override;

    CKVXwert& get(TOrbentaDatenID id, bool silent = false) const;
    // Assigns the value and saves it under the tariff's name (persist 1 also
    // writes the file).
    void set(TOrbentaDatenID id, const CKVXVariant& wert, int persist);
    void SaveDaten();
    // Every value back to its loaded value, then saved.
    void reset();

    // The tariff-1 month factors, month 0 = January: 1 for a tariff-1 month.
    void getTarif1Monate(std::array<float, 12>& faktoren) const;
    void setTarif1Monate(const std::array<float, 12>& faktoren);
    // Months whose factor is above 0.5.
    unsigned short AnzahlTarif1Monate() const;

    // The evaluation asks for the blocked hours at every month and
    // temperature class. While a CWertePuffer lives, the blocked hours per day
    // and whether they hold on all days are read once, on their first use,
    // and kept; a read that fails keeps failing as before. The tariff's own
    // writes forget them; no one else may change its values meanwhile.
    // Buffers nest: only the outermost one lets go.
    class CWertePuffer
    {
    public:
        explicit CWertePuffer(CTarif2& tarif);
        ~CWertePuffer();
        CWertePuffer(const CWertePuffer&) = delete;
        CWertePuffer& operator=(const CWertePuffer&) = delete;

    private:
        // Null when an outer buffer holds the values.
        CTarif2* m_pTarif = nullptr;
    };

    // Blocked hours per day of the windows in use.
    float GetSummeSperrzeit() const;
    // Blocked hours of a month: 30 days, or 22 working days.
    float GetSperrStundenMonat() const;
    bool SperrzeitAnAllenTagen() const;
    // The argument has no effect.
    float SperrzeitFaktor(float unbenutzt) const;
    float SperrzeitFaktor2(float unbenutzt) const;
    // Share of tariff 1 in whole percent (0 to 100) of the remaining 100 - prozent.
    int ProzentTarif1(float prozent) const;

    void GetPreisDaten(TTarifPreise& preise) const;
    // One report value, or the not-applicable text (3673) for a value of a
    // tariff or a price that is not in use.
    void GetTarifReportDaten(TOrbentaDatenID id, CKVXVariant& wert) const;

    // Whether the blocking period n overlaps the window of tariff 1 (or 2).
    static bool SperrzeitWaehrendTarif(int n, bool tarif1, const TAlteSperrzeiten& zeiten);
    // The blocked hours of period n within the window of tariff 1 (or 2).
    static unsigned short GetSperrzeitWaehrendTarif(int n, bool tarif1, const TAlteSperrzeiten& zeiten);

private:
    void leseTarif1Monate();
    void pruefeStunden();
    void konvertiereAlteSperrzeiten();
    // The current float value; its default when the stored one is not a number.
    float floatWert(TOrbentaDatenID id) const;
    // Blocked hours of one window: 0 for a stored value that is negative or not a number.
    float sperrStunden(TOrbentaDatenID id) const;

    // What a CWertePuffer keeps.
    struct Gelesenes
    {
        std::optional<float> summeSperrzeit;
        std::optional<bool> anAllenTagen;
    };
    void vergesseGelesenes();

    CTarifBerechnung m_TarifBerechnung;
    std::array<float, 12> m_fTarif1Monate;
    // Filled by the const reads while a buffer lives.
    mutable std::optional<Gelesenes> m_Puffer;
};
