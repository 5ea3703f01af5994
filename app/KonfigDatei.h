// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// The program's configuration file "muldrex.cfg": UTF-16 little-endian with
// the byte-order mark, sections in brackets and "key=value" lines, keys
// compared without regard to case. A file that is not such text counts as
// damaged: every read then gives its default and no write touches the file,
// so the user's file is never overwritten by what the program could not read.
class CKonfigDatei
{
public:
    // nichtAngelegt: the file was missing and could not be created; reads
    // give their defaults and writes are refused, as for a damaged file.
    enum class Zustand
    {
        neu,
        gelesen,
        beschaedigt,
        nichtAngelegt
    };

    // Creates the folder when missing and a new file holding only the
    // byte-order mark; reads an existing one. False when the folder or the new
    // file cannot be created (state nichtAngelegt).
    bool Oeffne(const std::filesystem::path& datei);

    Zustand GetZustand() const { return m_zustand; }
    const std::filesystem::path& GetPfad() const { return m_pfad; }

    // The leading decimal number of the value (sign allowed); the default for a
    // missing key or a value without digits.
    int GetInt(std::u16string_view section, std::u16string_view key, int standard) const;
    CKVXString GetString(std::u16string_view section, std::u16string_view key,
                         const CKVXString& standard) const;
    // Sets the key and replaces the file in one step. False when the file is
    // damaged (left untouched), was never created, or cannot be written.
    bool WriteString(std::u16string_view section, std::u16string_view key, const CKVXString& value);

private:
    struct Zeile
    {
        std::u16string section; // lower case, without brackets
        std::u16string key;     // as written
        std::u16string wert;
    };

    const Zeile* finde(std::u16string_view section, std::u16string_view key) const;
    bool schreibe() const;

    std::filesystem::path m_pfad;
    Zustand m_zustand = Zustand::beschaedigt;
    std::vector<Zeile> m_zeilen;
};
