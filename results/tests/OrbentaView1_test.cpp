// SPDX-License-Identifier: GPL-3.0-or-later
// The project window over an open project of literal data files.
#include "results/OrbentaView1.h"

#include "core/Befehle.h"
#include "document/testing/dokument_testing.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/file_bytes.h"
#include "platform/os/testing/file_size_limit.h"
#include "ui/pictures.h"
#include "ui/qt_text.h"
#include "ui/testing/recording_help.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_152.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OrbentaView1_test {

namespace {

using dokument_testing::DokumentTest;
using testing_support::messages;
using testing_support::UiDriver;
namespace msg = platform::msg;

QString Q(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The text ids of the messages shown so far.
std::vector<unsigned int> meldungen()
{
    std::vector<unsigned int> ids;
    for (const auto& record : messages().records())
        ids.push_back(record.textId);
    return ids;
}

std::u16string projektWert(COrbentaDoc& doc, TOrbentaDatenID id)
{
    CKVXString text;
    doc.GetProjektString(id, text);
    return text.m_str;
}

class OrbentaView1Test : public DokumentTest
{
protected:
    // Opens the project and its window, shown offscreen.
    void zeige(const char16_t* projekt)
    {
        m_doc = std::make_unique<COrbentaDoc>(m_fenster, m_umgebung);
        ASSERT_TRUE(m_doc->OnOpenDocument(projekt));
        m_view = std::make_unique<COrbentaView1>(*m_doc);
        ASSERT_TRUE(m_view->OnInitialUpdate());
        m_view->widget()->show();
        QApplication::processEvents();
        m_driver = std::make_unique<UiDriver>(m_view->widget());
    }

    void TearDown() override
    {
        schliesse();
        DokumentTest::TearDown();
    }

    // Closes the window and the project.
    void schliesse()
    {
        m_driver.reset();
        m_view.reset();
        m_doc.reset();
    }
    // Closes them and starts again from the data files as at the start, with
    // no message yet.
    void vonVorn()
    {
        schliesse();
        oeffne(dokument_testing::benutzerDaten(), dokument_testing::kBibliothek);
        messages().reset();
    }

    std::unique_ptr<COrbentaDoc> m_doc;
    std::unique_ptr<COrbentaView1> m_view;
    std::unique_ptr<UiDriver> m_driver;
};

TEST_F(OrbentaView1Test, ShowsTheProjectAndEnablesTheButtonsOfItsParts)
{
    zeige(u"Voll");
    UiDriver& d = *m_driver;
    EXPECT_EQ(m_view->widget()->windowTitle(), Q("Voll"));
    // No note: the field is empty and shows "<brak notatek>" as its placeholder.
    EXPECT_EQ(d.text(vorlage152::Notiz), QString());
    EXPECT_EQ(d.control<QPlainTextEdit>(vorlage152::Notiz)->placeholderText(), Q("<brak notatek>"));
    EXPECT_EQ(d.text(vorlage152::Tarif), Q("Tarif A"));
    EXPECT_EQ(d.text(vorlage152::WPumpe), Q("Pompa A"));
    EXPECT_EQ(d.text(vorlage152::Anzahl), Q("1"));
    EXPECT_EQ(d.text(BefehlsId(EBefehl::HausDaten)), Q("Dane budynku"));
    EXPECT_EQ(d.text(BefehlsId(EBefehl::PvDaten)), Q("Dane PV"));
    // Tool tips from the text table; the help button has none.
    EXPECT_EQ(d.control(BefehlsId(EBefehl::HausDaten))->toolTip(),
              Q("Kliknij tutaj, aby edytować dane budynku"));
    EXPECT_EQ(d.control(BefehlsId(EBefehl::PvDaten))->toolTip(),
              Q("Kliknij tutaj, aby edytować dane instalacji fotowoltaicznej"));
    EXPECT_TRUE(d.control(vorlage152::Hilfe)->toolTip().isEmpty());
    const struct
    {
        int button;
        bool enabled;
    } schalter[] = {{vorlage152::StammTarif, true},
                    {vorlage152::StammWPumpe, true},
                    {BefehlsId(EBefehl::ProjektDaten), true},
                    {BefehlsId(EBefehl::HausDaten), true},
                    {BefehlsId(EBefehl::WarmwasserDaten), true},
                    {BefehlsId(EBefehl::WQMedium), true},
                    {BefehlsId(EBefehl::SolarDaten), false},
                    {BefehlsId(EBefehl::PvDaten), false}};
    for (const auto& s : schalter) {
        SCOPED_TRACE(s.button);
        EXPECT_EQ(d.isEnabled(s.button), s.enabled);
    }
    EXPECT_TRUE(d.isVisible(BefehlsId(EBefehl::PvDaten)));
    EXPECT_FALSE(d.isVisible(BefehlsId(EBefehl::KuehlDaten)));
    EXPECT_TRUE(messages().records().empty());
}

// A button whose command the program does not offer (yet) stays disabled,
// whatever the project has; the others keep the project's rule.
TEST_F(OrbentaView1Test, AButtonIsEnabledOnlyWhileWhatItLeadsToIsThere)
{
    m_doc = std::make_unique<COrbentaDoc>(m_fenster, m_umgebung);
    ASSERT_TRUE(m_doc->OnOpenDocument(u"Voll"));
    m_view = std::make_unique<COrbentaView1>(*m_doc);
    std::vector<int> gefragt;
    m_view->buttonAvailable = [&gefragt](int id) {
        gefragt.push_back(id);
        return id == BefehlsId(EBefehl::HausDaten) || id == vorlage152::StammWPumpe;
    };
    ASSERT_TRUE(m_view->OnInitialUpdate());
    m_view->widget()->show();
    QApplication::processEvents();
    m_driver = std::make_unique<UiDriver>(m_view->widget());
    const struct
    {
        int button;
        bool enabled;
    } schalter[] = {{vorlage152::StammTarif, false},
                    {vorlage152::StammWPumpe, true},
                    {BefehlsId(EBefehl::ProjektDaten), false},
                    {BefehlsId(EBefehl::HausDaten), true},
                    {BefehlsId(EBefehl::WarmwasserDaten), false},
                    {BefehlsId(EBefehl::WQMedium), false},
                    {BefehlsId(EBefehl::SolarDaten), false},
                    {BefehlsId(EBefehl::PvDaten), false}};
    for (const auto& s : schalter) {
        SCOPED_TRACE(s.button);
        EXPECT_EQ(m_driver->isEnabled(s.button), s.enabled);
    }
    // The help button is always there.
    EXPECT_TRUE(m_driver->isEnabled(vorlage152::Hilfe));
    EXPECT_NE(std::find(gefragt.begin(), gefragt.end(), BefehlsId(EBefehl::ProjektDaten)), gefragt.end());
}

TEST_F(OrbentaView1Test, TheWindowAroundTheViewTakesTheProjectsName)
{
    QWidget rahmen;
    COrbentaDoc doc(m_fenster, m_umgebung);
    ASSERT_TRUE(doc.OnOpenDocument(u"Zwei Quellen"));
    COrbentaView1 view(doc, &rahmen);
    ASSERT_TRUE(view.OnInitialUpdate());
    EXPECT_EQ(rahmen.windowTitle(), Q("Zwei Quellen"));
    EXPECT_EQ(view.widget()->parentWidget(), &rahmen);
}

TEST_F(OrbentaView1Test, TheReferencePumpsOfTheVdi4650MethodAreNoChoice)
{
    m_anwendung.pumpen = {u"Pompa A", u"Wzorzec_VDI4650", u"Pompa_vdi4650 B", u"_VDI4650 na początku"};
    zeige(u"Voll");
    EXPECT_EQ(m_driver->entries(vorlage152::WPumpe), (QStringList{Q("Pompa A"), Q("_VDI4650 na początku")}));
}

// The library's sample record (text 3612, "_", the library marker 3621) is
// data to show the format, not a heat pump: the list never offers it, in any
// letter case; a user's own record of a similar name is offered.
TEST_F(OrbentaView1Test, TheHeatPumpListHoldsNoSampleRecord)
{
    m_anwendung.pumpen = {u"Pompa A", u"demo_heat_pump_(bib)", u"DEMO_HEAT_PUMP_(BIB)", u"demo_heat_pump",
                          u"demo_heat_pump_(bib) 2"};
    zeige(u"Voll");
    EXPECT_EQ(m_driver->entries(vorlage152::WPumpe),
              (QStringList{Q("Pompa A"), Q("demo_heat_pump"), Q("demo_heat_pump (bib) 2")}));
}

TEST_F(OrbentaView1Test, AProjectWithoutTariffSelectsNoneAndDisablesItsButtons)
{
    oeffne(dokument_testing::benutzerDaten(u"[Bez taryfy]\nHaus=Dom A\nWPumpe=Pompa A\nWQuelle=Quelle A\n"
                                           u"HeizsystemJN=111000\nWirtschaft=0#0#\nBKostenDaten=25.0#100#\n"),
           dokument_testing::kBibliothek);
    zeige(u"Bez taryfy");
    UiDriver& d = *m_driver;
    EXPECT_EQ(d.value(vorlage152::Tarif), -1);
    EXPECT_FALSE(d.isEnabled(vorlage152::StammTarif));
    EXPECT_FALSE(d.isEnabled(BefehlsId(EBefehl::ProjektDaten)));
    EXPECT_TRUE(d.isEnabled(BefehlsId(EBefehl::HausDaten)));
}

TEST_F(OrbentaView1Test, ATariffNamedInOtherLetterCaseIsKept)
{
    oeffne(dokument_testing::benutzerDaten(u"[Mala litera]\nHaus=Dom A\nWPumpe=Pompa A\nWQuelle=Quelle A\n"
                                           u"Tarif=tarif a\nHeizsystemJN=111000\nWirtschaft=0#0#\n"
                                           u"BKostenDaten=25.0#100#\n"),
           dokument_testing::kBibliothek);
    zeige(u"Mala litera");
    EXPECT_EQ(m_driver->text(vorlage152::Tarif), Q("Tarif A"));
    EXPECT_TRUE(m_driver->isEnabled(vorlage152::StammTarif));
    EXPECT_EQ(projektWert(*m_doc, idTarif), u"tarif a");
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(OrbentaView1Test, AnotherUnitCountIsRefusedAndTheStoredOneShownAgain)
{
    zeige(u"Voll");
    messages().answer(msg::AnswerOk);
    m_driver->choose(vorlage152::Anzahl, 2);
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records().front().textId, 4486u);
    EXPECT_EQ(messages().records().front().style & msg::IconMask, msg::IconInformation);
    EXPECT_EQ(m_driver->value(vorlage152::Anzahl), 0);
}

TEST_F(OrbentaView1Test, TheSameHeatPumpInOtherLetterCaseDoesNotSwitch)
{
    m_anwendung.pumpen = {u"Pompa A", u"POMPA A"};
    zeige(u"Voll");
    m_driver->choose(vorlage152::WPumpe, Q("POMPA A"));
    EXPECT_TRUE(messages().records().empty()) << "no switch, so no reminder";
    EXPECT_EQ(projektWert(*m_doc, idWPumpe), u"Pompa A");
}

// "Pompa L" is an air/water pump, which does not suit the project's probe.
TEST_F(OrbentaView1Test, ChoosingAnotherHeatPumpSwitchesOrPutsThePreviousOneBack)
{
    m_anwendung.pumpen = {u"Pompa A", u"Pompa B", u"Pompa L"};
    oeffne(
        dokument_testing::benutzerDaten(
            dokument_testing::wpAbschnitt(u"Pompa B", u"MedienTyp=0\n",
                                          {u"4.000/2.500/-5/6.000/5.000/1.500/2.000/4.560/3.080/55/58/0/",
                                           u"5.000/3.000/0/7.500/6.600/1.500/2.200/6.060/4.488/55/60/0/"}) +
            dokument_testing::wpAbschnitt(u"Pompa L", u"MedienTyp=1\n", {})),
        dokument_testing::kBibliothek);
    zeige(u"Voll");

    // The refusal says why, and the list shows the heat pump the project kept.
    messages().answer(msg::AnswerOk);
    m_driver->choose(vorlage152::WPumpe, Q("Pompa L"));
    EXPECT_EQ(m_driver->text(vorlage152::WPumpe), Q("Pompa A"));
    EXPECT_EQ(projektWert(*m_doc, idWPumpe), u"Pompa A");
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].text,
              u"Pompa ciepła „Pompa L” nie pasuje do źródła ciepła tego projektu, więc projekt zachowuje "
              u"dotychczasową pompę ciepła.\r\nTyp pompy ciepła: powietrze/woda.\r\nŹródło ciepła: sonda "
              u"gruntowa.\r\nDo tego źródła pasują tylko pompy ciepła typu solanka/woda lub bezpośrednie "
              u"odparowanie.");
    EXPECT_EQ(messages().records()[0].style & msg::IconMask, msg::IconInformation);
    EXPECT_TRUE(m_fenster.gezeigt.empty()) << "no data page opens";
    messages().reset();

