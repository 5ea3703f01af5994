// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/pv/PvApp.h"

#include "plugins/common/FeldText.h"
#include "plugins/pv/DatenProvider4.h"
#include "plugins/pv/PvBerechnung.h"
#include "shared/store/DatenProvider.h"
#include "shared/values/ZahlLesen.h"

#include <array>
#include <exception>

namespace {

// These are the message numbers raised by the dispatcher itself. 6541 takes the unknown plant's
// name as context.
constexpr unsigned int kDatenFalsch = 3105;
constexpr unsigned int kFalscheKonstante = 3162;
constexpr unsigned int kUnbekannteAnlage = 6541;
constexpr std::uint16_t kMonate = 12;

// These are the codes FuehreAus handles. Any other code, including those between 1396 and 1409
// that are not listed, falls to its default.
enum : unsigned long
{
    kInitPvAnlage = 1398,
    kSavePvAnlageAs = 1399,
    kGetKollektorenPv = 1400,
    kGetPvGewinne = 1407,
    kSetPvGewinne = 1408,
    kGetKorrFaktorNA = 1409,
};

CModulBeschreibung PvBeschreibung()
{
    // This is handed to CModulApp when the app is constructed.
    CModulBeschreibung b;
    b.initCode = kPvInitCode;
    b.textNullArgument = 6510;
    b.textKeinText = 6511;
    b.textUnbekannterFehler = 6513;
    b.textNichtInitialisiert = 6509;
    b.textUnbekannterCode = 6514;
    b.textParameter = 6515;
    b.dispatcherName = u"DoPvFunktion";
    b.getterName = u"GetPvWert";
    b.setterName = u"SetPvWert";
    return b;
}

// The number fields hold one number and nothing else (feldtext::FeldNur...).
// The text of field n, already cut off, as an unsigned number.
unsigned long AlsVorzeichenlos(const CKVXString& feld, long n)
{
    // The upper bound is 4294967295. A value such as "4294967296" fails and throws CFeldFehlt with
    // field number n, which code 1408 passes as 2 for its kind.
    unsigned long wert = 0;
    if (!feldtext::IstNurULong(feld, 4294967295ul, wert))
        throw feldtext::CFeldFehlt{n, feld};
    return wert;
}

} // namespace

CKVXpvApp::CKVXpvApp() : CModulApp(PvBeschreibung()) {}

CKVXpvApp::~CKVXpvApp()
{
    // Destroying the app also removes the data provider's single instance.
    ExitInstance();
}

void CKVXpvApp::ExitInstance()
{
    try {
        CKVXdatenProvider4::remove();
    } catch (const std::exception&) {
        // A failure while removing is reported as module error 0 instead of leaving the
        // destructor.
        ZeigeModulFehler(0, u"CKVXpvApp::ExitInstance() failed!");
    }
}

int CKVXpvApp::GetWert(const CKVXString& in, TOrbentaDatenID, CKVXVariant* value)
{
    try {
        CKVXString name;
        // Only field 1 is parsed. A missing field throws and makes the call return 0, while the
        // value is never read or changed.
        GetParamString(in, 1, name);
        return 1;
    } catch (const std::exception&) {
        if (value)
            value->Clear();
        return 0;
    }
}

