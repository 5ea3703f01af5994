// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/store/IGlobal.h"

#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/os/resource_library.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "shared/store/GlobalFunktionen.h"
#include "shared/store/SchreibFehler.h"
#include "shared/values/GlobMeldung.h"
#include "shared/values/KVXKonstanten.h"
#include "shared/values/ZahlLesen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

// The value stays "?" until InitInterface has read the module's version. GetModulVersion hands out
// a reference, so a held reference shows a later change.
CKVXString IGlobal::m_strVersion(u"?");

namespace {

// The number formats of the data files. They equal the fixed entries 3358,
// 3368, 3367 and 3357 of every text table, but are not taken from the table:
// a missing table must never turn a stored number into a placeholder text.
constexpr const char16_t* kFormatInt = u"%i";
constexpr const char16_t* kFormatLong = u"%li";
constexpr const char16_t* kFormatULong = u"%lu";
constexpr const char16_t* kFormatDouble = u"%f";

// The module whose version InitInterface checks; GetDateiVersionsInfo looks for it in the program
// folder.
constexpr const char16_t* kModulDatei = u"libmuldrexglob.so";

CKVXString readText(const CKVXString& section, const CKVXString& key)
{
    CKVXString text;
    // The default is empty. The number readers treat an empty text as absent, so a key stored as
    // an empty string also reads as their default.
    IGlobal::ReadIniString(section, key, text, CKVXString());
    return text;
}

} // namespace

template <class TAufruf> void IGlobal::ThrowGlobIfException(TAufruf&& aufruf, unsigned int textId)
{
    // The count is taken before the call, so only a failure raised during this call counts, not an
    // earlier one.
    const std::uint64_t fehlerVorher = platform::reportedFailuresRaised();
    // Any nonzero answer is success; the exported functions give 1.
    if (aufruf() != 0)
        return;
    // A data file that could not be written during the call has said which
    // and why (a reported failure was raised): one failure, one message. The
    // callers learn what it was. The plug-in host tells a plug-in's 0 apart
    // in the same way.
    if (platform::reportedFailuresRaised() != fehlerVorher)
        throw CSchreibFehler();
    // Any other 0 ends here with textId. This covers both an exception the exported side already
    // reported with text 4320 and a plain 0 from the work.
    ThrowFehlerMeldung(textId, nullptr);
}

bool IGlobal::PruefeModulVersion(const CKVXString& file, unsigned long& version)
{
    // A name that cannot be a path gives 0, and so does a file whose four parts are all 0. A
    // failed read throws instead.
    version = GetDateiVersionsInfo(file);
    if (version == 0) {
        FehlerMeldung(3308, file.m_str.c_str());
        return false;
    }
    // In the packing of GetDateiVersionsInfo, 30000 is major 3 with every other part 0.
    if (version < 30000) {
        CKVXString text;
        text.Format(3272u, getVersionString(30000), file);
        ZeigeMeldung(text, kProgrammName, 48, nullptr);
        return false;
    }
    return true;
}

int IGlobal::InitInterface(int network, platform::Window* mainWindow, int solar, int cooling, int report,
                           int exhaustAir, int data, int photovoltaics)
{
    // Only platform::UserException is caught here; any other exception passes on to the caller.
    try {
        unsigned long version = 0;
        if (!PruefeModulVersion(CKVXString(kModulDatei), version))
            return 0;
        // The version text is stored before the module is initialised, so it stays set even when
        // InitGlobalModul then fails.
        m_strVersion = getVersionString(version);
        if (InitGlobalModul(platform::currentResourceLibrary(), mainWindow, network, solar, cooling, report,
                            exhaustAir, data, photovoltaics) == 0) {
            FehlerMeldung(4312, nullptr);
            return 0;
        }
        // Success is confirmed by asking the module again rather than by trusting Init's answer.
        return IstInitialisiert();
    } catch (const platform::UserException&) {
        return 0;
    }
}

int IGlobal::IstInitialisiert()
{
    return GlobalIstInitialisiert();
}

const CKVXString& IGlobal::GetModulVersion()
{
    return m_strVersion;
}

