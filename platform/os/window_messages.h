// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Named ("registered") messages and the posting of messages to a window's
// queue, from any thread. A window is named by a handle number, which is what
// the program hands to a plug-in as a plain "%lu" field; the plug-in posts to
// it from its worker thread and the window answers on the user-interface
// thread. This layer knows no windows: the user interface attaches a receiver
// to a handle, and the receiver hands each message over to its own thread.

#include "platform/os/export.h"

#include <cstdint>
#include <string_view>

namespace platform {

// The number of a window as other code and the plug-ins hold it; 0 names none.
using WindowHandle = unsigned long;
// The two parameters of a message, as wide as a pointer: the first unsigned,
// the second signed.
using MessageWParam = std::uintptr_t;
using MessageLParam = std::intptr_t;

// Registered messages take the numbers from 0xC000 to 0xFFFF, as the Windows
// programs that share them with us expect; the numbers below are the system's
// own messages and those a program defines for itself.
inline constexpr unsigned int kFirstRegisteredMessage = 0xC000;
inline constexpr unsigned int kLastRegisteredMessage = 0xFFFF;

// The message number of a name, the same for the same name (compared exactly)
// everywhere in the process: the first registration of a name takes the next
// free number. 0 for an empty name, or when every number is taken.
MULDREXGLOB_API unsigned int registerWindowMessage(std::u16string_view name);

// What a window does with a message posted to its handle. receive runs on the
// posting thread while the registry is locked: it only queues the message for
// the window's own thread and returns (it must not post, attach or detach).
class MULDREXGLOB_API MessageReceiver
{
public:
    virtual ~MessageReceiver();
    virtual void receive(unsigned int message, MessageWParam wParam, MessageLParam lParam) = 0;
};

// A new handle number, never 0 and never handed out before in this process,
// with no receiver yet: it can be handed out before its window exists.
MULDREXGLOB_API WindowHandle reserveWindowHandle();
// Makes the receiver (not owned) take the messages posted to the handle.
// False when the handle is not reserved (or was released) or already has a
// receiver.
MULDREXGLOB_API bool attachMessageReceiver(WindowHandle handle, MessageReceiver* receiver);
// Takes the receiver off the handle, which stays reserved without one. Once
// this returns, the receiver is called no more, whatever other threads post;
// nothing when another receiver (or none) is attached.
MULDREXGLOB_API void detachMessageReceiver(WindowHandle handle, MessageReceiver* receiver);
// Forgets the handle and its receiver for good, with the same promise as
// detaching; a later post to it fails.
MULDREXGLOB_API void releaseWindowHandle(WindowHandle handle);

// Posts the message to the window of the handle, from any thread. Messages
// posted by one thread reach the receiver in the order posted. False when the
// handle names no window (unknown, released, or without a receiver).
MULDREXGLOB_API bool postWindowMessage(WindowHandle handle, unsigned int message, MessageWParam wParam,
                                       MessageLParam lParam);

} // namespace platform
