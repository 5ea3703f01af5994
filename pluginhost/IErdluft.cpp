// SPDX-License-Identifier: GPL-3.0-or-later
#include "pluginhost/IErdluft.h"

#include "core/Fehler.h"
#include "core/KostenDaten.h"
#include "document/Erdabsorber.h"
#include "platform/os/paths.h"
#include "platform/os/user_exception.h"
#include "pluginhost/PluginBindung.h"
#include "plugins/common/FeldText.h"
#include "shared/values/GlobMeldung.h"

#include <exception>

namespace {

constexpr const char* kDatei = "muldrexerdluft.so";

// 3478 is the text for a call the plug-in refuses, 4315 the one for a missing or unreadable result
// field; style 0 is the plain message box.
constexpr unsigned int kSchnittstellenFehler = 3478;
constexpr unsigned int kParameterFehler = 4315;
constexpr unsigned int kStilOk = 0;

// kCodeErsterWert and kCodeLetzterWert bound the recommended values, so only codes 4, 5 and 6 pass
// the range checks below.
constexpr unsigned long kCodeAbsorberLaenge = 3;
constexpr unsigned long kCodeErsterWert = IErdluft::kTiefe;
constexpr unsigned long kCodeLetzterWert = IErdluft::kBypassTemp;
constexpr unsigned long kCodeMonatsTemps = 7;

// Marked noreturn so that the catch blocks of GetParamFloat and GetParamULong never fall through
// and leave the out value unset.
[[noreturn]] void ParameterFehler(const feldtext::CFeldFehlt& fehlt)
{
    CKVXString text;
    text.Format(kParameterFehler, fehlt.n, fehlt.rest);
    MsgBoxCaptionID(text, kProgrammName, kStilOk);
    platform::throwUserException();
}

// Number formats for the in text: kFormatGanz sends 2000.7 as 2001, and kFormatEineStelle sends
// 12.34 as 12.3.
const CKVXString kFormatGanz(u"%.0f");
const CKVXString kFormatEineStelle(u"%.1f");

} // namespace

// A null dispatcher is the only sign of an unbound plug-in; the version stays "?" until LadePlugin
// fills it.
PluginFunktion IErdluft::m_pDoFunktion = nullptr;
CKVXString IErdluft::m_strVersion(u"?");

void IErdluft::Init()
{
    Init(platform::programFolder());
}

void IErdluft::Init(const std::filesystem::path& ordner)
{
    // Cleared before loading, so a second Init that fails keeps no pointer from an earlier
    // binding.
    m_pDoFunktion = nullptr;
    m_strVersion = u"?";
    try {
        const platform::PluginLibrary* bibliothek =
            pluginhost::LadePlugin(ordner, kDatei, pluginhost::EVersionsMeldung::Text, m_strVersion);
        if (!bibliothek)
            return;
        // If RufeInit throws, the catch clears this pointer again, so IstGeladen never reports a
        // plug-in whose init failed.
        m_pDoFunktion = pluginhost::Einsprung<PluginFunktion>(*bibliothek, 1);
        pluginhost::RufeInit(m_pDoFunktion, kErdluftInitCode, kSchnittstellenFehler);
    } catch (const platform::UserException&) {
        m_pDoFunktion = nullptr;
    }
}

bool IErdluft::IstGeladen()
{
    return m_pDoFunktion != nullptr;
}

const CKVXString& IErdluft::GetVersion()
{
    return m_strVersion;
}

void IErdluft::PruefeGeladen()
{
    if (!IstGeladen())
        ThrowFehler(0, nullptr);
}

CKVXString IErdluft::Rufe(unsigned long code, const CKVXString& in)
{
    return pluginhost::RufeDispatcher(m_pDoFunktion, code, in, kSchnittstellenFehler);
}

void IErdluft::GetParamFloat(const CKVXString& text, long n, float* wert)
{
    try {
        *wert = feldtext::FeldFloat(text, n);
    } catch (const feldtext::CFeldFehlt& fehlt) {
        ParameterFehler(fehlt);
    }
}

