// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/BodenartDlg.h"

#include "pages/OBTDatenPage.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_158.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
constexpr int kIdName = vorlage158::id1188;
constexpr int kIdWaermeleitzahl = vorlage158::id1078;
constexpr int kIdSpezWaerme = vorlage158::id1077;
constexpr int kIdDichte = vorlage158::id1080;
} // namespace

CBodenartDlg::CBodenartDlg(const CKVXString& name, QWidget* parent, float waermeleitzahl, float spezWaerme,
                           float dichte)
    : Dialog(kVorlage, parent), m_strName(name), m_bNameLeer(name.m_str.empty()),
      m_fWaermeleitzahl(waermeleitzahl), m_fSpezWaerme(spezWaerme), m_fDichte(dichte)
{
    setHelpTopic(kHilfe);
}

bool CBodenartDlg::onInitDialog()
{
    if (m_bNameLeer)
        m_strName = CKVXString(3138u, nullptr);
    widget()->setWindowTitle(ui::qtext(CKVXString(4572u, nullptr)));
    setControlTexts({{vorlage158::id1769, 4465},
                     {vorlage158::id1811, 4569},
                     {vorlage158::id1812, 4570},
                     {vorlage158::id1813, 4571}});
    setStandardButtonTexts();
    const auto zeige = [this](int id, const QString& text) {
        if (auto* feld = control<QLineEdit>(id)) {
            feld->setText(text);
            feld->setReadOnly(true);
        }
    };
    zeige(kIdName, ui::qtext(m_strName).left(50));
    if (auto* name = control<QLineEdit>(kIdName))
        name->setCursorPosition(0);
    // Conductivity and specific heat with two decimals, density without.
    zeige(kIdWaermeleitzahl, QString::number(static_cast<double>(m_fWaermeleitzahl), 'f', 2));
    zeige(kIdSpezWaerme, QString::number(static_cast<double>(m_fSpezWaerme), 'f', 2));
    zeige(kIdDichte, QString::number(static_cast<double>(m_fDichte), 'f', 0));
    if (!m_bVerbunden) {
        m_bVerbunden = true;
    }
    return true;
}

void CBodenartDlg::onOk()
{
    // The values are only shown: nothing is read back.
    endDialog(ui::kEndOk);
}
