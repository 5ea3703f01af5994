// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/store/EnumTexte.h"
#include "shared/values/testing/values_fixture.h"

#include <functional>

namespace EnumTexte_test {

namespace {

struct Label
{
    const char* name;
    std::function<unsigned int()> call;
    unsigned int textId;
};

TEST(EnumTexte, LabelsOfListedValues)
{
    const Label rows[] = {
        {"first month is January", [] { return getMonatAbkIDS(0); }, 3444},
        {"June", [] { return getMonatAbkIDS(5); }, 3449},
        {"last month is December", [] { return getMonatAbkIDS(11); }, 3455},
        {"no feed-in", [] { return getEinspeiseIDS(0); }, 3515},
        {"feed-in hot water", [] { return getEinspeiseIDS(1); }, 3516},
        {"feed-in heating", [] { return getEinspeiseIDS(2); }, 3517},
        {"feed-in heat pump", [] { return getEinspeiseIDS(3); }, 3518},
        {"feed-in ground shares the heat-pump label", [] { return getEinspeiseIDS(4); }, 3518},
        {"feed-in household", [] { return getEinspeiseIDS(9); }, 6537},
        {"feed-in PV heat pump", [] { return getEinspeiseIDS(10); }, 6539},
        {"collector normal", [] { return getAbsorberRichtungIDS(0); }, 3604},
        {"collector south", [] { return getAbsorberRichtungIDS(1); }, 3605},
        {"collector north", [] { return getAbsorberRichtungIDS(2); }, 3631},
        {"probe typical", [] { return getSondenartIDS(0); }, 5798},
        {"probe maker standard", [] { return getSondenartIDS(1); }, 5799},
        {"probe single U-pipe", [] { return getSondenartIDS(2); }, 6027},
        {"soil dry", [] { return getAbsorberFeuchteIDS(0); }, 3632},
        {"soil normal", [] { return getAbsorberFeuchteIDS(1); }, 3633},
        {"soil very moist", [] { return getAbsorberFeuchteIDS(2); }, 3634},
        {"mode 0", [] { return getBetriebsweiseIDS(0); }, 3635},
        {"mode 1", [] { return getBetriebsweiseIDS(1); }, 3636},
        {"mode 2", [] { return getBetriebsweiseIDS(2); }, 3637},
        {"mode 3", [] { return getBetriebsweiseIDS(3); }, 3638},
        {"mode 4", [] { return getBetriebsweiseIDS(4); }, 3639},
        {"mode 5", [] { return getBetriebsweiseIDS(5); }, 5788},
        {"mode 6", [] { return getBetriebsweiseIDS(6); }, 5789},
        {"brine/water", [] { return getWPmediumIDS(0); }, 3194},
        {"air/water", [] { return getWPmediumIDS(1); }, 3195},
        {"water/water", [] { return getWPmediumIDS(2); }, 3196},
        {"direct evaporation", [] { return getWPmediumIDS(3); }, 3197},
        {"average flat-plate", [] { return getSolarkollektorIDS(0); }, 3658},
        {"very good flat-plate", [] { return getSolarkollektorIDS(1); }, 3659},
        {"poor flat-plate", [] { return getSolarkollektorIDS(2); }, 3660},
        {"tube collector", [] { return getSolarkollektorIDS(3); }, 4044},
        {"unit outside", [] { return getGeraeteaufstellungIDS(0); }, 3676},
        {"unit inside", [] { return getGeraeteaufstellungIDS(1); }, 3677},
        {"distribution outside", [] { return getWaermeverteilungIDS(0); }, 3676},
        {"distribution inside", [] { return getWaermeverteilungIDS(1); }, 3677},
        {"storage water heater", [] { return getWawaBereitungAazIDS(0); }, 3678},
        {"instantaneous water heater", [] { return getWawaBereitungAazIDS(1); }, 3679},
        {"no hot water", [] { return getWawaBereitungIDS(0); }, 4976},
        {"hot water by heat pump", [] { return getWawaBereitungIDS(1); }, 4983},
        {"hot water electric", [] { return getWawaBereitungIDS(2); }, 4985},
        {"hot water second generator", [] { return getWawaBereitungIDS(3); }, 5053},
        {"hot water second heat pump", [] { return getWawaBereitungIDS(4); }, 5740},
        {"no buffer", [] { return getPufferSpeicherIDS(0); }, 6361},
        {"buffer heating", [] { return getPufferSpeicherIDS(1); }, 6362},
        {"buffer heating and hot water", [] { return getPufferSpeicherIDS(2); }, 6366},
        {"construction 0", [] { return getBauartIDS(0); }, 6497},
        {"construction 1", [] { return getBauartIDS(1); }, 6498},
        {"construction 2", [] { return getBauartIDS(2); }, 6499},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.call(), row.textId);
    }
}

TEST(EnumTexte, PlacementAndDistributionShareTheirLabels)
{
    for (int value = 0; value < 2; ++value) {
        SCOPED_TRACE(value);
        EXPECT_EQ(getWaermeverteilungIDS(value), getGeraeteaufstellungIDS(value));
    }
}

struct WrongValue
{
    const char* name;
    std::function<void()> call;
    const char16_t* context;
};

TEST(EnumTexte, ValuesWithoutLabelReportSwitchError)
{
    const WrongValue rows[] = {
        {"month 12", [] { getMonatAbkIDS(12); }, u"getMonatAbkIDS"},
        {"month far out", [] { getMonatAbkIDS(65535); }, u"getMonatAbkIDS"},
        {"feed-in 5", [] { getEinspeiseIDS(5); }, u"getEinspeiseIDS"},
        {"feed-in 8", [] { getEinspeiseIDS(8); }, u"getEinspeiseIDS"},
        {"feed-in 11", [] { getEinspeiseIDS(11); }, u"getEinspeiseIDS"},
        {"collector 3", [] { getAbsorberRichtungIDS(3); }, u"getAbsorberRichtungIDS"},
        {"collector negative", [] { getAbsorberRichtungIDS(-1); }, u"getAbsorberRichtungIDS"},
        {"probe 3", [] { getSondenartIDS(3); }, u"getSondenartIDS"},
        {"soil negative", [] { getAbsorberFeuchteIDS(-1); }, u"getAbsorberFeuchteIDS"},
        {"mode 7", [] { getBetriebsweiseIDS(7); }, u"getBetriebsweiseIDS"},
        {"mode negative", [] { getBetriebsweiseIDS(-1); }, u"getBetriebsweiseIDS"},
        {"medium 4", [] { getWPmediumIDS(4); }, u"getWPmediumIDS"},
        {"collector class 4", [] { getSolarkollektorIDS(4); }, u"getSolarkollektorIDS"},
        {"unit 2", [] { getGeraeteaufstellungIDS(2); }, u"getGeraeteaufstellungIDS"},
        {"distribution negative", [] { getWaermeverteilungIDS(-2); }, u"getWaermeverteilungIDS"},
        {"water heater 2", [] { getWawaBereitungAazIDS(2); }, u"getWawaBereitungAazIDS"},
        {"hot water 5", [] { getWawaBereitungIDS(5); }, u"getWawaBereitungIDS"},
        {"buffer 3", [] { getPufferSpeicherIDS(3); }, u"getPufferSpeicherIDS"},
        {"construction 3", [] { getBauartIDS(3); }, u"getBauartIDS"},
        {"building type 0", [] { getGebaeudetypIDS(TGebaeudetyp(0)); }, u"getGebaeudetypIDS"},
        {"running time 0", [] { getALKlaufzeitIDS(TALKlaufzeit(0)); }, u"getALKlaufzeitIDS"},
        {"stage 1", [] { getALKstufeIDS(TALKstufe(1)); }, u"getALKstufeIDS"},
        {"heat load 0", [] { getHeizlastIDS(0); }, u"getHeizlastIDS"},
        {"consumption kind 0", [] { getVerbrBerechArtIDS(0); }, u"getVerbrBerechArtIDS"},
        {"consumption evaluation 0", [] { getVerbrBerechAusIDS(0); }, u"getVerbrBerechAusIDS"},
        {"exhaust module 0", [] { getAbluftmodulIDS(0); }, u"getAbluftmodulIDS"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto report = expectReportedError(row.call);
        EXPECT_EQ(report.textId, 3162u);
        EXPECT_EQ(report.location, row.context);
    }
}

} // namespace

} // namespace EnumTexte_test
