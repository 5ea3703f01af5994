// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

#include <cstdint>

// Where a level of the solar feed-in sends its heat.
inline constexpr std::uint16_t kEinspeisZielKeins = 0;
inline constexpr std::uint16_t kEinspeisZielWarmwasser = 1;
inline constexpr std::uint16_t kEinspeisZielHeizung = 2;
inline constexpr std::uint16_t kEinspeisZielErdreich = 3;

// Shares one month's yield of a solar-thermal plant out over up to three
// priority levels, each sending heat to hot water, heating or the ground. The
// plant is read through the solar plug-in (model/ProjektKontext.h,
// GetPluginDienste). The object holds no data: everything of a month lives in
// the call, so one object serves any number of projects.
class CSolarOpt
{
public:
    CSolarOpt() = default;
    virtual ~CSolarOpt() = default;

    // One month (0 = January). Demands are kWh of the month, temperatures °C;
    // speicherFaktor is the hot-water store's factor 0..1; pufferVolumen
    // (litres) and pufferUeTemp (K) are the plant's buffer, gewinnIntern and
    // deckungFB (percent) the house's; sperrStundenProTag and
    // sperrtAnAllenTagen the tariff's blocking; sonnenStunden the month's
    // sunshine hours; solarFaktor the climate place's. The energies of the
    // levels come back per square metre of collector area (kWh/m²), each
    // level's done flag 1 when it was computed. A level whose destination an
    // earlier level served is skipped.
    // Text 3105 without the solar plug-in, for a month above 11 or without a
    // plant name; the outputs are then untouched.
    void BerechneEinspeisung(std::uint16_t ziel1, std::uint16_t ziel2, std::uint16_t ziel3,
                             const CKVXString& anlage, std::uint16_t monat, float bedarf1,
                             std::uint16_t temp1, float speicherFaktor, unsigned int pufferVolumen,
                             unsigned int pufferUeTemp, unsigned int gewinnIntern, unsigned int deckungFB,
                             std::uint16_t temp2, float bedarf2, std::uint16_t temp3, float bedarf3,
                             float sperrStundenProTag, bool sperrtAnAllenTagen, unsigned int sonnenStunden,
                             float& energie1, float& energie2, float& energie3, int& fertig1, int& fertig2,
                             int& fertig3, float solarFaktor) const;

    // One level. erste: no level was computed before in this month;
    // zusatzAngebot: the month's extra supply (kWh), which only a ground level
    // after the first takes; restProzent: the part of the month's collector
    // yield (percent) that earlier levels left, updated for the next.
    // Besides the checks of BerechneEinspeisung: text 3162 for an unknown
    // destination, text 3105 for a collector area not above 0 or a collector
    // yield that is not a number, and the internal assertion (text 0) for more
    // than 720 sunshine hours on a heating or ground level.
    void BerechneEinspeisSchritt(bool erste, std::uint16_t ziel, float flaecheM2, float zusatzAngebot,
                                 const CKVXString& anlage, std::uint16_t monat, float bedarf,
                                 std::uint16_t temp, float speicherFaktor, unsigned int pufferVolumen,
                                 unsigned int pufferUeTemp, unsigned int gewinnIntern, unsigned int deckungFB,
                                 float sperrStundenProTag, bool sperrtAnAllenTagen,
                                 unsigned int sonnenStunden, float& energie, float& restProzent,
                                 float solarFaktor) const;

    // The heat (kWh) that the buffer store and the building take up in a month.
    static float PufferAufnahme(unsigned int pufferVolumen, unsigned int pufferUeTemp,
                                unsigned int gewinnIntern, unsigned int deckungFB);
    // The share of the month in which the plant may feed into the ground: the
    // tariff's blocked time of the month (blocked hours per day over 30 days,
    // or 22 working days) counts half, 1 - blocked / 1440, held within 0..1.
    // It does not depend on the sunshine hours, so a month without sun has a
    // share as well.
    static float ErdreichZeitAnteil(float sperrStundenProTag, bool sperrtAnAllenTagen, unsigned int stunden);
};
