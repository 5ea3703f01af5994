// SPDX-License-Identifier: GPL-3.0-or-later
// The installer's data over a user database on disk: what is stored shows,
// a value never entered shows only as the greyed hint and is never stored,
// OK writes what the user changed, Cancel nothing.
#include "editors/DlgBenutzer.h"
#include "platform/os/files.h"
#include "platform/os/testing/file_size_limit.h"
#include "platform/os/testing/scripted_messages.h"
#include "shared/store/testing/data_files.h"
#include "ui/modal.h"
#include "ui/testing/recording_help.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_5013.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace DlgBenutzer_test {

namespace {

using testing_support::messages;
namespace msg = platform::msg;

const std::u16string kBenutzer = u"[Allgemein]\n"
                                 u"Firma=Instal-Pol\n"
                                 u"BenOrt=30-001 Kraków\n"
                                 u"BenFax=(nie wprowadzono)\n";

struct Feld
{
    const char16_t* key;
    int edit;
};

constexpr Feld kFelder[] = {
    {u"Firma", vorlage5013::Firma},        {u"BenBearbeiter", vorlage5013::Bearbeiter},
    {u"BenStrasse", vorlage5013::Strasse}, {u"BenOrt", vorlage5013::Ort},
    {u"BenTel", vorlage5013::Telefon},     {u"BenFax", vorlage5013::Fax},
    {u"BenEmail", vorlage5013::Email},     {u"BenInternet", vorlage5013::Internet},
};

class DlgBenutzerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_files = std::make_unique<testing_support::DataFiles>(kBenutzer, u"[BiboInfo]\nVersion=1.00\n");
        messages().reset();
    }
    void TearDown() override { m_files.reset(); }

    std::u16string naDysku(std::u16string_view key) const { return m_files->readFromDisk(u"Allgemein", key); }
    std::optional<std::string> plik() const
    {
        return platform::readWholeFile(std::filesystem::path(m_files->userDatabasePath().m_str));
    }
    // Runs the dialog; the script acts on it as a user and ends it.
    int
    uruchom(const std::function<void(QDialog&, CDlgBenutzer&)>& skrypt,
            std::function<std::optional<QString>(const QString&, const QString&, const QString&)> wybor = {})
    {
        CDlgBenutzer dialog;
        if (wybor)
            dialog.waehleDatei = std::move(wybor);
        const ui::ScopedModalDriver driver([&](QDialog& d) { skrypt(d, dialog); });
        return dialog.exec();
    }

    std::unique_ptr<testing_support::DataFiles> m_files;
};

QLineEdit* edit(QDialog& d, int id)
{
    return ui::findControl<QLineEdit>(&d, id);
}

TEST_F(DlgBenutzerTest, StoredValuesShowAndMissingOnesShowTheHintOnly)
{
    std::vector<QString> texte;
    std::vector<QString> hinweise;
    uruchom([&](QDialog& d, CDlgBenutzer&) {
        for (const Feld& f : kFelder) {
            texte.push_back(edit(d, f.edit)->text());
            hinweise.push_back(edit(d, f.edit)->placeholderText());
        }
        ui::findControl<QPushButton>(&d, ui::kIdCancel)->click();
    });
    EXPECT_EQ(texte,
              (std::vector<QString>{
                  QStringLiteral("Instal-Pol"), {}, {}, QStringLiteral("30-001 Kraków"), {}, {}, {}, {}}));
    for (const QString& hinweis : hinweise)
        EXPECT_EQ(hinweis, QStringLiteral("(nie wprowadzono)"));
}

TEST_F(DlgBenutzerTest, OkWithoutAChangeStoresNoHintAndLeavesTheFileAsItWas)
{
    const auto vorher = plik();
    EXPECT_EQ(
        uruchom([](QDialog& d, CDlgBenutzer&) { ui::findControl<QPushButton>(&d, ui::kIdOk)->click(); }),
        ui::kEndOk);
    EXPECT_EQ(plik(), vorher);
    for (const char16_t* key : {u"BenTel", u"BenEmail", u"BenBearbeiter", u"BenLogo"})
        EXPECT_EQ(naDysku(key), u"<missing>") << platform::toUtf8(key);
}

