// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

#include <vector>

class CKonfigDatei;

// The four most recently opened projects, newest first, kept in the
// configuration file in section "Recent File List" with the keys "File1" to
// "File4", as the program's earlier editions kept them. Each change is written
// at once, the whole list in one write, so that a crash loses nothing and a
// failed write leaves the list as it was.
class CZuletztGeoeffnet
{
public:
    static constexpr int kGroesse = 4;
    static constexpr const char16_t* kAbschnitt = u"Recent File List";

    // konfig (not owned) may be null: the list then lives in memory only.
    explicit CZuletztGeoeffnet(CKonfigDatei* konfig);

    // Reads the entries again. An entry that names no project (empty, or a
    // path that ends in its separator) is skipped, and so is one of a project
    // that an entry before it names already, however its path was written.
    void Lade();
    const std::vector<CKVXString>& GetEintraege() const { return m_eintraege; }

    // Puts the path at the front; an entry equal to it, and the entry at
    // gleicherEintrag (the same project written otherwise), give way to it;
    // the oldest entry beyond four goes.
    void Add(const CKVXString& pfad, int gleicherEintrag = -1);
    // Takes the entry at the position out (one that could not be opened).
    void Entferne(int index);

    // The project that an entry names: the list keeps names as they are ("/"
    // may stand inside a name made before it was refused); only a path as
    // earlier editions wrote it, one that begins with "/" or holds the "\"
    // that no name can hold, is cut to its last part. Empty when the entry
    // names no project.
    static CKVXString ProjektName(const CKVXString& eintrag);

private:
    void Speichere();

    CKonfigDatei* m_konfig;
    std::vector<CKVXString> m_eintraege;
};
