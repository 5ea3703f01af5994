// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"
#include "platform/os/files.h"
#include "platform/os/hooks.h"
#include "shared/store/ListIDs.h"
#include "shared/values/KVXString.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>
#include <vector>

// The first line of a data file whose values hold escaped line breaks; no
// file without escaped values has it, and every reader skips the lines before
// the first section header.
inline constexpr std::u16string_view kIniFormatZeile = u"#muldrex-format=2";

// Whether a data file's first line, without its line feed, is the format
// line, as every reader of the store takes it: the white space after it,
// which reading drops, counts for nothing.
MULDREXGLOB_API bool IstIniFormatZeile(std::u16string_view zeile);

// The same answer for a reader that goes through a file as it comes: it feeds
// the first line's units one by one (its line feed not), each in constant
// time and without keeping them, and asks at the line feed. However many
// blanks follow the format line, the line is read once.
class MULDREXGLOB_API CIniFormatZeilenLeser
{
public:
    // The next unit of the line. False once the line can no longer be the
    // format line, whatever follows; a reader need read no further then.
    bool einheit(char16_t c);
    // Whether the units so far, as a whole line, are the format line.
    bool istFormatZeile() const;

private:
    // The units of the format line met so far, in order.
    std::size_t m_gleich = 0;
    bool m_anders = false;
};

// One data file (the user database or the library) held whole in memory: a
// store of sections, each a store of entries. Reads never touch the disk; the
// disk is written only by a flush, which replaces the file in one step so that
// a crash or a full disk never leaves half a file.
//
// Section and entry keys are compared without regard to case (A to Z and the
// umlauts Ä, Ö, Ü): both are kept in lower case, the section key with its
// brackets, and without white space at the ends of the name or key. Sections
// and entries keep the order in which they first appeared.
class CIniFile
{
public:
    // How long a flush of the own file waits for the lock that another
    // store's flush holds before it reports the file as open in another
    // program.
    static constexpr std::chrono::milliseconds kFlushLockWait{2000};

    CIniFile();
    ~CIniFile();
    CIniFile(const CIniFile&) = delete;
    CIniFile& operator=(const CIniFile&) = delete;

    // Names the store and loads the file (mustExist: a missing file is an error).
    // Temporary files that interrupted flushes left beside it are removed.
    // exclusive: the file stays locked while the store lives, so that a second
    // program opening it exclusively is refused with a message naming it
    // (the user database); a file that does not exist yet is locked when the
    // first flush creates it.
    void Init(const CKVXString& path, int mustExist, bool exclusive = false);
    // Adds the file's contents to the store; the store's name stays. The file
    // is UTF-16 (after a byte-order mark, or without one, told by its zero
    // bytes) or 8-bit text. A file that holds no section (its bytes decode to
    // no data file) is refused, as is one with zero bytes that is no UTF-16.
    void Load(const CKVXString& path, int mustExist);
    const CKVXString& GetFileName() const { return m_fileName; }

