// SPDX-License-Identifier: GPL-3.0-or-later
// Whole projects for the document's tests of the evaluation's way through its
// commands: a brine probe field with hot water, an air heat pump with blocking
// times and a second generator, and a ground-water heat pump, over the
// evaluation's literal data files, and a fixture that opens them by name.
#pragma once

#include "document/OrbentaDoc.h"
#include "document/testing/dokument_testing.h"
#include "engine/testing/AuswertDaten.h"
#include "model/KVXdatenProvider2.h"
#include "model/ModellHooks.h"
#include "platform/os/testing/scripted_messages.h"
#include "shared/store/testing/data_files.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace projektweg_testing {

using namespace auswert_testing;
using dokument_testing::FakeFenster;
using dokument_testing::FakeUmgebung;

// Brine pump 100 W, heating circulation pump 50 W for 5000 h a year and
// additional pumps 10 W.
inline const std::u16string kPumpen = u"LeistungSP2=100\nLeistungHUP2=50\nLaufzeitHUP=5000\nZusPumpen=10\n";

// "WP Sole" of the data files with 1.6 times its outputs (same COP), big
// enough for the house with its hot water.
inline std::u16string soleWP()
{
    return wpAbschnitt(u"WP Sole G", u"MedienTyp=0\n",
                       {u"4.000/2.500/-5/9.600/8.000/2.400/3.200/7.200/4.800/55/58/0/",
                        u"5.000/3.000/0/12.000/10.560/2.400/3.520/9.600/7.040/55/60/0/",
                        u"6.250/4.000/5/16.000/14.080/2.560/3.520/13.440/10.560/55/62/0/",
                        u"7.000/4.500/15/19.200/16.000/2.720/3.520/16.480/12.480/55/62/0/"});
}

// A brine heat pump on a probe field of 150 m with hot water by the heat pump.
inline std::u16string soleProjekt()
{
    return haus(u"Haus WW", u"Testort (PL)", u"1") + kombi(u"Sonde A", false) +
           quelle(u"Sonde A_(1)", 0, 1, u"WQuelleLänge=150\nSoleKreise=2\nVolStrom=3\n") +
           projekt(u"Sole W", u"Haus WW", u"Sonde A", u"WP Sole G", u"Tarif Frei") + kPumpen + soleWP();
}

// Outdoor air behind 2 blocked hours a day, mono-energetic (operating mode 3)
// with its design point at -5 °C: the heat pump ("WP Luft" of the data files
// with twice its outputs) heats alone above it; at the -10 °C days below it
// the second generator helps.
inline std::u16string luftProjekt()
{
    return haus(u"Haus ohne WW", u"Testort (PL)", u"0") + u"HOK=1\n" + kombi(u"Luft A", false) +
           quelle(u"Luft A_(1)", 2, 3, u"") +
           projekt(u"Luft W", u"Haus ohne WW", u"Luft A", u"WP Luft G", u"Tarif Sperre") + kPumpen +
           wpAbschnitt(u"WP Luft G", u"MedienTyp=1\nMinLuftTemp=-20\n",
                       {u"2.000/1.500/-15/6.000/5.200/3.000/3.400/3.000/1.800/55/50/0/",
                        u"2.500/1.800/-7/8.000/7.000/3.200/3.800/4.800/3.200/55/55/0/",
                        u"3.500/2.500/2/11.200/10.000/3.200/4.000/8.000/6.000/55/58/0/",
                        u"4.500/3.000/7/14.400/12.600/3.200/4.200/11.200/8.400/55/60/0/",
                        u"5.000/3.500/20/16.000/14.000/3.200/4.000/12.800/10.000/55/60/0/"});
}

// Ground water at 10 °C behind an intermediate exchanger that costs the
// water/water heat pump 2 K, so its source is 8 °C in every month; the house
// heats at a constant flow of 35 °C (HOK), so the heat pump runs at one point
// all year: heating output between its rows at 5 °C (10.0 kW) and 10 °C
// (12.0 kW), 10.0 + 2.0 x 3 / 5 = 11.2 kW, electric 2.0 kW in both rows.
inline std::u16string wasserProjekt()
{
    return haus(u"Haus WW", u"Testort (PL)", u"1") + u"HOK=1\n" + kombi(u"Wasser A", false) +
           quelle(u"Wasser A_(1)", 3, 1, u"WasserTemp=10\nZwkWt=1\n") +
           projekt(u"Wasser W", u"Haus WW", u"Wasser A", u"WP Wasser G", u"Tarif Frei") + kPumpen +
           wpAbschnitt(u"WP Wasser G", u"MedienTyp=2\nZKWTverlust=2\n",
                       {u"5.000/3.500/5/10.000/9.000/2.000/2.600/8.000/6.400/55/60/0/",
                        u"6.000/4.000/10/12.000/10.800/2.000/2.700/10.000/8.100/55/62/0/",
                        u"6.500/4.500/15/13.000/11.700/2.000/2.600/11.000/9.100/55/62/0/"});
}

// The library with the reference climate place of the system expenditure
// factor (text 3623), which the factor's reference run evaluates the house at.
inline std::u16string bibliothekMitReferenz()
{
    return kBibliothek + u"[Klimadaten]\n"
                         u"Potsdam 14xxx (D) (bib)=-1.0#0.0#4.0#8.0#13.0#16.0#18.0#18.0#14.0#9.0#4.0#1.0#\n"
                         u"Potsdam 14xxx (D) (bib)nat=-14.0\n"
                         u"Potsdam 14xxx (D) (bib)wort=Wetter Test\n"
                         u"Potsdam 14xxx (D) (bib)bort=Grunt Test\n";
}

class ProjektwegTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char16_t* wp : {u"WP Sole G", u"WP Luft G", u"WP Wasser G"})
            m_anwendung.pumpen.push_back(wp);
        m_anwendung.optionen.AddLongOption(1314, CKVXString(u"WPLaufzeit"), 8760, 1);
        m_anwendungInstalliert.emplace(&m_anwendung);
    }

    void TearDown() override
    {
        m_anwendungInstalliert.reset();
        CKVXdatenProvider2::remove();
        m_dateien.reset();
    }

    std::unique_ptr<COrbentaDoc> oeffne(const std::u16string& eigene, const char16_t* projektName)
    {
        m_dateien.reset();
        CKVXdatenProvider2::remove();
        m_dateien = std::make_unique<testing_support::DataFiles>(datenbank(eigene), bibliothekMitReferenz());
        InitGlobaleTexte();
        testing_support::messages().reset();
        auto doc = std::make_unique<COrbentaDoc>(m_fenster, m_umgebung);
        EXPECT_TRUE(doc->OnOpenDocument(projektName));
        return doc;
    }

    AuswertAnwendung m_anwendung;
    FakeFenster m_fenster;
    FakeUmgebung m_umgebung;

private:
    std::unique_ptr<testing_support::DataFiles> m_dateien;
    std::optional<CSetzeAnwendung> m_anwendungInstalliert;
};

} // namespace projektweg_testing
