// SPDX-License-Identifier: GPL-3.0-or-later
// One month of the yearly evaluation: the order in which solar heat, the heat
// pump and the second generator serve hot water and heating, the heat pump's
// energies and run hours, and the ground and brine temperatures that result.
#include "engine/AuswertManager.h"

#include "core/Fehler.h"
#include "core/Numerik.h"
#include "core/Optionen.h"
#include "engine/QuellenArten.h"
#include "model/Haus2.h"
#include "model/KombiWQuelle2.h"
#include "model/KomponentenHilfen.h"
#include "model/Projekt2.h"
#include "model/Tarif2.h"
#include "model/WPumpe2.h"
#include "model/WQuelle2.h"
#include "model/WawaDaten.h"
#include "platform/os/message_service.h"
#include "shared/store/EnumTexte.h"

#include <cmath>

namespace {

// A month is counted as 720 hours, used to turn month energies (kWh) into mean powers (kW) and
// back: 1440 kWh / 720 = 2 kW.
constexpr float kStundenProMonat = 720.0f;
// Below this share nothing of the month's load is left to serve.
constexpr float kRestAnteil = 0.001f;
// Solar heat of 0.1 kWh or less is no gain.
constexpr float kMinSolarKWh = 0.1f;
// The ground feed must lie this far above the brine to be usable; the
// optimisation raises it to the second margin.
constexpr float kMinEinspeiseAbstandK = 3.0f;
// When the optimisation lifts the feed temperature, it sets it 4 K above the brine. This is 1 K
// more than the 3 K that the check requires, so the repeated step passes that check.
constexpr float kAngehobenerAbstandK = 4.0f;
// A ground temperature below -8 °C raises 3352.
constexpr float kMinErdTempC = -8.0f;
// A brine temperature below -10 °C raises 3407.
constexpr float kMinSoleTempC = -10.0f;
// Water below 0 °C after the intermediate-circuit loss raises 6075.
constexpr float kMinWasserTempC = 0.0f;
constexpr std::uint16_t kOptionWarnSTuSolar = 1301;
// This value is compared with the heat pump's idMedienTyp; pumps with it skip the reheating branch
// of WarmwasserEnergie.
constexpr int kMedienAbluft = 4;

// The option counts only when an options manager exists, knows the option and holds a nonzero
// unsigned value. If there is no manager, the option counts as unset.
bool optionGesetzt(std::uint16_t id)
{
    COptionsManager* opt = OptionenOderNull();
    if (!opt || !opt->GetOption(id))
        return false;
    unsigned int wert = 0;
    opt->GetUIntOption(id, wert);
    return wert != 0;
}

// Formats the limit temperature into the context text kontextId and raises textId with it. It
// never returns.
[[noreturn]] void zuKalt(unsigned int textId, unsigned int kontextId, float grenzeC)
{
    CKVXString kontext;
    kontext.Format(kontextId, static_cast<double>(grenzeC));
    ThrowFehler(textId, kontext.m_str.c_str());
}

// A missing project raises the generic error (text 0).
float projektZahl(CProjekt2* projekt, TOrbentaDatenID id)
{
    if (!projekt)
        ThrowFehler(0, nullptr);
    return static_cast<float>(AlsZahl(projekt->get(id)));
}

} // namespace

// The month is served in a fixed order: up to three solar stages, then the heat pump's rest steps
// for hot water and then heating, then the check, and finally the source temperatures. The brine
// temperature stored at the end becomes next month's quellTempC.
void CAuswertManager::DoBerechnungen(int monat, int vorMonat)
{
    const float quellTempC = m_SoleTemp[vorMonat];
    // A share of 1 is the month's whole load. Each step lowers it by the fraction it covered.
    float wwAnteil = 1.0f;
    float heizAnteil = 1.0f;
    if (mitSolarenGewinnen()) {
        for (int stufe = 1; stufe <= 3; ++stufe)
            SolarStufe(stufe, monat, vorMonat, quellTempC, wwAnteil, heizAnteil);
    }
    // A step with rest set books whatever remains to the heat pump and the second generator, then
    // sets the share to 0.
    if (wwAnteil > kRestAnteil)
        WarmwasserSchritt(monat, quellTempC, wwAnteil, true);
    if (heizAnteil > kRestAnteil)
        HeizSchritt(monat, quellTempC, heizAnteil, true);
    // After the rest steps each share must be below 0.001. A share still at or above that value
    // raises 3578.
    if (wwAnteil >= kRestAnteil)
        ThrowFehler(3578, u"CAuswertManager::DoBerechnungen1");
    if (heizAnteil >= kRestAnteil)
        ThrowFehler(3578, u"CAuswertManager::DoBerechnungen2");
    // This runs last, so that the ground and brine temperatures use the source energies and powers
    // of all of the month's steps.
    QuellenTemperaturen(monat);
}

