// SPDX-License-Identifier: GPL-3.0-or-later
#include "editors/NameDlg.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int kIdName = 1053;
constexpr int kIdPrompt = 1651;
} // namespace

CNameDlg::CNameDlg(const CKVXString& prompt, QWidget* parent) : Dialog(134, parent), m_strPrompt(prompt) {}

void CNameDlg::doDataExchange(ui::DataExchange& dx)
{
    dx.text(kIdName, m_strName);
    dx.maxChars(kIdName, m_strName, m_nMaxLaenge);
    dx.text(kIdPrompt, m_strPrompt);
}

bool CNameDlg::onInitDialog()
{
    m_edtName = control<QLineEdit>(kIdName);
    m_btnOK = control<QPushButton>(ui::kIdOk);
    Dialog::onInitDialog();
    if (m_edtName)
        QObject::connect(m_edtName, &QLineEdit::textChanged, this, [this] { OnUpdateName(); });
    if (m_btnOK)
        m_btnOK->setEnabled(!m_strName.m_str.empty());
    return true;
}

void CNameDlg::OnUpdateName()
{
    if (!m_edtName)
        return;
    // The text as typed; the checks below run on this copy and write it back when they change
    // something.
    QString name = m_edtName->text();
    qsizetype blanks = 0;
    while (blanks < name.size() && name.at(blanks).isSpace())
        ++blanks;
    // Setting the text emits textChanged, so this method runs again on the trimmed text and does
    // the remaining checks there; returning keeps this outer call from storing the untrimmed text.
    // Example: "  a;b" is trimmed to "a;b", the nested pass turns it into "a_b", and the next
    // nested pass stores it.
    if (blanks > 0) {
        name.remove(0, blanks);
        m_edtName->setText(name);
        m_edtName->setCursorPosition(static_cast<int>(m_edtName->text().size()));
        return;
    }
    // Only the first bad character is replaced per pass; the setText below starts the next pass,
    // and the cursor goes just after the replaced one.
    for (const QChar bad : {QLatin1Char(';'), QLatin1Char('\\')}) {
        const qsizetype at = name.indexOf(bad);
        if (at >= 0) {
            name[at] = QLatin1Char('_');
            m_edtName->setText(name);
            m_edtName->setCursorPosition(static_cast<int>(at + 1));
            return;
        }
    }
    // Reached only when the text has no leading blank, semicolon or backslash, so m_strName holds
    // only cleaned names.
    m_strName.m_str.assign(reinterpret_cast<const char16_t*>(name.utf16()),
                           static_cast<std::size_t>(name.size()));
    if (m_btnOK)
        m_btnOK->setEnabled(!name.isEmpty());
}

// The dialog has no parent, and the request's longest length replaces the default of 40 before it
// opens.
std::optional<std::u16string> FrageNeuenNamen(const platform::NamePrompt& request)
{
    CNameDlg dialog{CKVXString(std::u16string_view(request.prompt))};
    dialog.m_nMaxLaenge = static_cast<int>(request.maxLength);
    // m_strName is read only after OK; any other end gives no name.
    if (dialog.exec() != ui::kEndOk)
        return std::nullopt;
    return dialog.m_strName.m_str;
}
