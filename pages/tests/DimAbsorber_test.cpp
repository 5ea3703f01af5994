// SPDX-License-Identifier: GPL-3.0-or-later
// The ground absorber of the wizard's selection page, on its shipped
// template, as the last step of the wizard of project "Voll" over a user
// database on disk: choosing a heat pump sizes the probes and the collector,
// the combos of the number of probes, the collector pipe and the probe type
// recompute what they change. The candidate search is stood in for.
#include "pages/DimAbsorber.h"

#include "document/DokumentDimensionierung.h"
#include "document/OrbentaDoc.h"
#include "document/testing/dokument_testing.h"
#include "engine/AbsorberDim.h"
#include "model/KomponentenHilfen.h"
#include "pages/DimPage.h"
#include "pages/OBTDatenSheet.h"
#include "pages/SeitenWerte.h"
#include "pages/tests/dim_testing.h"
#include "pages/tests/pages_testing.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/scripted_messages.h"
#include "shared/store/DatenProvider.h"
#include "ui/testing/test_templates.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_159.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace DimAbsorber_test {

namespace {

using dokument_testing::messages;
using dokument_testing::S;
using testing_support::meldungsIds;
using testing_support::ShippedTemplates;

bool hatMeldung(unsigned int id)
{
    for (const unsigned int m : meldungsIds())
        if (m == id)
            return true;
    return false;
}

// The texts of the messages shown that hold the part.
int meldungenMit(std::u16string_view teil)
{
    int n = 0;
    for (const auto& record : messages().records())
        if (record.text.find(teil) != std::u16string::npos)
            ++n;
    return n;
}

// The performance rows of "Pompa A", for more heat pumps of other media.
std::u16string pumpe(std::u16string_view name, std::u16string_view werte)
{
    return dokument_testing::wpAbschnitt(name, werte,
                                         {u"4.000/2.500/-5/6.000/5.000/1.500/2.000/4.560/3.080/55/58/0/",
                                          u"5.000/3.000/0/7.500/6.600/1.500/2.200/6.060/4.488/55/60/0/"});
}

// The search answers the names it is told for the kind asked.
class FakeKandidaten : public IDimKandidaten
{
public:
    std::vector<CKVXString> SucheWaermepumpen(CDimPage& page) override
    {
        page.SetDimLeistung(8.0f);
        return namen;
    }
    DimPunkt BerechneDimPunkt(CDimPage&) override { return {}; }

    std::vector<CKVXString> namen{S(u"Pompa A")};
};

unsigned int zahl(const QString& text)
{
    return text.trimmed().toUInt();
}

class DimAbsorberTest : public dokument_testing::DokumentTest
{
protected:
    void SetUp() override
    {
        DokumentTest::SetUp();
        oeffne(dokument_testing::benutzerDaten(pumpe(u"Pompa Sole", u"MedienTyp=0\nVolStromSole=1.5\n") +
                                               pumpe(u"Pompa Powietrze", u"MedienTyp=1\nVolStromSole=2.5\n") +
                                               pumpe(u"Pompa Woda", u"MedienTyp=2\nVolStromSole=1.2\n") +
                                               pumpe(u"Pompa Direkt", u"MedienTyp=3\n") +
                                               pumpe(u"Pompa Dziwna", u"MedienTyp=7\n")),
               dim_testing::bibliothek() + u"[Laender]\nLand1=22#Polska#PL\nLand2=5#Dania#DK\n");
        dim_testing::ergaenzeOptionen(m_anwendung);
        m_vorlagen.emplace(ShippedTemplates());
        m_doc.emplace(m_fenster, m_umgebung);
        ASSERT_TRUE(m_doc->OnOpenDocument(u"Voll"));
        messages().reset();
    }
    void TearDown() override
    {
        m_sheet.reset();
        m_seite.reset();
        m_doc.reset();
        m_vorlagen.reset();
        DokumentTest::TearDown();
    }

