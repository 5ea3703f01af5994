// SPDX-License-Identifier: GPL-3.0-or-later
// Taking a dimensioning result or a chosen heat pump into the project, and the
// hot-water reheating limit that goes with the heat pump.
#include "document/DokumentDimensionierung.h"

#include "core/Fehler.h"
#include "core/UpdateHinweise.h"
#include "document/DokumentAuslegungswerte.h"
#include "document/DokumentPv.h"
#include "document/OrbentaDoc.h"
#include "model/KomponentenHilfen.h"
#include "model/MedienTyp.h"
#include "model/ModellHooks.h"
#include "model/WQBerechnung.h"
#include "model/WQuelle2.h"
#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"
#include "shared/values/GlobMeldung.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <vector>

namespace {

// Heat-pump media (value 388).
constexpr int kMediumLuft = Zahl(TMedienTyp::Luft);
constexpr int kMediumWasser = Zahl(TMedienTyp::Wasser);
// A probe of this kind (value 318) runs 2 K colder at the evaporator.
constexpr int kSondenartKoaxial = 1;
constexpr float kSondenZuschlagK = 2.0f;
// Defaults of the heat pump's intermediate circuit: temperature loss (K) and
// its pump (W) when the heat pump names none.
constexpr float kStandardZKWTverlustK = 3.0f;
constexpr unsigned int kStandardZKWTpumpeW = 50;
// Operating modes (value 283) in which an air heat pump alone meets the norm
// outdoor temperature: monovalent and mono-energetic parallel.
constexpr int kBetrWeiseMonovalent = 0;
constexpr int kBetrWeiseParallel = 2;
// Rating flow temperature of the source power handed to the heat source (°C).
constexpr float kRatingVorlaufC = 35.0f;
// Heating-surface type (value 248) with a fixed minimum return temperature.
constexpr int kHPSFussboden = 2;
constexpr unsigned int kMRUFussboden = 35;

} // namespace

// ------------------------------------------------------- reheating limit

unsigned int CDokumentDimensionierung::GetWawaNachheizTemp(int speicherTyp, int, int verlust)
{
    // The storage type does not change the limit; it is taken for the
    // callers that hand the house's own.
    (void)speicherTyp;
    if (!m_doc.HatHaus() || !m_doc.HatWPumpe())
        return 0;
    const int medium = IntWert(m_WPumpe.get(idMedienTyp));
    if (!AlsMedienTyp(medium))
        ThrowFehler(3162, u"GetWawaNachheizTemp");
    float quellTempC = 0.0f;
    if (medium == kMediumLuft) {
        // The air heat pump must reach the temperature in the coldest month.
        float tempsC[12] = {};
        m_doc.GetKlimaMonatsTemps(tempsC);
        quellTempC = std::numeric_limits<float>::max();
        for (const float t : tempsC)
            quellTempC = std::min(quellTempC, t);
    } else {
        quellTempC = CDokumentAuslegungswerte(m_doc).GetDimQuellenTempWQ1();
    }
    const int maxVorlaufC = Ganzzahl<int>(m_WPumpe.getMVT(quellTempC));
    const int verlustK = verlust < 0 ? static_cast<int>(std::min<unsigned int>(
                                           UIntWert(m_Haus.get(idWWTVerluste)),
                                           static_cast<unsigned int>(std::numeric_limits<int>::max())))
                                     : verlust;
    // A loss above the heat pump's reach leaves no temperature it can hold.
    return maxVorlaufC > verlustK ? static_cast<unsigned int>(maxVorlaufC - verlustK) : 0u;
}

// ------------------------------------------------ taking over a heat pump

void CDokumentDimensionierung::BroadcastWPDimDaten(const CKVXString& name, unsigned int anzahl, int art,
                                                   int sondenart, bool speichern)
{
    if (!m_doc.IstDimensionierungAktiv())
        ThrowFehler(3219, u"COrbentaDoc::BroadcastWPDimDaten");
    // The heat pump, its count and the values they give the project are one
    // write; a write that fails leaves the project as the file holds it, or a
    // later save of the project would store the heat pump unasked.
    constexpr TOrbentaDatenID kWerte[] = {idWPumpe,  idAnzahlWP,    idTempDiffVerdampf2, idTempDiffVerfluess2,
                                          idZKWTV2,  idLeistungSP2, idLeistungHUP2,      idLeistHUPk,
                                          idLaufHUPk};
    std::vector<CKVXwert> vorher;
    for (const TOrbentaDatenID id : kWerte)
        vorher.push_back(m_Projekt.get(id));
    const unsigned int alteAnzahl = m_WPumpe.GetAnzahl();
    try {
        UebernimmWPDimDaten(name, anzahl, art, sondenart, speichern);
    } catch (...) {
        if (speichern) {
            for (std::size_t i = 0; i < vorher.size(); ++i)
                m_Projekt.get(kWerte[i]) = vorher[i];
            // While a failed write is handled nothing more is told: the heat
            // pump keeps what it was filled with when its record cannot be read.
            try {
                const CKVXString alterName = vorher.front().GetStringVal();
                if (!alterName.m_str.empty())
                    CKVXdatenProvider::get().fill(m_WPumpe, alterName);
                m_WPumpe.SetAnzahl(alteAnzahl);
                m_doc.GetFenster().UpdateAllViews(UpdateHinweis::kWPumpe);
                m_doc.GetFenster().UpdateAllViews(UpdateHinweis::kAnzahlWP);
            } catch (const std::exception&) {
            }
            m_doc.DatenGeaendert();
        }
        throw;
    }
}

