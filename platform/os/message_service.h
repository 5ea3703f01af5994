// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {

class Window;

// Message styles and answers. The numbers are those of the Windows message box,
// because styles travel through the system as plain numbers (an error report is
// style 48: an OK button with the exclamation icon) and answers are compared
// against the button numbers.
namespace msg {
inline constexpr unsigned int ButtonsOk = 0x0;
inline constexpr unsigned int ButtonsOkCancel = 0x1;
inline constexpr unsigned int ButtonsAbortRetryIgnore = 0x2;
inline constexpr unsigned int ButtonsYesNoCancel = 0x3;
inline constexpr unsigned int ButtonsYesNo = 0x4;
inline constexpr unsigned int ButtonsRetryCancel = 0x5;
inline constexpr unsigned int ButtonsMask = 0xF;
inline constexpr unsigned int IconError = 0x10;
inline constexpr unsigned int IconQuestion = 0x20;
inline constexpr unsigned int IconExclamation = 0x30;
inline constexpr unsigned int IconInformation = 0x40;
inline constexpr unsigned int IconMask = 0xF0;
inline constexpr unsigned int DefaultSecond = 0x100;
inline constexpr unsigned int DefaultThird = 0x200;
inline constexpr unsigned int DefaultMask = 0xF00;
inline constexpr unsigned int SystemModal = 0x1000;
inline constexpr unsigned int Topmost = 0x40000;

inline constexpr int AnswerOk = 1;
inline constexpr int AnswerCancel = 2;
inline constexpr int AnswerAbort = 3;
inline constexpr int AnswerRetry = 4;
inline constexpr int AnswerIgnore = 5;
inline constexpr int AnswerYes = 6;
inline constexpr int AnswerNo = 7;

// The answer of the style's default button (the first unless a default flag says otherwise).
MULDREXGLOB_API int defaultAnswer(unsigned int style);
} // namespace msg

struct Message
{
    std::u16string text;
    std::u16string caption;
    unsigned int style = 0;
    Window* parent = nullptr;
    // Where the text came from: its text id (0 for a ready text) and, for an
    // error report, the "Class::Method" context of the failing function.
    unsigned int textId = 0;
    std::u16string location;
};

// A request for a new name: the prompt shown and the kind of component named.
struct NamePrompt
{
    std::u16string prompt;
    unsigned int kind = 0;
    // The longest name the field takes.
    unsigned int maxLength = 40;
};

// What code below the user interface asks of the user: messages and questions,
// a new name, a folder, and a path shortened to fit a window. The program
// installs the windowed service at start-up; tests install a scripted one;
// without either, messages go to the console and every request is cancelled.
class MULDREXGLOB_API MessageService
{
public:
    virtual ~MessageService();
    virtual int show(const Message& message) = 0;
    // The entered name, or nothing when the user cancels.
    virtual std::optional<std::u16string> askName(const NamePrompt& request);
    // The chosen folder, or nothing when the user cancels.
    virtual std::optional<std::u16string> chooseFolder(Window* parent, const std::u16string& startFolder,
                                                       const std::u16string& title);
    // The chosen existing file, or nothing when the user cancels. filter as
    // Qt's file dialogs take it: "Raporty (*.htm *.html);;Wszystkie pliki (*)".
    virtual std::optional<std::u16string> chooseFileToOpen(Window* parent, const std::u16string& startFolder,
                                                           const std::u16string& title,
                                                           const std::u16string& filter);
    // The file to write, or nothing when the user cancels. The chooser opens
    // in startFolder with proposedName (may be empty) filled in, asks before
    // it answers a file that exists already (and lets the user choose again
    // when it is not to be replaced), and adds defaultSuffix ("htm", no dot)
    // to a name typed without one.
    virtual std::optional<std::u16string> chooseFileToSave(Window* parent, const std::u16string& startFolder,
                                                           const std::u16string& proposedName,
                                                           const std::u16string& title,
                                                           const std::u16string& filter,
                                                           const std::u16string& defaultSuffix);
    // The path shortened (with "...") to fit the window's width; unchanged
    // where nothing can be measured.
    virtual std::u16string compactPath(const std::u16string& path, Window* window);
};

// Writes each message to standard error and answers with the default button.
class MULDREXGLOB_API ConsoleMessageService : public MessageService
{
public:
    int show(const Message& message) override;
};

// The installed service (see ScopedMessageService in hooks.h), or the console.
MULDREXGLOB_API MessageService& messageService();

// For as long as it stands in for the installed service, a message that only
// tells (an OK button alone) waits, in its order, and everything else (a
// question, a request) goes to that service at once. For what the user must
// not read before it is settled: a report refused while its earlier files are
// not yet back. release() stands down and shows what waits; drop() stands
// down and forgets it; going shows it.
class MULDREXGLOB_API HeldMessages : public MessageService
{
public:
    HeldMessages();
    ~HeldMessages() override;
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;

    int show(const Message& message) override;
    std::optional<std::u16string> askName(const NamePrompt& request) override;
    std::optional<std::u16string> chooseFolder(Window* parent, const std::u16string& startFolder,
                                               const std::u16string& title) override;
    std::optional<std::u16string> chooseFileToOpen(Window* parent, const std::u16string& startFolder,
                                                   const std::u16string& title,
                                                   const std::u16string& filter) override;
    std::optional<std::u16string> chooseFileToSave(Window* parent, const std::u16string& startFolder,
                                                   const std::u16string& proposedName,
                                                   const std::u16string& title, const std::u16string& filter,
                                                   const std::u16string& defaultSuffix) override;
    std::u16string compactPath(const std::u16string& path, Window* window) override;

    void release();
    void drop();

private:
    MessageService& previous();
    void standDown();

    MessageService* m_previous = nullptr;
    bool m_standing = false;
    std::vector<Message> m_held;
};

} // namespace platform
