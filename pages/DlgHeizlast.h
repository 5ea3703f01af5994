// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/dialog.h"

#include <functional>

// The figures of the heat-load estimate, without windows.
struct SHeizlastEingabe
{
    int methode = 0; // 0 by building class, 1 by fuel consumption
    unsigned int flaecheM2 = 0;
    unsigned int spezLastWm2 = 0;
    int brennstoff = 0; // 0 oil (litres), 1 natural gas (m³)
    unsigned int oelL = 0;
    unsigned int gasM3 = 0;
    unsigned int personen = 0;
    unsigned int wirkungsgradProzent = 85;
};

struct SHeizlastErgebnis
{
    float heizlastKW = 0.0f;
    // By fuel consumption: the yearly heating energy Q and the specific load
    // computed back from the estimate and the area.
    float jahresEnergieKWh = 0.0f;
    unsigned int spezLastWm2 = 0;
};

// By building class: area · specific load / 1000. By fuel consumption:
// Q = C · 10 kWh · η / 100 − persons · 800 kWh for hot water, and the norm
// heat load whose yearly heating energy is Q (normLast, the house's search;
// Q of 0 or less gives 0). The specific load is then rounded half up from the
// estimate and the area; an area of 0 leaves it as it was given.
SHeizlastErgebnis BerechneHeizlast(const SHeizlastEingabe& e, const std::function<float(float)>& normLast);

// The heat-load estimate (template 5010): the heat load of a building in kW by
// building class or by the fuel consumed so far; recomputed on every change
// of an input. The caller presets the fields (area, specific load, the former
// oil consumption and the boiler efficiency of the project) and reads the
// estimate and the fields after OK: the dialog writes nothing. OK refuses an
// area of 0 with a message.
class CDlgHeizlast : public ui::Dialog
{
public:
    // normLast: the norm heat load (kW) of the edited house whose yearly
    // heating energy is the argument (kWh).
    CDlgHeizlast(QWidget* parent, std::function<float(float)> normLast);

    SHeizlastEingabe m_Eingabe;
    // The efficiency (%) of the project's oil and gas heating cost records,
    // used by fuel consumption unless the boiler efficiency is shown.
    unsigned int m_nWirkungsgradOel = 85;
    unsigned int m_nWirkungsgradGas = 85;
    // Market variant 8: the boiler efficiency field is shown and used.
    bool m_bKesselWirkungsgrad = false;
    float m_fHeizlast = 0.0f;

    std::function<void()> helpHandler;

protected:
    void doDataExchange(ui::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOk() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Reads the fields without messages (a field that is no number keeps its
    // value), recomputes the estimate and shows it.
    void Berechne();
    void UpdateControls();
    void LeseFelder();
    SHeizlastEingabe RechenEingabe() const;

    std::function<float(float)> m_NormLast;
    bool m_bLaden = false;
    bool m_bVerbunden = false;
};
