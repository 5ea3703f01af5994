// SPDX-License-Identifier: GPL-3.0-or-later
// A write that fails as on a full disk, for tests of what a failed write
// leaves behind.
#pragma once

#include <csignal>
#include <stdexcept>
#include <sys/resource.h>

namespace testing_support {

// For as long as the object lives, every write of this process that would
// make a file longer than the limit fails with EFBIG ("File too large"), as a
// full disk fails it: the bytes up to the limit are written, the rest is
// refused. Files that stay below the limit are written as usual, and the
// superuser is held to it as well (a read-only folder is not). Only the soft
// limit is lowered, so that the old one comes back without privileges; the
// signal such a write raises is ignored meanwhile.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        if (::getrlimit(RLIMIT_FSIZE, &m_before) != 0)
            throw std::runtime_error("the file size limit cannot be read");
        struct rlimit limit = m_before;
        limit.rlim_cur =
            m_before.rlim_max == RLIM_INFINITY || bytes < m_before.rlim_max ? bytes : m_before.rlim_max;
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            std::signal(SIGXFSZ, m_signal);
            throw std::runtime_error("the file size limit cannot be set");
        }
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit m_before = {};
    void (*m_signal)(int) = SIG_DFL;
};

} // namespace testing_support
