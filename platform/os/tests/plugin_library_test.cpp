// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a plug-in library after checking its place and version block, and
// binding its entry points by ordinal, on the small test plug-ins built beside
// these tests.
#include "platform/os/elf_section.h"
#include "platform/os/file_seal.h"
#include "platform/os/file_version.h"
#include "platform/os/plugin_library.h"
#include "platform/os/testing/groups.h"
#include "platform/os/testing/plugin_copy.h"
#include "platform/os/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <elf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace plugin_library_test {
namespace {

namespace {

namespace fs = std::filesystem;
using platform::PluginLibrary;
using platform::PluginRefusal;

// The folder the built test plug-ins lie in; most rows pass it as the program folder, so a plug-in
// there is judged by its version, table and seal alone.
const fs::path kPluginDir = MULDREX_TEST_PLUGIN_DIR;
using Version = std::array<std::uint16_t, 4>;
constexpr Version kMinimum = {3, 0, 0, 0};

// Builds the full path of a test plug-in by kind, e.g. "good" gives <plug-in
// folder>/test_plugin_good.so.
fs::path plugin(const char* kind)
{
    return kPluginDir / (std::string("test_plugin_") + kind + ".so");
}

// Points the test plug-ins' static initialiser at a marker file in a fresh
// folder, so a test sees whether any code of a library ran.
class PluginLibraryTest : public ::testing::Test
{
protected:
    // The plug-in's static initialiser reads this variable when its code runs, so setting it
    // before any load lets initialiserRan tell whether a refused library executed anything; the
    // last argument overwrites a value left by an earlier test.
    void SetUp() override { ::setenv("MULDREX_TEST_PLUGIN_MARKER", marker().c_str(), 1); }
    // Cleared so a library loaded later without this fixture writes no marker into a folder that
    // is gone.
    void TearDown() override { ::unsetenv("MULDREX_TEST_PLUGIN_MARKER"); }

