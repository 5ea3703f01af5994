// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The tokens of the report templates: ten characters, "#KVX_", four capital
// letters or digits, "#". Each has an id, the program's value identifier,
// which the worker posts as its value request and under which the program
// answers.
inline constexpr std::size_t kReportTokenLaenge = 10;
inline constexpr std::size_t kReportTokenAnzahl = 1422;
// The token of entries that stand for no value.
inline constexpr std::u16string_view kReportPlatzhalter = u"#KVX_XXXX#";

// One entry: the token in a field of 12 characters (NUL after the ten; all
// NUL in an empty entry) and its id.
struct TReportToken
{
    char16_t token[12];
    std::int32_t id;
};

// All entries in id order: the entry of id n at position n - 1. Ids 1421
// and 1422 are empty.
extern const std::array<TReportToken, kReportTokenAnzahl> g_ReportTokenTabelle;

// The id of the first entry, in id order, whose token equals the first ten
// characters of text; 0 when there is none or text is shorter than a token.
// The placeholder finds id 1.
int GetReportTokenID(std::u16string_view text);
// The token of an id from 1 to 1421: its entry's text (empty for an empty
// entry); empty for any other id.
std::u16string_view GetReportToken(unsigned long id);
