// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plugins/common/ModulRahmen.h"
#include "plugins/pv/PvAnlage.h"

#include <map>
#include <memory>
#include <string>

// The application object of the PV plug-in: the PV plants of the open project
// by name (compared exactly), and the function codes 1396 to 1409.
class CKVXpvApp : public CModulApp
{
public:
    CKVXpvApp();
    ~CKVXpvApp() override;

    // The value exchange checks its arguments and the plant name in field 1
    // and changes nothing: the program stores a plant's values itself.
    int GetWert(const CKVXString& in, TOrbentaDatenID id, CKVXVariant* value) override;
    int SetWert(const CKVXString& in, TOrbentaDatenID id, const CKVXVariant* value, int flag) override;

    // Creates the plant on its first call and (re)fills it from the data files.
    void InitPvAnlage(const CKVXString& name);
    // Error 3105 for an empty name, 6541 for a plant that was never initialised.
    CPvAnlage& GetPvAnlage(const CKVXString& name);

protected:
    bool FuehreAus(unsigned long code, const CKVXString& in, CKVXString& out) override;

private:
    void SavePvAnlageAs(const CKVXString& in);
    void GetKollektorenPv(const CKVXString& in, CKVXString& out);
    void GetPvGewinne(const CKVXString& in, CKVXString& out);
    void SetPvGewinne(const CKVXString& in);
    void GetKorrFaktorNA(const CKVXString& in, CKVXString& out);
    void ExitInstance();

    std::map<std::u16string, std::unique_ptr<CPvAnlage>> m_mapAnlagen;
};