    messages().answerAllWithDefault();
    m_driver->choose(vorlage152::WPumpe, Q("Pompa B"));
    EXPECT_EQ(projektWert(*m_doc, idWPumpe), u"Pompa B");
    EXPECT_EQ(m_driver->text(vorlage152::WPumpe), Q("Pompa B"));
    ASSERT_FALSE(messages().records().empty());
    EXPECT_EQ(messages().records().back().textId, 3649u);
    // Page type 8: the project page, where the heat pump is chosen.
    EXPECT_EQ(m_fenster.gezeigt, (std::vector<int>{static_cast<int>(EDatenSeite::Projekt)}));
}

TEST_F(OrbentaView1Test, AnotherTariffIsStoredInTheProject)
{
    m_anwendung.tarife = {u"Tarif A", u"Tarif B"};
    oeffne(dokument_testing::benutzerDaten(u"[Tarif B]\nVon1=6\nBis1=20\n"), dokument_testing::kBibliothek);
    zeige(u"Voll");
    m_driver->choose(vorlage152::Tarif, Q("Tarif B"));
    EXPECT_EQ(projektWert(*m_doc, idTarif), u"Tarif B");
    EXPECT_EQ(m_driver->text(vorlage152::Tarif), Q("Tarif B"));
}

// A tariff chosen while the data file takes no write is not kept: the list
// shows the stored one again, the project holds it (and its tariff), and a
// later write of the project (the note) stores the tariff the file held.
TEST_F(OrbentaView1Test, ARefusedTariffIsNotKeptAndNoLaterWriteStoresIt)
{
    m_anwendung.tarife = {u"Tarif A", u"Tarif B"};
    oeffne(dokument_testing::benutzerDaten(u"[Tarif B]\nVon1=6\nBis1=20\n"), dokument_testing::kBibliothek);
    zeige(u"Voll");
    const std::filesystem::path datei(m_files->userDatabasePath().m_str);
    const std::string vorher = testing_support::dateiBytes(datei);
    messages().answerAllWithDefault();
    {
        const testing_support::FileSizeLimit voll(vorher.size() / 2);
        m_driver->choose(vorlage152::Tarif, Q("Tarif B"));
    }
    EXPECT_EQ(meldungen(), std::vector<unsigned int>{7002u});
    EXPECT_TRUE(testing_support::dateiBytes(datei) == vorher) << "the data file was written";
    EXPECT_EQ(m_driver->text(vorlage152::Tarif), Q("Tarif A"));
    EXPECT_EQ(projektWert(*m_doc, idTarif), u"Tarif A");
    EXPECT_EQ(m_doc->GetTarif().GetName().m_str, u"Tarif A");

    auto* notiz = m_driver->control<QPlainTextEdit>(vorlage152::Notiz);
    ASSERT_NE(notiz, nullptr);
    notiz->setFocus();
    notiz->setPlainText(Q("Sprawdzić grzejniki"));
    m_driver->leave(vorlage152::Notiz);
    EXPECT_EQ(m_files->readFromDisk(u"Voll", u"Notiz"), u"Sprawdzić grzejniki");
    EXPECT_EQ(m_files->readFromDisk(u"Voll", u"Tarif"), u"Tarif A")
        << "a later write stored the refused tariff";
}