void CAuswertManager::SolarStufe(int stufe, int monat, int vorMonat, float quellTempC, float& wwAnteil,
                                 float& heizAnteil)
{
    // The house names one destination per stage. A destination outside the three cases does
    // nothing in that stage.
    switch (Haus(u"CAuswertManager::SolarStufe").GetSolarWohin(monat, stufe)) {
    case CHaus2::kSolarWarmwasser:
        WarmwasserSchritt(monat, quellTempC, wwAnteil, false);
        break;
    case CHaus2::kSolarHeizung:
        HeizSchritt(monat, quellTempC, heizAnteil, false);
        break;
    // The repeat ends at two calls. After the lift, the feed is brine + 4 K, which passes the
    // brine + 3 K test, so the second call books the energy and returns 1.
    case CHaus2::kSolarErdreich:
        // A step that only raised the feed temperature runs again with it.
        if (ErdreichSchritt(monat, vorMonat, quellTempC, wwAnteil, heizAnteil) == 0)
            ErdreichSchritt(monat, vorMonat, quellTempC, wwAnteil, heizAnteil);
        break;
    default:
        break;
    }
}

// Adds a rest step's hot-water results to the month totals. The source energy added here is split
// between the sources by TeileQuellEnergie.
void CAuswertManager::SetzeRestErgebnisse(int monat, const CWawaDaten& daten)
{
    m_WWEnergie[monat] += daten.WWEnergieGesamt;
    m_WWStrom[monat] += daten.ElEnergie;
    m_WWZusatz[monat] += daten.RestEnergie;
    m_WWLaufzeit[monat] += daten.Laufzeit;
    m_WWQuellEnergie[monat] += daten.QuellEnergie;
}

// Splits the month's source energies between the two sources by m_fAnteil1 and m_fAnteil2; 100 kWh
// at 0.6/0.4 gives 60 and 40. It recomputes from the totals, so it must run after each addition.
void CAuswertManager::TeileQuellEnergie(int monat)
{
    m_WWQuellEnergie1[monat] = m_WWQuellEnergie[monat] * m_fAnteil1;
    m_WWQuellEnergie2[monat] = m_WWQuellEnergie[monat] * m_fAnteil2;
    m_HeizQuellEnergie1[monat] = m_HeizQuellEnergie[monat] * m_fAnteil1;
    m_HeizQuellEnergie2[monat] = m_HeizQuellEnergie[monat] * m_fAnteil2;
}

void CAuswertManager::WarmwasserSchritt(int monat, float quellTempC, float& anteil, bool rest)
{
    if (anteil < kRestAnteil)
        return;
    CWawaDaten daten;
    daten.QuellenTemp = quellTempC;
    // The energy is computed for the share still open, with the heat pump on quellTempC.
    WarmwasserEnergie(monat, anteil, daten);
    const float energie = daten.WWEnergieGesamt;
    const float solar = m_SolarWW[monat];
    // Solar heat of 0.1 kWh or less is ignored. In that case a step without rest books nothing and
    // leaves the share unchanged.
    if (solar > kMinSolarKWh) {
        // When solar covers part of the load, the share shrinks by the covered fraction. Example:
        // energy 300 kWh, solar 100 kWh, share 1 gives a share of 0.667, and all the solar heat is
        // used.
        if (solar < energie) {
            anteil = anteil * (1.0f - solar / energie);
            m_SolarWWGenutzt[monat] += solar;
            m_WWEnergie[monat] += solar;
            m_SolarWW[monat] = 0.0f;
            // The remaining share is computed again and booked to the heat pump, because the first
            // result was for the larger share.
            if (rest) {
                CWawaDaten restDaten;
                restDaten.QuellenTemp = quellTempC;
                WarmwasserEnergie(monat, anteil, restDaten);
                SetzeRestErgebnisse(monat, restDaten);
                anteil = 0.0f;
            }
        } else {
            // When solar covers everything, the leftover stays in m_SolarWW for a later stage: 500
            // kWh of solar against 300 kWh of load leaves 200 kWh.
            m_SolarWWGenutzt[monat] += energie;
            m_SolarWW[monat] -= energie;
            m_WWEnergie[monat] += energie;
            anteil = 0.0f;
        }
    } else if (rest) {
        SetzeRestErgebnisse(monat, daten);
        anteil = 0.0f;
    }
    TeileQuellEnergie(monat);
}