    // 1 when the key exists: out is its value, or "ValueFoundButEmpty" for an
    // empty value; 0 otherwise, with out the default.
    int GetIniString(const CKVXString& section, const CKVXString& key, const CKVXString& defaultValue,
                     CKVXString& out) const;
    // GetIniString with an empty default for several keys of one section, the
    // section searched once: out[i] takes the value of keys[i]. out is as
    // long as keys.
    void GetIniStrings(const CKVXString& section, std::span<const CKVXString> keys,
                       std::span<CKVXString> out) const;
    // Sets an entry, creating its section. Returns false when the write is
    // refused without a message: a new section of a library record (its name
    // holds the library marker) is never created in a user database. A section
    // name or key that would change the file's structure (a line break, or "="
    // in the key) is refused with an error; a value may hold line breaks (the
    // file holds it escaped). Section name, key and value are kept without
    // white space at their ends, as the file gives them back. flush exactly 1
    // writes the file.
    bool WriteIniString(const CKVXString& section, const CKVXString& key, const CKVXString& value, int flush);
    // Writes the store to its file, or to target instead. With a target and
    // flag 0 the entries are appended to the target (a new target gets the
    // byte-order mark first) in the target's form: escaped where the target
    // holds escaped values already, as they are otherwise; values with line
    // breaks only to a new target or one that holds escaped values already,
    // refused with an error otherwise. Both lists given and not empty: only the named sections, and
    // within those of the section list only entries whose key or value is in
    // the key list. The store's own file is refused with a
    // message, and left as it is, when it changed on disk since this store
    // read or wrote it, when another program holds it locked (a lock that is
    // still held after kFlushLockWait: another store's flush holds it only for
    // a moment), or when it could
    // not be read as a data file. A whole flush of the own file that already
    // holds what the flush would write (written whole by this store, or read
    // in that form, with nothing changed in the store and the file untouched
    // since) leaves the file alone. A write that fails has shown its one
    // message (the file and the reason) and throws CSchreibFehler.
    void Flush(const CKVXString& target = CKVXString(), const CKVXStringArray* sectionList = nullptr,
               const CKVXStringArray* keyList = nullptr, int flag = 0);
    // Adds the value under the first free key prefix + number (1 to 7999).
    // Returns false when the store refused the write (see WriteIniString).
    bool AddValueToSection(const CKVXString& section, const CKVXString& prefix, const CKVXString& value,
                           int flush);
    // Searches all sections for an entry holding the value (see the source).
    int ValueIsUsed(const CKVXString& key, CKVXString& value, CKVXString& out, int mode) const;
    void DeleteSection(const CKVXString& section, int flush);
    void DeleteKeyInSection(const CKVXString& key, const CKVXString& section, int flush);
    void DeleteValueInSection(const CKVXString& value, const CKVXString& section, int flush);
    int GetValuesFromSection(TOrbentaListID id, CKVXStringArray& out) const;
    int GetValuesFromSection(const CKVXString& section, CKVXStringArray& out) const;
    int GetSectionValuesFromMap(const CKVXString& section, CKVXStringArray& out) const;
    // The entries of a section in their order: each key (in lower case, as
    // held) beside its value; none when the section is missing.
    void GetSectionEntries(const CKVXString& section, CKVXStringArray& keys, CKVXStringArray& values) const;
    void GetBiboVersion(CKVXString& out) const;

    static CKVXString MakeSectionKey(const CKVXString& name);
    bool IsBareValueSection(const CKVXString& sectionKey, int flag) const;

    // The number of sections, for checks.
    std::size_t sectionCount() const;

    // A change made of several steps, which the file gets in one write:
    // while a change is open, a whole flush of the own file is held back, and
    // the outermost commitChange writes the file once when any step asked for
    // a flush. A write that fails there puts the store back as it was at the
    // outermost beginChange and passes the error on, so memory and disk stay
    // alike. rollbackChange puts the store back as it was at the matching
    // beginChange, drops the flushes held back since then and writes nothing,
    // so a failure half-way leaves nothing half-done for a later flush.
    // Changes nest; the enclosing change goes on after an inner one ends.
    void beginChange();
    void commitChange();
    void rollbackChange();

private:
    struct Entry
    {
        std::u16string_view key; // lower case
        std::u16string_view value;
    };
    struct Section;
    class Index;

