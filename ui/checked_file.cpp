// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/checked_file.h"

#include "platform/os/files.h"
#include "platform/os/text.h"
#include "ui/qt_text.h"

#include <QImage>
#include <QImageWriter>

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ui {

namespace {

// Large enough for the PDF writer's many small pieces, as Qt's own file buffers.
constexpr std::size_t kBufferBytes = 64 * 1024;

std::u16string systemReason(int error)
{
    return platform::fromEightBit(std::strerror(error));
}

} // namespace

CheckedWriteDevice::CheckedWriteDevice(int descriptor) : m_descriptor(descriptor)
{
    m_buffer.reserve(kBufferBytes);
    // Opened Unbuffered, so every write goes straight to writeData and m_buffer is the only buffer
    // between the writer and the descriptor.
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

CheckedWriteDevice::~CheckedWriteDevice() = default;

bool CheckedWriteDevice::writeOut(const char* data, std::size_t size)
{
    // Once a write has failed, m_failure stays set and every later write returns false without
    // touching the file, so the error number kept is the first one.
    if (m_failure != 0)
        return false;
    if (platform::writeAll(m_descriptor, data, size))
        return true;
    m_failure = errno;
    setErrorString(qtext(systemReason(m_failure)));
    return false;
}

bool CheckedWriteDevice::flush()
{
    if (m_failure != 0)
        return false;
    const bool written = writeOut(m_buffer.data(), m_buffer.size());
    // The buffer is emptied even when its write failed; its bytes are not kept for another try.
    m_buffer.clear();
    return written;
}

void CheckedWriteDevice::close()
{
    // Whatever the writer that closes it wrote reaches the file (or its
    // failure is kept) before the device is closed.
    flush();
    QIODevice::close();
}

qint64 CheckedWriteDevice::readData(char*, qint64)
{
    // Write-only: every read reports an error.
    return -1;
}

qint64 CheckedWriteDevice::writeData(const char* data, qint64 size)
{
    if (m_failure != 0 || size < 0)
        return -1;
    const auto bytes = static_cast<std::size_t>(size);
    // Example with the 64 KiB buffer: 60 KiB held plus an 8 KiB write would exceed it, so the 60
    // KiB are written first and the 8 KiB are then held; a write of 64 KiB or more goes straight
    // to the file after that flush, which keeps the bytes in order.
    if (m_buffer.size() + bytes > kBufferBytes && !flush())
        return -1;
    if (bytes >= kBufferBytes)
        return writeOut(data, bytes) ? size : -1;
    m_buffer.append(data, bytes);
    return size;
}

FileReplacement::FileReplacement() = default;

FileReplacement::~FileReplacement() = default;

bool FileReplacement::begin(const std::filesystem::path& path, std::u16string& reason)
{
    // The device of an earlier begin is dropped first, so that failed() and flushed() see no old
    // failure when this begin fails.
    m_device.reset();
    reason = temporary_files::whyNotReplaceable(path);
    if (!reason.empty())
        return false;
    std::string error;
    if (!m_replacement.begin(path, error)) {
        reason = platform::fromEightBit(error);
        return false;
    }
    m_device = std::make_unique<CheckedWriteDevice>(m_replacement.descriptor());
    return true;
}

QIODevice& FileReplacement::device()
{
    return *m_device;
}

bool FileReplacement::failed() const
{
    return m_device && m_device->failure() != 0;
}

bool FileReplacement::flushed(std::u16string& reason)
{
    if (!m_device) {
        reason = systemReason(EBADF);
        return false;
    }
    if (!m_device->flush()) {
        reason = systemReason(m_device->failure());
        // A failed flush abandons the temporary file, so neither commit nor stage goes on with
        // partial content.
        m_replacement.abandon();
        return false;
    }
    return true;
}

bool FileReplacement::commit(std::u16string& reason)
{
    if (!flushed(reason))
        return false;
    std::string error;
    if (!m_replacement.commit(error)) {
        reason = platform::fromEightBit(error);
        return false;
    }
    return true;
}

bool FileReplacement::stage(temporary_files::ReplacementGroup& group, std::u16string& reason)
{
    if (!flushed(reason))
        return false;
    std::string error;
    if (!group.add(std::move(m_replacement), error)) {
        reason = platform::fromEightBit(error);
        return false;
    }
    return true;
}

bool saveImageReplacing(const QImage& image, const std::filesystem::path& path, const char* format,
                        QString* error, temporary_files::ReplacementGroup* group)
{
    const auto fail = [&](const std::u16string& reason) {
        if (group)
            group->noteFailure(path, reason);
        if (error)
            *error = QStringLiteral("%1: %2").arg(qtext(path.u16string()), qtext(reason));
        return false;
    };
    FileReplacement file;
    std::u16string reason;
    if (!file.begin(path, reason))
        return fail(reason);
    QImageWriter writer(&file.device(), format);
    // A write the file refused is told with the system's reason, whatever
    // the picture's writer made of it.
    if (!writer.write(image) && !file.failed())
        return fail(writer.errorString().toStdU16String());
    // With a group the content is only staged, to be renamed together with the group's other
    // files; without one it replaces the file at once.
    if (group ? !file.stage(*group, reason) : !file.commit(reason))
        return fail(reason);
    return true;
}

} // namespace ui