unsigned long IGlobal::GetDateiVersionsInfo(const CKVXString& file)
{
    unsigned short parts[4] = {};
    // A name holding an unpaired surrogate names no file: it has no version.
    const std::optional<std::filesystem::path> named = platform::pathFromText(file.m_str);
    if (!named)
        return 0;
    // An empty name is passed on as it is; any other name is resolved in the program folder.
    const CKVXString path(
        std::u16string_view(file.m_str.empty() ? file.m_str : platform::inProgramFolder(*named).u16string()));
    ThrowGlobIfException([&] { return GlobalGetVersionsInfo(path, parts[0], parts[1], parts[2], parts[3]); });
    // Parts 3, 1, 2, 5 give 30000 + 1000 + 20 + 5 = 31025.
    return parts[0] * 10000ul + parts[1] * 1000ul + parts[2] * 10ul + parts[3];
}

int IGlobal::ConnectToServer(const CKVXString& server, unsigned int port, const CKVXString& user)
{
    return GlobalConnectToServer(server, port, user);
}

int IGlobal::ShutDownConnection()
{
    return GlobalShutDownConnection();
}

int IGlobal::GetIstPassendeWP(const CKVXString& name, float& value, int a, int b, int c, bool d, int e, int f,
                              int g, float h, float i, float j, float k, float l, float m, int n)
{
    // Not guarded: the exported side always answers 0.
    return GlobalGetIstPassendeWP(name, value, a, b, c, d, e, f, g, h, i, j, k, l, m, n);
}

int IGlobal::GetPassendeWPs(std::map<std::u16string, float>& pumps, int a, int b, int c, bool d, int e, int f,
                            int g, float h, float i, float j, float k, float l, float m, int n)
{
    return GlobalGetPassendeWPs(pumps, a, b, c, d, e, f, g, h, i, j, k, l, m, n);
}

void IGlobal::SetDatenDir(const CKVXString& folder)
{
    ThrowGlobIfException([&] { return GlobalSetDatenDir(folder); });
}

void IGlobal::GetDatenDir(CKVXString& folder)
{
    // Text 4297 is passed only here, in SetBiboDatei and in GetBiboDateiname. The other wrappers
    // give no text id.
    ThrowGlobIfException([&] { return GlobalGetDatenDir(folder); }, 4297);
}

void IGlobal::SetDatenDatei(const CKVXString& path)
{
    ThrowGlobIfException([&] { return GlobalSetDatenDatei(path); });
}

void IGlobal::LoadDatenDatei(const CKVXString& path)
{
    ThrowGlobIfException([&] { return GlobalLoadDatenDatei(path); });
}

void IGlobal::SetBiboDatei(const CKVXString& path, int libraryMode)
{
    ThrowGlobIfException([&] { return GlobalSetBiboDatei(path, libraryMode); }, 4297);
}

void IGlobal::GetBiboDateiname(CKVXString& name)
{
    ThrowGlobIfException([&] { return GlobalGetBiboDateiname(name); }, 4297);
}

void IGlobal::GetBiboVersion(CKVXString& version)
{
    ThrowGlobIfException([&] { return GlobalGetBiboVersion(version); });
}

int IGlobal::IstBiboName(const CKVXString& name)
{
    return GlobalIstBiboName(name);
}

void IGlobal::WriteIniValues()
{
    // Writes everything out: an empty target, no section or key lists and flag 0.
    ThrowGlobIfException([&] { return GlobalWriteIniValues(CKVXString(), nullptr, nullptr, 0); });
}

void IGlobal::saveToDisk(const CKVXString& target, const CKVXStringArray* sectionList,
                         const CKVXStringArray* keyList, int flag)
{
    ThrowGlobIfException([&] { return GlobalWriteIniValues(target, sectionList, keyList, flag); });
}

int IGlobal::GetSolarErlaubt()
{
    return GlobalGetSolarErlaubt();
}

int IGlobal::GetKuehlErlaubt()
{
    return GlobalGetKuehlErlaubt();
}

int IGlobal::GetReportErlaubt()
{
    return GlobalGetReportErlaubt();
}

int IGlobal::GetAbluftErlaubt()
{
    return GlobalGetAbluftErlaubt();
}

int IGlobal::GetDatenErlaubt()
{
    return GlobalGetDatenErlaubt();
}

int IGlobal::GetPvErlaubt()
{
    return GlobalGetPvErlaubt();
}

