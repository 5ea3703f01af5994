// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shared/values/KVXString.h"

#include <array>
#include <filesystem>

// One year of hourly values of a climate quantity, read from a text file in
// the folder "gallivorklima" of the program folder: 8760 lines, one number per
// line, in month order. Each month has a block of 744 slots (31 days x 24
// hours); a shorter month uses the first 24 x days slots, the rest stay 0.
class CGallivorKlimadaten
{
public:
    static constexpr unsigned int kStundenProBlock = 744;

    CGallivorKlimadaten();
    virtual ~CGallivorKlimadaten();

    // True when all 8760 lines of the program folder's file were read. A file
    // that cannot be opened leaves the values as they were; a file that ends
    // early keeps the values read up to there. No message is shown.
    bool LadeStundenwerte(const CKVXString& dateiName);
    // The same from a file given by its full path.
    bool LadeDatei(const std::filesystem::path& pfad);
    // The value of hour 0..743 of month 0..11; 0 outside.
    float GetStundenwert(unsigned int monat, unsigned int stunde) const;

private:
    std::array<std::array<float, kStundenProBlock>, 12> m_fWerte{};
};