// Energies, demands and hours are added as they are. Electricity is power × hours. The three
// powers are weighted by the share, so the sums over a month's steps form its mean powers.
void CAuswertManager::AddHeizErgebnisse(int monat, float anteil, float heizbedarf, float heizbedarfWP,
                                        float heizLeistung, float quellLeistung, float elLeistung,
                                        float quellEnergie, float laufzeitH)
{
    m_HeizBedarf[monat] += heizbedarf;
    m_HeizBedarfWP[monat] += heizbedarfWP;
    m_HeizQuellEnergie[monat] += quellEnergie;
    m_HeizLaufzeit[monat] += laufzeitH;
    m_HeizStrom[monat] += elLeistung * laufzeitH;
    m_QuellLeistung[monat] += quellLeistung * anteil;
    m_HeizLeistung[monat] += heizLeistung * anteil;
    m_ElLeistung[monat] += elLeistung * anteil;
}

void CAuswertManager::HeizSchritt(int monat, float quellTempC, float& anteil, bool rest)
{
    if (anteil < kRestAnteil)
        return;
    float q = 0.0f, qwp = 0.0f, pHeiz = 0.0f, pQuelle = 0.0f, pEl = 0.0f, eQuelle = 0.0f, stunden = 0.0f;
    HeizEnergie(monat, quellTempC, anteil, q, qwp, pHeiz, pQuelle, pEl, eQuelle, stunden);
    // q is a mean power in kW, so multiplying by 720 gives the month's heating energy for
    // comparison with the solar heat in kWh.
    const float energie = q * kStundenProMonat;
    const float solar = m_SolarHeiz[monat];
    if (solar > kMinSolarKWh) {
        // k is the part of the month already served by earlier steps, so 1 - k equals the current
        // share.
        const float k = 1.0f - anteil;
        if (solar < energie) {
            const float verhaeltnis = solar / energie;
            anteil = anteil * (1.0f - verhaeltnis);
            m_SolarHeizGenutzt[monat] += solar;
            // The demands are mean powers, so the solar energy enters them divided by 720.
            m_HeizBedarf[monat] += solar / kStundenProMonat;
            m_HeizBedarfWP[monat] += solar / kStundenProMonat;
            m_SolarHeiz[monat] = 0.0f;
            // The powers for the covered fraction are weighted by the current share times that
            // fraction, matching the weighting in AddHeizErgebnisse.
            m_QuellLeistung[monat] += (1.0f - k) * pQuelle * verhaeltnis;
            m_HeizLeistung[monat] += (1.0f - k) * pHeiz * verhaeltnis;
            m_ElLeistung[monat] += (1.0f - k) * pEl * verhaeltnis;
            if (rest) {
                // The results are computed again for the reduced share before the rest is booked.
                HeizEnergie(monat, quellTempC, anteil, q, qwp, pHeiz, pQuelle, pEl, eQuelle, stunden);
                AddHeizErgebnisse(monat, anteil, q, qwp, pHeiz, pQuelle, pEl, eQuelle, stunden);
                anteil = 0.0f;
            }
        } else {
            // Solar heat covers the whole remaining load; any unused solar heat stays for later
            // stages.
            m_SolarHeizGenutzt[monat] += energie;
            m_SolarHeiz[monat] -= energie;
            m_HeizBedarf[monat] += q;
            m_HeizBedarfWP[monat] += qwp;
            // The powers booked so far were weighted by k, the part already served. Dividing by k
            // raises them to full weight: 2 kW booked at k = 0.4 gives 5 kW. At k of 0.01 or less,
            // this step's own powers are taken, so no division by a value near zero occurs.
            if (k > 0.01f) {
                m_QuellLeistung[monat] /= k;
                m_HeizLeistung[monat] /= k;
                m_ElLeistung[monat] /= k;
            } else {
                m_QuellLeistung[monat] = pQuelle;
                m_HeizLeistung[monat] = pHeiz;
                m_ElLeistung[monat] = pEl;
            }
            anteil = 0.0f;
        }
    } else if (rest) {
        AddHeizErgebnisse(monat, anteil, q, qwp, pHeiz, pQuelle, pEl, eQuelle, stunden);
        anteil = 0.0f;
    }
    TeileQuellEnergie(monat);
}

