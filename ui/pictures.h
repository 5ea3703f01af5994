// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QImage>
#include <QList>
#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>

class QLabel;
class QWidget;

namespace ui {

// Resource types of the language library's pictures; each resource is a PNG
// file.
inline constexpr const char* kBitmapType = "BITMAP";
inline constexpr const char* kIconType = "ICON";
inline constexpr const char* kAnimationType = "ANIMATION";

// The dynamic property by which a template's picture static names the bitmap
// it shows (a number, the bitmap's id).
inline constexpr const char* kBitmapProperty = "bitmap";

// The bitmap of the id from the current resource library; a null image when
// it is missing or cannot be read, error (when given) then says which.
QImage loadBitmap(std::uint32_t bitmapId, QString* error = nullptr);

// The icon group of the id (128 the program, 129 a project window, 215 and 216
// the two icons of the running-cost options) with all its image sizes; a null
// icon when the group is unknown or an image is missing.
QIcon loadIcon(std::uint32_t groupId, QString* error = nullptr);

// An animation: its frames in playing order and the time each one shows.
struct Animation
{
    QList<QImage> frames;
    std::chrono::microseconds frameTime{0};
};

// The animation of the id: a PNG strip of frames of equal width side by side,
// whose text fields "Frames" and "FrameMicroseconds" give the count and the
// time of a frame. Nothing when it is missing or cannot be read.
std::optional<Animation> loadAnimation(std::uint32_t animationId, QString* error = nullptr);

// Plays the animation on the label in a loop, from its first frame, for as
// long as the label lives.
void playAnimation(QLabel* label, const Animation& animation);

// Shows in every label under root that names a bitmap (kBitmapProperty) that
// bitmap. False when one cannot be loaded; the label then stays empty and error
// names the bitmap.
bool showTemplatePictures(QWidget* root, QString* error = nullptr);

} // namespace ui
