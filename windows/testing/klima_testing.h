// SPDX-License-Identifier: GPL-3.0-or-later
// The place dialogs' tests share a user database and a library on disk with
// Polish and German climate places, and the application's options that
// choose the offered countries.
#pragma once

#include "core/GlobaleTexte.h"
#include "core/KernHooks.h"
#include "core/testing/KernFakes.h"
#include "model/KVXdatenProvider2.h"
#include "platform/os/testing/scripted_messages.h"
#include "shared/store/IniFile.h"
#include "shared/store/testing/data_files.h"

#include <gtest/gtest.h>

#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace klima_testing {

using testing_support::messages;

inline const std::u16string kBibliothek =
    u"[BiboInfo]\n"
    u"Version=1.00\n"
    u"[Laender]\n"
    u"Land1=22#Polska#PL\n"
    u"Land2=1#Niemcy#D\n"
    u"[Klimaorte]\n"
    u"Ort1=31 Kraków (PL)_(bib)\n"
    u"[Klimadaten]\n"
    u"31 Kraków (PL)_(bib)=-3.0#-2.0#2.0#8.0#13.0#16.0#18.0#17.0#13.0#8.0#3.0#-1.0#\n"
    u"31 Kraków (PL)_(bib)nat=-20.0\n"
    u"31 Kraków (PL)_(bib)anz=1\n";

// "30-001 Nowa Huta (PL)" names weather, ground and sunshine places that no
// list holds; "80 Gdańsk (PL)" names none.
inline const std::u16string kBenutzer =
    u"[Klimaorte]\n"
    u"Ort1=30-001 Nowa Huta (PL)\n"
    u"Ort2=32xxx Wieliczka (PL)\n"
    u"Ort3=80 Gdańsk (PL)\n"
    u"Ort4=12345 Berlin (D)\n"
    u"Ort5=Inne miejsce\n"
    u"Ort6=Ostsee (D) Resort\n"
    u"[Klimadaten]\n"
    u"30-001 Nowa Huta (PL)=-2.0#-1.0#3.0#8.0#13.0#16.0#18.0#17.0#13.0#8.0#3.0#0.0#\n"
    u"30-001 Nowa Huta (PL)nat=-18.0\n"
    u"30-001 Nowa Huta (PL)wlf=2.5\n"
    u"30-001 Nowa Huta (PL)snk=0.5\n"
    u"30-001 Nowa Huta (PL)wort=Pogoda własna\n"
    u"30-001 Nowa Huta (PL)bort=Grunt własny\n"
    u"30-001 Nowa Huta (PL)sort=Słońce własne\n"
    u"30-001 Nowa Huta (PL)anz=1\n"
    u"32xxx Wieliczka (PL)=-2.5#-1.5#3.0#8.0#13.0#16.0#18.0#17.0#13.0#8.0#3.0#0.0#\n"
    u"32xxx Wieliczka (PL)nat=-19.0\n"
    u"32xxx Wieliczka (PL)anz=1\n"
    u"80 Gdańsk (PL)=-1.0#-1.0#2.0#6.0#11.0#15.0#17.0#17.0#14.0#9.0#4.0#1.0#\n"
    u"80 Gdańsk (PL)nat=-16.0\n"
    u"80 Gdańsk (PL)anz=1\n"
    u"12345 Berlin (D)=0.0#1.0#4.0#9.0#14.0#17.0#19.0#18.0#15.0#10.0#5.0#1.0#\n"
    u"12345 Berlin (D)nat=-14.0\n"
    u"12345 Berlin (D)anz=1\n"
    u"Inne miejsce=1.0#2.0#5.0#9.0#14.0#17.0#19.0#18.0#15.0#10.0#5.0#2.0#\n"
    u"Inne miejscenat=-10.0\n"
    u"Inne miejsceanz=1\n"
    u"Ostsee (D) Resort=0.0#1.0#3.0#7.0#12.0#15.0#17.0#17.0#14.0#10.0#5.0#2.0#\n"
    u"Ostsee (D) Resortnat=-10.0\n"
    u"Ostsee (D) Resortanz=1\n";

