// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/FSMdaten.h"

#include "core/Fehler.h"
#include "shared/store/SolarGewinne.h"
#include "shared/values/ResManager.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

namespace {

// Ids of the two medium texts that are searched for in the antifreeze name. mediumText loads them
// through LoadStringW.
constexpr unsigned int kTextGlykol = 3812;
constexpr unsigned int kTextEthanol = 6097;

// The classes that getMediumKlasse returns. Each property function switches on them, and the
// "other" formulas serve any class that is neither glycol nor ethanol.
constexpr int kKlasseGlykol = 0;
constexpr int kKlasseAndere = 1;
constexpr int kKlasseEthanol = 2;

// Ethanol-water mixtures; rows -20, -10, 0, 10, 20 °C, columns 50, 40, 30, 20 %.
constexpr CFSMdaten::Tabelle kEthanolDichte = {{943.76f, 962.52f, 974.91f, 979.64f},
                                               {936.66f, 956.08f, 970.32f, 977.64f},
                                               {929.17f, 949.34f, 965.24f, 975.57f},
                                               {921.59f, 942.38f, 959.73f, 972.52f},
                                               {913.77f, 935.15f, 953.78f, 968.61f}};
constexpr CFSMdaten::Tabelle kEthanolViskos = {{3.11f, 3.14f, 3.16f, 3.19f},
                                               {2.3f, 2.3f, 2.31f, 2.31f},
                                               {1.74f, 1.74f, 1.73f, 1.73f},
                                               {1.35f, 1.34f, 1.34f, 1.33f},
                                               {1.07f, 1.06f, 1.05f, 1.0f}};
constexpr CFSMdaten::Tabelle kEthanolSpezWaerme = {{3.22f, 3.43f, 3.65f, 3.87f},
                                                   {3.22f, 3.43f, 3.64f, 3.85f},
                                                   {3.24f, 3.44f, 3.64f, 3.83f},
                                                   {3.26f, 3.45f, 3.64f, 3.83f},
                                                   {3.29f, 3.47f, 3.65f, 3.83f}};
constexpr CFSMdaten::Tabelle kEthanolWaermeleit = {{0.295f, 0.331f, 0.372f, 0.418f},
                                                   {0.297f, 0.335f, 0.378f, 0.428f},
                                                   {0.299f, 0.338f, 0.384f, 0.437f},
                                                   {0.3f, 0.341f, 0.389f, 0.445f},
                                                   {0.3f, 0.343f, 0.394f, 0.452f}};

// The text of textId as LoadStringW gives it. The brine's properties ask for
// the medium class in every temperature class: the text is loaded again only
// when the language's text changed. Only texts are kept.
const std::u16string& mediumText(unsigned int textId)
{
    // A cached text for one id. roh keeps the language text the cache was built from, so a change
    // of language can be noticed. gesetzt marks that the first load is done.
    struct Eintrag
    {
        bool gesetzt = false;
        std::u16string roh;
        std::u16string text;
    };
    // thread_local: each thread keeps its own three entries, so the entries are not shared between
    // threads.
    thread_local Eintrag glykol;
    thread_local Eintrag ethanol;
    thread_local Eintrag andere;
    // Every id other than the two medium ids shares the entry andere.
    Eintrag& eintrag = textId == kTextGlykol ? glykol : textId == kTextEthanol ? ethanol : andere;
    const std::u16string& roh = CResManager::getLangText(static_cast<std::uint16_t>(textId)).m_str;
    // The andere entry is loaded again on each call, since it may have held another id the last
    // time. The two medium entries are loaded only on first use, or when the text from getLangText
    // differs from the stored roh.
    if (!eintrag.gesetzt || eintrag.roh != roh || &eintrag == &andere) {
        CKVXString text;
        text.LoadStringW(textId);
        eintrag.roh = roh;
        // The returned reference points into the entry. It changes when the same entry is loaded
        // again on this thread.
        eintrag.text = std::move(text.m_str);
        eintrag.gesetzt = true;
    }
    return eintrag.text;
}

// True when name holds the text of textId as a substring, compared case by case.
bool enthaeltText(const CKVXString& name, unsigned int textId)
{
    const std::u16string& text = mediumText(textId);
    // An empty text would be found in every name.
    return !text.empty() && name.m_str.find(text) != std::u16string::npos;
}

// Only NaN and infinity are refused. Any finite temperature passes, however far outside the tables
// it lies.
void pruefeTemperatur(float tempC, const char16_t* kontext)
{
    if (!std::isfinite(tempC))
        ThrowFehler(3105, kontext);
}

} // namespace

