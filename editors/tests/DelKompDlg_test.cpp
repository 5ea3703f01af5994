// SPDX-License-Identifier: GPL-3.0-or-later
// The deletion of the user's own entries over a user database and a library
// on disk: the tree shows the user's entries by kind and never the library's,
// the button follows the selection, and an entry leaves tree and file only
// when it was deleted; one still in use is refused and stays.
#include "core/GlobaleTexte.h"
#include "editors/DelKompDlg.h"
#include "model/KVXcompManager.h"
#include "model/KVXdatenProvider2.h"
#include "platform/os/files.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "shared/store/testing/data_files.h"
#include "ui/modal.h"
#include "ui/testing/recording_help.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_166.h"

#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

namespace DelKompDlg_test {

namespace {

namespace msg = platform::msg;
using testing_support::messages;

const std::u16string kBenutzer = u"[Projekte]\n"
                                 u"projekt1=Dom Nowaków\n"
                                 u"projekt2=Biuro\n"
                                 u"[Dom Nowaków]\n"
                                 u"Tarif=Nocna\n"
                                 u"[Biuro]\n"
                                 u"Tarif=Dzienna\n"
                                 u"[Tarife]\n"
                                 u"tarif1=Nocna\n"
                                 u"tarif2=Zapasowa\n"
                                 u"tarif3=Dzienna\n"
                                 u"tarif4=Domyślna\n"
                                 u"[Nocna]\n"
                                 u"Preis=20\n"
                                 u"[Zapasowa]\n"
                                 u"Preis=30\n"
                                 u"[Dzienna]\n"
                                 u"Preis=40\n"
                                 u"[Domyślna]\n"
                                 u"Preis=45\n"
                                 u"[Optionen]\n"
                                 u"DefTarif=Domyślna\n"
                                 u"[Klimaorte]\n"
                                 u"ort1=Wieliczka (PL)\n"
                                 u"ort2=Ukryta (PL)\n"
                                 u"[Klimadaten]\n"
                                 u"Wieliczka (PL)=1#\n"
                                 u"Wieliczka (PL)anz=1\n"
                                 u"Ukryta (PL)=1#\n"
                                 u"Ukryta (PL)anz=0\n"
                                 u"[BodenArten]\n"
                                 u"art1=Glina\n"
                                 u"[Glina]\n"
                                 u"Lambda=1.5\n";

// The library holds one tariff and one climate place, both named with the _(bib) suffix; no test
// expects either of them in the tree of the user's entries.
const std::u16string kBibliothek = u"[BiboInfo]\n"
                                   u"Version=1.00\n"
                                   u"[Tarife]\n"
                                   u"tarif1=G11_(bib)\n"
                                   u"[G11_(bib)]\n"
                                   u"Preis=50\n"
                                   u"[Klimaorte]\n"
                                   u"ort1=Kraków (PL)_(bib)\n"
                                   u"[Klimadaten]\n"
                                   u"Kraków (PL)_(bib)=1#\n"
                                   u"Kraków (PL)_(bib)anz=1\n";

// The tree as "group: entry, entry" lines below the root's text.
QStringList baum(const QTreeWidget& tree)
{
    // Returns an empty list when the tree has no root. A group without entries still gives a line
    // ending in ": " with a trailing space, which the expected lists spell out.
    QStringList zeilen;
    const QTreeWidgetItem* root = tree.topLevelItem(0);
    if (!root)
        return zeilen;
    zeilen << root->text(0);
    for (int g = 0; g < root->childCount(); ++g) {
        const QTreeWidgetItem* gruppe = root->child(g);
        QStringList eintraege;
        for (int e = 0; e < gruppe->childCount(); ++e)
            eintraege << gruppe->child(e)->text(0);
        zeilen << gruppe->text(0) + QStringLiteral(": ") + eintraege.join(QStringLiteral(", "));
    }
    return zeilen;
}

// Searches every level of the tree, so a group's text such as "Taryfa" matches as well as an
// entry's. The first match is returned, or nullptr when nothing matches; a null result after a
// deletion is how the tests see that an entry left the tree.
QTreeWidgetItem* eintrag(QTreeWidget& tree, const QString& name)
{
    const QList<QTreeWidgetItem*> treffer = tree.findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return treffer.isEmpty() ? nullptr : treffer.first();
}

class DelKompDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test starts from fresh files built from the two texts, so a deletion in one test
        // never reaches another.
        m_files = std::make_unique<testing_support::DataFiles>(kBenutzer, kBibliothek);
        // Clears scripted answers and recorded messages that an earlier test may have left.
        messages().reset();
    }
    void TearDown() override
    {
        // A test that wrote places through the location facade.
        CKVXdatenProvider2::remove();
        m_files.reset();
    }

