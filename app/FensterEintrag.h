// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/BefehlsTabelle.h"
#include "core/Befehle.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

class CFensterRegister;

// One window of the program as the rest of the program needs to know it:
// everything about a window outside its own files is here, and the command
// table, the registry of display structs and pages, and the tests of
// commands, templates, help pages and gallery pictures are derived from the
// entries (app/FensterEintraege.cpp holds them, one a window).
struct CFensterEintrag
{
    // The window's class, as the tests and the gallery name it.
    std::string_view klasse{};
    // Its files without extension (the class's header and source).
    std::string_view datei{};
    // Its dialog template (resources/ui/<id>.ui); 0 for a window drawn
    // without one.
    std::uint32_t vorlage = 0;
    // Its help topic (help/html/<topic>.htm with the anchor); empty for a
    // window without help.
    std::u16string_view hilfe{};
    // The picture the gallery draws of it as the program shows it
    // (build/gallery/<name>.png).
    std::string_view galerie{};
    // The commands that lead to it, each with its handler and enabled rule
    // (the command table's entries for them); an unused place has no
    // handler. A window opened by its page or another window has none.
    std::array<CBefehlsEintrag, 2> befehle{};
    // Registers what opens it: its display struct's window or its page
    // slots' maker; null for a window its opener shows directly.
    void (*registriere)(CFensterRegister& register_) = nullptr;
};

// Every window of the program, one entry each.
std::span<const CFensterEintrag> FensterEintraege();
