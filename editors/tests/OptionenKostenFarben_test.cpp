// SPDX-License-Identifier: GPL-3.0-or-later
// The running-cost, investment-cost and colour pages of the options sheet over
// a user database on disk: what they show, what Apply puts into the options,
// that only OK writes, which hint the open projects hear, and that Cancel
// leaves memory and disk as they were.
#include "editors/OptionenSeiten.h"

#include "core/Optionen.h"
#include "platform/os/testing/scripted_messages.h"
#include "shared/store/testing/data_files.h"
#include "ui/choosers.h"
#include "ui/data_exchange.h"
#include "ui/modal.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_182.h"
#include "ui_ids/vorlage_183.h"
#include "ui_ids/vorlage_217.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace OptionenKostenFarben_test {

// Formats a QString as its UTF-8 text between quotes, in gtest's PrintTo form.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

using testing_support::dateiBytes;
using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;

// Zero-based page indices on the sheet, matching the tab order checked in the six-page test: 3 is
// "Koszty eksploatacji", 4 is "Koszty inwestycji" and 5 is "Kolory".
constexpr int kSeiteBetrieb = 3;
constexpr int kSeiteInvest = 4;
constexpr int kSeiteFarben = 5;

// A library with no [Optionen] section; bibliothek(true) appends the shipped library's section to
// it.
const std::u16string kBibliothekOhneOptionen =
    u"[BiboInfo]\nVersion=1.00\n[Tarife]\nG11 (bib)\n[Klimaorte]\nTeststadt (PL)\n"
    u"[Klimadaten]\nTeststadt (PL)anz=1\n[Laender]\n13#Polska#PL\n";

// The test library, with the option values of the library the program ships
// when asked for them.
std::u16string bibliothek(bool mitOptionen)
{
    if (!mitOptionen)
        return kBibliothekOhneOptionen;
    // Reads the Optionen section from the library file in the build's output directory. The
    // expectation makes a missing section fail loudly instead of letting the test run quietly
    // without library options.
    const std::u16string optionen = testing_support::sectionOnDisk(
        std::filesystem::path(MULDREX_BIN_DIR) / "muldrexpol.bib", u"Optionen");
    EXPECT_FALSE(optionen.empty()) << "the build writes the library with its options";
    return kBibliothekOhneOptionen + optionen;
}

