// SPDX-License-Identifier: GPL-3.0-or-later
// The report picture of a heat pump's performance table, drawn from the
// heat pump's data without a page: written beside the report, coloured after
// the medium type and the options, and refused without a heat pump or a
// folder to write to.
#include "windows/WPLeistungsTabelle.h"

#include "document/testing/dokument_testing.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui/grid_control.h"

#include <QApplication>
#include <QColor>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace WPLeistungsTabelle_test {

namespace {

namespace fs = std::filesystem;
using dokument_testing::messages;
using dokument_testing::S;

const QColor kGruen(0, 255, 0);
const QColor kRot(255, 0, 0);
const QColor kGrau(0xE0, 0xE0, 0xE0);

// Stored row: COP35/COP2/source/heat35/heat2/el35/el2/cool35/cool2/flow2/maxflow/step.
std::u16string Benutzer()
{
    using dokument_testing::wpAbschnitt;
    return wpAbschnitt(u"Solanka", u"MedienTyp=0\nMaxVorlaufTemp=60\nPHI=0\n",
                       {u"4.000/2.900/0/8.000/7.000/2.000/2.400/6.000/4.600/50/60/0/",
                        u"4.500/3.200/7/9.000/8.000/2.000/2.500/7.000/5.500/50/60/0/"}) +
           wpAbschnitt(u"Powietrze inwerter", u"MedienTyp=1\nMaxVorlaufTemp=55\nPHI=1\n",
                       {u"3.000/2.000/2/6.000/5.000/2.000/2.500/4.000/2.500/50/55/60/",
                        u"3.200/2.100/2/4.000/3.500/1.250/1.700/2.750/1.800/50/55/30/"}) +
           wpAbschnitt(u"Woda", u"MedienTyp=2\nMaxVorlaufTemp=60\nPHI=0\n",
                       {u"5.000/3.500/7/10.000/9.000/2.000/2.600/8.000/6.400/50/60/0/"});
}

// How many pixels of the picture have the colour.
int Anzahl(const QImage& bild, const QColor& farbe)
{
    int n = 0;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (bild.pixelColor(x, y) == farbe)
                ++n;
    return n;
}

class WPLeistungsBildTest : public dokument_testing::DokumentTest
{
protected:
    void SetUp() override
    {
        DokumentTest::SetUp();
        oeffne(dokument_testing::benutzerDaten(Benutzer()), dokument_testing::kBibliothek);
        m_anwendung.pumpen = {u"Solanka", u"Powietrze inwerter", u"Woda"};
        messages().reset();
    }

    CKVXString Bericht(const fs::path& ordner) const
    {
        return CKVXString((ordner / "Raport.htm").u16string());
    }

    QImage Schreibe(std::u16string_view wpumpe)
    {
        CKVXString datei(u"alt");
        EXPECT_TRUE(SchreibeWPLeistungsBild(S(wpumpe), Bericht(m_dir.path()), datei));
        EXPECT_EQ(datei.m_str, u"Raport_picP.bmp");
        QImage bild;
        EXPECT_TRUE(
            bild.load(QString::fromStdU16String((m_dir.path() / "Raport_picP.bmp").u16string()), "BMP"));
        return bild;
    }

    testing_support::ShippedTexts m_texte;
    testing_support::TempDir m_dir;
};

TEST_F(WPLeistungsBildTest, EachMediumTypeColoursItsPictureWithoutAWindow)
{
    struct Fall
    {
        const char* name;
        std::u16string wpumpe;
        // The rating row (green) at the type's rating-point source
        // temperature, and locked columns (grey): the step without an
        // inverter, the cooling of an air heat pump.
        bool nennZeile;
        bool gesperrt;
    };
    const Fall faelle[] = {
        {"brine, rating row at 0 °C, no step column", u"Solanka", true, true},
        {"inverter air, rating rows at 2 °C, no cooling columns", u"Powietrze inwerter", true, true},
        {"water, no row at 10 °C, no step column", u"Woda", false, true},
    };
    QImage erstes;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const auto fensterVorher = QApplication::topLevelWidgets().size();
        const QImage bild = Schreibe(fall.wpumpe);
        ASSERT_FALSE(bild.isNull());
        EXPECT_EQ(QApplication::topLevelWidgets().size(), fensterVorher) << "no window is left";
        EXPECT_GT(bild.width(), kWPLeistungsBildBreite - 10);
        EXPECT_LE(bild.width(), kWPLeistungsBildBreite);
        EXPECT_GT(bild.height(), 2 * 45 + 12 * 11) << "two heading rows over twelve rows of text";
        EXPECT_EQ(Anzahl(bild, kGruen) > 0, fall.nennZeile);
        EXPECT_EQ(Anzahl(bild, kGrau) > 0, fall.gesperrt);
        EXPECT_GT(Anzahl(bild, Qt::black), 1000) << "grid lines and texts";
        if (erstes.isNull())
            erstes = bild;
        else
            EXPECT_FALSE(bild == erstes) << "each heat pump has its own table";
    }
    EXPECT_TRUE(messages().records().empty());
}

