// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Kosten.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "core/NamenImText.h"
#include "core/Optionen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

// The cost item of a kind of second carrier.
std::size_t kostenPosten(int art, const char16_t* kontext)
{
    // Maps each kind of second carrier to its index in the cost list; any other kind raises 3162
    // with the caller's context.
    switch (art) {
    case zetGas:
        return 2;
    case zetOel:
        return 1;
    case zetNachtspeicher:
        return 4;
    case zetDirektElektrisch:
        return 5;
    case zetEigener:
        return 3;
    default:
        ThrowFehler(3162, kontext);
    }
}

bool mitZweitemErzeuger(int heizModus)
{
    // Modes 2, 4, 6 and 8 price their second generator from the cost list; every other mode takes
    // the electric branch of GetKostenZweiterET.
    return heizModus == 2 || heizModus == 4 || heizModus == 6 || heizModus == 8;
}

// The whole part of a cost, kept inside the range of an int; a cost that is no
// number comes from data that cannot be right.
int ganzzahl(double kosten, const char16_t* kontext)
{
    if (std::isnan(kosten))
        ThrowFehler(3105, kontext);
    // The cast truncates toward zero, so 450.9 becomes 450, and values past the int range are held
    // at its ends instead of being converted out of range.
    if (kosten >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (kosten <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(kosten);
}

// A sum of costs stays inside the range of an int as each cost does: two costs
// held at the largest int must not wrap around to a negative total.
class KostenSumme
{
public:
    KostenSumme& operator+=(int kosten)
    {
        // At most a few dozen terms of 32 bits each: 64 bits cannot overflow.
        m_summe += kosten;
        return *this;
    }
    // The clamp is applied once, at the end, so large positive and negative terms still cancel
    // exactly before the range is enforced.
    int Wert() const
    {
        return static_cast<int>(
            std::clamp<long long>(m_summe, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }

private:
    long long m_summe = 0;
};

// Adds two costs as KostenSumme does: INT_MAX plus 5 gives INT_MAX instead of wrapping around.
int summeImBereich(int a, int b)
{
    KostenSumme s;
    s += a;
    s += b;
    return s.Wert();
}

CKVXString text(unsigned int id)
{
    // Loads a text by its id for the name functions below.
    return CKVXString(id, nullptr);
}

} // namespace

int BerechneEnergieKosten(float energie, float preis, int anteil)
{
    // Infinite or NaN inputs raise 3105 before any arithmetic; anteil is a percentage, with 100
    // taking the whole energy.
    if (!std::isfinite(energie) || !std::isfinite(preis))
        ThrowFehler(3105, u"BerechneEnergieKosten");
    // Step by step in single precision, as energies and prices are kept: the
    // energy per 100, times the price, times the share, per 100. Only the half
    // for rounding is added exactly.
    const float kosten = energie / 100.0f * preis * static_cast<float>(anteil) / 100.0f;
    // Example: energy 2500, price 30 and share 60 give 25 × 30 × 60 / 100 = 450; adding 0.5 gives
    // 450.5, which is cut to 450.
    return ganzzahl(static_cast<double>(kosten) + 0.5, u"BerechneEnergieKosten");
}

int BerechneTarifKosten(int zweiTarife, float energie, float preis1, int anteil1, float preis2, int anteil2,
                        float einzelPreis)
{
    // Any non-zero flag splits the energy over prices 1 and 2 by their shares, each part rounded
    // on its own; otherwise the whole energy is priced at einzelPreis.
    if (zweiTarife)
        return summeImBereich(BerechneEnergieKosten(energie, preis1, anteil1),
                              BerechneEnergieKosten(energie, preis2, anteil2));
    return BerechneEnergieKosten(energie, einzelPreis, 100);
}

float GetPreisZweiterET(int art, const TBKostenListe& kosten)
{
    return kosten[kostenPosten(art, u"GetPreisZweiterET")].Preis;
}

float GetWirkungsgradZweiterET(int art, const TBKostenListe& kosten)
{
    const unsigned int prozent = kosten[kostenPosten(art, u"GetWirkungsgradZweiterET")].Wirkungsgrad;
    // Zero is refused with 3105; 80 percent becomes 0.8.
    if (prozent == 0)
        ThrowFehler(3105, u"GetWirkungsgradZweiterET");
    return static_cast<float>(prozent) / 100.0f;
}

int GetKostenZweiterET(int heizModus, int art, float energieHeizung, float energieWawa,
                       const TTarifPreise& preise, int anteil1, int anteil2, const TBKostenListe& kosten)
{
    if (mitZweitemErzeuger(heizModus)) {
        const TBKostenDaten& posten = kosten[kostenPosten(art, u"GetKostenZweiterET")];
        // A generator without efficiency would need infinite fuel.
        if (posten.Wirkungsgrad == 0)
            ThrowFehler(3105, u"GetKostenZweiterET");
        // Example: heating 800 and hot water 200 at efficiency 80 need 1000 / 0.8 = 1250 units of
        // fuel, priced at the item's price with a full share.
        const float brennstoff =
            (energieHeizung + energieWawa) / (static_cast<float>(posten.Wirkungsgrad) / 100.0f);
        return BerechneEnergieKosten(brennstoff, posten.Preis, 100);
    }
    // An electric heating element: heating at price 3, hot water at price 4.
    return summeImBereich(BerechneTarifKosten(preise.P3wieWP, energieHeizung, preise.Preis1, anteil1,
                                              preise.Preis2, anteil2, preise.Preis3),
                          BerechneTarifKosten(preise.P4wieWP, energieWawa, preise.Preis1, anteil1,
                                              preise.Preis2, anteil2, preise.Preis4));
}

CKVXString GetNameZweiterET(int art, const CKVXString& eigenerName)
{
    // Unknown kinds give "?" here, while kostenPosten raises for them.
    switch (art) {
    case zetGas:
        return text(3512);
    case zetOel:
        return text(3511);
    case zetNachtspeicher:
        return text(3513);
    case zetDirektElektrisch:
        return text(3514);
    case zetEigener:
        return eigenerName;
    default:
        return CKVXString(u"?");
    }
}

CKVXString GetHeizsystemName(int system, const CKVXString& eigenerName)
{
    // System 0 uses text 3140, the heat-pump kind's text in GlobaleTexte.cpp; systems 1 to 4 reuse
    // the texts GetNameZweiterET gives zetOel, zetGas, zetNachtspeicher and zetDirektElektrisch.
    // System 5 is the user's own name, and any other number gives "?".
    static constexpr std::array<unsigned int, 5> kTexte = {3140, 3511, 3512, 3513, 3514};
    if (system >= 0 && system < 5)
        return text(kTexte[static_cast<std::size_t>(system)]);
    if (system == 5)
        return eigenerName;
    return CKVXString(u"?");
}

CKVXString GetHeizsystemKurzName(int system, const CKVXString& eigenerName)
{
    // The numbering differs from GetHeizsystemName: here 3 is the user's own name. Numbers above 5
    // raise error 0, while negatives give "?".
    switch (system) {
    case 0:
        return text(3683);
    case 1:
        return text(3684);
    case 2:
        return text(3685);
    case 3:
        return eigenerName;
    case 4:
        return text(3686);
    case 5:
        return text(3687);
    default:
        if (system > 5)
            ThrowFehler(0, nullptr);
        return CKVXString(u"?");
    }
}

void GetPumpenZusatztext(int quellenArt, int heizModus, int art, CKVXString& ausgabe,
                         bool zweitenErzeugerNennen)
{
    // The list follows a label in running text: its names are written small.
    CKVXString liste = NameImText(text(3519));
    auto anhaengen = [&liste](const CKVXString& teil) {
        liste.m_str += u", ";
        liste.m_str += teil.m_str;
    };
    // Source kind 3 adds no part, and kinds outside 0 to 4 raise 3162.
    switch (quellenArt) {
    case 0:
        anhaengen(NameImText(text(3212)));
        break;
    case 1:
        anhaengen(NameImText(text(3462)));
        break;
    case 2:
        anhaengen(NameImText(text(3213)));
        break;
    case 3:
        break;
    case 4:
        anhaengen(NameImText(text(3314)));
        break;
    default:
        ThrowFehler(3162, u"GetPumpenZusatztext");
    }
    // The mode is checked only after the source part, so a bad source decides the error code.
    if (heizModus < 0 || heizModus > 8)
        ThrowFehler(3162, u"GetPumpenZusatztext2");
    // Modes without a second generator add text 3457, except mode 1, which adds nothing.
    if (!zweitenErzeugerNennen) {
        // The result names its second generator's cost on a line of its own.
    } else if (mitZweitemErzeuger(heizModus)) {
        CKVXString eigener;
        // Option 1300 holds the own generator's name, with text 5352 when it is empty;
        // GetNameZweiterET uses this name only for zetEigener.
        RequireAnwendung(u"GetPumpenZusatztext").GetOptionsManager().GetStringWert(1300, eigener);
        // A name the user typed for an own generator is kept as typed (it
        // may be a maker's or a product's name).
        const bool vomBenutzer = art == zetEigener && !eigener.m_str.empty();
        if (eigener.m_str.empty())
            eigener = text(5352);
        const CKVXString name = GetNameZweiterET(art, eigener);
        // Example: source 0, mode 2 and gas, with the flag set, give text 3519, text 3212 and the
        // gas text, each in in-text form and joined by commas, then set into format 3366.
        anhaengen(vomBenutzer ? name : NameImText(name));
    } else if (heizModus != 1) {
        anhaengen(NameImText(text(3457)));
    }
    ausgabe.Format(3366u, liste);
}

int GetBetriebsKostenWP(const CAuswertDaten& daten, const TTarifPreise& preise, int anteil1, int anteil2,
                        int heizModus, int art, const TBKostenListe& kosten, unsigned int ausschluss,
                        float zusatzEnergie, int& kostenZweiterET)
{
    auto tarif = [&](int zweiTarife, float energie, float einzelPreis) {
        return BerechneTarifKosten(zweiTarife, energie, preise.Preis1, anteil1, preise.Preis2, anteil2,
                                   einzelPreis);
    };
    // Electricity is values 5 and 6, plus value 11 unless m_bVSE is set.
    float strom = daten.Wert(5) + daten.Wert(6);
    if (!daten.m_bVSE)
        strom += daten.Wert(11);
    KostenSumme summe;
    // This electricity is always split over prices 1 and 2, whatever the tariff's flags, and each
    // share is rounded on its own.
    summe += BerechneEnergieKosten(strom, preise.Preis1, anteil1);
    summe += BerechneEnergieKosten(strom, preise.Preis2, anteil2);

    // The output parameter receives the second generator's cost on every call, before that cost
    // joins the sum.
    kostenZweiterET =
        GetKostenZweiterET(heizModus, art, daten.Wert(9), daten.Wert(10), preise, anteil1, anteil2, kosten);
    summe += kostenZweiterET;
    if (!daten.m_bAVE)
        summe += tarif(preise.P5wieWP, daten.Wert(14), preise.Preis5);
    summe += tarif(preise.P6wieWP, daten.Wert(12) + daten.Wert(13), preise.Preis6);
    summe += tarif(preise.P6wieWP, daten.Wert(17), preise.Preis6);
    summe += tarif(preise.P6wieWP, daten.Wert(15), preise.Preis6);
    // Value 16 is always split over prices 1 and 2; the single price of 0 is never used.
    summe += tarif(1, daten.Wert(16), 0.0f);
    // The two exclusion bits drop value 19 at price 8 and the extra energy at the copy of price 6.
    if (!(ausschluss & kOhneWert19))
        summe += BerechneEnergieKosten(daten.Wert(19), preise.Preis8, 100);
    if (!(ausschluss & kOhneZusatzEnergie))
        summe += BerechneEnergieKosten(zusatzEnergie, preise.Preis6Kopie, 100);
    // Each term is rounded before it is added, so two terms of 0.4 count as 0, not 1; the total is
    // clamped to the int range once.
    return summe.Wert();
}

int SummeZusatzKosten(const CAuswertDaten* daten)
{
    // No data means no extra cost.
    if (!daten)
        return 0;
    const float werte[] = {daten->Wert(7), daten->Wert(8), daten->Wert(9), daten->Wert(10)};
    // A non-finite value among values 7 to 10 raises 3105.
    if (!std::all_of(std::begin(werte), std::end(werte), [](float w) { return std::isfinite(w); }))
        ThrowFehler(3105, u"SummeZusatzKosten");
    // The energies are added in single precision, in this order; only the half
    // for rounding is added exactly.
    const float summe = werte[0] + werte[1] + werte[2] + werte[3];
    // Example: 10.2 + 20.2 + 0 + 0 = 30.4; adding 0.5 gives 30.9, which is cut to 30.
    return ganzzahl(static_cast<double>(summe) + 0.5, u"SummeZusatzKosten");
}

EReportGruppe GetDatenGruppe(int id)
{
    struct Bereich
    {
        int von;
        int bis;
        EReportGruppe gruppe;
    };
    // Tested in this order; the first range that holds wins.
    static constexpr Bereich kBereiche[] = {
        {1224, 1224, kReportGruppeSystem},
        {711, 1143, kReportGruppeMonatlich},
        {171, 257, kReportGruppeHaus},
        {261, 318, kReportGruppeWQuelle},
        {321, 378, kReportGruppeZweiteWQuelle},
        {381, 420, kReportGruppeWPumpe},
        {426, 453, kReportGruppeTarif},
        {456, 548, kReportGruppeProjekt},
        {556, 656, kReportGruppeErgebnisse},
        {661, 701, kReportGruppeSystem},
        {11, 59, kReportGruppeSolar},
        {1396, 1419, kReportGruppePv},
        {66, 113, kReportGruppe12},
        {121, 135, kReportGruppe13},
        {2, 7, kReportGruppeErdluft},
        {141, 146, kReportGruppeSystem},
        {151, 165, kReportGruppeSystem},
        {1173, 1209, kReportGruppeVdi4650},
        {1155, 1166, kReportGruppe15},
        {1256, 1363, kReportGruppeOptionen},
        {1216, 1218, kReportGruppe17},
    };
    // A linear scan: ids in no range, such as 1, 8 or 1144, give kReportGruppeKeine, and 700 falls
    // in 661 to 701, the system group.
    for (const Bereich& b : kBereiche) {
        if (id >= b.von && id <= b.bis)
            return b.gruppe;
    }
    return kReportGruppeKeine;
}

void GetReportBildNamen(const CKVXString& projektPfad, int id, CKVXString& pfad, CKVXString& dateiName)
{
    pfad.m_str.clear();
    dateiName.m_str.clear();
    // Both outputs are cleared first, so an empty project path leaves them empty.
    if (projektPfad.m_str.empty())
        return;
    // Ids without a case of their own keep this default suffix.
    const char16_t* suffix = u"_picXY.bmp";
    switch (id) {
    case 667:
        suffix = u"_picH.bmp";
        break;
    case 668:
        suffix = u"_picH2.bmp";
        break;
    case 669:
        suffix = u"_picQ1.bmp";
        break;
    case 670:
        suffix = u"_picP.bmp";
        break;
    case 671:
        suffix = u"_picV.bmp";
        break;
    case 672:
        suffix = u"_picW.bmp";
        break;
    case 681:
        suffix = u"_picSF.png";
        break;
    case 682:
        suffix = u"_picSK.png";
        break;
    case 683:
        suffix = u"_picQ2.bmp";
        break;
    case 685:
        suffix = u"_picW2.bmp";
        break;
    case 695:
        suffix = u"_picE.bmp";
        break;
    case 696:
        suffix = u"_picC.bmp";
        break;
    case 697:
        suffix = u"_picC2.bmp";
        break;
    case 699:
        suffix = u"_picSO.bmp";
        break;
    case 700:
        suffix = u"_picPV.bmp";
        break;
    default:
        break;
    }
    // Drive and folder stay as they are; the project's extension is dropped.
    const std::u16string& p = projektPfad.m_str;
    // Backslash, slash and colon all end the folder part, so "C:Haus.prj" keeps "C:" as its
    // folder.
    const auto trenner = p.find_last_of(u"\\/:");
    const std::size_t nameStart = trenner == std::u16string::npos ? 0 : trenner + 1;
    std::u16string titel = p.substr(nameStart);
    // Only the last dot of the title is cut: "Haus.v2.prj" becomes "Haus.v2", and a title without
    // a dot stays whole.
    const auto punkt = titel.rfind(u'.');
    if (punkt != std::u16string::npos)
        titel.erase(punkt);
    // Example: "C:\Projekte\Haus.prj" with id 667 gives the file name "Haus_picH.bmp" and the path
    // "C:\Projekte\Haus_picH.bmp".
    dateiName.m_str = titel + suffix;
    pfad.m_str = p.substr(0, nameStart) + dateiName.m_str;
}
