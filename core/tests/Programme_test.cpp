// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Programme.h"
#include "platform/os/files.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "shared/values/ResManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>
#include <thread>

namespace Programme_test {

namespace {

using testing_support::messages;

class ProgrammeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Entry 3159 is the text for a missing program and 3158 the text for one that is not
        // executable, as the rows of the second test show; TearDown frees every entry so none
        // outlives a test.
        CResManager::setEntry(3158, CKVXString(u"Program/document not executable:\\n%s"));
        // A literal backslash-n in these texts comes back as a CR LF pair in the shown message, as
        // the expected texts below show.
        CResManager::setEntry(3159, CKVXString(u"Nie znaleziono programu lub dokumentu:\\n%s"));
        CResManager::setEntry(4221, CKVXString(u"Muldrex"));
    }
    void TearDown() override { CResManager::freeRes(); }

    testing_support::TempDir m_dir;
};

TEST_F(ProgrammeTest, ArgumentsReachTheProgramAsTheyAre)
{
    const auto out = m_dir.path() / "args.txt";
    // The script writes each argument on its own line to a temporary file and only then moves it
    // to args.txt, so the file never appears half written.
    const auto script = m_dir.write(
        "tool.sh", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + out.string() +
                       ".tmp\"\nmv \"" + out.string() + ".tmp\" \"" + out.string() + "\"\n");
    ::chmod(script.c_str(), 0755);
    // One argument holds spaces and two hold shell syntax: each must arrive as a single argument,
    // unchanged, and none may be run.
    const std::vector<CKVXString> parameter = {CKVXString(u"plik z odstępem.html"),
                                               CKVXString(u"; rm -rf /tmp/x"), CKVXString(u"$(touch pwned)")};
    ASSERT_TRUE(StarteProgramm(CKVXString(std::u16string_view(script.u16string())), parameter));
    // The test allows for the script finishing after StarteProgramm returns: it polls 200 times at
    // 10 ms, two seconds in all, for the output.
    for (int i = 0; i < 200 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(platform::readWholeFile(out).value_or(""),
              "plik z odstępem.html\n; rm -rf /tmp/x\n$(touch pwned)\n");
    EXPECT_FALSE(std::filesystem::exists(m_dir.path() / "pwned"));
}

TEST_F(ProgrammeTest, MissingOrNotExecutableProgramsAreNotStarted)
{
    const auto plain = m_dir.write("plain.txt", "not a program");
    struct Row
    {
        const char* name;
        std::u16string path;
        std::u16string text;
    };
    // A folder is reported as not executable, not as missing.
    const Row rows[] = {
        {"missing", (m_dir.path() / "none").u16string(),
         u"Nie znaleziono programu lub dokumentu:\r\n" + (m_dir.path() / "none").u16string()},
        {"not executable", plain.u16string(), u"Program/document not executable:\r\n" + plain.u16string()},
        {"a folder", m_dir.path().u16string(),
         u"Program/document not executable:\r\n" + m_dir.path().u16string()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Scripts the answer to the message box that each failure shows; its recorded text is the
        // resource text with the path filled in.
        messages().answer(1);
        EXPECT_FALSE(StarteProgramm(CKVXString(std::u16string_view(row.path)), {}));
        EXPECT_EQ(messages().records().back().text, row.text);
    }
}

} // namespace

} // namespace Programme_test
