// SPDX-License-Identifier: GPL-3.0-or-later
// A window's initialisation connects its controls' signals once per window.
#include "ui/connect_once.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>

namespace connect_once_test {

namespace {

// ConnectOnce runs the connect function for a window only the first time it sees that window, and
// not at all for a null window.
TEST(ConnectOnce, ConnectsOncePerWindowAndAnewForAWindowBuiltAgain)
{
    ui::ConnectOnce einmal;
    int verbunden = 0;
    const auto verbinde = [&verbunden] { ++verbunden; };

    einmal(nullptr, verbinde);
    EXPECT_EQ(verbunden, 0) << "no window yet: nothing to connect";

    auto erstes = std::make_unique<QWidget>();
    einmal(erstes.get(), verbinde);
    einmal(erstes.get(), verbinde);
    EXPECT_EQ(verbunden, 1) << "the second initialisation of the same window";

    // The first window is destroyed before the second exists, so the second may take the same
    // address; it must still be connected.
    erstes.reset();
    auto zweites = std::make_unique<QWidget>();
    einmal(zweites.get(), verbinde);
    EXPECT_EQ(verbunden, 2) << "a window built anew needs its signals again";
}

} // namespace

} // namespace connect_once_test
