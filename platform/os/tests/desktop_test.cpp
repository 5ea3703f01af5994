// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/desktop.h"
#include "platform/os/testing/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace desktop_test {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Sets environment variables for one test and puts the old values back.
class EnvironmentGuard
{
public:
    // Saves the original only the first time a name is set, so later calls in the same test never
    // overwrite it with a test value; nullopt unsets the variable.
    void set(const char* name, const std::optional<std::string>& value)
    {
        if (!m_saved.count(name)) {
            const char* old = std::getenv(name);
            // A null from getenv means the variable was unset, so the destructor will unset it
            // again rather than set it empty.
            m_saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // Puts back every name that set touched; each name appears once in the map, so the order of
    // restoring does not matter.
    ~EnvironmentGuard()
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
    }

private:
    // Maps each touched name to its value before the test, with nullopt for a variable that was
    // unset.
    std::map<std::string, std::optional<std::string>> m_saved;
};

// A fake desktop in a temporary folder: a home, a data home, two system data
// folders and a bin folder that holds the only xdg-mime on PATH.
class DesktopTest : public ::testing::Test
{
protected:
    // Every XDG variable and HOME point into the temporary folder, so the lookups under test read
    // only files that the rows write.
    void SetUp() override
    {
        for (const char* sub : {"home", "data-home", "sys1", "sys2", "bin"})
            fs::create_directories(root() / sub);
        m_env.set("HOME", (root() / "home").string());
        m_env.set("XDG_DATA_HOME", (root() / "data-home").string());
        m_env.set("XDG_DATA_DIRS", (root() / "sys1").string() + ":" + (root() / "sys2").string());
        // bin comes first so its programs are found before any others; the system folders stay on
        // PATH for the tools that the fake scripts call, such as sleep.
        m_env.set("PATH", (root() / "bin").string() + ":/usr/bin:/bin");
        // The association files of the machine never come into a test.
        m_env.set("XDG_CONFIG_HOME", std::nullopt);
        // SetUp does not create etc; a row that needs etc/mimeapps.list creates the folder through
        // writeFile.
        m_env.set("XDG_CONFIG_DIRS", (root() / "etc").string());
    }

    const fs::path& root() const { return m_dir.path(); }

    // Creates the parent folders first because TempDir::write only opens the file. It passes the
    // path relative to root() because write joins the name onto the folder again.
    void writeFile(const std::string& relative, const std::string& content) const
    {
        const fs::path file = root() / relative;
        fs::create_directories(file.parent_path());
        m_dir.write(fs::relative(file, root()).string(), content);
    }

    // An xdg-mime that answers the query for the Word MIME type, given exactly
    // as three arguments, with the text, and exits with the status.
    void fakeXdgMime(const std::string& answer, int status = 0,
                     const std::string& mimeType = "application/msword")
    {
        // The script prints the answer only when its arguments match exactly; any other call
        // prints nothing but still exits with status. Answer and MIME type sit between single
        // quotes, so neither may contain one.
        std::string script = "#!/bin/sh\n";
        script += "if [ $# -eq 3 ] && [ \"$1\" = query ] && [ \"$2\" = default ] && [ \"$3\" = '" + mimeType;
        script += "' ]; then\n  printf '%s' '" + answer + "'\nfi\n";
        script += "exit " + std::to_string(status) + "\n";
        // Rewriting the file each time replaces any earlier xdg-mime, because write truncates;
        // chmod 0755 then makes it runnable.
        writeFile("bin/xdg-mime", script);
        ::chmod((root() / "bin/xdg-mime").c_str(), 0755);
    }