    // Builds a dialog and runs the script once the dialog is modal, passing it the tree found by
    // vorlage166::Tree. The driver then clicks the button with id 1 to end the dialog, so a script
    // leaves the dialog open.
    void uruchom(const std::function<void(QDialog&, QTreeWidget&)>& skript)
    {
        CDelKompDlg dialog;
        const ui::ScopedModalDriver driver([&](QDialog& d) {
            skript(d, *ui::findControl(&d, vorlage166::Tree));
            ui::findControl<QPushButton>(&d, 1)->click();
        });
        dialog.exec();
    }
    // Reads the key from the file on disk rather than from the store's memory. An absent key reads
    // as "<missing>", which the tests compare against.
    std::u16string naDysku(std::u16string_view sektion, std::u16string_view key) const
    {
        return m_files->readFromDisk(sektion, key);
    }

    std::unique_ptr<testing_support::DataFiles> m_files;
};

TEST_F(DelKompDlgTest, TheTreeShowsTheUsersOwnEntriesByKindAndNoLibraryEntry)
{
    QStringList gezeigt;
    uruchom([&](QDialog&, QTreeWidget& tree) { gezeigt = baum(tree); });
    // Entries are listed in sorted order, not file order: the tariffs are stored as Nocna,
    // Zapasowa, Dzienna, Domyślna but are shown as Domyślna, Dzienna, Nocna, Zapasowa. The groups
    // appear in a fixed order and include the empty ones.
    EXPECT_EQ(gezeigt, (QStringList{
                           QStringLiteral("Elementy zdefiniowane przez użytkownika"),
                           QStringLiteral("Rodzaj gruntu: Glina"),
                           QStringLiteral("Miejscowość temperatur gruntu: "),
                           // A place marked not to be shown is not offered.
                           QStringLiteral("Miejscowość klimatyczna: Wieliczka (PL)"),
                           QStringLiteral("Projekt: Biuro, Dom Nowaków"),
                           QStringLiteral("Taryfa: Domyślna, Dzienna, Nocna, Zapasowa"),
                           QStringLiteral("Miejscowość pogodowa: "),
                           QStringLiteral("Miejscowość nasłonecznienia: "),
                       }));
}

TEST_F(DelKompDlgTest, TheDeleteButtonIsOnExactlyWhileAnEntryIsSelected)
{
    uruchom([&](QDialog& d, QTreeWidget& tree) {
        auto* knopf = ui::findControl(&d, vorlage166::Loeschen);
        EXPECT_FALSE(knopf->isEnabled()) << "the root is selected at the start";
        // This selects the group item, since the recursive search also finds group texts.
        tree.setCurrentItem(eintrag(tree, QStringLiteral("Taryfa")));
        EXPECT_FALSE(knopf->isEnabled()) << "a group";
        tree.setCurrentItem(eintrag(tree, QStringLiteral("Zapasowa")));
        EXPECT_TRUE(knopf->isEnabled()) << "an entry";
        tree.setCurrentItem(tree.topLevelItem(0));
        EXPECT_FALSE(knopf->isEnabled()) << "the root";
    });
}

