// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/QuellenErgebnisAnzeige.h"
#include "shared/values/KVXString.h"
#include "ui/dialog.h"
#include "ui_ids/vorlage_148.h"
#include "windows/GrafikQuelle.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string_view>

// The modal dialog (template 148) of how the heat source behaves over the
// year: for the first source (and the second, in projects with two) a line
// chart of the monthly undisturbed and loaded source temperature and the
// brine temperature, the yearly and the October-to-April mean of the inlet
// temperature, the brine flow's Reynolds number, and the twelve months'
// mean cooling and heating output. The document computes the figures; the
// dialog shows a copy of them.
class COrbentaView2Dlg : public ui::Dialog
{
public:
    static constexpr std::uint32_t kVorlage = vorlage148::kVorlage;
    static constexpr char16_t kHilfe[] = u"wqergs";

    explicit COrbentaView2Dlg(const CQuellenErgebnisAnzeige& anzeige, QWidget* pParent = nullptr);
    ~COrbentaView2Dlg() override;

    // Writes the first or the second chart as the report picture beside the
    // report file; the bare file name goes to dateiName. 0 when the project
    // has no second source (or its chart is not there), or, with message
    // 3287, when the picture cannot be written.
    int SpeichereGrafik(const CKVXString& reportPfad, CKVXString& dateiName, bool erste);

    CHMXChart* GetChart(bool erste) const { return erste ? m_pChart1 : m_pChart2; }

protected:
    bool onInitDialog() override;
    void doDataExchange(ui::DataExchange& dx) override;

private:
    void InitChart(bool erste);
    void QuellenChart();
    void QuellenChart2();
    void ZeigeLeistungen();
    void ZeigeMittel(const CQuellenErgebnis& quelle, int idJahr, int idWinter, int idText);
    void Zeige(int controlId, bool zeigen);

    CQuellenErgebnisAnzeige m_anzeige;
    CGrafikQuelle* m_pChart1 = nullptr;
    CGrafikQuelle* m_pChart2 = nullptr;
    std::map<int, CKVXString> m_texte;
};

// Shows the heat-source results modally over the parent.
void ZeigeQuellenErgebnisse(const CQuellenErgebnisAnzeige& anzeige, QWidget* parent);
