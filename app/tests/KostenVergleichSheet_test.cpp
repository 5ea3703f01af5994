// SPDX-License-Identifier: GPL-3.0-or-later
// The cost-comparison sheet of the shipped library's projects, opened by the
// document's command as the program does it: the running-cost page shows the
// document's running costs of every system, the economic page the annuities
// and totals computed from the project's cost data, and each page's chart a
// bar for every system in the comparison.
#include "app/DokumentUmgebung.h"
#include "app/OrbentaApp.h"
#include "app/ProjektFenster.h"
#include "app/testing/programm_testing.h"

#include "document/DokumentKosten.h"
#include "document/KostenVergleich.h"
#include "document/OrbentaDoc.h"
#include "pages/BKVergleichPage.h"
#include "pages/WirtschaftPage.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "ui/property_sheet.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_211.h"
#include "ui_ids/vorlage_213.h"
#include "windows/GrafikVergleich.h"

#include <QApplication>
#include <QDialog>
#include <QMdiSubWindow>
#include <QTabBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace KostenVergleichSheet_test {

namespace {

using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;

using KostenVergleichSheetTest = programm_testing::ProgrammTest;

// The document's first-year running cost of a system (kind order) as the
// report answers it: the dash text of a system out of the comparison is -1.
long long berichtsKosten(COrbentaDoc& doc, const CAuswertDaten& daten, unsigned int id)
{
    CKVXVariant wert;
    CDokumentKosten(doc).GetBKostenReportDaten(id, daten, &wert);
    if (wert.GetKVXType() == dtString)
        return -1;
    return static_cast<long long>(wert.GetUIntVal());
}

TEST_F(KostenVergleichSheetTest, TheLibraryProjectsShowTheDocumentsRunningCostsAndAnnuities)
{
    const char16_t* projekte[] = {u"Przykład - dom z sondami pionowymi (bib)",
                                  u"Przykład - dom z pompą powietrzną (bib)"};
    // The first-year totals of the report, by system order (kinds 0, 1, 2,
    // 5, 3, 4).
    const unsigned int berichtsIds[] = {959, 967, 969, 974, 972, 973};
    for (const char16_t* projekt : projekte) {
        SCOPED_TRACE(platform::toUtf8(projekt));
        m_umgebung->OeffneProjekt(CKVXString(projekt));
        ASSERT_EQ(m_umgebung->GetProjekte().size(), 1u)
            << platform::toUtf8(programm_testing::alleMeldungen());
        COrbentaDoc& doc = m_umgebung->GetProjekte().front()->GetDocument();
        QApplication::processEvents();
        messages().reset();

        COrbentaErgebnisse ergebnisse;
        CAuswertDaten daten;
        float strom[12] = {};
        doc.GetJahresErgebnisse(ergebnisse, daten, strom, 0, 0.0f);
        THeizsystemJN systeme{};
        doc.GetHeizsystemJN(systeme);
        TInvestKosten posten{};
        doc.GetInvestKosten(posten);
        const TWirtschaftEingaben w = GetWirtschaftEingaben(doc.GetProjekt(), 0, 0);
        ASSERT_GT(w.jahre, 0u);

        const ModalAnswer antwort([&](UiDriver& d) {
            auto* reiter = d.window()->findChild<QTabBar*>();
            ASSERT_NE(reiter, nullptr);
            ASSERT_EQ(reiter->count(), 3);
            EXPECT_EQ(reiter->currentIndex(), 0);
            for (std::size_t s = 0; s < 6; ++s) {
                SCOPED_TRACE(s);
                const long long erwartet = berichtsKosten(doc, daten, berichtsIds[s]);
                const QString gezeigt = d.text(CBKVergleichPage::kSummenEdits[s]);
                if (s == 0) {
                    EXPECT_GT(erwartet, 0) << "the heat pump is in the comparison and costs something";
                }
                if (erwartet < 0)
                    EXPECT_EQ(gezeigt, QStringLiteral("--")) << "a system out of the comparison shows a dash";
                else
                    EXPECT_EQ(gezeigt, QString::number(erwartet));
            }
            // The bars end at the largest total.
            EXPECT_GT(d.value(CBKVergleichPage::kBalken[0]), 0);
            const int gewaehlt = static_cast<int>(std::count(systeme.begin(), systeme.end(), 1));
            // The chart shows a bar for each system in the comparison.
            {
                const ModalAnswer grafik([&](UiDriver& g) {
                    const auto* chart = g.window()->findChild<CGrafikBKV*>();
                    ASSERT_NE(chart, nullptr);
                    EXPECT_EQ(chart->GetAnzahlSysteme(), gewaehlt);
                    EXPECT_TRUE(chart->isVisible());
                    // The chart dialog has no buttons: it closes as a window.
                    qobject_cast<QDialog*>(g.window())->reject();
                });
                d.click(vorlage211::Grafik);
                EXPECT_TRUE(grafik.answered());
            }

            reiter->setCurrentIndex(1);
            ASSERT_EQ(reiter->currentIndex(), 1);
            for (std::size_t s = 0; s < 6; ++s) {
                SCOPED_TRACE(s);
                if (!systeme[s]) {
                    EXPECT_EQ(d.text(CWirtschaftPage::kInvest[s]), QStringLiteral("--"));
                    continue;
                }
                const unsigned int annuitaet =
                    GetInvestKosten(posten, w.jahre, w.zinsProzent, kArtDesSystems[s], true, true);
                EXPECT_EQ(d.text(CWirtschaftPage::kInvest[s]), QString::number(annuitaet));
                const unsigned int summe = d.text(CWirtschaftPage::kBetrieb[s]).toUInt() +
                                           d.text(CWirtschaftPage::kWartung[s]).toUInt() + annuitaet;
                EXPECT_EQ(d.text(CWirtschaftPage::kGesamt[s]), QString::number(summe));
            }
            EXPECT_EQ(d.text(vorlage213::Jahre), QString::number(w.jahre));
            {
                const ModalAnswer grafik([&](UiDriver& g) {
                    const auto* chart = g.window()->findChild<CGrafikWIV*>();
                    ASSERT_NE(chart, nullptr);
                    EXPECT_EQ(chart->GetAnzahlSysteme(), gewaehlt);
                    qobject_cast<QDialog*>(g.window())->reject();
                });
                d.click(vorlage213::Grafik);
                EXPECT_TRUE(grafik.answered());
            }
            d.click(ui::kIdCancel);
        });
        CDokumentKosten(doc).OnHeizkostenVergleich();
        EXPECT_TRUE(antwort.answered());
        EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(programm_testing::alleMeldungen());

        QMdiSubWindow* fenster = m_umgebung->GetProjekte().front()->fenster();
        fenster->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        ASSERT_TRUE(m_umgebung->GetProjekte().empty());
    }
}

} // namespace

} // namespace KostenVergleichSheet_test