// Each stored value of a row stands in the column the performance page reads
// it back from when the table is saved, the step of an inverter included:
// a table saved unchanged keeps every value.
TEST_F(WPLeistungsBildTest, EachValueOfARowStandsInTheColumnItIsReadBackFrom)
{
    // Source temperature, then the values in kFeldSpalte's order.
    const float werte[] = {2.0f, 6.0f, 5.0f, 2.0f, 2.5f, 4.0f, 2.5f, 50.0f, 55.0f, 3.0f, 2.0f, 60.0f};
    CWPLeistDaten zeile(werte[0], werte[1], werte[2], werte[3], werte[4], werte[5], werte[6], werte[7],
                        werte[8], werte[9], werte[10], werte[11]);
    CWPDatenArray zeilen;
    zeilen.Add(&zeile);
    ui::CGridCtrl grid;
    CWPLeistungsTabelle tabelle(grid, QApplication::font(), {});
    tabelle.Fuelle(zeilen);
    tabelle.ZeigeMedienTyp(1, true);
    const auto zahl = [&](int spalte) {
        return grid.item(CWPLeistungsTabelle::kKopfZeilen, spalte)
            ->text()
            .replace(QLatin1Char(','), QLatin1Char('.'))
            .toDouble();
    };
    EXPECT_DOUBLE_EQ(zahl(0), 2.0);
    for (std::size_t f = 0; f < std::size(CWPLeistungsTabelle::kFeldSpalte); ++f) {
        const int spalte = CWPLeistungsTabelle::kFeldSpalte[f];
        // The COPs (fields 8 and 9) are the page's own, from the outputs.
        if (f == 8 || f == 9)
            continue;
        SCOPED_TRACE(testing::Message() << "field " << f + 1 << " in column " << spalte);
        EXPECT_NEAR(zahl(spalte), werte[f + 1], 0.005);
    }
    EXPECT_NEAR(zahl(4), 3.0, 0.005) << "heat 6 kW over 2 kW electric";
    EXPECT_NEAR(zahl(9), 2.0, 0.005) << "heat 5 kW over 2.5 kW electric";
}

// The step's heading is one long word that cannot wrap: while the column is in
// use (an air or water heat pump with an inverter) the column is as wide as
// that word; otherwise it shares the width as the others do.
TEST_F(WPLeistungsBildTest, TheStepsHeadingIsShownWholeWhileItsColumnIsInUse)
{
    struct Fall
    {
        const char* name;
        int medienTyp;
        bool phi;
        bool genutzt;
    };
    const Fall faelle[] = {
        {"brine without inverter", 0, false, false},
        {"air with inverter", 1, true, true},
        {"brine with inverter", 0, true, true},
        {"water without inverter", 2, false, false},
    };
    constexpr int kStufe = CWPLeistungsTabelle::kFeldSpalte[10];
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        ui::CGridCtrl grid;
        CWPLeistungsTabelle tabelle(grid, QApplication::font(), {});
        tabelle.ZeigeMedienTyp(fall.medienTyp, fall.phi);
        grid.resize(kWPLeistungsBildBreite, grid.height());
        const QTableWidgetItem* kopf = grid.item(1, kStufe);
        ASSERT_NE(kopf, nullptr);
        EXPECT_EQ(grid.horizontalHeader()->sectionResizeMode(kStufe),
                  fall.genutzt ? QHeaderView::Fixed : QHeaderView::Stretch);
        if (!fall.genutzt)
            continue;
        const QFontMetrics masse(kopf->font());
        for (const QString& wort : kopf->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            EXPECT_LT(masse.horizontalAdvance(wort), grid.columnWidth(kStufe)) << wort.toStdString();
        EXPECT_EQ(kopf->toolTip(), kopf->text());
    }
}

TEST_F(WPLeistungsBildTest, ThePictureTakesTheColoursOfTheOptions)
{
    m_anwendung.optionen.AddLongOption(1289, S(u"ColorBkgndWPD"), 0xFFFFFF, 0);
    m_anwendung.optionen.AddLongOption(1290, S(u"ColorStdWWPD"), 65280, 0);
    m_anwendung.optionen.SetLongWert(1289, 0x00E0FFFF); // light yellow as 0x00BBGGRR
    m_anwendung.optionen.SetLongWert(1290, 0x000000FF); // red
    const QImage bild = Schreibe(u"Solanka");
    EXPECT_EQ(Anzahl(bild, kGruen), 0);
    EXPECT_GT(Anzahl(bild, kRot), 100) << "the rating row in the rating colour";
    EXPECT_GT(Anzahl(bild, QColor(0xFF, 0xFF, 0xE0)), Anzahl(bild, Qt::white)) << "the cells' background";
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(WPLeistungsBildTest, NoHeatPumpOrNoFolderGivesNoPicture)
{
    struct Fall
    {
        const char* name;
        std::u16string wpumpe;
        fs::path ordner;
        // The message the user gets: none, or 3436 (not written).
        std::vector<unsigned int> meldungen;
    };
    const fs::path fehlt = m_dir.path() / "fehlt";
    const Fall faelle[] = {
        {"no heat pump", u"", m_dir.path(), {}},
        {"a name the heat-pump list lacks", u"Nieznana", m_dir.path(), {}},
        {"a report folder that does not exist (the grid's report, then the page's)",
         u"Solanka",
         fehlt,
         {3429, 3436}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        messages().answerAllWithDefault();
        CKVXString datei(u"alt");
        EXPECT_FALSE(SchreibeWPLeistungsBild(S(fall.wpumpe), Bericht(fall.ordner), datei));
        EXPECT_TRUE(datei.m_str.empty());
        EXPECT_FALSE(fs::exists(fall.ordner / "Raport_picP.bmp"));
        std::vector<unsigned int> ids;
        for (const auto& r : messages().records())
            ids.push_back(r.textId);
        EXPECT_EQ(ids, fall.meldungen);
    }
}

} // namespace

} // namespace WPLeistungsTabelle_test