// The lists are narrower than long names: the chosen tariff and heat pump
// show whole in the lists' tool tips, and follow a new choice.
TEST_F(OrbentaView1Test, TheListsToolTipsShowTheWholeChosenNames)
{
    const std::u16string lang = u"G12 pompa ciepła z blokadą 2 h, taryfa nocna";
    m_anwendung.tarife = {u"Tarif A", lang};
    oeffne(dokument_testing::benutzerDaten(u"[" + lang + u"]\nVon1=6\nBis1=20\n"),
           dokument_testing::kBibliothek);
    zeige(u"Voll");
    UiDriver& d = *m_driver;
    EXPECT_EQ(d.control(vorlage152::Tarif)->toolTip(), Q("Tarif A"));
    EXPECT_EQ(d.control(vorlage152::WPumpe)->toolTip(), Q("Pompa A"));
    d.choose(vorlage152::Tarif, QString::fromStdU16String(lang));
    EXPECT_EQ(d.control(vorlage152::Tarif)->toolTip(), QString::fromStdU16String(lang));
}

TEST_F(OrbentaView1Test, ThePhotovoltaicsButtonIsHiddenOutsideThePolishMarket)
{
    m_anwendung.sprachCode = 0;
    zeige(u"Voll");
    EXPECT_FALSE(m_driver->isVisible(BefehlsId(EBefehl::PvDaten)));
    EXPECT_EQ(m_driver->text(BefehlsId(EBefehl::PvDaten)), Q("Dane instalacji PV"));
}

