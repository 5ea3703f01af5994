// SPDX-License-Identifier: GPL-3.0-or-later
#include "pluginhost/IPv.h"

#include "core/Fehler.h"
#include "pluginhost/PluginBindung.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/store/ListIDs.h"

namespace {

// Dispatcher codes of the PV plug-in calls that this file makes itself.
constexpr unsigned long kCodeInitAnlage = 1398;
constexpr unsigned long kCodeModule = 1400;
constexpr unsigned long kCodeGetGewinne = 1407;
constexpr unsigned long kCodeSetGewinne = 1408;
constexpr unsigned long kCodeKorrFaktorNA = 1409;

// The library's standard plant, named once the plug-in is bound.
CKVXString& BiboAnlage()
{
    // A function-local static, so the name exists on first use whatever the order of static
    // initialisation; it stays "?" until NenneBiboAnlage runs.
    static CKVXString name(u"?");
    return name;
}

// Runs as nachInit after binding and turns a resource text T into "T_3621"; a missing text 6530
// raises 3303 before the assignment, so the stored name is never left half built.
void NenneBiboAnlage()
{
    CKVXString name;
    if (!name.LoadStringW(6530))
        ThrowFehler(3303, nullptr);
    name.m_str += u"_";
    name += 3621u;
    BiboAnlage() = name;
}

const pluginhost::CAnlagenPluginArt kArt{
    .dateiName = "muldrexpv.so",
    .klasse = u"IPv",
    .erlaubt = &IGlobal::GetPvErlaubt,
    .initCode = kPvInitCode,
    .saveAsCode = 1399,
    .schnittstellenFehler = 6508,
    .nichtInitialisiert = 6516,
    .parameterFehler = 6512,
    // The plant's PV module name, which the plug-in is told as well.
    .namensWert = idPvKollBez,
    .nachInit = &NenneBiboAnlage,
};

} // namespace

pluginhost::CAnlagenPlugin& IPv::Bindung()
{
    // Built from kArt on the first call, so the binding exists before any wrapper function uses
    // it.
    static pluginhost::CAnlagenPlugin bindung(kArt);
    return bindung;
}

const CKVXString& IPv::GetBiboAnlagenName()
{
    static const CKVXString unbekannt(u"?");
    // The binding is checked on every call, so a name from an earlier binding is not returned
    // while the plug-in is unbound.
    return IstGeladen() ? BiboAnlage() : unbekannt;
}

void IPv::GetKollektorenPv(CKVXStringArray& namen, unsigned long quelle)
{
    Bindung().Namen(kCodeModule, 6519, namen, quelle);
}

void IPv::AddPvAnlage(const CKVXString& name)
{
    CKVXdatenProvider::get().addToListe(lidPvAnlagen, name);
}

void IPv::InitPvAnlage(const CKVXString& name)
{
    Bindung().InitAnlage(u"InitPvAnlage", kCodeInitAnlage, name);
}

void IPv::GetPvGewinne(const CKVXString& name, std::uint16_t art, CSolareGewinne& gewinne)
{
    Bindung().GetGewinne(u"GetPvGewinne", kCodeGetGewinne, name, art, gewinne);
}

void IPv::SetPvGewinne(const CKVXString& name, std::uint16_t art, const CSolareGewinne& gewinne)
{
    Bindung().SetGewinne(u"SetPvGewinne", kCodeSetGewinne, name, art, gewinne);
}

float IPv::GetKorrFaktorNA(const CKVXString& name, int neigung, int ausrichtung)
{
    Bindung().PruefeGeladen(u"GetKorrFaktorNA()");
    CKVXString in;
    // The in text is the module name, then tilt and azimuth as integers; field 1 of the answer is
    // the factor, passed on as the plug-in gave it.
    AddParam(name, in);
    AddParamInt(neigung, in);
    AddParamInt(ausrichtung, in);
    float faktor = 0.0f;
    GetParamFloat(Bindung().Rufe(kCodeKorrFaktorNA, in), 1, &faktor);
    return faktor;
}
