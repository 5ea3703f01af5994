// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/resource_library.h"
#include "platform/os/testing/scripted_messages.h"
#include "plugins/solar/KVXdatenProvider3.h"
#include "plugins/solar/KVXsolarApp.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/store/testing/data_files.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace solar_test {

using testing_support::messages;

inline CKVXString S(std::u16string_view text)
{
    return CKVXString(text);
}

// A field text: every field followed by the separator.
inline std::u16string felder(std::initializer_list<std::u16string_view> werte)
{
    std::u16string text;
    for (const auto wert : werte) {
        text += wert;
        text += u"§#§";
    }
    return text;
}

// The same field repeated.
inline std::u16string felder(std::u16string_view wert, int anzahl)
{
    std::u16string text;
    for (int i = 0; i < anzahl; ++i) {
        text += wert;
        text += u"§#§";
    }
    return text;
}

// A message box's text: the text of the id, and the context in parentheses.
inline std::u16string box(unsigned int textId, std::u16string_view kontext)
{
    CKVXString text;
    text.LoadStringW(textId);
    if (kontext.empty())
        return text.m_str;
    return text.m_str + u"\n(" + std::u16string(kontext) + u")";
}

// The parameter error of field n.
inline std::u16string parameterBox(long n)
{
    CKVXString text;
    text.Format(4319u, n);
    return text.m_str;
}

// The test collector's name as the shipped texts give it (texts 3614, 3621).
inline constexpr std::u16string_view kTestKollektor = u"Kolektor testowy_(bib)";

// The library: the test collector with rows at 20, 40 and 60 °C.
inline const std::u16string kBibliothek = u"[BiboInfo]\n"
                                          u"Version=1.00\n"
                                          u"[Kolektor testowy_(bib)]\n"
                                          u"DatenKNeigung=45\n"
                                          u"KollErtrag0=20#50#60#90#110#130#140#150#140#110#80#50#40#\n"
                                          u"KollErtrag1=40#30#40#70#90#110#120#130#120#90#60#30#20#\n"
                                          u"KollErtrag2=60#10#20#50#70#90#100#110#100#70#40#10#5#\n"
                                          u"[Bibliotheksanlage_(bib)]\n"
                                          u"KFlaeche=4\n"
                                          u"SolKollBez=Kollektor A\n";

// The rows of "Kollektor A" and its namesakes: 20 °C 100 kWh/m² in every
// month, 40 °C 60, 60 °C 30, with month 5 of the 40 °C row 12.34.
inline const std::u16string kZeilenA = u"KollErtrag0=20#100#100#100#100#100#100#100#100#100#100#100#100#\n"
                                       u"KollErtrag1=40#60#60#60#60#60#12.34#60#60#60#60#60#60#\n"
                                       u"KollErtrag2=60#30#30#30#30#30#30#30#30#30#30#30#30#\n";

// The user database: plant "Anlage1" with hot-water and heating gains and
// collector "Kollektor A"; collectors with the name factor; collectors with
// broken rows.
inline const std::u16string kNutzerDaten = u"[Anlage1]\n"
                                           u"KFlaeche=10\n"
                                           u"KNeigung=45\n"
                                           u"SolKollBez=Kollektor A\n"
                                           u"SolarGewinnW0=40.00#20.00#\n"
                                           u"SolarGewinnW1=40.00#35.50#\n"
                                           u"SolarGewinnW2=45.00#60.25#\n"
                                           u"SolarGewinnH0=30.00#5.00#\n"
                                           u"SolarGewinnH1=30.00#12.75#\n"
                                           u"SolarGewinnH2=35.00#30.00#\n"
                                           u"[Ohne Kollektor]\n"
                                           u"KFlaeche=6\n"
                                           u"SolKollBez=\n"
                                           u"[Kollektor A]\n"
                                           u"KollektorTyp=1\n"
                                           u"DatenKNeigung=40\n" +
                                           kZeilenA +
                                           u"[Kollektor B]\n"
                                           u"KollErtrag0=30#80#80#80#80#80#80#80#80#80#80#80#80#\n"
                                           u"KollErtrag1=50#40#40#40#40#40#40#40#40#40#40#40#40#\n"
                                           u"[Kollektor Warszawa]\n" +
                                           kZeilenA + u"[Kollektor Warszawa Warschau]\n" + kZeilenA +
                                           u"[Kollektor warszawa]\n" + kZeilenA;

// The shared library over the two data files, the solar plug-in's application
// object initialised with the program's language library, and the dispatcher
// called as the host calls it.
class SolarTest : public ::testing::Test
{
protected:
    struct Antwort
    {
        int ergebnis = 0;
        std::u16string out;
    };

    void SetUp() override { oeffne(kNutzerDaten, kBibliothek); }
    void TearDown() override { schliesse(); }

    void oeffne(std::u16string_view nutzerDaten, std::u16string_view bibliothek)
    {
        m_files.emplace(nutzerDaten, bibliothek);
        m_app = std::make_unique<CKVXsolarApp>();
    }
    void schliesse()
    {
        m_app.reset();
        m_files.reset();
    }

    CKVXsolarApp& app() { return *m_app; }
    const testing_support::DataFiles& files() const { return *m_files; }

    Antwort rufe(unsigned long code, std::u16string_view in)
    {
        const platform::AutomationVariant ein = platform::AutomationVariant::ofText(std::u16string(in));
        platform::AutomationVariant aus = platform::AutomationVariant::ofText(u"");
        const int ergebnis = RufeFunktion(m_app.get(), code, &ein, &aus);
        return {ergebnis, aus.text};
    }

    void initialisiere()
    {
        CKVXString handle;
        AddParamULong(platform::currentResourceLibraryHandle(), handle);
        ASSERT_EQ(rufe(11, handle.m_str).ergebnis, 1);
    }

    // The user database as on disk after the store wrote what it holds.
    std::u16string gespeichert()
    {
        CKVXdatenProvider::get().persist();
        return testing_support::textOnDisk(std::filesystem::path(files().userDatabasePath().m_str));
    }

    // A value of the user database as the store holds it now.
    static std::u16string lies(std::u16string_view section, std::u16string_view key)
    {
        CKVXString out;
        IGlobal::ReadIniString(S(section), S(key), out, S(u"<missing>"));
        return out.m_str;
    }

    // The texts of the message boxes shown so far.
    static std::vector<std::u16string> boxen()
    {
        std::vector<std::u16string> texte;
        for (const auto& record : messages().records())
            texte.push_back(record.text);
        return texte;
    }

private:
    std::optional<testing_support::DataFiles> m_files;
    std::unique_ptr<CKVXsolarApp> m_app;
};

} // namespace solar_test
