// SPDX-License-Identifier: GPL-3.0-or-later
// The result windows of the shipped library's projects, opened through their
// commands as a user does, against the document's own figures.
#include "app/ProjektFenster.h"
#include "app/testing/programm_testing.h"
#include "core/Befehle.h"
#include "document/AuswertErgebnisse.h"
#include "document/DokumentQuellen.h"
#include "document/DokumentReport.h"
#include "document/JahresArbeitszahl.h"
#include "document/OrbentaDoc.h"
#include "document/QuellenErgebnisAnzeige.h"
#include "model/KomponentenHilfen.h"
#include "ui/testing/ui_driver.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace ErgebnisFenster_test {

namespace {

using programm_testing::alleMeldungen;
using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;

QString zahl(double wert, unsigned int format = 3353)
{
    CKVXString text;
    text.Format(format, wert);
    return QString::fromStdU16String(text.m_str);
}

class ErgebnisFensterTest : public programm_testing::ProgrammTest
{
protected:
    // Opens the project of the chooser's row.
    COrbentaDoc& oeffne(int zeile)
    {
        messages().answerAllWithDefault();
        EXPECT_NE(m_app->OeffneProjekt(projekte().GetAt(zeile), 0), nullptr)
            << platform::toUtf8(alleMeldungen());
        warte();
        messages().reset();
        return m_umgebung->GetProjekte().back()->GetDocument();
    }
};

TEST_F(ErgebnisFensterTest, TheYearlyResultsOfBothShippedProjectsShowTheDocumentsFigures)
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
        messages().reset();
        messages().answerAllWithDefault();

        bool gezeigt = false;
        {
            const ModalAnswer antwort([&](UiDriver& d) {
                gezeigt = true;
                EXPECT_EQ(d.templateId(), 157u);
                EXPECT_TRUE(d.window()->windowTitle().contains(
                    QString::fromStdU16String(doc.GetProjektName().m_str)));
                const std::pair<int, int> felder[] = {{1144, 1},  {1189, 2},  {1142, 3},  {1130, 4},
                                                      {1146, 5},  {1147, 6},  {1152, 14}, {1182, 9},
                                                      {1195, 10}, {1086, 22}, {1087, 26}};
                for (const auto& [id, position] : felder) {
                    SCOPED_TRACE(id);
                    EXPECT_EQ(d.text(id), zahl(daten.Wert(position)));
                }
                EXPECT_EQ(d.text(1232), zahl(jaz, 3355));
                EXPECT_GT(jaz, 1.0f);
                ASSERT_TRUE(bericht.IsFloat());
                EXPECT_EQ(d.text(1232), zahl(bericht.GetFloatVal(), 3355));
                EXPECT_EQ(d.text(1236).toStdU16String(),
                          QString::fromStdU16String(CKVXString(5586, nullptr).m_str)
                              .replace(QStringLiteral("%s"),
                                       QStringLiteral("(") + QString::fromStdU16String(berichtText.m_str) +
                                           QStringLiteral(")"))
                              .toStdU16String());
                // The total cost is a number that the split adds up to.
                const int gesamt = d.text(1204).toInt();
                EXPECT_GT(gesamt, 0);
                EXPECT_EQ(d.text(1379).toInt() + d.text(1380).toInt() + d.text(1153).toInt() +
                              (daten.m_bAVE ? 0 : d.text(1381).toInt()),
                          gesamt);
                EXPECT_EQ(d.text(1198).toInt() + d.text(1378).toInt(), gesamt);
                d.click(ui::kIdOk);
            });
            ASSERT_TRUE(m_frame->router().state(BefehlsId(EBefehl::JahresErgebnisse)).enabled);
            EXPECT_TRUE(m_frame->executeCommand(EBefehl::JahresErgebnisse));
            warte();
        }
        EXPECT_TRUE(gezeigt);
        EXPECT_TRUE(doc.GetAuswertManager().IstAusgewertet(0));
    }
}

TEST_F(ErgebnisFensterTest, TheHeatSourceResultsOfBothShippedProjectsShowTheDocumentsFigures)
{
    ASSERT_GE(projekte().GetSize(), 2);
    for (int zeile = 0; zeile < 2; ++zeile) {
        SCOPED_TRACE(zeile);
        COrbentaDoc& doc = oeffne(zeile);
        messages().answerAllWithDefault();
        CQuellenErgebnisAnzeige a;
        CDokumentQuellen(doc).GetQuellenErgebnisse(a);
        messages().reset();
        messages().answerAllWithDefault();
        bool gezeigt = false;
        {
            const ModalAnswer antwort([&](UiDriver& d) {
                gezeigt = true;
                EXPECT_EQ(d.templateId(), 148u);
                EXPECT_EQ(d.text(1228), zahl(a.erste.jahresMittelC, 3354));
                EXPECT_EQ(d.text(1226), zahl(a.erste.winterMittelC, 3354));
                EXPECT_EQ(d.text(1311).toStdU16String(), CKVXString(a.erste.mittelTextId, nullptr).m_str);
                EXPECT_EQ(d.isVisible(1227), a.reynoldsSichtbar);
                EXPECT_EQ(d.isVisible(1388), a.zweiQuellen);
                const QStringList monate = d.entries(1194);
                ASSERT_EQ(monate.size(), 12);
                EXPECT_TRUE(monate[0].endsWith(zahl(a.kaelteLeistungKW[0], 3354) + QStringLiteral(" / ") +
                                               zahl(a.heizLeistungKW[0], 3354) + QStringLiteral(" kW")))
                    << monate[0].toStdString();
                d.press(0, Qt::Key_Escape);
            });
            ASSERT_TRUE(m_frame->router().state(BefehlsId(EBefehl::QuellenErgebnisse)).enabled);
            EXPECT_TRUE(m_frame->executeCommand(EBefehl::QuellenErgebnisse));
            warte();
        }
        EXPECT_TRUE(gezeigt) << platform::toUtf8(alleMeldungen());
    }
}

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
        doc.MomentanerHeizbedarf(0, januarKW, false, 0.0f, nullptr);
        messages().reset();
        messages().answerAllWithDefault();
        bool gezeigt = false;
        {
            const ModalAnswer antwort([&](UiDriver& d) {
                gezeigt = true;
                EXPECT_EQ(d.templateId(), 131u);
                const std::pair<int, int> felder[] = {{1082, 7},  {1083, 8},  {1179, 9},
                                                      {1180, 10}, {1084, 20}, {1085, 21}};
                for (const auto& [id, position] : felder) {
                    SCOPED_TRACE(id);
                    EXPECT_EQ(d.text(id), zahl(daten.Wert(position)));
                }
                EXPECT_EQ(d.text(1086), zahl(daten.Wert(22) + daten.Wert(26)));
                EXPECT_EQ(d.text(2172).toStdU16String(),
                          CKVXString(doc.IstSolarProjekt() ? 5614 : 5029, nullptr).m_str);
                const QStringList monate = d.entries(1060);
                ASSERT_EQ(monate.size(), 12);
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
