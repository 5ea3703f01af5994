// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>

class QWidget;

namespace ui {

// The message a numeric field shows for a text that is not a number.
QString numericFieldMessage();

// The text of a value as the numeric fields show it: "%.*f" with "." as the
// decimal mark whatever the locale, no grouping, a leading minus.
QString formatFixed(double value, int decimals);

// How an edit control's typed characters reach it. The numeric controls sit on
// an edit of a dialog template (a QLineEdit found by its control id) and look
// at its events before it does, as a subclassed Windows edit does.
class EditAttachment : public QObject
{
public:
    ~EditAttachment() override;
    EditAttachment(const EditAttachment&) = delete;
    EditAttachment& operator=(const EditAttachment&) = delete;

    // Binds the edit (in place of one bound before); false when it is null.
    bool attach(QLineEdit* edit);
    // Binds the edit of the control id inside root; false while root is null.
    // A control root lacks, or one that is no edit, throws std::logic_error.
    bool attach(const QWidget* root, int controlId);
    QLineEdit* edit() const { return m_edit; }

protected:
    EditAttachment() = default;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // A typed character (a key press that carries exactly one character; the
    // keys without a character, such as the arrows and Delete, go straight to
    // the edit). True when the event was handled here.
    virtual bool onCharacter(QChar ch, QKeyEvent& event) = 0;
    virtual bool onOtherEvent(QEvent& /*event*/) { return false; }

    // Lets the edit process the character ch as if it had been typed.
    void typeIntoEdit(QChar ch, const QKeyEvent& original);

private:
    QPointer<QLineEdit> m_edit;
    bool m_forwarding = false;
};

// An edit for a floating-point value with a limited count of decimals: it
// refuses (with a beep) every character that cannot form such a number, turns
// a typed comma into ".", and shows the value in its fixed format whenever it
// loses the focus. A text that is not a number (a lone minus or point, pasted
// letters) is never read as 0: the numeric field message is shown and the
// last value stays.
class CNumEdit : public EditAttachment
{
    Q_OBJECT
public:
    CNumEdit();
    ~CNumEdit() override;

    // Stores the value, the count of decimals (0: no decimal mark may be
    // typed) and the minus flag (1: a minus may be typed), shows the value and
    // gives the edit the focus.
    void SetWertFokus(double wert, int nachkommastellen, std::uint8_t negativ);
    // Stores and shows the value with the current count of decimals.
    void SetWert(double wert);
    // The value of the edit's text; the text itself is not reformatted. A text
    // that is not a number shows the message, puts the last value's text back
    // and returns the last value.
    double GetWert();
    // The last value's text.
    QString GetWertText() const { return m_strText; }

    // True when the character may be entered at the current caret.
    bool IstZeichenErlaubt(QChar ch) const;

    // True when the edit's text reads as a whole number, with nothing after it.
    bool hasNumber() const;
    int decimals() const { return m_nNachkommastellen; }

signals:
    // A typed character was refused (the control beeped).
    void characterRefused(QChar ch);

protected:
    bool onCharacter(QChar ch, QKeyEvent& event) override;
    bool onOtherEvent(QEvent& event) override;

private:
    // Reads the text into m_dWert; false (after the message) when it is not a number.
    bool readText();
    void showText(const QString& text);

    double m_dWert = 0;
    int m_nNachkommastellen = 2;
    std::uint8_t m_bNegativ = 1;
    QString m_strText;
};

// The lighter decimal edit: a typed comma becomes ".", a second decimal mark
// is dropped without a sound, and the text is cut to the count of decimals
// (a digit typed inside a full decimal part pushes the last one out). Other
// characters are not filtered; the owner reads the number from the text.
class CFloatEdit : public EditAttachment
{
    Q_OBJECT
public:
    CFloatEdit();
    ~CFloatEdit() override;

    // 0: whole numbers only. Nothing is reformatted.
    void SetNachkommastellen(std::uint16_t nachkommastellen) { m_wNachkommastellen = nachkommastellen; }
    std::uint16_t nachkommastellen() const { return m_wNachkommastellen; }

protected:
    bool onCharacter(QChar ch, QKeyEvent& event) override;

private:
    std::uint16_t m_wNachkommastellen = 1;
};

} // namespace ui
