// SPDX-License-Identifier: GPL-3.0-or-later
// The yearly evaluation's binding, its year loop and the small operations
// around the result block.
#include "engine/AuswertManager.h"

#include "core/Fehler.h"
#include "core/Optionen.h"
#include "engine/QuellenArten.h"
#include "model/Haus2.h"
#include "model/KVXdatenProvider2.h"
#include "model/KombiWQuelle2.h"
#include "model/KomponentenHilfen.h"
#include "model/Projekt2.h"
#include "model/Tarif2.h"
#include "model/WPumpe2.h"
#include "model/WQuelle2.h"
#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"
#include "shared/store/SolarGewinne.h"

#include <algorithm>
#include <cmath>

namespace {

// The solar plant's value that holds the heat-exchanger loss (K) of the
// ground destination.
constexpr unsigned int kSolarTauscherVerlustErdreich = 28;
// Option id for the ground-temperature limit (°C) that WarneErdTemp reads; kStandardGrenzErdT, 25,
// applies when there is no options manager or the option is not set.
constexpr std::uint16_t kOptionGrenzErdT = 1302;
constexpr unsigned int kStandardGrenzErdT = 25;

// The 25 arrays of the monthly result record, in its order.
constexpr TAuswertArray kErgebnisReihenfolge[25] = {
    aaQuellLeistung,    aaHeizLeistung,   aaElLeistung, aaQuellTemp1,     aaQuellTemp2,
    aaQuellTempU1,      aaQuellTempU2,    aaSoleTemp,   aaWWEnergie,      aaWWStrom,
    aaWWZusatz,         aaWWQuellEnergie, aaWWLaufzeit, aaHeizBedarf,     aaHeizBedarfWP,
    aaHeizQuellEnergie, aaHeizLaufzeit,   aaHeizStrom,  aaSolarWWGenutzt, aaSolarHeizGenutzt,
    aaSolarErdreich1,   aaSolarErdreich2, aaReserve1,   aaReserve2,       aaSolarWPGenutzt};

// wert starts at standard, so the default also stands if GetUIntOption leaves it untouched;
// GetOption(id) is asked first, so an absent option never reaches GetUIntOption.
unsigned int optionUInt(std::uint16_t id, unsigned int standard)
{
    COptionsManager* opt = OptionenOderNull();
    if (!opt || !opt->GetOption(id))
        return standard;
    unsigned int wert = standard;
    opt->GetUIntOption(id, wert);
    return wert;
}

} // namespace

void NullMonatsWerte(float (&werte)[12])
{
    std::fill(std::begin(werte), std::end(werte), 0.0f);
}

void DatenGeaendert()
{
    MeldeDatenGeaendert();
}

// Starting from InitErgebnisse means an unbound manager reads null components and all-zero monthly
// arrays.
CAuswertManager::CAuswertManager()
{
    InitErgebnisse();
}

CAuswertManager::~CAuswertManager() = default;

// Clears bindings, shares, summer flags and every monthly array; m_nFlags, m_bInitialisiert,
// m_bAusgewertet, m_sSolarName, m_bSolarOptimierung and m_QuellenTest keep their values.
void CAuswertManager::InitErgebnisse()
{
    m_pWPumpe = nullptr;
    m_pKombiWQuelle = nullptr;
    m_pWQuelle1 = nullptr;
    m_pWQuelle2 = nullptr;
    m_pHaus = nullptr;
    m_pTarif = nullptr;
    m_pProjekt = nullptr;
    m_Komponenten = CProjektKomponenten{};
    m_fWWMenge = 0.0f;
    m_fAnteil1 = 0.0f;
    m_fAnteil2 = 0.0f;
    m_nSolarOptStatus = 0;
    m_bJuniAngehoben = 0;
    m_bJuliAngehoben = 0;
    m_bAugustAngehoben = 0;
    // Walking m_Block clears all kAnzahlAuswertArrays rows, including every named array, because
    // those members are references into m_Block and not separate storage.
    for (float(&array)[12] : m_Block)
        NullMonatsWerte(array);
}

