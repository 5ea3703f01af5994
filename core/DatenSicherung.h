// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
// beside the database, by the store when it opens it; one that is still
// locked belongs to a copy at work. Nothing else is removed.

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

// True when the file holds what the store writes as a user database: UTF-16
// little-endian text with its byte-order mark, sections from its first line,
// every line ended (a file cut short ends in the middle of a line), every
// section header closed, at least one section and no library header
// ("[BiboInfo]"), and whole: every record of its own that a list of projects,
// houses, heat sources, tariffs, heat pumps, soil types, antifreezes or
// absorber materials names has its section (a file cut at the end of a line
// loses the sections after the cut). Names are matched with the store's own
// case rule (KleinBuchstabe), as the store writes section headers. The file is
// read block by block and only as far as it takes to refuse it.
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
