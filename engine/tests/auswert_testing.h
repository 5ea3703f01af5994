// SPDX-License-Identifier: GPL-3.0-or-later
// The evaluation's test fixture over the small data files of
// engine/testing/AuswertDaten.h.
#pragma once

#include "engine/AuswertManager.h"
#include "engine/testing/AuswertDaten.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/user_exception.h"
#include "shared/store/testing/data_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace auswert_testing {

using testing_support::messages;

// A message as text id and context.
struct Meldung
{
    unsigned int textId;
    std::u16string kontext;
};

// Runs a call that must end in the user exception after showing exactly these
// messages, in this order; each is answered with OK.
inline void erwarteFehler(const std::vector<Meldung>& erwartet, const std::function<void()>& aufruf)
{
    const std::size_t vorher = messages().records().size();
    messages().answer(1, static_cast<int>(erwartet.size()));
    EXPECT_THROW(aufruf(), platform::UserException);
    const auto& records = messages().records();
    ASSERT_EQ(records.size() - vorher, erwartet.size());
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        EXPECT_EQ(records[vorher + i].textId, erwartet[i].textId) << "message " << i;
        EXPECT_EQ(records[vorher + i].location, erwartet[i].kontext) << "message " << i;
    }
}

// The shared library over the data files above plus the test's own sections,
// with the fakes of the layers above the models installed for the test.
class AuswertTest : public ::testing::Test
{
protected:
    void SetUp() override { m_anwendungInstalliert.emplace(&m_anwendung); }

    void TearDown() override
    {
        m_anwendungInstalliert.reset();
        CKVXdatenProvider2::remove();
        m_dateien.reset();
    }

    // Opens the data files: the common sections and the given ones.
    void oeffneMit(std::u16string_view eigene)
    {
        m_dateien.reset();
        m_dateien = std::make_unique<testing_support::DataFiles>(datenbank(eigene), kBibliothek);
        InitGlobaleTexte();
    }

    static Projekt lade(std::u16string_view projektName) { return ladeProjekt(projektName); }

    // Binds and evaluates; every message that appears fails the test.
    static void werteAus(CAuswertManager& manager, const Projekt& p, std::uint16_t flags = 0)
    {
        manager.InitAuswertung(flags, p.komponenten(), 0.0f);
        manager.DoAuswertung();
    }

    AuswertAnwendung m_anwendung;

private:
    std::unique_ptr<testing_support::DataFiles> m_dateien;
    std::optional<CSetzeAnwendung> m_anwendungInstalliert;
};

// A monthly array of the manager as a std::array.
inline std::array<float, 12> monate(const CAuswertManager& manager, TAuswertArray array)
{
    std::array<float, 12> werte{};
    const float(&quelle)[12] = manager.GetArray(array);
    std::copy(std::begin(quelle), std::end(quelle), werte.begin());
    return werte;
}

} // namespace auswert_testing
