// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The control entries of the tests' fake plug-in, besides the three entry
// points that a calculation plug-in exports (ordinals 1 to 3). A test binds
// them from the same file that the wrapper loaded (the system hands out the one
// loaded copy), tells the fake what to answer and reads what it was sent.
extern "C" {
// The answer to a function code: the result and the out text. A code without
// an answer returns 1 with an empty out text.
typedef void (*FakeAntwortSetzen)(unsigned long code, int ergebnis, const char16_t* out);
// How often a code was called, and its last in text.
typedef int (*FakeEingabeLesen)(unsigned long code, std::u16string* in);
// The result of the value setter (1 unless set).
typedef void (*FakeSetzerErgebnis)(int ergebnis);
// How often the value setter was called, and its last in text, id, value text and flag.
typedef int (*FakeGesetztLesen)(std::u16string* in, unsigned int* id, std::u16string* wert, int* flag);
// Forgets every answer and every recorded call.
typedef void (*FakeZuruecksetzen)();
}

inline constexpr unsigned int kFakeAntwortOrdinal = 90;
inline constexpr unsigned int kFakeEingabeOrdinal = 91;
inline constexpr unsigned int kFakeSetzerOrdinal = 92;
inline constexpr unsigned int kFakeGesetztOrdinal = 93;
inline constexpr unsigned int kFakeZuruecksetzenOrdinal = 94;
