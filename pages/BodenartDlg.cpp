// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/BodenartDlg.h"

#include "pages/OBTDatenPage.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_158.h"

#include <QLineEdit>

CBodenartDlg::CBodenartDlg(const CKVXString& name, QWidget* parent, float waermeleitzahl, float spezWaerme,
                           float dichte)
    : Dialog(kVorlage, parent), m_strName(name), m_bNameLeer(name.m_str.empty()),
      m_fWaermeleitzahl(waermeleitzahl), m_fSpezWaerme(spezWaerme), m_fDichte(dichte)
{
    setHelpTopic(kHilfe);
}

bool CBodenartDlg::onInitDialog()
{
    // m_bNameLeer was fixed in the constructor, so the substitute text is used whenever the given
    // name was empty.
    if (m_bNameLeer)
        m_strName = CKVXString(3138u, nullptr);
    widget()->setWindowTitle(ui::qtext(CKVXString(4572u, nullptr)));
    setControlTexts({{vorlage158::NameLabel, 4465},
                     {vorlage158::WaermeleitzahlLabel, 4569},
                     {vorlage158::SpezWaermeLabel, 4570},
                     {vorlage158::DichteLabel, 4571}});
    setStandardButtonTexts();
    // Each value field gets its text and is made read-only, so nothing can be typed into it.
    const auto zeige = [this](ui::ControlId<QLineEdit> id, const QString& text) {
        QLineEdit* feld = control(id);
        feld->setText(text);
        feld->setReadOnly(true);
    };
    // At most the first 50 characters are shown, and setting the cursor to 0 keeps the start of a
    // long name in view.
    zeige(vorlage158::Name, ui::qtext(m_strName).left(50));
    control(vorlage158::Name)->setCursorPosition(0);
    // Conductivity and specific heat with two decimals, density without.
    zeige(vorlage158::Waermeleitzahl, QString::number(static_cast<double>(m_fWaermeleitzahl), 'f', 2));
    zeige(vorlage158::SpezWaerme, QString::number(static_cast<double>(m_fSpezWaerme), 'f', 2));
    zeige(vorlage158::Dichte, QString::number(static_cast<double>(m_fDichte), 'f', 0));
    return true;
}

void CBodenartDlg::onOk()
{
    // The values are only shown: nothing is read back.
    endDialog(ui::kEndOk);
}
