// SPDX-License-Identifier: GPL-3.0-or-later
// The installer's data over a user database on disk: what is stored shows,
// a value never entered shows only as the greyed hint and is never stored,
// OK writes what the user changed, Cancel nothing.
#include "editors/DlgBenutzer.h"
#include "platform/os/files.h"
#include "platform/os/testing/scripted_messages.h"
#include "shared/store/testing/data_files.h"
#include "ui/modal.h"
#include "ui/testing/recording_help.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_5013.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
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
