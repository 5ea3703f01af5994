// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/KVXdatenProvider2.h"

#include "core/Numerik.h"
#include "model/WPLeistDaten.h"
#include "model/tests/model_testing.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "shared/store/IGlobal.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace KVXdatenProvider2_test {

namespace {

using namespace model_testing;

// Formats one float with a printf format and widens the ASCII result byte by byte into UTF-16.
// This works for numeric formats, whose output is plain ASCII.
std::u16string zahl(float wert, const char* format)
{
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, format, static_cast<double>(wert));
    return std::u16string(puffer, puffer + std::char_traits<char>::length(puffer));
}

// The coding of library places, written out independently of the code: value
// i is stored as value + 12.4 + 3.7 * ((5 * i) mod 11).
std::u16string kodiert(const std::vector<float>& werte, const char* format)
{
    std::u16string text;
    for (std::size_t i = 0; i < werte.size(); ++i) {
        // Worked offsets: i = 0 gives 12.4; i = 1 gives 5 mod 11 = 5, so 12.4 + 18.5 = 30.9; i = 3
        // gives 15 mod 11 = 4, so 12.4 + 14.8 = 27.2.
        const double offset = 12.4 + 3.7 * static_cast<double>((5 * i) % 11);
        // Every field, the last one included, ends with '#', which is the layout the provider
        // writes.
        text += zahl(static_cast<float>(werte[i] + offset), format) + u"#";
    }
    return text;
}

// The plain layout: each value in the given format followed by '#', with no offset.
std::u16string klartext(const std::vector<float>& werte, const char* format)
{
    std::u16string text;
    for (float w : werte)
        text += zahl(w, format) + u"#";
    return text;
}

const std::vector<float> kKrakauTempsC = {-2.5f, -1.0f, 3.2f,  8.4f, 13.9f, 17.0f,
                                          18.6f, 18.1f, 13.6f, 8.5f, 3.3f,  -0.8f};
const std::vector<float> kSonnenStd = {40.0f,  65.5f,  120.0f, 170.2f, 220.0f, 230.0f,
                                       240.0f, 225.0f, 160.0f, 110.0f, 50.0f,  35.0f};
const std::vector<float> kBodenTempsC = {2.1f,  1.5f,  2.8f,  5.9f,  9.8f, 13.1f,
                                         15.2f, 15.6f, 13.4f, 10.0f, 6.4f, 3.5f};

// The user database stores 60 classes and the library 63, so a short list and a full one can both
// be tested.
std::vector<float> wetterTage(int anzahl)
{
    // Distinct values with two decimals: class i has i + 0.25 days.
    std::vector<float> tage;
    for (int i = 0; i < anzahl; ++i)
        tage.push_back(static_cast<float>(i) + 0.25f);
    return tage;
}

// Krakow is a complete climate place. Leer has an empty list and no other keys. Kaputt has only
// two temperatures and non-finite site values. WetterMuell and BodenKurz are unreadable or short
// lists. Sand nass holds soil values that are zero, negative or not a number.
std::u16string userDatabase()
{
    return u"[Klimadaten]\n"
           u"Krakow (PL)=" +
           klartext(kKrakauTempsC, "%.1f") +
           u"\n"
           u"Krakow (PL)nat=-20.000000\n"
           u"Krakow (PL)wlf=2.500000\n"
           u"Krakow (PL)snk=1000.000000\n"
           u"Krakow (PL)wort=Wetter60\n"
           u"Krakow (PL)bort=BodenA\n"
           u"Krakow (PL)sort=Sonne (PL)\n"
           u"Leer (PL)=\n"
           u"Kaputt (PL)=-1.0#-1.0#\n"
           u"Kaputt (PL)nat=nan\n"
           u"Kaputt (PL)wlf=inf\n"
           u"Kaputt (PL)snk=1e40\n"
           u"Riesig (PL)nat=1e40\n"
           u"[Sonnendaten]\n"
           u"Sonne (PL)=" +
           klartext(kSonnenStd, "%.1f") +
           u"\n"
           u"[Wetterdaten]\n"
           u"Wetter60=" +
           klartext(wetterTage(60), "%.2f") +
           u"\n"
           u"WetterMuell=abc#nan#1e50#2.5#\n"
           u"[Bodendaten]\n"
           u"BodenA=" +
           klartext(kBodenTempsC, "%.1f") +
           u"\n"
           u"BodenKurz=4.0#5.0#\n"
           u"[Lehm]\n"
           u"Wärmeleitzahl=1.800000\n"
           u"SpezWärme=2.100000\n"
           u"Dichte=2000.000000\n"
           u"[Sand nass]\n"
           u"Wärmeleitzahl=0\n"
           u"SpezWärme=-1\n"
           u"Dichte=nan\n";
}

// The library stores its places coded; the user database above stores them in plain text.
std::u16string library()
{
    return u"[Wetterdaten]\n"
           u"Wetter (bib)=" +
           kodiert(wetterTage(63), "%.2f") +
           u"\n"
           u"[Bodendaten]\n"
           u"Boden (bib)=" +
           kodiert(kBodenTempsC, "%.1f") + u"\n";
}

class KVXdatenProvider2Test : public DatenTest
{
protected:
    // Every test opens both stores afresh, so saves in one test do not reach another.
    void SetUp() override { oeffne(userDatabase(), library()); }

    CKVXdatenProvider2& facade() { return CKVXdatenProvider2::get(); }
};

TEST_F(KVXdatenProvider2Test, OneInstanceUntilRemoved)
{
    // get always hands out the same instance while it exists.
    CKVXdatenProvider2* erste = &CKVXdatenProvider2::get();
    EXPECT_EQ(erste, &CKVXdatenProvider2::get());
    CKVXdatenProvider2::remove();
    CKVXdatenProvider2::remove(); // a second remove without an instance does nothing
    // After remove, get builds an instance again.
    EXPECT_NE(&CKVXdatenProvider2::get(), nullptr);
}

