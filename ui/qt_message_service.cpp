// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_message_service.h"

#include "shared/values/GlobMeldung.h"
#include "shared/values/KVXString.h"
#include "ui/choosers.h"
#include "ui/modal.h"
#include "ui/qt_text.h"
#include "ui/widget_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>

#include <stdexcept>
#include <utility>

namespace ui {

namespace {
// Room in a title bar beside its caption: the icon and the window buttons.
constexpr int kTitleBarRoom = 120;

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
    switch (style & platform::msg::ButtonsMask) {
    case platform::msg::ButtonsOkCancel:
        return {{B::Ok, platform::msg::AnswerOk}, {B::Cancel, platform::msg::AnswerCancel}};
    case platform::msg::ButtonsAbortRetryIgnore:
        return {{B::Abort, platform::msg::AnswerAbort},
                {B::Retry, platform::msg::AnswerRetry},
                {B::Ignore, platform::msg::AnswerIgnore}};
    case platform::msg::ButtonsYesNoCancel:
        return {{B::Yes, platform::msg::AnswerYes},
                {B::No, platform::msg::AnswerNo},
                {B::Cancel, platform::msg::AnswerCancel}};
    case platform::msg::ButtonsYesNo:
        return {{B::Yes, platform::msg::AnswerYes}, {B::No, platform::msg::AnswerNo}};
    case platform::msg::ButtonsRetryCancel:
        return {{B::Retry, platform::msg::AnswerRetry}, {B::Cancel, platform::msg::AnswerCancel}};
    default:
        return {{B::Ok, platform::msg::AnswerOk}};
    }
}

// The window the user works in: a modal dialog that runs, else the active
// window; null while the program has none in front.
QWidget* workingWindow()
{
    QWidget* working = QApplication::activeModalWidget();
    if (!working)
        working = QApplication::activeWindow();
    return working && working->isVisible() ? working : nullptr;
}

// What the box is shown over. A message that names no window, or the main
// window, is asked by whatever the user works in: a sheet or a dialog in
// front of the main window asks for the main window when it names none, and
// a box over the main window would put the main window in front of it and
// leave the main window active once it closes. Such a message goes over the
// window the user works in. Any other window keeps its messages.
QWidget* boxParent(const platform::Message& message)
{
    QWidget* asked = widgetOf(message.parent);
    if (asked && !qobject_cast<QMainWindow*>(asked->window()))
        return asked;
    QWidget* working = workingWindow();
    return working ? working : asked;
}

QMessageBox::Icon iconOf(unsigned int style)
{
    switch (style & platform::msg::IconMask) {
    case platform::msg::IconError:
        return QMessageBox::Critical;
    case platform::msg::IconQuestion:
        return QMessageBox::Question;
    case platform::msg::IconExclamation:
        return QMessageBox::Warning;
    case platform::msg::IconInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}
} // namespace

QtMessageService::QtMessageService(NamePromptFunction namePrompt) : m_namePrompt(std::move(namePrompt))
{
    if (!m_namePrompt)
        throw std::invalid_argument("QtMessageService: no name prompt");
}

int QtMessageService::show(const platform::Message& message)
{
    QString caption = qtext(message.caption);
    if (caption.isEmpty()) {
        CKVXString programName;
        programName.LoadStringW(kProgrammName);
        caption = qtext(programName.m_str);
    }
    QWidget* parent = boxParent(message);
    QMessageBox box(iconOf(message.style), caption, qtext(message.text), QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("messageBox"));
    // A short text would make the box narrower than its caption, which the
    // title bar then cuts: an empty row of the box's grid as wide as the
    // caption keeps the box that wide. (A minimum width on the text's label
    // would upset the box's own sizing of the label and cut longer texts.)
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(box.fontMetrics().horizontalAdvance(caption) + kTitleBarRoom, 0,
                                      QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    if (message.style & (platform::msg::SystemModal | platform::msg::Topmost))
        box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    const std::vector<ButtonAnswer> buttons = buttonsOf(message.style);
    unsigned defaultIndex = (message.style & platform::msg::DefaultMask) >> 8;
    if (defaultIndex >= buttons.size())
        defaultIndex = 0;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        box.addButton(buttons[i].button);
        if (i == defaultIndex)
            box.setDefaultButton(buttons[i].button);
    }
    const QPointer<QWidget> owner = parent ? parent->window() : nullptr;
    runModal(box);
    // The window the box was over is the one the user goes on in: in front
    // and active again, whatever the desktop activates when a box closes.
    if (owner && owner->isVisible()) {
        owner->raise();
        owner->activateWindow();
    }
    if (QAbstractButton* clicked = box.clickedButton()) {
        const QMessageBox::StandardButton which = box.standardButton(clicked);
        for (const ButtonAnswer& b : buttons)
            if (b.button == which)
                return b.answer;
    }
    // Closed without a button: Cancel where the box has one, else its default.
    for (const ButtonAnswer& b : buttons)
        if (b.answer == platform::msg::AnswerCancel)
            return b.answer;
    return platform::msg::defaultAnswer(message.style);
}

std::optional<std::u16string> QtMessageService::askName(const platform::NamePrompt& request)
{
    return m_namePrompt(request);
}

std::optional<std::u16string> QtMessageService::chooseFolder(platform::Window* parent,
                                                             const std::u16string& startFolder,
                                                             const std::u16string& title)
{
    const auto chosen = ui::chooseFolder(widgetOf(parent), qtext(title), qtext(startFolder));
    if (!chosen)
        return std::nullopt;
    return fromQ(*chosen);
}

std::optional<std::u16string> QtMessageService::chooseFileToOpen(platform::Window* parent,
                                                                 const std::u16string& startFolder,
                                                                 const std::u16string& title,
                                                                 const std::u16string& filter)
{
    const auto chosen =
        ui::chooseFileToOpen(widgetOf(parent), qtext(title), qtext(startFolder), qtext(filter));
    if (!chosen)
        return std::nullopt;
    return fromQ(*chosen);
}

std::optional<std::u16string>
QtMessageService::chooseFileToSave(platform::Window* parent, const std::u16string& startFolder,
                                   const std::u16string& proposedName, const std::u16string& title,
                                   const std::u16string& filter, const std::u16string& defaultSuffix)
{
    // The dialog takes its start as one path: the folder, and in it the name.
    QString start = qtext(startFolder);
    if (!proposedName.empty())
        start = QDir(start).filePath(qtext(proposedName));
    const auto chosen =
        ui::chooseFileToSave(widgetOf(parent), qtext(title), start, qtext(filter), qtext(defaultSuffix));
    if (!chosen)
        return std::nullopt;
    return fromQ(*chosen);
}

std::u16string QtMessageService::compactPath(const std::u16string& path, platform::Window* window)
{
    const QWidget* widget = widgetOf(window);
    if (!widget)
        return path;
    return fromQ(compactPathToWidth(qtext(path), *widget, widget->contentsRect().width()));
}

QString compactPathToWidth(const QString& path, const QWidget& widget, int width)
{
    const QFontMetrics metrics(widget.font());
    if (width <= 0 || metrics.horizontalAdvance(path) <= width)
        return path;
    // Keep as much of the start (the drive or top folder) and of the end (the
    // file name) as fits, the end getting the larger half.
    for (qsizetype keep = path.size() - 1; keep > 0; --keep) {
        const qsizetype head = keep / 2;
        const QString shortened = path.left(head) + QStringLiteral("...") + path.right(keep - head);
        if (metrics.horizontalAdvance(shortened) <= width)
            return shortened;
    }
    return QStringLiteral("...");
}

} // namespace ui
