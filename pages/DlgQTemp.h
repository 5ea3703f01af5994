// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"
#include "ui/dialog.h"
#include "ui_ids/vorlage_201.h"
#include "ui_ids/vorlage_5015.h"

#include <array>
#include <cstdint>
#include <functional>

class QLineEdit;

// The twelve monthly mean source temperatures of a heat source given by the
// user (template 5015): mode 3 for the first, mode 4 for the second source.
//
// The dialog writes nothing itself: the heat-source page hands it the
// temperatures it shows and takes the changed ones back when the dialog ends
// with OK, to store them with its other values on Save (in the wizard, when
// the wizard finishes). OK and a Cancel after a change ask whether to keep
// the change (text 3299); the dialog ends with OK only when the user
// answered Yes and the change may be stored, and with Cancel when nothing
// changed, the user answered No, or storing was refused (a project that may
// not change, a library heat source).
class CDlgQTemp : public ui::Dialog
{
public:
    static constexpr std::uint32_t kVorlage = vorlage5015::kVorlage;
    static constexpr char16_t kHilfe[] = u"dlgwqtemps";

    explicit CDlgQTemp(unsigned short modus, QWidget* parent = nullptr);

    // The heat source's name; false (and the text for no place) when the
    // caller gave none.
    bool SetOrt(const CKVXString& name);
    void SetMonatsTemps(const std::array<float, 12>& tempsC) { m_fMonat = tempsC; }
    // The temperatures after OK, °C, index 0 = January.
    const std::array<float, 12>& GetMonatsTemps() const { return m_fMonat; }
    bool IstGeaendert() const { return m_bModified; }

    // Whether the active project may be changed (it says why not itself).
    std::function<bool()> projektAenderbar;

protected:
    void doDataExchange(ui::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOk() override;
    void onCancel() override;

private:
    void FillMonatsTemps();
    // The end code after the question: kEndOk when the change is handed over,
    // kEndCancel when not, 0 when the dialog stays open (a field is wrong).
    int SaveMonatsTemps();
    bool DarfSpeichern();
    void OnAenderung();

    unsigned short m_wModus;
    CKVXString m_strOrt;
    std::array<float, 12> m_fMonat{};
    std::array<float, 12> m_fEingabe{};
    std::array<QLineEdit*, 12> m_edtMonat{};
    bool m_bModified = false;
    bool m_bLaden = false;
};

// The choice of the source medium for which user temperatures hold
// (template 201): 0 ground probes, 1 flat ground collector, 2 air, 3 water.
// It has only OK; Escape closes it with Cancel and the caller keeps its
// medium.
class CDlgQMedium : public ui::Dialog
{
public:
    static constexpr std::uint32_t kVorlage = vorlage201::kVorlage;

    explicit CDlgQMedium(QWidget* parent = nullptr);

    // The medium checked when the dialog opens and, after OK, the one chosen.
    int m_nMedium = 0;

protected:
    void doDataExchange(ui::DataExchange& dx) override;
    bool onInitDialog() override;
};