void CAuswertManager::InitAuswertung(std::uint16_t flags, const CProjektKomponenten& komponenten,
                                     float wwMengeKWh)
{
    InitAuswertung(flags, komponenten.projekt, komponenten.kombiWQuelle, komponenten.wpumpe, komponenten.haus,
                   komponenten.tarif, komponenten.solarName, wwMengeKWh);
}

void CAuswertManager::InitAuswertung(std::uint16_t flags, CProjekt2* projekt, CKombiWQuelle2* kombiWQuelle,
                                     CWPumpe2* wpumpe, CHaus2* haus, CTarif2* tarif,
                                     const CKVXString& solarName, float wwMengeKWh)
{
    // Flags are stored and both state flags dropped before anything can throw, so a failed binding
    // leaves IstAusgewertet false and makes DoAuswertung refuse with 3101.
    m_nFlags = flags;
    m_bInitialisiert = 0;
    m_bAusgewertet = 0;
    // Zeroing here matters: the solar ground arrays below are filled with +=, so a second binding
    // would otherwise add to the first one's values.
    InitErgebnisse();
    try {
        m_pKombiWQuelle = kombiWQuelle;
        m_pWPumpe = wpumpe;
        m_pHaus = haus;
        m_pTarif = tarif;
        m_pProjekt = projekt;
        m_sSolarName = solarName;
        m_fWWMenge = wwMengeKWh;
        // Stored before the null check so that CKomponentenKontext below sees the whole bundle; a
        // missing component then throws, and the catch turns user exceptions into text 3396.
        m_Komponenten = CProjektKomponenten{projekt, kombiWQuelle, wpumpe, haus, tarif, solarName};
        if (!kombiWQuelle || !wpumpe || !haus || !tarif || !projekt)
            ThrowFehler(0, nullptr);
        CKomponentenKontext kontext(m_Komponenten);
        m_pWQuelle1 = kombiWQuelle->GetErsteWQuelle();
        // Without a second source m_pWQuelle2 stays null; later code tests it before every use.
        m_pWQuelle2 = kombiWQuelle->HatZweiteWQuelle() ? kombiWQuelle->GetZweiteWQuelle() : nullptr;
        if (!m_pWQuelle1 && !m_pWQuelle2)
            ThrowFehler(0, nullptr);

        const bool direkt = wpumpe->IstDirektVerdampferWP();
        // With one source GetQuellenAnteil gives 1 for the first and 0 for the null second; with
        // two, each share is its limit extraction power over their sum, e.g. 6 kW and 4 kW give
        // 0.6 and 0.4.
        m_fAnteil1 = GetQuellenAnteil(kombiWQuelle, m_pWQuelle1, haus, direkt);
        // Written as a negated range test so a NaN share fails too.
        if (!(m_fAnteil1 >= 0.0f && m_fAnteil1 <= 1.0f))
            ThrowFehler(3105, u"CAuswertManager::InitAuswertung1");
        m_fAnteil2 = GetQuellenAnteil(kombiWQuelle, m_pWQuelle2, haus, direkt);
        if (!(m_fAnteil2 >= 0.0f && m_fAnteil2 <= 1.0f))
            ThrowFehler(3105, u"CAuswertManager::InitAuswertung2");

        const unsigned int raumTempC = GesaettigtUInt(AlsZahl(haus->get(idMittlRaumTemp)));
        const CKVXString ort = haus->get(idKlimaort).GetStringVal();
        // The undisturbed source temperatures fill the U1 and U2 rows of the block; DoAuswertung
        // seeds the first brine temperature from them.
        UngestoerteQuellTemps(*m_pWQuelle1, m_QuellTempU1, raumTempC, ort, kontext);
        if (m_pWQuelle2)
            UngestoerteQuellTemps(*m_pWQuelle2, m_QuellTempU2, raumTempC, ort, kontext);

        // Hot-water and heating gains go straight into their block rows; the ground gain is split
        // by the source shares, e.g. 100 kWh with shares 0.6 and 0.4 gives 60 and 40.
        if (mitSolarenGewinnen()) {
            float erdreich[12] = {};
            haus->GetSolareGewinne(m_sSolarName, CHaus2::kSolarWarmwasser, m_SolarWW, false);
            haus->GetSolareGewinne(m_sSolarName, CHaus2::kSolarHeizung, m_SolarHeiz, false);
            haus->GetSolareGewinne(m_sSolarName, CHaus2::kSolarErdreich, erdreich, false);
            IPluginDienste* plugins = GetPluginDienste();
            if (!plugins)
                ThrowFehler(0, nullptr);
            CSolareGewinne gewinne(0);
            plugins->GetSolareGewinne(m_sSolarName, CHaus2::kSolarErdreich, gewinne);
            const unsigned int verlustK = GesaettigtUInt(
                AlsZahl(plugins->GetSolarWert(m_sSolarName, kSolarTauscherVerlustErdreich, true)));
            for (int m = 0; m < 12; ++m) {
                m_SolarErdreich1[m] += erdreich[m] * m_fAnteil1;
                m_SolarErdreich2[m] += erdreich[m] * m_fAnteil2;
                // The surplus temperature that GetSolarUeberschuss hands out: the month's gain
                // temperature less the heat-exchanger loss, e.g. 30 °C with a 5 K loss gives 25
                // °C.
                m_SolarErdreichTemp[m] =
                    gewinne.GetGewinnTemp(static_cast<std::uint16_t>(m)) - static_cast<float>(verlustK);
            }
        }
        // Reached only after every step succeeded; DoAuswertung checks this flag.
        m_bInitialisiert = 1;
    } catch (const platform::UserException&) {
        ThrowFehler(3396, nullptr);
    }
}

