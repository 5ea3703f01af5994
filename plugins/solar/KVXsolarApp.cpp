// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/solar/KVXsolarApp.h"

#include "platform/os/user_exception.h"
#include "plugins/solar/KVXdatenProvider3.h"
#include "plugins/solar/SolarBerechnung.h"
#include "shared/store/IGlobal.h"
#include "shared/store/SchreibFehler.h"
#include "shared/values/ZahlLesen.h"

#include <array>
#include <charconv>
#include <exception>
#include <limits>
#include <vector>

namespace {

// Message text ids handed to ThrowModulFehler; the same ids appear in the collector code.
constexpr unsigned int kTextSpeicherFehler = 3103;
constexpr unsigned int kTextDatenFalsch = 3105;
constexpr unsigned int kTextZuWenigKollektorDaten = 3527;
constexpr unsigned int kTextUnbekannteAnlage = 3477;

constexpr std::uint16_t kMonate = 12;
// 65535, the upper limit for every field that is cast to a 16-bit value below.
constexpr unsigned long kMaxWord = std::numeric_limits<std::uint16_t>::max();

// Monthly sunshine hours, January to December.
constexpr std::array<unsigned long, kMonate> kSonnenStunden = {50,  65,  110, 160, 200, 225,
                                                               200, 185, 170, 110, 40,  45};

// The numbers of the input hold the whole field (feldtext::FeldNur...): a
// 16-bit gain kind or temperature, a selector within the data file's int.
std::uint16_t FeldWord(const CKVXString& in, long n)
{
    // The limit handed over is kMaxWord, so the cast to 16 bits does not cut off a larger number.
    return static_cast<std::uint16_t>(feldtext::FeldNurULong(in, n, kMaxWord));
}

int FeldQuelle(const CKVXString& in)
{
    // Field 1 is always the source selector; capping it at the largest int keeps the cast from
    // turning it negative.
    return static_cast<int>(
        feldtext::FeldNurULong(in, 1, static_cast<unsigned long>(std::numeric_limits<int>::max())));
}

// Cuts field n off the front of rest; a missing field is its parameter error.
CKVXString NaechstesFeld(CKVXString& rest, long n)
{
    CKVXString feld;
    // GetNextParam fails when no separator-closed field is left; the exception carries the field's
    // number and the text still unread.
    if (!GetNextParam(rest, feld, FeldTrenner()))
        throw feldtext::CFeldFehlt{n, rest};
    return feld;
}

// A month's gain as the host sends it: empty for a month without entry, or
// "temperature#gain#" with two numbers.
bool IstGewinnText(const CKVXString& text)
{
    // An empty text clears the month's entry.
    if (text.m_str.empty())
        return true;
    std::u16string_view rest = text.m_str;
    // Exactly two fields, each closed by "#". "40#12.5#" passes; "40#" fails at the second find;
    // "40#12.5#x" fails on the "x" left in rest.
    for (int i = 0; i < 2; ++i) {
        const std::size_t pos = rest.find(u'#');
        if (pos == std::u16string_view::npos)
            return false;
        const std::u16string_view feld = rest.substr(0, pos);
        // The whole field must read as a number, so "12abc" or an empty field between two "#" is
        // refused.
        if (!LeseFloat(feld).istGanzerText(feld))
            return false;
        rest.remove_prefix(pos + 1);
    }
    return rest.empty();
}

// A yield as the shortest decimal text that reads back as the same float, so
// that a row read and written back is stored as it was ("12.34" stays 12.34).
void AddParamGenau(float wert, CKVXString& out)
{
    // Without a precision, to_chars in fixed format writes the shortest digits that read back as
    // the same float: 0.001f gives "0.001", not "0.001000".
    std::array<char, 64> puffer{};
    const auto ergebnis =
        std::to_chars(puffer.data(), puffer.data() + puffer.size(), wert, std::chars_format::fixed);
    std::u16string text;
    // to_chars writes only ASCII, so each char widens to char16_t unchanged.
    for (const char* c = puffer.data(); c != ergebnis.ptr; ++c)
        text.push_back(static_cast<char16_t>(*c));
    AddParam(CKVXString(text), out);
}

// Values of a collector: the name that comes with them is a collector's, not a plant's.
bool IstKollektorWert(TOrbentaDatenID id)
{
    // Only these three ids are read from or written to a collector; every other id goes to the
    // plant of that name.
    return id == idKollektorTyp || id == idDatenKNeigung || id == idDatenKAusrichtung;
}

const CKVXString& Format1f()
{
    // Built once on the first call and shared by every later call.
    static const CKVXString format(u"%.1f");
    return format;
}

} // namespace

