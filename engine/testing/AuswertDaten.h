// SPDX-License-Identifier: GPL-3.0-or-later
// Small data files of whole projects for the evaluation's tests and
// benchmarks: a climate place with its weather days and ground temperatures,
// houses, heat sources, heat pumps, tariffs and projects, loaded into
// component records as the document holds them.
#pragma once

#include "core/GlobaleTexte.h"
#include "core/KernHooks.h"
#include "core/Optionen.h"
#include "engine/ProjektKomponenten.h"
#include "model/Haus2.h"
#include "model/KVXdatenProvider2.h"
#include "model/KombiWQuelle2.h"
#include "model/ModellHooks.h"
#include "model/Projekt2.h"
#include "model/Tarif2.h"
#include "model/WPumpe2.h"
#include "model/WQuelle2.h"
#include "model/testing/ModellFakes.h"
#include "shared/store/DatenProvider.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace auswert_testing {

using testing_support::FakeAnwendung;
using testing_support::FakeKontext;

inline CKVXString S(std::u16string_view text)
{
    return CKVXString(text);
}

// A record of type T filled by the data provider from the section of that name.
template <class T> std::unique_ptr<T> geladen(std::u16string_view name)
{
    auto satz = std::make_unique<T>();
    CKVXdatenProvider::get().fill(*satz, S(name));
    return satz;
}

// A heat pump's section in the data files' format: its value lines, then its
// rows under "LeistDaten0", "LeistDaten1" ... coded as stored.
inline std::u16string wpAbschnitt(std::u16string_view name, std::u16string_view werte,
                                  std::initializer_list<std::u16string_view> zeilen)
{
    std::u16string s = u"[";
    s += name;
    s += u"]\n";
    s += werte;
    int n = 0;
    for (std::u16string_view z : zeilen) {
        CKVXString key;
        key.Format(u"LeistDaten%i", n++);
        s += key.m_str + u"=" + CKVXString::EnCode(S(z)).m_str + u"\n";
    }
    return s;
}

// The 63 weather-day classes as stored: index 0 is -50 °C. Only two classes
// hold days: 40 days at -10 °C and 325 days at +5 °C. Below a design point
// of -5 °C the cumulative count is 40, which gives January, February, March,
// November and December a share of 0.2 each (8 days), the other months none.
inline std::u16string wetterTage()
{
    std::u16string s;
    for (int r = 0; r < 63; ++r) {
        if (r == 40)
            s += u"40.00#";
        else if (r == 55)
            s += u"325.00#";
        else
            s += u"0.00#";
    }
    return s;
}

inline const std::u16string kBibliothek = u"[BiboInfo]\n"
                                          u"Version=1.00\n"
                                          u"[Laender]\n"
                                          u"1#Niemcy#D\n"
                                          u"13#Polska#PL\n"
                                          u"[Glikol etylenowy_(bib)]\n"
                                          u"FSMKonz=30\n"
                                          u"[PE_(bib)]\n"
                                          u"WärmeleitAbs=0.4\n";

// Monthly air temperatures of "Testort (PL)": -2 °C in January, 19 °C in July.
inline std::u16string klimaDaten()
{
    return u"[Klimadaten]\n"
           u"Testort (PL)=-2.0#0.0#4.0#8.0#15.0#17.0#19.0#18.0#16.0#10.0#4.0#0.0#\n"
           u"Testort (PL)nat=-16.0\n"
           u"Testort (PL)wort=Wetter Test\n"
           u"Testort (PL)bort=Grunt Test\n"
           u"Tropen (PL)=25.0#25.0#25.0#25.0#25.0#25.0#25.0#25.0#25.0#25.0#25.0#25.0#\n"
           u"Tropen (PL)nat=18.0\n"
           u"Tropen (PL)wort=Wetter Test\n"
           u"Tropen (PL)bort=Grunt Test\n"
           u"[Wetterdaten]\n"
           u"Wetter Test=" +
           wetterTage() +
           u"\n"
           u"[Bodendaten]\n"
           u"Grunt Test=2.0#3.0#4.0#6.0#9.0#12.0#14.0#15.0#13.0#10.0#6.0#3.0#\n";
}