void IErdluft::GetParamULong(const CKVXString& text, long n, unsigned long* wert)
{
    try {
        *wert = feldtext::FeldULong(text, n);
    } catch (const feldtext::CFeldFehlt& fehlt) {
        ParameterFehler(fehlt);
    }
}

void IErdluft::AddParamFloat(float wert, CKVXString& text, const CKVXString& format)
{
    feldtext::AnhaengenFloat(text, wert, format);
}

void IErdluft::AddParamULong(unsigned long wert, CKVXString& text)
{
    feldtext::AnhaengenULong(text, wert);
}

int IErdluft::GetAbsorberLaenge(const CAuswertDaten& daten)
{
    PruefeGeladen();
    CKVXString in;
    // The sum of the evaluation's seventh and eighth values goes out without decimals, so 1200.4 +
    // 800.3 is sent as 2001; field 1 of the answer is the length.
    AddParamFloat(daten.Wert(7) + daten.Wert(8), in, kFormatGanz);
    unsigned long laengeM = 0;
    GetParamULong(Rufe(kCodeAbsorberLaenge, in), 1, &laengeM);
    // A length beyond an int is no length the plug-in can mean.
    if (laengeM > 0x7fffffffUL)
        ThrowFehler(3105, u"IErdluft::GetAbsorberLaenge");
    return static_cast<int>(laengeM);
}

void IErdluft::GetErdluftDaten(unsigned long code, unsigned long* wert)
{
    PruefeGeladen();
    // The loaded check comes first, so an unbound plug-in raises the generic error even for a bad
    // code.
    if (code < kCodeErsterWert || code > kCodeLetzterWert)
        ThrowFehler(3162, u"IErdluft::GetErdluftDaten");
    GetParamULong(Rufe(code, CKVXString()), 1, wert);
}

SErdabsorber IErdluft::EmpfohlenerAbsorber(const CAuswertDaten& daten)
{
    SErdabsorber absorber;
    // Fetched outside the try, so a failing length reaches the caller and no absorber without a
    // length is returned.
    absorber.laengeM = static_cast<unsigned int>(GetAbsorberLaenge(daten));
    // The order is bypass, depth, diameter; when one throws a std::exception, the values before it
    // stay set and the rest keep SErdabsorber's initial values.
    try {
        unsigned long wert = 0;
        GetErdluftDaten(kBypassTemp, &wert);
        absorber.bypassTempC = static_cast<unsigned int>(wert);
        GetErdluftDaten(kTiefe, &wert);
        absorber.tiefeM = static_cast<unsigned int>(wert);
        GetErdluftDaten(kDurchmesser, &wert);
        absorber.durchmesserMM = static_cast<unsigned int>(wert);
    } catch (const std::exception&) {
        // The values given so far are shown.
    }
    return absorber;
}

void IErdluft::GetErdluftVariant(unsigned long code, platform::AutomationVariant& variant)
{
    if (code < kCodeErsterWert || code > kCodeLetzterWert)
        return;
    unsigned long wert = 0;
    GetErdluftDaten(code, &wert);
    variant = platform::AutomationVariant::ofScalar(platform::AutomationVariant::UInt32, wert);
}

void IErdluft::KorrigiereMonatsTemps(float grenzTempC, const float (&erdTempsC)[12],
                                     const float (&luftTempsC)[12], float (&korrigiertC)[12])
{
    PruefeGeladen();
    CKVXString in;
    // The in text holds 25 fields of one decimal each: the limit, then twelve earth and twelve air
    // temperatures.
    AddParamFloat(grenzTempC, in, kFormatEineStelle);
    for (const float tempC : erdTempsC)
        AddParamFloat(tempC, in, kFormatEineStelle);
    for (const float tempC : luftTempsC)
        AddParamFloat(tempC, in, kFormatEineStelle);
    const CKVXString out = Rufe(kCodeMonatsTemps, in);
    // Read into a local array first, so that if any of the twelve fields fails, the caller's
    // korrigiertC is left untouched.
    float gelesen[12];
    for (long monat = 0; monat < 12; ++monat)
        GetParamFloat(out, monat + 1, &gelesen[monat]);
    for (int monat = 0; monat < 12; ++monat)
        korrigiertC[monat] = gelesen[monat];
}
