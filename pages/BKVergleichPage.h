// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/ErgebnisDaten.h"
#include "document/KostenVergleich.h"
#include "shared/values/KVXString.h"
#include "ui/property_sheet.h"
#include "ui_ids/vorlage_211.h"

#include <array>
#include <cstdint>

class COrbentaDoc;
class IKostenGrafik;
struct THeizkostenVergleichDaten;

// The running-cost comparison of the cost-comparison sheet: the yearly
// running costs of the project's heat-pump system beside those of oil, gas,
// the user's own carrier, night storage and direct electric heating, each as
// a number and a bar. The user sets the conventional systems' prices and
// efficiencies, which are the project's own (taken from the program options
// when it was made, as a line under the table says); "Przelicz" stores them
// in the project (not for a library project) and recomputes. The economic
// comparison uses its inputs.
class CBKVergleichPage : public ui::PropertyPage
{
    Q_OBJECT

public:
    static constexpr std::uint32_t kVorlage = vorlage211::kVorlage;
    static constexpr char16_t kHilfe[] = u"bkvergleich";
    // Price and efficiency edits by entry (entry 0: the circulation pumps'
    // electricity, which has no efficiency edit).
    static constexpr std::array<ui::ControlId<QLineEdit>, 6> kPreisEdits{
        vorlage211::PumpenPreis, vorlage211::OelPreis,      vorlage211::GasPreis,
        vorlage211::ZETPreis,    vorlage211::SpeicherPreis, vorlage211::DirektPreis};
    static constexpr std::array<ui::ControlId<QLineEdit>, 6> kWirkungsgradEdits{
        ui::ControlId<QLineEdit>{0}, vorlage211::OelWirkungsgrad,      vorlage211::GasWirkungsgrad,
        vorlage211::ZETWirkungsgrad, vorlage211::SpeicherWirkungsgrad, vorlage211::DirektWirkungsgrad};
    // In system order: additional-cost buttons, totals and bars.
    static constexpr std::array<ui::ControlId<QPushButton>, 6> kZusatzKnoepfe{
        vorlage211::WPZusatz,  vorlage211::OelZusatz,      vorlage211::GasZusatz,
        vorlage211::ZETZusatz, vorlage211::SpeicherZusatz, vorlage211::DirektZusatz};
    static constexpr std::array<ui::ControlId<QLineEdit>, 6> kSummenEdits{
        vorlage211::WPSumme,  vorlage211::OelSumme,      vorlage211::GasSumme,
        vorlage211::ZETSumme, vorlage211::SpeicherSumme, vorlage211::DirektSumme};
    static constexpr std::array<ui::ControlId<QProgressBar>, 6> kBalken{
        vorlage211::WPBalken,  vorlage211::OelBalken,      vorlage211::GasBalken,
        vorlage211::ZETBalken, vorlage211::SpeicherBalken, vorlage211::DirektBalken};

    // grafik: the chart's window, may be null (no chart button then).
    explicit CBKVergleichPage(COrbentaDoc& doc, const IKostenGrafik* grafik = nullptr);
    ~CBKVergleichPage() override;

    // The figures of the evaluation; the project's prices, efficiencies and
    // additional costs. A name other than the document's project is a
    // program error (text 0).
    void SetDaten(const THeizkostenVergleichDaten& daten);

    bool onInitDialog() override;
    bool onSetActive() override;

    // Reads the edits, stores the prices in the project when it may be
    // changed, and recomputes. A store that failed (its message shown) keeps
    // "Przelicz" enabled: the figures shown are then those of prices that
    // the project does not hold.
    void OnNeuBerechnen();
    // Whether the page holds prices or efficiencies that the project does not
    // store: typed and not yet taken by "Przelicz", or refused by a failed
    // write. The sheet asks about them when it closes.
    bool HatUngespeichertes() const { return m_bUngespeichert; }
    // "Przelicz" for the sheet's question: true when they are stored; false
    // when the edits are refused or the write failed (its message shown).
    bool Speichere();
    // The sheet closes without them.
    void Verwerfe() { m_bUngespeichert = false; }
    // Shows the chart of the current totals.
    void OnGrafik();
    // The additional costs of a system (in system order) in their dialog;
    // OK stores them in the project and recomputes.
    void OnZusatzKosten(std::size_t system);

    // The inputs with the page's current prices and efficiencies, for the
    // economic comparison.
    TBKVergleichEingaben GetEingaben() const;
    const TBKVergleichSummen& GetSummen() const { return m_Summen; }
    const CKVXString& GetNameZET() const { return m_NameZET; }

protected:
    void doDataExchange(ui::DataExchange& dx) override;

private:
    // Computes the totals once, shows what the result asks for (6404; 3765
    // unless the wait dialog is visible, once while the page lives), tells
    // the document (kind 60) and disables "Przelicz" unless the page holds
    // prices the project does not store.
    void BerechneKosten();
    // Stores the page's prices in the project when it may be changed; false
    // when the write failed (its message shown).
    bool SpeichereEingaben();
    void ZeigeBalken();
    void LeseHeizsysteme();
    // A library project that may not be changed here.
    bool IstBibliothek();
    void AktiviereFelder();
    void ZeigeHinweis();
    void OnEditChange();

    COrbentaDoc& m_doc;
    const IKostenGrafik* m_pGrafik;
    CKVXString m_ProjektName;
    CKVXString m_NameZET;
    TBKVergleichEingaben m_Eingaben;
    // The page's prices by entry and efficiencies (entries 1 to 5).
    std::array<float, 6> m_Preise{};
    std::array<unsigned int, 6> m_Wirkungsgrade{100, 90, 90, 90, 90, 90};
    TBKVergleichSummen m_Summen;
    bool m_bHeizung = false;
    bool m_bWarmwasser = false;
    bool m_bSolar = false;
    int m_MedienTyp = 0;
    bool m_bDirektVerdampfer = false;
    bool m_bDatenFehler = false;
    // Message 3765 was shown.
    bool m_bZusatzMeldungGezeigt = false;
    // See HatUngespeichertes.
    bool m_bUngespeichert = false;
};