    // Runs the wizard with the page as its last step; the script drives it
    // and the wizard is cancelled afterwards.
    void Wizard(const std::function<void(testing_support::UiDriver&)>& script)
    {
        m_fenster.wizardLauf = [&] {
            m_seite.emplace(&m_kandidaten);
            m_sheet.emplace();
            m_sheet->setWizardMode();
            m_sheet->SetDokument(&*m_doc);
            m_sheet->AddDatenPage(&*m_seite);
            m_seite->ZeigeKomponente(S(u"Voll"));
            // What the wizard's earlier pages handed over.
            m_sheet->GetWizardWerte().Vormerken(m_wizardWerte);
            EXPECT_TRUE(m_sheet->create());
            testing_support::UiDriver fahrer(m_seite->widget());
            script(fahrer);
            m_sheet.reset();
            m_seite.reset();
            return false;
        };
        m_doc->OnProjektDimensionieren();
    }

    // Chooses the kind and the heat pump of that name from the list.
    void Waehle(testing_support::UiDriver& fahrer, int art, const char16_t* name)
    {
        m_kandidaten.namen = {S(name)};
        fahrer.click(art);
        ASSERT_EQ(fahrer.entries(vorlage159::Liste), QStringList{QString::fromStdU16String(name)});
        fahrer.choose(vorlage159::Liste, 0);
    }

    void SetzeGrenzTiefe(long meter) { m_anwendung.optionen.AddLongOption(1293, S(u"GrenzBT"), meter, 1); }

    std::optional<testing_support::TestTemplates> m_vorlagen;
    std::optional<COrbentaDoc> m_doc;
    std::optional<CDimPage> m_seite;
    std::optional<COBTDatenSheet> m_sheet;
    FakeKandidaten m_kandidaten;
    std::vector<SWertAenderung> m_wizardWerte;
};

// The figures of both variants as the page shows them.
struct Absorber
{
    unsigned int flaecheM2 = 0, kollLaengeM = 0, bohrtiefeM = 0, sonden = 0;
};

Absorber zeigt(testing_support::UiDriver& fahrer)
{
    return {zahl(fahrer.text(vorlage159::GesamtFlaeche)), zahl(fahrer.text(vorlage159::GesamtLaenge)),
            zahl(fahrer.text(vorlage159::Bohrtiefe)), zahl(fahrer.text(vorlage159::SondenAnzahl))};
}

void erwarteGleich(const Absorber& ist, const Absorber& soll)
{
    EXPECT_EQ(ist.flaecheM2, soll.flaecheM2);
    EXPECT_EQ(ist.kollLaengeM, soll.kollLaengeM);
    EXPECT_EQ(ist.bohrtiefeM, soll.bohrtiefeM);
    EXPECT_EQ(ist.sonden, soll.sonden);
}

// A brine heat pump: both variants sized at once, the probes split below the
// depth limit, its type and brine flow shown.
TEST_F(DimAbsorberTest, ChoosingABrineHeatPumpSizesProbesAndCollector)
{
    Wizard([&](testing_support::UiDriver& fahrer) {
        Waehle(fahrer, vorlage159::WPTypSole, u"Pompa Sole");
        EXPECT_EQ(fahrer.text(vorlage159::WPName), "Pompa Sole");
        EXPECT_EQ(fahrer.text(vorlage159::WPTypText), "Solanka/woda");
        EXPECT_NEAR(fahrer.text(vorlage159::VolStrom).toDouble(), 1.5, 1e-6);
        const unsigned int tiefe = zahl(fahrer.text(vorlage159::Bohrtiefe));
        const unsigned int anzahl = zahl(fahrer.text(vorlage159::SondenAnzahl));
        EXPECT_GT(tiefe, 1u);
        EXPECT_LT(tiefe, 100u) << "the split stays below the depth limit";
        EXPECT_GE(anzahl, 1u);
        EXPECT_GT(zahl(fahrer.text(vorlage159::GesamtFlaeche)), 1u);
        EXPECT_GT(zahl(fahrer.text(vorlage159::GesamtLaenge)), 1u);
        EXPECT_EQ(fahrer.text(vorlage159::KollRohr), "32");
        EXPECT_EQ(fahrer.text(vorlage159::SondenRohr), "32");
        // The variant's controls are open once a heat pump is chosen.
        EXPECT_TRUE(fahrer.isEnabled(vorlage159::SondenAnzahl));
        EXPECT_TRUE(fahrer.isEnabled(vorlage159::KollRohr));
    });
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{});
    // The sizing left the first source's probe depth in memory, not on disk.
    EXPECT_EQ(m_files->readFromDisk(u"Quelle A_(1)", u"WQuelleLänge"), u"<missing>");
}

