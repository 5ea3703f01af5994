// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/BefehlsTabelle.h"
#include "document/FensterAnzeigen.h"

#include <array>
#include <functional>
#include <utility>
#include <variant>

// The program's windows of results and tools by their display struct: what
// IDokumentFenster::ZeigeFenster finds. A window joins the program with one
// entry in FensterRegister.cpp (and the command that leads to it with one
// entry in the command table); see the README's "Adding a window".
class CFensterRegister
{
public:
    // Makes and shows the window; returns the file it wrote (or empty).
    template <class TAnzeige>
    using Fenster = std::function<CKVXString(const TAnzeige& anzeige, const CBefehlsKontext& kontext)>;

    template <class TAnzeige> void Registriere(Fenster<TAnzeige> zeige)
    {
        m_fenster[Index<TAnzeige>()] = [zeige = std::move(zeige)](const CFensterAnzeige& anzeige,
                                                                  const CBefehlsKontext& kontext) {
            return zeige(std::get<TAnzeige>(anzeige), kontext);
        };
    }

    template <class TAnzeige> bool HatFenster() const
    {
        return static_cast<bool>(m_fenster[Index<TAnzeige>()]);
    }
    bool HatFenster(const CFensterAnzeige& anzeige) const
    {
        return static_cast<bool>(m_fenster[anzeige.index()]);
    }

    // Shows the window of the display; std::logic_error when the program has
    // none for it (a program error: the command that led here should not be
    // in the command table).
    CKVXString Zeige(const CFensterAnzeige& anzeige, const CBefehlsKontext& kontext) const;

    // The windows of the program.
    static const CFensterRegister& Programm();

private:
    template <class TAnzeige> static std::size_t Index()
    {
        return CFensterAnzeige(std::in_place_type<TAnzeige>).index();
    }

    using Eintrag = std::function<CKVXString(const CFensterAnzeige&, const CBefehlsKontext&)>;
    std::array<Eintrag, std::variant_size_v<CFensterAnzeige>> m_fenster;
};
