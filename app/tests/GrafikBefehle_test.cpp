// SPDX-License-Identifier: GPL-3.0-or-later
// The energy-coverage and CO2 commands of a shipped project open their
// chart dialogs with the document's figures.
#include "app/BefehlsTabelle.h"
#include "app/ProjektFenster.h"
#include "app/testing/programm_testing.h"
#include "core/Befehle.h"
#include "document/DokumentKosten.h"
#include "document/OrbentaDoc.h"
#include "ui/modal.h"
#include "windows/GrafikEDE.h"
#include "windows/GrafikVergleich.h"

#include <QDialog>

#include <functional>

namespace GrafikBefehle_test {

namespace {

using programm_testing::alleMeldungen;
using testing_support::messages;

// Fixture for the chart commands: each test opens the first project and then inspects the modal
// dialog that a command shows.
class GrafikBefehleTest : public programm_testing::ProgrammTest
{
protected:
    // After the project is open, every later message box takes its default answer, so no prompt
    // from the commands can block the test.
    CProjektFenster& oeffne()
    {
        CProjektFenster& projekt = OeffneErstesProjekt();
        messages().answerAllWithDefault();
        return projekt;
    }

    // Runs the command and hands the dialog it shows to pruefe; false when
    // none came.
    bool zeige(int befehl, const std::function<void(QDialog&)>& pruefe)
    {
        bool gezeigt = false;
        {
            // The driver handles only dialogs shown while this scope lives. Its callback records
            // that a dialog came, runs the caller's checks and then rejects the dialog, which ends
            // the modal loop so executeCommand can return.
            const ui::ScopedModalDriver fahrer([&](QDialog& dialog) {
                gezeigt = true;
                pruefe(dialog);
                dialog.reject();
            });
            EXPECT_TRUE(m_frame->executeCommand(befehl));
        }
        // Runs after the driver's scope has ended, so the result is returned only once the dialog
        // has been closed.
        warte();
        return gezeigt;
    }
};

TEST_F(GrafikBefehleTest, TheEnergyCoverageCommandShowsTheProjectsClasses)
{
    CProjektFenster& projekt = oeffne();
    // The command must be in the command table and enabled for the opened project, or
    // executeCommand would have nothing to show.
    ASSERT_NE(BefehlsTabelle::Finde(EBefehl::Energiedeckung), nullptr);
    ASSERT_TRUE(m_frame->router().state(BefehlsId(EBefehl::Energiedeckung)).enabled);
    int klassen = 0;
    int mitBedarf = 0;
    QString titel;
    std::u16string ueberschrift;
    ASSERT_TRUE(zeige(BefehlsId(EBefehl::Energiedeckung), [&](QDialog& dialog) {
        titel = dialog.windowTitle();
        auto* chart = dialog.findChild<CGrafikEDE*>();
        ASSERT_NE(chart, nullptr);
        EXPECT_TRUE(chart->isVisible());
        ueberschrift = chart->GetTitle().m_str;
        // Dataset 2 holds one value per class. A class counts as having demand only if its value
        // is not kHMXUngueltig and is above zero; the bool adds 1 or 0 to the count.
        klassen = chart->GetDatasetSize(2);
        for (int p = 0; p < klassen; ++p) {
            double wert = 0;
            chart->GetData(2, p, wert);
            mitBedarf += wert != kHMXUngueltig && wert > 0;
        }
    })) << platform::toUtf8(alleMeldungen());
    EXPECT_EQ(titel, QString::fromStdU16String(projekt.GetDocument().GetProjektName().m_str));
    EXPECT_EQ(ueberschrift,
              CKVXString(CDokumentKosten(projekt.GetDocument()).GetEnergiedeckungTitelId(), nullptr).m_str);
    EXPECT_GT(klassen, 10) << "from the norm outdoor temperature to the heating limit";
    EXPECT_GT(mitBedarf, 0) << "the heat demand of the classes";
}

TEST_F(GrafikBefehleTest, TheCO2CommandShowsTheEmissionsOfTheSystems)
{
    oeffne();
    ASSERT_TRUE(m_frame->router().state(BefehlsId(EBefehl::Co2Vergleich)).enabled);
    int systeme = 0;
    double waermepumpe = 0;
    std::u16string ueberschrift;
    ASSERT_TRUE(zeige(BefehlsId(EBefehl::Co2Vergleich), [&](QDialog& dialog) {
        auto* chart = dialog.findChild<CGrafikCO2*>();
        ASSERT_NE(chart, nullptr);
        ueberschrift = chart->GetTitle().m_str;
        // A value is read only when at least one system exists. Otherwise waermepumpe stays 0 and
        // the EXPECT_GT below reports it.
        systeme = chart->GetAnzahlSysteme();
        if (systeme > 0)
            chart->GetData(0, 0, waermepumpe);
    })) << platform::toUtf8(alleMeldungen());
    EXPECT_EQ(ueberschrift, u"Porównanie emisji CO2");
    EXPECT_GE(systeme, 1);
    EXPECT_GT(waermepumpe, 0.0) << "the heat pump's yearly emission";
}

} // namespace

} // namespace GrafikBefehle_test
