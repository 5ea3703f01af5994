// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/numeric_edit.h"

#include "platform/os/format.h"
#include "platform/os/message_service.h"
#include "shared/values/GlobMeldung.h"
#include "shared/values/KVXString.h"
#include "shared/values/ZahlLesen.h"
#include "ui/dialog_template.h"
#include "ui/qt_text.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>

#include <string>

namespace ui {

namespace {

std::u16string toU16(const QString& text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size()));
}

// Keys that the dialog handles before the edit sees a character: they never
// arrive at a Windows edit as typed characters either.
bool isDialogKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab ||
           key == Qt::Key_Escape;
}

bool isDecimalMark(QChar ch)
{
    return ch == QLatin1Char('.') || ch == QLatin1Char(',');
}

int keyOf(QChar ch, const QKeyEvent& original)
{
    if (ch == QLatin1Char('.'))
        return Qt::Key_Period;
    return original.key();
}

} // namespace

QString numericFieldMessage()
{
    return QStringLiteral("Wprowadź liczbę.");
}

QString formatFixed(double value, int decimals)
{
    return qtext(platform::format(u"%.*f", decimals, value));
}

EditAttachment::~EditAttachment()
{
    if (m_edit)
        m_edit->removeEventFilter(this);
}

bool EditAttachment::attach(QLineEdit* edit)
{
    if (!edit)
        return false;
    if (m_edit)
        m_edit->removeEventFilter(this);
    m_edit = edit;
    m_edit->installEventFilter(this);
    return true;
}

bool EditAttachment::attach(const QWidget* root, int controlId)
{
    if (!root)
        return false;
    QWidget* found = findRequiredControl(root, controlId);
    auto* edit = qobject_cast<QLineEdit*>(found);
    if (!edit)
        controlLookupFailed(0, controlId, found, "QLineEdit");
    return attach(edit);
}

bool EditAttachment::eventFilter(QObject* watched, QEvent* event)
{
    // An edit on its way out still sends events (the focus it gives up, its
    // hiding) after its QLineEdit part is destroyed; qobject_cast sees that
    // through its dynamic type, and the edit is then left alone. Only a live
    // edit is compared with the bound one, whose pointer is a cast to QLineEdit.
    auto* live = qobject_cast<QLineEdit*>(watched);
    if (!live || live != m_edit.data() || m_forwarding)
        return false;
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // Delete (127) is a key, not a character, for a Windows edit.
        if (text.size() == 1 && text.at(0).unicode() != 127 && !isDialogKey(key->key()))
            return onCharacter(text.at(0), *key);
        return false;
    }
    return onOtherEvent(*event);
}

void EditAttachment::typeIntoEdit(QChar ch, const QKeyEvent& original)
{
    if (!m_edit)
        return;
    QKeyEvent typed(QEvent::KeyPress, keyOf(ch, original), original.modifiers(), QString(ch));
    m_forwarding = true;
    QCoreApplication::sendEvent(m_edit, &typed);
    m_forwarding = false;
}

CNumEdit::CNumEdit() : m_strText(formatFixed(0, 2)) {}

CNumEdit::~CNumEdit() = default;

void CNumEdit::SetWertFokus(double wert, int nachkommastellen, std::uint8_t negativ)
{
    m_dWert = wert;
    m_nNachkommastellen = nachkommastellen;
    m_bNegativ = negativ;
    m_strText = formatFixed(m_dWert, m_nNachkommastellen);
    // The focus handler shows the text too; set here as well for an edit that
    // already has the focus and so gets no focus event.
    showText(m_strText);
    if (edit())
        edit()->setFocus(Qt::OtherFocusReason);
}

void CNumEdit::SetWert(double wert)
{
    m_dWert = wert;
    m_strText = formatFixed(m_dWert, m_nNachkommastellen);
    showText(m_strText);
}

double CNumEdit::GetWert()
{
    readText();
    return m_dWert;
}