    fs::path marker() const { return m_temp.path() / "initialised"; }
    // True once any plug-in code ran since the marker was last removed; the loops remove it before
    // each row.
    bool initialiserRan() const { return fs::exists(marker()); }
    const fs::path& temp() const { return m_temp.path(); }

private:
    // A fresh folder per test, holding the marker and every copy, link or decoy a row makes.
    testing_support::TempDir m_temp;
};

// Whether the system still holds the library mapped (RTLD_NOLOAD maps nothing).
bool isMapped(const fs::path& file)
{
    // RTLD_NOLOAD returns a handle only when the file is already loaded, and that handle counts as
    // one more reference, so it is closed at once to leave the count as it was.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return false;
    dlclose(handle);
    return true;
}

// Each row names a file and a program folder, both built from the test's temp folder, and the
// refusal and reason text it must give; no row may load, map or run the library, and none may bind
// an entry point afterwards.
TEST_F(PluginLibraryTest, RefusesWithoutRunningTheLibrary)
{
    struct Row
    {
        const char* name;
        std::function<fs::path(const fs::path& temp)> file;
        std::function<fs::path(const fs::path& temp)> folder;
        Version minimum;
        PluginRefusal refusal;
        const char* reasonHolds;
    };
    // Most rows take the plug-in folder itself as the program folder.
    const auto inPluginDir = [](const fs::path&) { return kPluginDir; };
    // The parent of the plug-in folder as program folder refuses a file one level below it, so
    // only files directly in the folder count; the ".." row leads back into the plug-in folder,
    // which lies above the given folder <plug-in folder>/sub, so it is refused too.
    const Row rows[] = {
        {"missing file", [](const fs::path&) { return plugin("absent"); }, inPluginDir, kMinimum,
         PluginRefusal::Missing, "No such file"},
        {"relative path", [](const fs::path&) { return fs::path("test_plugin_good.so"); }, inPluginDir,
         kMinimum, PluginRefusal::RelativePath, "not a full path"},
        {"relative program folder", [](const fs::path&) { return plugin("good"); },
         [](const fs::path&) { return fs::path("test_plugins"); }, kMinimum, PluginRefusal::RelativePath,
         "not a full path"},
        {"outside the program folder", [](const fs::path&) { return plugin("good"); },
         [](const fs::path& temp) { return temp; }, kMinimum, PluginRefusal::OutsideProgramFolder,
         "not in the program folder"},
        {"in a folder below the program folder", [](const fs::path&) { return plugin("good"); },
         [](const fs::path&) { return kPluginDir.parent_path(); }, kMinimum,
         PluginRefusal::OutsideProgramFolder, "not in the program folder"},
        {"out of the folder by ..",
         [](const fs::path&) { return kPluginDir / ".." / kPluginDir.filename() / "test_plugin_good.so"; },
         [](const fs::path&) { return kPluginDir / "sub"; }, kMinimum, PluginRefusal::OutsideProgramFolder,
         "not in the program folder"},
        {"link out of the program folder",
         [](const fs::path& temp) {
             // A link in temp to the good plug-in; with temp as the program folder the link sits
             // inside it but its target does not, and the target is what is judged.
             fs::create_symlink(plugin("good"), temp / "linked.so");
             return temp / "linked.so";
         },
         [](const fs::path& temp) { return temp; }, kMinimum, PluginRefusal::OutsideProgramFolder,
         "not in the program folder"},
        {"no version block", [](const fs::path&) { return plugin("noversion"); }, inPluginDir, kMinimum,
         PluginRefusal::NoVersionBlock, "no readable version block"},
        {"version 2.9.9.9", [](const fs::path&) { return plugin("low"); }, inPluginDir, kMinimum,
         PluginRefusal::VersionTooLow, "has version 2.9.9.9, version 3.0.0.0 or higher"},
        {"one below the minimum", [](const fs::path&) { return plugin("good"); }, inPluginDir,
         Version{3, 1, 0, 1}, PluginRefusal::VersionTooLow, "has version 3.1.0.0, version 3.1.0.1 or higher"},
        {"no ordinal table", [](const fs::path&) { return plugin("notable"); }, inPluginDir, kMinimum,
         PluginRefusal::NoOrdinalTable, "exports no muldrex_ordinals table"},
        {"damaged structure with an intact version block",
         [](const fs::path& temp) {
             // A copy of the good plug-in whose file header names another machine.
             const fs::path copy = temp / "damaged.so";
             // The copy lies in temp, so temp is also this row's program folder and the check
             // reaches the file's structure.
             fs::copy_file(plugin("good"), copy);
             std::fstream file(copy, std::ios::in | std::ios::out | std::ios::binary);
             // The two bytes put next form the 16-bit machine field low byte first; EM_386 stores
             // machine 3, which the expected reason names, while the version block stays
             // untouched.
             file.seekp(18); // e_machine
             file.put(static_cast<char>(EM_386)).put(0);
             return copy;
         },
         [](const fs::path& temp) { return temp; }, kMinimum, PluginRefusal::Damaged,
         "damaged.so is damaged: machine 3 is not this machine"},
        {"not a library", [](const fs::path& temp) { return temp / "not_a_library.so"; },
         [](const fs::path& temp) { return temp; }, kMinimum, PluginRefusal::NoVersionBlock,
         "no readable version block"},
    };
    // Written before the loop, since the "not a library" row only returns this path; plain text
    // has no version block, so that is the refusal expected.
    std::ofstream(temp() / "not_a_library.so") << "plain text";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Clears any marker so each row judges only its own load.
        fs::remove(marker());
        const fs::path file = row.file(temp());
        PluginLibrary library;
        EXPECT_FALSE(library.load(file, row.folder(temp()), row.minimum));
        EXPECT_EQ(library.refusal(), row.refusal);
        EXPECT_NE(library.reason().find(row.reasonHolds), std::string::npos) << library.reason();
        EXPECT_FALSE(library.isLoaded());
        // Ordinal 1 exists in the good plug-in, so null here shows that a refused object binds
        // nothing.
        EXPECT_EQ(library.entryPoint(1), nullptr);
        EXPECT_FALSE(initialiserRan());
        // A name without a slash would make dlopen search its library path rather than name this
        // file, so only absolute paths are checked for a mapping.
        if (file.is_absolute()) {
            EXPECT_FALSE(isMapped(file));
        }
    }
}

TEST_F(PluginLibraryTest, KeepsTheVersionThatWasTooLow)
{
    PluginLibrary library;
    // The version is read before the plug-in is refused as too low, and stays available after the
    // refusal.
    ASSERT_FALSE(library.load(plugin("low"), kPluginDir, kMinimum));
    ASSERT_TRUE(library.version().has_value());
    EXPECT_EQ(library.version()->number(), 29099u); // 2 * 10000 + 9 * 1000 + 9 * 10 + 9
}

TEST_F(PluginLibraryTest, BindsEntryPointsByOrdinal)
{
    PluginLibrary library;
    ASSERT_TRUE(library.load(plugin("good"), kPluginDir, kMinimum)) << library.reason();
    EXPECT_EQ(library.refusal(), PluginRefusal::None);
    EXPECT_TRUE(library.reason().empty());
    EXPECT_TRUE(library.isLoaded());
    EXPECT_TRUE(initialiserRan()); // the marker works: refused libraries above truly never ran
    ASSERT_TRUE(library.version().has_value());
    EXPECT_EQ(library.version()->number(), 31000u);

    struct Row
    {
        const char* name;
        std::uint32_t ordinal;
        bool present;
    };
    // The plug-in's table holds ordinals 1 and 3 only, so 0, the gap 2 and 4 past the last must
    // each give null.
    const Row rows[] = {
        {"ordinal 0", 0, false}, {"ordinal 1", 1, true},  {"ordinal 2", 2, false},
        {"ordinal 3", 3, true},  {"ordinal 4", 4, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(library.entryPoint(row.ordinal) != nullptr, row.present);
    }

    using Add = int (*)(int, int);
    using Twice = int (*)(int);
    // The casts restore the real signatures of the add and twice functions behind ordinals 1 and 3
    // in the test plug-in.
    const auto add = reinterpret_cast<Add>(library.entryPoint(1));
    const auto twice = reinterpret_cast<Twice>(library.entryPoint(3));
    ASSERT_NE(add, nullptr);
    ASSERT_NE(twice, nullptr);
    EXPECT_EQ(add(2, 3), 5);
    EXPECT_EQ(twice(21), 42);
}

TEST_F(PluginLibraryTest, AcceptsTheMinimumVersionItself)
{
    PluginLibrary library;
    EXPECT_TRUE(library.load(plugin("good"), kPluginDir, Version{3, 1, 0, 0})) << library.reason();
}

// Destroying the object must close the library so the system maps it no more; a second load on a
// loaded object drops the first library, even when the new file is then refused.
TEST_F(PluginLibraryTest, UnloadsOnDestructionAndOnTheNextLoad)
{
    {
        PluginLibrary library;
        ASSERT_TRUE(library.load(plugin("good"), kPluginDir, kMinimum)) << library.reason();
        EXPECT_TRUE(isMapped(plugin("good")));
    }
    EXPECT_FALSE(isMapped(plugin("good")));

    PluginLibrary library;
    ASSERT_TRUE(library.load(plugin("good"), kPluginDir, kMinimum));
    // The low plug-in is refused, and the good one loaded before must be gone with it: not loaded,
    // no entry point, no mapping.
    EXPECT_FALSE(library.load(plugin("low"), kPluginDir, kMinimum));
    EXPECT_FALSE(library.isLoaded());
    EXPECT_EQ(library.entryPoint(1), nullptr);
    EXPECT_FALSE(isMapped(plugin("good")));
}

} // namespace

namespace {

// The file that holds the code behind an address, with links resolved.
fs::path mappedFile(const void* address)
{
    // dladdr fills info with the file of the loaded object that contains the address, and returns
    // 0 when no object does.
    Dl_info info{};
    if (dladdr(address, &info) == 0 || !info.dli_fname)
        return {};
    std::error_code ec;
    // Canonical, so it equals fs::canonical of the expected file even through links; on error the
    // error code is set and an empty path comes back.
    return fs::canonical(info.dli_fname, ec);
}

// A copy of the good test plug-in in a folder of its own below temp, with the
// file version given; the folder is 0755 and the file 0755.
fs::path copyOfGood(const fs::path& temp, const std::string& folderName,
                    const Version& version = {3, 1, 0, 0})
{
    const fs::path folder = temp / folderName;
    fs::create_directories(folder);
    // Set explicitly so the umask the tests run under cannot leave the folder group-writable,
    // which the loader refuses as changeable by other users.
    fs::permissions(folder, fs::perms(0755));
    const fs::path file = folder / "test_plugin.so";
    // Only the file version in the version block differs from the good plug-in.
    testing_support::copyWithFileVersion(plugin("good"), file, version);
    return file;
}

} // namespace

TEST_F(PluginLibraryTest, ComparesTheFourVersionPartsInOrderAndReportsThemAsStored)
{
    struct Row
    {
        const char* name;
        Version version;
        bool accepted;
        const char* shown;
    };
    const Row rows[] = {
        {"2.10.0.0 (adds up to 3.0.0.0)", {2, 10, 0, 0}, false, "2.10.0.0"},
        {"1.20.0.0 (adds up to 3.0.0.0)", {1, 20, 0, 0}, false, "1.20.0.0"},
        {"0.0.3000.0 (adds up to 3.0.0.0)", {0, 0, 3000, 0}, false, "0.0.3000.0"},
        {"2.99.99.99", {2, 99, 99, 99}, false, "2.99.99.99"},
        {"2.65535.65535.65535", {2, 65535, 65535, 65535}, false, "2.65535.65535.65535"},
        {"3.0.0.0", {3, 0, 0, 0}, true, "3.0.0.0"},
        {"3.0.0.1", {3, 0, 0, 1}, true, "3.0.0.1"},
        {"3.1.0.0", {3, 1, 0, 0}, true, "3.1.0.0"},
        {"65535.5.88.5", {65535, 5, 88, 5}, true, "65535.5.88.5"},
    };
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove(marker());
        // Each row gets its own folder, v1, v2 and so on, so no row loads a path an earlier row
        // used.
        const fs::path file = copyOfGood(temp(), "v" + std::to_string(++n), row.version);
        PluginLibrary library;
        EXPECT_EQ(library.load(file, file.parent_path(), kMinimum), row.accepted) << library.reason();
        // The version is kept whether the file is accepted or refused.
        ASSERT_TRUE(library.version().has_value());
        EXPECT_EQ(library.version()->file, row.version);
        EXPECT_EQ(library.isLoaded(), row.accepted);
        EXPECT_EQ(initialiserRan(), row.accepted);
        if (row.accepted) {
            EXPECT_EQ(library.refusal(), PluginRefusal::None);
        } else {
            EXPECT_EQ(library.refusal(), PluginRefusal::VersionTooLow);
            EXPECT_NE(library.reason().find(std::string("has version ") + row.shown +
                                            ", version 3.0.0.0 or higher"),
                      std::string::npos)
                << library.reason();
        }
    }
}

