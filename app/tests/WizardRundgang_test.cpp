// SPDX-License-Identifier: GPL-3.0-or-later
// The dimensioning wizard driven as a user drives it, in the running program
// over an empty user database: the command opens the modal wizard over the
// house, hot-water, tariff, heat-source and selection pages; Next and Back
// step through them, Cancel leaves the data file as it was, and Finish
// stores. Two complete projects go through it (a brine probe field with hot
// water in Warszawa, an air heat pump with blocking times in Szczecin): the
// selection page lists the candidates the program's search finds for what
// was entered, one is chosen, and the project read back from the data file
// evaluates to the figures of the same project built through the document.
#include "app/ProjektFenster.h"
#include "app/testing/programm_testing.h"
#include "core/Befehle.h"
#include "core/KostenDaten.h"
#include "document/DokumentDimensionierung.h"
#include "document/DokumentKosten.h"
#include "document/HeizkostenVergleichAnzeige.h"
#include "document/OrbentaDoc.h"
#include "document/OrbentaErgebnisse.h"
#include "document/ReportAntworten.h"
#include "model/KomponentenHilfen.h"
#include "model/Projekt2.h"
#include "pages/DimPage.h"
#include "pages/OBTDatenPage.h"
#include "pages/OBTDatenSheet.h"
#include "platform/os/testing/file_bytes.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "shared/store/IGlobal.h"
#include "shared/store/testing/data_files.h"
#include "shared/values/KVXDatenIDs.h"
#include "ui/property_sheet.h"
#include "ui/testing/layout_checks.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_130.h"
#include "ui_ids/vorlage_140.h"
#include "ui_ids/vorlage_147.h"
#include "ui_ids/vorlage_150.h"
#include "ui_ids/vorlage_152.h"
#include "ui_ids/vorlage_159.h"
#include "ui_ids/vorlage_174.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace WizardRundgang_test {

namespace {

using programm_testing::alleMeldungen;
using testing_support::dateiBytes;
using testing_support::meldungsIds;
using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;

// The wizard's own buttons, with the windowing framework's ids.
constexpr int kZurueck = 12323;
constexpr int kWeiter = 12324;
constexpr int kFertig = ui::kEndWizardFinish;
// The project window's button of the project data page.
constexpr int kBefehlProjekt = BefehlsId(EBefehl::ProjektDaten);

// The wizard's steps in their order.
constexpr EDatenSeite kSchritte[] = {EDatenSeite::Haus, EDatenSeite::WW, EDatenSeite::Tarif, EDatenSeite::WQ1,
                                     EDatenSeite::Dim};

// The figures of a year as the document's evaluation gives them (its
// messages answered with their defaults).
struct Jahr
{
    bool berechnet = false;
    std::vector<unsigned int> meldungen;
    CAuswertDaten daten;
};

Jahr JahresZahlen(COrbentaDoc& doc)
{
    COrbentaErgebnisse ergebnisse;
    Jahr jahr;
    float strom[12] = {};
    messages().reset();
    messages().answerAllWithDefault();
    jahr.berechnet = doc.BerechneJahresErgebnisse(ergebnisse, jahr.daten, strom, 0, 0.0f);
    jahr.meldungen = meldungsIds();
    return jahr;
}

// What one project's walk enters, page by page, and what the document must
// end up holding for it.
struct Eingabe
{
    EDatenSeite seite;
    int control;
    // Typed into an edit; in a list, the first entry that holds it is chosen.
    QString text;
};

// Whether the data file holds a section of the name (without regard to ASCII case).
bool AufPlatteRoh(const std::filesystem::path& datei, const std::u16string& section)
{
    std::u16string text = testing_support::textOnDisk(datei);
    std::u16string kopf = u"[" + section + u"]";
    for (std::u16string* t : {&text, &kopf})
        for (char16_t& c : *t)
            if (c >= u'A' && c <= u'Z')
                c = static_cast<char16_t>(c - u'A' + u'a');
    return text.find(kopf) != std::u16string::npos;
}

class WizardRundgang : public programm_testing::ProgrammTest
{
protected:
    void SetUp() override
    {
        ProgrammTest::SetUp();
        m_datei = std::filesystem::path(m_app->GetDatenDatei().m_str);
    }

    // File-New as the menu gives it, the name answered, the wizard it starts
    // cancelled.
    CProjektFenster& NeuesProjekt(const char16_t* name)
    {
        messages().reset();
        messages().answerName(name);
        messages().answerAllWithDefault();
        bool befehl = false;
        EXPECT_TRUE(DateiNeuWizardAbgebrochen([&] { befehl = m_frame->executeCommand(EBefehl::DateiNeu); }));
        EXPECT_TRUE(befehl);
        return AktivesProjekt(name);
    }

