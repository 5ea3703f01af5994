// SPDX-License-Identifier: GPL-3.0-or-later
// The open document's design values at the design temperature, and the small
// checks of the brine flow, the flow temperature and the brine pump.
#include "document/DokumentAuslegungswerte.h"

#include "document/OrbentaDoc.h"

#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "core/Optionen.h"
#include "engine/DimRegeln.h"
#include "model/KomponentenHilfen.h"
#include "model/ModellHooks.h"
#include "model/WQuelle2.h"
#include "platform/os/message_service.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>

namespace {

constexpr std::uint16_t kOptionWarnDVundSP = 1267;

} // namespace

void CDokumentAuslegungswerte::GetDimWerte(int quellenArt, int dimTempC, bool parallel, bool alternativ,
                                           unsigned int anzahl, float& quellTempC, float& vorlaufC,
                                           float& leistungKW, bool nurVorlauf, CWQuelle2& quelle,
                                           float& wwAnteilKW, std::uint8_t flag)
{
    constexpr const char16_t* kKontext = u"COrbentaDoc::GetDimWerte";
    // A tariff that blocks the whole day leaves no hours to run in, and the
    // output is shared among the units: both would divide by zero.
    CAuswertManager::PruefeSperrzeit(m_Tarif, kKontext);
    if (anzahl == 0 && !nurVorlauf)
        ThrowFehler(3105, kKontext);

    const unsigned int wwSollC = UIntWert(m_Haus.get(idWWSollTemp));
    float wwMonateKWh[12] = {};
    m_Haus.MonatlicherWWbedarf(wwMonateKWh);
    // The demand is the same in every month; a month counts 30 days.
    const float wwTagKWh = wwMonateKWh[0] / 30.0f;

    float heizbedarfKW = 0.0f;
    m_Haus.MomentanerHeizbedarf(static_cast<float>(dimTempC), heizbedarfKW, 0);
    float heizVorlaufC = 0.0f;
    m_Haus.MomentaneVorlaufTemp(1.0f, heizbedarfKW, heizVorlaufC, 0.0f, false, false);

    const float sperrH = GetSperrstunden();
    int wwMitWP = IntWert(m_Haus.get(idWWmitWP));
    if (GetSpTyp(UIntWert(m_Haus.get(idWWSpTyp))) == 3)
        wwMitWP = 0;

    // The flow-temperature rule has one skip flag, and it is the byte flag:
    // the design values hand it to that rule, and the heat-source design test
    // sets it to leave hot water out. The house's constant-flow switch (HOK)
    // does not decide: a house without constant flow temperature, the common
    // one, gets hot water in its design flow temperature unless the byte flag
    // says otherwise.
    vorlaufC = CDimensionierung::GetDimVorlaufTemp(heizbedarfKW, sperrH, heizVorlaufC, wwTagKWh, wwSollC,
                                                   wwMitWP, flag != 0);
    if (nurVorlauf) {
        leistungKW = 0.0f;
        quellTempC = 0.0f;
        return;
    }
    leistungKW = CDimensionierung::GetDimLeistung(heizbedarfKW, sperrH, wwTagKWh, wwMitWP, wwAnteilKW) /
                 static_cast<float>(anzahl);
    quellTempC = GetDimQuellenTemp(quellenArt, parallel || alternativ, dimTempC, quelle);
}

void CDokumentAuslegungswerte::GetDimWerteWQ1(int dimTempC, float& quellTempC, float& vorlaufC,
                                              float& leistungKW, bool nurVorlauf, std::uint8_t flag)
{
    float wwAnteilKW = 0.0f;
    CWQuelle2& quelle = *m_doc.GetWQuelle(true);
    GetDimWerte(IntWert(quelle.get(idQuellMediumIdx)), dimTempC, quelle.IstMonoBiParallel(),
                quelle.IstMonoBiAlternativ(), m_WPumpe.GetAnzahl(), quellTempC, vorlaufC, leistungKW,
                nurVorlauf, quelle, wwAnteilKW, flag);
}

void CDokumentAuslegungswerte::GetDimWerteWQ1WW(int dimTempC, float& quellTempC, float& vorlaufC,
                                                float& leistungKW, float& wwAnteilKW, std::uint8_t flag)
{
    CWQuelle2& quelle = *m_doc.GetWQuelle(true);
    GetDimWerte(IntWert(quelle.get(idQuellMediumIdx)), dimTempC, quelle.IstMonoBiParallel(),
                quelle.IstMonoBiAlternativ(), m_WPumpe.GetAnzahl(), quellTempC, vorlaufC, leistungKW, false,
                quelle, wwAnteilKW, flag);
}

