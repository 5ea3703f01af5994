// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/HeizkostenVergleichSheet.h"

#include "document/OrbentaDoc.h"
#include "pages/HeizSystemPage.h"
#include "ui/property_sheet.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QString>

namespace {

constexpr unsigned int kTextTitel = 3709;

// The modal sheet: OK and Cancel of its own; help comes from the active
// page, by its own button (57670, the sheet's would be a second one beside
// it) or the help key.
class CHeizkostenVergleichSheet : public ui::PropertySheet
{
public:
    using ui::PropertySheet::PropertySheet;

    int Zeige()
    {
        // Activating the first page builds the window, so that the sheet's
        // help button can go before it is shown.
        setActivePage(0);
        if (QPushButton* hilfe = helpButton())
            hilfe->hide();
        return exec();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
            pressHelp();
            return true;
        }
        return ui::PropertySheet::eventFilter(watched, event);
    }
};

} // namespace

CKVXString ZeigeHeizkostenVergleichSheet(const CHeizkostenVergleichAnzeige& anzeige, COrbentaDoc& doc,
                                         QWidget* parent)
{
    // No chart is drawn yet: a picture request gets no file.
    if (!anzeige.bild.m_str.empty())
        return CKVXString();
    CKVXString titel;
    titel.LoadStringW(kTextTitel);
    CHeizkostenVergleichSheet sheet(
        QString::fromStdU16String(titel.m_str + u" - " + doc.GetProjektName().m_str), parent);
    CHeizSystemPage heizsysteme(doc);
    sheet.addPage(&heizsysteme);
    sheet.Zeige();
    heizsysteme.Schliessen();
    return CKVXString();
}
