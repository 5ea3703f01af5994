// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/store/IniFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

// Copies of the user database: a backup into a folder and a restore from it.
// Neither ever writes into a file in place: the bytes go to a temporary file
// in the target's folder, which then takes the target's name, so at every
// moment the target is either the old file or the new one, whole. A failure
// leaves both files as they were. A target that is a symbolic link stays a
// link, and the file it points to gets the new content, as the store writes
// the database. A copy has the permissions of the file it copies; a restored
// database keeps those it had.
//
// Both copy block by block, whatever the file's size: what a backup wrote, a
// restore takes back, as large as the store could open and write it.
//
// The temporary files are named as the store names those of its flushes
// (temporary_files: "." + the target's name + ".muldrex-tmp-" + six letters
// or digits) and locked while they are written. Those that an interrupted
// copy left behind are removed by the next copy to the same target and,
// beside the database and beside its safety copy, by the store when it opens
// the database; one that is still locked belongs to a copy at work. Nothing
// else is removed.

enum class ESicherung
{
    Ok,
    // Source and target are one file (however each is spelled).
    ZielIstQuelle,
    // The file to restore is no user database that the store can read.
    KeineDatenbank,
    // The safety copy of the current user database could not be written.
    KeineSicherheitskopie,
    // Reading or writing failed; the system's text is in the result.
    Fehler,
};

struct CSicherungsErgebnis
{
    ESicherung art = ESicherung::Ok;
    // The system's text of a failed read or write.
    std::u16string systemText;
    // Restore: the safety copy of the database as it was before.
    std::filesystem::path sicherheitskopie;
};

// The test of a user database (see IstBenutzerDatenbank), fed the file's
// bytes block by block as they are read, so that a file of any size is
// checked without being held in memory, each unit once. It keeps no more than
// the line at hand, and that only while it is a section header and within a
// bound far above what a real database takes; a longer line refuses the file
// as soon as it passes the bound. The first line goes unit by unit to the
// store's reader of its format line, which keeps none of it.
class CDatenbankPruefung
{
public:
    // The UTF-16 units of one line, its end excepted. The store's own lines
    // are short: the longest of the shipped library, a climate place's data,
    // has 415 units, and names are typed with at most 50. A million units
    // (2 MiB) leaves room for any note a user writes into one value.
    static constexpr std::size_t kMaxZeile = std::size_t{1} << 20;

    // The next bytes of the file. False as soon as they show that the file is
    // no user database; then nothing more need be read.
    bool weiter(const char* bytes, std::size_t anzahl);
    // After the last bytes: whether the file was a user database.
    bool ende() const;

private:
    enum class EZeile
    {
        Leer,
        Kopf,   // a section header, kept in m_zeile
        Format, // the first line, when it may be the store's format line
        Andere, // any other line: not kept
    };

    void einheit(char16_t c);
    void zeilenEnde();

    std::uint64_t m_einheiten = 0;
    bool m_halbeEinheit = false;
    unsigned char m_erstesByte = 0;
    char16_t m_letzte = 0;
    bool m_abgelehnt = false;
    EZeile m_art = EZeile::Leer;
    // After the format line the next line must be a section header.
    bool m_kopfErwartet = false;
    CIniFormatZeilenLeser m_formatZeile;
    std::u16string m_zeile;
    // The units of the current line so far, kept or not.
    std::size_t m_zeilenLaenge = 0;
    bool m_abschnitt = false;
};

// True when the file holds what the store writes as a user database: UTF-16
// little-endian with its byte-order mark, sections from its first line (or
// from the second after the store's format line, which the store decides),
// every line ended (a file cut short ends in the middle of a line), every
// section header closed, at least one section and no library header
// ("[BiboInfo]"). A file cut at the end of one of its lines reads like a
// whole database up to the cut and is taken: nothing in a whole one tells it
// apart, since the store names records in its lists that have no section of
// their own (a component without values of its own). The file is read block
// by block and only as far as it takes to refuse it; a line beyond the bound
// of CDatenbankPruefung refuses it.
bool IstBenutzerDatenbank(const std::filesystem::path& datei);

// Copies quelle over ziel through a temporary file in ziel's folder; refuses
// when both are one file.
CSicherungsErgebnis KopiereDatei(const std::filesystem::path& quelle, const std::filesystem::path& ziel);

// Restores the user database datei from the copy: refuses a copy that is datei
// itself or no user database; keeps the current datei as the safety copy
// beside it (its name followed by ".przed-przywroceniem"), then replaces it.
// The copy is read once, checked as it goes into the temporary file: the bytes
// that were checked are the bytes that become the database.
CSicherungsErgebnis StelleDatenbankWiederHer(const std::filesystem::path& kopie,
                                             const std::filesystem::path& datei);

// The name of the safety copy that a restore of datei keeps.
std::filesystem::path SicherheitskopieVon(const std::filesystem::path& datei);
