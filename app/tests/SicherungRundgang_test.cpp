// SPDX-License-Identifier: GPL-3.0-or-later
// The backup of the user database as the program writes it, made through the
// backup dialog after the installer's own work (File-New with the wizard
// finished or cancelled, copies of the library's projects, solar and PV
// entered, a heat pump and a tariff of his own, a deletion, a renamed
// tariff), restores through the same dialog: the data file then holds the
// backup's bytes, and every project opens in the program started again.
#include "app/testing/programm_testing.h"

#include "document/OrbentaDoc.h"
#include "editors/DlgSaveDat.h"
#include "pages/PvPage.h"
#include "pages/SolarPage.h"
#include "pages/WP2Page.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/file_bytes.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/text.h"
#include "shared/store/IGlobal.h"
#include "shared/store/testing/data_files.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_142.h"
#include "ui_ids/vorlage_166.h"
#include "ui_ids/vorlage_168.h"
#include "ui_ids/vorlage_186.h"
#include "ui_ids/vorlage_2425.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace SicherungRundgang_test {

namespace {

namespace fs = std::filesystem;
namespace msg = platform::msg;
using programm_testing::alleMeldungen;
using testing_support::dateiBytes;
using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;

// The wizard's Finish, with the windowing framework's id.
constexpr int kFertig = ui::kEndWizardFinish;

class SicherungRundgang;

// What the installer did before the backup, through the program's windows.
struct Arbeit
{
    const char* name;
    void (SicherungRundgang::*schritte)();
};

void PrintTo(const Arbeit& arbeit, std::ostream* aus)
{
    *aus << arbeit.name;
}

// Whether a message shown begins with the text of the id (a message may add
// a line of its own to it).
bool MeldungBeginntMit(unsigned int textId)
{
    const std::u16string text = CKVXString(textId, nullptr).m_str;
    for (const auto& record : messages().records())
        if (record.text.starts_with(text))
            return true;
    return false;
}

// Written by an earlier version, in which the installer named a tariff
// "Tarife": its values went into the list of tariffs, its switches "Tarif1"
// and "Tarif2" over the list's first two entries. The program renames it when
// the project that names it opens.
const std::u16string kFruehereDatenbank = u"[Allgemein]\n"
                                          u"firma=Instal-Pol\n"
                                          u"[Projekte]\n"
                                          u"projekt1=Dom Nowaka\n"
                                          u"[Dom Nowaka]\n"
                                          u"tarif=Tarife\n"
                                          u"[Tarife]\n"
                                          u"tarif1=1\n"
                                          u"von1=5\n"
                                          u"bis1=19\n"
                                          u"preis1=11.5\n"
                                          u"tarif2=0\n"
                                          u"von2=19\n"
                                          u"bis2=5\n"
                                          u"preis2=9.8\n"
                                          u"tarif3=Tarife\n"
                                          u"sperrz1=2.0\n"
                                          u"tarif1monate=1#1#1#0#0#0#0#0#0#1#1#1#\n";

class SicherungRundgang : public programm_testing::ProgrammTest, public ::testing::WithParamInterface<Arbeit>
{
public:
    // File-New, its wizard cancelled on its first page.
    void DateiNeuAbgebrochen()
    {
        messages().reset();
        messages().answerName(u"Dom Kowalskich");
        messages().answerAllWithDefault();
        EXPECT_TRUE(DateiNeuWizardAbgebrochen([this] { m_frame->executeCommand(EBefehl::DateiNeu); }));
        AktivesProjekt(u"Dom Kowalskich");
    }

    // File-New, its wizard walked to the selection page and finished there.
    void DateiNeuFertig()
    {
        messages().reset();
        messages().answerName(u"Dom Wiśniewskich");
        messages().answerAllWithDefault();
        bool lief = false;
        {
            const ModalAnswer antwort([&](UiDriver& d) {
                CProjektFenster* projekt = CProjektFenster::Von(m_frame->activeDocument());
                ASSERT_NE(projekt, nullptr);
                lief = true;
                WizardBisZurAuswahl(*projekt, d);
                if (!HasFailure())
                    d.click(kFertig);
            });
            EXPECT_TRUE(m_frame->executeCommand(EBefehl::DateiNeu));
            warte();
        }
        EXPECT_TRUE(lief) << platform::toUtf8(alleMeldungen());
        CProjektFenster& projekt = AktivesProjekt(u"Dom Wiśniewskich");
        EXPECT_NEAR(projekt.GetDocument().GetHaus().get(idNormwaermeBedarf).GetFloatVal(), 9.5f, 1e-4f)
            << "the wizard's house was stored";
    }

    // A copy of each project of the library, none changed.
    void KopienDerBibliothek()
    {
        KopieDerBibliothek(BibliotheksProjekt(u"sondami"), u"Dom z sondami");
        KopieDerBibliothek(BibliotheksProjekt(u"pompą powietrzną"), u"Dom z pompą powietrzną");
    }

