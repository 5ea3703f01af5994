// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/SolarOpt.h"

#include "core/Fehler.h"
#include "model/KomponentenHilfen.h"
#include "model/ProjektKontext.h"
#include "shared/store/SolarGewinne.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The solar plant's collector area, m² (plant value 20 `KFlaeche`).
constexpr unsigned int kKFlaeche = 20;

// A month counts 720 hours wherever an energy is formed from a momentary value.
constexpr float kMonatsStunden = 720.0f;

// The extra supply per m² of collector (kWh) outside the summer months; the
// summer months' depends on the collector area.
constexpr std::array<float, 12> kZusatzProQm = {6.0f, 6.1f, 6.2f, 6.4f, 6.6f, 0.0f,
                                                0.0f, 0.0f, 6.6f, 6.6f, 6.4f, 6.0f};

bool IstSommer(std::uint16_t monat)
{
    return monat >= 5 && monat <= 7;
}

bool IstUebergang(std::uint16_t monat)
{
    return monat == 3 || monat == 4 || monat == 8;
}

// January to March and October to December get the winter supplement.
bool IstWinter(std::uint16_t monat)
{
    return !IstSommer(monat) && !IstUebergang(monat);
}

float ZusatzProQm(std::uint16_t monat, float flaecheM2)
{
    if (!IstSommer(monat))
        return kZusatzProQm[monat];
    // A large field in summer has far more than the house can use.
    if (flaecheM2 > 20.0f)
        return 50.0f;
    if (flaecheM2 > 15.0f)
        return 35.0f;
    if (flaecheM2 > 8.0f)
        return 20.0f;
    return 10.0f;
}

// The part of the hot-water demand the sun may cover in the month, by the
// climate place's solar factor.
float Deckungsgrenze(std::uint16_t monat, float solarFaktor)
{
    if (solarFaktor > 1.75f)
        return 1.0f;
    const bool schwach = solarFaktor <= 1.5f;
    if (IstSommer(monat))
        return schwach ? 0.92f : 0.96f;
    if (IstUebergang(monat))
        return schwach ? 0.8f : 0.88f;
    return schwach ? 0.6f : 0.72f;
}

// The checks that both entry points make, with their own contexts.
void PruefeEingaben(const CKVXString& anlage, std::uint16_t monat, const char16_t* ohnePlugin,
                    const char16_t* monatFalsch, const char16_t* ohneName)
{
    const IPluginDienste* plugins = GetPluginDienste();
    if (!plugins || !plugins->SolarVerfuegbar())
        ThrowFehler(3105, ohnePlugin);
    if (monat >= 12)
        ThrowFehler(3105, monatFalsch);
    if (anlage.m_str.empty())
        ThrowFehler(3105, ohneName);
}

} // namespace

float CSolarOpt::PufferAufnahme(unsigned int pufferVolumen, unsigned int pufferUeTemp,
                                unsigned int gewinnIntern, unsigned int deckungFB)
{
    // The buffer's water (kWh per litre and kelvin: 0.000278 x 4.2) over 30
    // days, and the building's part from the internal gains and the floor
    // heating's share (percent).
    const float puffer =
        0.000278f * static_cast<float>(pufferVolumen) * 4.2f * static_cast<float>(pufferUeTemp) * 30.0f;
    const float gebaeude =
        0.076f * (static_cast<float>(gewinnIntern) * (static_cast<float>(deckungFB) / 100.0f) / 31.25f) *
        30.0f;
    return puffer + gebaeude;
}

float CSolarOpt::ErdreichZeitAnteil(float sperrStundenProTag, bool sperrtAnAllenTagen, unsigned int)
{
    // Blocked hours of the month: every day, or the 22 working days.
    const float gesperrt = sperrStundenProTag * (sperrtAnAllenTagen ? 30.0f : 22.0f);
    // (h - h / 720 x gesperrt / 2) / h written without the division by the
    // sunshine hours h, which a month without sun brings to 0.
    return std::clamp(1.0f - gesperrt / 1440.0f, 0.0f, 1.0f);
}

void CSolarOpt::BerechneEinspeisung(std::uint16_t ziel1, std::uint16_t ziel2, std::uint16_t ziel3,
                                    const CKVXString& anlage, std::uint16_t monat, float bedarf1,
                                    std::uint16_t temp1, float speicherFaktor, unsigned int pufferVolumen,
                                    unsigned int pufferUeTemp, unsigned int gewinnIntern,
                                    unsigned int deckungFB, std::uint16_t temp2, float bedarf2,
                                    std::uint16_t temp3, float bedarf3, float sperrStundenProTag,
                                    bool sperrtAnAllenTagen, unsigned int sonnenStunden, float& energie1,
                                    float& energie2, float& energie3, int& fertig1, int& fertig2,
                                    int& fertig3, float solarFaktor) const
{
    PruefeEingaben(anlage, monat, u"CSolarOpt::BerechneEinspeisung", u"CSolarOpt::BerechneEinspeisung(P3)",
                   u"CSolarOpt::BerechneEinspeisung(P2)");
    energie1 = energie2 = energie3 = 0.0f;
    fertig1 = fertig2 = fertig3 = 0;

    const auto flaecheM2 =
        static_cast<float>(AlsZahl(GetPluginDienste()->GetSolarWert(anlage, kKFlaeche, true)));
    const float zusatzAngebot = flaecheM2 * ZusatzProQm(monat, flaecheM2);

    float restProzent = 100.0f;
    bool erste = true;
    std::array<bool, 4> bedient{};

    const auto stufe = [&](std::uint16_t ziel, float bedarf, std::uint16_t temp, float& energie,
                           int& fertig) {
        if (ziel == kEinspeisZielKeins)
            return;
        if (ziel < bedient.size() && bedient[ziel])
            return;
        // An unknown destination is refused by the step.
        BerechneEinspeisSchritt(erste, ziel, flaecheM2, zusatzAngebot, anlage, monat, bedarf, temp,
                                speicherFaktor, pufferVolumen, pufferUeTemp, gewinnIntern, deckungFB,
                                sperrStundenProTag, sperrtAnAllenTagen, sonnenStunden, energie, restProzent,
                                solarFaktor);
        bedient[ziel] = true;
        erste = false;
        fertig = 1;
    };
    stufe(ziel1, bedarf1, temp1, energie1, fertig1);
    stufe(ziel2, bedarf2, temp2, energie2, fertig2);
    stufe(ziel3, bedarf3, temp3, energie3, fertig3);
}

