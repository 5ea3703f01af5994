// SPDX-License-Identifier: GPL-3.0-or-later
// The summer correction after the year loop: the ground temperatures of the
// summer months follow a spline through the months around them, the brine
// temperatures are computed again from them, and the ground feed temperature
// of the spline months is checked again.
#include "engine/AuswertManager.h"

#include "core/Fehler.h"
#include "core/Numerik.h"
#include "model/Haus2.h"
#include "model/KomponentenHilfen.h"
#include "model/WQuelle2.h"

#include <vector>

namespace {

// A natural end of the spline.
constexpr double kNatuerlichesEnde = 10000.0;
constexpr int kSplinePunkte = 6;
constexpr float kMinSolarKWh = 0.1f;
constexpr float kMinEinspeiseAbstandK = 3.0f;
constexpr float kAngehobenerAbstandK = 4.0f;

// The spline through four months, at the six months from the first to the last.
std::vector<double> spline(const float (&tempsC)[12], const int (&monate)[4])
{
    std::vector<double> x;
    std::vector<double> y;
    for (int m : monate) {
        x.push_back(m);
        y.push_back(tempsC[m]);
    }
    std::vector<double> outX;
    std::vector<double> outY;
    BerechneSplineKoeff(x, y, outX, outY, kSplinePunkte - 1, kNatuerlichesEnde, kNatuerlichesEnde);
    if (outY.size() < static_cast<std::size_t>(kSplinePunkte))
        ThrowFehler(0, nullptr);
    return outY;
}

} // namespace

void CAuswertManager::KorrigiereSommerTemps(CWQuelle2* quelle, float (&tempsC)[12])
{
    if (!quelle)
        ThrowFehler(0, nullptr);
    if (quelle->IstFlachKollektor()) {
        SommerSplineKollektor(*quelle, tempsC);
        PruefeEinspeiseTemp(5);
        PruefeEinspeiseTemp(6);
    } else {
        SommerSplineSonde(*quelle, tempsC);
        PruefeEinspeiseTemp(6);
        PruefeEinspeiseTemp(7);
    }
}

void CAuswertManager::SommerSplineKollektor(CWQuelle2&, float (&tempsC)[12])
{
    const std::vector<double> werte = spline(tempsC, {3, 4, 7, 8});
    tempsC[5] = static_cast<float>(werte[2]);
    tempsC[6] = static_cast<float>(werte[3]);
    SoleNachKorrektur();
}

void CAuswertManager::SommerSplineSonde(CWQuelle2&, float (&tempsC)[12])
{
    const std::vector<double> werte = spline(tempsC, {4, 5, 8, 9});
    const bool ohneEinspeisung = !HatErdreichEinspeisung(4, 9);
    const bool ausgelegt = m_QuellenTest ? m_QuellenTest() : true;
    const float d = tempsC[6] - static_cast<float>(werte[2]);
    if (ausgelegt) {
        tempsC[6] = static_cast<float>(werte[2]);
        tempsC[7] = static_cast<float>(werte[3]);
    }
    if (ausgelegt && ohneEinspeisung) {
        tempsC[4] += d / 3.0f;
        tempsC[5] += 2.0f * d / 3.0f;
        tempsC[6] += d;
        tempsC[7] += d;
        tempsC[8] += 2.0f * d / 3.0f;
        tempsC[9] += d / 3.0f;
    }
    SoleNachKorrektur();
}

// The brine of May to October from the corrected ground temperatures. With two
// sources the brine of both is mixed by their brine flows, as in the months of
// the year loop, so the source corrected last does not stand for both.
void CAuswertManager::SoleNachKorrektur()
{
    CHaus2& haus = Haus(u"CAuswertManager::SoleNachKorrektur");
    for (int m = 4; m <= 9; ++m) {
        float heizbedarfKW = 0.0f;
        haus.MonatsHeizbedarf(m, heizbedarfKW, 1);
        float wwBedarfKWh = 0.0f;
        haus.MonatlicherWWbedarf(m, wwBedarfKWh);
        const float leistungKW = heizbedarfKW + wwBedarfKWh >= 0.1f ? m_QuellLeistung[m] : 0.0f;
        m_SoleTemp[m] = GewichteteSoleTemp(m, m_QuellTemp1[m], m_QuellTemp2[m], leistungKW);
    }
}

void CAuswertManager::PruefeEinspeiseTemp(int monat)
{
    const float soleC = m_SoleTemp[monat - 1];
    float& einspeiseC = m_SolarErdreichTemp[monat];
    const float gewinn = m_SolarErdreich1[monat] + m_SolarErdreich2[monat];
    const bool angehoben = (monat == 5 && m_bJuniAngehoben) || (monat == 6 && m_bJuliAngehoben) ||
                           (monat == 7 && m_bAugustAngehoben);
    if (angehoben) {
        if (soleC + kMinEinspeiseAbstandK > einspeiseC)
            einspeiseC = soleC + kAngehobenerAbstandK;
    } else if (m_bSolarOptimierung) {
        if (gewinn > kMinSolarKWh) {
            if (soleC + kMinEinspeiseAbstandK > einspeiseC) {
                m_nSolarOptStatus = 1;
                einspeiseC = soleC + kAngehobenerAbstandK;
            }
        } else {
            einspeiseC = soleC + kAngehobenerAbstandK;
        }
    }
}