    // A copy of a library project with its solar plant and its PV plant
    // switched on and entered on their pages.
    void SolarUndPv()
    {
        CProjektFenster& projekt = KopieDerBibliothek(BibliotheksProjekt(u"sondami"), u"Dom Słoneczny");
        auto* solar = dynamic_cast<CSolarPage*>(Seite(projekt, EBefehl::SolarDaten, EDatenSeite::Solar));
        ASSERT_NE(solar, nullptr);
        UiDriver s(solar->widget());
        messages().reset();
        messages().answerAllWithDefault();
        if (!s.isChecked(vorlage186::MitSolar))
            s.click(vorlage186::MitSolar);
        s.type(vorlage186::Flaeche, QStringLiteral("12"));
        s.leave(vorlage186::Flaeche);
        s.click(ui::kIdOk);

        auto* pv = dynamic_cast<CPvPage*>(Seite(projekt, EBefehl::PvDaten, EDatenSeite::Pv));
        ASSERT_NE(pv, nullptr);
        UiDriver p(pv->widget());
        if (!p.isChecked(vorlage2425::MitPv))
            p.click(vorlage2425::MitPv);
        p.type(vorlage2425::Leistung, QStringLiteral("6"));
        p.leave(vorlage2425::Leistung);
        messages().reset();
        messages().answerAllWithDefault();
        p.click(ui::kIdOk);
        CKVXString haus;
        projekt.GetDocument().GetProjektString(idHaus, haus);
        EXPECT_EQ(testing_support::valueOnDisk(Datei(), haus.m_str, u"ProjMitSolar"), u"1");
        EXPECT_EQ(testing_support::valueOnDisk(Datei(), haus.m_str, u"ProjMitPv"), u"1");
    }

    // The heat pump that the user may enter, with a fan of its own, and a
    // tariff of the user's made with the new-tariff command.
    void EigeneWPumpeUndTarif()
    {
        m_app->StammWPumpeBearbeiten(1);
        warte();
        auto* wp2 = dynamic_cast<CWP2Page*>(m_app->GetWP2Page());
        ASSERT_NE(wp2, nullptr);
        UiDriver seite(wp2->widget());
        seite.choose(vorlage142::Auswahl, QString::fromStdU16String(CKVXString(4147, nullptr).m_str));
        warte();
        seite.choose(vorlage142::Typ, 1);
        seite.type(vorlage142::LeistungSP, QStringLiteral("70"));
        messages().reset();
        seite.click(ui::kIdOk);
        EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
        m_app->SchliesseStammdaten();
        warte();

        messages().reset();
        messages().answerName(u"Taryfa nocna");
        EXPECT_TRUE(m_frame->executeCommand(EBefehl::NeuerTarif));
        warte();
        m_app->SchliesseStammdaten();
        warte();
        EXPECT_NE(testing_support::textOnDisk(Datei()).find(u"[taryfa nocna]"), std::u16string::npos);
    }

    // Two copies of a library project, one deleted again with the deletion
    // of the user's entries.
    void Loeschung()
    {
        KopieDerBibliothek(BibliotheksProjekt(u"sondami"), u"Dom do usunięcia");
        KopieDerBibliothek(BibliotheksProjekt(u"sondami"), u"Dom zostaje");
        ASSERT_TRUE(m_umgebung->SchliesseAlle());
        warte();
        messages().reset();
        messages().answer(msg::AnswerYes);
        {
            const ModalAnswer antwort([](UiDriver& d) {
                auto* tree = qobject_cast<QTreeWidget*>(d.control(vorlage166::Tree));
                ASSERT_NE(tree, nullptr);
                const QList<QTreeWidgetItem*> gefunden = tree->findItems(
                    QStringLiteral("Dom do usunięcia"), Qt::MatchExactly | Qt::MatchRecursive);
                ASSERT_EQ(gefunden.size(), 1);
                tree->setCurrentItem(gefunden.front());
                d.click(vorlage166::Loeschen);
                d.click(ui::kIdOk);
            });
            EXPECT_TRUE(m_frame->executeCommand(EBefehl::KomponentenLoeschen));
            warte();
        }
        EXPECT_FALSE(messages().hasUnusedAnswers()) << platform::toUtf8(alleMeldungen());
        EXPECT_FALSE(NameEnthalten(projekte(), CKVXString(u"Dom do usunięcia")));
    }

    // An earlier version's database whose project names the tariff
    // "Tarife": opening the project renames the tariff.
    void Umbenennung()
    {
        const fs::path datei = Datei();
        NeuerStart([&datei] {
            std::ofstream aus(datei, std::ios::binary | std::ios::trunc);
            aus << platform::toUtf16le(kFruehereDatenbank, true);
        });
        messages().reset();
        messages().answer(msg::AnswerYes);
        messages().answerName(u"Taryfa Nowaka");
        messages().answerAllWithDefault();
        EXPECT_NE(m_app->OeffneProjekt(CKVXString(u"Dom Nowaka"), 0), nullptr)
            << platform::toUtf8(alleMeldungen());
        warte();
        EXPECT_EQ(testing_support::valueOnDisk(Datei(), u"Dom Nowaka", u"Tarif"), u"Taryfa Nowaka")
            << platform::toUtf8(alleMeldungen());
    }

protected:
    fs::path Datei() const { return fs::path(m_app->GetDatenDatei().m_str); }

