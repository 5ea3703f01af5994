// SPDX-License-Identifier: GPL-3.0-or-later
// Programs found on the PATH without a shell, and the document handler that
// works without the window layer.
#include "platform/os/document_handler.h"
#include "platform/os/process.h"

#include "platform/os/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace document_handler_test {

namespace {

namespace fs = std::filesystem;

class PathTest : public ::testing::Test
{
protected:
    // Saves PATH and takes BROWSER and DEFAULT_BROWSER out of the environment, keeping the values
    // of those that were set so TearDown can put them back; the tests then point PATH only at
    // folders under the temporary directory.
    void SetUp() override
    {
        if (const char* p = std::getenv("PATH"))
            m_saved = p;
        // The browsers of the machine's environment never come into a test.
        for (const char* name : {"BROWSER", "DEFAULT_BROWSER"}) {
            if (const char* value = std::getenv(name))
                m_browsers.emplace_back(name, value);
            unsetenv(name);
        }
        // Every test gets folders a and b to hold scripts made by program().
        fs::create_directories(m_dir.path() / "a");
        fs::create_directories(m_dir.path() / "b");
    }
    // Restores PATH and each browser variable that was set before SetUp; one that was unset then
    // stays unset.
    void TearDown() override
    {
        setenv("PATH", m_saved.c_str(), 1);
        for (const auto& [name, value] : m_browsers)
            setenv(name.c_str(), value.c_str(), 1);
    }

    // Writes a shell script with a "#!/bin/sh" line before body and gives it perms; the default
    // owner_all lets the owner run it, while a narrower set makes a file on PATH that may not be
    // run.
    fs::path program(const std::string& folder, const std::string& name, const std::string& body,
                     fs::perms perms = fs::perms::owner_all)
    {
        const fs::path file = m_dir.write(folder + "/" + name, "#!/bin/sh\n" + body);
        fs::permissions(file, perms);
        return file;
    }

    testing_support::TempDir m_dir;
    std::string m_saved;
    std::vector<std::pair<std::string, std::string>> m_browsers;
};

TEST_F(PathTest, FindProgram)
{
    // a/view below is not executable and a/folder is a directory, so for both names the lookup has
    // to go on to b even though a comes earlier on PATH.
    const fs::path inB = program("b", "view", "");
    program("a", "view", "", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_directories(m_dir.path() / "a" / "folder");
    program("b", "folder", "");
    // None of the rows expects a result from the relative first entry.
    setenv("PATH",
           ("relative:" + (m_dir.path() / "a").string() + ":" + (m_dir.path() / "b").string()).c_str(), 1);
    struct Row
    {
        const char* name;
        std::string program;
        fs::path found;
    };
    const Row rows[] = {
        {"a bare name: the first folder where it may be run", "view", inB},
        {"a folder of the name is skipped", "folder", m_dir.path() / "b" / "folder"},
        {"a name with a slash as it is", "./x/view", "./x/view"},
        {"an absolute path as it is", "/opt/nowhere", "/opt/nowhere"},
        {"not found", "brak", fs::path()},
        {"empty", "", fs::path()},
    };
    for (const Row& row : rows) {
        // SCOPED_TRACE puts the row's name on any failure inside this pass, so a failing row can
        // be told apart.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::findProgram(row.program), row.found);
    }
}

TEST_F(PathTest, WithoutTheWindowLayerADocumentIsOpenedWithXdgOpenAndNotPrinted)
{
    platform::DocumentHandler plain;
    setenv("PATH", (m_dir.path() / "a").c_str(), 1);
    // With only a on PATH and nothing in it yet, neither a document program nor a browser is
    // found.
    EXPECT_EQ(plain.open("/tmp/r.htm"), platform::StartResult::NoProgram) << "no xdg-open, no browser";
    // xdg-open falls back to the browser.
    program("a", "x-www-browser", "exit 1\n");

    const fs::path got = m_dir.path() / "got";
    // The script writes its first argument to a .tmp file and then renames it, so the poll below
    // sees either no file or the whole text.
    program("a", "xdg-open",
            "printf '%s' \"$1\" > '" + got.string() + ".tmp'; /bin/mv '" + got.string() + ".tmp' '" +
                got.string() + "'\n");
    // The name holds spaces, a semicolon and a command substitution; the check below passes only
    // if it reaches xdg-open as one argument, byte for byte.
    const fs::path document = m_dir.path() / "raport z; $(rm) .htm";
    EXPECT_EQ(platform::documentHandler().open(document), platform::StartResult::Started);
    // Waits up to 500 × 10 ms, five seconds, for the started script to write its file.
    for (int i = 0; i < 500 && !fs::exists(got); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(got);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              document.string());
    // Printing without the window layer is expected to fail even though xdg-open is now on PATH.
    EXPECT_EQ(plain.print(document), platform::StartResult::Failed);
}

TEST(DocumentHandlerHook, TheInstalledHandlerIsUsedWhileItLives)
{
    // Recording overrides only print and keeps the path it was given.
    struct Recording : platform::DocumentHandler
    {
        platform::StartResult print(const fs::path& document) override
        {
            printed = document;
            return platform::StartResult::Started;
        }
        fs::path printed;
    } recording;
    {
        // The global handler is recording only while installed lives; the check after the block
        // shows it is taken away again at the end of the scope.
        platform::ScopedDocumentHandler installed(&recording);
        EXPECT_EQ(&platform::documentHandler(), &recording);
        EXPECT_EQ(platform::documentHandler().print("/r.htm"), platform::StartResult::Started);
    }
    EXPECT_EQ(recording.printed, "/r.htm");
    EXPECT_NE(&platform::documentHandler(), &recording);
}

} // namespace

} // namespace document_handler_test