void CDokumentDimensionierung::UebernimmWPDimDaten(const CKVXString& name, unsigned int anzahl, int art,
                                                   int sondenart, bool speichern)
{
    m_doc.DatenGeaendert();
    if (!m_doc.SetProjektDaten(idWPumpe, name, false))
        ThrowFehler(3108, name.m_str.c_str());
    if (!m_doc.SetProjektDaten2(idAnzahlWP, anzahl, false))
        ThrowFehler(3387, name.m_str.c_str());

    float verdampfK = FloatWert(m_WPumpe.get(idTempDiffVerdampf));
    if (art == kArtSonde && sondenart == kSondenartKoaxial)
        verdampfK += kSondenZuschlagK;
    m_Projekt.set(idTempDiffVerdampf2, CKVXVariant(verdampfK), 0);
    m_Projekt.set(idTempDiffVerfluess2, CKVXVariant(FloatWert(m_WPumpe.get(idTempDiffVerfluess))), 0);
    float zkwtK = FloatWert(m_WPumpe.get(idZKWTverlust));
    if (zkwtK == 0.0f)
        zkwtK = kStandardZKWTverlustK;
    m_Projekt.set(idZKWTV2, CKVXVariant(zkwtK), 0);

    // The intermediate circuit's pump runs only between a water/water heat
    // pump and a source behind an intermediate exchanger.
    unsigned int zwischenPumpeW = 0;
    CWQuelle2* erste = m_doc.HatWQuelle() ? m_KombiWQuelle.GetErsteWQuelle() : nullptr;
    if (erste && AlsZahl(erste->get(idZwkWt)) != 0.0 && IntWert(m_WPumpe.get(idMedienTyp)) == kMediumWasser) {
        zwischenPumpeW = UIntWert(m_WPumpe.get(idZKWTpumpe));
        if (zwischenPumpeW == 0)
            zwischenPumpeW = kStandardZKWTpumpeW;
    }
    const unsigned int solePumpeW = anzahl * (UIntWert(m_WPumpe.get(idLeistungSP)) + zwischenPumpeW);
    m_Projekt.set(idLeistungSP2, CKVXVariant(solePumpeW), 0);
    const unsigned int umwaelzPumpeW = anzahl * UIntWert(m_WPumpe.get(idLeistungUP));
    m_Projekt.set(idLeistungHUP2, CKVXVariant(umwaelzPumpeW), 0);
    m_Projekt.set(idLeistHUPk, CKVXVariant(umwaelzPumpeW), 0);
    m_Projekt.set(idLaufHUPk, CKVXVariant(UIntWert(m_Projekt.get(idLaufzeitHUP))), 0);

    if (IntWert(m_Haus.get(idWWmitWP)) == 1 &&
        GetWawaNachheizTemp(-1, 0, -1) < UIntWert(m_Haus.get(idWWSollTemp)))
        MsgBoxTextID(3441, kProgrammName, platform::msg::IconInformation);

    if (speichern)
        m_Projekt.SaveDaten();
    m_doc.GetFenster().UpdateAllViews(UpdateHinweis::kWPumpe);
    m_doc.GetFenster().UpdateAllViews(UpdateHinweis::kAnzahlWP);
}

