// SPDX-License-Identifier: GPL-3.0-or-later
#include "pluginhost/ISolar.h"

#include "core/Fehler.h"
#include "model/KomponentenHilfen.h"
#include "pluginhost/PluginBindung.h"
#include "plugins/common/FeldText.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/store/ListIDs.h"

#include <cmath>
#include <limits>

namespace {

// Text id of a missing or unreadable result field. It is also the codec's template argument in the
// header and the art's parameterFehler, so both paths that raise ParameterFehler report the same
// text.
constexpr unsigned int kParameterFehler = 3500;

// Function codes that Rufe hands to the plug-in's dispatcher, one per call below.
constexpr unsigned long kCodeAnlagen = 12;
constexpr unsigned long kCodeKollektoren = 13;
constexpr unsigned long kCodeKollektoren2 = 53;
constexpr unsigned long kCodeInitAnlage = 14;
constexpr unsigned long kCodeInitKollektor = 49;
constexpr unsigned long kCodeGetGewinne = 15;
constexpr unsigned long kCodeSetGewinne = 16;
constexpr unsigned long kCodeKollektorGewinne = 32;
constexpr unsigned long kCodeKollektorZeilen = 39;
constexpr unsigned long kCodeSetKollektorZeilen = 40;
constexpr unsigned long kCodeSonnenStunden = 36;
constexpr unsigned long kCodeKorrFaktorNA = 55;
constexpr unsigned long kCodeKorrFaktorAU = 56;
constexpr unsigned long kCodeKorrFaktorTNH = 57;
constexpr unsigned long kCodeKorrFaktorAS = 58;
constexpr unsigned long kCodeKollAnteilWw = 59;

// The gain kind that GetErdEinspeiseTemp reads, which the header lists as ground.
constexpr std::uint16_t kArtErdreich = 3;

// Format of every float parameter that Faktor sends: one decimal, so 12.34f travels as "12.3".
const CKVXString kFormatEineStelle(u"%.1f");

// CAnlagenPlugin keeps this description by reference (m_art), so it must outlive the binding, as a
// namespace-scope constant does.
const pluginhost::CAnlagenPluginArt kArt{
    .dateiName = "muldrexsolar.so",
    .klasse = u"ISolar",
    .erlaubt = &IGlobal::GetSolarErlaubt,
    .initCode = kSolarInitCode,
    .saveAsCode = 46,
    .schnittstellenFehler = 3483,
    .nichtInitialisiert = 3487,
    .parameterFehler = kParameterFehler,
    // The plant's collector name, which the plug-in is told as well.
    .namensWert = idSolKollBez,
};

} // namespace

// One binding per process, built on the first call. It stays unbound until Init calls Binde, and
// every static function below reaches the plug-in through it.
pluginhost::CAnlagenPlugin& ISolar::Bindung()
{
    static pluginhost::CAnlagenPlugin bindung(kArt);
    return bindung;
}

// ------------------------------------------------------------------ names

void ISolar::GetSolarAnlagen(CKVXStringArray& namen, unsigned long quelle)
{
    // Namen empties the list first. While the plug-in is unbound the list stays empty instead of
    // raising, and a refusal raises text 3112 with the context text given here.
    Bindung().Namen(kCodeAnlagen, 3467, namen, quelle);
}

void ISolar::GetKollektoren(CKVXStringArray& namen, unsigned long quelle)
{
    Bindung().Namen(kCodeKollektoren, 3560, namen, quelle);
}

void ISolar::GetKollektoren2(CKVXStringArray& namen, unsigned long quelle)
{
    // Same context text as GetKollektoren; only the dispatcher code differs.
    Bindung().Namen(kCodeKollektoren2, 3560, namen, quelle);
}

void ISolar::AddSolarAnlage(const CKVXString& name)
{
    // Only the data provider's list is changed; the plug-in is not called.
    CKVXdatenProvider::get().addToListe(lidSolarAnlagen, name);
}

void ISolar::AddKollektor(const CKVXString& name)
{
    CKVXdatenProvider::get().addToListe(lidSolarKollektoren, name);
}

// ------------------------------------------------------------------ plants and gains

void ISolar::InitSolarAnlage(const CKVXString& name)
{
    // Checks the binding, then sends the name as one field. A name that would split into several
    // fields is refused with text 7013 before the call.
    Bindung().InitAnlage(u"InitSolarAnlage", kCodeInitAnlage, name);
}

