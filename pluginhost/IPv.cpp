// SPDX-License-Identifier: GPL-3.0-or-later
#include "pluginhost/IPv.h"

#include "core/Fehler.h"
#include "platform/os/paths.h"
#include "platform/os/user_exception.h"
#include "pluginhost/PluginBindung.h"
#include "plugins/common/FeldText.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/store/ListIDs.h"

namespace {

constexpr const char* kDatei = "muldrexpv.so";

constexpr unsigned int kSchnittstellenFehler = 6508;
constexpr unsigned int kNichtInitialisiert = 6516;
constexpr unsigned int kParameterFehler = 6512;

constexpr unsigned long kCodeInitAnlage = 1398;
constexpr unsigned long kCodeSaveAs = 1399;
constexpr unsigned long kCodeModule = 1400;
constexpr unsigned long kCodeGetGewinne = 1407;
constexpr unsigned long kCodeSetGewinne = 1408;
constexpr unsigned long kCodeKorrFaktorNA = 1409;

// The plant's PV module name, which the plug-in is told as well.
constexpr TOrbentaDatenID kModulName = idPvKollBez;

} // namespace

PluginFunktion IPv::m_pDoFunktion = nullptr;
PluginWertLesen IPv::m_pGetWert = nullptr;
PluginWertSetzen IPv::m_pSetWert = nullptr;
CKVXString IPv::m_strVersion(u"?");
CKVXString IPv::m_strBiboAnlage(u"?");

// ------------------------------------------------------------------ binding

void IPv::Init()
{
    Init(platform::programFolder());
}

void IPv::Init(const std::filesystem::path& ordner)
{
    Entbinden();
    m_strVersion = u"?";
    try {
        if (!IGlobal::GetPvErlaubt())
            return;
        const platform::PluginLibrary* bibliothek =
            pluginhost::LadePlugin(ordner, kDatei, pluginhost::EVersionsMeldung::Kontext, m_strVersion);
        if (!bibliothek)
            return;
        m_pDoFunktion = pluginhost::Einsprung<PluginFunktion>(*bibliothek, 1);
        m_pGetWert = pluginhost::Einsprung<PluginWertLesen>(*bibliothek, 2);
        m_pSetWert = pluginhost::Einsprung<PluginWertSetzen>(*bibliothek, 3);
        pluginhost::RufeInit(m_pDoFunktion, kPvInitCode, kSchnittstellenFehler);
        CKVXString name;
        if (!name.LoadStringW(6530))
            ThrowFehler(3303, nullptr);
        name.m_str += u"_";
        name += 3621u;
        m_strBiboAnlage = name;
    } catch (const platform::UserException&) {
        Entbinden();
    }
}

void IPv::Entbinden()
{
    m_pDoFunktion = nullptr;
    m_pGetWert = nullptr;
    m_pSetWert = nullptr;
    m_strBiboAnlage = u"?";
}

bool IPv::IstGeladen()
{
    return m_pDoFunktion && m_pGetWert && m_pSetWert;
}

bool IPv::IstVerfuegbar()
{
    return IstGeladen();
}

const CKVXString& IPv::GetVersion()
{
    return m_strVersion;
}

const CKVXString& IPv::GetBiboAnlagenName()
{
    return m_strBiboAnlage;
}

void IPv::PruefeGeladen(const char16_t* kontext)
{
    if (!IstGeladen())
        ThrowFehler(kNichtInitialisiert, kontext);
}

CKVXString IPv::Rufe(unsigned long code, const CKVXString& in)
{
    return pluginhost::RufeDispatcher(m_pDoFunktion, code, in, kSchnittstellenFehler);
}

// ------------------------------------------------------------------ plug-in calls

void IPv::GetKollektorenPv(CKVXStringArray& namen, unsigned long quelle)
{
    namen.RemoveAll();
    if (!IstGeladen())
        return;
    try {
        CKVXString in;
        AddParamULong(quelle, in);
        CKVXString out = Rufe(kCodeModule, in);
        CKVXString feld;
        while (GetNextParam(out, feld))
            namen.Add(feld);
    } catch (const platform::UserException&) {
        namen.RemoveAll();
        ThrowFehler2(3112, 6519);
    }
}

