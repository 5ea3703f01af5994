// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pictures.h"

#include "platform/os/resource_library.h"

#include <QLabel>
#include <QPixmap>
#include <QTimer>

#include <array>

namespace ui {
namespace {

// Looks up the resource of the type and id in the current resource library and decodes it as PNG,
// whatever the type. Each failure yields a null image and, when error is given, a reason that
// names the type and id.
QImage readPicture(const char* type, std::uint32_t id, QString* error)
{
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = reason;
        return QImage();
    };
    const platform::ResourceLibrary* library = platform::currentResourceLibrary();
    if (!library)
        return fail(QStringLiteral("no language library for picture %1 %2").arg(QLatin1String(type)).arg(id));
    const auto bytes = library->find(type, id);
    if (!bytes)
        return fail(
            QStringLiteral("the language library has no picture %1 %2").arg(QLatin1String(type)).arg(id));
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<int>(bytes->size()),
                            "PNG"))
        return fail(QStringLiteral("picture %1 %2 cannot be read").arg(QLatin1String(type)).arg(id));
    return image;
}

// Which icon images make up a group: the sizes of a group sit in separate
// images, as in the icon resources of the system the library comes from.
struct IconGroup
{
    std::uint32_t id;
    std::array<std::uint32_t, 2> images;
};
// Each entry is a group id with up to two image ids of the icon type. An image id of 0 marks an
// unused slot, which loadIcon skips.
constexpr std::array<IconGroup, 4> kIconGroups{{{128, {1, 2}}, {129, {5, 6}}, {215, {4, 0}}, {216, {3, 0}}}};

} // namespace

QImage loadBitmap(std::uint32_t bitmapId, QString* error)
{
    return readPicture(kBitmapType, bitmapId, error);
}

QIcon loadIcon(std::uint32_t groupId, QString* error)
{
    for (const IconGroup& group : kIconGroups) {
        if (group.id != groupId)
            continue;
        QIcon icon;
        for (const std::uint32_t image : group.images) {
            if (image == 0)
                continue;
            // The first image that cannot be read makes the whole icon null, with readPicture's
            // reason in error. Images read before it are dropped.
            const QImage picture = readPicture(kIconType, image, error);
            if (picture.isNull())
                return {};
            icon.addPixmap(QPixmap::fromImage(picture));
        }
        return icon;
    }
    if (error)
        *error = QStringLiteral("there is no icon group %1").arg(groupId);
    return {};
}

std::optional<Animation> loadAnimation(std::uint32_t animationId, QString* error)
{
    const QImage strip = readPicture(kAnimationType, animationId, error);
    if (strip.isNull())
        return std::nullopt;
    bool countOk = false;
    bool timeOk = false;
    const int frames = strip.text(QStringLiteral("Frames")).toInt(&countOk);
    const qlonglong frameUs = strip.text(QStringLiteral("FrameMicroseconds")).toLongLong(&timeOk);
    // The strip must split into whole frames. A strip 96 pixels wide with Frames 4 gives frames 24
    // wide at x 0, 24, 48 and 72, while 100 pixels with 3 frames is refused.
    if (!countOk || !timeOk || frames <= 0 || frameUs <= 0 || strip.width() % frames != 0) {
        if (error)
            *error = QStringLiteral("animation %1 does not say its frames and their time").arg(animationId);
        return std::nullopt;
    }
    Animation animation;
    animation.frameTime = std::chrono::microseconds(frameUs);
    const int width = strip.width() / frames;
    for (int n = 0; n < frames; ++n)
        animation.frames.append(strip.copy(n * width, 0, width, strip.height()));
    return animation;
}

void playAnimation(QLabel* label, const Animation& animation)
{
    if (!label || animation.frames.isEmpty())
        return;
    QList<QPixmap> frames;
    for (const QImage& frame : animation.frames)
        frames.append(QPixmap::fromImage(frame));
    label->setPixmap(frames.front());
    // The timer is a child of the label, so it is deleted with the label. The interval is cut to
    // whole milliseconds, so 66666 microseconds become 66.
    auto* timer = new QTimer(label);
    timer->setInterval(
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(animation.frameTime).count()));
    // The lambda keeps its own copy of the pixmaps, so the Animation passed in need not outlive
    // the call. next starts at 1 because frame 0 is already shown; with 3 frames it runs 1, 2, 0,
    // 1.
    QObject::connect(timer, &QTimer::timeout, label, [label, frames, next = qsizetype(1)]() mutable {
        label->setPixmap(frames[next]);
        next = (next + 1) % frames.size();
    });
    timer->start();
}

bool showTemplatePictures(QWidget* root, QString* error)
{
    // With no root there is nothing to show, which counts as success.
    if (!root)
        return true;
    QList<QLabel*> labels = root->findChildren<QLabel*>();
    // findChildren leaves out root itself, so a root that is a label is put in front.
    if (auto* self = qobject_cast<QLabel*>(root))
        labels.prepend(self);
    bool allShown = true;
    for (QLabel* label : labels) {
        const QVariant bitmap = label->property(kBitmapProperty);
        if (!bitmap.isValid())
            continue;
        // A failed load leaves that label untouched and the loop goes on with the rest. When
        // given, error ends up with the reason of the last failure.
        const QImage image = loadBitmap(bitmap.toUInt(), error);
        if (image.isNull()) {
            allShown = false;
            continue;
        }
        label->setPixmap(QPixmap::fromImage(image));
    }
    return allShown;
}

} // namespace ui
