// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/SolarEinspeisung.h"
#include "pages/OBTDatenPage.h"
#include "shared/values/KVXString.h"
#include "ui_ids/vorlage_186.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class ISolarStammdaten;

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
// "Oblicz zyski solarne" distributes the plant's monthly gains over the
// destinations in the page's order, "Optymalizuj zyski solarne" tries four
// fixed orders and keeps month by month the one whose evaluation is smallest.
// Both compute on a copy (CSolarVersuch) and write only the kept result, in
// one step; a failure or a cancel leaves the house, the plug-in's gains and
// the data file as they were.
//
// "Wprowadź / zmień zyski solarne" opens the dialog of the plant's monthly
// gains (ProgrammGewinneDialog over the program's solar plug-in access, which
// the page gets when it is made). That dialog stores what the user confirms in it at once, so the
// wizard, which writes nothing before it finishes, does not offer it.
//
// The optimisation's progress as the page shows it, one step per order; a
// test puts in its own.
class ISolarFortschritt
{
public:
    virtual ~ISolarFortschritt() = default;
    virtual void Beginne(int schritte) = 0;
    // After each order: step the bar and let waiting input through. False
    // when the user has cancelled.
    virtual bool Schritt() = 0;
    virtual void Beende() = 0;
};

class CSolarPage : public COBTDatenPage
{
public:
    static constexpr std::uint32_t kVorlage = vorlage186::kVorlage;
    static constexpr char16_t kHilfe[] = u"datensol";
    // The feed-in table's control id.
    static constexpr int kIdcGrid = 2001;

    // Runs the gains dialog of the plant for the heat pump's medium type over
    // the parent; the dialog's end code (2: cancelled).
    using GewinneDialog = std::function<int(const CKVXString& anlage, int medienTyp, QWidget* parent)>;
    // The window layer's gains dialog on the plug-in's plants, with the page's
    // help.
    static GewinneDialog ProgrammGewinneDialog(ISolarStammdaten& solar);

    // Without a gains dialog its button stays disabled.
    explicit CSolarPage(int wizard = 0, GewinneDialog gewinneDialog = {});
    ~CSolarPage() override;

    int GetPageTyp() const override { return kPageSolar; }

    // Shows the project's solar plant: the tab's caption gets the project's
    // name, the page the plant's values. An empty plant name raises text 3105;
    // any failure then raises text 3092 with the page's title.
    void ZeigeKomponente(const CKVXString& projekt, const CKVXString& anlage);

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

    // The handlers, public for the tests.
    void OnMitSolar();
    void OnWohinAendern();
    void OnWohinAbbrechen();
    void OnWohinSpeichern();
    // The selected cells of the levels' columns get the code (0 to 3).
    void SetWohinAuswahl(unsigned int code);
    // The enabled and shown states of the controls.
    void UpdateControls();

    // The calculation and the optimisation of the feed-in.
    bool KannSolarBerechnen();
    // One calculation run with the levels on the trial; 1 when the ground
    // temperatures were raised, 0 otherwise and when the pre-check refused,
    // -1 after a failure (text 3122 shown).
    int BerechneEinspeisung(CSolarVersuch& versuch, const TSolarStufen& stufen, SSolarLauf& lauf);
    void DoSolarBerechnung();
    void OnSolarBerechnen();
    void OptimiereEinspeisung();
    // The chosen first, second and third destination of a month from the
    // totals of the orders A, B, C and D (ties go to B, then A, C, D).
    static std::array<std::uint16_t, 3> WaehleReihenfolge(float a, float b, float c, float d, bool warmwasser,
                                                          bool erdreich);
    // The progress window of the optimisation; null: the program's own.
    void SetFortschritt(std::function<std::unique_ptr<ISolarFortschritt>(QWidget*)> fabrik)
    {
        m_fortschritt = std::move(fabrik);
    }

    void OnSolareGewinne();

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
    // The stored values anew, after a calculation wrote the levels.
    void LadeNeu();
    bool DarfBerechnen();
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
    std::function<std::unique_ptr<ISolarFortschritt>(QWidget*)> m_fortschritt;
    GewinneDialog m_GewinneDialog;
    // A calculation ran since the page was last changed: the Berechnen button rests.
    bool m_bBerechnet = false;
};