// The split takes the fewest probes below the limit; a number of probes
// chosen by hand divides the length without its allowance: one probe is the
// whole length plus 1 m, two probes half of it plus 1 m. Depths above the
// limit of 100 m are warned about, naming the limit.
TEST_F(DimAbsorberTest, TheNumberOfProbesChosenByHandSetsTheDepthPerProbe)
{
    Wizard([&](testing_support::UiDriver& fahrer) {
        Waehle(fahrer, vorlage159::WPTypSole, u"Pompa Sole");
        const unsigned int automatisch = zahl(fahrer.text(vorlage159::Bohrtiefe));
        const unsigned int anzahl = zahl(fahrer.text(vorlage159::SondenAnzahl));
        ASSERT_GT(anzahl, 1u) << "a field of this size needs more than one probe";
        EXPECT_EQ(meldungenMit(u"niż 100 m"), 0);
        messages().answer(platform::msg::AnswerOk, 2);
        fahrer.choose(vorlage159::SondenAnzahl, QString("1"));
        const unsigned int eine = zahl(fahrer.text(vorlage159::Bohrtiefe));
        EXPECT_EQ(fahrer.text(vorlage159::SondenAnzahl), "1");
        EXPECT_GT(eine, 100u);
        // One probe fewer in the automatic split would have gone below the limit.
        EXPECT_GE(automatisch, (eine - 1) / anzahl + 1);
        EXPECT_GE(100u, (eine - 1) / anzahl + 1);
        EXPECT_LE(100u, eine / (anzahl - 1) + 1);
        fahrer.choose(vorlage159::SondenAnzahl, QString("2"));
        const unsigned int zwei = zahl(fahrer.text(vorlage159::Bohrtiefe));
        EXPECT_EQ(fahrer.text(vorlage159::SondenAnzahl), "2");
        // L lies in [eine - 1, eine): L / 2 + 1, truncated.
        EXPECT_GE(zwei, (eine - 1) / 2 + 1);
        EXPECT_LE(zwei, eine / 2 + 1);
    });
    EXPECT_EQ(meldungenMit(u"niż 100 m"), 2);
    EXPECT_EQ(meldungenMit(u"Uwaga: głębokość odwiertu"), 2);
}

// A lower depth limit (option GrenzBT): the split takes more probes, each
// below it, and one probe by hand is warned about with that limit.
TEST_F(DimAbsorberTest, ALowerDepthLimitSplitsIntoMoreProbes)
{
    unsigned int beiHundert = 0;
    Wizard([&](testing_support::UiDriver& fahrer) {
        Waehle(fahrer, vorlage159::WPTypSole, u"Pompa Sole");
        beiHundert = zahl(fahrer.text(vorlage159::SondenAnzahl));
    });
    SetzeGrenzTiefe(20);
    Wizard([&](testing_support::UiDriver& fahrer) {
        Waehle(fahrer, vorlage159::WPTypSole, u"Pompa Sole");
        EXPECT_LT(zahl(fahrer.text(vorlage159::Bohrtiefe)), 20u);
        EXPECT_GT(zahl(fahrer.text(vorlage159::SondenAnzahl)), beiHundert);
        EXPECT_EQ(meldungenMit(u"Uwaga: głębokość odwiertu"), 0);
        messages().answer(platform::msg::AnswerOk);
        fahrer.choose(vorlage159::SondenAnzahl, QString("1"));
        EXPECT_GT(zahl(fahrer.text(vorlage159::Bohrtiefe)), 20u);
    });
    EXPECT_EQ(meldungenMit(u"niż 20 m"), 1);
}

