// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"
#include "ui/control_group.h"
#include "ui/dialog.h"
#include "ui_ids/vorlage_240.h"

#include <memory>

class CSeitenWerte;
namespace ui {
class CFloatEdit;
class CNumEdit;
} // namespace ui

// The storage and circulation losses dialog "Straty zasobnika i cyrkulacji"
// (template 240), opened by the hot-water page: the standby and total losses
// of the hot-water storage, the loss of a heating buffer and the circulation
// loss, each typed in or computed (ww_verluste). It edits the hot-water
// page's copies of the house's values, never the shared values: its OK hands
// all of them to the page in one step, which saves them with its own Save.
// A failed hand-over is reported, changes none of the copies and keeps the
// dialog open.
class CWW2Page : public ui::Dialog
{
public:
    static constexpr std::uint32_t kVorlage = vorlage240::kVorlage;
    static constexpr char16_t kHilfe[] = u"dlgwwverluste";

    // The page's copies of the house `haus`; the storage volume and set
    // temperature (shown only), the buffer arrangement (0 none, 1 heating
    // only, 2 heating and hot water) and the buffer volume as the page holds them.
    CWW2Page(CSeitenWerte& werte, const CKVXString& haus, unsigned int speicherVolumenL,
             unsigned int sollTempC, int pufferAnordnung, unsigned int pufferVolumenL,
             QWidget* parent = nullptr);
    ~CWW2Page() override;

    // The dialog's fields, as the data exchange fills and reads them.
    struct Felder
    {
        float bereitschaftsVerlust = 0; // kWh per day
        int lage = -1;                  // 0 inside the heated envelope, 1 outside, -1 none chosen
        unsigned int speicherVerlust = 0;
        unsigned int pufferVerlust = 0;
        int zirkulation = 0;
        unsigned int laenge = 0;
        unsigned int laengeInnen = 0;
        unsigned int pumpenLeistung = 0;
        float laufzeit = 0;
        float waermeDurchgang = 0;
        unsigned int zirkulationsVerlust = 0;
    };
    const Felder& GetFelder() const { return m_Felder; }

    // The buttons' handlers.
    void OnBerechneBereitschaftsverlust();
    void OnBerechneSpeicherverlust();
    void OnBerechnePufferverlust();
    void OnBerechneZirkulationsverlust();
    void OnSpeicherLage();
    void OnZirkulation();

protected:
    bool onInitDialog() override;
    void onOk() override;
    void doDataExchange(ui::DataExchange& dx) override;

private:
    bool Innen() const { return m_Felder.lage == 0; }
    // Reads the fields; false (the flag cleared) when one was refused.
    bool LeseFelder();
    void ZeigeFelder();
    void EnablePuffer();
    // All values into the page's copies at once; false, with every copy as
    // before, when one cannot be written (reported).
    bool SchreibeWerte();

    CSeitenWerte& m_Werte;
    CKVXString m_strHaus;
    unsigned int m_nSpeicherVolumen;
    unsigned int m_nSollTemp;
    int m_nPuffer;
    unsigned int m_nPufferVolumen;
    Felder m_Felder;
    int m_bTransferFehler = 0;
    ui::CEnablerDisabler m_Zirkulation{0xC0C0C0, 0};
    std::unique_ptr<ui::CNumEdit> m_Bereitschaft;
    std::unique_ptr<ui::CFloatEdit> m_Laufzeit;
    std::unique_ptr<ui::CFloatEdit> m_Durchgang;
};
