// SPDX-License-Identifier: GPL-3.0-or-later
// One step of writing a file that the system refuses as a full disk refuses
// it, for tests of what such a failure leaves behind.
#pragma once

#include <cstdint>
#include <string>

namespace testing_support {

// For as long as the object lives, the system refuses one step of writing the
// file of the name (its last part, no folder), with ENOSPC ("No space left on
// device"), wherever in the program or the libraries it loads the step is
// taken:
// - write: the writes into the file or into a temporary file made for it
//   (its name, after ".", followed by ".muldrex-tmp-") take its first
//   afterBytes bytes; the write that would go beyond is cut there, as a full
//   disk takes what still fits, and every later one fails;
// - sync: syncing such a file fails;
// - rename: the first time the file is to take a new content under its name
//   (a rename or an exchange of two names onto it), that fails; putting an
//   earlier content back afterwards works, as a folder that had no room for
//   one more entry takes back the one it gave away;
// - exchange: exchanging two names onto the file (onto any file when the
//   name is empty) fails with EINVAL, as on a file system that cannot (FAT),
//   while a plain rename works;
// - split: no failure, but every write of more than one byte into the file or
//   a temporary file made for it takes only its first byte and answers 1, as
//   the system may take part of a write (a signal, a disk nearly full) and
//   answer with the part it took; the writer must write the rest again;
// - restore: every rename onto the file after the first one tried (which
//   this fault lets through, whatever becomes of it) fails, as when putting
//   an earlier content back;
// - mode: setting the mode of the file or a temporary file made for it (of
//   any file when the name is empty) fails with error (EPERM unless given),
//   as on a file system that keeps no modes;
// - link: making a hard link under the name (any name when it is empty)
//   fails with error (EPERM unless given), as on FAT;
// - noReplace: the rename that refuses a taken name, onto the file (any file
//   when the name is empty), fails with EINVAL, as on a file system that has
//   none, while a plain rename works.
// Several faults may be in force at once.
// Only the test program that links muldrex_file_faults has it: that library
// puts itself before the C library's write, fsync, fchmod, link, linkat,
// rename, renameat and renameat2, and passes every other call on unchanged.
class FileFault
{
public:
    enum class Step
    {
        write,
        sync,
        rename,
        exchange,
        split,
        restore,
        mode,
        link,
        noReplace,
    };

    FileFault(Step step, std::string fileName, std::uint64_t afterBytes = 0);
    // A fault whose refusal gives the error number (mode and link).
    FileFault(Step step, std::string fileName, std::uint64_t afterBytes, int error);
    ~FileFault();
    FileFault(const FileFault&) = delete;
    FileFault& operator=(const FileFault&) = delete;

    // How many calls were refused or cut (or split).
    int hits() const;

    struct State;

private:
    State* m_state;
};

} // namespace testing_support
