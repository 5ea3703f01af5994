// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/KostenVergleich.h"
#include "shared/values/KVXString.h"
#include "ui/property_sheet.h"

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
    static constexpr int kJahre = 1573;
    static constexpr int kZins = 1575;
    // In system order.
    static constexpr std::array<int, 6> kBetrieb{1577, 1578, 1579, 1580, 1582, 1581};
    static constexpr std::array<int, 6> kInvest{1589, 1590, 1591, 1592, 1594, 1593};
    static constexpr std::array<int, 6> kWartung{1595, 1596, 1567, 1598, 1599, 1600};
    static constexpr std::array<int, 6> kGesamt{1583, 1584, 1585, 1586, 1588, 1587};
    static constexpr std::array<int, 6> kBalken{1601, 1602, 1603, 1604, 1605, 1606};
    static constexpr std::array<int, 6> kSteigerung{1609, 1610, 1611, 1612, 1613, 1614};
    static constexpr int kNeuBerechnen = 2032;
    static constexpr int kInvestKosten = 1607;
    static constexpr int kGrafik = 2034;
    static constexpr int kHinweis = 1658;

    // bk: the running-cost page of the same sheet, may be null; grafik: the
    // chart's window, may be null (no chart button then).
    CWirtschaftPage(COrbentaDoc& doc, const CBKVergleichPage* bk, const IKostenGrafik* grafik = nullptr);
    ~CWirtschaftPage() override;

    // The project's entries, period, rate and increases. A name other than
    // the document's project is a program error (text 0).
    void SetDaten(const CKVXString& projektName, int betrWeise, int zweiterET, bool speicher);

    bool onInitDialog() override;
    bool onSetActive() override;
    void onHelp() override { ZeigeHilfe(); }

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
    void ZeigeHilfe();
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
