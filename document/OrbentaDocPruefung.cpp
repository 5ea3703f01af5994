// SPDX-License-Identifier: GPL-3.0-or-later
// The central check of the open project before every calculation, the
// document's design values at the design temperature, and the small checks
// of the brine flow, the flow temperature and the brine pump.
#include "document/OrbentaDoc.h"

#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "core/Optionen.h"
#include "document/DokumentKaelte.h"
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
#include <vector>

namespace {

constexpr std::uint16_t kOptionWarnDVundSP = 1267;
// The highest temperature (°C) at which a solar plant may feed the ground.
constexpr std::uint16_t kOptionGrenzEinT = 1303;
constexpr unsigned int kGrenzEinTStandardC = 60;
// Reynolds numbers of the brine flow between which the flow is turbulent
// enough and not wastefully fast.
constexpr float kReynoldsMin = 800.0f;
constexpr float kReynoldsMax = 5000.0f;
// The heat pump may fall short of the design output by this much (kW).
constexpr float kLeistungsToleranzKW = 0.11f;

} // namespace

// ------------------------------------------------------------ central check

bool COrbentaDoc::CheckProjektDaten(int& quelleOK, bool hide, bool silent)
{
    ResetAuswertung();
    const bool warteDlg = IstWarteDlgSichtbar();
    // Warnings and design tests are silent while the wait dialog is visible;
    // the reasons that stop the check are then still shown.
    const bool stumm = silent || warteDlg;
    const bool stopMelden = !silent || warteDlg;
    quelleOK = 1;
    const CKVXString caption = GetProjektName();
    const auto stop = [this] {
        ResetAuswertung();
        return false;
    };
    try {
        if (!stumm && PruefeDatenSheet(hide, nullptr) &&
            MsgBoxTextIDCaption(3350, caption, platform::msg::ButtonsYesNo) != platform::msg::AnswerYes)
            return stop();

        // A project that names a component the data files do not hold is as
        // incomplete as one that names none.
        if (!IstProjektKomplett() || !HatHaus() || !HatWPumpe() || !HatWQuelle() || !HatTarif()) {
            if (stopMelden)
                MsgBoxTextIDCaption(3260, caption, platform::msg::IconInformation);
            return stop();
        }

        CWQuelle2& quelle1 = *GetWQuelle(true);
        const bool mono = quelle1.IstMonoEnergetisch();
        const bool bi = quelle1.IstBiValent();
        const bool parallel = quelle1.IstMonoBiParallel();
        const bool alternativ = quelle1.IstMonoBiAlternativ();
        CKVXString solar;
        GetProjektString(idSolar, solar);

        if (!m_Haus.DatenOK(mono || bi, solar, !stumm))
            return stop();
        if (!m_Haus.CheckSolarWohin(solar, IntWert(m_WPumpe.get(idMedienTyp)), -1, !stumm))
            return stop();

        const bool direkt = m_WPumpe.IstDirektVerdampferWP();
        const CKVXString klimaort = m_Haus.get(idKlimaort).GetStringVal();
        quelle1.DatenOK(direkt, klimaort, !stumm);
        if (HatZweiWQuellen())
            GetWQuelle(false)->DatenOK(direkt, klimaort, !stumm);

        const int dimTempC = mono || bi ? IntWert(quelle1.get(idDimPunktTemp))
                                        : Ganzzahl<int>(AlsZahl(m_Haus.GetNormAussenTemp()));

        if (HatZweiWQuellen()) {
            CWQuelle2& quelle2 = *GetWQuelle(false);
            if (!quelle1.IstErdreichQuelle() || !quelle2.IstErdreichQuelle()) {
                if (stopMelden)
                    MsgBoxTextIDCaption(3400, caption, platform::msg::IconInformation);
                return stop();
            }
            if (quelle2.IstMonoEnergetisch() != mono || quelle2.IstBiValent() != bi) {
                if (stopMelden)
                    MsgBoxTextIDCaption(3398, caption, platform::msg::IconInformation);
                return stop();
            }
            if ((mono || bi) && IntWert(quelle2.get(idDimPunktTemp)) != dimTempC && stopMelden) {
                MsgBoxTextIDCaption(3399, caption, platform::msg::IconInformation);
                return stop();
            }
        }

        if (!CheckWPMedium())
            return stop();

        // Feeding the ground hotter than option 1303 allows is warned of
        // once, at the first month above it; without the solar plug-in there
        // is no plant to ask.
        IPluginDienste* plugins = GetPluginDienste();
        if (!stumm && plugins && m_Haus.ProjMitSolar()) {
            unsigned int grenzeC = kGrenzEinTStandardC;
            COptionsManager* opt = OptionenOderNull();
            if (opt && opt->GetOption(kOptionGrenzEinT))
                opt->GetUIntOption(kOptionGrenzEinT, grenzeC);
            for (int m = 0; m < 12; ++m) {
                if (plugins->GetErdEinspeiseTemp(solar, m) > static_cast<float>(grenzeC)) {
                    CKVXString text;
                    text.Format(5827u, grenzeC);
                    MsgBoxCaptionID(text, kProgrammName, platform::msg::IconInformation);
                    break;
                }
            }
        }

        if (!stumm) {
            if (!CheckReynoldsZahl(true))
                return stop();
            if (m_KombiWQuelle.HatZweiteWQuelle() && !CheckReynoldsZahl(false))
                return stop();
        }

        CheckVorlaufTempWP();
        CheckSolepumpenLstg(!stumm);

        if (!stumm) {
            float quellTempC = 0.0f;
            float vorlaufC = 0.0f;
            float dimLeistungKW = 0.0f;
            float wwAnteilKW = 0.0f;
            GetDimWerte(IntWert(quelle1.get(idQuellMediumIdx)), dimTempC, parallel, alternativ, 1, quellTempC,
                        vorlaufC, dimLeistungKW, false, quelle1, wwAnteilKW, 0);
            float leistungKW = 0.0f;
            m_WPumpe.Leistung(1, quellTempC, vorlaufC, vorlaufC, FloatWert(m_Haus.get(idHeizRuecklauf)),
                              leistungKW, m_Haus.GetAbluftVolumenstrom(), dimLeistungKW);
            if (leistungKW + kLeistungsToleranzKW < dimLeistungKW) {
                CKVXString text;
                text.Format(3261u, static_cast<double>(leistungKW), static_cast<double>(dimLeistungKW));
                MsgBoxCaptionID(text, kProgrammName, platform::msg::IconInformation);
                const bool monovalent = !mono && !bi;
                MsgBoxTextID(monovalent ? 6091 : 6092, kProgrammName, platform::msg::IconInformation);
                return stop();
            }

            const int betrWeise = IntWert(quelle1.get(idBetrWeiseIdx));
            float maxVorlaufC = 0.0f;
            float sollVorlaufC = 0.0f;
            if (CheckMaxVorlaufTemp(m_WPumpe, FloatWert(m_Haus.get(idNormwaermeBedarf)),
                                    FloatWert(m_Haus.get(idHeizVorlauf)), vorlaufC,
                                    betrWeise == 0 || betrWeise == 2, maxVorlaufC, sollVorlaufC,
                                    betrWeise >= 5 && betrWeise <= 8)) {
                CKVXString text;
                text.Format(3375u, static_cast<double>(maxVorlaufC), static_cast<double>(sollVorlaufC));
                MsgBoxText(text, caption, platform::msg::IconInformation);
            }

            // The design test of each ground source with the approximate
            // extraction at the design point, each source taking its share.
            const bool mitZusatz = m_Haus.ProjMitSolar() || m_Haus.ProjMitAbluft() || m_Haus.ProjMitKuehl();
            const float ruecklaufC = FloatWert(m_Haus.get(idAuslegungRuecklauf));
            const auto teste = [&](CWQuelle2& quelle, bool korrektur) {
                float entzugKW = 0.0f;
                float entzugKWh = 0.0f;
                CDokumentKaelte(*this).CirkaKaelteLeistungen(entzugKW, entzugKWh, &m_WPumpe, vorlaufC,
                                                             ruecklaufC, vorlaufC, quellTempC, &quelle,
                                                             dimLeistungKW, korrektur, klimaort);
                const float anteil =
                    CAuswertManager::GetQuellenAnteil(&m_KombiWQuelle, &quelle, &m_Haus, direkt);
                return quelle.TesteWQuelle(-1, entzugKW * anteil, entzugKWh * anteil, direkt, klimaort, 0, 0,
                                           -1.0f, -1, -1, -1);
            };
            std::vector<CWQuelle2*> erdQuellen;
            if (quelle1.IstErdreichQuelle())
                erdQuellen.push_back(&quelle1);
            if (HatZweiWQuellen() && GetWQuelle(false)->IstErdreichQuelle())
                erdQuellen.push_back(GetWQuelle(false));
            for (CWQuelle2* quelle : erdQuellen) {
                if (teste(*quelle, false)) {
                    // The evaluation's figure is computed as well; the test
                    // has passed already.
                    if (mitZusatz) {
                        float entzugKW = 0.0f;
                        float entzugKWh = 0.0f;
                        CDokumentKaelte(*this).CirkaKaelteLeistungen(entzugKW, entzugKWh, &m_WPumpe, vorlaufC,
                                                                     ruecklaufC, vorlaufC, quellTempC, quelle,
                                                                     dimLeistungKW, true, klimaort);
                    }
                    continue;
                }
                quelleOK = 0;
                const bool mitSolar = mitZusatz && teste(*quelle, true);
                // The caption is the combined source's name without its suffix.
                CKVXString name = m_KombiWQuelle.GetName();
                const auto pos = name.m_str.find(u"_WQX");
                if (pos != std::u16string::npos && pos > 0)
                    name = CKVXString(name.m_str.substr(0, pos));
                MsgBoxTextIDCaption(mitSolar ? 3711 : 3154, name, platform::msg::IconInformation);
            }
        }
        ResetAuswertung();
        return true;
    } catch (const std::exception&) {
        // The failing step has shown its message.
        return stop();
    }
}

