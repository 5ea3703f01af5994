// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/plugin_library.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "pluginhost/IErdluft.h"
#include "pluginhost/IPv.h"
#include "pluginhost/ISolar.h"
#include "pluginhost/tests/fake/FakePlugin.h"
#include "plugins/common/FeldText.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/testing/data_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pluginhost_testing {

namespace fs = std::filesystem;

// The folder of one kind of fake plug-ins (see tests/CMakeLists.txt).
inline fs::path FakeOrdner(const char* art)
{
    return fs::path(MULDREX_FAKE_PLUGIN_DIR) / art;
}

// The control of one fake plug-in file: loads the file itself (the system
// hands out the copy that a wrapper loaded, or the wrapper later gets this
// one), forgets what the fake was told and sent before, and tells it answers.
class FakeSteuerung
{
public:
    FakeSteuerung(const char* art, const char* datei)
    {
        if (!m_bibliothek.load(FakeOrdner(art) / datei, FakeOrdner(art), kPluginMindestVersion))
            throw std::runtime_error("fake plug-in not loaded: " + m_bibliothek.reason());
        m_antwort = Punkt<FakeAntwortSetzen>(kFakeAntwortOrdinal);
        m_eingabe = Punkt<FakeEingabeLesen>(kFakeEingabeOrdinal);
        m_setzer = Punkt<FakeSetzerErgebnis>(kFakeSetzerOrdinal);
        m_gesetzt = Punkt<FakeGesetztLesen>(kFakeGesetztOrdinal);
        Punkt<FakeZuruecksetzen>(kFakeZuruecksetzenOrdinal)();
    }

    void Antwort(unsigned long code, int ergebnis, const std::u16string& out)
    {
        m_antwort(code, ergebnis, out.c_str());
    }
    int Aufrufe(unsigned long code) const
    {
        std::u16string in;
        return m_eingabe(code, &in);
    }
    std::u16string Eingabe(unsigned long code) const
    {
        std::u16string in;
        m_eingabe(code, &in);
        return in;
    }
    void SetzerErgebnis(int ergebnis) { m_setzer(ergebnis); }
    struct Gesetzt
    {
        int anzahl = 0;
        std::u16string in;
        unsigned int id = 0;
        std::u16string wert;
        int flag = 0;
    };
    Gesetzt LetztesSetzen() const
    {
        Gesetzt g;
        g.anzahl = m_gesetzt(&g.in, &g.id, &g.wert, &g.flag);
        return g;
    }

private:
    template <typename F> F Punkt(unsigned int ordinal)
    {
        MuldrexEntryPoint punkt = m_bibliothek.entryPoint(ordinal);
        if (!punkt)
            throw std::runtime_error("fake plug-in without its control entry");
        return reinterpret_cast<F>(punkt);
    }

    platform::PluginLibrary m_bibliothek;
    FakeAntwortSetzen m_antwort = nullptr;
    FakeEingabeLesen m_eingabe = nullptr;
    FakeSetzerErgebnis m_setzer = nullptr;
    FakeGesetztLesen m_gesetzt = nullptr;
};

// Fills the data provider's cached value list of a record with the ids, as a
// plug-in's record does when the program initialises it.
class CWerteLader : public IDatenConsumer
{
public:
    explicit CWerteLader(std::vector<std::uint16_t> ids) : m_ids(std::move(ids)) {}
    void getDatenIDs(std::vector<std::uint16_t>& ids) override { ids = m_ids; }
    void init(const CKVXwerteListe& liste) override { m_WerteListe = liste; }

private:
    std::vector<std::uint16_t> m_ids;
};

inline void LadeWerte(const CKVXString& name, std::vector<std::uint16_t> ids)
{
    CWerteLader lader(std::move(ids));
    CKVXdatenProvider::get().fill(lader, name);
}

// The user database of the wrapper tests: a solar plant with its collector
// and a PV plant.
inline constexpr const char16_t* kDatenbank = u"[Anlage]\n"
                                              u"KFlaeche=12.5\n"
                                              u"SolTauschVerlust=5\n"
                                              u"SolTauschVerlustH=6\n"
                                              u"SolTauschVerlustE=17\n"
                                              u"SolKollBez=Kollektor A\n"
                                              u"[Kollektor A]\n"
                                              u"DatenKNeigung=30\n"
                                              u"[PV]\n"
                                              u"PVLeistung=4.5\n";

// The shared library over the wrapper tests' data files, and the three
// wrappers bound to the fake plug-ins of "gut" (3.0.0.0); each fake forgets
// what it was told before. Afterwards every wrapper is unbound again.
class WrapperTest : public ::testing::Test
{
protected:
    WrapperTest() : m_dateien(kDatenbank, u"")
    {
        ISolar::Init(FakeOrdner("gut"));
        IPv::Init(FakeOrdner("gut"));
        IErdluft::Init(FakeOrdner("gut"));
    }
    ~WrapperTest() override { AlleEntbinden(); }

    void AlleEntbinden()
    {
        ISolar::Init(m_leer.path());
        IPv::Init(m_leer.path());
        IErdluft::Init(m_leer.path());
    }

    // What the scripted message service was shown, as UTF-8 for the checks.
    static std::string Text(std::size_t i)
    {
        return platform::toUtf8(testing_support::messages().records().at(i).text);
    }
    static std::size_t Meldungen() { return testing_support::messages().records().size(); }

    // Expects the call to raise exactly one message, of the text id, and
    // returns its text.
    static std::string Fehler(unsigned int textId, const std::function<void()>& aufruf)
    {
        testing_support::messages().reset();
        testing_support::messages().answer(platform::msg::AnswerOk);
        EXPECT_THROW(aufruf(), platform::UserException);
        EXPECT_EQ(Meldungen(), 1u);
        if (Meldungen() == 0)
            return {};
        EXPECT_EQ(testing_support::messages().records()[0].textId, textId);
        return Text(0);
    }

    testing_support::DataFiles m_dateien;
    testing_support::TempDir m_leer;
    FakeSteuerung solar{"gut", "muldrexsolar.so"};
    FakeSteuerung pv{"gut", "muldrexpv.so"};
    FakeSteuerung erdluft{"gut", "muldrexerdluft.so"};
};

// Separator and a field, for building expected texts.
inline std::u16string F(std::u16string_view feld)
{
    return std::u16string(feld) + u"§#§";
}

} // namespace pluginhost_testing