    // Runs the wizard command; the script drives the modal wizard (the
    // sheet's driver) and ends it. Messages are answered with their defaults.
    void Wizard(const std::function<void(UiDriver&, COBTDatenSheet&)>& skript)
    {
        messages().reset();
        messages().answerAllWithDefault();
        bool lief = false;
        {
            CProjektFenster* projekt = CProjektFenster::Von(m_frame->activeDocument());
            ASSERT_NE(projekt, nullptr);
            const ModalAnswer antwort([&](UiDriver& d) {
                lief = true;
                ASSERT_NE(projekt->wizard(), nullptr);
                ASSERT_EQ(d.window(), projekt->wizard()->widget());
                skript(d, *projekt->wizard());
            });
            EXPECT_TRUE(m_frame->executeCommand(EBefehl::Dimensionieren));
            warte();
        }
        EXPECT_TRUE(lief) << "no wizard: " << platform::toUtf8(alleMeldungen());
    }

    static COBTDatenPage* Seite(CProjektFenster& projekt, EDatenSeite slot) { return projekt.seite(slot); }

    // Next until the slot's page is the wizard's current one.
    static void WeiterBis(UiDriver& d, COBTDatenSheet& sheet, CProjektFenster& projekt, EDatenSeite slot)
    {
        for (int i = 0; i < 5 && sheet.activePage() != projekt.seite(slot); ++i)
            d.click(kWeiter);
        ASSERT_EQ(sheet.activePage(), projekt.seite(slot)) << platform::toUtf8(alleMeldungen());
    }

    // Types what the walk enters on the wizard's pages, Next after each page.
    static void Tippe(UiDriver& d, COBTDatenSheet& sheet, CProjektFenster& projekt,
                      const std::vector<Eingabe>& eingaben)
    {
        for (const EDatenSeite slot : kSchritte) {
            if (slot == EDatenSeite::Dim)
                break;
            WeiterBis(d, sheet, projekt, slot);
            UiDriver seite(projekt.seite(slot)->widget());
            for (const Eingabe& e : eingaben)
                if (e.seite == slot) {
                    if (qobject_cast<QComboBox*>(seite.control(e.control))) {
                        const QStringList eintraege = seite.entries(e.control);
                        const auto it = std::find_if(eintraege.begin(), eintraege.end(),
                                                     [&e](const QString& t) { return t.contains(e.text); });
                        ASSERT_NE(it, eintraege.end())
                            << e.text.toStdString() << " not in " << eintraege.join(u'|').toStdString();
                        seite.choose(e.control, *it);
                    } else
                        seite.type(e.control, e.text);
                    seite.leave(e.control);
                }
        }
        WeiterBis(d, sheet, projekt, EDatenSeite::Dim);
    }