// A combination without a second source reads no extraction powers: the present source gets 1, a
// null one 0. With two sources a null quelle throws.
float CAuswertManager::GetQuellenAnteil(CKombiWQuelle2* kombiWQuelle, CWQuelle2* quelle, CHaus2* haus,
                                        bool direkt)
{
    if (!kombiWQuelle || !haus)
        ThrowFehler(0, nullptr);
    if (!kombiWQuelle->HatZweiteWQuelle())
        return quelle ? 1.0f : 0.0f;
    if (!quelle)
        ThrowFehler(0, nullptr);
    const CKVXString ort = haus->get(idKlimaort).GetStringVal();
    const float eigene = GrenzEntzugsLeistung(*quelle, ort, direkt);
    const float erste = GrenzEntzugsLeistung(*kombiWQuelle->GetErsteWQuelle(), ort, direkt);
    const float zweite = GrenzEntzugsLeistung(*kombiWQuelle->GetZweiteWQuelle(), ort, direkt);
    const float summe = erste + zweite;
    // Two sources that allow no extraction at all have no shares.
    if (!(summe > 0.0f) || !std::isfinite(summe) || !std::isfinite(eigene))
        ThrowFehler(3105, u"CAuswertManager::GetQuellenAnteil");
    return eigene / summe;
}