int CAuswertManager::ErdreichSchritt(int monat, int vorMonat, float quellTempC, float& wwAnteil,
                                     float& heizAnteil)
{
    (void)vorMonat;
    // The two sources' solar ground gains are pooled for this step.
    float gewinn = m_SolarErdreich1[monat] + m_SolarErdreich2[monat];
    bool nutzbar = gewinn >= kMinSolarKWh;
    // The feed must lie at least 3 K above the brine. Example: brine 2 °C and feed 4 °C is below 5
    // °C and fails.
    if (nutzbar && m_SolarErdreichTemp[monat] < quellTempC + kMinEinspeiseAbstandK) {
        // With optimisation, the feed is lifted and the month is flagged (months 5 to 7 on the
        // 0-based index), with nothing booked. The return of 0 makes SolarStufe repeat the step.
        if (m_bSolarOptimierung) {
            m_nSolarOptStatus = 1;
            m_SolarErdreichTemp[monat] = quellTempC + kAngehobenerAbstandK;
            if (monat == 5)
                m_bJuniAngehoben = 1;
            else if (monat == 6)
                m_bJuliAngehoben = 1;
            else if (monat == 7)
                m_bAugustAngehoben = 1;
            return 0;
        }
        // Without optimisation, the gain is dropped for this month, after an optional message
        // naming the month.
        if (optionGesetzt(kOptionWarnSTuSolar)) {
            CKVXString text;
            text.Format(5818u, LadeText(getMonatAbkIDS(static_cast<unsigned short>(monat))),
                        static_cast<double>(kMinEinspeiseAbstandK));
            MsgBoxCaptionID(text, kProgrammName, platform::msg::IconInformation);
        }
        m_SolarErdreich1[monat] = 0.0f;
        m_SolarErdreich2[monat] = 0.0f;
        nutzbar = false;
        gewinn = 0.0f;
    }

    // The remaining shares are computed with the heat pump drawing from the feed temperature.
    const float einspeiseTempC = m_SolarErdreichTemp[monat];
    CWawaDaten daten;
    bool mitWW = false;
    float nWW = 0.0f;
    if (wwAnteil > kRestAnteil) {
        daten.QuellenTemp = einspeiseTempC;
        WarmwasserEnergie(monat, wwAnteil, daten);
        nWW = daten.QuellEnergie;
        mitWW = true;
    }
    bool mitHeiz = false;
    float q = 0.0f, qwp = 0.0f, pHeiz = 0.0f, pQuelle = 0.0f, pEl = 0.0f, eQuelle = 0.0f, stunden = 0.0f;
    float nHeiz = 0.0f;
    if (heizAnteil > kRestAnteil) {
        HeizEnergie(monat, einspeiseTempC, heizAnteil, q, qwp, pHeiz, pQuelle, pEl, eQuelle, stunden);
        nHeiz = eQuelle;
        mitHeiz = true;
    }

    // The demand is the source energy that the heat pump would draw for both shares.
    const float bedarf = nWW + nHeiz;
    // A gain smaller than the demand covers the fraction gain / demand. For 200 kWh against 800
    // kWh, a quarter of each result is booked, each share shrinks by 25 %, and the gain is used
    // up.
    if (nutzbar && bedarf > gewinn) {
        const float verhaeltnis = gewinn / bedarf;
        if (mitWW) {
            wwAnteil = wwAnteil * (1.0f - verhaeltnis);
            m_WWEnergie[monat] += daten.WWEnergieGesamt * verhaeltnis;
            m_WWStrom[monat] += daten.ElEnergie * verhaeltnis;
            m_WWZusatz[monat] += daten.RestEnergie * verhaeltnis;
            m_WWLaufzeit[monat] += daten.Laufzeit * verhaeltnis;
        }
        if (mitHeiz) {
            // The powers were computed for the share before the reduction, so that share, r0,
            // weights them.
            const float r0 = heizAnteil;
            heizAnteil = heizAnteil * (1.0f - verhaeltnis);
            m_HeizBedarf[monat] += q * verhaeltnis;
            m_HeizBedarfWP[monat] += qwp * verhaeltnis;
            m_HeizLaufzeit[monat] += stunden * verhaeltnis;
            m_HeizStrom[monat] += pEl * stunden * verhaeltnis;
            m_QuellLeistung[monat] += pQuelle * r0 * verhaeltnis;
            m_HeizLeistung[monat] += pHeiz * r0 * verhaeltnis;
            m_ElLeistung[monat] += pEl * r0 * verhaeltnis;
        }
        m_SolarErdreich1[monat] = 0.0f;
        m_SolarErdreich2[monat] = 0.0f;
        m_SolarWPGenutzt[monat] = gewinn;
    } else if (nutzbar) {
        if (mitWW) {
            m_WWEnergie[monat] += daten.WWEnergieGesamt;
            m_WWStrom[monat] += daten.ElEnergie;
            m_WWZusatz[monat] += daten.RestEnergie;
            m_WWLaufzeit[monat] += daten.Laufzeit;
            wwAnteil = 0.0f;
        }
        if (mitHeiz) {
            m_HeizBedarf[monat] += q;
            m_HeizBedarfWP[monat] += qwp;
            m_HeizLaufzeit[monat] += stunden;
            m_HeizStrom[monat] += pEl * stunden;
            m_QuellLeistung[monat] += pQuelle * heizAnteil;
            m_HeizLeistung[monat] += pHeiz * heizAnteil;
            m_ElLeistung[monat] += pEl * heizAnteil;
            heizAnteil = 0.0f;
        }
        m_SolarErdreich1[monat] = (gewinn - bedarf) * m_fAnteil1;
        m_SolarErdreich2[monat] = (gewinn - bedarf) * m_fAnteil2;
        m_SolarWPGenutzt[monat] = bedarf;
    }
    TeileQuellEnergie(monat);
    // 1 is also returned when the gain was dropped; in that case nothing was booked and the shares
    // are unchanged.
    return 1;
}