    testing_support::TempDir m_dir;
    EnvironmentGuard m_env;
};

TEST_F(DesktopTest, DefaultApplicationForMimeType)
{
    enum class DataHome
    {
        Temporary, // the folder "data-home" of the temporary folder
        // The variable is removed, so the lookup falls back to home/.local/share, as the row
        // dataHomeDefaultsToLocalShare expects.
        Unset,
        // XDG_DATA_HOME is set to a relative path; the row relativeDataHomeIsIgnored expects the
        // same result as when it is unset.
        Relative,
    };
    struct Row
    {
        const char* name;
        std::string answer;
        int status;
        std::vector<std::pair<std::string, std::string>> files;
        DataHome dataHome;
        std::u16string expected;
    };
    const std::string entry = "[Desktop Entry]\nType=Application\nName=Writer\n";
    // Notable rows: the escapedDollarInQuotes file holds two backslashes before the $ and expects
    // a bare $, so both the key-file and the Exec unescaping apply. vendor-writer.desktop is found
    // as vendor/writer.desktop. With several ids the first wins. A relative path in the answer,
    // Exec only in an action group, Hidden=true or a failing xdg-mime all give nothing.
    const Row rows[] = {
        {"entryInDataHome",
         "writer.desktop\n",
         0,
         {{"data-home/applications/writer.desktop", entry + "Exec=/opt/office/bin/writer %U\n"}},
         DataHome::Temporary,
         u"/opt/office/bin/writer"},
        {"entryInSecondDataFolder",
         "writer.desktop\n",
         0,
         {{"sys2/applications/writer.desktop", entry + "Exec=writer-bin --doc %F\n"}},
         DataHome::Temporary,
         u"writer-bin"},
        {"dataHomeBeforeDataFolders",
         "writer.desktop\n",
         0,
         {{"sys1/applications/writer.desktop", entry + "Exec=/usr/bin/system-writer\n"},
          {"data-home/applications/writer.desktop", entry + "Exec=/home/me/own-writer\n"}},
         DataHome::Temporary,
         u"/home/me/own-writer"},
        {"firstDataFolderBeforeSecond",
         "writer.desktop\n",
         0,
         {{"sys2/applications/writer.desktop", entry + "Exec=/second\n"},
          {"sys1/applications/writer.desktop", entry + "Exec=/first\n"}},
         DataHome::Temporary,
         u"/first"},
        {"quotedProgramWithBlank",
         "writer.desktop\n",
         0,
         {{"data-home/applications/writer.desktop", entry + "Exec=\"/opt/My Office/office\" --writer %U\n"}},
         DataHome::Temporary,
         u"/opt/My Office/office"},
        {"escapedDollarInQuotes",
         "writer.desktop\n",
         0,
         {{"data-home/applications/writer.desktop", entry + "Exec=\"/opt/with\\\\$dollar/prog\" %U\n"}},
         DataHome::Temporary,
         u"/opt/with$dollar/prog"},
        {"blanksAroundEquals",
         "writer.desktop\n",
         0,
         {{"data-home/applications/writer.desktop", entry + "Exec = /opt/spaced %f\n"}},
         DataHome::Temporary,
         u"/opt/spaced"},
        {"nonAsciiProgram",
         "writer.desktop\n",
         0,
         {{"data-home/applications/writer.desktop", entry + "Exec=/opt/pisarz-\xC5\xBC\xC3\xB3\xC5\x82w\n"}},
         DataHome::Temporary,
         u"/opt/pisarz-\u017C\u00F3\u0142w"},
        {"entryInVendorSubfolder",
         "vendor-writer.desktop\n",
         0,
         {{"sys1/applications/vendor/writer.desktop", entry + "Exec=/opt/vendor/writer\n"}},
         DataHome::Temporary,
         u"/opt/vendor/writer"},
        {"severalIdsTakeTheFirst",
         "first.desktop;second.desktop;\n",
         0,
         {{"sys1/applications/first.desktop", entry + "Exec=/one\n"},
          {"sys1/applications/second.desktop", entry + "Exec=/two\n"}},
         DataHome::Temporary,
         u"/one"},
        {"execOnlyInActionGroup",
         "writer.desktop\n",
         0,
         {{"data-home/applications/writer.desktop",
           entry + "[Desktop Action new]\nExec=/opt/new-document\n"}},
         DataHome::Temporary,
         u""},
        {"hiddenEntry",
         "writer.desktop\n",
         0,
         {{"data-home/applications/writer.desktop", entry + "Exec=/opt/removed\nHidden=true\n"}},
         DataHome::Temporary,
         u""},
        {"unclosedQuote",
         "writer.desktop\n",
         0,
         {{"data-home/applications/writer.desktop", entry + "Exec=\"/opt/broken %U\n"}},
         DataHome::Temporary,
         u""},
        {"entryNotFound", "missing.desktop\n", 0, {}, DataHome::Temporary, u""},
        {"noAnswer",
         "",
         0,
         {{"data-home/applications/writer.desktop", entry + "Exec=/x\n"}},
         DataHome::Temporary,
         u""},
        {"pathInAnswerIsRefused",
         "../escape.desktop\n",
         0,
         {{"data-home/escape.desktop", entry + "Exec=/opt/outside\n"}},
         DataHome::Temporary,
         u""},
        {"failingXdgMime",
         "writer.desktop\n",
         3,
         {{"data-home/applications/writer.desktop", entry + "Exec=/opt/office\n"}},
         DataHome::Temporary,
         u""},
        {"dataHomeDefaultsToLocalShare",
         "writer.desktop\n",
         0,
         {{"home/.local/share/applications/writer.desktop", entry + "Exec=/opt/local-share\n"}},
         DataHome::Unset,
         u"/opt/local-share"},
        {"relativeDataHomeIsIgnored",
         "writer.desktop\n",
         0,
         {{"home/.local/share/applications/writer.desktop", entry + "Exec=/opt/local-share\n"}},
         DataHome::Relative,
         u"/opt/local-share"},
    };
    // Every row starts from empty folders so that one row's entries cannot answer for the next;
    // setting a variable again is fine because the guard keeps the first original.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const char* sub : {"home", "data-home", "sys1", "sys2"}) {
            fs::remove_all(root() / sub);
            fs::create_directories(root() / sub);
        }
        for (const auto& [file, content] : row.files)
            writeFile(file, content);
        switch (row.dataHome) {
        case DataHome::Temporary:
            m_env.set("XDG_DATA_HOME", (root() / "data-home").string());
            break;
        case DataHome::Unset:
            m_env.set("XDG_DATA_HOME", std::nullopt);
            break;
        case DataHome::Relative:
            m_env.set("XDG_DATA_HOME", std::string("data-home"));
            break;
        }
        // In the failingXdgMime row the script prints the answer and then exits 3, so the expected
        // empty result shows that the exit status is checked, not just the output.
        fakeXdgMime(row.answer, row.status);
        EXPECT_EQ(platform::defaultApplicationForMimeType("application/msword"), row.expected);
    }
}

