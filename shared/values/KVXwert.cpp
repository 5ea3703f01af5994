// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/values/KVXwert.h"

#include "platform/os/user_exception.h"
#include "shared/values/GlobMeldung.h"
#include "shared/values/KVXwertDefinitionen.h"

// All three parts get only the tag, so nothing is stored and IsEmpty holds until a value is
// assigned. The persistent flag starts true.
CKVXwert::CKVXwert(TKVXDataType type) : CKVXVariant(type), m_default(type), m_original(type) {}

// A constructor sets the current value, the default and the original to the same value, while an
// assignment changes only the current value through the base class.
#define KVX_WERT_FROM(T)                                                                                     \
    CKVXwert::CKVXwert(T v) : CKVXVariant(v), m_default(v), m_original(v) {}                                 \
    CKVXwert& CKVXwert::operator=(T v)                                                                       \
    {                                                                                                        \
        CKVXVariant::operator=(v);                                                                           \
        return *this;                                                                                        \
    }
KVX_WERT_FROM(float)
KVX_WERT_FROM(const char16_t*)
KVX_WERT_FROM(const CKVXString&)
KVX_WERT_FROM(unsigned int)
KVX_WERT_FROM(int)
KVX_WERT_FROM(bool)
KVX_WERT_FROM(long)
KVX_WERT_FROM(unsigned short)
KVX_WERT_FROM(unsigned long)
#undef KVX_WERT_FROM

CKVXwert::CKVXwert(const CKVXwert& other)
    : CKVXVariant(static_cast<TKVXDataType>(other.GetKVXType())),
      m_default(static_cast<TKVXDataType>(other.GetKVXType())),
      m_original(static_cast<TKVXDataType>(other.GetKVXType()))
{
    *this = other;
}

CKVXwert::~CKVXwert() = default;

CKVXwert& CKVXwert::operator=(const CKVXVariant& v)
{
    // The default, original and persistent flag stay unchanged.
    CKVXVariant::operator=(v);
    return *this;
}

CKVXwert& CKVXwert::operator=(const CKVXwert& other)
{
    if (this == &other)
        return *this;
    // Each part goes through CKVXVariant::operator=, so a part whose tag is dtEmpty in the source
    // does not overwrite the target's part.
    CKVXVariant::operator=(static_cast<const CKVXVariant&>(other));
    m_default = other.m_default;
    m_original = other.m_original;
    m_persistent = other.m_persistent;
    return *this;
}

void CKVXwert::init(CKVXVariant v)
{
    // The parameter is a copy, so a tag-only argument arrives already holding a stored zero of its
    // tag.
    CKVXVariant::operator=(v);
    m_original = v;
}

void CKVXwert::setDefault(const CKVXVariant& v)
{
    // The check is skipped while nothing is stored, so a value made by the type constructor
    // accepts a default of any type.
    if (!IsEmpty() && v.GetKVXType() != GetKVXType())
        ThrowFehlerMeldung(3105, u"CKVXwert::setDefault");
    m_default = v;
}

void CKVXwert::change()
{
    m_original = static_cast<const CKVXVariant&>(*this);
}

void CKVXwert::reset()
{
    CKVXVariant::operator=(m_original);
}

void CKVXwert::defval()
{
    // A default with a tag but nothing stored turns into a stored zero of that tag in both current
    // and original.
    CKVXVariant::operator=(m_default);
    m_original = m_default;
}

int CKVXwert::changed() const
{
    // Relies on CKVXVariant::operator==, which also compares kinds, so replacing an unsigned 5
    // with an int 5 counts as changed.
    return !(static_cast<const CKVXVariant&>(*this) == m_original);
}

CKVXString CKVXwert::dump(const char16_t* title) const
{
    CKVXString text;
    if (title)
        text.Format(u"%s: %s (Orig: %s)\n", title, toString(0), m_original.toString(0));
    else
        text.Format(u"%s (Orig: %s)\n", toString(0), m_original.toString(0));
    return text;
}

