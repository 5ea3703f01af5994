// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/store/IGlobal.h"
#include "shared/store/Transaktion.h"
#include "shared/values/KVXString.h"

#include <array>
#include <cstdint>

class CSolareGewinne;

// The twelve monthly yields of one collector row, kWh per square metre.
using TErtragsWerte = std::array<float, 12>;

// The solar plug-in's own access to the data files: collector yield rows, the
// monthly gains of plants and the master-data name lists. A singleton without
// data, created on first use and removed when the plug-in ends.
class CKVXdatenProvider3
{
public:
    static CKVXdatenProvider3& get();
    static void remove();

    // Collector rows live in the collector's section under "KollErtrag0" to
    // "KollErtrag9" as "id#y0#y1#...#y11#".
    static constexpr std::uint16_t kMaxZeilen = 10;

    // True when row 0 of the section reads as a row.
    bool HatKollektorErtraege(const CKVXString& section) const;
    // False when the row is missing or does not read (never an error).
    bool ReadKollektorErtrag(const CKVXString& section, std::uint16_t n, std::uint16_t& id,
                             TErtragsWerte& werte) const;
    // Writes the text as row n; an empty text removes the row. Returns false
    // when the store refused the write (a library collector's section).
    bool WriteKollektorErtrag(const CKVXString& section, std::uint16_t n, const CKVXString& text,
                              int flush) const;
    // The key of row n: "KollErtrag" and the index.
    static CKVXString KollektorErtragKey(std::uint16_t n);
    // One row's text form read: the id, then exactly twelve numbers, each closed
    // by "#". False for anything else (a number out of range, an id that is not
    // a whole number from 0 to 65535, eleven or thirteen values). Read as the
    // C library reads numbers ("12abc" is 12, "abc" is 0); strict also refuses
    // a field that is not a number and nothing else, and text after the last
    // "#", as a row that someone typed must be.
    static bool ParseKollektorErtrag(const CKVXString& text, std::uint16_t& id, TErtragsWerte& werte,
                                     bool streng = false);

    // The months of a gain kind (1 hot water, 2 heating, 3 ground) into the record.
    void GetSolareGewinne(const CKVXString& section, std::uint16_t kind, CSolareGewinne& gewinne) const;
    // Writes the twelve months of a kind, an empty value for a month without
    // entry; persist != 0 also writes the data file.
    void SaveSolareGewinne(const CKVXString& section, std::uint16_t kind, const CSolareGewinne& gewinne,
                           int persist) const;
    // The key prefix of a gain kind; nullptr for another kind.
    static const char16_t* GewinnPrefix(std::uint16_t kind);

    // The master-data name lists, each name followed by the field separator.
    void GetSolarAnlagen(CKVXString& out, int source) const;
    void GetKollektoren(CKVXString& out, int source) const;
    void GetKollektoren2(CKVXString& out, int source) const;

private:
    CKVXdatenProvider3() = default;
    ~CKVXdatenProvider3() = default;
    CKVXdatenProvider3(const CKVXdatenProvider3&) = delete;
    CKVXdatenProvider3& operator=(const CKVXdatenProvider3&) = delete;

    static CKVXdatenProvider3* m_pInstanz;
};

// Runs the writes of one change of the user database as one step: when any of
// them fails, the store is put back as it was before, so that no later flush
// writes half of the change. The data file is not written here.
template <typename Schritte> void AlsEinSchritt(Schritte&& schritte)
{
    CTransaktion aenderung;
    schritte();
    aenderung.Commit();
}
