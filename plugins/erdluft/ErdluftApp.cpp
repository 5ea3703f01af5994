// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/erdluft/ErdluftApp.h"

#include "plugins/common/FeldText.h"
#include "shared/values/ZahlLesen.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

enum : unsigned long
{
    kAbsorberLaenge = 3,
    kVerlegeTiefe = 4,
    kRohrDurchmesser = 5,
    kBypassTemperatur = 6,
    kMonatsTemperaturen = 7,
};

// Code 3: the length in m is the amount divided by 200, times 3, rounded up
// to the next multiple of 5 above it.
constexpr float kLaengeTeiler = 200.0f;
constexpr float kLaengeFaktor = 3.0f;
constexpr unsigned long kLaengeSchritt = 5;
// The largest truncated length whose next step still fits the answer's
// unsigned 32-bit number.
constexpr double kLaengeHoechstens = 4294967295.0 - kLaengeSchritt;

// Below this norm outdoor temperature (degrees C) the ground rule applies:
// the air is at most kErdAbstandK colder than the ground temperature.
constexpr float kGrenzTemperaturC = -16.0f;
constexpr float kErdAbstandK = 3.0f;
// Monthly minimums of the air behind the exchanger in degrees C; NaN for the
// summer months, which have none.
constexpr float kKeins = std::numeric_limits<float>::quiet_NaN();
constexpr std::array<float, 12> kMonatsMinimumC = {3,      3,      3,      5,      8, kKeins,
                                                   kKeins, kKeins, kKeins, kKeins, 7, 3};

CModulBeschreibung ErdluftBeschreibung()
{
    CModulBeschreibung b;
    b.initCode = kErdluftInitCode;
    b.brauchtInit = false;
    b.einfacheBox = true;
    b.textUnbekannterFehler = 4316;
    b.textUnbekannterCode = 4314;
    b.textParameter = 4315;
    b.dispatcherName = u"DoErdluftFunktion";
    b.textNullArgumentLiteral = u"NULL-Arg in Erdluft-Interface";
    b.textKeinTextLiteral = u"No-BSTR-Arg in Erdluft-Interface";
    return b;
}

void AbsorberLaenge(const CKVXString& in, CKVXString& out)
{
    const float menge = feldtext::FeldNurFloat(in, 1);
    // Computed in single precision and truncated toward zero.
    const float laenge = menge / kLaengeTeiler * kLaengeFaktor;
    // A negative amount has no length, and one beyond the answer's range none
    // that the program could take: both are the parameter's error.
    if (menge < 0.0f || static_cast<double>(laenge) >= kLaengeHoechstens + 1.0)
        throw feldtext::CFeldFehlt{1, in};
    const auto ganz = static_cast<unsigned long>(laenge);
    AddParamULong(ganz / kLaengeSchritt * kLaengeSchritt + kLaengeSchritt, out);
}

void MonatsTemperaturen(const CKVXString& in, CKVXString& out)
{
    const float grenze = feldtext::FeldNurFloat(in, 1);
    std::array<float, 12> erste{};
    std::array<float, 12> zweite{};
    for (long i = 0; i < 12; ++i)
        erste[static_cast<std::size_t>(i)] = feldtext::FeldNurFloat(in, 2 + i);
    for (long i = 0; i < 12; ++i)
        zweite[static_cast<std::size_t>(i)] = feldtext::FeldNurFloat(in, 14 + i);
    std::array<float, 12> korrigiert = zweite;
    for (std::size_t i = 0; i < 12; ++i) {
        if (grenze < kGrenzTemperaturC) {
            if (erste[i] - zweite[i] > kErdAbstandK)
                korrigiert[i] = erste[i] - kErdAbstandK;
        } else if (korrigiert[i] < kMonatsMinimumC[i]) {
            // A comparison with NaN is false: no minimum, no change.
            korrigiert[i] = kMonatsMinimumC[i];
        }
    }
    for (const float temperatur : korrigiert)
        AddParamFloat(temperatur, out, CKVXString(u"%.1f"));
}

void SetzeAntwort(const char16_t* wert, CKVXString& out)
{
    out = CKVXString();
    AddParam(CKVXString(wert), out);
}

} // namespace

CErdluftApp::CErdluftApp() : CModulApp(ErdluftBeschreibung()) {}

CErdluftApp::~CErdluftApp() = default;

bool CErdluftApp::FuehreAus(unsigned long code, const CKVXString& in, CKVXString& out)
{
    switch (code) {
    case kAbsorberLaenge:
        AbsorberLaenge(in, out);
        return true;
    case kVerlegeTiefe: // m
        SetzeAntwort(u"1", out);
        return true;
    case kRohrDurchmesser: // mm
        SetzeAntwort(u"100", out);
        return true;
    case kBypassTemperatur: // degrees C outdoors from which the bypass opens
        SetzeAntwort(u"8", out);
        return true;
    case kMonatsTemperaturen:
        MonatsTemperaturen(in, out);
        return true;
    default:
        return false;
    }
}