// Places whose names start with Polish letters, for the lists' order.
inline const std::u16string kBenutzerPolnisch = u"[Klimaorte]\n"
                                                u"Ort1=Zielona Góra 65xxx (PL)\n"
                                                u"Ort2=Łódź 90xxx (PL)\n"
                                                u"Ort3=Żory 44xxx (PL)\n"
                                                u"Ort4=Lublin 20xxx (PL)\n"
                                                u"Ort5=Świdnica 58xxx (PL)\n"
                                                u"Ort6=Szczecin 70xxx (PL)\n"
                                                u"[Klimadaten]\n"
                                                u"Zielona Góra 65xxx (PL)anz=1\n"
                                                u"Łódź 90xxx (PL)anz=1\n"
                                                u"Żory 44xxx (PL)anz=1\n"
                                                u"Lublin 20xxx (PL)anz=1\n"
                                                u"Świdnica 58xxx (PL)anz=1\n"
                                                u"Szczecin 70xxx (PL)anz=1\n";

// Their order as a Polish reader looks them up, the library's place first,
// as the lists show them: "31 Kraków (PL)_(bib)" with a blank for its joint.
inline const std::vector<std::u16string> kPolnischSortiert = {
    u"31 Kraków (PL) (bib)", u"Lublin 20xxx (PL)",       u"Łódź 90xxx (PL)", u"Szczecin 70xxx (PL)",
    u"Świdnica 58xxx (PL)",  u"Zielona Góra 65xxx (PL)", u"Żory 44xxx (PL)"};

// Counts the writes of the data file while it lives: one user action, one write.
class Schreibvorgaenge : public DataFileWriteWatcher
{
public:
    Schreibvorgaenge() : m_watch(this) {}
    void onWrite(const std::filesystem::path&, Stage stage) override
    {
        if (stage == Stage::written)
            ++anzahl;
    }
    int anzahl = 0;

private:
    ScopedDataFileWriteWatcher m_watch;
};

class KlimaTest : public ::testing::Test
{
protected:
    KlimaTest() = default;
    // The editors of other kinds of places start from their own user
    // database and library.
    KlimaTest(std::u16string benutzer, std::u16string bibliothek)
        : m_benutzer(std::move(benutzer)), m_bibliothek(std::move(bibliothek))
    {}

    void SetUp() override
    {
        m_anwendung.optionen.AddLongOption(1339, CKVXString(u"DefKLand"), 22, 1);
        m_anwendung.optionen.AddStringOption(1340, CKVXString(u"KLandAnz"), CKVXString(u"(PL)(D)"), 1);
        m_anwendung.listenFuehren = true;
        m_installiert.emplace(&m_anwendung);
        frischeDaten();
    }
    // The data files as at the start, and no message yet.
    void frischeDaten() { frischeDaten(m_benutzer); }
    // The same with another user database.
    void frischeDaten(const std::u16string& benutzer)
    {
        CKVXdatenProvider2::remove();
        m_files.reset();
        m_files = std::make_unique<testing_support::DataFiles>(benutzer, m_bibliothek);
        InitGlobaleTexte();
        messages().reset();
    }
    void TearDown() override
    {
        CKVXdatenProvider2::remove();
        m_files.reset();
        m_installiert.reset();
    }
    std::u16string naDysku(std::u16string_view section, std::u16string_view key) const
    {
        return m_files->readFromDisk(section, key);
    }
    // A number as stored on disk; NaN when the key is missing.
    float zahlAufDisk(std::u16string_view section, std::u16string_view key) const
    {
        const std::u16string text = naDysku(section, key);
        try {
            return std::stof(std::string(text.begin(), text.end()));
        } catch (const std::exception&) {
            return std::numeric_limits<float>::quiet_NaN();
        }
    }

    std::u16string m_benutzer = kBenutzer;
    std::u16string m_bibliothek = kBibliothek;
    testing_support::FakeAnwendung m_anwendung;
    std::optional<CSetzeAnwendung> m_installiert;
    std::unique_ptr<testing_support::DataFiles> m_files;
};

} // namespace klima_testing