void CSolarOpt::BerechneEinspeisSchritt(bool erste, std::uint16_t ziel, float flaecheM2, float zusatzAngebot,
                                        const CKVXString& anlage, std::uint16_t monat, float bedarf,
                                        std::uint16_t temp, float speicherFaktor, unsigned int pufferVolumen,
                                        unsigned int pufferUeTemp, unsigned int gewinnIntern,
                                        unsigned int deckungFB, float sperrStundenProTag,
                                        bool sperrtAnAllenTagen, unsigned int sonnenStunden, float& energie,
                                        float& restProzent, float solarFaktor) const
{
    PruefeEingaben(anlage, monat, u"CSolarOpt::BerechneEinspeisSchritt",
                   u"CSolarOpt::BerechneEinspeisSchritt(P3)", u"CSolarOpt::BerechneEinspeisSchritt(P2)");
    energie = 0.0f;
    if (ziel == kEinspeisZielKeins)
        return;
    if (ziel > kEinspeisZielErdreich)
        ThrowFehler(3162, u"CSolarOpt::BerechneEinspeisSchritt");
    // The energy goes out per square metre of collector.
    if (!std::isfinite(flaecheM2) || flaecheM2 <= 0.0f)
        ThrowFehler(3105, u"CSolarOpt::BerechneEinspeisSchritt(KFlaeche)");

    const bool warmwasser = ziel == kEinspeisZielWarmwasser;
    const bool heizung = ziel == kEinspeisZielHeizung;
    const bool erdreich = ziel == kEinspeisZielErdreich;

    // Only a ground level after the first takes the month's extra supply.
    const float zusatz = erdreich && !erste ? zusatzAngebot : 0.0f;

    CSolareGewinne ertraege(1);
    GetPluginDienste()->GetKollektorErtraege(anlage, temp, ertraege);
    float ertrag = ertraege.GetGewinnWert(monat) * flaecheM2;
    if (!std::isfinite(ertrag))
        ThrowFehler(3105, u"CSolarOpt::BerechneEinspeisSchritt(Ertrag)");
    if (warmwasser)
        ertrag *= speicherFaktor;

    // Hot water is drawn round the clock; heating and ground only while the sun shines.
    float stunden = static_cast<float>(sonnenStunden);
    if (warmwasser)
        stunden = kMonatsStunden;
    else if (sonnenStunden > 720)
        ThrowFehler(0, nullptr);

    float bedarfInStunden = stunden * bedarf / kMonatsStunden;
    if (erdreich) {
        bedarf = ErdreichZeitAnteil(sperrStundenProTag, sperrtAnAllenTagen, sonnenStunden) * ertrag;
        bedarfInStunden = bedarf;
    }

    const float aufnahme =
        heizung ? PufferAufnahme(pufferVolumen, pufferUeTemp, gewinnIntern, deckungFB) : 0.0f;

    float angebot = ertrag * restProzent / 100.0f + zusatz;
    if (IstWinter(monat)) {
        if (warmwasser)
            angebot += 10.0f * flaecheM2;
        else if (heizung)
            angebot += 15.0f * flaecheM2;
    }
    angebot *= solarFaktor;

    const float grenze = Deckungsgrenze(monat, solarFaktor);
    float rest = angebot - bedarfInStunden;
    if (bedarfInStunden > 0.0f) {
        if (angebot < bedarfInStunden) {
            if (warmwasser) {
                const float q = angebot / bedarfInStunden;
                if (q > grenze) {
                    const float ueber = (q - grenze) * bedarfInStunden;
                    angebot -= ueber;
                    rest += ueber;
                }
            }
            rest = std::max(rest, 0.0f);
            energie = angebot;
        } else {
            if (warmwasser) {
                const float ueber = (1.0f - grenze) * bedarfInStunden;
                bedarfInStunden -= ueber;
                rest += ueber;
            }
            energie = bedarfInStunden;
        }
        if (rest < aufnahme) {
            energie += rest;
            rest = 0.0f;
        } else {
            energie += aufnahme;
            rest -= aufnahme;
        }
        if (energie > bedarf) {
            rest += energie - bedarf;
            energie = bedarf;
        }
    }

    energie /= flaecheM2;
    const float basis = ertrag + zusatz;
    restProzent = basis < 0.001f ? 100.0f : std::clamp(rest * 100.0f / basis, 0.0f, 100.0f);
}
