// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/OBTDatenPage.h"
#include "shared/values/KVXString.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace ui {
class CFloatEdit;
class CGridCtrl;
class DataExchange;
} // namespace ui

// The solar-thermal page "Dane instalacji solarnej" (template 186): whether
// the project's solar plant is included, the plant's collector area, tilt and
// orientation, the power of the solar pump, the buffer's volume and
// over-temperature, and for every month the order in which the solar heat
// goes to hot water, heating and the heat pump or ground (three levels).
//
// The switch and the levels are values of the project's house, the plant's
// values belong to the plant's record of the solar plug-in, the pump's power
// is a value of the project. The page edits its copies of all of them
// (m_SeitenWerte, three sections); only a save writes them, in one step. In
// the dimensioning wizard (wizard flag 1) a save hands them to the wizard's
// collection and writes nothing. Editing the feed-in table ("Zmień",
// "Zapisz", "Anuluj" under it) changes the page's levels only; the page's
// save writes them.
//
// The dialog of the monthly gains and the calculation and optimisation of the
// feed-in are not offered yet: their buttons stay disabled.
class CSolarPage : public COBTDatenPage
{
public:
    static constexpr std::uint32_t kVorlage = 186;
    // The feed-in table's control id.
    static constexpr int kIdcGrid = 2001;

    explicit CSolarPage(int wizard = 0);
    ~CSolarPage() override;

    int GetPageTyp() const override { return kPageSolar; }

    // Shows the project's solar plant: the tab's caption gets the project's
    // name, the page the plant's values. An empty plant name raises text 3105;
    // any failure then raises text 3092 with the page's title.
    void Init(const CKVXString& projekt, const CKVXString& anlage);

    bool onInitDialog() override;
    bool onSetActive() override;
    void OnOK() override;

    void FillPageDaten(int neu) override;
    void UpdateSaveButton() override;
    int SaveModifiedData() override;
    void GetPageName(CKVXString& name) override;
    CKVXString GetKomponentenName() override;
    // Code 49 (program options applied): the table's colours again.
    void OnSheetHinweis(int code) override;
    void UpdatePageDaten(int hint) override;
    // Modified, or the feed-in table is being edited.
    bool IstGeaendert() override;
    void ZeigeHilfe() override;

    // The handlers, public for the tests.
    void OnMitSolar();
    void OnWohinAendern();
    void OnWohinAbbrechen();
    void OnWohinSpeichern();
    // The selected cells of the levels' columns get the code (0 to 3).
    void SetWohinAuswahl(unsigned int code);
    // The enabled and shown states of the controls.
    void UpdateControls();

    // The levels 1 to 3 as the page holds them, 12 codes each.
    const std::vector<unsigned int>& GetStufe(int stufe) const;
    bool IstWohinImEdit() const { return m_bWohinEdit; }
    ui::CGridCtrl* GetGrid() const { return m_pGrid; }

    // The page's members, as the data exchange fills and reads them.
    struct Felder
    {
        bool mitSolar = false;
        float flaeche = 0;
        unsigned int neigung = 0;
        int ausrichtung = 0;
        unsigned int pumpe = 0;
        unsigned int pufferVolumen = 0;
        unsigned int pufferUeTemp = 0;
    };
    const Felder& GetFelder() const { return m_Felder; }

protected:
    void doDataExchange(ui::DataExchange& dx) override;

private:
    void LadeFelder();
    void SchreibeFelder();
    bool LeseFelder();
    void ZeigeFelder();
    void Markiere();
    // The levels from the page's copies of the house's values.
    void LoadSolarWohin();
    void FillWohinGrid();
    void LeseFarben();
    void ErstelleGrid();
    void BeendeWohinEdit();
    bool HatDokument() const;
    bool IstDimensionierung() const;
    // The plant is a library plant that may not be changed.
    bool IstGesperrt() const;
    bool HatStufenCode(unsigned int code) const;

    CKVXString m_strProjekt;
    CKVXString m_strHaus;
    CKVXString m_strAnlage;
    Felder m_Felder;
    std::array<std::vector<unsigned int>, 3> m_Stufen;
    bool m_bWohinEdit = false;
    bool m_bPufferGeaendert = false;
    bool m_bImHandler = false;
    // Background of the cells, text of codes 1, 2 and 3 (RGB).
    std::uint32_t m_Hintergrund = 0xFFFFFF;
    std::array<std::uint32_t, 3> m_Farben{0x0000FF, 0xFF0000, 0x008000};
    ui::CGridCtrl* m_pGrid = nullptr;
    std::unique_ptr<ui::CFloatEdit> m_pFlaeche;
};
