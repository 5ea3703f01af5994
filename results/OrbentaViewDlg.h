// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/HausErgebnisse.h"
#include "shared/values/KVXString.h"
#include "ui/dialog.h"
#include "ui_ids/vorlage_131.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string_view>

class COrbentaDoc;
class CGrafikHausErgs;

// The modal dialog (template 131) of what the building needs over the year:
// the chart of the house's monthly results, the twelve months' mean heating
// output with the flow temperature it needs, and the year's heat of the heat
// pump and the second generator with the solar gains. It reads the project
// and writes nothing back.
class COrbentaViewDlg : public ui::Dialog
{
public:
    static constexpr std::uint32_t kVorlage = vorlage131::kVorlage;
    static constexpr char16_t kHilfe[] = u"hausergs";

    explicit COrbentaViewDlg(COrbentaDoc& doc, QWidget* pParent = nullptr);
    ~COrbentaViewDlg() override;

    // Writes the chart as the report picture beside the report, under the
    // name of the picture id (667 "_picH", 668 "_picH2"); the bare file name
    // goes to dateiName. 0, with message 3286, when it cannot be written.
    int SpeichereGrafik(const CKVXString& reportPfad, CKVXString& dateiName, int bildId = 667);

    CGrafikHausErgs* GetChart() const { return m_pChart; }
    const CHausErgebnisWerte& GetWerte() const { return m_werte; }

protected:
    bool onInitDialog() override;
    void doDataExchange(ui::DataExchange& dx) override;

private:
    void Jahreswerte();
    void ZeigeMonate();

    COrbentaDoc& m_doc;
    CGrafikHausErgs* m_pChart = nullptr;
    CHausErgebnisWerte m_werte;
    std::map<int, CKVXString> m_texte;
};

// Shows the house results of the document modally over the parent.
void ZeigeHausErgebnisse(COrbentaDoc& doc, QWidget* parent);