// A click of the mouse on a control, as the user makes it.
void klicke(QWidget* w)
{
    // ASSERT_NE in a void function returns early, so a missing control ends the click without
    // dereferencing null.
    ASSERT_NE(w, nullptr);
    // Press and release go to the centre of the widget, with the global position mapped from it,
    // and are delivered directly through sendEvent, so no event loop has to run.
    const QPointF mitte(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent druck(QEvent::MouseButtonPress, mitte, w->mapToGlobal(mitte), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(w, &druck);
    QMouseEvent los(QEvent::MouseButtonRelease, mitte, w->mapToGlobal(mitte), Qt::LeftButton, Qt::NoButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(w, &los);
}

// Every test calls oeffne before zeige. Calling oeffne again inside a test starts over on new
// files, which is how a restart of the program is modelled.
class OptionenKostenTest : public ::testing::Test
{
protected:
    void oeffne(std::u16string_view benutzerDaten = u"", bool bibliotheksOptionen = false)
    {
        // The old data files are dropped before the library restarts and the new files are
        // created, so two sets never exist at once.
        m_files.reset();
        m_bibliothek.restart();
        m_files =
            std::make_unique<testing_support::DataFiles>(benutzerDaten, bibliothek(bibliotheksOptionen));
        // Loaded only after the new files exist, so the options reflect this call's user database
        // and library.
        m_optionen.LoadOptions();
        m_hinweise.clear();
        // Records each hint the sheet sends to the open documents, in order; the tests compare the
        // whole sequence.
        m_umfeld.alleDokumente = [this](int hinweis) { m_hinweise.push_back(hinweis); };
        // Clears recorded messages and scripted answers from any earlier case.
        messages().reset();
    }

    int zeige(int start, const std::function<void(COptionenSheet&, UiDriver&)>& script)
    {
        // The sheet works on the fixture's option manager, so values applied by the sheet are
        // visible through text() and zahl() even after it closes.
        COptionenSheet sheet(m_optionen, m_umfeld, nullptr, start);
        // Installed before Zeige, because the script can only reach the sheet while it is shown
        // modally. The script must end the sheet itself through OK or Cancel.
        const ModalAnswer antwort([&](UiDriver& u) { script(sheet, u); });
        return sheet.Zeige();
    }

    // Both read the option's value in memory. aufPlatte reads what the user database file holds
    // under Optionen.
    CKVXString text(std::uint16_t id) { return m_optionen.GetOption(id)->GetStringWert(); }
    long zahl(std::uint16_t id) { return m_optionen.GetOption(id)->GetLongWert(); }
    std::u16string aufPlatte(std::u16string_view schluessel) const
    {
        return m_files->readFromDisk(u"Optionen", schluessel);
    }

    testing_support::SharedLibrary m_bibliothek;
    std::unique_ptr<testing_support::DataFiles> m_files;
    COptionsManager m_optionen;
    COptionenUmfeld m_umfeld;
    std::vector<int> m_hinweise;
};

TEST_F(OptionenKostenTest, TheSheetHasSixPagesInTheProgramsOrder)
{
    oeffne();
    QStringList tabs;
    int aktiv = -1;
    // Starts on page 5 to check that the start index selects the active page.
    zeige(5, [&](COptionenSheet& sheet, UiDriver&) {
        aktiv = sheet.activeIndex();
        for (int i = 0; i < sheet.pageCount(); ++i)
            tabs << sheet.page(i)->caption();
        sheet.pressCancel();
    });
    EXPECT_EQ(aktiv, 5);
    EXPECT_EQ(tabs, (QStringList{QStringLiteral("Ogólne"), QStringLiteral("Miejscowości / klimat / taryfa"),
                                 QStringLiteral("Raport"), QStringLiteral("Koszty eksploatacji"),
                                 QStringLiteral("Koszty inwestycji"), QStringLiteral("Kolory")}));
}

// A detailed list of additional costs shows as its sum; it keeps its
// breakdown unless the sum is changed, which stores the sum as other costs.
TEST_F(OptionenKostenTest, AdditionalCostListsKeepTheirBreakdownUnlessTheSumChanges)
{
    // The oil list "10#20#0#5#0#0#0#" sums to 35, and the gas list "1#2#3#4#5#6#-7#" to 14 with
    // its negative entry. Typing 35 again keeps the breakdown. Typing 50 replaces it with 50 in
    // the sixth slot and zeros elsewhere.
    const struct
    {
        const char* name;
        QString eingabe; // empty: left as shown
        std::u16string oel;
    } faelle[] = {
        {"unchanged", QString(), u"10#20#0#5#0#0#0#"},
        {"the same sum typed again", QStringLiteral("35"), u"10#20#0#5#0#0#0#"},
        {"a new sum", QStringLiteral("50"), u"0#0#0#0#0#50#0#"},
        {"cleared to nothing", QStringLiteral("0"), u"0#0#0#0#0#0#0#"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // A new database per case, so each starts from the same two lists.
        oeffne(u"[Optionen]\nZKostenOel=10#20#0#5#0#0#0#\nZKostenGas=1#2#3#4#5#6#-7#\n");
        QString angezeigt;
        QString gas;
        zeige(kSeiteBetrieb, [&](COptionenSheet& sheet, UiDriver& u) {
            angezeigt = u.text(vorlage182::ZusatzOel);
            gas = u.text(vorlage182::ZusatzGas);
            if (!f.eingabe.isEmpty())
                u.type(vorlage182::ZusatzOel, f.eingabe);
            sheet.pressOk();
        });
        EXPECT_EQ(angezeigt, QStringLiteral("35"));
        EXPECT_EQ(gas, QStringLiteral("14"));
        // Gas is never edited, so its list must reach the disk exactly as loaded, including the
        // -7.
        EXPECT_EQ(aufPlatte(u"ZKostenOel"), f.oel);
        EXPECT_EQ(aufPlatte(u"ZKostenGas"), u"1#2#3#4#5#6#-7#");
    }
}

// Prices are written with one decimal and efficiencies as whole numbers, so "62" becomes 62.0. The
// pump's efficiency has no field and stays 100. Fields left alone keep the default pairs: gas
// 0.0#90, the own carrier 0.0#90 and storage 0.0#100.
TEST_F(OptionenKostenTest, PricesEfficienciesAndMaintenanceAreStoredAtOk)
{
    oeffne();
    // Byte snapshot of the database, so Apply can be shown to leave the file untouched.
    const std::string vorher = dateiBytes(m_files->userDatabasePath());
    zeige(kSeiteBetrieb, [&](COptionenSheet& sheet, UiDriver& u) {
        u.type(vorlage182::PumpenPreis, QStringLiteral("30.5"));
        u.type(vorlage182::PreisOel, QStringLiteral("62"));
        u.type(vorlage182::WirkungsgradOel, QStringLiteral("88"));
        u.type(vorlage182::PreisDirekt, QStringLiteral("71.2"));
        u.type(vorlage182::WartungOel, QStringLiteral("120"));
        u.type(vorlage182::WartungWP, QStringLiteral("90"));
        ASSERT_TRUE(sheet.pressApply());
        EXPECT_EQ(dateiBytes(m_files->userDatabasePath()), vorher) << "Apply writes nothing";
        sheet.pressOk();
    });
    EXPECT_EQ(aufPlatte(u"BKostenDaten"), u"30.5#100#62.0#88#0.0#90#0.0#90#0.0#100#71.2#100#");
    EXPECT_EQ(aufPlatte(u"WKostenOel"), u"120");
    EXPECT_EQ(aufPlatte(u"WKostenWP"), u"90");
}

// The efficiency is checked against 10 to 100: 9 and 120 are refused. A refused OK leaves the
// sheet open, so the script has to cancel it.
TEST_F(OptionenKostenTest, AnEfficiencyOutsideTenToAHundredIsRefused)
{
    const struct
    {
        QString eingabe;
        bool angenommen;
    } faelle[] = {{QStringLiteral("5"), false},
                  {QStringLiteral("9"), false},
                  {QStringLiteral("10"), true},
                  {QStringLiteral("100"), true},
                  {QStringLiteral("120"), false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.eingabe.toStdString());
        oeffne();
        // The refusal's message box gets its default answer, so no user is needed.
        messages().answerAllWithDefault();
        bool offen = false;
        const int ende = zeige(kSeiteBetrieb, [&](COptionenSheet& sheet, UiDriver& u) {
            u.type(vorlage182::WirkungsgradGas, f.eingabe);
            // pressOk returns false when the sheet refuses the input and stays open.
            offen = !sheet.pressOk();
            if (offen)
                sheet.pressCancel();
        });
        EXPECT_EQ(ende == ui::kEndOk, f.angenommen);
        EXPECT_EQ(offen, !f.angenommen);
        // An accepted value shows up with the rest of the text reformatted (0 becomes 0.0). A
        // refused one leaves the default text untouched, without decimals, because nothing was
        // applied.
        EXPECT_EQ(text(1311).m_str, f.angenommen ? u"0.0#100#0.0#85#0.0#" + f.eingabe.toStdU16String() +
                                                       u"#0.0#90#0.0#100#0.0#100#"
                                                 : u"0#100#0#85#0#90#0#90#0#100#0#100#");
    }
}

// The prices are stored with one decimal ("BKostenDaten"): a price outside 0
// to 10000 hundredths a kWh is refused with the range message, a price inside
// it that the text would not give back with a message that names the one
// decimal, and nothing is applied.
TEST_F(OptionenKostenTest, APriceTheOptionTextWouldNotKeepIsRefused)
{
    // The expected range message and the message that also names the single decimal; each refused
    // row must produce exactly one of them.
    const QString bereich = ui::exchange_text::numberRange(0.0, 10000.0);
    const QString stellen = ui::exchange_text::numberDecimals(0.0, 10000.0, 1);
    EXPECT_EQ(
        stellen,
        QStringLiteral("Wprowadź liczbę z zakresu od 0 do 10000 (liczba miejsc po przecinku: najwyżej 1)."));
    // "1e-30" lies inside the range but would not survive as one decimal, so it gets the decimals
    // message. "-1", "1e38" and "10000.5" lie outside the range and get the range message.
    const struct
    {
        const char* name;
        QString eingabe;
        std::u16string gespeichert;
        QString meldung;
    } faelle[] = {
        {"two decimals", QStringLiteral("52.35"), u"", stellen},
        {"too small for one decimal", QStringLiteral("1e-30"), u"", stellen},
        {"negative", QStringLiteral("-1"), u"", bereich},
        {"huge", QStringLiteral("1e38"), u"", bereich},
        {"above the range", QStringLiteral("10000.5"), u"", bereich},
        {"one decimal", QStringLiteral("12.3"), u"0.0#100#12.3#85#0.0#90#0.0#90#0.0#100#0.0#100#", {}},
        {"the upper limit",
         QStringLiteral("10000"),
         u"0.0#100#10000.0#85#0.0#90#0.0#90#0.0#100#0.0#100#",
         {}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        oeffne();
        messages().answerAllWithDefault();
        bool offen = false;
        const int ende = zeige(kSeiteBetrieb, [&](COptionenSheet& sheet, UiDriver& u) {
            u.type(vorlage182::PreisOel, f.eingabe);
            offen = !sheet.pressOk();
            if (offen)
                sheet.pressCancel();
        });
        // An empty expected text marks a row the sheet must refuse.
        const bool angenommen = !f.gespeichert.empty();
        EXPECT_EQ(ende == ui::kEndOk, angenommen);
        EXPECT_EQ(offen, !angenommen);
        if (angenommen) {
            EXPECT_TRUE(messages().records().empty());
            EXPECT_EQ(aufPlatte(u"BKostenDaten"), f.gespeichert);
        } else {
            // Exactly one message, and option 1311 still holds its default, which shows that
            // nothing was applied.
            ASSERT_EQ(messages().records().size(), 1u);
            EXPECT_EQ(QString::fromStdU16String(messages().records().front().text), f.meldung);
            EXPECT_EQ(text(1311).m_str, u"0#100#0#85#0#90#0#90#0#100#0#100#");
        }
    }
}

// The running-cost data that the next start of the program takes from the
// user database: what the page would take (six pairs, prices from 0 to 10000
// with one decimal, efficiencies from 10 to 100), whether the page wrote it at
// OK or the options held it as set; anything else gives the library's running
// costs, which new projects then store.
TEST_F(OptionenKostenTest, TheNextStartTakesTheRunningCostDataOnlyAsThePageWouldTakeThem)
{
    // The price and efficiency fields in the order of the option's pairs.
    const int felder[] = {
        vorlage182::PumpenPreis,     vorlage182::PreisOel,          vorlage182::WirkungsgradOel,
        vorlage182::PreisGas,        vorlage182::WirkungsgradGas,   vorlage182::PreisZET,
        vorlage182::WirkungsgradZET, vorlage182::PreisSpeicher,     vorlage182::WirkungsgradSpeicher,
        vorlage182::PreisDirekt,     vorlage182::WirkungsgradDirekt};
    // A valid six-pair text; the rows below spoil one entry at a time.
    const std::u16string gas7 = u"20.0#100#8.0#85#7.0#90#6.0#80#15.0#95#25.0#100#";
    // Replaces the entry after the given number of '#' separators. mit(2, u"-8.0") skips "20.0"
    // and "100" and replaces the oil price "8.0". Index 4 is the gas price "7.0", and index 1 is
    // the pump's efficiency "100".
    const auto mit = [&gas7](std::size_t stelle, std::u16string_view ersatz) {
        std::u16string text = gas7;
        std::size_t von = 0;
        for (std::size_t i = 0; i < stelle; ++i)
            von = text.find(u'#', von) + 1;
        return text.replace(von, text.find(u'#', von) - von, ersatz);
    };
    const struct
    {
        const char* name;
        // Typed into the fields at OK; none: the text is set in the options
        // and saved as it stands.
        std::vector<QString> getippt;
        std::u16string text; // as the user database holds it
        bool genommen;
    } faelle[] = {
        {"the lowest the page takes",
         {"0", "0", "10", "0", "10", "0", "10", "0", "10", "0", "10"},
         u"0.0#100#0.0#10#0.0#10#0.0#10#0.0#10#0.0#10#",
         true},
        {"the highest the page takes",
         {"10000", "10000", "100", "10000", "100", "10000", "100", "10000", "100", "10000", "100"},
         u"10000.0#100#10000.0#100#10000.0#100#10000.0#100#10000.0#100#10000.0#100#",
         true},
        {"one decimal next to both ends",
         {"0.1", "9999.9", "11", "0.1", "99", "5.5", "50", "9999.9", "100", "0.1", "10"},
         u"0.1#100#9999.9#11#0.1#99#5.5#50#9999.9#100#0.1#10#",
         true},
        {"as set in the options", {}, gas7, true},
        {"a negative price", {}, mit(2, u"-8.0"), false},
        {"a price above 10000", {}, mit(4, u"10000.1"), false},
        {"a huge price", {}, mit(4, u"99999999999.0"), false},
        {"a price of two decimals", {}, mit(4, u"7.25"), false},
        {"an efficiency of 0", {}, mit(3, u"0"), false},
        {"an efficiency of 5", {}, mit(5, u"5"), false},
        {"an efficiency of 2147483647", {}, mit(7, u"2147483647"), false},
        {"an efficiency of 101", {}, mit(11, u"101"), false},
        {"the pumps' efficiency of 0", {}, mit(1, u"0"), false},
        {"one pair", {}, u"20.0#100#", false},
        {"a lone price", {}, u"20.0", false},
        {"without its last separator", {}, gas7.substr(0, gas7.size() - 1), false},
        {"a seventh pair", {}, gas7 + u"1.0#100#", false},
        {"empty", {}, u"", false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Library options are loaded, so a refused text falls back to the library's running costs,
        // not to the program's.
        oeffne(u"", true);
        if (f.getippt.empty()) {
            // Set and saved without the page, so texts the page would refuse still reach the disk.
            m_optionen.SetStringWert(1311, CKVXString(f.text));
            ASSERT_TRUE(m_optionen.SaveOptions());
        } else {
            // One typed value per field, in the order of the felder array.
            ASSERT_EQ(f.getippt.size(), std::size(felder));
            const int ende = zeige(kSeiteBetrieb, [&](COptionenSheet& sheet, UiDriver& u) {
                for (std::size_t i = 0; i < std::size(felder); ++i)
                    u.type(felder[i], f.getippt[i]);
                sheet.pressOk();
            });
            ASSERT_EQ(ende, ui::kEndOk);
        }
        // Either way the database holds exactly the row's text; the test is about how the next
        // start reads it.
        ASSERT_EQ(aufPlatte(u"BKostenDaten"), f.text);
        const std::u16string bibliothekWert = testing_support::valueOnDisk(
            std::filesystem::path(m_files->libraryPath().m_str), u"Optionen", u"BKostenDaten");
        // Confirms the fallback value before relying on it.
        ASSERT_EQ(bibliothekWert, u"110#100#52#85#32#95#31#85#70#100#110#100#");

        // The next start over the user database as written.
        oeffne(testing_support::textOnDisk(std::filesystem::path(m_files->userDatabasePath().m_str)), true);
        EXPECT_EQ(text(1311).m_str, f.genommen ? f.text : bibliothekWert);
    }
}

// A name of only blanks is replaced with the default name as soon as the field is left, not with
// the stored "Drewno". A field emptied at OK is saved as the default too.
TEST_F(OptionenKostenTest, AnEmptyOwnCarrierNameTakesTheDefaultName)
{
    oeffne(u"[Optionen]\nNameZET=Drewno\n");
    QString nachVerlassen;
    zeige(kSeiteBetrieb, [&](COptionenSheet& sheet, UiDriver& u) {
        u.type(vorlage182::Name, QStringLiteral("   "));
        // Leaving the field triggers its handling before OK is pressed.
        u.leave(vorlage182::Name);
        nachVerlassen = u.text(vorlage182::Name);
        u.type(vorlage182::Name, QString());
        sheet.pressOk();
    });
    EXPECT_EQ(nachVerlassen, QStringLiteral("Ogrzewanie na pellet"));
    EXPECT_EQ(aufPlatte(u"NameZET"), u"Ogrzewanie na pellet");
}

TEST_F(OptionenKostenTest, ClickingABarPictureChoosesTheBarDirection)
{
    oeffne();
    zeige(kSeiteBetrieb, [&](COptionenSheet& sheet, UiDriver& u) {
        // The bar pictures are labels, so they are clicked with raw mouse events. The chosen
        // picture turns sunken, the other loses its frame, and Apply becomes enabled.
        klicke(u.control(vorlage182::Horizontal));
        EXPECT_TRUE(sheet.applyButton()->isEnabled());
        EXPECT_EQ(u.control<QLabel>(vorlage182::Horizontal)->frameShadow(), QFrame::Sunken);
        EXPECT_EQ(u.control<QLabel>(vorlage182::Vertikal)->frameShape(), QFrame::NoFrame);
        sheet.pressOk();
    });
    EXPECT_EQ(aufPlatte(u"KVhorizontal"), u"1");
}

// The user database holds its own running costs, extra costs, maintenance, name and direction. The
// reset replaces all of them in the fields at once, but the file keeps its bytes until OK.
TEST_F(OptionenKostenTest, ResettingTheRunningCostsShowsTheDefaultsAndWritesOnlyAtOk)
{
    oeffne(u"[Optionen]\nBKostenDaten=50.0#100#60.0#70#55.0#80#40.0#75#20.0#95#30.0#99#\n"
           u"ZKostenGas=1#2#3#4#5#6#0#\nWKostenGas=44\nNameZET=Drewno\nKVhorizontal=1\n",
           true);
    const std::string vorher = dateiBytes(m_files->userDatabasePath());
    // The reset asks for confirmation; the scripted Yes lets it go ahead.
    messages().answer(platform::msg::AnswerYes);
    QStringList felder;
    zeige(kSeiteBetrieb, [&](COptionenSheet& sheet, UiDriver& u) {
        u.click(vorlage182::Zuruecksetzen);
        for (const int id : {vorlage182::PumpenPreis, vorlage182::PreisOel, vorlage182::WirkungsgradOel,
                             vorlage182::WirkungsgradGas, vorlage182::WirkungsgradZET,
                             vorlage182::WirkungsgradSpeicher, vorlage182::WirkungsgradDirekt,
                             vorlage182::ZusatzGas, vorlage182::WartungGas, vorlage182::Name})
            felder << u.text(id);
        EXPECT_EQ(dateiBytes(m_files->userDatabasePath()), vorher) << "nothing written before OK";
        sheet.pressOk();
    });
    // The library's prices, efficiencies and maintenance; the program's own
    // defaults where the library has none.
    EXPECT_EQ(felder,
              (QStringList{"110", "52", "85", "95", "85", "100", "100", "0", "350", "Ogrzewanie na pellet"}));
    // The library's prices and efficiencies, rewritten with one decimal.
    EXPECT_EQ(aufPlatte(u"BKostenDaten"), u"110.0#100#52.0#85#32.0#95#31.0#85#70.0#100#110.0#100#");
    // The gas extra costs are cleared to an empty value. Gas maintenance gets 350 and oil
    // maintenance 450, which are not among the fields read.
    EXPECT_EQ(aufPlatte(u"ZKostenGas"), u"");
    EXPECT_EQ(aufPlatte(u"WKostenGas"), u"350");
    EXPECT_EQ(aufPlatte(u"WKostenOel"), u"450");
    EXPECT_EQ(aufPlatte(u"KVhorizontal"), u"0");
}

// The option is written as fourteen cost#life pairs, with the fourteenth always "0#0#". A stored
// list of fifteen pairs keeps its first thirteen (1 through 26) and loses the rest. A gas boiler
// cost lands in the sixth pair, as 4200#15.
TEST_F(OptionenKostenTest, InvestmentCostsAreWrittenWithTheFourteenthEntryEmpty)
{
    const struct
    {
        const char* name;
        std::u16string gespeichert;
        QString kostenGaskessel;
        std::u16string erwartet;
    } faelle[] = {
        {"the default unchanged", u"", QString(),
         u"0#30#0#50#0#20#0#20#0#20#0#15#0#50#0#20#0#30#0#30#0#20#0#30#0#20#0#0#"},
        {"more than fourteen pairs",
         u"1#2#3#4#5#6#7#8#9#10#11#12#13#14#15#16#17#18#19#20#21#22#23#24#25#26#27#28#29#30#", QString(),
         u"1#2#3#4#5#6#7#8#9#10#11#12#13#14#15#16#17#18#19#20#21#22#23#24#25#26#0#0#"},
        {"a gas boiler's cost", u"", QStringLiteral("4200"),
         u"0#30#0#50#0#20#0#20#0#20#4200#15#0#50#0#20#0#30#0#30#0#20#0#30#0#20#0#0#"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        oeffne(f.gespeichert.empty() ? std::u16string(u"[Optionen]\nIKF=1.25\n")
                                     : u"[Optionen]\nIKF=1.25\nWirtschaft=" + f.gespeichert + u"\n");
        zeige(kSeiteInvest, [&](COptionenSheet& sheet, UiDriver& u) {
            if (!f.kostenGaskessel.isEmpty())
                u.type(vorlage217::KostenGaskessel, f.kostenGaskessel);
            sheet.pressOk();
        });
        EXPECT_EQ(aufPlatte(u"Wirtschaft"), f.erwartet);
        // IKF is rewritten with six decimals even though nothing changed it.
        EXPECT_EQ(aufPlatte(u"IKF"), u"1.250000");
    }
}

// The message for an entry with a cost and no service life, with the least
// life such an entry takes.
QString lebensdauerMeldung()
{
    CKVXString text;
    text.Format(8010u, 1u);
    return QString::fromStdU16String(text.m_str);
}

// An entry with a cost and a service life of 0 years would be left out of
// the economic comparison of every new project, as if it were free: OK
// refuses it with the least life it takes, the life field selected, and
// nothing is applied or written. A life of 0 stays allowed for an entry
// without a cost.
TEST_F(OptionenKostenTest, ACostWithAServiceLifeOfZeroIsRefusedWithTheLeastLife)
{
    // Pins the formatted text with its least life of 1, so each case below can compare against the
    // function.
    EXPECT_EQ(lebensdauerMeldung(),
              QStringLiteral("Pozycja z kosztem większym od 0 wymaga okresu użytkowania: "
                             "wprowadź całkowitą liczbę lat, co najmniej 1."));
    // The default in memory has thirteen pairs; the written form adds "0#0#".
    const std::u16string standard = u"0#30#0#50#0#20#0#20#0#20#0#15#0#50#0#20#0#30#0#30#0#20#0#30#0#20#";
    const struct
    {
        const char* name;
        int kosten;
        QString kostenText;
        int dauer;
        QString dauerText;
        // Empty: refused at the life field.
        std::u16string gespeichert;
    } faelle[] = {
        {"the heat pump for 0 years", vorlage217::KostenWP, QStringLiteral("35000"), vorlage217::DauerWP,
         QStringLiteral("0"), u""},
        {"the heat source for 0 years", vorlage217::KostenQuelle, QStringLiteral("1"),
         vorlage217::DauerQuelle, QStringLiteral("0"), u""},
        {"an oil boiler for 0 years", vorlage217::KostenOelkessel, QStringLiteral("8000"),
         vorlage217::DauerOelkessel, QStringLiteral("0"), u""},
        {"electric radiators for 0 years", vorlage217::KostenElektroheizung, QStringLiteral("4000"),
         vorlage217::DauerElektroheizung, QStringLiteral("00"), u""},
        {"the heat pump for 20 years", vorlage217::KostenWP, QStringLiteral("35000"), vorlage217::DauerWP,
         QStringLiteral("20"), u"0#30#0#50#35000#20#0#20#0#20#0#15#0#50#0#20#0#30#0#30#0#20#0#30#0#20#0#0#"},
        {"the heat pump for 1 year", vorlage217::KostenWP, QStringLiteral("35000"), vorlage217::DauerWP,
         QStringLiteral("1"), u"0#30#0#50#35000#1#0#20#0#20#0#15#0#50#0#20#0#30#0#30#0#20#0#30#0#20#0#0#"},
        {"no cost for 0 years", vorlage217::KostenOelkessel, QStringLiteral("0"), vorlage217::DauerOelkessel,
         QStringLiteral("0"), u"0#30#0#50#0#20#0#0#0#20#0#15#0#50#0#20#0#30#0#30#0#20#0#30#0#20#0#0#"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        oeffne();
        messages().answerAllWithDefault();
        const std::string vorher = dateiBytes(m_files->userDatabasePath());
        bool offen = false;
        bool imFeld = false;
        QString markiert;
        const int ende = zeige(kSeiteInvest, [&](COptionenSheet& sheet, UiDriver& u) {
            u.type(f.kosten, f.kostenText);
            u.type(f.dauer, f.dauerText);
            offen = !sheet.pressOk();
            if (offen) {
                // Read while the sheet is still open, since focus and selection are lost once it
                // is cancelled.
                imFeld = u.hasFocus(f.dauer);
                markiert = u.control<QLineEdit>(f.dauer)->selectedText();
                sheet.pressCancel();
            }
        });
        const bool angenommen = !f.gespeichert.empty();
        EXPECT_EQ(ende == ui::kEndOk, angenommen);
        EXPECT_EQ(offen, !angenommen);
        if (angenommen) {
            EXPECT_TRUE(messages().records().empty());
            EXPECT_EQ(aufPlatte(u"Wirtschaft"), f.gespeichert);
        } else {
            ASSERT_EQ(messages().records().size(), 1u);
            EXPECT_EQ(QString::fromStdU16String(messages().records().front().text), lebensdauerMeldung());
            EXPECT_TRUE(imFeld) << "the life field has the focus";
            EXPECT_EQ(markiert, f.dauerText) << "and its text is selected";
            // A refusal leaves the options, the file and the hints exactly as they were.
            EXPECT_EQ(text(1305).m_str, standard);
            EXPECT_EQ(dateiBytes(m_files->userDatabasePath()), vorher);
            EXPECT_TRUE(m_hinweise.empty());
        }
    }
}

// Options stored with a cost and a life of 0 still load as they are: the
// page shows them, and an OK that leaves the page unseen keeps them.
TEST_F(OptionenKostenTest, StoredCostsWithALifeOfZeroStillLoad)
{
    // Three pairs only, with the heat pump at 35000 and 0 years.
    const std::u16string gespeichert = u"0#30#0#50#35000#0#";
    oeffne(u"[Optionen]\nWirtschaft=" + gespeichert + u"\n");
    QString kosten;
    QString dauer;
    zeige(kSeiteInvest, [&](COptionenSheet& sheet, UiDriver& u) {
        kosten = u.text(vorlage217::KostenWP);
        dauer = u.text(vorlage217::DauerWP);
        // Cancel first: showing a stored entry of 0 years must not raise the refusal.
        sheet.pressCancel();
    });
    EXPECT_EQ(kosten, QStringLiteral("35000"));
    EXPECT_EQ(dauer, QStringLiteral("0"));
    EXPECT_TRUE(messages().records().empty());

    // A new sheet opens on the running-cost page and never shows the investment page, so OK keeps
    // the stored three pairs without rewriting them to fourteen or checking them.
    const int ende = zeige(kSeiteBetrieb, [&](COptionenSheet& sheet, UiDriver& u) {
        u.type(vorlage182::PreisOel, QStringLiteral("62"));
        sheet.pressOk();
    });
    EXPECT_EQ(ende, ui::kEndOk);
    EXPECT_TRUE(messages().records().empty());
    EXPECT_EQ(aufPlatte(u"Wirtschaft"), gespeichert);
}

TEST_F(OptionenKostenTest, ResettingTheInvestmentCostsShowsTheDefaultLives)
{
    // Library options loaded, so the reset takes the library's investment costs and lives.
    oeffne(u"[Optionen]\nWirtschaft=900#9#800#8#700#7#\n", true);
    messages().answer(platform::msg::AnswerYes);
    QStringList felder;
    zeige(kSeiteInvest, [&](COptionenSheet& sheet, UiDriver& u) {
        u.click(vorlage217::Zuruecksetzen);
        for (const int id :
             {vorlage217::KostenVerteilungWP, vorlage217::DauerVerteilungWP, vorlage217::KostenQuelle,
              vorlage217::DauerQuelle, vorlage217::KostenWP, vorlage217::DauerWP})
            felder << u.text(id);
        sheet.pressOk();
    });
    EXPECT_EQ(felder, (QStringList{"25000", "30", "24000", "50", "35000", "20"}));
    // The reset writes all fourteen pairs, again with "0#0#" last.
    EXPECT_EQ(aufPlatte(u"Wirtschaft"),
              u"25000#30#24000#50#35000#20#15000#20#6000#20#12000#15#5000#50#25000#20#"
              u"20000#30#10000#30#4000#20#25000#30#5000#20#0#0#");
}

TEST_F(OptionenKostenTest, TheInvestmentPageShowsTheOwnCarrierNameAppliedOnTheRunningCostPage)
{
    oeffne(u"[Optionen]\nNameZET=Drewno\n");
    QString vorher;
    QString nachher;
    zeige(kSeiteInvest, [&](COptionenSheet& sheet, UiDriver& u) {
        vorher = u.text(vorlage217::NameZET);
        // Applied on the running-cost page, then read back on the investment page, so the name
        // crosses pages through Apply alone.
        sheet.setActivePage(kSeiteBetrieb);
        u.type(vorlage182::Name, QStringLiteral("Biogaz"));
        ASSERT_TRUE(sheet.pressApply());
        sheet.setActivePage(kSeiteInvest);
        nachher = u.text(vorlage217::NameZET);
        sheet.pressCancel();
    });
    EXPECT_EQ(vorher, QStringLiteral("Drewno"));
    EXPECT_EQ(nachher, QStringLiteral("Biogaz"));
    // Cancel after Apply puts the name back in memory.
    EXPECT_EQ(text(1300).m_str, u"Drewno");
    // The documents heard of the applied costs and of their return, each
    // page's hint once each time.
    EXPECT_EQ(m_hinweise, (std::vector<int>{51, 52, 51, 52}));
}

// The headings of the cost columns, "Koszty" and the currency in brackets in
// two labels of a row, read as one heading with a single blank, not with the
// row's spacing of one and a half blanks ("Koszty  [zł]").
TEST_F(OptionenKostenTest, TheCostHeadingsReadWithASingleBlankBeforeTheCurrency)
{
    oeffne();
    const struct
    {
        const char* name;
        int koszty;
        int waehrung;
    } rows[] = {
        {"heat pump and heating", vorlage217::TextKostenWP, vorlage217::WaehrungWP},
        {"oil heating", vorlage217::TextKosten, vorlage217::Waehrung},
        {"further systems", vorlage217::TextKostenElektro, vorlage217::WaehrungElektro},
    };
    QStringList gezeigt;
    zeige(kSeiteInvest, [&](COptionenSheet& sheet, UiDriver& u) {
        for (const auto& row : rows)
            gezeigt << testing_support::lineAsShown(
                {u.control<QLabel>(row.koszty), u.control<QLabel>(row.waehrung)});
        sheet.pressCancel();
    });
    ASSERT_EQ(gezeigt.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(gezeigt[static_cast<qsizetype>(i)].toStdString(), "Koszty [zł]");
    }
}

// A field's colour comes from the chooser; Apply puts it into the options, OK
// writes it, and the main window's colours go back unchanged.
TEST_F(OptionenKostenTest, AChosenColourIsAppliedAndWrittenAtOk)
{
    oeffne(u"[Optionen]\nColorBkgndHF=1234567\nColorHFtext=7654321\n");
    const std::string vorher = dateiBytes(m_files->userDatabasePath());
    long nachApply = 0;
    QColor angeboten;
    bool hauptfensterSichtbar = true;
    zeige(kSeiteFarben, [&](COptionenSheet& sheet, UiDriver& u) {
        // Both main-window colour fields must be hidden on this sheet.
        hauptfensterSichtbar =
            u.isVisible(vorlage183::FarbeHintergrund) || u.isVisible(vorlage183::FarbeHilfetext);
        // Installed before the click, because the click opens the chooser modally and only this
        // driver can answer it.
        const ui::ScopedModalDriver wahl([&](QDialog& d) {
            auto& chooser = dynamic_cast<QColorDialog&>(d);
            angeboten = chooser.currentColor();
            chooser.setCurrentColor(QColor(200, 10, 20));
            d.accept();
        });
        klicke(u.control(vorlage183::FarbeHeizung));
        EXPECT_EQ(u.control<QLabel>(vorlage183::FarbeHeizung)->palette().color(QPalette::Window),
                  QColor(200, 10, 20));
        ASSERT_TRUE(sheet.pressApply());
        nachApply = zahl(1287);
        EXPECT_EQ(dateiBytes(m_files->userDatabasePath()), vorher) << "Apply writes nothing";
        sheet.pressOk();
    });
    EXPECT_FALSE(hauptfensterSichtbar);
    // The stored value 0x0000FF is offered as red, so the option keeps red in its low byte.
    // QColor(200, 10, 20) is therefore stored as 0x140AC8, which is 1313480.
    EXPECT_EQ(angeboten, QColor(255, 0, 0)) << "the stored colour 0x0000FF is red";
    EXPECT_EQ(nachApply, 0x140AC8);
    EXPECT_EQ(aufPlatte(u"ColorHeizBedarf"), u"1313480");
    // Untouched options keep their values at OK.
    EXPECT_EQ(aufPlatte(u"ColorBkgndHF"), u"1234567");
    EXPECT_EQ(aufPlatte(u"ColorHFtext"), u"7654321");
}

TEST_F(OptionenKostenTest, CancelAfterApplyingAColourPutsItBackWithTheColourHint)
{
    oeffne();
    const int ende = zeige(kSeiteFarben, [&](COptionenSheet& sheet, UiDriver& u) {
        const ui::ScopedModalDriver wahl([](QDialog& d) {
            dynamic_cast<QColorDialog&>(d).setCurrentColor(QColor(1, 2, 3));
            d.accept();
        });
        // QColor(1, 2, 3) goes in as 0x030201 at Apply. Cancel then restores the default 0xFFFFFF
        // and sends hint 49 a second time.
        klicke(u.control(vorlage183::FarbeWirtschaftHintergrund));
        ASSERT_TRUE(sheet.pressApply());
        EXPECT_EQ(zahl(1306), 0x030201);
        sheet.pressCancel();
    });
    EXPECT_EQ(ende, ui::kEndCancel);
    EXPECT_EQ(zahl(1306), 0xFFFFFF);
    EXPECT_EQ(m_hinweise, (std::vector<int>{49, 49}));
}

TEST_F(OptionenKostenTest, ACancelledChooserOrALabelClickChangesNothing)
{
    oeffne();
    const std::string vorher = dateiBytes(m_files->userDatabasePath());
    int gewaehlt = 0;
    const int ende = zeige(kSeiteFarben, [&](COptionenSheet& sheet, UiDriver& u) {
        // Counts the chooser's openings and rejects each, so no colour changes.
        const ui::ScopedModalDriver wahl([&](QDialog& d) {
            ++gewaehlt;
            d.reject();
        });
        klicke(u.control(vorlage183::FarbeHeizung));
        // A click on the field's text label must not open the chooser.
        klicke(u.control(vorlage183::TextHeizung));
        // Neither the cancelled chooser nor the label click leaves anything to apply.
        EXPECT_FALSE(sheet.applyButton()->isEnabled());
        sheet.pressCancel();
    });
    EXPECT_EQ(gewaehlt, 1) << "only the field opens the chooser";
    EXPECT_EQ(ende, ui::kEndCancel);
    EXPECT_EQ(zahl(1287), 0x0000FF);
    EXPECT_EQ(dateiBytes(m_files->userDatabasePath()), vorher);
}

// Each page tells the open projects once with its own hint after OK, never
// after Cancel; Cancel leaves the options and the disk as they were.
TEST_F(OptionenKostenTest, EachPageSendsItsHintOnceAfterOkAndNeverAfterCancel)
{
    const struct
    {
        int seite;
        std::function<void(UiDriver&)> aendere;
        int hinweis;
    } faelle[] = {
        {kSeiteBetrieb, [](UiDriver& u) { u.type(vorlage182::PreisOel, QStringLiteral("70")); }, 51},
        {kSeiteInvest, [](UiDriver& u) { u.type(vorlage217::KostenOelkessel, QStringLiteral("5000")); }, 52},
        {kSeiteFarben,
         [](UiDriver& u) {
             const ui::ScopedModalDriver wahl([](QDialog& d) {
                 dynamic_cast<QColorDialog&>(d).setCurrentColor(QColor(1, 2, 3));
                 d.accept();
             });
             klicke(u.control(vorlage183::FarbeQuelleUngestoert));
         },
         49},
    };
    // Each page is run once with Cancel and once with OK: only OK sends its hint (51, 52 or 49),
    // exactly once.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.hinweis);
        for (const bool ok : {false, true}) {
            SCOPED_TRACE(ok);
            oeffne();
            const std::string vorher = dateiBytes(m_files->userDatabasePath());
            zeige(f.seite, [&](COptionenSheet& sheet, UiDriver& u) {
                f.aendere(u);
                if (ok)
                    sheet.pressOk();
                else
                    sheet.pressCancel();
            });
            EXPECT_EQ(m_hinweise, ok ? std::vector<int>{f.hinweis} : std::vector<int>{});
            if (!ok) {
                EXPECT_EQ(dateiBytes(m_files->userDatabasePath()), vorher);
                // After Cancel, option 1311 and colour 1282 keep their defaults whichever page was
                // edited.
                EXPECT_EQ(text(1311).m_str, u"0#100#0#85#0#90#0#90#0#100#0#100#");
                EXPECT_EQ(zahl(1282), 0x00FF00);
            }
        }
    }
}

TEST_F(OptionenKostenTest, CancelAfterApplyPutsTheCostsAndColoursBack)
{
    oeffne(u"[Optionen]\nZKostenOel=10#20#0#5#0#0#0#\nNameZET=Drewno\n");
    zeige(kSeiteBetrieb, [&](COptionenSheet& sheet, UiDriver& u) {
        u.type(vorlage182::ZusatzOel, QStringLiteral("99"));
        u.type(vorlage182::Name, QStringLiteral("Biogaz"));
        // Changes on two pages go into one Apply. The colour page stays untouched here and adds no
        // hint to the sequence.
        sheet.setActivePage(kSeiteInvest);
        u.type(vorlage217::KostenOelkessel, QStringLiteral("5000"));
        ASSERT_TRUE(sheet.pressApply());
        sheet.pressCancel();
    });
    EXPECT_EQ(text(1280).m_str, u"10#20#0#5#0#0#0#");
    EXPECT_EQ(text(1300).m_str, u"Drewno");
    // The documents heard of the applied costs and of their return, each
    // page's hint once each time.
    EXPECT_EQ(m_hinweise, (std::vector<int>{51, 52, 51, 52}));
    // Cancel restores the investment costs too, as the thirteen-pair default in memory.
    EXPECT_EQ(text(1305).m_str, u"0#30#0#50#0#20#0#20#0#20#0#15#0#50#0#20#0#30#0#30#0#20#0#30#0#20#");
}

} // namespace

} // namespace OptionenKostenFarben_test