TEST_F(KVXdatenProvider2Test, ReadsTheTwelveMonthlyTemperaturesOfAClimatePlace)
{
    std::array<float, 12> tempsC{};
    // The std::array overload and the plain-array overload read the same values. Month indices run
    // from 0, so 11 is the last month.
    facade().getKlimaMonatsTemps(S(u"Krakow (PL)"), tempsC);
    for (std::size_t m = 0; m < 12; ++m)
        EXPECT_NEAR(tempsC[m], kKrakauTempsC[m], 1e-5) << "month " << m;

    float alsFeld[12] = {};
    facade().getKlimaMonatsTemps(S(u"Krakow (PL)"), alsFeld);
    EXPECT_NEAR(alsFeld[6], 18.6f, 1e-5);
    EXPECT_NEAR(facade().getKlimaMonatsTemp(S(u"Krakow (PL)"), 11), -0.8f, 1e-5);
}

TEST_F(KVXdatenProvider2Test, MonthlyTemperatureFailures)
{
    // A string built from text 3310 counts as no place here, exactly like an empty name: both give
    // text 3380 and then 3122.
    const CKVXString keinOrt(3310u, nullptr);
    erwarteFehler({{3380, u""}, {3122, u"KVXdatenProvider2::KlimaMonatsTemps"}}, [&] {
        std::array<float, 12> t{};
        facade().getKlimaMonatsTemps(S(u""), t);
    });
    erwarteFehler({{3380, u""}, {3122, u"KVXdatenProvider2::KlimaMonatsTemps"}}, [&] {
        std::array<float, 12> t{};
        facade().getKlimaMonatsTemps(keinOrt, t);
    });
    // Text 3342 "Lokalizacja klimatyczna %s jest niedostępna" formatted with the place.
    erwarteFehler({{3105, u"Lokalizacja klimatyczna Leer (PL) jest niedostępna"},
                   {3122, u"KVXdatenProvider2::KlimaMonatsTemps"}},
                  [&] {
                      std::array<float, 12> t{};
                      // The output is filled with 7 first, to show that a failed read zeroes it
                      // before throwing.
                      t.fill(7.0f);
                      try {
                          facade().getKlimaMonatsTemps(S(u"Leer (PL)"), t);
                      } catch (const platform::UserException&) {
                          for (float v : t)
                              EXPECT_EQ(v, 0.0f) << "the values are zeros after a failure";
                          // Rethrows so that erwarteFehler still sees the exception and its
                          // messages.
                          throw;
                      }
                  });
    // The single-month getter refuses month 12 with one message in its own context.
    erwarteFehler({{3105, u"KVXdatenProvider2::getKlimaMonatsTemp"}},
                  [&] { facade().getKlimaMonatsTemp(S(u"Krakow (PL)"), 12); });
}

TEST_F(KVXdatenProvider2Test, AShortStoredListLeavesTheMissingMonthsAtZero)
{
    std::array<float, 12> tempsC{};
    // Kaputt stores only two values. The first two months take them and the other ten stay zero,
    // with no error.
    facade().getKlimaMonatsTemps(S(u"Kaputt (PL)"), tempsC);
    EXPECT_NEAR(tempsC[0], -1.0f, 1e-6);
    EXPECT_NEAR(tempsC[1], -1.0f, 1e-6);
    for (std::size_t m = 2; m < 12; ++m)
        EXPECT_EQ(tempsC[m], 0.0f) << "month " << m;
}

TEST_F(KVXdatenProvider2Test, NormOutdoorTemperatureAndSiteValues)
{
    EXPECT_NEAR(facade().getNormAussenTemp(S(u"Krakow (PL)")).GetFloatVal(), -20.0f, 1e-6);
    EXPECT_NEAR(facade().getStandortWLF(S(u"Krakow (PL)")).GetFloatVal(), 2.5f, 1e-6);
    // A stored 1000 is the marker for not set and reads as 0.
    EXPECT_EQ(facade().getStandortSNK(S(u"Krakow (PL)")).GetFloatVal(), 0.0f) << "1000 means not set";
    EXPECT_TRUE(facade().getStandortWLF(S(u"Krakow (PL)")).IsFloat());
}

