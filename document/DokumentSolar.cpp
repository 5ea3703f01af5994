// SPDX-License-Identifier: GPL-3.0-or-later
// The solar feed-in: how much of the solar plant's heat each destination
// (hot water, heating, the ground) takes in each month, and how much of a
// month's hot water the store can take from the collector.
#include "document/DokumentSolar.h"

#include "document/DokumentAuslegungswerte.h"
#include "document/OrbentaDoc.h"

#include "core/Fehler.h"
#include "engine/SolarOpt.h"
#include "model/KomponentenHilfen.h"
#include "model/ModellHooks.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/Transaktion.h"

#include <exception>

namespace {

constexpr float kMonatsStunden = 720.0f;

// Values of the solar plant (plug-in).
constexpr unsigned int kSolarKFlaeche = 20;
constexpr unsigned int kSolarTauschVerlust = 24;
constexpr unsigned int kSolarTauschVerlustH = 26;
constexpr unsigned int kSolarPufferVolumen = 41;
constexpr unsigned int kSolarPufferUeTemp = 42;

// What one level of a month sends where.
struct Stufe
{
    float bedarfKWh = 0.0f;
    float tempC = 0.0f;
    CSolareGewinne* gewinne = nullptr;
};

} // namespace

int CDokumentSolar::DoSolarEinspeisung(const std::vector<unsigned int>& ziel1,
                                       const std::vector<unsigned int>& ziel2,
                                       const std::vector<unsigned int>& ziel3, CSolareGewinne* heizung,
                                       CSolareGewinne* warmwasser, CSolareGewinne* erdreich)
{
    if (!m_doc.IstSolarProjekt())
        return 0;
    if (ziel1.size() < 12)
        ThrowFehler(3105, u"COrbentaDoc::DoSolarEinspeisung(P1)");
    if (ziel2.size() < 12)
        ThrowFehler(3105, u"COrbentaDoc::DoSolarEinspeisung(P2)");
    if (ziel3.size() < 12)
        ThrowFehler(3105, u"COrbentaDoc::DoSolarEinspeisung(P3)");
    try {
        IPluginDienste* plugins = GetPluginDienste();
        if (!plugins)
            ThrowFehler(3105, u"COrbentaDoc::DoSolarEinspeisung");
        CKVXString anlage;
        m_doc.GetProjektString(idSolar, anlage);
        float wwBedarfKWh[12] = {};
        m_doc.MonatlicherWWbedarf(wwBedarfKWh);
        const float sperrH = CDokumentAuslegungswerte(m_doc).GetSperrstunden();
        const bool alleTage = m_Tarif.SperrzeitAnAllenTagen();
        float solarFaktor = 1.0f;
        CKVXdatenProvider::get().getSolarDaten(m_Haus.get(idKlimaort).GetStringVal(), solarFaktor);
        const bool wwMitWP = UIntWert(m_Haus.get(idWWmitWP)) != 0;
        const unsigned int speicherL = UIntWert(m_Haus.get(idWWSpeicherVolumen));
        const unsigned int wwProTag = m_Haus.GetWWproTag();
        const float flaecheM2 = FloatWert(plugins->GetSolarWert(anlage, kSolarKFlaeche, true));
        const float verlustHeizK = FloatWert(plugins->GetSolarWert(anlage, kSolarTauschVerlustH, true));
        const unsigned int pufferL = UIntWert(plugins->GetSolarWert(anlage, kSolarPufferVolumen, true));
        const unsigned int pufferK = UIntWert(plugins->GetSolarWert(anlage, kSolarPufferUeTemp, true));
        const unsigned int gewinnIntern = UIntWert(m_Haus.get(idGewinnIntern));
        const unsigned int deckungFB = UIntWert(m_Haus.get(idDeckungFB));
        const float wwTempC = static_cast<float>(UIntWert(m_Haus.get(idWWSollTemp))) +
                              FloatWert(plugins->GetSolarWert(anlage, kSolarTauschVerlust, true));
        COrbentaErgebnisse ergebnisse;
        CAuswertDaten daten;
        float stromKWh[12] = {};
        m_doc.GetJahresErgebnisse(ergebnisse, daten, stromKWh, 0, 0.0f);
        const bool monoBiParallel = m_KombiWQuelle.IstMonoBiParallel();
        const CSolarOpt solarOpt;

        for (std::uint16_t m = 0; m < 12; ++m) {
            float gesamtKW = 0.0f;
            float wpKW = 0.0f;
            m_doc.MomentanerHeizbedarf(m, gesamtKW, false, 0.0f, nullptr);
            m_doc.MomentanerHeizbedarf(m, wpKW, true, ergebnisse.Wert(COrbentaErgebnisse::SoleTemp, m),
                                       nullptr);
            const float wpAnteil = gesamtKW > 0.0f ? wpKW / gesamtKW : 1.0f;
            const float heizBedarfKWh = (monoBiParallel ? gesamtKW : wpKW) * kMonatsStunden;
            float vorlaufC = 0.0f;
            m_doc.MomentaneVorlaufTemp(m, vorlaufC);
            // Up to the next full ten degrees above the flow plus the
            // exchanger's loss: 43.2 gives 50, 40.0 gives 50 as well.
            const float heizTempC =
                static_cast<float>((Ganzzahl<int>((vorlaufC + verlustHeizK) / 10.0f) + 1) * 10);
            const float wwKWh = monoBiParallel ? wwBedarfKWh[m] : wwBedarfKWh[m] * wpAnteil;
            const float erdTempC = plugins->GetErdEinspeiseTemp(anlage, m);
            const float speicherFaktor =
                WwSpeicherFaktorSolar(speicherL, static_cast<int>(wwProTag), flaecheM2, m, wwMitWP);

            const std::vector<unsigned int>* ziele[3] = {&ziel1, &ziel2, &ziel3};
            Stufe stufen[3];
            std::uint16_t codes[3] = {};
            for (int s = 0; s < 3; ++s) {
                const unsigned int code = (*ziele[s])[m];
                codes[s] = static_cast<std::uint16_t>(code);
                switch (code) {
                case kEinspeisZielKeins:
                    break;
                case kEinspeisZielWarmwasser:
                    stufen[s] = {wwKWh, wwTempC, warmwasser};
                    break;
                case kEinspeisZielHeizung:
                    stufen[s] = {heizBedarfKWh, heizTempC, heizung};
                    break;
                case kEinspeisZielErdreich:
                    stufen[s] = {0.0f, erdTempC, erdreich};
                    break;
                default: {
                    const char16_t* kontexte[3] = {u"COrbentaDoc::DoSolarEinspeisung1",
                                                   u"COrbentaDoc::DoSolarEinspeisung2",
                                                   u"COrbentaDoc::DoSolarEinspeisung3"};
                    ThrowFehler(3162, kontexte[s]);
                }
                }
            }

            float energie[3] = {};
            int fertig[3] = {};
            solarOpt.BerechneEinspeisung(
                codes[0], codes[1], codes[2], anlage, m, stufen[0].bedarfKWh,
                Ganzzahl<std::uint16_t>(stufen[0].tempC), speicherFaktor, pufferL, pufferK, gewinnIntern,
                deckungFB, Ganzzahl<std::uint16_t>(stufen[1].tempC), stufen[1].bedarfKWh,
                Ganzzahl<std::uint16_t>(stufen[2].tempC), stufen[2].bedarfKWh, sperrH, alleTage,
                Ganzzahl<unsigned int>(m_Haus.GetSonnenMonatsStd(m)), energie[0], energie[1], energie[2],
                fertig[0], fertig[1], fertig[2], solarFaktor);
            for (int s = 0; s < 3; ++s)
                if (stufen[s].gewinne && fertig[s] == 1)
                    stufen[s].gewinne->SetGewinn(m, stufen[s].tempC, energie[s], 1);
        }
    } catch (const std::exception&) {
        ZeigeFehler(3122, u"SolarEinspeisung");
    }
    return 0;
}

