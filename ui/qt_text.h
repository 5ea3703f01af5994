// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

#include <QString>

#include <string_view>

// The program's texts and Qt's, converted both ways (both are UTF-16), and a
// text of the text table as a window shows it. Every window converts through
// these.
namespace ui {

inline QString qtext(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline QString qtext(const char16_t* text)
{
    return text ? qtext(std::u16string_view(text)) : QString();
}

inline QString qtext(const CKVXString& text)
{
    return qtext(std::u16string_view(text.m_str));
}

inline CKVXString ktext(const QString& text)
{
    return CKVXString(text.toStdU16String());
}

// The text of the id in the text table; empty when the table has none.
inline QString tableText(unsigned int id)
{
    return qtext(CKVXString(id, nullptr));
}

} // namespace ui
