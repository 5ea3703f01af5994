// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/HeizkostenVergleichSheet.h"

#include "core/Fehler.h"
#include "document/OrbentaDoc.h"
#include "pages/BKVergleichPage.h"
#include "pages/HeizSystemPage.h"
#include "pages/WirtschaftPage.h"
#include "platform/os/message_service.h"
#include "shared/values/GlobMeldung.h"
#include "ui/property_sheet.h"
#include "ui/qt_text.h"

#include <QPushButton>
#include <QString>

namespace {

constexpr unsigned int kTextTitel = 3709;
constexpr unsigned int kTextSchliessen = 3717;
// Changes of the page %s that the project does not hold; save them?
constexpr unsigned int kTextUngespeichert = 7986;

// The modal sheet has one button of its own, "Zamknij" (the Cancel button
// under text 3717): the pages keep what the user did as it happens (the
// heating systems' ticks when their page is left or closed, the prices and
// additional costs by their own buttons), so there is nothing for an OK or
// an Apply to confirm. What a page holds unsaved (typed and not yet taken by
// "Przelicz", or refused by a failed write) is asked about when the sheet
// closes, as on every window that holds unsaved changes. Help comes from the
// active page, by its own button (57670, the sheet's would be a second one
// beside it) or the help key.
class CHeizkostenVergleichSheet : public ui::PropertySheet
{
public:
    CHeizkostenVergleichSheet(const QString& caption, QWidget* parent, CBKVergleichPage& betriebsKosten,
                              CWirtschaftPage& wirtschaft, CHeizSystemPage& heizsysteme)
        : ui::PropertySheet(caption, parent), m_betriebsKosten(betriebsKosten), m_wirtschaft(wirtschaft),
          m_heizsysteme(heizsysteme)
    {
        setHelpKey(true);
    }

    int Zeige(int seite)
    {
        // Activating the first page builds the window, so that the sheet's
        // help button can go before it is shown.
        setActivePage(seite);
        for (QPushButton* knopf : {okButton(), applyButton(), helpButton()})
            if (knopf)
                knopf->hide();
        if (QPushButton* schliessen = cancelButton()) {
            schliessen->setText(ui::tableText(kTextSchliessen));
        }
        return exec();
    }

private:
    // "Zamknij", Escape and the window's close.
    void cancelRequested() override
    {
        if (!Fragen(m_betriebsKosten) || !Fragen(m_wirtschaft) || !Fragen(m_heizsysteme))
            return;
        // The heating systems' choice is taken as the sheet closes; a write
        // that fails keeps the sheet open with the choice unsaved.
        if (!m_heizsysteme.Speichere())
            return;
        pressCancel();
    }

    // Asks about what the page holds unsaved: Yes stores it, No drops it,
    // Cancel keeps the sheet open. False when the sheet stays open (Cancel,
    // or a store that failed).
    template <class TSeite> bool Fragen(TSeite& seite)
    {
        if (!seite.HatUngespeichertes())
            return true;
        CKVXString text;
        text.Format(kTextUngespeichert, CKVXString(seite.caption().toStdU16String()));
        switch (MsgBoxCaptionID(text, kProgrammName,
                                platform::msg::ButtonsYesNoCancel | platform::msg::IconQuestion, nullptr)) {
        case platform::msg::AnswerYes:
            return seite.Speichere();
        case platform::msg::AnswerNo:
            seite.Verwerfe();
            return true;
        default:
            return false;
        }
    }

    CBKVergleichPage& m_betriebsKosten;
    CWirtschaftPage& m_wirtschaft;
    CHeizSystemPage& m_heizsysteme;
};

} // namespace

CKVXString ZeigeHeizkostenVergleichSheet(const CHeizkostenVergleichAnzeige& anzeige, COrbentaDoc& doc,
                                         QWidget* parent, const IKostenGrafik* grafik)
{
    // The sheet is shown, never made for a picture: the document has the
    // report's cost pictures drawn from its own figures.
    if (!anzeige.bild.m_str.empty())
        return CKVXString();
    CBKVergleichPage betriebsKosten(doc, grafik);
    betriebsKosten.SetDaten(anzeige.daten);
    CWirtschaftPage wirtschaft(doc, &betriebsKosten, grafik);
    // The storage tanks belong to the investment.
    wirtschaft.SetDaten(anzeige.daten.projektName, anzeige.daten.betrWeise, anzeige.daten.zweiterET, true);
    CHeizSystemPage heizsysteme(doc);
    // The sheet goes before its pages: a page that goes first would hand the
    // activation to its neighbour, which would compute once more.
    CKVXString titel;
    titel.LoadStringW(kTextTitel);
    CHeizkostenVergleichSheet sheet(ui::qtext(titel.m_str + u" - " + doc.GetProjektName().m_str), parent,
                                    betriebsKosten, wirtschaft, heizsysteme);
    sheet.addPage(&betriebsKosten);
    sheet.addPage(&wirtschaft);
    sheet.addPage(&heizsysteme);
    sheet.Zeige(anzeige.modus == 2 ? 1 : 0);
    heizsysteme.Schliessen();
    return CKVXString();
}