float CDokumentSolar::WwSpeicherFaktorSolar(unsigned int speicherVolumen, int wwProTag,
                                            float kollektorFlaeche, unsigned int monat, bool wwMitWP)
{
    constexpr const char16_t* kKontext = u"COrbentaDoc::WwSpeicherFaktorSolar";
    // The store's litres are shared over the collector's area.
    if (!(kollektorFlaeche > 0.1f))
        ThrowFehler(3105, kKontext);
    if (!wwMitWP || wwProTag < 1)
        return 1.0f;
    // Days of hot water the store holds: the bigger it is against the daily
    // draw, the less of the collector's heat it passes on each day.
    const float tage = static_cast<float>(speicherVolumen) / static_cast<float>(wwProTag);
    float f = 1.1f;
    if (tage > 5.0f)
        f = 0.5f;
    else if (tage > 4.0f)
        f = 0.6f;
    else if (tage > 3.0f)
        f = 0.7f;
    else if (tage > 2.0f)
        f = 0.9f;
    else if (tage > 1.5f)
        f = 1.0f;
    const float g = static_cast<float>(speicherVolumen) / kollektorFlaeche / 50.0f / f;
    float faktor = 0.0f;
    switch (monat) {
    case 0:
    case 11:
        faktor = g / 2.0f;
        break;
    case 1:
    case 10:
        faktor = g;
        break;
    case 2:
    case 9:
        faktor = 2.0f * g;
        break;
    case 3:
    case 8:
        faktor = 5.0f * g;
        break;
    case 4:
        faktor = 5.5f * g;
        break;
    case 5:
    case 6:
    case 7:
        faktor = 1.0f;
        break;
    default:
        ThrowFehler(3162, kKontext);
    }
    return faktor > 1.0f ? 1.0f : faktor;
}

