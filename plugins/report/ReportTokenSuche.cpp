// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/report/ReportTokenTabelle.h"

namespace {

std::u16string_view Text(const TReportToken& eintrag)
{
    std::u16string_view t(eintrag.token, sizeof eintrag.token / sizeof eintrag.token[0]);
    return t.substr(0, t.find(u'\0'));
}

} // namespace

int GetReportTokenID(std::u16string_view text)
{
    if (text.size() < kReportTokenLaenge)
        return 0;
    const std::u16string_view gesucht = text.substr(0, kReportTokenLaenge);
    // A linear search: the first match wins, so the placeholder finds id 1.
    for (const TReportToken& eintrag : g_ReportTokenTabelle)
        if (Text(eintrag) == gesucht)
            return eintrag.id;
    return 0;
}

std::u16string_view GetReportToken(unsigned long id)
{
    // Id 1422 is an empty entry and outside the range the lookup serves.
    if (id < 1 || id > kReportTokenAnzahl - 1)
        return {};
    return Text(g_ReportTokenTabelle[id - 1]);
}