void CAuswertManager::DoAuswertung()
{
    if (!m_bInitialisiert)
        ThrowFehler(3101, u"CAuswertManager::DoAuswertung");
    // Dropped first, so a throw anywhere in the year leaves the evaluation invalid.
    m_bAusgewertet = 0;
    // The months ask for the climate place's temperatures and weather days
    // hundreds of times: read and parsed once for the whole year.
    const CStandortPuffer standorte;
    try {
        // July has no evaluated month before it: it starts from its own
        // brine temperature without extraction, which June's slot holds until
        // June itself is evaluated at the end of the year.
        {
            // The months ask the heat pump, the house and the tariff for
            // every temperature class: their values are read once for the year. The summer
            // correction below may run the project's central check, which
            // reads and corrects the records anew, so the buffer ends here.
            const CWPumpe2::CWertePuffer wpWerte(*m_pWPumpe);
            const CHaus2::CWertePuffer hausWerte(*m_pHaus);
            const CTarif2::CWertePuffer tarifWerte(*m_pTarif);
            // Months are zero-based: index 6 is July, 5 is June.
            m_SoleTemp[5] = GewichteteSoleTemp(6, m_QuellTempU1[6], m_QuellTempU2[6], 0.0f);
            // k from 6 to 17 gives the pairs (6,5), (7,6) … (11,10), (0,11) … (5,4), so each month
            // follows the month evaluated just before it.
            for (int k = 6; k <= 17; ++k)
                DoBerechnungen(k % 12, (k - 1) % 12);
        }
        // Marked evaluated before the summer correction and the warnings; a user exception from
        // them still clears the flag in the catch below.
        m_bAusgewertet = 1;

        // Only ground sources get the summer correction, each on its own temperature row.
        if (m_pWQuelle1->IstErdreichQuelle())
            KorrigiereSommerTemps(m_pWQuelle1, m_QuellTemp1);
        if (m_pWQuelle2 && m_pWQuelle2->IstErdreichQuelle())
            KorrigiereSommerTemps(m_pWQuelle2, m_QuellTemp2);

        // The warnings run after the correction, so they judge the corrected ground temperatures.
        if (m_pWQuelle1->IstErdreichQuelle())
            WarneErdTemp(m_QuellTemp1);
        if (m_pWQuelle2 && m_pWQuelle2->IstErdreichQuelle())
            WarneErdTemp(m_QuellTemp2);

        CHaus2& haus = Haus(u"CAuswertManager::DoAuswertung");
        const float vorlaufC = static_cast<float>(AlsZahl(haus.get(idAuslegungVorlauf)));
        const float ruecklaufC = static_cast<float>(AlsZahl(haus.get(idAuslegungRuecklauf)));
        // Fresh buffers read the records as the summer correction may have left them.
        const CWPumpe2::CWertePuffer wpWerte(*m_pWPumpe);
        const CHaus2::CWertePuffer hausWerte(haus);
        const CTarif2::CWertePuffer tarifWerte(Tarif(u"CAuswertManager::DoAuswertung"));
        // After the correction, each month's source, heating and electric power is taken again
        // from the heat pump at that month's final brine temperature and flow temperature.
        for (int m = 0; m < 12; ++m) {
            float monatsVorlaufC = 0.0f;
            MomentaneVorlaufTemp(m, monatsVorlaufC, haus, Tarif(u"CAuswertManager::DoAuswertung"));
            const SWPHauswerte h = WPHauswerte(*m_pWPumpe, haus, static_cast<unsigned int>(m));
            m_pWPumpe->Leistung(wlaQuellLeistung, m_SoleTemp[m], monatsVorlaufC, vorlaufC, ruecklaufC,
                                m_QuellLeistung[m], h.abluftVolumenstrom, h.heizLast);
            m_pWPumpe->Leistung(wlaHeizLeistung, m_SoleTemp[m], monatsVorlaufC, vorlaufC, ruecklaufC,
                                m_HeizLeistung[m], h.abluftVolumenstrom, h.heizLast);
            m_pWPumpe->Leistung(wlaElLeistung, m_SoleTemp[m], monatsVorlaufC, vorlaufC, ruecklaufC,
                                m_ElLeistung[m], h.abluftVolumenstrom, h.heizLast);
        }
        m_bAusgewertet = 1;
    } catch (const platform::UserException&) {
        m_bAusgewertet = 0;
        ThrowFehler(3397, nullptr);
    }
}