float CDokumentAuslegungswerte::GetDimQuellenTemp(int quellenArt, bool parallelOderAlternativ, int dimTempC,
                                                  CWQuelle2& quelle)
{
    if (m_doc.HatUserQuellTemps(true)) {
        float tempsC[12] = {};
        m_doc.GetUserQuellTemps(true, tempsC);
        return *std::min_element(std::begin(tempsC), std::end(tempsC));
    }
    // A negative kind wraps to a large unsigned one, which the rule refuses (3162).
    return CDimensionierung::GetDimQuellenTemp(
        static_cast<unsigned int>(quellenArt), parallelOderAlternativ ? 1 : 0, dimTempC,
        FloatWert(m_Haus.GetNormAussenTemp()), UIntWert(quelle.get(idWasserTemp)),
        IntWert(quelle.get(idErdluftAbs)), UIntWert(m_Haus.get(idMittlRaumTemp)),
        AlsZahl(quelle.get(idZwkWt)) != 0.0 ? 1 : 0);
}

float CDokumentAuslegungswerte::GetDimQuellenTempWQ1()
{
    if (!m_doc.HatWPumpe() || !m_doc.HatHaus() || !m_doc.HatWQuelle())
        return 0.0f;
    CWQuelle2& quelle = *m_doc.GetWQuelle(true);
    const bool mitDimPunkt = quelle.IstMonoEnergetisch() || quelle.IstBiValent();
    const int dimTempC = mitDimPunkt ? IntWert(quelle.get(idDimPunktTemp))
                                     : Ganzzahl<int>(AlsZahl(m_Haus.GetNormAussenTemp()));
    return GetDimQuellenTemp(IntWert(quelle.get(idQuellMediumIdx)), mitDimPunkt, dimTempC, quelle);
}

// ------------------------------------- brine flow, flow temperature, pumps

CDokumentAuslegungswerte::SSoleBedarf CDokumentAuslegungswerte::SoleBedarf(CWQuelle2& quelle)
{
    float quellTempC = 0.0f, vorlaufC = 0.0f, leistungKW = 0.0f;
    GetDimWerteWQ1(IntWert(quelle.get(idDimPunktTemp)), quellTempC, vorlaufC, leistungKW, false, 0);
    SSoleBedarf bedarf;
    m_WPumpe.Leistung(0, 0.0f, 35.0f, FloatWert(m_Haus.get(idAuslegungVorlauf)),
                      FloatWert(m_Haus.get(idAuslegungRuecklauf)), bedarf.quellLeistungKW,
                      m_Haus.GetAbluftVolumenstrom(), leistungKW);
    bedarf.pumpeM3h = FloatWert(m_WPumpe.get(idVolStromSole)) * static_cast<float>(m_WPumpe.GetAnzahl());
    return bedarf;
}

float CDokumentAuslegungswerte::GetMinVolStromSole(bool erste)
{
    if (!m_doc.HatWPumpe() || !m_doc.HatHaus())
        return 2.0f;
    CWQuelle2& quelle = *m_doc.GetWQuelle(erste);
    const SSoleBedarf bedarf = SoleBedarf(quelle);
    return quelle.MinVolStromSole2(FloatWert(m_Projekt.get(idTempDiffVerdampf2)), bedarf.quellLeistungKW,
                                   bedarf.pumpeM3h);
}

float CDokumentAuslegungswerte::GetMinVolStromSoleGerundet(bool erste, float dichteKgM3,
                                                           float spezWaermeKJkgK)
{
    if (!m_doc.HatWPumpe() || !m_doc.HatHaus())
        return 2.0f;
    const SSoleBedarf bedarf = SoleBedarf(*m_doc.GetWQuelle(erste));
    const float stromM3h =
        CWQuelle2::MinVolStromSole(FloatWert(m_Projekt.get(idTempDiffVerdampf2)), bedarf.quellLeistungKW,
                                   bedarf.pumpeM3h, dichteKgM3, spezWaermeKJkgK);
    if (erste)
        return stromM3h;
    // The second source carries what the first source's flow leaves, on the
    // project page's grid: cut to 0.1 m³/h and at least 0.1. Counted in
    // tenths so that 1.3 - 1.2 stays one tenth.
    const double zehntel = std::round(static_cast<double>(stromM3h) * 10.0) -
                           std::round(AlsZahl(m_doc.GetWQuelle(true)->get(idVolStrom)) * 10.0);
    return static_cast<float>(std::max(zehntel, 1.0) / 10.0);
}

