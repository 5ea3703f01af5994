// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/KonfigDatei.h"

#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/os/text.h"
#include "shared/values/ZahlLesen.h"

#include <fstream>
#include <span>
#include <system_error>

namespace {

std::u16string klein(std::u16string_view text)
{
    std::u16string result(text);
    for (char16_t& c : result)
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    return result;
}

std::u16string_view ohneRand(std::u16string_view text)
{
    const auto leer = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r'; };
    while (!text.empty() && leer(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && leer(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

bool CKonfigDatei::Oeffne(const std::filesystem::path& datei)
{
    m_pfad = datei;
    m_zeilen.clear();
    std::error_code fehler;
    std::filesystem::create_directories(datei.parent_path(), fehler);
    if (!platform::fileExists(datei)) {
        std::ofstream neu(datei, std::ios::binary);
        neu.write("\xFF\xFE", 2);
        neu.close();
        m_zustand = neu ? Zustand::neu : Zustand::nichtAngelegt;
        return m_zustand == Zustand::neu;
    }

    m_zustand = Zustand::beschaedigt;
    const auto bytes = platform::readWholeFile(datei);
    if (!bytes || bytes->size() % 2 != 0)
        return true;
    const std::span<const std::byte> daten(reinterpret_cast<const std::byte*>(bytes->data()), bytes->size());
    if (!platform::startsWithUtf16leMark(daten))
        return true;
    std::u16string text = platform::fromUtf16le(daten.subspan(2));

    std::vector<Zeile> zeilen;
    std::u16string section;
    std::size_t anfang = 0;
    while (anfang <= text.size()) {
        std::size_t ende = text.find(u'\n', anfang);
        if (ende == std::u16string::npos)
            ende = text.size();
        const std::u16string_view zeile = ohneRand(std::u16string_view(text).substr(anfang, ende - anfang));
        anfang = ende + 1;
        if (zeile.empty() || zeile.front() == u';')
            continue;
        if (zeile.front() == u'[') {
            if (zeile.back() != u']')
                return true;
            section = klein(zeile.substr(1, zeile.size() - 2));
            continue;
        }
        const std::size_t gleich = zeile.find(u'=');
        // A line that is neither a section nor a key is not this file's format.
        if (gleich == std::u16string_view::npos || section.empty())
            return true;
        zeilen.push_back({section, std::u16string(ohneRand(zeile.substr(0, gleich))),
                          std::u16string(ohneRand(zeile.substr(gleich + 1)))});
    }
    m_zeilen = std::move(zeilen);
    m_zustand = Zustand::gelesen;
    return true;
}

const CKonfigDatei::Zeile* CKonfigDatei::finde(std::u16string_view section, std::u16string_view key) const
{
    const std::u16string s = klein(section);
    const std::u16string k = klein(key);
    for (const Zeile& zeile : m_zeilen)
        if (zeile.section == s && klein(zeile.key) == k)
            return &zeile;
    return nullptr;
}

int CKonfigDatei::GetInt(std::u16string_view section, std::u16string_view key, int standard) const
{
    const Zeile* zeile = finde(section, key);
    if (!zeile)
        return standard;
    const auto zahl = LeseInt(zeile->wert);
    return zahl.ende > 0 && zahl.imBereich ? zahl.wert : standard;
}

CKVXString CKonfigDatei::GetString(std::u16string_view section, std::u16string_view key,
                                   const CKVXString& standard) const
{
    const Zeile* zeile = finde(section, key);
    return zeile ? CKVXString(std::u16string_view(zeile->wert)) : standard;
}

bool CKonfigDatei::WriteString(std::u16string_view section, std::u16string_view key, const CKVXString& value)
{
    if (m_zustand == Zustand::beschaedigt || m_zustand == Zustand::nichtAngelegt)
        return false;
    if (const Zeile* zeile = finde(section, key)) {
        const_cast<Zeile*>(zeile)->wert = value.m_str;
    } else {
        // After the last key of the section, or as a new section at the end.
        const std::u16string s = klein(section);
        std::size_t pos = m_zeilen.size();
        for (std::size_t i = 0; i < m_zeilen.size(); ++i)
            if (m_zeilen[i].section == s)
                pos = i + 1;
        m_zeilen.insert(m_zeilen.begin() + static_cast<std::ptrdiff_t>(pos),
                        Zeile{s, std::u16string(key), value.m_str});
    }
    return schreibe();
}

bool CKonfigDatei::schreibe() const
{
    std::u16string text;
    const std::u16string* section = nullptr;
    for (const Zeile& zeile : m_zeilen) {
        if (!section || *section != zeile.section) {
            text += u"[" + zeile.section + u"]\r\n";
            section = &zeile.section;
        }
        text += zeile.key + u"=" + zeile.wert + u"\r\n";
    }
    // A new file beside the old one that then replaces it: a crash or a full
    // disk never leaves half a configuration.
    const std::filesystem::path neu = m_pfad.string() + ".neu";
    {
        std::ofstream datei(neu, std::ios::binary | std::ios::trunc);
        const std::string bytes = platform::toUtf16le(text, true);
        datei.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!datei.flush()) {
            std::error_code fehler;
            std::filesystem::remove(neu, fehler);
            return false;
        }
    }
    std::error_code fehler;
    std::filesystem::rename(neu, m_pfad, fehler);
    return !fehler;
}
