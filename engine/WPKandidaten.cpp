// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/WPKandidaten.h"

#include "core/Fehler.h"
#include "engine/DimAuswahl.h"
#include "model/WPEignung.h"
#include "platform/os/user_exception.h"
#include "shared/store/HerstellerDaten.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

namespace {

// Latin letters only: the mark searched for is plain ASCII, and the names'
// other letters do not take part in the test.
std::u16string grossAscii(std::u16string_view text)
{
    std::u16string gross(text);
    for (char16_t& c : gross)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    return gross;
}

CKVXString klein(const CKVXString& text)
{
    CKVXString k(text);
    MakeStringLower(k);
    return k;
}

// The sample record's name in the language of the loaded texts.
CKVXString musterName()
{
    CKVXString muster;
    muster.LoadStringW(3612, u"demo_heat_pump");
    CKVXString bib;
    bib.LoadStringW(3621, u"(bib)");
    return CKVXString(muster.m_str + u"_" + bib.m_str);
}

bool istKeinKandidat(const CKVXString& wpName, const CKVXString& muster)
{
    if (OBTcompareNoCase(wpName, muster) == 0)
        return true;
    const std::size_t stelle = grossAscii(wpName.m_str).find(u"_VDI4650");
    return stelle != std::u16string::npos && stelle > 0;
}

bool istZiffer(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The place of a letter in the Polish alphabet, either case: each Latin
// letter leaves room after it for the Polish letters built on it (a, ą; l,
// ł; z, ź, ż); -1 for any other character.
int polnischerRang(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return (c - u'A') * 3;
    if (c >= u'a' && c <= u'z')
        return (c - u'a') * 3;
    struct Zusatz
    {
        char16_t gross;
        char16_t klein;
        char16_t basis;
        int nach;
    };
    static constexpr Zusatz kPolnisch[] = {
        {u'Ą', u'ą', u'a', 1}, {u'Ć', u'ć', u'c', 1}, {u'Ę', u'ę', u'e', 1},
        {u'Ł', u'ł', u'l', 1}, {u'Ń', u'ń', u'n', 1}, {u'Ó', u'ó', u'o', 1},
        {u'Ś', u'ś', u's', 1}, {u'Ź', u'ź', u'z', 1}, {u'Ż', u'ż', u'z', 2},
    };
    for (const Zusatz& z : kPolnisch)
        if (c == z.gross || c == z.klein)
            return (z.basis - u'a') * 3 + z.nach;
    return -1;
}

// The weight of a character that is no digit: blanks and the signs before
// "a" in ASCII first, by their code; then the letters in the Polish order;
// then the other ASCII signs; then every other character by its code.
int gewicht(char16_t c)
{
    constexpr int kBuchstaben = 0x100;
    constexpr int kNachBuchstaben = kBuchstaben + 26 * 3;
    const int rang = polnischerRang(c);
    if (rang >= 0)
        return kBuchstaben + rang;
    if (c < u'a')
        return c;
    if (c < 0x80)
        return kNachBuchstaben + c;
    return kNachBuchstaben + 0x80 + c;
}

} // namespace

int VergleicheWPNamen(const CKVXString& a, const CKVXString& b)
{
    const std::u16string& x = a.m_str;
    const std::u16string& y = b.m_str;
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < x.size() && j < y.size()) {
        if (istZiffer(x[i]) && istZiffer(y[j])) {
            // A run of digits counts by its value: leading zeros aside, the
            // longer run is the larger number, runs of one length compare
            // digit by digit.
            while (i < x.size() && x[i] == u'0')
                ++i;
            while (j < y.size() && y[j] == u'0')
                ++j;
            std::size_t ei = i;
            std::size_t ej = j;
            while (ei < x.size() && istZiffer(x[ei]))
                ++ei;
            while (ej < y.size() && istZiffer(y[ej]))
                ++ej;
            if (ei - i != ej - j)
                return ei - i < ej - j ? -1 : 1;
            const int stellen =
                std::u16string_view(x).substr(i, ei - i).compare(std::u16string_view(y).substr(j, ej - j));
            if (stellen != 0)
                return stellen < 0 ? -1 : 1;
            i = ei;
            j = ej;
            continue;
        }
        const int cx = gewicht(x[i]);
        const int cy = gewicht(y[j]);
        if (cx != cy)
            return cx < cy ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < x.size() || j < y.size())
        return i < x.size() ? 1 : -1;
    // Names that differ only in case or in leading zeros keep one fixed order.
    const int ohneFall = OBTcompareNoCase(a, b);
    if (ohneFall != 0)
        return ohneFall < 0 ? -1 : 1;
    return x == y ? 0 : (x < y ? -1 : 1);
}

