// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// What the desktop knows about the user's folders and preferred programs, found
// the freedesktop.org way (XDG base directories, desktop entries, xdg-mime).
namespace platform {

// $XDG_CONFIG_HOME, or ~/.config when it is unset, empty or not absolute; empty
// when there is no home folder either.
MULDREXGLOB_API std::filesystem::path configHomeFolder();

// The folders searched for desktop entries, most important first: the
// "applications" folder of $XDG_DATA_HOME (default ~/.local/share) and of each
// folder of $XDG_DATA_DIRS (default /usr/local/share:/usr/share). Relative
// entries of the variables are ignored, as the base-directory rules ask.
MULDREXGLOB_API std::vector<std::filesystem::path> applicationFolders();

// The program of a desktop entry's Exec line: the first word of the line's
// value, unquoted and unescaped. Empty when the entry has no Exec line in its
// [Desktop Entry] group, or is marked Hidden.
MULDREXGLOB_API std::u16string desktopEntryProgram(const std::filesystem::path& desktopFile);

// The program that the desktop opens files of the MIME type with: the desktop
// entry that `xdg-mime query default <mimeType>` names, looked up in the
// application folders, and the program of its Exec line (as written there: a
// bare name is left to the PATH search of whoever starts it). Empty when
// xdg-mime cannot be run (missing, failed or no answer within the timeout),
// the association files are read as xdg-mime would read them: the defaults of
// the mimeapps.list files, their added associations, then the applications
// folders' mimeinfo.cache. Empty when nothing names an entry that can be
// found and has a program.
MULDREXGLOB_API std::u16string
defaultApplicationForMimeType(std::string_view mimeType,
                              std::chrono::milliseconds timeout = std::chrono::seconds(5));

// The web browsers that the desktop falls back to for a document (xdg-open
// and Qt's services alike): the programs of $DEFAULT_BROWSER and $BROWSER
// (lists split by ":", each a command whose first word counts), then the
// usual browsers' names.
// Browsers without windows (lynx, w3m) are not among them: they show
// nothing to a program without a terminal.
MULDREXGLOB_API std::vector<std::string> webBrowserCandidates();

// The program that shows the document (an HTML or PDF file) on this desktop,
// without starting anything: with xdg-open on the PATH, xdg-open, provided it
// has something to hand the document to (the desktop's default program for
// the document's type, or a web browser, which it falls back to); without
// xdg-open, the first web browser (a desktop entry's command is not started
// by itself). Empty when nothing installed can show it. Only programs found
// on the PATH count.
MULDREXGLOB_API std::filesystem::path programToShowDocument(const std::filesystem::path& document);

} // namespace platform