// A house of 10 kW at -16 °C, 35/28 °C floor heating, without gains; hot water
// by the heat pump when ww is "1".
inline std::u16string haus(std::u16string_view name, std::u16string_view ort, std::u16string_view ww)
{
    std::u16string s = u"[";
    s += name;
    s += u"]\nKlimaort=";
    s += ort;
    s += u"\nWetterort=Wetter Test\n"
         u"NormwaermeBedarf=10.0\n"
         u"HeizVorlauf=35.0\n"
         u"HeizRuecklauf=28.0\n"
         u"MittlRaumTemp=20\n"
         u"HeizGrenzTemp=15\n"
         u"GewinnIntern=0\n"
         u"GewinnSolar=0\n"
         u"NAT=-16.0\n"
         u"WWproTag=200\n"
         u"WWmitWP=";
    s += ww;
    s += u"\n";
    return s;
}

// A partial source: its kind, its operating mode and its own extra lines.
// Extractions are given (QIG 2): 50 W per metre of probe, 25 W per m² of area.
inline std::u16string quelle(std::u16string_view name, int art, int betrWeise, std::u16string_view extra)
{
    std::u16string s = u"[";
    s += name;
    s += u"]\n";
    CKVXString zeilen;
    zeilen.Format(u"QuellMediumIdx=%i\nBetrWeiseIdx=%i\n", art, betrWeise);
    s += zeilen.m_str;
    s += u"QIG=2\n"
         u"QES=50\n"
         u"QEF=25\n"
         u"DimPunktTemp=-5\n"
         u"RohrAussen=32\n"
         u"RohrInnen=26\n"
         u"FSMittel=Glikol etylenowy_(bib)\n"
         u"FSMKonz=30\n"
         u"AbsMaterial=PE_(bib)\n"
         u"WQuelleOrt=Testort (PL)\n"
         u"BerechneVolStrom=0\n";
    s += extra;
    return s;
}

inline std::u16string kombi(std::u16string_view name, bool zweite)
{
    std::u16string s = u"[";
    s += name;
    s += u"]\nKQuelle1=";
    s += name;
    s += u"_(1)\n";
    if (zweite) {
        s += u"KQuelle2=";
        s += name;
        s += u"_(2)\n";
    }
    return s;
}

// Heat pumps. Row fields: COP 35, COP 2, source temperature, heating 35,
// heating 2, electric 35, electric 2, source 35, source 2, second flow
// temperature, maximum flow temperature, step.
inline std::u16string waermepumpen()
{
    std::u16string s;
    s += wpAbschnitt(u"WP Sole", u"MedienTyp=0\n",
                     {u"4.000/2.500/-5/6.000/5.000/1.500/2.000/4.500/3.000/55/58/0/",
                      u"5.000/3.000/0/7.500/6.600/1.500/2.200/6.000/4.400/55/60/0/",
                      u"6.250/4.000/5/10.000/8.800/1.600/2.200/8.400/6.600/55/62/0/",
                      u"7.000/4.500/15/12.000/10.000/1.700/2.200/10.300/7.800/55/62/0/"});
    s += wpAbschnitt(u"WP Luft", u"MedienTyp=1\nMinLuftTemp=-20\n",
                     {u"2.000/1.500/-15/3.000/2.600/1.500/1.700/1.500/0.900/55/50/0/",
                      u"2.500/1.800/-7/4.000/3.500/1.600/1.900/2.400/1.600/55/55/0/",
                      u"3.500/2.500/2/5.600/5.000/1.600/2.000/4.000/3.000/55/58/0/",
                      u"4.500/3.000/7/7.200/6.300/1.600/2.100/5.600/4.200/55/60/0/",
                      u"5.000/3.500/20/8.000/7.000/1.600/2.000/6.400/5.000/55/60/0/"});
    s += wpAbschnitt(u"WP Wasser", u"MedienTyp=2\n",
                     {u"5.000/3.500/5/10.000/9.000/2.000/2.600/8.000/6.400/55/60/0/",
                      u"6.000/4.000/10/12.000/10.800/2.000/2.700/10.000/8.100/55/62/0/",
                      u"6.500/4.500/15/13.000/11.700/2.000/2.600/11.000/9.100/55/62/0/"});
    return s;
}

// Blocked hours per day of the two tariff windows, written as the program
// writes them ("%f"): none, 2 hours, and the whole day.
inline const std::u16string kTarife = u"[Tarif Frei]\n"
                                      u"SperrZ1=0.000000\n"
                                      u"SperrZ2=0.000000\n"
                                      u"[Tarif Sperre]\n"
                                      u"SperrZ1=2.000000\n"
                                      u"SperrZ2=0.000000\n"
                                      u"[Tarif Voll]\n"
                                      u"SperrZ1=12.000000\n"
                                      u"SperrZ2=12.000000\n";