    std::filesystem::path m_datei;
};

// The wizard's pages in their order, stepping with Next and Back keeps what
// was typed; Cancel writes nothing and says nothing, and the house page's
// cancel takes back what the document held in memory; the document gets its
// ordinary pages back.
TEST_F(WizardRundgang, TheWizardStepsThroughItsPagesAndCancelLeavesTheDataFileAsItWas)
{
    CProjektFenster& projekt = KopieDerBibliothek(BibliotheksProjekt(u"sondami"), u"Dom Lisowskich");
    ASSERT_FALSE(HasFailure());
    COrbentaDoc& doc = projekt.GetDocument();
    const std::string vorher = dateiBytes(m_datei);
    const double lastVorher = AlsZahl(doc.GetHaus().get(idNormwaermeBedarf));
    ASSERT_NE(lastVorher, 13.5);

    Wizard([&](UiDriver& d, COBTDatenSheet& sheet) {
        EXPECT_TRUE(sheet.isWizard());
        // Captioned with the project's name (the pages add their titles).
        EXPECT_TRUE(d.window()->windowTitle().startsWith(QStringLiteral("Dom Lisowskich")))
            << d.window()->windowTitle().toStdString();
        ASSERT_EQ(sheet.pageCount(), 5);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(sheet.page(i), projekt.seite(kSchritte[i])) << "step " << i;
        EXPECT_EQ(sheet.activePage(), projekt.seite(EDatenSeite::Haus));

        UiDriver haus(projekt.seite(EDatenSeite::Haus)->widget());
        haus.type(vorlage130::NormwaermeBedarf, QStringLiteral("13.5"));
        d.click(kWeiter);
        EXPECT_EQ(sheet.activePage(), projekt.seite(EDatenSeite::WW)) << platform::toUtf8(alleMeldungen());
        d.click(kZurueck);
        EXPECT_EQ(sheet.activePage(), projekt.seite(EDatenSeite::Haus));
        EXPECT_EQ(haus.text(vorlage130::NormwaermeBedarf), QStringLiteral("13.5"))
            << "Back keeps what was typed";
        for (int i = 1; i < 5; ++i) {
            d.click(kWeiter);
            EXPECT_EQ(sheet.activePage(), projekt.seite(kSchritte[i])) << "step " << i;
        }
        EXPECT_TRUE(d.isVisible(kFertig)) << "the last step finishes";
        // The selection page's hint names the button that finishes, as the
        // wizard labels it.
        const QString hinweis =
            UiDriver(projekt.seite(EDatenSeite::Dim)->widget()).text(vorlage159::HinweisEnde);
        EXPECT_TRUE(hinweis.contains(u'\'' + d.control<QPushButton>(kFertig)->text() + u'\''))
            << hinweis.toStdString();
        // Nothing is taken before the wizard finishes.
        EXPECT_NEAR(AlsZahl(doc.GetHaus().get(idNormwaermeBedarf)), lastVorher, 1e-6);
        EXPECT_EQ(dateiBytes(m_datei), vorher);
        // A value changed in the document's memory behind the pages: the
        // house page's cancel brings the records back to their stored state.
        doc.GetHaus().get(idGewinnIntern) = CKVXVariant(4321.0f);
        sheet.cancelButton()->click();
    });
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{}) << platform::toUtf8(alleMeldungen());
    EXPECT_EQ(dateiBytes(m_datei), vorher) << "the cancelled wizard wrote the data file";
    EXPECT_NE(AlsZahl(doc.GetHaus().get(idGewinnIntern)), 4321.0) << "the cancel did not reach the document";
    EXPECT_NEAR(AlsZahl(doc.GetHaus().get(idNormwaermeBedarf)), lastVorher, 1e-6);
    EXPECT_EQ(projekt.wizard(), nullptr);
    EXPECT_EQ(projekt.seite(EDatenSeite::Dim), nullptr);
    EXPECT_NE(projekt.seite(EDatenSeite::Haus), nullptr) << "the document's own pages are back";
    EXPECT_FALSE(doc.IstDimensionierungAktiv());
}

// On a laptop's screen of 1366 x 768 the wizard, with a title bar, fits the
// screen at every step, the result step included, and keeps one size: its
// buttons stand whole in the window and where they stood at the first step,
// so that a second click on Next lands on Next.
TEST_F(WizardRundgang, TheWizardFitsALaptopScreenAndKeepsItsButtonsInPlace)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1366, 768));
    CProjektFenster& projekt = KopieDerBibliothek(BibliotheksProjekt(u"sondami"), u"Dom Lisowskich");
    ASSERT_FALSE(HasFailure());
    Wizard([&](UiDriver& d, COBTDatenSheet& sheet) {
        QWidget* fenster = d.window();
        QApplication::processEvents();
        const QSize groesse = fenster->size();
        const auto ort = [fenster](const QWidget* knopf) { return knopf->mapTo(fenster, QPoint(0, 0)); };
        const QPoint weiter = ort(sheet.nextButton());
        const QPoint zurueck = ort(sheet.backButton());
        const QPoint abbrechen = ort(sheet.cancelButton());
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(testing::Message() << "step " << i);
            ASSERT_EQ(sheet.activePage(), projekt.seite(kSchritte[i])) << platform::toUtf8(alleMeldungen());
            QApplication::processEvents();
            EXPECT_TRUE(testing_support::fitsScreen(fenster, QSize(1366, 768)))
                << fenster->width() << " x " << fenster->height();
            EXPECT_EQ(fenster->size(), groesse);
            EXPECT_EQ(ort(sheet.backButton()), zurueck);
            EXPECT_EQ(ort(sheet.cancelButton()), abbrechen);
            QPushButton* vor = i < 4 ? sheet.nextButton() : sheet.finishButton();
            EXPECT_EQ(ort(vor), weiter);
            for (const QPushButton* knopf : {vor, sheet.backButton(), sheet.cancelButton()})
                EXPECT_TRUE(fenster->rect().contains(QRect(ort(knopf), knopf->size())))
                    << knopf->text().toStdString() << " is cut";
            if (i < 4)
                d.click(kWeiter);
        }
        sheet.cancelButton()->click();
    });
}

