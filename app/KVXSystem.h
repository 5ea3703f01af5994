// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXVariant.h"

#include <QDateTime>

#include <functional>

// The values of a report that belong to no project component: the versions of
// the program's files and plug-ins, the paths of the data files, today's date
// and time in the user's regional form, and the installer's company data. The
// answers are texts, which the report plug-in puts in place of the template's
// tokens.
class CKVXSystem
{
public:
    // The clock of the date and time answers; empty: the system clock.
    explicit CKVXSystem(std::function<QDateTime()> uhr = {});
    virtual ~CKVXSystem();

    // Assigns the text of a system value id to the variant as a string; any
    // other id (the chart picture 672 among them) leaves it as it was. A file
    // whose version cannot be read raises its error (text 3308 with the path)
    // and leaves the variant unchanged too.
    void GetSystemReportDaten(unsigned int id, CKVXVariant& wert) const;

private:
    std::function<QDateTime()> m_uhr;
};

// The program's one CKVXSystem.
CKVXSystem& GetKVXSystem();
