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
    static constexpr std::uint32_t kVorlage = 213;
    static constexpr char16_t kHilfe[] = u"wivergleich";
    static constexpr int kJahre = vorlage213::id1573;
    static constexpr int kZins = vorlage213::id1575;
    // In system order.
    static constexpr std::array<int, 6> kBetrieb{vorlage213::id1577, vorlage213::id1578, vorlage213::id1579,
                                                 vorlage213::id1580, vorlage213::id1582, vorlage213::id1581};
    static constexpr std::array<int, 6> kInvest{vorlage213::id1589, vorlage213::id1590, vorlage213::id1591,
                                                vorlage213::id1592, vorlage213::id1594, vorlage213::id1593};
    static constexpr std::array<int, 6> kWartung{vorlage213::id1595, vorlage213::id1596, vorlage213::id1567,
                                                 vorlage213::id1598, vorlage213::id1599, vorlage213::id1600};
    static constexpr std::array<int, 6> kGesamt{vorlage213::id1583, vorlage213::id1584, vorlage213::id1585,
                                                vorlage213::id1586, vorlage213::id1588, vorlage213::id1587};
    static constexpr std::array<int, 6> kBalken{vorlage213::id1601, vorlage213::id1602, vorlage213::id1603,
                                                vorlage213::id1604, vorlage213::id1605, vorlage213::id1606};
    static constexpr std::array<int, 6> kSteigerung{vorlage213::id1609, vorlage213::id1610,
                                                    vorlage213::id1611, vorlage213::id1612,
                                                    vorlage213::id1613, vorlage213::id1614};
    static constexpr int kNeuBerechnen = vorlage213::id2032;
    static constexpr int kInvestKosten = vorlage213::id1607;
    static constexpr int kGrafik = vorlage213::id2034;
    static constexpr int kHinweis = vorlage213::id1658;

    // bk: the running-cost page of the same sheet, may be null; grafik: the
    // chart's window, may be null (no chart button then).
    CWirtschaftPage(COrbentaDoc& doc, const CBKVergleichPage* bk, const IKostenGrafik* grafik = nullptr);
    ~CWirtschaftPage() override;

    // The project's entries, period, rate and increases. A name other than
    // the document's project is a program error (text 0).
    void SetDaten(const CKVXString& projektName, int betrWeise, int zweiterET, bool speicher);

    bool onInitDialog() override;
    bool onSetActive() override;

    void OnNeuBerechnen();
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
};
