// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/message_service.h"

#include "platform/os/hooks.h"
#include "platform/os/text.h"

#include <cstdio>
#include <utility>

namespace platform {

int msg::defaultAnswer(unsigned int style)
{
    // Rows are indexed by button code 0 to 5 and columns by default position. Where a row has
    // fewer than three buttons, its spare columns repeat one of them.
    static constexpr int kButtons[][3] = {
        {AnswerOk, AnswerOk, AnswerOk},           {AnswerOk, AnswerCancel, AnswerCancel},
        {AnswerAbort, AnswerRetry, AnswerIgnore}, {AnswerYes, AnswerNo, AnswerCancel},
        {AnswerYes, AnswerNo, AnswerNo},          {AnswerRetry, AnswerCancel, AnswerCancel},
    };
    const unsigned buttons = style & ButtonsMask;
    // Button codes above 5 have no row and answer OK.
    if (buttons > 5)
        return AnswerOk;
    // The default field becomes 0, 1 or 2. For example, style 0x104 (yes/no with DefaultSecond)
    // gives kButtons[4][1], AnswerNo. A field value above 2, such as 0x300, falls back to the
    // first button.
    const unsigned index = (style & DefaultMask) >> 8;
    return kButtons[buttons][index > 2 ? 0 : index];
}

MessageService::~MessageService() = default;

// The base requests answer nothing, as if the user cancelled, so the console service cancels each
// request.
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
    // Writes the message to standard error without waiting for anyone, then answers as if the
    // default button had been pressed.
    std::fprintf(stderr, "[%s] %s\n", toUtf8(message.caption).c_str(), toUtf8(message.text).c_str());
    return msg::defaultAnswer(message.style);
}

namespace {
// This is the fallback that messageService and HeldMessages::previous use when no service is
// installed.
ConsoleMessageService g_console;
Hook<MessageService> g_service{"message service"};
} // namespace

MessageService& messageService()
{
    MessageService* s = g_service.get();
    return s ? *s : g_console;
}

ScopedMessageService::ScopedMessageService(MessageService* service) : ScopedHook(g_service, service) {}

// Installs itself at once and remembers what it replaced; m_standing records that the hook still
// has to be given back.
HeldMessages::HeldMessages() : m_previous(g_service.exchange(this)), m_standing(true) {}

HeldMessages::~HeldMessages()
{
    release();
}

MessageService& HeldMessages::previous()
{
    // A null previous service means messages were going to the console.
    return m_previous ? *m_previous : g_console;
}

void HeldMessages::standDown()
{
    // The flag makes the hook go back only once, even when release or drop is followed by the
    // destructor's release.
    if (!m_standing)
        return;
    m_standing = false;
    g_service.exchange(m_previous);
}

int HeldMessages::show(const Message& message)
{
    // Only an OK-only message waits. Style 48 (OK with exclamation) is held, while a yes/no
    // question goes through at once, because its answer matters to the caller.
    if ((message.style & msg::ButtonsMask) != msg::ButtonsOk)
        return previous().show(message);
    // The caller gets OK straight away, before anyone has read the text.
    m_held.push_back(message);
    return msg::AnswerOk;
}

std::optional<std::u16string> HeldMessages::askName(const NamePrompt& request)
{
    return previous().askName(request);
}

std::optional<std::u16string> HeldMessages::chooseFolder(Window* parent, const std::u16string& startFolder,
                                                         const std::u16string& title)
{
    return previous().chooseFolder(parent, startFolder, title);
}

std::optional<std::u16string> HeldMessages::chooseFileToOpen(Window* parent,
                                                             const std::u16string& startFolder,
                                                             const std::u16string& title,
                                                             const std::u16string& filter)
{
    return previous().chooseFileToOpen(parent, startFolder, title, filter);
}

std::optional<std::u16string>
HeldMessages::chooseFileToSave(Window* parent, const std::u16string& startFolder,
                               const std::u16string& proposedName, const std::u16string& title,
                               const std::u16string& filter, const std::u16string& defaultSuffix)
{
    return previous().chooseFileToSave(parent, startFolder, proposedName, title, filter, defaultSuffix);
}

std::u16string HeldMessages::compactPath(const std::u16string& path, Window* window)
{
    return previous().compactPath(path, window);
}

void HeldMessages::release()
{
    // Standing down first means that a message raised while the held ones are shown reaches the
    // restored service, not this queue.
    standDown();
    // The loop runs over a local vector, so m_held is left empty and is not touched while the
    // messages are shown.
    std::vector<Message> held = std::move(m_held);
    m_held.clear();
    for (const Message& message : held)
        previous().show(message);
}

void HeldMessages::drop()
{
    standDown();
    // The destructor's later release then finds nothing to show.
    m_held.clear();
}

} // namespace platform
