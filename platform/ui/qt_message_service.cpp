// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ui/qt_message_service.h"

#include "platform/ui/NameDlg.h"
#include "platform/ui/choosers.h"
#include "platform/ui/modal.h"
#include "platform/ui/widget_window.h"
#include "shared/values/KVXString.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QMessageBox>

namespace platform::ui {

namespace {
// The caption of every message box: the program name.
constexpr unsigned int kProgramNameText = 4221;

// Builds the QString straight from the view's UTF-16 code units, so no encoding conversion takes
// place.
QString toQ(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// size() counts UTF-16 code units, not characters, so a character outside the basic plane keeps
// both of its units in the copy.
std::u16string fromQ(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

struct ButtonAnswer
{
    QMessageBox::StandardButton button;
    int answer;
};

// The buttons of each style in their order on the box.
std::vector<ButtonAnswer> buttonsOf(unsigned int style)
{
    using B = QMessageBox;
    // Only the button bits of the style count. Any value that no case names gives a single Ok
    // button.
    switch (style & msg::ButtonsMask) {
    case msg::ButtonsOkCancel:
        return {{B::Ok, msg::AnswerOk}, {B::Cancel, msg::AnswerCancel}};
    case msg::ButtonsAbortRetryIgnore:
        return {{B::Abort, msg::AnswerAbort}, {B::Retry, msg::AnswerRetry}, {B::Ignore, msg::AnswerIgnore}};
    case msg::ButtonsYesNoCancel:
        return {{B::Yes, msg::AnswerYes}, {B::No, msg::AnswerNo}, {B::Cancel, msg::AnswerCancel}};
    case msg::ButtonsYesNo:
        return {{B::Yes, msg::AnswerYes}, {B::No, msg::AnswerNo}};
    case msg::ButtonsRetryCancel:
        return {{B::Retry, msg::AnswerRetry}, {B::Cancel, msg::AnswerCancel}};
    default:
        return {{B::Ok, msg::AnswerOk}};
    }
}

QMessageBox::Icon iconOf(unsigned int style)
{
    switch (style & msg::IconMask) {
    case msg::IconError:
        return QMessageBox::Critical;
    case msg::IconQuestion:
        return QMessageBox::Question;
    case msg::IconExclamation:
        return QMessageBox::Warning;
    case msg::IconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}
} // namespace

int QtMessageService::show(const platform::Message& message)
{
    QString caption = toQ(message.caption);
    // An empty caption is replaced by the program name loaded from the string table, so every box
    // has a title.
    if (caption.isEmpty()) {
        CKVXString programName;
        programName.LoadStringW(kProgramNameText);
        caption = toQ(programName.m_str);
    }
    QMessageBox box(iconOf(message.style), caption, toQ(message.text), QMessageBox::NoButton,
                    widgetOf(message.parent));
    box.setObjectName(QStringLiteral("messageBox"));
    if (message.style & (msg::SystemModal | msg::Topmost))
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    const std::vector<ButtonAnswer> buttons = buttonsOf(message.style);
    // The default bits shifted down by eight index the list from buttonsOf. A masked value of
    // 0x200 gives index 2, which is Cancel for Yes/No/Cancel. An index past the end, such as 2
    // with only Ok and Cancel, falls back to the first button.
    unsigned defaultIndex = (message.style & msg::DefaultMask) >> 8;
    if (defaultIndex >= buttons.size())
        defaultIndex = 0;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        box.addButton(buttons[i].button);
        if (i == defaultIndex)
            box.setDefaultButton(buttons[i].button);
    }
    runModal(box);
    // clickedButton is null when the box was closed without a button, for example with Escape.
    // Otherwise the clicked standard button is mapped back to its answer.
    if (QAbstractButton* clicked = box.clickedButton()) {
        const QMessageBox::StandardButton which = box.standardButton(clicked);
        for (const ButtonAnswer& b : buttons)
            if (b.button == which)
                return b.answer;
    }
    // Closed without a button: Cancel where the box has one, else its default.
    for (const ButtonAnswer& b : buttons)
        if (b.answer == msg::AnswerCancel)
            return b.answer;
    return msg::defaultAnswer(message.style);
}

std::optional<std::u16string> QtMessageService::askName(const platform::NamePrompt& request)
{
    CNameDlg dialog{CKVXString(std::u16string_view(request.prompt))};
    dialog.m_nMaxLaenge = static_cast<int>(request.maxLength);
    // Any end of the dialog other than kEndOk gives no name at all, rather than an empty one.
    if (dialog.exec() != kEndOk)
        return std::nullopt;
    return dialog.m_strName.m_str;
}

std::optional<std::u16string> QtMessageService::chooseFolder(platform::Window* parent,
                                                             const std::u16string& startFolder,
                                                             const std::u16string& title)
{
    const auto chosen = platform::ui::chooseFolder(widgetOf(parent), toQ(title), toQ(startFolder));
    if (!chosen)
        return std::nullopt;
    return fromQ(*chosen);
}

std::u16string QtMessageService::compactPath(const std::u16string& path, platform::Window* window)
{
    // Without a widget there is no font or width to measure against, so the path comes back whole.
    // The width used is the contents rect, which lies inside the frame.
    const QWidget* widget = widgetOf(window);
    if (!widget)
        return path;
    return fromQ(compactPathToWidth(toQ(path), *widget, widget->contentsRect().width()));
}

// Shortens the path by cutting out its middle. A width of zero or less, or a path that already
// fits, returns the path unchanged.
QString compactPathToWidth(const QString& path, const QWidget& widget, int width)
{
    const QFontMetrics metrics(widget.font());
    if (width <= 0 || metrics.horizontalAdvance(path) <= width)
        return path;
    // Keep as much of the start (the drive or top folder) and of the end (the
    // file name) as fits, the end getting the larger half.
    for (qsizetype keep = path.size() - 1; keep > 0; --keep) {
        // keep drops by one each round. The start gets keep / 2 characters and the end gets the
        // rest. For "abcdefghij" the first try keeps 9: "abcd...fghij".
        const qsizetype head = keep / 2;
        const QString shortened = path.left(head) + QStringLiteral("...") + path.right(keep - head);
        if (metrics.horizontalAdvance(shortened) <= width)
            return shortened;
    }
    // Reached when even one kept character is too wide. The ellipsis alone may still exceed the
    // width.
    return QStringLiteral("...");
}

} // namespace platform::ui
