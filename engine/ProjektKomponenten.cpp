// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/ProjektKomponenten.h"

#include "core/Fehler.h"
#include "model/Haus2.h"
#include "model/WPumpe2.h"

namespace {

// Returns the components' house, or raises text 3101 with the caller's context name when none is
// set, so every reader of the house fails the same way.
CHaus2& haus(const CProjektKomponenten& komponenten, const char16_t* kontext)
{
    if (!komponenten.haus)
        ThrowFehler(3101, kontext);
    return *komponenten.haus;
}

} // namespace

CKomponentenKontext::CKomponentenKontext(const CProjektKomponenten& komponenten,
                                         const IProjektKontext* dokument)
    : m_komponenten(komponenten), m_dokument(dokument)
{}

bool CKomponentenKontext::IstDimensionierungAktiv() const
{
    // Without a document no dimensioning counts as running; with one, the document decides.
    return m_dokument && m_dokument->IstDimensionierungAktiv();
}

float CKomponentenKontext::WPLeistungOhneKorr(float quellenTempC, float vorlaufTempC, int art)
{
    // The heat pump is checked before the house; a missing one of either raises 3101 under this
    // method's name.
    if (!m_komponenten.wpumpe)
        ThrowFehler(3101, u"CKomponentenKontext::WPLeistungOhneKorr");
    const float abluft =
        haus(m_komponenten, u"CKomponentenKontext::WPLeistungOhneKorr").GetAbluftVolumenstrom();
    float wert = 0.0f;
    // The house's exhaust-air flow goes to the pump along with the temperatures and kind; the pump
    // writes its output into wert.
    m_komponenten.wpumpe->LeistungOhneKorr(art, quellenTempC, vorlaufTempC, wert, abluft, 0.0f);
    return wert;
}

void CKomponentenKontext::GetKlimaMonatsTemps(float (&tempsC)[12])
{
    haus(m_komponenten, u"CKomponentenKontext::GetKlimaMonatsTemps").GetKlimaMonatsTemps(tempsC);
}

SWPHauswerte WPHauswerte(const CWPumpe2& wpumpe, CHaus2& haus, unsigned int monat)
{
    SWPHauswerte werte;
    // Only an inverter unit asks the house; any other returns both values at -1.
    if (!wpumpe.istInverterWP())
        return werte;
    werte.abluftVolumenstrom = haus.GetAbluftVolumenstrom();
    werte.heizLast = 0.0f;
    // heizLast is reset from -1 to 0 before the house writes the month's demand into it.
    haus.MonatsHeizbedarf(static_cast<int>(monat), werte.heizLast, 1);
    return werte;
}
