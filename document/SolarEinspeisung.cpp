// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/SolarEinspeisung.h"

#include "core/Fehler.h"
#include "document/DokumentSolar.h"
#include "document/OrbentaDoc.h"
#include "model/Haus2.h"
#include "model/KomponentenHilfen.h"
#include "model/WPumpe2.h"

#include <exception>

namespace {

// The kinds of gains, 1 to 3; CSolarVersuchsDienste keeps kind n in slot n - 1 of its array, and
// SetGewinne and GetSolareGewinne check the range first.
constexpr int kArtWarmwasser = 1;
constexpr int kArtHeizung = 2;
constexpr int kArtErdreich = 3;

// A fixed order uses the same level code in all twelve months, so Zwoelf(2) gives twelve 2s.
std::vector<unsigned int> Zwoelf(std::uint16_t code)
{
    return std::vector<unsigned int>(12, code);
}

// Which order produced the codes of a month; orders whose codes coincide
// because hot water or the ground is not usable produce equal records.
int ReihenfolgeDerCodes(const std::array<std::uint16_t, 3>& codes)
{
    // Maps a month's codes back to the run index that Reihenfolge uses (0 A, 1 B, 2 C, 3 D). With
    // w = 1 and g = 3, {3, 1, 2} passes neither B's nor A's test and has codes[1] == 1, so it
    // gives D. With w = 0 and g = 0, both B and C yield {0, 2, 0}, and that maps to B.
    constexpr int kA = 0;
    constexpr int kB = 1;
    constexpr int kC = 2;
    constexpr int kD = 3;
    if (codes[0] == 1 || (codes[0] == 0 && (codes[2] == 3 || codes[2] == 0)))
        return kB;
    if (codes[0] == 2)
        return kA;
    if (codes[1] == 1 || (codes[1] == 0 && codes[2] == 2))
        return kD;
    return kC;
}

// A month without a record in the source is deleted in the target, so no earlier month's record
// survives the copy.
void KopiereMonat(const CSolareGewinne& von, CSolareGewinne& nach, std::uint16_t monat)
{
    if (von.IstTempEingetragen(monat))
        nach.SetGewinn(monat, von.GetGewinnTemp(monat), von.GetGewinnWert(monat), 1);
    else
        nach.DeleteGewinn(monat);
}

} // namespace

void KopiereSolareGewinne(const CSolareGewinne& von, CSolareGewinne& nach)
{
    for (std::uint16_t m = 0; m < 12; ++m)
        KopiereMonat(von, nach, m);
}

// The tests run in the order B, A, C, then D, and the first one that holds wins. For a = 5, b = 5,
// c = 3 and d = 4, B fails because 5 > 3, A fails too, and C returns {g, 2, w}.
std::array<std::uint16_t, 3> WaehleSolarReihenfolge(float a, float b, float c, float d, std::uint16_t w,
                                                    std::uint16_t g)
{
    if (b <= a && b <= c && b <= d)
        return {w, 2, g};
    if (a <= b && a <= c && a <= d)
        return {2, w, g};
    if (c <= a && c <= b && c <= d)
        return {g, 2, w};
    return {g, w, 2};
}

// ------------------------------------------------------------ trial copy

CSolarVersuchsDienste::CSolarVersuchsDienste(IPluginDienste& basis, const CKVXString& anlage)
    : m_basis(basis), m_anlage(anlage)
{}

// The record for a kind is created on first use, with its per-m² flag taken from that first
// record. Later calls copy into the same record and keep that flag.
void CSolarVersuchsDienste::SetGewinne(int art, const CSolareGewinne& gewinne)
{
    if (art < kArtWarmwasser || art > kArtErdreich)
        ThrowFehler(3162, u"CSolarVersuchsDienste::SetGewinne");
    auto& ziel = m_gewinne[static_cast<std::size_t>(art - 1)];
    if (!ziel)
        ziel = std::make_unique<CSolareGewinne>(gewinne.SindGewinneProQm() ? 1 : 0);
    KopiereSolareGewinne(gewinne, *ziel);
}