void IGlobal::ReadIniString(const CKVXString& section, const CKVXString& key, CKVXString& out,
                            const CKVXString& defaultValue)
{
    ThrowGlobIfException([&] { return GlobalGetIniString(section, key, out, defaultValue); });
}

void IGlobal::ReadIniStrings(const CKVXString& section, std::span<const CKVXString> keys,
                             std::span<CKVXString> out)
{
    ThrowGlobIfException([&] { return GlobalGetIniStrings(section, keys, out); });
}

void IGlobal::ReadIniStringBib(const CKVXString& section, const CKVXString& key, CKVXString& out,
                               const CKVXString& defaultValue)
{
    ThrowGlobIfException([&] { return GlobalGetIniStringBib(section, key, out, defaultValue); });
}

bool IGlobal::WriteIniString(const CKVXString& section, const CKVXString& key, const CKVXString& value,
                             int flush)
{
    bool stored = false;
    ThrowGlobIfException([&] { return GlobalWriteIniString(section, key, value, flush, stored); });
    // A refusal without a message comes back as false. Every 0 from the call throws before this
    // line.
    return stored;
}

bool IGlobal::AddValueToSection(const CKVXString& section, const CKVXString& prefix, const CKVXString& value,
                                int flush)
{
    bool stored = false;
    ThrowGlobIfException([&] { return GlobalAddValueToSection(section, prefix, value, flush, stored); });
    return stored;
}

void IGlobal::DeleteSection(const CKVXString& section, int flush)
{
    ThrowGlobIfException([&] { return GlobalDeleteSection(section, flush); });
}

void IGlobal::DeleteKeyInSection(const CKVXString& key, const CKVXString& section, int flush)
{
    ThrowGlobIfException([&] { return GlobalDeleteKeyInSection(key, section, flush); });
}

void IGlobal::DeleteValueInSection(const CKVXString& value, const CKVXString& section, int flush)
{
    ThrowGlobIfException([&] { return GlobalDeleteValueInSection(value, section, flush); });
}

int IGlobal::ValueIsUsed(const CKVXString& key, CKVXString& value, CKVXString& out, int mode)
{
    int result = 0;
    ThrowGlobIfException([&] { return GlobalValueIsUsed(key, value, out, result, mode); });
    // Reached only when the call answered 1, so result holds the store's answer.
    return result;
}

void IGlobal::GetValuesFromSection(const CKVXString& section, CKVXStringArray& out, int fromLibrary)
{
    ThrowGlobIfException([&] { return GlobalGetValuesFromSection(section, out, fromLibrary); });
}

void IGlobal::GetEntriesFromSection(const CKVXString& section, CKVXStringArray& keys, CKVXStringArray& values)
{
    ThrowGlobIfException([&] { return GlobalGetEntriesFromSection(section, keys, values); });
}

bool IGlobal::WriteIniInt(const CKVXString& section, const CKVXString& key, int value, int flush)
{
    return WriteIniString(section, key, CKVXString(platform::format(kFormatInt, value)), flush);
}

int IGlobal::ReadIniInt(const CKVXString& section, const CKVXString& key, int defaultValue)
{
    const CKVXString text = readText(section, key);
    // An absent key and a key holding an empty text both give the default.
    if (text.m_str.empty())
        return defaultValue;
    return LeseInt(text.m_str).oder(defaultValue);
}

bool IGlobal::WriteIniLong(const CKVXString& section, const CKVXString& key, long value, int flush)
{
    return WriteIniString(section, key, CKVXString(platform::format(kFormatLong, value)), flush);
}

long IGlobal::ReadIniLong(const CKVXString& section, const CKVXString& key, long defaultValue)
{
    const CKVXString text = readText(section, key);
    if (text.m_str.empty())
        return defaultValue;
    // Long is 32 bits wide in the data files.
    const GeleseneZahl<std::int32_t> gelesen = LeseInt(text.m_str);
    // When LeseInt flags the text as outside 32 bits (imBereich false), the default is returned
    // rather than a wrapped value.
    return gelesen.imBereich ? gelesen.wert : defaultValue;
}

bool IGlobal::WriteIniClr(const CKVXString& section, const CKVXString& key, unsigned long value, int flush)
{
    return WriteIniString(section, key, CKVXString(platform::format(kFormatULong, value)), flush);
}