void ISolar::InitKollektor(const CKVXString& name)
{
    Bindung().InitAnlage(u"InitKollektor", kCodeInitKollektor, name);
}

void ISolar::GetSolareGewinne(const CKVXString& name, std::uint16_t art, CSolareGewinne& gewinne)
{
    // All twelve monthly fields must come back; a missing one raises the parameter error with its
    // month number 1 to 12.
    Bindung().GetGewinne(u"GetSolareGewinne", kCodeGetGewinne, name, art, gewinne);
}

void ISolar::SetSolareGewinne(const CKVXString& name, std::uint16_t art, const CSolareGewinne& gewinne)
{
    Bindung().SetGewinne(u"SetSolareGewinne", kCodeSetGewinne, name, art, gewinne);
}

void ISolar::GetKollektorErtraege(const CKVXString& anlage, unsigned long tempC, CSolareGewinne& ertraege)
{
    // The context carries the argument count because the function is overloaded.
    Bindung().PruefeGeladen(u"GetKollektorErtraege(3)");
    CKVXString in;
    AddParam(anlage, in);
    AddParamULong(tempC, in);
    const CKVXString out = Bindung().Rufe(kCodeKollektorGewinne, in);
    // The whole answer is parsed before ertraege is touched, so a missing month raises the
    // parameter error and leaves the record unchanged.
    float ertrag[12];
    for (long monat = 0; monat < 12; ++monat)
        GetParamFloat(out, monat + 1, &ertrag[monat]);
    for (std::uint16_t monat = 0; monat < 12; ++monat)
        ertraege.SetGewinn(monat, static_cast<float>(tempC), ertrag[monat], 1);
}

void ISolar::GetKollektorErtraege(const CKVXString& kollektor, std::vector<TKollektorErtrag>& zeilen)
{
    Bindung().PruefeGeladen(u"GetKollektorErtraege(2)");
    // Cleared at once, so any failure below leaves zeilen empty rather than holding old rows.
    zeilen.clear();
    CKVXString in;
    AddParam(kollektor, in);
    CKVXString rest = Bindung().Rufe(kCodeKollektorZeilen, in);
    std::vector<TKollektorErtrag> gelesen;
    // Counts fields across the whole answer, not per row, so an error names the field's absolute
    // position. The second row's id is field n + 2 when a row holds n yields.
    long feldNummer = 0;
    CKVXString feld;
    while (GetNextParam(rest, feld)) {
        ++feldNummer;
        // A row that starts with an empty field has lost its id.
        if (feld.m_str.empty())
            ThrowFehler(0, nullptr);
        TKollektorErtrag zeile;
        // The id must read as an unsigned number; otherwise the parameter error names its field.
        if (!feldtext::AlsULong(feld, zeile.id))
            pluginhost::ParameterFehler(kParameterFehler, {feldNummer, rest});
        for (float& ertrag : zeile.ertraege) {
            ++feldNummer;
            // A row cut short or holding an unreadable yield raises the parameter error with that
            // field's number.
            if (!GetNextParam(rest, feld) || !feldtext::AlsFloat(feld, ertrag))
                pluginhost::ParameterFehler(kParameterFehler, {feldNummer, rest});
        }
        gelesen.push_back(zeile);
    }
    // Rows are handed over only after every row was read.
    zeilen = std::move(gelesen);
}

void ISolar::SetKollektorErtraege(const CKVXString& kollektor, const CKVXStringArray& zeilen)
{
    Bindung().PruefeGeladen(u"SetKollektorErtraege");
    CKVXString in;
    AddParam(kollektor, in);
    // Each row travels as one field after the collector name, and is checked like any string
    // field.
    for (const std::u16string& zeile : zeilen.items())
        AddParam(CKVXString(std::u16string_view(zeile)), in);
    Bindung().Rufe(kCodeSetKollektorZeilen, in);
}

