// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/MainFrm.h"
#include "app/ProjektFenster.h"
#include "app/testing/programm_testing.h"
#include "core/Befehle.h"
#include "core/Optionen.h"
#include "pages/OBTDatenPage.h"
#include "pages/OBTDatenSheet.h"
#include "platform/os/document_handler.h"
#include "platform/os/paths.h"
#include "platform/os/testing/scripted_messages.h"
#include "shared/store/IGlobal.h"
#include "shared/store/ListIDs.h"
#include "ui/dialog.h"
#include "ui/property_sheet.h"
#include "ui/testing/printed_pages.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_130.h"
#include "ui_ids/vorlage_159.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

// What the tests of the whole report share: the running program set up to
// write its reports from the shipped template into a folder of the test's
// own, and the library's projects to report on.
namespace report_testing {

// A file's bytes; empty when it cannot be read.
inline std::string LiesDatei(const std::filesystem::path& datei)
{
    std::ifstream in(datei, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A path of a `src` attribute with its %XX escapes decoded.
inline std::string UrlDekodiert(const std::string& text)
{
    std::string aus;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            aus += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            aus += text[i];
        }
    }
    if (aus.rfind("file://", 0) == 0)
        aus.erase(0, 7);
    return aus;
}

// The file a `src` attribute of the report names: decoded, and a relative
// path taken beside the report.
inline std::filesystem::path BildPfad(const std::string& src, const std::filesystem::path& bericht)
{
    const std::filesystem::path pfad(UrlDekodiert(src));
    return pfad.is_relative() ? bericht.parent_path() / pfad : pfad;
}

// What the PDF of the report lost or broke of it, one line each
// (testing_support::printedFaults), and each picture drawn at another size
// than its file beside the report has. Empty when its pages show the report
// whole; nothing when poppler-utils are not installed.
inline std::optional<std::string> DruckFehler(const std::filesystem::path& bericht,
                                              const std::filesystem::path& pdf)
{
    const testing_support::HtmlReading html = testing_support::readHtml(LiesDatei(bericht));
    const std::optional<testing_support::PdfReading> gedruckt = testing_support::readPdf(pdf);
    if (!gedruckt)
        return std::nullopt;
    std::string fehler = testing_support::printedFaults(html, *gedruckt);
    if (gedruckt->pictureSizes.size() != html.pictureSources.size())
        return fehler;
    for (std::size_t i = 0; i < html.pictureSources.size(); ++i) {
        const std::filesystem::path datei = BildPfad(html.pictureSources[i], bericht);
        const QImage bild(QString::fromStdString(datei.string()));
        const std::string groesse = std::to_string(bild.width()) + "x" + std::to_string(bild.height());
        if (gedruckt->pictureSizes[i] != groesse)
            fehler += "picture " + html.pictureSources[i] + " is drawn at " + gedruckt->pictureSizes[i] +
                      ", its file is " + groesse + "\n";
    }
    return fehler;
}

// The report's rows with a heading and one value: heading -> value.
inline std::map<std::string, std::string> Zeilen(const std::string& report)
{
    std::map<std::string, std::string> zeilen;
    static const std::regex zeile(R"re(<tr(?: class="wynik")?><th>([^<]*)</th><td>([^<]*)</td></tr>)re");
    for (auto it = std::sregex_iterator(report.begin(), report.end(), zeile); it != std::sregex_iterator();
         ++it)
        zeilen[(*it)[1].str()] = (*it)[2].str();
    return zeilen;
}

// The desktop's viewer: records the documents it was asked to show or print.
class Betrachter : public platform::DocumentHandler
{
public:
    platform::StartResult open(const std::filesystem::path& document) override
    {
        geoeffnet.push_back(document);
        return platform::StartResult::Started;
    }
    platform::StartResult print(const std::filesystem::path& document) override
    {
        gedruckt.push_back(document);
        return platform::StartResult::Started;
    }