// Each ground source is weighted by its volume flow. A first source that is not a ground source
// weighs 1; a missing or non-ground second source weighs 0. Example: flows 2 and 1 with brine 0
// and −3 °C give −1 °C.
float CAuswertManager::MischeSoleTemp(float sole1C, float sole2C) const
{
    float gewicht1 = 1.0f;
    float gewicht2 = 0.0f;
    if (m_pWQuelle1->IstErdreichQuelle())
        gewicht1 = static_cast<float>(AlsZahl(m_pWQuelle1->get(idVolStrom)));
    if (m_pWQuelle2 && m_pWQuelle2->IstErdreichQuelle())
        gewicht2 = static_cast<float>(AlsZahl(m_pWQuelle2->get(idVolStrom)));
    const float summe = gewicht1 + gewicht2;
    // The brine flows weigh the two sources' brine; flows that add up to
    // nothing leave no mixing rule.
    if (!(summe > 0.0f) || !std::isfinite(summe))
        ThrowFehler(3105, u"CAuswertManager::QuellenTemperaturen");
    return (sole1C * gewicht1 + sole2C * gewicht2) / summe;
}

// The loss applies only to a water source with an intermediate exchanger. The heat pump's
// idZKWTverlust value is saturated to unsigned before use.
float CAuswertManager::ZwischenkreisVerlust() const
{
    if (m_pWQuelle1->IstWasserQuelle() && AlsZahl(m_pWQuelle1->get(idZwkWt)) != 0.0)
        return static_cast<float>(GesaettigtUInt(AlsZahl(m_pWPumpe->get(idZKWTverlust))));
    return 0.0f;
}

// Computes the same mixed brine as QuellenTemperaturen for given source temperatures, but without
// the limit checks and without storing anything.
float CAuswertManager::GewichteteSoleTemp(int monat, float quellTemp1C, float quellTemp2C, float leistungKW)
{
    const float deltaTK = projektZahl(m_pProjekt, idTempDiffVerdampf2);
    const bool direkt = WPumpe(u"CAuswertManager::GewichteteSoleTemp").IstDirektVerdampferWP();
    float sole1C = 0.0f;
    m_pWQuelle1->SoleTemperatur(monat, quellTemp1C, leistungKW, deltaTK, direkt, sole1C);
    float sole2C = 0.0f;
    if (m_pWQuelle2)
        m_pWQuelle2->SoleTemperatur(monat, quellTemp2C, leistungKW, deltaTK, direkt, sole2C);
    return MischeSoleTemp(sole1C - ZwischenkreisVerlust(), sole2C);
}