void CDokumentSolar::SpeichereSolarEinspeisung(const CKVXString& anlage,
                                               const std::array<std::vector<unsigned int>, 3>& stufen,
                                               const CSolareGewinne& heizung,
                                               const CSolareGewinne& warmwasser,
                                               const CSolareGewinne& erdreich)
{
    constexpr TOrbentaDatenID kStufenIds[3] = {idSolarWohin1, idSolarWohin2, idSolarWohin3};
    std::vector<CKVXwert> alteWerte;
    std::array<std::vector<unsigned int>, 3> alteStufen;
    for (int s = 1; s <= 3; ++s) {
        alteWerte.push_back(m_Haus.get(kStufenIds[s - 1]));
        alteStufen[static_cast<std::size_t>(s - 1)] = m_Haus.GetSolarWohin(s);
    }
    IDokumentPlugins& plugins = m_doc.GetPlugins();
    // One change of the store: the plug-in's saves of each kind of gains are
    // held back and the file gets the levels and all three kinds in one
    // write, so that a failure anywhere leaves the file as it was and there
    // is nothing to write back.
    try {
        CTransaktion aenderung;
        for (int s = 1; s <= 3; ++s)
            m_Haus.SetSolarWohin(stufen[static_cast<std::size_t>(s - 1)], s, 0);
        plugins.SetSolareGewinne(anlage, CHaus2::kSolarHeizung, heizung);
        plugins.SetSolareGewinne(anlage, CHaus2::kSolarWarmwasser, warmwasser);
        plugins.SetSolareGewinne(anlage, CHaus2::kSolarErdreich, erdreich);
        CKVXdatenProvider::get().persist();
        aenderung.Commit();
    } catch (const std::exception&) {
        // The change has ended: taken back, or put back by its failed write.
        for (int s = 1; s <= 3; ++s) {
            m_Haus.get(kStufenIds[s - 1]) = alteWerte[static_cast<std::size_t>(s - 1)];
            m_Haus.GetSolarWohinArray(s) = alteStufen[static_cast<std::size_t>(s - 1)];
        }
        try {
            // The plant in the plug-in reads its gains from the store again.
            plugins.InitSolarAnlage(anlage);
        } catch (const std::exception&) {
            // Shown by the plug-in.
        }
        m_doc.DatenGeaendert();
        // The caller reports what it was doing; a failed write goes on as
        // itself, whose message is out.
        throw;
    }
    m_doc.DatenGeaendert();
}
