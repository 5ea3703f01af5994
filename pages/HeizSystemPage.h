// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/Projekt2.h"
#include "pages/SeitenWerte.h"
#include "ui/property_sheet.h"
#include "ui_ids/vorlage_228.h"

#include <cstdint>

class COrbentaDoc;

// The heating-systems page of the cost-comparison sheet: which heating
// systems (value 487 of the project) the running-cost and economy
// comparisons, their charts and the reports include. Not a data page: it has
// no modified state and no save button. It takes the choice into the project
// when the page is left and when the sheet closes, and only when the user
// changed it: opening and closing the page writes nothing. Only a choice
// whose write was refused is asked about when the sheet closes. A library project's choice is shown; a click
// on it is refused with text 4295 and the tick goes back.
class CHeizSystemPage : public ui::PropertyPage
{
    Q_OBJECT

public:
    static constexpr std::uint32_t kVorlage = vorlage228::kVorlage;
    static constexpr char16_t kHilfe[] = u"heizsysteme";
    // The check boxes in the order of the characters of value 487.
    static constexpr ui::ControlId<QCheckBox> kCheckBoxen[6] = {
        vorlage228::Waermepumpe,     vorlage228::Oel,          vorlage228::Gas, vorlage228::ZweitesSystem,
        vorlage228::Speicherheizung, vorlage228::Direktheizung};

    // Reads the choice of the document's project.
    explicit CHeizSystemPage(COrbentaDoc& doc);
    ~CHeizSystemPage() override;

    bool onInitDialog() override;
    bool onKillActive() override;

    // The sheet closes: the choice is taken into the project and the
    // document refreshes its views (kind 62).
    void Schliessen();

    // Takes the check boxes into the project when the choice differs from
    // the stored one; false when the write failed (its message shown): the
    // choice is then unsaved, and the sheet asks about it when it closes.
    bool Speichere() { return Uebernehmen(); }
    // Whether the page holds a choice whose write was refused.
    bool HatUngespeichertes() const { return m_bUngespeichert; }
    // The sheet closes without it: the page shows the stored choice again.
    void Verwerfe();

    // The choice as the page holds it.
    const THeizsystemJN& GetAuswahl() const { return m_Auswahl; }

protected:
    void doDataExchange(ui::DataExchange& dx) override;

private:
    // Takes the check boxes into the flags and, when they differ from the
    // project's, writes them with the file in one step. A failed write
    // (shown by the store) leaves memory and disk as they were and keeps the
    // choice in the page; false then.
    bool Uebernehmen();
    // A click on a check box.
    void OnHeizsystemKlick();

    COrbentaDoc& m_doc;
    THeizsystemJN m_Auswahl{};
    // The choice as it was read or last written.
    THeizsystemJN m_Gespeichert{};
    bool m_bAenderbar = false;
    // The page's copy of value 487 of the project, written by Uebernehmen.
    CSeitenWerte m_Werte;
    // See HatUngespeichertes.
    bool m_bUngespeichert = false;
};
