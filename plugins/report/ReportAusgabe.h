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

// A report text as it is written: UTF-8 without a byte-order mark, that
// declares its encoding once, as the first element of its head: every
// <meta> tag of the template that declares an encoding (a charset
// attribute, or http-equiv="Content-Type") goes, and <meta charset="utf-8">
// follows the <head> tag (in a <head> of its own after the <html> tag of a
// text without one, or at the start of a text without either, after its
// doctype). Only tags count: text, comments and what a value filled in holds
// stay as they are. An empty text stays empty.
std::string ReportAlsUtf8(std::u16string_view text);
