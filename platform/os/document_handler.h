// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"
#include "platform/os/hooks.h"
#include "platform/os/process.h"

#include <filesystem>

namespace platform {

// Opening a document with the desktop's program for its kind, and printing
// it. Printing needs the window layer (its print dialog), which the program
// installs; without it a document is opened with the program that
// programToShowDocument names and cannot be printed. Tests install a fake
// that records what was asked.
class MULDREXGLOB_API DocumentHandler
{
public:
    virtual ~DocumentHandler();
    // Started once the desktop has taken the document over; NoProgram,
    // without starting anything, when nothing installed can show it.
    virtual StartResult open(const std::filesystem::path& document);
    // Started once the document went to a printer (or a PDF file the user
    // chose); Failed when the user cancelled or nothing can print;
    // AlreadyTold when it cannot be printed as it is and the user was told
    // why.
    virtual StartResult print(const std::filesystem::path& document);
};

// The installed handler, or the one without a window layer.
MULDREXGLOB_API DocumentHandler& documentHandler();

// The handler (not owned) for the installer's lifetime.
class MULDREXGLOB_API ScopedDocumentHandler : public ScopedHook<DocumentHandler>
{
public:
    explicit ScopedDocumentHandler(DocumentHandler* handler);
};

} // namespace platform
