// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/testing/scripted_messages.h"

#include "platform/os/text.h"

#include <gtest/gtest.h>

namespace testing_support {

// Every message is recorded before it is answered, so a test sees scripted and unscripted ones
// alike; queued answers go out first, in order, and once they run out the style's default answer
// comes back, with a test failure unless answer-all is set.
int ScriptedMessageService::show(const platform::Message& message)
{
    m_records.push_back({message.textId, message.location, message.text, message.caption, message.style,
                         message.parent != nullptr});
    // The callback runs after recording, so it can read this message's own record, and before any
    // answer is taken from the queue.
    if (m_whileShown)
        m_whileShown(m_records.back());
    if (!m_answers.empty()) {
        const int a = m_answers.front();
        m_answers.pop_front();
        return a;
    }
    if (!m_answerAll) {
        ADD_FAILURE() << "unscripted message (text id " << message.textId
                      << "): " << platform::toUtf8(message.text) << " [" << platform::toUtf8(message.location)
                      << "]";
    }
    return platform::msg::defaultAnswer(message.style);
}

// The prompt is kept even when no name is queued; an empty queue adds a failure and answers with
// nothing, whatever answer-all says.
std::optional<std::u16string> ScriptedMessageService::askName(const platform::NamePrompt& request)
{
    m_namePrompts.push_back(request);
    if (m_names.empty()) {
        ADD_FAILURE() << "unscripted name request: " << platform::toUtf8(request.prompt);
        return std::nullopt;
    }
    auto name = std::move(m_names.front());
    m_names.pop_front();
    return name;
}

// Unlike the file requests, folder requests leave no record, so a test can only count them through
// the queue it filled.
std::optional<std::u16string> ScriptedMessageService::chooseFolder(platform::Window*, const std::u16string&,
                                                                   const std::u16string& title)
{
    if (m_folders.empty()) {
        ADD_FAILURE() << "unscripted folder request: " << platform::toUtf8(title);
        return std::nullopt;
    }
    auto folder = std::move(m_folders.front());
    m_folders.pop_front();
    return folder;
}

std::optional<std::u16string> ScriptedMessageService::chooseFileToOpen(platform::Window*,
                                                                       const std::u16string& startFolder,
                                                                       const std::u16string& title,
                                                                       const std::u16string& filter)
{
    m_fileRequests.push_back({startFolder, title, filter, false, {}, {}});
    if (m_files.empty()) {
        ADD_FAILURE() << "unscripted file request: " << platform::toUtf8(title);
        return std::nullopt;
    }
    auto file = std::move(m_files.front());
    m_files.pop_front();
    return file;
}

// Answer-all covers only an empty save queue; without it, an unqueued request fails the test.
std::optional<std::u16string>
ScriptedMessageService::chooseFileToSave(platform::Window*, const std::u16string& startFolder,
                                         const std::u16string& proposedName, const std::u16string& title,
                                         const std::u16string& filter, const std::u16string& defaultSuffix)
{
    m_fileRequests.push_back({startFolder, title, filter, true, proposedName, defaultSuffix});
    if (m_saveFiles.empty()) {
        if (m_answerAll) {
            // An empty proposed name gives nothing, and no failure, because answer-all is set.
            if (proposedName.empty())
                return std::nullopt;
            // One slash joins folder and name: "/tmp/" or "/tmp" with "a.txt" both give
            // "/tmp/a.txt"; an empty folder gives "/a.txt".
            const bool trenner = !startFolder.empty() && startFolder.back() == u'/';
            return startFolder + (trenner ? u"" : u"/") + proposedName;
        }
        ADD_FAILURE() << "unscripted request for a file to write: " << platform::toUtf8(title);
        return std::nullopt;
    }
    auto file = std::move(m_saveFiles.front());
    m_saveFiles.pop_front();
    return file;
}

// A count of zero or less queues nothing.
void ScriptedMessageService::answer(int button, int times)
{
    for (int i = 0; i < times; ++i)
        m_answers.push_back(button);
}

// Clears every queue and record and turns off answer-all and the callback, so the one shared
// service starts each test with nothing scripted.
void ScriptedMessageService::reset()
{
    m_records.clear();
    m_answers.clear();
    m_names.clear();
    m_folders.clear();
    m_files.clear();
    m_saveFiles.clear();
    m_fileRequests.clear();
    m_namePrompts.clear();
    m_answerAll = false;
    m_whileShown = nullptr;
}

// A single instance for the whole run, made on first use; leftoverHooks compares the installed
// service's address with this one.
ScriptedMessageService& messages()
{
    static ScriptedMessageService service;
    return service;
}

// Ids in the order the messages were shown, scripted ones included.
std::vector<unsigned int> meldungsIds()
{
    std::vector<unsigned int> ids;
    for (const auto& record : messages().records())
        ids.push_back(record.textId);
    return ids;
}

std::vector<std::u16string> meldungen()
{
    std::vector<std::u16string> texte;
    for (const auto& record : messages().records())
        texte.push_back(record.text);
    return texte;
}

} // namespace testing_support
