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
// efficiencies; "Przelicz" stores changed ones in the project (not for a
// library project), which then keeps its own instead of following the program
// options, and recomputes. A label says which of the two the page shows. The
// economic comparison uses its inputs.
class CBKVergleichPage : public ui::PropertyPage
{
    Q_OBJECT

public:
    static constexpr std::uint32_t kVorlage = 211;
    static constexpr char16_t kHilfe[] = u"bkvergleich";
    // Price and efficiency edits by entry (entry 0: the circulation pumps'
    // electricity, which has no efficiency edit).
    static constexpr std::array<int, 6> kPreisEdits{vorlage211::id1161, vorlage211::id1274,
                                                    vorlage211::id1277, vorlage211::id1253,
                                                    vorlage211::id1280, vorlage211::id1283};
    static constexpr std::array<int, 6> kWirkungsgradEdits{0,
                                                           vorlage211::id1275,
                                                           vorlage211::id1278,
                                                           vorlage211::id1286,
                                                           vorlage211::id1281,
                                                           vorlage211::id1284};
    // In system order: additional-cost buttons, totals and bars.
    static constexpr std::array<int, 6> kZusatzKnoepfe{vorlage211::id1792, vorlage211::id1794,
                                                       vorlage211::id1796, vorlage211::id1798,
                                                       vorlage211::id1803, vorlage211::id1804};
    static constexpr std::array<int, 6> kSummenEdits{vorlage211::id1372, vorlage211::id1373,
                                                     vorlage211::id1374, vorlage211::id1377,
                                                     vorlage211::id1375, vorlage211::id1371};
    static constexpr std::array<int, 6> kBalken{vorlage211::id1597, vorlage211::id1602, vorlage211::id1603,
                                                vorlage211::id1604, vorlage211::id1605, vorlage211::id1606};
    static constexpr int kNeuBerechnen = vorlage211::id1805;
    static constexpr int kGrafik = vorlage211::id1768;
    static constexpr int kHinweis = vorlage211::id1659;
    static constexpr int kPreisHerkunft = vorlage211::id1810;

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
    // Says whether the prices and efficiencies are the project's own or
    // follow the program options.
    void ZeigePreisHerkunft();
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
