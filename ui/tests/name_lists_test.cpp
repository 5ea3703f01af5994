// SPDX-License-Identifier: GPL-3.0-or-later
// Lists of record names show a library record's name with a blank for the
// joint before its marker, and give back the name itself: to a look-up, to
// the page that reads its current entry, to the data exchange.
#include "ui/name_lists.h"

#include "shared/values/testing/shipped_texts.h"
#include "ui/data_exchange.h"
#include "ui/widget_window.h"

#include <QComboBox>
#include <QListWidget>
#include <QWidget>

#include <gtest/gtest.h>

namespace name_lists_test {

namespace {

// A library soil, a library climate place (joined with a blank already), a
// user's name with underscores of its own, and the empty entry of a layer.
const QStringList kNamen = {QStringLiteral("Piasek suchy_(bib)"), QStringLiteral("Warszawa (PL) (bib)"),
                            QStringLiteral("moj_grunt"), QString()};
const QStringList kGezeigt = {QStringLiteral("Piasek suchy (bib)"), QStringLiteral("Warszawa (PL) (bib)"),
                              QStringLiteral("moj_grunt"), QString()};

TEST(NameLists, AComboBoxShowsTheNamesAndGivesBackTheNamesThemselves)
{
    const testing_support::ShippedTexts texts;
    QComboBox liste;
    ui::addNames(liste, kNamen);
    ASSERT_EQ(liste.count(), kNamen.size());
    for (int i = 0; i < liste.count(); ++i) {
        SCOPED_TRACE(kNamen[i].toStdString());
        EXPECT_EQ(liste.itemText(i), kGezeigt[i]);
        EXPECT_EQ(ui::nameAt(liste, i), kNamen[i]);
        EXPECT_EQ(ui::findName(liste, kNamen[i]), i);
        liste.setCurrentIndex(i);
        EXPECT_EQ(ui::currentName(liste), kNamen[i]);
        EXPECT_EQ(ui::widgetText(&liste), kNamen[i]) << "what a page reads of the box";
    }
    EXPECT_EQ(ui::findName(liste, QStringLiteral("Piasek suchy (bib)")), -1) << "the shown form is no name";
    EXPECT_EQ(ui::findName(liste, QStringLiteral("PIASEK SUCHY_(BIB)")), -1);
    EXPECT_EQ(ui::findName(liste, QStringLiteral("PIASEK SUCHY_(BIB)"), Qt::CaseInsensitive), 0);
    liste.setCurrentIndex(-1);
    EXPECT_EQ(ui::currentName(liste), QString());
}

TEST(NameLists, AnEntryInsertedIntoAnEmptyBoxHasItsNameWhenTheChangeIsReported)
{
    const testing_support::ShippedTexts texts;
    QComboBox liste;
    QStringList gemeldet;
    QObject::connect(&liste, &QComboBox::currentIndexChanged,
                     [&](int) { gemeldet << ui::currentName(liste); });
    ui::insertName(liste, 0, QStringLiteral("Glikol etylenowy_(bib)"));
    EXPECT_EQ(gemeldet, QStringList{QStringLiteral("Glikol etylenowy_(bib)")});
    ui::insertName(liste, 0, QStringLiteral("Etanol_(bib)"));
    EXPECT_EQ(liste.itemText(0), QStringLiteral("Etanol (bib)"));
    EXPECT_EQ(ui::nameAt(liste, 1), QStringLiteral("Glikol etylenowy_(bib)"));
}

TEST(NameLists, AnEntryWithoutANameStandsForItsText)
{
    QComboBox liste;
    liste.addItem(QStringLiteral("3"), 7u);
    EXPECT_EQ(ui::nameAt(liste, 0), QStringLiteral("3"));
    EXPECT_EQ(ui::findName(liste, QStringLiteral("3")), 0);
    EXPECT_EQ(ui::currentName(liste), QStringLiteral("3"));
}

TEST(NameLists, SortedByTheShownNames)
{
    const testing_support::ShippedTexts texts;
    // "_" sorts after the letters, a blank before them: by the stored names
    // the library's "Glina_(bib)" would follow "Glina zwałowa".
    QStringList namen = {QStringLiteral("Glina zwałowa"), QStringLiteral("Glina_(bib)"),
                         QStringLiteral("bazalt")};
    ui::sortByShownName(namen);
    EXPECT_EQ(namen, (QStringList{QStringLiteral("bazalt"), QStringLiteral("Glina_(bib)"),
                                  QStringLiteral("Glina zwałowa")}));
}

// Sorted lists follow the Polish alphabet, as a Polish user looks a name up:
// the library's soils by their code points would end "Wapień", "Łupek
// ilasty", "Żwir suchy".
TEST(NameLists, SortedInPolishAlphabeticalOrder)
{
    const testing_support::ShippedTexts texts;
    const struct
    {
        const char* name;
        QStringList namen;
        QStringList sortiert;
    } faelle[] = {
        {"the letters with diacritics after their base letters",
         {QStringLiteral("Żwir suchy_(bib)"), QStringLiteral("Wapień_(bib)"),
          QStringLiteral("Łupek ilasty_(bib)"), QStringLiteral("Lessy"), QStringLiteral("Marmur"),
          QStringLiteral("Zlepieniec"), QStringLiteral("Bazalt_(bib)")},
         {QStringLiteral("Bazalt_(bib)"), QStringLiteral("Lessy"), QStringLiteral("Łupek ilasty_(bib)"),
          QStringLiteral("Marmur"), QStringLiteral("Wapień_(bib)"), QStringLiteral("Zlepieniec"),
          QStringLiteral("Żwir suchy_(bib)")}},
        {"without regard to case",
         {QStringLiteral("śruta"), QStringLiteral("Świerk"), QStringLiteral("sosna")},
         {QStringLiteral("sosna"), QStringLiteral("śruta"), QStringLiteral("Świerk")}},
        {"numbers by their value",
         {QStringLiteral("SW 10_(bib)"), QStringLiteral("SW 5_(bib)"), QStringLiteral("SW 17_(bib)")},
         {QStringLiteral("SW 5_(bib)"), QStringLiteral("SW 10_(bib)"), QStringLiteral("SW 17_(bib)")}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        QStringList namen = fall.namen;
        ui::sortByShownName(namen);
        EXPECT_EQ(namen, fall.sortiert);
    }
}

// A name added to a sorted box takes its place in the same order.
TEST(NameLists, ANameInsertedIntoASortedBoxTakesItsPlace)
{
    const testing_support::ShippedTexts texts;
    QComboBox liste;
    ui::addNames(liste, {QString(), QStringLiteral("Glina"), QStringLiteral("Łupek ilasty_(bib)"),
                         QStringLiteral("Piasek"), QStringLiteral("Żwir suchy_(bib)")});
    EXPECT_EQ(ui::insertNameSorted(liste, QStringLiteral("Łupek własny")), 3);
    EXPECT_EQ(ui::insertNameSorted(liste, QStringLiteral("Wapień")), 5);
    EXPECT_EQ(ui::insertNameSorted(liste, QStringLiteral("Lessy")), 2);
    QStringList gezeigt;
    for (int i = 0; i < liste.count(); ++i)
        gezeigt << liste.itemText(i);
    EXPECT_EQ(gezeigt, (QStringList{QString(), QStringLiteral("Glina"), QStringLiteral("Lessy"),
                                    QStringLiteral("Łupek ilasty (bib)"), QStringLiteral("Łupek własny"),
                                    QStringLiteral("Piasek"), QStringLiteral("Wapień"),
                                    QStringLiteral("Żwir suchy (bib)")}));
    EXPECT_EQ(ui::nameAt(liste, 4), QStringLiteral("Łupek własny"));
}

TEST(NameLists, AListShowsTheNamesAndGivesBackTheNamesThemselves)
{
    const testing_support::ShippedTexts texts;
    QListWidget liste;
    for (const QString& name : kNamen)
        ui::addName(liste, name);
    for (int i = 0; i < liste.count(); ++i) {
        SCOPED_TRACE(kNamen[i].toStdString());
        EXPECT_EQ(liste.item(i)->text(), kGezeigt[i]);
        EXPECT_EQ(ui::nameOf(liste.item(i)), kNamen[i]);
        EXPECT_EQ(ui::findName(liste, kNamen[i]), liste.item(i));
    }
    EXPECT_EQ(ui::findName(liste, QStringLiteral("Piasek suchy (bib)")), nullptr);
    EXPECT_EQ(ui::nameOf(nullptr), QString());
}

// The data exchange selects the entry of the stored name and reads back the
// name, never the shown form.
TEST(NameLists, TheDataExchangeOfAComboBoxTakesAndGivesTheName)
{
    const testing_support::ShippedTexts texts;
    QWidget seite;
    auto* liste = new QComboBox(&seite);
    liste->setObjectName(QStringLiteral("id1116"));
    ui::addNames(*liste, kNamen);
    CKVXString name(u"Piasek suchy_(bib)");
    {
        ui::DataExchange laden(&seite, 1, nullptr, false);
        laden.text(1116, name);
    }
    EXPECT_EQ(liste->currentIndex(), 0);
    EXPECT_EQ(liste->currentText(), QStringLiteral("Piasek suchy (bib)"));
    liste->setCurrentIndex(1);
    {
        ui::DataExchange speichern(&seite, 1, nullptr, true);
        speichern.text(1116, name);
        EXPECT_FALSE(speichern.failed());
    }
    EXPECT_EQ(name.m_str, u"Warszawa (PL) (bib)");
    liste->setCurrentIndex(0);
    {
        ui::DataExchange speichern(&seite, 1, nullptr, true);
        speichern.text(1116, name);
    }
    EXPECT_EQ(name.m_str, u"Piasek suchy_(bib)");
}

} // namespace

} // namespace name_lists_test
