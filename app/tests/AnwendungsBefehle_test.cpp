// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AnwendungsBefehle.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// A target with fixed commands that records what it ran.
class Ziel : public ui::CommandTarget
{
public:
    // The defaults decide only command 0 and report it disabled, so a target built with one
    // argument decides none of the test's commands.
    Ziel(std::set<int> befehle, int entscheidet = 0, bool an = false)
        : m_befehle(std::move(befehle)), m_entscheidet(entscheidet), m_an(an)
    {}
    bool handles(int commandId) const override { return m_befehle.count(commandId) > 0; }
    void execute(int commandId) override { gelaufen.push_back(commandId); }
    // It returns true and writes the state only for its one deciding command. For any other
    // command it returns false and leaves the state alone.
    bool updateState(int commandId, ui::CommandState& state) override
    {
        if (commandId != m_entscheidet)
            return false;
        state.enabled = m_an;
        return true;
    }
    std::vector<int> gelaufen;

private:
    std::set<int> m_befehle;
    int m_entscheidet;
    bool m_an;
};

TEST(AnwendungsBefehle, TheFirstTargetThatHandlesACommandRunsAndDecidesIt)
{
    Ziel programm({57601, 40019}, 40019, false);
    Ziel stammdaten({32833, 57601});
    Ziel bericht({40024}, 40024, true);
    CAnwendungsBefehle kette;
    kette.Hinzufuegen(&programm);
    kette.Hinzufuegen(&stammdaten);
    kette.Hinzufuegen(&bericht);
    kette.Hinzufuegen(&programm); // added once only

    struct Zeile
    {
        const char* name;
        int befehl;
        bool behandelt;
        bool an;
        Ziel* laeuftIn;
    };
    // Command 57601 is handled by both programm and stammdaten, and it must run only in programm,
    // the first added. Commands 57601 and 32833 are expected enabled although no updateState
    // decides them.
    const Zeile zeilen[] = {
        {"the program's own command", 57601, true, true, &programm},
        {"a later target's command", 32833, true, true, &stammdaten},
        {"a target's update handler disables", 40019, true, false, &programm},
        {"a target's update handler enables", 40024, true, true, &bericht},
        {"nobody's command", 12345, false, false, nullptr},
    };
    for (const Zeile& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        // The records are cleared for each row, so the check below sees only this row's execute.
        for (Ziel* z : {&programm, &stammdaten, &bericht})
            z->gelaufen.clear();
        EXPECT_EQ(kette.handles(zeile.befehl), zeile.behandelt);
        ui::CommandState state;
        // The state starts as the opposite of the expected result, so a row passes only if
        // updateState really wrote it.
        state.enabled = !zeile.an;
        EXPECT_EQ(kette.updateState(zeile.befehl, state), zeile.behandelt);
        if (zeile.behandelt) {
            EXPECT_EQ(state.enabled, zeile.an);
        }
        // Execute is called even for command 12345, which no target handles; the check below
        // expects no target to run it.
        kette.execute(zeile.befehl);
        for (Ziel* z : {&programm, &stammdaten, &bericht})
            EXPECT_EQ(z->gelaufen, z == zeile.laeuftIn ? std::vector<int>{zeile.befehl} : std::vector<int>{});
    }

    // A target taken out is asked no more.
    kette.Entferne(&stammdaten);
    EXPECT_FALSE(kette.handles(32833));
    // Command 57601 is still handled, because programm handles it as well.
    EXPECT_TRUE(kette.handles(57601));
}

} // namespace