// This and the other overrides pass straight to the plug-ins underneath; only GetSolareGewinne
// looks at the trial's records.
bool CSolarVersuchsDienste::SolarVerfuegbar() const
{
    return m_basis.SolarVerfuegbar();
}

bool CSolarVersuchsDienste::PvVerfuegbar() const
{
    return m_basis.PvVerfuegbar();
}

bool CSolarVersuchsDienste::ErdluftGeladen() const
{
    return m_basis.ErdluftGeladen();
}

CKVXVariant CSolarVersuchsDienste::GetSolarWert(const CKVXString& anlage, unsigned int id, bool anlageSelbst)
{
    return m_basis.GetSolarWert(anlage, id, anlageSelbst);
}

void CSolarVersuchsDienste::GetSolareGewinne(const CKVXString& anlage, int art, CSolareGewinne& gewinne)
{
    // Plant names are compared as the store compares sections: without
    // regard to case.
    const bool eigene = OBTcompareNoCase(anlage, m_anlage) == 0;
    // Another plant, a kind outside 1 to 3, or a kind the trial has not set all fall through to
    // the plug-ins underneath.
    if (eigene && art >= kArtWarmwasser && art <= kArtErdreich) {
        if (const auto& versuch = m_gewinne[static_cast<std::size_t>(art - 1)]) {
            KopiereSolareGewinne(*versuch, gewinne);
            return;
        }
    }
    m_basis.GetSolareGewinne(anlage, art, gewinne);
}

void CSolarVersuchsDienste::GetKollektorErtraege(const CKVXString& anlage, unsigned int tempC,
                                                 CSolareGewinne& ertraege)
{
    m_basis.GetKollektorErtraege(anlage, tempC, ertraege);
}

float CSolarVersuchsDienste::GetErdEinspeiseTemp(const CKVXString& anlage, int monat)
{
    return m_basis.GetErdEinspeiseTemp(anlage, monat);
}

void CSolarVersuchsDienste::KorrigiereMonatsTemps(float grenzTempC, const float (&erdTempsC)[12],
                                                  const float (&luftTempsC)[12], float (&korrigiertC)[12])
{
    m_basis.KorrigiereMonatsTemps(grenzTempC, erdTempsC, luftTempsC, korrigiertC);
}

namespace {

// Throws, naming kontext, when no plug-in services are available.
IPluginDienste& Plugins(const char16_t* kontext)
{
    IPluginDienste* plugins = GetPluginDienste();
    if (!plugins)
        ThrowFehler(3105, kontext);
    return *plugins;
}

} // namespace

// m_dienste is built from the services present at this moment, before m_installiert puts it in
// place, so its basis is the previous services. The levels are saved before anything changes them.
CSolarVersuch::CSolarVersuch(COrbentaDoc& doc, const CKVXString& anlage)
    : m_doc(doc), m_dienste(Plugins(u"CSolarVersuch::CSolarVersuch"), anlage)
{
    for (int s = 1; s <= 3; ++s)
        m_alteStufen[static_cast<std::size_t>(s - 1)] = m_doc.GetHaus().GetSolarWohin(s);
    m_installiert.emplace(&m_dienste);
}

// The guard goes first, so the previous services are back before the levels are restored and the
// evaluation is reset.
CSolarVersuch::~CSolarVersuch()
{
    m_installiert.reset();
    for (int s = 1; s <= 3; ++s)
        m_doc.GetHaus().GetSolarWohinArray(s) = m_alteStufen[static_cast<std::size_t>(s - 1)];
    // The evaluation of the trial's data must not answer for the stored data.
    m_doc.ResetAuswertung();
}

