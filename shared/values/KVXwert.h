// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"
#include "shared/values/KVXDatenIDs.h"
#include "shared/values/KVXVariant.h"

#include <cstdint>
#include <map>

// One value of a component record: the current value (the variant itself), the
// value as last loaded, saved or accepted (the original), the default, and
// whether it is stored in the data file.
class MULDREXGLOB_API CKVXwert : public CKVXVariant
{
public:
    explicit CKVXwert(TKVXDataType type);
    CKVXwert(float v);
    CKVXwert(const char16_t* v);
    CKVXwert(const CKVXString& v);
    CKVXwert(unsigned int v);
    CKVXwert(int v);
    CKVXwert(bool v);
    CKVXwert(long v);
    CKVXwert(unsigned short v);
    CKVXwert(unsigned long v);
    CKVXwert(const CKVXwert& other);
    ~CKVXwert() override;

    // These set the current value only; it takes the type of what is assigned.
    CKVXwert& operator=(float v);
    CKVXwert& operator=(const char16_t* v);
    CKVXwert& operator=(const CKVXString& v);
    CKVXwert& operator=(unsigned int v);
    CKVXwert& operator=(int v);
    CKVXwert& operator=(bool v);
    CKVXwert& operator=(long v);
    CKVXwert& operator=(unsigned short v);
    CKVXwert& operator=(unsigned long v);
    CKVXwert& operator=(const CKVXVariant& v);
    // Current, default and original part by part (an empty part of the source
    // leaves the target's part), then the persistent flag.
    CKVXwert& operator=(const CKVXwert& other);

    // Current and original take the value; the default stays.
    void init(CKVXVariant v);
    // The default's type must equal that of a current value that holds one (else text 3105).
    void setDefault(const CKVXVariant& v);
    const CKVXVariant& getDefault() const { return m_default; }
    const CKVXVariant& getOriginal() const { return m_original; }
    // Accepts the edit: original := current.
    void change();
    // Drops the edit: current := original.
    void reset();
    // Current and original := default.
    void defval();
    int changed() const;
    void setPersistent(bool persistent) { m_persistent = persistent; }
    bool isPersistent() const { return m_persistent; }
    CKVXString dump(const char16_t* title) const;

private:
    bool m_persistent = true;
    CKVXVariant m_default;
    CKVXVariant m_original;
};

// The values of one record by value identifier, with the record's name, which
// is also its section in the data file. The list never deletes its values except
// through free(); lists that share values (operator=) never free them.
class MULDREXGLOB_API CKVXwerteListe
{
public:
    using Map = std::map<std::uint16_t, CKVXwert*>;

    CKVXwerteListe();
    explicit CKVXwerteListe(const CKVXString& name);
    CKVXwerteListe(const CKVXwerteListe&) = delete;
    virtual ~CKVXwerteListe();

    void setName(const CKVXString& name);
    const CKVXString& getName() const { return m_name; }
    const CKVXString& getSection() const { return m_name; }

    // The value of the id. An absent id throws the user exception, silently or
    // after text 3162; an entry without a value raises text 3105.
    CKVXwert& get(TOrbentaDatenID id, bool silent = false) const;
    // Deep copy of the other list's values; this list keeps its name.
    void copy(const CKVXwerteListe& other);
    // Shallow copy: shares the other list's value objects and takes its name.
    CKVXwerteListe& operator=(const CKVXwerteListe& other);
    // Deletes every value, then empties the list.
    void free();
    // Empties the list without deleting anything.
    void clear();
    void reset();
    void defval();
    CKVXString dump(const char16_t* title) const;
    void trace(const char16_t* title) const;

    // The key of a value in the data files; an id without a key raises text 3162.
    static const CKVXString& getKey(TOrbentaDatenID id);

    bool Lookup(std::uint16_t id, CKVXwert*& value) const;
    // Stores a pointer under an id, replacing the entry (not the value) that was there.
    void SetAt(std::uint16_t id, CKVXwert* value);
    bool RemoveKey(std::uint16_t id);
    void RemoveAll() { clear(); }
    int GetCount() const { return static_cast<int>(m_map.size()); }
    int GetSize() const { return GetCount(); }
    bool IsEmpty() const { return m_map.empty(); }
    Map::const_iterator begin() const { return m_map.begin(); }
    Map::const_iterator end() const { return m_map.end(); }

private:
    Map m_map;
    CKVXString m_name;
};
