// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Kommandozeile.h"

#include "shared/values/ZahlLesen.h"

#include <array>
#include <cstddef>
#include <utility>

COBTCommandLine::COBTCommandLine(std::u16string zugangsCode) : m_zugangsCode(std::move(zugangsCode)) {}

void COBTCommandLine::ParseParam(std::u16string_view param, bool flag, bool /*last*/)
{
    if (flag) {
        static constexpr std::array<std::pair<std::u16string_view, Schalter>, 7> wertSchalter{{
            {u"DD", Schalter::dd},
            {u"BD", Schalter::bd},
            {u"CD", Schalter::cd},
            {u"BK", Schalter::bk},
            {u"PL", Schalter::pl},
            {u"SL", Schalter::sl},
            {u"CU", Schalter::cu},
        }};
        if (!m_zugangsCode.empty() && param == m_zugangsCode) {
            m_werte.expertenModus = true;
            m_scharf = Schalter::keiner;
            return;
        }
        for (const auto& [name, schalter] : wertSchalter) {
            if (param == name) {
                m_scharf = schalter;
                return;
            }
        }
        if (param == u"conf") {
            m_werte.optionenBeimStart = true;
            m_scharf = Schalter::keiner;
            return;
        }
        // An unknown switch leaves an armed value switch armed, as before.
        m_werte.unbekannt.emplace_back(param);
        return;
    }

    const Schalter scharf = std::exchange(m_scharf, Schalter::keiner);
    const CKVXString text{param};
    // The leading decimal digits count; text without them reads as 0.
    const auto zahl = [&] { return LeseUInt(text.m_str).wert; };
    switch (scharf) {
    case Schalter::keiner:
        break;
    case Schalter::dd:
        m_werte.dd = text;
        break;
    case Schalter::bd:
        m_werte.bd = text;
        break;
    case Schalter::cd:
        m_werte.cd = text;
        break;
    case Schalter::bk:
        m_werte.bibKennung = text;
        break;
    case Schalter::pl:
        m_werte.sprachePrimaer = zahl();
        break;
    case Schalter::sl:
        m_werte.spracheSub = zahl();
        break;
    case Schalter::cu:
        m_werte.waehrung = zahl();
        break;
    }
}

void COBTCommandLine::ParseCommandLine(const std::vector<std::u16string>& argumente)
{
    for (std::size_t i = 0; i < argumente.size(); ++i) {
        const std::u16string& argument = argumente[i];
        const bool last = i + 1 == argumente.size();
        if (!argument.empty() && (argument.front() == u'-' || argument.front() == u'/'))
            ParseParam(std::u16string_view(argument).substr(1), true, last);
        else
            ParseParam(argument, false, last);
    }
}

std::optional<std::string> KommandozeilenAuskunft(const std::vector<std::u16string>& argumente)
{
    for (const std::u16string& argument : argumente) {
        if (argument == u"--version")
            return std::string("muldrex " MULDREX_VERSION "\n");
        if (argument == u"--help")
            // The terminal's text comes before the language library is open:
            // it is the Polish edition's, written here.
            return std::string("Użycie: muldrex [PRZEŁĄCZNIK...]\n"
                               "Planowanie instalacji grzewczych z pompą ciepła.\n"
                               "\n"
                               "Przełączniki zaczynają się od \"-\" lub \"/\":\n"
                               "  -conf                  po starcie otwiera opcje programu\n"
                               "  -PL NUMER              główny identyfikator języka\n"
                               "  -SL NUMER              podrzędny identyfikator języka\n"
                               "  -CU NUMER              waluta\n"
                               "  -BK TEKST              oznaczenie biblioteki zamiast domyślnego\n"
                               "  -DD, -BD, -CD FOLDER   przyjmowane, bez skutku\n"
                               "  --help                 wyświetla tę pomoc i kończy działanie\n"
                               "  --version              wyświetla wersję programu i kończy działanie\n");
    }
    return std::nullopt;
}