bool CNumEdit::hasNumber() const
{
    if (!edit())
        return false;
    const std::u16string text = toU16(edit()->text());
    return LeseDouble(text).istGanzerText(text);
}

bool CNumEdit::IstZeichenErlaubt(QChar ch) const
{
    const char16_t c = ch.unicode();
    const bool control = c < 32;
    const bool digit = c >= u'0' && c <= u'9';
    const bool minus = c == u'-';
    const bool mark = isDecimalMark(ch);
    if (!(control || digit || (minus && m_bNegativ == 1) || (mark && m_nNachkommastellen > 0)))
        return false;

    const QString text = edit() ? edit()->text() : QString();
    const auto n = text.size();
    if (n == 0)
        return true;
    // Only where the selection starts counts, not where it ends.
    const auto s = edit()->hasSelectedText() ? edit()->selectionStart() : edit()->cursorPosition();
    if (mark)
        return !text.contains(QLatin1Char('.')) && s != 0;
    if (minus)
        return !text.contains(QLatin1Char('-')) && s == 0;
    const auto p = text.indexOf(QLatin1Char('.'));
    if (c != u'\b' && p >= 0) {
        // Behind the point only while the decimal part has room; the integer
        // part has no length limit.
        if (s > p + m_nNachkommastellen)
            return false;
        if (p < s && s < n && n - p - 1 >= m_nNachkommastellen)
            return false;
    }
    return true;
}

bool CNumEdit::onCharacter(QChar ch, QKeyEvent& event)
{
    if (!IstZeichenErlaubt(ch)) {
        QApplication::beep();
        emit characterRefused(ch);
        return true;
    }
    if (ch == QLatin1Char(',')) {
        typeIntoEdit(QLatin1Char('.'), event);
        return true;
    }
    return false;
}

bool CNumEdit::onOtherEvent(QEvent& event)
{
    switch (event.type()) {
    case QEvent::FocusIn:
        showText(m_strText);
        return false;
    case QEvent::FocusOut:
        if (readText()) {
            m_strText = formatFixed(m_dWert, m_nNachkommastellen);
            showText(m_strText);
        }
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The right button does nothing in a numeric field.
        return static_cast<QMouseEvent&>(event).button() == Qt::RightButton;
    default:
        return false;
    }
}

bool CNumEdit::readText()
{
    if (!edit())
        return true;
    const std::u16string text = toU16(edit()->text());
    const GeleseneZahl<double> zahl = LeseDouble(text);
    if (zahl.istGanzerText(text)) {
        m_dWert = zahl.wert;
        return true;
    }
    // The last value's text goes back before the message, so that the focus
    // the message box takes finds a number in the field.
    showText(m_strText);
    ZeigeMeldung(CKVXString(toU16(numericFieldMessage())), kProgrammName,
                 platform::msg::ButtonsOk | platform::msg::IconExclamation, nullptr);
    return false;
}

void CNumEdit::showText(const QString& text)
{
    if (edit() && edit()->text() != text)
        edit()->setText(text);
}

CFloatEdit::CFloatEdit() = default;

CFloatEdit::~CFloatEdit() = default;

bool CFloatEdit::onCharacter(QChar ch, QKeyEvent& event)
{
    if (isDecimalMark(ch)) {
        // Dropped without a sound.
        if (m_wNachkommastellen == 0)
            return true;
        const QString text = edit()->text();
        if (text.contains(QLatin1Char('.')) || text.contains(QLatin1Char(',')))
            return true;
    }
    typeIntoEdit(ch == QLatin1Char(',') ? QLatin1Char('.') : ch, event);

    const QString text = edit()->text();
    const auto n = text.size();
    const auto p = text.indexOf(QLatin1Char('.'));
    if (p >= 0 && n - p - 1 > m_wNachkommastellen) {
        edit()->setText(text.left(p + m_wNachkommastellen + 1));
        edit()->setCursorPosition(static_cast<int>(edit()->text().size()));
    }
    return true;
}

} // namespace ui
