// SPDX-License-Identifier: GPL-3.0-or-later
// Set-up shared by the house's tests: data files with two climate places, a
// fake application with the options the house reads, a fake project that
// answers the heat pump's output, and fake plug-ins with solar gains.
#pragma once

#include "app/base/Anwendung.h"
#include "app/base/GlobaleTexte.h"
#include "app/base/Optionen.h"
#include "model/Haus2.h"
#include "model/KVXdatenProvider2.h"
#include "model/ProjektKontext.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/SolarGewinne.h"
#include "shared/store/testing/data_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace haus_test {

using testing_support::messages;
using Record = testing_support::ScriptedMessageService::Record;

inline CKVXString S(std::u16string_view text)
{
    return CKVXString(text);
}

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

class FakeAnwendung : public IAnwendung
{
public:
    FakeAnwendung()
    {
        optionen.AddStringOption(1261, S(u"DefKlimaort"), S(u"Teststadt"), 1);
        optionen.AddLongOption(1266, S(u"WarnVorlauf1"), 0, 1);
        optionen.AddLongOption(1362, S(u"WarnKeinHeizen"), 1, 1);
    }
    bool AddUniqueString(TOrbentaListID, const CKVXString&) override { return true; }
    bool IstBiboModus() const override { return false; }
    IProjektDokument& GetAktuellesDokument(bool) override { platform::throwUserException(); }
    COptionsManager& GetOptionsManager() override { return optionen; }
    int GetSprachCode() const override { return sprachCode; }
    bool GetStdFrostschutz(CKVXString&) override { return false; }
    void GetStdRohrMaterial(CKVXString&) override {}
    void GetWPumpenListe(CKVXStringArray&, int) override {}
    void GetTarifListe(CKVXStringArray&, int) override {}

    COptionsManager optionen;
    int sprachCode = 13;
};

// The active project: the heat pump's output by value type (0 source power,
// 1 heating output, 2 electric power) as a function of the flow temperature.
class FakeKontext : public IProjektKontext
{
public:
    bool IstDimensionierungAktiv() const override { return false; }
    float WPLeistungOhneKorr(float quellenTempC, float vorlaufTempC, int art) override
    {
        abfragen.push_back({quellenTempC, vorlaufTempC, art});
        return leistung(vorlaufTempC, art);
    }
    void GetKlimaMonatsTemps(float (&tempsC)[12]) override
    {
        for (float& t : tempsC)
            t = 0.0f;
    }
    float HausAbluftVolumenstrom() override { return 0.0f; }
    float HausMonatsHeizbedarf(unsigned int) override { return 0.0f; }
    void DatenGeaendert() override { ++datenGeaendert; }

    struct Abfrage
    {
        float quellenTempC;
        float vorlaufTempC;
        int art;
    };
    std::function<float(float, int)> leistung = [](float, int) { return 1.0f; };
    std::vector<Abfrage> abfragen;
    int datenGeaendert = 0;
};

// The solar plug-in with the gains of each kind per month; a month missing
// from a map has no record.
class FakePlugins : public IPluginDienste
{
public:
    bool SolarVerfuegbar() const override { return solar; }
    bool PvVerfuegbar() const override { return pv; }
    bool ErdluftGeladen() const override { return false; }
    CKVXVariant GetSolarWert(const CKVXString&, unsigned int id, bool) override
    {
        return id == 20 ? CKVXVariant(flaecheM2) : CKVXVariant();
    }
    void GetSolareGewinne(const CKVXString&, int art, CSolareGewinne& gewinne) override
    {
        for (const auto& [monat, wert] : gewinneNachArt[art])
            gewinne.SetGewinn(static_cast<std::uint16_t>(monat), wert.first, wert.second, 0);
    }

    bool solar = true;
    bool pv = true;
    float flaecheM2 = 10.0f;
    // kind -> month -> (temperature, gain per m²)
    std::map<int, std::map<int, std::pair<float, float>>> gewinneNachArt;
};

// The shared library over fresh data files, the fakes installed, and the
// global texts loaded as the program does at start-up.
class HausTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetAnwendung(&anwendung);
        SetProjektKontext(&kontext);
        oeffne(kKlimaDaten + kHausTest, u"");
    }

    void TearDown() override
    {
        haus.reset();
        SetPluginDienste(nullptr);
        SetProjektKontext(nullptr);
        SetAnwendung(nullptr);
        CKVXdatenProvider2::remove();
        dateien.reset();
    }

    // Opens a user database and a library of the given content in a fresh folder.
    void oeffne(std::u16string_view dat, std::u16string_view bib)
    {
        haus.reset();
        dateien.reset();
        dateien = std::make_unique<testing_support::DataFiles>(dat, bib);
        InitGlobaleTexte();
    }

    // A house filled by the data provider from the section of that name.
    CHaus2& fuelle(std::u16string_view name)
    {
        haus = std::make_unique<CHaus2>();
        CKVXdatenProvider::get().fill(*haus, S(name));
        return *haus;
    }

    FakeAnwendung anwendung;
    FakeKontext kontext;
    FakePlugins plugins;
    std::unique_ptr<testing_support::DataFiles> dateien;
    std::unique_ptr<CHaus2> haus;
};

} // namespace haus_test
