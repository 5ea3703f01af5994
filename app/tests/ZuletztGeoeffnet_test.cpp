// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ZuletztGeoeffnet.h"

#include "app/KonfigDatei.h"

#include "platform/os/testing/file_bytes.h"
#include "platform/os/testing/file_size_limit.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/text.h"
#include "shared/values/testing/shipped_texts.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ZuletztGeoeffnet_test {

namespace {

std::string utf16(std::u16string_view text)
{
    return platform::toUtf16le(text, true);
}

// Counts the files that took the name of the configuration file in its folder
// (a rename over it), as the system reports them. The names they had are
// watched too: the system folds a report into the one before it when the two
// are alike, and the report of the old name lies between two of the new.
class Umbenennungen
{
public:
    explicit Umbenennungen(const std::filesystem::path& datei) : m_name(datei.filename().string())
    {
        m_fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd < 0 ||
            ::inotify_add_watch(m_fd, datei.parent_path().c_str(), IN_MOVED_FROM | IN_MOVED_TO) < 0)
            throw std::runtime_error("the folder cannot be watched");
    }
    ~Umbenennungen() { ::close(m_fd); }
    Umbenennungen(const Umbenennungen&) = delete;
    Umbenennungen& operator=(const Umbenennungen&) = delete;

    int anzahl()
    {
        alignas(inotify_event) std::array<char, 4096> puffer;
        for (;;) {
            const ssize_t n = ::read(m_fd, puffer.data(), puffer.size());
            if (n <= 0)
                return m_anzahl;
            for (ssize_t i = 0; i < n;) {
                const auto* ereignis = reinterpret_cast<const inotify_event*>(puffer.data() + i);
                if ((ereignis->mask & IN_MOVED_TO) && ereignis->len > 0 && m_name == ereignis->name)
                    ++m_anzahl;
                i += static_cast<ssize_t>(sizeof(inotify_event) + ereignis->len);
            }
        }
    }

private:
    std::string m_name;
    int m_fd = -1;
    int m_anzahl = 0;
};

// The list is stored in one write: a full disk leaves all four entries on disk
// as they were, never the new first entry beside the old rest, and the next
// change once there is room stores the whole new list.
TEST(CZuletztGeoeffnet, TheListIsStoredInOneWriteThatLeavesItAsItWasWhenItFails)
{
    // The new first entry is shorter than the one it pushes down, the
    // second longer than the one it replaces: a write of the first entry alone
    // fits where the old file was, the whole new list does not.
    const std::string alt =
        utf16(u"[recent file list]\r\nFile1=Aaaaaaa\r\nFile2=B\r\nFile3=C\r\nFile4=D\r\n");
    const std::string neu =
        utf16(u"[recent file list]\r\nFile1=Xxx\r\nFile2=Aaaaaaa\r\nFile3=B\r\nFile4=C\r\n");
    struct Fall
    {
        const char* name;
        bool volleFestplatte;
        std::string aufPlatte;
        int umbenennungen;
    };
    const Fall faelle[] = {
        {"a full disk", true, alt, 0},
        {"room", false, neu, 1},
    };
    const testing_support::ShippedTexts texte;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        testing_support::messages().reset();
        testing_support::messages().answerAllWithDefault();
        testing_support::TempDir dir;
        const std::filesystem::path datei = dir.write("muldrex.cfg", alt);
        CKonfigDatei konfig;
        ASSERT_TRUE(konfig.Oeffne(datei));
        CZuletztGeoeffnet liste(&konfig);
        ASSERT_EQ(liste.GetEintraege().size(), 4u);
        Umbenennungen umbenennungen(datei);
        {
            std::optional<testing_support::FileSizeLimit> voll;
            if (fall.volleFestplatte)
                voll.emplace(alt.size());
            liste.Add(CKVXString(u"Xxx"));
        }
        EXPECT_EQ(testing_support::dateiBytes(datei), fall.aufPlatte);
        EXPECT_EQ(umbenennungen.anzahl(), fall.umbenennungen);
        // A failed write is told, once.
        EXPECT_EQ(testing_support::messages().records().size(), fall.volleFestplatte ? 1u : 0u);

        // The project opened again, now with room.
        liste.Add(CKVXString(u"Xxx"));
        EXPECT_EQ(testing_support::dateiBytes(datei), neu);
        CKonfigDatei wieder;
        ASSERT_TRUE(wieder.Oeffne(datei));
        const CZuletztGeoeffnet gelesen(&wieder);
        std::vector<std::u16string> namen;
        for (const CKVXString& eintrag : gelesen.GetEintraege())
            namen.push_back(eintrag.m_str);
        EXPECT_EQ(namen, (std::vector<std::u16string>{u"Xxx", u"Aaaaaaa", u"B", u"C"}));
    }
}

} // namespace

} // namespace ZuletztGeoeffnet_test
