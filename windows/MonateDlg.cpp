// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/MonateDlg.h"

#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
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

namespace {} // namespace

// The dialog works on its own copy of the twelve values.
CMonateDlg::CMonateDlg(const std::array<float, 12>& monate, QWidget* parent)
    : Dialog(kVorlage, parent), m_fMonate(monate)
{
    setHelpTopic(kHilfe);
}

void CMonateDlg::doDataExchange(ui::DataExchange& dx)
{
    // Month m is bound to the box whose id is January's plus m.
    for (std::size_t m = 0; m < 12; ++m)
        dx.check(vorlage163::Januar + static_cast<int>(m), m_nCheck[m]);
}

bool CMonateDlg::onInitDialog()
{
    // A month is ticked when its value is above 0. For example, 0.5 is ticked, while 0 and
    // negative values are not.
    for (std::size_t m = 0; m < 12; ++m)
        m_nCheck[m] = m_fMonate[m] > 0.0f ? 1 : 0;
    widget()->setWindowTitle(ui::tableText(4719u));
    setControlTexts({{vorlage163::Erklaerung, 4720}, {vorlage163::Hinweis, 4721}});
    // The twelve month boxes have the ids from January's on.
    for (std::size_t m = 0; m < 12; ++m)
        setControlTexts({{vorlage163::Januar + static_cast<int>(m), kTexteMonatsnamen[m]}});
    setStandardButtonTexts();
    // Both explanatory texts are shown as hints with a 4-pixel margin.
    for (const ui::ControlId<QLabel> id : {vorlage163::Erklaerung, vorlage163::Hinweis}) {
        QLabel* text = control(id);
        ui::showAsHint(text);
        text->setContentsMargins(4, 4, 4, 4);
    }
    Dialog::onInitDialog();
    // The window is kept at least as large as its size hint.
    widget()->setMinimumSize(widget()->minimumSize().expandedTo(widget()->minimumSizeHint()));
    // The narrow window of twelve ticks would cut its long title short.
    widget()->setMinimumWidth(std::max(widget()->minimumWidth(), ui::titleWidth(widget())));

    // Any click on a month box marks the dialog as changed, even a click that restores the first
    // state.
    connectOnce([this] {
        for (int m = 0; m < 12; ++m)
            connect(control<QAbstractButton>(vorlage163::Januar + m), &QAbstractButton::clicked, this,
                    [this] { OnMonatGeklickt(); });
    });
    return true;
}

void CMonateDlg::OnMonatGeklickt()
{
    m_bGeaendert = true;
}

void CMonateDlg::onOk()
{
    // When reading the boxes fails, the dialog stays open.
    if (!updateData(true))
        return;
    // The values are rewritten only after a click, and then only as 1 or 0. Without a click, a
    // value such as 0.5 survives OK unchanged.
    if (m_bGeaendert)
        for (std::size_t m = 0; m < 12; ++m)
            m_fMonate[m] = m_nCheck[m] != 0 ? 1.0f : 0.0f;
    endDialog(ui::kEndOk);
}

void CMonateDlg::onCancel()
{
    // After a change, Cancel asks question 3304 first. Any answer but Yes keeps the dialog open.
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
    // The caller's values change only after OK.
    monate = dialog.GetMonate();
    return true;
}
