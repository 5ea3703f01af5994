// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/plugin_library.h"
#include "pluginhost/testing/FakeReport.h"
#include "plugins/common/PluginSchnittstelle.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace report_testing {

// The folder of one kind of fake plug-ins (built by the plug-in host's tests).
inline std::filesystem::path FakeOrdner(const char* art)
{
    return std::filesystem::path(MULDREX_FAKE_PLUGIN_DIR) / art;
}

// The control of the fake report plug-in of a kind: loads the file itself
// (the system hands out the copy that the wrapper loaded), forgets what the
// fake was told and sent before, tells it answers and reads what it was sent.
class ReportFake
{
public:
    explicit ReportFake(const char* art = "gut") : ReportFake(FakeOrdner(art)) {}
    // The fake that lies in a folder of its own (a copy in a test's program
    // folder); without leeren it keeps what it was sent so far.
    explicit ReportFake(const std::filesystem::path& ordner, bool leeren = true)
    {
        if (!m_bibliothek.load(ordner / "muldrexreport.so", ordner, kPluginMindestVersion))
            throw std::runtime_error("fake report plug-in not loaded: " + m_bibliothek.reason());
        m_antwort = Punkt<FakeReportAntwortSetzen>(kFakeReportAntwortOrdinal);
        m_eingabe = Punkt<FakeReportEingabeLesen>(kFakeReportEingabeOrdinal);
        m_ergebnisse = Punkt<FakeReportErgebnisse>(kFakeReportErgebnisseOrdinal);
        m_gesendet = Punkt<FakeReportGesendet>(kFakeReportGesendetOrdinal);
        m_typen = Punkt<FakeReportTypen>(kFakeReportTypenOrdinal);
        m_posten = Punkt<FakeReportPostenSetzen>(kFakeReportPostenOrdinal);
        if (leeren)
            Punkt<FakeReportZuruecksetzen>(kFakeReportZuruecksetzenOrdinal)();
    }

    // The answer to a function code: the result and the out text.
    void Antwort(unsigned long code, int ergebnis, const std::u16string& out)
    {
        m_antwort(code, ergebnis, out.c_str());
    }
    int Aufrufe(unsigned long code) const
    {
        std::u16string in;
        return m_eingabe(code, &in);
    }
    // The last in text of a code.
    std::u16string Eingabe(unsigned long code) const
    {
        std::u16string in;
        m_eingabe(code, &in);
        return in;
    }
    void Ergebnisse(int getter, int setter, int antwort) { m_ergebnisse(getter, setter, antwort); }
    // The next runs post a request for each id and then their end with the
    // status, from a worker thread, to the main window of the init call.
    void Posten(const std::vector<unsigned int>& ids, unsigned int status)
    {
        m_posten(ids.data(), static_cast<int>(ids.size()), status);
    }
    std::vector<FakeReportWert> Gesetzt() const
    {
        std::vector<FakeReportWert> gesetzt;
        std::vector<FakeReportWert> antworten;
        m_gesendet(&gesetzt, &antworten);
        return gesetzt;
    }
    std::vector<FakeReportWert> Antworten() const
    {
        std::vector<FakeReportWert> gesetzt;
        std::vector<FakeReportWert> antworten;
        m_gesendet(&gesetzt, &antworten);
        return antworten;
    }
    struct Typen
    {
        int ein = 0;
        int aus = 0;
        int getter = 0;
    };
    Typen LetzteTypen() const
    {
        Typen t;
        m_typen(&t.ein, &t.aus, &t.getter);
        return t;
    }

private:
    template <typename F> F Punkt(unsigned int ordinal)
    {
        MuldrexEntryPoint punkt = m_bibliothek.entryPoint(ordinal);
        if (!punkt)
            throw std::runtime_error("fake report plug-in without its control entry");
        return reinterpret_cast<F>(punkt);
    }

    platform::PluginLibrary m_bibliothek;
    FakeReportAntwortSetzen m_antwort = nullptr;
    FakeReportEingabeLesen m_eingabe = nullptr;
    FakeReportErgebnisse m_ergebnisse = nullptr;
    FakeReportGesendet m_gesendet = nullptr;
    FakeReportTypen m_typen = nullptr;
    FakeReportPostenSetzen m_posten = nullptr;
};

} // namespace report_testing
