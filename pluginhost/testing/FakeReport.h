// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// The control entries of the tests' fake report plug-in, besides its four
// entry points. A test binds them from the same file that the wrapper loaded
// (the system hands out the one loaded copy), tells the fake what to answer
// and reads what it was sent.
extern "C" {
// The answer to a function code: the result and the out text. A code without
// an answer returns 1 with an empty out text.
typedef void (*FakeReportAntwortSetzen)(unsigned long code, int ergebnis, const char16_t* out);
// How often a code was called, and its last in text.
typedef int (*FakeReportEingabeLesen)(unsigned long code, std::u16string* in);
// Forgets every answer, setting and recorded call.
typedef void (*FakeReportZuruecksetzen)();
// One value that the setter or the answer entry received: its id, the type
// tag of the variant and its text form (the string, or the number as text).
struct FakeReportWert
{
    unsigned int id = 0;
    int typ = 0;
    std::u16string text;
};
// The results of the getter (ordinal 2), setter (3) and answer entry (4); 1
// unless set. The setter keeps what it was given for the getter unless it
// refuses.
typedef void (*FakeReportErgebnisse)(int getter, int setter, int antwort);
// What the setter and the answer entry were sent, in the order of the calls.
typedef void (*FakeReportGesendet)(std::vector<FakeReportWert>* gesetzt,
                                   std::vector<FakeReportWert>* antworten);
// The type tags of the last dispatcher call's in and out variants and of the
// variant that the getter was handed, as the plug-in found them.
typedef void (*FakeReportTypen)(int* ein, int* aus, int* getter);
// Makes the start of a run (function 159) start a worker thread that posts
// the report message to the main window the init call named: a request for
// each of the ids (lParam 0), then the end with the status (wParam 0), as
// the real plug-in does.
typedef void (*FakeReportPostenSetzen)(const unsigned int* ids, int anzahl, unsigned int status);
}

inline constexpr unsigned int kFakeReportAntwortOrdinal = 90;
inline constexpr unsigned int kFakeReportEingabeOrdinal = 91;
inline constexpr unsigned int kFakeReportZuruecksetzenOrdinal = 94;
inline constexpr unsigned int kFakeReportErgebnisseOrdinal = 95;
inline constexpr unsigned int kFakeReportGesendetOrdinal = 96;
inline constexpr unsigned int kFakeReportTypenOrdinal = 97;
inline constexpr unsigned int kFakeReportPostenOrdinal = 98;
