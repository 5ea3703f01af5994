// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/message_service.h"

#include <deque>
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

    // Queues the answer for the next message.
    void answer(int button, int times = 1);
    // Answers every message with its default button until the end of the test.
    void answerAllWithDefault() { m_answerAll = true; }

    const std::vector<Record>& records() const { return m_records; }
    // Starts a new test: forgets the records, the script and the answer-all mode.
    void reset();
    bool hasUnusedAnswers() const { return !m_answers.empty(); }

private:
    std::vector<Record> m_records;
    std::deque<int> m_answers;
    bool m_answerAll = false;
};

// The service that the test main installs for every test.
ScriptedMessageService& messages();

} // namespace testing_support