// A new project's wizard cancelled on its first page: its plants, which only
// the program's memory holds so far, are not written either.
TEST_F(WizardRundgang, CancellingANewProjectsWizardWritesNothing)
{
    CProjektFenster& projekt = NeuesProjekt(u"Dom Nowy");
    ASSERT_FALSE(HasFailure());
    CKVXString pv;
    projekt.GetDocument().GetProjektString(idPhoto, pv);
    const std::string vorher = dateiBytes(m_datei);
    Wizard([&](UiDriver& d, COBTDatenSheet& sheet) {
        UiDriver haus(projekt.seite(EDatenSeite::Haus)->widget());
        haus.type(vorlage130::NormwaermeBedarf, QStringLiteral("11.0"));
        d.click(kWeiter);
        sheet.cancelButton()->click();
    });
    EXPECT_EQ(dateiBytes(m_datei), vorher) << "the cancelled wizard wrote the data file";
    if (!pv.m_str.empty()) {
        EXPECT_EQ(AufPlatteRoh(m_datei, pv.m_str), false) << "the PV plant was written";
    }
}

// A library project cannot be designed: the command says so and opens no wizard.
TEST_F(WizardRundgang, ALibraryProjectOpensNoWizard)
{
    messages().answerAllWithDefault();
    ASSERT_NE(m_app->OeffneProjekt(projekte().GetAt(0), 0), nullptr);
    warte();
    const std::string vorher = dateiBytes(m_datei);
    int dialoge = 0;
    {
        const ui::ScopedModalDriver keinDialog([&dialoge](QDialog& d) {
            ++dialoge;
            d.reject();
        });
        messages().reset();
        messages().answerAllWithDefault();
        EXPECT_TRUE(m_frame->router().state(BefehlsId(EBefehl::Dimensionieren)).enabled);
        EXPECT_TRUE(m_frame->executeCommand(EBefehl::Dimensionieren));
        warte();
    }
    EXPECT_EQ(dialoge, 0);
    EXPECT_FALSE(messages().records().empty()) << "the refusal said nothing";
    EXPECT_EQ(dateiBytes(m_datei), vorher);
}

// One project entered through the wizard and the same project built through
// the document, both read back from the data file: the same yearly figures.
struct Projekt
{
    const char* name;
    std::vector<Eingabe> eingaben;
    int art;
    // Sets on the document's records what the walk typed (in memory; the
    // document's store writes them).
    std::function<void(COrbentaDoc&)> direkt;
};

class WizardProjekte : public WizardRundgang
{
protected:
    // The selection page of the running wizard: the kind chosen, the
    // candidates the program's search lists, the first chosen (and for a
    // probe field its vertical probe), then Finish. The page's result is
    // handed back.
    SDimErgebnis WaehleUndFertig(UiDriver& d, CProjektFenster& projekt, int art, QStringList& kandidaten)
    {
        auto* dim = dynamic_cast<CDimPage*>(projekt.seite(EDatenSeite::Dim));
        EXPECT_NE(dim, nullptr);
        if (!dim)
            return {};
        UiDriver seite(dim->widget());
        seite.click(art);
        kandidaten = seite.entries(vorlage159::Liste);
        EXPECT_FALSE(kandidaten.isEmpty()) << "no candidates: " << platform::toUtf8(alleMeldungen());
        if (kandidaten.isEmpty())
            return {};
        seite.choose(vorlage159::Liste, 0);
        if (art == vorlage159::WPTypSole)
            seite.click(vorlage159::Sonde);
        d.click(kFertig);
        EXPECT_TRUE(dim->HatErgebnis()) << platform::toUtf8(alleMeldungen());
        return dim->GetErgebnis();
    }
};

// The value of a key in a section of the data file as its text on disk
// (section and key without regard to ASCII case); "<missing>" when absent.
std::u16string AufPlatte(const std::filesystem::path& datei, std::u16string_view section,
                         std::u16string_view key)
{
    const auto klein = [](std::u16string t) {
        for (char16_t& c : t)
            if (c < 0x80 && c >= u'A' && c <= u'Z')
                c = static_cast<char16_t>(c - u'A' + u'a');
        return t;
    };
    const std::u16string text = testing_support::textOnDisk(datei);
    const std::u16string kopf = u"[" + klein(std::u16string(section)) + u"]";
    const std::u16string gesucht = klein(std::u16string(key)) + u"=";
    bool drin = false;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t ende = text.find(u'\n', start);
        if (ende == std::u16string::npos)
            ende = text.size();
        std::u16string zeile = text.substr(start, ende - start);
        start = ende + 1;
        if (!zeile.empty() && zeile.back() == u'\r')
            zeile.pop_back();
        if (!zeile.empty() && zeile.front() == u'[')
            drin = klein(zeile) == kopf;
        else if (drin && klein(zeile).rfind(gesucht, 0) == 0)
            return zeile.substr(gesucht.size());
    }
    return u"<missing>";
}

double ZahlAufPlatte(const std::filesystem::path& datei, std::u16string_view section, std::u16string_view key)
{
    return QString::fromStdU16String(AufPlatte(datei, section, key)).toDouble();
}