const CModulBeschreibung& CKVXsolarApp::SolarBeschreibung()
{
    // The descriptor is built once, on first use, by the lambda and then only read.
    static const CModulBeschreibung b = [] {
        CModulBeschreibung d;
        d.initCode = kSolarInitCode;
        d.textNullArgument = 3498;
        d.textKeinText = 3499;
        d.textUnbekannterFehler = 4317;
        d.textNichtInitialisiert = 3497;
        d.textUnbekannterCode = 4318;
        d.textParameter = 4319;
        d.dispatcherName = u"DoSolarFunktion";
        d.getterName = u"GetSolarenWert";
        d.setterName = u"SetSolarenWert";
        return d;
    }();
    return b;
}

CKVXsolarApp::CKVXsolarApp() : CModulApp(SolarBeschreibung()) {}

CKVXsolarApp::~CKVXsolarApp()
{
    // Removes the provider singleton before the plants go, so nothing is left behind after the
    // plug-in ends.
    ExitInstance();
    m_mapAnlagen.clear();
}

void CKVXsolarApp::ExitInstance()
{
    try {
        // A failure while removing is shown as a message and does not leave ExitInstance or the
        // destructor as an exception.
        CKVXdatenProvider3::remove();
    } catch (...) {
        ZeigeModulFehler(0, u"CKVXsolarApp::ExitInstance() failed!");
    }
}

void CKVXsolarApp::NachInit()
{
    // Builds the test collector's name from the text resources; it throws when the text cannot be
    // loaded.
    InitTestKollektorName();
}

CSolarAnlage2* CKVXsolarApp::GetSolarAnlage(const CKVXString& name)
{
    // An empty name is an error, not a null result; null means only that no plant of the name
    // exists.
    if (name.m_str.empty())
        ThrowModulFehler(kTextDatenFalsch, u"CKVXsolarApp::GetSolarAnlage");
    // The key compares exactly, so names differing only in case are two plants.
    const auto it = m_mapAnlagen.find(name.m_str);
    return it == m_mapAnlagen.end() ? nullptr : it->second.get();
}

CSolarAnlage2& CKVXsolarApp::Anlage(const CKVXString& name)
{
    CSolarAnlage2* anlage = GetSolarAnlage(name);
    // Turns the null of GetSolarAnlage into error 3477 with the name as its context.
    if (!anlage)
        ThrowModulFehler(kTextUnbekannteAnlage, name.m_str.c_str());
    return *anlage;
}

bool CKVXsolarApp::FuehreAus(unsigned long code, const CKVXString& in, CKVXString& out)
{
    // get() creates the provider on first use, even for codes that do not need it.
    CKVXdatenProvider3& daten = CKVXdatenProvider3::get();
    switch (code) {
    case 12:
        daten.GetSolarAnlagen(out, FeldQuelle(in));
        return true;
    case 13:
        daten.GetKollektoren(out, FeldQuelle(in));
        return true;
    case 53:
        daten.GetKollektoren2(out, FeldQuelle(in));
        return true;
    case 14: {
        CKVXString name;
        GetParamString(in, 1, name);
        // Creates the plant or refills the one that exists.
        InitSolarAnlage(name);
        return true;
    }
    case 49: {
        CKVXString name;
        GetParamString(in, 1, name);
        // The collector is filled into a temporary and then dropped: only whether filling throws
        // reaches the caller.
        InitKollektor(name);
        return true;
    }
    case 15:
        GetSolareGewinne(in, out);
        return true;
    case 16:
        SetSolareGewinne(in);
        return true;
    case 17:
        SaveSolarAnlage(in);
        return true;
    case 46:
        SaveSolarAnlageAs(in);
        return true;
    case 32:
        GetKollektorErtraege(in, out);
        return true;
    case 39:
        GetKollektorErtragsZeilen(in, out);
        return true;
    case 40:
        SetKollektorErtraege(in);
        return true;
    case 36:
        GetSonnenStunden(out);
        return true;
    case 55:
    case 56:
    case 57:
    case 58:
    case 59:
        Formel(code, in, out);
        return true;
    // False tells the caller that the code is not one of these.
    default:
        return false;
    }
}