TEST_F(OrbentaView1Test, TheNoteIsStoredWhenItsFieldIsLeftAndAnEmptiedOneIsNot)
{
    zeige(u"Voll");
    m_driver->type(vorlage152::Notiz, Q("Dom z ogrodem"));
    m_driver->leave(vorlage152::Notiz);
    EXPECT_EQ(projektWert(*m_doc, idNotiz), u"Dom z ogrodem");
    // At most 250 characters are taken.
    m_driver->type(vorlage152::Notiz, QString(260, QLatin1Char('x')));
    EXPECT_EQ(m_driver->text(vorlage152::Notiz), QString(250, QLatin1Char('x')));
    m_driver->leave(vorlage152::Notiz);
    EXPECT_EQ(projektWert(*m_doc, idNotiz), std::u16string(250, u'x'));
    m_driver->type(vorlage152::Notiz, QString());
    m_driver->leave(vorlage152::Notiz);
    EXPECT_EQ(projektWert(*m_doc, idNotiz), std::u16string(250, u'x'));
}

// A note of several lines is stored as typed: the data file holds it on one
// line, escaped, and the lines after it are untouched.
TEST_F(OrbentaView1Test, ANoteOfSeveralLinesIsStoredAsTyped)
{
    zeige(u"Voll");
    auto* notiz = m_driver->control<QPlainTextEdit>(vorlage152::Notiz);
    ASSERT_NE(notiz, nullptr);
    notiz->setFocus();
    notiz->setPlainText(Q("Dom z ogrodem\nSprawdzić grzejniki\n\n  piętro: 2"));
    m_driver->leave(vorlage152::Notiz);
    EXPECT_EQ(projektWert(*m_doc, idNotiz), u"Dom z ogrodem\nSprawdzić grzejniki\n\n  piętro: 2");
    EXPECT_EQ(m_files->readFromDisk(u"Voll", u"Notiz"),
              u"\"Dom z ogrodem\\nSprawdzić grzejniki\\n\\n  piętro: 2\"");
    EXPECT_EQ(m_files->readFromDisk(u"Voll", u"Haus"), u"Dom A");
    EXPECT_EQ(m_driver->text(vorlage152::Notiz), Q("Dom z ogrodem\nSprawdzić grzejniki\n\n  piętro: 2"));
    EXPECT_TRUE(messages().records().empty()) << messages().records().front().textId;
}

// A note that cannot be stored says why (here: another program changed the
// data file), is kept neither in the project's memory nor on disk, and
// stays in the field as typed.
TEST_F(OrbentaView1Test, ANoteThatCannotBeStoredSaysWhyAndIsNotKept)
{
    zeige(u"Voll");
    const std::filesystem::path datei(m_files->userDatabasePath().m_str);
    {
        std::ofstream fremd(datei, std::ios::binary | std::ios::app);
        fremd << std::string("\n\0", 2);
    }
    const std::u16string vorher = testing_support::textOnDisk(datei);
    messages().answerAllWithDefault();
    auto* notiz = m_driver->control<QPlainTextEdit>(vorlage152::Notiz);
    ASSERT_NE(notiz, nullptr);
    notiz->setFocus();
    notiz->setPlainText(Q("Dom z ogrodem\nSprawdzić grzejniki"));
    m_driver->leave(vorlage152::Notiz);
    // The data file changed since it was read: the store's reason, in words,
    // and no box after it.
    EXPECT_EQ(meldungen(), std::vector<unsigned int>{7011u});
    EXPECT_EQ(projektWert(*m_doc, idNotiz), u"");
    EXPECT_EQ(testing_support::textOnDisk(datei), vorher);
    EXPECT_EQ(m_driver->text(vorlage152::Notiz), Q("Dom z ogrodem\nSprawdzić grzejniki"));
}