void CAuswertManager::QuellenTemperaturen(int monat)
{
    const float deltaTK = projektZahl(m_pProjekt, idTempDiffVerdampf2);
    // The month's booked source power drives both the loaded source temperature and the brine
    // temperature.
    const float leistungKW = m_QuellLeistung[monat];
    float temp1C = 0.0f;
    BelasteteQuellTemp(*m_pWQuelle1, monat, m_HeizQuellEnergie1, m_WWQuellEnergie1, m_QuellTempU1,
                       m_SolarErdreich1, m_QuellTemp1, deltaTK, leistungKW, temp1C);
    // Without a second source, 0 is stored for it.
    m_QuellTemp1[monat] = temp1C;
    float temp2C = 0.0f;
    if (m_pWQuelle2)
        BelasteteQuellTemp(*m_pWQuelle2, monat, m_HeizQuellEnergie2, m_WWQuellEnergie2, m_QuellTempU2,
                           m_SolarErdreich2, m_QuellTemp2, deltaTK, leistungKW, temp2C);
    m_QuellTemp2[monat] = temp2C;

    const bool erdreich1 = m_pWQuelle1->IstErdreichQuelle();
    const bool erdreich2 = m_pWQuelle2 && m_pWQuelle2->IstErdreichQuelle();
    // Only ground sources are held to the −8 °C limit.
    if ((erdreich1 && temp1C < kMinErdTempC) || (erdreich2 && temp2C < kMinErdTempC))
        zuKalt(3352, 3361, kMinErdTempC);

    const bool direkt = WPumpe(u"CAuswertManager::QuellenTemperaturen").IstDirektVerdampferWP();
    float sole1C = 0.0f;
    m_pWQuelle1->SoleTemperatur(monat, temp1C, leistungKW, deltaTK, direkt, sole1C);
    float sole2C = 0.0f;
    if (m_pWQuelle2)
        m_pWQuelle2->SoleTemperatur(monat, temp2C, leistungKW, deltaTK, direkt, sole2C);
    if ((erdreich1 && sole1C < kMinSoleTempC) || (erdreich2 && sole2C < kMinSoleTempC))
        zuKalt(3407, 3362, kMinSoleTempC);
    // The intermediate-circuit loss is subtracted after the brine check, so the 0 °C limit applies
    // to the water that reaches the heat pump.
    if (m_pWQuelle1->IstWasserQuelle() && AlsZahl(m_pWQuelle1->get(idZwkWt)) != 0.0) {
        sole1C -= ZwischenkreisVerlust();
        if (sole1C < kMinWasserTempC)
            zuKalt(6075, 3362, kMinWasserTempC);
    }
    // The mixed value becomes the next month's source temperature through m_SoleTemp[vorMonat].
    m_SoleTemp[monat] = MischeSoleTemp(sole1C, sole2C);
}

