// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the command line asked for. The start-up reads it after parsing.
struct CKommandozeilenWerte
{
    bool expertenModus = false;
    // "conf": the options sheet at its first page once the main window shows.
    bool optionenBeimStart = false;
    // "DD", "BD", "CD": accepted and kept, read by nothing.
    CKVXString dd;
    CKVXString bd;
    CKVXString cd;
    // "BK": replaces the library marker (text 3621) when not empty.
    CKVXString bibKennung;
    std::uint32_t sprachePrimaer = 0;
    std::uint32_t spracheSub = 0;
    std::uint32_t waehrung = 0;
    // Switches that matched none of the known names, without their "-" or "/",
    // in the order given; the start-up names them to the user and goes on.
    std::vector<std::u16string> unbekannt;
};

// The program's switches. A switch begins with "-" or "/" and is matched
// exactly, letter case included; a value switch takes the next argument that
// is not a switch.
class COBTCommandLine
{
public:
    // The expert access code comes from the settings; its default is the
    // code the program always had.
    static constexpr std::u16string_view kStandardZugangsCode = u"836194";

    explicit COBTCommandLine(std::u16string zugangsCode = std::u16string(kStandardZugangsCode));

    // One argument after the program name: flag set when it began with "-" or
    // "/" (which has been cut off). last is not used.
    void ParseParam(std::u16string_view param, bool flag, bool last);
    // Every argument after the program name, split into switch and value.
    void ParseCommandLine(const std::vector<std::u16string>& argumente);

    const CKommandozeilenWerte& Werte() const { return m_werte; }

private:
    enum class Schalter
    {
        keiner,
        dd,
        bd,
        cd,
        bk,
        pl,
        sl,
        cu
    };

    std::u16string m_zugangsCode;
    Schalter m_scharf = Schalter::keiner;
    CKommandozeilenWerte m_werte;
};

// "--help" and "--version", as every Linux program answers them: the text to
// print on standard output, after which the program ends with 0 before any
// window or file is touched. Empty when neither is among the arguments; the
// first of the two decides.
std::optional<std::string> KommandozeilenAuskunft(const std::vector<std::u16string>& argumente);
