// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Projekt2.h"
#include "shared/values/KVXString.h"
#include "ui/dialog.h"

#include <array>
#include <cstdint>

// The investment costs of the economic comparison (template 214): the cost and
// the service life of each of the 14 entries, grouped as the heat pump's
// components, the conventional systems' components (rows 1 to 7) and the
// electric systems (hidden, as is the second heat generator's row). It edits a
// copy; "Zapisz" of a project that may not be changed shows message 4295 and
// keeps the dialog open, so nothing is taken.
class CDlgInvKosten : public ui::Dialog
{
public:
    static constexpr std::uint32_t kVorlage = 214;
    // The cost and life edits of the 14 entries.
    static constexpr std::array<int, 14> kKostenEdits{1609, 1610, 1611, 1612, 1613, 1614, 1615,
                                                      1616, 1617, 1619, 1620, 1621, 1642, 1644};
    static constexpr std::array<int, 14> kDauerEdits{1622, 1623, 1624, 1625, 1626, 1627, 1628,
                                                     1629, 1630, 1631, 1633, 1634, 1643, 1645};

    // monoValent: the project's first heat source works alone (no second
    // generator); aenderbar: the project may be changed; nameZET: the user's
    // name of the sixth system.
    CDlgInvKosten(const TInvestKosten& posten, bool monoValent, bool aenderbar, const CKVXString& nameZET,
                  QWidget* parent = nullptr);

    void GetInvKosten(TInvestKosten& posten) const;

protected:
    bool onInitDialog() override;
    void onOk() override;
    void doDataExchange(ui::DataExchange& dx) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ZeigeHilfe();

    std::array<unsigned int, 14> m_Kosten{};
    std::array<unsigned int, 14> m_Dauer{};
    bool m_bMonoValent;
    bool m_bAenderbar;
    CKVXString m_NameZET;
    bool m_bDatenFehler = false;
    bool m_bHilfeVerbunden = false;
};