unsigned long IGlobal::ReadIniClr(const CKVXString& section, const CKVXString& key,
                                  unsigned long defaultValue)
{
    const CKVXString text = readText(section, key);
    if (text.m_str.empty())
        return defaultValue;
    // Read back as 32-bit unsigned, the same width ReadIniLong uses.
    const GeleseneZahl<std::uint32_t> gelesen = LeseUInt(text.m_str);
    return gelesen.imBereich ? gelesen.wert : defaultValue;
}

bool IGlobal::WriteIniDouble(const CKVXString& section, const CKVXString& key, double value, int flush)
{
    // "%f" would store "nan" or "inf", which no reader takes back as a number.
    XAssertOrThrow(std::isfinite(value), 3105, u"IGlobal::WriteIniDouble");
    return WriteIniString(section, key, CKVXString(platform::format(kFormatDouble, value)), flush);
}

double IGlobal::ReadIniDouble(const CKVXString& section, const CKVXString& key, double defaultValue)
{
    const CKVXString text = readText(section, key);
    if (text.m_str.empty())
        return defaultValue;
    return LeseDouble(text.m_str).oder(defaultValue);
}

bool IGlobal::WriteIniFloat(const CKVXString& section, const CKVXString& key, float value, int flush)
{
    // An infinite float stays infinite as a double. This check lets the message name WriteIniFloat
    // rather than WriteIniDouble.
    XAssertOrThrow(std::isfinite(value), 3105, u"IGlobal::WriteIniFloat");
    // Stored with six decimals: 0.1f is written as "0.100000".
    return WriteIniDouble(section, key, static_cast<double>(value), flush);
}

float IGlobal::ReadIniFloat(const CKVXString& section, const CKVXString& key, float defaultValue)
{
    const CKVXString text = readText(section, key);
    if (text.m_str.empty())
        return defaultValue;
    return LeseFloat(text.m_str).oder(defaultValue);
}

void IGlobal::readWert(const CKVXString& section, const CKVXString& key, CKVXwert& value)
{
    // Both names must be non-empty, or text 3105 is raised.
    XAssertOrThrow(!section.m_str.empty() && !key.m_str.empty(), 3105, u"IGlobal::readWert");
    // The default comes from the value itself, so an absent key resets value to its default
    // instead of keeping the previous contents.
    const CKVXVariant& d = value.getDefault();
    switch (value.GetKVXType()) {
    case dtFloat:
        value.init(CKVXVariant(ReadIniFloat(section, key, d.GetFloatVal())));
        break;
    case dtString: {
        CKVXString text;
        ReadIniString(section, key, text, d.GetStringVal());
        value.init(CKVXVariant(text));
        break;
    }
    case dtUInt:
        // Unsigned values go through the int reader, as writeWert stores them. A value above
        // INT_MAX is stored as a negative int and cast back on reading.
        value.init(CKVXVariant(
            static_cast<unsigned int>(ReadIniInt(section, key, static_cast<int>(d.GetUIntVal())))));
        break;
    case dtInt:
        value.init(CKVXVariant(ReadIniInt(section, key, d.GetIntVal())));
        break;
    case dtBool:
        // Only a stored 1 reads as true; "2" or "-1" read as false.
        value.init(CKVXVariant(ReadIniInt(section, key, d.GetBoolVal() ? 1 : 0) == 1));
        break;
    default:
        // Any other type is a precondition failure with text 3162.
        XAssertOrThrow(0, 3162, u"IGlobal::readWert");
    }
}

bool IGlobal::writeWert(const CKVXString& section, const CKVXString& key, const CKVXwert& value, int flush)
{
    XAssertOrThrow(!section.m_str.empty() && !key.m_str.empty(), 3105, u"IGlobal::writeWert");
    switch (value.GetKVXType()) {
    case dtFloat:
        return WriteIniFloat(section, key, value.GetFloatVal(), flush);
    case dtString:
        return WriteIniString(section, key, value.GetStringVal(), flush);
    case dtUInt:
        return WriteIniInt(section, key, static_cast<int>(value.GetUIntVal()), flush);
    case dtInt:
        return WriteIniInt(section, key, value.GetIntVal(), flush);
    case dtBool:
        return WriteIniInt(section, key, value.GetBoolVal() ? 1 : 0, flush);
    default:
        XAssertOrThrow(0, 3162, u"IGlobal::writeWert");
        return false;
    }
}

