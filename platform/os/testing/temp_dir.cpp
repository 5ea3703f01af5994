// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/testing/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace testing_support {

TempDir::TempDir()
{
    // mkdtemp replaces the six X in place with a unique suffix and creates the folder, so the
    // pattern must be a writable string and the path is read back from it afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "muldrex-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
}

TempDir::~TempDir()
{
    // Errors go into ec, so the destructor never throws, even when a test has already deleted the
    // folder.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::filesystem::path TempDir::write(std::string_view name, std::string_view bytes) const
{
    const auto file = m_path / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

} // namespace testing_support