TEST_F(DelKompDlgTest, AnEntryLeavesTreeAndFileOnlyWhenDeleted)
{
    // Every row runs against the same files, set up once for this test, so each row sees what the
    // rows before it deleted. Dzienna can only be deleted after the Biuro row has removed the one
    // project that used it.
    const struct
    {
        const char* name;
        QString eintrag;
        int antwort;
        bool geloescht;
        std::u16string sektion;
        std::u16string key;
        std::u16string aufDisk;
        // What the refusal says (the answer yes to an entry that stays).
        std::u16string grund;
    } zeilen[] = {
        {"answered no", QStringLiteral("Zapasowa"), msg::AnswerNo, false, u"Tarife", u"tarif2", u"Zapasowa",
         u""},
        {"an unused tariff", QStringLiteral("Zapasowa"), msg::AnswerYes, true, u"Tarife", u"tarif2",
         u"<missing>", u""},
        {"a tariff used by a project", QStringLiteral("Nocna"), msg::AnswerYes, false, u"Nocna", u"Preis",
         u"20", u"'Dom Nowaków'"},
        {"a project with its own records", QStringLiteral("Biuro"), msg::AnswerYes, true, u"Biuro", u"Tarif",
         u"<missing>", u""},
        {"the tariff the deleted project used", QStringLiteral("Dzienna"), msg::AnswerYes, true, u"Dzienna",
         u"Preis", u"<missing>", u""},
        {"the default tariff of the options", QStringLiteral("Domyślna"), msg::AnswerYes, false, u"Tarife",
         u"tarif4", u"Domyślna", u"jest taryfą domyślną w opcjach programu"},
    };
    for (const auto& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        messages().reset();
        // The first answer goes to the question that confirms the deletion.
        messages().answer(zeile.antwort);
        if (zeile.antwort == msg::AnswerYes && !zeile.geloescht)
            messages().answer(msg::AnswerOk);
        // The defaults are the opposite of what a passing deletion leaves, so a script that stops
        // early cannot pass by accident.
        bool imBaum = true;
        bool knopfDanach = true;
        bool eintragGewaehlt = false;
        uruchom([&](QDialog& d, QTreeWidget& tree) {
            QTreeWidgetItem* item = eintrag(tree, zeile.eintrag);
            ASSERT_NE(item, nullptr);
            tree.setCurrentItem(item);
            ui::findControl(&d, vorlage166::Loeschen)->click();
            imBaum = eintrag(tree, zeile.eintrag) != nullptr;
            knopfDanach = ui::findControl(&d, vorlage166::Loeschen)->isEnabled();
            const QTreeWidgetItem* jetzt = tree.currentItem();
            // The tree runs root, group, entry, so only an item with both a parent and a
            // grandparent is an entry.
            eintragGewaehlt = jetzt && jetzt->parent() && jetzt->parent()->parent();
        });
        EXPECT_EQ(imBaum, !zeile.geloescht);
        // For the "answered no" row, tarif2 in the Tarife section still reads Zapasowa. A deleted
        // project loses its own section, so Biuro's Tarif key reads "<missing>".
        EXPECT_EQ(naDysku(zeile.sektion, zeile.key), zeile.aufDisk);
        // The button follows the selection that the tree moved to.
        EXPECT_EQ(knopfDanach, eintragGewaehlt);
        ASSERT_FALSE(messages().records().empty());
        // The first message is the question, and it names the entry.
        EXPECT_EQ(messages().records().front().text.find(zeile.eintrag.toStdU16String()) !=
                      std::u16string::npos,
                  true);
        // Only a refused deletion is expected to name its reason. For Nocna the reason is the
        // project that uses it, quoted as 'Dom Nowaków'.
        if (zeile.antwort == msg::AnswerYes && !zeile.geloescht) {
            EXPECT_NE(messages().records().back().text.find(zeile.grund), std::u16string::npos)
                << "the refusal does not say why: " << platform::toUtf8(messages().records().back().text);
        }
        EXPECT_FALSE(messages().hasUnusedAnswers());
    }
    // The library's tariff is untouched throughout.
    CKVXString preis;
    // The library is read directly, and its tariff's price stays 50 after all six rows.
    IGlobal::ReadIniStringBib(CKVXString(u"G11_(bib)"), CKVXString(u"Preis"), preis, CKVXString());
    EXPECT_EQ(preis.m_str, u"50");
}

