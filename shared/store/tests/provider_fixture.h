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
#include "shared/store/testing/data_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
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
    void SetUp() override { m_library.emplace(); }
    void TearDown() override { m_library.reset(); }

    // Writes the two data files (UTF-16LE with byte-order mark, LF line ends)
    // and names them; an empty user database text leaves its file absent.
    void oeffne(std::u16string_view dat, std::u16string_view bib)
    {
        if (!dat.empty())
            m_dir.write("muldrexpol.dat", testing_support::storedText(dat));
        m_dir.write("muldrexpol.bib", testing_support::storedText(bib));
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
    std::u16string datText() const { return testing_support::textOnDisk(datPfad()); }

    // The shipped language library, as the program hands it to the library.
    static const platform::ResourceLibrary* resources() { return &testing_support::shippedLanguageLibrary(); }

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
    std::optional<testing_support::SharedLibrary> m_library;
};

} // namespace provider_test