    // Flush without its translation of a reported failure into CSchreibFehler.
    void writeFile(const CKVXString& target, const CKVXStringArray* sectionList,
                   const CKVXStringArray* keyList, int flag);
    std::u16string_view keep(std::u16string_view text);
    std::u16string_view keepLower(std::u16string_view text);
    Section* findSection(std::u16string_view sectionKey) const;
    Section& addSection(std::u16string_view sectionKey);
    void setEntry(Section& section, std::u16string_view lowerKey, std::u16string_view value);
    void removeSectionAt(std::size_t index);
    // The store's content changed: the next whole flush writes the file.
    void markChanged();
    // Removes the first entry whose key (or value) equals the text without regard to case.
    void deleteFirstEntry(const CKVXString& text, const CKVXString& section, int flush, bool byKey);
    // Reads the decoded text into the store; true when render would give back
    // exactly that text (false when it cannot tell).
    bool parse(std::unique_ptr<char16_t[]> chunk, std::u16string_view text);
    // A value as a line of the file gives it: in a file with escaped values
    // (escapes), an escaped one (a value with line breaks) is kept as the
    // text it stands for.
    std::u16string_view readValue(std::u16string_view text, bool escapes);
    bool isUserDatabase() const;
    // The file's bytes: UTF-16 little endian, with the byte-order mark when
    // asked; the lines follow the format line when a value holds a line break.
    std::string render(const CKVXStringArray* sectionList, const CKVXStringArray* keyList, int flag,
                       bool withByteOrderMark) const;
    // Appends the lines of the store to out, in UTF-16 little endian: the
    // values escaped as a file with escaped values holds them (escapes), or
    // as they stand. False, with out half-written, when a value holds a line
    // break and escapes is false.
    bool renderLines(std::string& out, const CKVXStringArray* sectionList, const CKVXStringArray* keyList,
                     int flag, bool escapes) const;
    void compactIfWasteful();
    // Whether the own file, of the identity onDisk, still holds what this
    // store last read or wrote: its identity and its bytes.
    bool holdsLastSeen(const std::filesystem::path& file, const platform::FileIdentity& onDisk) const;

    CKVXString m_fileName;
    // The texts of the store: the decoded files and every text written since,
    // in chunks that never move, so the views above stay valid.
    std::vector<std::unique_ptr<char16_t[]>> m_chunks;
    std::size_t m_chunkUsed = 0;
    std::size_t m_chunkSize = 0;
    std::size_t m_liveChars = 0;
    std::size_t m_wasteChars = 0;
    std::vector<std::unique_ptr<Section>> m_sections;
    std::unique_ptr<Index> m_sectionIndex;
    mutable std::recursive_mutex m_writeLock;
    struct Saved;
    // Puts the store back as it was when the change of the copy began.
    void restore(Saved& saved);
    // One copy of the store for every open change, the outermost first.
    std::vector<std::unique_ptr<Saved>> m_saved;
    // A step of an open change asked for a whole flush of the own file.
    bool m_flushHeld = false;
    // Counts the writes of the own file, so that a rolled-back change can
    // tell whether the file still holds what it held at its start.
    std::uint64_t m_ownWrites = 0;
    // The own file as this store last read or wrote it: a flush writes over
    // no other. Its identity, and the hash of its bytes, which tells a file
    // changed in place that kept its identity.
    platform::FileIdentity m_diskIdentity;
    std::size_t m_diskHash = 0;
    // The own file was refused as no data file: no flush writes over it.
    bool m_refusedFile = false;
    // The own file may not hold what the store holds: set by loading and by
    // every change, cleared once a whole flush has written the file.
    bool m_unsaved = true;
    // The store holds exactly what loading its own file gave, so the file may
    // be in the written form already.
    bool m_asLoaded = false;
    // Loading found the own file byte for byte in the form a whole flush
    // writes; it means something only while m_asLoaded holds.
    bool m_loadedAsWritten = false;
    bool m_exclusive = false;
    platform::FileLock m_fileLock;
};

// Told of every write that replaces a store's own data file: once the new
// content stands complete beside the file (written), and once it has taken
// the file's name (replaced). Tests install one to count the writes of a user
// action, or to end the program in the middle of one.
class MULDREXGLOB_API DataFileWriteWatcher
{
public:
    enum class Stage
    {
        written,
        replaced,
    };
    virtual ~DataFileWriteWatcher() = default;
    virtual void onWrite(const std::filesystem::path& file, Stage stage) = 0;
};

// The watcher of data-file writes (null: none) for the installer's lifetime.
class MULDREXGLOB_API ScopedDataFileWriteWatcher : public platform::ScopedHook<DataFileWriteWatcher>
{
public:
    explicit ScopedDataFileWriteWatcher(DataFileWriteWatcher* watcher);
};
