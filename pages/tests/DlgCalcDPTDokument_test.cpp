// SPDX-License-Identifier: GPL-3.0-or-later
// The design-point temperature dialog on an open project: the yearly demand
// it shows is the house's, with the gains, and the heat pumps are the
// application's.
#include "pages/DlgCalcDPT.h"

#include "document/OrbentaDimDokument.h"
#include "document/testing/dokument_testing.h"
#include "model/Haus2.h"
#include "model/KomponentenHilfen.h"
#include "pages/tests/pages_testing.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_205.h"

#include <gtest/gtest.h>

#include <optional>

namespace DlgCalcDPTDokument_test {

namespace {

using dokument_testing::DokumentTest;
using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;

namespace ids = vorlage205;

class DlgCalcDPTDokumentTest : public DokumentTest
{
protected:
    void TearDown() override
    {
        m_doc.reset();
        DokumentTest::TearDown();
    }

    COrbentaDoc& oeffneProjekt(std::u16string_view name)
    {
        m_doc.emplace(m_fenster, m_umgebung);
        EXPECT_TRUE(m_doc->OnOpenDocument(std::u16string(name).c_str()));
        messages().reset();
        return *m_doc;
    }

    std::optional<COrbentaDoc> m_doc;
};

TEST_F(DlgCalcDPTDokumentTest, ShowsTheHousesYearlyDemandWithGainsAndTheApplicationsHeatPumps)
{
    COrbentaDoc& doc = oeffneProjekt(u"Voll");
    CHaus2& haus = doc.GetHaus();
    // The reference: the house's twelve monthly demands with gains over 720
    // hours, and its hot water when the heat pump makes it.
    float heizKW[12] = {};
    float ohneGewinneKW[12] = {};
    for (int monat = 0; monat < 12; ++monat) {
        haus.MonatsHeizbedarf(monat, heizKW[monat], 1);
        haus.MonatsHeizbedarf(monat, ohneGewinneKW[monat], 0);
    }
    float wwKWh[12] = {};
    haus.MonatlicherWWbedarf(wwKWh);
    const CJahresBedarf erwartet = BerechneJahresBedarf(heizKW, wwKWh, IntWert(haus.get(idWWmitWP)));
    const CJahresBedarf ohneGewinne =
        BerechneJahresBedarf(ohneGewinneKW, wwKWh, IntWert(haus.get(idWWmitWP)));
    ASSERT_GT(erwartet.heizKWh, 0u);

    COrbentaDimDokument dimDokument(doc);
    CDlgCalcDPT dialog(dimDokument, -12, true, false, 1, 0);
    QString bedarf;
    QStringList pumpen;
    {
        const ModalAnswer antwort([&](UiDriver& d) {
            bedarf = d.text(ids::JahresBedarf);
            pumpen = d.entries(ids::WPName);
            d.click(ui::kIdCancel);
        });
        dialog.exec();
    }
    EXPECT_EQ(bedarf, QString::number(erwartet.summe()));
    if (ohneGewinne.summe() != erwartet.summe()) {
        EXPECT_NE(bedarf, QString::number(ohneGewinne.summe())) << "the demand without the gains";
    }
    EXPECT_EQ(pumpen, QStringList{QStringLiteral("Pompa A")});
    EXPECT_TRUE(messages().records().empty());
}

} // namespace

} // namespace DlgCalcDPTDokument_test