// Each level needs at least twelve codes, and entries past the twelfth are ignored. A code above
// kSolarErdreich throws, and any level already assigned in this call stays assigned.
void CSolarVersuch::SetStufen(const TSolarStufen& stufen)
{
    for (int s = 1; s <= 3; ++s) {
        const std::vector<unsigned int>& codes = stufen[static_cast<std::size_t>(s - 1)];
        if (codes.size() < 12)
            ThrowFehler(3105, u"CSolarVersuch::SetStufen");
        for (std::size_t m = 0; m < 12; ++m)
            if (codes[m] > CHaus2::kSolarErdreich)
                ThrowFehler(3105, u"CSolarVersuch::SetStufen");
        std::vector<unsigned int>& ziel = m_doc.GetHaus().GetSolarWohinArray(s);
        ziel.assign(codes.begin(), codes.begin() + 12);
    }
    m_doc.ResetAuswertung();
}

// The reset makes the next evaluation read the new gains instead of a result computed from the old
// ones.
void CSolarVersuch::SetGewinne(int art, const CSolareGewinne& gewinne)
{
    m_dienste.SetGewinne(art, gewinne);
    m_doc.ResetAuswertung();
}

// ------------------------------------------------------------ one run

void SolarEinspeisungsLauf(COrbentaDoc& doc, CSolarVersuch& versuch, const CKVXString& anlage,
                           const TSolarStufen& stufen, SSolarLauf& lauf)
{
    lauf.angehoben = false;
    lauf.durchgaenge = 0;
    bool wiederholen = false;
    // wiederholen flips on each raise. The first raise sets it to true and gives a second pass; a
    // raise in that second pass sets it back to false and ends the loop. So durchgaenge is 1 or 2.
    do {
        CDokumentSolar(doc).DoSolarEinspeisung(stufen[0], stufen[1], stufen[2], &lauf.heizung,
                                               &lauf.warmwasser, &lauf.erdreich);
        // The distribution above runs first, and only then does the trial take the new levels and
        // all three records, so each pass evaluates a complete set.
        versuch.SetStufen(stufen);
        versuch.SetGewinne(kArtHeizung, lauf.heizung);
        versuch.SetGewinne(kArtWarmwasser, lauf.warmwasser);
        versuch.SetGewinne(kArtErdreich, lauf.erdreich);

        // The optimisation pass is switched on only around this one evaluation and is off again
        // before its status is read.
        doc.SetSolarOptimierung(1);
        ++lauf.durchgaenge;
        try {
            doc.GetJahresErgebnisse(lauf.ergebnisse, lauf.daten, lauf.summenKWh, 0, 0.0f);
        } catch (const std::exception&) {
            // The evaluation showed its error; the run reads what it left.
        }
        doc.SetSolarOptimierung(0);
        // Any status other than 1 ends the run with this pass's results.
        if (doc.GetSolarOptimierungsStatus() != 1)
            break;

        // The feed-in into the heat pump or ground lies below the brine:
        // raise it by the evaluation's surplus above the exchanger's loss.
        doc.DatenGeaendert();
        float ueberschussK[12] = {};
        doc.GetSolarUeberschuss(ueberschussK);
        // For a loss of 2 K and a January surplus of 1.5 K, January's ground temperature becomes
        // 3.5. Each month keeps its value, and every month gets a record.
        const unsigned int verlustK =
            UIntWert(Plugins(u"SolarEinspeisungsLauf").GetSolarWert(anlage, idSolTauschVerlustE, true));
        for (std::uint16_t m = 0; m < 12; ++m)
            lauf.erdreich.SetGewinn(m, static_cast<float>(verlustK) + ueberschussK[m],
                                    lauf.erdreich.GetGewinnWert(m), 1);
        versuch.SetGewinne(kArtErdreich, lauf.erdreich);
        lauf.angehoben = true;
        wiederholen = !wiederholen;
    } while (wiederholen);
}

// ------------------------------------------------------------ optimisation

