// SPDX-License-Identifier: GPL-3.0-or-later
// The place dialogs' shared filter over a user database and a library on
// disk, with each kind of place list: the places in Polish order, the kept
// place selected, a new place at its place in that order, and never a change
// event for what the filter itself does.
#include "windows/OrtsFilter.h"
#include "windows/testing/klima_testing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include <memory>
#include <string>
#include <vector>

namespace OrtsFilter_test {

namespace {

using klima_testing::KlimaTest;

constexpr std::uint32_t kPolen = 22;

// The filter's controls, of either kind of place list, counting the change
// events each emits.
struct Steuerelemente
{
    explicit Steuerelemente(bool listbox)
    {
        QObject::connect(&land, &QComboBox::currentIndexChanged, [this] { ++ereignisse; });
        QObject::connect(&plzListe, &QComboBox::currentIndexChanged, [this] { ++ereignisse; });
        QObject::connect(&orteListe, &QComboBox::currentIndexChanged, [this] { ++ereignisse; });
        QObject::connect(&orteBox, &QListWidget::itemSelectionChanged, [this] { ++ereignisse; });
        QObject::connect(&orteBox, &QListWidget::currentItemChanged, [this] { ++ereignisse; });
        filter = listbox ? std::make_unique<COrtsFilter>(lidKlimaorte, &land, &plzText, &orteBox)
                         : std::make_unique<COrtsFilter>(lidKlimaorte, &land, &plzListe, &orteListe);
    }
    std::vector<std::u16string> orte() const
    {
        std::vector<std::u16string> namen;
        for (int i = 0; i < orteListe.count(); ++i)
            namen.push_back(orteListe.itemText(i).toStdU16String());
        for (int i = 0; i < orteBox.count(); ++i)
            namen.push_back(orteBox.item(i)->text().toStdU16String());
        return namen;
    }

    QComboBox land;
    QComboBox plzListe;
    QLineEdit plzText;
    QComboBox orteListe;
    QListWidget orteBox;
    int ereignisse = 0;
    std::unique_ptr<COrtsFilter> filter;
};

const struct
{
    const char* name;
    bool listbox;
} kArten[] = {{"a drop list of places", false}, {"a list box of places", true}};

using OrtsFilterTest = KlimaTest;

TEST_F(OrtsFilterTest, ListsTheCountrysPlacesInPolishOrderAndSelectsOnlyAListedPlace)
{
    for (const auto& art : kArten) {
        SCOPED_TRACE(art.name);
        frischeDaten(klima_testing::kBenutzerPolnisch);
        Steuerelemente s(art.listbox);
        s.filter->FuelleLaender(kPolen);
        ASSERT_TRUE(s.filter->HatLand());
        EXPECT_EQ(s.filter->Land(), kPolen);
        s.filter->FuelleOrte(s.filter->Orte(s.filter->Land(), COrtsFilter::kPLZAlle));
        EXPECT_EQ(s.orte(), klima_testing::kPolnischSortiert);
        EXPECT_EQ(s.filter->GewaehlterOrt().m_str, u"") << "nothing is selected after a fill";

        s.filter->WaehleOrt(CKVXString(u"Łódź 90xxx (PL)"));
        EXPECT_EQ(s.filter->GewaehlterOrt().m_str, u"Łódź 90xxx (PL)");
        EXPECT_TRUE(s.filter->Enthaelt(CKVXString(u"Łódź 90xxx (PL)")));
        s.filter->WaehleOrt(CKVXString(u"99 Nigdzie (PL)"));
        EXPECT_FALSE(s.filter->Enthaelt(CKVXString(u"99 Nigdzie (PL)")));
        EXPECT_EQ(s.filter->GewaehlterOrt().m_str, u"") << "an unlisted place leaves nothing selected";
        EXPECT_EQ(s.ereignisse, 0);
    }
}

TEST_F(OrtsFilterTest, ANewPlaceTakesItsPlaceInPolishOrderAndLeavesAgain)
{
    for (const auto& art : kArten) {
        SCOPED_TRACE(art.name);
        frischeDaten(klima_testing::kBenutzerPolnisch);
        Steuerelemente s(art.listbox);
        s.filter->FuelleLaender(kPolen);
        s.filter->FuelleOrte(s.filter->Orte(kPolen, COrtsFilter::kPLZAlle));
        s.filter->FuegeOrtEin(CKVXString(u"Łańcut 37xxx (PL)"));
        std::vector<std::u16string> erwartet = klima_testing::kPolnischSortiert;
        erwartet.insert(erwartet.begin() + 2, u"Łańcut 37xxx (PL)");
        EXPECT_EQ(s.orte(), erwartet) << "Ł after L, Ła before Łó";
        s.filter->WaehleOrt(CKVXString(u"Łańcut 37xxx (PL)"));
        EXPECT_EQ(s.filter->GewaehlterOrt().m_str, u"Łańcut 37xxx (PL)");
        s.filter->EntferneOrt(CKVXString(u"Łańcut 37xxx (PL)"));
        EXPECT_EQ(s.orte(), klima_testing::kPolnischSortiert);
        EXPECT_EQ(s.ereignisse, 0);
    }
}

TEST_F(OrtsFilterTest, TheCountryAndPostcodeDigitAreChosenWithoutChangeEvents)
{
    Steuerelemente s(false);
    s.filter->FuelleLaender(kPolen);
    s.filter->FuellePLZ();
    ASSERT_EQ(s.plzListe.count(), 11);
    EXPECT_EQ(s.plzListe.itemText(3), QStringLiteral("3..."));
    EXPECT_EQ(s.filter->PLZIndex(), COrtsFilter::kPLZAlle) << "all postcodes first";
    s.filter->WaehlePLZIndex(3);
    EXPECT_EQ(s.filter->PLZIndex(), 3);

    const int polen = s.filter->LandIndex();
    s.filter->WaehleLand(1);
    EXPECT_EQ(s.filter->Land(), 1u);
    s.filter->WaehleLand(4711);
    EXPECT_EQ(s.filter->Land(), 0u) << "a country not offered shows the other places";
    s.filter->WaehleLandIndex(polen);
    EXPECT_EQ(s.filter->Land(), kPolen);
    EXPECT_EQ(s.ereignisse, 0);
}

TEST_F(OrtsFilterTest, TheTypedPostcodeTakesDigitsAndTheDashAfterTheSecondOnly)
{
    Steuerelemente s(true);
    s.filter->BegrenzePLZEingabe();
    const struct
    {
        const char* name;
        QString getippt;
        QString bleibt;
    } rows[] = {
        {"five digits", QStringLiteral("32020"), QStringLiteral("32020")},
        {"the Polish way", QStringLiteral("32-020"), QStringLiteral("32-020")},
        {"a letter", QStringLiteral("3a"), QStringLiteral("3")},
        {"a sixth digit", QStringLiteral("320201"), QStringLiteral("32020")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        s.plzText.clear();
        for (const QChar zeichen : row.getippt)
            s.plzText.insert(QString(zeichen));
        EXPECT_EQ(s.plzText.text(), row.bleibt);
        EXPECT_EQ(s.filter->PLZText().m_str, row.bleibt.toStdU16String());
    }
}

} // namespace

} // namespace OrtsFilter_test