void CAuswertManager::WarmwasserEnergie(int monat, float anteil, CWawaDaten& daten)
{
    if (monat < 0 || monat > 11)
        ThrowFehler(3105, u"CAuswertManager::WarmwasserEnergie");
    CWPumpe2& wp = WPumpe(u"CAuswertManager::WarmwasserEnergie");
    CHaus2& haus = Haus(u"CAuswertManager::WarmwasserEnergie");
    // The maximum flow temperature follows from the previous month's brine temperature.
    daten.MaxVorlaufTemp = Ganzzahl<int>(wp.getMVT(m_SoleTemp[VorMonat(monat)]));
    bool sonderfall = false;
    if (wp.IstWWSonderModell()) {
        daten.MaxVorlaufTemp = 60;
        sonderfall = true;
    }
    if (haus.IstWWSonderfall())
        sonderfall = true;
    CKomponentenKontext projekt(m_Komponenten);
    haus.WarmwasserEnergie(monat, daten, m_fWWMenge, sonderfall, projekt);

    const bool mitWP = AlsZahl(haus.get(idWWmitWP)) == 1.0;
    const bool abluft = Ganzzahl<int>(AlsZahl(wp.get(idMedienTyp))) == kMedienAbluft;
    // This branch applies when the heat pump uses electricity for hot water, the house makes hot
    // water with the heat pump, the medium is not kind 4, and MussZugeheiztWerden holds. The run
    // is then rebuilt from the heat pump's share, and the part it cannot deliver becomes rest
    // energy.
    if (daten.ElEnergie > 0.01f && mitWP && !abluft && MussZugeheiztWerden(monat)) {
        float leistung = daten.WWEnergieGesamt / kStundenProMonat;
        float heizbedarf = 0.0f;
        CMomHeizbedarf wpTeil;
        MomentanerHeizbedarf(monat, daten.QuellenTemp, heizbedarf, wpTeil, leistung);
        leistung *= anteil;
        const float wpLeistung = wpTeil.wwLeistung * anteil;
        const float wpLeistungUnter = wpTeil.wwLeistungUnter * anteil;
        daten.RestEnergie *= anteil;
        daten.ElEnergie = 0.0f;
        daten.QuellEnergie = 0.0f;
        daten.Laufzeit = 0.0f;
        // The part of the hot-water power that the heat pump does not cover goes to rest energy
        // for the whole month.
        daten.RestEnergie += (leistung - wpLeistung) * kStundenProMonat;

        float pQuelle = 0.0f, pHeiz = 0.0f, pEl = 0.0f;
        MomentaneLeistung(monat, wpTeil.quellTempLaufC, wpTeil.vorlaufTempLaufC, pQuelle, pHeiz, pEl);
        // Run hours are energy divided by heating power; below 0.1 kW none are counted. Example:
        // 1.44 kW at 4 kW gives 0.36 × 720 = 259.2 h.
        const float t1 = pHeiz > 0.1f ? wpLeistungUnter / pHeiz * kStundenProMonat : 0.0f;
        daten.Laufzeit += t1;
        daten.QuellEnergie += t1 * pQuelle;
        daten.ElEnergie += t1 * pEl;

        // The second range uses the month's momentary flow temperature instead of a given one.
        MomentaneLeistung(monat, wpTeil.quellTempUeberC, pQuelle, pHeiz, pEl);
        const float t2 = pHeiz > 0.1f ? (wpLeistung - wpLeistungUnter) / pHeiz * kStundenProMonat : 0.0f;
        daten.Laufzeit += t2;
        daten.QuellEnergie += t2 * pQuelle;
        daten.ElEnergie += t2 * pEl;
        daten.WWEnergieGesamt = leistung * kStundenProMonat;
        return;
    }
    // Outside the reheating case, every result scales linearly with the share.
    daten.WWEnergieGesamt *= anteil;
    daten.ElEnergie *= anteil;
    daten.RestEnergie *= anteil;
    daten.QuellEnergie *= anteil;
    daten.Laufzeit *= anteil;
}

void CAuswertManager::HeizEnergie(int monat, float quellTempC, float anteil, float& heizbedarf,
                                  float& heizbedarfWP, float& heizLeistung, float& quellLeistung,
                                  float& elLeistung, float& quellEnergie, float& laufzeitH)
{
    if (monat < 0 || monat > 11)
        ThrowFehler(3105, u"CAuswertManager::HeizEnergie");
    heizbedarf = heizbedarfWP = heizLeistung = quellLeistung = elLeistung = quellEnergie = laufzeitH = 0.0f;
    CMomHeizbedarf wpTeil;
    // The month's demand is split between the two operating ranges: one below the limit with the
    // running temperatures, and one above it.
    MomentanerHeizbedarf(monat, quellTempC, heizbedarf, wpTeil, 0.0f);
    heizbedarf *= anteil;
    heizbedarfWP = wpTeil.heizbedarfWP * anteil;
    const float unter = wpTeil.heizLeistungUnter * anteil;

    float pQuelle1 = 0.0f, pHeiz1 = 0.0f, pEl1 = 0.0f;
    MomentaneLeistung(monat, wpTeil.quellTempLaufC, wpTeil.vorlaufTempLaufC, pQuelle1, pHeiz1, pEl1);
    const float hA = pHeiz1 > 0.1f ? unter / pHeiz1 * kStundenProMonat : 0.0f;
    float pQuelle2 = 0.0f, pHeiz2 = 0.0f, pEl2 = 0.0f;
    MomentaneLeistung(monat, wpTeil.quellTempUeberC, pQuelle2, pHeiz2, pEl2);
    // The second range covers the rest of the heat pump's demand.
    const float hB = pHeiz2 > 0.1f ? (heizbedarfWP - unter) / pHeiz2 * kStundenProMonat : 0.0f;

    laufzeitH = hA + hB;
    quellEnergie = hA * pQuelle1 + hB * pQuelle2;
    // The mean powers are weighted by run hours: 100 h at 6 kW and 300 h at 8 kW give 7.5 kW.
    // Under 0.1 h, the second range's powers are taken.
    if (hA + hB > 0.1f) {
        heizLeistung = (hA * pHeiz1 + hB * pHeiz2) / (hA + hB);
        quellLeistung = (hA * pQuelle1 + hB * pQuelle2) / (hA + hB);
        elLeistung = (hA * pEl1 + hB * pEl2) / (hA + hB);
    } else {
        heizLeistung = pHeiz2;
        quellLeistung = pQuelle2;
        elLeistung = pEl2;
    }
}