    // The page of the slot after the command that shows it.
    COBTDatenPage* Seite(CProjektFenster& projekt, EBefehl befehl, EDatenSeite slot)
    {
        messages().reset();
        messages().answerAllWithDefault();
        EXPECT_TRUE(m_frame->executeCommand(befehl));
        warte();
        return projekt.seite(slot);
    }

    // Ends the program and starts it again over the same folders; vorher
    // runs while it is down.
    void NeuerStart(const std::function<void()>& vorher = {})
    {
        TearDown();
        if (vorher)
            vorher();
        SetUp();
    }

    static bool NameEnthalten(const CKVXStringArray& namen, const CKVXString& name)
    {
        for (const std::u16string& n : namen.items())
            if (n == name.m_str)
                return true;
        return false;
    }

    // The projects of the user database.
    static std::vector<std::u16string> EigeneProjekte()
    {
        CKVXStringArray namen;
        CKVXdatenProvider::get().getListe(namen, lidProjekte, 0, nullptr, 1);
        std::vector<std::u16string> eigene;
        for (const std::u16string& n : namen.items())
            if (!IGlobal::IstBiboName(CKVXString(n)))
                eigene.push_back(n);
        return eigene;
    }
};

TEST_P(SicherungRundgang, TheBackupOfTheUsersOwnWorkRestoresAndEveryProjectOpens)
{
    (this->*GetParam().schritte)();
    ASSERT_FALSE(HasFailure()) << platform::toUtf8(alleMeldungen());
    ASSERT_TRUE(m_umgebung->SchliesseAlle());
    warte();
    const std::vector<std::u16string> projekteVorher = EigeneProjekte();

    testing_support::TempDir ordner;
    messages().reset();
    messages().answer(msg::AnswerYes);
    messages().answer(msg::AnswerOk);
    Sicherungsdialog(ordner.path(), vorlage168::Sichern);
    ASSERT_TRUE(programm_testing::meldungMitText(3389)) << platform::toUtf8(alleMeldungen());
    const fs::path kopie = ordner.path() / Datei().filename();
    const std::string gesichert = dateiBytes(kopie);
    ASSERT_EQ(gesichert, dateiBytes(Datei()));

    // Something changes after the backup: another project, File-New.
    messages().reset();
    messages().answerName(u"Dom po kopii");
    messages().answerAllWithDefault();
    EXPECT_TRUE(DateiNeuWizardAbgebrochen([this] { m_frame->executeCommand(EBefehl::DateiNeu); }));
    ASSERT_TRUE(m_umgebung->SchliesseAlle());
    warte();
    ASSERT_NE(dateiBytes(Datei()), gesichert);

    int beendet = 0;
    m_app->GetBefehle().beenden = [&beendet] { ++beendet; };
    messages().reset();
    messages().answer(msg::AnswerYes);
    messages().answer(msg::AnswerOk);
    Sicherungsdialog(ordner.path(), vorlage168::Wiederherstellen);
    EXPECT_TRUE(MeldungBeginntMit(4310)) << platform::toUtf8(alleMeldungen());
    EXPECT_EQ(beendet, 1) << "the program ends after the restore";
    EXPECT_TRUE(dateiBytes(Datei()) == gesichert) << "the data file differs from its backup";

    // The program started again opens every project of the user.
    NeuerStart();
    EXPECT_EQ(EigeneProjekte(), projekteVorher);
    for (const std::u16string& name : projekteVorher) {
        SCOPED_TRACE(platform::toUtf8(name));
        messages().reset();
        EXPECT_NE(m_app->OeffneProjekt(CKVXString(name), 0), nullptr) << platform::toUtf8(alleMeldungen());
        warte();
        EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
        EXPECT_TRUE(m_umgebung->SchliesseAlle());
        warte();
    }
}

const Arbeit kArbeiten[] = {
    {"FileNewWizardCancelled", &SicherungRundgang::DateiNeuAbgebrochen},
    {"FileNewWizardFinished", &SicherungRundgang::DateiNeuFertig},
    {"CopiesOfTheLibrarysProjects", &SicherungRundgang::KopienDerBibliothek},
    {"SolarAndPvEntered", &SicherungRundgang::SolarUndPv},
    {"OwnHeatPumpAndTariff", &SicherungRundgang::EigeneWPumpeUndTarif},
    {"AProjectDeleted", &SicherungRundgang::Loeschung},
    {"ATariffRenamed", &SicherungRundgang::Umbenennung},
};

INSTANTIATE_TEST_SUITE_P(Arbeiten, SicherungRundgang, ::testing::ValuesIn(kArbeiten),
                         [](const ::testing::TestParamInfo<Arbeit>& zeile) {
                             return std::string(zeile.param.name);
                         });

} // namespace

} // namespace SicherungRundgang_test
