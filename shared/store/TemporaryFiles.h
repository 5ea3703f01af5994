// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The temporary files through which a file is replaced in one step: the
// store's flushes of a data file, the copies of the backup and restore and
// the printed PDF files write the new content to "." + file name +
// ".muldrex-tmp-" and six letters or digits chosen by mkostemp, in the folder
// of the file, and then rename it over the file. A file name too long for
// that within the system's 255 bytes of a name gives only its first bytes. The writer holds a lock on its
// temporary file until the file has taken the target's name or is gone, so a temporary file that can be
// locked was left by a writer that was interrupted (a crash, a kill, a power
// cut). The marker "muldrex-tmp-" is this program's own: a file without it
// ("." + file name + "." + six letters, as ".muldrexpol.dat.backup") may be
// the user's or another program's, and is never touched, even where earlier
// versions of the program named their temporary files so.
namespace temporary_files {

// "." + file name + ".muldrex-tmp-", the start of the names of the file's
// temporaries; the file name cut (at a character's start) so that the six
// letters after it still make a name of at most 255 bytes.
MULDREXGLOB_API std::string prefix(const std::filesystem::path& file);

// Whether name is one of the temporary files' names for the prefix: six
// letters or digits after it.
MULDREXGLOB_API bool isName(std::string_view name, std::string_view prefix);

// Removes the temporary files that interrupted writers left beside file (its
// links already resolved). Only unlocked regular files of those names are
// touched, never a link, a folder or any other file.
MULDREXGLOB_API void removeStale(const std::filesystem::path& file);
// removeStale for the file a path names, its links resolved as a writer of
// the path resolves them; nothing for a chain of links that does not end.
MULDREXGLOB_API void removeStaleFor(const std::filesystem::path& path);

// Gives the program's own new file the mode. A file system that keeps no
// modes (FAT through a user-space driver, network shares, phones) refuses
// to set one, with ENOSYS, EOPNOTSUPP or EPERM on a file just made: the file
// is then written all the same, with the mode the file system gives it. 0,
// or the error number of any other refusal.
MULDREXGLOB_API int setNewFileMode(int descriptor, unsigned int mode);

// Gives the temporary file the name only when no file has it: 0, EEXIST when
// one has, else the system's error number. Where the file system has no
// rename that refuses a taken name, a hard link refuses it as well, and where
// it makes no links either, the plain rename follows a look at the name.
MULDREXGLOB_API int takeNameIfFree(const std::string& temporary, const std::filesystem::path& file);

// Why the file that a path names (links followed) cannot be replaced by a
// content written as a whole: it is no regular file (a folder, or a FIFO or a
// device, which a program writing it would wait on or feed), the user made it
// read-only, or the user may not write it. Empty when it can be replaced or
// does not exist yet.
MULDREXGLOB_API std::u16string whyNotReplaceable(const std::filesystem::path& path);

// A new temporary file for file (its links already resolved) in its folder,
// open and locked, its name in name. -1, with the error number in error,
// when none can be made.
MULDREXGLOB_API int createLocked(const std::filesystem::path& file, std::string& name, int& error);

// A new file holding the bytes, made in one step: the bytes go whole, through
// the checked write loop, into a temporary file beside it, which takes the
// file's name after a sync and only when no file has it. A creation that
// fails (a full disk inside the first bytes) or is interrupted leaves no file
// of part of the bytes under the name. A symbolic link is followed to the file
// it names. mode: the new file's permissions, less the umask. 0 when the file
// was made; EEXIST when a file had the name already (it stays untouched); else
// the system's error number, and nothing is left behind.
MULDREXGLOB_API int createWhole(const std::filesystem::path& path, std::string_view bytes, unsigned int mode);

// Whether a new file can be made in the folder: a file of a name of its own
// (as the temporary files of folder / name are named) is made and removed at
// once, so that no file already in the folder can refuse it. 0, or the
// system's error number. A file named name itself is what earlier versions'
// check made and a check killed at that moment left: when it is an empty
// regular file of this user's, not a link and not linked elsewhere, it goes;
// any other file of that name stays.
MULDREXGLOB_API int probeFolder(const std::filesystem::path& folder, std::string_view name);

// The replacement of the file that a path names in one step, as the store
// writes its files: a symbolic link stays a link and the file it points to
// (which need not exist yet) gets the content; the file keeps its mode, and a
// new one gets 0666 less the umask. The content is written to a temporary
// file beside it, which takes the file's name on commit after a sync, so that
// at every moment the file is the old one or the whole new one. A replacement
// not committed removes its temporary file and leaves the file as it was.
class MULDREXGLOB_API Replacement
{
public:
    Replacement() = default;
    ~Replacement();
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;
    // The temporary file (and its lock) passes to the new object; the old
    // one is left without any.
    Replacement(Replacement&& other) noexcept;
    Replacement& operator=(Replacement&& other) noexcept;