TEST_F(KVXdatenProvider2Test, BrokenSiteValuesAnswerZeroOrTheirDefault)
{
    struct Fall
    {
        const char* name;
        const char16_t* ort;
        std::function<float()> lies;
    };
    const Fall faelle[] = {
        {"wlf inf", u"Kaputt (PL)", [&] { return facade().getStandortWLF(S(u"Kaputt (PL)")).GetFloatVal(); }},
        {"snk beyond float", u"Kaputt (PL)",
         [&] { return facade().getStandortSNK(S(u"Kaputt (PL)")).GetFloatVal(); }},
        {"wlf missing", u"Leer (PL)", [&] { return facade().getStandortWLF(S(u"Leer (PL)")).GetFloatVal(); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(f.lies(), 0.0f);
    }
    // "nan" is no number and reads as 0; 1e40 is beyond a float and gives the
    // default of the norm temperature.
    EXPECT_EQ(facade().getNormAussenTemp(S(u"Kaputt (PL)")).GetFloatVal(), 0.0f);
    EXPECT_EQ(facade().getNormAussenTemp(S(u"Riesig (PL)")).GetFloatVal(), -12.0f);
}

TEST_F(KVXdatenProvider2Test, SiteValueBelowATenthIsStoredAsNotSet)
{
    // Values below 0.1 and NaN are written as the marker 1000 and read back as 0. Exactly 0.1 is
    // kept, as shown below.
    facade().saveStandortWLF(S(u"Krakow (PL)"), 0.0f);
    EXPECT_EQ(m_files->readFromDisk(u"Klimadaten", u"Krakow (PL)wlf"), u"1000.000000");
    EXPECT_EQ(facade().getStandortWLF(S(u"Krakow (PL)")).GetFloatVal(), 0.0f);

    facade().saveStandortSNK(S(u"Krakow (PL)"), 0.05f);
    EXPECT_EQ(m_files->readFromDisk(u"Klimadaten", u"Krakow (PL)snk"), u"1000.000000");
    facade().saveStandortSNK(S(u"Krakow (PL)"), 0.1f);
    EXPECT_NEAR(facade().getStandortSNK(S(u"Krakow (PL)")).GetFloatVal(), 0.1f, 1e-6);
    facade().saveStandortWLF(S(u"Krakow (PL)"), std::nanf(""));
    EXPECT_EQ(m_files->readFromDisk(u"Klimadaten", u"Krakow (PL)wlf"), u"1000.000000")
        << "a value that is not a number is not set";
}

TEST_F(KVXdatenProvider2Test, SavesAndReadsBackClimateValues)
{
    const std::array<float, 12> neu = {-5.04f, -4.0f, 0.0f,  5.55f, 10.0f, 15.0f,
                                       20.0f,  19.0f, 14.0f, 9.0f,  4.0f,  -1.26f};
    // Temperatures are written with one decimal each, so -5.04 reads back as -5.0.
    facade().saveKlimaMonatsTemps(S(u"Neu (PL)"), neu);
    // One decimal each: -5.04 -> -5.0, 5.55 -> 5.5 or 5.6 (binary), -1.26 -> -1.3.
    EXPECT_EQ(m_files->readFromDisk(u"Klimadaten", u"Neu (PL)").substr(0, 11), u"-5.0#-4.0#0");
    std::array<float, 12> gelesen{};
    facade().getKlimaMonatsTemps(S(u"Neu (PL)"), gelesen);
    EXPECT_NEAR(gelesen[0], -5.0f, 1e-6);
    EXPECT_NEAR(gelesen[3], 5.55f, 0.051f);
    EXPECT_NEAR(gelesen[11], -1.3f, 1e-6);

    facade().saveNormAussenTemp(S(u"Neu (PL)"), -16.5f);
    EXPECT_NEAR(facade().getNormAussenTemp(S(u"Neu (PL)")).GetFloatVal(), -16.5f, 1e-6);

    facade().saveSonnenMonatsStd(S(u"Neu Sonne"), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12.25f});
    // The unsigned short month selects the single-month overload. 12.25 is written with one
    // decimal and lands within 0.05 of 12.2.
    EXPECT_NEAR(facade().getSonnenMonatsStd(S(u"Neu Sonne"), static_cast<unsigned short>(11)), 12.2f, 0.051f);
}

TEST_F(KVXdatenProvider2Test, SavingFailures)
{
    const std::array<float, 12> werte{};
    // Each save with no name shows the missing-name text of its data kind (3380 climate, 3381
    // weather, 3770 ground), followed by 3103 with the save's context.
    erwarteFehler({{3380, u""}, {3103, u"KVXdatenProvider2::KlimaMonatsTemps"}},
                  [&] { facade().saveKlimaMonatsTemps(S(u""), werte); });
    erwarteFehler({{3380, u""}, {3103, u"KVXdatenProvider2::NormAussenTemp"}},
                  [&] { facade().saveNormAussenTemp(CKVXString(3310u, nullptr), 1.0f); });
    erwarteFehler({{3380, u""}, {3103, u"KVXdatenProvider2::StandortWLF"}},
                  [&] { facade().saveStandortWLF(S(u""), 1.0f); });
    erwarteFehler({{3380, u""}, {3103, u"KVXdatenProvider2::StandortSNK"}},
                  [&] { facade().saveStandortSNK(S(u""), 1.0f); });
    erwarteFehler({{3380, u""}, {3103, u"KVXdatenProvider2::saveKlimaortDaten"}},
                  [&] { facade().saveKlimaortDaten(S(u""), idKlimaWetterort, S(u"W")); });
    erwarteFehler({{3381, u""}, {3103, u"KVXdatenProvider2::WetterTage"}},
                  [&] { facade().saveWetterTage(S(u""), std::array<float, 63>{}); });
    erwarteFehler({{3770, u""}, {3103, u"KVXdatenProvider2::BodenMonatsTemps"}},
                  [&] { facade().saveBodenMonatsTemps(S(u""), werte); });
    std::array<float, 12> nanWerte{};
    nanWerte[4] = std::nanf("");
    // A non-finite value in any month refuses the whole save: text 3105, then 3103.
    erwarteFehler(
        {{3105, u"KVXdatenProvider2::KlimaMonatsTemps"}, {3103, u"KVXdatenProvider2::KlimaMonatsTemps"}},
        [&] { facade().saveKlimaMonatsTemps(S(u"Krakow (PL)"), nanWerte); });
    erwarteFehler(
        {{3105, u"KVXdatenProvider2::NormAussenTemp"}, {3103, u"KVXdatenProvider2::NormAussenTemp"}},
        [&] { facade().saveNormAussenTemp(S(u"Krakow (PL)"), INFINITY); });
    std::array<float, 12> gelesen{};
    facade().getKlimaMonatsTemps(S(u"Krakow (PL)"), gelesen);
    // Month 4 still holds its original 13.9, so the refused save wrote nothing.
    EXPECT_NEAR(gelesen[4], 13.9f, 1e-5) << "the refused save changed nothing";
}

TEST_F(KVXdatenProvider2Test, SunshineHours)
{
    std::array<float, 12> std{};
    facade().getSonnenMonatsStd(S(u"Sonne (PL)"), std);
    for (std::size_t m = 0; m < 12; ++m)
        EXPECT_NEAR(std[m], kSonnenStd[m], 1e-4) << "month " << m;
    // Index 1 is the second month, 65.5 hours. Index 12 is refused below with the (us) overload's
    // context.
    EXPECT_NEAR(facade().getSonnenMonatsStd(S(u"Sonne (PL)"), static_cast<unsigned short>(1)), 65.5f, 1e-4);

    erwarteFehler({{3697, u""}, {3122, u"KVXdatenProvider2::getSonnenMonatsStd"}},
                  [&] { facade().getSonnenMonatsStd(S(u""), std); });
    // Text 3698 "Lokalizacja usłonecznienia '%s'\nnie została znaleziona" formatted (its escape turned into
    // CR LF).
    erwarteFehler({{3105, u"Lokalizacja usłonecznienia 'Nirgends'\r\nnie została znaleziona"},
                   {3122, u"KVXdatenProvider2::getSonnenMonatsStd"}},
                  [&] { facade().getSonnenMonatsStd(S(u"Nirgends"), std); });
    erwarteFehler({{3105, u"CKVXdatenProvider2::getSonnenMonatsStd(us)"}},
                  [&] { facade().getSonnenMonatsStd(S(u"Sonne (PL)"), static_cast<unsigned short>(12)); });
}

TEST_F(KVXdatenProvider2Test, AssignedPlacesAndTheirDefaults)
{
    // Krakow has all three places stored under its wort, bort and sort keys.
    EXPECT_EQ(facade().GetWetterort(S(u"Krakow (PL)")).m_str, u"Wetter60");
    EXPECT_EQ(facade().GetBodenort(S(u"Krakow (PL)")).m_str, u"BodenA");
    EXPECT_EQ(facade().GetSonnenort(S(u"Krakow (PL)")).m_str, u"Sonne (PL)");

    // Without keys: the label text 5218 for weather and ground, the default
    // sunshine place of the language for sunshine.
    const std::u16string label = CKVXString(5218u, nullptr).m_str;
    EXPECT_EQ(facade().GetWetterort(S(u"Leer (PL)")).m_str, label);
    EXPECT_EQ(facade().GetBodenort(S(u"Leer (PL)")).m_str, label);
    EXPECT_EQ(facade().GetSonnenort(S(u"Leer (PL)")).m_str, GetStdSonnenOrt().m_str);
    // The default sunshine place must have a name, or the comparison above would pass vacuously.
    EXPECT_FALSE(GetStdSonnenOrt().m_str.empty());

    // The saved weather place is seen both by GetWetterort and by the generic getKlimaortDaten.
    facade().saveKlimaortDaten(S(u"Leer (PL)"), idKlimaWetterort, S(u"Wetter (bib)"));
    EXPECT_EQ(facade().GetWetterort(S(u"Leer (PL)")).m_str, u"Wetter (bib)");
    EXPECT_EQ(facade().getKlimaortDaten(S(u"Leer (PL)"), idKlimaWetterort).GetStringVal().m_str,
              u"Wetter (bib)");

    // An empty name fails inside getKlimaortDaten, so GetSonnenort reads through it.
    erwarteFehler({{3380, u""}, {3122, u"KVXdatenProvider2::getKlimaortDaten"}},
                  [&] { facade().GetSonnenort(S(u"")); });
    // idNotiz is not a place key. The inner getWert refuses it with 3162, and the outer call adds
    // 3122.
    erwarteFehler({{3162, u"CKVXdatenProvider::getWert"}, {3122, u"KVXdatenProvider2::getKlimaortDaten"}},
                  [&] { facade().getKlimaortDaten(S(u"Krakow (PL)"), idNotiz); });
}

TEST_F(KVXdatenProvider2Test, AShortWeatherListFillsTheWarmestClasses)
{
    std::array<float, 63> tage{};
    // Wetter60 has 60 values for 63 classes, and the shortfall of 3 stays at zero at the front.
    facade().getWetterTage(S(u"Wetter60"), tage, S(u"Krakow (PL)"));
    for (std::size_t k = 0; k < 3; ++k)
        EXPECT_EQ(tage[k], 0.0f) << "class " << k;
    // Stored value i (i + 0.25 days) lands in class i + 3.
    for (std::size_t k = 3; k < 63; ++k)
        EXPECT_NEAR(tage[k], static_cast<float>(k - 3) + 0.25f, 1e-5) << "class " << k;
}

TEST_F(KVXdatenProvider2Test, UnreadableWeatherFieldsReadAsZero)
{
    std::array<float, 63> tage{};
    // The list is shorter than 63, so it aligns to the end just as Wetter60 does.
    facade().getWetterTage(S(u"WetterMuell"), tage, S(u"Krakow (PL)"));
    // Four fields in classes 59 to 62: "abc", "nan" and "1e50" give 0.
    EXPECT_EQ(tage[59], 0.0f);
    EXPECT_EQ(tage[60], 0.0f);
    EXPECT_EQ(tage[61], 0.0f);
    EXPECT_NEAR(tage[62], 2.5f, 1e-6);
    for (float t : tage)
        EXPECT_TRUE(std::isfinite(t));
}

TEST_F(KVXdatenProvider2Test, TheStandardWeatherPlaceIsComputedFromTheClimatePlace)
{
    std::array<float, 12> tempsC{};
    for (std::size_t m = 0; m < 12; ++m)
        tempsC[m] = kKrakauTempsC[m];
    std::array<float, 63> erwartet{};
    // The expected days come from Krakow's twelve temperatures and its stored norm temperature of
    // -20.
    BerechneWetterTage(tempsC, erwartet, -20.0f);

    // "StandardW" + "_" + "(bib)", in any case, and the label text 5218.
    for (const std::u16string& ort : {std::u16string(u"StandardW_(bib)"), std::u16string(u"standardw_(BIB)"),
                                      CKVXString(5218u, nullptr).m_str}) {
        SCOPED_TRACE(platform::toUtf8(ort));
        std::array<float, 63> tage{};
        // The place name only selects the computed days. The climate place passed with it supplies
        // the temperatures.
        facade().getWetterTage(S(ort), tage, S(u"Krakow (PL)"));
        for (std::size_t k = 0; k < 63; ++k)
            EXPECT_NEAR(tage[k], erwartet[k], 1e-6) << "class " << k;
    }
    // A climate place without an assigned weather place: its default, the
    // label text, computes the days as well.
    std::array<float, 63> tage{};
    // Leer2 is not in the store. GetWetterort returns the label 5218, and that label computes the
    // days too.
    facade().getWetterTage(facade().GetWetterort(S(u"Leer2 (PL)")), tage, S(u"Krakow (PL)"));
    EXPECT_NEAR(tage[40], erwartet[40], 1e-6);
}

TEST_F(KVXdatenProvider2Test, WeatherFailures)
{
    std::array<float, 63> tage{};
    erwarteFehler({{3381, u""}, {3122, u"KVXdatenProvider2::WetterTage"}},
                  [&] { facade().getWetterTage(S(u""), tage, S(u"Krakow (PL)")); });
    // Text 3341 "Lokalizacja danych pogodowych %s jest niedostępna".
    erwarteFehler({{3105, u"Lokalizacja danych pogodowych Nirgends jest niedostępna"},
                   {3122, u"KVXdatenProvider2::WetterTage"}},
                  [&] { facade().getWetterTage(S(u"Nirgends"), tage, S(u"Krakow (PL)")); });
    // The standard place without a climate place: the climate read fails first.
    erwarteFehler({{3380, u""},
                   {3122, u"KVXdatenProvider2::KlimaMonatsTemps"},
                   {3122, u"KVXdatenProvider2::WetterTage"}},
                  [&] { facade().getWetterTage(S(u"StandardW_(bib)"), tage, S(u"")); });
}

TEST_F(KVXdatenProvider2Test, LibraryWeatherDaysAreStoredCoded)
{
    std::array<float, 63> tage{};
    // The library's coded fields decode back to i + 0.25 days for every class.
    facade().getWetterTage(S(u"Wetter (bib)"), tage, S(u"Krakow (PL)"));
    for (std::size_t k = 0; k < 63; ++k)
        EXPECT_NEAR(tage[k], static_cast<float>(k) + 0.25f, 1e-5) << "class " << k;

    // Saved under another library name, the text is coded the same way and
    // reads back; a plain place stores plain text.
    facade().saveWetterTage(S(u"Neu (bib)"), tage);
    const std::u16string gespeichert = m_files->readFromDisk(u"Wetterdaten", u"Neu (bib)");
    EXPECT_EQ(gespeichert, kodiert(wetterTage(63), "%.2f"));
    EXPECT_EQ(gespeichert.find_first_of(u"=[\r\n"), std::u16string::npos);
    std::array<float, 63> zurueck{};
    facade().getWetterTage(S(u"Neu (bib)"), zurueck, S(u"Krakow (PL)"));
    for (std::size_t k = 0; k < 63; ++k)
        EXPECT_NEAR(zurueck[k], tage[k], 1e-5) << "class " << k;

    facade().saveWetterTage(S(u"Neu plain"), tage);
    // Without the (bib) suffix the same days are written in plain text.
    EXPECT_EQ(m_files->readFromDisk(u"Wetterdaten", u"Neu plain"), klartext(wetterTage(63), "%.2f"));
}

TEST_F(KVXdatenProvider2Test, CodingIsExactAtTheStoredPrecision)
{
    // Zero days stay exactly zero after decoding, at every position.
    for (int i = 0; i < 63; ++i) {
        // The smallest offset is 12.4, so a zero day never appears as zero on disk, yet decoding
        // restores exactly 0.0.
        const float kodiertWert = CKVXdatenProvider2::KodiereOrtWert(0.0f, i);
        EXPECT_NE(kodiertWert, 0.0f) << "position " << i;
        EXPECT_EQ(CKVXdatenProvider2::DekodiereOrtWert(kodiertWert, i), 0.0f) << "position " << i;
        EXPECT_NEAR(CKVXdatenProvider2::DekodiereOrtWert(CKVXdatenProvider2::KodiereOrtWert(-7.3f, i), i),
                    -7.3f, 1e-5);
    }
}

TEST_F(KVXdatenProvider2Test, GroundTemperatures)
{
    std::array<float, 12> tempsC{};
    facade().getBodenMonatsTemps(S(u"BodenA"), tempsC, S(u"Krakow (PL)"));
    for (std::size_t m = 0; m < 12; ++m)
        EXPECT_NEAR(tempsC[m], kBodenTempsC[m], 1e-5) << "month " << m;

    // A library ground place is decoded like library weather.
    facade().getBodenMonatsTemps(S(u"Boden (bib)"), tempsC, S(u"Krakow (PL)"));
    for (std::size_t m = 0; m < 12; ++m)
        EXPECT_NEAR(tempsC[m], kBodenTempsC[m], 1e-5) << "decoded month " << m;

    // A short ground list leaves the missing months at zero, with no error.
    facade().getBodenMonatsTemps(S(u"BodenKurz"), tempsC, S(u"Krakow (PL)"));
    EXPECT_NEAR(tempsC[0], 4.0f, 1e-6);
    EXPECT_NEAR(tempsC[1], 5.0f, 1e-6);
    for (std::size_t m = 2; m < 12; ++m)
        EXPECT_EQ(tempsC[m], 0.0f) << "missing month " << m;

    std::array<float, 12> luftC{};
    for (std::size_t m = 0; m < 12; ++m)
        luftC[m] = kKrakauTempsC[m];
    std::array<float, 12> erwartet{};
    // The standard ground place, in any case, computes its months from the climate place's air
    // temperatures.
    BerechneMonatsWerteSinus(luftC, erwartet);
    for (const char16_t* ort : {u"StandardB_(bib)", u"STANDARDB_(bib)"}) {
        facade().getBodenMonatsTemps(S(ort), tempsC, S(u"Krakow (PL)"));
        for (std::size_t m = 0; m < 12; ++m)
            EXPECT_NEAR(tempsC[m], erwartet[m], 1e-6) << "computed month " << m;
    }

    facade().saveBodenMonatsTemps(S(u"Neu (bib)"), luftC);
    EXPECT_EQ(m_files->readFromDisk(u"Bodendaten", u"Neu (bib)"), kodiert(kKrakauTempsC, "%.1f"));
    // An empty climate place suffices here because the months come from the store, not from a
    // computation.
    facade().getBodenMonatsTemps(S(u"Neu (bib)"), tempsC, S(u""));
    for (std::size_t m = 0; m < 12; ++m)
        EXPECT_NEAR(tempsC[m], kKrakauTempsC[m], 1e-5) << "saved month " << m;
}

TEST_F(KVXdatenProvider2Test, GroundTemperatureFailures)
{
    std::array<float, 12> tempsC{};
    erwarteFehler({{3770, u""}, {3122, u"KVXdatenProvider2::BodenMonatsTemps"}},
                  [&] { facade().getBodenMonatsTemps(S(u""), tempsC, S(u"Krakow (PL)")); });
    // Text 3771 "Nieznana lokalizacja dla temperatury gruntu %s".
    erwarteFehler({{3105, u"Nieznana lokalizacja dla temperatury gruntu Nirgends"},
                   {3122, u"KVXdatenProvider2::BodenMonatsTemps"}},
                  [&] { facade().getBodenMonatsTemps(S(u"Nirgends"), tempsC, S(u"Krakow (PL)")); });
}

TEST_F(KVXdatenProvider2Test, SoilProperties)
{
    EXPECT_NEAR(facade().GetBodenDaten(idWaermeleitzahl, S(u"Lehm")), 1.8f, 1e-6);
    EXPECT_NEAR(facade().GetBodenDaten(idSpezWaerme, S(u"Lehm")), 2.1f, 1e-6);
    EXPECT_NEAR(facade().GetBodenDaten(idDichte, S(u"Lehm")), 2000.0f, 1e-3);

    // SaveBodenDaten writes the three values into a section named after the soil, each with six
    // decimals.
    facade().SaveBodenDaten(S(u"Kies"), 2.4f, 1.9f, 2200.0f);
    EXPECT_NEAR(facade().GetBodenDaten(idWaermeleitzahl, S(u"Kies")), 2.4f, 1e-6);
    EXPECT_NEAR(facade().GetBodenDaten(idSpezWaerme, S(u"Kies")), 1.9f, 1e-6);
    EXPECT_NEAR(facade().GetBodenDaten(idDichte, S(u"Kies")), 2200.0f, 1e-3);
    EXPECT_EQ(m_files->readFromDisk(u"Kies", u"Dichte"), u"2200.000000");
}

TEST_F(KVXdatenProvider2Test, SoilPropertyFailures)
{
    // Context of 3112: text 3413.
    const std::u16string boden = u"Parametry gruntu z bazy danych";
    struct Fall
    {
        const char* name;
        TOrbentaDatenID id;
        const char16_t* bodenArt;
        std::vector<Meldung> meldungen;
    };
    const Fall faelle[] = {
        {"empty name", idWaermeleitzahl, u"", {{3105, u"CKVXdatenProvider2::GetBodenDaten"}, {3112, boden}}},
        {"not a soil value", idNAT, u"Lehm", {{3162, u"CKVXdatenProvider2::GetBodenDaten"}, {3112, boden}}},
        {"conductivity 0",
         idWaermeleitzahl,
         u"Sand nass",
         {{3105, u"CKVXdatenProvider2::GetBodenDaten"}, {3112, boden}}},
        {"negative heat",
         idSpezWaerme,
         u"Sand nass",
         {{3105, u"CKVXdatenProvider2::GetBodenDaten"}, {3112, boden}}},
        {"density nan",
         idDichte,
         u"Sand nass",
         {{3105, u"CKVXdatenProvider2::GetBodenDaten"}, {3112, boden}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        erwarteFehler(f.meldungen, [&] { facade().GetBodenDaten(f.id, S(f.bodenArt)); });
    }
    erwarteFehler({{3105, u"CKVXdatenProvider2::SaveBodenDaten"}, {3103, u"CKVXdatenProvider2::BodenDaten"}},
                  [&] { facade().SaveBodenDaten(S(u""), 1.0f, 1.0f, 1.0f); });
    // A NaN among the values refuses the save in the inner BodenDaten context.
    erwarteFehler({{3105, u"CKVXdatenProvider2::BodenDaten"}, {3103, u"CKVXdatenProvider2::BodenDaten"}},
                  [&] { facade().SaveBodenDaten(S(u"Kies"), 1.0f, NAN, 1.0f); });
}

// Rows owned by the test: the array itself never deletes them.
class Zeilen
{
public:
    // Frees every row in the array when the holder leaves scope. This includes rows that
    // GetWPLeistDaten put there, and it also runs when an ASSERT ends a test early.
    ~Zeilen() { array.DeleteAll(); }
    CWPDatenArray array;
};

// Each call allocates a new row. The caller passes it to a Zeilen array, which frees it.
CWPLeistDaten* zeile(float quellTempC, float vorlauf2C, float maxVorlaufC)
{
    // Heating 10 kW and electric 2.5 kW at 35 °C (COP 4), 9 and 3 kW at the
    // second flow temperature (COP 3), source power 7.5 and 6 kW.
    return new CWPLeistDaten(quellTempC, 10.0f, 9.0f, 2.5f, 3.0f, 7.5f, 6.0f, vorlauf2C, maxVorlaufC, 4.0f,
                             3.0f, 0.0f);
}

TEST_F(KVXdatenProvider2Test, SavingFourRowsWritesFourKeysAndDeletesTheOthers)
{
    // A heat pump with twelve stored rows first.
    Zeilen voll;
    for (int n = 0; n < 12; ++n)
        voll.array.Add(zeile(static_cast<float>(n), 50.0f, 60.0f));
    // Twelve stored rows first, so key LeistDaten11 exists before the shorter save.
    facade().SaveWPLeistDaten(S(u"WP Test"), voll.array, 1);
    EXPECT_NE(m_files->readFromDisk(u"WP Test", u"LeistDaten11"), u"<missing>");

    Zeilen vier;
    // Twelve slots with only 0 to 3 filled. Slots 4 to 11 stay null.
    vier.array.SetSize(12);
    for (int n = 0; n < 4; ++n)
        vier.array.SetAt(n, zeile(-5.0f + 5.0f * static_cast<float>(n), 45.0f, 55.0f));
    // Saving the shorter array deletes keys 4 to 11 instead of leaving the old rows behind.
    facade().SaveWPLeistDaten(S(u"WP Test"), vier.array, 1);
    for (int n = 0; n < 12; ++n) {
        const std::string zahlText = std::to_string(n);
        const std::u16string key = u"LeistDaten" + std::u16string(zahlText.begin(), zahlText.end());
        const std::u16string stored = m_files->readFromDisk(u"WP Test", key);
        if (n < 4) {
            CKVXString erwartet;
            // The expected text is the row's own GetDatenString, so only the number of keys is
            // tested here, not the row format.
            vier.array.GetAt(n)->GetDatenString(erwartet);
            EXPECT_EQ(stored, erwartet.m_str) << "row " << n;
        } else {
            EXPECT_EQ(stored, u"<missing>") << "row " << n;
        }
    }

    Zeilen gelesen;
    gelesen.array.SetSize(12);
    // The array already has 12 slots. The read keeps that size and leaves the slots of missing
    // keys null.
    facade().GetWPLeistDaten(S(u"WP Test"), gelesen.array, 58);
    ASSERT_EQ(gelesen.array.GetSize(), 12);
    for (int n = 0; n < 12; ++n) {
        const CWPLeistDaten* z = gelesen.array.GetAt(n);
        if (n >= 4) {
            EXPECT_EQ(z, nullptr) << "row " << n;
            continue;
        }
        ASSERT_NE(z, nullptr) << "row " << n;
        EXPECT_NEAR(z->GetQuellTemp(), -5.0f + 5.0f * static_cast<float>(n), 1e-6);
        EXPECT_NEAR(z->GetHeizLeistung35(), 10.0f, 1e-3);
        EXPECT_NEAR(z->GetVorlaufTemp2(), 45.0f, 1e-6);
        EXPECT_NEAR(z->GetMaxVorlaufTemp(), 55.0f, 1e-6);
    }
}

TEST_F(KVXdatenProvider2Test, RowsWithoutFlowTemperaturesGetTheirDefaults)
{
    Zeilen rows;
    rows.array.Add(zeile(0.0f, 0.0f, 0.0f));
    rows.array.Add(zeile(5.0f, 0.5f, 62.0f));
    // Row 0 has both flow temperatures at 0. Row 1 has 0.5, which is stored as 0, and a maximum of
    // 62.
    facade().SaveWPLeistDaten(S(u"WP Ohne"), rows.array, 0);

    Zeilen gelesen;
    gelesen.array.SetSize(12);
    facade().GetWPLeistDaten(S(u"WP Ohne"), gelesen.array, 57);
    ASSERT_NE(gelesen.array.GetAt(0), nullptr);
    ASSERT_NE(gelesen.array.GetAt(1), nullptr);
    // Second flow temperature below 1: 50 °C; maximum below 1: the fallback.
    EXPECT_NEAR(gelesen.array.GetAt(0)->GetVorlaufTemp2(), 50.0f, 1e-6);
    // The maximum below 1 takes the fallback passed to GetWPLeistDaten, here 57.
    EXPECT_NEAR(gelesen.array.GetAt(0)->GetMaxVorlaufTemp(), 57.0f, 1e-6);
    EXPECT_NEAR(gelesen.array.GetAt(1)->GetVorlaufTemp2(), 50.0f, 1e-6) << "0.5 is stored with %.0f as 0";
    EXPECT_NEAR(gelesen.array.GetAt(1)->GetMaxVorlaufTemp(), 62.0f, 1e-6);
}

TEST_F(KVXdatenProvider2Test, ARowAfterAGapLandsInItsSlotEvenInAShortArray)
{
    // Only keys 0 and 5 exist for this heat pump, and keys 1 to 4 are never written.
    IGlobal::WriteIniString(S(u"WP Luecke"), S(u"LeistDaten0"),
                            CKVXString::EnCode(S(u"4.0/3.0/0/10/9/2.5/3/7.5/6/50/60/0/")), 0);
    IGlobal::WriteIniString(S(u"WP Luecke"), S(u"LeistDaten5"),
                            CKVXString::EnCode(S(u"4.0/3.0/7/11/10/2.5/3/8.5/7/50/60/0/")), 0);
    Zeilen gelesen;
    // The array starts with one old row at slot 0. The read replaces it, and key 5 grows the array
    // to 6.
    gelesen.array.Add(zeile(99.0f, 50.0f, 60.0f)); // an old row, replaced
    facade().GetWPLeistDaten(S(u"WP Luecke"), gelesen.array, 55);
    ASSERT_EQ(gelesen.array.GetSize(), 6);
    ASSERT_NE(gelesen.array.GetAt(0), nullptr);
    EXPECT_NEAR(gelesen.array.GetAt(0)->GetQuellTemp(), 0.0f, 1e-6);
    for (int n = 1; n < 5; ++n)
        EXPECT_EQ(gelesen.array.GetAt(n), nullptr) << "slot " << n;
    ASSERT_NE(gelesen.array.GetAt(5), nullptr);
    EXPECT_NEAR(gelesen.array.GetAt(5)->GetQuellTemp(), 7.0f, 1e-6);
    // The third field of the row text reads back as the source temperature and the fourth as the
    // heating power at 35 °C.
    EXPECT_NEAR(gelesen.array.GetAt(5)->GetHeizLeistung35(), 11.0f, 1e-6);
}

// Reading rows again gives what is stored now, and a row text that several
// heat pumps share takes each one's own fallbacks.
TEST_F(KVXdatenProvider2Test, RowsReadAgainFollowTheStoreAndTheirFallbacks)
{
    // Fields ten and eleven, the second and the maximum flow temperature, are 0. The reader fills
    // 50 °C and the fallback passed to it.
    const CKVXString ohneMaximum = CKVXString::EnCode(S(u"4.0/3.0/0/10/9/2.5/3/7.5/6/0/0/0/"));
    IGlobal::WriteIniString(S(u"WP Eins"), S(u"LeistDaten0"), ohneMaximum, 0);
    IGlobal::WriteIniString(S(u"WP Zwei"), S(u"LeistDaten0"), ohneMaximum, 0);
    struct Fall
    {
        const char* name;
        const char16_t* wp;
        unsigned int fallbackC;
        float heizLeistung35KW;
        float maxVorlaufC;
    };
    const Fall faelle[] = {
        {"first heat pump", u"WP Eins", 57, 10.0f, 57.0f},
        {"same text, other heat pump and fallback", u"WP Zwei", 62, 10.0f, 62.0f},
        {"first heat pump again", u"WP Eins", 57, 10.0f, 57.0f},
        {"the same text read with another fallback", u"WP Eins", 48, 10.0f, 48.0f},
    };
    // The same text read for each heat pump and fallback in turn gives each read its own fallback,
    // regardless of earlier reads.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Zeilen gelesen;
        facade().GetWPLeistDaten(S(f.wp), gelesen.array, f.fallbackC);
        ASSERT_NE(gelesen.array.GetAt(0), nullptr);
        EXPECT_NEAR(gelesen.array.GetAt(0)->GetHeizLeistung35(), f.heizLeistung35KW, 1e-6);
        EXPECT_NEAR(gelesen.array.GetAt(0)->GetMaxVorlaufTemp(), f.maxVorlaufC, 1e-6);
        EXPECT_NEAR(gelesen.array.GetAt(0)->GetVorlaufTemp2(), 50.0f, 1e-6);
    }

    // The row changed in the store: the next read has the new numbers.
    IGlobal::WriteIniString(S(u"WP Eins"), S(u"LeistDaten0"),
                            CKVXString::EnCode(S(u"4.0/3.0/0/12/9/2.5/3/7.5/6/45/61/0/")), 0);
    // After the row is rewritten in the store, the next read shows the new heating power and flow
    // temperatures.
    Zeilen neu;
    facade().GetWPLeistDaten(S(u"WP Eins"), neu.array, 57);
    ASSERT_NE(neu.array.GetAt(0), nullptr);
    EXPECT_NEAR(neu.array.GetAt(0)->GetHeizLeistung35(), 12.0f, 1e-6);
    EXPECT_NEAR(neu.array.GetAt(0)->GetMaxVorlaufTemp(), 61.0f, 1e-6);
    EXPECT_NEAR(neu.array.GetAt(0)->GetVorlaufTemp2(), 45.0f, 1e-6);
    Zeilen zwei;
    facade().GetWPLeistDaten(S(u"WP Zwei"), zwei.array, 62);
    ASSERT_NE(zwei.array.GetAt(0), nullptr);
    EXPECT_NEAR(zwei.array.GetAt(0)->GetHeizLeistung35(), 10.0f, 1e-6) << "the other heat pump keeps its row";
}

TEST_F(KVXdatenProvider2Test, PerformanceRowFailures)
{
    Zeilen rows;
    // An empty heat pump name shows 3105, and then 3122 in the outer context.
    erwarteFehler(
        {{3105, u"CKVXdatenProvider2::GetWPLeistDaten"}, {3122, u"CKVXdatenProvider2::WPLeistDaten"}},
        [&] { facade().GetWPLeistDaten(S(u""), rows.array, 55); });
    // With 13 slots, one more than twelve, both reading and saving fail with text 0 before their
    // outer message.
    rows.array.SetSize(13);
    erwarteFehler({{0, u""}, {3122, u"CKVXdatenProvider2::WPLeistDaten"}},
                  [&] { facade().GetWPLeistDaten(S(u"WP Test"), rows.array, 55); });
    erwarteFehler({{0, u""}, {3103, u""}}, [&] { facade().SaveWPLeistDaten(S(u""), rows.array, 1); });
}

} // namespace

} // namespace KVXdatenProvider2_test
