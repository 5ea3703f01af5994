// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/store/ListIDs.h"
#include "shared/values/KVXString.h"

#include <cstdint>

class QComboBox;
class QLineEdit;
class QListWidget;

// The filter the place dialogs share: a country list, a postcode filter (a
// list of first digits with the entry for all postcodes, or a postcode typed
// digit by digit) and the list of the places of one kind that match both,
// filled in the order a Polish reader looks them up. The dialog hands in its
// controls (any of them may be missing from its template) and keeps what is
// its own: which place it holds, when it asks, what it stores.
//
// Every change the filter makes to its controls happens without their change
// events, so that the dialog's handlers see only what the user does.
class COrtsFilter
{
public:
    // The list of places is a drop list or a list box, as the template has it.
    COrtsFilter(TOrbentaListID liste, QComboBox* land, QComboBox* plz, QComboBox* orte);
    COrtsFilter(TOrbentaListID liste, QComboBox* land, QLineEdit* plz, QListWidget* orte);

    // The offered countries, the entry of the id selected (other places when
    // the id is not offered).
    void FuelleLaender(std::uint32_t waehle);
    // The id of the selected country; 0 (other places) without a selection.
    std::uint32_t Land() const;
    // True when a country is selected.
    bool HatLand() const;
    // Selects the country of the id, or other places when it is not listed.
    void WaehleLand(std::uint32_t land);
    // The entry of the country list, to go back to it (-1: none).
    int LandIndex() const;
    void WaehleLandIndex(int index);

    // The list of first digits: the ten digits and the entry for all
    // postcodes, which is selected.
    void FuellePLZ();
    // The entry of the list of first digits: 0 to 9 the digit, kPLZAlle all.
    int PLZIndex() const;
    void WaehlePLZIndex(int index);
    // The typed postcode: up to five digits, with the dash after the second
    // as Polish postcodes are written (32-020) or without it.
    void BegrenzePLZEingabe();
    CKVXString PLZText() const;

    // The places of the kind in the country whose first postcode digit is
    // the index (kPLZAlle: all), or whose postcode starts with the text.
    CKVXStringArray Orte(std::uint32_t land, int plzIndex) const;
    CKVXStringArray Orte(std::uint32_t land, const CKVXString& plz) const;

    // Refills the list of places with the names in Polish order; nothing is
    // selected.
    void FuelleOrte(const CKVXStringArray& orte);
    // Selects the place's entry; nothing is selected when the list lacks it.
    void WaehleOrt(const CKVXString& ort);
    // The selected place; empty for none.
    CKVXString GewaehlterOrt() const;
    // True when the list of places holds the name as it stands.
    bool Enthaelt(const CKVXString& ort) const;
    // Removes the place's entry, if listed.
    void EntferneOrt(const CKVXString& ort);
    // Adds the place at its place in the Polish order.
    void FuegeOrtEin(const CKVXString& ort);

    static constexpr int kPLZAlle = 10;

private:
    TOrbentaListID m_Liste;
    QComboBox* m_cbLand = nullptr;
    QComboBox* m_cbPLZ = nullptr;
    QLineEdit* m_edtPLZ = nullptr;
    QComboBox* m_cbOrte = nullptr;
    QListWidget* m_lbOrte = nullptr;
};
