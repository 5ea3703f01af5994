// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/ErgebnisDaten.h"
#include "document/KostenVergleich.h"
#include "shared/values/KVXString.h"
#include "ui/property_sheet.h"

#include <array>
#include <cstdint>

class COrbentaDoc;
class IKostenGrafik;
struct THeizkostenVergleichDaten;

// The running-cost comparison of the cost-comparison sheet: the yearly
// running costs of the project's heat-pump system beside those of oil, gas,
// the user's own carrier, night storage and direct electric heating, each as
// a number and a bar. The user sets the conventional systems' prices and
// efficiencies; "Przelicz" stores them in the project (not for a library
// project) and recomputes. The economic comparison uses its inputs.
class CBKVergleichPage : public ui::PropertyPage
{
    Q_OBJECT

public:
    static constexpr std::uint32_t kVorlage = 211;
    // Price and efficiency edits by entry (entry 0: the circulation pumps'
    // electricity, which has no efficiency edit).
    static constexpr std::array<int, 6> kPreisEdits{1161, 1274, 1277, 1253, 1280, 1283};
    static constexpr std::array<int, 6> kWirkungsgradEdits{0, 1275, 1278, 1286, 1281, 1284};
    // In system order: additional-cost buttons, totals and bars.
    static constexpr std::array<int, 6> kZusatzKnoepfe{1792, 1794, 1796, 1798, 1803, 1804};
    static constexpr std::array<int, 6> kSummenEdits{1372, 1373, 1374, 1377, 1375, 1371};
    static constexpr std::array<int, 6> kBalken{1597, 1602, 1603, 1604, 1605, 1606};
    static constexpr int kNeuBerechnen = 1805;
    static constexpr int kGrafik = 1768;
    static constexpr int kHinweis = 1659;

    // grafik: the chart's window, may be null (no chart button then).
    explicit CBKVergleichPage(COrbentaDoc& doc, const IKostenGrafik* grafik = nullptr);
    ~CBKVergleichPage() override;

    // The figures of the evaluation; the project's prices, efficiencies and
    // additional costs. A name other than the document's project is a
    // program error (text 0).
    void SetDaten(const THeizkostenVergleichDaten& daten);

    bool onInitDialog() override;
    bool onSetActive() override;
    void onHelp() override { ZeigeHilfe(); }

    // Reads the edits, stores the prices in the project when it may be
    // changed, and recomputes.
    void OnNeuBerechnen();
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
    // the document (kind 60) and disables "Przelicz".
    void BerechneKosten();
    void ZeigeBalken();
    void LeseHeizsysteme();
    // A library project that may not be changed here.
    bool IstBibliothek();
    void AktiviereFelder();
    void ZeigeHinweis();
    void ZeigeHilfe();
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
};
