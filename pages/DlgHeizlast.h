// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/KostenDaten.h"
#include "document/Heizlast.h"
#include "ui/dialog.h"
#include "ui_ids/vorlage_5010.h"

#include <cstdint>
#include <functional>

// The heat-load estimate (template 5010): the heat load of a building in kW by
// building class or by the fuel consumed so far; recomputed on every change
// of an input. The caller presets the fields (area, specific load, the former
// oil consumption and the boiler efficiency of the project) and reads the
// estimate and the fields after OK: the dialog writes nothing. OK refuses an
// area of 0 with a message.
class CDlgHeizlast : public ui::Dialog
{
public:
    static constexpr std::uint32_t kVorlage = vorlage5010::kVorlage;
    static constexpr char16_t kHilfe[] = u"datenhlast";

    // normLast: the norm heat load (kW) of the edited house whose yearly
    // heating energy is the argument (kWh).
    CDlgHeizlast(QWidget* parent, std::function<float(float)> normLast);

    SHeizlastEingabe m_Eingabe;
    // The project's heating cost records: by fuel consumption the oil's or
    // the gas heating's efficiency is used unless the boiler efficiency is
    // shown.
    TBKostenListe m_Kosten{};
    // Market variant 8: the boiler efficiency field is shown and used.
    bool m_bKesselWirkungsgrad = false;
    float m_fHeizlast = 0.0f;

protected:
    void doDataExchange(ui::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOk() override;

private:
    // Reads the fields without messages, recomputes the estimate and shows
    // it; while a field holds what OK refuses, it shows none.
    void Berechne();
    void UpdateControls();
    // Reads each field as OK's data exchange reads it: a whole number in the
    // unsigned range. False when a field holds anything else ("18a0", a
    // negative number, nothing); that field keeps its value.
    bool LeseFelder();

    std::function<float(float)> m_NormLast;
    bool m_bLaden = false;
};
