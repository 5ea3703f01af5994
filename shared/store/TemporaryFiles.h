// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"

#include <filesystem>
#include <string>
#include <string_view>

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
    std::filesystem::path m_file;
    std::string m_temporary;
    int m_descriptor = -1;
};

} // namespace temporary_files
