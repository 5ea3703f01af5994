// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/store/TemporaryFiles.h"

#include <QIODevice>

#include <filesystem>
#include <memory>
#include <string>

class QImage;

namespace ui {

// A device that writes into an open file every byte it is given. Qt's own
// file hands a write larger than its buffer straight to the system, and when
// the system takes only part of it (a full disk, a file-size limit) passes
// the short count up without recording an error; the writers above it (the
// PDF writer, the picture writers) then stop or go on without a word, and a
// later flush succeeds. Here the rest of such a write is written again, and
// the first write the system refuses is kept with its error number: from then
// on every write fails. Bytes are gathered in a buffer of its own and written
// when it is full, on flush and on close.
class CheckedWriteDevice : public QIODevice
{
public:
    // Open for writing into the descriptor, which stays the caller's to close.
    explicit CheckedWriteDevice(int descriptor);
    ~CheckedWriteDevice() override;

    // Writes what the buffer holds; false when a write failed, now or before.
    bool flush();
    // The error number of the first write that failed; 0 while every write
    // succeeded.
    int failure() const { return m_failure; }

    bool isSequential() const override { return true; }
    void close() override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool writeOut(const char* data, std::size_t size);

    int m_descriptor;
    int m_failure = 0;
    std::string m_buffer;
};

// The new content of the file that a path names, written as the store writes
// its files (see temporary_files::Replacement: a link stays a link, the mode is
// kept, a temporary file beside it takes the file's name) through a
// CheckedWriteDevice, and put in the file's place only when every write
// succeeded. Otherwise, and when it is not committed, the file stays as it
// was, a new name gets no file, and no temporary file stays.
class FileReplacement
{
public:
    FileReplacement();
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Makes the temporary file. False, with the reason in reason, when the
    // file cannot be replaced: it is no regular file (a folder, or a FIFO or
    // a device, which a program writing it would wait on or feed), the user
    // made it read-only, or its folder takes no new file.
    bool begin(const std::filesystem::path& path, std::u16string& reason);
    // The device to write the content into, once begun.
    QIODevice& device();
    // A write into the device failed.
    bool failed() const;
    // Writes what the device still holds, syncs the file and gives it the
    // file's name. False, with the system's reason in reason and the
    // temporary file gone, when any write failed or that fails.
    bool commit(std::u16string& reason);
    // Writes what the device still holds and hands the whole content to the
    // group, which gives it the file's name together with the group's other
    // files. False, with the system's reason in reason and the temporary file
    // gone, when any write failed or its sync fails.
    bool stage(temporary_files::ReplacementGroup& group, std::u16string& reason);

private:
    // Writes what the device still holds. False, with the reason in reason
    // and the temporary file gone, when any write failed.
    bool flushed(std::u16string& reason);

    temporary_files::Replacement m_replacement;
    std::unique_ptr<CheckedWriteDevice> m_device;
};

// Writes the picture to the file in the format ("BMP", "PNG") as a
// FileReplacement: the earlier picture stays as it was unless the new one is
// whole. False, with the file and the reason in error when given, otherwise.
// With a group, the whole picture waits in the group for the group's other
// files, and a picture that cannot be written is noted there as its failure.
bool saveImageReplacing(const QImage& image, const std::filesystem::path& path, const char* format,
                        QString* error = nullptr, temporary_files::ReplacementGroup* group = nullptr);

} // namespace ui