// Another collector pipe recomputes only the collector's pipe length from its
// area, with the pipe's factor and the country of the house's place.
TEST_F(DimAbsorberTest, AnotherCollectorPipeRecomputesThePipeLength)
{
    Wizard([&](testing_support::UiDriver& fahrer) {
        Waehle(fahrer, vorlage159::WPTypSole, u"Pompa Sole");
        const QString tiefe = fahrer.text(vorlage159::Bohrtiefe);
        const unsigned int flaeche = zahl(fahrer.text(vorlage159::GesamtFlaeche));
        const unsigned int laenge32 = zahl(fahrer.text(vorlage159::GesamtLaenge));
        fahrer.choose(vorlage159::KollRohr, QString("20"));
        const CKVXString land = CKVXdatenProvider::get().getLandKuerzel(S(u"Teststadt"));
        EXPECT_EQ(zahl(fahrer.text(vorlage159::GesamtLaenge)),
                  BerechneKollektorLaenge(flaeche, 20.0f, false, land));
        EXPECT_NE(zahl(fahrer.text(vorlage159::GesamtLaenge)), laenge32) << "a thinner pipe lies closer";
        EXPECT_EQ(zahl(fahrer.text(vorlage159::GesamtFlaeche)), flaeche);
        EXPECT_EQ(fahrer.text(vorlage159::Bohrtiefe), tiefe);
    });
}

