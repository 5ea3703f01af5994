// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/GlobaleTexte.h"
#include "core/KernHooks.h"
#include "document/OrbentaDoc.h"
#include "document/testing/dokument_testing.h"
#include "engine/testing/AuswertDaten.h"
#include "model/KVXdatenProvider2.h"
#include "platform/os/testing/scripted_messages.h"
#include "shared/store/testing/data_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dokument_testing {

// Documents over the engine's data files (engine/testing/AuswertDaten.h): the
// application as the models read it, offering the given heat pumps, and the
// data files laid out anew for each project a test opens.
class AuswertDokumentTest : public ::testing::Test
{
protected:
    AuswertDokumentTest(std::initializer_list<const char16_t*> pumpen, bool meldungenNachOeffnenLeeren)
        : m_pumpen(pumpen), m_meldungenNachOeffnenLeeren(meldungenNachOeffnenLeeren)
    {}

    void SetUp() override
    {
        for (const char16_t* pumpe : m_pumpen)
            m_anwendung.pumpen.push_back(pumpe);
        // The yearly results warn above this many running hours.
        m_anwendung.optionen.AddLongOption(1314, CKVXString(u"WPLaufzeit"), 8760, 1);
        m_anwendungInstalliert.emplace(&m_anwendung);
    }

    void TearDown() override
    {
        m_anwendungInstalliert.reset();
        CKVXdatenProvider2::remove();
        m_dateien.reset();
    }

    void oeffneMit(const std::u16string& eigene,
                   const std::u16string& bibliothek = auswert_testing::kBibliothek)
    {
        m_dateien.reset();
        CKVXdatenProvider2::remove();
        m_dateien =
            std::make_unique<testing_support::DataFiles>(auswert_testing::datenbank(eigene), bibliothek);
        InitGlobaleTexte();
        testing_support::messages().reset();
    }

    // The project opened in a document of its own; what opening said is
    // cleared unless the fixture keeps it for the test to read.
    std::unique_ptr<COrbentaDoc> oeffneDokument(const char16_t* name)
    {
        auto doc = std::make_unique<COrbentaDoc>(m_fenster, m_umgebung);
        EXPECT_TRUE(doc->OnOpenDocument(name));
        if (m_meldungenNachOeffnenLeeren)
            testing_support::messages().reset();
        return doc;
    }

    // The user database as it is on disk.
    std::u16string aufPlatte() const
    {
        return testing_support::textOnDisk(std::filesystem::path(m_dateien->userDatabasePath().m_str));
    }

    const testing_support::DataFiles& dateien() const { return *m_dateien; }

    auswert_testing::AuswertAnwendung m_anwendung;
    FakeFenster m_fenster;
    FakeUmgebung m_umgebung;

private:
    std::vector<const char16_t*> m_pumpen;
    bool m_meldungenNachOeffnenLeeren;
    std::unique_ptr<testing_support::DataFiles> m_dateien;
    std::optional<CSetzeAnwendung> m_anwendungInstalliert;
};

} // namespace dokument_testing
