// SPDX-License-Identifier: GPL-3.0-or-later
// The windows of the heat-pump candidate search: the progress dialog with its
// cancel, and the candidates in the selection's list box.
#include "pages/KandidatenSuche.h"

#include "engine/testing/dim_testing.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui/testing/ui_driver.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KandidatenSuche_test {

namespace {

using namespace dim_testing;
using testing_support::text;
using testing_support::UiDriver;

// Control ids inside the progress dialog, read and clicked through UiDriver: the bar, the text
// line and the cancel button.
constexpr int kFortschrittBalken = 1270;
constexpr int kFortschrittZeile = 1296;
constexpr int kAbbrechen = 2;

// Rows whose heating output at 35 °C is x at 0 °C source temperature, 0.8 x
// at -5 °C and 1.2 x at 5 °C; maximum flow 60 °C.
std::u16string zeile(float quellTempC, float heizKW)
{
    CKVXString z;
    // For zeile(0, 9.0f) the row reads 4.000/3.000/0/9.000/8.100/2.250/2.700/6.750/5.400/55/60/0/;
    // the source temperature is printed without decimals, the other values with three.
    z.Format(u"4.000/3.000/%.0f/%.3f/%.3f/%.3f/%.3f/%.3f/%.3f/55/60/0/", quellTempC, heizKW, heizKW * 0.9f,
             heizKW / 4.0f, heizKW * 0.9f / 3.0f, heizKW * 0.75f, heizKW * 0.6f);
    return z.m_str;
}

std::u16string pumpe(std::u16string_view name, float kwBei0, std::u16string_view werte = u"MedienTyp=0\n")
{
    // One pump section of three rows; pumpe(u"Klein 4", 4.0f) gives 3.2 kW at -5 °C, 4.0 at 0 °C
    // and 4.8 at 5 °C.
    return wpAbschnitt(name, werte, {zeile(-5, 0.8f * kwBei0), zeile(0, kwBei0), zeile(5, 1.2f * kwBei0)});
}

// Texts of all items in row order, so a whole list can be compared with one QStringList.
QStringList eintraege(const QListWidget& liste)
{
    QStringList t;
    for (int i = 0; i < liste.count(); ++i)
        t.append(liste.item(i)->text());
    return t;
}

// The progress dialog of the search while it is shown, or null.
QDialog* fortschrittsDialog()
{
    // Only a visible dialog with this object name counts, so a dialog that was hidden but not yet
    // deleted reads as closed.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QDialog*>(w);
            d && d->isVisible() && d->objectName() == QStringLiteral("id145"))
            return d;
    return nullptr;
}

class KandidatenSucheTest : public DatenTest
{
protected:
    void SetUp() override
    {
        std::u16string s;
        s += pumpe(u"ABCDE12", 9.0f);
        s += pumpe(u"abcde15", 8.1f);
        s += pumpe(u"Klein 4", 4.0f);
        s += pumpe(u"Mocna 20", 20.0f);
        s += pumpe(u"Sole_VDI4650", 8.0f);
        oeffne(s, u"");
        installiere(m_anwendung);
        // Clears what the opening recorded, so each test counts only the messages of its own
        // search.
        messages().reset();
        for (const char16_t* n : {u"ABCDE12", u"abcde15", u"Klein 4", u"Mocna 20", u"Sole_VDI4650"})
            namen.Add(S(n));
        e.auswahl.wpTyp = 0;
        e.auswahl.betriebsweise = 5;
        e.auswahl.dimPunktTempC = -5;
        e.auswahl.minDimPunktTempC = -12;
        e.auswahl.normWaermeBedarfKW = 10.0f;
        e.quellTempC = 0;
        e.heizVorlaufC = 35.0f;
        e.heizRuecklaufC = 30.0f;
        // Brine at 0 °C and 35 °C: a heat pump fits from 7.0 kW on.
        dok.dimWerte = [](int) { return FakeDimDokument::DimWerte{0.0f, 35.0f, 7.0f}; };
        // The page is shown so the progress dialog has a visible parent; the first test checks
        // that the page is enabled again afterwards.
        seite.show();
        // A row from before the search: the tests check whether the search replaced it or, when
        // cancelled, kept it selected.
        liste.addItem(QStringLiteral("vorher"));
        liste.setCurrentRow(0);
    }

    const testing_support::ShippedTexts m_texte;
    WaermepumpenAnwendung m_anwendung;
    FakeDimDokument dok;
    CKVXStringArray namen;
    CKandidatenListeEingaben e;
    QWidget seite;
    QListWidget liste;
};