// A user database as an earlier version of the program left it, written by
// the program's own store: its place editors took names that hold the
// library marker and stored each place at once (the weather place's days
// scrambled, as the library's are stored), and its lists name a project, a
// tariff and a soil type with the marker and a tariff under the very name of
// one of the library's.
struct AlterEintrag
{
    // The kind, passed to both CKVXcompManager::add and GetListe.
    unsigned int art;
    const char16_t* name;
    // As the tree shows it.
    const char16_t* gezeigt;
    // The section that holds a place's values under its name.
    const char16_t* daten = nullptr;
};

// There is one entry per kind, plus a second tariff. The marker is written in varied case and
// position, and the soil place's whole name is "(bib)". G11_(bib) is also the library tariff's
// name; the tree shows it as "G11 (bib)".
const AlterEintrag kAlteEintraege[] = {
    {kaBodenart, u"Glina (bib)", u"Glina (bib)"},
    {kaBodenort, u"(bib)", u"(bib)", u"Bodendaten"},
    {kaKlimaort, u"Zgierz 95-100 (bib) (PL)", u"Zgierz 95-100 (bib) (PL)", u"Klimadaten"},
    {kaProjekt, u"Dom (Bib)", u"Dom (Bib)"},
    {kaTarif, u"Taryfa (BIB) nocna", u"Taryfa (BIB) nocna"},
    {kaTarif, u"G11_(bib)", u"G11 (bib)"},
    {kaWetterort, u"(BIB) x (PL)", u"(BIB) x (PL)", u"Wetterdaten"},
    {kaSonnenort, u"Słoneczna (bib) (PL)", u"Słoneczna (bib) (PL)", u"Sonnendaten"},
};

// Each name is added to its kind's list. The four place kinds also get their values and a display
// value of 1 through the location provider, whose instance TearDown removes.
void SchreibeAlteEintraege()
{
    const CKVXdatenProvider2& orte = CKVXdatenProvider2::get();
    // Twelve monthly values, all 1.5.
    std::array<float, 12> monate{};
    monate.fill(1.5f);
    for (const AlterEintrag& e : kAlteEintraege) {
        const CKVXString name(e.name);
        CKVXcompManager::add(e.art, name);
        switch (e.art) {
        case kaKlimaort:
            orte.saveKlimaMonatsTemps(name, monate);
            orte.saveNormAussenTemp(name, -22.0f);
            orte.saveKlimaortDaten(name, idKlimaortAnzeige, CKVXString(u"1"));
            break;
        case kaBodenort:
            orte.saveBodenMonatsTemps(name, monate);
            orte.saveKlimaortDaten(name, idBodenortAnzeige, CKVXString(u"1"));
            break;
        case kaWetterort:
            // The weather place is given 63 zero days; the test then checks that the file does not
            // hold them as 63 plain zeros.
            orte.saveWetterTage(name, std::array<float, 63>{});
            orte.saveKlimaortDaten(name, idWetterortAnzeige, CKVXString(u"1"));
            break;
        case kaSonnenort:
            orte.saveSonnenMonatsStd(name, monate);
            orte.saveKlimaortDaten(name, idSonnenortAnzeige, CKVXString(u"1"));
            break;
        default:
            break;
        }
    }
    // This writes the store to disk; the checks of the file's text below read the disk, not the
    // store's memory.
    IGlobal::WriteIniValues();
}

