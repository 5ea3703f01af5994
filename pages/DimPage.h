// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Anwendung.h"
#include "pages/OBTDatenPage.h"
#include "shared/values/KVXString.h"
#include "ui_ids/vorlage_159.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CDimPage;
class IDimDokument;
struct CTVTEingaben;
struct SDimErgebnis;

// The candidate search of the dimensioning page and its design-point dialog,
// as the page calls them: the page asks for the heat pumps that meet its
// design point and lets the user compute the design point. The page runs
// without them (an empty list, no dialog) until the program plugs them in.
class IDimKandidaten
{
public:
    virtual ~IDimKandidaten() = default;
    // The names of the program's heat pumps of the page's kind that meet its
    // design point, best first; sets the design output (SetDimLeistung), the
    // design values' text (SetDimDaten) and, in a hybrid search, the design
    // point the hybrid test moved (SetDimPunktTemp).
    virtual std::vector<CKVXString> SucheWaermepumpen(CDimPage& page) = 0;
    // The design-point dialog's end: CDlgCalcDPT::kEndDimPunkt (take the
    // temperature), kEndWP (take the heat pump: kind and name set) or any
    // other result (nothing taken).
    struct DimPunkt
    {
        int ergebnis = 0;
        int dimPunktTempC = 0;
        int wpTyp = -1;
        CKVXString wpName;
    };
    virtual DimPunkt BerechneDimPunkt(CDimPage& page) = 0;
};

// The result page "Dane wynikowe" of the dimensioning wizard: the operating
// mode, the number of heat pumps and the design-point temperature, the kind
// of heat pump, the heat pump chosen from the candidates that meet the design
// point, and for a ground heat pump the collector variant. The page edits no
// record of its own: its save and discard do nothing. The wizard's finish
// hands the whole result, with what the wizard's other pages collected, to
// the document in one step (CDokumentDimensionierung::DimensionierungUebernehmen): only
// when all of it was taken over does the wizard finish; otherwise it stays
// open with the error shown and nothing is written.
class CDimPage : public COBTDatenPage
{
public:
    static constexpr std::uint32_t kVorlage = vorlage159::kVorlage;
    static constexpr char16_t kHilfe[] = u"datendim";

    // The candidate search and the design-point dialog (null: none).
    explicit CDimPage(IDimKandidaten* kandidaten = nullptr);
    ~CDimPage() override;

    int GetPageTyp() const override { return kPageDim; }

    bool onInitDialog() override;
    bool onSetActive() override;
    int onWizardBack() override;
    // The checks of the store, then the hand-over; false keeps the wizard open.
    bool onWizardFinish() override;
    void OnOK() override;

    void FillPageDaten(int neu) override;
    void UpdateSaveButton() override;
    int SaveModifiedData() override { return 1; }
    int CancelModifiedData(bool) override { return 1; }
    void GetPageName(CKVXString& name) override;
    CKVXString GetKomponentenName() override;
    // Titles the page with the project and clears the last result.
    void ZeigeKomponente(const CKVXString& projekt);

    // The operating modes (entry index of combo Betriebsweise).
    static bool IstMonoEnergetisch(int betriebsweise);
    static bool IstBiValent(int betriebsweise);
    static bool IstMonoBiAlternativ(int betriebsweise);
    static bool IstMonoBiParallel(int betriebsweise);
    static bool IstVollParallel(int betriebsweise);
    // Every mode but monovalent (1) has a design point.
    static bool HatDimPunkt(int betriebsweise) { return betriebsweise != 1; }
    // The source kind of the heat-pump kind: 0 brine, 1 direct evaporation,
    // 2 air, 3 water, 5 exhaust air; any other kind raises text 3162.
    static int QuellenArt(int wpTyp);
    int getIdxQME() const { return QuellenArt(m_nWPTyp); }

    // The design point checked against the lowest and highest (12 °C)
    // temperatures, corrected with a message when outside.
    bool PruefeDimPunktTemp();
    void LeereErgebnis();
    void AktualisiereFelder();
    void SetGeaendert();

    // The handlers, public for the tests.
    void OnWPTypChanged();
    void OnSelChangeWPListe();
    void OnAbsorberChanged();
    void OnBetriebsweiseChanged();
    void OnAnzahlChanged();
    void OnDimPunktBerechnen();
    void OnHybridChanged();
    // Focus on the design-point or source-temperature edit throws the
    // result away; leaving the design-point edit checks it.
    void OnSetFocusDimPunkt();
    void OnKillFocusDimPunkt();

