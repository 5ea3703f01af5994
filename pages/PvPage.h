// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/OBTDatenPage.h"
#include "pages/PvGrafik.h"
#include "shared/values/KVXString.h"
#include "ui/control_group.h"
#include "ui_ids/vorlage_2425.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

class CAuswertDaten;
class COrbentaErgebnisse;

namespace ui {
class CFloatEdit;
class DataExchange;
} // namespace ui

// The shares a PV plant stores beside its yield, in per cent, each quotient
// truncated towards zero and 0 for a zero denominator: the household's own
// consumption of its consumption (DAE) and of the yield (DAE2), the heat
// pump's own consumption of the yield (DAE3), their sum (DAE4) and the
// feed-in share (ESA = 100 - DAE2 - DAE3). Shares of the yield above 100 in
// total have no feed-in share: `gueltig` is false and ESA is 0 then.
struct TPvSeitenAnteile
{
    unsigned int dae = 0;
    unsigned int dae2 = 0;
    unsigned int dae3 = 0;
    unsigned int dae4 = 0;
    unsigned int esa = 0;
    bool gueltig = true;
};
TPvSeitenAnteile BerechnePvSeitenAnteile(unsigned int svHaushalt, unsigned int evhh, unsigned int evwp,
                                         unsigned int pjg);

// The photovoltaics page "Dane systemu fotowoltaicznego" (template 2425): the
// project's PV plant, whether it is included, its module, peak power, tilt
// and orientation and the household's yearly electricity consumption, with
// the yield and the own consumption of the household and of the heat pump
// that the project's calculation gives.
//
// Showing the page (opening, activation) writes nothing but the module: it
// shows the stored values. A project whose module the list lacks (a copy of
// a library project names none, "?") shows the list's first module, and
// outside the wizard the page stores that one as the project's module when
// it is shown, so that what it shows is what the project calculates and
// reports with; a project that cannot be changed keeps its name silently.
// The switch is the house's value and follows the editing rule of the base;
// the plant's values live in the page until Save, which checks them (ranges,
// a plant that may be changed, shares of the yield of at most 100 in total),
// writes the house's switch, the plant and the project's module, and then
// runs the calculation, which stores its results with the plant. The save is
// all or nothing: the plug-in stores the plant first, then the switch and
// the module go to the file in one write; when either fails, the plant's
// values are put back and memory and disk are as before.
// In the wizard the save writes nothing: the switch, the module and the
// plant's values wait in the wizard's collection, and nothing is calculated.
// The button "Oblicz zyski słoneczne" saves and calculates the same way.
class CPvPage : public COBTDatenPage
{
public:
    static constexpr std::uint32_t kVorlage = vorlage2425::kVorlage;
    static constexpr char16_t kHilfe[] = u"datenpv";

    // The chart comes from the maker (none: the chart's frame stays hidden).
    explicit CPvPage(int wizard = 0, PvGrafikFabrik grafikFabrik = ErzeugePvGrafik);
    ~CPvPage() override;

    int GetPageTyp() const override { return kPagePv; }

    // The project's name (the caption), its PV plant and the module. An
    // empty plant raises text 3105; any failure then text 3092.
    void ZeigeKomponente(const CKVXString& projekt, const CKVXString& anlage, const CKVXString& modul);

    bool onInitDialog() override;
    bool onSetActive() override;
    void OnOK() override;

    void FillPageDaten(int neu) override;
    void UpdateSaveButton() override;
    int SaveModifiedData() override;
    void GetPageName(CKVXString& name) override;
    CKVXString GetKomponentenName() override;
    void UpdatePageDaten(int hint) override;
    bool IstGeaendert() override;