    std::vector<std::filesystem::path> geoeffnet;
    std::vector<std::filesystem::path> gedruckt;
};

// The report command on the active project, every message answered with its
// default: the report the viewer was given, read whole; empty, with a failure
// that lists the messages, when it was not shown exactly once.
inline std::string ErstelleReport(CMainFrame& frame, Betrachter& betrachter,
                                  const std::function<void()>& warte)
{
    testing_support::messages().reset();
    testing_support::messages().answerAllWithDefault();
    betrachter.geoeffnet.clear();
    EXPECT_TRUE(frame.executeCommand(EBefehl::ReportErstellen));
    QElapsedTimer uhr;
    uhr.start();
    while (betrachter.geoeffnet.empty() && uhr.elapsed() < 30000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    warte();
    if (betrachter.geoeffnet.size() != 1u) {
        ADD_FAILURE() << "the report was shown " << betrachter.geoeffnet.size() << " times"
                      << platform::toUtf8(programm_testing::alleMeldungen());
        return {};
    }
    return LiesDatei(betrachter.geoeffnet.front());
}

// The program with the report options of a user who keeps his reports: the
// program folder's templates, the template raport.html, reports written
// into m_berichte and kept there.
class BerichtTest : public programm_testing::ProgrammTest
{
protected:
    void SetUp() override
    {
        ProgrammTest::SetUp();
        if (HasFatalFailure())
            return;
        m_berichte = m_dir.path() / "ablage" / "raporty";
        std::filesystem::create_directories(m_berichte);
        COptionsManager& optionen = m_app->GetOptionsManager();
        optionen.SetStringWert(1257, CKVXString(std::u16string_view(platform::programFolder().u16string())));
        optionen.SetStringWert(1258, CKVXString(std::u16string_view(m_berichte.u16string() + u"/")));
        optionen.SetStringWert(1259, CKVXString(u""));
        optionen.SetStringWert(1260, CKVXString(u"raport.html"));
        optionen.SetLongWert(1264, 0);
        optionen.SetLongWert(1295, 1);
    }

    // The report command on the active project, the report saved as datei,
    // every other message answered with its default (and given to
    // waehrendMeldung while it shows), until the run has ended (its wait
    // dialog is gone).
    void LaufeReport(
        const std::filesystem::path& datei,
        std::function<void(const testing_support::ScriptedMessageService::Record&)> waehrendMeldung = nullptr)
    {
        testing_support::messages().reset();
        testing_support::messages().answerSaveFile(datei.u16string());
        testing_support::messages().answerAllWithDefault();
        testing_support::messages().whileShown(std::move(waehrendMeldung));
        EXPECT_TRUE(m_frame->executeCommand(EBefehl::ReportErstellen));
        QElapsedTimer uhr;
        uhr.start();
        while (m_app->IstWarteDlgSichtbar() && uhr.elapsed() < 30000)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        warte();
        EXPECT_FALSE(m_app->IstWarteDlgSichtbar()) << "the run did not end";
    }

    // The user changes the project after an earlier report: the house's
    // heat load 1 kW lower and its internal gains typed anew on its page
    // (none where it had some, some where it had none) and saved, which
    // changes the year's figures behind every picture of the report.
    void AendereHaus(CProjektFenster& projekt)
    {
        testing_support::messages().reset();
        testing_support::messages().answerAllWithDefault();
        EXPECT_TRUE(m_frame->executeCommand(EBefehl::HausDaten));
        warte();
        COBTDatenPage* seite = projekt.seite(EDatenSeite::Haus);
        ASSERT_NE(seite, nullptr);
        testing_support::UiDriver haus(seite->widget());
        const bool ohneGewinne = haus.text(vorlage130::GewinnIntern).toDouble() == 0.0;
        haus.type(vorlage130::GewinnIntern, ohneGewinne ? QStringLiteral("3") : QStringLiteral("0"));
        const double heizlastKW = haus.text(vorlage130::NormwaermeBedarf).replace(u',', u'.').toDouble();
        ASSERT_GT(heizlastKW, 2.0);
        haus.type(vorlage130::NormwaermeBedarf,
                  QString::number(heizlastKW - 1.0, 'f', 1).replace(u'.', u','));
        ASSERT_TRUE(seite->IstGeaendert()) << "nothing typed";
        haus.click(ui::kIdOk);
        warte();
        EXPECT_FALSE(seite->IstGeaendert()) << platform::toUtf8(programm_testing::alleMeldungen());
        projekt.VersteckeSheet();
        warte();
    }

    // The names of the library's projects, in the list's order.
    std::vector<std::u16string> bibliothek() const
    {
        CKVXStringArray namen;
        CKVXdatenProvider::get().getListe(namen, lidProjekte, 1, nullptr, 1);
        std::vector<std::u16string> projekte;
        for (const std::u16string& name : namen.items())
            if (IGlobal::IstBiboName(CKVXString(name)))
                projekte.push_back(name);
        return projekte;
    }

    // A control of a wizard page and the text the user types into it.
    struct WizardEingabe
    {
        EDatenSeite seite;
        int control;
        QString text;
    };

    // File-New under the name, whose wizard is cancelled on its first page;
    // then the wizard command, the entries typed page by page, the kind
    // chosen on the selection page, a heat pump picked there and Finish. The
    // heat pump is the first candidate unless auswahl picks one (it gets the
    // selection page, and may read it).
    CProjektFenster& UeberWizard(const char16_t* name, const std::vector<WizardEingabe>& eingaben, int art,
                                 const std::function<void(testing_support::UiDriver&)>& auswahl = {})
    {
        // The wizard's own buttons.
        constexpr int kWeiter = 12324;
        constexpr int kFertig = ui::kEndWizardFinish;
        testing_support::messages().reset();
        testing_support::messages().answerName(name);
        testing_support::messages().answerAllWithDefault();
        EXPECT_TRUE(
            DateiNeuWizardAbgebrochen([&] { EXPECT_TRUE(m_frame->executeCommand(EBefehl::DateiNeu)); }));
        CProjektFenster& projekt = AktivesProjekt(name);
        testing_support::messages().reset();
        testing_support::messages().answerAllWithDefault();
        bool fertig = false;
        {
            const testing_support::ModalAnswer antwort([&](testing_support::UiDriver& d) {
                COBTDatenSheet* sheet = projekt.wizard();
                ASSERT_NE(sheet, nullptr);
                for (const EDatenSeite slot : {EDatenSeite::Haus, EDatenSeite::WW, EDatenSeite::Tarif,
                                               EDatenSeite::WQ1, EDatenSeite::Dim}) {
                    for (int i = 0; i < 5 && sheet->activePage() != projekt.seite(slot); ++i)
                        d.click(kWeiter);
                    ASSERT_EQ(sheet->activePage(), projekt.seite(slot))
                        << platform::toUtf8(programm_testing::alleMeldungen());
                    testing_support::UiDriver seite(projekt.seite(slot)->widget());
                    for (const WizardEingabe& e : eingaben) {
                        if (e.seite != slot)
                            continue;
                        seite.type(e.control, e.text);
                        seite.leave(e.control);
                    }
                }
                testing_support::UiDriver seite(projekt.seite(EDatenSeite::Dim)->widget());
                seite.click(art);
                ASSERT_FALSE(seite.entries(vorlage159::Liste).isEmpty())
                    << platform::toUtf8(programm_testing::alleMeldungen());
                if (auswahl) {
                    auswahl(seite);
                    if (::testing::Test::HasFatalFailure())
                        return;
                } else {
                    seite.choose(vorlage159::Liste, 0);
                }
                if (art == vorlage159::WPTypSole)
                    seite.click(vorlage159::Sonde);
                d.click(kFertig);
                fertig = true;
            });
            EXPECT_TRUE(m_frame->executeCommand(EBefehl::Dimensionieren));
            warte();
        }
        EXPECT_TRUE(fertig) << platform::toUtf8(programm_testing::alleMeldungen());
        EXPECT_EQ(projekt.wizard(), nullptr) << "the wizard did not finish";
        return projekt;
    }

    std::filesystem::path m_berichte;
};

// The pictures of the shipped template for a project of one heat source, in
// the order the report asks for them.
inline const std::vector<std::string> kBilder = {"_picH.bmp", "_picQ1.bmp", "_picE.bmp", "_picV.bmp",
                                                 "_picW.bmp", "_picC.bmp",  "_picC2.bmp"};

// The report folder of a user who keeps his reports, and the report command
// saving into it.
class BerichtOrdnerTest : public BerichtTest
{
protected:
    // The report command on the active project, saved under the name in the
    // report folder, until its run has ended. The report shown, if any.
    std::optional<std::filesystem::path> Erstelle(
        const std::string& name,
        std::function<void(const testing_support::ScriptedMessageService::Record&)> waehrendMeldung = nullptr)
    {
        m_betrachter.geoeffnet.clear();
        LaufeReport(m_berichte / name, std::move(waehrendMeldung));
        if (m_betrachter.geoeffnet.size() != 1u)
            return std::nullopt;
        return m_betrachter.geoeffnet.front();
    }

    // Every file of the report folder, hidden ones included: name -> bytes.
    // (The folder also holds the project's own folder for its reports, which
    // the report command makes.)
    std::map<std::string, std::string> Ordner() const
    {
        std::map<std::string, std::string> inhalt;
        for (const auto& eintrag : std::filesystem::directory_iterator(m_berichte)) {
            const std::string name = eintrag.path().filename().string();
            if (eintrag.is_regular_file())
                inhalt[name] = LiesDatei(eintrag.path());
            else if (!eintrag.is_directory())
                inhalt[name] = "<no regular file>";
        }
        return inhalt;
    }

    // The earlier report of a copy of the library's brine project, and the
    // project changed since: what the folder holds.
    std::map<std::string, std::string> FruehererBericht()
    {
        CProjektFenster& projekt = KopieDerBibliothek(BibliotheksProjekt(u"sondami"), u"Dom Nowaków");
        EXPECT_TRUE(Erstelle("oferta.htm")) << platform::toUtf8(programm_testing::alleMeldungen());
        const std::map<std::string, std::string> frueher = Ordner();
        EXPECT_TRUE(frueher.count("oferta.htm"));
        for (const std::string& bild : kBilder)
            EXPECT_TRUE(frueher.count("oferta" + bild)) << bild;
        EXPECT_EQ(frueher.size(), kBilder.size() + 1) << "the report and its pictures, nothing else";
        AendereHaus(projekt);
        return frueher;
    }

    // The report saved under the name, not shown, with one message, while
    // which the folder held what it holds afterwards; that message.
    std::optional<std::u16string> ErstelleAbgelehnt(const std::string& bericht)
    {
        std::optional<std::map<std::string, std::string>> waehrendMeldung;
        EXPECT_FALSE(Erstelle(bericht, [&](const auto&) {
            if (!waehrendMeldung)
                waehrendMeldung = Ordner();
        })) << "a report was shown";
        if (testing_support::messages().records().size() != 1u) {
            ADD_FAILURE() << "not one message: " << platform::toUtf8(programm_testing::alleMeldungen());
            return std::nullopt;
        }
        EXPECT_TRUE(waehrendMeldung == Ordner()) << "the folder changed after the message showed";
        return testing_support::messages().records()[0].text;
    }

    // The folder holds what it held before, byte for byte, and nothing else.
    void WieVorher(const std::map<std::string, std::string>& vorher)
    {
        const std::map<std::string, std::string> nachher = Ordner();
        for (const auto& [name, bytes] : nachher)
            EXPECT_TRUE(vorher.count(name)) << "a new file: " << name;
        for (const auto& [name, bytes] : vorher) {
            ASSERT_TRUE(nachher.count(name)) << "gone: " << name;
            EXPECT_TRUE(nachher.at(name) == bytes) << "changed: " << name;
        }
    }

    Betrachter m_betrachter;
    platform::ScopedDocumentHandler m_viewerHook{&m_betrachter};
};

} // namespace report_testing
