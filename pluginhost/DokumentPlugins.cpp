// SPDX-License-Identifier: GPL-3.0-or-later
#include "pluginhost/DokumentPlugins.h"

#include "core/Fehler.h"
#include "platform/os/automation_variant.h"
#include "pluginhost/IErdluft.h"
#include "pluginhost/IPv.h"
#include "pluginhost/ISolar.h"

#include <cmath>
#include <cstdint>

namespace {

// Narrows an id for the plug-in calls and raises text 3162 with the caller's name rather than
// letting the cast cut high bits: 65535 passes unchanged, 65536 throws.
TOrbentaDatenID WertId(unsigned int id, const char16_t* kontext)
{
    if (id > 0xffff)
        ThrowFehler(3162, kontext);
    return static_cast<TOrbentaDatenID>(id);
}

// The same guard for a yield kind handed on as std::uint16_t: 9 passes, while -1 or 70000 would
// wrap or be cut by the cast and so raise text 3162 instead.
std::uint16_t Art(int art, const char16_t* kontext)
{
    if (art < 0 || art > 0xffff)
        ThrowFehler(3162, kontext);
    return static_cast<std::uint16_t>(art);
}

} // namespace

void CDokumentPlugins::InitSolarAnlage(const CKVXString& anlage)
{
    ISolar::InitSolarAnlage(anlage);
}

void CDokumentPlugins::InitPvAnlage(const CKVXString& anlage)
{
    IPv::InitPvAnlage(anlage);
}

void CDokumentPlugins::SetSolarWert(const CKVXString& anlage, unsigned int id, unsigned int wert,
                                    bool speichern)
{
    // The bool becomes the plug-in's flag 1 or 0, and the id is checked before anything is stored.
    ISolar::set(anlage, WertId(id, u"CDokumentPlugins::SetSolarWert"), CKVXVariant(wert), speichern ? 1 : 0);
}

void CDokumentPlugins::SetSolareGewinne(const CKVXString& anlage, int art, const CSolareGewinne& gewinne)
{
    ISolar::SetSolareGewinne(anlage, Art(art, u"CDokumentPlugins::SetSolareGewinne"), gewinne);
}

void CDokumentPlugins::SaveSolarAnlageAs(const CKVXString& alt, const CKVXString& neu)
{
    ISolar::SaveDatenAs(alt, neu);
}

void CDokumentPlugins::SaveSolarAnlage(const CKVXString& anlage)
{
    ISolar::SaveDaten(anlage);
}

void CDokumentPlugins::ResetSolarAnlage(const CKVXString& anlage)
{
    ISolar::reset(anlage);
}

void CDokumentPlugins::SavePvAnlageAs(const CKVXString& alt, const CKVXString& neu)
{
    IPv::SaveDatenAs(alt, neu);
}

void CDokumentPlugins::SavePvAnlage(const CKVXString& anlage)
{
    IPv::SaveDaten(anlage);
}

void CDokumentPlugins::ResetPvAnlage(const CKVXString& anlage)
{
    IPv::reset(anlage);
}

bool CDokumentPlugins::PvVerfuegbar() const
{
    return IPv::IstVerfuegbar();
}

CKVXVariant CDokumentPlugins::GetPvWert(const CKVXString& anlage, unsigned int id)
{
    return IPv::get(anlage, WertId(id, u"CDokumentPlugins::GetPvWert"), 0);
}

void CDokumentPlugins::SetPvWert(const CKVXString& anlage, unsigned int id, const CKVXVariant& wert)
{
    IPv::set(anlage, WertId(id, u"CDokumentPlugins::SetPvWert"), wert, 0);
}

void CDokumentPlugins::GetPvGewinne(const CKVXString& anlage, int art, CSolareGewinne& gewinne)
{
    IPv::GetPvGewinne(anlage, Art(art, u"CDokumentPlugins::GetPvGewinne"), gewinne);
}

void CDokumentPlugins::SetPvGewinne(const CKVXString& anlage, int art, const CSolareGewinne& gewinne)
{
    IPv::SetPvGewinne(anlage, Art(art, u"CDokumentPlugins::SetPvGewinne"), gewinne);
}

float CDokumentPlugins::GetPvKorrFaktorNA(const CKVXString& modul, float neigung, int ausrichtung)
{
    // The page stores the tilt as whole degrees 0 to 90; the document reads it
    // as a float. Beyond -1000 to 1000 it is outside the table anyway.
    if (!std::isfinite(neigung) || std::fabs(neigung) > 1000.0f)
        ThrowFehler(3105, u"CDokumentPlugins::GetPvKorrFaktorNA");
    // std::lround rounds halves away from zero, so 29.5 becomes 30 and -0.4 becomes 0; the range
    // check above keeps the result well inside an int.
    const int neigungGrad = static_cast<int>(std::lround(neigung));
    const float faktor = IPv::GetKorrFaktorNA(modul, neigungGrad, ausrichtung);
    // The plug-in answers -1 for an orientation outside its table; a negative, infinite or NaN
    // factor becomes text 3105 here, so callers never multiply by it.
    if (!std::isfinite(faktor) || faktor < 0.0f)
        ThrowFehler(3105, u"CDokumentPlugins::GetPvKorrFaktorNA");
    return faktor;
}

void CDokumentPlugins::SavePvDaten(const CKVXString& anlage)
{
    IPv::SaveDaten(anlage);
}

bool CDokumentPlugins::SolarVerfuegbar() const
{
    return ISolar::IstVerfuegbar();
}

CKVXVariant CDokumentPlugins::GetSolarWert(const CKVXString& name, unsigned int id, bool anlage)
{
    return ISolar::get(name, static_cast<TOrbentaDatenID>(id), anlage ? 1 : 0);
}

void CDokumentPlugins::GetSolareGewinne(const CKVXString& anlage, int ziel, CSolareGewinne& gewinne)
{
    ISolar::GetSolareGewinne(anlage, static_cast<std::uint16_t>(ziel), gewinne);
}

unsigned int CDokumentPlugins::GetErdEinspeiseTemp(const CKVXString& anlage, int monat)
{
    return static_cast<unsigned int>(ISolar::GetErdEinspeiseTemp(anlage, static_cast<std::uint16_t>(monat)));
}

bool CDokumentPlugins::ErdluftVerfuegbar() const
{
    // Availability is only whether the dispatcher is bound, since the earth-air plug-in has no
    // module permission to check.
    return IErdluft::IstGeladen();
}

unsigned long CDokumentPlugins::GetErdluftAbsorberLaenge(const CAuswertDaten& daten)
{
    const int laenge = IErdluft::GetAbsorberLaenge(daten);
    // Zero or a negative length from the wrapper is reported as 0, so the unsigned result never
    // wraps to a huge value.
    return laenge > 0 ? static_cast<unsigned long>(laenge) : 0ul;
}

unsigned int CDokumentPlugins::GetErdluftWert(unsigned int code)
{
    // For a code outside 4 to 6 GetErdluftVariant calls nothing and leaves this variant as
    // constructed here, so GetUIntVal then reads a default variant.
    platform::AutomationVariant variant;
    IErdluft::GetErdluftVariant(code, variant);
    return CKVXVariant(variant).GetUIntVal();
}