void CKVXsolarApp::InitSolarAnlage(const CKVXString& name)
{
    if (name.m_str.empty())
        ThrowModulFehler(kTextDatenFalsch, u"CKVXsolarApp::InitSolarAnlage");
    // operator[] inserts an empty slot for a new name. An existing plant is refilled in place, so
    // pointers that GetSolarAnlage returned before stay valid.
    auto& anlage = m_mapAnlagen[name.m_str];
    if (!anlage)
        anlage = std::make_unique<CSolarAnlage2>();
    // A plant whose filling fails stays in the map with what it holds.
    CKVXdatenProvider::get().fill(*anlage, name);
}

void CKVXsolarApp::InitKollektor(const CKVXString& name)
{
    if (name.m_str.empty())
        ThrowModulFehler(kTextDatenFalsch, u"CKVXsolarApp::InitKollektor");
    CKollektor2 kollektor;
    CKVXdatenProvider::get().fill(kollektor, name);
}

void CKVXsolarApp::GetSolareGewinne(const CKVXString& in, CKVXString& out)
{
    CKVXString name;
    GetParamString(in, 1, name);
    // The gain kind: 1 hot water, 2 heating, 3 ground.
    const std::uint16_t kind = FeldWord(in, 2);
    const CSolarAnlage2& anlage = Anlage(name);
    CKVXString ergebnis;
    for (std::uint16_t month = 0; month < kMonate; ++month) {
        CKVXString text;
        // Each month's text becomes one field. out is set only after all twelve are read, so a
        // throw leaves it unchanged.
        anlage.GetSolarenGewinn(kind, month, text);
        AddParam(text, ergebnis);
    }
    out = ergebnis;
}

void CKVXsolarApp::SetSolareGewinne(const CKVXString& in)
{
    // Every field is read and checked before anything changes.
    CKVXString rest = in;
    const CKVXString name = NaechstesFeld(rest, 1);
    const CKVXString kindText = NaechstesFeld(rest, 2);
    const auto kind = LeseUInt(kindText.m_str);
    // The kind must be a whole number up to 65535; otherwise it is reported as field 2.
    if (!kind.istGanzerText(kindText.m_str) || kind.wert > kMaxWord)
        throw feldtext::CFeldFehlt{2, rest};
    std::array<CKVXString, kMonate> texte;
    for (std::uint16_t month = 0; month < kMonate; ++month) {
        // The months are fields 3 to 14, January as 3.
        texte[month] = NaechstesFeld(rest, 3 + month);
        if (!IstGewinnText(texte[month]))
            throw feldtext::CFeldFehlt{3 + month, rest};
    }

    // The plant is looked up only after every field has passed, so bad input never touches it.
    CSolarAnlage2& anlage = Anlage(name);
    const auto art = static_cast<std::uint16_t>(kind.wert);
    // A copy of the kind's twelve months as they are, for the rollback below.
    std::array<CKVXString, kMonate> vorher;
    for (std::uint16_t month = 0; month < kMonate; ++month)
        anlage.GetSolarenGewinn(art, month, vorher[month]);
    try {
        for (std::uint16_t month = 0; month < kMonate; ++month)
            anlage.SetSolarenGewinn(art, month, texte[month]);
        // A throw from any of the twelve sets or from the save brings back the earlier months.
        anlage.SaveSolareGewinne(art);
    } catch (...) {
        // The plant in memory stays as the data file holds it.
        for (std::uint16_t month = 0; month < kMonate; ++month)
            anlage.SetSolarenGewinn(art, month, vorher[month]);
        // Rethrows the original error after the rollback.
        throw;
    }
}

void CKVXsolarApp::SaveSolarAnlage(const CKVXString& in)
{
    CKVXString name;
    GetParamString(in, 1, name);
    Anlage(name).SaveDaten();
}

void CKVXsolarApp::SaveSolarAnlageAs(const CKVXString& in)
{
    CKVXString name;
    CKVXString neuerName;
    GetParamString(in, 1, name);
    GetParamString(in, 2, neuerName);
    Anlage(name).SaveAs(neuerName);
}

void CKVXsolarApp::GetKollektorErtraege(const CKVXString& in, CKVXString& out)
{
    CKVXString name;
    GetParamString(in, 1, name);
    const std::uint16_t tempC = FeldWord(in, 2);
    const CSolarAnlage2& anlage = Anlage(name);
    for (std::uint16_t month = 0; month < kMonate; ++month)
        AddParamFloat(anlage.GetKollektorErtrag(tempC, month), out, Format1f());
}

