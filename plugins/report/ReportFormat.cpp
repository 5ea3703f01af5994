// SPDX-License-Identifier: GPL-3.0-or-later
// How the report turns the program's answers into HTML text.
#include "plugins/report/Report.h"

#include "platform/os/user_exception.h"
#include "shared/store/EnumTexte.h"

#include <array>

namespace {

constexpr unsigned int kFormatNull = 3353;   // "%.0f"
constexpr unsigned int kFormatEins = 3354;   // "%.1f"
constexpr unsigned int kFormatZwei = 3355;   // "%.2f"
constexpr unsigned int kFormatDrei = 5670;   // "%.3f"
constexpr unsigned int kFormatInt = 3358;    // "%i"
constexpr unsigned int kFormatUInt = 3359;   // "%u"
constexpr unsigned int kFormatULong = 3367;  // "%lu"
constexpr unsigned int kFormatLong = 3368;   // "%li"
constexpr unsigned int kFormatUShort = 3695; // "%hu"
constexpr unsigned int kJa = 3598;
constexpr unsigned int kNein = 3599;
constexpr unsigned int kBibMarker = 3621;
constexpr unsigned int kAusDerBibliothek = 4356;

struct Bereich
{
    unsigned long von;
    unsigned long bis;
};

bool In(unsigned long id, std::initializer_list<Bereich> bereiche)
{
    for (const Bereich& b : bereiche)
        if (id >= b.von && id <= b.bis)
            return true;
    return false;
}

// The image elements of the pictures and the logos: the format text of the
// id, formatted with the path. The logos' and the climate image's formats put
// "file://" before it themselves, and an empty path gives no element. The
// program's logo (163) is answered with the program's folder, to which its
// format adds the logo's file name.
struct Bild
{
    unsigned long id;
    unsigned int format;
    bool leerOhneElement;
};

constexpr std::array<Bild, 13> kBilder = {{
    {163, 4265, true},
    {667, 3694, false},
    {669, 3693, false},
    {670, 3692, false},
    {671, 3691, false},
    {672, 3690, false},
    {695, 6023, false},
    {696, 6133, false},
    {697, 6141, false},
    {699, 6545, false},
    {700, 6546, false},
    {686, 3688, true},
    {1143, 6475, true},
}};

// The report pictures, those with an image element of their own and those
// without one (668, 683, 685): what the program draws beside the report.
bool IstBild(unsigned long id)
{
    return In(id, {{667, 672}, {683, 683}, {685, 685}, {695, 697}, {699, 700}});
}

// The text id of an Int enumeration value; 0 when the id is no enumeration.
// The text maps raise error 3162 for a value they do not know.
unsigned int EnumText(unsigned long id, int wert, bool& istEnum)
{
    istEnum = true;
    switch (id) {
    case 43:
        return getSolarkollektorIDS(wert);
    case 188:
        return getWawaBereitungIDS(wert);
    case 194:
        return static_cast<unsigned int>(4235 + wert);
    case 248:
        return getPufferSpeicherIDS(wert);
    case 261:
    case 321:
        if (wert >= 0 && wert <= 3)
            return static_cast<unsigned int>(3600 + wert);
        istEnum = false;
        return 0;
    case 275:
    case 335:
        return getAbsorberFeuchteIDS(wert);
    case 276:
    case 336:
        return getAbsorberRichtungIDS(wert);
    case 283:
    case 343:
        return getBetriebsweiseIDS(wert);
    case 309:
        return static_cast<unsigned int>(3318 + wert);
    case 318:
    case 378:
        return getSondenartIDS(wert);
    case 388:
        return getWPmediumIDS(wert);
    case 542:
        return getVerbrBerechArtIDS(wert);
    case 548:
        return getVerbrBerechAusIDS(wert);
    default:
        istEnum = false;
        return 0;
    }
}

CKVXString Text(unsigned int textId)
{
    CKVXString text;
    text.LoadStringW(textId);
    return text;
}

} // namespace

std::u16string CReport::HtmlText(std::u16string_view text)
{
    std::u16string html;
    html.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        switch (c) {
        case u'&':
            html += u"&amp;";
            break;
        case u'<':
            html += u"&lt;";
            break;
        case u'>':
            html += u"&gt;";
            break;
        case u'"':
            html += u"&quot;";
            break;
        case u'\'':
            html += u"&#39;";
            break;
        case u'\r':
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            html += u"<br>";
            break;
        case u'\n':
            html += u"<br>";
            break;
        default:
            html += c;
            break;
        }
    }
    return html;
}

