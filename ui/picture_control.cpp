// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/picture_control.h"

#include "platform/os/resource_library.h"
#include "ui/dialog_template.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>
#include <QtDebug>

namespace ui {

namespace {

// Gives the format name Qt's image reader knows for a picture type. The reader below also tests
// the content, so this name is only its first guess.
const char* formatName(int type)
{
    switch (type) {
    case picture_type::Bmp:
        return "bmp";
    case picture_type::Gif:
        return "gif";
    case picture_type::Jpg:
        return "jpg";
    case picture_type::Png:
        return "png";
    case picture_type::Ico:
        return "ico";
    default:
        // For None or an unknown number the name is empty, which leaves the format to the content
        // alone.
        return "";
    }
}

// Reads with the type's reader, or with the one the content names: the
// language library keeps its bitmaps as PNG files, and a file's name may
// name another type than the one it holds.
QImage readPicture(QIODevice& device, int type, QString& reason)
{
    QImageReader reader(&device, formatName(type));
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    // The reason is written only when nothing could be read, and comes from the reader's own error
    // text.
    if (image.isNull())
        reason = reader.errorString();
    return image;
}

} // namespace

// The names are compared exactly and in upper case, so "png" or "Png" gives None and the resource
// load fails before any lookup.
int pictureTypeOfName(const QString& typeName)
{
    if (typeName == QLatin1String("PNG"))
        return picture_type::Png;
    if (typeName == QLatin1String("JPG"))
        return picture_type::Jpg;
    if (typeName == QLatin1String("GIF"))
        return picture_type::Gif;
    if (typeName == QLatin1String("BMP"))
        return picture_type::Bmp;
    if (typeName == QLatin1String("ICO"))
        return picture_type::Ico;
    return picture_type::None;
}

int pictureTypeOfPath(const QString& path)
{
    const QString lower = path.toLower();
    struct Extension
    {
        const char* text;
        int type;
    };
    static const Extension kExtensions[] = {{".png", picture_type::Png},
                                            {".jpg", picture_type::Jpg},
                                            {".gif", picture_type::Gif},
                                            {".bmp", picture_type::Bmp},
                                            {".ico", picture_type::Ico}};
    int type = picture_type::None;
    // Every entry is tested and a later match overwrites an earlier one. For "c:/pics.gif/a.png"
    // both ".gif" and ".png" occur after the first character, and ".gif" comes later in the table,
    // so the type is Gif.
    for (const Extension& e : kExtensions)
        if (lower.indexOf(QLatin1String(e.text)) > 0)
            type = e.type;
    return type;
}

PictureRect pictureRect(QSize control, QSize picture)
{
    const int breite = control.width();
    const int hoehe = control.height();
    const int w = picture.width();
    const int h = picture.height();
    // A picture without area gives the all-zero rectangle, so the ratios below never divide by
    // zero.
    if (w <= 0 || h <= 0)
        return {};
    // Both ratios in single precision, as the drawing has always computed them.
    const float sy = static_cast<float>(hoehe) / static_cast<float>(h);
    const float sx = static_cast<float>(breite) / static_cast<float>(w);
    // The smaller ratio is the one that makes both sides fit.
    const float s = sy < sx ? sy : sx;
    PictureRect r;
    // At a ratio of one or more the picture keeps its own size, and only a shrunk one loses a
    // pixel on each side. For a control of 100x50 and a picture of 200x50, s is 0.5, so right is
    // 99 and bottom 24; then dx is (100-99)/2 = 0 and dy is (50-24)/2 = 13, giving 0,13 to 99,37.
    if (s >= 1.0f) {
        r.right = w;
        r.bottom = h;
    } else {
        r.right = static_cast<int>(static_cast<float>(w) * s) - 1;
        r.bottom = static_cast<int>(static_cast<float>(h) * s) - 1;
    }
    // Centring uses integer division, so an odd spare pixel goes to the right or bottom. For a
    // control of 100x50 and a picture of 40x20, s is 2.5, so the size stays 40x20, dx is 30 and dy
    // is 15, giving 30,15 to 70,35.
    const int dy = (hoehe - (r.bottom - r.top)) / 2;
    const int dx = (breite - (r.right - r.left)) / 2;
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
    return r;
}

CPicStatic::CPicStatic() = default;

CPicStatic::~CPicStatic()
{
    // m_control is a QPointer, so a control destroyed first is null here and is not touched.
    if (m_control)
        m_control->removeEventFilter(this);
    FreeImage();
}

bool CPicStatic::attach(QWidget* control)
{
    if (!control)
        return false;
    // A control bound earlier loses the filter and no longer paints the picture; only the last
    // control attached shows it.
    if (m_control)
        m_control->removeEventFilter(this);
    m_control = control;
    m_control->installEventFilter(this);
    // The new control repaints at once when a picture is already loaded.
    DrawImage();
    return true;
}

bool CPicStatic::attach(const QWidget* root, int controlId)
{
    // The found control is bound through the overload above, with its filter and repaint.
    return attach(findRequiredControl(root, controlId));
}

bool CPicStatic::LoadFromResource(std::uint16_t resourceId, const QString& typeName)
{
    // The old picture goes first, so any failure below leaves nothing drawn.
    FreeImage();
    const int type = pictureTypeOfName(typeName);
    const QString what = QStringLiteral("picture resource %1 of type \"%2\"").arg(resourceId).arg(typeName);
    // An unknown type name fails while m_pImage is still empty, so image() returns null. Every
    // later failure leaves it pointing to a null QImage.
    if (type == picture_type::None)
        return fail(QStringLiteral("%1: not a picture type").arg(what));
    m_pImage = std::make_unique<QImage>();
    const platform::ResourceLibrary* library = platform::currentResourceLibrary();
    const auto bytes =
        library ? library->find(type == picture_type::Ico ? "ICON" : "BITMAP", resourceId) : std::nullopt;
    if (!bytes)
        return fail(QStringLiteral("%1: the language library has none").arg(what));
    // The resource bytes are copied into a QByteArray, so that QBuffer can read them as a device.
    QByteArray data(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QString reason;
    *m_pImage = readPicture(buffer, type, reason);
    if (m_pImage->isNull())
        return fail(QStringLiteral("%1 cannot be read: %2").arg(what, reason));
    // A successful load clears the reason kept from an earlier failure.
    m_errorText.clear();
    DrawImage();
    return true;
}

bool CPicStatic::LoadFromFile(const QString& path)
{
    FreeImage();
    const int type = pictureTypeOfPath(path);
    // Only the path decides the type, so a file with none of the listed extensions is never
    // opened.
    if (type == picture_type::None)
        return fail(QStringLiteral("picture %1: not a picture type").arg(path));
    m_pImage = std::make_unique<QImage>();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("picture %1 cannot be opened: %2").arg(path, file.errorString()));
    QString reason;
    *m_pImage = readPicture(file, type, reason);
    if (m_pImage->isNull())
        return fail(QStringLiteral("picture %1 cannot be read: %2").arg(path, reason));
    m_errorText.clear();
    DrawImage();
    return true;
}

void CPicStatic::SetSmooth(std::uint8_t smooth)
{
    // Any nonzero value turns smoothing on, since paint and smooth() both test it against zero.
    m_bSmooth = smooth;
    DrawImage();
}

void CPicStatic::FreeImage()
{
    m_pImage.reset();
}

void CPicStatic::DrawImage()
{
    // Qt draws a control only while it paints; the picture goes on at the
    // next paint, which this asks for.
    if (m_pImage && m_control)
        m_control->update();
}

bool CPicStatic::fail(const QString& reason)
{
    // The reason is kept for errorText() and logged. The control is repainted so that the freed
    // picture disappears, and the false return lets each load end with return fail(...).
    m_errorText = reason;
    qWarning().noquote() << reason;
    if (m_control)
        m_control->update();
    return false;
}

bool CPicStatic::eventFilter(QObject* watched, QEvent* event)
{
    // Painting inside the filter happens before the control's own paintEvent, which is why the
    // control's frame and text land on top.
    if (watched == m_control && event->type() == QEvent::Paint)
        paint();
    // The control then paints its own frame and text over the picture, and
    // no background of its own.
    return false;
}

void CPicStatic::paint()
{
    // Nothing is drawn before a load, after a failed one, or once the control is gone.
    if (!m_pImage || m_pImage->isNull() || !m_control)
        return;
    const PictureRect r = pictureRect(m_control->rect().size(), m_pImage->size());
    QPainter painter(m_control);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, m_bSmooth != 0);
    // The edges become a width and height by subtraction, so edges 0 and 99 draw 99 pixels wide.
    // With smoothing off, shrinking picks pixels without filtering.
    painter.drawImage(QRect(r.left, r.top, r.right - r.left, r.bottom - r.top), *m_pImage);
}

} // namespace ui