void CKVXsolarApp::GetKollektorErtragsZeilen(const CKVXString& in, CKVXString& out)
{
    CKVXString name;
    GetParamString(in, 1, name);
    // Unlike the other functions, this one needs no loaded plant: the rows come from a collector
    // freshly filled from the data files.
    if (name.m_str.empty())
        ThrowModulFehler(kTextDatenFalsch, u"CKVXsolarApp::GetKollektorErtragsZeilen");
    CKollektor2 kollektor;
    CKVXdatenProvider::get().fill(kollektor, name);
    std::uint16_t id = 0;
    TErtragsWerte werte{};
    // Stops at the first index beyond the collector's rows. Each row gives 13 fields, the id and
    // then twelve yields, so two rows give 26.
    for (std::uint16_t index = 0; kollektor.GetErtragsZeile(index, id, werte); ++index) {
        AddParamULong(id, out);
        for (const float wert : werte)
            AddParamGenau(wert, out);
    }
}

void CKVXsolarApp::SetKollektorErtraege(const CKVXString& in)
{
    constexpr const char16_t* kKontextName = u"CKVXdatenProvider3::WriteKollektorErtrag(P1)";
    constexpr const char16_t* kKontextIndex = u"CKVXdatenProvider3::WriteKollektorErtrag(P2)";

    // All rows are read and checked first; only a set of rows that the
    // collector will load is written, and then all of it.
    CKVXString rest = in;
    const CKVXString name = NaechstesFeld(rest, 1);
    std::vector<CKVXString> zeilen;
    CKVXString zeile;
    // Every separator-closed field after the name counts as one row.
    while (GetNextParam(rest, zeile, FeldTrenner()))
        zeilen.push_back(zeile);
    // Text left without a closing separator is reported as the field after the last row: two rows
    // and then "x" give field 4.
    if (!rest.m_str.empty())
        throw feldtext::CFeldFehlt{static_cast<long>(zeilen.size()) + 2, rest};
    if (name.m_str.empty())
        ThrowModulFehler(kTextDatenFalsch, kKontextName);
    // More than ten rows would not fit the keys "KollErtrag0" to "KollErtrag9".
    if (zeilen.size() > CKVXdatenProvider3::kMaxZeilen)
        ThrowModulFehler(kTextDatenFalsch, kKontextIndex);
    std::uint16_t vorherigeId = 0;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        std::uint16_t id = 0;
        TErtragsWerte werte{};
        // The strict form refuses what a typed row must not hold; a row that fails is reported
        // under its field number, row 0 as field 2.
        if (!CKVXdatenProvider3::ParseKollektorErtrag(zeilen[i], id, werte, true))
            throw feldtext::CFeldFehlt{static_cast<long>(i) + 2, zeilen[i]};
        // Refuses an id of 0 and a negative yield.
        const CKollektorErtrag pruefung(id, werte);
        // Ids must rise strictly, the same rule that CheckErtraege applies when the collector
        // loads.
        if (i > 0 && id <= vorherigeId)
            ThrowModulFehler(kTextDatenFalsch, name.m_str.c_str());
        vorherigeId = id;
    }
    // Checked after the row loop, so a single bad row is reported as a bad field and not as too
    // few rows.
    if (zeilen.size() < 2)
        ThrowModulFehler(kTextZuWenigKollektorDaten, name.m_str.c_str());

    const CKVXdatenProvider3& daten = CKVXdatenProvider3::get();
    try {
        AlsEinSchritt([&] {
            // All ten slots are written. With three rows, slots 0 to 2 get the rows and slots 3 to
            // 9 get an empty text, which removes older rows.
            for (std::uint16_t n = 0; n < CKVXdatenProvider3::kMaxZeilen; ++n) {
                const CKVXString text = n < zeilen.size() ? zeilen[n] : CKVXString();
                // A library collector's rows cannot be stored in the user database.
                if (!daten.WriteKollektorErtrag(name, n, text, 0))
                    platform::throwUserException();
            }
        });
        // The data file is written only after the store change has been committed.
        CKVXdatenProvider::get().persist();
    } catch (const CSchreibFehler&) {
        // The data file was not written: that message says all.
        throw;
    } catch (const std::exception&) {
        // Any other failure, in the store or while writing the file, becomes error 3103 with the
        // collector's name.
        ThrowModulFehler(kTextSpeicherFehler, name.m_str.c_str());
    }

    // Plants that use this collector load its new rows again; the name is compared exactly.
    for (auto& [anlageName, anlage] : m_mapAnlagen) {
        if (anlage->GetKollektorName().m_str == name.m_str)
            anlage->ReloadKollektorErtraege();
    }
}

