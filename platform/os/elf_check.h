// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace platform {

// Whether the bytes of an ELF file hold together as a shared library of this
// machine, so far as the system's loader reads them before any of the
// library's code runs: the file header (class, byte order, version, machine,
// type, header sizes), the program headers (loaded segments inside the file,
// in order and without overlap, aligned as the loader maps them; one dynamic
// segment; the thread-local, read-only-after-relocation, note and
// interpreter segments), the dynamic section up to its end marker (string,
// symbol, hash, version and relocation tables inside the loaded segments,
// every name inside the string table, the initialisers in executable code)
// and the section headers. The file is only read, never mapped.
//
// Nothing when the file holds together; otherwise the first fault found, in
// words (English, for the log and the tests: the user sees the program's own
// message for a damaged file).
MULDREXGLOB_API std::optional<std::string> findElfLibraryFault(std::span<const std::byte> file);

// The same for a file, read whole; a file that cannot be read is a fault too.
MULDREXGLOB_API std::optional<std::string> findElfLibraryFault(const std::filesystem::path& file);

} // namespace platform
