// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/files.h"
#include "platform/os/paths.h"
#include "platform/os/resource_library.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/GlobApp.h"
#include "shared/store/GlobalFunktionen.h"
#include "shared/store/IGlobal.h"
#include "shared/values/ResManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace provider_test {

using Record = testing_support::ScriptedMessageService::Record;

inline CKVXString S(std::u16string_view text)
{
    return CKVXString(text);
}

inline std::u16string u16(std::string_view utf8)
{
    return platform::fromUtf8(utf8);
}

// A record that asks for a fixed set of value identifiers and keeps the list
// it is given.
class TestConsumer : public IDatenConsumer
{
public:
    explicit TestConsumer(std::vector<std::uint16_t> ids) : m_ids(std::move(ids)) {}

    void getDatenIDs(std::vector<std::uint16_t>& ids) override { ids = m_ids; }
    void init(const CKVXwerteListe& liste) override
    {
        ++inits;
        if (!liste.getName().m_str.empty())
            m_WerteListe = liste;
    }

    CKVXwerteListe& liste() { return m_WerteListe; }
    CKVXwert& wert(std::uint16_t id) { return m_WerteListe.get(static_cast<TOrbentaDatenID>(id)); }

    int inits = 0;

private:
    std::vector<std::uint16_t> m_ids;
};

// A library initialised with the shipped language library (its texts are
// needed: the library marker "(bib)" and the names of computed places come
// from the text table), a user database and a library file in a fresh folder,
// and the data provider torn down after each test.
class ProviderTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_resources = platform::ResourceLibrary::open(platform::programFolder() / "muldrexrespol.so");
    }
    static void TearDownTestSuite() { s_resources.reset(); }

    void SetUp() override
    {
        ASSERT_NE(s_resources, nullptr) << "muldrexrespol.so is missing from " << platform::programFolder();
        platform::setCurrentResourceLibrary(s_resources.get());
        CResManager::setLang(2319);
        CKVXglobApp::get().reset();
        ASSERT_EQ(InitGlobalModul(s_resources.get(), nullptr, 0, 1, 0, 1, 0, 0, 1), 1);
    }

    void TearDown() override
    {
        CKVXdatenProvider::remove();
        CKVXglobApp::get().reset();
        CResManager::freeRes();
        platform::setCurrentResourceLibrary(nullptr);
    }

    // Writes the two data files (UTF-16LE with byte-order mark, LF line ends)
    // and names them; an empty user database text leaves its file absent.
    void oeffne(std::u16string_view dat, std::u16string_view bib)
    {
        if (!dat.empty())
            m_dir.write("muldrexpol.dat", platform::toUtf16le(dat, true));
        m_dir.write("muldrexpol.bib", platform::toUtf16le(bib, true));
        IGlobal::SetDatenDatei(S(datPfad().u16string()));
        IGlobal::SetBiboDatei(S(bibPfad().u16string()), 0);
    }

    std::filesystem::path datPfad() const { return m_dir.path() / "muldrexpol.dat"; }
    std::filesystem::path bibPfad() const { return m_dir.path() / "muldrexpol.bib"; }

    std::string datBytes() const
    {
        return platform::readWholeFile(datPfad()).value_or(std::string("<missing>"));
    }
    // The user database file as text, without its byte-order mark.
    std::u16string datText() const
    {
        const std::string bytes = datBytes();
        const auto* data = reinterpret_cast<const std::byte*>(bytes.data());
        std::u16string text = platform::fromUtf16le({data, bytes.size()});
        if (!text.empty() && text.front() == platform::kByteOrderMark)
            text.erase(0, 1);
        return text;
    }

    static std::u16string lies(std::u16string_view section, std::u16string_view key)
    {
        CKVXString out;
        IGlobal::ReadIniString(S(section), S(key), out, S(u"<none>"));
        return out.m_str;
    }

    static CKVXdatenProvider& provider() { return CKVXdatenProvider::get(); }
    static testing_support::ScriptedMessageService& messages() { return testing_support::messages(); }

    // Runs a call that must end with the user exception after showing exactly
    // these messages, in this order; returns what it showed.
    static std::vector<Record> erwarteFehler(std::initializer_list<unsigned int> textIds,
                                             const std::function<void()>& call)
    {
        auto& m = messages();
        const std::size_t before = m.records().size();
        m.answer(1, static_cast<int>(textIds.size()));
        bool threw = false;
        try {
            call();
        } catch (const platform::UserException&) {
            threw = true;
        }
        EXPECT_TRUE(threw) << "no user exception";
        std::vector<Record> shown(m.records().begin() + static_cast<std::ptrdiff_t>(before),
                                  m.records().end());
        std::vector<unsigned int> ids;
        for (const Record& r : shown)
            ids.push_back(r.textId);
        EXPECT_EQ(ids, std::vector<unsigned int>(textIds));
        return shown;
    }

    testing_support::TempDir m_dir;
    inline static std::unique_ptr<platform::ResourceLibrary> s_resources;
};

} // namespace provider_test
