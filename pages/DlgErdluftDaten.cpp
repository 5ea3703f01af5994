// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/DlgErdluftDaten.h"

#include "ui/qt_text.h"
#include "ui_ids/vorlage_185.h"

#include <QLabel>

namespace {
constexpr int kIdLaenge = vorlage185::id1402;
constexpr int kIdDurchmesser = vorlage185::id1403;
constexpr int kIdTiefe = vorlage185::id1404;
constexpr int kIdBypass = vorlage185::id1405;
} // namespace

CDlgErdluftDaten::CDlgErdluftDaten(const SErdabsorber& daten, QWidget* parent)
    : Dialog(kVorlage, parent), m_Daten(daten)
{}

bool CDlgErdluftDaten::onInitDialog()
{
    // The values in the plug-in's order: length, bypass, depth, diameter.
    bool vollstaendig = true;
    const auto zeige = [this, &vollstaendig](int id, const std::optional<unsigned int>& wert) {
        vollstaendig = vollstaendig && wert.has_value();
        if (auto* feld = control<QLabel>(id)) {
            CKVXString text;
            if (vollstaendig)
                text.Format(3367u, static_cast<unsigned long>(*wert));
            feld->setText(ui::qtext(text));
        }
    };
    zeige(kIdLaenge, m_Daten.laengeM);
    zeige(kIdBypass, m_Daten.bypassTempC);
    zeige(kIdTiefe, m_Daten.tiefeM);
    zeige(kIdDurchmesser, m_Daten.durchmesserMM);
    if (vollstaendig) {
        widget()->setWindowTitle(ui::qtext(CKVXString(4612u, nullptr)));
        setControlTexts({{vorlage185::id1828, 4613},
                         {vorlage185::id1829, 4614},
                         {vorlage185::id1830, 4615},
                         {vorlage185::id1831, 4616},
                         {vorlage185::id1832, 4617}});
        setStandardButtonTexts();
    }
    return true;
}
