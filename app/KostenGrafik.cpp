// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/KostenGrafik.h"

#include "pages/QtText.h"
#include "results/GrafikVergleich.h"
#include "ui/dialog_template.h"
#include "ui/modal.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr unsigned int kTextBetriebsKosten = 4410;
constexpr unsigned int kTextWirtschaft = 4919;
constexpr unsigned int kTextSchliessen = 3717;
constexpr unsigned int kTitelWirtschaft = 3718;

// Loads the text with the given id from the text table and converts it to a QString for the
// dialog's widgets.
QString ausTabelle(unsigned int textId)
{
    CKVXString text;
    text.LoadStringW(textId);
    return qtext(text);
}

} // namespace

void CKostenGrafik::ZeigeGrafik(int art, const TKostenGrafikDaten& daten, QWidget* parent) const
{
    QDialog fenster(parent);
    // Any art other than kWirtschaft is treated as the running-costs chart, both for this title
    // and for the chart chosen below.
    fenster.setWindowTitle(ausTabelle(art == kWirtschaft ? kTextWirtschaft : kTextBetriebsKosten));
    // The layout and every widget below are children of the dialog, so they are deleted with it
    // when this function returns.
    auto* layout = new QVBoxLayout(&fenster);
    // The chart takes the place of this one.
    auto* platz = new QWidget(&fenster);
    platz->setObjectName(ui::controlName(kGrafikId));
    platz->setMinimumSize(560, 360);
    layout->addWidget(platz, 1);
    auto* knoepfe = new QDialogButtonBox(&fenster);
    QPushButton* schliessen = knoepfe->addButton(ausTabelle(kTextSchliessen), QDialogButtonBox::RejectRole);
    schliessen->setObjectName(ui::controlName(2));
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, &fenster, &QDialog::reject);
    layout->addWidget(knoepfe);
    fenster.resize(fenster.sizeHint());
    // If a chart's Init fails, it is given no data, but the dialog still opens.
    if (art == kWirtschaft) {
        auto* grafik = new CGrafikWIV(&fenster);
        if (grafik->Init(kGrafikId, kTitelWirtschaft, &fenster))
            grafik->SetDaten(daten.werte, daten.systeme, 0, daten.betrieb, daten.invest, daten.wartung);
    } else {
        auto* grafik = new CGrafikBKV(&fenster);
        if (grafik->Init(kGrafikId, &fenster))
            grafik->SetDaten(daten.werte, daten.systeme, daten.zusatz);
    }
    // Blocks until the user closes the dialog; the close button's reject role ends it.
    ui::runModal(fenster);
}
