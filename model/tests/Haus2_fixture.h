// SPDX-License-Identifier: GPL-3.0-or-later
// Set-up shared by the house's tests: data files with two climate places, the
// application with the options the house reads, a project that answers the
// heat pump's output, and plug-ins with solar gains.
#pragma once

#include "model/Haus2.h"
#include "model/tests/model_testing.h"
#include "platform/os/text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace haus_test {

using namespace model_testing;

inline std::u16string u16(std::string_view utf8)
{
    return platform::fromUtf8(utf8);
}

// "Teststadt": seven heating months at room 20 °C and limit 15 °C (January to
// April and October to December, with 20 - T = 22, 20, 16, 12, 10, 16, 20,
// summing to 116 K); May (15 °C) and September (16 °C) are not below the
// limit. Norm outdoor temperature -12 °C, so room - NAT = 32 K.
// "Tropen": 25 °C in every month, no heating month at all.
inline const std::u16string kKlimaDaten =
    u"[Klimadaten]\n"
    u"Teststadt=-2.0#0.0#4.0#8.0#15.0#17.0#19.0#18.0#16.0#10.0#4.0#0.0#\n"
    u"Teststadtnat=-12.0\n"
    u"Teststadtwlf=1.5\n"
    u"Teststadtsnk=2.5\n"
    u"Teststadtwort=Wetter Test\n"
    u"Teststadtsort=Sonne Test\n"
    u"Tropen=25.0#25.0#25.0#25.0#25.0#25.0#25.0#25.0#25.0#25.0#25.0#25.0#\n"
    u"Tropennat=18.0\n"
    u"Tropenwort=Wetter Tropen\n"
    u"Tropensort=Sonne Tropen\n"
    u"[Sonnendaten]\n"
    u"Sonne Test=40.0#60.0#110.0#160.0#200.0#220.0#230.0#210.0#150.0#100.0#"
    u"50.0#30.0#\n";

// A house in Teststadt with 10 kW, floor heating 35/28 °C and no gains.
inline const std::u16string kHausTest = u"[Haus Test]\n"
                                        u"AdrName=Kowalski\n"
                                        u"Klimaort=Teststadt\n"
                                        u"Wetterort=Wetter Test\n"
                                        u"Sonnenort=Sonne Test\n"
                                        u"NormwaermeBedarf=10.0\n"
                                        u"HeizVorlauf=35.0\n"
                                        u"HeizRuecklauf=28.0\n"
                                        u"MittlRaumTemp=20\n"
                                        u"HeizGrenzTemp=15\n"
                                        u"GewinnIntern=0\n"
                                        u"GewinnSolar=0\n"
                                        u"NAT=-12.0\n";

// 1 litre and 1 K: 0.000278 x 4.2 = 0.0011676 kWh.
inline constexpr double kKWhProLiterK = 0.0011676;

// The heat pump of the fake project: heating output 12 - 0.1 x VL kW,
// electric power 1 + 0.05 x VL kW, source power their difference.
inline float wpLeistung(float vorlaufC, int art)
{
    const float heizKW = 12.0f - 0.1f * vorlaufC;
    const float elektrischKW = 1.0f + 0.05f * vorlaufC;
    switch (art) {
    case 0:
        return heizKW - elektrischKW;
    case 1:
        return heizKW;
    default:
        return elektrischKW;
    }
}

// The application as the house reads it: the default climate place (option
// 1261), the flow-temperature warning (1266, off) and the warning of a house
// without heating (1362, on).
class HausAnwendung : public FakeAnwendung
{
public:
    HausAnwendung()
    {
        optionen.AddStringOption(1261, S(u"DefKlimaort"), S(u"Teststadt"), 1);
        optionen.AddLongOption(1266, S(u"WarnVorlauf1"), 0, 1);
        optionen.AddLongOption(1362, S(u"WarnKeinHeizen"), 1, 1);
    }
};

// The shared library over fresh data files, the fakes installed, and the
// global texts loaded as the program does at start-up.
class HausTest : public DatenTest
{
protected:
    void SetUp() override
    {
        installiere(anwendung);
        installiere(aenderung);
        oeffne(kKlimaDaten + kHausTest, u"");
    }

    void TearDown() override
    {
        haus.reset();
        DatenTest::TearDown();
    }

    // Opens a user database and a library of the given content in a fresh folder.
    void oeffne(std::u16string_view dat, std::u16string_view bib)
    {
        haus.reset();
        DatenTest::oeffne(dat, bib);
    }

    // A house filled by the data provider from the section of that name.
    CHaus2& fuelle(std::u16string_view name)
    {
        haus = std::make_unique<CHaus2>();
        CKVXdatenProvider::get().fill(*haus, S(name));
        return *haus;
    }

    HausAnwendung anwendung;
    FakeKontext kontext;
    FakeDatenAenderung aenderung;
    FakePlugins plugins;
    std::unique_ptr<testing_support::DataFiles>& dateien = m_files;
    std::unique_ptr<CHaus2> haus;
};

} // namespace haus_test