void CAuswertManager::MomentanerHeizbedarf(int monat, float quellTempC, float& heizbedarf, CMomHeizbedarf& wp,
                                           float wwLeistung)
{
    if (monat < 0 || monat > 11)
        ThrowFehler(3105, u"CAuswertManager::MomentanerHeizbedarf");
    CHaus2& haus = Haus(u"CAuswertManager::MomentanerHeizbedarf");
    // The house's month demand comes first; MomHeizbedarfDurchWP then derives the heat pump's
    // share of it.
    haus.MonatsHeizbedarf(monat, heizbedarf, 1);
    MomHeizbedarfDurchWP(monat, heizbedarf, WPumpe(u"CAuswertManager::MomentanerHeizbedarf"),
                         Kombi(u"CAuswertManager::MomentanerHeizbedarf"), haus,
                         Tarif(u"CAuswertManager::MomentanerHeizbedarf"), m_pProjekt, quellTempC, wwLeistung,
                         wp);
}

void CAuswertManager::MomentaneLeistung(int monat, float quellTempC, float vorlaufTempC, float& quellLeistung,
                                        float& heizLeistung, float& elLeistung)
{
    if (monat < 0 || monat > 11)
        ThrowFehler(3105, u"CAuswertManager::MomentaneLeistung");
    if (!m_pWPumpe || !m_pHaus || !m_pTarif)
        ThrowFehler(0, nullptr);
    // The design flow and return temperatures go with the running flow temperature into each of
    // the three power queries.
    const float vorlaufC = m_pHaus->GetAuslegungsVorlaufTemp(false);
    const float ruecklaufC = m_pHaus->GetAuslegungsRuecklaufTemp(false);
    const SWPHauswerte h = WPHauswerte(*m_pWPumpe, *m_pHaus, static_cast<unsigned int>(monat));
    m_pWPumpe->Leistung(wlaQuellLeistung, quellTempC, vorlaufTempC, vorlaufC, ruecklaufC, quellLeistung,
                        h.abluftVolumenstrom, h.heizLast);
    m_pWPumpe->Leistung(wlaHeizLeistung, quellTempC, vorlaufTempC, vorlaufC, ruecklaufC, heizLeistung,
                        h.abluftVolumenstrom, h.heizLast);
    m_pWPumpe->Leistung(wlaElLeistung, quellTempC, vorlaufTempC, vorlaufC, ruecklaufC, elLeistung,
                        h.abluftVolumenstrom, h.heizLast);
}

void CAuswertManager::MomentaneLeistung(int monat, float quellTempC, float& quellLeistung,
                                        float& heizLeistung, float& elLeistung)
{
    if (monat < 0 || monat > 11)
        ThrowFehler(3105, u"CAuswertManager::MomentaneLeistung");
    if (!m_pWPumpe || !m_pHaus || !m_pTarif)
        ThrowFehler(0, nullptr);
    float vorlaufC = 0.0f;
    // The flow temperature comes from the house after the tariff's blocked time, reduced by the
    // bridging factor.
    MomentaneVorlaufTemp(monat, vorlaufC, *m_pHaus, *m_pTarif);
    MomentaneLeistung(monat, quellTempC, vorlaufC, quellLeistung, heizLeistung, elLeistung);
}

void CAuswertManager::MomentaneVorlaufTemp(int monat, float& vorlaufC, CHaus2& haus, CTarif2& tarif)
{
    // The blocked time is checked before the factor is taken from it.
    PruefeSperrzeit(tarif, u"CAuswertManager::MomentaneVorlaufTemp");
    const float faktor = tarif.SperrzeitFaktor(haus.GetSperrzeitUeberbrueckung());
    haus.MomentaneVorlaufTemp(monat, faktor, vorlaufC, false);
}

bool CAuswertManager::HatErdreichEinspeisung(int von, int bis) const
{
    if (von < 0 || von > 11 || bis < 0 || bis > 11)
        ThrowFehler(3105, u"CAuswertManager::HatErdreichEinspeisung");
    // The range is inclusive, and any month with more than 0.1 kWh of gain counts. When von is
    // greater than bis, the loop is empty and the result is false.
    for (int m = von; m <= bis; ++m) {
        if (m_SolarErdreich1[m] + m_SolarErdreich2[m] > kMinSolarKWh)
            return true;
    }
    return false;
}
