// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// The tests' fake report plug-in exports the control entries of the fake
// calculation plug-in (FakePlugin.h: answers by function code, what each code
// was sent; ordinals 90, 91 and 94) besides its four entry points, and these
// of its own.
extern "C" {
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
}

inline constexpr unsigned int kFakeReportErgebnisseOrdinal = 95;
inline constexpr unsigned int kFakeReportGesendetOrdinal = 96;
inline constexpr unsigned int kFakeReportTypenOrdinal = 97;
