// SPDX-License-Identifier: GPL-3.0-or-later
// The place dialogs' shared filter over a user database and a library on
// disk, with each kind of place list: the places in Polish order, the kept
// place selected, a new place at its place in that order, and never a change
// event for what the filter itself does; for an editor of places, the place
// taken for each choice of country and postcode digit, and the user's
// choices handed to the editor or taken back when it may not leave its
// place.
#include "ui/name_lists.h"
#include "windows/OrtsFilter.h"
#include "windows/testing/klima_testing.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace OrtsFilter_test {

namespace {

using klima_testing::KlimaTest;

constexpr std::uint32_t kPolen = 22;
constexpr std::uint32_t kDeutschland = 1;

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

// A place's name as the lists show it, and back.
QString alsQt(const CKVXString& text)
{
    return QString::fromStdU16String(text.m_str);
}
CKVXString alsKvx(const QString& text)
{
    return CKVXString(text.toStdU16String());
}

// The places of the shared data the editors' lists show.
const QString nowaHuta = QStringLiteral("30-001 Nowa Huta (PL)");
const QString krakow = QStringLiteral("31 Kraków (PL)_(bib)");
const QString wieliczka = QStringLiteral("32xxx Wieliczka (PL)");
const QString gdansk = QStringLiteral("80 Gdańsk (PL)");
const QString berlin = QStringLiteral("12345 Berlin (D)");

// The names the entries stand for (the library's place is shown with a blank
// for its joint).
QStringList texte(const QComboBox& liste)
{
    QStringList namen;
    for (int i = 0; i < liste.count(); ++i)
        namen << ui::nameAt(liste, i);
    return namen;
}

TEST_F(OrtsFilterTest, EachCountryAndPostcodeDigitListsItsPlacesAndTakesTheFirstOfTheData)
{
    const QString ostsee = QStringLiteral("Ostsee (D) Resort");
    const QString inne = QStringLiteral("Inne miejsce");
    constexpr int alle = COrtsFilter::kPLZAlle;
    const struct
    {
        const char* name;
        std::uint32_t land;
        int plz;
        // The place the editor holds before the list is filled.
        QString vorher;
        QStringList orte;
        QString ort;
        QString gewaehlt;
    } rows[] = {
        // The library's place comes first in the data.
        {"Poland, all postcodes", kPolen, alle, {}, {nowaHuta, krakow, wieliczka, gdansk}, krakow, krakow},
        {"Poland, first digit 3", kPolen, 3, {}, {nowaHuta, krakow, wieliczka}, krakow, krakow},
        {"Poland, first digit 8", kPolen, 8, {}, {gdansk}, gdansk, gdansk},
        {"Poland, a digit without places", kPolen, 5, {}, {}, {}, {}},
        // The country's code stands anywhere in the name.
        {"Germany, all postcodes", kDeutschland, alle, {}, {berlin, ostsee}, berlin, berlin},
        {"other places", 0, alle, {}, {inne}, inne, inne},
        {"a held place listed stays",
         kPolen,
         alle,
         gdansk,
         {nowaHuta, krakow, wieliczka, gdansk},
         gdansk,
         gdansk},
        {"a held place not listed stays", kPolen, 8, nowaHuta, {gdansk}, nowaHuta, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Steuerelemente s(false);
        s.filter->FuelleMitStandardLand(u"OrtsFilter_test");
        ASSERT_EQ(s.filter->Land(), kPolen) << "the default country of the options";
        ASSERT_EQ(s.filter->PLZIndex(), COrtsFilter::kPLZAlle);
        s.filter->WaehleLand(row.land);
        s.filter->WaehlePLZIndex(row.plz);
        CKVXString ort = alsKvx(row.vorher);
        s.filter->ZeigeOrte(ort);
        EXPECT_EQ(texte(s.orteListe), row.orte);
        EXPECT_EQ(alsQt(ort), row.ort);
        EXPECT_EQ(alsQt(s.filter->GewaehlterOrt()), row.gewaehlt);
        EXPECT_EQ(s.ereignisse, 0);
    }
}

// Picks the entry of the text as the user does, with its change event.
void waehle(QComboBox& liste, const QString& text)
{
    const int stelle = ui::findName(liste, text);
    EXPECT_GE(stelle, 0) << text.toStdString();
    liste.setCurrentIndex(stelle);
}

// An editor over the filter's drop lists that records what the filter asks
// of it and answers darfWechseln as the test says; its steps are the user's.
struct Editor
{
    explicit Editor(Steuerelemente& s) : m_s(s)
    {
        s.filter->FuelleMitStandardLand(u"OrtsFilter_test");
        s.filter->ZeigeOrte(ort);
        s.filter->VerbindeEditor(ort, {[this] { return laedt; },
                                       [this] {
                                           ++fragen;
                                           return darf;
                                       },
                                       [this](bool land) { vorOrten.push_back(land); },
                                       [this] { gezeigt.push_back(alsQt(ort)); }});
    }
    Editor& waehleOrt(const QString& text)
    {
        waehle(m_s.orteListe, text);
        return *this;
    }
    Editor& waehleLand(const QString& text)
    {
        waehle(m_s.land, text);
        return *this;
    }
    Editor& waehlePLZ(int ziffer)
    {
        m_s.plzListe.setCurrentIndex(ziffer);
        return *this;
    }
    // From now on the editor keeps its place's changes (Cancel).
    Editor& bleibt()
    {
        darf = false;
        return *this;
    }
    // From now on the editor fills its controls itself.
    Editor& fuellt()
    {
        laedt = true;
        return *this;
    }
    // A place just stored: its country, the place listed or not.
    Editor& landVon(const QString& name, bool gelistet)
    {
        ort = alsKvx(name);
        EXPECT_EQ(m_s.filter->ZeigeLandVonOrt(ort), gelistet);
        return *this;
    }

    Steuerelemente& m_s;
    CKVXString ort;
    bool laedt = false;
    bool darf = true;
    int fragen = 0;
    std::vector<bool> vorOrten;
    QStringList gezeigt;
};

TEST_F(OrtsFilterTest, AnEditorGetsTheUsersChoicesOrTheListsGoBackWhenItMayNotLeaveItsPlace)
{
    const QString nigdzie = QStringLiteral("99 Nigdzie (PL)");
    const QString polska = QStringLiteral("Polska");
    const QString niemcy = QStringLiteral("Niemcy");
    const QString alle = QStringLiteral("wszystkie");
    // What the lists and the editor's place show.
    struct SLage
    {
        QString ort;
        QString land;
        QString plz;
        QString gewaehlt;
    };
    // What the filter asked of the editor: whether it may leave its place,
    // what it fills beside the list (true: for a country) and which places
    // it was to show.
    struct SGefragt
    {
        int fragen;
        std::vector<bool> vorOrten;
        QStringList gezeigt;
    };
    const struct
    {
        const char* name;
        std::function<void(Editor&)> schritte;
        SLage lage;
        SGefragt gefragt;
    } rows[] = {
        {"a place picked",
         [&](Editor& e) { e.waehleOrt(gdansk); },
         {gdansk, polska, alle, gdansk},
         {1, {}, {gdansk}}},
        {"a place picked, the editor stays",
         [&](Editor& e) { e.bleibt().waehleOrt(gdansk); },
         {krakow, polska, alle, krakow},
         {1, {}, {}}},
        {"a digit, then a country: all its postcodes, its first place",
         [&](Editor& e) { e.waehlePLZ(8).waehleLand(niemcy); },
         {berlin, niemcy, alle, berlin},
         {2, {false, true}, {gdansk, berlin}}},
        {"a country, the editor stays: country and digit go back",
         [&](Editor& e) { e.waehlePLZ(8).bleibt().waehleLand(niemcy); },
         {gdansk, polska, QStringLiteral("8..."), gdansk},
         {2, {false}, {gdansk}}},
        {"a digit, the editor stays",
         [&](Editor& e) { e.bleibt().waehlePLZ(8); },
         {krakow, polska, alle, krakow},
         {1, {}, {}}},
        {"a digit without places: no place",
         [&](Editor& e) { e.waehlePLZ(5); },
         {{}, polska, QStringLiteral("5..."), {}},
         {1, {false}, {QString()}}},
        {"a stored place's country is the one a refused change goes back to",
         [&](Editor& e) { e.waehlePLZ(8).landVon(berlin, true).bleibt().waehlePLZ(1); },
         {berlin, niemcy, alle, berlin},
         {2, {false}, {gdansk}}},
        {"an unlisted place's country",
         [&](Editor& e) { e.landVon(nigdzie, false); },
         {nigdzie, polska, alle, {}},
         {0, {}, {}}},
        {"while the editor fills its controls",
         [&](Editor& e) { e.fuellt().waehleLand(niemcy).waehleOrt(gdansk); },
         {krakow, niemcy, alle, gdansk},
         {0, {}, {}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Steuerelemente s(false);
        Editor e(s);
        ASSERT_EQ(alsQt(e.ort), krakow);
        row.schritte(e);
        EXPECT_EQ(alsQt(e.ort), row.lage.ort);
        EXPECT_EQ(s.land.currentText(), row.lage.land);
        EXPECT_EQ(s.plzListe.currentText(), row.lage.plz);
        EXPECT_EQ(ui::currentName(s.orteListe), row.lage.gewaehlt);
        EXPECT_EQ(e.fragen, row.gefragt.fragen);
        EXPECT_EQ(e.vorOrten, row.gefragt.vorOrten);
        EXPECT_EQ(e.gezeigt, row.gefragt.gezeigt);
    }
}

TEST_F(OrtsFilterTest, AnEditorsConnectionsEndWithTheFilter)
{
    Steuerelemente s(false);
    auto editor = std::make_unique<Editor>(s);
    s.filter.reset();
    s.land.setCurrentIndex(1);
    s.plzListe.setCurrentIndex(3);
    s.orteListe.setCurrentIndex(0);
    EXPECT_EQ(editor->fragen, 0);
    EXPECT_TRUE(editor->gezeigt.isEmpty());
}

} // namespace

} // namespace OrtsFilter_test
