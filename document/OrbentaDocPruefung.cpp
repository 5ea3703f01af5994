// SPDX-License-Identifier: GPL-3.0-or-later
// The central check of the open project before every calculation and its
// parts that stay with the document: the reynolds number, the heat pump's
// medium and its maximum flow temperature.
#include "document/OrbentaDoc.h"

#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "core/Optionen.h"
#include "document/DokumentAuslegungswerte.h"
#include "document/DokumentKaelte.h"
#include "model/KomponentenHilfen.h"
#include "model/ModellHooks.h"
#include "model/WQuelle2.h"
#include "platform/os/message_service.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <vector>

namespace {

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

        CDokumentAuslegungswerte(*this).CheckVorlaufTempWP();
        CDokumentAuslegungswerte(*this).CheckSolepumpenLstg(!stumm);

        if (!stumm) {
            float quellTempC = 0.0f;
            float vorlaufC = 0.0f;
            float dimLeistungKW = 0.0f;
            float wwAnteilKW = 0.0f;
            CDokumentAuslegungswerte(*this).GetDimWerte(IntWert(quelle1.get(idQuellMediumIdx)), dimTempC,
                                                        parallel, alternativ, 1, quellTempC, vorlaufC,
                                                        dimLeistungKW, false, quelle1, wwAnteilKW, 0);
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
        const float re = CDokumentAuslegungswerte(*this).GetReynoldsZahl(erste);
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
    maxVorlaufC = std::trunc(wpumpe.getMVT(CDokumentAuslegungswerte(*this).GetDimQuellenTempWQ1()));
    if (!(normHeizlastKW > 0.0f))
        return false;
    sollVorlaufC = vomHaus ? hausVorlaufC : dimVorlaufC;
    return maxVorlaufC + 0.5f < sollVorlaufC;
}
