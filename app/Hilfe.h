// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's help and manual on Linux. The help file of text 4247
// ("muldrexpol.chm") is a folder of HTML pages in the program folder, named
// like the file without its extension ("muldrexpol/"); the reference
// "<help file>::/html/<topic>.htm" becomes the page "muldrexpol/html/<topic>.htm"
// at the anchor "<topic>". The manual (text 5688) is a PDF that the build
// prints from the same pages. Both are shown by the desktop's programs.

#include "platform/os/process.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// Opens a file with the program the desktop has for it. The target is a file's
// path, or a "file://" address with an anchor.
using CDesktopOeffner = std::function<platform::StartResult(const std::string& ziel)>;

// The help command that opens the start page at its index (the framework's
// help key and "search the help").
inline constexpr unsigned int kHilfeIndex = 2;

// Where a help topic is shown.
struct CHilfeSeite
{
    std::filesystem::path datei;
    // The place on the page; empty: its top.
    std::string anker;

    bool operator==(const CHilfeSeite&) const = default;
};

// The folder of the help pages: the help file of text 4247 in the program
// folder without its extension, and its "html" folder. Empty when the text
// table names no help file.
std::filesystem::path HilfeOrdner(const std::filesystem::path& programmOrdner);

// The page and anchor of a topic. An empty topic, and the index command,
// give the start page "inhalt" (at its index for the index command). A
// topic is a name of letters, digits, "_" and "-"; any other gives no page
// (an empty path).
CHilfeSeite HilfeSeite(const std::filesystem::path& programmOrdner, std::u16string_view thema,
                       unsigned int befehl = 0);

// What the desktop is asked to open: the page's path, or its "file://"
// address with the anchor.
std::string HilfeZiel(const CHilfeSeite& seite);

// Opens the help at the topic with the desktop's browser. A missing help
// folder is told with text 3160, a missing page with 3159, a desktop that
// cannot show it with 3159, 3158 or 3161, each with the path, and a desktop
// without a program for HTML pages with 7954 alone, which says how to get
// one. Help never ends a command: nothing is thrown.
void ZeigeHilfe(const std::filesystem::path& programmOrdner, std::u16string_view thema, unsigned int befehl,
                const CDesktopOeffner& oeffne);

// Opens the manual (text 5688) of the program folder with the desktop's
// viewer; a missing folder or file and a failed start are told with their
// cause and the path (3160, 3159, 3158, 3161, 3157, 3276), a desktop without
// a program for PDF files with 7955 alone.
void ZeigeHandbuch(const std::filesystem::path& programmOrdner, const CDesktopOeffner& oeffne);

// Opens the target with the program that platform::programToShowDocument
// names for its file (xdg-open, or a browser without it), started with an
// argument list, never a shell; NoProgram, without starting anything, when
// nothing installed can show it.
platform::StartResult OeffneMitDesktop(const std::string& ziel);
