// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/store/ListIDs.h"
#include "shared/values/KVXString.h"

#include <cstdint>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QListWidget;
class QObject;

// What an editor of places does around its filter.
struct COrtsEditor
{
    // True while the editor fills its controls itself: the user's choices
    // in the filter's lists then do nothing.
    std::function<bool()> laedt;
    // Whether the editor may leave the place it shows: it asks about
    // unstored changes and stores or drops them (true) or keeps them
    // (false, the lists go back to that place).
    std::function<bool()> darfWechseln;
    // What the editor fills beside the place list for a new choice of
    // country (land) or postcode entry, before the list; may be empty.
    std::function<void(bool land)> vorOrten;
    // Loads the editor's place into its controls.
    std::function<void()> zeigeOrt;
};

// The filter the place dialogs share: a country list, a postcode filter (a
// list of first digits with the entry for all postcodes, or a postcode typed
// digit by digit) and the list of the places of one kind that match both,
// filled in the order a Polish reader looks them up. The dialog hands in its
// controls (any of them may be missing from its template) and keeps what is
// its own: which place it holds, when it asks, what it stores.
//
// Every change the filter makes to its controls happens without their change
// events, so that the dialog's handlers see only what the user does.
//
// An editor of places (VerbindeEditor) shows one place at a time; the filter
// then handles the user's choices in its drop lists, asking the editor
// whether it may leave its place, and keeps the country and postcode entry
// the place list was filled for, to go back to them when it may not.
class COrtsFilter
{
public:
    // The list of places is a drop list or a list box, as the template has it.
    COrtsFilter(TOrbentaListID liste, QComboBox* land, QComboBox* plz, QComboBox* orte);
    COrtsFilter(TOrbentaListID liste, QComboBox* land, QLineEdit* plz, QListWidget* orte);
    ~COrtsFilter();
    COrtsFilter(const COrtsFilter&) = delete;
    COrtsFilter& operator=(const COrtsFilter&) = delete;

    // The offered countries, the entry of the id selected (other places when
    // the id is not offered); that entry is the country kept.
    void FuelleLaender(std::uint32_t waehle);
    // The list of first digits (FuellePLZ) and the offered countries with the
    // user's default country (option 1339) selected (FuelleLaender). kontext
    // names the caller in the message when there is no application.
    void FuelleMitStandardLand(const char16_t* kontext);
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
    // postcodes, which is selected and kept.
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

    // Refills the list with the places of the country and first postcode
    // digit chosen and selects the place ort. When the list has places and
    // ort names none (IstOrtGewaehlt), ort becomes the first of them in the
    // order of the data, not of the list.
    void ZeigeOrte(CKVXString& ort);
    // Chooses the country whose code the place's name carries (other places
    // for none) with all postcodes, as a place is listed once it is stored,
    // and keeps that choice.
    void WaehleLandVonOrt(const CKVXString& ort);
    // WaehleLandVonOrt and ZeigeOrte for a place just stored; false when the
    // list does not hold it.
    bool ZeigeLandVonOrt(CKVXString& ort);

    // From now on, for as long as the filter lives, the user's choices in
    // its drop lists go to the editor, whose place is ort:
    // - a place picked becomes ort, unless the editor may not leave its
    //   place (the list then shows ort again); when leaving it took the pick
    //   from the list, the place then selected;
    // - a country or first postcode digit chosen, unless the editor may not
    //   leave its place (the lists then go back to the choice kept), is
    //   kept, a new country with all postcodes; ort is emptied and the list
    //   refilled (vorOrten, then ZeigeOrte), a failure there shown where it
    //   arose and leaving what was filled;
    // after either change the editor shows ort.
    void VerbindeEditor(CKVXString& ort, COrtsEditor editor);

    static constexpr int kPLZAlle = 10;

private:
    void MerkeFilter();
    void SetzeFilterZurueck();
    void OrtGewaehlt();
    void FilterGewaehlt(bool land);

    TOrbentaListID m_Liste;
    QComboBox* m_cbLand = nullptr;
    QComboBox* m_cbPLZ = nullptr;
    QLineEdit* m_edtPLZ = nullptr;
    QComboBox* m_cbOrte = nullptr;
    QListWidget* m_lbOrte = nullptr;
    // The choice kept: the entries of the country list and the postcode list.
    int m_nLandIndex = -1;
    int m_nPLZIndex = kPLZAlle;
    // The editor's place and steps; its connections end with this object.
    CKVXString* m_pOrt = nullptr;
    COrtsEditor m_Editor;
    std::unique_ptr<QObject> m_Verbindungen;
};