// Glycol is tested first, so a name holding both texts counts as glycol.
int CFSMdaten::getMediumKlasse(const CKVXString& name)
{
    if (enthaeltText(name, kTextGlykol))
        return kKlasseGlykol;
    if (enthaeltText(name, kTextEthanol))
        return kKlasseEthanol;
    return kKlasseAndere;
}

float CFSMdaten::getDichte(const CKVXString& name, unsigned int konzProzent, float tempC)
{
    pruefeTemperatur(tempC, u"CFSMdaten::getDichte");
    const float c = static_cast<float>(konzProzent);
    switch (getMediumKlasse(name)) {
    case kKlasseGlykol:
        // Linear in concentration and temperature. For 40 % at 0 °C: (40 - 30) * 1.7 + 1051.3 =
        // 1068.3 kg/m³. Every 3 K warmer takes 1 off.
        return (c - 30.0f) * 1.7f + (1051.3f - tempC / 3.0f);
    case kKlasseEthanol:
        return interpoliereTabelle(kEthanolDichte, konzProzent, tempC);
    default:
        // The same form with slope 1.2 and base 1036.3. For 30 % at 30 °C: 0 + 1036.3 - 10 =
        // 1026.3 kg/m³.
        return (c - 30.0f) * 1.2f + (1036.3f - tempC / 3.0f);
    }
}

float CFSMdaten::getSpezWaerme(const CKVXString& name, unsigned int konzProzent, float tempC)
{
    pruefeTemperatur(tempC, u"CFSMdaten::getSpezWaerme");
    const float c = static_cast<float>(konzProzent);
    switch (getMediumKlasse(name)) {
    case kKlasseGlykol: {
        // Almost pure water: the temperature does not count.
        const float t = konzProzent < 10 ? 0.0f : tempC;
        // Two linear pieces split at 30 %. At 30 % and 20 °C the first gives 4.18 - 0.42 + 0.08 =
        // 3.84. At 40 % and 20 °C the second gives 4.66 - 1.2 + 0.08 = 3.54.
        if (konzProzent <= 30)
            return 4.18f - 0.14f * c / 10.0f + 0.01f * t / 2.5f;
        return 4.66f - 0.3f * c / 10.0f + 0.01f * t / 2.5f;
    }
    case kKlasseEthanol:
        return interpoliereTabelle(kEthanolSpezWaerme, konzProzent, tempC);
    default: {
        // A concentration under 10 % is treated as 10 %, so every such mixture gives the value of
        // 10 %. The temperature term is scaled by x/40. For 40 % at 20 °C: 4.37 - 0.8 + 0.08 =
        // 3.65.
        const float x = konzProzent < 10 ? 10.0f : c;
        return 4.37f - 0.2f * x / 10.0f + (0.01f * tempC / 2.5f) * x / 40.0f;
    }
    }
}

