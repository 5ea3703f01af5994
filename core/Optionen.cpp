// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Optionen.h"

#include "core/BKostenPreis.h"
#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "platform/os/desktop.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/values/KVXKonstanten.h"
#include "shared/values/ZahlLesen.h"
#include "shared/values/ZahlSpeichern.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

// Every read, write and key deletion in this file names this section, so options from both the
// user database and the library are looked up under the same key.
const CKVXString kstrOptionen(u"Optionen");

namespace {

using Variant = platform::AutomationVariant;

// Long values are 32 bits wide, as in the data files.
constexpr long kLongMin = INT32_MIN;
// ErzeugeOptionen also uses this value as the sign that no range was given. A long option whose
// maximum stays kLongMax keeps the full 32-bit range, negative values included.
constexpr long kLongMax = INT32_MAX;
// It is the highest 24-bit colour. A stored colour is taken on loading only from 0 to 0xFFFFFF, so
// any value with bits above the low 24 set is refused.
constexpr long kColourMax = 0xFFFFFF;

// The options whose text holds seven numbers, each followed by "#".
bool istListenOption(std::uint16_t id)
{
    // These IDs get two special paths. GetLongWert answers the sum of their seven numbers, and
    // SetLongWert writes a long into the sixth slot. Every other ID, such as 1282, is read and
    // written as a plain value.
    return (id >= 1277 && id <= 1281) || id == 1299;
}

// The form of an option's "#"-list: the seven-number lists and the investment
// data hold whole numbers; the running-cost data hold a price with decimals
// and a whole efficiency per system.
COption::ListForm listenForm(std::uint16_t id)
{
    // 1311 is tested first, and 1305 shares the whole-number form with the list options. Any other
    // ID gives None, so its text is taken on loading whatever it holds.
    if (id == 1311)
        return COption::ListForm::PriceAndEfficiency;
    if (istListenOption(id) || id == 1305)
        return COption::ListForm::WholeNumbers;
    return COption::ListForm::None;
}

bool istBlank(char16_t c)
{
    // Blank means the space plus tab, line feed, vertical tab, form feed and carriage return (0x09
    // to 0x0D). Other characters, non-ASCII blanks among them, are kept.
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// The result is a view into the caller's text, so that text must outlive it. For example, "  12 "
// gives "12", and a text of blanks only gives an empty view.
std::u16string_view trimBlanks(std::u16string_view text)
{
    while (!text.empty() && istBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && istBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A whole number and nothing else (blanks around it allowed), within 32 bits.
std::optional<long> parseWholeNumber(std::u16string_view text)
{
    const GeleseneZahl<std::int32_t> zahl = LeseInt(text);
    if (!zahl.istGanzerText(text))
        return std::nullopt;
    // The 32-bit value widens to long, so the result always lies within kLongMin..kLongMax. The
    // range checks in acceptsText therefore compare without overflow.
    return zahl.wert;
}

// A decimal number with "." as the decimal mark and nothing else (blanks around
// it allowed), within the range of a float. A comma, as a German locale would
// write it, does not parse: "0,5" is not taken as 0.
std::optional<float> parseFloat(std::u16string_view text)
{
    const GeleseneZahl<float> zahl = LeseFloat(text);
    if (!zahl.istGanzerText(text))
        return std::nullopt;
    return zahl.wert;
}

// The "#"-list form of whole numbers: empty, a single number, or numbers each
// followed by "#"; a last field after the final "#" may be blank or a number
// (the readers ignore it).
bool istGueltigeListe(std::u16string_view text)
{
    // A text that is empty or blank-only passes before any field is examined.
    if (trimBlanks(text).empty())
        return true;
    std::size_t start = 0;
    for (;;) {
        const std::size_t hash = text.find(u'#', start);
        const std::u16string_view field =
            text.substr(start, hash == std::u16string_view::npos ? hash : hash - start);
        if (hash == std::u16string_view::npos)
            return (start > 0 && trimBlanks(field).empty()) || parseWholeNumber(field).has_value();
        if (!parseWholeNumber(field).has_value())
            return false;
        start = hash + 1;
    }
}

// A price of the running-cost data as the options page takes it: a decimal
// number from 0 to the highest price that the option's text keeps as typed
// (one decimal: "52.35" is refused, not rounded).
bool istGueltigerPreis(std::u16string_view field)
{
    const GeleseneZahl<double> zahl = LeseDouble(field);
    return zahl.istGanzerText(field) &&
           IstSpeicherbar(zahl.wert, 0.0, kBKostenHoechsterPreis, kBKostenPreisNachkommastellen);
}

// The running-cost data as the options page takes them: six pairs of a price
// and a whole efficiency within the page's ranges, each number followed by
// "#" and nothing after the last one. Anything else (a lone price, a pair too
// few, a missing last "#", an efficiency of 0) would be stored by every new
// project and reach its cost comparison and report. The first pair, the
// circulation pumps' electricity, has no efficiency field on the page; its
// efficiency is held to the same range.
bool istGueltigeBKostenDaten(std::u16string_view text)
{
    constexpr std::size_t kPaare = 6;
    std::size_t start = 0;
    for (std::size_t paar = 0; paar < kPaare; ++paar) {
        // Each pass consumes one price and one efficiency, both ended by "#", and then moves start
        // past the efficiency's "#". A text that runs out before six pairs fails at one of the two
        // searches.
        const std::size_t preisEnde = text.find(u'#', start);
        if (preisEnde == std::u16string_view::npos ||
            !istGueltigerPreis(text.substr(start, preisEnde - start)))
            return false;
        const std::size_t wirkungsgradEnde = text.find(u'#', preisEnde + 1);
        if (wirkungsgradEnde == std::u16string_view::npos)
            return false;
        const std::optional<long> wirkungsgrad =
            parseWholeNumber(text.substr(preisEnde + 1, wirkungsgradEnde - preisEnde - 1));
        // Both bounds are inclusive; braced long conversion lets the limits compare with the
        // parsed long.
        if (!wirkungsgrad || *wirkungsgrad < long{kBKostenKleinsterWirkungsgrad} ||
            *wirkungsgrad > long{kBKostenHoechsterWirkungsgrad})
            return false;
        start = wirkungsgradEnde + 1;
    }
    // After six pairs only blanks may follow. A seventh pair, as in "...#0#100#1#90#", leaves
    // "1#90#" and fails. The default "0#100#0#85#0#90#0#90#0#100#0#100#" ends exactly at its last
    // "#".
    return trimBlanks(text.substr(start)).empty();
}

// Text options of form None accept every text, the empty one included.
bool istGueltigerText(std::u16string_view text, COption::ListForm form)
{
    switch (form) {
    case COption::ListForm::WholeNumbers:
        return istGueltigeListe(text);
    case COption::ListForm::PriceAndEfficiency:
        return istGueltigeBKostenDaten(text);
    default:
        return true;
    }
}

void replaceAll(std::u16string& text, std::u16string_view what, std::u16string_view with)
{
    // The search resumes after the inserted replacement, so a replacement that contains the
    // placeholder itself is not expanded again in an endless loop.
    for (std::size_t pos = text.find(what); pos != std::u16string::npos;
         pos = text.find(what, pos + with.size()))
        text.replace(pos, what.size(), with);
}

// The program folder with its trailing separator.
std::u16string programmOrdner()
{
    std::u16string folder = platform::programFolder().u16string();
    // The separator added is "/" only. A folder already ending in "/" is left as it is.
    if (folder.empty() || folder.back() != u'/')
        folder += u'/';
    return folder;
}

CKVXString text(unsigned int textId)
{
    CKVXString t;
    // A missing table entry is not detected here. Callers that build paths check the result with
    // istFehlenderText.
    t.LoadStringW(textId);
    return t;
}

// A text that the table lacks comes back as the table's placeholder "Msg: <id>";
// a path built from it would look real but lead nowhere.
bool istFehlenderText(const CKVXString& t, unsigned int textId)
{
    // For example, a missing entry 5563 comes back as "Msg: 5563". The ID is cast to long to match
    // the "%li" format.
    return t.m_str.empty() || t.m_str == platform::format(u"Msg: %li", static_cast<long>(textId));
}

Variant longVariant(long value)
{
    // The value is stored as its 32-bit two's complement pattern; for example, GHB's default -20
    // becomes 0xFFFFFFEC. A long beyond 32 bits keeps only its low 32 bits, and GetLongWert
    // reverses the two casts.
    return Variant::ofScalar(Variant::Int32, static_cast<std::uint32_t>(static_cast<std::int32_t>(value)));
}

} // namespace

// ---------------------------------------------------------------------------
// COption

COption::COption(std::uint16_t id, const CKVXString& key, const CKVXString& defaultValue, int saveFlag)
    : m_value(Variant::ofText(defaultValue.m_str)), m_id(id), m_key(key), m_saveFlag(saveFlag),
      m_minimum(kLongMin), m_maximum(kLongMax)
{
    // All three constructors start with the full 32-bit range and list form None. ErzeugeOptionen
    // narrows these right after creating each option.
    if (m_key.m_str.empty())
        ThrowFehler(3105, u"COption::COption(s)");
}

COption::COption(std::uint16_t id, const CKVXString& key, long defaultValue, int saveFlag)
    : m_value(longVariant(defaultValue)), m_id(id), m_key(key), m_saveFlag(saveFlag), m_minimum(kLongMin),
      m_maximum(kLongMax)
{
    if (m_key.m_str.empty())
        ThrowFehler(3105, u"COption::COption(l)");
}

COption::COption(std::uint16_t id, const CKVXString& key, float defaultValue, int saveFlag)
    : m_value(Variant::ofFloat(defaultValue)), m_id(id), m_key(key), m_saveFlag(saveFlag),
      m_minimum(kLongMin), m_maximum(kLongMax)
{
    if (m_key.m_str.empty())
        ThrowFehler(3105, u"COption::COption(f)");
}

COption::~COption() = default;

CKVXString COption::GetStringWert() const
{
    if (m_value.type != Variant::Text)
        ThrowFehler(3439, u"COption::GetStringWert");
    return CKVXString(std::u16string_view(m_value.text));
}

long COption::GetLongWert() const
{
    if (m_value.type != Variant::Int32)
        ThrowFehler(3439, u"COption::GetLongWert");
    // This mirrors longVariant, so cell 0xFFFFFFEC comes back as -20.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(m_value.cell));
}

float COption::GetFloatWert() const
{
    if (m_value.type != Variant::Float32)
        ThrowFehler(3439, u"COption::GetFloatWert");
    // The cell's low 32 bits hold the float's bit pattern. memcpy reinterprets them without
    // breaking the strict aliasing rule.
    const auto bits = static_cast<std::uint32_t>(m_value.cell);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void COption::SetStringWert(const CKVXString& value)
{
    m_value = Variant::ofText(value.m_str);
}

void COption::SetLongWert(long value)
{
    m_value = longVariant(value);
}

void COption::SetFloatWert(float value)
{
    m_value = Variant::ofFloat(value);
}

// The range is checked only when a stored text is loaded, through acceptsText. The setters store
// any value unchecked.
void COption::setAllowedRange(long minimum, long maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

bool COption::acceptsText(const CKVXString& t) const
{
    // The check depends on the current value type. A value changed to another type by a setter is
    // therefore judged by the new type on its next load.
    switch (m_value.type) {
    case Variant::Int32: {
        const auto v = parseWholeNumber(t.m_str);
        return v && *v >= m_minimum && *v <= m_maximum;
    }
    case Variant::Float32:
        return parseFloat(t.m_str).has_value();
    case Variant::Text:
        return istGueltigerText(t.m_str, m_listForm);
    // Types other than Int32, Float32 and Text never accept, so load and loadLibrary throw before
    // reaching here for them.
    default:
        return false;
    }
}

void COption::takeText(const CKVXString& t)
{
    // The optionals are dereferenced without checks. This is allowed only after acceptsText has
    // returned true for the same text, which load and loadLibrary both ensure.
    switch (m_value.type) {
    case Variant::Int32:
        SetLongWert(*parseWholeNumber(t.m_str));
        break;
    case Variant::Float32:
        SetFloatWert(*parseFloat(t.m_str));
        break;
    default:
        SetStringWert(t);
        break;
    }
}

bool COption::readValidText(CKVXString& t) const
{
    // An empty answer means that neither file holds the key, or that the user
    // database holds it empty, which hides the library's value: the current
    // value stays in both cases. A text option reads its current value as the
    // default, so an empty stored text stays empty.
    const CKVXString current = m_value.type == Variant::Text ? GetStringWert() : CKVXString();
    IGlobal::ReadIniString(kstrOptionen, m_key, t, current);
    if (m_value.type != Variant::Text && t.m_str.empty())
        return false;
    // A user value that fails, for example "12a" or 5 for a switch limited to 0..1, does not end
    // the search. The library is asked directly next.
    if (acceptsText(t))
        return true;
    // The text option passes its current value again, so a library without the key answers the
    // current text, which the list form then judges.
    IGlobal::ReadIniStringBib(kstrOptionen, m_key, t, current);
    if (m_value.type != Variant::Text && t.m_str.empty())
        return false;
    return acceptsText(t);
}

void COption::loadLibrary()
{
    if (m_value.type != Variant::Int32 && m_value.type != Variant::Float32 && m_value.type != Variant::Text)
        ThrowFehler(3162, u"COption::loadLibrary");
    const CKVXString current = m_value.type == Variant::Text ? GetStringWert() : CKVXString();
    CKVXString t;
    IGlobal::ReadIniStringBib(kstrOptionen, m_key, t, current);
    // For a number option, an empty library answer means the key is absent, so the value stays. A
    // text option sees its current text back in that case, so it also stays unchanged.
    if ((m_value.type == Variant::Text || !t.m_str.empty()) && acceptsText(t))
        takeText(t);
}

void COption::load()
{
    if (m_value.type != Variant::Int32 && m_value.type != Variant::Float32 && m_value.type != Variant::Text)
        ThrowFehler(3162, u"COption::load");
    CKVXString t;
    if (readValidText(t))
        takeText(t);
    // Number options need no further step. The cases below only adjust texts that were loaded or
    // kept.
    if (m_value.type != Variant::Text)
        return;

    std::u16string value = m_value.text;
    switch (m_id) {
    // For the three location options, a stored "no location" text is replaced by the current
    // standard location. An option left at the "no location" choice therefore ends up with a real
    // location.
    case 1261:
        if (value == GetKeinOrtText().m_str)
            value = GetStdKlimaOrt().m_str;
        break;
    case 1262:
        if (value == GetKeinOrtText().m_str)
            value = GetStdBodenOrt().m_str;
        break;
    case 1263:
        if (value == GetKeinOrtText().m_str)
            value = GetStdWetterOrt().m_str;
        break;
    case 1300:
        // NameZET is trimmed, and when nothing remains it takes table text 5352, the same text
        // ErzeugeOptionen gives as its default.
        value = trimBlanks(value);
        if (value.empty())
            value = text(5352).m_str;
        break;
    case 1349:
        // A relative folder is taken to the program folder. A path with a
        // drive (":") or, here, an absolute path stays as it is.
        if (value.find(u':') == std::u16string::npos && (value.empty() || value.front() != u'/'))
            value = programmOrdner() + value;
        break;
    default:
        break;
    }
    // The text is written back even when no case changed it.
    SetStringWert(CKVXString(std::u16string_view(value)));
}

// ---------------------------------------------------------------------------
// Where the placeholders point on the desktop

CKVXString CDesktopUmgebung::GetBenutzerOrdner() const
{
    const std::filesystem::path config = platform::configHomeFolder();
    if (config.empty())
        return CKVXString();
    // The path operator / inserts the separator, so the folder ends without a trailing one, as the
    // interface requires.
    return CKVXString(std::u16string_view((config / "Muldrex").u16string()));
}

CKVXString CDesktopUmgebung::GetDocProgramm() const
{
    // Asked once per run: the answer comes from starting xdg-mime, and the
    // report options read it on every report.
    static const std::u16string program = platform::defaultApplicationForMimeType("application/msword");
    return CKVXString(std::u16string_view(program));
}

// ---------------------------------------------------------------------------
// COptionsManager

COptionsManager::COptionsManager() = default;
COptionsManager::~COptionsManager() = default;

const IOptionenUmgebung& COptionsManager::umgebung() const
{
    const IOptionenUmgebung* installiert = GetOptionenUmgebung();
    // The installed environment is asked for on every call, so one installed after the manager was
    // built is still used.
    return installiert ? *installiert : m_desktop;
}

void COptionsManager::LoadOptions()
{
    try {
        // The old options are cleared first, so a second call starts from an empty map instead of
        // mixing old and new entries.
        RemoveAllOptions();
        try {
            ErzeugeOptionen();
        } catch (const std::exception&) {
            // A creation failure shows 3438 here and then 3437 in the outer handler as well,
            // before the user exception leaves.
            ZeigeFehler(3438, nullptr);
            throw;
        }
        for (auto& [id, option] : m_optionen)
            option->load();
        // Classic is forced to 1 after loading, whatever the files held for it. Because
        // SaveOptions writes it, the next save stores 1.
        SetLongWert(1329, 1);
    } catch (const platform::UserException&) {
        ZeigeFehler(3437, nullptr);
        throw;
    } catch (const std::exception&) {
        ZeigeFehler(3437, nullptr);
        // Other standard exceptions are turned into the user exception, so callers need to catch
        // only that one.
        platform::throwUserException();
    }
}

void COptionsManager::ErzeugeOptionen()
{
    CKVXStringArray tarife;
    CKVXdatenProvider::get().getListe(tarife, lidTarife, 1, nullptr, 1);
    // The first tariff becomes DefTarif's default below, so an empty list must stop creation.
    if (tarife.GetSize() < 1)
        ThrowFehler(4282, u"COptionsManager::ErzeugeOptionen");

    const auto s = [this](std::uint16_t id, const char16_t* key, const CKVXString& value) {
        AddStringOption(id, CKVXString(key), value, 1);
        // setListForm must follow AddStringOption, because GetOption finds the option only once it
        // is in the map.
        GetOption(id)->setListForm(listenForm(id));
    };
    const auto l = [this](std::uint16_t id, const char16_t* key, long value, long maximum = kLongMax) {
        AddLongOption(id, CKVXString(key), value, 1);
        // Only a given maximum sets a range, and that range always starts at 0. Options without
        // one, such as GHB with default -20, keep negative values.
        if (maximum != kLongMax)
            GetOption(id)->setAllowedRange(0, maximum);
    };
    const auto f = [this](std::uint16_t id, const char16_t* key, float value) {
        // Float options get no range. Any float that parses is taken on loading.
        AddFloatOption(id, CKVXString(key), value, 1);
    };
    // Switches hold 0 or 1; colours are 0x00BBGGRR.
    constexpr long flag = 1;
    constexpr long colour = kColourMax;
    // Every list option starts empty, which passes the whole-number form and sums to 0 in
    // GetLongWert.
    const CKVXString leer;

    s(1256, u"ZareriRavi", leer);
    s(1257, u"VorlagenDir", kstrInstDir);
    s(1258, u"ReportDir", kstrDataDir);
    s(1259, u"ReportApp", leer);
    s(1260, u"StdErgReport", leer);
    s(1261, u"DefKlimaort", GetStdKlimaOrt());
    s(1262, u"DefBodenort", GetStdBodenOrt());
    s(1263, u"DefWetterort", GetStdWetterOrt());
    l(1264, u"ReportPrint", 0, flag);
    l(1265, u"WarnQTemp1", 0, flag);
    l(1266, u"WarnVorlauf1", 0, flag);
    l(1267, u"WarnDVundSP", 0, flag);
    l(1268, u"GeldInEuro", 1, flag);
    s(1277, u"ZKostenElektrisch", leer);
    s(1278, u"ZKostenGas", leer);
    s(1279, u"ZKostenNSpeicher", leer);
    s(1280, u"ZKostenOel", leer);
    s(1281, u"ZKostenWP", leer);
    l(1282, u"ColorQTempU", 0x00FF00, colour);
    l(1283, u"ColorSTemp", 0x0000FF, colour);
    l(1284, u"ColorQTempG", 0xFF0000, colour);
    l(1285, u"ColorBkgndHaus", 0xFFFFFF, colour);
    l(1286, u"ColorBkgndQuelle", 0xFFFFFF, colour);
    l(1287, u"ColorHeizBedarf", 0x0000FF, colour);
    l(1288, u"ColorWaWaBedarf", 0xFF0000, colour);
    l(1289, u"ColorBkgndWPD", 0xFFFFFF, colour);
    l(1290, u"ColorStdWWPD", 0x00FF00, colour);
    s(1291, u"PolysunProg", leer);
    l(1293, u"GrenzBT", 100);
    s(1294, u"DefTarif", tarife.GetAt(0));
    l(1295, u"SaveReport", 1, flag);
    l(1296, u"ColorSolarGewinn", 0x00FF00, colour);
    s(1299, u"ZKostenZET", leer);
    s(1300, u"NameZET", text(5352));
    l(1301, u"WarnSTuSolar", 0, flag);
    l(1302, u"GrenzErdT", 25);
    l(1303, u"GrenzEinT", 60);
    s(1304, u"DefSonnenort", GetStdSonnenOrt());
    // The default is 26 whole numbers, each followed by "#", which matches form WholeNumbers.
    s(1305, u"Wirtschaft", CKVXString(u"0#30#0#50#0#20#0#20#0#20#0#15#0#50#0#20#0#30#0#30#0#20#0#30#0#20#"));
    l(1306, u"ColorBkgndWIV", 0xFFFFFF, colour);
    l(1307, u"ColorBkgndBKV", 0xFFFFFF, colour);
    l(1308, u"ColorWIV", 0xFF0000, colour);
    l(1309, u"ColorBKV", 0x0000FF, colour);
    l(1310, u"KVhorizontal", 0, flag);
    // The default is six pairs with price 0, in the exact layout that istGueltigeBKostenDaten
    // requires.
    s(1311, u"BKostenDaten", CKVXString(u"0#100#0#85#0#90#0#90#0#100#0#100#"));
    l(1312, u"ColorBkgndHF", 0x93D9E6, colour);
    l(1313, u"ColorHFtext", 0, colour);
    l(1314, u"WPLaufzeit", 2000);
    l(1328, u"ColorWK", 0x00FF00, colour);
    // The default 0 lasts only until LoadOptions ends, which sets Classic to 1.
    l(1329, u"Classic", 0, flag);
    l(1330, u"UserReport", 0, flag);
    l(1331, u"WKostenElektrisch", 0);
    l(1332, u"WKostenGas", 0);
    l(1333, u"WKostenNSpeicher", 0);
    l(1334, u"WKostenOel", 0);
    l(1335, u"WKostenWP", 0);
    l(1336, u"WKostenZET", 0);
    l(1339, u"DefKLand", 1);
    s(1340, u"KLandAnz", text(5510));
    f(1341, u"PEFaktor", 1.8f);
    l(1342, u"ExMode", 1);
    s(1343, u"Vorlage1", leer);
    s(1344, u"Vorlage2", leer);
    s(1345, u"Vorlage3", leer);
    l(1346, u"ColorBKV2", 0xFF0000, colour);
    l(1347, u"ReportBKO", 15);
    l(1348, u"AskDS", 1, flag);
    s(1349, u"ImgDir", CKVXString(std::u16string_view(programmOrdner())));
    l(1350, u"AQT", 0);
    s(1351, u"Vorlage4", leer);
    // RDF and RDV are text options, so "32" is kept as text and any stored text is taken for them.
    s(1352, u"RDF", CKVXString(u"32"));
    s(1353, u"RDV", CKVXString(u"32"));
    l(1354, u"RMW", 1, flag);
    l(1355, u"GSW", 0, flag);
    l(1356, u"GHB", -20);
    f(1357, u"CAS", 0.5f);
    f(1358, u"CAG", 0.2f);
    f(1359, u"CAO", 0.28f);
    f(1360, u"IKF", 1.0f);
    l(1362, u"WarnKeinHeizen", 1, flag);
    f(1363, u"PEFaktor2", 1.8f);
}

void COptionsManager::ErzeugeStandardWerte()
{
    RemoveAllOptions();
    // No error is shown here. Exceptions from creation or reading pass straight to the caller, and
    // Classic keeps its table default.
    ErzeugeOptionen();
    for (auto& [id, option] : m_optionen)
        option->loadLibrary();
}

bool COptionsManager::SaveOptions()
{
    try {
        for (const auto& [id, option] : m_optionen) {
            // Every option in the table is created with save flag 1, so this skip matters only for
            // options added elsewhere with 0.
            if (option->GetSaveFlag() == 0)
                continue;
            switch (option->GetVarType()) {
            case Variant::Int32:
                IGlobal::WriteIniLong(kstrOptionen, option->GetKey(), option->GetLongWert(), 0);
                break;
            case Variant::Float32:
                IGlobal::WriteIniFloat(kstrOptionen, option->GetKey(), option->GetFloatWert(), 0);
                break;
            case Variant::Text:
                IGlobal::WriteIniString(kstrOptionen, option->GetKey(), option->GetStringWert(), 0);
                break;
            default:
                ThrowFehler(3162, u"COptionsManager::SaveOptions");
            }
        }
        // The keys are written with flush 0 one by one and then written to the file together once.
        // A failure partway leaves only memory changed.
        IGlobal::WriteIniValues();
    } catch (const std::exception&) {
        ZeigeFehler(3104, nullptr);
        return false;
    }
    return true;
}

COption& COptionsManager::requireOption(std::uint16_t id) const
{
    COption* option = GetOption(id);
    if (!option) {
        CKVXString message;
        // The message is formatted from text 3440 with the ID. ThrowFehlerText leaves the
        // function, so a null option is never dereferenced.
        message.Format(3440u, static_cast<unsigned int>(id));
        ThrowFehlerText(message, nullptr);
    }
    return *option;
}

namespace {
// The word processor as the viewer command takes it (empty without one).
std::u16string DocProgrammBefehl(const IOptionenUmgebung& umgebung)
{
    const std::u16string programm = umgebung.GetDocProgramm().m_str;
    // An empty answer stays empty, so the DocApp placeholder is left unexpanded. A path with
    // blanks is quoted for the command line.
    return programm.empty() ? programm : platform::quoteCommandWord(programm);
}
} // namespace

CKVXString COptionsManager::expandPlaceholders(const CKVXString& value) const
{
    std::u16string result = value.m_str;
    // A placeholder counts only at the start; then each of its occurrences is
    // replaced. One that cannot be resolved stays as it is, visible to the
    // user, rather than turning into a wrong path.
    const auto expand = [&result](const CKVXString& placeholder, const auto& resolve) {
        // rfind with position 0 tests only for a prefix. Once one placeholder is replaced, the
        // text starts with its replacement, so a later placeholder is expanded only when that
        // replacement begins with it.
        if (result.rfind(placeholder.m_str, 0) != 0)
            return;
        const std::u16string replacement = resolve();
        if (!replacement.empty())
            replaceAll(result, placeholder.m_str, replacement);
    };
    expand(kstrDataDir, [] {
        CKVXString folder;
        try {
            // Only the user exception is caught, turning a missing data folder into an empty
            // answer that leaves the placeholder visible. Other exceptions propagate.
            IGlobal::GetDatenDir(folder);
        } catch (const platform::UserException&) {
            folder.m_str.clear();
        }
        return folder.m_str;
    });
    expand(kstrUserDir, [this] { return umgebung().GetBenutzerOrdner().m_str; });
    expand(kstrInstDir, [] {
        const CKVXString vorlagen = text(5563);
        return istFehlenderText(vorlagen, 5563) ? std::u16string() : programmOrdner() + vorlagen.m_str;
    });
    // The program stands for a command line: a path with blanks is quoted.
    expand(kstrDocApp, [this] { return DocProgrammBefehl(umgebung()); });
    return CKVXString(std::u16string_view(result));
}

void COptionsManager::GetStringWert(std::uint16_t id, CKVXString& value)
{
    value = requireOption(id).GetStringWert();
    // Only IDs 1257 to 1260 are expanded; all other texts come back exactly as stored.
    if (id < 1257 || id > 1260)
        return;
    value = expandPlaceholders(value);
    if (id == 1259 && value.m_str.empty()) {
        // ReportApp falls back to the word processor when RMW is 1. The lookup avoids
        // requireOption and checks the type, so a missing or retyped RMW only skips the fallback.
        const COption* rmw = GetOption(1354);
        if (rmw && rmw->GetVarType() == Variant::Int32 && rmw->GetLongWert() == 1)
            value = CKVXString(std::u16string_view(DocProgrammBefehl(umgebung())));
    }
}

std::uint32_t COptionsManager::GetLongWert(std::uint16_t id, std::uint32_t& value)
{
    COption& option = requireOption(id);
    if (istListenOption(id)) {
        Liste zahlen;
        SplitListe(option.GetStringWert(), zahlen);
        // The sum runs in long long, so seven ints cannot overflow. It is then truncated to 32
        // bits, so a sum of -5 comes back as 4294967291.
        long long summe = 0;
        for (int zahl : zahlen)
            summe += zahl;
        value = static_cast<std::uint32_t>(summe);
        return value;
    }
    const long wert = option.GetLongWert();
    if (id == 1266)
        value = (wert != 0 && GetWarnung(1266) != 0) ? 1 : 0;
    else
        value = static_cast<std::uint32_t>(wert);
    return value;
}

float COptionsManager::GetFloatWert(std::uint16_t id, float& value)
{
    value = requireOption(id).GetFloatWert();
    return value;
}

const platform::AutomationVariant& COptionsManager::GetWert(std::uint16_t id)
{
    // The reference points into the option held by the map. It stays valid only until
    // RemoveAllOptions, LoadOptions or ErzeugeStandardWerte replaces the options.
    return requireOption(id).GetVariant();
}

void COptionsManager::SetStringWert(std::uint16_t id, const CKVXString& value)
{
    if (COption* option = GetOption(id))
        option->SetStringWert(value);
}

void COptionsManager::SetLongWert(std::uint16_t id, long value)
{
    COption* option = GetOption(id);
    if (!option)
        return;
    if (!istListenOption(id)) {
        option->SetLongWert(value);
        return;
    }
    CKVXString liste;
    // Seven slots are formatted with text 3358, each followed by the list separator. The value
    // goes into slot 5 and the rest get 0, so SplitListe reads it back at index 5 and
    // GetLongWert's sum returns it unchanged.
    for (int i = 0; i < 7; ++i) {
        CKVXString zahl;
        zahl.Format(3358u, i == 5 ? static_cast<int>(value) : 0);
        liste.m_str += zahl.m_str;
        liste.m_str += kstrListenTrenner.m_str;
    }
    SetStringWert(id, liste);
}

void COptionsManager::SetFloatWert(std::uint16_t id, float value)
{
    if (COption* option = GetOption(id))
        option->SetFloatWert(value);
}

void COptionsManager::ResetOption(std::uint16_t id, int flush)
{
    COption* option = GetOption(id);
    if (!option)
        return;
    // After the key is deleted, load falls back to the library value. When the library holds no
    // valid one, the value in memory stays instead of the table default.
    IGlobal::DeleteKeyInSection(option->GetKey(), kstrOptionen, flush);
    option->load();
}

void COptionsManager::SplitListe(const CKVXString& text, Liste& zahlen)
{
    // The array is cleared first, so slots without a field read 0.
    zahlen.fill(0);
    std::u16string_view rest = text.m_str;
    if (rest.empty())
        return;
    std::size_t hash = rest.find(kstrListenTrenner.m_str);
    if (hash == std::u16string_view::npos) {
        // A lone number without a separator goes to slot 5, matching where SetLongWert writes. For
        // example, "250" gives six zeros and 250 at index 5.
        zahlen[5] = LeseInt(rest).oder(0);
        return;
    }
    for (std::size_t n = 0; hash != std::u16string_view::npos && n < zahlen.size(); ++n) {
        // A field that does not parse becomes 0. Fields beyond the seventh and text after the last
        // separator are ignored, so "1#2#3#" gives 1, 2, 3 and four zeros.
        zahlen[n] = LeseInt(rest.substr(0, hash)).oder(0);
        rest.remove_prefix(hash + kstrListenTrenner.m_str.size());
        hash = rest.find(kstrListenTrenner.m_str);
    }
}

void COptionsManager::SetWarnung(std::uint16_t id, int flag)
{
    m_warnungen[id] = flag;
}

int COptionsManager::GetWarnung(std::uint16_t id) const
{
    const auto it = m_warnungen.find(id);
    // An ID never set answers 1, so every warning is on until SetWarnung turns it off.
    return it == m_warnungen.end() ? 1 : it->second;
}

void COptionsManager::ResetWarnungen()
{
    // Clearing the flags makes every warning show again.
    m_warnungen.clear();
}

COption* COptionsManager::GetOption(std::uint16_t id) const
{
    const auto it = m_optionen.find(id);
    return it == m_optionen.end() ? nullptr : it->second.get();
}

bool COptionsManager::HasOption(std::uint16_t id) const
{
    return m_optionen.count(id) != 0;
}

void COptionsManager::RemoveAllOptions()
{
    // The COption objects are destroyed, so pointers from GetOption and references from GetWert no
    // longer hold.
    m_optionen.clear();
}

void COptionsManager::AddStringOption(std::uint16_t id, const CKVXString& key, const CKVXString& defaultValue,
                                      int saveFlag)
{
    // Adding an existing ID replaces and destroys the previous option, including its range and
    // list form.
    m_optionen[id] = std::make_unique<COption>(id, key, defaultValue, saveFlag);
}

void COptionsManager::AddLongOption(std::uint16_t id, const CKVXString& key, long defaultValue, int saveFlag)
{
    m_optionen[id] = std::make_unique<COption>(id, key, defaultValue, saveFlag);
}

void COptionsManager::AddFloatOption(std::uint16_t id, const CKVXString& key, float defaultValue,
                                     int saveFlag)
{
    m_optionen[id] = std::make_unique<COption>(id, key, defaultValue, saveFlag);
}