// The script answers only when $3 equals the whole string, so getting /opt/odd shows that the type
// reached it as one argument, not split by a shell. The entry has no Type line and is still taken.
TEST_F(DesktopTest, MimeTypeReachesXdgMimeAsOneArgument)
{
    // Blanks and a semicolon would split or end the command in a shell.
    const std::string odd = "application/x-odd type;echo";
    fakeXdgMime("odd.desktop\n", 0, odd);
    writeFile("sys1/applications/odd.desktop", "[Desktop Entry]\nExec=/opt/odd\n");
    EXPECT_EQ(platform::defaultApplicationForMimeType(odd), u"/opt/odd");
    // A prefix of the type, or an empty type, does not match the script's test, so it prints
    // nothing.
    EXPECT_EQ(platform::defaultApplicationForMimeType("application/x-odd"), u"");
    EXPECT_EQ(platform::defaultApplicationForMimeType(""), u"");
}

TEST_F(DesktopTest, MissingXdgMimeGivesNothing)
{
    writeFile("sys1/applications/writer.desktop", "[Desktop Entry]\nExec=/opt/office\n");
    // PATH now holds only bin, which has no xdg-mime in this test. No association file exists
    // either, so nothing is found even though an entry is there.
    m_env.set("PATH", (root() / "bin").string());
    EXPECT_EQ(platform::defaultApplicationForMimeType("application/msword"), u"");
}

// Without xdg-mime the association files are read: the user's defaults
// first, then the system's, then what the applications folders' caches say
// an entry can open; an entry that is not there is passed over.
TEST_F(DesktopTest, WithoutXdgMimeTheAssociationFilesNameTheProgram)
{
    // Each row is a set of files under the temporary folder and the program expected from them.
    struct Row
    {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        std::u16string expected;
    };
    const std::string writer = "[Desktop Entry]\nExec=/opt/office/writer %U\n";
    const std::string other = "[Desktop Entry]\nExec=/opt/other/edit\n";
    // Trace: in the row "a missing entry is passed over", gone.desktop has no file, so
    // other.desktop from Added Associations is taken. The text/plain default does not apply to
    // msword. In the cache row, writer.desktop is listed first for msword.
    const Row rows[] = {
        {"the user's default",
         {{"home/.config/mimeapps.list", "[Default Applications]\napplication/msword=writer.desktop;\n"},
          {"etc/mimeapps.list", "[Default Applications]\napplication/msword=other.desktop\n"},
          {"sys1/applications/writer.desktop", writer},
          {"sys1/applications/other.desktop", other}},
         u"/opt/office/writer"},
        {"a missing entry is passed over",
         {{"etc/mimeapps.list", "[Added Associations]\napplication/msword=gone.desktop;other.desktop;\n"
                                "[Default Applications]\ntext/plain=writer.desktop\n"},
          {"sys1/applications/other.desktop", other}},
         u"/opt/other/edit"},
        {"the cache of an applications folder",
         {{"sys2/applications/mimeinfo.cache",
           "[MIME "
           "Cache]\napplication/pdf=other.desktop;\napplication/msword=writer.desktop;other.desktop;\n"},
          {"sys2/applications/writer.desktop", writer}},
         u"/opt/office/writer"},
        {"no association", {{"sys1/applications/writer.desktop", writer}}, u""},
    };
    // Without xdg-mime on PATH the lookup has to fall back to reading the association files.
    m_env.set("PATH", (root() / "bin").string());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // home/.config is removed but home is kept; writeFile recreates whatever folders a row
        // needs.
        for (const char* sub : {"home/.config", "etc", "sys1", "sys2", "data-home"})
            fs::remove_all(root() / sub);
        for (const auto& [file, content] : row.files)
            writeFile(file, content);
        EXPECT_EQ(platform::defaultApplicationForMimeType("application/msword"), row.expected);
    }
}

