// SPDX-License-Identifier: GPL-3.0-or-later
// The house's hot water: the monthly demand with the storage losses, the
// daily volume and the record of one month for the heat pump's simulation.
#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "model/Haus2.h"
#include "model/HausBerechnung.h"
#include "model/WawaDaten.h"
#include "platform/os/user_exception.h"

#include <cmath>

namespace {

// Litres as whole litres, truncated; a value no day of hot water can have is
// wrong data.
int ganzeLiter(float liter, const char16_t* kontext)
{
    if (!std::isfinite(liter) || liter < 0.0f || liter > static_cast<float>(CHausBerechnung::kMaxLiterProTag))
        ThrowFehler(3105, kontext);
    // The value is truncated, so 149.9 litres become 149.
    return static_cast<int>(liter);
}

} // namespace

// Zero unless hot water comes from the heat pump; otherwise the two stored yearly losses are
// spread evenly. For example, 600 and 120 kWh give 60 kWh a month.
float CHaus2::GetMonatlicheWWVerluste()
{
    if (HoleInt(idWWmitWP) == 0)
        return 0.0f;
    return (static_cast<float>(HoleUInt(idGSV)) + static_cast<float>(HoleUInt(idZIV))) / 12.0f;
}

// With idBBK set, the litres follow from month 0's key-figure demand per day, heated from the
// cold-water temperature to the target temperature. Otherwise the stored litres are returned.
unsigned int CHaus2::GetWWproTag()
{
    if (!HoleBool(idBBK))
        return HoleUInt(idWWproTag);
    const float tagesBedarfKWh =
        m_Berechnung.MonatlicherWWbedarf(0, HoleFloat(idBKZ)) / CHausBerechnung::kTageProMonat;
    const float liter = m_Berechnung.WWLiter(tagesBedarfKWh, HoleUInt(idKaltWTemp), HoleUInt(idWWSollTemp));
    return static_cast<unsigned int>(ganzeLiter(liter, u"CHaus2::GetWWproTag"));
}

void CHaus2::MonatlicherWWbedarf(int monat, float& ergebnisKWh)
{
    // The month is checked outside the try, so a bad month reaches the caller as 3105.
    if (monat < 0 || monat > 11)
        ThrowFehler(3105, u"CHaus2::MonatlicherWWbedarf(2)");
    try {
        // The result is set first, so a house without heat-pump hot water gets 0.
        ergebnisKWh = 0.0f;
        if (HoleInt(idWWmitWP) == 0)
            return;
        if (HoleBool(idBBK))
            ergebnisKWh = m_Berechnung.MonatlicherWWbedarf(monat, HoleFloat(idBKZ));
        else
            ergebnisKWh =
                m_Berechnung.MonatlicherWWbedarf(monat, HoleUInt(idWWSollTemp), HoleUInt(idKaltWTemp),
                                                 HoleUInt(idWWproTag), HoleUInt(idWWTVerluste));
        // The monthly storage losses are added to the demand of either method.
        ergebnisKWh += GetMonatlicheWWVerluste();
    } catch (const platform::UserException&) {
        ThrowFehler(3122, u"Haus2::MonatlicherWWbedarf(2)");
    }
}

void CHaus2::MonatlicherWWbedarf(float (&ergebnisKWh)[12])
{
    try {
        for (float& wert : ergebnisKWh)
            wert = 0.0f;
        if (HoleInt(idWWmitWP) == 0)
            return;
        if (HoleBool(idBBK))
            m_Berechnung.MonatlicherWWbedarf(HoleFloat(idBKZ), ergebnisKWh);
        else
            m_Berechnung.MonatlicherWWbedarf(HoleUInt(idWWSollTemp), HoleUInt(idKaltWTemp),
                                             HoleUInt(idWWproTag), HoleUInt(idWWTVerluste), ergebnisKWh);
        const float verlusteKWh = GetMonatlicheWWVerluste();
        for (float& wert : ergebnisKWh)
            wert += verlusteKWh;
    } catch (const platform::UserException&) {
        ThrowFehler(3122, u"Haus2::MonatlicherWWbedarf(1)");
    }
}

// Fills daten for one month and lets m_Berechnung simulate it. Results are cleared first, so a
// house without heat-pump hot water returns with cleared results, and the month is checked only
// after that return.
void CHaus2::WarmwasserEnergie(int monat, CWawaDaten& daten, float tagesBedarfKWh, bool sonderfall,
                               IProjektKontext& projekt)
{
    constexpr const char16_t* kKontext = u"CHaus2::WarmwasserEnergie";
    daten.ClearErgebnisse();
    if (HoleInt(idWWmitWP) == 0)
        return;
    if (monat < 0 || monat > 11)
        ThrowFehler(3105, kKontext);
    const unsigned int kaltC = HoleUInt(idKaltWTemp);
    const unsigned int sollC = HoleUInt(idWWSollTemp);
    const bool mitKennzahl = HoleBool(idBBK);
    const float verlusteProTagKWh = GetMonatlicheWWVerluste() / CHausBerechnung::kTageProMonat;
    if (!std::isfinite(tagesBedarfKWh))
        ThrowFehler(3105, kKontext);
    // With the key figure, a given daily demand below 0.1 kWh is replaced by the month's demand
    // per day plus the daily losses.
    if (mitKennzahl && tagesBedarfKWh < 0.1f)
        tagesBedarfKWh =
            m_Berechnung.MonatlicherWWbedarf(monat, HoleFloat(idBKZ)) / CHausBerechnung::kTageProMonat +
            verlusteProTagKWh;
    // A daily demand gives the litres directly. Without one, the stored litres are added to the
    // litres the daily losses stand for, summed in a wide type so that the limit check sees the
    // true total.
    if (tagesBedarfKWh >= 0.1f || mitKennzahl) {
        daten.LiterProTag = ganzeLiter(m_Berechnung.WWLiter(tagesBedarfKWh, kaltC, sollC), kKontext);
    } else {
        const long long liter = static_cast<long long>(HoleUInt(idWWproTag)) +
                                ganzeLiter(m_Berechnung.WWLiter(verlusteProTagKWh, kaltC, sollC), kKontext);
        if (liter > CHausBerechnung::kMaxLiterProTag)
            ThrowFehler(3105, kKontext);
        daten.LiterProTag = static_cast<int>(liter);
    }
    daten.SpeicherTyp = static_cast<int>(GetSpTyp(static_cast<unsigned int>(HoleInt(idWWSpTyp))));
    daten.KaltWTemp = kaltC;
    daten.EintrittsTemp = HoleUInt(idEintrittsTemp);
    daten.WWSollTemp = sollC;
    // sonderfall passes 0 for idWWTVerluste.
    daten.WWTVerluste = sonderfall ? 0u : HoleUInt(idWWTVerluste);
    daten.WWmitWP = HoleInt(idWWmitWP);
    m_Berechnung.WarmwasserEnergie(monat, daten, projekt);
}
