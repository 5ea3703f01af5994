// SPDX-License-Identifier: GPL-3.0-or-later
#include "pluginhost/ISolar.h"

#include "core/Fehler.h"
#include "model/KomponentenHilfen.h"
#include "platform/os/paths.h"
#include "platform/os/user_exception.h"
#include "pluginhost/PluginBindung.h"
#include "plugins/common/FeldText.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/store/ListIDs.h"

#include <cmath>
#include <limits>

namespace {

constexpr const char* kDatei = "muldrexsolar.so";

constexpr unsigned int kSchnittstellenFehler = 3483;
constexpr unsigned int kNichtInitialisiert = 3487;
constexpr unsigned int kParameterFehler = 3500;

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
constexpr unsigned long kCodeSaveAs = 46;
constexpr unsigned long kCodeSonnenStunden = 36;
constexpr unsigned long kCodeKorrFaktorNA = 55;
constexpr unsigned long kCodeKorrFaktorAU = 56;
constexpr unsigned long kCodeKorrFaktorTNH = 57;
constexpr unsigned long kCodeKorrFaktorAS = 58;
constexpr unsigned long kCodeKollAnteilWw = 59;

// The plant's collector name, which the plug-in is told as well.
constexpr TOrbentaDatenID kKollektorName = idSolKollBez;

constexpr std::uint16_t kArtErdreich = 3;

const CKVXString kFormatEineStelle(u"%.1f");

} // namespace

PluginFunktion ISolar::m_pDoFunktion = nullptr;
PluginWertLesen ISolar::m_pGetWert = nullptr;
PluginWertSetzen ISolar::m_pSetWert = nullptr;
CKVXString ISolar::m_strVersion(u"?");

// ------------------------------------------------------------------ binding

void ISolar::Init()
{
    Init(platform::programFolder());
}

void ISolar::Init(const std::filesystem::path& ordner)
{
    Entbinden();
    m_strVersion = u"?";
    try {
        if (!IGlobal::GetSolarErlaubt())
            return;
        const platform::PluginLibrary* bibliothek =
            pluginhost::LadePlugin(ordner, kDatei, pluginhost::EVersionsMeldung::Kontext, m_strVersion);
        if (!bibliothek)
            return;
        m_pDoFunktion = pluginhost::Einsprung<PluginFunktion>(*bibliothek, 1);
        m_pGetWert = pluginhost::Einsprung<PluginWertLesen>(*bibliothek, 2);
        m_pSetWert = pluginhost::Einsprung<PluginWertSetzen>(*bibliothek, 3);
        pluginhost::RufeInit(m_pDoFunktion, kSolarInitCode, kSchnittstellenFehler);
    } catch (const platform::UserException&) {
        Entbinden();
    }
}

void ISolar::Entbinden()
{
    m_pDoFunktion = nullptr;
    m_pGetWert = nullptr;
    m_pSetWert = nullptr;
}

bool ISolar::IstGeladen()
{
    return m_pDoFunktion && m_pGetWert && m_pSetWert;
}

bool ISolar::IstVerfuegbar()
{
    return IstGeladen();
}

const CKVXString& ISolar::GetVersion()
{
    return m_strVersion;
}

void ISolar::PruefeGeladen(const char16_t* kontext)
{
    if (!IstGeladen())
        ThrowFehler(kNichtInitialisiert, kontext);
}

CKVXString ISolar::Rufe(unsigned long code, const CKVXString& in)
{
    return pluginhost::RufeDispatcher(m_pDoFunktion, code, in, kSchnittstellenFehler);
}

// ------------------------------------------------------------------ names

void ISolar::Liste(unsigned long code, unsigned int kontextText, CKVXStringArray& namen, unsigned long quelle)
{
    namen.RemoveAll();
    if (!IstGeladen())
        return;
    try {
        CKVXString in;
        AddParamULong(quelle, in);
        CKVXString out = Rufe(code, in);
        CKVXString feld;
        while (GetNextParam(out, feld))
            namen.Add(feld);
    } catch (const platform::UserException&) {
        namen.RemoveAll();
        ThrowFehler2(3112, kontextText);
    }
}

void ISolar::GetSolarAnlagen(CKVXStringArray& namen, unsigned long quelle)
{
    Liste(kCodeAnlagen, 3467, namen, quelle);
}

void ISolar::GetKollektoren(CKVXStringArray& namen, unsigned long quelle)
{
    Liste(kCodeKollektoren, 3560, namen, quelle);
}

void ISolar::GetKollektoren2(CKVXStringArray& namen, unsigned long quelle)
{
    Liste(kCodeKollektoren2, 3560, namen, quelle);
}

void ISolar::AddSolarAnlage(const CKVXString& name)
{
    CKVXdatenProvider::get().addToListe(lidSolarAnlagen, name);
}