// Heat pumps without an absorber show their type and brine flow, nothing
// sized; an unknown medium type tells the user and shows 3240.
TEST_F(DimAbsorberTest, HeatPumpsWithoutAbsorberAndUnknownTypes)
{
    struct Fall
    {
        const char* name;
        int art;
        const char16_t* pumpe;
        const char* typText;
        const char* wpName;
        double volStrom;
        int meldungen;
        const char16_t* ersteMeldung;
    };
    const std::vector<Fall> faelle = {
        {"air/water", vorlage159::WPTypLuft, u"Pompa Powietrze", "Powietrze/woda", "Pompa Powietrze", 2.5, 0,
         u""},
        {"unknown type", vorlage159::WPTypSole, u"Pompa Dziwna", "", "Dobór nie jest możliwy!", 0.0, 2,
         u"Pompa ciepła 'Pompa Dziwna'\r\nnieznany typ!"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        messages().reset();
        messages().answer(platform::msg::AnswerOk, fall.meldungen);
        Wizard([&](testing_support::UiDriver& fahrer) {
            Waehle(fahrer, fall.art, fall.pumpe);
            EXPECT_EQ(fahrer.text(vorlage159::WPTypText), QString::fromUtf8(fall.typText));
            EXPECT_EQ(fahrer.text(vorlage159::WPName), QString::fromUtf8(fall.wpName));
            EXPECT_NEAR(fahrer.text(vorlage159::VolStrom).toDouble(), fall.volStrom, 1e-6);
            EXPECT_EQ(zahl(fahrer.text(vorlage159::Bohrtiefe)), 0u);
            EXPECT_EQ(zahl(fahrer.text(vorlage159::GesamtLaenge)), 0u);
            EXPECT_EQ(zahl(fahrer.text(vorlage159::GesamtFlaeche)), 0u);
        });
        ASSERT_EQ(messages().records().size(), static_cast<std::size_t>(fall.meldungen));
        if (fall.meldungen > 0) {
            EXPECT_EQ(messages().records()[0].text, fall.ersteMeldung);
            EXPECT_EQ(messages().records()[0].caption, u"Proces doboru");
            EXPECT_EQ(messages().records()[1].textId, 3240u);
        }
    }
}

// Choosing the probe variant warns (3427) when the probes reach below the
// deepest soil layer given; the collector variant never does.
TEST_F(DimAbsorberTest, ProbesBelowTheGivenSoilLayersAreWarnedAbout)
{
    struct Fall
    {
        const char* name;
        int qig;
        unsigned int schichtTiefe;
        int variante;
        bool warnung;
    };
    const std::vector<Fall> faelle = {
        {"layers above the probes", 1, 2, vorlage159::Sonde, true},
        {"layers below the probes", 1, 400, vorlage159::Sonde, false},
        {"collector over shallow layers", 1, 2, vorlage159::Kollektor, false},
        {"ground data not as layers", 0, 2, vorlage159::Sonde, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        CWQuelle2* quelle = m_doc->GetWQuelle(true);
        ASSERT_NE(quelle, nullptr);
        quelle->get(idQIG) = CKVXVariant(fall.qig);
        quelle->get(idBoden1) = CKVXVariant(S(u"Glina"));
        quelle->get(idQTiefe1) = CKVXVariant(fall.schichtTiefe);
        messages().reset();
        messages().answer(platform::msg::AnswerOk, fall.warnung ? 1 : 0);
        Wizard([&](testing_support::UiDriver& fahrer) {
            Waehle(fahrer, vorlage159::WPTypSole, u"Pompa Sole");
            fahrer.click(fall.variante);
        });
        EXPECT_EQ(hatMeldung(3427), fall.warnung);
        EXPECT_EQ(messages().records().size(), fall.warnung ? 1u : 0u);
    }
}

// Choosing the probe type again sizes both variants on the house as the
// wizard's house page left it (a heat load of 20 kW typed, 10 kW stored),
// like the selection did, and the store hands those figures over. The
// reference is the same house with 20 kW stored.
TEST_F(DimAbsorberTest, TheProbeTypeSizesOnTheWizardsHouse)
{
    const CKVXString haus = m_doc->GetHaus().GetName();
    CKVXwert& bedarf = m_doc->GetHaus().get(idNormwaermeBedarf);
    ASSERT_NEAR(AlsZahl(bedarf), 10.0, 1e-6);
    // Entry 1 is the single U-pipe, entry 0 the general type.
    Absorber soll[2];
    bedarf = CKVXVariant(20.0f);
    Wizard([&](testing_support::UiDriver& fahrer) {
        Waehle(fahrer, vorlage159::WPTypSole, u"Pompa Sole");
        soll[0] = zeigt(fahrer);
        fahrer.choose(vorlage159::SondenTyp, 1);
        soll[1] = zeigt(fahrer);
    });
    bedarf = CKVXVariant(10.0f);
    Absorber stored;
    Wizard([&](testing_support::UiDriver& fahrer) {
        Waehle(fahrer, vorlage159::WPTypSole, u"Pompa Sole");
        stored = zeigt(fahrer);
    });
    // The sizing follows the heat load: the stored house's field is smaller.
    EXPECT_EQ(soll[0].flaecheM2, 586u);
    EXPECT_EQ(stored.flaecheM2, 323u);

    m_wizardWerte = {{haus, idNormwaermeBedarf, CKVXwert(20.0f)}};
    Wizard([&](testing_support::UiDriver& fahrer) {
        Waehle(fahrer, vorlage159::WPTypSole, u"Pompa Sole");
        erwarteGleich(zeigt(fahrer), soll[0]);
        for (const int eintrag : {1, 0}) {
            SCOPED_TRACE(eintrag);
            fahrer.choose(vorlage159::SondenTyp, eintrag);
            erwarteGleich(zeigt(fahrer), soll[eintrag]);
        }
        fahrer.click(vorlage159::Kollektor);
        m_seite->OnOK();
        ASSERT_TRUE(m_seite->HatErgebnis());
        EXPECT_EQ(m_seite->GetErgebnis().flaecheM2, static_cast<float>(soll[0].flaecheM2));
        EXPECT_EQ(m_seite->GetErgebnis().rohrLaengeM, static_cast<float>(soll[0].kollLaengeM));
        EXPECT_NEAR(AlsZahl(m_doc->GetHaus().get(idNormwaermeBedarf)), 10.0, 1e-6) << "left as stored";
    });
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{});
}

// A number of probes chosen by hand is checked against the soil layers as
// the wizard's heat-source page left them: layers typed above the probes are
// warned about (3427), layers typed away are not, whatever is stored.
TEST_F(DimAbsorberTest, TheNumberOfProbesIsCheckedAgainstTheWizardsLayers)
{
    struct Fall
    {
        const char* name;
        int qigGespeichert;
        int qigGetippt;
        bool warnung;
    };
    const Fall faelle[] = {
        {"layers typed, none stored", 0, 1, true},
        {"layers stored, typed away", 1, 0, false},
    };
    const CKVXString quelle = m_doc->GetWQuelle(true)->GetName();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        CWQuelle2& q = *m_doc->GetWQuelle(true);
        q.get(idQIG) = CKVXVariant(f.qigGespeichert);
        q.get(idBoden1) = CKVXVariant(S(u"Glina"));
        q.get(idQTiefe1) = CKVXVariant(2u);
        m_wizardWerte = {{quelle, idQIG, CKVXwert(f.qigGetippt)}};
        messages().reset();
        messages().answer(platform::msg::AnswerOk, f.warnung ? 2 : 0);
        std::size_t vorher = 0;
        Wizard([&](testing_support::UiDriver& fahrer) {
            Waehle(fahrer, vorlage159::WPTypSole, u"Pompa Sole");
            fahrer.click(vorlage159::Sonde);
            vorher = messages().records().size();
            fahrer.choose(vorlage159::SondenAnzahl, QString("20"));
            EXPECT_EQ(fahrer.text(vorlage159::SondenAnzahl), "20");
        });
        EXPECT_EQ(vorher, f.warnung ? 1u : 0u) << "the variant's choice";
        EXPECT_EQ(meldungsIds(),
                  f.warnung ? (std::vector<unsigned int>{3427, 3427}) : std::vector<unsigned int>{});
    }
}

