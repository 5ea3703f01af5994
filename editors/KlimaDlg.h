// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "editors/OrtEditorDlg.h"
#include "shared/values/KVXString.h"
#include "ui_ids/vorlage_133.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

class QComboBox;
class QLineEdit;

// The editor of the places' master data (template 133). Mode 1: climate
// places with their twelve monthly mean air temperatures, the norm outdoor
// temperature and the linked weather, ground-temperature and sunshine places;
// mode 2: ground-temperature places with twelve monthly ground temperatures.
// The user filters by country and first postcode digit, picks a place, edits
// it and stores it into the user database; library places are read-only.
//
// Changes are stored as the base says. A new place starts with empty values
// and reaches the database only when every value is given and it is stored.
// A linked place left unselected keeps what is stored.
class CKlimaDlg : public COrtEditorDlg
{
public:
    static constexpr std::uint32_t kVorlage = vorlage133::kVorlage;
    static constexpr char16_t kHilfe[] = u"dlgklimatemp";
    static constexpr char16_t kHilfeBoden[] = u"dlgbodentemp";

    explicit CKlimaDlg(unsigned short modus, QWidget* parent = nullptr);

protected:
    void doDataExchange(ui::DataExchange& dx) override;
    bool onInitDialog() override;
    bool UebernimmEingaben() override;
    void SchreibeWerte() override;

private:
    // Lists the places of the filter's choice (with the linked places' lists
    // when mitZuordnungen) and selects the place shown, the first listed when
    // none is.
    void fillOrteListe(bool mitZuordnungen);
    // What a fill of the place list brings beside it: the mode's check and
    // the linked places' lists.
    void fillVorOrten(bool mitZuordnungen);
    void fillZuordnungsListen(const CKVXString& kuerzel, int plzIndex);
    // Loads the place into the controls; an empty name shows nothing.
    void FillMonatsTemps();
    void ZeigeZuordnungen();
    void NeuerOrt();
    void UpdateFelder();
    // True when every value edit of a new place holds text.
    bool WerteVollstaendig() const;
    // Shows the new place's country and all postcodes, the new place selected.
    void ZeigeLandVonNeuemOrt();

    unsigned short m_wModus;
    std::array<float, 12> m_fMonat{};
    float m_fNAT = 0.0f;
    float m_fWLF = 0.0f;
    float m_fSNK = 0.0f;

    std::array<QComboBox*, 3> m_cbZuordnung{};
    std::array<QLineEdit*, 12> m_edtMonat{};
    QLineEdit* m_edtNAT = nullptr;
};

// The editor in its mode over the parent, modal.
void ZeigeKlimaEditor(unsigned short modus, QWidget* parent);
