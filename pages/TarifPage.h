// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/NamenListenPage.h"
#include "shared/values/KVXString.h"
#include "ui_ids/vorlage_140.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QWidget;
namespace ui {
class CFloatEdit;
}

// The tariff page "Taryfy i czasy blokady": one electricity tariff record of
// the user database, its day and night windows with their prices, the hours
// the utility blocks the heat pump in each window, whether the blocking holds
// at weekends, and the prices of the heating rods and the circulation pumps
// (the heat pump's price or an own one). Each price takes the range of the
// running-cost prices of the options, 0 to 10000 hundredths a kWh.
//
// It is a page of the application's master-data sheet, where the combo box
// chooses any tariff, and the tariff step of the dimensioning wizard (wizard
// flag 1), where the tariff chosen becomes the project's tariff. The page
// follows the editing rule of its base: the fields edit the page's copies,
// and only a save writes them, all in one step. In the wizard nothing is
// written: a saved tariff and the project's new tariff go to the wizard's
// collection, which the wizard's end writes or drops. A library tariff is
// shown and cannot be changed.
class CTarifPage : public CNamenListenPage
{
public:
    static constexpr std::uint32_t kVorlage = vorlage140::kVorlage;
    static constexpr char16_t kHilfe[] = u"datentrf";

    // The chooser of the day tariff's months: the months in, true after OK
    // with the months chosen. Without one the months' button stays hidden.
    using MonateWahl = std::function<bool(std::array<float, 12>& monate, QWidget* parent)>;
    // The program's months dialog over the page, with the page's help.
    static MonateWahl ProgrammMonateWahl();

    explicit CTarifPage(int wizard = 0, MonateWahl wahl = ProgrammMonateWahl());
    ~CTarifPage() override;

    int GetPageTyp() const override { return kPageTarif; }

    // Shows the tariff of the name; the text is the page's title text. A
    // failure raises text 3092 with text 3150.
    void ZeigeKomponente(const CKVXString& name, const CKVXString& text) override;

    bool onInitDialog() override;
    bool onSetActive() override;
    void OnOK() override;

    void FillPageDaten(int neu) override;
    void UpdateSaveButton() override;
    int SaveModifiedData() override;
    void GetPageName(CKVXString& name) override;
    CKVXString GetKomponentenName() override;
    // Selects the tariff in the combo box (adding a name it lacks), then as
    // if the user had chosen it. An empty name does nothing.
    void SetKomponente(const CKVXString& name) override;
    // Code 50 (program options applied): the price units again.
    void OnSheetHinweis(int code) override;

    // The master-data sheet's list of tariffs: a new name, a deleted one
    // (the first entry is then chosen). An empty name raises text 3105.
    void AddTarif(const CKVXString& name);
    void DeleteTarif(const CKVXString& name);

    // The handlers, public for the tests.
    void OnTarifChanged();
    void OnTarifCheck();
    void OnPreisWahl();
    void OnEingabeGeaendert();
    void OnNeuerTarif();

    // The months' button: the chosen months become the page's edit.
    void OnMonate();

    // The tariff the page shows.
    const CKVXString& GetTarifName() const { return m_strTarif; }

    // The page's members, as the data exchange fills and reads them. The
    // option groups hold the index of their chosen button, -1 for none.
    struct Felder
    {
        int tarif1 = 0;
        unsigned int von1 = 0;
        unsigned int bis1 = 0;
        float preis1 = 0;
        int tarif2 = 0;
        unsigned int von2 = 0;
        unsigned int bis2 = 0;
        float preis2 = 0;
        float sperrZ1 = 0;
        float sperrZ2 = 0;
        // 0: the blocking holds at weekends too; 1: weekends without blocking.
        int woEnde = -1;
        // Heating rod (monoenergetic, hot-water reheating, defrosting) and
        // circulation pumps: 0 the heat pump's price, 1 the own price.
        std::array<int, 4> preisWahl{-1, -1, -1, -1};
        std::array<float, 4> preis{};
    };
    const Felder& GetFelder() const { return m_Felder; }

protected:
    void doDataExchange(ui::DataExchange& dx) override;
    void OnAuswahlGeaendert() override { OnTarifChanged(); }

private:
    void LadeFelder();
    void SchreibeFelder();
    // The members into the controls, the decimals as the fields show them.
    void ZeigeFelder();
    void ZeigeEinheiten();
    void FuelleAuswahl();
    // The enabled states: rule 1 (the windows), 2 (blocking hours), 3 (own prices).
    void ZeigeTarifZustaende();
    void ZeigeSperrZustaende();
    void ZeigePreisZustaende();
    void ZeigeAlleZustaende();
    // A library tariff cannot be changed: its edits are read-only and its
    // hour controls do not move, so that nothing about it looks editable.
    void ZeigeSchreibschutz();
    // The hour edit follows its up-down control and the other way round.
    void StundeVomRegler(int regler);
    void ReglerVonStunden();
    void Markiere();
    // In the wizard the tariff becomes the project's through the wizard's
    // collection; nothing is written.
    void SetzeProjektTarif(const CKVXString& name);
    // The project's name for the caption in the wizard; empty outside it.
    CKVXString WizardTitel() const;

    CKVXString m_strTarif;
    Felder m_Felder;
    bool m_bImHandler = false;
    std::array<std::unique_ptr<ui::CFloatEdit>, 8> m_FloatEdits;
    MonateWahl m_MonateWahl;
};