CSolarOptimierung::CSolarOptimierung(COrbentaDoc& doc, const CKVXString& anlage)
    : m_doc(doc), m_anlage(anlage), m_versuch(doc, anlage)
{
    // Both are used directly as level codes. An unusable destination becomes 0 (none), so it drops
    // out of every order.
    m_w = UIntWert(doc.GetHaus().get(idWWmitWP)) != 0 ? 1 : 0;
    m_g = doc.GetWPumpe().IstSoleWasserWP() ? 3 : 0;
    // The trial has set no gains yet: this reads the plant's stored ones.
    Plugins(u"CSolarOptimierung").GetSolareGewinne(anlage, kArtErdreich, m_startErdreich);
}

// Index 0 here matches the a-branch of WaehleSolarReihenfolge, 1 the b-branch, and so on;
// ReihenfolgeDerCodes depends on this numbering.
std::array<std::uint16_t, 3> CSolarOptimierung::Reihenfolge(int index) const
{
    switch (index) {
    case 0:
        return {2, m_w, m_g};
    case 1:
        return {m_w, 2, m_g};
    case 2:
        return {m_g, 2, m_w};
    case 3:
        return {m_g, m_w, 2};
    default:
        ThrowFehler(3162, u"CSolarOptimierung::Reihenfolge");
    }
}

// Each run overwrites all three of the trial's gains before it evaluates. Restoring the stored
// ground gains afterwards keeps a raise from carrying over into the next order's run.
void CSolarOptimierung::Schritt(int index)
{
    const std::array<std::uint16_t, 3> codes = Reihenfolge(index);
    const TSolarStufen stufen = {Zwoelf(codes[0]), Zwoelf(codes[1]), Zwoelf(codes[2])};
    SSolarLauf& lauf = m_laeufe[static_cast<std::size_t>(index)];
    SolarEinspeisungsLauf(m_doc, m_versuch, m_anlage, stufen, lauf);
    // Only ever set, so the flag stays on once any run has raised the ground temperatures.
    if (lauf.angehoben)
        m_angehoben = true;
    m_versuch.SetGewinne(kArtErdreich, m_startErdreich);
}

int CSolarOptimierung::Auswertungen() const
{
    int anzahl = 0;
    for (const SSolarLauf& lauf : m_laeufe)
        anzahl += lauf.durchgaenge;
    return anzahl;
}

// Throws for an index outside 0 to 3 or a month outside 0 to 11.
float CSolarOptimierung::Summe(int index, int monat) const
{
    if (index < 0 || index >= kReihenfolgen || monat < 0 || monat > 11)
        ThrowFehler(3162, u"CSolarOptimierung::Summe");
    return m_laeufe[static_cast<std::size_t>(index)].summenKWh[monat];
}

// If Schritt has not been run, the totals are all 0; every comparison then ties, and each month
// gets order B.
void CSolarOptimierung::Waehle()
{
    for (std::vector<unsigned int>& stufe : m_stufen)
        stufe.assign(12, CHaus2::kSolarKeinZiel);
    for (std::uint16_t m = 0; m < 12; ++m) {
        const std::array<std::uint16_t, 3> codes =
            WaehleSolarReihenfolge(Summe(0, m), Summe(1, m), Summe(2, m), Summe(3, m), m_w, m_g);
        for (std::size_t s = 0; s < 3; ++s)
            m_stufen[s][m] = codes[s];
        // Equal codes produce equal records, so the run found for these codes supplies the month's
        // three records, even when a different order had the same codes.
        const SSolarLauf& lauf = m_laeufe[static_cast<std::size_t>(ReihenfolgeDerCodes(codes))];
        KopiereMonat(lauf.heizung, m_heizung, m);
        KopiereMonat(lauf.warmwasser, m_warmwasser, m);
        KopiereMonat(lauf.erdreich, m_erdreich, m);
    }
}
