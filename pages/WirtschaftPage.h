// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/KostenVergleich.h"
#include "shared/values/KVXString.h"
#include "ui/property_sheet.h"
#include "ui_ids/vorlage_213.h"

#include <array>
#include <cstdint>

class COrbentaDoc;
class CBKVergleichPage;
class IKostenGrafik;

// The economic comparison of the cost-comparison sheet: for the heat pump and
// the conventional systems the average yearly running costs over the
// comparison period with yearly price increases (from the running-cost page's
// inputs), the maintenance, the investment annuity and their sum, each as a
// number and the sum as a bar. The user sets the period, the interest rate and
// the price increases; "Przelicz" stores them in the project (not for a
// library project) and recomputes.
class CWirtschaftPage : public ui::PropertyPage
{
    Q_OBJECT

public:
    static constexpr std::uint32_t kVorlage = vorlage213::kVorlage;
    static constexpr char16_t kHilfe[] = u"wivergleich";
    // In system order.
    static constexpr std::array<ui::ControlId<QLineEdit>, 6> kBetrieb{
        vorlage213::WPBetrieb,  vorlage213::OelBetrieb,      vorlage213::GasBetrieb,
        vorlage213::ZETBetrieb, vorlage213::SpeicherBetrieb, vorlage213::DirektBetrieb};
    static constexpr std::array<ui::ControlId<QLineEdit>, 6> kInvest{
        vorlage213::WPInvest,  vorlage213::OelInvest,      vorlage213::GasInvest,
        vorlage213::ZETInvest, vorlage213::SpeicherInvest, vorlage213::DirektInvest};
    static constexpr std::array<ui::ControlId<QLineEdit>, 6> kWartung{
        vorlage213::WPWartung,  vorlage213::OelWartung,      vorlage213::GasWartung,
        vorlage213::ZETWartung, vorlage213::SpeicherWartung, vorlage213::DirektWartung};
    static constexpr std::array<ui::ControlId<QLineEdit>, 6> kGesamt{
        vorlage213::WPGesamt,  vorlage213::OelGesamt,      vorlage213::GasGesamt,
        vorlage213::ZETGesamt, vorlage213::SpeicherGesamt, vorlage213::DirektGesamt};
    static constexpr std::array<ui::ControlId<QProgressBar>, 6> kBalken{
        vorlage213::WPBalken,  vorlage213::OelBalken,      vorlage213::GasBalken,
        vorlage213::ZETBalken, vorlage213::SpeicherBalken, vorlage213::DirektBalken};
    static constexpr std::array<ui::ControlId<QLineEdit>, 6> kSteigerung{
        vorlage213::WPSteigerung,  vorlage213::OelSteigerung,      vorlage213::GasSteigerung,
        vorlage213::ZETSteigerung, vorlage213::SpeicherSteigerung, vorlage213::DirektSteigerung};

    // bk: the running-cost page of the same sheet, may be null; grafik: the
    // chart's window, may be null (no chart button then).
    CWirtschaftPage(COrbentaDoc& doc, const CBKVergleichPage* bk, const IKostenGrafik* grafik = nullptr);
    ~CWirtschaftPage() override;

    // The project's entries, period, rate and increases. A name other than
    // the document's project is a program error (text 0).
    void SetDaten(const CKVXString& projektName, int betrWeise, int zweiterET, bool speicher);

    bool onInitDialog() override;
    bool onSetActive() override;

    // "Przelicz": stores the period, rate and increases in one write and
    // recomputes. A write that failed (its message shown) keeps the button
    // enabled and the values unsaved.
    void OnNeuBerechnen();
    // Whether the page holds values that the project does not store: typed
    // and not yet taken by "Przelicz", or refused by a failed write. The
    // sheet asks about them when it closes.
    bool HatUngespeichertes() const { return m_bUngespeichert; }
    // "Przelicz" for the sheet's question: true when they are stored; false
    // when the edits are refused or the write failed (its message shown).
    bool Speichere();
    // The sheet closes without them.
    void Verwerfe() { m_bUngespeichert = false; }
    // Shows the chart of the current totals.
    void OnGrafik();
    // The components' costs and service lives in their dialog; "Zapisz"
    // stores them in the project and recomputes.
    void OnInvestKosten();

    const TWirtschaftVergleich& GetVergleich() const { return m_Vergleich; }

protected:
    void doDataExchange(ui::DataExchange& dx) override;

private:
    // Computes the whole table once; its messages show at most once each.
    void BerechneVergleich();
    void ZeigeBalken();
    void OnEditChange();

    COrbentaDoc& m_doc;
    const CBKVergleichPage* m_pBKPage;
    const IKostenGrafik* m_pGrafik;
    CKVXString m_ProjektName;
    CKVXString m_NameZET;
    TWirtschaftEingaben m_Eingaben;
    TWirtschaftVergleich m_Vergleich;
    bool m_bDatenFehler = false;
    // See HatUngespeichertes.
    bool m_bUngespeichert = false;
};
