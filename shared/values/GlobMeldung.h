// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"
#include "shared/values/KVXString.h"

#include <cstdint>

namespace platform {
class Window;
}

// Message boxes and error reports of the shared library, and its small
// routines for versions and names.
//
// Every message goes out with the program-name caption when a caption id is
// used; a message without a parent window is made system-modal and topmost so
// that reports raised without any window are seen.

// The program name (text 4221), the caption of the program's message boxes.
inline constexpr unsigned int kProgrammName = 4221;

MULDREXGLOB_API int ZeigeMeldung(const CKVXString& text, const CKVXString& caption, unsigned int style,
                                 platform::Window* parent);
// A caption id whose text is empty shows "MsgCaptionID: <id>".
MULDREXGLOB_API int ZeigeMeldung(const CKVXString& text, unsigned int captionId, unsigned int style,
                                 platform::Window* parent);
// A text id whose text is empty shows "MsgTextID: <id>".
MULDREXGLOB_API int ZeigeMeldung(unsigned int textId, unsigned int captionId, unsigned int style,
                                 platform::Window* parent);
// A text id whose text is empty shows "unbek. MsgTextID: <id>".
MULDREXGLOB_API int ZeigeMeldung(unsigned int textId, const CKVXString& caption, unsigned int style,
                                 platform::Window* parent);

// The base with the message's origin recorded for the message service: the
// text id it came from (0 for a ready text) and the "Class::Method" context of
// an error report. The program's own message functions show through it.
MULDREXGLOB_API int ZeigeMeldung(const CKVXString& text, const CKVXString& caption, unsigned int style,
                                 platform::Window* parent, unsigned int textId, const char16_t* location);

// The error report: the text of the id, and below it the "Class::Method"
// context in parentheses; id 0 shows the context alone, or the text of an
// unexpected error (UnerwarteterFehlerText).
MULDREXGLOB_API void FehlerMeldung(unsigned int textId, const char16_t* context);
// The text of an error without a text of its own (text 7567); the same words
// when the text table does not hold that text.
MULDREXGLOB_API CKVXString UnerwarteterFehlerText();
// The context is the text of the second id (none for 0).
MULDREXGLOB_API void FehlerMeldung2(unsigned int textId, unsigned int secondTextId);
// The report, then the user exception.
[[noreturn]] MULDREXGLOB_API void ThrowFehlerMeldung(unsigned int textId, const char16_t* context);
[[noreturn]] MULDREXGLOB_API void ThrowFehlerMeldung2(unsigned int textId, unsigned int secondTextId);

// The file version of a deliverable; all four 0 for a file without a version block.
MULDREXGLOB_API void LeseDateiVersion(const CKVXString& fileName, std::uint16_t& major, std::uint16_t& minor,
                                      std::uint16_t& build, std::uint16_t& revision);
// "a.b.c.d" of a version number major * 10000 + minor * 1000 + build * 10 + revision.
MULDREXGLOB_API CKVXString getVersionString(unsigned long version);
// True when the name holds the library marker (text 3621), without regard to case.
MULDREXGLOB_API bool HatBiboKennung(const CKVXString& name);
// A record name as the windows show it: the "_" that joins a library record's
// name and its marker ("Glikol etylenowy_(bib)") is shown as a blank
// ("Glikol etylenowy (bib)"), as the names that the library joins with a
// blank read. Every other name stays as it is. Only for showing: the data
// files and every look-up keep the name itself.
MULDREXGLOB_API CKVXString BiboAnzeigeName(const CKVXString& name);
MULDREXGLOB_API bool IstDateiVorhanden(const CKVXString& fileName);
// The value of the first decimal digit of the text; -1 when there is none.
MULDREXGLOB_API int ErsteZiffer(const CKVXString& text);
// The postcode of a place name: from its first digit up to the first blank or
// underscore after it. False, and an empty result, without a digit.
MULDREXGLOB_API bool TrennePLZ(const CKVXString& placeName, CKVXString& postcode);