float CDokumentAuslegungswerte::GetMittlereQuellenTemp(bool mitSpreizung, std::uint16_t von,
                                                       std::uint16_t bis)
{
    if (von > 11 || bis > 11)
        ThrowFehler(3105, u"COrbentaDoc::GetMittlereQuellenTemp");
    const float spreizungK = mitSpreizung ? FloatWert(m_Projekt.get(idTempDiffVerdampf2)) : 0.0f;
    float tempsC[12] = {};
    if (m_doc.HatUserQuellTemps(true)) {
        m_doc.GetUserQuellTemps(true, tempsC);
    } else {
        if (!m_doc.GetAuswertManager().IstAusgewertet(0))
            ThrowFehler(3396, u"COrbentaDoc::GetMittlereQuellenTemp");
        const TAuswertArray array =
            m_doc.HatWPumpe() && m_WPumpe.IstDirektVerdampferWP() ? aaQuellTemp1 : aaSoleTemp;
        const float(&werte)[12] = m_doc.GetAuswertManager().GetArray(array);
        std::copy(std::begin(werte), std::end(werte), std::begin(tempsC));
    }
    int ende = bis;
    if (von > bis)
        ende += 12;
    float summe = 0.0f;
    for (int m = von; m <= ende; ++m)
        summe += spreizungK / 2.0f + tempsC[m % 12];
    return summe / static_cast<float>(ende - von + 1);
}

bool CDokumentAuslegungswerte::IstVDI4650Anwendbar()
{
    if (UIntWert(m_Projekt.get(idHYA)) == 2)
        return false;
    const int medienTyp = IntWert(m_WPumpe.get(idMedienTyp));
    CWQuelle2& quelle = *m_doc.GetWQuelle(true);
    const int art = IntWert(quelle.get(idQuellMediumIdx));
    return medienTyp >= 0 && medienTyp <= 3 && art >= 0 && art <= 4 &&
           AlsZahl(quelle.get(idUserQuellTemp)) == 0.0 && AlsZahl(m_Haus.get(idNormwaermeBedarf)) >= 0.1;
}

float CDokumentAuslegungswerte::GetSperrstunden()
{
    return m_Tarif.GetSummeSperrzeit();
}

float CDokumentAuslegungswerte::GetRleistEnergie()
{
    const float h = AlsZahl(m_Projekt.get(idRlauf)) != 0.0 ? GetSperrstunden() : 0.0f;
    // Watts on 360 days, formed wide enough for every stored power: as a
    // 32-bit product 6,000,000 W would come out as -51,239,216 kWh. The
    // results carry the energy as an unsigned 32-bit number of kWh; a power
    // whose energy does not fit there is refused, never cut.
    const std::uint64_t wattTage = static_cast<std::uint64_t>(UIntWert(m_Projekt.get(idRleist))) * 360u;
    const double energieKWh = (24.0 - static_cast<double>(h)) * static_cast<double>(wattTage) / 1000.0;
    if (energieKWh > static_cast<double>(std::numeric_limits<std::uint32_t>::max()))
        ThrowFehler(3105, u"COrbentaDoc::GetRleistEnergie");
    return static_cast<float>(energieKWh);
}

float CDokumentAuslegungswerte::GetReynoldsZahl(bool erste)
{
    return m_doc.GetWQuelle(erste)->GetReynolds();
}

void CDokumentAuslegungswerte::CheckVorlaufTempWP()
{
    float vorlaufC = 0.0f;
    int vorlaufGanz = 0;
    try {
        if (m_doc.HatWQuelle() && (m_KombiWQuelle.IstMonoEnergetisch() || m_KombiWQuelle.IstBiValent()))
            return;
        if (!m_doc.HatHaus() || !m_doc.HatWPumpe())
            return;
        vorlaufC = FloatWert(m_Haus.get(idHeizVorlauf));
        vorlaufGanz = Ganzzahl<int>(vorlaufC);
        const int maxC = Ganzzahl<int>(m_WPumpe.getMVT(GetDimQuellenTempWQ1()));
        // Compared as unsigned numbers, as the stored temperatures are.
        if (static_cast<unsigned int>(vorlaufGanz) <= static_cast<unsigned int>(maxC))
            return;
    } catch (const std::exception&) {
        ThrowFehler(3113, u"COrbentaDoc::CheckVorlaufTempWP");
    }
    CKVXString text;
    text.Format(3119u, static_cast<double>(vorlaufC), vorlaufGanz);
    ThrowFehlerText(text, nullptr);
}

void CDokumentAuslegungswerte::CheckSolepumpenLstg(bool pruefen)
{
    if (!pruefen)
        return;
    try {
        COptionsManager* opt = OptionenOderNull();
        unsigned int warnen = 1;
        if (opt && opt->GetOption(kOptionWarnDVundSP))
            opt->GetUIntOption(kOptionWarnDVundSP, warnen);
        if (warnen == 0 || !m_doc.HatWPumpe() || !m_doc.HatWQuelle())
            return;
        if (!m_doc.GetWQuelle(true)->IstFlachKollektor())
            return;
        if (m_doc.HatZweiWQuellen() && !m_doc.GetWQuelle(false)->IstFlachKollektor())
            return;
        if (!m_WPumpe.IstDirektVerdampferWP())
            return;
        if (UIntWert(m_Projekt.get(idLeistungSP2)) != 0)
            MsgBoxTextID(3409, kProgrammName, platform::msg::IconInformation);
    } catch (const std::exception&) {
        ThrowFehler(3113, u"COrbentaDoc::CheckSolepumpenLstg");
    }
}