CKVXwerteListe::CKVXwerteListe() = default;
CKVXwerteListe::CKVXwerteListe(const CKVXString& name) : m_name(name) {}
CKVXwerteListe::~CKVXwerteListe() = default;

void CKVXwerteListe::setName(const CKVXString& name)
{
    // An empty name is rejected because the name also serves as the section in the data file.
    if (name.m_str.empty())
        ThrowFehlerMeldung(3105, u"CKVXwerteListe::setName");
    m_name = name;
}

CKVXwert& CKVXwerteListe::get(TOrbentaDatenID id, bool silent) const
{
    const auto it = m_map.find(id);
    if (it == m_map.end()) {
        if (silent)
            platform::throwUserException();
        ThrowFehlerMeldung(3162, u"CKVXwerteListe::get");
    }
    // An entry can exist yet hold null, since SetAt stores any pointer.
    XAssertOrThrow(it->second != nullptr, 3105, u"CKVXwerteListe::get");
    return *it->second;
}

void CKVXwerteListe::copy(const CKVXwerteListe& other)
{
    // The source's name is checked before the self test, so even copying a list into itself raises
    // text 3105 when its name is empty.
    if (other.m_name.m_str.empty())
        ThrowFehlerMeldung(3105, u"CKVXwerteListe::copy");
    if (this == &other)
        return;
    // This list's own values are deleted first, so pointers to them obtained earlier through get
    // or Lookup no longer refer to live objects.
    free();
    for (const auto& [id, value] : other.m_map)
        m_map[id] = new CKVXwert(*value);
}

CKVXwerteListe& CKVXwerteListe::operator=(const CKVXwerteListe& other)
{
    if (other.m_name.m_str.empty())
        ThrowFehlerMeldung(3105, u"CKVXwerteListe::operator=");
    if (this == &other)
        return *this;
    // The old pointers are dropped without deletion; both lists then refer to the same value
    // objects.
    clear();
    m_map = other.m_map;
    m_name = other.m_name;
    return *this;
}

void CKVXwerteListe::free()
{
    for (auto& [id, value] : m_map)
        delete value;
    m_map.clear();
}

void CKVXwerteListe::clear()
{
    m_map.clear();
}

void CKVXwerteListe::reset()
{
    for (auto& [id, value] : m_map) {
        // Null entries are skipped.
        if (value)
            value->reset();
    }
}

void CKVXwerteListe::defval()
{
    for (auto& [id, value] : m_map) {
        if (value)
            value->defval();
    }
}

CKVXString CKVXwerteListe::dump(const char16_t* title) const
{
    CKVXString text;
    if (title)
        text.Format(u"%s (%s):\n", title, m_name);
    else
        text.Format(u"Werteliste (%s):\n", m_name);
    for (const auto& [id, value] : m_map) {
        // Both non-persistent values and null entries are written as <NULL>.
        if (value && value->isPersistent()) {
            // A debug dump must not fail: a stored value without a key of its
            // own (a master-data value) is labelled with its id.
            const CKVXString* key = findKey(id);
            text += value->dump(key ? key->m_str.c_str() : platform::format(u"%u", id).c_str());
        } else
            text.m_str += u"<NULL>\n";
    }
    return text;
}

// Accepts a title but does nothing with it.
void CKVXwerteListe::trace(const char16_t*) const
{
    // Developer trace: the library's trace output keeps nothing, so there is
    // nothing to form.
}

bool CKVXwerteListe::Lookup(std::uint16_t id, CKVXwert*& value) const
{
    // When the id is absent, value is left untouched; a present id may still yield null.
    const auto it = m_map.find(id);
    if (it == m_map.end())
        return false;
    value = it->second;
    return true;
}

void CKVXwerteListe::SetAt(std::uint16_t id, CKVXwert* value)
{
    // The pointer it replaces is not deleted.
    m_map[id] = value;
}

bool CKVXwerteListe::RemoveKey(std::uint16_t id)
{
    // The value object is not deleted, only the entry.
    return m_map.erase(id) != 0;
}
