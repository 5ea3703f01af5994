// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Projekt2.h"
#include "shared/values/KVXString.h"
#include "ui/dialog.h"
#include "ui_ids/vorlage_214.h"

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
    static constexpr char16_t kHilfe[] = u"dlginvkosten";
    // The cost and life edits of the 14 entries.
    static constexpr std::array<int, 14> kKostenEdits{
        vorlage214::id1609, vorlage214::id1610, vorlage214::id1611, vorlage214::id1612, vorlage214::id1613,
        vorlage214::id1614, vorlage214::id1615, vorlage214::id1616, vorlage214::id1617, vorlage214::id1619,
        vorlage214::id1620, vorlage214::id1621, vorlage214::id1642, vorlage214::id1644};
    static constexpr std::array<int, 14> kDauerEdits{
        vorlage214::id1622, vorlage214::id1623, vorlage214::id1624, vorlage214::id1625, vorlage214::id1626,
        vorlage214::id1627, vorlage214::id1628, vorlage214::id1629, vorlage214::id1630, vorlage214::id1631,
        vorlage214::id1633, vorlage214::id1634, vorlage214::id1643, vorlage214::id1645};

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

private:
    std::array<unsigned int, 14> m_Kosten{};
    std::array<unsigned int, 14> m_Dauer{};
    bool m_bMonoValent;
    bool m_bAenderbar;
    CKVXString m_NameZET;
    bool m_bDatenFehler = false;
};
