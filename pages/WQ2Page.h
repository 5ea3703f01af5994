// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/OBTDatenPage.h"
#include "shared/values/KVXString.h"
#include "ui_ids/vorlage_153.h"

#include <cstdint>
#include <optional>

// The second page of a heat source (template 153): the brine (antifreeze,
// concentration and the properties that follow from them), the absorber pipe
// (diameters, material, volume flow and its Reynolds number) and, on the
// first source's page, the operating mode, the design-point temperature and
// the second energy carrier, which a save copies into the second source too.
//
// The page follows the data pages' editing rule: every field edits the
// page's copy of its value; Save checks and writes all of them (and the
// partner's shared values) in one step.
//
// On the second source's page the volume flow is not typed: it is the
// document's rounded minimum brine flow of the second source
// (COrbentaDoc::GetMinVolStromSoleGerundet), taken into the page's copy and
// written with the page's other values when the page is saved.
class CWQ2Page : public COBTDatenPage
{
    Q_OBJECT

public:
    static constexpr std::uint32_t kVorlage = vorlage153::kVorlage;
    static constexpr char16_t kHilfe[] = u"datenwq2";

    // 1: the page of the project's first heat source; 0: of the second.
    explicit CWQ2Page(unsigned int ersteWQuelle);
    ~CWQ2Page() override;

    int GetPageTyp() const override { return kPageWQ2; }

    // Binds the page to the source's section; the partner is the second
    // source's section on the first source's page (empty without one) and
    // always empty on the second source's page. A failure raises 3092.
    void ZeigeKomponente(const CKVXString& section, const CKVXString& titel, const CKVXString& partner);

    bool onInitDialog() override;
    bool onSetActive() override;
    void OnOK() override;
    void onCancel() override;

    void FillPageDaten(int neu) override;
    void UpdateSaveButton() override;
    int SaveModifiedData() override;
    IDatenConsumer* GetDatenConsumer() override;
    int IstErsteWQuelle() override { return static_cast<int>(m_bErsteWQuelle); }
    void GetPageName(CKVXString& name) override;
    CKVXString GetKomponentenName() override;
    void OnSheetHinweis(int code) override;
    // Changed by the user: the second source's flow that the page computed
    // by the document's rule is no edit of the user's (it is written with the
    // page's next save).
    bool IstGeaendert() override;
    int UpdatePageDaten2(int code) override;
    void UpdatePageDaten(int hint) override;

    // The page's current input for the document's design test, saved or not:
    // 283 operating mode, 284 design-point temperature (int) and 268 outer
    // pipe diameter (float). Other ids raise 3162.
    CKVXVariant GetEingabe(TOrbentaDatenID id);
    CKVXVariant GetSeitenEingabe(unsigned int id) override
    {
        return GetEingabe(static_cast<TOrbentaDatenID>(id));
    }

    const CKVXString& GetSection() const { return m_section; }
    const CKVXString& GetPartner() const { return m_partner; }

private:
    // The controls from the page's copies.
    void ZeigeFelder();
    // Which controls are enabled and shown, from kind, mode and heat pump.
    void UpdateGruppen();
    // The four brine properties from antifreeze and concentration into the
    // page's copies (berechne; else the copies are only shown), and the
    // amount of concentrate into its field.
    void UpdateSoleWerte(bool berechne);
    // The second source's automatic flow into the page's copy.
    void BerechneMinVolStrom();
    void ZeigeReynolds();
    void OnEingabeGeaendert();
    // Focus lost on a brine or pipe field (concentration, inner diameter and
    // the hidden brine properties): when one of them changed since the brine
    // was last computed, the brine properties, the amount of concentrate, the
    // second source's flow and the Reynolds number follow.
    void OnSoleKillFocus();
    bool IstSoleGeaendert() const;
    void MerkeSole();
    // The number fields the kind shows can be read and lie in their ranges
    // (concentration 0 to 100 %, material conductivity 0.1 to 500); the
    // first that does not shows the standard message and gives false.
    bool PruefeFelder();
    // The heat pump's medium type must fit the kind (3124).
    void PruefeWPMedium();
    // A warning (3376) when the flow is below the heat pump's brine flow.
    void CheckVolStromAbsorber();
    // A changed second energy carrier: the project's investment-cost entry
    // of the new carrier into entry 13, in the page's copy of the project's
    // costs, so that the save writes it with the page's values.
    void UebernehmeZweitenETKosten();
    void OnBetriebsweiseWahl();
    void OnMaterialWahl();

    COrbentaDoc* Dokument() const;
    bool IstErdreich() const;
    bool IstDirektVerdampfer() const;
    bool IstMonoOderBivalent() const;
    bool IstBivalent() const;
    CKVXwert& W(TOrbentaDatenID id) { return m_SeitenWerte.Wert(m_section, id); }
    const CKVXwert& W(TOrbentaDatenID id) const { return m_SeitenWerte.Wert(m_section, id); }

    unsigned int m_bErsteWQuelle;
    CKVXString m_section;
    CKVXString m_partner;
    CKVXStringArray m_Umhuellungen;
    CKVXStringArray m_Materialien;
    CKVXStringArray m_Frostschutzmittel;
    // True while the page writes its controls, so that no edit is taken.
    bool m_bZeige = false;
    // The second source's flow as the page last computed it; none before.
    std::optional<float> m_fBerechneterStrom;
    // The brine and pipe values the brine was last computed from
    // (OnSoleKillFocus compares with them).
    struct SSoleStand
    {
        float dichte = 0.0f;
        float konz = 0.0f;
        float innen = 0.0f;
        float spezW = 0.0f;
        float viskos = 0.0f;
        float leit = 0.0f;
    };
    SSoleStand m_SoleStand;
};
