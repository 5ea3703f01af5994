// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/files.h"
#include "platform/os/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace file_lock_test {

namespace {

namespace fs = std::filesystem;

// Two FileLock objects in one process must conflict just as a lock held by another process does,
// and the object that was refused must be able to lock once the holder releases.
TEST(FileLock, OneHolderAtATimeAcrossOpensAndProcesses)
{
    testing_support::TempDir dir;
    const fs::path file = dir.write("muldrexpol.dat", "x");
    platform::FileLock first;
    ASSERT_EQ(first.lock(file), platform::FileLock::Result::locked);
    EXPECT_TRUE(first.held());

    platform::FileLock second;
    int error = 0;
    // The same process already holds the file through `first`, yet this open is refused, so the
    // lock belongs to the FileLock object and not to the process as a whole.
    EXPECT_EQ(second.lock(file, &error), platform::FileLock::Result::busy) << "another open of this process";
    EXPECT_FALSE(second.held());
    // A path that does not exist yields missing rather than busy, and lock writes the errno into
    // error; error is reused from the busy call, so the next check holds only because lock
    // overwrites it.
    EXPECT_EQ(second.lock(dir.path() / "missing.dat", &error), platform::FileLock::Result::missing);
    EXPECT_EQ(error, ENOENT);

    // A program started afresh (a child that opens the file itself) is refused too.
    const pid_t child = ::fork();
    // fork returns -1 on failure, and this check stops the test before it waits on a child that
    // was never made.
    ASSERT_GE(child, 0);
    // The child reports only through its exit status: 0 if its own fresh lock was refused, 1
    // otherwise; _exit keeps it from running the rest of the test and the test framework's
    // teardown.
    if (child == 0) {
        platform::FileLock other;
        ::_exit(other.lock(file) == platform::FileLock::Result::busy ? 0 : 1);
    }
    int status = 0;
    // waitpid blocks until the child ends; a child that crashed fails WIFEXITED, so only a clean
    // exit with 0 passes.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    // After release, `second`, which was refused above, locks the same file, so a refused FileLock
    // stays usable.
    first.release();
    EXPECT_EQ(second.lock(file), platform::FileLock::Result::locked);
}

// The holder takes its lock over onto the replacement's descriptor before the rename puts that
// file under the locked name, so once renamed the name leads to a file that is held.
TEST(FileLock, MovesToTheFileThatReplacesTheLockedOne)
{
    testing_support::TempDir dir;
    const fs::path file = dir.write("muldrexpol.dat", "old");
    platform::FileLock lock;
    ASSERT_EQ(lock.lock(file), platform::FileLock::Result::locked);
    const fs::path replacement = dir.write("new", "new");
    // O_CLOEXEC keeps this descriptor out of any program the process later starts.
    const int fd = ::open(replacement.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_TRUE(lock.moveTo(fd));
    // The rename swaps the directory entry, so later opens of `file` reach the replacement and no
    // longer the old file.
    fs::rename(replacement, file);
    platform::FileLock other;
    EXPECT_EQ(other.lock(file), platform::FileLock::Result::busy) << "the new file is held";
    // Moving the FileLock carries the hold with it; releasing `moved` is what frees the file for
    // `other`.
    platform::FileLock moved(std::move(lock));
    EXPECT_TRUE(moved.held());
    EXPECT_FALSE(lock.held()); // a lock moved away is held no more
    moved.release();
    // `other` was refused above and retries through the same object.
    EXPECT_EQ(other.lock(file), platform::FileLock::Result::locked);
}

// A path and a descriptor of the same file give equal identities, a missing path gives one with
// exists false, and both an in-place rewrite and a replacement by rename must change the identity.
TEST(FileIdentity, ChangesWithEveryKindOfRewrite)
{
    testing_support::TempDir dir;
    const fs::path file = dir.write("a.dat", "12345");
    const platform::FileIdentity first = platform::fileIdentity(file);
    EXPECT_TRUE(first.exists);
    EXPECT_EQ(first.size, 5u);
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // The descriptor overload and the path overload must agree for the same file.
    EXPECT_EQ(platform::fileIdentity(fd), first) << "the open file and its name agree";
    ::close(fd);
    EXPECT_FALSE(platform::fileIdentity(dir.path() / "missing").exists);

    dir.write("a.dat", "123456");
    EXPECT_NE(platform::fileIdentity(file), first) << "rewritten in place";
    const platform::FileIdentity inPlace = platform::fileIdentity(file);
    // b.dat has the same six bytes as a.dat, so neither size nor content tells them apart, and the
    // identity must still change once b.dat is renamed over a.dat.
    dir.write("b.dat", "123456");
    fs::rename(dir.path() / "b.dat", file);
    EXPECT_NE(platform::fileIdentity(file), inPlace) << "replaced by another file of the same size";
}

// Each row is converted; ill-formed UTF-16 must give no path, and well-formed text must convert
// back to exactly the same code units.
TEST(PathFromText, RefusesUnpairedSurrogates)
{
    struct Row
    {
        const char* name;
        std::u16string text;
        bool valid;
    };
    // The false rows cover a high surrogate before an ordinary unit, a low surrogate with nothing
    // before it, a high surrogate as the last unit, and a low one before a high one.
    const Row rows[] = {
        {"plain", u"/tmp/muldrexpol.dat", true},
        {"Polish letters", u"/tmp/Łódź.dat", true},
        {"surrogate pair", u"/tmp/\xD83D\xDE00.dat", true},
        {"lone high surrogate", std::u16string(u"/tmp/") + u'\xD800' + u".dat", false},
        {"lone low surrogate", std::u16string(u"/tmp/") + u'\xDC00' + u".dat", false},
        {"high surrogate at the end", std::u16string(u"/tmp/a") + u'\xDBFF', false},
        {"pair in the wrong order", std::u16string(u"/tmp/") + u'\xDC00' + u'\xD800', false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto path = platform::pathFromText(row.text);
        EXPECT_EQ(path.has_value(), row.valid);
        if (path) {
            EXPECT_EQ(path->u16string(), row.text);
        }
    }
}

// resolveLinks follows links at the last part, through relative targets and chains, returns a
// target that does not exist yet, and fails on a cycle.
TEST(ResolveLinks, FollowsTheLastPartToTheRealFile)
{
    testing_support::TempDir dir;
    fs::create_directory(dir.path() / "daten");
    const fs::path real = dir.write("daten/muldrexpol.dat", "x");
    // The relative target is read from the link's folder, not from the working directory:
    // dir/relative.dat leads to dir/daten/muldrexpol.dat.
    fs::create_symlink("daten/muldrexpol.dat", dir.path() / "relative.dat");
    fs::create_symlink(dir.path() / "relative.dat", dir.path() / "chain.dat");
    // The target is missing, yet it resolves to dir/daten/new.dat, so a file can later be made
    // where the link points.
    fs::create_symlink("daten/new.dat", dir.path() / "dangling.dat");
    // loop1 points to loop2 and loop2 back to loop1, so following them never ends.
    fs::create_symlink("loop2", dir.path() / "loop1");
    fs::create_symlink("loop1", dir.path() / "loop2");
    struct Row
    {
        const char* name;
        fs::path path;
        fs::path resolved;
    };
    const Row rows[] = {
        {"plain file", real, real},
        {"relative link", dir.path() / "relative.dat", dir.path() / "daten/muldrexpol.dat"},
        {"link to a link", dir.path() / "chain.dat", dir.path() / "daten/muldrexpol.dat"},
        {"link to a file still to come", dir.path() / "dangling.dat", dir.path() / "daten/new.dat"},
        {"missing file", dir.path() / "missing.dat", dir.path() / "missing.dat"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto resolved = platform::resolveLinks(row.path);
        ASSERT_TRUE(resolved.has_value());
        // Both sides are made weakly canonical, so a temporary folder reached through a link or a
        // "." part does not make equal results compare unequal.
        EXPECT_EQ(fs::weakly_canonical(*resolved), fs::weakly_canonical(row.resolved));
    }
    int error = 0;
    // A cycle gives no path and reports ELOOP through error.
    EXPECT_FALSE(platform::resolveLinks(dir.path() / "loop1", &error).has_value());
    EXPECT_EQ(error, ELOOP);
}

} // namespace

} // namespace file_lock_test
