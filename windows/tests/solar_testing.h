// SPDX-License-Identifier: GPL-3.0-or-later
// The solar editors' tests: a solar plug-in in memory that records every call
// that stores, and a user database and library on disk with collectors.
#pragma once

#include "core/GlobaleTexte.h"
#include "core/KernHooks.h"
#include "core/testing/KernFakes.h"
#include "document/ISolarStammdaten.h"
#include "model/KVXdatenProvider2.h"
#include "platform/os/testing/scripted_messages.h"
#include "shared/store/testing/data_files.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace solar_testing {

using testing_support::messages;

// A month of gains as the plug-in holds it: temperature and gain.
using Monat = std::optional<std::pair<float, float>>;
using Monate = std::array<Monat, 12>;

// Stands in for the solar plug-in: values are kept in memory by name and data id, each storing
// call is logged in the public vectors, and dateiGeschrieben counts the calls that would have
// written a file.
class FakeSolar : public ISolarStammdaten
{
public:
    bool IstVerfuegbar() const override { return verfuegbar; }
    CKVXwert Get(const CKVXString& name, TOrbentaDatenID id) override
    {
        const auto it = werte.find({name.m_str, id});
        // An unknown name and id pair yields an empty value rather than failing.
        return it == werte.end() ? CKVXwert(dtEmpty) : it->second;
    }
    void Set(const CKVXString& name, TOrbentaDatenID id, const CKVXVariant& wert, bool schreiben) override
    {
        CKVXwert w(dtEmpty);
        w = wert;
        // A second Set for the same name and id replaces the value, while gesetzt keeps every
        // call, repeats included.
        werte.insert_or_assign(std::pair{name.m_str, id}, w);
        gesetzt.push_back(id);
        // Only Set calls with schreiben count as a file write; SaveDaten and the two setters of
        // gains and yields always count one.
        if (schreiben)
            ++dateiGeschrieben;
    }
    void SaveDaten(const CKVXString& name) override
    {
        gespeichert.push_back(name.m_str);
        ++dateiGeschrieben;
    }
    void InitKollektor(const CKVXString& name) override { initialisiert.push_back(name.m_str); }
    void GetSolareGewinne(const CKVXString& anlage, std::uint16_t art, CSolareGewinne& g) override
    {
        // Using operator[] creates an all-empty year for an unknown plant and kind, so every month
        // of g is then deleted.
        const Monate& m = gewinne[{anlage.m_str, art}];
        for (std::uint16_t i = 0; i < 12; ++i) {
            // Months without an entry are deleted in g, so gains already in the caller's object do
            // not survive the read.
            if (m[i])
                g.SetGewinn(i, m[i]->first, m[i]->second, 0);
            else
                g.DeleteGewinn(i);
        }
    }
    void SetSolareGewinne(const CKVXString& anlage, std::uint16_t art, const CSolareGewinne& g) override
    {
        Monate& m = gewinne[{anlage.m_str, art}];
        // A month with no temperature entered is stored as empty, dropping its gain value too.
        for (std::uint16_t i = 0; i < 12; ++i)
            m[i] = g.IstTempEingetragen(i) ? Monat{{g.GetGewinnTemp(i), g.GetGewinnWert(i)}} : std::nullopt;
        gewinneGesetzt.push_back(art);
        ++dateiGeschrieben;
    }
    void GetKollektorErtraege(const CKVXString& kollektor, std::vector<TKollektorErtrag>& z) override
    {
        // An unknown collector gives an empty list and adds that key to zeilen.
        z = zeilen[kollektor.m_str];
    }
    void SetKollektorErtraege(const CKVXString& kollektor, const CKVXStringArray& texte) override
    {
        // The stored texts land in zeilenTexte, apart from zeilen, so a later GetKollektorErtraege
        // does not see them.
        std::vector<std::u16string>& t = zeilenTexte[kollektor.m_str];
        t = texte.items();
        ++dateiGeschrieben;
    }

    bool verfuegbar = true;
    std::map<std::pair<std::u16string, TOrbentaDatenID>, CKVXwert> werte;
    std::map<std::pair<std::u16string, std::uint16_t>, Monate> gewinne;
    std::map<std::u16string, std::vector<TKollektorErtrag>> zeilen;
    std::map<std::u16string, std::vector<std::u16string>> zeilenTexte;
    std::vector<TOrbentaDatenID> gesetzt;
    std::vector<std::u16string> gespeichert;
    std::vector<std::u16string> initialisiert;
    std::vector<std::uint16_t> gewinneGesetzt;
    int dateiGeschrieben = 0;
};

// The library file's text: one collector under its section.
inline const std::u16string kBibliothek = u"[BiboInfo]\n"
                                          u"Version=1.00\n"
                                          u"[SolarKollektoren]\n"
                                          u"Kollektor1=Płaski standard_(bib)\n";

// The user database's text: two collectors.
inline const std::u16string kBenutzer = u"[SolarKollektoren]\n"
                                        u"Kollektor1=Rurowy własny\n"
                                        u"Kollektor2=Awangarda\n";

class SolarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fake application is installed before any data is set up.
        m_installiert.emplace(&m_anwendung);
        frischeDaten();
    }
    // The plug-in's fake and the data files as at the start, and no message
    // yet.
    void frischeDaten()
    {
        // Replacing the fake clears every value and log from earlier in the test.
        m_solar = FakeSolar();
        CKVXdatenProvider2::remove();
        // Resetting first ensures the old files are destroyed before make_unique builds the new
        // ones, so the two never exist at once.
        m_files.reset();
        m_files = std::make_unique<testing_support::DataFiles>(kBenutzer, kBibliothek);
        InitGlobaleTexte();
        messages().reset();
    }
    void TearDown() override
    {
        CKVXdatenProvider2::remove();
        m_files.reset();
        // Teardown undoes SetUp in reverse order, removing the application last.
        m_installiert.reset();
    }

    testing_support::FakeAnwendung m_anwendung;
    std::optional<CSetzeAnwendung> m_installiert;
    std::unique_ptr<testing_support::DataFiles> m_files;
    FakeSolar m_solar;
};

} // namespace solar_testing
