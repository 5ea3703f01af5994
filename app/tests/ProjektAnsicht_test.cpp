// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped library's projects in their windows, as the program opens them:
// the view at the size its window opens with, its picture, its note and its
// heat-pump list over the shipped library and text table.
#include "app/DokumentUmgebung.h"
#include "app/OrbentaApp.h"
#include "app/ProjektFenster.h"
#include "app/testing/programm_testing.h"

#include "model/MedienTyp.h"
#include "model/WPumpe2.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/store/ListIDs.h"
#include "ui/pictures.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_152.h"

#include <QApplication>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ProjektAnsicht_test {

namespace {

using testing_support::messages;
using testing_support::UiDriver;
namespace msg = platform::msg;

using ProjektAnsichtTest = programm_testing::ProgrammTest;

TEST_F(ProjektAnsichtTest, TheLibraryProjectsShowTheirSourceAReadOnlyNoteAndNoSampleHeatPump)
{
    // The library's sample record is there, for the list to leave out.
    const QString muster = QStringLiteral("demo_heat_pump_(bib)");
    CKVXStringArray pumpen;
    m_app->GetWPumpenListe(pumpen, 1);
    bool musterDa = false;
    for (const std::u16string& name : pumpen.items())
        musterDa = musterDa || QString::fromStdU16String(name).compare(muster, Qt::CaseInsensitive) == 0;
    ASSERT_TRUE(musterDa) << "the shipped library holds the sample heat pump";

    const struct
    {
        const char16_t* projekt;
        unsigned int bild;
    } faelle[] = {
        {u"Przykład - dom z sondami pionowymi (bib)", 2330},
        {u"Przykład - dom z pompą powietrzną (bib)", 2332},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(platform::toUtf8(f.projekt));
        m_umgebung->OeffneProjekt(CKVXString(f.projekt));
        ASSERT_EQ(m_umgebung->GetProjekte().size(), 1u)
            << platform::toUtf8(programm_testing::alleMeldungen());
        QMdiSubWindow* fenster = m_umgebung->GetProjekte().front()->fenster();
        ASSERT_NE(fenster, nullptr);
        QApplication::processEvents();
        QWidget* ansicht = fenster->widget();
        UiDriver d(ansicht);

        const auto* bild = ansicht->findChild<QWidget*>(QStringLiteral("projektbild"));
        ASSERT_NE(bild, nullptr);
        EXPECT_EQ(bild->property(ui::kBitmapProperty).toUInt(), f.bild);

        EXPECT_TRUE(d.isReadOnly(vorlage152::Notiz));
        EXPECT_EQ(d.text(vorlage152::Notiz), QString());
        EXPECT_EQ(d.control<QPlainTextEdit>(vorlage152::Notiz)->placeholderText(),
                  QStringLiteral("<brak notatek>"));

        const QStringList wpumpen = d.entries(vorlage152::WPumpe);
        EXPECT_FALSE(wpumpen.isEmpty());
        EXPECT_FALSE(wpumpen.contains(muster, Qt::CaseInsensitive));
        EXPECT_GE(d.value(vorlage152::Tarif), 0) << "the project's tariff is chosen";
        EXPECT_GE(d.value(vorlage152::WPumpe), 0) << "the project's heat pump is chosen";

        // At the size the window opens with, no visible control covers
        // another, and the lists show their names whole.
        std::vector<QWidget*> sichtbar;
        for (QWidget* kind : ansicht->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (kind->isVisible())
                sichtbar.push_back(kind);
        for (std::size_t i = 0; i < sichtbar.size(); ++i) {
            EXPECT_TRUE(ansicht->rect().contains(sichtbar[i]->geometry()))
                << sichtbar[i]->objectName().toStdString();
            for (std::size_t j = i + 1; j < sichtbar.size(); ++j)
                EXPECT_FALSE(sichtbar[i]->geometry().intersects(sichtbar[j]->geometry()))
                    << sichtbar[i]->objectName().toStdString() << " covers "
                    << sichtbar[j]->objectName().toStdString();
        }
        for (const int liste : {vorlage152::Tarif, vorlage152::WPumpe}) {
            QComboBox passend;
            passend.setSizeAdjustPolicy(QComboBox::AdjustToContents);
            passend.addItems(d.entries(liste));
            EXPECT_GE(d.control(liste)->width(), passend.sizeHint().width()) << "list " << liste;
        }

        fenster->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        ASSERT_TRUE(m_umgebung->GetProjekte().empty());
    }
    EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(programm_testing::alleMeldungen());
}

// The library's projects refuse a heat pump of the other source with a
// message that says why, and their lists show the heat pump they keep. The
// heat-pump list offers only heat pumps that a project of the program can
// take: no exhaust-air unit, since the program plans no exhaust-air project.
TEST_F(ProjektAnsichtTest, AHeatPumpOfAnotherSourceIsRefusedWithItsReasonAndEveryListedOneCanBePlanned)
{
    const struct
    {
        const char16_t* projekt;
        const char* gewaehlt;
        const char* bisher;
        const char16_t* meldung;
    } faelle[] = {
        {u"Przykład - dom z pompą powietrzną (bib)", "SW 5 (bib)", "LW 12 (bib)",
         u"Pompa ciepła „SW 5 (bib)” nie pasuje do źródła ciepła tego projektu, więc projekt zachowuje "
         u"dotychczasową pompę ciepła.\r\nTyp pompy ciepła: solanka/woda.\r\nŹródło ciepła: powietrze "
         u"zewnętrzne.\r\nDo tego źródła pasują tylko pompy ciepła typu powietrze/woda."},
        {u"Przykład - dom z sondami pionowymi (bib)", "LWi 6 (bib)", "SW 10 (bib)",
         u"Pompa ciepła „LWi 6 (bib)” nie pasuje do źródła ciepła tego projektu, więc projekt zachowuje "
         u"dotychczasową pompę ciepła.\r\nTyp pompy ciepła: powietrze/woda.\r\nŹródło ciepła: sonda "
         u"gruntowa.\r\nDo tego źródła pasują tylko pompy ciepła typu solanka/woda lub bezpośrednie "
         u"odparowanie."},
        {u"Przykład - dom z sondami pionowymi (bib)", "WW 10 (bib)", "SW 10 (bib)",
         u"Pompa ciepła „WW 10 (bib)” nie pasuje do źródła ciepła tego projektu, więc projekt zachowuje "
         u"dotychczasową pompę ciepła.\r\nTyp pompy ciepła: woda/woda.\r\nŹródło ciepła: sonda "
         u"gruntowa.\r\nDo tego źródła pasują tylko pompy ciepła typu solanka/woda lub bezpośrednie "
         u"odparowanie."},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(platform::toUtf8(f.projekt));
        m_umgebung->OeffneProjekt(CKVXString(f.projekt));
        ASSERT_EQ(m_umgebung->GetProjekte().size(), 1u)
            << platform::toUtf8(programm_testing::alleMeldungen());
        QMdiSubWindow* fenster = m_umgebung->GetProjekte().front()->fenster();
        ASSERT_NE(fenster, nullptr);
        QApplication::processEvents();
        UiDriver d(fenster->widget());

        const QStringList wpumpen = d.entries(vorlage152::WPumpe);
        for (const QString& name : wpumpen) {
            SCOPED_TRACE(name.toStdString());
            CWPumpe2 wp;
            CKVXdatenProvider::get().fill(wp, CKVXString(name.toStdU16String()));
            const auto typ = AlsMedienTyp(static_cast<std::int32_t>(wp.get(idMedienTyp).GetIntVal()));
            ASSERT_TRUE(typ.has_value());
            EXPECT_TRUE(MedienTypGeplant(*typ));
        }

        messages().answer(msg::AnswerOk);
        d.choose(vorlage152::WPumpe, QString::fromUtf8(f.gewaehlt));
        ASSERT_EQ(messages().records().size(), 1u) << platform::toUtf8(programm_testing::alleMeldungen());
        EXPECT_EQ(messages().records()[0].text, f.meldung);
        EXPECT_EQ(d.text(vorlage152::WPumpe), QString::fromUtf8(f.bisher));
        messages().reset();

        fenster->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        ASSERT_TRUE(m_umgebung->GetProjekte().empty());
    }
}

} // namespace

} // namespace ProjektAnsicht_test