void CDokumentDimensionierung::BroadcastDimDaten(float heizbedarfKW, const CKVXString& name,
                                                 unsigned int anzahl, int art, unsigned int sondenTiefeM,
                                                 unsigned int sondenAnzahl, float aussenDurchmesserMM,
                                                 float flaecheM2, float rohrLaengeM, int betrWeise,
                                                 int dimPunktTempC, int tvtC, int, int sondenart,
                                                 bool speichern)
{
    constexpr const char16_t* kKontext = u"COrbentaDoc::BroadcastDimDaten";
    if (!m_doc.IstDimensionierungAktiv())
        ThrowFehler(3219, kKontext);
    BroadcastWPDimDaten(name, anzahl, art, sondenart, speichern);

    // Water sources need more pump work for the well than brine circuits.
    m_Projekt.set(idVPF, CKVXVariant(art == kArtWasser ? 1.14f : 1.075f), 0);
    if (AlsZahl(m_WPumpe.get(idAVE)) != 0.0) {
        // The heat pump defrosts by itself: no defrost electricity to compute.
        m_Projekt.set(idStromAbtauen, CKVXVariant(0u), 0);
        m_Projekt.set(idBerechAT, CKVXVariant(false), 0);
    }
    const float soleVolStromM3h = FloatWert(m_WPumpe.get(idVolStromSole)) * static_cast<float>(anzahl);

    float quellTempC = 0.0f;
    switch (art) {
    case kArtLuft:
        quellTempC = 2.0f;
        break;
    case kArtWasser:
        quellTempC = 10.0f;
        break;
    case kArtAbluft:
        quellTempC = FloatWert(m_Haus.get(idMittlRaumTemp));
        break;
    default:
        if (art < 0 || art > kArtErdreich6)
            ThrowFehler(3162, kKontext);
        break;
    }
    float quellenLeistungKW = 0.0f;
    m_WPumpe.Leistung(wlaQuellLeistung, quellTempC, kRatingVorlaufC, FloatWert(m_Haus.get(idHeizVorlauf)),
                      FloatWert(m_Haus.get(idHeizRuecklauf)), quellenLeistungKW,
                      m_Haus.GetAbluftVolumenstrom(), heizbedarfKW);

    const unsigned int mru =
        IntWert(m_Haus.get(idHPS)) == kHPSFussboden ? kMRUFussboden : CHaus2::GetStandardMRU();
    m_Haus.set(idMRU, CKVXVariant(mru), speichern ? 1 : 0);
    m_Projekt.set(idTVT, CKVXVariant(tvtC), 0);
    if (speichern)
        m_Projekt.SaveDaten();

    m_KombiWQuelle.SetDimDaten(m_doc, art, sondenTiefeM, sondenAnzahl, aussenDurchmesserMM, flaecheM2,
                               rohrLaengeM, betrWeise, dimPunktTempC,
                               FloatWert(m_Projekt.get(idTempDiffVerdampf2)), quellenLeistungKW,
                               soleVolStromM3h, IntWert(m_WPumpe.get(idMedienTyp)), sondenart, speichern);
    if (m_doc.GetPlugins().PvVerfuegbar() && m_doc.IstPvProjekt())
        CDokumentPv(m_doc).BerechnePvDaten(true, true, CKVXString(), false);
    m_doc.GetFenster().UpdateAllViews(UpdateHinweis::kWQuelle);
}

// --------------------------------------------------- switching heat pumps

bool CDokumentDimensionierung::WechsleWPumpe(const CKVXString& name, unsigned int anzahl)
{
    if (name.m_str.empty() || anzahl == 0)
        return false;
    bool erfolg = false;
    try {
        if (!m_doc.HatWQuelle() || !m_doc.HatHaus())
            return false;
        CWQuelle2& erste = *m_KombiWQuelle.GetErsteWQuelle();
        CWPumpe2 wp;
        CKVXdatenProvider::get().fill(wp, name);
        // A second source (of an earlier project) must take the heat pump as
        // well, or the project's check would refuse it afterwards. A refusal
        // says why; the project keeps its heat pump.
        const int art1 = IntWert(erste.get(idQuellMediumIdx));
        const int art2 = m_KombiWQuelle.HatZweiteWQuelle()
                             ? IntWert(m_KombiWQuelle.GetZweiteWQuelle()->get(idQuellMediumIdx))
                             : -2;
        if (!wp.PasstZuQuellenMedium(art1, art2)) {
            const CKVXString grund = wp.WarumNichtPassend(art1, art2);
            if (!grund.m_str.empty())
                MsgBoxCaptionID(grund, kProgrammName, platform::msg::IconInformation);
            return false;
        }
        if (IntWert(wp.get(idMedienTyp)) == kMediumLuft) {
            const int minLuftC = IntWert(wp.get(idMinLuftTemp));
            const int betrWeise = IntWert(erste.get(idBetrWeiseIdx));
            const bool alleinBisNAT = betrWeise == kBetrWeiseMonovalent || betrWeise == kBetrWeiseParallel;
            if (minLuftC > IntWert(erste.get(idDimPunktTemp)) ||
                (alleinBisNAT && Ganzzahl<int>(AlsZahl(m_Haus.GetNormAussenTemp())) < minLuftC)) {
                MsgBoxTextID(6507, kProgrammName, platform::msg::IconInformation);
                return false;
            }
        }
        m_doc.SetDimensionierungAktiv(true);
        BroadcastWPDimDaten(name, anzahl, IntWert(erste.get(idQuellMediumIdx)),
                            IntWert(erste.get(idSondenart)), true);
        m_doc.SetDimensionierungAktiv(false);
        m_doc.UpdateProjektBearbeiten(UpdateHinweis::kWPumpe);
        erfolg = true;
    } catch (const platform::UserException&) {
    } catch (const std::exception&) {
        ZeigeFehler(0, nullptr);
    }
    m_doc.SetDimensionierungAktiv(false);
    if (erfolg)
        m_doc.GetFenster().UpdateAllViews(UpdateHinweis::kWQuelle);
    return erfolg;
}