TEST_F(WizardProjekte, TwoProjectsEnteredThroughTheWizardEvaluateAsBuiltThroughTheDocument)
{
    // The user database holds no project of the user's own.
    const CKVXStringArray vorhanden = projekte();
    for (const std::u16string& name : vorhanden.items())
        ASSERT_TRUE(IGlobal::IstBiboName(CKVXString(name))) << platform::toUtf8(name);
    const std::u16string luftBibliothek = BibliotheksProjekt(u"pompą powietrzną");
    ASSERT_FALSE(HasFailure());

    const Projekt faelle[] = {
        {"brine probe field with hot water in Warszawa",
         {
             {EDatenSeite::Haus, vorlage130::NormwaermeBedarf, QStringLiteral("9.5")},
             {EDatenSeite::Haus, vorlage130::Vorlauf, QStringLiteral("40.0")},
             {EDatenSeite::Haus, vorlage130::Ruecklauf, QStringLiteral("32.0")},
             {EDatenSeite::WW, vorlage150::ProTag, QStringLiteral("250")},
             {EDatenSeite::WQ1, vorlage147::QES, QStringLiteral("45")},
         },
         vorlage159::WPTypSole,
         [](COrbentaDoc& doc) {
             CHaus2& h = doc.GetHaus();
             h.set(idNormwaermeBedarf, CKVXVariant(9.5f), 0);
             h.set(idHeizVorlauf, CKVXVariant(40.0f), 0);
             h.set(idHeizRuecklauf, CKVXVariant(32.0f), 0);
             h.set(idWWproTag, CKVXVariant(250u), 0);
             doc.GetWQuelle(true)->set(idQES, CKVXVariant(45.0f), 0);
         }},
        {"air heat pump with blocking times in Szczecin",
         {
             {EDatenSeite::Haus, vorlage130::NormwaermeBedarf, QStringLiteral("10.5")},
             {EDatenSeite::Tarif, vorlage140::Auswahl, QStringLiteral("blokadą 3 h")},
         },
         vorlage159::WPTypLuft,
         {}},
    };

    struct Lauf
    {
        std::u16string wizard, direkt;
        SDimErgebnis ergebnis;
        QStringList kandidaten;
        std::u16string tarif;
    };
    std::vector<Lauf> laeufe;
    for (const Projekt& p : faelle) {
        SCOPED_TRACE(p.name);
        const bool luft = p.art == vorlage159::WPTypLuft;
        Lauf lauf;
        lauf.wizard = luft ? u"Dom Szczecin kreator" : u"Dom Warszawa kreator";
        lauf.direkt = luft ? u"Dom Szczecin dokument" : u"Dom Warszawa dokument";

        // Through the wizard, as a user enters it.
        CProjektFenster& projekt = luft ? KopieDerBibliothek(luftBibliothek, lauf.wizard.c_str())
                                        : NeuesProjekt(lauf.wizard.c_str());
        ASSERT_FALSE(HasFailure());
        const CKVXString klimaort = projekt.GetDocument().GetHaus().get(idKlimaort).GetStringVal();
        EXPECT_NE(klimaort.m_str.find(luft ? u"Szczecin" : u"Warszawa"), std::u16string::npos)
            << platform::toUtf8(klimaort.m_str);
        const std::string vorher = dateiBytes(m_datei);
        Wizard([&](UiDriver& d, COBTDatenSheet& sheet) {
            Tippe(d, sheet, projekt, p.eingaben);
            if (HasFatalFailure())
                return;
            EXPECT_EQ(dateiBytes(m_datei), vorher) << "the wizard wrote before its finish";
            lauf.ergebnis = WaehleUndFertig(d, projekt, p.art, lauf.kandidaten);
        });
        ASSERT_FALSE(HasFailure());
        EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3649}) << platform::toUtf8(alleMeldungen());
        // With the wizard gone, the project window's buttons follow the
        // project again: its data page opens at once.
        auto* projektKnopf = ui::findControl<QPushButton>(projekt.fenster()->widget(), kBefehlProjekt);
        ASSERT_NE(projektKnopf, nullptr);
        EXPECT_TRUE(projektKnopf->isEnabled());
        CKVXString tarif;
        projekt.GetDocument().GetProjektString(idTarif, tarif);
        lauf.tarif = tarif.m_str;
        if (luft) {
            EXPECT_NE(lauf.tarif.find(u"blokadą 3 h"), std::u16string::npos) << platform::toUtf8(lauf.tarif);
        }
        EXPECT_EQ(QString::fromStdU16String(lauf.ergebnis.wpName.m_str), lauf.kandidaten.front());

        // The same project through the document: its records set and the
        // selection's result handed over, no page touched.
        CProjektFenster& direkt = luft ? KopieDerBibliothek(luftBibliothek, lauf.direkt.c_str())
                                       : NeuesProjekt(lauf.direkt.c_str());
        ASSERT_FALSE(HasFailure());
        Wizard([&](UiDriver& d, COBTDatenSheet&) {
            COrbentaDoc& doc = direkt.GetDocument();
            if (p.direkt)
                p.direkt(doc);
            for (const Eingabe& e : p.eingaben)
                if (e.seite == EDatenSeite::Haus && e.control == vorlage130::NormwaermeBedarf)
                    doc.GetHaus().set(idNormwaermeBedarf, CKVXVariant(e.text.toFloat()), 0);
            doc.GetProjekt().set(idTarif, CKVXVariant(CKVXString(lauf.tarif)), 0);
            EXPECT_TRUE(CDokumentDimensionierung(doc).DimensionierungUebernehmen(lauf.ergebnis, {}))
                << platform::toUtf8(alleMeldungen());
            static_cast<QDialog*>(d.window())->done(kFertig);
        });
        ASSERT_FALSE(HasFailure());
        laeufe.push_back(lauf);
    }

    // Both pairs read back from the data file: the stored values, then the
    // year of each project opened again.
    messages().reset();
    messages().answerAllWithDefault();
    ASSERT_TRUE(m_umgebung->SchliesseAlle());
    warte();
    for (const Lauf& lauf : laeufe) {
        SCOPED_TRACE(platform::toUtf8(lauf.wizard));
        EXPECT_EQ(QString::fromStdU16String(AufPlatte(m_datei, lauf.wizard, u"WPumpe")),
                  lauf.kandidaten.front());
        EXPECT_EQ(AufPlatte(m_datei, lauf.wizard, u"Tarif"), lauf.tarif);
        const std::u16string haus = AufPlatte(m_datei, lauf.wizard, u"Haus");
        ASSERT_NE(haus, u"<missing>");
        const std::u16string quelle = AufPlatte(m_datei, lauf.wizard, u"WQuelle");
        ASSERT_NE(quelle, u"<missing>");
        const std::u16string teil = AufPlatte(m_datei, quelle, u"KQuelle1");
        EXPECT_NEAR(ZahlAufPlatte(m_datei, teil, u"QuellMediumIdx"), lauf.ergebnis.art, 1e-9);
        EXPECT_NEAR(ZahlAufPlatte(m_datei, teil, u"BetrWeiseIdx"), lauf.ergebnis.betrWeise, 1e-9);
        EXPECT_NEAR(ZahlAufPlatte(m_datei, teil, u"DimPunktTemp"), lauf.ergebnis.dimPunktTempC, 1e-9);

        std::vector<Jahr> zahlen;
        for (const std::u16string& name : {lauf.wizard, lauf.direkt}) {
            messages().reset();
            messages().answerAllWithDefault();
            ASSERT_NE(m_app->OeffneProjekt(CKVXString(name), 0), nullptr)
                << platform::toUtf8(alleMeldungen());
            warte();
            CProjektFenster& offen = AktivesProjekt(name.c_str());
            zahlen.push_back(JahresZahlen(offen.GetDocument()));
            ASSERT_TRUE(m_umgebung->SchliesseAlle());
            warte();
        }
        ASSERT_EQ(zahlen.size(), 2u);
        // The same outcome: evaluated with the same figures, or refused with
        // the same messages.
        EXPECT_EQ(zahlen[0].berechnet, zahlen[1].berechnet);
        EXPECT_EQ(zahlen[0].meldungen, zahlen[1].meldungen);
        // Both years evaluate: the probe field was sized on the selection page.
        EXPECT_TRUE(zahlen[0].berechnet) << ::testing::PrintToString(zahlen[0].meldungen);
        EXPECT_GT(zahlen[0].daten.Wert(7), 0.0f) << "no heating heat of the heat pump";
        for (int i = 1; i <= CAuswertDaten::kAnzahl; ++i) {
            const double a = zahlen[0].daten.Wert(i);
            const double b = zahlen[1].daten.Wert(i);
            EXPECT_NEAR(a, b, 1e-4 * std::max(1.0, std::fabs(b))) << "figure " << i;
        }
    }
}