// The collector's pipe length of another pipe takes the country of the
// climate place as the wizard's house page left it (a Danish place typed:
// the Danish pipe factor).
TEST_F(DimAbsorberTest, AnotherCollectorPipeTakesTheWizardsPlace)
{
    const CKVXString haus = m_doc->GetHaus().GetName();
    Wizard([&](testing_support::UiDriver& fahrer) {
        Waehle(fahrer, vorlage159::WPTypSole, u"Pompa Sole");
        const unsigned int flaeche = zahl(fahrer.text(vorlage159::GesamtFlaeche));
        // The place typed once the selection is made.
        m_sheet->GetWizardWerte().Vormerken({{haus, idKlimaort, CKVXwert(S(u"Kopenhaga (DK)"))}});
        fahrer.choose(vorlage159::KollRohr, QString("20"));
        const unsigned int dk = BerechneKollektorLaenge(flaeche, 20.0f, false, S(u"DK"));
        EXPECT_NE(dk, BerechneKollektorLaenge(flaeche, 20.0f, false, S(u"PL"))) << "the factor differs";
        EXPECT_EQ(zahl(fahrer.text(vorlage159::GesamtLaenge)), dk);
        EXPECT_EQ(m_doc->GetHaus().get(idKlimaort).GetStringVal().m_str, u"Teststadt") << "left as stored";
    });
}

} // namespace

} // namespace DimAbsorber_test