float CFSMdaten::getKinViskos(const CKVXString& name, unsigned int konzProzent, float tempC)
{
    pruefeTemperatur(tempC, u"CFSMdaten::getKinViskos");
    const float c = static_cast<float>(konzProzent);
    const int klasse = getMediumKlasse(name);
    // Ethanol takes the table at any concentration, since the check for under 15 % comes after it.
    // Every other class under 15 % shares one water-like line: 1.6 at 0 °C, 1.0 at 20 °C.
    if (klasse == kKlasseEthanol)
        return interpoliereTabelle(kEthanolViskos, konzProzent, tempC);
    if (konzProzent < 15)
        return 1.6f - 0.6f * tempC / 20.0f;
    if (klasse == kKlasseGlykol)
        return ((c - 30.0f) * 0.04f + 1.8f) * c / 10.0f + (3.4f - 0.15f * c) - 0.13f * tempC * c / 30.0f;
    // Other media at 30 % and 0 °C: 4.7 * 3 + (4.8 - 11.7) = 7.2 mm²/s.
    return ((c - 30.0f) * 0.1f + 4.7f) * c / 10.0f + (4.8f - 0.39f * c) - 0.3f * tempC * c / 30.0f;
}

float CFSMdaten::getWaermeleit(const CKVXString& name, unsigned int konzProzent, float tempC)
{
    pruefeTemperatur(tempC, u"CFSMdaten::getWaermeleit");
    const float c = static_cast<float>(konzProzent);
    const int klasse = getMediumKlasse(name);
    if (klasse == kKlasseEthanol)
        return interpoliereTabelle(kEthanolWaermeleit, konzProzent, tempC);
    // Glycol, and any medium under 10 %, share this line. For 30 % at 20 °C: 0.57 - 0.12 + 0.028 =
    // 0.478 W/(m·K).
    if (klasse == kKlasseGlykol || konzProzent < 10)
        return 0.57f - 0.08f * c / 20.0f + 0.007f * tempC / 5.0f;
    // For 30 % at 20 °C: 0.5 - 0.12 + 0.05 = 0.43 W/(m·K).
    return 0.5f - 0.08f * c / 20.0f + 0.01f * tempC / 4.0f;
}

float CFSMdaten::interpoliereTabelle(const Tabelle& tabelle, unsigned int konzProzent, float tempC)
{
    const float c = static_cast<float>(konzProzent);
    // Columns: 0 = 50 %, 1 = 40 %, 2 = 30 %, 3 = 20 %.
    int spalteUnten = 3;
    float konzUnten = 20.0f;
    if (konzProzent >= 40) {
        spalteUnten = 1;
        konzUnten = 40.0f;
    } else if (konzProzent >= 30) {
        spalteUnten = 2;
        konzUnten = 30.0f;
    }
    // The upper column lies one to the left, because the columns run from high to low
    // concentration.
    const int spalteOben = spalteUnten - 1;
    const float konzOben = konzUnten + 10.0f;

    // Rows: 0 = -20 °C, 1 = -10 °C, 2 = 0 °C, 3 = 10 °C, 4 = 20 °C.
    int zeileUnten = 0;
    // The temperature bracket is rows 3-4 from 10 °C, rows 2-3 above 0 °C, rows 1-2 above -10 °C,
    // and rows 0-1 at -10 °C or colder. At exactly 0 °C the bracket is rows 1-2, which still ends
    // on row 2's value.
    if (tempC >= 10.0f)
        zeileUnten = 3;
    else if (tempC > 0.0f)
        zeileUnten = 2;
    else if (tempC > -10.0f)
        zeileUnten = 1;
    // The temperature of the lower row. Row 2 gives 0 °C.
    const float tempUnten = -20.0f + 10.0f * static_cast<float>(zeileUnten);

    // Interpolates across the concentration within one row. The outer call then interpolates
    // between the two rows. For density at 35 % and 5 °C the result is the mean of 965.24, 949.34,
    // 959.73 and 942.38, about 954.17 kg/m³.
    const auto ueberKonz = [&](int zeile) {
        return InterpoliereLinear(konzUnten, konzOben, c, tabelle[zeile][spalteUnten],
                                  tabelle[zeile][spalteOben]);
    };
    return InterpoliereLinear(tempUnten, tempUnten + 10.0f, tempC, ueberKonz(zeileUnten),
                              ueberKonz(zeileUnten + 1));
}
