// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plugins/common/ModulRahmen.h"

// The application object of the earth-air plug-in: the design rules of an
// earth-air heat exchanger ahead of an air-source heat pump (codes 2 to 7). It
// keeps no data and serves every code without initialisation.
class CErdluftApp : public CModulApp
{
public:
    CErdluftApp();
    ~CErdluftApp() override;

protected:
    bool FuehreAus(unsigned long code, const CKVXString& in, CKVXString& out) override;
};