bool COrbentaDoc::CheckWPMedium()
{
    if (IstDimensionierungAktiv() || !HatWQuelle() || !HatWPumpe())
        return true;
    try {
        const int art1 = IntWert(GetWQuelle(true)->get(idQuellMediumIdx));
        const int art2 = HatZweiWQuellen() ? IntWert(GetWQuelle(false)->get(idQuellMediumIdx)) : -2;
        if (!m_WPumpe.PasstZuQuellenMedium(art1, art2))
            ThrowFehler(3126, nullptr);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool COrbentaDoc::CheckReynoldsZahl(bool erste)
{
    try {
        // The second source is asked for before it is fetched: fetching one
        // that is not there would raise a message of its own.
        if (!erste && !HatZweiWQuellen())
            ThrowFehler(3105, u"COrbentaDoc::CheckReynoldsZahl");
        CWQuelle2& quelle = *GetWQuelle(erste);
        if (quelle.IstQuellMedium4())
            return true;
        if (!quelle.IstErdreichQuelle())
            return true;
        if (!HatWPumpe())
            return false;
        if (m_WPumpe.IstDirektVerdampferWP())
            return true;
        const float re = GetReynoldsZahl(erste);
        if (re < kReynoldsMin)
            MsgBoxTextID(3288, kProgrammName, platform::msg::IconInformation);
        else if (re > kReynoldsMax)
            MsgBoxTextID(5685, kProgrammName, platform::msg::IconInformation);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool COrbentaDoc::CheckMaxVorlaufTemp(CWPumpe2& wpumpe, float normHeizlastKW, float hausVorlaufC,
                                      float dimVorlaufC, bool vomHaus, float& maxVorlaufC,
                                      float& sollVorlaufC, bool aus)
{
    if (aus)
        return false;
    maxVorlaufC = 0.0f;
    sollVorlaufC = 0.0f;
    maxVorlaufC = std::trunc(wpumpe.getMVT(GetDimQuellenTempWQ1()));
    if (!(normHeizlastKW > 0.0f))
        return false;
    sollVorlaufC = vomHaus ? hausVorlaufC : dimVorlaufC;
    return maxVorlaufC + 0.5f < sollVorlaufC;
}

// ------------------------------------------------------------ design values

void COrbentaDoc::GetDimWerte(int quellenArt, int dimTempC, bool parallel, bool alternativ,
                              unsigned int anzahl, float& quellTempC, float& vorlaufC, float& leistungKW,
                              bool nurVorlauf, CWQuelle2& quelle, float& wwAnteilKW, std::uint8_t flag)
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

void COrbentaDoc::GetDimWerteWQ1(int dimTempC, float& quellTempC, float& vorlaufC, float& leistungKW,
                                 bool nurVorlauf, std::uint8_t flag)
{
    float wwAnteilKW = 0.0f;
    CWQuelle2& quelle = *GetWQuelle(true);
    GetDimWerte(IntWert(quelle.get(idQuellMediumIdx)), dimTempC, quelle.IstMonoBiParallel(),
                quelle.IstMonoBiAlternativ(), m_WPumpe.GetAnzahl(), quellTempC, vorlaufC, leistungKW,
                nurVorlauf, quelle, wwAnteilKW, flag);
}

void COrbentaDoc::GetDimWerteWQ1WW(int dimTempC, float& quellTempC, float& vorlaufC, float& leistungKW,
                                   float& wwAnteilKW, std::uint8_t flag)
{
    CWQuelle2& quelle = *GetWQuelle(true);
    GetDimWerte(IntWert(quelle.get(idQuellMediumIdx)), dimTempC, quelle.IstMonoBiParallel(),
                quelle.IstMonoBiAlternativ(), m_WPumpe.GetAnzahl(), quellTempC, vorlaufC, leistungKW, false,
                quelle, wwAnteilKW, flag);
}

float COrbentaDoc::GetDimQuellenTemp(int quellenArt, bool parallelOderAlternativ, int dimTempC,
                                     CWQuelle2& quelle)
{
    if (HatUserQuellTemps(true)) {
        float tempsC[12] = {};
        GetUserQuellTemps(true, tempsC);
        return *std::min_element(std::begin(tempsC), std::end(tempsC));
    }
    // A negative kind wraps to a large unsigned one, which the rule refuses (3162).
    return CDimensionierung::GetDimQuellenTemp(
        static_cast<unsigned int>(quellenArt), parallelOderAlternativ ? 1 : 0, dimTempC,
        FloatWert(m_Haus.GetNormAussenTemp()), UIntWert(quelle.get(idWasserTemp)),
        IntWert(quelle.get(idErdluftAbs)), UIntWert(m_Haus.get(idMittlRaumTemp)),
        AlsZahl(quelle.get(idZwkWt)) != 0.0 ? 1 : 0);
}

float COrbentaDoc::GetDimQuellenTempWQ1()
{
    if (!HatWPumpe() || !HatHaus() || !HatWQuelle())
        return 0.0f;
    CWQuelle2& quelle = *GetWQuelle(true);
    const bool mitDimPunkt = quelle.IstMonoEnergetisch() || quelle.IstBiValent();
    const int dimTempC = mitDimPunkt ? IntWert(quelle.get(idDimPunktTemp))
                                     : Ganzzahl<int>(AlsZahl(m_Haus.GetNormAussenTemp()));
    return GetDimQuellenTemp(IntWert(quelle.get(idQuellMediumIdx)), mitDimPunkt, dimTempC, quelle);
}

// ------------------------------------- brine flow, flow temperature, pumps

float COrbentaDoc::GetMinVolStromSole(bool erste)
{
    if (!HatWPumpe() || !HatHaus())
        return 2.0f;
    CWQuelle2& quelle = *GetWQuelle(erste);
    float quellTempC = 0.0f, vorlaufC = 0.0f, leistungKW = 0.0f;
    GetDimWerteWQ1(IntWert(quelle.get(idDimPunktTemp)), quellTempC, vorlaufC, leistungKW, false, 0);
    float quellLeistungKW = 0.0f;
    m_WPumpe.Leistung(0, 0.0f, 35.0f, FloatWert(m_Haus.get(idAuslegungVorlauf)),
                      FloatWert(m_Haus.get(idAuslegungRuecklauf)), quellLeistungKW,
                      m_Haus.GetAbluftVolumenstrom(), leistungKW);
    const float pumpeM3h = FloatWert(m_WPumpe.get(idVolStromSole)) * static_cast<float>(m_WPumpe.GetAnzahl());
    return quelle.MinVolStromSole2(FloatWert(m_Projekt.get(idTempDiffVerdampf2)), quellLeistungKW, pumpeM3h);
}

float COrbentaDoc::GetMinVolStromSoleGerundet(bool erste, float dichteKgM3, float spezWaermeKJkgK)
{
    if (!HatWPumpe() || !HatHaus())
        return 2.0f;
    CWQuelle2& quelle = *GetWQuelle(erste);
    float quellTempC = 0.0f, vorlaufC = 0.0f, leistungKW = 0.0f;
    GetDimWerteWQ1(IntWert(quelle.get(idDimPunktTemp)), quellTempC, vorlaufC, leistungKW, false, 0);
    float quellLeistungKW = 0.0f;
    m_WPumpe.Leistung(0, 0.0f, 35.0f, FloatWert(m_Haus.get(idAuslegungVorlauf)),
                      FloatWert(m_Haus.get(idAuslegungRuecklauf)), quellLeistungKW,
                      m_Haus.GetAbluftVolumenstrom(), leistungKW);
    const float pumpeM3h = FloatWert(m_WPumpe.get(idVolStromSole)) * static_cast<float>(m_WPumpe.GetAnzahl());
    const float stromM3h = CWQuelle2::MinVolStromSole(FloatWert(m_Projekt.get(idTempDiffVerdampf2)),
                                                      quellLeistungKW, pumpeM3h, dichteKgM3, spezWaermeKJkgK);
    if (erste)
        return stromM3h;
    // The second source carries what the first source's flow leaves, on the
    // project page's grid: cut to 0.1 m³/h and at least 0.1. Counted in
    // tenths so that 1.3 - 1.2 stays one tenth.
    const double zehntel = std::round(static_cast<double>(stromM3h) * 10.0) -
                           std::round(AlsZahl(GetWQuelle(true)->get(idVolStrom)) * 10.0);
    return static_cast<float>(std::max(zehntel, 1.0) / 10.0);
}

float COrbentaDoc::GetMittlereQuellenTemp(bool mitSpreizung, std::uint16_t von, std::uint16_t bis)
{
    if (von > 11 || bis > 11)
        ThrowFehler(3105, u"COrbentaDoc::GetMittlereQuellenTemp");
    const float spreizungK = mitSpreizung ? FloatWert(m_Projekt.get(idTempDiffVerdampf2)) : 0.0f;
    float tempsC[12] = {};
    if (HatUserQuellTemps(true)) {
        GetUserQuellTemps(true, tempsC);
    } else {
        if (!m_AuswertManager.IstAusgewertet(0))
            ThrowFehler(3396, u"COrbentaDoc::GetMittlereQuellenTemp");
        const TAuswertArray array =
            HatWPumpe() && m_WPumpe.IstDirektVerdampferWP() ? aaQuellTemp1 : aaSoleTemp;
        const float(&werte)[12] = m_AuswertManager.GetArray(array);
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

bool COrbentaDoc::IstVDI4650Anwendbar()
{
    if (UIntWert(m_Projekt.get(idHYA)) == 2)
        return false;
    const int medienTyp = IntWert(m_WPumpe.get(idMedienTyp));
    CWQuelle2& quelle = *GetWQuelle(true);
    const int art = IntWert(quelle.get(idQuellMediumIdx));
    return medienTyp >= 0 && medienTyp <= 3 && art >= 0 && art <= 4 &&
           AlsZahl(quelle.get(idUserQuellTemp)) == 0.0 && AlsZahl(m_Haus.get(idNormwaermeBedarf)) >= 0.1;
}

float COrbentaDoc::GetSperrstunden()
{
    return m_Tarif.GetSummeSperrzeit();
}

float COrbentaDoc::GetRleistEnergie()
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

float COrbentaDoc::GetReynoldsZahl(bool erste)
{
    return GetWQuelle(erste)->GetReynolds();
}

void COrbentaDoc::CheckVorlaufTempWP()
{
    float vorlaufC = 0.0f;
    int vorlaufGanz = 0;
    try {
        if (HatWQuelle() && (m_KombiWQuelle.IstMonoEnergetisch() || m_KombiWQuelle.IstBiValent()))
            return;
        if (!HatHaus() || !HatWPumpe())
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

void COrbentaDoc::CheckSolepumpenLstg(bool pruefen)
{
    if (!pruefen)
        return;
    try {
        COptionsManager* opt = OptionenOderNull();
        unsigned int warnen = 1;
        if (opt && opt->GetOption(kOptionWarnDVundSP))
            opt->GetUIntOption(kOptionWarnDVundSP, warnen);
        if (warnen == 0 || !HatWPumpe() || !HatWQuelle())
            return;
        if (!GetWQuelle(true)->IstFlachKollektor())
            return;
        if (HatZweiWQuellen() && !GetWQuelle(false)->IstFlachKollektor())
            return;
        if (!m_WPumpe.IstDirektVerdampferWP())
            return;
        if (UIntWert(m_Projekt.get(idLeistungSP2)) != 0)
            MsgBoxTextID(3409, kProgrammName, platform::msg::IconInformation);
    } catch (const std::exception&) {
        ThrowFehler(3113, u"COrbentaDoc::CheckSolepumpenLstg");
    }
}