void ISolar::AddKollektor(const CKVXString& name)
{
    CKVXdatenProvider::get().addToListe(lidSolarKollektoren, name);
}

// ------------------------------------------------------------------ plants and gains

void ISolar::InitSolarAnlage(const CKVXString& name)
{
    PruefeGeladen(u"ISolar::InitSolarAnlage");
    CKVXString in;
    AddParam(name, in);
    Rufe(kCodeInitAnlage, in);
}

void ISolar::InitKollektor(const CKVXString& name)
{
    PruefeGeladen(u"ISolar::InitKollektor");
    CKVXString in;
    AddParam(name, in);
    Rufe(kCodeInitKollektor, in);
}

void ISolar::GetSolareGewinne(const CKVXString& name, std::uint16_t art, CSolareGewinne& gewinne)
{
    PruefeGeladen(u"ISolar::GetSolareGewinne");
    CKVXString in;
    AddParam(name, in);
    AddParamULong(art, in);
    const CKVXString out = Rufe(kCodeGetGewinne, in);
    // All twelve months must come back: a month that the answer lacked would
    // otherwise keep whatever the record held. An empty field is a month
    // without an entry and clears it.
    CKVXString rest = out;
    for (std::uint16_t monat = 0; monat < 12; ++monat) {
        CKVXString feld;
        if (!GetNextParam(rest, feld))
            pluginhost::ParameterFehler(kParameterFehler, {monat + 1L, rest});
        gewinne.SetGewinn(monat, feld, 1);
    }
}

void ISolar::SetSolareGewinne(const CKVXString& name, std::uint16_t art, const CSolareGewinne& gewinne)
{
    PruefeGeladen(u"ISolar::SetSolareGewinne");
    CKVXString in;
    AddParam(name, in);
    AddParamULong(art, in);
    for (std::uint16_t monat = 0; monat < 12; ++monat) {
        CKVXString feld;
        gewinne.GetDatenString(monat, feld);
        AddParam(feld, in);
    }
    Rufe(kCodeSetGewinne, in);
}

void ISolar::GetKollektorErtraege(const CKVXString& anlage, unsigned long tempC, CSolareGewinne& ertraege)
{
    PruefeGeladen(u"ISolar::GetKollektorErtraege(3)");
    CKVXString in;
    AddParam(anlage, in);
    AddParamULong(tempC, in);
    const CKVXString out = Rufe(kCodeKollektorGewinne, in);
    float ertrag[12];
    for (long monat = 0; monat < 12; ++monat)
        GetParamFloat(out, monat + 1, &ertrag[monat]);
    for (std::uint16_t monat = 0; monat < 12; ++monat)
        ertraege.SetGewinn(monat, static_cast<float>(tempC), ertrag[monat], 1);
}

void ISolar::GetKollektorErtraege(const CKVXString& kollektor, std::vector<TKollektorErtrag>& zeilen)
{
    PruefeGeladen(u"ISolar::GetKollektorErtraege(2)");
    zeilen.clear();
    CKVXString in;
    AddParam(kollektor, in);
    CKVXString rest = Rufe(kCodeKollektorZeilen, in);
    std::vector<TKollektorErtrag> gelesen;
    long feldNummer = 0;
    CKVXString feld;
    while (GetNextParam(rest, feld)) {
        ++feldNummer;
        // A row that starts with an empty field has lost its id.
        if (feld.m_str.empty())
            ThrowFehler(0, nullptr);
        TKollektorErtrag zeile;
        if (!feldtext::AlsULong(feld, zeile.id))
            pluginhost::ParameterFehler(kParameterFehler, {feldNummer, rest});
        for (float& ertrag : zeile.ertraege) {
            ++feldNummer;
            if (!GetNextParam(rest, feld) || !feldtext::AlsFloat(feld, ertrag))
                pluginhost::ParameterFehler(kParameterFehler, {feldNummer, rest});
        }
        gelesen.push_back(zeile);
    }
    zeilen = std::move(gelesen);
}

void ISolar::SetKollektorErtraege(const CKVXString& kollektor, const CKVXStringArray& zeilen)
{
    PruefeGeladen(u"ISolar::SetKollektorErtraege");
    CKVXString in;
    AddParam(kollektor, in);
    for (const std::u16string& zeile : zeilen.items())
        AddParam(CKVXString(std::u16string_view(zeile)), in);
    Rufe(kCodeSetKollektorZeilen, in);
}