// The value of a data file's key as a whole number (-1 when absent).
int GanzzahlAufPlatte(const std::filesystem::path& datei, std::u16string_view section,
                      std::u16string_view key)
{
    const std::u16string text = AufPlatte(datei, section, key);
    return text == u"<missing>" ? -1 : QString::fromStdU16String(text).toInt();
}

// The day/night split of a project that computes it, from the tariff to the
// figures: what the project page shows, what the data file holds and what
// the running costs and the report's cost answer take is one split, equal to
// the same project with that split typed by hand; after the wizard on the
// user's own two-rate tariff, after that tariff's hours change in the master
// data, and after the wizard gives the project the library's two-rate tariff.
TEST_F(WizardProjekte, TheSplitShownStoredAndPricedIsOneFromTheTariffToTheFigures)
{
    const std::u16string eigenerTarif = u"G12 biuro Łódź";
    const auto tarifSeite = [this] { return dynamic_cast<COBTDatenPage*>(m_app->GetTarifPage()); };
    // The master data's tariff page on the user's tariff, hours typed, saved.
    const auto stundenDesTarifs = [&](const char* tagVon, const char* tagBis, bool inGebrauch) {
        ASSERT_TRUE(m_frame->executeCommand(EBefehl::StammTarife));
        warte();
        ASSERT_NE(tarifSeite(), nullptr);
        UiDriver seite(tarifSeite()->widget());
        seite.choose(vorlage140::Auswahl, QString::fromStdU16String(eigenerTarif));
        if (!seite.isChecked(vorlage140::Tag))
            seite.click(vorlage140::Tag);
        if (!seite.isChecked(vorlage140::Nacht))
            seite.click(vorlage140::Nacht);
        seite.type(vorlage140::Von1, QString::fromLatin1(tagVon));
        seite.type(vorlage140::Bis1, QString::fromLatin1(tagBis));
        seite.type(vorlage140::Preis1, QStringLiteral("95.000"));
        seite.type(vorlage140::Von2, QString::fromLatin1(tagBis));
        seite.type(vorlage140::Bis2, QString::fromLatin1(tagVon));
        seite.type(vorlage140::Preis2, QStringLiteral("45.000"));
        messages().reset();
        messages().answerAllWithDefault();
        seite.click(ui::kIdOk);
        warte();
        // A tariff a project takes asks whether the change is to hold for
        // every such project, answered yes.
        EXPECT_EQ(meldungsIds(), inGebrauch ? std::vector<unsigned int>{3818} : std::vector<unsigned int>{})
            << platform::toUtf8(alleMeldungen());
        EXPECT_FALSE(tarifSeite()->IstGeaendert()) << "the tariff was not saved";
        m_app->GetStammdatenSheet().widget()->hide();
    };
    messages().answerName(eigenerTarif);
    ASSERT_TRUE(m_frame->executeCommand(EBefehl::NeuerTarif));
    warte();
    stundenDesTarifs("6", "21", false);
    ASSERT_FALSE(HasFailure());

    const std::u16string name = u"Biuro Łódź";
    CProjektFenster& projekt = NeuesProjekt(name.c_str());
    ASSERT_FALSE(HasFailure());
    const auto wizard = [&](const QString& tarif) {
        Wizard([&](UiDriver& d, COBTDatenSheet& sheet) {
            Tippe(d, sheet, projekt,
                  {{EDatenSeite::Haus, vorlage130::NormwaermeBedarf, QStringLiteral("9.5")},
                   {EDatenSeite::Tarif, vorlage140::Auswahl, tarif}});
            if (HasFatalFailure())
                return;
            QStringList kandidaten;
            WaehleUndFertig(d, projekt, vorlage159::WPTypSole, kandidaten);
        });
    };

    // What the page shows, the file holds and the costs take, for a moment
    // of the walk; the day share shown is handed back.
    const auto pruefe = [&](CProjektFenster& offen, const char* wann, int& gezeigterTag) {
        SCOPED_TRACE(wann);
        messages().reset();
        messages().answerAllWithDefault();
        m_frame->mdiArea()->setActiveSubWindow(offen.fenster());
        ASSERT_TRUE(m_frame->executeCommand(EBefehl::ProjektDaten));
        warte();
        COBTDatenPage* seite = Seite(offen, EDatenSeite::Projekt);
        ASSERT_NE(seite, nullptr);
        const UiDriver feld(seite->widget());
        EXPECT_TRUE(feld.isChecked(vorlage174::Berechnen));
        const int tag = feld.text(vorlage174::Tag).toInt();
        const int nacht = feld.text(vorlage174::Nacht).toInt();
        EXPECT_EQ(tag + nacht, 100);
        EXPECT_NE(tag, 50) << "the case needs a split other than a new project's";
        EXPECT_EQ(GanzzahlAufPlatte(m_datei, name, u"TAnteil1"), tag);
        EXPECT_EQ(GanzzahlAufPlatte(m_datei, name, u"TAnteil2"), nacht);
        EXPECT_FALSE(seite->IstGeaendert());

        COrbentaDoc& doc = offen.GetDocument();
        // The report's answers for the two shares.
        CReportAntworten bericht(doc, *m_umgebung);
        EXPECT_EQ(bericht.GetReportWert(idTAnteil1).GetUIntVal(), static_cast<unsigned int>(tag));
        EXPECT_EQ(bericht.GetReportWert(idTAnteil2).GetUIntVal(), static_cast<unsigned int>(nacht));
        const Jahr jahr = JahresZahlen(doc);
        ASSERT_TRUE(jahr.berechnet) << ::testing::PrintToString(jahr.meldungen);
        struct Kosten
        {
            int betrieb = 0;
            unsigned int bericht = 0;
        };
        const auto kosten = [&] {
            THeizkostenVergleichDaten v;
            CDokumentKosten(doc).GetHeizkostenVergleichDaten(jahr.daten, v);
            CKVXVariant wert;
            CDokumentKosten(doc).GetBKostenReportDaten(959, jahr.daten, &wert);
            return Kosten{v.betriebsKosten, wert.GetUIntVal()};
        };
        const Kosten projektKosten = kosten();
        // The same project with a split typed by hand (in memory only).
        CProjekt2& p = doc.GetProjekt();
        const CKVXwert berechnen = p.get(idBerechneTAnteile);
        const CKVXwert tagWert = p.get(idTAnteil1);
        const CKVXwert nachtWert = p.get(idTAnteil2);
        const auto vonHand = [&](unsigned int t) {
            p.get(idBerechneTAnteile) = false;
            p.get(idTAnteil1) = t;
            p.get(idTAnteil2) = 100 - t;
            const Kosten k = kosten();
            p.get(idBerechneTAnteile) = berechnen;
            p.get(idTAnteil1) = tagWert;
            p.get(idTAnteil2) = nachtWert;
            return k;
        };
        const Kosten gezeigt = vonHand(static_cast<unsigned int>(tag));
        EXPECT_EQ(projektKosten.betrieb, gezeigt.betrieb);
        EXPECT_EQ(projektKosten.bericht, gezeigt.bericht);
        EXPECT_NE(vonHand(50).betrieb, gezeigt.betrieb) << "the split does not change the cost";
        EXPECT_TRUE(messages().records().empty()) << platform::toUtf8(alleMeldungen());
        gezeigterTag = tag;
    };

    wizard(QString::fromStdU16String(eigenerTarif));
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(AufPlatte(m_datei, name, u"Tarif"), eigenerTarif);
    int nachDemWizard = 0;
    pruefe(projekt, "after the wizard", nachDemWizard);
    ASSERT_FALSE(HasFailure());

    stundenDesTarifs("6", "15", true);
    ASSERT_FALSE(HasFailure());
    int nachDenStunden = 0;
    pruefe(projekt, "after the tariff's hours changed", nachDenStunden);
    EXPECT_LT(nachDenStunden, nachDemWizard) << "fewer day hours, a smaller day share";
    ASSERT_FALSE(HasFailure());

    wizard(QStringLiteral("G12 dzień-noc"));
    ASSERT_FALSE(HasFailure());
    EXPECT_NE(AufPlatte(m_datei, name, u"Tarif").find(u"G12 dzień-noc"), std::u16string::npos);
    int andererTarif = 0;
    pruefe(projekt, "after the project took another tariff", andererTarif);
    EXPECT_NE(andererTarif, nachDenStunden);
    ASSERT_FALSE(HasFailure());

    // The tariff list of the project's window, back to the user's tariff:
    // the split it gave before.
    {
        UiDriver ansicht(projekt.fenster()->widget());
        messages().reset();
        messages().answerAllWithDefault();
        ansicht.choose(vorlage152::Tarif, QString::fromStdU16String(eigenerTarif));
        warte();
    }
    EXPECT_EQ(AufPlatte(m_datei, name, u"Tarif"), eigenerTarif);
    int imOknie = 0;
    pruefe(projekt, "after the project's window chose the user's tariff again", imOknie);
    EXPECT_EQ(imOknie, nachDenStunden);
    ASSERT_FALSE(HasFailure());

    // The program started afresh over the same data file: opening the
    // project writes nothing, and it shows and prices the same split.
    messages().reset();
    messages().answerAllWithDefault();
    ASSERT_TRUE(m_umgebung->SchliesseAlle());
    warte();
    TearDown();
    SetUp();
    const std::string vorher = dateiBytes(m_datei);
    messages().answerAllWithDefault();
    ASSERT_NE(m_app->OeffneProjekt(CKVXString(name), 0), nullptr) << platform::toUtf8(alleMeldungen());
    warte();
    EXPECT_EQ(dateiBytes(m_datei), vorher) << "opening the project wrote the data file";
    int nachDemNeustart = 0;
    pruefe(AktivesProjekt(name.c_str()), "after the program started again", nachDemNeustart);
    EXPECT_EQ(nachDemNeustart, nachDenStunden);
}

} // namespace

} // namespace WizardRundgang_test
