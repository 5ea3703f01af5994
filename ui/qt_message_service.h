// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/message_service.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace ui {

// The name prompt: the entered name, or nothing when the user cancels.
using NamePromptFunction = std::function<std::optional<std::u16string>(const platform::NamePrompt&)>;

// The windowed message service that the program installs at start-up:
// message boxes (caption: the program name when the message has none), the
// name prompt, the folder chooser and paths shortened to a window's width.
// Each window runs through runModal, so tests drive it offscreen. The name
// prompt is the program's own dialog, which lives above this layer: the
// program hands it in (a test a fake), and a service without one is refused
// (std::invalid_argument) rather than one whose prompt is always cancelled.
class QtMessageService : public platform::MessageService
{
public:
    explicit QtMessageService(NamePromptFunction namePrompt);

    int show(const platform::Message& message) override;
    std::optional<std::u16string> askName(const platform::NamePrompt& request) override;
    std::optional<std::u16string> chooseFolder(platform::Window* parent, const std::u16string& startFolder,
                                               const std::u16string& title) override;
    std::optional<std::u16string> chooseFileToOpen(platform::Window* parent,
                                                   const std::u16string& startFolder,
                                                   const std::u16string& title,
                                                   const std::u16string& filter) override;
    std::optional<std::u16string> chooseFileToSave(platform::Window* parent,
                                                   const std::u16string& startFolder,
                                                   const std::u16string& proposedName,
                                                   const std::u16string& title, const std::u16string& filter,
                                                   const std::u16string& defaultSuffix) override;
    std::u16string compactPath(const std::u16string& path, platform::Window* window) override;

private:
    NamePromptFunction m_namePrompt;
};

// The path with its middle replaced by "..." so that it fits into width
// pixels of the font of widget (unchanged when it fits or width is 0 or less).
QString compactPathToWidth(const QString& path, const QWidget& widget, int width);

} // namespace ui
