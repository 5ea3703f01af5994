// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/DimPage.h"

// The program's candidate search and design-point dialog for the
// dimensioning page: the search over the program's heat-pump list with its
// progress window (SucheKandidaten), with the hybrid test in a hybrid search,
// and the dialog CDlgCalcDPT.
class CProgrammKandidaten : public IDimKandidaten
{
public:
    std::vector<CKVXString> SucheWaermepumpen(CDimPage& page) override;
    DimPunkt BerechneDimPunkt(CDimPage& page) override;
};
