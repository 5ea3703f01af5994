// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Projekt2.h"
#include "shared/values/KVXString.h"
#include "ui/dialog.h"
#include "ui_ids/vorlage_214.h"

#include <array>
#include <cstdint>
#include <functional>
#include <utility>

// The investment costs of the economic comparison (template 214): the cost and
// the service life of each of the 14 entries, grouped as the heat pump's
// components, the conventional systems' components (rows 1 to 7) and the
// electric systems (hidden, as is the second heat generator's row). It edits a
// copy; "Zapisz" of a project that may not be changed shows message 4295 and
// keeps the dialog open, so nothing is taken. A shown line with a cost and
// no service life is refused at "Zapisz"; hidden lines keep what they hold.
class CDlgInvKosten : public ui::Dialog
{
public:
    static constexpr std::uint32_t kVorlage = vorlage214::kVorlage;
    static constexpr char16_t kHilfe[] = u"dlginvkosten";
    // The cost and life edits of the 14 entries.
    static constexpr std::array<ui::ControlId<QLineEdit>, 14> kKostenEdits{
        vorlage214::WPVerteilungKosten,    vorlage214::WPQuelleKosten,
        vorlage214::WPGeraetKosten,        vorlage214::OelkesselKosten,
        vorlage214::OeltankKosten,         vorlage214::GaskesselKosten,
        vorlage214::GasanschlussKosten,    vorlage214::ZETKosten,
        vorlage214::SpeicherheizungKosten, vorlage214::DirektheizungKosten,
        vorlage214::PufferKosten,          vorlage214::VerteilungKosten,
        vorlage214::WPPufferKosten,        vorlage214::ZweiterErzeugerKosten};
    static constexpr std::array<ui::ControlId<QLineEdit>, 14> kDauerEdits{
        vorlage214::WPVerteilungDauer,    vorlage214::WPQuelleDauer,
        vorlage214::WPGeraetDauer,        vorlage214::OelkesselDauer,
        vorlage214::OeltankDauer,         vorlage214::GaskesselDauer,
        vorlage214::GasanschlussDauer,    vorlage214::ZETDauer,
        vorlage214::SpeicherheizungDauer, vorlage214::DirektheizungDauer,
        vorlage214::PufferDauer,          vorlage214::VerteilungDauer,
        vorlage214::WPPufferDauer,        vorlage214::ZweiterErzeugerDauer};

    // monoValent: the project's first heat source works alone (no second
    // generator); aenderbar: the project may be changed; nameZET: the user's
    // name of the sixth system.
    CDlgInvKosten(const TInvestKosten& posten, bool monoValent, bool aenderbar, const CKVXString& nameZET,
                  QWidget* parent = nullptr);

    void GetInvKosten(TInvestKosten& posten) const;
    // What OK runs once the values are read: it stores them and answers
    // whether they were stored. A store that failed (its message shown)
    // keeps the dialog open with the values as typed.
    void SetSpeichern(std::function<bool()> speichern) { m_speichern = std::move(speichern); }

protected:
    bool onInitDialog() override;
    void onOk() override;
    void doDataExchange(ui::DataExchange& dx) override;

private:
    // The line of the entry is shown and can be edited.
    bool IstZeileOffen(std::size_t zeile) const;

    std::array<unsigned int, 14> m_Kosten{};
    std::array<unsigned int, 14> m_Dauer{};
    bool m_bMonoValent;
    bool m_bAenderbar;
    CKVXString m_NameZET;
    bool m_bDatenFehler = false;
    std::function<bool()> m_speichern;
};
