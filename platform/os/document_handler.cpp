// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/os/document_handler.h"

#include "platform/os/desktop.h"

namespace platform {

DocumentHandler::~DocumentHandler() = default;

// Asks programToShowDocument which program to use, then starts it with the document's path as the
// only argument. NoProgram comes back before anything is started.
StartResult DocumentHandler::open(const std::filesystem::path& document)
{
    const std::filesystem::path program = programToShowDocument(document);
    if (program.empty())
        return StartResult::NoProgram;
    return startProgram(program, {document.string()});
}

// Without the window layer there is no print dialog, so this handler always returns Failed.
StartResult DocumentHandler::print(const std::filesystem::path&)
{
    return StartResult::Failed;
}

namespace {
DocumentHandler g_plain;
Hook<DocumentHandler> g_handler{"document handler"};
} // namespace

// Returns the handler held by g_handler while one is installed, otherwise the plain handler, whose
// print always fails.
DocumentHandler& documentHandler()
{
    DocumentHandler* h = g_handler.get();
    return h ? *h : g_plain;
}

ScopedDocumentHandler::ScopedDocumentHandler(DocumentHandler* handler) : ScopedHook(g_handler, handler) {}

} // namespace platform