TEST_F(DelKompDlgTest, EntriesOfTheUserDatabaseWithTheLibraryMarkerAreListedAndDeleted)
{
    // The fixture's files are replaced with a user database that holds only an empty project list,
    // so the only user entries are the ones SchreibeAlteEintraege writes.
    m_files.reset();
    m_files = std::make_unique<testing_support::DataFiles>(u"[Projekte]\n", kBibliothek);
    SchreibeAlteEintraege();
    const std::filesystem::path benutzer(m_files->userDatabasePath().m_str);
    const std::filesystem::path bibliothek(m_files->libraryPath().m_str);
    const std::u16string geschrieben = testing_support::textOnDisk(benutzer);
    for (const AlterEintrag& e : kAlteEintraege)
        ASSERT_NE(geschrieben.find(e.name), std::u16string::npos) << platform::toUtf8(e.name);
    // The weather place's days as the library's are stored, not as the 63
    // zeros they are.
    std::u16string nullen;
    // This is the text that 63 zero days would have if stored plainly: "0.00#" repeated 63 times.
    for (int i = 0; i < 63; ++i)
        nullen += u"0.00#";
    const std::u16string tage = m_files->readFromDisk(u"Wetterdaten", u"(BIB) x (PL)");
    EXPECT_NE(tage, u"<missing>");
    EXPECT_NE(tage, nullen);
    // The library's bytes are kept so the end of the test can show the file was never written.
    const std::string bibliothekVorher = testing_support::dateiBytes(bibliothek);

    QStringList gezeigt;
    uruchom([&](QDialog&, QTreeWidget& tree) { gezeigt = baum(tree); });
    // Every entry the user database holds, and none that only the library
    // holds (its climate place).
    EXPECT_EQ(gezeigt, (QStringList{
                           QStringLiteral("Elementy zdefiniowane przez użytkownika"),
                           QStringLiteral("Rodzaj gruntu: Glina (bib)"),
                           QStringLiteral("Miejscowość temperatur gruntu: (bib)"),
                           QStringLiteral("Miejscowość klimatyczna: Zgierz 95-100 (bib) (PL)"),
                           QStringLiteral("Projekt: Dom (Bib)"),
                           QStringLiteral("Taryfa: G11 (bib), Taryfa (BIB) nocna"),
                           QStringLiteral("Miejscowość pogodowa: (BIB) x (PL)"),
                           QStringLiteral("Miejscowość nasłonecznienia: Słoneczna (bib) (PL)"),
                       }));

    // None of these entries is in use, so each deletion takes one Yes answer and shows only the
    // question.
    for (const AlterEintrag& e : kAlteEintraege) {
        SCOPED_TRACE(platform::toUtf8(e.name));
        messages().reset();
        messages().answer(msg::AnswerYes);
        bool imBaum = true;
        uruchom([&](QDialog& d, QTreeWidget& tree) {
            QTreeWidgetItem* item = eintrag(tree, QString::fromStdU16String(e.gezeigt));
            ASSERT_NE(item, nullptr);
            tree.setCurrentItem(item);
            ui::findControl(&d, vorlage166::Loeschen)->click();
            imBaum = eintrag(tree, QString::fromStdU16String(e.gezeigt)) != nullptr;
        });
        EXPECT_FALSE(imBaum);
        ASSERT_EQ(messages().records().size(), 1u) << "a question only";
        EXPECT_NE(messages().records().front().text.find(e.gezeigt), std::u16string::npos);
        EXPECT_FALSE(messages().hasUnusedAnswers());
        // The name leaves its list, and a place's values leave the file.
        TOrbentaListID liste{};
        // GetListe maps the kind to its list ID; the list read through it must no longer name the
        // deleted entry.
        ASSERT_TRUE(CKVXcompManager::GetListe(e.art, liste));
        CKVXStringArray eigene;
        CKVXdatenProvider::get().getListe(eigene, liste, 0, nullptr, 0);
        EXPECT_FALSE(NameEnthalten(eigene, CKVXString(e.name)));
        if (e.daten != nullptr) {
            // A place leaves both its values and its anz key, for example "(BIB) x (PL)" and
            // "(BIB) x (PL)anz" in Wetterdaten.
            EXPECT_EQ(naDysku(e.daten, e.name), u"<missing>");
            EXPECT_EQ(naDysku(e.daten, std::u16string(e.name) + u"anz"), u"<missing>");
        }
    }
    // Written: the file names none of them any more.
    CKVXString naPlatte(std::u16string_view(testing_support::textOnDisk(benutzer)));
    // Both the file text and each name are lowercased, so no case variant of a name can remain.
    // Since every name contains the marker in some case, the check for "(bib)" alone also finds
    // any leftover like "g11_(bib)".
    MakeStringLower(naPlatte);
    for (const AlterEintrag& e : kAlteEintraege) {
        CKVXString name(e.name);
        MakeStringLower(name);
        EXPECT_EQ(naPlatte.m_str.find(name.m_str), std::u16string::npos) << platform::toUtf8(e.name);
    }

    // Opened again after all eight deletions, the dialog shows every group empty.
    uruchom([&](QDialog&, QTreeWidget& tree) { gezeigt = baum(tree); });
    EXPECT_EQ(gezeigt, (QStringList{
                           QStringLiteral("Elementy zdefiniowane przez użytkownika"),
                           QStringLiteral("Rodzaj gruntu: "),
                           QStringLiteral("Miejscowość temperatur gruntu: "),
                           QStringLiteral("Miejscowość klimatyczna: "),
                           QStringLiteral("Projekt: "),
                           QStringLiteral("Taryfa: "),
                           QStringLiteral("Miejscowość pogodowa: "),
                           QStringLiteral("Miejscowość nasłonecznienia: "),
                       }));
    // Nothing of the library: its file as it was, its tariff of the same name
    // still offered with its price.
    EXPECT_TRUE(testing_support::dateiBytes(bibliothek) == bibliothekVorher);
    CKVXStringArray tarife;
    CKVXdatenProvider::get().getListe(tarife, lidTarife, 1, nullptr, 0);
    EXPECT_TRUE(NameEnthalten(tarife, CKVXString(u"G11_(bib)")));
    CKVXString preis;
    IGlobal::ReadIniString(CKVXString(u"G11_(bib)"), CKVXString(u"Preis"), preis, CKVXString());
    EXPECT_EQ(preis.m_str, u"50");
}

