// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/AufwandszahlAnzeige.h"
#include "ui/dialog.h"
#include "ui_ids/vorlage_207.h"

#include <cstdint>
#include <functional>
#include <string_view>

class CProjekt2;

// The system expenditure factor (template 207): from the yearly energies that
// the document hands in and the entries of the dialog (placement of the heat
// generator, hot water without the heat pump, solar pump, control kind and
// heating buffer) it shows the factor e_P and, with the project's VDI 4650
// factor, a second one. The shown factor is stale from the first change of an
// entry until "Aktualizuj"; inputs that would divide by zero are refused with
// a message and show "--". "Zapisz" stores the entries in the project;
// Cancel stores nothing.
class CDlgAufwandszahl : public ui::Dialog
{
public:
    static constexpr std::uint32_t kVorlage = vorlage207::kVorlage;
    static constexpr char16_t kHilfe[] = u"anlaz";

    CDlgAufwandszahl(const CAufwandszahlAnzeige& daten, CProjekt2& projekt, QWidget* parent = nullptr);

    // Writes the report of a template (289 or 2336), whose factors the
    // document computes from the project as this dialog does from the
    // entries it was opened with; null: the report buttons are disabled.
    std::function<void(unsigned int vorlage)> report;

    void OnAktualisieren();
    void OnBerechnen();
    void OnReport(unsigned int vorlage);

protected:
    bool onInitDialog() override;
    void doDataExchange(ui::DataExchange& dx) override;
    void onOk() override;

private:
    void Aktualisiere(bool melden);
    void OnEingabeGeaendert();

    CAufwandszahlAnzeige m_Daten;
    CProjekt2& m_Projekt;
    int m_nAufstellung = 0;
    int m_nVerteilung = 0;
    int m_nWawa = 0;
    unsigned int m_nSolarPumpe = 0;
    int m_nRegelung = -1;
    unsigned int m_nPufferVolumen = 0;
    float m_fPufferVerlust = 0.0f;
    unsigned int m_nNutzflaeche = 0;
    QString m_strEp;
    QString m_strEp2;
    bool m_bLaden = false;
};
