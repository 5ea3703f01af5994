// SPDX-License-Identifier: GPL-3.0-or-later
// The seasonal-performance dialog after VDI 4650 as the program opens it:
// from the library's projects with their figures, and without a project from
// the heat pumps' data; with the correction factors and the suggestions
// opened from it.
#include "app/BefehlsTabelle.h"
#include "app/ProjektFenster.h"
#include "app/testing/programm_testing.h"
#include "core/Befehle.h"
#include "document/DokumentAuslegungswerte.h"
#include "document/DokumentVDI4650.h"
#include "document/OrbentaDoc.h"
#include "engine/VDI4650.h"
#include "model/KomponentenHilfen.h"
#include "pages/OBTDatenPage.h"
#include "platform/os/text.h"
#include "shared/store/DatenProvider.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_153.h"
#include "ui_ids/vorlage_258.h"
#include "ui_ids/vorlage_5025.h"

#include <QLabel>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace VDI4650Fenster_test {

namespace {

using programm_testing::ProgrammTest;
using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;

constexpr int kBefehl = BefehlsId(EBefehl::JazVDI4650);

QString ZweiStellen(float wert)
{
    return QString::number(static_cast<double>(wert), 'f', 2);
}

class VDI4650FensterTest : public ProgrammTest
{};

// Each library project opens the dialog with the document's inputs; its total
// factor is the document's own VDI 4650 factor of the project.
TEST_F(VDI4650FensterTest, TheDialogOfEachLibraryProjectShowsTheDocumentsFactor)
{
    const CKVXStringArray namen = projekte();
    ASSERT_GE(namen.GetSize(), 2);
    int gezeigt = 0;
    for (int i = 0; i < namen.GetSize(); ++i) {
        SCOPED_TRACE(std::string(QString::fromStdU16String(namen.GetAt(i).m_str).toUtf8().constData()));
        messages().answerAllWithDefault();
        COrbentaDoc* geoeffnet = m_app->OeffneProjekt(namen.GetAt(i), 0);
        ASSERT_NE(geoeffnet, nullptr);
        warte();
        ASSERT_FALSE(m_umgebung->GetProjekte().empty());
        CProjektFenster* projekt = m_umgebung->GetProjekte().back().get();
        COrbentaDoc& doc = *geoeffnet;
        if (!CDokumentAuslegungswerte(doc).IstVDI4650Anwendbar()) {
            messages().answerAllWithDefault();
            projekt->Schliesse();
            warte();
            continue;
        }
        ASSERT_TRUE(m_frame->router().state(kBefehl).enabled);
        float heizung = 0.0f, warmwasser = 0.0f;
        std::uint8_t w1 = 0, w2 = 0, w3 = 0;
        const float gesamt = CDokumentVDI4650(doc).BerechneJAZnachVDI4650(heizung, warmwasser, w1, w2, w3);
        ASSERT_GT(gesamt, 1.0f);

        messages().reset();
        messages().answerAllWithDefault();
        QString anzeigeGesamt, anzeigeHeizung, anzeigeWW, pumpe, anteil, bivalenz, nat;
        int betrieb = -1, ww = -1;
        bool typGesperrt = false;
        {
            const ModalAnswer antwort([&](UiDriver& d) {
                anzeigeGesamt = d.text(vorlage258::JazGesamt);
                anzeigeHeizung = d.text(vorlage258::JazHeizung);
                anzeigeWW = d.text(vorlage258::JazWW);
                anteil = d.text(vorlage258::HeizAnteil);
                bivalenz = d.text(vorlage258::Bivalenz);
                betrieb = d.value(vorlage258::Betrieb);
                ww = d.value(vorlage258::WW);
                pumpe = d.text(vorlage258::WPumpe);
                nat = d.text(vorlage258::Nat);
                typGesperrt = !d.isEnabled(vorlage258::Typ);
                d.click(vorlage258::Schliessen);
            });
            EXPECT_TRUE(m_frame->executeCommand(kBefehl));
            EXPECT_TRUE(antwort.answered());
        }
        // Heating and hot water are the document's factors. The total
        // combines them with the heating share, which the dialog takes in
        // whole percent cut (the document rounds it): the same total for the
        // share shown, and the document's within that one percent.
        EXPECT_EQ(anzeigeHeizung, ZweiStellen(heizung));
        if (ww == 1) {
            EXPECT_EQ(anzeigeWW, ZweiStellen(warmwasser));
        }
        const float mitAnteil = VDI4650::BerechneJAZGesamt(heizung, ww == 1 ? warmwasser : 0.0f,
                                                           bivalenz.toFloat(), betrieb, ww, anteil.toUInt());
        EXPECT_EQ(anzeigeGesamt, ZweiStellen(mitAnteil));
        EXPECT_NEAR(anzeigeGesamt.toDouble(), static_cast<double>(gesamt), 0.015);
        EXPECT_EQ(pumpe, QString::fromStdU16String(doc.GetWPumpe().GetName().m_str));
        EXPECT_TRUE(typGesperrt) << "the project's type is not the user's to change";
        // Both library houses stand in Poland (Warsaw -20 °C, Szczecin -16 °C,
        // which the list has a German entry of too): the list opens on the
        // Polish entry, which the factors above are computed at.
        EXPECT_TRUE(nat.endsWith(QStringLiteral("(PL)"))) << nat.toStdString();
        // The dialog said that its changes stay out of the simulation.
        bool hinweis = false;
        for (const auto& m : messages().records())
            hinweis = hinweis || m.text == CKVXString(5896, nullptr).m_str;
        EXPECT_TRUE(hinweis);
        ++gezeigt;
        messages().answerAllWithDefault();
        projekt->Schliesse();
        warte();
    }
    // Every library project is one the guideline applies to.
    EXPECT_EQ(gezeigt, namen.GetSize());
}

// "Schließen" writes the source-pump factor back into a project that may be
// changed; Escape closes without writing, and a library project is never
// written.
TEST_F(VDI4650FensterTest, ClosingWritesTheSourcePumpFactorBackAndEscapeLeavesTheProject)
{
    messages().answerAllWithDefault();
    COrbentaDoc* bibliothek = m_app->OeffneProjekt(projekte().GetAt(0), 0);
    ASSERT_NE(bibliothek, nullptr);
    warte();
    const auto vpf = [](COrbentaDoc& doc) { return FloatWert(doc.GetProjekt().get(idVPF)); };
    const auto oeffne = [this](bool schliessen, QString& p, QString& q, QString& cop) {
        messages().reset();
        messages().answerAllWithDefault();
        const ModalAnswer antwort([&](UiDriver& d) {
            d.click(vorlage258::Vorplanung);
            p = d.text(vorlage258::Pumpe);
            q = d.text(vorlage258::Leistung);
            cop = d.text(vorlage258::Cop2);
            if (schliessen)
                d.click(vorlage258::Schliessen);
            else
                d.press(vorlage258::Vorplanung, Qt::Key_Escape);
        });
        EXPECT_TRUE(m_frame->executeCommand(kBefehl));
    };
    QString p, q, cop;
    const float bibliothekVorher = vpf(*bibliothek);
    oeffne(true, p, q, cop);
    EXPECT_FLOAT_EQ(vpf(*bibliothek), bibliothekVorher);

    // A copy of the project may be changed.
    messages().reset();
    messages().answerName(u"Kopia VDI");
    messages().answerAllWithDefault();
    ASSERT_TRUE(m_frame->executeCommand(EBefehl::ProjektKopieren));
    warte();
    ASSERT_EQ(m_umgebung->GetProjekte().size(), 2u);
    COrbentaDoc& kopie = m_umgebung->GetProjekte().back()->GetDocument();
    const float vorher = vpf(kopie);
    oeffne(false, p, q, cop);
    EXPECT_FLOAT_EQ(vpf(kopie), vorher);
    oeffne(true, p, q, cop);
    const double faktor = 1.0 + (p.toDouble() / 1000.0) / (q.toDouble() / cop.toDouble());
    EXPECT_NEAR(vpf(kopie), std::floor(faktor * 1000.0 + 0.5) / 1000.0, 1e-4);
    EXPECT_NE(vpf(kopie), vorher);
}

// Without a project the command opens the dialog over the program's heat
// pumps, never offering a reference record, with the first brine one chosen.
TEST_F(VDI4650FensterTest, WithoutAProjectTheDialogOffersTheHeatPumpsWithoutTheirReferenceRecords)
{
    ASSERT_TRUE(m_frame->router().state(kBefehl).enabled);
    messages().reset();
    messages().answerAllWithDefault();
    QStringList pumpen;
    QString gesamt, gewaehlt;
    {
        const ModalAnswer antwort([&](UiDriver& d) {
            pumpen = d.entries(vorlage258::WPumpe);
            gesamt = d.text(vorlage258::JazGesamt);
            gewaehlt = d.text(vorlage258::WPumpe);
            d.click(vorlage258::Schliessen);
        });
        EXPECT_TRUE(m_frame->executeCommand(kBefehl));
        EXPECT_TRUE(antwort.answered());
    }
    ASSERT_FALSE(pumpen.isEmpty());
    for (const QString& p : pumpen)
        EXPECT_LE(p.indexOf(QString::fromStdU16String(VDI4650::ReferenzWPSuffix)), 0) << p.toStdString();
    EXPECT_TRUE(pumpen.contains(gewaehlt));
    EXPECT_FALSE(gesamt.isEmpty());
    EXPECT_GT(gesamt.toDouble(), 1.0);
    // No project: no message about the simulation.
    for (const auto& m : messages().records())
        EXPECT_NE(m.text, CKVXString(5896, nullptr).m_str);
}

// The correction factors and the suggestions open from the dialog and show
// the last calculation's figures.
TEST_F(VDI4650FensterTest, TheCorrectionFactorsAndTheSuggestionsOpenFromTheDialog)
{
    messages().reset();
    messages().answerAllWithDefault();
    QString pumpenfaktor, spreizung, vorschlagTitel;
    {
        const ModalAnswer antwort([&](UiDriver& d) {
            {
                const ModalAnswer faktoren([&](UiDriver& f) {
                    pumpenfaktor = f.text(vorlage5025::Pumpenfaktor);
                    spreizung = f.text(vorlage5025::DeltaTHeizung);
                    f.click(ui::kIdOk);
                });
                d.click(vorlage258::Korrektur);
            }
            {
                const ModalAnswer vorschlaege([&](UiDriver& v) {
                    vorschlagTitel = v.window()->windowTitle();
                    v.click(ui::kIdOk);
                });
                d.click(vorlage258::Optimieren);
            }
            d.click(vorlage258::Schliessen);
        });
        EXPECT_TRUE(m_frame->executeCommand(kBefehl));
    }
    EXPECT_FALSE(pumpenfaktor.isEmpty());
    EXPECT_EQ(spreizung.size(), 5) << spreizung.toStdString() << ": three decimals";
    EXPECT_EQ(vorschlagTitel, QString::fromStdU16String(CKVXString(5884, nullptr).m_str));
}

// An air/water project whose heat pump leaves part of the heat to the
// heating rod (monoenergetic, bivalence point +2 °C): the total counts that
// part with a factor of 1 and falls below both the heating and the hot-water
// factor. The window says so beside it: the heat pump's share l of the
// guideline's table 8 and what covers the rest.
TEST_F(VDI4650FensterTest, ATotalBelowBothItsPartsIsExplainedByTheHeatPumpsShareAndWhatCoversTheRest)
{
    CProjektFenster& projekt = KopieDerBibliothek(BibliotheksProjekt(u"powietrzn"), u"Dom z grzałką");
    ASSERT_FALSE(HasFatalFailure());
    messages().reset();
    messages().answerAllWithDefault();
    EXPECT_TRUE(m_frame->executeCommand(EBefehl::WQAbsorber));
    warte();
    COBTDatenPage* seite = projekt.seite(EDatenSeite::WQ2);
    ASSERT_NE(seite, nullptr);
    {
        UiDriver quelle(seite->widget());
        ASSERT_EQ(quelle.value(vorlage153::BetrWeise), 0) << "monoenergetic parallel";
        quelle.type(vorlage153::DimPunkt, QStringLiteral("2"));
        quelle.leave(vorlage153::DimPunkt);
        messages().reset();
        messages().answerAllWithDefault();
        quelle.click(ui::kIdOk);
        warte();
        ASSERT_FALSE(seite->IstGeaendert()) << platform::toUtf8(programm_testing::alleMeldungen());
    }
    projekt.VersteckeSheet();
    warte();

    messages().reset();
    messages().answerAllWithDefault();
    QString heizung, warmwasser, gesamt, bivalenz, anteil;
    int betrieb = -1, ww = -1;
    QStringList sichtbar;
    {
        const ModalAnswer antwort([&](UiDriver& d) {
            heizung = d.text(vorlage258::JazHeizung);
            warmwasser = d.text(vorlage258::JazWW);
            gesamt = d.text(vorlage258::JazGesamt);
            bivalenz = d.text(vorlage258::Bivalenz);
            anteil = d.text(vorlage258::HeizAnteil);
            betrieb = d.value(vorlage258::Betrieb);
            ww = d.value(vorlage258::WW);
            for (const QLabel* label : d.window()->findChildren<QLabel*>())
                if (label->isVisible() && !label->text().isEmpty())
                    sichtbar << label->text();
            d.click(vorlage258::Schliessen);
        });
        EXPECT_TRUE(m_frame->executeCommand(kBefehl));
        EXPECT_TRUE(antwort.answered()) << platform::toUtf8(programm_testing::alleMeldungen());
    }
    ASSERT_EQ(ww, 1) << "hot water by the heat pump";
    ASSERT_EQ(betrieb, 0);
    ASSERT_EQ(bivalenz, QStringLiteral("2"));
    EXPECT_LT(gesamt.toDouble(), heizung.toDouble());
    EXPECT_LT(gesamt.toDouble(), warmwasser.toDouble());

    // The share the total took, and the note that gives it.
    const float l = VDI4650::getKfTabelle8(bivalenz.toFloat(), betrieb);
    ASSERT_LT(l, 1.0f);
    EXPECT_EQ(qRound(l * 100.0f), 83) << "the share of table 8 at a bivalence point of 2 °C, parallel";
    const QString beginn = QStringLiteral("Pompa ciepła pokrywa %1 % ciepła (udział l = %2)")
                               .arg(qRound(l * 100.0f))
                               .arg(static_cast<double>(l), 0, 'f', 2);
    QString hinweis;
    for (const QString& text : sichtbar)
        if (text.startsWith(beginn))
            hinweis = text;
    ASSERT_FALSE(hinweis.isEmpty()) << sichtbar.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(hinweis.contains(QStringLiteral("pokrywa grzałka elektryczna"))) << hinweis.toStdString();
    EXPECT_TRUE(hinweis.contains(QStringLiteral("ze współczynnikiem 1"))) << hinweis.toStdString();
    // The figures it speaks of are the factors the window shows.
    EXPECT_NEAR(
        gesamt.toDouble(),
        static_cast<double>(VDI4650::BerechneJAZGesamt(heizung.toFloat(), warmwasser.toFloat(),
                                                       bivalenz.toFloat(), betrieb, ww, anteil.toUInt())),
        0.011);
}

} // namespace

} // namespace VDI4650Fenster_test
