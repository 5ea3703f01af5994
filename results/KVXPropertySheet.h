// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/property_sheet.h"

// The program's plain property sheet: the layer's sheet with the three ways
// of making one (the running-cost comparison uses the caption form).
class CKVXPropertySheet : public ui::PropertySheet
{
public:
    CKVXPropertySheet() = default;
    CKVXPropertySheet(unsigned int captionTextId, QWidget* parent, int startPage = 0)
        : PropertySheet(captionTextId, parent, startPage)
    {}
    CKVXPropertySheet(const QString& caption, QWidget* parent, int startPage = 0)
        : PropertySheet(caption, parent, startPage)
    {}
};