void CKVXsolarApp::GetSonnenStunden(CKVXString& out)
{
    // Twelve fixed values, January first.
    for (const unsigned long stunden : kSonnenStunden)
        AddParamULong(stunden, out);
}

void CKVXsolarApp::Formel(unsigned long code, const CKVXString& in, CKVXString& out)
{
    // Field 1 carries the plant's name, which the formulas do not need.
    CKVXString name;
    // Read so that the fields that follow keep their numbers from 2 on.
    GetParamString(in, 1, name);
    CSolarBerechnung berechnung;
    float ergebnis = 0.0f;
    switch (code) {
    case 55: {
        const int neigung = static_cast<int>(feldtext::FeldNurLong(in, 2));
        const int azimut = static_cast<int>(feldtext::FeldNurLong(in, 3));
        // A value above 0 in field 4 chooses the first table.
        const bool ersteTabelle = static_cast<int>(feldtext::FeldNurLong(in, 4)) > 0;
        ergebnis = berechnung.KorrFaktorNA(neigung, azimut, ersteTabelle);
        break;
    }
    case 56:
        ergebnis = berechnung.KorrFaktorAU(feldtext::FeldNurFloat(in, 2), feldtext::FeldNurFloat(in, 3));
        break;
    case 57:
    case 58:
    case 59: {
        const float a = feldtext::FeldNurFloat(in, 2);
        const float b = feldtext::FeldNurFloat(in, 3);
        const float c = feldtext::FeldNurFloat(in, 4);
        // 57, 58 and 59 take the same three float fields and differ only in the formula.
        ergebnis = code == 57   ? berechnung.KorrFaktorTNH(a, b, c)
                   : code == 58 ? berechnung.KorrFaktorAS(a, b, c)
                                : berechnung.KollAnteilWw(a, b, c);
        break;
    }
    default:
        // Does not happen for codes from FuehreAus; out stays unchanged.
        return;
    }
    // Each formula's result is one field with three decimals.
    static const CKVXString format(u"%.3f");
    AddParamFloat(ergebnis, out, format);
}

int CKVXsolarApp::GetWert(const CKVXString& in, TOrbentaDatenID id, CKVXVariant* value)
{
    try {
        // A null value returns 0 without any message.
        if (!value)
            return 0;
        CKVXString name;
        GetParamString(in, 1, name);
        // Collector values come from a temporary collector filled by name; any plant that uses it
        // is not consulted.
        if (IstKollektorWert(id)) {
            if (name.m_str.empty())
                ThrowModulFehler(kTextDatenFalsch, u"CKVXsolarApp::GetWert");
            CKollektor2 kollektor;
            CKVXdatenProvider::get().fill(kollektor, name);
            value->set(kollektor.Werte().get(id));
            return 1;
        }
        value->set(Anlage(name).Werte().get(id));
        return 1;
    } catch (const platform::UserException&) {
    } catch (const std::exception& e) {
        CKVXString text;
        text = e.what();
        ZeigeModulFehler(0, text.m_str.c_str());
    }
    // On any failure the caller gets an empty value and 0.
    if (value)
        value->Clear();
    return 0;
}

int CKVXsolarApp::SetWert(const CKVXString& in, TOrbentaDatenID id, const CKVXVariant* value, int flag)
{
    try {
        if (!value)
            return 0;
        CKVXString name;
        GetParamString(in, 1, name);
        if (IstKollektorWert(id)) {
            if (name.m_str.empty())
                ThrowModulFehler(kTextDatenFalsch, u"CKVXsolarApp::SetWert");
            CKollektor2 kollektor;
            CKVXdatenProvider::get().fill(kollektor, name);
            // The flag is passed on as the persist argument of the provider's save.
            kollektor.set(id, *value, flag);
            return 1;
        }
        Anlage(name).set(id, *value, flag);
        return 1;
    } catch (const platform::UserException&) {
    } catch (const std::exception& e) {
        CKVXString text;
        text = e.what();
        ZeigeModulFehler(0, text.m_str.c_str());
    }
    // Unlike GetWert, a failure leaves the caller's value as it was.
    return 0;
}
