// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/OBTDatenPage.h"
#include "shared/values/KVXString.h"
#include "ui_ids/vorlage_174.h"

#include <cstdint>
#include <optional>

// The project's data page "Dane do projektu": the customer's address (in the
// project's house record), the split of the heat pump's running time between
// the day and the night tariff, the running times and powers of the pumps the
// yearly evaluation charges, the defrost electricity and the mean temperature
// differences at the evaporator and the condenser.
//
// The page follows the editing rule of its base: every field edits the page's
// own members, and only a save writes them, all in one step. A recomputed
// tariff split or another page's change never overwrites what the user typed;
// the document keeps a computed split's stored values in step with the
// tariff, so the page shows what the costs take; while the file lacks a
// computed split because its write failed, Save is offered for that split
// alone and stores it. A library project's values are shown, and a Save of a
// change is refused with text 4295, writing nothing.
class CProjektPage : public COBTDatenPage
{
public:
    static constexpr std::uint32_t kVorlage = vorlage174::kVorlage;
    static constexpr char16_t kHilfe[] = u"datenprj";

    explicit CProjektPage(int wizard, std::uint32_t vorlage = kVorlage);

    int GetPageTyp() const override { return kPageProjekt; }

    bool onInitDialog() override;
    bool onSetActive() override;
    void doDataExchange(ui::DataExchange& dx) override;

    void OnOK() override;
    void FillPageDaten(int neu) override;
    void UpdateSaveButton() override;
    int SaveModifiedData() override;
    void GetPageName(CKVXString& name) override;
    CKVXString GetKomponentenName() override;
    // Recomputes the day/night split for the solar share of heating (percent;
    // negative: the document's) while "compute the split" is ticked. The
    // result is shown on the page and written with the page's values on the
    // next Save; the page writes nothing by itself. A failed computation
    // keeps the shares as they were and says why.
    void RecalcTarifVerteilung(float solarAnteilProzent) override;
    int UpdatePageDaten2(int wert) override;
    // Loads the page with the project's records; the caption as
    // SetPageTitel sets it.
    void ZeigeKomponente(const CKVXString& projekt);

    // The names of the records the page edits.
    const CKVXString& GetProjekt() const { return m_projekt; }
    const CKVXString& GetHaus() const { return m_haus; }

    // The members the fields show, as the page holds them.
    struct Werte
    {
        CKVXString adrName, adrStrasse, adrOrt;
        int berechneTAnteile = 0;
        unsigned int tAnteil1 = 0, tAnteil2 = 0;
        unsigned int laufzeitHUP = 0;
        CKVXString stromAbtauen;
        unsigned int leistungSP2 = 0, leistungHUP2 = 0, zusPumpen = 0, pep = 0;
        float tempDiffVerdampf = 0.0f, tempDiffVerfluess = 0.0f;
        unsigned int leistHUPk = 0, laufHUPk = 0, rleist = 0;
        int rlauf = 0;
        unsigned int zkwtv2 = 0;
        int berechAT = 0;
    };
    const Werte& GetWerte() const { return m_werte; }

    // The defrost field's text as a number: its leading digits, 0 without any.
    static unsigned int ParseStromAbtauen(const CKVXString& text);

private:
    void ladeWerte();
    void schreibeWerte();
    // The tariff's and the heat pump's states of the controls.
    void setzeTarifZustaende();
    void setzePufferZustaende();
    // The day share for the solar share, or none when it cannot be computed
    // (`gemeldet`: the failure was shown where it was raised).
    std::optional<unsigned int> berechneTagAnteil(float solarAnteilProzent, bool& gemeldet);
    bool nimmFelder();
    void zeigeFelder();
    void beiAenderung();
    void beiBerechnen();
    void beiAbtauenVerlassen();
    // The check box "computed by the program" (value "BerechAT"): ticked, the
    // defrost field shows the program's figure and takes no typing; unticked,
    // the typed figure counts.
    void beiAbtauenBerechnen();
    // False, after text 4295, for a project of the library (unless the
    // library itself is edited).
    bool IstProjektAenderbar();
    // The page shows the computed split of its project's document whose
    // write failed and that the file still lacks: Save stores it though the
    // page holds no edit.
    bool ZeigtNichtGespeichertenSplit();
    // The brine flows of the heat sources after a change of the evaporator
    // difference, written in one step.
    void berechneVolStroeme();
    unsigned int wpMedienTyp();
    // The document of the page's sheet, or null.
    COrbentaDoc* dokument() const;
    bool hatTarif(TOrbentaDatenID id);

    CKVXString m_projekt, m_haus, m_tarif, m_quelle;
    Werte m_werte;
    float m_tempDiffVerdampfGeladen = 0.0f;
    bool m_bSetzeFelder = false;
};