    // The lowest design-point temperature: the norm outdoor temperature, or
    // with a kind chosen in a mode with a design point the first temperature
    // up to 12 °C whose design flow temperature is below 66 °C (13 after
    // message 3821 when there is none).
    void SetMinDimPunktTemp();
    // A changed operating mode: refused without a weather place (3166).
    void BetriebsweiseGeaendert();
    // The selected heat pump: its design values, the hybrid limit and the
    // switch-over temperature.
    void ZeigeWPInfo();
    // The design values of the page's kind, mode and number at t.
    void GetDimDaten(int t, float& quellTempC, float& vorlaufTempC, float& leistungKW, bool nurVorlauf);
    // Brine and direct evaporation take the user's source temperature, the
    // other kinds show the computed one.
    void QuellTempRegel(float& quellTempC);

    // What the candidate search reads and sets.
    int GetWPTyp() const { return m_nWPTyp; }
    int GetBetriebsweise() const { return m_nBetriebsweise; }
    int GetDimPunktTemp() const { return m_nDimPunktTemp; }
    int GetMinDimPunktTemp() const { return m_nMinDimPunktTemp; }
    unsigned int GetAnzahl() const { return static_cast<unsigned int>(m_nAnzahlIdx + 1); }
    void SetDimLeistung(float kW) { m_fDimLeistung = kW; }
    void SetDimDaten(const CKVXString& text) { m_sDimDaten = text; }
    void SetDimPunktTemp(int tempC) { m_nDimPunktTemp = tempC; }
    const CKVXString& GetDimDaten() const { return m_sDimDaten; }
    int GetTVT() const { return m_nTVT; }
    float GetDimLeistung() const { return m_fDimLeistung; }
    int GetHybrid() const { return m_nHybrid; }
    int GetQuellTemp() const { return m_nQuellTemp; }
    void SetQuellTemp(int tempC) { m_nQuellTemp = tempC; }
    // The heat pump chosen, empty for none.
    const CKVXString& GetWPAuswahl() const { return m_sWPAuswahl; }
    // The result the store built (valid after a store that passed its checks).
    const SDimErgebnis& GetErgebnis() const { return *m_pErgebnis; }
    bool HatErgebnis() const { return m_bErgebnis; }

protected:
    void doDataExchange(ui::DataExchange& dx) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The ground absorber's sizing and handlers work on the page's fields.
    friend class CDimAbsorber;

    void FuelleListen();
    void ZeigeDimPunktFelder();
    void LiesFelder();
    void SchreibeFelder();
    // The store's checks; true when the result may be handed over.
    bool PruefeUndBaueErgebnis();
    // The project as the selection's calculations see it.
    IDimDokument& DimDokument();
    CTVTEingaben TVTEingaben();
    void PruefeVorlauf(float quellTempC, float vorlaufTempC);
    // What the page takes from the first heat source when it is shown: the
    // kinds its medium allows, its operating mode, design point, probe pipe
    // and probe type.
    void UebernimmQuelle();
    // The heat pump taken from the design-point dialog, listed alone and
    // shown with its design values, absorber and flow-temperature test.
    void UebernimmDimPunktWP(int wpTyp, const CKVXString& wpName);
    // Runs the step on the project as the wizard's earlier pages left it
    // (their collected values, in memory only, taken back afterwards), so
    // that every handler of the page sees what the user entered, not the
    // records as stored. Steps may nest.
    void MitWizardWerten(const std::function<void()>& schritt);

    IDimKandidaten* m_pKandidaten = nullptr;
    std::vector<CKVXString> m_Kandidaten;
    CKVXString m_sWPAuswahl;
    CKVXString m_sDimDaten;
    CKVXString m_sWPName;
    CKVXString m_sWPTyp;
    unsigned int m_nGesamtLaenge = 0;
    unsigned int m_nBohrtiefe = 0;
    int m_nWPTyp = -1;
    int m_nAbsorber = -1;
    float m_fVolStrom = 0.0f;
    CKVXString m_sKollRohr;
    CKVXString m_sSondenRohr;
    unsigned int m_nGesamtFlaeche = 0;
    CKVXString m_sSondenAnzahl;
    int m_nBetriebsweise = -1;
    int m_nDimPunktTemp = 0;
    int m_nAnzahlIdx = -1;
    int m_nSondenTypIdx = -1;
    int m_nQuellTemp = 0;
    int m_nHybrid = 0;
    int m_nTVT = 0;
    float m_fSondenLaenge = 0.0f;
    int m_nMinDimPunktTemp = 0;
    float m_fDimLeistung = 0.0f;
    unsigned int m_nSondenTyp = 0;
    std::unique_ptr<SDimErgebnis> m_pErgebnis;
    std::unique_ptr<IDimDokument> m_pDimDokument;
    // The market variant of the program's language.
    EMarkt m_nMarkt = EMarkt::Deutschland;
    // Above 0 while a handler of the page runs.
    int m_nBeschaeftigt = 0;
    bool m_bErgebnis = false;
};
