// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

// The medium type of a heat pump (value 388 `MedienTyp`) and the kind of a
// heat source (value 261 `QuellMediumIdx`), with the tables that relate them.
// The enumerators carry the numbers that the data files store; a number read
// from a file becomes an enumerator only through AlsMedienTyp/AlsQuellMedium,
// which answer nothing for a number outside the range, so that each caller
// keeps its own answer to a bad number (an error text, or a default).

enum class TMedienTyp : std::int32_t
{
    Sole = 0,              // brine/water
    Luft = 1,              // air/water
    Wasser = 2,            // water/water
    Direktverdampfung = 3, // direct evaporation
    Abluft = 4,            // exhaust air
};

enum class TQuellMedium : std::int32_t
{
    Sonde = 0,          // vertical ground probes
    FlachKollektor = 1, // horizontal ground collector
    Aussenluft = 2,     // outdoor air
    Grundwasser = 3,    // ground water
    Medium4 = 4,        // area collector of 103 m circuits, ground-coupled
    Abluft = 5,         // exhaust (room) air
    Medium6 = 6,        // ground-coupled, treated like probes
};

constexpr std::int32_t Zahl(TMedienTyp typ)
{
    return static_cast<std::int32_t>(typ);
}

constexpr std::int32_t Zahl(TQuellMedium art)
{
    return static_cast<std::int32_t>(art);
}

constexpr std::optional<TMedienTyp> AlsMedienTyp(std::int32_t wert)
{
    if (wert < Zahl(TMedienTyp::Sole) || wert > Zahl(TMedienTyp::Abluft))
        return std::nullopt;
    return static_cast<TMedienTyp>(wert);
}

constexpr std::optional<TQuellMedium> AlsQuellMedium(std::int32_t wert)
{
    if (wert < Zahl(TQuellMedium::Sonde) || wert > Zahl(TQuellMedium::Medium6))
        return std::nullopt;
    return static_cast<TQuellMedium>(wert);
}

// Whether a project of this program can take a heat pump of the medium type.
// An exhaust-air unit needs an exhaust-air source, and this program plans no
// exhaust-air project (its exhaust-air module is switched off, so
// `CHaus2::ProjMitAbluft` answers false): nothing could use one.
constexpr bool MedienTypGeplant(TMedienTyp typ)
{
    return typ != TMedienTyp::Abluft;
}

// The source kind that a heat pump of the medium type is designed on
// (`CWPumpe2::getQuellenMedium`, and the dimensioning page's
// `CDimPage::getIdxQME`, whose heat-pump kinds are the medium types).
constexpr TQuellMedium QuellMediumDesTyps(TMedienTyp typ)
{
    switch (typ) {
    case TMedienTyp::Sole:
        return TQuellMedium::Sonde;
    case TMedienTyp::Luft:
        return TQuellMedium::Aussenluft;
    case TMedienTyp::Wasser:
        return TQuellMedium::Grundwasser;
    case TMedienTyp::Direktverdampfung:
        return TQuellMedium::FlachKollektor;
    case TMedienTyp::Abluft:
        return TQuellMedium::Abluft;
    }
    return TQuellMedium::Sonde;
}

// The source temperature (°C) of the test point of the medium type. A brine
// heat pump is tested at 0 °C on a flat collector and at 2 °C on probes
// (VDI 4650); its rating point (`CWPumpe2::getAPQ`) is the 0 °C one, so the
// rating point is this table with flachKollektor set.
constexpr int PruefQuellenTempC(TMedienTyp typ, bool flachKollektor)
{
    switch (typ) {
    case TMedienTyp::Sole:
        return flachKollektor ? 0 : 2;
    case TMedienTyp::Luft:
        return 2;
    case TMedienTyp::Wasser:
        return 10;
    case TMedienTyp::Direktverdampfung:
        return -1;
    case TMedienTyp::Abluft:
        return 20;
    }
    return 0;
}

// Whether a heat source of the kind takes a heat pump of the medium type.
constexpr bool QuellMediumNimmt(TQuellMedium art, TMedienTyp typ)
{
    switch (art) {
    case TQuellMedium::Sonde:
    case TQuellMedium::FlachKollektor:
        return typ == TMedienTyp::Sole || typ == TMedienTyp::Direktverdampfung;
    case TQuellMedium::Aussenluft:
        return typ == TMedienTyp::Luft;
    case TQuellMedium::Grundwasser:
        return typ == TMedienTyp::Wasser;
    case TQuellMedium::Abluft:
        return typ == TMedienTyp::Abluft;
    case TQuellMedium::Medium4:
    case TQuellMedium::Medium6:
        return typ == TMedienTyp::Sole;
    }
    return false;
}
