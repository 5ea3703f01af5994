// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Befehle.h"
#include "document/AuswertErgebnisse.h"
#include "document/JahresErgebnisAnzeige.h"
#include "shared/values/KVXString.h"
#include "ui/dialog.h"
#include "ui_ids/vorlage_157.h"

#include <cstdint>
#include <functional>
#include <map>

// What the yearly results dialog needs of the program around it.
struct CAuswertDlgUmgebung
{
    // The text of the currency per year (text id).
    unsigned int waehrungProJahrTextId = 6199;
    // The market variant (13 Polish); only the German one (0) offers the
    // VDI 4650 button, the Finnish one (14) shows no solar gains.
    int marktVariante = 13;
    bool reportVerfuegbar = false;
    // Runs a program command (the report, the VDI 4650 factor); whether one
    // can run.
    std::function<void(EBefehl befehl)> befehl;
    std::function<bool(EBefehl befehl)> befehlAktiv;
};

// The modal dialog (template 157) of the energy balance of one evaluated
// project for a whole year: heat from the source, run times, electricity,
// the second generator, solar gains, the seasonal performance factor with
// and without solar gains and the yearly energy costs, split once by
// generators and once by consumers. It takes a copy of the figures and never
// writes back; its check box recomputes from the same copy.
class CAuswertDlg : public ui::Dialog
{
public:
    static constexpr std::uint32_t kVorlage = vorlage157::kVorlage;
    static constexpr char16_t kHilfe[] = u"jahresergs";

    CAuswertDlg(const CJahresErgebnisAnzeige& anzeige, CAuswertDlgUmgebung umgebung,
                std::uint32_t vorlage = kVorlage, QWidget* pParent = nullptr);
    ~CAuswertDlg() override;

    // The name of the second heat generator; the user's own is named by
    // option 1300.
    static void getNameZwErzeuger(int betrWeise, int wwMitWP, int zweiterET, CKVXString& name);

    // The factor, the regenerative factor, the check box's caption and the
    // costs for the box's state, into the controls.
    void AktualisiereErgebnisse();

    const CAuswertWerte& GetWerte() const { return m_werte; }

protected:
    bool onInitDialog() override;
    void doDataExchange(ui::DataExchange& dx) override;

private:
    void Fuelle();
    void Zeige(int controlId, bool zeigen);
    void Faerbe();

    CJahresErgebnisAnzeige m_anzeige;
    CAuswertDlgUmgebung m_umgebung;
    // The check box "with all auxiliary energies", initially set.
    int m_bAlleHilfsenergien = 1;
    CAuswertWerte m_werte;
    // The figures' texts by control id.
    std::map<int, CKVXString> m_texte;
};

// Shows the yearly results modally over the parent.
void ZeigeAuswertDlg(const CJahresErgebnisAnzeige& anzeige, CAuswertDlgUmgebung umgebung, QWidget* parent);
