// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/HeizkostenVergleichSheet.h"

#include "document/OrbentaDoc.h"
#include "pages/HeizSystemPage.h"
#include "ui/property_sheet.h"

#include <QPushButton>
#include <QString>

namespace {

constexpr unsigned int kTextTitel = 3709;

} // namespace

CKVXString ZeigeHeizkostenVergleichSheet(const CHeizkostenVergleichAnzeige& anzeige, COrbentaDoc& doc,
                                         QWidget* parent)
{
    // No chart is drawn yet: a picture request gets no file.
    if (!anzeige.bild.m_str.empty())
        return CKVXString();
    CKVXString titel;
    titel.LoadStringW(kTextTitel);
    ui::PropertySheet sheet(QString::fromStdU16String(titel.m_str + u" - " + doc.GetProjektName().m_str),
                            parent);
    CHeizSystemPage heizsysteme(doc);
    sheet.addPage(&heizsysteme);
    // The page carries its own help button (57670), as every page of the
    // sheet does: the sheet's would be a second one beside it. OK and
    // Cancel stay. Activating the page builds the sheet's window.
    sheet.setActivePage(0);
    if (QPushButton* hilfe = sheet.helpButton())
        hilfe->hide();
    sheet.exec();
    heizsysteme.Schliessen();
    return CKVXString();
}