unsigned long ISolar::GetSonnenStunden(std::uint16_t monat)
{
    Bindung().PruefeGeladen(u"GetSonnenStunden");
    // Checked before the plug-in is called, so month 12 raises 3105 without a call.
    if (monat > 11)
        ThrowFehler(3105, u"ISolar::GetSonnenStunden(P1)");
    // Sends no input; the answer lists the months in order, one field each.
    CKVXString rest = Bindung().Rufe(kCodeSonnenStunden, CKVXString());
    CKVXString feld;
    // Cuts monat + 1 fields and leaves the last one in feld. For monat 2, three fields are cut and
    // the third is read. An answer with fewer fields raises 3122.
    for (unsigned int genommen = 0; genommen <= monat; ++genommen) {
        if (!GetNextParam(rest, feld))
            ThrowFehler(3122, u"ISolar::GetSonnenStunden");
    }
    unsigned long stunden = 0;
    if (!feldtext::AlsULong(feld, stunden))
        pluginhost::ParameterFehler(kParameterFehler, {monat + 1L, rest});
    return stunden;
}

int ISolar::GetErdEinspeiseTemp(const CKVXString& name, std::uint16_t monat)
{
    Bindung().PruefeGeladen(u"GetErdEinspeiseTemp");
    if (monat > 11)
        ThrowFehler(3105, u"ISolar::GetErdEinspeiseTemp(P1)");
    CSolareGewinne erdreich(1);
    // The month's temperature is used only when the ground record has one entered.
    GetSolareGewinne(name, kArtErdreich, erdreich);
    if (!erdreich.IstTempEingetragen(monat))
        return IntWert(get(name, idSolTauschVerlustE, 0));
    const float tempC = erdreich.GetGewinnTemp(monat);
    // Cut toward zero, as the whole degrees of the record are meant; a value
    // beyond an int is not a temperature.
    if (!std::isfinite(tempC) || std::fabs(tempC) > 1.0e6f)
        ThrowFehler(3105, u"ISolar::GetErdEinspeiseTemp");
    // The cast cuts toward zero: -3.7 gives -3, and 12.9 gives 12.
    return static_cast<int>(tempC);
}

float ISolar::GetKorrFaktorNA(const CKVXString& name, int neigung, int ausrichtung, int tabelle)
{
    Bindung().PruefeGeladen(u"GetKorrFaktorNA()");
    CKVXString in;
    AddParam(name, in);
    AddParamInt(neigung, in);
    AddParamInt(ausrichtung, in);
    AddParamInt(tabelle, in);
    float faktor = 0.0f;
    // The factor is the answer's first field; an unreadable field raises the parameter error.
    GetParamFloat(Bindung().Rufe(kCodeKorrFaktorNA, in), 1, &faktor);
    return faktor;
}

float ISolar::Faktor(const char16_t* funktion, unsigned long code, const CKVXString& name,
                     std::initializer_list<float> werte)
{
    // Shared by the AU, TNH, AS and Ww getters. The name goes first, then each value with one
    // decimal in the given order; the result is field 1.
    Bindung().PruefeGeladen(funktion);
    CKVXString in;
    AddParam(name, in);
    for (const float wert : werte)
        AddParamFloat(wert, in, kFormatEineStelle);
    float faktor = 0.0f;
    GetParamFloat(Bindung().Rufe(code, in), 1, &faktor);
    return faktor;
}

float ISolar::GetKorrFaktorAU(const CKVXString& name, float a, float b)
{
    return Faktor(u"GetKorrFaktorAU()", kCodeKorrFaktorAU, name, {a, b});
}

float ISolar::GetKorrFaktorTNH(const CKVXString& name, float a, float b, float c)
{
    return Faktor(u"GetKorrFaktorTNH()", kCodeKorrFaktorTNH, name, {a, b, c});
}

float ISolar::GetKorrFaktorAS(const CKVXString& name, float a, float b, float c)
{
    return Faktor(u"GetKorrFaktorAS()", kCodeKorrFaktorAS, name, {a, b, c});
}

float ISolar::GetKollAnteilWw(const CKVXString& name, float a, float b, float c)
{
    return Faktor(u"GetKollAnteilWw()", kCodeKollAnteilWw, name, {a, b, c});
}

// ------------------------------------------------------------------ values of a plant

unsigned int ISolar::GetTauscherVerluste(const CKVXString& name, unsigned int art)
{
    // Kinds 1 to 3 read the plant's stored values through get, which needs the plug-in bound but
    // does not call it. Any other kind raises 3162.
    switch (art) {
    case 1:
        return UIntWert(get(name, idSolTauschVerlust, 0));
    case 2:
        return UIntWert(get(name, idSolTauschVerlustH, 0));
    case 3:
        return UIntWert(get(name, idSolTauschVerlustE, 0));
    default:
        ThrowFehler(3162, u"ISolar::GetTauscherVerluste");
    }
}
