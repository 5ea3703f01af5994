// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ui {

// The id of a control of a template together with the control's type, as the
// build generates them from the templates (vorlage<id>::Name). A window's
// control(ControlId<T>) answers a T*, so that asking for a control its
// template lacks, or for one as another type, does not compile. It still
// converts to the numeric id for the interfaces that take one.
template <typename T> struct ControlId
{
    int id;

    constexpr operator int() const { return id; }
};

} // namespace ui