    // The handlers, public for the tests.
    void OnMitPv();
    void OnEingabeGeaendert();
    // Button 3146: saves the page's values and calculates (outside the wizard).
    void OnBerechnen();
    // Button 3155 (outside the wizard): saves the page's values as button
    // 3146 does, calculates and makes the project's report on the PV
    // template of the language library. Values the page refuses and a
    // calculation that fails make no report; while another page holds
    // changes (text 6553) the report shows the results stored before.
    // Disabled without the report plug-in.
    void OnReport();

    // The chart of the monthly yields over the frame Grafik, from the page's
    // maker; without one the frame stays hidden.
    void InitGrafik();
    // The project's yearly evaluation (Jahreswerte; its failure shows text
    // 3122 and leaves the chart as it was), then the twelve monthly yields
    // that the project's PV calculation gives for the plant as the chart's
    // first series (nothing in the wizard).
    void AktualisiereGrafik();
    // Writes the chart as the report picture 700 ("_picPV.bmp") beside the
    // report; bildName gets the picture's file name. 1 when written; 0 after
    // any failure, with message 3286.
    int SpeichereGrafik(const CKVXString& reportPfad, CKVXString& bildName);
    IPvGrafik* GetGrafik() const { return m_Grafik.get(); }
    // The monthly yields (kWh) the chart was last given.
    const std::array<float, 12>& GetMonatsErtrag() const { return m_MonatsErtrag; }

    const CKVXString& GetAnlagenName() const { return m_strAnlage; }
    const CKVXString& GetModulName() const { return m_strModul; }

    // The page's members, as the data exchange fills and reads them.
    struct Felder
    {
        int mitPv = 0;
        float leistung = 0.0f;       // kWp
        unsigned int neigung = 0;    // degrees
        int ausrichtung = 0;         // degrees
        unsigned int svHaushalt = 0; // kWh a year
        unsigned int evhh = 0;       // kWh a year, result
        unsigned int evwp = 0;       // kWh a year, result
        unsigned int pjg = 0;        // kWh a year, result
        bool operator==(const Felder&) const = default;
    };
    const Felder& GetFelder() const { return m_Felder; }

protected:
    void doDataExchange(ui::DataExchange& dx) override;

private:
    // Reads the fields from the controls; false when one was refused.
    bool LeseFelder();
    void ZeigeFelder();
    void UpdateControls();
    void Markiere();
    // False for a plant or house that may not be changed (message shown).
    bool AenderungErlaubt();
    // Checks and writes the switch, the plant and the module: 1 when saved,
    // 0 when refused or failed (reported).
    int SpeichereSeite();
    // What the calculation did: calculated; left for later (another page
    // of the sheet holds unsaved changes, text 6553, or in the wizard); or
    // failed, with its messages shown.
    enum class EBerechnung
    {
        Berechnet,
        Zurueckgestellt,
        Fehlgeschlagen,
    };
    // The project's calculation, which stores its results with the plant,
    // then the page shows them. Nothing while another page of the sheet holds
    // unsaved changes (text 6553).
    EBerechnung DoPvBerechnung();
    // When the page is shown outside the wizard: the module the list shows
    // stored as the project's when the project names one the list lacks.
    void SpeichereGelistetesModul();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The project's yearly evaluation into the records; false after a
    // failure (text 3122 shown).
    bool Jahreswerte(COrbentaErgebnisse& ergebnisse, CAuswertDaten& daten);
    CKVXString HausName() const;
    bool HatDokument() const;

    CKVXString m_strAnlage;
    CKVXString m_strModul;
    // The module as stored, to know whether it changed.
    CKVXString m_strModulGespeichert;
    Felder m_Felder;
    // The plant's values as stored.
    Felder m_Gespeichert;
    bool m_bImHandler = false;
    ui::CEnablerDisabler m_Enabler{0xC0C0C0, 0};
    std::unique_ptr<ui::CFloatEdit> m_Leistung;
    PvGrafikFabrik m_GrafikFabrik;
    std::unique_ptr<IPvGrafik> m_Grafik;
    std::array<float, 12> m_MonatsErtrag{};
};
