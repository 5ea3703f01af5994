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
