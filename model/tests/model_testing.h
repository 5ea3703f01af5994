// SPDX-License-Identifier: GPL-3.0-or-later
// Set-up shared by the models' tests: the fakes of the layers above the models
// (the application, the open project, the plug-ins) from the testing support,
// the shared library over fresh data files, and the checks of the messages a
// call shows.
#pragma once

#include "core/GlobaleTexte.h"
#include "core/KernHooks.h"
#include "core/Optionen.h"
#include "model/KVXdatenProvider2.h"
#include "model/ModellHooks.h"
#include "model/testing/ModellFakes.h"
#include "platform/os/files.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/GlobApp.h"
#include "shared/store/IGlobal.h"
#include "shared/store/SolarGewinne.h"
#include "shared/store/testing/data_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace model_testing {

using testing_support::messages;
using Record = testing_support::ScriptedMessageService::Record;
namespace msg = platform::msg;

inline CKVXString S(std::u16string_view text)
{
    return CKVXString(text);
}

// ------------------------------------------------------------------ fakes

using testing_support::FakeAnwendung;
using testing_support::FakeDatenAenderung;
using testing_support::FakeDokument;
using testing_support::FakeKontext;
using testing_support::FakePlugins;

// The application as the heat-source models need it: German market, an open
// project, PE pipe and the default soil place "Grunt Test" (option 1262).
class WaermequellenAnwendung : public FakeAnwendung
{
public:
    WaermequellenAnwendung()
    {
        optionen.AddStringOption(1262, S(u"DefBodenort"), S(u"Grunt Test"), 1);
        sprachCode = 0;
        mitDokument = true;
        rohrMaterial = S(u"PE_(bib)");
    }
};

// The application as the heat-pump models need it: the warn-once option of
// the source temperature (1265), off.
class WaermepumpenAnwendung : public FakeAnwendung
{
public:
    WaermepumpenAnwendung() { optionen.AddLongOption(1265, S(u"WarnQTemp1"), 0, 1); }

    long warnOption()
    {
        std::uint32_t v = 0;
        return static_cast<long>(optionen.GetLongWert(1265, v));
    }
};

// ------------------------------------------------------------ data files

// Whether opening the files also loads the display texts, as the program
// does at start-up.
enum class Texte
{
    laden,
    ohne,
};

// The shared library over fresh data files for one test. Afterwards every
// fake a fixture installed is taken away again, with the models' data
// facade and the files.
class DatenTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        m_pluginsInstalliert.reset();
        m_aenderungInstalliert.reset();
        m_anwendungInstalliert.reset();
        CKVXdatenProvider2::remove();
        m_files.reset();
    }

    // Installs a fake until the end of the test (or until the next one of its kind).
    void installiere(IAnwendung& anwendung) { m_anwendungInstalliert.emplace(&anwendung); }
    void installiere(IDatenAenderung& aenderung) { m_aenderungInstalliert.emplace(&aenderung); }
    void installiere(IPluginDienste& plugins) { m_pluginsInstalliert.emplace(&plugins); }

    // Opens a user database and a library of the given content in a fresh folder.
    void oeffne(std::u16string_view userDatabase, std::u16string_view library, Texte texte = Texte::laden)
    {
        m_files.reset();
        m_files = std::make_unique<testing_support::DataFiles>(userDatabase, library);
        if (texte == Texte::laden)
            InitGlobaleTexte();
    }

    std::unique_ptr<testing_support::DataFiles> m_files;

private:
    std::optional<CSetzeAnwendung> m_anwendungInstalliert;
    std::optional<CSetzeDatenAenderung> m_aenderungInstalliert;
    std::optional<CSetzePluginDienste> m_pluginsInstalliert;
};

// A record of type T filled by the data provider from the section of that name.
template <class T> std::unique_ptr<T> geladen(std::u16string_view name)
{
    auto satz = std::make_unique<T>();
    CKVXdatenProvider::get().fill(*satz, S(name));
    return satz;
}

// The names of a list, library entries included.
inline std::vector<std::u16string> liste(TOrbentaListID id)
{
    CKVXStringArray out;
    CKVXdatenProvider::get().getListe(out, id, 0, nullptr, 0);
    return out.items();
}

