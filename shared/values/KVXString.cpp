// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/values/KVXString.h"

#include "platform/os/resource_library.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "platform/os/window.h"
#include "shared/values/GlobMeldung.h"
#include "shared/values/ResManager.h"

#include <array>

namespace {

void replaceAll(std::u16string& s, std::u16string_view from, std::u16string_view to)
{
    std::size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::u16string::npos) {
        s.replace(pos, from.size(), to);
        // The search resumes after the inserted text, so a replacement that holds the pattern is
        // not scanned again; "\r\n" after "\\n" cannot loop.
        pos += to.size();
    }
}

// The scrambler's constants. Every stored performance row was written with
// them, so they must never change. The offsets carry the printable ASCII of a
// row into Latin letters, so a scrambled row never holds a line break, a
// bracket or an equals sign that could disturb a data file.
constexpr std::array<std::pair<std::size_t, std::size_t>, 3> kExchanges = {{{0, 3}, {1, 5}, {2, 4}}};
constexpr std::array<char16_t, 8> kOffsets = {0x0117, 0x0131, 0x0102, 0x0159, 0x0143, 0x0125, 0x016A, 0x010E};
constexpr std::size_t kBlock = 6;

// Within each block of six, positions 0 and 3, 1 and 5, and 2 and 4 are swapped, e.g. "abcdef"
// becomes "dfeacb". The pairs do not overlap, so a second pass restores the text, and DeCode
// reuses this function. In a short last block only the pairs whose two positions both exist are
// swapped.
void exchangeBlocks(std::u16string& s)
{
    for (std::size_t block = 0; block < s.size(); block += kBlock) {
        for (const auto& [a, b] : kExchanges) {
            if (block + a < s.size() && block + b < s.size())
                std::swap(s[block + a], s[block + b]);
        }
    }
}

} // namespace

CKVXString::CKVXString() = default;
CKVXString::CKVXString(const CKVXString& other) = default;
CKVXString::CKVXString(CKVXString&& other) noexcept = default;
CKVXString::CKVXString(char16_t* text) : m_str(text ? text : u"") {}
CKVXString::CKVXString(const char16_t* text) : m_str(text ? text : u"") {}
CKVXString::CKVXString(std::u16string_view text) : m_str(text) {}
CKVXString::CKVXString(unsigned int textId, const char16_t* fallback)
{
    if (!LoadStringW(textId) && fallback)
        m_str = fallback;
}
// A zero or negative count gives an empty string.
CKVXString::CKVXString(char16_t ch, int count) : m_str(count > 0 ? static_cast<std::size_t>(count) : 0, ch) {}
CKVXString::~CKVXString() = default;

bool CKVXString::LoadStringW(unsigned int textId)
{
    // The id is cut to 16 bits before the look-up, so ids above 65535 wrap around.
    m_str = CResManager::getLangText(static_cast<std::uint16_t>(textId)).m_str;
    replaceAll(m_str, u"\\n", u"\r\n");
    replaceAll(m_str, u"\\t", u"\t");
    // The emptiness check comes after the escapes are replaced, so it tests the text as it will be
    // shown.
    return !m_str.empty();
}

bool CKVXString::LoadStringW(unsigned int textId, const char16_t* fallback)
{
    if (LoadStringW(textId))
        return true;
    if (!fallback)
        return false;
    m_str = fallback;
    return true;
}

bool CKVXString::LoadStringMFC(unsigned int id)
{
    // Cleared first, so every false return leaves the string empty; a resource holding only the
    // byte-order mark also counts as not found.
    m_str.clear();
    const platform::ResourceLibrary* lib = platform::currentResourceLibrary();
    if (!lib)
        return false;
    const auto data = lib->find("STRING", id);
    if (!data)
        return false;
    m_str = platform::fromUtf16le(*data);
    if (!m_str.empty() && m_str.front() == platform::kByteOrderMark)
        m_str.erase(0, 1);
    return !m_str.empty();
}

void CKVXString::setItemText(platform::Window* parent, unsigned int controlId, unsigned int textId, bool pad)
{
    // The parent is checked before the text is loaded, so nothing is looked up for a missing
    // window.
    if (!parent || !parent->isValid())
        return;
    CKVXString text;
    if (!text.LoadStringW(textId))
        text.m_str = u"unknown";
    setItemText(parent, controlId, text.m_str.c_str(), pad);
}

void CKVXString::setItemText(platform::Window* parent, unsigned int controlId, const char16_t* text, bool pad)
{
    if (!parent || !parent->isValid())
        return;
    std::u16string shown = text ? text : u"unknown";
    if (pad)
        shown = u" " + shown + u" ";
    parent->setControlText(controlId, shown);
}

CKVXString CKVXString::operator+(const CKVXString& other) const
{
    return CKVXString(std::u16string_view(m_str + other.m_str));
}

const CKVXString& CKVXString::operator+=(const CKVXString& other)
{
    m_str += other.m_str;
    return *this;
}

const CKVXString& CKVXString::operator+=(unsigned int textId)
{
    CKVXString text;
    if (text.LoadStringW(textId))
        m_str += text.m_str;
    return *this;
}