    // Makes the temporary file; false, with the system's reason in error,
    // when it cannot be made (a folder that takes no new file).
    bool begin(const std::filesystem::path& path, std::string& error);
    // The temporary file, open for writing, for the caller to fill; it stays
    // the replacement's to close.
    int descriptor() const { return m_descriptor; }
    // Syncs the temporary file and gives it the file's name; false, with the
    // system's reason in error and the temporary removed, when that fails.
    bool commit(std::string& error);
    // Removes the temporary file; the file stays as it was.
    void abandon();

private:
    friend class ReplacementGroup;

    std::filesystem::path m_file;
    std::string m_temporary;
    int m_descriptor = -1;
};

// Several files replaced as one, as a report and its pictures are: each new
// content is written whole into its replacement's temporary file and synced
// when it joins the group, and the files take their new contents only
// together (install). Until the group is kept, each earlier file stays under
// the temporary name of its replacement, so that the group can still put every
// file back as it was (discard): the earlier files come back byte for byte and
// a name that had no file has none again. A group that is neither kept nor
// discarded discards itself when it goes.
//
// A crash inside install leaves each file either earlier or new, never cut;
// an earlier content then left under a temporary name is removed by the next
// writer of that file. A name that had no file is taken only while it is
// free, and given up only while it still holds the group's file, so that a
// file another program made there meanwhile stays.
class MULDREXGLOB_API ReplacementGroup
{
public:
    // The first file that could not be written for the group, and why.
    struct Failure
    {
        std::filesystem::path file;
        std::u16string reason;
    };
    // An earlier file that could not be put back: it still has the new
    // content or no file at all, and its earlier content waits in a hidden
    // file beside it, which the next writer of the file would remove.
    struct Unrestored
    {
        std::filesystem::path file;
        std::filesystem::path earlier;
        std::u16string reason;
    };

    ReplacementGroup() = default;
    ~ReplacementGroup();
    ReplacementGroup(const ReplacementGroup&) = delete;
    ReplacementGroup& operator=(const ReplacementGroup&) = delete;

    // Takes the replacement, whose content is written whole, and syncs it; a
    // replacement of the same file taken before is dropped for it. False,
    // with the system's reason in error and the replacement abandoned, when
    // the sync fails.
    bool add(Replacement&& replacement, std::string& error);
    // Remembers a file that could not be written for the group; only the
    // first one is kept.
    void noteFailure(const std::filesystem::path& file, std::u16string reason);
    const Failure* failure() const { return m_failure ? &*m_failure : nullptr; }
    // Whether no file waits to be installed or kept.
    bool empty() const { return m_entries.empty(); }

    // Gives every file of the group its new content. False, with the file
    // and the system's reason, when one of them cannot take it: then every
    // file is as it was before, unless one could not be put back
    // (unrestored()), and the group is empty.
    bool install(std::filesystem::path& file, std::string& error);
    // The installed files keep their new contents; the earlier ones go.
    void keep();
    // Every file as it was before the group: installed files get their
    // earlier contents back (or go, where there was none), the others' new
    // contents are removed, and the noted failure is forgotten. False when
    // an earlier file could not be put back (unrestored()).
    bool discard();
    // The first earlier file that the last install or discard could not put
    // back; null when every file is as it was.
    const Unrestored* unrestored() const { return m_unrestored ? &*m_unrestored : nullptr; }

private:
    struct Entry
    {
        Replacement replacement;
        // Installed: the file has its new content.
        bool installed = false;
        // Installed over an earlier file, which the temporary name now
        // holds; otherwise the file is new.
        bool earlierKept = false;
        // A lock on the earlier content, so that no writer of the same file
        // takes it for a leftover meanwhile.
        int earlierLock = -1;
    };
    bool installEntry(Entry& entry, std::string& error);
    void restoreEntry(Entry& entry);
    // discard, adding to what an install that failed could not put back.
    void discardAll();
    void noteUnrestored(const std::filesystem::path& file, const std::string& earlier, int error);
    static void release(Entry& entry);

    std::vector<Entry> m_entries;
    std::optional<Failure> m_failure;
    std::optional<Unrestored> m_unrestored;
};

} // namespace temporary_files
