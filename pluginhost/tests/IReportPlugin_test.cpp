// SPDX-License-Identifier: GPL-3.0-or-later
// The report wrapper over the real report plug-in of the program folder: a
// report run from the settings to the file written and shown, as the
// program's handler of the report messages drives it.
#include "platform/os/document_handler.h"
#include "platform/os/process.h"
#include "platform/os/testing/bare_desktop.h"
#include "platform/os/window_messages.h"
#include "pluginhost/IReport.h"
#include "pluginhost/tests/pluginhost_testing.h"

#include <gmock/gmock.h>

#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <optional>

namespace IReportPlugin_test {

using namespace pluginhost_testing;
using testing::HasSubstr;
using testing_support::messages;

namespace {

struct Nachricht
{
    unsigned int nachricht;
    platform::MessageWParam w;
    platform::MessageLParam l;
};

// The main window: the plug-in's messages queued for the test's thread.
class Hauptfenster : public platform::MessageReceiver
{
public:
    Hauptfenster() : m_handle(platform::reserveWindowHandle())
    {
        platform::attachMessageReceiver(m_handle, this);
    }
    ~Hauptfenster() override { platform::releaseWindowHandle(m_handle); }
    void receive(unsigned int nachricht, platform::MessageWParam w, platform::MessageLParam l) override
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_queue.push_back({nachricht, w, l});
        m_neu.notify_all();
    }
    std::optional<Nachricht> Naechste()
    {
        std::unique_lock<std::mutex> lock(m_lock);
        if (!m_neu.wait_for(lock, std::chrono::seconds(20), [this] { return !m_queue.empty(); }))
            return std::nullopt;
        const Nachricht n = m_queue.front();
        m_queue.pop_front();
        return n;
    }
    platform::WindowHandle Handle() const { return m_handle; }

private:
    platform::WindowHandle m_handle;
    std::mutex m_lock;
    std::condition_variable m_neu;
    std::deque<Nachricht> m_queue;
};

class Desktop : public platform::DocumentHandler
{
public:
    platform::StartResult open(const fs::path& document) override
    {
        geoeffnet.push_back(document);
        return platform::StartResult::Started;
    }
    platform::StartResult print(const fs::path& document) override
    {
        gedruckt.push_back(document);
        return platform::StartResult::Started;
    }
    std::vector<fs::path> geoeffnet;
    std::vector<fs::path> gedruckt;
};

CKVXString PfadText(const fs::path& p)
{
    return CKVXString(std::u16string_view(p.u16string()));
}

std::string Lies(const fs::path& datei)
{
    std::ifstream in(datei, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ReportPlugin : public WrapperTest
{
protected:
    ReportPlugin() { IReport::Init(fenster.Handle(), fs::path(MULDREX_REPORT_BIN_DIR)); }
    ~ReportPlugin() override { IReport::Init(0, m_leer.path()); }

    // Prepares and starts a report of the template; the report lies in the
    // folder "raporty".
    void Starte(const std::string& vorlage)
    {
        fs::create_directories(m_ordner.path() / "raporty");
        const fs::path datei = m_ordner.write("vorlage.htm", vorlage);
        IReport::SetDaten(IReport::kVorlage, PfadText(datei));
        IReport::SetDaten(IReport::kReportOrdner, PfadText(m_ordner.path() / "raporty"));
        IReport::SetDaten(IReport::kSpeichern, 0);
        IReport::SetDaten(IReport::kReportName, CKVXString(u"Dom <Nowak>"));
        IReport::InitReport(0, 0, 0, 0, 0);
        IReport::DoReport();
    }
    // Answers each request as the program's handler does, with the value the
    // answer gives (none: left unanswered); returns the final status.
    int Beantworte(const std::function<std::optional<CKVXVariant>(unsigned long)>& antwort)
    {
        for (;;) {
            const std::optional<Nachricht> n = fenster.Naechste();
            if (!n)
                return -1;
            if (n->w == 0)
                return static_cast<int>(n->l);
            if (const std::optional<CKVXVariant> wert = antwort(static_cast<unsigned long>(n->w)))
                IReport::SetzeReportDaten(static_cast<TOrbentaDatenID>(n->w), &*wert);
        }
    }
    // The end of a run with status 0 or 10 as the program's handler takes it.
    void Beende()
    {
        try {
            IReport::SaveReport();
            IReport::ShowReport1(CKVXString(), 0);
        } catch (const platform::UserException&) {
        }
    }
    fs::path ReportDatei()
    {
        CKVXString datei;
        IReport::GetDaten(IReport::kReportDatei, datei);
        return fs::path(datei.m_str);
    }

    Hauptfenster fenster;
    Desktop desktop;
    platform::ScopedDocumentHandler desktopAktiv{&desktop};
    testing_support::TempDir m_ordner;
};

TEST_F(ReportPlugin, TheProgramFolderHoldsTheReportPluginAndTheWrapperBindsIt)
{
    EXPECT_TRUE(IReport::IstGeladen());
    EXPECT_TRUE(IReport::IstVerfuegbar());
    EXPECT_EQ(platform::toUtf8(IReport::GetVersion().m_str), "3.0.0.0");
    EXPECT_EQ(Meldungen(), 0u);
}

TEST_F(ReportPlugin, AFinishedReportIsWrittenAndShownByTheDesktop)
{
    Starte("<html><head></head><body>#KVX_QLLX#</body></html>");
    EXPECT_EQ(Beantworte([](unsigned long) { return CKVXVariant(CKVXString(u"Łąka & <las>")); }), 0);
    Beende();
    const fs::path datei = ReportDatei();
    EXPECT_EQ(datei.parent_path(), m_ordner.path() / "raporty");
    EXPECT_EQ(Lies(datei), "<html><head><meta charset=\"utf-8\"></head><body>\xC5\x81\xC4\x85ka &amp; "
                           "&lt;las&gt;</body></html>");
    EXPECT_EQ(desktop.geoeffnet, std::vector<fs::path>{datei});
    EXPECT_EQ(Meldungen(), 0u);
}

// A report with a value unanswered or failed ends with status 10: the user
// is told that it failed and which values are missing, and it is neither
// written nor shown.
TEST_F(ReportPlugin, AnIncompleteReportIsToldAsFailedNamingWhatIsMissingAndNeverShown)
{
    Starte("<html><body>#KVX_QLLX# #KVX_BEWX#</body></html>");
    // 283 (the operating mode) gets a number its text map does not know.
    messages().answer(platform::msg::AnswerOk);
    const int status = Beantworte(
        [](unsigned long id) { return id == 283 ? CKVXVariant(99) : CKVXVariant(CKVXString(u"tak")); });
    EXPECT_EQ(status, 10);
    messages().reset();
    messages().answer(platform::msg::AnswerOk);
    Beende();
    ASSERT_EQ(Meldungen(), 1u);
    EXPECT_EQ(messages().records()[0].textId, 3098u);
    EXPECT_THAT(Text(0), HasSubstr("Raport jest niepełny"));
    EXPECT_THAT(Text(0), HasSubstr("#KVX_BEWX#"));
    EXPECT_THAT(Text(0), testing::Not(HasSubstr("#KVX_QLLX#")));
    EXPECT_FALSE(fs::exists(ReportDatei()));
    EXPECT_TRUE(desktop.geoeffnet.empty());
    EXPECT_TRUE(desktop.gedruckt.empty());
}

TEST_F(ReportPlugin, CancellingTheChoiceOfAReportShowsNothing)
{
    messages().reset();
    messages().answerFile(std::nullopt);
    EXPECT_THROW(IReport::ShowReport2(PfadText(m_ordner.path()), CKVXString()), platform::UserException);
    EXPECT_EQ(Meldungen(), 0u);
    EXPECT_TRUE(desktop.geoeffnet.empty());

    const fs::path alt = m_ordner.write("stary.htm", "<html></html>");
    messages().answerFile(alt.u16string());
    IReport::ShowReport2(PfadText(m_ordner.path()), CKVXString());
    EXPECT_EQ(desktop.geoeffnet, std::vector<fs::path>{alt});
    EXPECT_EQ(Meldungen(), 0u);
}

// A report that nothing installed can show: no browser and no xdg-open on
// the PATH, or a viewer in the options that is not installed. The end of the
// run tells it in one box that says what is missing, how to get it and where
// the report lies; no error of the execution or of the interface follows.
TEST_F(ReportPlugin, AReportThatNoProgramCanShowIsToldOnceWithWhatIsMissing)
{
    struct Fall
    {
        const char* name;
        std::u16string betrachter;
        unsigned int text;
    };
    const Fall faelle[] = {
        {"no browser and no xdg-open", u"", 7952},
        {"the viewer of the options is not installed", u"/opt/brak/przegladarka --nowe-okno %1", 7953},
        {"the viewer of the options is not on the PATH", u"brak-przegladarki", 7953},
    };
    const testing_support::BareDesktop ohneBrowser;
    // The handler of a program without the window layer: the desktop as it is.
    platform::DocumentHandler ohneFenster;
    const platform::ScopedDocumentHandler echterDesktop(&ohneFenster);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Starte("<html><body>#KVX_QLLX#</body></html>");
        ASSERT_EQ(Beantworte([](unsigned long) { return CKVXVariant(CKVXString(u"tak")); }), 0);
        messages().reset();
        messages().answer(platform::msg::AnswerOk);
        IReport::SaveReport();
        EXPECT_THROW(IReport::ShowReport1(CKVXString(std::u16string_view(fall.betrachter)), 0),
                     platform::UserException);
        const fs::path datei = ReportDatei();
        CKVXString erwartet;
        if (fall.text == 7952)
            erwartet.Format(fall.text, PfadText(datei));
        else
            erwartet.Format(
                fall.text,
                CKVXString(std::u16string_view(platform::splitCommandLine(fall.betrachter).front())),
                PfadText(datei));
        ASSERT_EQ(Meldungen(), 1u) << Text(Meldungen() - 1);
        EXPECT_EQ(Text(0), platform::toUtf8(erwartet.m_str));
        EXPECT_THAT(Text(0), HasSubstr("Zainstaluj"));
        EXPECT_TRUE(fs::exists(datei)) << "the report was written before it was to be shown";
    }
    EXPECT_TRUE(desktop.geoeffnet.empty());
}

} // namespace

} // namespace IReportPlugin_test