// Each row makes a fresh copy of the good plug-in and changes the mode or group of the file or its
// folder; writing rights of everyone, of others, or of a group shared with other users refuse it,
// while a sticky folder or the user's own private group do not.
TEST_F(PluginLibraryTest, RefusesAFileOrFolderThatOtherUsersCanChange)
{
    struct Row
    {
        const char* name;
        std::function<void(const fs::path& file)> setUp;
        bool accepted;
        const char* reasonHolds;
        bool runs = true; // false: the running user has no group to set it up with
    };
    // Returns a set-up step that gives the copy's folder the mode.
    const auto folderMode = [](mode_t mode) {
        return [mode](const fs::path& file) { ASSERT_EQ(::chmod(file.parent_path().c_str(), mode), 0); };
    };
    const auto fileMode = [](mode_t mode) {
        return [mode](const fs::path& file) { ASSERT_EQ(::chmod(file.c_str(), mode), 0); };
    };
    // The group's writing rights count only for a group shared with others;
    // a build made with umask 002 under the user's private group still loads.
    const auto shared = testing_support::sharedGroup();
    const auto own = testing_support::ownPrivateGroup();
    // chown with -1 as owner keeps the owner and changes only the group; the group is dereferenced
    // only for rows that run, as rows without one are skipped before set-up.
    const auto inGroup = [](std::optional<gid_t> group, bool folder, mode_t mode) {
        return [=](const fs::path& file) {
            const fs::path& target = folder ? file.parent_path() : file;
            ASSERT_EQ(::chown(target.c_str(), static_cast<uid_t>(-1), *group), 0);
            ASSERT_EQ(::chmod(target.c_str(), mode), 0);
        };
    };
    const Row rows[] = {
        {"folder writable by everyone", folderMode(0777), false, "its folder can be changed by other users"},
        {"folder writable by a shared group", inGroup(shared, true, 0775), false,
         "its folder can be changed by other users", shared.has_value()},
        {"folder writable by the user's own private group", inGroup(own, true, 0775), true, "",
         own.has_value()},
        {"folder writable by others only", folderMode(0757), false,
         "its folder can be changed by other users"},
        {"folder writable by everyone with the sticky bit", folderMode(01777), true, ""},
        {"folder writable by a shared group with the sticky bit", inGroup(shared, true, 01775), true, "",
         shared.has_value()},
        {"folder 0755", folderMode(0755), true, ""},
        {"folder 0700", folderMode(0700), true, ""},
        {"file writable by everyone", fileMode(0666), false, "can be changed by other users"},
        {"file writable by others", fileMode(0646), false, "can be changed by other users"},
        {"file writable by a shared group", inGroup(shared, false, 0664), false,
         "can be changed by other users", shared.has_value()},
        {"file writable by a shared group, executable", inGroup(shared, false, 0775), false,
         "can be changed by other users", shared.has_value()},
        {"file writable by the user's own private group", inGroup(own, false, 0775), true, "",
         own.has_value()},
        {"file 0755", fileMode(0755), true, ""},
        {"file 0644", fileMode(0644), true, ""},
        {"file read-only", fileMode(0444), true, ""},
    };
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A row whose group the running user lacks is reported and skipped rather than failed.
        if (!row.runs) {
            std::cout << "not run, the running user has no group for it: " << row.name << '\n';
            continue;
        }
        fs::remove(marker());
        const fs::path file = copyOfGood(temp(), "p" + std::to_string(++n));
        row.setUp(file);
        PluginLibrary library;
        // The program folder is the copy's own folder, so only its rights and the file's decide.
        EXPECT_EQ(library.load(file, file.parent_path(), kMinimum), row.accepted) << library.reason();
        EXPECT_EQ(library.isLoaded(), row.accepted);
        EXPECT_EQ(initialiserRan(), row.accepted);
        if (row.accepted) {
            EXPECT_EQ(library.refusal(), PluginRefusal::None);
        } else {
            EXPECT_EQ(library.refusal(), PluginRefusal::Unprotected);
            // The reason must name the refused file by its full path.
            EXPECT_NE(library.reason().find(file.string()), std::string::npos) << library.reason();
            EXPECT_NE(library.reason().find(row.reasonHolds), std::string::npos) << library.reason();
            EXPECT_FALSE(isMapped(file));
        }
        ::chmod(file.parent_path().c_str(), 0755);
    }
}

