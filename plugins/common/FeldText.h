// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/FeldTrenner.h"
#include "shared/values/KVXString.h"

#include <string_view>

// The text of every call between the program and a calculation plug-in: a
// sequence of fields, each followed by the separator "§#§" (the last one too).
// Numbers travel as decimal text with "." whatever the locale; names travel as
// they are. Both sides of the protocol cut and build their texts with these
// functions; each side turns a missing field into its own message.
namespace feldtext {

// A field that a call needs is missing, or holds a number that its type cannot
// hold. n counts from 1; rest is what the cuts left of the text: after the
// last separator found for a missing field, from field n on for a field that
// is there but unreadable.
struct CFeldFehlt
{
    long n = 0;
    CKVXString rest;
};

// Field n (from 1). Throws CFeldFehlt when the text has fewer than n
// separators, and for n below 1.
CKVXString Feld(const CKVXString& text, long n);

// Field n read as a number, as the C library reads one: white space skipped,
// the longest decimal prefix taken ("12abc" is 12), 0 when there are no digits.
// No hexadecimal, no "nan" or "inf". A number out of the type's range (a minus
// before an unsigned, more than 32 bits, a float beyond its range) throws
// CFeldFehlt for n instead of wrapping round or becoming infinite.
float FeldFloat(const CKVXString& text, long n);
unsigned long FeldULong(const CKVXString& text, long n);
long FeldLong(const CKVXString& text, long n);

// Field n that holds one number and nothing else (white space around it
// aside), as the plug-ins read the numbers the program sends: an empty field,
// a word, text after the number or a number out of range (above max for the
// unsigned reader) throws CFeldFehlt for n, never a value read as 0.
float FeldNurFloat(const CKVXString& text, long n);
unsigned long FeldNurULong(const CKVXString& text, long n, unsigned long max = 4294967295ul);
long FeldNurLong(const CKVXString& text, long n);
// The same test of a field already cut off.
bool IstNurULong(const CKVXString& feld, unsigned long max, unsigned long& wert);

// The same conversions of a field already cut off; false when out of range.
bool AlsFloat(const CKVXString& feld, float& wert);
bool AlsULong(const CKVXString& feld, unsigned long& wert);

// Cuts the first field off text into feld. False when text holds no
// separator; then nothing changes.
bool SchneideFeld(CKVXString& text, CKVXString& feld, std::u16string_view trenner = kTrenner);

// Appends a field and its separator.
void Anhaengen(CKVXString& text, std::u16string_view feld);
// Appends a number formatted with a printf format ("%.1f", "%lu", "%i").
void AnhaengenFloat(CKVXString& text, float wert, const CKVXString& format);
void AnhaengenULong(CKVXString& text, unsigned long wert);
void AnhaengenInt(CKVXString& text, int wert);

} // namespace feldtext
