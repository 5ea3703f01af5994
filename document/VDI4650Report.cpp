// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/VDI4650Report.h"

#include "shared/store/EnumTexte.h"
#include "shared/values/KVXString.h"

#include <string>

namespace {

constexpr unsigned int kFormatZwei = 3355;
constexpr unsigned int kFormatDrei = 5670;
constexpr unsigned int kStrich = 3804;
constexpr int kMonovalent = 1;

// Formats one value with the text of the given format id; the float is passed as a double, as
// printf-style conversions expect.
CKVXString Zahl(unsigned int format, float wert)
{
    CKVXString text;
    text.Format(format, static_cast<double>(wert));
    return text;
}

CKVXString Text(unsigned int id)
{
    // Id 0 gives an empty string, so a type, mode or preparation outside its range leaves its
    // report value empty instead of looking up a text.
    return id == 0 ? CKVXString() : CKVXString(id, nullptr);
}

// Every line break as CR LF, whatever the edit gave.
CKVXString MitZeilenumbruechen(const CKVXString& text)
{
    std::u16string s;
    const std::u16string& t = text.m_str;
    for (std::size_t i = 0; i < t.size(); ++i) {
        // A CR followed by LF counts as a single break, so its LF is skipped; a lone CR or a lone
        // LF also becomes CR LF. For example "a\rb\nc\r\nd" gives "a\r\nb\r\nc\r\nd".
        if (t[i] == u'\r') {
            s += u"\r\n";
            if (i + 1 < t.size() && t[i + 1] == u'\n')
                ++i;
        } else if (t[i] == u'\n') {
            s += u"\r\n";
        } else {
            s += t[i];
        }
    }
    return CKVXString(std::u16string_view(s));
}

} // namespace

const CKVXwert* CVDI4650Report::Wert(unsigned int id) const
{
    // Linear search in stored order: if an id were stored twice, the first entry wins.
    for (const auto& [wertId, wert] : werte)
        if (wertId == id)
            return &wert;
    return nullptr;
}

namespace VDI4650Dialog {

unsigned int ReportVorlage(int typ, int ww, int betrieb)
{
    // Any mode outside 0 to 8 gives the default template before the table is looked at.
    if (betrieb < 0 || betrieb > 8)
        return 282;
    // Rows are indexed by type, and columns by preparation 1 and 4. For example, type 2 with
    // preparation 4 gives 286.
    static constexpr unsigned int kVorlagen[4][2] = {{280, 281}, {283, 284}, {285, 286}, {287, 288}};
    // This keeps the row index inside the table's four rows.
    if (typ < 0 || typ > 3)
        return 282;
    if (ww == 1)
        return kVorlagen[typ][0];
    if (ww == 4)
        return kVorlagen[typ][1];
    return 282;
}

CVDI4650Report Report(const CVDI4650Werte& w, const CVDI4650Faktoren& f)
{
    CVDI4650Report r;
    r.vorlage = ReportVorlage(w.typ, w.ww, w.betrieb);
    // Appends in call order, so werte holds the values in the order below.
    const auto setze = [&r](unsigned int id, const CKVXwert& wert) {
        r.werte.emplace_back(static_cast<TOrbentaDatenID>(id), wert);
    };
    // Capping the share at 100 keeps 100u - heizAnteil from wrapping around: an input of 120 gives
    // 100 and 0.
    const unsigned int heizAnteil = w.heizAnteilProzent > 100 ? 100u : w.heizAnteilProzent;
    CKVXString bivalenz;
    // The monovalent mode shows the dash text instead of a bivalence temperature.
    if (w.betrieb == kMonovalent)
        bivalenz = Text(kStrich);
    else
        bivalenz.Format(u"%i °C", w.bivalenzC);

    // Each index is range-checked before its text lookup; out of range, it falls to Text(0) and
    // stays empty.
    setze(1188, Text(w.typ >= 0 && w.typ <= 3 ? getWPmediumIDS(w.typ) : 0));
    setze(1198, Text(w.betrieb >= 0 && w.betrieb <= 6 ? getBetriebsweiseIDS(w.betrieb) : 0));
    setze(1199, Text(w.ww >= 0 && w.ww <= 4 ? getWawaBereitungIDS(w.ww) : 0));
    setze(1173, Zahl(kFormatZwei, w.cop1));
    setze(1174, Zahl(kFormatZwei, w.cop2));
    setze(1175, Zahl(kFormatZwei, w.cop3));
    setze(1205, Zahl(kFormatZwei, w.cop4));
    setze(1176, w.dTPruef);
    setze(1177, w.dTBetrieb);
    setze(1178, w.quellTempC);
    setze(1179, w.vorlaufC);
    // A negative heating limit is written as 0, because casting it to unsigned would wrap.
    setze(1180, static_cast<unsigned int>(w.heizgrenzeC < 0 ? 0 : w.heizgrenzeC));
    setze(1191, w.natC);
    setze(1201, bivalenz);
    setze(1181, w.zwischenWT);
    setze(1206, heizAnteil);
    // The remaining share, for example 82 gives 18.
    setze(1207, 100u - heizAnteil);
    setze(1208, w.pumpeW);
    setze(1182, Zahl(kFormatDrei, f.kfDeltaTHeizung));
    setze(1200, Zahl(kFormatDrei, f.kfDeltaTWW));
    setze(1183, Zahl(kFormatDrei, f.kfSoleHeizung));
    setze(1184, Zahl(kFormatDrei, f.kfWasserHeizung));
    setze(1185, Zahl(kFormatDrei, f.w1));
    setze(1186, Zahl(kFormatDrei, f.w2));
    setze(1187, Zahl(kFormatDrei, f.w3));
    setze(1192, Zahl(kFormatDrei, f.kfSoleWW));
    setze(1193, Zahl(kFormatDrei, f.kfWasserWW));
    setze(1194, Zahl(kFormatZwei, f.kfWwWP));
    setze(1195, Zahl(kFormatZwei, f.wpAnteil));
    setze(1196, Zahl(kFormatZwei, f.jazHeizung));
    setze(1197, Zahl(kFormatZwei, f.jazWW));
    setze(1189, Zahl(kFormatZwei, f.jazGesamt));
    setze(1190, Zahl(kFormatDrei, w.pumpenfaktor));
    setze(1202, w.wwPruefTempC);
    setze(1203, w.wpName);
    setze(1204, MitZeilenumbruechen(w.kunde));
    return r;
}

} // namespace VDI4650Dialog