// Changes the owner of a fresh copy or of its folder; a file or folder of another user is refused,
// one of root is accepted.
TEST_F(PluginLibraryTest, RefusesAFileOrFolderOfAnotherUser)
{
    // Giving a file away takes root; root itself is trusted as an owner.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a file or folder that belongs to another user";
    // An owner that is neither root nor the running user.
    constexpr uid_t kNobody = 65534;
    struct Row
    {
        const char* name;
        bool folder;
        uid_t owner;
        bool accepted;
        const char* reasonHolds;
    };
    const Row rows[] = {
        {"file of another user", false, kNobody, false, "belongs to another user"},
        {"folder of another user", true, kNobody, false, "its folder belongs to another user"},
        {"file and folder of root", false, 0, true, ""},
    };
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove(marker());
        const fs::path file = copyOfGood(temp(), "u" + std::to_string(++n));
        const fs::path changed = row.folder ? file.parent_path() : file;
        // -1 as group keeps the group; only the owner changes.
        ASSERT_EQ(::chown(changed.c_str(), row.owner, static_cast<gid_t>(-1)), 0);
        PluginLibrary library;
        EXPECT_EQ(library.load(file, file.parent_path(), kMinimum), row.accepted) << library.reason();
        EXPECT_EQ(initialiserRan(), row.accepted);
        if (row.accepted) {
            EXPECT_EQ(library.refusal(), PluginRefusal::None);
        } else {
            EXPECT_EQ(library.refusal(), PluginRefusal::Unprotected);
            EXPECT_NE(library.reason().find(file.string()), std::string::npos) << library.reason();
            EXPECT_NE(library.reason().find(row.reasonHolds), std::string::npos) << library.reason();
        }
    }
}

