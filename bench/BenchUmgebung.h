// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the benchmarks of the engine and the document share: a message service
// that counts instead of showing, the application as the models read it, and
// the coded rows of the data files.

#include "core/Anwendung.h"
#include "core/Optionen.h"
#include "platform/os/message_service.h"
#include "shared/values/KVXString.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace bench_umgebung {

// Counts the messages; an evaluation that shows one is not the one measured.
class ZaehlendeMeldungen : public platform::MessageService
{
public:
    int show(const platform::Message& message) override
    {
        ++anzahl;
        return platform::msg::defaultAnswer(message.style);
    }
    int anzahl = 0;
};

// The application as the models read it: the options they ask for, the heat
// pump and tariff lists, no open document.
class BenchAnwendung : public IAnwendung
{
public:
    BenchAnwendung()
    {
        for (const auto& [id, key, wert] :
             std::vector<std::tuple<std::uint16_t, const char16_t*, long>>{{1265, u"WarnQTemp1", 0},
                                                                           {1266, u"WarnVorlauf1", 0},
                                                                           {1362, u"WarnKeinHeizen", 0},
                                                                           {1302, u"GrenzErdT", 25},
                                                                           {1301, u"WarnSTuSolar", 0}})
            m_optionen.AddLongOption(id, CKVXString(key), wert, 1);
        for (const auto& [id, key, wert] :
             std::vector<std::tuple<std::uint16_t, const char16_t*, const char16_t*>>{
                 {1261, u"DefKlimaort", u"Testort (PL)"},
                 {1262, u"DefBodenort", u"Grunt Test"},
                 {1294, u"DefTarif", u"Tarif Sperre"},
                 {1300, u"NameZET", u"Pellet"},
                 {1305, u"Wirtschaft", u""},
                 {1311, u"BKostenDaten", u""}})
            m_optionen.AddStringOption(id, CKVXString(key), CKVXString(wert), 1);
    }
    bool AddUniqueString(TOrbentaListID, const CKVXString&) override { return false; }
    bool IstBiboModus() const override { return false; }
    IProjektDokument& GetAktuellesDokument(bool) override
    {
        throw std::logic_error("the benchmark asked for the active document");
    }
    COptionsManager& GetOptionsManager() override { return m_optionen; }
    int GetSprachCode() const override { return 13; }
    bool GetStdFrostschutz(CKVXString& name) override
    {
        name = CKVXString(u"Glikol etylenowy_(bib)");
        return true;
    }
    void GetStdRohrMaterial(CKVXString& name) override { name = CKVXString(u"PE_(bib)"); }
    void GetWPumpenListe(CKVXStringArray& namen, int) override
    {
        namen.RemoveAll();
        namen.Add(CKVXString(u"WP Sole"));
    }
    void GetTarifListe(CKVXStringArray& namen, int) override
    {
        namen.RemoveAll();
        namen.Add(CKVXString(u"Tarif Sperre"));
    }

private:
    COptionsManager m_optionen;
};

inline std::u16string leistDaten(int n, std::u16string_view zeile)
{
    CKVXString key;
    key.Format(u"LeistDaten%i", n);
    return key.m_str + u"=" + CKVXString::EnCode(CKVXString(zeile)).m_str + u"\n";
}

inline std::u16string wetterTage()
{
    std::u16string s;
    for (int r = 0; r < 63; ++r)
        s += r == 40 ? u"40.00#" : r == 55 ? u"325.00#" : u"0.00#";
    return s;
}

} // namespace bench_umgebung
