// SPDX-License-Identifier: GPL-3.0-or-later
// Binding the three plug-ins: the version check from the file, the entry
// points by ordinal, the initialisation call, and what each refusal shows.
#include "platform/os/resource_library.h"
#include "platform/os/testing/groups.h"
#include "platform/os/testing/plugin_copy.h"
#include "pluginhost/tests/pluginhost_testing.h"
#include "shared/store/GlobApp.h"
#include "shared/store/IGlobal.h"

#include <gmock/gmock.h>

#include <iostream>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <functional>

namespace Bindung_test {

using namespace pluginhost_testing;
using testing::HasSubstr;
using testing_support::messages;

namespace {

// One wrapper as the binding tests see it.
struct Wrapper
{
    const char* name;
    const char* datei;
    std::function<void(const fs::path&)> init;
    std::function<bool()> geladen;
    std::function<CKVXString()> version;
    unsigned long initCode;
    unsigned int schnittstellenFehler;
    // The earth-air wrapper shows text 3272 itself; the others as the
    // context of the generic error.
    bool versionsTextSelbst;
};

const Wrapper kWrapper[] = {
    {"solar", "muldrexsolar.so", [](const fs::path& o) { ISolar::Init(o); },
     [] { return ISolar::IstVerfuegbar(); }, [] { return ISolar::GetVersion(); }, 11, 3483, false},
    {"pv", "muldrexpv.so", [](const fs::path& o) { IPv::Init(o); }, [] { return IPv::IstVerfuegbar(); },
     [] { return IPv::GetVersion(); }, 1396, 6508, false},
    {"erdluft", "muldrexerdluft.so", [](const fs::path& o) { IErdluft::Init(o); },
     [] { return IErdluft::IstGeladen(); }, [] { return IErdluft::GetVersion(); }, 2, 3478, true},
};

class Bindung : public WrapperTest
{
protected:
    Bindung() { AlleEntbinden(); }
};

std::string Utf8(const CKVXString& s)
{
    return platform::toUtf8(s.m_str);
}

// Whether the system still holds the library mapped (RTLD_NOLOAD maps nothing).
bool IstGeladen(const fs::path& datei)
{
    void* handle = dlopen(datei.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        return false;
    dlclose(handle);
    return true;
}

// A copy of the wrapper's "gut" fake in a folder of its own (0755, the file
// 0755) below temp, with the file version given.
fs::path FakeKopie(const fs::path& temp, const Wrapper& w, const std::string& ordnerName,
                   const std::array<std::uint16_t, 4>& version = {3, 0, 0, 0})
{
    const fs::path ordner = temp / ordnerName;
    fs::create_directories(ordner);
    fs::permissions(ordner, fs::perms(0755));
    testing_support::copyWithFileVersion(FakeOrdner("gut") / w.datei, ordner / w.datei, version);
    return ordner;
}

TEST_F(Bindung, TheVersionIsComparedPartByPartAndShownAsStored)
{
    struct Fall
    {
        const char* name;
        std::array<std::uint16_t, 4> version;
        bool geladen;
        const char* gezeigt;
    };
    const Fall faelle[] = {
        {"2.10.0.0 (adds up to 30000)", {2, 10, 0, 0}, false, "?"},
        {"1.20.0.0 (adds up to 30000)", {1, 20, 0, 0}, false, "?"},
        {"0.0.3000.0 (adds up to 30000)", {0, 0, 3000, 0}, false, "?"},
        {"2.99.99.99", {2, 99, 99, 99}, false, "?"},
        {"3.0.0.0", {3, 0, 0, 0}, true, "3.0.0.0"},
        {"3.0.0.1", {3, 0, 0, 1}, true, "3.0.0.1"},
        {"3.1.0.0", {3, 1, 0, 0}, true, "3.1.0.0"},
        {"3.0.10.0 (no spill into minor)", {3, 0, 10, 0}, true, "3.0.10.0"},
        {"65535.5.88.5", {65535, 5, 88, 5}, true, "65535.5.88.5"},
    };
    testing_support::TempDir temp;
    int n = 0;
    for (const Wrapper& w : kWrapper) {
        for (const Fall& fall : faelle) {
            SCOPED_TRACE(std::string(w.name) + ": " + fall.name);
            messages().reset();
            if (!fall.geladen)
                messages().answer(platform::msg::AnswerOk);
            w.init(FakeKopie(temp.path(), w, "v" + std::to_string(++n), fall.version));
            EXPECT_EQ(w.geladen(), fall.geladen);
            EXPECT_EQ(Utf8(w.version()), fall.gezeigt);
            if (fall.geladen) {
                EXPECT_EQ(Meldungen(), 0u);
            } else {
                ASSERT_EQ(Meldungen(), 1u);
                EXPECT_THAT(Text(0), HasSubstr("Wersja 3.0.0.0 lub"));
                EXPECT_THAT(Text(0), HasSubstr(w.datei));
            }
        }
    }
}

TEST_F(Bindung, APluginThatOtherUsersCanChangeIsRefusedNamingTheFileAndTheReason)
{
    struct Fall
    {
        const char* name;
        bool ordner; // the folder's mode, else the file's
        mode_t modus;
        const char* grund;
    };
    const Fall faelle[] = {
        {"folder writable by everyone", true, 0777,
         "Folder modułu mogą zmieniać inni użytkownicy; odbierz im prawo zapisu do folderu."},
        {"folder writable by a shared group", true, 0775,
         "Folder modułu mogą zmieniać inni użytkownicy; odbierz im prawo zapisu do folderu."},
        {"file writable by everyone", false, 0666,
         "Plik modułu mogą zmieniać inni użytkownicy; odbierz im prawo zapisu do pliku."},
        {"file writable by others", false, 0646,
         "Plik modułu mogą zmieniać inni użytkownicy; odbierz im prawo zapisu do pliku."},
        {"file writable by a shared group", false, 0664,
         "Plik modułu mogą zmieniać inni użytkownicy; odbierz im prawo zapisu do pliku."},
    };
    const auto gemeinsam = testing_support::sharedGroup();
    testing_support::TempDir temp;
    int n = 0;
    for (const Wrapper& w : kWrapper) {
        for (const Fall& fall : faelle) {
            SCOPED_TRACE(std::string(w.name) + ": " + fall.name);
            const fs::path ordner = FakeKopie(temp.path(), w, "p" + std::to_string(++n));
            const fs::path datei = ordner / w.datei;
            const fs::path ziel = fall.ordner ? ordner : datei;
            // Group rights matter only for a group other than the user's own.
            if ((fall.modus & S_IWGRP) != 0 && (fall.modus & S_IWOTH) == 0) {
                if (!gemeinsam) {
                    std::cout << "not run, the running user has no shared group: " << fall.name << '\n';
                    continue;
                }
                ASSERT_EQ(::chown(ziel.c_str(), static_cast<uid_t>(-1), *gemeinsam), 0);
            }
            ASSERT_EQ(::chmod(ziel.c_str(), fall.modus), 0);
            messages().reset();
            messages().answer(platform::msg::AnswerOk);
            w.init(ordner);
            EXPECT_FALSE(w.geladen());
            EXPECT_EQ(Utf8(w.version()), "?");
            ASSERT_EQ(Meldungen(), 1u);
            EXPECT_THAT(Text(0),
                        testing::StartsWith("Ze względów bezpieczeństwa moduł nie został załadowany:\r\n" +
                                            datei.string() + "\r\n" + fall.grund));
            EXPECT_FALSE(IstGeladen(datei));
        }
    }
}

TEST_F(Bindung, APluginOfAnotherUserIsRefusedNamingTheFileAndTheReason)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a file or folder that belongs to another user";
    constexpr uid_t kNobody = 65534;
    struct Fall
    {
        const char* name;
        bool ordner;
        const char* grund;
    };
    const Fall faelle[] = {
        {"file of another user", false, "Plik modułu należy do innego użytkownika."},
        {"folder of another user", true, "Folder modułu należy do innego użytkownika."},
    };
    testing_support::TempDir temp;
    int n = 0;
    for (const Wrapper& w : kWrapper) {
        for (const Fall& fall : faelle) {
            SCOPED_TRACE(std::string(w.name) + ": " + fall.name);
            const fs::path ordner = FakeKopie(temp.path(), w, "u" + std::to_string(++n));
            const fs::path datei = ordner / w.datei;
            ASSERT_EQ(::chown((fall.ordner ? ordner : datei).c_str(), kNobody, static_cast<gid_t>(-1)), 0);
            messages().reset();
            messages().answer(platform::msg::AnswerOk);
            w.init(ordner);
            EXPECT_FALSE(w.geladen());
            ASSERT_EQ(Meldungen(), 1u);
            EXPECT_THAT(Text(0),
                        testing::StartsWith("Ze względów bezpieczeństwa moduł nie został załadowany:\r\n" +
                                            datei.string() + "\r\n" + fall.grund));
        }
    }
}

TEST_F(Bindung, AcceptedFilesAreBoundAndShowTheirVersion)
{
    struct Fall
    {
        const char* name;
        const char* art;
        const char* version;
    };
    const Fall faelle[] = {{"version 3.0.0.0 (30000)", "gut", "3.0.0.0"},
                           {"version 3.0.0.1 (30001)", "neu", "3.0.0.1"}};
    for (const Wrapper& w : kWrapper) {
        for (const Fall& fall : faelle) {
            SCOPED_TRACE(std::string(w.name) + ": " + fall.name);
            FakeSteuerung fake(fall.art, w.datei);
            w.init(FakeOrdner(fall.art));
            EXPECT_TRUE(w.geladen());
            EXPECT_EQ(Utf8(w.version()), fall.version);
            EXPECT_EQ(fake.Aufrufe(w.initCode), 1);
            EXPECT_EQ(Meldungen(), 0u);
        }
    }
}

TEST_F(Bindung, TheInitCallCarriesTheLanguageLibrarysNumberNotAPointer)
{
    const std::uint32_t nummer = platform::currentResourceLibraryHandle();
    ASSERT_NE(nummer, 0u);
    // The number names the library to the plug-in, which resolves it.
    EXPECT_EQ(platform::resourceLibraryFromHandle(nummer), platform::currentResourceLibrary());
    for (const Wrapper& w : kWrapper) {
        SCOPED_TRACE(w.name);
        FakeSteuerung fake("gut", w.datei);
        w.init(FakeOrdner("gut"));
        EXPECT_EQ(fake.Eingabe(w.initCode), F(platform::fromUtf8(std::to_string(nummer))));
    }
}

TEST_F(Bindung, AMissingFileLeavesTheFeatureAbsentWithoutAMessage)
{
    for (const Wrapper& w : kWrapper) {
        SCOPED_TRACE(w.name);
        w.init(m_leer.path());
        EXPECT_FALSE(w.geladen());
        EXPECT_EQ(Utf8(w.version()), "?");
    }
    EXPECT_EQ(Meldungen(), 0u);
}

TEST_F(Bindung, AFileBelowVersion3IsRefusedNamingTheVersionAndTheFile)
{
    for (const Wrapper& w : kWrapper) {
        SCOPED_TRACE(w.name);
        messages().reset();
        messages().answer(platform::msg::AnswerOk);
        w.init(FakeOrdner("alt"));
        EXPECT_FALSE(w.geladen());
        EXPECT_EQ(Utf8(w.version()), "?");
        ASSERT_EQ(Meldungen(), 1u);
        // "Wersja 3.0.0.0 lub wyższy z pliku <file> jest konieczny!"
        EXPECT_THAT(Text(0), HasSubstr("Wersja 3.0.0.0 lub"));
        EXPECT_THAT(Text(0), HasSubstr(w.datei));
        if (w.versionsTextSelbst)
            EXPECT_THAT(Text(0), testing::StartsWith("Wersja"));
        else
            EXPECT_THAT(Text(0), testing::StartsWith("Wystąpił nieoczekiwany błąd programu."));
    }
}

TEST_F(Bindung, AFileWithoutVersionBlockIsRefusedWithText3308)
{
    for (const Wrapper& w : kWrapper) {
        SCOPED_TRACE(w.name);
        messages().reset();
        messages().answer(platform::msg::AnswerOk);
        w.init(FakeOrdner("ohneversion"));
        EXPECT_FALSE(w.geladen());
        EXPECT_EQ(Utf8(w.version()), "?");
        ASSERT_EQ(Meldungen(), 1u);
        EXPECT_EQ(messages().records()[0].textId, 3308u);
        EXPECT_THAT(Text(0), HasSubstr(w.datei));
    }
}

TEST_F(Bindung, AMissingEntryPointGivesTheGenericErrorAndKeepsTheFilesVersion)
{
    for (const char* art : {"ohneordinal", "ohnetabelle"}) {
        for (const Wrapper& w : kWrapper) {
            SCOPED_TRACE(std::string(w.name) + ": " + art);
            messages().reset();
            messages().answer(platform::msg::AnswerOk);
            w.init(FakeOrdner(art));
            EXPECT_FALSE(w.geladen());
            EXPECT_EQ(Utf8(w.version()), "3.0.0.0");
            ASSERT_EQ(Meldungen(), 1u);
            EXPECT_EQ(messages().records()[0].textId, 0u);
            EXPECT_EQ(Text(0), "Wystąpił nieoczekiwany błąd programu.");
        }
    }
    // A library that was mapped before its entry point was found missing
    // stays loaded: its code may have run.
    for (const Wrapper& w : kWrapper)
        EXPECT_TRUE(IstGeladen(FakeOrdner("ohneordinal") / w.datei)) << w.name;
}

TEST_F(Bindung, ARefusedInitCallLeavesThePluginUnboundWithItsVersion)
{
    for (const Wrapper& w : kWrapper) {
        SCOPED_TRACE(w.name);
        messages().reset();
        FakeSteuerung fake("gut", w.datei);
        fake.Antwort(w.initCode, 0, u"nie");
        messages().answer(platform::msg::AnswerOk);
        w.init(FakeOrdner("gut"));
        EXPECT_FALSE(w.geladen());
        EXPECT_EQ(Utf8(w.version()), "3.0.0.0");
        ASSERT_EQ(Meldungen(), 1u);
        EXPECT_EQ(messages().records()[0].textId, w.schnittstellenFehler);
        // Without the plug-in's words: the plug-in has shown its own box.
        EXPECT_THAT(Text(0), testing::Not(HasSubstr("nie")));
    }
}

TEST_F(Bindung, ThePvStandardPlantIsNamedOnlyWhileThePluginIsBound)
{
    EXPECT_EQ(Utf8(IPv::GetBiboAnlagenName()), "?");
    IPv::Init(FakeOrdner("gut"));
    EXPECT_EQ(Utf8(IPv::GetBiboAnlagenName()), "Monokrystaliczny_(bib)");
    IPv::Init(m_leer.path());
    EXPECT_EQ(Utf8(IPv::GetBiboAnlagenName()), "?");
}

TEST_F(Bindung, SolarAndPvStayAbsentWithoutAMessageWhenTheirModuleIsNotAllowed)
{
    // The shared library started as a program without the solar and PV modules.
    CKVXglobApp::get().reset();
    ASSERT_EQ(IGlobal::InitInterface(0, nullptr, 0, 0, 1, 0, 0, 0), 1);
    FakeSteuerung solarFake("gut", "muldrexsolar.so");
    FakeSteuerung pvFake("gut", "muldrexpv.so");
    ISolar::Init(FakeOrdner("gut"));
    IPv::Init(FakeOrdner("gut"));
    EXPECT_FALSE(ISolar::IstVerfuegbar());
    EXPECT_FALSE(IPv::IstVerfuegbar());
    EXPECT_EQ(Utf8(ISolar::GetVersion()), "?");
    EXPECT_EQ(solarFake.Aufrufe(11), 0);
    EXPECT_EQ(pvFake.Aufrufe(1396), 0);
    EXPECT_EQ(Meldungen(), 0u);
    // Earth-air has no module flag.
    IErdluft::Init(FakeOrdner("gut"));
    EXPECT_TRUE(IErdluft::IstGeladen());
}

} // namespace
} // namespace Bindung_test
