// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"
#include "platform/os/format.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {
class Window;
}

// The one string type of every deliverable: UTF-16 text in m_str, which callers
// use directly, plus texts by text id, printf-style formatting and the scrambler
// of stored heat-pump performance rows.
class MULDREXGLOB_API CKVXString
{
public:
    CKVXString();
    CKVXString(const CKVXString& other);
    CKVXString(CKVXString&& other) noexcept;
    // A null text gives an empty string.
    CKVXString(char16_t* text);
    CKVXString(const char16_t* text);
    CKVXString(std::u16string_view text);
    // The text of the id; when that is empty and a fallback is given, the fallback.
    CKVXString(unsigned int textId, const char16_t* fallback);
    CKVXString(char16_t ch, int count);
    virtual ~CKVXString();

    // The text of the id from the text table, with the escapes backslash-n
    // turned into CR LF and backslash-t into TAB; true when it is not empty.
    bool LoadStringW(unsigned int textId);
    bool LoadStringW(unsigned int textId, const char16_t* fallback);
    // The entry of the current resource library's string table (not the text table).
    bool LoadStringMFC(unsigned int id);

    template <typename... Args> void Format(const char16_t* format, const Args&... args)
    {
        m_str = platform::format(format ? std::u16string_view(format) : std::u16string_view(),
                                 formatArg(args)...);
    }
    // The format is the text of the id; an empty format text gives an empty result.
    template <typename... Args> void Format(unsigned int formatTextId, const Args&... args)
    {
        CKVXString fmt;
        fmt.LoadStringW(formatTextId);
        m_str = platform::format(fmt.m_str, formatArg(args)...);
    }

    // Sets a control's text to the text of the id ("unknown" when that is empty),
    // with a blank on either side when pad is set. Nothing without a valid parent.
    static void setItemText(platform::Window* parent, unsigned int controlId, unsigned int textId, bool pad);
    static void setItemText(platform::Window* parent, unsigned int controlId, const char16_t* text, bool pad);

    CKVXString operator+(const CKVXString& other) const;
    const CKVXString& operator+=(const CKVXString& other);
    // Appends the text of the id, or nothing when that text is empty.
    const CKVXString& operator+=(unsigned int textId);
    const CKVXString& operator=(const CKVXString& other);
    const CKVXString& operator=(CKVXString&& other) noexcept;
    const CKVXString& operator=(const char16_t* text);
    // 8-bit text: UTF-8, or Windows-1250 when it is not valid UTF-8.
    const CKVXString& operator=(const char* text);
    // Exact, case-sensitive comparison of the texts.
    bool operator==(const CKVXString& other) const { return m_str == other.m_str; }

    // Reversible scrambling of stored performance rows; DeCode(EnCode(t)) == t
    // and the length never changes.
    static CKVXString EnCode(const CKVXString& text);
    static CKVXString DeCode(const CKVXString& text);

    std::u16string m_str;

private:
    template <typename T> static const T& formatArg(const T& v) { return v; }
    static std::u16string_view formatArg(const CKVXString& v) { return v.m_str; }
};

// An array of strings, stored as plain texts and handed out as CKVXString.
class MULDREXGLOB_API CKVXStringArray
{
public:
    CKVXStringArray();
    CKVXStringArray(const CKVXStringArray& other);
    CKVXStringArray& operator=(const CKVXStringArray& other);
    virtual ~CKVXStringArray();

    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetCount() const { return GetSize(); }
    int GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_items.empty(); }

    // The index lies in 0 to GetSize() - 1; the caller guarantees it.
    CKVXString GetAt(int index) const;
    void SetAt(int index, const CKVXString& text);
    // Grows the array as needed; the elements in between are empty.
    void SetAtGrow(int index, const CKVXString& text);
    // Returns the new element's index.
    int Add(const CKVXString& text);
    void InsertAt(int index, const CKVXString& text);
    void RemoveAt(int index, int count = 1);
    void RemoveAll();
    void Copy(const CKVXStringArray& other);

    // The stored texts, for iteration.
    const std::vector<std::u16string>& items() const { return m_items; }

private:
    std::vector<std::u16string> m_items;
};

// True when some element equals the name by OBTcompareNoCase.
MULDREXGLOB_API bool NameEnthalten(const CKVXStringArray& names, const CKVXString& name);
// Compares lower-cased copies code unit by code unit: 1, -1 or 0.
MULDREXGLOB_API int OBTcompareNoCase(const CKVXString& a, const CKVXString& b);
// The one case rule of the data files and of every comparison of names
// without regard to case: A to Z and the umlauts Ä, Ö, Ü become lower case;
// every other character (the Polish capitals among them) stays as it is. A
// section header of a data file is its name lower-cased by this rule, so
// whoever finds a record's section in a file's text lower-cases with it too.
constexpr char16_t KleinBuchstabe(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return static_cast<char16_t>(c - u'A' + u'a');
    if (c == u'Ä')
        return u'ä';
    if (c == u'Ö')
        return u'ö';
    if (c == u'Ü')
        return u'ü';
    return c;
}
// Lower-cases the text in place by KleinBuchstabe.
MULDREXGLOB_API void MakeStringLower(CKVXString& text);

// The assertion of the shared library: a false condition shows the error report
// of the text id with the "Class::Method" context and ends the operation with
// the user exception.
MULDREXGLOB_API void XAssertOrThrow(int condition, unsigned int textId, const char16_t* context);
// The same with text id 0 and no context: the report shows "Exception".
MULDREXGLOB_API void XAssert(int condition);
