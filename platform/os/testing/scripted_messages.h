// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/message_service.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// Records every message and answers from a script. A message that nobody
// scripted fails the running test, so an unexpected message box never goes
// unnoticed; answers still left at the end of a test fail it too.
class ScriptedMessageService : public platform::MessageService
{
public:
    struct Record
    {
        unsigned int textId = 0;
        std::u16string location;
        std::u16string text;
        std::u16string caption;
        unsigned int style = 0;
        bool hasParent = false;
    };

    int show(const platform::Message& message) override;
    std::optional<std::u16string> askName(const platform::NamePrompt& request) override;
    std::optional<std::u16string> chooseFolder(platform::Window* parent, const std::u16string& startFolder,
                                               const std::u16string& title) override;
    std::optional<std::u16string> chooseFileToOpen(platform::Window* parent,
                                                   const std::u16string& startFolder,
                                                   const std::u16string& title,
                                                   const std::u16string& filter) override;
    std::optional<std::u16string> chooseFileToSave(platform::Window* parent,
                                                   const std::u16string& startFolder,
                                                   const std::u16string& proposedName,
                                                   const std::u16string& title, const std::u16string& filter,
                                                   const std::u16string& defaultSuffix) override;

    // Queues the answer to the next name or folder request (nothing: cancel).
    void answerName(std::optional<std::u16string> name) { m_names.push_back(std::move(name)); }
    void answerFolder(std::optional<std::u16string> folder) { m_folders.push_back(std::move(folder)); }
    // Queues the answer to the next file choice (nothing: cancel).
    void answerFile(std::optional<std::u16string> file) { m_files.push_back(std::move(file)); }
    // Queues the answer to the next choice of a file to write (nothing:
    // cancel). Unscripted, the answer-all mode takes the proposed name (as
    // the dialog's default button does), or cancels without one.
    void answerSaveFile(std::optional<std::u16string> file) { m_saveFiles.push_back(std::move(file)); }
    // What each file choice so far was asked with.
    struct FileRequest
    {
        std::u16string startFolder;
        std::u16string title;
        std::u16string filter;
        // Set for a file to write, with its proposed name and the suffix
        // added to a bare name.
        bool save = false;
        std::u16string proposedName;
        std::u16string defaultSuffix;
    };
    const std::vector<FileRequest>& fileRequests() const { return m_fileRequests; }
    // The prompts of the name requests so far.
    const std::vector<platform::NamePrompt>& namePrompts() const { return m_namePrompts; }

    // Queues the answer for the next message.
    void answer(int button, int times = 1);
    // Answers every message with its default button until the end of the test.
    void answerAllWithDefault() { m_answerAll = true; }
    // Runs the callback on each message while it shows, before it is
    // answered: what the user could see meanwhile.
    void whileShown(std::function<void(const Record&)> callback) { m_whileShown = std::move(callback); }

    const std::vector<Record>& records() const { return m_records; }
    // Starts a new test: forgets the records, the script and the answer-all mode.
    void reset();
    bool hasUnusedAnswers() const
    {
        return !m_answers.empty() || !m_names.empty() || !m_folders.empty() || !m_files.empty() ||
               !m_saveFiles.empty();
    }

private:
    std::vector<Record> m_records;
    std::deque<int> m_answers;
    std::deque<std::optional<std::u16string>> m_names;
    std::deque<std::optional<std::u16string>> m_folders;
    std::deque<std::optional<std::u16string>> m_files;
    std::deque<std::optional<std::u16string>> m_saveFiles;
    std::vector<FileRequest> m_fileRequests;
    std::vector<platform::NamePrompt> m_namePrompts;
    bool m_answerAll = false;
    std::function<void(const Record&)> m_whileShown;
};

// The service that the test main installs for every test.
ScriptedMessageService& messages();

// The text ids of the messages that service recorded so far, in the order
// they came (0 for one shown as a text without its id).
std::vector<unsigned int> meldungsIds();
// The texts of those messages, in the same order.
std::vector<std::u16string> meldungen();

} // namespace testing_support
