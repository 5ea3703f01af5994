// SPDX-License-Identifier: GPL-3.0-or-later
// The result windows of the shipped library's projects, opened through their
// commands as a user does, against the document's own figures.
#include "app/ProjektFenster.h"
#include "app/testing/programm_testing.h"
#include "core/Befehle.h"
#include "core/NamenImText.h"
#include "document/AuswertErgebnisse.h"
#include "document/DokumentQuellen.h"
#include "document/DokumentReport.h"
#include "document/JahresArbeitszahl.h"
#include "document/OrbentaDoc.h"
#include "document/QuellenErgebnisAnzeige.h"
#include "model/KomponentenHilfen.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_131.h"
#include "ui_ids/vorlage_148.h"
#include "ui_ids/vorlage_157.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace ErgebnisFenster_test {

namespace {

using programm_testing::alleMeldungen;
using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;

// Formats a value through the text resource numbered by format, the same way the window writes its
// fields, so each expectation compares equal strings; callers pass 3354 or 3355 for some fields
// and rely on 3353 for the rest.
QString zahl(double wert, unsigned int format = 3353)
{
    CKVXString text;
    text.Format(format, wert);
    return QString::fromStdU16String(text.m_str);
}

// Fixture that adds opening a library project by its row in the chooser, on top of the running
// program that ProgrammTest provides.
class ErgebnisFensterTest : public programm_testing::ProgrammTest
{
protected:
    // Opens the project of the chooser's row.
    COrbentaDoc& oeffne(int zeile)
    {
        // Every question asked while opening gets its default answer, so the open never waits for
        // a user.
        messages().answerAllWithDefault();
        // A null window means the open failed; the collected messages are printed to show why.
        EXPECT_NE(m_app->OeffneProjekt(projekte().GetAt(zeile), 0), nullptr)
            << platform::toUtf8(alleMeldungen());
        warte();
        // Clearing here means later message checks see only what the test itself triggered.
        messages().reset();
        // The last project window in the list is taken as the one just opened.
        return m_umgebung->GetProjekte().back()->GetDocument();
    }
};

// For each of the first two library projects, the yearly figures are computed straight from the
// document, then the result window is opened through its command and each field is compared with
// them.
TEST_F(ErgebnisFensterTest, TheYearlyResultsOfBothShippedProjectsShowTheDocumentsFigures)
{
    // Both loop rows must exist; with fewer than two projects the test stops here.
    ASSERT_GE(projekte().GetSize(), 2);
    for (int zeile = 0; zeile < 2; ++zeile) {
        SCOPED_TRACE(zeile);
        COrbentaDoc& doc = oeffne(zeile);
        messages().answerAllWithDefault();
        COrbentaErgebnisse ergebnisse;
        CAuswertDaten daten;
        float strom[12] = {};
        // These results are the reference that the window's fields must match; a failed
        // calculation ends the test with its messages.
        ASSERT_TRUE(doc.BerechneJahresErgebnisse(ergebnisse, daten, strom, 0, 0.0f))
            << platform::toUtf8(alleMeldungen());
        // The three solar flags passed below are true only for a solar project whose house has
        // solar at that index.
        const bool solar = doc.IstSolarProjekt();
        const int betrWeise = IntWert(doc.GetWQuelle(true)->get(idBetrWeiseIdx));
        const int wwMitWP = IntWert(doc.GetHaus().get(idWWmitWP));
        CKVXString text;
        const float jaz = BerechneJAZ(daten, true, false, betrWeise, solar && doc.GetHaus().HatSolarWohin(2),
                                      solar && doc.GetHaus().HatSolarWohin(1),
                                      solar && doc.GetHaus().HatSolarWohin(3), false, wwMitWP, 0, text, 0,
                                      true, true, false, IntWert(doc.GetWPumpe().get(idMedienTyp)));
        // The report's factor of the whole system and the energies it names.
        const CKVXVariant bericht = doc.GetReport().GetReportWert(621);
        const CKVXString berichtText = doc.GetReport().GetReportWert(622).GetStringVal();
        // Questions asked during the reference calculation are dropped, so only the window's own
        // run is recorded.
        messages().reset();
        messages().answerAllWithDefault();

        // Set only inside the dialog callback, so it stays false if no modal window opened.
        bool gezeigt = false;
        {
            // The answer handler lives only in this block, covering just the command's run.
            const ModalAnswer antwort([&](UiDriver& d) {
                gezeigt = true;
                EXPECT_EQ(d.templateId(), 157u);
                EXPECT_TRUE(d.window()->windowTitle().contains(
                    QString::fromStdU16String(doc.GetProjektName().m_str)));
                // Each pair ties a window field to a position in the computed data, e.g.
                // EntzugHeizung must show daten.Wert(1) formatted with 3353.
                const std::pair<int, int> felder[] = {
                    {vorlage157::EntzugHeizung, 1},   {vorlage157::EntzugWW, 2},
                    {vorlage157::LaufzeitHeizung, 3}, {vorlage157::LaufzeitWW, 4},
                    {vorlage157::StromHeizung, 5},    {vorlage157::StromWW, 6},
                    {vorlage157::Abtauen, 14},        {vorlage157::ZusatzHeizung, 9},
                    {vorlage157::ZusatzWW, 10},       {vorlage157::SolarErdreich, 22},
                    {vorlage157::SolarWP, 26}};
                for (const auto& [id, position] : felder) {
                    SCOPED_TRACE(id);
                    EXPECT_EQ(d.text(id), zahl(daten.Wert(position)));
                }
                // The factor is checked twice, against BerechneJAZ and against report value 621,
                // so the window, the calculation and the report all agree.
                EXPECT_EQ(d.text(vorlage157::JAZ), zahl(jaz, 3355));
                EXPECT_GT(jaz, 1.0f);
                ASSERT_TRUE(bericht.IsFloat());
                EXPECT_EQ(d.text(vorlage157::JAZ), zahl(bericht.GetFloatVal(), 3355));
                // The report's list, its names written small behind the label.
                EXPECT_EQ(d.text(vorlage157::AlleHilfsenergien).toStdU16String(),
                          QString::fromStdU16String(CKVXString(5586, nullptr).m_str)
                              .replace(QStringLiteral("%s"),
                                       QStringLiteral("(") +
                                           QString::fromStdU16String(NamenImText(berichtText).m_str) +
                                           QStringLiteral(")"))
                              .toStdU16String());
                // The total cost is a number that the split adds up to.
                const int gesamt = d.text(vorlage157::KostenGesamt).toInt();
                EXPECT_GT(gesamt, 0);
                // The first cost split must add up to the total; the KostenAbtauen field counts
                // only when daten.m_bAVE is false.
                EXPECT_EQ(d.text(vorlage157::KostenHeizung).toInt() + d.text(vorlage157::KostenWW).toInt() +
                              d.text(vorlage157::KostenPumpen).toInt() +
                              (daten.m_bAVE ? 0 : d.text(vorlage157::KostenAbtauen).toInt()),
                          gesamt);
                // A second split, KostenWP plus KostenZweiterET, must add up to the same total.
                EXPECT_EQ(d.text(vorlage157::KostenWP).toInt() + d.text(vorlage157::KostenZweiterET).toInt(),
                          gesamt);
                // Pressing OK closes the dialog, which lets the command return.
                d.click(ui::kIdOk);
            });
            // The command must be enabled for the open project; otherwise executing it would prove
            // nothing.
            ASSERT_TRUE(m_frame->router().state(BefehlsId(EBefehl::JahresErgebnisse)).enabled);
            EXPECT_TRUE(m_frame->executeCommand(EBefehl::JahresErgebnisse));
            // Pending events are processed so the modal window runs and closes before the checks
            // below.
            warte();
        }
        EXPECT_TRUE(gezeigt);
        // After the window, the document records the evaluation at index 0 as done.
        EXPECT_TRUE(doc.GetAuswertManager().IstAusgewertet(0));
    }
}

// Same pattern for the heat-source window: the display values are computed once by
// CDokumentQuellen, then compared with what template 148 shows.
TEST_F(ErgebnisFensterTest, TheHeatSourceResultsOfBothShippedProjectsShowTheDocumentsFigures)
{
    ASSERT_GE(projekte().GetSize(), 2);
    for (int zeile = 0; zeile < 2; ++zeile) {
        SCOPED_TRACE(zeile);
        COrbentaDoc& doc = oeffne(zeile);
        messages().answerAllWithDefault();
        CQuellenErgebnisAnzeige a;
        // Fills a with the values the window is expected to show, including which fields are
        // visible.
        CDokumentQuellen(doc).GetQuellenErgebnisse(a);
        messages().reset();
        messages().answerAllWithDefault();
        bool gezeigt = false;
        {
            const ModalAnswer antwort([&](UiDriver& d) {
                gezeigt = true;
                EXPECT_EQ(d.templateId(), 148u);
                EXPECT_EQ(d.text(vorlage148::Jahr1), zahl(a.erste.jahresMittelC, 3354));
                EXPECT_EQ(d.text(vorlage148::Winter1), zahl(a.erste.winterMittelC, 3354));
                EXPECT_EQ(d.text(vorlage148::Mittel1Label).toStdU16String(),
                          CKVXString(a.erste.mittelTextId, nullptr).m_str);
                // Visibility of the Reynolds field and of the second source's year field must
                // follow the flags computed in a.
                EXPECT_EQ(d.isVisible(vorlage148::Reynolds1), a.reynoldsSichtbar);
                EXPECT_EQ(d.isVisible(vorlage148::Jahr2), a.zweiQuellen);
                const QStringList monate = d.entries(vorlage148::Monate);
                ASSERT_EQ(monate.size(), 12);
                // The January row must end with the cooling and heating power joined by " / " and
                // followed by " kW", both formatted with 3354.
                EXPECT_TRUE(monate[0].endsWith(zahl(a.kaelteLeistungKW[0], 3354) + QStringLiteral(" / ") +
                                               zahl(a.heizLeistungKW[0], 3354) + QStringLiteral(" kW")))
                    << monate[0].toStdString();
                // Escape closes this window instead of OK.
                d.press(0, Qt::Key_Escape);
            });
            ASSERT_TRUE(m_frame->router().state(BefehlsId(EBefehl::QuellenErgebnisse)).enabled);
            EXPECT_TRUE(m_frame->executeCommand(EBefehl::QuellenErgebnisse));
            warte();
        }
        EXPECT_TRUE(gezeigt) << platform::toUtf8(alleMeldungen());
    }
}

// Same pattern for the house window: the yearly data and January's heat demand are computed first,
// then compared with template 131.
TEST_F(ErgebnisFensterTest, TheHouseResultsOfBothShippedProjectsShowTheDocumentsFigures)
{
    ASSERT_GE(projekte().GetSize(), 2);
    for (int zeile = 0; zeile < 2; ++zeile) {
        SCOPED_TRACE(zeile);
        COrbentaDoc& doc = oeffne(zeile);
        messages().answerAllWithDefault();
        COrbentaErgebnisse ergebnisse;
        CAuswertDaten daten;
        float strom[12] = {};
        ASSERT_TRUE(doc.BerechneJahresErgebnisse(ergebnisse, daten, strom, 0, 0.0f))
            << platform::toUtf8(alleMeldungen());
        float januarKW = 0.0f;
        // Index 0 asks for January's momentary heat demand, written into januarKW.
        doc.MomentanerHeizbedarf(0, januarKW, false, 0.0f, nullptr);
        messages().reset();
        messages().answerAllWithDefault();
        bool gezeigt = false;
        {
            const ModalAnswer antwort([&](UiDriver& d) {
                gezeigt = true;
                EXPECT_EQ(d.templateId(), 131u);
                const std::pair<int, int> felder[] = {
                    {vorlage131::WPHeizung, 7},     {vorlage131::WPWW, 8},
                    {vorlage131::ZusatzHeizung, 9}, {vorlage131::ZusatzWW, 10},
                    {vorlage131::SolarHeizung, 20}, {vorlage131::SolarWW, 21}};
                for (const auto& [id, position] : felder) {
                    SCOPED_TRACE(id);
                    EXPECT_EQ(d.text(id), zahl(daten.Wert(position)));
                }
                // Unlike the yearly window, this field shows positions 22 and 26 added together.
                EXPECT_EQ(d.text(vorlage131::SolarErdreich), zahl(daten.Wert(22) + daten.Wert(26)));
                // The heat-pump row's label is text 5614 for a solar project and 5029 otherwise.
                EXPECT_EQ(d.text(vorlage131::ZeileWP).toStdU16String(),
                          CKVXString(doc.IstSolarProjekt() ? 5614 : 5029, nullptr).m_str);
                const QStringList monate = d.entries(vorlage131::Monate);
                ASSERT_EQ(monate.size(), 12);
                // January's demand appears in the first row followed by " kW (", so the row may
                // carry more text after it.
                EXPECT_TRUE(monate[0].contains(zahl(januarKW, 3354) + QStringLiteral(" kW (")))
                    << monate[0].toStdString();
                d.press(0, Qt::Key_Escape);
            });
            ASSERT_TRUE(m_frame->router().state(BefehlsId(EBefehl::HausErgebnisse)).enabled);
            EXPECT_TRUE(m_frame->executeCommand(EBefehl::HausErgebnisse));
            warte();
        }
        EXPECT_TRUE(gezeigt) << platform::toUtf8(alleMeldungen());
    }
}

} // namespace

} // namespace ErgebnisFenster_test