TEST_F(DelKompDlgTest, TheDeletionGoesThroughTheProgramsRoutine)
{
    std::vector<std::pair<int, std::u16string>> aufrufe;
    CDelKompDlg dialog;
    // The dialog's deletion routine is replaced with one that records its arguments and returns
    // false. The dialog takes false as a refusal and keeps the entry.
    dialog.loesche = [&](TOrbentaListID liste, const CKVXString& name) {
        aufrufe.emplace_back(static_cast<int>(liste), name.m_str);
        return false;
    };
    messages().answer(msg::AnswerYes);
    bool bleibt = false;
    const ui::ScopedModalDriver driver([&](QDialog& d) {
        auto& tree = *ui::findControl(&d, vorlage166::Tree);
        tree.setCurrentItem(eintrag(tree, QStringLiteral("Glina")));
        ui::findControl(&d, vorlage166::Loeschen)->click();
        bleibt = eintrag(tree, QStringLiteral("Glina")) != nullptr;
        ui::findControl<QPushButton>(&d, 1)->click();
    });
    dialog.exec();
    EXPECT_EQ(aufrufe,
              (std::vector<std::pair<int, std::u16string>>{{static_cast<int>(lidBodenArten), u"Glina"}}));
    EXPECT_TRUE(bleibt) << "a refused deletion took the entry from the tree";
}

TEST_F(DelKompDlgTest, HelpOpensItsTopic)
{
    std::vector<std::u16string> themen;
    CDelKompDlg dialog;
    // The recording help service collects each topic the dialog opens.
    const testing_support::RecordingHelp hilfeDienst([&](std::u16string_view t) { themen.emplace_back(t); });
    const ui::ScopedModalDriver driver([&](QDialog& d) {
        ui::findControl<QPushButton>(&d, ui::kIdHelp)->click();
        ui::findControl<QPushButton>(&d, 1)->click();
    });
    dialog.exec();
    // A single press of the help button opens only the topic prjkompdel.
    EXPECT_EQ(themen, std::vector<std::u16string>{u"prjkompdel"});
}

} // namespace

} // namespace DelKompDlg_test
