// SPDX-License-Identifier: GPL-3.0-or-later
// The register of control groups: what a group does to a page's controls in
// each state, and that the empty register changes nothing.
#include "core/PropertyManager.h"
#include "platform/os/testing/fake_window.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace PropertyManager_test {

namespace {

using Sichtbarkeit = std::map<unsigned int, bool>;

// A page with controls 10, 11, 20 and 21, half of them hidden.
testing_support::FakeWindow seite()
{
    testing_support::FakeWindow fenster;
    fenster.controlsShown = {{10, true}, {11, false}, {20, true}, {21, false}};
    return fenster;
}

// Builds a group owning controls 10, 11 and 99, with 20, 21 and 98 as its opposite ones, in the
// given state.
std::unique_ptr<CPropertyGroup> gruppe(int zustand)
{
    auto neu = std::make_unique<CPropertyGroup>();
    neu->m_arrIDs = {10, 11, 99};
    neu->m_arrGegenIDs = {20, 21, 98};
    neu->m_nShow = zustand;
    return neu;
}

TEST(PropertyManager, AGroupStartsShownWithNoControls)
{
    const CPropertyGroup neu;
    EXPECT_EQ(neu.m_nShow, kGruppeSichtbar);
    EXPECT_TRUE(neu.m_arrIDs.empty());
    EXPECT_TRUE(neu.m_arrGegenIDs.empty());
}

// Both SetSichtbar flags are tried with keys 0, 1 and 0xFFFF: a key with no group leaves the page
// as it was.
TEST(PropertyManager, TheEmptyRegisterLeavesEveryControlUnchanged)
{
    CPropertyManager manager;
    for (const int flag : {0, 1}) {
        manager.SetSichtbar(flag);
        for (const std::uint16_t key : {std::uint16_t{0}, std::uint16_t{1}, std::uint16_t{0xFFFF}}) {
            SCOPED_TRACE(key);
            testing_support::FakeWindow fenster = seite();
            manager.ApplyGroup(key, fenster);
            EXPECT_EQ(fenster.controlsShown, seite().controlsShown);
        }
    }
    // Neither SetSichtbar nor ApplyGroup adds an entry for a key it was given.
    EXPECT_TRUE(manager.m_mapGruppen.empty());
}

// Traced: hidden turns 10 off and turns 21, hidden at the start, on; shown turns 11 on and 20 off.
// The control's state before the call plays no part.
TEST(PropertyManager, AGroupShowsOrHidesItsControlsAndTheOppositeOnes)
{
    const struct
    {
        const char* name;
        int zustand;
        Sichtbarkeit danach;
    } faelle[] = {
        {"hidden: own controls hidden, opposite shown",
         kGruppeVerborgen,
         {{10, false}, {11, false}, {20, true}, {21, true}}},
        {"shown: own controls shown, opposite hidden",
         kGruppeSichtbar,
         {{10, true}, {11, true}, {20, false}, {21, false}}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        CPropertyManager manager;
        manager.m_mapGruppen[0] = gruppe(fall.zustand);
        testing_support::FakeWindow fenster = seite();
        // 98 and 99 are not on the page: skipped, not created.
        manager.ApplyGroup(0, fenster);
        EXPECT_EQ(fenster.controlsShown, fall.danach);
    }
}

TEST(PropertyManager, OnlyTheGroupOfTheKeyIsApplied)
{
    CPropertyManager manager;
    manager.m_mapGruppen[7] = gruppe(kGruppeVerborgen);
    testing_support::FakeWindow fenster = seite();
    // No group sits at key 0, so the page stays as it was; key 7 then hides its own control 10.
    manager.ApplyGroup(0, fenster);
    EXPECT_EQ(fenster.controlsShown, seite().controlsShown);
    manager.ApplyGroup(7, fenster);
    EXPECT_FALSE(fenster.controlsShown[10]);
}

// SetSichtbar overrides each group's own state: flag 0 hides, while 1 and the negative -2 both
// show.
TEST(PropertyManager, SetSichtbarSwitchesEveryGroup)
{
    CPropertyManager manager;
    manager.m_mapGruppen[0] = gruppe(kGruppeSichtbar);
    manager.m_mapGruppen[3] = gruppe(kGruppeVerborgen);
    const struct
    {
        int flag;
        int zustand;
    } faelle[] = {{0, kGruppeVerborgen}, {1, kGruppeSichtbar}, {-2, kGruppeSichtbar}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.flag);
        manager.SetSichtbar(fall.flag);
        for (const auto& [key, eintrag] : manager.m_mapGruppen)
            EXPECT_EQ(eintrag->m_nShow, fall.zustand) << key;
    }
    // Applying follows the switched state.
    manager.SetSichtbar(0);
    testing_support::FakeWindow fenster = seite();
    // Group 3 began hidden and was switched several times; applying it now gives the hidden
    // layout, the same as the hidden case above.
    manager.ApplyGroup(3, fenster);
    EXPECT_EQ(fenster.controlsShown, (Sichtbarkeit{{10, false}, {11, false}, {20, true}, {21, true}}));
}

} // namespace

} // namespace PropertyManager_test
