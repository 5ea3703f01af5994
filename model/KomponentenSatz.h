// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/store/DatenProvider.h"
#include "shared/values/KVXDatenIDs.h"
#include "shared/values/KVXString.h"
#include "shared/values/KVXVariant.h"
#include "shared/values/KVXwert.h"

#include <cstdint>
#include <vector>

// The members the component records share over their value list. A check
// for a filled record raises text 3101 with the caller's own "Class::Method"
// context, so that each record keeps its messages.
class CKomponentenSatz : public IDatenConsumer
{
public:
    // A name and at least one value.
    bool IstInitialisiert() const;
    const CKVXString& getNameRef() const;
    CKVXString GetName() const;

protected:
    CKomponentenSatz() = default;

    // Text 3101 with the context while the record is not initialised.
    void pruefeInit(const char16_t* kontext) const;
    // The list's value of an initialised record; otherwise text 3101 with the
    // context, or with silent only the user exception.
    CKVXwert& holeGeprueft(TOrbentaDatenID id, bool silent, const char16_t* kontext) const;
    // Assigns the value and saves it under the record's name; persist 1 also
    // writes the file.
    void speichereWert(TOrbentaDatenID id, const CKVXVariant& wert, int persist);
    // Saves every value and writes the file.
    void speichereWerte() const;
    // Every value back to its loaded or last saved state, in memory only: the
    // store and the file already hold that state, so nothing is written.
    void setzeWerteZurueck();
};

// A record that only borrows the value list the data provider holds for a name.
class CListenNehmer : public IDatenConsumer
{
public:
    explicit CListenNehmer(std::vector<std::uint16_t> ids);
    void getDatenIDs(std::vector<std::uint16_t>& ids) override;
    void init(const CKVXwerteListe& liste) override;
    CKVXwerteListe& liste() { return m_WerteListe; }
    const CKVXwerteListe& liste() const { return m_WerteListe; }

private:
    std::vector<std::uint16_t> m_ids;
};
