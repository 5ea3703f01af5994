// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <vector>

namespace testing_support {

// The running user's own private group (named like the user, same number,
// no other member), if the account has one.
inline std::optional<gid_t> ownPrivateGroup()
{
    const uid_t user = ::geteuid();
    const passwd* account = ::getpwuid(user);
    if (!account || account->pw_gid != static_cast<gid_t>(user))
        return std::nullopt;
    const group* entry = ::getgrgid(account->pw_gid);
    if (!entry || std::strcmp(entry->gr_name, account->pw_name) != 0)
        return std::nullopt;
    for (char** member = entry->gr_mem; member && *member; ++member) {
        if (std::strcmp(*member, account->pw_name) != 0)
            return std::nullopt;
    }
    return account->pw_gid;
}

// A group other than the user's private one that the running user may give a
// file to: any group for root (the system's "nogroup" or else "users"), else
// one of the user's other groups. None when the user is in no other group.
inline std::optional<gid_t> sharedGroup()
{
    const auto own = ownPrivateGroup();
    if (::geteuid() == 0) {
        for (const char* name : {"nogroup", "users", "daemon"}) {
            if (const group* entry = ::getgrnam(name); entry && (!own || entry->gr_gid != *own))
                return entry->gr_gid;
        }
        return std::nullopt;
    }
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(count > 0 ? static_cast<std::size_t>(count) : 0);
    if (count > 0 && ::getgroups(count, groups.data()) == count) {
        for (const gid_t g : groups) {
            if (!own || g != *own)
                return g;
        }
    }
    return std::nullopt;
}

} // namespace testing_support