// A note that the full disk kept out of the data file stays in the field as
// not stored: leaving the field again, with room on the disk, writes it.
TEST_F(OrbentaView1Test, ANoteThatCouldNotBeWrittenIsWrittenWhenTheFieldIsLeftAgain)
{
    zeige(u"Voll");
    const std::filesystem::path datei(m_files->userDatabasePath().m_str);
    const std::string vorher = testing_support::dateiBytes(datei);
    messages().answerAllWithDefault();
    auto* notiz = m_driver->control<QPlainTextEdit>(vorlage152::Notiz);
    ASSERT_NE(notiz, nullptr);
    notiz->setFocus();
    notiz->setPlainText(Q("Sprawdzić grzejniki"));
    {
        const testing_support::FileSizeLimit voll(vorher.size() / 2);
        m_driver->leave(vorlage152::Notiz);
    }
    EXPECT_EQ(meldungen(), std::vector<unsigned int>{7002u});
    EXPECT_TRUE(testing_support::dateiBytes(datei) == vorher) << "the data file was written";
    EXPECT_EQ(projektWert(*m_doc, idNotiz), u"");

    messages().reset();
    notiz->setFocus();
    m_driver->leave(vorlage152::Notiz);
    EXPECT_TRUE(messages().records().empty()) << messages().records().front().textId;
    EXPECT_EQ(projektWert(*m_doc, idNotiz), u"Sprawdzić grzejniki");
    EXPECT_EQ(m_files->readFromDisk(u"Voll", u"Notiz"), u"Sprawdzić grzejniki");
}

TEST_F(OrbentaView1Test, UpdateHintsShowTheDocumentsNewValues)
{
    zeige(u"Voll");
    CKVXStringArray nowe;
    nowe.Add(CKVXString(u"Tarif Nowy"));
    m_view->OnUpdate(39, &nowe);
    EXPECT_EQ(m_driver->entries(vorlage152::Tarif), (QStringList{Q("Tarif A"), Q("Tarif Nowy")}));
    // While the wait dialog shows, nothing is updated.
    m_fenster.warteDlgSichtbar = true;
    m_view->OnUpdate(39, &nowe);
    EXPECT_EQ(m_driver->entries(vorlage152::Tarif).size(), 2);
}

TEST_F(OrbentaView1Test, TheButtonsReachTheirCommandsAndTheHelpTopic)
{
    zeige(u"Voll");
    std::vector<int> befehle;
    int stammTarif = 0;
    int stammWPumpe = 0;
    std::vector<std::u16string> themen;
    m_view->commandHandler = [&](int id) { befehle.push_back(id); };
    m_view->stammTarifHandler = [&] { ++stammTarif; };
    m_view->stammWPumpeHandler = [&] { ++stammWPumpe; };
    const testing_support::RecordingHelp hilfe(
        [&](std::u16string_view thema) { themen.emplace_back(thema); });
    for (const int id : {BefehlsId(EBefehl::ProjektDaten), BefehlsId(EBefehl::HausDaten),
                         BefehlsId(EBefehl::WarmwasserDaten), BefehlsId(EBefehl::WQMedium)})
        m_driver->click(id);
    m_driver->click(vorlage152::StammTarif);
    m_driver->click(vorlage152::StammWPumpe);
    m_driver->click(vorlage152::Hilfe);
    m_driver->press(vorlage152::Tarif, Qt::Key_F1);
    EXPECT_EQ(befehle, (std::vector<int>{BefehlsId(EBefehl::ProjektDaten), BefehlsId(EBefehl::HausDaten),
                                         BefehlsId(EBefehl::WarmwasserDaten), BefehlsId(EBefehl::WQMedium)}));
    EXPECT_EQ(stammTarif, 1);
    EXPECT_EQ(stammWPumpe, 1);
    EXPECT_EQ(themen, (std::vector<std::u16string>{u"projektinfo", u"projektinfo"}));
}

