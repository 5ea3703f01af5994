// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>
#include <vector>

// How the report viewer that the user configured is started: its command
// split into the program and its arguments, without a shell.
struct CBetrachterAufruf
{
    std::u16string programm;
    std::vector<std::u16string> parameter;
};

// Splits the viewer command as the options keep it (platform's
// splitCommandLine: a quoted path, or a path with arguments), without a
// shell, and every "%1" in a word becomes the report file. Without any "%1"
// the report file is the last argument. Empty program: no command.
CBetrachterAufruf TeileBetrachterBefehl(std::u16string_view befehl, std::u16string_view reportDatei);

// A report text as it is written: UTF-8 without a byte-order mark, with a
// charset declaration of utf-8 (one the text names is changed, one it lacks
// is added to its head).
std::string ReportAlsUtf8(std::u16string_view text);
