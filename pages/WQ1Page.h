// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/OBTDatenPage.h"
#include "shared/values/KVXDatenIDs.h"
#include "shared/values/KVXString.h"
#include "ui_ids/vorlage_147.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>

class CAuswertDaten;
class CWQuelle2;
struct SErdabsorber;

// The medium page of a heat source (template 147): the source kind, the size
// of the probe field or collector, the soil layers or the direct extraction
// rate, the collector's position, the water temperature of a water plant and
// the air preheating in the ground (with the earth-air plug-in).
// One page per partial source: the first with the first-source flag set,
// the second without. The page follows the data pages' editing rule
// (COBTDatenPage): its edits live in m_SeitenWerte until Save.
//
// Stored kinds 4 (second collector kind) and 6 (second probe kind) are shown
// as the collector and the probe field the evaluation treats them as; the
// medium list offers kinds 0 to 3 only, and a stored kind 4 or 6 is kept
// until the user chooses another kind.
class CWQ1Page : public COBTDatenPage
{

public:
    static constexpr std::uint32_t kVorlage = vorlage147::kVorlage;
    static constexpr char16_t kHilfe[] = u"datenwq1";

    // The recommended earth absorber for a project's yearly results (the
    // program asks the earth-air plug-in); without one the air-preheating
    // data button stays disabled.
    using Erdabsorber = std::function<SErdabsorber(const CAuswertDaten& daten)>;

    // The design test button is enabled only when `auslegungTest` is set
    // (the program has the design test's window).
    CWQ1Page(bool ersteQuelle, int wizard, bool auslegungTest = false, Erdabsorber erdabsorber = {});

    int GetPageTyp() const override { return kPageWQ1; }

    // Binds the page to the heat source's section and fills it; an edit of
    // the same section survives a second call. A failure raises 3092.
    void ZeigeKomponente(const CKVXString& section, const CKVXString& titel);
    const CKVXString& GetSection() const { return m_section; }

    // ---- COBTDatenPage
    bool onInitDialog() override;
    bool onSetActive() override;
    void OnOK() override { SaveModifiedData(); }
    void onCancel() override;
    void FillPageDaten(int neu) override;
    void UpdateSaveButton() override;
    int SaveModifiedData() override;
    IDatenConsumer* GetDatenConsumer() override;
    int IstErsteWQuelle() override { return m_bErsteQuelle ? 1 : 0; }
    void GetPageName(CKVXString& name) override;
    CKVXString GetKomponentenName() override;
    int KannBerechnen() override;

    // The page's current input for the design test, saved or not: 261, 275,
    // 276 (int), 270, 271, 273, 274, 280, 281, 297 (unsigned) and 262 (the
    // layered thermal conductivity). Other ids raise 3162.
    CKVXVariant GetEingabe(TOrbentaDatenID id);
    // The design test asks the page through its base: GetEingabe.
    CKVXVariant GetSeitenEingabe(unsigned int id) override
    {
        return GetEingabe(static_cast<TOrbentaDatenID>(id));
    }

    // Offers a new soil-type name in the layer lists; the position in the
    // fourth list, -1 without window or name.
    int AddBodenart(const CKVXString& name);

    // ---- the soil layers
    static bool IstBiboEntzugProFlaeche(const CKVXString& name);
    static bool IstBiboEntzugProMeter(const CKVXString& name);
    bool BodenartPasstNicht(int art);
    bool HatFeuchteImNamen();
    int FeuchteAusBodenart();
    bool PruefeSchichten();
    unsigned int GetMaxSchichtTiefe();
    float GetBodenWert(TOrbentaDatenID id);

    // The kind as it will be stored (a stored 4 or 6 while the list still
    // shows what it is shown as).
    int GetArt() const { return m_nArt; }

protected:
    void doDataExchange(ui::DataExchange& dx) override;

private:
    void OnEingabeGeaendert();
    void OnQuellMediumWahl();
    void OnBodenartWahl();
    void OnEingabeArt();
    void OnAnzahlKillFocus();
    void OnReiheWahl();
    void OnUserQuellTemp();
    void OnLuftvorwaermung();
    void OnAuslegungPruefen();
    void OnQuellTempAendern();
    void OnBodenwerteAnzeigen();
    void OnDatenVorwaermung();

    void UpdateSpezMasze();
    void UpdateLuftangaben();
    void UpdateEingabeArt();
    void UpdateSchichten();
    void UpdateReynolds();
    void FuelleReihenListe(unsigned int anzahl);
    void FuelleBodenListen();
    void SetzeStandardBoden();
    // The selected soil type of layer 0..3; empty when disabled or unselected.
    CKVXString GetAuswahlText(int schicht) const;
    void WaehleBoden(int schicht, const CKVXString& name);
    // The kind the list shows for a stored kind.
    static int ListenIndex(int art);
    bool IstErdreich() const;
    bool IstDimensionierungAktiv() const;
    // Market variant 14 shows neither the water plant nor the source temperatures.
    static bool IstOhneQuellTemps();
    // True when the house's climate place lies in a country without air
    // preheating in the ground.
    bool IstLandOhneErdluft();
    // The monthly air temperatures (°C) preheated in the ground for this
    // source, computed by the earth-air plug-in.
    std::array<float, 12> BerechneErdluftTemps();
    CWQuelle2* GetWQuelle();
    void Meldung(unsigned int textId, unsigned int captionId, unsigned int stil);
    void Aktiviere(std::initializer_list<int> ids, bool an);
    void Zeige(std::initializer_list<int> ids, bool an);
    void LadeFelder();

    bool m_bErsteQuelle;
    Erdabsorber m_Erdabsorber;
    bool m_bAuslegungTest;
    CKVXString m_section;
    // Set while the controls are filled: their signals then change nothing.
    bool m_bFuellen = false;

    // The fields of the page.
    int m_nArt = -1;
    int m_nListIdx = -1;
    unsigned int m_nAnzahl = 0;
    unsigned int m_nReihe = 1;
    unsigned int m_nLaenge = 0;
    unsigned int m_nFlaeche = 0;
    float m_fAbstand = 0.0f;
    int m_nRichtung = -1;
    int m_nFeuchte = -1;
    unsigned int m_nWasserTemp = 5;
    int m_bZwkWt = 0;
    int m_bErdluft = 0;
    int m_bUserTemp = 0;
    int m_nQIG = -1;
    unsigned int m_nQES = 10;
    unsigned int m_nQEF = 10;
    std::array<unsigned int, 4> m_nTiefe{1, 2, 3, 4};
    unsigned int m_nReynolds = 0;
    // The user temperatures that ticking the air preheating computed; they
    // are written with the page's other values on Save.
    std::optional<std::array<float, 12>> m_ErdluftTemps;
    // The user temperatures given in the source-temperature dialog; written
    // with the page's other values on Save, and before the preheated ones.
    std::optional<std::array<float, 12>> m_QuellTemps;
    // The source temperatures the page holds now: given, preheated, saved.
    std::array<float, 12> AktuelleQuellTemps();
    QString m_strAnzahlText;
    QString m_strLaengeText;
};
