// SPDX-License-Identifier: GPL-3.0-or-later
// The soil-type editor driven offscreen over a user database and a library on
// disk: what it shows, the refusal of values that would divide by zero, the
// question before a change is dropped, a new type and what reaches the disk.
#include "core/GlobaleTexte.h"
#include "core/KernHooks.h"
#include "core/testing/KernFakes.h"
#include "editors/BodenartDlgEdit.h"
#include "model/KVXdatenProvider2.h"
#include "platform/os/testing/scripted_messages.h"
#include "shared/store/testing/data_files.h"
#include "ui/data_exchange.h"
#include "ui/modal.h"
#include "ui/testing/recording_help.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_5014.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace BodenartDlgEdit_test {

namespace {

using testing_support::meldungen;
using testing_support::messages;
namespace msg = platform::msg;

// Library database with a single soil type whose stored name ends in "_(bib)"; the list shows it
// with a blank in place of the underscore.
const std::u16string kBibliothek = u"[BiboInfo]\n"
                                   u"Version=1.00\n"
                                   u"[BodenArten]\n"
                                   u"BodenArt1=Żwir_(bib)\n"
                                   u"[Żwir_(bib)]\n"
                                   u"Wärmeleitzahl=1.8\n"
                                   u"SpezWärme=2.4\n"
                                   u"Dichte=2000\n";

// User database with two editable types; the tests change Piasek (2.4, 2.2, 1900) and check on
// disk whether its old values stay.
const std::u16string kBenutzer = u"[BodenArten]\n"
                                 u"BodenArt1=Piasek\n"
                                 u"BodenArt2=Glina\n"
                                 u"[Piasek]\n"
                                 u"Wärmeleitzahl=2.4\n"
                                 u"SpezWärme=2.2\n"
                                 u"Dichte=1900\n"
                                 u"[Glina]\n"
                                 u"Wärmeleitzahl=1.5\n"
                                 u"SpezWärme=2.1\n"
                                 u"Dichte=1800\n";

QLineEdit* feld(QDialog& d, int id)
{
    return ui::findControl<QLineEdit>(&d, id);
}

QComboBox* liste(QDialog& d)
{
    return ui::findControl<QComboBox>(&d, vorlage5014::Bodenart);
}

void klicke(QDialog& d, int id)
{
    ui::findControl<QPushButton>(&d, id)->click();
}

// Returns the text CKVXString gives for the id, so expected messages come from the same source the
// dialog uses.
std::u16string text(unsigned int id)
{
    return CKVXString(id, nullptr).m_str;
}

// Expected question text when a changed type is left: the same Format call with the type's name.
std::u16string frage(const CKVXString& name)
{
    CKVXString t;
    t.Format(3428u, name);
    return t.m_str;
}

class BodenartDlgEditTest : public ::testing::Test
{
protected:
    // listenFuehren is set before the fake application is installed; the installation is held in
    // an optional so TearDown can end it explicitly, after the files are gone.
    void SetUp() override
    {
        m_anwendung.listenFuehren = true;
        m_installiert.emplace(&m_anwendung);
        frisch();
    }
    // The data files as at the start, and no message yet.
    void frisch(const std::u16string& benutzer = kBenutzer, const std::u16string& bibliothek = kBibliothek)
    {
        // The data provider is dropped before the files it was built on are replaced, and the old
        // files are released before new ones are written. The texts are initialised again, and
        // messages and reported names are cleared so each table row starts clean.
        CKVXdatenProvider2::remove();
        m_files.reset();
        m_files = std::make_unique<testing_support::DataFiles>(benutzer, bibliothek);
        InitGlobaleTexte();
        messages().reset();
        m_gemeldet.clear();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order: provider, then files, then the installed application.
        CKVXdatenProvider2::remove();
        m_files.reset();
        m_installiert.reset();
    }
    // Reads a key straight from the user database file, giving "<missing>" when the key is absent.
    // Library types live in the other file, so "<missing>" for one of them means nothing was
    // written for it.
    std::u16string naDysku(std::u16string_view section, std::u16string_view key) const
    {
        return m_files->readFromDisk(section, key);
    }
    // Runs the editor on the preset type and records every name passed to bodenartGeaendert in
    // m_gemeldet; returns the result of exec().
    int laufe(const CKVXString& vorgabe, const std::function<void(QDialog&)>& schritte)
    {
        const ui::ScopedModalDriver driver([&](QDialog& d) { schritte(d); });
        CBodenartDlgEdit dialog(vorgabe);
        dialog.bodenartGeaendert = [this](const CKVXString& name) { m_gemeldet.push_back(name.m_str); };
        return dialog.exec();
    }

