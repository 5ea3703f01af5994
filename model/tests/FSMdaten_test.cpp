// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/FSMdaten.h"
#include "model/tests/model_testing.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "shared/values/ResManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace FSMdaten_test {

namespace {

using namespace model_testing;

// The names carry the texts of the shipped table: 3812 "Glikol etylenowy",
// 6097 "Etanol".
const CKVXString kGlykol(u"Glikol etylenowy_(bib)");
const CKVXString kEthanol(u"Etanol_(bib)");
const CKVXString kAndere(u"Glikol propylenowy_(bib)");

class FSMdatenTest : public DatenTest
{
protected:
    void SetUp() override { oeffne(u"", u"", Texte::ohne); }
};

TEST_F(FSMdatenTest, MediumClassByTheTextsOfTheLanguage)
{
    struct Row
    {
        const char* name;
        const char16_t* medium;
        int klasse;
    };
    const Row rows[] = {
        {"ethylene glycol", u"Glikol etylenowy_(bib)", 0},
        {"ethanol", u"Etanol 30", 2},
        {"both texts: glycol wins", u"Etanol + Glikol etylenowy", 0},
        {"another antifreeze", u"Glikol propylenowy", 1},
        {"the search is case-sensitive", u"glikol etylenowy", 1},
        {"an empty name", u"", 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CFSMdaten::getMediumKlasse(CKVXString(row.medium)), row.klasse);
    }
}

// The class follows the texts in force, also after a text changed between
// two questions.
TEST_F(FSMdatenTest, MediumClassFollowsAChangedText)
{
    const CKVXString glykol = CResManager::getLangText(3812);
    const CKVXString ethanol = CResManager::getLangText(6097);
    EXPECT_EQ(CFSMdaten::getMediumKlasse(CKVXString(u"Glikol etylenowy 25")), 0);
    EXPECT_EQ(CFSMdaten::getMediumKlasse(CKVXString(u"Etanol 30")), 2);

    CResManager::setEntry(3812, S(u"Ethylene glycol"));
    CResManager::setEntry(6097, S(u"Ethanol"));
    EXPECT_EQ(CFSMdaten::getMediumKlasse(CKVXString(u"Glikol etylenowy 25")), 1);
    EXPECT_EQ(CFSMdaten::getMediumKlasse(CKVXString(u"Ethylene glycol 25")), 0);
    EXPECT_EQ(CFSMdaten::getMediumKlasse(CKVXString(u"Etanol 30")), 1);
    EXPECT_EQ(CFSMdaten::getMediumKlasse(CKVXString(u"Ethanol 30")), 2);

    CResManager::setEntry(3812, glykol);
    CResManager::setEntry(6097, ethanol);
    EXPECT_EQ(CFSMdaten::getMediumKlasse(CKVXString(u"Glikol etylenowy 25")), 0);
    EXPECT_EQ(CFSMdaten::getMediumKlasse(CKVXString(u"Etanol 30")), 2);
}

struct Eigenschaften
{
    float dichte;
    float spezWaerme;
    float viskos;
    float waermeleit;
};

void pruefe(const CKVXString& medium, unsigned int konz, float tempC, const Eigenschaften& erwartet)
{
    // The formulas work in single precision: 1e-3 relative is far below the
    // last digit the expectations carry.
    EXPECT_NEAR(CFSMdaten::getDichte(medium, konz, tempC), erwartet.dichte, 1e-3f * erwartet.dichte);
    EXPECT_NEAR(CFSMdaten::getSpezWaerme(medium, konz, tempC), erwartet.spezWaerme, 1e-3f);
    EXPECT_NEAR(CFSMdaten::getKinViskos(medium, konz, tempC), erwartet.viskos, 1e-3f);
    EXPECT_NEAR(CFSMdaten::getWaermeleit(medium, konz, tempC), erwartet.waermeleit, 1e-4f);
}

TEST_F(FSMdatenTest, FormulasOfGlycolAndOtherAntifreeze)
{
    struct Row
    {
        const char* name;
        const CKVXString* medium;
        unsigned int konz;
        float tempC;
        Eigenschaften erwartet;
    };
    const Row rows[] = {
        // rho = 0 + 1051.3; cp = 4.18 - 0.42; nu = 1.8*3 + (3.4 - 4.5); lambda = 0.57 - 0.12.
        {"glycol 30 % at 0 °C", &kGlykol, 30, 0.0f, {1051.3f, 3.76f, 4.3f, 0.45f}},
        // rho = 17 + 1051.3 + 5/3; cp = 4.66 - 1.2 - 0.02; nu = 2.2*4 - 2.6 + 0.8667;
        // lambda = 0.57 - 0.16 - 0.007.
        {"glycol 40 % at -5 °C", &kGlykol, 40, -5.0f, {1069.967f, 3.44f, 7.0667f, 0.403f}},
        // Below 10 % the heat ignores the temperature: 4.18 - 0.07; rho = -42.5 + 1051.3 -+ 10/3;
        // nu = 1.6 -+ 0.3; lambda = 0.57 - 0.02 +- 0.014.
        {"glycol 5 % at 10 °C", &kGlykol, 5, 10.0f, {1005.467f, 4.11f, 1.3f, 0.564f}},
        {"glycol 5 % at -10 °C", &kGlykol, 5, -10.0f, {1012.133f, 4.11f, 1.9f, 0.536f}},
        // rho = -6 + 1036.3 - 5/3; cp = 4.37 - 0.5 + 0.02*25/40;
        // nu = 4.2*2.5 + (4.8 - 9.75) - 1.25; lambda = 0.5 - 0.1 + 0.0125.
        {"other 25 % at 5 °C", &kAndere, 25, 5.0f, {1028.633f, 3.8825f, 4.3f, 0.4125f}},
        // rho = -30 + 1036.3 - 10/3; cp with x = 10: 4.37 - 0.2 + 0.04*10/40;
        // lambda as glycol: 0.57 - 0.02 + 0.014.
        {"other 5 % at 10 °C", &kAndere, 5, 10.0f, {1002.967f, 4.18f, 1.3f, 0.564f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        pruefe(*row.medium, row.konz, row.tempC, row.erwartet);
    }
}

TEST_F(FSMdatenTest, EthanolFromItsTables)
{
    struct Row
    {
        const char* name;
        unsigned int konz;
        float tempC;
        Eigenschaften erwartet;
    };
    const Row rows[] = {
        // Between the 20 and 30 % columns of the 0 and 10 °C rows:
        // rho (970.405 + 966.125) / 2; cp (3.735 + 3.735) / 2;
        // nu (1.73 + 1.335) / 2; lambda (0.4105 + 0.417) / 2.
        {"25 % at 5 °C", 25, 5.0f, {968.265f, 3.735f, 1.5325f, 0.41375f}},
        // A table point: the 30 % column of the -20 °C row.
        {"30 % at -20 °C", 30, -20.0f, {974.91f, 3.65f, 3.16f, 0.372f}},
        // 50 % at 20 °C: the 40..50 bracket at its end, the 10..20 row bracket at its end.
        {"50 % at 20 °C", 50, 20.0f, {913.77f, 3.29f, 1.07f, 0.3f}},
        // 60 % extrapolates the 40..50 bracket of the 0 °C row: 929.17 + (929.17 - 949.34).
        {"60 % at 0 °C", 60, 0.0f, {909.0f, 3.04f, 1.74f, 0.26f}},
        // 10 % extrapolates the 20..30 bracket at 10 °C: 0.445 + (0.445 - 0.389).
        {"10 % at 10 °C", 10, 10.0f, {985.31f, 4.02f, 1.32f, 0.501f}},
        // -30 °C extrapolates the -20..-10 rows: 3.19 + (3.19 - 2.31).
        {"20 % at -30 °C", 20, -30.0f, {981.64f, 3.89f, 4.07f, 0.408f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        pruefe(kEthanol, row.konz, row.tempC, row.erwartet);
    }
}

TEST_F(FSMdatenTest, ATemperatureThatIsNotANumberIsWrongData)
{
    struct Row
    {
        const char16_t* kontext;
        float (*funktion)(const CKVXString&, unsigned int, float);
    };
    const Row rows[] = {
        {u"CFSMdaten::getDichte", &CFSMdaten::getDichte},
        {u"CFSMdaten::getSpezWaerme", &CFSMdaten::getSpezWaerme},
        {u"CFSMdaten::getKinViskos", &CFSMdaten::getKinViskos},
        {u"CFSMdaten::getWaermeleit", &CFSMdaten::getWaermeleit},
    };
    for (const Row& row : rows) {
        for (const float t :
             {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
            SCOPED_TRACE(platform::toUtf8(row.kontext));
            messages().answer(platform::msg::AnswerOk);
            EXPECT_THROW(row.funktion(kEthanol, 30, t), platform::UserException);
            EXPECT_EQ(messages().records().back().textId, 3105u);
            EXPECT_EQ(messages().records().back().location, row.kontext);
        }
    }
}

} // namespace

} // namespace FSMdaten_test
