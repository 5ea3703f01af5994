// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <type_traits>
#include <typeindex>
#include <typeinfo>

// What the windows of results and tools show: one plain struct per window,
// filled by the document from the project's components, each in a header of
// its own (document/JahresErgebnisAnzeige.h, document/VDI4650Anzeige.h ...)
// that only the code filling or showing it includes. The struct's type is the
// window's id: the document hands it to IDokumentFenster::ZeigeFenster and the
// program's window registry finds the window that shows it.

// A display struct: a plain aggregate of figures, texts and flags.
template <class T>
concept FensterAnzeigeStruct = std::is_class_v<T> && std::is_aggregate_v<T>;

// Any window's display struct, as ZeigeFenster takes it: the struct's type
// and a reference to it. It needs none of the structs' headers, so a new
// window's struct recompiles only the code that uses it.
//
// It owns nothing and is meant as a parameter: valid during the call it is
// passed to, never to be kept beyond it. A caller may pass a temporary
// (ZeigeFenster(CHausErgebnisAnzeige{})), which lives until the call returns.
class CFensterAnzeige
{
public:
    // Not explicit: every display struct is a display, so the callers write
    // ZeigeFenster(anzeige).
    template <FensterAnzeigeStruct TAnzeige>
    CFensterAnzeige(const TAnzeige& anzeige) noexcept : m_typ(typeid(TAnzeige)), m_anzeige(&anzeige)
    {}

    // The window's id: the struct's type as the caller named it. A struct
    // derived from another one (CWQTestAnzeige) is an id of its own.
    std::type_index Typ() const noexcept { return m_typ; }
    template <FensterAnzeigeStruct TAnzeige> static std::type_index TypVon() noexcept
    {
        return typeid(TAnzeige);
    }

    // The struct, when it is of exactly that type; else null.
    template <FensterAnzeigeStruct TAnzeige> const TAnzeige* Als() const noexcept
    {
        return m_typ == TypVon<TAnzeige>() ? static_cast<const TAnzeige*>(m_anzeige) : nullptr;
    }

private:
    std::type_index m_typ;
    const void* m_anzeige;
};
