// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/testing/ModellFakes.h"

#include <algorithm>
#include <cstdint>

namespace testing_support {

float FakeKontext::WPLeistungOhneKorr(float quellenTempC, float vorlaufTempC, int art)
{
    // The source temperature is recorded, but leistung sees only the flow temperature and the
    // kind.
    abfragen.push_back({quellenTempC, vorlaufTempC, art});
    return leistung(vorlaufTempC, art);
}

void FakeKontext::GetKlimaMonatsTemps(float (&tempsC)[12])
{
    std::copy(klimaTempsC.begin(), klimaTempsC.end(), tempsC);
}

CKVXVariant FakePlugins::GetSolarWert(const CKVXString&, unsigned int id, bool)
{
    // Any other id gives an empty variant, and the plant name and the last flag are ignored.
    return id == 20 ? CKVXVariant(flaecheM2) : CKVXVariant();
}

void FakePlugins::GetSolareGewinne(const CKVXString&, int art, CSolareGewinne& gewinne)
{
    // operator[] inserts an empty map for an unknown kind, so that kind sets no record.
    for (const auto& [monat, wert] : gewinneNachArt[art])
        gewinne.SetGewinn(static_cast<std::uint16_t>(monat), wert.first, wert.second, 0);
}

void FakePlugins::GetKollektorErtraege(const CKVXString&, unsigned int tempC, CSolareGewinne& ertraege)
{
    // The temperature is recorded before the check, so it is kept even when no yield function is
    // set.
    kollektorTemps.push_back(tempC);
    if (!kollektorErtrag)
        return;
    // Each of the months 0 to 11 gets a record whose temperature is the one asked for.
    for (int monat = 0; monat < 12; ++monat)
        ertraege.SetGewinn(static_cast<std::uint16_t>(monat), static_cast<float>(tempC),
                           kollektorErtrag(tempC, monat), 0);
}

void FakePlugins::KorrigiereMonatsTemps(float grenzTempC, const float (&erdTempsC)[12],
                                        const float (&luftTempsC)[12], float (&korrigiertC)[12])
{
    ErdluftAufruf aufruf{grenzTempC, {}, {}};
    for (std::size_t monat = 0; monat < 12; ++monat) {
        aufruf.erdTempsC[monat] = erdTempsC[monat];
        aufruf.luftTempsC[monat] = luftTempsC[monat];
        // For example, ground 8 °C and air 2 °C give 5 °C.
        korrigiertC[monat] = (erdTempsC[monat] + luftTempsC[monat]) / 2.0f;
    }
    erdluftAufrufe.push_back(aufruf);
}

} // namespace testing_support
