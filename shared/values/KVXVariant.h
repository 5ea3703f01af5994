// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/automation_variant.h"
#include "platform/os/export.h"
#include "shared/values/KVXString.h"

enum TKVXDataType : int
{
    dtEmpty = 0,
    dtFloat = 1,
    dtString = 2,
    dtUInt = 3,
    dtInt = 4,
    dtBool = 5,
    dtLong = 6,
    dtUShort = 7,
    dtULong = 8,
    dtPtr = 9,
};

// The typed value of the system. The tag and the stored value are two facts: a
// variant made with a tag only has a tag but nothing stored. The getters read
// the stored payload as their own type without converting; only GetIntVal and
// GetStringVal look at the tag. Long and ULong hold 32 bits, as the data files
// and formats assume; the C++ types long and unsigned long only select them.
class MULDREXGLOB_API CKVXVariant
{
public:
    CKVXVariant();
    explicit CKVXVariant(TKVXDataType type);
    CKVXVariant(const CKVXVariant& other);
    CKVXVariant(const char16_t* text);
    CKVXVariant(const CKVXString& text);
    CKVXVariant(unsigned int v);
    CKVXVariant(int v);
    CKVXVariant(bool v);
    CKVXVariant(unsigned short v);
    CKVXVariant(unsigned long v);
    CKVXVariant(float v);
    CKVXVariant(long v);
    CKVXVariant(void* v);
    CKVXVariant(const platform::AutomationVariant& v);
    CKVXVariant(const platform::AutomationVariant* v);
    virtual ~CKVXVariant();

    CKVXVariant& operator=(float v);
    CKVXVariant& operator=(long v);
    CKVXVariant& operator=(const char16_t* text);
    CKVXVariant& operator=(const CKVXString& text);
    CKVXVariant& operator=(unsigned int v);
    CKVXVariant& operator=(int v);
    CKVXVariant& operator=(bool v);
    CKVXVariant& operator=(unsigned short v);
    CKVXVariant& operator=(unsigned long v);
    // An empty source (tag dtEmpty) changes nothing; a source with a tag but
    // nothing stored gives a zero value of that tag.
    CKVXVariant& operator=(const CKVXVariant& other);
    // A null pointer only sets the tag to dtEmpty; an automation type outside the
    // nine kinds leaves the variant empty.
    CKVXVariant& operator=(const platform::AutomationVariant* v);
    CKVXVariant& operator=(const platform::AutomationVariant& v);
    void set(void* pointer);
    // Takes the source's tag first, then its value as operator= does.
    void set(const CKVXVariant& other);
    void Clear();

    int GetKVXType() const { return m_type; }
    int IsFloat() const { return m_type == dtFloat; }
    int IsString() const { return m_type == dtString; }
    int IsUInt() const { return m_type == dtUInt; }
    int IsInt() const { return m_type == dtInt; }
    int IsBool() const { return m_type == dtBool; }
    int IsLong() const { return m_type == dtLong; }
    int IsUShort() const { return m_type == dtUShort; }
    int IsULong() const { return m_type == dtULong; }
    int IsPtr() const { return m_type == dtPtr; }
    int IsEmptyVal() const { return m_type == dtEmpty; }
    int IsEmpty() const { return m_var.type == platform::AutomationVariant::Empty; }
    int IsNullPtr() const { return m_type == dtPtr && GetPtrVal() == nullptr; }
    int IsEmptyStr() const;

    float GetFloatVal() const;
    long GetLongVal() const;
    unsigned int GetUIntVal() const;
    unsigned long GetULongVal() const;
    void* GetPtrVal() const;
    unsigned short GetUShortVal() const;
    bool GetBoolVal() const;
    int GetIntVal() const;
    CKVXString GetStringVal() const;

    operator float() const { return GetFloatVal(); }
    operator int() const { return GetIntVal(); }
    operator unsigned int() const { return static_cast<unsigned int>(GetLongVal()); }
    operator long() const { return GetLongVal(); }
    operator unsigned long() const { return static_cast<std::uint32_t>(GetLongVal()); }
    operator bool() const { return GetBoolVal(); }
    operator unsigned short() const { return GetUShortVal(); }
    operator CKVXString() const { return GetStringVal(); }

    bool operator==(const CKVXVariant& other) const;

    // The value as text in the format of its kind; a float with the format text
    // of the id (3357 "%f" for 0), a text in parentheses.
    virtual CKVXString toString(unsigned int formatTextId) const;

    // The stored value as it crosses the plug-in interface.
    const platform::AutomationVariant& automationVariant() const { return m_var; }

private:
    void store(TKVXDataType type, std::uint16_t automationType, std::uint64_t cell);

    platform::AutomationVariant m_var;
    TKVXDataType m_type = dtEmpty;
};