int CKVXpvApp::SetWert(const CKVXString& in, TOrbentaDatenID, const CKVXVariant*, int)
{
    try {
        CKVXString name;
        GetParamString(in, 1, name);
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}

bool CKVXpvApp::FuehreAus(unsigned long code, const CKVXString& in, CKVXString& out)
{
    // Returning false for a code without a case is how the caller learns that the code is unknown.
    switch (code) {
    case kInitPvAnlage: {
        CKVXString name;
        GetParamString(in, 1, name);
        InitPvAnlage(name);
        return true;
    }
    case kSavePvAnlageAs:
        SavePvAnlageAs(in);
        return true;
    case kGetKollektorenPv:
        GetKollektorenPv(in, out);
        return true;
    case kGetPvGewinne:
        GetPvGewinne(in, out);
        return true;
    case kSetPvGewinne:
        SetPvGewinne(in);
        return true;
    case kGetKorrFaktorNA:
        GetKorrFaktorNA(in, out);
        return true;
    default:
        return false;
    }
}

void CKVXpvApp::InitPvAnlage(const CKVXString& name)
{
    if (name.m_str.empty())
        ThrowModulFehler(kDatenFalsch, u"CKVXpvApp::InitPvAnlage");
    // The provider fills a known plant anew on every call. A new plant joins
    // the map only once it was filled, so a failed first call leaves none
    // without values behind.
    const auto bekannt = m_mapAnlagen.find(name.m_str);
    if (bekannt != m_mapAnlagen.end()) {
        CKVXdatenProvider::get().fill(*bekannt->second, name);
        return;
    }
    auto anlage = std::make_unique<CPvAnlage>();
    CKVXdatenProvider::get().fill(*anlage, name);
    // The plant moves into the map only after fill has returned, so a throwing fill leaves no
    // entry.
    m_mapAnlagen.emplace(name.m_str, std::move(anlage));
}

CPvAnlage& CKVXpvApp::GetPvAnlage(const CKVXString& name)
{
    if (name.m_str.empty())
        ThrowModulFehler(kDatenFalsch, u"CKVXpvApp::GetPvAnlage");
    const auto it = m_mapAnlagen.find(name.m_str);
    // An unknown name is 6541, with the name as its context.
    if (it == m_mapAnlagen.end())
        ThrowModulFehler(kUnbekannteAnlage, name.m_str.c_str());
    return *it->second;
}

void CKVXpvApp::SavePvAnlageAs(const CKVXString& in)
{
    CKVXString name;
    CKVXString neuerName;
    // Both names are read before the lookup. A missing new name is therefore a field-2 error even
    // for a known plant.
    GetParamString(in, 1, name);
    GetParamString(in, 2, neuerName);
    GetPvAnlage(name).SaveAs(neuerName);
}

void CKVXpvApp::GetKollektorenPv(const CKVXString& in, CKVXString& out)
{
    // The selector must be a plain unsigned number. A word or "-1" is a field-1 error.
    const unsigned long auswahl = feldtext::FeldNurULong(in, 1);
    CKVXString namen;
    CKVXdatenProvider4::get().GetKollektorenPv(auswahl, namen);
    // out is assigned only after the provider has answered.
    out = namen;
}

void CKVXpvApp::GetPvGewinne(const CKVXString& in, CKVXString& out)
{
    CKVXString name;
    GetParamString(in, 1, name);
    // The kind is parsed before the plant is looked up but checked only inside GetPvGewinn. Kind
    // 11 for a known plant therefore gives 3162.
    const unsigned long art = feldtext::FeldNurULong(in, 2);
    const CPvAnlage& anlage = GetPvAnlage(name);
    // All months first: an error leaves the answer empty.
    CKVXString antwort;
    for (std::uint16_t monat = 0; monat < kMonate; ++monat) {
        CKVXString text;
        anlage.GetPvGewinn(art, monat, text);
        AddParam(text, antwort);
    }
    out = antwort;
}

void CKVXpvApp::SetPvGewinne(const CKVXString& in)
{
    CKVXString rest = in;
    CKVXString name;
    // Fields are taken one by one from the front of rest, so each later GetNextParam sees what
    // remains. The name's own success flag is not checked.
    GetNextParam(rest, name, FeldTrenner());
    CKVXString artFeld;
    const bool mitArt = GetNextParam(rest, artFeld, FeldTrenner());
    const unsigned long art = mitArt ? AlsVorzeichenlos(artFeld, 2) : 0;
    // The plant is looked up before the kind is validated. A missing kind on a known plant thus
    // gives 3162, while an unknown plant gives 6541 first.
    CPvAnlage& anlage = GetPvAnlage(name);
    if (!mitArt || (art != kPvGewinnHaushalt && art != kPvGewinnWaermepumpe))
        ThrowModulFehler(kFalscheKonstante, u"CPvAnlage::SetPvGewinn");
    // Every month must come: a text with fewer than twelve would otherwise
    // store a record that nobody sent.
    std::array<CKVXString, kMonate> texte;
    for (std::uint16_t monat = 0; monat < kMonate; ++monat) {
        if (!GetNextParam(rest, texte[monat], FeldTrenner()))
            throw feldtext::CFeldFehlt{3 + monat, rest};
    }
    // The old months are captured one by one just before each is overwritten. This is what the
    // catch below puts back.
    std::array<CKVXString, kMonate> vorher;
    for (std::uint16_t monat = 0; monat < kMonate; ++monat) {
        anlage.GetPvGewinn(art, monat, vorher[monat]);
        anlage.SetPvGewinn(art, monat, texte[monat]);
    }
    try {
        // A library plant's refused save does not throw, so its new months stay in memory.
        anlage.SavePvGewinne(art);
    } catch (...) {
        // What could not be stored is not kept either.
        for (std::uint16_t monat = 0; monat < kMonate; ++monat)
            anlage.SetPvGewinn(art, monat, vorher[monat]);
        // The original exception goes on after the rollback, so the caller still sees the store's
        // or the module's error.
        throw;
    }
}

void CKVXpvApp::GetKorrFaktorNA(const CKVXString& in, CKVXString& out)
{
    CKVXString name;
    GetParamString(in, 1, name);
    const long neigung = feldtext::FeldNurLong(in, 2);
    const long azimut = feldtext::FeldNurLong(in, 3);
    // LeseInt keeps both within int; an angle out of range gives -1.000.
    const float faktor = CPvBerechnung().KorrFaktorNA(static_cast<int>(neigung), static_cast<int>(azimut));
    // Three decimals are used, so 0.85667 is answered as "0.857".
    AddParamFloat(faktor, out, CKVXString(u"%.3f"));
}
