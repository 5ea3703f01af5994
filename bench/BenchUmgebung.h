// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the benchmarks of the engine and the document share: a message service
// that counts instead of showing, the application as the models read it, and
// the coded rows of the data files.

#include "core/Anwendung.h"
#include "core/Optionen.h"
#include "platform/os/hooks.h"
#include "platform/os/message_service.h"
#include "platform/os/text.h"
#include "shared/values/KVXString.h"

#include "BenchLauf.h"

#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <unistd.h>

namespace bench_umgebung {

// Counts the messages and keeps what they said; an evaluation that shows one
// is not the one measured.
class ZaehlendeMeldungen : public platform::MessageService
{
public:
    int show(const platform::Message& message) override
    {
        ++anzahl;
        CKVXString text;
        text.Format(u"%u %s (%s)", message.textId, CKVXString(message.text), CKVXString(message.location));
        texte.push_back(platform::toUtf8(text.m_str));
        return platform::msg::defaultAnswer(message.style);
    }
    int anzahl = 0;
    std::vector<std::string> texte;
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
    bool IstExpertenModus() const override { return false; }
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
    CPropertyManager& GetPropertyManager() override { return m_propertyManager; }

private:
    COptionsManager m_optionen;
    CPropertyManager m_propertyManager;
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

// The user database's master data of both benchmarks: a climate place with its
// weather and ground data, a house with hot water and two heating systems, a
// probe field, a brine heat pump with its performance rows and a tariff that
// blocks two hours a day.
inline std::u16string stammDaten()
{
    return u"[Klimadaten]\n"
           u"Testort (PL)=-2.0#0.0#4.0#8.0#15.0#17.0#19.0#18.0#16.0#10.0#4.0#0.0#\n"
           u"Testort (PL)nat=-16.0\n"
           u"Testort (PL)wort=Wetter Test\n"
           u"Testort (PL)bort=Grunt Test\n"
           u"[Wetterdaten]\n"
           u"Wetter Test=" +
           wetterTage() +
           u"\n"
           u"[Bodendaten]\n"
           u"Grunt Test=2.0#3.0#4.0#6.0#9.0#12.0#14.0#15.0#13.0#10.0#6.0#3.0#\n"
           u"[Häuser]\n"
           u"Haus1=Haus WW\n"
           u"[WQuellen]\n"
           u"WQuelle1=Sonde A\n"
           u"[Haus WW]\n"
           u"Klimaort=Testort (PL)\n"
           u"Wetterort=Wetter Test\n"
           u"NormwaermeBedarf=10.0\n"
           u"HeizVorlauf=35.0\n"
           u"HeizRuecklauf=28.0\n"
           u"MittlRaumTemp=20\n"
           u"HeizGrenzTemp=15\n"
           u"GewinnIntern=0\n"
           u"GewinnSolar=0\n"
           u"NAT=-16.0\n"
           u"WWproTag=200\n"
           u"WWmitWP=1\n"
           u"FussbodenHeiz=1\n"
           u"RadiatorenHeiz=1\n"
           u"DeckungFB=60\n"
           u"DeckungRA=40\n"
           u"[Sonde A]\n"
           u"KQuelle1=Sonde A_(1)\n"
           u"[Sonde A_(1)]\n"
           u"QuellMediumIdx=0\n"
           u"BetrWeiseIdx=0\n"
           u"QIG=2\n"
           u"QES=50\n"
           u"DimPunktTemp=-5\n"
           u"WQuelleLänge=100\n"
           u"SoleKreise=2\n"
           u"VolStrom=3\n"
           u"RohrAussen=32\n"
           u"RohrInnen=26\n"
           u"FSMittel=Glikol etylenowy_(bib)\n"
           u"FSMKonz=30\n"
           u"AbsMaterial=PE_(bib)\n"
           u"BerechneVolStrom=0\n"
           u"[WP Sole]\n"
           u"MedienTyp=0\n" +
           leistDaten(0, u"4.000/2.500/-5/6.000/5.000/1.500/2.000/4.500/3.000/55/58/0/") +
           leistDaten(1, u"5.000/3.000/0/7.500/6.600/1.500/2.200/6.000/4.400/55/60/0/") +
           leistDaten(2, u"6.250/4.000/5/10.000/8.800/1.600/2.200/8.400/6.600/55/62/0/") +
           leistDaten(3, u"7.000/4.500/15/12.000/10.000/1.700/2.200/10.300/7.800/55/62/0/") +
           u"[Tarif Sperre]\n"
           u"SperrZ1=2.000000\n"
           u"SperrZ2=0.000000\n";
}

// The figure of a benchmark against its target; one that did not run is said so.
inline void berichte(const char* was, double ms, double zielMs)
{
    if (ms <= 0.0)
        std::printf("%s: not run\n", was);
    else if (zielMs <= 0.0)
        std::printf("%s: %.1f ms\n", was, ms);
    else
        std::printf("%s: %.1f ms (target below %.0f ms): %s\n", was, ms, zielMs,
                    ms < zielMs ? "met" : "NOT met");
}

// Runs the benchmarks in a home folder of their own under the C locale, with
// messages counted instead of shown; bericht prints the figure against its
// target. A run that showed a message, or in which a benchmark could not
// measure, gives 1: its figure is not valid.
inline int laufeBenchmarks(int argc, char** argv, const char* was, const std::function<void()>& bericht)
{
    const auto home =
        std::filesystem::temp_directory_path() / ("muldrex-bench-home-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home / ".config");
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
    std::setlocale(LC_ALL, "C");
    int ergebnis = 0;
    {
        ZaehlendeMeldungen meldungen;
        const platform::ScopedMessageService installiert(&meldungen);
        const std::string_view format = bench_lauf::anzeigeFormat(argc, argv);
        benchmark::Initialize(&argc, argv);
        if (!bench_lauf::laufeUndPruefe(format))
            ergebnis = 1;
        benchmark::Shutdown();
        bericht();
        if (meldungen.anzahl != 0) {
            std::printf("%s showed %d messages: the figure is not valid\n", was, meldungen.anzahl);
            for (const std::string& text : meldungen.texte)
                std::printf("  %s\n", text.c_str());
            ergebnis = 1;
        }
    }
    std::filesystem::remove_all(home);
    return ergebnis;
}

} // namespace bench_umgebung