TEST_F(KandidatenSucheTest, TheProgressDialogStepsOncePerNameAndCancelStopsTheSearch)
{
    CKandidatenFortschrittDlg fortschritt(&seite);
    EXPECT_EQ(fortschritt.window(), nullptr);
    // Four steps announced: the bar's maximum becomes 4, and only now is there a dialog window,
    // none after construction.
    fortschritt.Beginne(4);
    QDialog* dialog = fortschrittsDialog();
    ASSERT_NE(dialog, nullptr) << "no progress dialog shown";
    EXPECT_EQ(dialog, fortschritt.window());
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal) << "the page takes no input meanwhile";
    UiDriver d(dialog);
    EXPECT_EQ(d.text(kFortschrittZeile), text(3237));
    EXPECT_EQ(d.control<QProgressBar>(kFortschrittBalken)->maximum(), 4);
    EXPECT_TRUE(fortschritt.Schritt());
    EXPECT_TRUE(fortschritt.Schritt());
    EXPECT_EQ(d.value(kFortschrittBalken), 2);
    d.click(kAbbrechen);
    EXPECT_FALSE(fortschritt.Schritt()) << "the cancel ends the search at the next name";
    // Closing after a cancel still removes the dialog, resets window() to null and leaves the page
    // taking input again.
    fortschritt.Beende();
    EXPECT_EQ(fortschrittsDialog(), nullptr);
    EXPECT_EQ(fortschritt.window(), nullptr);
    EXPECT_TRUE(seite.isEnabled());
}

TEST_F(KandidatenSucheTest, TheCandidatesFillTheListOnePerFamilyTheFirstChosen)
{
    CKandidatenListe ergebnis;
    // At 0 °C source the rows give ABCDE12 9.0 kW, abcde15 8.1, Klein 4 4.0 and Mocna 20 20.0
    // against the required 7.0.
    ASSERT_TRUE(SucheKandidaten(&seite, dok, namen, e, nullptr, &liste, ergebnis));
    // ABCDE12 and abcde15 are one family, abcde15 the smaller that fits;
    // Klein 4 is too small, the reference heat pump is never offered.
    EXPECT_EQ(eintraege(liste), (QStringList{QStringLiteral("abcde15"), QStringLiteral("Mocna 20")}));
    EXPECT_EQ(liste.currentRow(), 0);
    EXPECT_EQ(ergebnis.erster.m_str, u"abcde15");
    EXPECT_FLOAT_EQ(ergebnis.punkt.leistungKW, 7.0f);
    EXPECT_EQ(
        QString::fromStdU16String(ergebnis.dimDaten.m_str),
        QString::fromUtf8("Wymagana moc na pompę ciepła: 7.0 kW (zasilanie: 35.0 °C / źródło: 0.0 °C)"));
    EXPECT_EQ(fortschrittsDialog(), nullptr) << "the progress dialog is closed after the search";
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(KandidatenSucheTest, NothingFittingEmptiesTheListWithTheMessageOfTheKind)
{
    // 50 kW required: even Mocna 20 gives only 20 kW at 0 °C, so no name fits.
    dok.dimWerte = [](int) { return FakeDimDokument::DimWerte{0.0f, 35.0f, 50.0f}; };
    // The no-fit message is modal; the recorder answers it with OK so the search can return.
    messages().answer(msg::AnswerOk);
    CKandidatenListe ergebnis;
    EXPECT_FALSE(SucheKandidaten(&seite, dok, namen, e, nullptr, &liste, ergebnis));
    EXPECT_EQ(liste.count(), 0);
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records().front().textId, 3233u);
}

TEST_F(KandidatenSucheTest, ACancelledSearchLeavesListInputsAndResultAsBefore)
{
    // An air search: it would store the computed source temperature.
    e.auswahl.wpTyp = 1;
    // A value no search would produce, so any write to the inputs shows.
    e.quellTempC = 99;
    dok.dimWerte = [](int) { return FakeDimDokument::DimWerte{-7.0f, 35.0f, 7.0f}; };
    CKandidatenListe ergebnis;
    ergebnis.erster = S(u"früher");
    ergebnis.punkt.leistungKW = 3.5f;
    // The user cancels as soon as the dialog takes input.
    bool geklickt = false;
    // A zero-delay timer fires only when the event loop runs, so the click lands only if the
    // search processes events while the dialog is up.
    QTimer::singleShot(0, [&] {
        if (QDialog* dialog = fortschrittsDialog()) {
            UiDriver(dialog).click(kAbbrechen);
            geklickt = true;
        }
    });
    messages().answer(msg::AnswerOk);
    EXPECT_FALSE(SucheKandidaten(&seite, dok, namen, e, nullptr, &liste, ergebnis));
    EXPECT_TRUE(geklickt) << "the search let no input through";
    EXPECT_EQ(eintraege(liste), QStringList{QStringLiteral("vorher")});
    EXPECT_EQ(liste.currentRow(), 0);
    // The cancelled air search did not store its computed source temperature of -7 °C.
    EXPECT_EQ(e.quellTempC, 99);
    EXPECT_EQ(ergebnis.erster.m_str, u"früher");
    EXPECT_FLOAT_EQ(ergebnis.punkt.leistungKW, 3.5f);
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records().front().textId, 3234u) << "the empty-result message of the kind";
    EXPECT_EQ(fortschrittsDialog(), nullptr);
}

TEST_F(KandidatenSucheTest, ATakenHeatPumpIsListedAlone)
{
    // A single given name becomes the only entry and is selected.
    ZeigeKandidaten(&liste, {S(u"Mocna 20")});
    EXPECT_EQ(eintraege(liste), QStringList{QStringLiteral("Mocna 20")});
    EXPECT_EQ(liste.currentRow(), 0);
    // An empty set clears the list and leaves no current row.
    ZeigeKandidaten(&liste, {});
    EXPECT_EQ(liste.count(), 0);
    EXPECT_EQ(liste.currentRow(), -1);
}

} // namespace

} // namespace KandidatenSuche_test
