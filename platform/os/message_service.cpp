// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/message_service.h"

#include "platform/os/hooks.h"
#include "platform/os/text.h"

#include <cstdio>

namespace platform {

int msg::defaultAnswer(unsigned int style)
{
    static constexpr int kButtons[][3] = {
        {AnswerOk, AnswerOk, AnswerOk},           {AnswerOk, AnswerCancel, AnswerCancel},
        {AnswerAbort, AnswerRetry, AnswerIgnore}, {AnswerYes, AnswerNo, AnswerCancel},
        {AnswerYes, AnswerNo, AnswerNo},          {AnswerRetry, AnswerCancel, AnswerCancel},
    };
    const unsigned buttons = style & ButtonsMask;
    if (buttons > 5)
        return AnswerOk;
    const unsigned index = (style & DefaultMask) >> 8;
    return kButtons[buttons][index > 2 ? 0 : index];
}

MessageService::~MessageService() = default;

std::optional<std::u16string> MessageService::askName(const NamePrompt&)
{
    return std::nullopt;
}

std::optional<std::u16string> MessageService::chooseFolder(Window*, const std::u16string&,
                                                           const std::u16string&)
{
    return std::nullopt;
}

std::optional<std::u16string> MessageService::chooseFileToOpen(Window*, const std::u16string&,
                                                               const std::u16string&, const std::u16string&)
{
    return std::nullopt;
}

std::optional<std::u16string> MessageService::chooseFileToSave(Window*, const std::u16string&,
                                                               const std::u16string&, const std::u16string&,
                                                               const std::u16string&, const std::u16string&)
{
    return std::nullopt;
}

std::u16string MessageService::compactPath(const std::u16string& path, Window*)
{
    return path;
}

int ConsoleMessageService::show(const Message& message)
{
    std::fprintf(stderr, "[%s] %s\n", toUtf8(message.caption).c_str(), toUtf8(message.text).c_str());
    return msg::defaultAnswer(message.style);
}

namespace {
ConsoleMessageService g_console;
Hook<MessageService> g_service{"message service"};
} // namespace

MessageService& messageService()
{
    MessageService* s = g_service.get();
    return s ? *s : g_console;
}

ScopedMessageService::ScopedMessageService(MessageService* service) : ScopedHook(g_service, service) {}

} // namespace platform