void IPv::AddPvAnlage(const CKVXString& name)
{
    CKVXdatenProvider::get().addToListe(lidPvAnlagen, name);
}

void IPv::InitPvAnlage(const CKVXString& name)
{
    PruefeGeladen(u"IPv::InitPvAnlage");
    CKVXString in;
    AddParam(name, in);
    Rufe(kCodeInitAnlage, in);
}

void IPv::GetPvGewinne(const CKVXString& name, std::uint16_t art, CSolareGewinne& gewinne)
{
    PruefeGeladen(u"IPv::GetPvGewinne");
    CKVXString in;
    AddParam(name, in);
    AddParamULong(art, in);
    // All twelve months must come back (see ISolar::GetSolareGewinne); an
    // empty field is a month without an entry.
    CKVXString rest = Rufe(kCodeGetGewinne, in);
    for (std::uint16_t monat = 0; monat < 12; ++monat) {
        CKVXString feld;
        if (!GetNextParam(rest, feld))
            pluginhost::ParameterFehler(kParameterFehler, {monat + 1L, rest});
        gewinne.SetGewinn(monat, feld, 1);
    }
}

void IPv::SetPvGewinne(const CKVXString& name, std::uint16_t art, const CSolareGewinne& gewinne)
{
    PruefeGeladen(u"IPv::SetPvGewinne");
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

float IPv::GetKorrFaktorNA(const CKVXString& name, int neigung, int ausrichtung)
{
    PruefeGeladen(u"IPv::GetKorrFaktorNA()");
    CKVXString in;
    AddParam(name, in);
    AddParamInt(neigung, in);
    AddParamInt(ausrichtung, in);
    float faktor = 0.0f;
    GetParamFloat(Rufe(kCodeKorrFaktorNA, in), 1, &faktor);
    return faktor;
}

void IPv::SaveDatenAs(const CKVXString& name, const CKVXString& neuerName)
{
    PruefeGeladen(u"IPv::SaveDatenAs()");
    CKVXString in;
    AddParam(name, in);
    AddParam(neuerName, in);
    Rufe(kCodeSaveAs, in);
}

// ------------------------------------------------------------------ values of a plant

void IPv::SaveDaten(const CKVXString& name)
{
    PruefeGeladen(u"IPv::SaveDaten()");
    CKVXdatenProvider::get().save(CKVXdatenProvider::get().getWerte(name), 1);
}

void IPv::reset(const CKVXString& name)
{
    PruefeGeladen(u"IPv::reset()");
    CKVXdatenProvider::get().resetWerte(name);
    SaveDaten(name);
}

CKVXwert IPv::get(const CKVXString& name, TOrbentaDatenID id, int silent)
{
    PruefeGeladen(u"IPv::get()");
    return CKVXwert(CKVXdatenProvider::get().getWerte(name).get(id, silent != 0));
}

void IPv::set(const CKVXString& name, TOrbentaDatenID id, const CKVXVariant& wert, int flag)
{
    PruefeGeladen(u"IPv::set()");
    CKVXString in;
    // As ISolar::set: both names checked before anything is stored.
    if (id == kModulName) {
        AddParam(name, in);
        pluginhost::PruefeFeld(wert.GetStringVal());
    }
    CKVXwert& gespeichert = CKVXdatenProvider::get().getWerte(name).get(id, false);
    gespeichert = wert;
    CKVXdatenProvider::get().save(name, id, gespeichert, flag);
    if (id != kModulName)
        return;
    const platform::AutomationVariant ein = platform::AutomationVariant::ofText(in.m_str);
    if (m_pSetWert(&ein, id, &wert, flag) == 0)
        ThrowFehler(kSchnittstellenFehler, nullptr);
}
