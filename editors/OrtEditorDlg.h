// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/store/ListIDs.h"
#include "shared/values/KVXDatenIDs.h"
#include "shared/values/KVXString.h"
#include "ui/dialog.h"
#include "windows/OrtsFilter.h"

#include <cstdint>
#include <memory>

// The base of the place editors (climate and ground-temperature places,
// weather places, sunshine places): the place shown with its lists of
// country, postcode digit and place, and the steps the editors share, the
// storing of the shown place's changes and the creating of a new place.
//
// Changes live in the dialog until stored: the caller asks before a change
// of place, country or postcode digit, and Cancel asks (Yes stores, No drops
// them, Cancel stays); OK stores without asking. A new place either reaches
// the database only when it is stored (m_bNeu, set by the editor) or is
// stored at once with empty values (NeuerOrtGespeichert).
class COrtEditorDlg : public ui::Dialog
{
public:
    // What tells the editors apart in the shared steps.
    struct SOrtArt
    {
        // The kind of place for AddNeuesObjekt and the list of its names.
        unsigned int art;
        TOrbentaListID liste;
        // The flag stored with a place's values: shown in the lists.
        TOrbentaDatenID anzeige;
        // The question before the changes of the place (in its text) are
        // stored.
        unsigned int frageSpeichern;
        // Where the storing failed, for its message.
        const char16_t* stelleSpeichern;
        // The new place stored at once (NeuerOrtGespeichert): the text and
        // place of the message when it could not be created, stored or
        // shown, the place of the message when its creating failed, and the
        // place named when it is missing from the list that should show it.
        unsigned int fehlerNeuerOrt = 0;
        const char16_t* stelleNeuerOrt = nullptr;
        const char16_t* stelleNeuenOrtAnlegen = nullptr;
        const char16_t* stelleOrtFehlt = nullptr;
    };

    // The place shown (empty for none).
    const CKVXString& GetOrt() const { return m_strOrt; }
    // True while the shown place has changes not stored.
    bool IstGeaendert() const { return m_bModified; }

protected:
    COrtEditorDlg(std::uint32_t vorlage, const SOrtArt& art, QWidget* parent);

    // Stores the shown place's changes, asking first when mitFrage. True
    // when the caller may go on: nothing to store, stored, or dropped by No.
    bool SpeichereOrt(bool mitFrage);
    // A new place stored at once: the shown place's changes stored or
    // dropped first, the name asked, the place created with the editor's
    // empty values, stored and shown with its country and all postcodes.
    void NeuerOrtGespeichert();

    // After No to the question: what the editor holds besides its values.
    virtual void VerwirfEingaben() {}
    // Takes the entries into the values before they are stored; false (after
    // the message) when they cannot be stored.
    virtual bool UebernimmEingaben() = 0;
    // Writes the values of the shown place into the database.
    virtual void SchreibeWerte() = 0;
    // The values of a new place created by NeuerOrtGespeichert.
    virtual void SetzeNeueWerte() {}
    // Loads the shown place into the controls.
    virtual void LadeOrt() {}

    // A value typed or chosen: the shown place has changes, unless the
    // editor is loading it.
    void OnAenderung();

    void onOk() override;
    void onCancel() override;

    CKVXString m_strOrt;
    bool m_bModified = false;
    // A new place that is not in the database until it is stored.
    bool m_bNeu = false;
    bool m_bLaden = false;
    std::unique_ptr<COrtsFilter> m_Filter;

private:
    // Asks the new place's name and creates it with the editor's values;
    // false when none was created.
    bool NeuenOrtAnlegen();

    SOrtArt m_Art;
};