std::u16string CReport::UrlPfad(std::u16string_view pfad)
{
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string url;
    auto byte = [&url](unsigned int b) {
        url += u'%';
        url += kHex[(b >> 4) & 0xF];
        url += kHex[b & 0xF];
    };
    for (std::size_t i = 0; i < pfad.size(); ++i) {
        char32_t c = pfad[i];
        if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'-' ||
            c == u'.' || c == u'_' || c == u'~' || c == u'/' || c == u':') {
            url += static_cast<char16_t>(c);
            continue;
        }
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < pfad.size() && pfad[i + 1] >= 0xDC00 &&
            pfad[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (pfad[i + 1] - 0xDC00);
            ++i;
        }
        // UTF-8, byte by byte; a lone surrogate becomes U+FFFD.
        if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        if (c < 0x80) {
            byte(c);
        } else if (c < 0x800) {
            byte(0xC0 | (c >> 6));
            byte(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            byte(0xE0 | (c >> 12));
            byte(0x80 | ((c >> 6) & 0x3F));
            byte(0x80 | (c & 0x3F));
        } else {
            byte(0xF0 | (c >> 18));
            byte(0x80 | ((c >> 12) & 0x3F));
            byte(0x80 | ((c >> 6) & 0x3F));
            byte(0x80 | (c & 0x3F));
        }
    }
    return url;
}

unsigned int CReport::GetFloatFormatID(unsigned long id)
{
    if (id == 180 || id == 181 || id == 195 || id == 251 || id == 252 || id == 265 || id == 290 ||
        id == 392 || id == 601 || id == 603 || id == 605 || id == 638 || id == 655 ||
        In(id, {{556, 565}, {572, 579}, {608, 616}, {644, 650}}))
        return kFormatNull;
    if (id == 229 || id == 253 || id == 293 || id == 294 || id == 584 || id == 654 || In(id, {{262, 264}}))
        return kFormatZwei;
    if (id == 520)
        return kFormatDrei;
    return kFormatEins;
}

void CReport::FormatiereWert(unsigned long id, const CKVXVariant* value, CKVXString& text)
{
    text = CKVXString();
    if (!value)
        return;
    // A picture the program could not draw is answered with the empty value:
    // it failed, and the program tells the user which and why.
    if (value->GetKVXType() == dtEmpty && IstBild(id))
        platform::throwUserException();
    switch (value->GetKVXType()) {
    case dtFloat:
        if (id == 309) {
            // A flow rate with its unit; the entity is markup on purpose.
            text.m_str = HtmlText(value->toString(kFormatEins).m_str) + u" m&sup3;/h";
            return;
        }
        text.Format(GetFloatFormatID(id), static_cast<double>(value->GetFloatVal()));
        break;
    case dtString: {
        const CKVXString pfad = value->GetStringVal();
        for (const Bild& bild : kBilder) {
            if (bild.id != id)
                continue;
            if (bild.leerOhneElement && value->IsEmptyStr())
                return;
            // Markup by design: the element is the format text's, the path
            // inside it is encoded so that it cannot leave the attribute.
            text.Format(bild.format, UrlPfad(pfad.m_str));
            return;
        }
        text = pfad;
        break;
    }
    case dtUInt:
        text.Format(kFormatUInt, value->GetUIntVal());
        break;
    case dtInt: {
        bool istEnum = false;
        const unsigned int textId = EnumText(id, value->GetIntVal(), istEnum);
        if (istEnum)
            text = Text(textId);
        else
            text.Format(kFormatInt, value->GetIntVal());
        break;
    }
    case dtBool:
        text = Text(value->GetBoolVal() ? kJa : kNein);
        break;
    case dtLong:
        text.Format(kFormatLong, value->GetLongVal());
        break;
    case dtUShort:
        if (id >= 747 && id <= 782)
            text = Text(getEinspeiseIDS(value->GetUShortVal()));
        else
            text.Format(kFormatUShort, value->GetUShortVal());
        break;
    case dtULong:
        text.Format(kFormatULong, value->GetULongVal());
        break;
    default:
        text = CKVXString(u"#???#");
        return;
    }
    // Every text value, the program's own texts included, is escaped.
    text.m_str = HtmlText(text.m_str);
}

void CReport::MarkiereBibWert(CKVXString& text)
{
    const CKVXString marker = Text(kBibMarker);
    if (marker.m_str.empty())
        return;
    CKVXString klein = text;
    MakeStringLower(klein);
    const std::size_t p = klein.m_str.find(marker.m_str);
    if (p == std::u16string::npos)
        return;
    // The library's own records join name and marker with "_"
    // ("Glikol etylenowy_(bib)"); that joint is no part of the name.
    // A blank before the marker is no part of it either: the format text
    // brings its own ("Sole (bib)" gives "Sole (z bazy danych)").
    std::size_t ende = p;
    if (ende > 0 && text.m_str[ende - 1] == u'_')
        --ende;
    while (ende > 0 && text.m_str[ende - 1] == u' ')
        --ende;
    const CKVXString vorne(std::u16string_view(text.m_str).substr(0, ende));
    text.Format(kAusDerBibliothek, vorne);
}