// A heat pump's section in the data files' format: its value lines, then its
// rows under "LeistDaten0", "LeistDaten1" ... in the given order, coded as stored.
inline std::u16string wpAbschnitt(std::u16string_view name, std::u16string_view werte,
                                  std::initializer_list<std::u16string_view> zeilen)
{
    std::u16string s = u"[";
    s += name;
    s += u"]\n";
    s += werte;
    int n = 0;
    for (std::u16string_view z : zeilen) {
        CKVXString key;
        key.Format(u"LeistDaten%i", n++);
        s += key.m_str + u"=" + CKVXString::EnCode(S(z)).m_str + u"\n";
    }
    return s;
}

// ------------------------------------------------------- a new process

// In a child process after fork(): sets the shared library up anew over the
// files as the parent left them, as a new start of the program does. A
// library that does not initialise ends the child with 101.
inline void oeffneNeuImKind(const CKVXString& userDatabase, const CKVXString& library)
{
    CKVXdatenProvider::remove();
    CKVXdatenProvider2::remove();
    CKVXglobApp::get().reset();
    if (IGlobal::InitInterface(0, nullptr, 1, 0, 1, 0, 0, 1) != 1)
        ::_exit(101);
    IGlobal::SetDatenDatei(testing_support::copyForNewProcess(userDatabase));
    IGlobal::SetBiboDatei(library, 0);
}

// Runs the check in a child process that sets the library up anew, in a
// fresh folder, from the user database as this process left it on disk and
// the given library; the exit code is the check's (97 to 99: the child failed).
inline int imNeuenProzess(const testing_support::DataFiles& files, std::u16string_view library,
                          const std::function<int()>& pruefung)
{
    std::u16string text = testing_support::textOnDisk(std::filesystem::path(files.userDatabasePath().m_str));
    if (text == u"<missing>")
        text.clear();
    const pid_t kind = fork();
    if (kind == 0) {
        int code = 99;
        try {
            messages().reset();
            CKVXdatenProvider::remove();
            testing_support::DataFiles neu(text, library);
            InitGlobaleTexte();
            code = pruefung();
        } catch (...) {
            code = 98;
        }
        _exit(code);
    }
    int status = 0;
    waitpid(kind, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 97;
}

// -------------------------------------------------------------- messages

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

// Runs a call that must end with the user exception after showing exactly
// messages of these text ids; returns what it showed, for the contexts.
inline std::vector<Record> erwarteFehler(std::initializer_list<unsigned int> textIds,
                                         const std::function<void()>& call)
{
    auto& m = messages();
    const std::size_t vorher = m.records().size();
    m.answer(msg::AnswerOk, static_cast<int>(textIds.size()));
    bool geworfen = false;
    try {
        call();
    } catch (const platform::UserException&) {
        geworfen = true;
    }
    EXPECT_TRUE(geworfen) << "no user exception";
    std::vector<Record> gezeigt(m.records().begin() + static_cast<std::ptrdiff_t>(vorher), m.records().end());
    std::vector<unsigned int> ids;
    for (const Record& r : gezeigt)
        ids.push_back(r.textId);
    EXPECT_EQ(ids, std::vector<unsigned int>(textIds));
    return gezeigt;
}

// Checks a message already shown: the last one, or with zuletzt 2 the one
// before it, and so on.
inline void erwarteFehler(unsigned int textId, std::u16string_view kontext, std::size_t zuletzt = 1)
{
    const auto& records = messages().records();
    ASSERT_GE(records.size(), zuletzt);
    const auto& r = records[records.size() - zuletzt];
    EXPECT_EQ(r.textId, textId);
    EXPECT_EQ(r.location, kontext);
}

// The messages since the mark, as text id and context.
using Meldungen = std::vector<std::pair<unsigned int, std::u16string>>;
inline Meldungen meldungenSeit(std::size_t marke)
{
    Meldungen liste;
    const auto& records = messages().records();
    for (std::size_t i = marke; i < records.size(); ++i)
        liste.emplace_back(records[i].textId, records[i].location);
    return liste;
}

} // namespace model_testing
