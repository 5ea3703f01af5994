// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/OBTDatenPage.h"
#include "shared/values/KVXString.h"
#include "ui_ids/vorlage_150.h"

#include <cstdint>

namespace ui {
class DataExchange;
} // namespace ui

// The hot-water page "Dane ciepłej wody" (template 150): how the project's
// hot water is prepared and stored (preparation, daily demand, storage kind,
// volume and temperatures, exchanger losses, buffer arrangement and volume),
// the temperature above which electric reheating is needed, the storage
// sketches and the storage and circulation losses dialog (CWW2Page). It edits
// the house's record; in the dimensioning wizard (wizard flag 1) it hands its
// values to the wizard's collection and writes nothing.
class CWWPage : public COBTDatenPage
{
public:
    static constexpr std::uint32_t kVorlage = vorlage150::kVorlage;
    static constexpr char16_t kHilfe[] = u"datenwawa";

    explicit CWWPage(int wizard = 0, std::uint32_t vorlage = kVorlage);
    ~CWWPage() override;

    int GetPageTyp() const override { return kPageWW; }

    // Shows the house of the project: the tab's caption and the house's
    // hot-water values. A failure raises text 3092.
    void ZeigeKomponente(const CKVXString& haus, const CKVXString& projekt);

    bool onInitDialog() override;
    bool onSetActive() override;
    void onCancel() override;
    void OnOK() override;

    void FillPageDaten(int neu) override;
    void UpdateSaveButton() override;
    int SaveModifiedData() override;
    void GetPageName(CKVXString& name) override;
    CKVXString GetKomponentenName() override;
    void UpdatePageDaten(int hint) override;

    // The handlers, public for the tests.
    void OnWawaBereitungChanged();
    void OnSpeicherTypChanged();
    void OnPufferChanged();
    void OnSollTempVerlassen();
    void OnTauscherVerlassen();
    void OnVerluste();
    // The sketch of storage type 1 to 4.
    void OnSkizze(int typ);

    // The reheating threshold for the page's storage kind and an exchanger
    // loss: 0 without a house or heat pump.
    unsigned int GetNachheizTemp(unsigned int verlustK);
    // Shows the reheating note for the current fields, or hides it.
    void CheckNachheizTemp();

    const CKVXString& GetHausName() const { return m_strHaus; }

    // The page's members, as the data exchange fills and reads them.
    struct Felder
    {
        int bereitung = -1;      // 0 none, 1 heat pump, 2 electric, 3 second heat generator
        int puffer = -1;         // 0 none, 1 for heating only, 2 for heating and hot water
        int speicherTyp = -1;    // storage kind 0 to 3
        unsigned int proTag = 0; // litres
        unsigned int sollTemp = 0;
        unsigned int kaltWasser = 0;
        unsigned int eintritt = 0;
        unsigned int tauscherVerluste = 0; // K
        unsigned int volumen = 0;          // litres
        unsigned int pufferVolumen = 0;    // litres
        unsigned int nachheizTemp = 0;
        CKVXString nachheizText;
    };
    const Felder& GetFelder() const { return m_Felder; }

protected:
    void doDataExchange(ui::DataExchange& dx) override;

private:
    void LadeFelder();
    void SchreibeFelder();
    // Reads the fields; false when one was refused.
    bool LeseFelder();
    void ZeigeFelder();
    void Markiere();
    void EnableWawaFelder();
    // Applies a storage kind: the inlet temperature shown for class 2, with
    // message 3229 and the kind's exchanger losses when asked.
    void SpeicherTypGeaendert(bool mitMeldung, bool verlusteSetzen);
    bool IstDimensionierung() const;
    CKVXString NachheizText(unsigned int temp) const;

    CKVXString m_strHaus;
    CKVXString m_strProjekt;
    Felder m_Felder;
    // The set temperature as last filled or saved.
    unsigned int m_nSollTempAlt = 0;
};
