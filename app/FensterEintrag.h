// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/BefehlsTabelle.h"
#include "core/Befehle.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string_view>

class CFensterRegister;

// The name of a window's picture in the gallery (build/gallery/<name>.png),
// held in its entry: the window's template id, or a name of its own for a
// window drawn without a template or in another state.
class CGalerieBild
{
public:
    constexpr CGalerieBild() = default;
    // A name of its own; one longer than the entry holds does not compile.
    constexpr CGalerieBild(const char* name)
    {
        for (; name[m_laenge] != '\0'; ++m_laenge) {
            if (m_laenge == m_zeichen.size())
                throw std::length_error("a gallery picture's name is too long");
            m_zeichen[m_laenge] = name[m_laenge];
        }
    }
    // The picture of a template: its id in decimal; none for no template.
    static constexpr CGalerieBild VonVorlage(std::uint32_t vorlage)
    {
        std::array<char, 10> ziffern{};
        std::size_t n = 0;
        for (; vorlage != 0; vorlage /= 10)
            ziffern[n++] = static_cast<char>('0' + vorlage % 10);
        CGalerieBild bild;
        while (n != 0)
            bild.m_zeichen[bild.m_laenge++] = ziffern[--n];
        return bild;
    }

    constexpr const char* data() const { return m_zeichen.data(); }
    constexpr std::size_t size() const { return m_laenge; }
    constexpr bool empty() const { return m_laenge == 0; }
    constexpr operator std::string_view() const { return {m_zeichen.data(), m_laenge}; }
    friend std::ostream& operator<<(std::ostream& aus, const CGalerieBild& bild)
    {
        return aus << std::string_view(bild);
    }

private:
    std::array<char, 15> m_zeichen{};
    std::size_t m_laenge = 0;
};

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
    // The picture the gallery draws of it as the program shows it; by
    // default its template's.
    CGalerieBild galerie = CGalerieBild::VonVorlage(vorlage);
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