TEST_F(OrbentaView1Test, TheHintsOfAChangedComponentShowItsValue)
{
    m_anwendung.tarife = {u"Tarif A", u"Tarif B"};
    zeige(u"Voll");
    struct Fall
    {
        const char* name;
        unsigned int hint;
        TOrbentaDatenID id;
        CKVXVariant wert;
        int control;
        const char* gezeigt;
    };
    const Fall faelle[] = {
        {"Tariff", 20, idTarif, CKVXVariant(u"Tarif B"), vorlage152::Tarif, "Tarif B"},
        {"HeatPump", 22, idWPumpe, CKVXVariant(u""), vorlage152::WPumpe, ""},
        {"UnitCount", 35, idAnzahlWP, CKVXVariant(3u), vorlage152::Anzahl, "3"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        m_doc->GetProjekt().get(f.id) = f.wert;
        m_view->OnUpdate(f.hint);
        EXPECT_EQ(m_driver->text(f.control), Q(f.gezeigt));
    }
    // Without a heat pump the heat-pump button cannot be used.
    EXPECT_FALSE(m_driver->isEnabled(vorlage152::StammWPumpe));
}

// The tariff was taken out of the master data while the project was open.
TEST_F(OrbentaView1Test, ATariffMissingFromTheListIsReportedAndNotShown)
{
    m_doc = std::make_unique<COrbentaDoc>(m_fenster, m_umgebung);
    ASSERT_TRUE(m_doc->OnOpenDocument(u"Voll"));
    m_anwendung.tarife = {u"Tarif B"};
    m_view = std::make_unique<COrbentaView1>(*m_doc);
    messages().answer(msg::AnswerOk);
    ASSERT_TRUE(m_view->OnInitialUpdate());
    ASSERT_EQ(messages().records().size(), 1u);
    const auto& meldung = messages().records().front();
    EXPECT_EQ(meldung.text, u"Elementu projektu 'Tarif A'\r\nnie znaleziono ani w bazie danych użytkownika, "
                            u"ani w bazie programu.");
    EXPECT_EQ(meldung.caption, u"Voll");
    EXPECT_EQ(meldung.style & msg::IconMask, msg::IconInformation);
    UiDriver d(m_view->widget());
    EXPECT_EQ(d.value(vorlage152::Tarif), -1);
    EXPECT_FALSE(d.isEnabled(vorlage152::StammTarif));
    EXPECT_FALSE(d.isEnabled(BefehlsId(EBefehl::ProjektDaten)));
    // The document takes no empty component name: the stored reference stays.
    EXPECT_EQ(projektWert(*m_doc, idTarif), u"Tarif A");
}

// The tariff missing from the list, while the data file cannot be written
// (a full disk, or another program changed it): the one message of the
// missing tariff, the file as it was, and the window set up whole: its
// title, its buttons' texts and its picture.
TEST_F(OrbentaView1Test, AMissingTariffLeavesTheWindowWholeWhenTheFileCannotBeWritten)
{
    const auto tarife = m_anwendung.tarife;
    for (const bool voll : {true, false}) {
        SCOPED_TRACE(voll ? "full disk" : "changed file");
        vonVorn();
        m_anwendung.tarife = tarife;
        QWidget rahmen;
        m_doc = std::make_unique<COrbentaDoc>(m_fenster, m_umgebung);
        ASSERT_TRUE(m_doc->OnOpenDocument(u"Voll"));
        m_anwendung.tarife = {u"Tarif B"};
        const std::filesystem::path datei(m_files->userDatabasePath().m_str);
        if (!voll) {
            std::ofstream fremd(datei, std::ios::binary | std::ios::app);
            fremd << std::string("\n\0", 2);
        }
        const std::string vorher = testing_support::dateiBytes(datei);
        messages().answerAllWithDefault();
        m_view = std::make_unique<COrbentaView1>(*m_doc, &rahmen);
        {
            std::optional<testing_support::FileSizeLimit> grenze;
            if (voll)
                grenze.emplace(vorher.size() / 2);
            ASSERT_TRUE(m_view->OnInitialUpdate());
        }
        // The missing tariff's message, whose text names it, and no other.
        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_NE(messages().records().front().text.find(u"'Tarif A'"), std::u16string::npos);
        EXPECT_TRUE(testing_support::dateiBytes(datei) == vorher) << "the data file was written";
        EXPECT_EQ(rahmen.windowTitle(), Q("Voll"));
        UiDriver d(m_view->widget());
        EXPECT_EQ(d.text(vorlage152::Haus), ui::tableText(5041));
        EXPECT_EQ(d.text(vorlage152::Projekt), ui::tableText(5037));
        EXPECT_NE(m_view->BildId(), 0u) << "no picture";
        EXPECT_EQ(d.value(vorlage152::Tarif), -1);
        m_view.reset();
    }
}

// Typing as a person does: the keys go to the field where its cursor is,
// without selecting what the field holds first.
void tippe(QWidget* feld, const QString& text)
{
    feld->setFocus(Qt::MouseFocusReason);
    for (const QChar c : text) {
        QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(feld, &druck);
        QKeyEvent los(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(feld, &los);
    }
}

// The placeholder is no text of the note: leaving the empty field stores
// nothing, and typing into it gives exactly what was typed.
TEST_F(OrbentaView1Test, TypingIntoTheEmptyNoteGivesExactlyTheTypedText)
{
    zeige(u"Voll");
    auto* notiz = m_driver->control<QPlainTextEdit>(vorlage152::Notiz);
    ASSERT_NE(notiz, nullptr);
    m_driver->leave(vorlage152::Notiz);
    EXPECT_EQ(projektWert(*m_doc, idNotiz), u"");
    EXPECT_TRUE(m_view->m_strNotiz.m_str.empty());

    notiz->moveCursor(QTextCursor::End);
    tippe(notiz, Q("Dom z ogrodem"));
    EXPECT_EQ(notiz->toPlainText(), Q("Dom z ogrodem"));
    m_driver->leave(vorlage152::Notiz);
    EXPECT_EQ(projektWert(*m_doc, idNotiz), u"Dom z ogrodem");
    EXPECT_TRUE(messages().records().empty());
}

// A note that the project holds shows as it is, never with the placeholder.
TEST_F(OrbentaView1Test, AStoredNoteShowsAsItIs)
{
    oeffne(dokument_testing::benutzerDaten(u"[Z notatka]\nHaus=Dom A\nWPumpe=Pompa A\nWQuelle=Quelle A\n"
                                           u"Tarif=Tarif A\nNotiz=Sprawdzić grzejniki\nHeizsystemJN=111000\n"
                                           u"Wirtschaft=0#0#\nBKostenDaten=25.0#100#\n"),
           dokument_testing::kBibliothek);
    zeige(u"Z notatka");
    EXPECT_EQ(m_driver->text(vorlage152::Notiz), Q("Sprawdzić grzejniki"));
    EXPECT_FALSE(m_driver->isReadOnly(vorlage152::Notiz));
}

// A project of the library cannot be changed: its note cannot be typed into,
// and leaving the field tries no change (which the document would refuse).
TEST_F(OrbentaView1Test, TheNoteOfALibraryProjectIsReadOnly)
{
    oeffne(dokument_testing::benutzerDaten(),
           dokument_testing::kBibliothek + u"[Przykład (bib)]\nHaus=Dom A\nWPumpe=Pompa A\nWQuelle=Quelle A\n"
                                           u"Tarif=Tarif A\nNotiz=Dom przykładowy\nHeizsystemJN=111000\n"
                                           u"Wirtschaft=0#0#\nBKostenDaten=25.0#100#\n");
    zeige(u"Przykład (bib)");
    auto* notiz = m_driver->control<QPlainTextEdit>(vorlage152::Notiz);
    ASSERT_NE(notiz, nullptr);
    EXPECT_TRUE(m_driver->isReadOnly(vorlage152::Notiz));
    notiz->moveCursor(QTextCursor::End);
    tippe(notiz, Q(" i ogrodem"));
    m_driver->leave(vorlage152::Notiz);
    EXPECT_EQ(notiz->toPlainText(), Q("Dom przykładowy"));
    EXPECT_EQ(projektWert(*m_doc, idNotiz), u"Dom przykładowy");
    EXPECT_TRUE(messages().records().empty());
}

// How far the picture drawn in the window is from the bitmap: the mean
// difference of the colour channels (0 to 255) over the drawn rectangle,
// scaled back to the bitmap's size.
double abstand(QWidget* bild, const QImage& erwartet)
{
    const QImage gezeigt = bild->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QSize groesse = erwartet.size().scaled(gezeigt.size(), Qt::KeepAspectRatio);
    const QRect ziel(
        QPoint((gezeigt.width() - groesse.width()) / 2, (gezeigt.height() - groesse.height()) / 2), groesse);
    const QImage zurueck =
        gezeigt.copy(ziel).scaled(erwartet.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage soll = erwartet.convertToFormat(QImage::Format_RGB32);
    double summe = 0.0;
    for (int y = 0; y < soll.height(); ++y)
        for (int x = 0; x < soll.width(); ++x) {
            const QRgb p = zurueck.pixel(x, y);
            const QRgb q = soll.pixel(x, y);
            summe +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return summe / (3.0 * soll.width() * soll.height());
}

// The picture shows the project's heat source: value 261 of its first partial
// source chooses among probes, collector, air and water.
TEST_F(OrbentaView1Test, ThePictureFollowsTheProjectsSourceKind)
{
    const struct
    {
        const char* name;
        int art;
        unsigned int bild;
    } faelle[] = {
        {"Probes", 0, 2330},          {"HorizontalCollector", 1, 2331}, {"OutdoorAir", 2, 2332},
        {"GroundWater", 3, 2333},     {"AreaCollector", 4, 2331},       {"ExhaustAir", 5, 2332},
        {"ProbeLikeGround", 6, 2330},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        m_driver.reset();
        m_view.reset();
        m_doc = std::make_unique<COrbentaDoc>(m_fenster, m_umgebung);
        ASSERT_TRUE(m_doc->OnOpenDocument(u"Voll"));
        m_doc->GetWQuelle(true)->get(idQuellMediumIdx) = CKVXVariant(f.art);
        m_view = std::make_unique<COrbentaView1>(*m_doc);
        ASSERT_TRUE(m_view->OnInitialUpdate());
        m_view->widget()->resize(m_view->widget()->sizeHint());
        m_view->widget()->show();
        QApplication::processEvents();
        EXPECT_EQ(m_view->BildId(), f.bild);
        auto* bild = m_view->widget()->findChild<QWidget*>(QStringLiteral("projektbild"));
        ASSERT_NE(bild, nullptr);
        // The picture drawn is that bitmap: nearer to it, by far, than to
        // the general picture or to that of any other kind.
        const QImage erwartet = ui::loadBitmap(f.bild);
        ASSERT_FALSE(erwartet.isNull());
        const double eigener = abstand(bild, erwartet);
        for (const unsigned int andere : {171u, 2330u, 2331u, 2332u, 2333u}) {
            if (andere == f.bild)
                continue;
            const QImage anderes = ui::loadBitmap(andere);
            ASSERT_FALSE(anderes.isNull()) << andere;
            EXPECT_LT(eigener * 2.0, abstand(bild, anderes)) << "against bitmap " << andere;
        }
    }
    EXPECT_TRUE(messages().records().empty());
}

// The roof carries a solar collector exactly when the project has a solar
// plant; adding or removing the plant redraws the picture.
TEST_F(OrbentaView1Test, TheCollectorIsDrawnOnlyForASolarPlant)
{
    zeige(u"Voll");
    auto* bild = m_view->widget()->findChild<QWidget*>(QStringLiteral("projektbild"));
    ASSERT_NE(bild, nullptr);
    m_view->widget()->resize(m_view->widget()->sizeHint());
    QApplication::processEvents();
    // The middle of the panel, in the picture's 622 x 422 pixels, where the
    // widget shows it.
    const auto farbe = [bild] {
        const QImage gezeigt = bild->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QSize groesse = QSize(622, 422).scaled(gezeigt.size(), Qt::KeepAspectRatio);
        const QPointF links((gezeigt.width() - groesse.width()) / 2.0,
                            (gezeigt.height() - groesse.height()) / 2.0);
        const QPointF punkt = links + QPointF(232.0, 75.0) * (groesse.width() / 622.0);
        return QColor(gezeigt.pixel(punkt.toPoint()));
    };
    const QColor dach(176, 64, 48);
    const QColor kollektor(40, 60, 120);
    const auto nahe = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <
               40;
    };
    for (const unsigned int id : {171u, 2330u, 2331u, 2332u, 2333u}) {
        SCOPED_TRACE(id);
        const QImage ohne = ui::loadBitmap(id).convertToFormat(QImage::Format_RGB32);
        EXPECT_TRUE(nahe(QColor(ohne.pixel(232, 75)), dach)) << "the bitmap itself has no collector";
        QImage mit = ohne;
        MaleKollektor(mit);
        EXPECT_TRUE(nahe(QColor(mit.pixel(232, 75)), kollektor));
    }
    EXPECT_TRUE(nahe(farbe(), dach)) << "a project without a solar plant";
    m_doc->GetProjekt().get(idSolar) = CKVXVariant(u"Voll_Solar");
    m_view->OnUpdate(0);
    EXPECT_TRUE(nahe(farbe(), kollektor)) << "with a solar plant";
    m_doc->GetProjekt().get(idSolar) = CKVXVariant(u"");
    m_view->OnUpdate(0);
    EXPECT_TRUE(nahe(farbe(), dach)) << "the plant removed";
}

// A change of the heat source (hint 21, or any other hint) shows the picture
// of the kind the project now has.
TEST_F(OrbentaView1Test, ThePictureFollowsAChangedHeatSource)
{
    zeige(u"Voll");
    EXPECT_EQ(m_view->BildId(), 2330u);
    m_doc->GetWQuelle(true)->get(idQuellMediumIdx) = CKVXVariant(3);
    m_view->OnUpdate(21);
    EXPECT_EQ(m_view->BildId(), 2333u);
    // Without a heat source, the general picture of the system.
    EXPECT_EQ(ProjektBildId(nullptr), 171u);
}

TEST_F(OrbentaView1Test, TheListsAndTheNoteCarryTheirLabels)
{
    zeige(u"Voll");
    const struct
    {
        int control;
        const char* text;
    } faelle[] = {{vorlage152::Tarif, "Taryfa:"},
                  {vorlage152::WPumpe, "Pompa ciepła:"},
                  {vorlage152::Anzahl, "Liczba:"},
                  {vorlage152::Notiz, "Notatka:"}};
    const QList<QLabel*> labels = m_view->widget()->findChildren<QLabel*>();
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.control);
        const auto it = std::find_if(labels.begin(), labels.end(), [&](const QLabel* l) {
            return l->buddy() == m_driver->control(f.control);
        });
        ASSERT_NE(it, labels.end()) << "no label names the control";
        EXPECT_EQ((*it)->text(), Q(f.text));
        EXPECT_TRUE((*it)->isVisible());
    }
}

// The window at the size it opens with: no visible control covers another
// or the picture, each lies inside the window, and the lists are wide enough
// for their longest entry, so that no tariff or heat-pump name is cut.
TEST_F(OrbentaView1Test, NoTwoVisibleControlsOverlapAtTheOpeningSize)
{
    const std::u16string langerTarif = u"Pompa ciepła z blokadą 3 h w dni robocze (bib)";
    const struct
    {
        const char* name;
        int sprachCode;
        std::vector<std::u16string> tarife;
    } faelle[] = {
        {"PolishMarketShortNames", 13, {u"Tarif A"}},
        {"PolishMarketLongTariff", 13, {u"Tarif A", langerTarif}},
        {"OtherMarketLongTariff", 0, {u"Tarif A", langerTarif}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        m_anwendung.sprachCode = f.sprachCode;
        m_anwendung.tarife = f.tarife;
        m_anwendung.pumpen = {u"Pompa A", u"Ostrevik SW 10 (bib)"};
        zeige(u"Voll");
        // The window opens at the size it asks for, as the project window's
        // frame gives it.
        QWidget* fenster = m_view->widget();
        fenster->resize(fenster->sizeHint());
        QApplication::processEvents();
        std::vector<QWidget*> sichtbar;
        for (QWidget* kind : fenster->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (kind->isVisible())
                sichtbar.push_back(kind);
        ASSERT_GT(sichtbar.size(), 10u);
        for (std::size_t i = 0; i < sichtbar.size(); ++i) {
            const QWidget* a = sichtbar[i];
            EXPECT_TRUE(fenster->rect().contains(a->geometry())) << a->objectName().toStdString();
            EXPECT_GE(a->width(), a->minimumSizeHint().width()) << a->objectName().toStdString();
            for (std::size_t j = i + 1; j < sichtbar.size(); ++j) {
                const QWidget* b = sichtbar[j];
                EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                    << a->objectName().toStdString() << " covers " << b->objectName().toStdString();
            }
        }
        // The picture has its own place, at least half its size.
        const auto* bild = fenster->findChild<QWidget*>(QStringLiteral("projektbild"));
        ASSERT_NE(bild, nullptr);
        EXPECT_NE(std::find(sichtbar.begin(), sichtbar.end(), bild), sichtbar.end());
        EXPECT_GE(bild->width(), 311);
        EXPECT_GE(bild->height(), 211);
        // As wide as a list that fits its entries.
        for (const int liste : {vorlage152::Tarif, vorlage152::WPumpe}) {
            QComboBox muster;
            muster.setSizeAdjustPolicy(QComboBox::AdjustToContents);
            muster.addItems(m_driver->entries(liste));
            EXPECT_GE(m_driver->control(liste)->width(), muster.sizeHint().width())
                << "list " << liste << " cuts its names";
        }
        vonVorn();
    }
}

} // namespace

} // namespace OrbentaView1_test
