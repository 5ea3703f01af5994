// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/DlgErdluftDaten.h"

#include "ui/qt_text.h"
#include "ui_ids/vorlage_185.h"

#include <QLabel>

// Copies the absorber data into the dialog, so the caller's object need not outlive it; the dialog
// shows the copy and never changes it.
CDlgErdluftDaten::CDlgErdluftDaten(const SErdabsorber& daten, QWidget* parent)
    : Dialog(kVorlage, parent), m_Daten(daten)
{}

bool CDlgErdluftDaten::onInitDialog()
{
    // The values in the plug-in's order: length, bypass, depth, diameter.
    bool vollstaendig = true;
    const auto zeige = [this, &vollstaendig](ui::ControlId<QLabel> id,
                                             const std::optional<unsigned int>& wert) {
        // Once a value is missing this stays false, so that field and every later one get empty
        // text even when their own values exist: with no bypass value, only the length is shown.
        vollstaendig = vollstaendig && wert.has_value();
        CKVXString text;
        if (vollstaendig)
            text.Format(3367u, static_cast<unsigned long>(*wert));
        control(id)->setText(ui::qtext(text));
    };
    zeige(vorlage185::Laenge, m_Daten.laengeM);
    zeige(vorlage185::Bypass, m_Daten.bypassTempC);
    zeige(vorlage185::Tiefe, m_Daten.tiefeM);
    zeige(vorlage185::Durchmesser, m_Daten.durchmesserMM);
    // Title, captions and button texts are set only for a complete set of values; otherwise the
    // template's own texts stay.
    if (vollstaendig) {
        widget()->setWindowTitle(ui::qtext(CKVXString(4612u, nullptr)));
        setControlTexts({{vorlage185::Hinweis, 4613},
                         {vorlage185::LaengeLabel, 4614},
                         {vorlage185::DurchmesserLabel, 4615},
                         {vorlage185::TiefeLabel, 4616},
                         {vorlage185::BypassLabel, 4617}});
        setStandardButtonTexts();
    }
    return true;
}