const CKVXString& CKVXString::operator=(const CKVXString& other)
{
    m_str = other.m_str;
    return *this;
}

const CKVXString& CKVXString::operator=(CKVXString&& other) noexcept
{
    m_str = std::move(other.m_str);
    return *this;
}

const CKVXString& CKVXString::operator=(const char16_t* text)
{
    m_str = text ? text : u"";
    return *this;
}

const CKVXString& CKVXString::operator=(const char* text)
{
    m_str = text ? platform::fromEightBit(text) : std::u16string();
    return *this;
}

CKVXString CKVXString::EnCode(const CKVXString& text)
{
    CKVXString out(text);
    exchangeBlocks(out.m_str);
    // The swap happens first and the offsets are added by final position; char16_t arithmetic
    // wraps modulo 65536. DeCode therefore subtracts the same offsets first and then swaps, the
    // reverse order, which restores every code unit exactly.
    for (std::size_t i = 0; i < out.m_str.size(); ++i)
        out.m_str[i] = static_cast<char16_t>(out.m_str[i] + kOffsets[i % kOffsets.size()]);
    return out;
}

CKVXString CKVXString::DeCode(const CKVXString& text)
{
    CKVXString out(text);
    for (std::size_t i = 0; i < out.m_str.size(); ++i)
        out.m_str[i] = static_cast<char16_t>(out.m_str[i] - kOffsets[i % kOffsets.size()]);
    exchangeBlocks(out.m_str);
    return out;
}

CKVXStringArray::CKVXStringArray() = default;
CKVXStringArray::CKVXStringArray(const CKVXStringArray& other) = default;
CKVXStringArray& CKVXStringArray::operator=(const CKVXStringArray& other) = default;
CKVXStringArray::~CKVXStringArray() = default;

CKVXString CKVXStringArray::GetAt(int index) const
{
    // A negative index converts to a huge size_t, so at() throws std::out_of_range, as it does for
    // an index past the end.
    return CKVXString(std::u16string_view(m_items.at(static_cast<std::size_t>(index))));
}

void CKVXStringArray::SetAt(int index, const CKVXString& text)
{
    m_items.at(static_cast<std::size_t>(index)) = text.m_str;
}

void CKVXStringArray::SetAtGrow(int index, const CKVXString& text)
{
    // A negative index is ignored and nothing grows.
    if (index < 0)
        return;
    if (static_cast<std::size_t>(index) >= m_items.size())
        m_items.resize(static_cast<std::size_t>(index) + 1);
    m_items[static_cast<std::size_t>(index)] = text.m_str;
}

int CKVXStringArray::Add(const CKVXString& text)
{
    m_items.push_back(text.m_str);
    // The index of the element just appended, which is the new size minus one.
    return GetUpperBound();
}

void CKVXStringArray::InsertAt(int index, const CKVXString& text)
{
    // The position is clamped: a negative index inserts at the front, and one past the end
    // appends.
    const std::size_t at = std::min(static_cast<std::size_t>(std::max(index, 0)), m_items.size());
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), text.m_str);
}

void CKVXStringArray::RemoveAt(int index, int count)
{
    if (index < 0 || count <= 0 || static_cast<std::size_t>(index) >= m_items.size())
        return;
    // The count is clamped to the end, e.g. for size 5, index 3 and count 10, the elements 3 and 4
    // are removed.
    const std::size_t end =
        std::min(m_items.size(), static_cast<std::size_t>(index) + static_cast<std::size_t>(count));
    m_items.erase(m_items.begin() + index, m_items.begin() + static_cast<std::ptrdiff_t>(end));
}

void CKVXStringArray::RemoveAll()
{
    m_items.clear();
}

void CKVXStringArray::Copy(const CKVXStringArray& other)
{
    if (this != &other)
        m_items = other.m_items;
}

void MakeStringLower(CKVXString& text)
{
    for (char16_t& c : text.m_str)
        c = KleinBuchstabe(c);
}

int OBTcompareNoCase(const CKVXString& a, const CKVXString& b)
{
    CKVXString la(a);
    CKVXString lb(b);
    MakeStringLower(la);
    MakeStringLower(lb);
    const int c = la.m_str.compare(lb.m_str);
    // std::u16string::compare may return any sign-carrying value; it is reduced to exactly 1, -1
    // or 0.
    return c > 0 ? 1 : (c < 0 ? -1 : 0);
}

bool NameEnthalten(const CKVXStringArray& names, const CKVXString& name)
{
    // A linear search, and each comparison lower-cases fresh copies of both texts.
    for (const auto& item : names.items()) {
        if (OBTcompareNoCase(CKVXString(std::u16string_view(item)), name) == 0)
            return true;
    }
    return false;
}

void XAssertOrThrow(int condition, unsigned int textId, const char16_t* context)
{
    if (condition)
        return;
    FehlerMeldung(textId, context);
    platform::throwUserException();
}

void XAssert(int condition)
{
    // Passing id 0 and an empty context makes reportError show UnerwarteterFehlerText.
    XAssertOrThrow(condition, 0, u"");
}
