// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The program's configuration file "muldrex.cfg": UTF-16 little-endian with
// the byte-order mark, sections in brackets and "key=value" lines, keys
// compared without regard to case. A file that is not such text counts as
// damaged: every read then gives its default and no write touches the file,
// so the user's file is never overwritten by what the program could not read.
// A file of no bytes, or of the mark's first byte alone (what a creation cut
// short by a full disk left in earlier versions), holds no setting that could
// be lost and reads as an empty configuration.
// A value holding a line break, blanks at its ends or enclosing quotes is
// written in quotes with its line breaks and backslashes escaped; every other
// value is written as it is.
class CKonfigDatei
{
public:
    // nichtAngelegt: the file was missing and could not be created (no file
    // is left then); reads give their defaults, and each write tries to make
    // the file again (never over one that another program made meanwhile),
    // so that settings are saved as soon as there is room.
    enum class Zustand
    {
        neu,
        gelesen,
        beschaedigt,
        nichtAngelegt
    };

    // Creates the folder when missing and a new file holding only the
    // byte-order mark, whole or not at all; reads an existing one. False when
    // the folder or the new file cannot be created (state nichtAngelegt).
    bool Oeffne(const std::filesystem::path& datei);

    Zustand GetZustand() const { return m_zustand; }
    // Why the file could not be created (state nichtAngelegt): the system's
    // error number; 0 in every other state.
    int GetAnlageFehler() const { return m_anlageFehler; }
    const std::filesystem::path& GetPfad() const { return m_pfad; }

    // The leading decimal number of the value (sign allowed); the default for a
    // missing key or a value without digits.
    int GetInt(std::u16string_view section, std::u16string_view key, int standard) const;
    CKVXString GetString(std::u16string_view section, std::u16string_view key,
                         const CKVXString& standard) const;
    // Sets the key and replaces the file in one step (through a symbolic link,
    // the file it points to). False when the file is damaged (left untouched)
    // or cannot be written; the first save of this object that cannot be
    // written says so in a message naming the file and the reason, unless the
    // file could not be created at all (the start says that).
    bool WriteString(std::u16string_view section, std::u16string_view key, const CKVXString& value);
    // Sets the keys of the section, in their order, and writes the file once:
    // a failed write leaves every one of them on disk as it was.
    bool WriteStrings(std::u16string_view section,
                      const std::vector<std::pair<std::u16string, CKVXString>>& werte);
    // Shows that message when a save failed before the text table was loaded
    // (the language is saved before its texts are read); called once they are.
    // Nothing when every save went through or the message was shown.
    void MeldeNichtSpeicherbar();

    // Text ids of the message that settings cannot be saved, and of its reasons:
    // the file is read-only, the folder refuses new files, the file system is
    // read-only, the disk is full. Any other reason is given in the system's words.
    static constexpr unsigned int kTextNichtSpeicherbar = 7590;
    static constexpr unsigned int kTextDateiNurLesen = 7591;
    static constexpr unsigned int kTextOrdnerGesperrt = 7592;
    static constexpr unsigned int kTextDateisystemNurLesen = 7593;
    static constexpr unsigned int kTextKeinPlatz = 7594;

private:
    struct Zeile
    {
        std::u16string section; // lower case, without brackets
        std::u16string key;     // as written
        std::u16string wert;
    };

    const Zeile* finde(std::u16string_view section, std::u16string_view key) const;
    void setze(std::u16string_view section, std::u16string_view key, const CKVXString& value);
    // 0 when the file was replaced; else why not: the system's error number,
    // or kNurLesen for a file that is marked read-only.
    int schreibe() const;
    // The whole file: UTF-16 little-endian with the byte-order mark.
    std::string inhalt() const;

    static constexpr int kNurLesen = -1;

    std::filesystem::path m_pfad;
    Zustand m_zustand = Zustand::beschaedigt;
    int m_anlageFehler = 0;
    std::vector<Zeile> m_zeilen;
    // Why the first save that failed failed (see schreibe), until it is said.
    std::optional<int> m_speicherFehler;
    bool m_nichtSpeicherbarGemeldet = false;
};
