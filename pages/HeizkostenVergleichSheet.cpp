// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/HeizkostenVergleichSheet.h"

#include "document/OrbentaDoc.h"
#include "pages/HeizSystemPage.h"
#include "ui/property_sheet.h"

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
    sheet.exec();
    heizsysteme.Schliessen();
    return CKVXString();
}
