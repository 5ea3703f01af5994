// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/WQTestAnzeige.h"
#include "shared/values/KVXString.h"
#include "ui/dialog.h"
#include "ui_ids/vorlage_154.h"

#include <cstdint>
#include <functional>
#include <string_view>

// The modal dialog (template 154) that shows the result of a ground heat
// source's design test: the maximum specific extraction power and the yearly
// extractable energy, each as computed for the project and as the ground's
// limit, the energy also with the solar feed-in into the ground, and the
// verdict. It computes nothing: the document hands it the figures.
class CWQTestDlg : public ui::Dialog
{
public:
    static constexpr std::uint32_t kVorlage = vorlage154::kVorlage;
    static constexpr char16_t kHilfe[] = u"wqtest";

    // The source kind (0 probe, 1 horizontal collector, 2 and 5 air, 3 water,
    // 4 area collector, 6 probe field), whether it passes without solar
    // feed-in, the power computed and its limit, the energy computed without
    // solar feed-in and its limit, whether it passes with the feed-in, the
    // energy computed with it, and whether the project has a solar plant
    // feeding the ground.
    CWQTestDlg(int nArt, int bAusreichend, float fLeistung, float fLeistungGrenze, float fEnergie,
               float fEnergieGrenze, int bAusreichendSolar, float fEnergieSolar, int bSolar,
               QWidget* pParent = nullptr);
    ~CWQTestDlg() override;

protected:
    bool onInitDialog() override;
    void doDataExchange(ui::DataExchange& dx) override;

private:
    void FaerbeVerdikt();

    int m_nArt;
    int m_bAusreichend;
    float m_fLeistung;
    float m_fLeistungGrenze;
    float m_fEnergie;
    float m_fEnergieGrenze;
    int m_bAusreichendSolar;
    float m_fEnergieSolar;
    int m_bSolar;

    // The nine texts of the statics.
    CKVXString m_strLeistung;
    CKVXString m_strLeistungGrenze;
    CKVXString m_strLeistungEinheit;
    CKVXString m_strEnergie;
    CKVXString m_strEnergieSolar;
    CKVXString m_strEnergieGrenze;
    CKVXString m_strEnergieGrenzeSolar;
    CKVXString m_strEnergieEinheit;
    CKVXString m_strVerdikt;
};

// Shows the design test's result modally over the parent; the help topic goes
// to the handler.
void ZeigeWQTest(const CWQTestAnzeige& anzeige, QWidget* parent);
