// SPDX-License-Identifier: GPL-3.0-or-later
// What the pages' tests share.
#pragma once

#include <QString>

#include <ostream>

// Texts in failure messages as text, not as UTF-16 units.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