unsigned long ISolar::GetSonnenStunden(std::uint16_t monat)
{
    PruefeGeladen(u"ISolar::GetSonnenStunden");
    if (monat > 11)
        ThrowFehler(3105, u"ISolar::GetSonnenStunden(P1)");
    CKVXString rest = Rufe(kCodeSonnenStunden, CKVXString());
    CKVXString feld;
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
    PruefeGeladen(u"ISolar::GetErdEinspeiseTemp");
    if (monat > 11)
        ThrowFehler(3105, u"ISolar::GetErdEinspeiseTemp(P1)");
    CSolareGewinne erdreich(1);
    GetSolareGewinne(name, kArtErdreich, erdreich);
    if (!erdreich.IstTempEingetragen(monat))
        return IntWert(get(name, idSolTauschVerlustE, 0));
    const float tempC = erdreich.GetGewinnTemp(monat);
    // Cut toward zero, as the whole degrees of the record are meant; a value
    // beyond an int is not a temperature.
    if (!std::isfinite(tempC) || std::fabs(tempC) > 1.0e6f)
        ThrowFehler(3105, u"ISolar::GetErdEinspeiseTemp");
    return static_cast<int>(tempC);
}

float ISolar::GetKorrFaktorNA(const CKVXString& name, int neigung, int ausrichtung, int tabelle)
{
    PruefeGeladen(u"ISolar::GetKorrFaktorNA()");
    CKVXString in;
    AddParam(name, in);
    AddParamInt(neigung, in);
    AddParamInt(ausrichtung, in);
    AddParamInt(tabelle, in);
    float faktor = 0.0f;
    GetParamFloat(Rufe(kCodeKorrFaktorNA, in), 1, &faktor);
    return faktor;
}

float ISolar::Faktor(unsigned long code, const CKVXString& name, std::initializer_list<float> werte)
{
    CKVXString in;
    AddParam(name, in);
    for (const float wert : werte)
        AddParamFloat(wert, in, kFormatEineStelle);
    float faktor = 0.0f;
    GetParamFloat(Rufe(code, in), 1, &faktor);
    return faktor;
}

float ISolar::GetKorrFaktorAU(const CKVXString& name, float a, float b)
{
    PruefeGeladen(u"ISolar::GetKorrFaktorAU()");
    return Faktor(kCodeKorrFaktorAU, name, {a, b});
}

float ISolar::GetKorrFaktorTNH(const CKVXString& name, float a, float b, float c)
{
    PruefeGeladen(u"ISolar::GetKorrFaktorTNH()");
    return Faktor(kCodeKorrFaktorTNH, name, {a, b, c});
}

float ISolar::GetKorrFaktorAS(const CKVXString& name, float a, float b, float c)
{
    PruefeGeladen(u"ISolar::GetKorrFaktorAS()");
    return Faktor(kCodeKorrFaktorAS, name, {a, b, c});
}

float ISolar::GetKollAnteilWw(const CKVXString& name, float a, float b, float c)
{
    PruefeGeladen(u"ISolar::GetKollAnteilWw()");
    return Faktor(kCodeKollAnteilWw, name, {a, b, c});
}

// ------------------------------------------------------------------ values of a plant

void ISolar::SaveDaten(const CKVXString& name)
{
    PruefeGeladen(u"ISolar::SaveDaten()");
    CKVXdatenProvider::get().save(CKVXdatenProvider::get().getWerte(name), 1);
}

void ISolar::reset(const CKVXString& name)
{
    PruefeGeladen(u"ISolar::reset()");
    CKVXdatenProvider::get().resetWerte(name);
    SaveDaten(name);
}

void ISolar::SaveDatenAs(const CKVXString& name, const CKVXString& neuerName)
{
    PruefeGeladen(u"ISolar::SaveDatenAs()");
    CKVXString in;
    AddParam(name, in);
    AddParam(neuerName, in);
    Rufe(kCodeSaveAs, in);
}

unsigned int ISolar::GetTauscherVerluste(const CKVXString& name, unsigned int art)
{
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

CKVXwert ISolar::get(const CKVXString& name, TOrbentaDatenID id, int silent)
{
    PruefeGeladen(u"ISolar::get()");
    return CKVXwert(CKVXdatenProvider::get().getWerte(name).get(id, silent != 0));
}

void ISolar::set(const CKVXString& name, TOrbentaDatenID id, const CKVXVariant& wert, int flag)
{
    PruefeGeladen(u"ISolar::set()");
    CKVXString in;
    // The plug-in hears only of the collector name, with the plant's name as
    // the one field. Both names are checked before anything is stored, so
    // that nothing is done by half and no later call carries the collector's
    // name with shifted fields.
    if (id == kKollektorName) {
        AddParam(name, in);
        pluginhost::PruefeFeld(wert.GetStringVal());
    }
    CKVXwert& gespeichert = CKVXdatenProvider::get().getWerte(name).get(id, false);
    gespeichert = wert;
    CKVXdatenProvider::get().save(name, id, gespeichert, flag);
    if (id != kKollektorName)
        return;
    const platform::AutomationVariant ein = platform::AutomationVariant::ofText(in.m_str);
    if (m_pSetWert(&ein, id, &wert, flag) == 0)
        ThrowFehler(kSchnittstellenFehler, nullptr);
}