TEST_F(DesktopTest, HangingXdgMimeIsStoppedAtTheTimeout)
{
    // The script prints a valid answer and then sleeps 30 s. With a 300 ms timeout the expected
    // empty result shows that output from a program stopped at the timeout is not used.
    writeFile("bin/xdg-mime", "#!/bin/sh\nprintf 'writer.desktop\\n'\nexec sleep 30\n");
    ::chmod((root() / "bin/xdg-mime").c_str(), 0755);
    writeFile("sys1/applications/writer.desktop", "[Desktop Entry]\nExec=/opt/office\n");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(platform::defaultApplicationForMimeType("application/msword", 300ms), u"");
    const auto took = std::chrono::steady_clock::now() - start;
    // 5 s is far below the script's 30 s sleep yet leaves room for a slow machine.
    EXPECT_LT(took, 5s) << "the lookup waited for the hanging program";
}

TEST_F(DesktopTest, ConfigHomeFolder)
{
    struct Row
    {
        const char* name;
        std::optional<std::string> configHome;
        fs::path expected;
    };
    // By these rows, an empty or relative XDG_CONFIG_HOME is treated like an unset one, falling
    // back to HOME/.config.
    const Row rows[] = {
        {"fromVariable", (root() / "cfg").string(), root() / "cfg"},
        {"unsetGivesDotConfig", std::nullopt, root() / "home" / ".config"},
        {"emptyGivesDotConfig", std::string(), root() / "home" / ".config"},
        {"relativeIsIgnored", std::string("cfg"), root() / "home" / ".config"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_env.set("XDG_CONFIG_HOME", row.configHome);
        EXPECT_EQ(platform::configHomeFolder(), row.expected);
    }
    m_env.set("XDG_CONFIG_HOME", std::nullopt);
    // With neither variable set there is no base at all, so the result is an empty path.
    m_env.set("HOME", std::nullopt);
    EXPECT_EQ(platform::configHomeFolder(), fs::path()) << "no home, no folder";
}

TEST_F(DesktopTest, ApplicationFolders)
{
    struct Row
    {
        const char* name;
        std::optional<std::string> dataHome;
        std::optional<std::string> dataDirs;
        std::vector<fs::path> expected;
    };
    // The relative entry in XDG_DATA_DIRS is dropped and applications is appended to each of the
    // rest. The folders are listed whether or not they exist, since /x/data is never created.
    // Empty values fall back to the same defaults as unset ones.
    const Row rows[] = {
        {"fromVariables",
         "/x/data",
         "/a:relative:/b",
         {"/x/data/applications", "/a/applications", "/b/applications"}},
        {"defaults",
         std::nullopt,
         std::nullopt,
         {root() / "home/.local/share/applications", "/usr/local/share/applications",
          "/usr/share/applications"}},
        {"emptyMeansDefault",
         std::string(),
         std::string(),
         {root() / "home/.local/share/applications", "/usr/local/share/applications",
          "/usr/share/applications"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_env.set("XDG_DATA_HOME", row.dataHome);
        m_env.set("XDG_DATA_DIRS", row.dataDirs);
        EXPECT_EQ(platform::applicationFolders(), row.expected);
    }
}

TEST_F(DesktopTest, DesktopEntryProgramOfAMissingFileIsEmpty)
{
    // A file that does not exist yields an empty program, not an error.
    EXPECT_EQ(platform::desktopEntryProgram(root() / "none.desktop"), u"");
}

// What shows a report, the help or the manual: xdg-open once it has
// something to hand the document to, a browser by itself without xdg-open,
// and nothing (so that the user can be told what is missing) when neither
// a browser nor the desktop's program for the document's type is installed.
TEST_F(DesktopTest, ProgramToShowDocument)
{
    struct Row
    {
        const char* name;
        std::string document;
        // Programs in the PATH's only folder: name and whether it may be run.
        std::vector<std::pair<std::string, bool>> programs;
        std::optional<std::string> browserVariable;
        // The desktop's program for the MIME type that xdg-mime names (none: no answer).
        std::string mimeType;
        // The result is compared as a full path into bin, so the function must return the absolute
        // path of the program it picks.
        std::string expected; // a program of the bin folder; empty: none
    };
    const Row rows[] = {
        {"nothing installed", "raport.htm", {}, std::nullopt, "", ""},
        {"a browser without xdg-open", "raport.htm", {{"firefox", true}}, std::nullopt, "", "firefox"},
        {"the browser that $BROWSER names with its arguments",
         "raport.html",
         {{"moja-przegladarka", true}},
         "moja-przegladarka --new-window %s",
         "",
         "moja-przegladarka"},
        {"$BROWSER naming a program that is not installed", "raport.htm", {}, "brak:nic", "", ""},
        {"a browser that may not be run", "raport.htm", {{"firefox", false}}, std::nullopt, "", ""},
        {"xdg-open with a browser to fall back to",
         "raport.htm",
         {{"xdg-open", true}, {"x-www-browser", true}},
         std::nullopt,
         "",
         "xdg-open"},
        {"xdg-open with the desktop's program for HTML",
         "raport.htm",
         {{"xdg-open", true}, {"xdg-mime", true}, {"przegladarka", true}},
         std::nullopt,
         "text/html",
         "xdg-open"},
        {"xdg-open with the desktop's program for PDF",
         "podrecznik.pdf",
         {{"xdg-open", true}, {"xdg-mime", true}, {"przegladarka", true}},
         std::nullopt,
         "application/pdf",
         "xdg-open"},
        {"xdg-open whose program for HTML is not installed",
         "raport.htm",
         {{"xdg-open", true}, {"xdg-mime", true}},
         std::nullopt,
         "text/html",
         ""},
        {"xdg-open with nothing to hand the document to",
         "raport.htm",
         {{"xdg-open", true}},
         std::nullopt,
         "",
         ""},
        {"a program for HTML does not show a PDF",
         "podrecznik.pdf",
         {{"xdg-open", true}, {"xdg-mime", true}, {"przegladarka", true}},
         std::nullopt,
         "text/html",
         ""},
        {"without xdg-open the desktop's program is not started by itself",
         "raport.htm",
         {{"xdg-mime", true}, {"przegladarka", true}},
         std::nullopt,
         "text/html",
         ""},
    };
    // PATH holds only bin, so a row finds exactly the programs it installs; DEFAULT_BROWSER is
    // cleared so that only BROWSER can name a browser.
    m_env.set("PATH", (root() / "bin").string());
    m_env.set("DEFAULT_BROWSER", std::nullopt);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // bin and data-home are rebuilt for each row so that neither programs nor desktop entries
        // carry over.
        fs::remove_all(root() / "bin");
        fs::remove_all(root() / "data-home");
        fs::create_directories(root() / "bin");
        m_env.set("BROWSER", row.browserVariable);
        // A non-runnable program gets mode 0644: it exists on PATH but must not be chosen, as the
        // row "a browser that may not be run" expects.
        for (const auto& [program, runnable] : row.programs) {
            writeFile("bin/" + program, "#!/bin/sh\nexit 0\n");
            ::chmod((root() / "bin" / program).c_str(), runnable ? 0755 : 0644);
        }
        // The fake xdg-mime names przegladarka.desktop only for the row's type, replacing the
        // plain xdg-mime written above. Its Exec names przegladarka, which counts as installed
        // only when the row puts it in bin.
        if (!row.mimeType.empty()) {
            fakeXdgMime("przegladarka.desktop\n", 0, row.mimeType);
            writeFile("data-home/applications/przegladarka.desktop",
                      "[Desktop Entry]\nType=Application\nExec=przegladarka %u\n");
        }
        // An empty expected name means no program, which the function reports as an empty path.
        const fs::path expected = row.expected.empty() ? fs::path() : root() / "bin" / row.expected;
        EXPECT_EQ(platform::programToShowDocument(root() / row.document), expected);
    }
}

} // namespace

} // namespace desktop_test
