// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/values/KVXVariant.h"

#include "shared/values/GlobMeldung.h"

#include <cstring>

using AV = platform::AutomationVariant;

namespace {

// Copies the float's 32 bits unchanged into the low half of the cell, with no numeric conversion;
// GetFloatVal reverses it, so 1.0f is stored as 0x3F800000 and read back as 1.0f.
std::uint64_t floatCell(float v)
{
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// The address is kept as an integer in the 64-bit cell, and GetPtrVal turns it back into a
// pointer.
std::uint64_t pointerCell(const void* p)
{
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
}

} // namespace

CKVXVariant::CKVXVariant() = default;
CKVXVariant::CKVXVariant(TKVXDataType type) : m_type(type) {}
// The tag is preset from the source and the value then comes from operator=, so copying a variant
// with a tag but nothing stored gives a stored zero of that tag.
CKVXVariant::CKVXVariant(const CKVXVariant& other) : m_type(other.m_type)
{
    *this = other;
}
CKVXVariant::CKVXVariant(const char16_t* text)
{
    *this = text;
}
CKVXVariant::CKVXVariant(const CKVXString& text)
{
    *this = text;
}
CKVXVariant::CKVXVariant(unsigned int v)
{
    *this = v;
}
CKVXVariant::CKVXVariant(int v)
{
    *this = v;
}
CKVXVariant::CKVXVariant(bool v)
{
    *this = v;
}
CKVXVariant::CKVXVariant(unsigned short v)
{
    *this = v;
}
CKVXVariant::CKVXVariant(unsigned long v)
{
    *this = v;
}
CKVXVariant::CKVXVariant(float v)
{
    *this = v;
}
CKVXVariant::CKVXVariant(long v)
{
    *this = v;
}
CKVXVariant::CKVXVariant(void* v)
{
    set(v);
}
CKVXVariant::CKVXVariant(const platform::AutomationVariant& v)
{
    *this = v;
}
CKVXVariant::CKVXVariant(const platform::AutomationVariant* v)
{
    *this = v;
}
CKVXVariant::~CKVXVariant() = default;

// Every typed assignment ends here. The text is cleared so a former string cannot outlive a change
// to a number. The cell replaces the whole payload, and a non-empty automation type makes IsEmpty
// false.
void CKVXVariant::store(TKVXDataType type, std::uint16_t automationType, std::uint64_t cell)
{
    m_var.type = automationType;
    m_var.cell = cell;
    m_var.text.clear();
    m_type = type;
}

CKVXVariant& CKVXVariant::operator=(float v)
{
    store(dtFloat, AV::Float32, floatCell(v));
    return *this;
}

CKVXVariant& CKVXVariant::operator=(long v)
{
    // Only 32 bits are kept, sign included: -1L becomes cell 0xFFFFFFFF, and GetLongVal
    // sign-extends it back to -1.
    store(dtLong, AV::Int32, static_cast<std::uint32_t>(static_cast<std::int32_t>(v)));
    return *this;
}

CKVXVariant& CKVXVariant::operator=(const char16_t* text)
{
    // A null pointer stores the empty text, still tagged dtString.
    store(dtString, AV::Text, 0);
    m_var.text = text ? text : u"";
    return *this;
}

CKVXVariant& CKVXVariant::operator=(const CKVXString& text)
{
    store(dtString, AV::Text, 0);
    m_var.text = text.m_str;
    return *this;
}

CKVXVariant& CKVXVariant::operator=(unsigned int v)
{
    store(dtUInt, AV::UInt, v);
    return *this;
}

CKVXVariant& CKVXVariant::operator=(int v)
{
    // The int is kept as its 32-bit two's-complement pattern: -2 becomes 0xFFFFFFFE, and GetIntVal
    // restores -2.
    store(dtInt, AV::Int, static_cast<std::uint32_t>(v));
    return *this;
}

CKVXVariant& CKVXVariant::operator=(bool v)
{
    store(dtBool, AV::UInt8, v ? 1 : 0);
    return *this;
}

CKVXVariant& CKVXVariant::operator=(unsigned short v)
{
    store(dtUShort, AV::UInt16, v);
    return *this;
}

CKVXVariant& CKVXVariant::operator=(unsigned long v)
{
    // Values wider than 32 bits lose their high half.
    store(dtULong, AV::UInt32, static_cast<std::uint32_t>(v));
    return *this;
}

CKVXVariant& CKVXVariant::operator=(const CKVXVariant& other)
{
    if (this == &other)
        return *this;
    const bool stored = !other.IsEmpty();
    // The value is rebuilt through the source's getter and the matching typed assignment, not
    // copied raw. Because there is no operator= for void*, pointers go through set. A tag outside
    // the enum raises text 3162.
    switch (other.m_type) {
    case dtEmpty:
        break;
    case dtFloat:
        *this = stored ? other.GetFloatVal() : 0.0f;
        break;
    case dtString:
        *this = stored ? other.GetStringVal() : CKVXString();
        break;
    case dtUInt:
        *this = stored ? other.GetUIntVal() : 0u;
        break;
    case dtInt:
        *this = stored ? other.GetIntVal() : 0;
        break;
    case dtBool:
        *this = stored ? other.GetBoolVal() : false;
        break;
    case dtLong:
        *this = stored ? other.GetLongVal() : 0L;
        break;
    case dtUShort:
        *this = stored ? other.GetUShortVal() : static_cast<unsigned short>(0);
        break;
    case dtULong:
        *this = stored ? other.GetULongVal() : 0UL;
        break;
    case dtPtr:
        set(stored ? other.GetPtrVal() : nullptr);
        break;
    default:
        ThrowFehlerMeldung(3162, u"CKVXVariant::operator=(const CKVXVariant& v)");
    }
    return *this;
}

CKVXVariant& CKVXVariant::operator=(const platform::AutomationVariant* v)
{
    // The payload is left as it was, so after a null source the getters still read the old cell.
    if (!v) {
        m_type = dtEmpty;
        return *this;
    }
    switch (v->type) {
    case AV::Int32:
        // Each cell is masked to the width of its kind, so stray high bits in the source never
        // reach the getters or operator==; a UInt16 cell of 0x12345 is stored as 0x2345.
        store(dtLong, AV::Int32, v->cell & 0xFFFFFFFFu);
        break;
    case AV::Float32:
        store(dtFloat, AV::Float32, v->cell & 0xFFFFFFFFu);
        break;
    case AV::Text:
        store(dtString, AV::Text, 0);
        m_var.text = v->text;
        break;
    case AV::UInt8: // the byte is taken over as it is
        // A byte of 2 stays 2. GetBoolVal reads true and GetIntVal gives 2, and operator==
        // compares bytes, so this differs from a true set through operator=(bool).
        store(dtBool, AV::UInt8, v->cell & 0xFFu);
        break;
    case AV::UInt16:
        store(dtUShort, AV::UInt16, v->cell & 0xFFFFu);
        break;
    case AV::UInt32:
        store(dtULong, AV::UInt32, v->cell & 0xFFFFFFFFu);
        break;
    case AV::Int:
        store(dtInt, AV::Int, v->cell & 0xFFFFFFFFu);
        break;
    case AV::UInt:
        store(dtUInt, AV::UInt, v->cell & 0xFFFFFFFFu);
        break;
    case AV::ByReference | AV::UInt8:
        // This kind is the one set(void*) writes; the full 64-bit cell is kept.
        store(dtPtr, AV::ByReference | AV::UInt8, v->cell);
        break;
    default:
        // Unknown kinds reset both payload and tag.
        Clear();
        break;
    }
    return *this;
}

CKVXVariant& CKVXVariant::operator=(const platform::AutomationVariant& v)
{
    return *this = &v;
}

void CKVXVariant::set(void* pointer)
{
    store(dtPtr, AV::ByReference | AV::UInt8, pointerCell(pointer));
}

void CKVXVariant::set(const CKVXVariant& other)
{
    // For a dtEmpty source operator= changes nothing, so the target ends tagged dtEmpty yet keeps
    // its old payload.
    m_type = other.m_type;
    *this = other;
}

void CKVXVariant::Clear()
{
    // Both the payload and the text go back to a default-constructed automation variant.
    m_var = AV();
    m_type = dtEmpty;
}

int CKVXVariant::IsEmptyStr() const
{
    // True when nothing is stored or when a stored text is empty.
    return IsEmpty() || (m_type == dtString && m_var.text.empty());
}

float CKVXVariant::GetFloatVal() const
{
    // The low 32 bits are read as float bits whatever kind is stored; only the tag tells the
    // caller which getter fits.
    const auto bits = static_cast<std::uint32_t>(m_var.cell);
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

long CKVXVariant::GetLongVal() const
{
    // Sign-extends the low 32 bits: 0xFFFFFFFF reads as -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(m_var.cell));
}

unsigned int CKVXVariant::GetUIntVal() const
{
    // No sign extension here, so an int of -1 reads as 4294967295.
    return static_cast<std::uint32_t>(m_var.cell);
}

unsigned long CKVXVariant::GetULongVal() const
{
    return static_cast<std::uint32_t>(m_var.cell);
}

void* CKVXVariant::GetPtrVal() const
{
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(m_var.cell));
}

unsigned short CKVXVariant::GetUShortVal() const
{
    return static_cast<unsigned short>(m_var.cell & 0xFFFFu);
}

bool CKVXVariant::GetBoolVal() const
{
    return (m_var.cell & 0xFFu) != 0;
}

int CKVXVariant::GetIntVal() const
{
    // Unlike the other getters, this one checks the tag. Tags other than dtInt and dtBool give 0
    // even when a value is stored, so a dtUInt 7 gives 0, and operator int inherits this.
    if (m_type == dtInt)
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(m_var.cell));
    if (m_type == dtBool)
        return static_cast<int>(m_var.cell & 0xFFu);
    return 0;
}

