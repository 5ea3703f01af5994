// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "plugins/common/ModulRahmen.h"
#include "plugins/solar/SolarAnlage2.h"

#include <map>
#include <memory>
#include <string>

// The solar plug-in's application object: the solar plants by name (exact
// comparison; a plant lives until the plug-in is unloaded) and the function
// codes 11 to 59 behind the dispatcher, and the value exchange.
class CKVXsolarApp : public CModulApp
{
public:
    CKVXsolarApp();
    ~CKVXsolarApp() override;

    int GetWert(const CKVXString& in, TOrbentaDatenID id, CKVXVariant* value) override;
    int SetWert(const CKVXString& in, TOrbentaDatenID id, const CKVXVariant* value, int flag) override;

    // Null when there is no plant of the name; error 3105 for an empty name.
    CSolarAnlage2* GetSolarAnlage(const CKVXString& name);

    // What the plug-in does when it is unloaded: removes its data access.
    void ExitInstance();

    static const CModulBeschreibung& SolarBeschreibung();

protected:
    bool FuehreAus(unsigned long code, const CKVXString& in, CKVXString& out) override;
    void NachInit() override;

private:
    CSolarAnlage2& Anlage(const CKVXString& name);

    void InitSolarAnlage(const CKVXString& name);
    void InitKollektor(const CKVXString& name);
    void GetSolareGewinne(const CKVXString& in, CKVXString& out);
    void SetSolareGewinne(const CKVXString& in);
    void SaveSolarAnlage(const CKVXString& in);
    void SaveSolarAnlageAs(const CKVXString& in);
    void GetKollektorErtraege(const CKVXString& in, CKVXString& out);
    void GetKollektorErtragsZeilen(const CKVXString& in, CKVXString& out);
    void SetKollektorErtraege(const CKVXString& in);
    void GetSonnenStunden(CKVXString& out);
    void Formel(unsigned long code, const CKVXString& in, CKVXString& out);

    std::map<std::u16string, std::unique_ptr<CSolarAnlage2>> m_mapAnlagen;
};
