// SPDX-License-Identifier: GPL-3.0-or-later
#include "editors/DlgDatOrdner.h"

#include "platform/os/message_service.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui/dialog.h"
#include "ui/qt_text.h"
#include "ui/testing/recording_help.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_254.h"

#include <QDialog>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace DlgDatOrdner_test {

namespace {

using testing_support::ModalAnswer;
using testing_support::UiDriver;

// Sets an environment variable (nothing: unsets it) for the scope.
class ScopedEnv
{
public:
    // Reads the old value before changing anything, so the destructor can put it back; when the
    // variable was unset, m_old stays empty and the destructor unsets it again.
    ScopedEnv(const char* name, std::optional<std::string> value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // Restores the value found at construction, whatever the scope set in between.
    ~ScopedEnv()
    {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }
    // Copying is deleted because each copy's destructor would restore the variable again, possibly
    // after a later ScopedEnv changed it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* m_name;
    std::optional<std::string> m_old;
};

// Gives a folder in the form the dialog shows it, ending in one slash: "/tmp/x" becomes "/tmp/x/",
// "/tmp/x/" is unchanged, and an empty path becomes "/".
std::u16string folderText(const std::filesystem::path& path)
{
    std::u16string text = path.u16string();
    if (text.empty() || text.back() != u'/')
        text.push_back(u'/');
    return text;
}

// The dialog shows its Polish texts, template 254 and the start folder in a field that takes no
// typing; OK on an existing writable folder accepts it.
TEST(CDlgDatOrdner, OpensWithItsTextsAndTheStartFolder)
{
    const testing_support::ShippedTexts texts;
    const testing_support::TempDir temp;
    CDlgDatOrdner dialog(CKVXString(std::u16string_view(folderText(temp.path()))), CKVXString(u"/Muldrex/"),
                         5523, nullptr);
    // The lambda checks the dialog while it is open and ends it with OK, which lets DoModal return
    // Accepted.
    const ModalAnswer answer([&](UiDriver& modal) {
        EXPECT_EQ(modal.templateId(), 254u);
        EXPECT_EQ(modal.window()->windowTitle(), QString::fromUtf8("Folder bazy danych użytkownika"));
        EXPECT_EQ(modal.text(vorlage254::Hinweis),
                  QString::fromUtf8("Baza danych użytkownika jest zapisywana w tym folderze:"));
        EXPECT_EQ(modal.text(vorlage254::Durchsuchen), QString::fromUtf8("Przeglądaj ..."));
        EXPECT_EQ(modal.text(vorlage254::Standardordner), QString::fromUtf8("Folder domyślny"));
        EXPECT_EQ(modal.text(ui::kIdHelp), QStringLiteral("Pomoc"));
        EXPECT_EQ(modal.text(ui::kIdOk), QStringLiteral("OK"));
        EXPECT_EQ(modal.text(vorlage254::Ordner), ui::qtext(folderText(temp.path())));
        EXPECT_TRUE(modal.isReadOnly(vorlage254::Ordner));
        modal.click(ui::kIdOk);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    // The write check that OK runs must leave nothing behind in the chosen folder.
    EXPECT_FALSE(std::filesystem::exists(temp.path() / CDlgDatOrdner::kTestDatei))
        << "the test file is removed";
}

// Browse appends the missing separator to a chosen folder, so "<temp>/daten" is shown as
// "<temp>/daten/"; a cancelled or empty choice keeps the start folder.
TEST(CDlgDatOrdner, BrowsingTakesTheChosenFolderWithASeparator)
{
    const testing_support::ShippedTexts texts;
    const testing_support::TempDir temp;
    const std::u16string start = folderText(temp.path());
    const struct
    {
        const char* name;
        std::optional<std::u16string> chosen;
        std::u16string shown;
    } rows[] = {
        {"a folder without the separator", temp.path().u16string() + u"/daten", start + u"daten/"},
        {"a folder with it", start + u"daten/", start + u"daten/"},
        {"cancelled", std::nullopt, start},
        {"empty", std::u16string(), start},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The folder is made so that the folder chosen in the first two rows exists when OK checks
        // it; create_directories does nothing on the later rows.
        std::filesystem::create_directories(temp.path() / "daten");
        CDlgDatOrdner dialog(CKVXString(std::u16string_view(start)), CKVXString(u"/Muldrex/"), 5523, nullptr);
        // The answer must be queued before DoModal, because Browse is clicked inside the modal
        // callback; nullopt stands for a cancelled folder picker.
        testing_support::messages().answerFolder(row.chosen);
        const ModalAnswer answer([&](UiDriver& modal) {
            modal.click(vorlage254::Durchsuchen);
            EXPECT_EQ(modal.text(vorlage254::Ordner), ui::qtext(row.shown));
            modal.click(ui::kIdOk);
        });
        dialog.DoModal();
        // After OK, m_strOrdner holds exactly what the field showed.
        EXPECT_EQ(dialog.m_strOrdner.m_str, row.shown);
    }
}

// With XDG_CONFIG_HOME set and HOME unset, the default is that folder plus the second constructor
// argument, "<temp>/config/Muldrex/"; with neither set, no application-data folder is found and
// the field keeps the start folder.
TEST(CDlgDatOrdner, TheDefaultFolderLiesInTheApplicationDataFolder)
{
    const testing_support::ShippedTexts texts;
    const testing_support::TempDir temp;
    // The expected default folder exists, so OK's check accepts it.
    std::filesystem::create_directories(temp.path() / "config" / "Muldrex");
    const struct
    {
        const char* name;
        std::optional<std::string> configHome;
        std::optional<std::string> home;
        std::u16string expected;
    } rows[] = {
        {"the configuration folder", (temp.path() / "config").string(), std::nullopt,
         (temp.path() / "config").u16string() + u"/Muldrex/"},
        {"no application-data folder: unchanged", std::nullopt, std::nullopt, folderText(temp.path())},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Both variables change only for this row; the ScopedEnv objects restore them at the end
        // of each pass.
        const ScopedEnv config("XDG_CONFIG_HOME", row.configHome);
        const ScopedEnv home("HOME", row.home);
        CDlgDatOrdner dialog(CKVXString(std::u16string_view(folderText(temp.path()))),
                             CKVXString(u"/Muldrex/"), 5523, nullptr);
        const ModalAnswer answer([&](UiDriver& modal) {
            modal.click(vorlage254::Standardordner);
            EXPECT_EQ(modal.text(vorlage254::Ordner), ui::qtext(row.expected));
            modal.click(ui::kIdOk);
        });
        dialog.DoModal();
        EXPECT_EQ(dialog.m_strOrdner.m_str, row.expected);
    }
}

// OK makes a folder that is missing together with its missing parents, and shows no message.
TEST(CDlgDatOrdner, OkMakesTheMissingFolderWithItsParents)
{
    const testing_support::ShippedTexts texts;
    const testing_support::TempDir temp;
    const std::filesystem::path ordner = temp.path() / "home" / ".local" / "share" / "Muldrex";
    // Clears what earlier tests left in the shared message recorder, so the empty check below
    // covers only this dialog.
    testing_support::messages().reset();
    CDlgDatOrdner dialog(CKVXString(std::u16string_view(folderText(ordner))), CKVXString(u"/Muldrex/"), 5523,
                         nullptr);
    const ModalAnswer answer([&](UiDriver& modal) { modal.click(ui::kIdOk); });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_TRUE(testing_support::messages().records().empty());
    EXPECT_TRUE(std::filesystem::is_directory(ordner));
    EXPECT_FALSE(std::filesystem::exists(ordner / CDlgDatOrdner::kTestDatei)) << "the test file is removed";
    EXPECT_EQ(dialog.m_strOrdner.m_str, folderText(ordner));
}

// A non-empty file that already has the test file's name stays in place, and the folder is still
// accepted.
TEST(CDlgDatOrdner, ATestFileOfOthersInAWritableFolderDoesNotRefuseIt)
{
    const testing_support::ShippedTexts texts;
    const testing_support::TempDir temp;
    temp.write(CDlgDatOrdner::kTestDatei, "alt");
    testing_support::messages().reset();
    CDlgDatOrdner dialog(CKVXString(std::u16string_view(folderText(temp.path()))), CKVXString(u"/Muldrex/"),
                         5523, nullptr);
    const ModalAnswer answer([&](UiDriver& modal) { modal.click(ui::kIdOk); });
    EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
    EXPECT_TRUE(testing_support::messages().records().empty());
    EXPECT_TRUE(std::filesystem::exists(temp.path() / CDlgDatOrdner::kTestDatei)) << "a file of others stays";
}

// The write test makes a file of a name of its own, so that nothing of the
// test's fixed name refuses the folder. What a test of earlier versions left
// when it was killed (an empty file of the user's under that name) goes, and
// so does a file of the test itself that a killed test left; anything else
// under the name, never followed through a link, stays as it was.
TEST(CDlgDatOrdner, NothingLeftUnderTheTestsNameRefusesTheFolderAndOnlyALeftoverGoes)
{
    // Kept as a std::string so that "." + rest builds the name of the test's own temporary file.
    const std::string rest = CDlgDatOrdner::kTestDatei;
    const struct
    {
        const char* name;
        // Lays out the folder's contents before the dialog runs.
        std::function<void(const std::filesystem::path& ordner)> anlegen;
        // The name it has in the folder.
        std::string datei;
        // Whether the entry named datei must still be there after OK.
        bool bleibt;
    } rows[] = {
        {"an empty file the test left",
         [&](const std::filesystem::path& ordner) {
             // An empty file with only owner read and write permissions: a leftover of a killed
             // earlier test, which OK removes.
             std::ofstream(ordner / rest).close();
             std::filesystem::permissions(ordner / rest, std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::owner_write);
         },
         rest, false},
        {"a file that holds something",
         [&](const std::filesystem::path& ordner) { std::ofstream(ordner / rest) << "x"; }, rest, true},
        {"a folder of that name",
         [&](const std::filesystem::path& ordner) { std::filesystem::create_directory(ordner / rest); }, rest,
         true},
        {"a link of that name to an empty file",
         [&](const std::filesystem::path& ordner) {
             // The link points at an empty file, but it is not followed, so it stays.
             std::ofstream(ordner / "leer").close();
             std::filesystem::create_symlink("leer", ordner / rest);
         },
         rest, true},
        {"a second name of an empty file",
         [&](const std::filesystem::path& ordner) {
             // An empty file that has a second name stays under both names.
             std::ofstream(ordner / "leer").close();
             std::filesystem::create_hard_link(ordner / "leer", ordner / rest);
         },
         rest, true},
        {"the test's own file that a killed test left",
         [&](const std::filesystem::path& ordner) {
             // A file named in the form of the test's own temporary file: OK removes it.
             std::ofstream(ordner / ("." + rest + ".muldrex-tmp-aB3dE9")).close();
         },
         "." + rest + ".muldrex-tmp-aB3dE9", false},
    };
    const testing_support::ShippedTexts texts;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh temporary folder for each row, so no row sees another row's files.
        const testing_support::TempDir temp;
        const std::filesystem::path ordner = temp.path() / "Muldrex";
        std::filesystem::create_directories(ordner);
        row.anlegen(ordner);
        // The folder's listing before OK, compared with the listing after it.
        std::vector<std::string> vorher;
        for (const auto& eintrag : std::filesystem::directory_iterator(ordner))
            vorher.push_back(eintrag.path().filename().string());
        testing_support::messages().reset();
        CDlgDatOrdner dialog(CKVXString(std::u16string_view(folderText(ordner))), CKVXString(u"/Muldrex/"),
                             5523, nullptr);
        const ModalAnswer answer([&](UiDriver& modal) { modal.click(ui::kIdOk); });
        EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
        EXPECT_TRUE(testing_support::messages().records().empty());
        std::vector<std::string> danach;
        for (const auto& eintrag : std::filesystem::directory_iterator(ordner))
            danach.push_back(eintrag.path().filename().string());
        // No file name is empty, so when the entry stays, erasing "" removes nothing; otherwise
        // the entry is expected to be gone. For "an empty file the test left", {name} becomes {},
        // and the listing after OK must be empty too.
        std::erase(vorher, row.bleibt ? std::string() : row.datei);
        // directory_iterator gives no fixed order, so both lists are sorted before they are
        // compared.
        std::sort(vorher.begin(), vorher.end());
        std::sort(danach.begin(), danach.end());
        EXPECT_EQ(danach, vorher) << "the test leaves its own file behind, or removes another";
    }
}

// GrundText maps an errno value to a text id; several reasons share one id, and any code not
// listed falls to the last one.
TEST(CDlgDatOrdner, EachReasonOfTheSystemHasItsText)
{
    const struct
    {
        const char* name;
        int fehler;
        unsigned int textId;
    } rows[] = {
        {"no permission", EACCES, 5555},
        {"not permitted", EPERM, 5555},
        {"read-only file system", EROFS, 7510},
        {"a file in the path", ENOTDIR, 7511},
        {"a file of the folder's name", EEXIST, 7511},
        {"disk full", ENOSPC, 7512},
        {"quota used up", EDQUOT, 7512},
        {"anything else", EIO, 7513},
    };
    const testing_support::ShippedTexts texts;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CDlgDatOrdner::GrundText(row.fehler), row.textId);
        // Each id must have a non-empty text in the shipped text table.
        EXPECT_FALSE(CKVXString(row.textId, nullptr).m_str.empty()) << "the text table has the text";
    }
}

TEST(CDlgDatOrdner, AFolderThatCannotBeMadeTellsWhyAndKeepsTheDialogOpen)
{
    const testing_support::ShippedTexts texts;
    const testing_support::TempDir temp;
    // A regular file that is used both as the folder itself and as a part of its path.
    temp.write("datei", "x");
    std::filesystem::create_directories(temp.path() / "gesperrt");
    // Read and exec only, so a folder cannot be made inside it.
    std::filesystem::permissions(temp.path() / "gesperrt",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Permissions do not bind the superuser: that row needs an ordinary user.
    const bool superuser = ::geteuid() == 0;
    const struct
    {
        const char* name;
        std::filesystem::path folder;
        unsigned int textId;
        bool needsOrdinaryUser;
    } rows[] = {
        {"a file where the folder should be", temp.path() / "datei", 7511, false},
        {"a file in the folder's path", temp.path() / "datei" / "Muldrex", 7511, false},
        {"a folder without write permission", temp.path() / "gesperrt" / "Muldrex", 5555, true},
    };
    // The folder that Browse picks after the failures; it already exists, so the last OK accepts
    // it.
    std::filesystem::create_directories(temp.path() / "gut");
    for (const auto& row : rows) {
        if (row.needsOrdinaryUser && superuser)
            continue;
        SCOPED_TRACE(row.name);
        CDlgDatOrdner dialog(CKVXString(std::u16string_view(folderText(row.folder))),
                             CKVXString(u"/Muldrex/"), 5523, nullptr);
        testing_support::messages().reset();
        // Two OK answers, one for each message that a failing OK click shows.
        testing_support::messages().answer(platform::msg::AnswerOk, 2);
        testing_support::messages().answerFolder(folderText(temp.path() / "gut"));
        const ModalAnswer answer([&](UiDriver& modal) {
            // Each OK on the bad folder shows the reason and keeps the dialog open; only after
            // Browse to "gut" does OK end it.
            modal.click(ui::kIdOk);
            modal.click(ui::kIdOk);
            EXPECT_TRUE(modal.window()->isVisible()) << "every OK shows the message and stays";
            modal.click(vorlage254::Durchsuchen);
            modal.click(ui::kIdOk);
        });
        EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
        const auto& records = testing_support::messages().records();
        // Exactly two messages: the OK on "gut" shows none.
        ASSERT_EQ(records.size(), 2u);
        for (const auto& record : records) {
            EXPECT_EQ(record.textId, row.textId);
            // The reason, then the folder it is about.
            EXPECT_EQ(record.text, CKVXString(row.textId, nullptr).m_str + u"\n" + folderText(row.folder));
            EXPECT_EQ(record.caption, u"Muldrex");
            // Only the icon bits are compared; the other style bits are not checked.
            EXPECT_EQ(record.style & platform::msg::IconMask, platform::msg::IconInformation);
        }
        EXPECT_EQ(dialog.m_strOrdner.m_str, folderText(temp.path() / "gut"));
    }
    // Gives the folder its owner permissions back before the temporary folder is cleaned up.
    std::filesystem::permissions(temp.path() / "gesperrt", std::filesystem::perms::owner_all);
}

// Each way of closing the dialog rejects it without a message, and the missing folder is not made,
// unlike after OK.
TEST(CDlgDatOrdner, CancelEscAndTheCloseCommandEndItWithoutAFolder)
{
    const testing_support::ShippedTexts texts;
    const testing_support::TempDir temp;
    const std::filesystem::path ordner = temp.path() / "Muldrex";
    const struct
    {
        const char* name;
        std::function<void(UiDriver&)> action;
    } rows[] = {
        {"the cancel button", [](UiDriver& modal) { modal.click(ui::kIdCancel); }},
        {"Esc", [](UiDriver& modal) { modal.press(0, Qt::Key_Escape); }},
        {"the window's close", [](UiDriver& modal) { modal.window()->close(); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testing_support::messages().reset();
        CDlgDatOrdner dialog(CKVXString(std::u16string_view(folderText(ordner))), CKVXString(u"/Muldrex/"),
                             5523, nullptr);
        const ModalAnswer answer([&](UiDriver& modal) {
            EXPECT_EQ(modal.text(ui::kIdCancel), QStringLiteral("Anuluj"));
            row.action(modal);
        });
        EXPECT_EQ(dialog.DoModal(), QDialog::Rejected);
        EXPECT_TRUE(testing_support::messages().records().empty());
        EXPECT_FALSE(std::filesystem::exists(ordner)) << "nothing is made";
    }
}

// Both the Help button and F1 open the topic "dlgdatordner", once each and in that order.
TEST(CDlgDatOrdner, HelpOpensItsTopic)
{
    const testing_support::ShippedTexts texts;
    const testing_support::TempDir temp;
    CDlgDatOrdner dialog(CKVXString(std::u16string_view(folderText(temp.path()))), CKVXString(u"/Muldrex/"),
                         5523, nullptr);
    std::vector<std::u16string> topics;
    // Records each topic asked for instead of opening help.
    const testing_support::RecordingHelp help([&](std::u16string_view topic) { topics.emplace_back(topic); });
    const ModalAnswer answer([&](UiDriver& modal) {
        modal.click(ui::kIdHelp);
        modal.press(0, Qt::Key_F1);
        modal.click(ui::kIdOk);
    });
    dialog.DoModal();
    EXPECT_EQ(topics, (std::vector<std::u16string>{u"dlgdatordner", u"dlgdatordner"}));
}

} // namespace
} // namespace DlgDatOrdner_test