bool IstKeinKandidat(const CKVXString& wpName)
{
    return istKeinKandidat(wpName, musterName());
}

std::vector<CKVXString> RangiereFamilien(std::vector<std::pair<CKVXString, float>> passende)
{
    std::vector<CKVXString> vertreter;
    std::vector<bool> vergeben(passende.size(), false);
    std::vector<CKVXString> kleineNamen;
    std::vector<bool> mitZWT;
    kleineNamen.reserve(passende.size());
    mitZWT.reserve(passende.size());
    for (const auto& [name, leistung] : passende) {
        kleineNamen.push_back(klein(name));
        mitZWT.push_back(COstrevikDaten::istWPmitZWT(name));
    }
    for (std::size_t kopf = 0; kopf < passende.size(); ++kopf) {
        if (vergeben[kopf])
            continue;
        vergeben[kopf] = true;
        const std::u16string& schluessel = kleineNamen[kopf].m_str;
        std::size_t bester = kopf;
        for (std::size_t i = kopf + 1; i < passende.size(); ++i) {
            if (vergeben[i])
                continue;
            const std::u16string_view anfang = std::u16string_view(kleineNamen[i].m_str).substr(0, 5);
            if (!schluessel.starts_with(anfang))
                continue;
            if (mitZWT[i] != mitZWT[kopf])
                continue;
            vergeben[i] = true;
            if (passende[i].second < passende[bester].second)
                bester = i;
        }
        vertreter.push_back(passende[bester].first);
    }
    return vertreter;
}

bool SucheWaermepumpen(const CKVXStringArray& wpNamen, const CKandidatenAuswahl& auswahl,
                       const CDimPunkt& punkt, IKandidatenFortschritt& fortschritt, IHybridPruefung* hybrid,
                       CKandidatenErgebnis& ergebnis)
{
    ergebnis = CKandidatenErgebnis{};
    // A house without heating load: the flow-temperature tests do not apply.
    const int ohneTempTest = auswahl.normWaermeBedarfKW < 0.1f ? 1 : 0;
    const int zweiterPunkt = CDimAuswahl::IstVollParallel(auswahl.betriebsweise) ? 1 : 0;

    // The fitting names with their outputs, in the order met; a name met
    // again keeps its place and takes the later output.
    std::vector<std::pair<CKVXString, float>> passende;
    // Where each fitting name stands in passende; names compare exactly.
    std::unordered_map<std::u16string, std::size_t> stellen;
    const CKVXString muster = musterName();
    fortschritt.Beginne(wpNamen.items().size());
    for (const std::u16string& text : wpNamen.items()) {
        if (!fortschritt.Schritt()) {
            ergebnis.abgebrochen = true;
            break;
        }
        const CKVXString name(text);
        if (istKeinKandidat(name, muster))
            continue;
        try {
            float leistungKW = 0.0f;
            if (!PasstWPzuAuslegung(name, leistungKW, auswahl.wpTyp, 0, auswahl.dimPunktTempC, ohneTempTest,
                                    auswahl.betriebsweise, zweiterPunkt, auswahl.minDimPunktTempC,
                                    punkt.quellTempC, punkt.heizVorlaufTempC, punkt.vorlaufTempC,
                                    punkt.ruecklaufTempC, punkt.leistungKW, auswahl.zwischenWT,
                                    auswahl.abluftVolumenstrom, auswahl.hybrid))
                continue;
            if (auswahl.hybrid != 0)
                leistungKW = 0.0f;
            const auto [gleich, neu] = stellen.try_emplace(text, passende.size());
            if (neu)
                passende.emplace_back(name, leistungKW);
            else
                passende[gleich->second].second = leistungKW;
            ++ergebnis.passend;
        } catch (const platform::UserException&) {
            // Its message has been shown; the other heat pumps are still tested.
        }
    }
    fortschritt.Beende();
    if (ergebnis.abgebrochen) {
        ergebnis.passend = 0;
        return false;
    }

    if (auswahl.hybrid != 0) {
        if (!hybrid)
            ThrowFehler(3101, u"CDimPage::SucheWaermepumpen");
        for (const auto& [name, leistung] : passende) {
            if (hybrid->PasstHybridWP(name))
                ergebnis.namen.push_back(name);
            else
                --ergebnis.passend;
        }
    } else {
        ergebnis.namen = RangiereFamilien(std::move(passende));
    }
    std::stable_sort(ergebnis.namen.begin(), ergebnis.namen.end(),
                     [](const CKVXString& a, const CKVXString& b) { return VergleicheWPNamen(a, b) < 0; });
    return ergebnis.passend > 0;
}