CKVXString CKVXVariant::GetStringVal() const
{
    // Needs both the dtString tag and the Text automation type; otherwise the result is an empty
    // text.
    if (m_type == dtString && m_var.type == AV::Text)
        return CKVXString(std::u16string_view(m_var.text));
    return CKVXString();
}

bool CKVXVariant::operator==(const CKVXVariant& other) const
{
    // Both kinds must match, so an int 5 and an unsigned 5 differ. Two values of the same tag with
    // nothing stored compare equal whatever their cells hold.
    if (m_var.type != other.m_var.type || m_type != other.m_type)
        return false;
    if (IsEmpty())
        return true;
    switch (m_type) {
    case dtUShort:
        return GetUShortVal() == other.GetUShortVal();
    case dtULong:
    case dtInt:
    case dtUInt:
        // These three tags all compare the low 32 bits.
        return GetUIntVal() == other.GetUIntVal();
    case dtPtr:
        return GetPtrVal() == other.GetPtrVal();
    case dtFloat:
        // The comparison is numeric, not bitwise, so 0.0f and -0.0f count as equal though their
        // cells differ.
        return GetFloatVal() == other.GetFloatVal();
    case dtString:
        return m_var.text == other.m_var.text;
    case dtBool:
        return (m_var.cell & 0xFFu) == (other.m_var.cell & 0xFFu);
    case dtLong:
        return GetLongVal() == other.GetLongVal();
    default:
        return false;
    }
}

CKVXString CKVXVariant::toString(unsigned int formatTextId) const
{
    CKVXString text;
    switch (m_type) {
    case dtFloat:
        // The float is widened to double for the variadic format call.
        text.Format(formatTextId != 0 ? formatTextId : 3357u, static_cast<double>(GetFloatVal()));
        break;
    case dtString:
        text.Format(3364u, GetStringVal());
        break;
    case dtUInt:
        text.Format(3359u, GetUIntVal());
        break;
    case dtInt:
        text.Format(3358u, GetIntVal());
        break;
    case dtBool:
        text.LoadStringW(GetBoolVal() ? 3598u : 3599u);
        break;
    case dtLong:
        text.Format(3368u, GetLongVal());
        break;
    case dtUShort:
        text.Format(3695u, GetUShortVal());
        break;
    case dtULong:
        text.Format(3367u, GetULongVal());
        break;
    // dtPtr and dtEmpty have no text form and raise text 3162.
    default:
        ThrowFehlerMeldung(3162, u"CKVXVariant::toString");
    }
    return text;
}
