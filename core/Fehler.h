// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

namespace platform {
class Window;
}

// The program's way to report failures and show messages. A failure is raised
// with a text id and the "Class::Method" context of the failing function: the
// message shows with the program-name caption and an exclamation icon, then the
// user exception unwinds to the command handler, which catches it silently.

// Raise: show the error, then throw the user exception. Text id 0 shows
// "Exception"; a caption id of 0 means the program name (4221).
[[noreturn]] void ThrowFehler(unsigned int textId, const char16_t* context, unsigned int captionId = 0);
// The context is the text of the second id (none for 0).
[[noreturn]] void ThrowFehler2(unsigned int textId, unsigned int secondTextId, unsigned int captionId = 0);
[[noreturn]] void ThrowFehlerText(const CKVXString& text, const char16_t* context,
                                  unsigned int captionId = 0);

// The same messages without the exception, for catch blocks that go on.
void ZeigeFehler(unsigned int textId, const char16_t* context, unsigned int captionId = 0);
void ZeigeFehler2(unsigned int textId, unsigned int secondTextId, unsigned int captionId = 0);
void ZeigeFehlerText(const CKVXString& text, const char16_t* context, unsigned int captionId = 0);

// Message boxes; a null parent means the main window (none while there is none).
int MsgBoxTextID(unsigned int textId, unsigned int captionId, unsigned int style,
                 platform::Window* parent = nullptr);
int MsgBoxCaptionID(const CKVXString& text, unsigned int captionId, unsigned int style,
                    platform::Window* parent = nullptr);
int MsgBoxText(const CKVXString& text, const CKVXString& caption, unsigned int style,
               platform::Window* parent = nullptr);
int MsgBoxTextIDCaption(unsigned int textId, const CKVXString& caption, unsigned int style,
                        platform::Window* parent = nullptr);

// The main window, or null while none exists. The user interface installs it
// with CSetzeHauptfenster (core/KernHooks.h).
platform::Window* GetAppMainWnd();