// The folders' names hold the loader's tokens and must be used literally. With temp /tmp/t and the
// test program in /build/bin, the folder "$ORIGIN" replaced would give
// /tmp/t//build/bin/test_plugin.so, which is where the decoy lies.
TEST_F(PluginLibraryTest, MapsExactlyTheFileThatWasChecked)
{
    // The system's loader replaces $ORIGIN, $LIB and $PLATFORM in a name it is
    // given. For $ORIGIN a decoy waits where the replaced name would lead
    // (the calling program's folder below temp): the low test plug-in.
    const fs::path origin = fs::canonical("/proc/self/exe").parent_path();
    struct Row
    {
        const char* name;
        std::string folder;
    };
    const Row rows[] = {
        {"$ORIGIN", "$ORIGIN"},     {"${ORIGIN}", "${ORIGIN}"},        {"$LIB", "$LIB"},
        {"$PLATFORM", "$PLATFORM"}, {"a $ inside a name", "a$ORIGIN"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove(marker());
        const fs::path file = copyOfGood(temp(), row.folder);
        // relative_path drops the leading slash, so the decoy lies at temp joined with the
        // program's own folder.
        const fs::path decoy = temp() / origin.relative_path() / "test_plugin.so";
        fs::create_directories(decoy.parent_path());
        // Overwrites the decoy of the previous row, which sits in the same place every time.
        fs::copy_file(plugin("low"), decoy, fs::copy_options::overwrite_existing);

        PluginLibrary library;
        ASSERT_TRUE(library.load(file, file.parent_path(), kMinimum)) << library.reason();
        ASSERT_NE(library.entryPoint(1), nullptr);
        // The code behind ordinal 1 must come from the checked copy, not from the decoy or any
        // other file.
        EXPECT_EQ(mappedFile(reinterpret_cast<const void*>(library.entryPoint(1))), fs::canonical(file));
        EXPECT_FALSE(isMapped(decoy));
    }
}

TEST_F(PluginLibraryTest, FollowsALinkOnlyToAFileOfTheProgramFolder)
{
    const fs::path file = copyOfGood(temp(), "linked");
    const fs::path link = file.parent_path() / "link.so";
    // A relative link inside the program folder to a file also there is followed; the mapped code
    // must come from the target.
    fs::create_symlink("test_plugin.so", link);
    PluginLibrary library;
    ASSERT_TRUE(library.load(link, link.parent_path(), kMinimum)) << library.reason();
    EXPECT_EQ(mappedFile(reinterpret_cast<const void*>(library.entryPoint(1))), fs::canonical(file));
}

TEST_F(PluginLibraryTest, KeepsTheNameOfAHeldLibraryFromNamingAnotherFile)
{
    // The loader knows a library by the name it was loaded under, also after
    // the object that asked went while another still holds it: a later file
    // must never be handed that library in its place, and loading a held
    // library again must not cost an open file each time.
    const fs::path first = copyOfGood(temp(), "first");
    // A second copy with the same bytes in another folder, so only the path tells the two apart.
    const fs::path second = copyOfGood(temp(), "second");
    const auto openFiles = [] {
        // Counts this process's open file descriptors; the iterator's own descriptor is counted
        // alike in every call.
        return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
    };

    PluginLibrary holder;
    ASSERT_TRUE(holder.load(first, first.parent_path(), kMinimum)) << holder.reason();
    // Counted while holder keeps the first library loaded.
    const auto held = openFiles();
    // Each load of the held file and each destruction of again must leave the count unchanged, and
    // each must bind the first copy's code.
    for (int i = 0; i < 20; ++i) {
        PluginLibrary again;
        ASSERT_TRUE(again.load(first, first.parent_path(), kMinimum)) << again.reason();
        EXPECT_EQ(mappedFile(reinterpret_cast<const void*>(again.entryPoint(1))), fs::canonical(first));
    }
    EXPECT_EQ(openFiles(), held);

    PluginLibrary other;
    // Though its bytes equal the held library's, the second copy must be mapped on its own.
    ASSERT_TRUE(other.load(second, second.parent_path(), kMinimum)) << other.reason();
    EXPECT_EQ(mappedFile(reinterpret_cast<const void*>(other.entryPoint(1))), fs::canonical(second));
    // Different addresses show two separate mappings.
    EXPECT_NE(other.entryPoint(1), holder.entryPoint(1));
}

// versionText prints each part in decimal as stored, joined by dots, with no weighting or
// clamping.
TEST(VersionText, ShowsTheFourPartsAsStored)
{
    struct Row
    {
        const char* name;
        std::array<std::uint16_t, 4> parts;
        const char* text;
    };
    const Row rows[] = {
        {"3.0.0.0", {3, 0, 0, 0}, "3.0.0.0"},
        {"two-digit minor", {2, 10, 0, 0}, "2.10.0.0"},
        {"large build", {0, 0, 3000, 0}, "0.0.3000.0"},
        {"largest parts", {65535, 65535, 65535, 65535}, "65535.65535.65535.65535"},
        {"65535.5.88.5", {65535, 5, 88, 5}, "65535.5.88.5"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::versionText(row.parts), row.text);
    }
}

namespace {

// Reads the whole file as bytes; an unreadable file gives an empty vector, which the seal test
// asserts against.
std::vector<std::byte> bytesOf(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto* start = reinterpret_cast<const std::byte*>(read.data());
    return {start, start + read.size()};
}

void writeBytes(const fs::path& file, const std::vector<std::byte>& bytes)
{
    // Truncates, so a shorter result never leaves old bytes behind.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << file;
    out.close();
    // 0755, so the copy passes the check on others' writing rights and only its bytes decide.
    fs::permissions(file, fs::perms(0755));
}

// Where a section of the good test plug-in lies; a test stops if it has none.
platform::ElfSectionPlace placeOf(const std::vector<std::byte>& bytes, std::string_view section)
{
    // locateElfSection looks the section up by name in the given bytes; a missing or empty section
    // throws, which the test framework reports as a failure of the test.
    const auto place = platform::locateElfSection(bytes, section);
    if (!place || place->size == 0)
        throw std::runtime_error("the test plug-in has no section " + std::string(section));
    return *place;
}

// Changes the byte in the middle of a section.
std::function<void(std::vector<std::byte>&)> changeMiddleOf(std::string_view section)
{
    return [section](std::vector<std::byte>& bytes) {
        const auto place = placeOf(bytes, section);
        // placeOf ensures a size of at least 1, so offset plus half the size lies inside the
        // section; a section of 100 bytes at 4096 has byte 4146 flipped in its lowest bit.
        bytes[place.offset + place.size / 2] ^= std::byte{0x01};
    };
}

} // namespace

// Each row changes a copy of the good plug-in in memory and writes it to temp; any changed byte
// outside the version block, loaded or not, must refuse the file as damaged, with a reason telling
// how.
TEST_F(PluginLibraryTest, RefusesACopyWhoseBytesNoLongerMatchItsSeal)
{
    struct Row
    {
        const char* name;
        std::function<void(std::vector<std::byte>&)> change;
        bool accepted;
        const char* reasonHolds;
    };
    const Row rows[] = {
        {"the file as built", [](std::vector<std::byte>&) {}, true, ""},
        {"one byte of code", changeMiddleOf(".text"), false, "is damaged: its bytes give the checksum"},
        {"one byte of read-only data", changeMiddleOf(".rodata"), false,
         "is damaged: its bytes give the checksum"},
        {"one byte of data fixed after relocation", changeMiddleOf(".data.rel.ro"), false,
         "is damaged: its bytes give the checksum"},
        {"one byte that is never loaded", changeMiddleOf(".comment"), false,
         "is damaged: its bytes give the checksum"},
        {"the last byte of the file", [](std::vector<std::byte>& bytes) { bytes.back() ^= std::byte{0x80}; },
         false, "is damaged: its bytes give the checksum"},
        {"one byte of the seal's checksum",
         [](std::vector<std::byte>& bytes) {
             bytes[placeOf(bytes, platform::kSealSection).offset + 12] ^= std::byte{0x10};
         },
         false, "is damaged: its bytes give the checksum"},
        {"one byte of the seal's magic",
         [](std::vector<std::byte>& bytes) {
             bytes[placeOf(bytes, platform::kSealSection).offset + 3] ^= std::byte{0x20};
         },
         false, "is damaged: its seal is not one"},
        {"a seal never written",
         [](std::vector<std::byte>& bytes) {
             const auto seal = placeOf(bytes, platform::kSealSection);
             // The eight bytes right after the seal's magic are set to zero, which must read as a
             // seal never written.
             std::fill_n(bytes.begin() +
                             static_cast<std::ptrdiff_t>(seal.offset + platform::kSealMagic.size()),
                         8, std::byte{0});
         },
         false, "is damaged: it was never sealed"},
        {"no seal section",
         [](std::vector<std::byte>& bytes) {
             // The section's name in the table of section names changed, as a
             // library built without a seal would lack it.
             const auto names = placeOf(bytes, ".shstrtab");
             const std::string_view text(reinterpret_cast<const char*>(bytes.data() + names.offset),
                                         names.size);
             // Finds the seal section's name in the table of section names.
             const auto at = text.find(platform::kSealSection);
             ASSERT_NE(at, std::string_view::npos);
             // Changing its second character leaves a name the loader no longer finds.
             bytes[names.offset + at + 1] = std::byte{'x'};
         },
         false, "is damaged: it carries no seal"},
        {"another file version in the version block",
         [](std::vector<std::byte>& bytes) {
             // The version block has its own reader; the seal leaves it out.
             const auto block = placeOf(bytes, ".muldrex_version");
             // The block is decoded in place, given another file version, re-encoded and written
             // back over it.
             auto version = platform::decodeVersionBlock(std::span(bytes).subspan(block.offset, block.size));
             ASSERT_TRUE(version.has_value());
             version->file = {3, 7, 0, 2};
             const auto encoded = platform::encodeVersionBlock(*version);
             // The new encoding must fit in the old block so nothing beyond it moves.
             ASSERT_LE(encoded.size(), block.size);
             std::copy(encoded.begin(), encoded.end(),
                       bytes.begin() + static_cast<std::ptrdiff_t>(block.offset));
         },
         true, ""},
    };
    // The good plug-in's bytes, read once; each row changes its own copy.
    const std::vector<std::byte> sound = bytesOf(plugin("good"));
    ASSERT_FALSE(sound.empty());
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove(marker());
        std::vector<std::byte> bytes = sound;
        row.change(bytes);
        // A new file name per row, so no row loads a path an earlier row used.
        const fs::path file = temp() / ("copy" + std::to_string(++n) + ".so");
        writeBytes(file, bytes);
        PluginLibrary library;
        // temp itself is the program folder for these copies.
        EXPECT_EQ(library.load(file, temp(), kMinimum), row.accepted) << library.reason();
        EXPECT_EQ(library.isLoaded(), row.accepted);
        EXPECT_EQ(initialiserRan(), row.accepted);
        if (row.accepted) {
            EXPECT_EQ(library.refusal(), PluginRefusal::None);
            EXPECT_NE(library.entryPoint(1), nullptr);
        } else {
            EXPECT_EQ(library.refusal(), PluginRefusal::Damaged);
            EXPECT_NE(library.reason().find(row.reasonHolds), std::string::npos) << library.reason();
            EXPECT_FALSE(isMapped(file));
        }
    }
}

} // namespace
} // namespace plugin_library_test