TEST_F(DlgBenutzerTest, OkStoresWhatWasChangedAndNeverTheHintText)
{
    const struct
    {
        const char* name;
        int edit;
        QString eingabe;
        const char16_t* key;
        std::u16string gespeichert;
    } zeilen[] = {
        {"a new telephone number", vorlage5013::Telefon, QStringLiteral("+48 12 345 67 89"), u"BenTel",
         u"+48 12 345 67 89"},
        {"a changed company", vorlage5013::Firma, QStringLiteral("Instal-Pol Sp. z o.o."), u"Firma",
         u"Instal-Pol Sp. z o.o."},
        {"the hint's text typed into a missing value", vorlage5013::Email,
         QStringLiteral("(nie wprowadzono)"), u"BenEmail", u"<missing>"},
        {"a cleared place", vorlage5013::Ort, QString(), u"BenOrt", u""},
    };
    for (const auto& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        EXPECT_EQ(uruchom([&](QDialog& d, CDlgBenutzer&) {
                      edit(d, zeile.edit)->setText(zeile.eingabe);
                      ui::findControl<QPushButton>(&d, ui::kIdOk)->click();
                  }),
                  ui::kEndOk);
        EXPECT_EQ(naDysku(zeile.key), zeile.gespeichert);
    }
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(DlgBenutzerTest, CancelStoresNothing)
{
    const auto vorher = plik();
    uruchom([](QDialog& d, CDlgBenutzer&) {
        edit(d, vorlage5013::Telefon)->setText(QStringLiteral("123"));
        ui::findControl<QPushButton>(&d, ui::kIdCancel)->click();
    });
    EXPECT_EQ(plik(), vorher);
}

TEST_F(DlgBenutzerTest, TheLogoIsChosenOrRemovedAndOnlyOkStoresIt)
{
    const std::filesystem::path logo = m_files->dir().path() / "logo.png";
    QImage(8, 4, QImage::Format_RGB32).save(QString::fromStdString(logo.string()));
    const std::u16string logoPfad = logo.u16string();
    IGlobal::WriteIniString(CKVXString(u"Allgemein"), CKVXString(u"BenLogo"),
                            CKVXString(std::u16string_view(logoPfad)), 1);
    const auto nichts = [](const QString&, const QString&, const QString&) {
        return std::optional<QString>();
    };

    // Removed, then the dialog cancelled: the stored logo stays.
    bool standard = false;
    messages().answer(msg::AnswerYes);
    uruchom(
        [&](QDialog& d, CDlgBenutzer& dlg) {
            EXPECT_FALSE(dlg.ZeigtStandardLogo());
            ui::findControl(&d, vorlage5013::LogoButton)->click();
            standard = dlg.ZeigtStandardLogo();
            ui::findControl<QPushButton>(&d, ui::kIdCancel)->click();
        },
        nichts);
    EXPECT_TRUE(standard);
    EXPECT_EQ(naDysku(u"BenLogo"), logoPfad);

    // Cancelled in the chooser and kept: nothing changes.
    messages().answer(msg::AnswerNo);
    uruchom(
        [&](QDialog& d, CDlgBenutzer&) {
            ui::findControl(&d, vorlage5013::LogoButton)->click();
            ui::findControl<QPushButton>(&d, ui::kIdOk)->click();
        },
        nichts);
    EXPECT_EQ(naDysku(u"BenLogo"), logoPfad);

    // Removed and OK: the logo is empty.
    messages().answer(msg::AnswerYes);
    uruchom(
        [&](QDialog& d, CDlgBenutzer&) {
            ui::findControl(&d, vorlage5013::LogoButton)->click();
            ui::findControl<QPushButton>(&d, ui::kIdOk)->click();
        },
        nichts);
    EXPECT_EQ(naDysku(u"BenLogo"), u"");

    // Chosen anew and OK: its path is stored and shown.
    uruchom(
        [&](QDialog& d, CDlgBenutzer& dlg) {
            ui::findControl(&d, vorlage5013::LogoButton)->click();
            standard = dlg.ZeigtStandardLogo();
            ui::findControl<QPushButton>(&d, ui::kIdOk)->click();
        },
        [&](const QString&, const QString&, const QString&) {
            return std::optional<QString>(QString::fromStdU16String(logoPfad));
        });
    EXPECT_FALSE(standard);
    EXPECT_EQ(naDysku(u"BenLogo"), logoPfad);
    EXPECT_FALSE(messages().hasUnusedAnswers());
}

// The installer's details as the file holds them before the OK, and as typed.
struct Angabe
{
    int edit;
    const char16_t* key;
    const char16_t* vorher;
    const char16_t* getippt;
};

// Each typed value is longer than the stored one, so that every write of one
// makes the file longer; the e-mail is written first.
constexpr Angabe kAngaben[] = {
    {vorlage5013::Firma, u"Firma", u"Instal-Pol", u"Instal-Pol Pompy Ciepła Sp. z o.o."},
    {vorlage5013::Strasse, u"BenStrasse", u"ul. Długa 5", u"ul. Bohaterów Monte Cassino 118 lok. 4"},
    {vorlage5013::Telefon, u"BenTel", u"12 345 67 89", u"+48 12 345 67 89 wew. 21"},
    {vorlage5013::Email, u"BenEmail", u"biuro@ip.pl", u"biuro@instal-pol.example.pl"},
};

std::u16string mitAngaben()
{
    std::u16string text = u"[Allgemein]\n";
    for (const Angabe& a : kAngaben)
        text += std::u16string(a.key) + u"=" + a.vorher + u"\n";
    return text + u"[Optionen]\nWPLaufzeit=2000\n";
}

// The four details typed and OK clicked; whether the dialog was still open
// after the OK, then with what in its fields. It is cancelled when it stayed.
struct NachOk
{
    bool offen = false;
    std::vector<std::string> felder;
};

// The dialog's OK is one write of the data file, all of its fields or none.
// On a disk that refuses the write (no room at all, or room for the file with
// the first field's change alone) the OK is one message, the dialog stays open
// with what was typed, and neither the file nor the store's memory takes any
// of it: the dialog opened again shows what the file holds, and a later write
// of the file with room stores none of it. With room the same OK stores every
// field and closes the dialog.
TEST_F(DlgBenutzerTest, OkIsOneWriteOfAllFieldsOrNone)
{
    const struct
    {
        const char* name;
        // The limit of the file's length, from its length before the OK and
        // its growth by the first field's change.
        std::function<std::uintmax_t(std::uintmax_t laenge, std::uintmax_t ersterWert)> grenze;
    } zeilen[] = {
        {"a disk without room", [](std::uintmax_t, std::uintmax_t) { return std::uintmax_t{16}; }},
        {"room for the first field only",
         [](std::uintmax_t laenge, std::uintmax_t ersterWert) { return laenge + ersterWert; }},
    };
    const auto eingeben = [](QDialog& d) {
        for (const Angabe& a : kAngaben)
            edit(d, a.edit)->setText(QString::fromStdU16String(a.getippt));
        ui::findControl<QPushButton>(&d, ui::kIdOk)->click();
    };
    const auto felder = [](QDialog& d) {
        std::vector<std::string> texte;
        for (const Angabe& a : kAngaben)
            texte.push_back(edit(d, a.edit)->text().toStdString());
        return texte;
    };
    // As text that a failure prints readably.
    std::vector<std::string> getippt;
    std::vector<std::string> gespeichert;
    for (const Angabe& a : kAngaben) {
        getippt.push_back(platform::toUtf8(a.getippt));
        gespeichert.push_back(platform::toUtf8(a.vorher));
    }
    const auto vomDialog = [&] {
        NachOk nachOk;
        const int ende = uruchom([&](QDialog& d, CDlgBenutzer&) {
            eingeben(d);
            nachOk.offen = d.isVisible();
            nachOk.felder = felder(d);
            if (nachOk.offen)
                ui::findControl<QPushButton>(&d, ui::kIdCancel)->click();
        });
        EXPECT_EQ(ende, nachOk.offen ? ui::kEndCancel : ui::kEndOk);
        return nachOk;
    };

    for (const auto& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        m_files.reset();
        m_files = std::make_unique<testing_support::DataFiles>(mitAngaben(), u"[BiboInfo]\nVersion=1.00\n");
        // The file as the store writes it, so that its length is the one a
        // write starts from.
        IGlobal::WriteIniString(CKVXString(u"Optionen"), CKVXString(u"WPLaufzeit"), CKVXString(u"2100"), 1);
        const std::optional<std::string> vorher = plik();
        ASSERT_TRUE(vorher);
        const std::u16string_view email = kAngaben[3].getippt;
        const std::uintmax_t ersterWert = 2 * (email.size() - std::u16string_view(kAngaben[3].vorher).size());
        messages().reset();
        messages().answerAllWithDefault();
        NachOk nachOk;
        {
            const testing_support::FileSizeLimit voll(zeile.grenze(vorher->size(), ersterWert));
            nachOk = vomDialog();
        }
        EXPECT_TRUE(nachOk.offen) << "the dialog closed on an OK that stored nothing";
        EXPECT_EQ(nachOk.felder, getippt);
        EXPECT_EQ(testing_support::meldungsIds(), std::vector<unsigned int>{7002});
        EXPECT_EQ(plik(), vorher) << "the refused OK changed the file";
        for (const Angabe& a : kAngaben) {
            CKVXString imSpeicher;
            IGlobal::ReadIniString(CKVXString(u"Allgemein"), CKVXString(a.key), imSpeicher, CKVXString());
            EXPECT_EQ(imSpeicher.m_str, a.vorher) << "the store's memory, " << platform::toUtf8(a.key);
        }

        // Opened again, the dialog shows what the file holds.
        messages().reset();
        std::vector<std::string> wiederGeoeffnet;
        uruchom([&](QDialog& d, CDlgBenutzer&) {
            wiederGeoeffnet = felder(d);
            ui::findControl<QPushButton>(&d, ui::kIdCancel)->click();
        });
        EXPECT_EQ(wiederGeoeffnet, gespeichert);

        // Room again: another write of the file stores nothing of the OK.
        IGlobal::WriteIniString(CKVXString(u"Optionen"), CKVXString(u"WPLaufzeit"), CKVXString(u"2200"), 1);
        EXPECT_EQ(m_files->readFromDisk(u"Optionen", u"WPLaufzeit"), u"2200");
        for (const Angabe& a : kAngaben)
            EXPECT_EQ(naDysku(a.key), a.vorher) << platform::toUtf8(a.key);

        // And the same OK with room stores every field.
        nachOk = vomDialog();
        EXPECT_FALSE(nachOk.offen);
        EXPECT_TRUE(messages().records().empty());
        for (const Angabe& a : kAngaben)
            EXPECT_EQ(naDysku(a.key), a.getippt) << platform::toUtf8(a.key);
    }
}

// HOME set to the folder for as long as it lives.
class HeimOrdner
{
public:
    explicit HeimOrdner(const std::filesystem::path& ordner)
    {
        if (const char* alt = std::getenv("HOME"))
            m_alt = alt;
        std::filesystem::create_directories(ordner);
        ::setenv("HOME", ordner.c_str(), 1);
    }
    ~HeimOrdner()
    {
        if (m_alt)
            ::setenv("HOME", m_alt->c_str(), 1);
        else
            ::unsetenv("HOME");
    }
    HeimOrdner(const HeimOrdner&) = delete;
    HeimOrdner& operator=(const HeimOrdner&) = delete;

private:
    std::optional<std::string> m_alt;
};

TEST_F(DlgBenutzerTest, TheLogoChooserStartsInTheLogosFolderElseAtHome)
{
    const std::filesystem::path wurzel = m_files->dir().path();
    const std::filesystem::path heim = wurzel / "heim";
    const HeimOrdner heimOrdner(heim);
    const std::filesystem::path logos = wurzel / "Logo firmy";
    std::filesystem::create_directories(logos);
    const std::filesystem::path logo = logos / "instal-pol.png";
    QImage(8, 4, QImage::Format_RGB32).save(QString::fromStdString(logo.string()));
    const std::filesystem::path weg = wurzel / "usuniety";
    const auto text = [](const std::filesystem::path& p) { return QString::fromStdString(p.string()); };
    // Folders as text that a failure prints readably.
    using Ordner = std::vector<std::string>;

    const struct
    {
        const char* name;
        std::u16string gespeichert;
        std::filesystem::path start;
    } zeilen[] = {
        {"no logo stored", u"", heim},
        {"a logo in its folder", logo.u16string(), logos},
        {"a removed file in a folder that is there", (logos / "stare.bmp").u16string(), logos},
        {"a logo whose folder is gone", (weg / "logo.png").u16string(), heim},
        {"a name of another system without a folder here", u"C:\\Firma\\logo.bmp", heim},
    };
    for (const auto& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        IGlobal::WriteIniString(CKVXString(u"Allgemein"), CKVXString(u"BenLogo"),
                                CKVXString(std::u16string_view(zeile.gespeichert)), 1);
        Ordner starts;
        // Cancelled in the chooser, and the logo kept.
        messages().answer(msg::AnswerNo);
        uruchom(
            [](QDialog& d, CDlgBenutzer&) {
                ui::findControl(&d, vorlage5013::LogoButton)->click();
                ui::findControl<QPushButton>(&d, ui::kIdCancel)->click();
            },
            [&](const QString&, const QString& start, const QString&) {
                starts.push_back(start.toStdString());
                return std::optional<QString>();
            });
        EXPECT_EQ(starts, Ordner{zeile.start.string()});
        EXPECT_FALSE(messages().hasUnusedAnswers());
    }

    // A logo chosen in the dialog is the one shown: the next choice starts in
    // its folder, before anything is stored.
    const std::filesystem::path andere = wurzel / "inne";
    std::filesystem::create_directories(andere);
    const std::filesystem::path neu = andere / "nowe.png";
    QImage(8, 4, QImage::Format_RGB32).save(text(neu));
    IGlobal::WriteIniString(CKVXString(u"Allgemein"), CKVXString(u"BenLogo"), CKVXString(), 1);
    Ordner starts;
    uruchom(
        [](QDialog& d, CDlgBenutzer&) {
            ui::findControl(&d, vorlage5013::LogoButton)->click();
            ui::findControl(&d, vorlage5013::LogoButton)->click();
            ui::findControl<QPushButton>(&d, ui::kIdCancel)->click();
        },
        [&](const QString&, const QString& start, const QString&) {
            starts.push_back(start.toStdString());
            return std::optional<QString>(text(neu));
        });
    EXPECT_EQ(starts, (Ordner{heim.string(), andere.string()}));
}

TEST_F(DlgBenutzerTest, HelpOpensItsTopic)
{
    std::vector<std::u16string> themen;
    CDlgBenutzer dialog;
    const testing_support::RecordingHelp hilfeDienst([&](std::u16string_view t) { themen.emplace_back(t); });
    const ui::ScopedModalDriver driver([&](QDialog& d) {
        ui::findControl<QPushButton>(&d, ui::kIdHelp)->click();
        ui::findControl<QPushButton>(&d, ui::kIdCancel)->click();
    });
    dialog.exec();
    EXPECT_EQ(themen, std::vector<std::u16string>{u"datenben"});
}

} // namespace

} // namespace DlgBenutzer_test