// Shows at most one message per array: the first month strictly above the limit formats text 3667
// with the limit and ends the scan; with a limit of 25, months at 24, 25 and 26 warn once, at 26.
void CAuswertManager::WarneErdTemp(const float (&tempsC)[12])
{
    const unsigned int grenzeC = optionUInt(kOptionGrenzErdT, kStandardGrenzErdT);
    for (float tempC : tempsC) {
        if (tempC > static_cast<float>(grenzeC)) {
            CKVXString text;
            text.Format(3667u, grenzeC);
            MsgBoxCaptionID(text, kProgrammName, platform::msg::IconInformation);
            return;
        }
    }
}

// A result counts only for the flags it was run with; an evaluation made with kOhneSolar does not
// answer a request without it.
bool CAuswertManager::IstAusgewertet(std::uint16_t flags) const
{
    return m_bAusgewertet != 0 && flags == m_nFlags;
}

// The results stay in the block but count as stale; warnings are re-armed only when an options
// manager exists.
void CAuswertManager::ResetAuswertung()
{
    m_bAusgewertet = 0;
    if (COptionsManager* opt = OptionenOderNull()) {
        opt->ResetWarnungen();
        opt->SetLongWert(kOptionWarnKeinHeizen, 1);
    }
}

// Record entry i takes block row kErgebnisReihenfolge[i], e.g. entry 13 takes aaHeizBedarf (row
// 15); the partial source energies, the raw solar gains and the solar ground temperatures are not
// copied.
void CAuswertManager::GetErgebnisse(TMonatsErgebnisse& ergebnisse) const
{
    for (std::size_t i = 0; i < ergebnisse.size(); ++i)
        std::copy(std::begin(m_Block[kErgebnisReihenfolge[i]]), std::end(m_Block[kErgebnisReihenfolge[i]]),
                  ergebnisse[i].begin());
}

void CAuswertManager::GetSolarUeberschuss(float (&tempsC)[12]) const
{
    std::copy(std::begin(m_SolarErdreichTemp), std::end(m_SolarErdreichTemp), std::begin(tempsC));
}

// Needs a bound house (3101 otherwise); true only when the project has solar and kOhneSolar is
// clear. The two following checks work the same way with their own flag.
bool CAuswertManager::mitSolarenGewinnen() const
{
    if (!m_pHaus)
        ThrowFehler(3101, u"CAuswertManager::mitSolarenGewinnen");
    return m_pHaus->ProjMitSolar() && (m_nFlags & kOhneSolar) == 0;
}

bool CAuswertManager::mitAbluftGewinnen() const
{
    if (!m_pHaus)
        ThrowFehler(3101, u"CAuswertManager::mitAbluftGewinnen");
    return m_pHaus->ProjMitAbluft() && (m_nFlags & kOhneAbluft) == 0;
}

bool CAuswertManager::mitKuehlGewinnen() const
{
    if (!m_pHaus)
        ThrowFehler(3101, u"CAuswertManager::mitKuehlGewinnen");
    return m_pHaus->ProjMitKuehl() && (m_nFlags & kOhneKuehl) == 0;
}

// The context argument is not used; a missing component throws through ThrowFehler(0, nullptr).
CKombiWQuelle2& CAuswertManager::Kombi(const char16_t*) const
{
    if (!m_pKombiWQuelle)
        ThrowFehler(0, nullptr);
    return *m_pKombiWQuelle;
}

CWPumpe2& CAuswertManager::WPumpe(const char16_t*) const
{
    if (!m_pWPumpe)
        ThrowFehler(0, nullptr);
    return *m_pWPumpe;
}

CHaus2& CAuswertManager::Haus(const char16_t*) const
{
    if (!m_pHaus)
        ThrowFehler(0, nullptr);
    return *m_pHaus;
}

CTarif2& CAuswertManager::Tarif(const char16_t*) const
{
    if (!m_pTarif)
        ThrowFehler(0, nullptr);
    return *m_pTarif;
}