// The lists of the houses and heat sources that the projects name.
inline const std::u16string kListen = u"[Häuser]\n"
                                      u"Haus1=Haus WW\n"
                                      u"Haus2=Haus ohne WW\n"
                                      u"Haus3=Haus Tropen\n"
                                      u"Haus4=Haus Solar\n"
                                      u"[WQuellen]\n"
                                      u"WQuelle1=Sonde A\n"
                                      u"WQuelle2=Luft A\n"
                                      u"WQuelle3=Wasser A\n"
                                      u"WQuelle4=Zwei A\n"
                                      u"WQuelle5=Zwei B\n"
                                      u"WQuelle6=Zwei C\n"
                                      u"WQuelle7=Sonde B\n"
                                      u"WQuelle8=Wasser B\n"
                                      u"WQuelle9=Sechs A\n";

// A project over the named components.
inline std::u16string projekt(std::u16string_view name, std::u16string_view haus, std::u16string_view wquelle,
                              std::u16string_view wpumpe, std::u16string_view tarif)
{
    std::u16string s = u"[";
    s += name;
    s += u"]\nHaus=";
    s += haus;
    s += u"\nWQuelle=";
    s += wquelle;
    s += u"\nWPumpe=";
    s += wpumpe;
    s += u"\nTarif=";
    s += tarif;
    s += u"\nTempDiffVerdampf2=3.0\n";
    return s;
}

// The components of one project, loaded as the document holds them.
struct Projekt
{
    std::unique_ptr<CProjekt2> projekt;
    std::unique_ptr<CKombiWQuelle2> kombi;
    std::unique_ptr<CWPumpe2> wpumpe;
    std::unique_ptr<CHaus2> haus;
    std::unique_ptr<CTarif2> tarif;

    CProjektKomponenten komponenten() const
    {
        return CProjektKomponenten{projekt.get(), kombi.get(), wpumpe.get(),
                                   haus.get(),    tarif.get(), CKVXString()};
    }
};

// The application as the evaluation reads it: no warnings of the source
// temperature or the flow temperature, no warning of a house without heating,
// the ground-temperature limit 25 °C and no solar-feed warning.
class AuswertAnwendung : public FakeAnwendung
{
public:
    AuswertAnwendung()
    {
        optionen.AddStringOption(1262, S(u"DefBodenort"), S(u"Grunt Test"), 1);
        sprachCode = 13;
        mitDokument = true;
        rohrMaterial = S(u"PE_(bib)");
        ladeOptionen();
        pumpen = {u"WP Sole", u"WP Luft", u"WP Wasser", u"WP Wasser ZK"};
        tarife = {u"Tarif Frei", u"Tarif Sperre", u"Tarif Voll"};
    }

    // The options the models and the evaluation read.
    void ladeOptionen()
    {
        optionen.AddLongOption(1265, S(u"WarnQTemp1"), 0, 1);
        optionen.AddLongOption(1266, S(u"WarnVorlauf1"), 0, 1);
        optionen.AddLongOption(1362, S(u"WarnKeinHeizen"), 0, 1);
        optionen.AddLongOption(1302, S(u"GrenzErdT"), 25, 1);
        optionen.AddLongOption(1301, S(u"WarnSTuSolar"), 0, 1);
        optionen.AddStringOption(1261, S(u"DefKlimaort"), S(u"Testort (PL)"), 1);
        optionen.AddStringOption(1300, S(u"NameZET"), S(u"Pellet"), 1);
        optionen.AddStringOption(1305, S(u"Wirtschaft"), S(u""), 1);
        optionen.AddStringOption(1311, S(u"BKostenDaten"), S(u""), 1);
        optionen.AddStringOption(1294, S(u"DefTarif"), S(u"Tarif Frei"), 1);
    }
};

// Loads the components of the named project.
inline Projekt ladeProjekt(std::u16string_view projektName)
{
    Projekt p;
    p.projekt = geladen<CProjekt2>(projektName);
    p.kombi = geladen<CKombiWQuelle2>(p.projekt->get(idWQuelle).GetStringVal().m_str);
    p.wpumpe = geladen<CWPumpe2>(p.projekt->get(idWPumpe).GetStringVal().m_str);
    p.haus = geladen<CHaus2>(p.projekt->get(idHaus).GetStringVal().m_str);
    p.tarif = geladen<CTarif2>(p.projekt->get(idTarif).GetStringVal().m_str);
    return p;
}

// The user database: the common sections and the given ones.
inline std::u16string datenbank(std::u16string_view eigene)
{
    std::u16string dat = klimaDaten() + waermepumpen() + kTarife + kListen;
    dat += eigene;
    return dat;
}

} // namespace auswert_testing
