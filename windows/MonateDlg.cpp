// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/MonateDlg.h"

#include "core/Fehler.h"
#include "platform/os/message_service.h"
#include "shared/values/GlobMeldung.h"
#include "shared/values/KVXString.h"
#include "ui/hint_look.h"
#include "ui/qt_text.h"
#include "ui/window_fit.h"
#include "ui_ids/vorlage_163.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>

#include <algorithm>

namespace {
constexpr int kIdErsteBox = vorlage163::id1880;
constexpr int kIdErklaerung = vorlage163::id1471;
constexpr int kIdHinweis = vorlage163::id1472;
constexpr std::array<unsigned int, 12> kTextMonat = {3592, 3593, 3654, 3655, 3827, 3828,
                                                     3882, 3883, 3884, 3885, 3907, 3908};
} // namespace

CMonateDlg::CMonateDlg(const std::array<float, 12>& monate, QWidget* parent)
    : Dialog(kVorlage, parent), m_fMonate(monate)
{
    setHelpTopic(kHilfe);
}

void CMonateDlg::doDataExchange(ui::DataExchange& dx)
{
    for (std::size_t m = 0; m < 12; ++m)
        dx.check(kIdErsteBox + static_cast<int>(m), m_nCheck[m]);
}

bool CMonateDlg::onInitDialog()
{
    for (std::size_t m = 0; m < 12; ++m)
        m_nCheck[m] = m_fMonate[m] > 0.0f ? 1 : 0;
    widget()->setWindowTitle(ui::tableText(4719u));
    setControlTexts({{kIdErklaerung, 4720}, {kIdHinweis, 4721}});
    for (std::size_t m = 0; m < 12; ++m)
        setControlTexts({{kIdErsteBox + static_cast<int>(m), kTextMonat[m]}});
    setStandardButtonTexts();
    for (const int id : {kIdErklaerung, kIdHinweis})
        if (auto* text = control<QLabel>(id)) {
            ui::showAsHint(text);
            text->setContentsMargins(4, 4, 4, 4);
        }
    Dialog::onInitDialog();
    widget()->setMinimumSize(widget()->minimumSize().expandedTo(widget()->minimumSizeHint()));
    // The narrow window of twelve ticks would cut its long title short.
    widget()->setMinimumWidth(std::max(widget()->minimumWidth(), ui::titleWidth(widget())));

    if (m_bVerbunden)
        return true;
    m_bVerbunden = true;
    for (int m = 0; m < 12; ++m)
        if (auto* box = control<QAbstractButton>(kIdErsteBox + m))
            connect(box, &QAbstractButton::clicked, this, [this] { OnMonatGeklickt(); });
    return true;
}

void CMonateDlg::OnMonatGeklickt()
{
    m_bGeaendert = true;
}

void CMonateDlg::onOk()
{
    if (!updateData(true))
        return;
    if (m_bGeaendert)
        for (std::size_t m = 0; m < 12; ++m)
            m_fMonate[m] = m_nCheck[m] != 0 ? 1.0f : 0.0f;
    endDialog(ui::kEndOk);
}

void CMonateDlg::onCancel()
{
    if (m_bGeaendert && MsgBoxCaptionID(CKVXString(3304u, nullptr), kProgrammName,
                                        platform::msg::ButtonsYesNo | platform::msg::IconQuestion,
                                        window()) != platform::msg::AnswerYes)
        return;
    endDialog(ui::kEndCancel);
}

bool WaehleTarifMonate(std::array<float, 12>& monate, QWidget* parent)
{
    CMonateDlg dialog(monate, parent);
    if (dialog.exec() != ui::kEndOk)
        return false;
    monate = dialog.GetMonate();
    return true;
}