void IGlobal::GetStringListe(TOrbentaListID id, CKVXStringArray& out, int source)
{
    ThrowGlobIfException([&] { return GlobalGetStringListe(id, source, out); });
}

void IGlobal::GetStringListe(TOrbentaListID id, CKVXStringArray& userDatabase, CKVXStringArray& both,
                             const CKVXStringArray* allowed)
{
    // The user database list is filled with source 0 and the combined list with source 1. Both are
    // filtered the same way, and only when allowed is given.
    GetStringListe(id, userDatabase, 0);
    GetStringListe(id, both, 1);
    if (allowed) {
        FiltereStringListe(id, *allowed, userDatabase);
        FiltereStringListe(id, *allowed, both);
    }
}

void IGlobal::joinList(TOrbentaListID id, CKVXString& out, int source)
{
    // out is cleared first, so a throw from GetStringListe leaves it empty.
    out.m_str.clear();
    CKVXStringArray names;
    GetStringListe(id, names, source);
    for (const auto& name : names.items()) {
        // Every name, the last included, is followed by the field separator. "a" and "b" give "a",
        // separator, "b", separator; an empty list gives an empty text.
        out.m_str += name;
        out.m_str += kstrFeldTrenner.m_str;
    }
}

void IGlobal::GetSolarAnlagen(CKVXString& out, int source)
{
    joinList(lidSolarAnlagen, out, source);
}

void IGlobal::GetKollektoren(CKVXString& out, int source)
{
    joinList(lidSolarKollektoren, out, source);
}

void IGlobal::GetKuehlAnlagen(CKVXString& out, int source)
{
    joinList(lidKuehlAnlagen, out, source);
}

void IGlobal::GetAbluftAnlagen(CKVXString& out, int source)
{
    joinList(lidAbluftAnlagen, out, source);
}

void IGlobal::GetKollektoren2(CKVXString& out, int source)
{
    joinList(lidKollektorenSolar, out, source);
}

void IGlobal::GetPvAnlagen(CKVXString& out, int source)
{
    joinList(lidPvAnlagen, out, source);
}

void IGlobal::GetKollektorenPv(CKVXString& out, int source)
{
    joinList(lidKollektorenPv, out, source);
}

int IGlobal::getLandVonOrt(const CKVXString& place, const CKVXStringArray& codes)
{
    for (int i = 0; i < codes.GetSize(); ++i) {
        // The same form as text 5354, "(%s)", fixed like the number formats.
        const std::u16string marked = platform::format(u"(%s)", codes.items()[static_cast<std::size_t>(i)]);
        // The first code whose bracketed form occurs anywhere in place wins. "Berlin (DE)" with
        // codes "AT", "DE" gives 1, and no match gives -1.
        if (place.m_str.find(marked) != std::u16string::npos)
            return i;
    }
    return -1;
}

int IGlobal::OBTMessageBox(const CKVXString& text, unsigned int captionId, unsigned int style,
                           platform::Window* parent)
{
    // Not guarded: the message box's own answer is returned.
    return GlobalMessageBox(text, captionId, style, parent);
}

int IGlobal::OBTMessageBox(unsigned int textId, unsigned int captionId, unsigned int style,
                           platform::Window* parent)
{
    return GlobalMessageBox(textId, captionId, style, parent);
}

int IGlobal::OBTMessageBox(const CKVXString& text, const CKVXString& caption, unsigned int style,
                           platform::Window* parent)
{
    return GlobalMessageBox(text, caption, style, parent);
}

int IGlobal::OBTMessageBox(unsigned int textId, const CKVXString& caption, unsigned int style,
                           platform::Window* parent)
{
    return GlobalMessageBox(textId, caption, style, parent);
}

void IGlobal::BeginTransaktion()
{
    ThrowGlobIfException([&] { return GlobalBeginTransaktion(); });
}

void IGlobal::EndTransaktion(bool keep)
{
    // The bool maps to exactly 1 or 0 for the exported function.
    ThrowGlobIfException([&] { return GlobalEndTransaktion(keep ? 1 : 0); });
}
