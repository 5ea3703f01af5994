// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"
#include "ui/dialog.h"
#include "ui_ids/vorlage_5014.h"

#include <cstdint>
#include <functional>
#include <string_view>

class QComboBox;
class QLineEdit;

// The editor of the soil types (template 5014): the user picks a soil type,
// changes its thermal conductivity, specific heat capacity and density, or
// creates a new type. Library types are read-only.
//
// Changes live in the dialog until stored: choosing another type asks
// whether to store them (No drops them), OK stores without asking, Cancel
// drops them without asking. A soil property of 0 or less would later divide
// by zero in the source models: such values are refused with a message and
// nothing is stored, as is a value outside its range or with more decimals
// than its field shows. A new type starts with empty values and reaches the user
// database only when its three values are given and stored; only then are
// the open projects told about it.
class CBodenartDlgEdit : public ui::Dialog
{
public:
    static constexpr std::uint32_t kVorlage = vorlage5014::kVorlage;
    static constexpr char16_t kHilfe[] = u"datenboden";

    explicit CBodenartDlgEdit(const CKVXString& bodenart, QWidget* parent = nullptr);

    // The soil type shown (empty for none).
    const CKVXString& GetBodenart() const { return m_strName; }
    bool IstGeaendert() const { return m_bModified; }

    // Tells the open projects that a soil type was added.
    std::function<void(const CKVXString& name)> bodenartGeaendert;

protected:
    void doDataExchange(ui::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOk() override;

private:
    void LadeWerte();
    // Stores the shown type's changes, asking first when mitFrage. True when
    // the caller may go on: nothing to store, stored, or dropped by No.
    bool SpeichereWerte(bool mitFrage);
    void NeuerBoden();
    void UpdateFelder();
    void OnSelchangeBodenart();
    void OnAenderung();
    void WaehleInListe();

    CKVXString m_strName;
    float m_fDichte = 0.0f;
    float m_fSpezWaerme = 0.0f;
    float m_fWaermeleitzahl = 0.0f;
    bool m_bModified = false;
    bool m_bNeu = false;
    bool m_bLaden = false;

    QComboBox* m_cbBodenart = nullptr;
    QLineEdit* m_edtDichte = nullptr;
    QLineEdit* m_edtSpezWaerme = nullptr;
    QLineEdit* m_edtWaermeleitzahl = nullptr;
};

// The editor over the parent, modal, on the preset soil type (empty: the
// first of the list).
void ZeigeBodenartEditor(const CKVXString& bodenart, QWidget* parent,
                         std::function<void(const CKVXString& name)> bodenartGeaendert = {});