    // Types the value into the field of soil "Piasek" and presses OK: the
    // dialog stays open with exactly the message, is cancelled, and the file
    // keeps the old value of the key.
    void PruefeAbgelehnt(int feldId, const char* wert, const std::u16string& key, const std::u16string& alt,
                         const std::u16string& meldung)
    {
        // Queues the OK answer for the single message box that the refusal raises.
        messages().answer(msg::AnswerOk);
        bool offenNachOk = false;
        const int ende = laufe(CKVXString(u"Piasek"), [&](QDialog& d) {
            feld(d, feldId)->setText(wert);
            klicke(d, ui::kIdOk);
            // Read right after OK: a refused value keeps the dialog open.
            offenNachOk = d.isVisible();
            klicke(d, ui::kIdCancel);
        });
        EXPECT_EQ(ende, ui::kEndCancel);
        EXPECT_TRUE(offenNachOk);
        EXPECT_EQ(meldungen(), std::vector<std::u16string>{meldung});
        // Only a prefix is compared because the file stores more digits than the old value shows,
        // e.g. "2.4" against "2.400000".
        EXPECT_EQ(naDysku(u"Piasek", key).substr(0, alt.size()), alt);
    }

    testing_support::FakeAnwendung m_anwendung;
    std::optional<CSetzeAnwendung> m_installiert;
    std::unique_ptr<testing_support::DataFiles> m_files;
    // Names of the types reported through bodenartGeaendert, in order.
    std::vector<std::u16string> m_gemeldet;
};

TEST_F(BodenartDlgEditTest, OpensWithoutAPresetOnTheAlphabeticallyFirstTypeWithItsValues)
{
    QStringList eintraege;
    QString name, leitzahl, waerme, dichte;
    bool hinweis = true;
    bool schreibgeschuetzt = true;
    // Without a preset the first type in the list, Glina, is selected, shown with two decimals and
    // a whole density: 1.5 as "1.50", 1800 as "1800".
    const int ende = laufe(CKVXString(), [&](QDialog& d) {
        for (int i = 0; i < liste(d)->count(); ++i)
            eintraege << liste(d)->itemText(i);
        name = liste(d)->currentText();
        leitzahl = feld(d, vorlage5014::Waermeleitzahl)->text();
        waerme = feld(d, vorlage5014::SpezWaerme)->text();
        dichte = feld(d, vorlage5014::Dichte)->text();
        // isVisibleTo(&d) asks whether the note is visible relative to the dialog.
        hinweis = ui::findControl(&d, vorlage5014::NichtAenderbar)->isVisibleTo(&d);
        schreibgeschuetzt = feld(d, vorlage5014::Waermeleitzahl)->isReadOnly();
        klicke(d, ui::kIdCancel);
    });
    EXPECT_EQ(ende, ui::kEndCancel);
    // The library's type shown with a blank for the joint of its name.
    EXPECT_EQ(eintraege, (QStringList{"Glina", "Piasek", "Żwir (bib)"}));
    EXPECT_EQ(name, "Glina");
    EXPECT_EQ(leitzahl, "1.50");
    EXPECT_EQ(waerme, "2.10");
    EXPECT_EQ(dichte, "1800");
    EXPECT_FALSE(hinweis);
    EXPECT_FALSE(schreibgeschuetzt);
    EXPECT_TRUE(meldungen().empty());
}

// The list follows the Polish alphabet, the library's types among the
// user's, and a new type takes its place in it.
TEST_F(BodenartDlgEditTest, TheListIsInPolishOrderAndANewTypeTakesItsPlaceInIt)
{
    // Four library types whose first letters B, Ł, W, Ż sort differently by code point, which
    // would give Bazalt, Glina, Piasek, Wapień, Łupek, Żwir; Polish order puts Ł right after L and
    // Ż last.
    std::u16string bibliothek = u"[BiboInfo]\n"
                                u"Version=1.00\n"
                                u"[BodenArten]\n";
    const std::u16string boeden[] = {u"Żwir suchy_(bib)", u"Wapień_(bib)", u"Łupek ilasty_(bib)",
                                     u"Bazalt_(bib)"};
    // Keys BodenArt1 to BodenArt4 are made by adding i to the character '1', which holds for fewer
    // than ten types.
    for (std::size_t i = 0; i < std::size(boeden); ++i)
        bibliothek +=
            u"BodenArt" + std::u16string(1, static_cast<char16_t>(u'1' + i)) + u"=" + boeden[i] + u"\n";
    for (const std::u16string& boden : boeden)
        bibliothek += u"[" + boden + u"]\nWärmeleitzahl=2.0\nSpezWärme=2.2\nDichte=2000\n";
    frisch(kBenutzer, bibliothek);
    // Queues the name that the new-type prompt returns.
    messages().answerName(std::u16string(u"Łupek własny"));
    QStringList vorher;
    QStringList nachher;
    laufe(CKVXString(), [&](QDialog& d) {
        for (int i = 0; i < liste(d)->count(); ++i)
            vorher << liste(d)->itemText(i);
        klicke(d, vorlage5014::Neu);
        for (int i = 0; i < liste(d)->count(); ++i)
            nachher << liste(d)->itemText(i);
        klicke(d, ui::kIdCancel);
    });
    EXPECT_EQ(vorher, (QStringList{"Bazalt (bib)", "Glina", "Łupek ilasty (bib)", "Piasek", "Wapień (bib)",
                                   "Żwir suchy (bib)"}));
    // "Łupek własny" goes after "Łupek ilasty (bib)", since after the shared "Łupek " the letter i
    // precedes w.
    EXPECT_EQ(nachher, (QStringList{"Bazalt (bib)", "Glina", "Łupek ilasty (bib)", "Łupek własny", "Piasek",
                                    "Wapień (bib)", "Żwir suchy (bib)"}));
}

TEST_F(BodenartDlgEditTest, ALibraryTypeIsShownReadOnlyWithItsNoteAndOkStoresNothing)
{
    bool hinweis = false;
    std::vector<bool> geschuetzt;
    // A library type is preset by its stored name, with the underscore.
    const int ende = laufe(CKVXString(u"Żwir_(bib)"), [&](QDialog& d) {
        hinweis = ui::findControl(&d, vorlage5014::NichtAenderbar)->isVisibleTo(&d);
        for (const int id : {vorlage5014::Waermeleitzahl, vorlage5014::SpezWaerme, vorlage5014::Dichte})
            geschuetzt.push_back(feld(d, id)->isReadOnly());
        klicke(d, ui::kIdOk);
    });
    EXPECT_EQ(ende, ui::kEndOk);
    EXPECT_TRUE(hinweis);
    EXPECT_EQ(geschuetzt, (std::vector<bool>{true, true, true}));
    // The user file gets no section for the library type, so OK stored nothing.
    EXPECT_EQ(naDysku(u"Żwir_(bib)", u"Wärmeleitzahl"), u"<missing>");
    EXPECT_TRUE(meldungen().empty());
}

TEST_F(BodenartDlgEditTest, OkStoresTheChangedValuesAtOnceWithoutAQuestion)
{
    // The changed values reach the disk on OK without any question; SpezWärme, left alone, keeps
    // its 2.2.
    const int ende = laufe(CKVXString(u"Piasek"), [&](QDialog& d) {
        feld(d, vorlage5014::Waermeleitzahl)->setText("2.75");
        feld(d, vorlage5014::Dichte)->setText("2100");
        klicke(d, ui::kIdOk);
    });
    EXPECT_EQ(ende, ui::kEndOk);
    EXPECT_TRUE(meldungen().empty());
    EXPECT_EQ(naDysku(u"Piasek", u"Wärmeleitzahl").substr(0, 4), u"2.75");
    EXPECT_EQ(naDysku(u"Piasek", u"Dichte").substr(0, 4), u"2100");
    EXPECT_EQ(naDysku(u"Piasek", u"SpezWärme").substr(0, 3), u"2.2");
}

// A soil property of 0 or less would divide by zero in the source models:
// OK keeps the dialog open with a message and the disk keeps the old value.
TEST_F(BodenartDlgEditTest, ZeroOrNegativeValuesAreRefusedWithAMessageAndNothingIsStored)
{
    const struct
    {
        const char* name;
        int feld;
        const char* wert;
        std::u16string key;
        std::u16string alt;
    } zeilen[] = {
        {"conductivity 0", vorlage5014::Waermeleitzahl, "0", u"Wärmeleitzahl", u"2.4"},
        {"conductivity negative", vorlage5014::Waermeleitzahl, "-1.2", u"Wärmeleitzahl", u"2.4"},
        {"specific heat 0", vorlage5014::SpezWaerme, "0.00", u"SpezWärme", u"2.2"},
        {"density 0", vorlage5014::Dichte, "0", u"Dichte", u"1900"},
    };
    for (const auto& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        // frisch is not called between these rows; each row is refused, so the disk stays as it
        // was, and only the messages need clearing.
        messages().reset();
        // All four rows expect the same message, text(7825), whatever the field.
        PruefeAbgelehnt(zeile.feld, zeile.wert, zeile.key, zeile.alt, text(7825));
    }
}

// Expected range message from the same function the data exchange uses, copied from the QString's
// UTF-16 units into a std::u16string of the same length.
std::u16string bereichsMeldung(double minimum, double maximum)
{
    const QString t = ui::exchange_text::numberRange(minimum, maximum);
    return {reinterpret_cast<const char16_t*>(t.utf16()), static_cast<std::size_t>(t.size())};
}

// Every value OK takes must come back from the file as it was typed and lie
// in its field's range (density 500 to 5000 kg/m3, the other two up to 10
// from the 0.01 their two-decimal fields show): 1e-30 would be stored as
// "0.000000", the zero the editor refuses.
TEST_F(BodenartDlgEditTest, ValuesOutsideTheirRangeOrLostInTheFileAreRefusedWithTheRangeMessage)
{
    const struct
    {
        const char* name;
        int feld;
        const char* wert;
        std::u16string key;
        std::u16string alt;
        double minimum;
        double maximum;
    } zeilen[] = {
        {"conductivity too small for the file", vorlage5014::Waermeleitzahl, "1e-30", u"Wärmeleitzahl",
         u"2.4", 0.01, 10.0},
        {"conductivity below the field", vorlage5014::Waermeleitzahl, "0.004", u"Wärmeleitzahl", u"2.4", 0.01,
         10.0},
        {"conductivity huge", vorlage5014::Waermeleitzahl, "1e38", u"Wärmeleitzahl", u"2.4", 0.01, 10.0},
        {"conductivity above 10", vorlage5014::Waermeleitzahl, "10.5", u"Wärmeleitzahl", u"2.4", 0.01, 10.0},
        {"specific heat too small for the file", vorlage5014::SpezWaerme, "3e-7", u"SpezWärme", u"2.2", 0.01,
         10.0},
        {"specific heat huge", vorlage5014::SpezWaerme, "1e38", u"SpezWärme", u"2.2", 0.01, 10.0},
        {"density tiny", vorlage5014::Dichte, "1e-30", u"Dichte", u"1900", 500.0, 5000.0},
        {"density below 500", vorlage5014::Dichte, "499", u"Dichte", u"1900", 500.0, 5000.0},
        {"density above 5000", vorlage5014::Dichte, "5001", u"Dichte", u"1900", 500.0, 5000.0},
        {"density huge", vorlage5014::Dichte, "1e38", u"Dichte", u"1900", 500.0, 5000.0},
    };
    for (const auto& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        // Each row starts from fresh files and no messages.
        frisch();
        PruefeAbgelehnt(zeile.feld, zeile.wert, zeile.key, zeile.alt,
                        bereichsMeldung(zeile.minimum, zeile.maximum));
    }
}

std::u16string stellenMeldung(double minimum, double maximum, int stellen)
{
    const QString t = ui::exchange_text::numberDecimals(minimum, maximum, stellen);
    return {reinterpret_cast<const char16_t*>(t.utf16()), static_cast<std::size_t>(t.size())};
}

// The fields show the conductivity and the specific heat with two decimals
// and the density whole: a value with more decimals than its field shows
// would be stored as typed and shown otherwise (1.234 as "1.23"). OK refuses
// it with the message that names the decimals, and the disk keeps the old
// value.
TEST_F(BodenartDlgEditTest, AValueWithMoreDecimalsThanItsFieldShowsIsRefused)
{
    // Pins the message once with real numbers; the rows below compare against the same function.
    // The comma row shows that "2,405" is read as a decimal number with three decimals, not
    // refused as text.
    EXPECT_EQ(stellenMeldung(0.01, 10.0, 2),
              u"Wprowadź liczbę z zakresu od 0.01 do 10 (liczba miejsc po przecinku: najwyżej 2).");
    const struct
    {
        const char* name;
        int feld;
        const char* wert;
        double minimum;
        double maximum;
        int stellen;
    } zeilen[] = {
        {"conductivity with three decimals", vorlage5014::Waermeleitzahl, "1.234", 0.01, 10.0, 2},
        {"conductivity with a comma and three decimals", vorlage5014::Waermeleitzahl, "2,405", 0.01, 10.0, 2},
        {"specific heat with three decimals", vorlage5014::SpezWaerme, "2.205", 0.01, 10.0, 2},
        {"density with a decimal", vorlage5014::Dichte, "1900.5", 500.0, 5000.0, 0},
    };
    for (const auto& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        frisch();
        // The whole user file is taken byte for byte before the run, so the last check covers
        // every key, not just the changed one.
        const std::string vorher = testing_support::dateiBytes(m_files->userDatabasePath());
        messages().answer(msg::AnswerOk);
        bool offenNachOk = false;
        QString markiert;
        const int ende = laufe(CKVXString(u"Piasek"), [&](QDialog& d) {
            feld(d, zeile.feld)->setText(zeile.wert);
            klicke(d, ui::kIdOk);
            offenNachOk = d.isVisible();
            // After the refusal the typed text must be selected in the field.
            markiert = feld(d, zeile.feld)->selectedText();
            klicke(d, ui::kIdCancel);
        });
        EXPECT_EQ(ende, ui::kEndCancel);
        EXPECT_TRUE(offenNachOk);
        EXPECT_EQ(meldungen(),
                  std::vector<std::u16string>{stellenMeldung(zeile.minimum, zeile.maximum, zeile.stellen)});
        EXPECT_EQ(markiert, QString::fromLatin1(zeile.wert)) << "the refused field is selected";
        EXPECT_EQ(testing_support::dateiBytes(m_files->userDatabasePath()), vorher);
    }
}

// Values at the range limits are accepted and stored with six decimals, "0.01" as "0.010000" and
// "5000" as "5000.000000"; compared whole here, not by prefix.
TEST_F(BodenartDlgEditTest, TheLimitsOfEachRangeAreStoredAsTyped)
{
    const struct
    {
        const char* name;
        int feld;
        const char* wert;
        std::u16string key;
        std::u16string gespeichert;
    } zeilen[] = {
        {"conductivity 0.01", vorlage5014::Waermeleitzahl, "0.01", u"Wärmeleitzahl", u"0.010000"},
        {"conductivity 10", vorlage5014::Waermeleitzahl, "10", u"Wärmeleitzahl", u"10.000000"},
        {"specific heat 0.01", vorlage5014::SpezWaerme, "0.01", u"SpezWärme", u"0.010000"},
        {"density 500", vorlage5014::Dichte, "500", u"Dichte", u"500.000000"},
        {"density 5000", vorlage5014::Dichte, "5000", u"Dichte", u"5000.000000"},
    };
    for (const auto& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        frisch();
        const int ende = laufe(CKVXString(u"Piasek"), [&](QDialog& d) {
            feld(d, zeile.feld)->setText(zeile.wert);
            klicke(d, ui::kIdOk);
        });
        EXPECT_EQ(ende, ui::kEndOk);
        EXPECT_TRUE(meldungen().empty());
        EXPECT_EQ(naDysku(u"Piasek", zeile.key), zeile.gespeichert);
    }
}

// Yes stores the typed 3.10 for Piasek, No keeps 2.40. In both cases the list moves to Glina and
// shows its 1.50.
TEST_F(BodenartDlgEditTest, ChoosingAnotherTypeAsksAndNoDropsTheChange)
{
    const struct
    {
        const char* name;
        int antwort;
        std::u16string gespeichert;
    } zeilen[] = {
        {"yes stores", msg::AnswerYes, u"3.10"},
        {"no drops", msg::AnswerNo, u"2.40"},
    };
    for (const auto& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        frisch();
        messages().answer(zeile.antwort);
        QString gezeigt;
        const int ende = laufe(CKVXString(u"Piasek"), [&](QDialog& d) {
            feld(d, vorlage5014::Waermeleitzahl)->setText("3.10");
            // Changing the selection raises the question about the changed Piasek before the
            // switch; the queued answer decides.
            liste(d)->setCurrentIndex(liste(d)->findText("Glina"));
            gezeigt = feld(d, vorlage5014::Waermeleitzahl)->text();
            klicke(d, ui::kIdCancel);
        });
        EXPECT_EQ(ende, ui::kEndCancel);
        EXPECT_EQ(gezeigt, "1.50");
        EXPECT_EQ(meldungen(), std::vector<std::u16string>{frage(CKVXString(u"Piasek"))});
        // The first three characters tell the cases apart: "3.1" against "2.4".
        EXPECT_EQ(naDysku(u"Piasek", u"Wärmeleitzahl").substr(0, 3), zeile.gespeichert.substr(0, 3));
    }
}

TEST_F(BodenartDlgEditTest, CancelAfterAChangeClosesWithoutAQuestionAndStoresNothing)
{
    const int ende = laufe(CKVXString(u"Glina"), [&](QDialog& d) {
        feld(d, vorlage5014::SpezWaerme)->setText("3.33");
        klicke(d, ui::kIdCancel);
    });
    EXPECT_EQ(ende, ui::kEndCancel);
    EXPECT_TRUE(meldungen().empty());
    // Cancel raises no question and the disk keeps Glina's 2.1.
    EXPECT_EQ(naDysku(u"Glina", u"SpezWärme").substr(0, 3), u"2.1");
}

// A new type starts empty and is stored only with its three values; only then
// is it in the soil list and are the open projects told about it.
TEST_F(BodenartDlgEditTest, ANewTypeIsStoredOnlyWithItsValuesAndThenOffered)
{
    // The name prompt returns "Ił"; the OK answer is for the refusal of the empty values.
    messages().answerName(std::u16string(u"Ił"));
    messages().answer(msg::AnswerOk);
    // leer starts non-empty so the later check proves that all three fields were cleared.
    QString leer = "x";
    std::u16string listeZwischendurch;
    std::u16string werteZwischendurch;
    std::vector<std::u16string> gemeldetZwischendurch;
    const int ende = laufe(CKVXString(u"Glina"), [&](QDialog& d) {
        klicke(d, vorlage5014::Neu);
        EXPECT_EQ(liste(d)->currentText(), "Ił");
        leer = feld(d, vorlage5014::Waermeleitzahl)->text() + feld(d, vorlage5014::SpezWaerme)->text() +
               feld(d, vorlage5014::Dichte)->text();
        EXPECT_FALSE(feld(d, vorlage5014::Waermeleitzahl)->isReadOnly());
        // Empty values: refused.
        klicke(d, ui::kIdOk);
        // Read between the refused OK and the filled one: the user database has two types, so a
        // stored new type would be BodenArt3.
        listeZwischendurch = naDysku(u"BodenArten", u"BodenArt3");
        werteZwischendurch = naDysku(u"Ił", u"Wärmeleitzahl");
        gemeldetZwischendurch = m_gemeldet;
        feld(d, vorlage5014::Waermeleitzahl)->setText("1.20");
        feld(d, vorlage5014::SpezWaerme)->setText("2.50");
        feld(d, vorlage5014::Dichte)->setText("1950");
        klicke(d, ui::kIdOk);
    });
    EXPECT_EQ(ende, ui::kEndOk);
    EXPECT_TRUE(leer.isEmpty());
    EXPECT_EQ(listeZwischendurch, u"<missing>");
    EXPECT_EQ(werteZwischendurch, u"<missing>");
    EXPECT_TRUE(gemeldetZwischendurch.empty());
    // Exactly one message: the refusal of the empty values.
    ASSERT_EQ(meldungen().size(), 1u);
    EXPECT_EQ(naDysku(u"BodenArten", u"BodenArt3"), u"Ił");
    EXPECT_EQ(naDysku(u"Ił", u"Wärmeleitzahl").substr(0, 3), u"1.2");
    EXPECT_EQ(naDysku(u"Ił", u"SpezWärme").substr(0, 3), u"2.5");
    EXPECT_EQ(naDysku(u"Ił", u"Dichte").substr(0, 4), u"1950");
    // The open projects are told once, with the new name, after it was stored.
    EXPECT_EQ(m_gemeldet, std::vector<std::u16string>{u"Ił"});
}

TEST_F(BodenartDlgEditTest, ANewTypeLeftWithNoOrCancelLeavesTheDatabaseAsItWas)
{
    const struct
    {
        const char* name;
        // true: choose Piasek and answer No to the question; false: cancel straight away.
        bool weiterWaehlen;
    } zeilen[] = {{"cancel", false}, {"another type, then No", true}};
    for (const auto& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        frisch();
        messages().answerName(std::u16string(u"Ił"));
        if (zeile.weiterWaehlen)
            messages().answer(msg::AnswerNo);
        QStringList danach;
        laufe(CKVXString(u"Glina"), [&](QDialog& d) {
            klicke(d, vorlage5014::Neu);
            feld(d, vorlage5014::Waermeleitzahl)->setText("1.20");
            if (zeile.weiterWaehlen) {
                liste(d)->setCurrentIndex(liste(d)->findText("Piasek"));
                for (int i = 0; i < liste(d)->count(); ++i)
                    danach << liste(d)->itemText(i);
            }
            klicke(d, ui::kIdCancel);
        });
        if (zeile.weiterWaehlen) {
            // After No the unsaved new type is gone from the list as well.
            EXPECT_FALSE(danach.contains("Ił"));
        }
        EXPECT_EQ(naDysku(u"BodenArten", u"BodenArt3"), u"<missing>");
        EXPECT_EQ(naDysku(u"Ił", u"Wärmeleitzahl"), u"<missing>");
        EXPECT_TRUE(m_gemeldet.empty());
    }
}

// As the name dialog says: up to 50 characters are taken whole, a longer
// name is refused with a message and never cut.
TEST_F(BodenartDlgEditTest, ANewTypesNameIsTakenWholeUpToFiftyCharactersAndLongerOnesAreRefused)
{
    // The counts are in characters; the 50- and 51-character names mark the limit.
    const struct
    {
        const char* name;
        std::u16string eingabe;
        bool angenommen;
    } zeilen[] = {
        {"46 characters", u"Glina piaszczysta z domieszką żwiru (wilgotna)", true},
        {"50 characters", u"Glina piaszczysta z domieszką żwiru (bardzo mokra)", true},
        {"51 characters", u"Glina piaszczysta z domieszką żwiru (bardzo mokra)!", false},
    };
    for (const auto& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        frisch();
        messages().answerName(zeile.eingabe);
        // Only the refused name raises a message, so an OK answer is queued only then.
        if (!zeile.angenommen)
            messages().answer(msg::AnswerOk);
        laufe(CKVXString(u"Glina"), [&](QDialog& d) {
            klicke(d, vorlage5014::Neu);
            if (zeile.angenommen) {
                feld(d, vorlage5014::Waermeleitzahl)->setText("1.20");
                feld(d, vorlage5014::SpezWaerme)->setText("2.50");
                feld(d, vorlage5014::Dichte)->setText("1950");
                klicke(d, ui::kIdOk);
            } else {
                klicke(d, ui::kIdCancel);
            }
        });
        // The prompt is asked once, with the same limit of 50 as the refusal.
        ASSERT_EQ(messages().namePrompts().size(), 1u);
        EXPECT_EQ(messages().namePrompts()[0].maxLength, 50u);
        if (zeile.angenommen) {
            EXPECT_TRUE(meldungen().empty());
            EXPECT_EQ(naDysku(u"BodenArten", u"BodenArt3"), zeile.eingabe);
        } else {
            CKVXString erwartet;
            // Expected refusal: Format with the whole name typed and the limit 50.
            erwartet.Format(7881u, CKVXString(std::u16string_view(zeile.eingabe)), 50u);
            EXPECT_EQ(meldungen(), std::vector<std::u16string>{erwartet.m_str});
            EXPECT_EQ(naDysku(u"BodenArten", u"BodenArt3"), u"<missing>");
        }
    }
}

TEST_F(BodenartDlgEditTest, ANameAlreadyInTheListIsRefused)
{
    // "piasek" differs from "Piasek" only in case and is still refused; the selection stays on
    // Glina.
    messages().answerName(std::u16string(u"piasek"));
    messages().answer(msg::AnswerOk);
    QString gezeigt;
    laufe(CKVXString(u"Glina"), [&](QDialog& d) {
        klicke(d, vorlage5014::Neu);
        gezeigt = liste(d)->currentText();
        klicke(d, ui::kIdCancel);
    });
    EXPECT_EQ(gezeigt, "Glina");
    CKVXString erwartet;
    erwartet.Format(3277u, CKVXString(u"piasek"));
    EXPECT_EQ(meldungen(), std::vector<std::u16string>{erwartet.m_str});
}

TEST_F(BodenartDlgEditTest, HelpOpensTheSoilTopic)
{
    std::u16string thema;
    // Declared before the dialog and the help recorder; both only have to be in place when exec()
    // runs.
    const ui::ScopedModalDriver driver([&](QDialog& d) {
        klicke(d, ui::kIdHelp);
        klicke(d, ui::kIdCancel);
    });
    CBodenartDlgEdit dialog(CKVXString(u"Glina"));
    const testing_support::RecordingHelp hilfeDienst(
        [&](std::u16string_view t) { thema = std::u16string(t); });
    dialog.exec();
    // The help button asks for the topic "datenboden".
    EXPECT_EQ(thema, u"datenboden");
}

} // namespace

} // namespace BodenartDlgEdit_test
