// SPDX-License-Identifier: GPL-3.0-or-later
// Writes that the system takes in parts, for tests of the writers that must
// write the rest again.
#pragma once

#include <filesystem>

namespace testing_support {

// For as long as the object lives, every write of this process of more than
// one byte into a regular file below the folder takes only its first byte and
// answers 1, as a system may take part of a write (a signal, a disk nearly
// full) and answer with the part it took. Writes elsewhere, and every write
// while no such object lives, go to the system unchanged. One object at a time.
class SplitWrites
{
public:
    explicit SplitWrites(const std::filesystem::path& folder);
    ~SplitWrites();
    SplitWrites(const SplitWrites&) = delete;
    SplitWrites& operator=(const SplitWrites&) = delete;

    // How many writes were cut to their first byte so far.
    int cut() const;
};

} // namespace testing_support
