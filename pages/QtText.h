// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

#include <QString>

// The program's texts and Qt's, converted both ways (both UTF-16).
inline QString qtext(const CKVXString& text)
{
    return QString::fromStdU16String(text.m_str);
}

inline CKVXString ktext(const QString& text)
{
    return CKVXString(text.toStdU16String());
}
