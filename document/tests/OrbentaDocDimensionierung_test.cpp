// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/DokumentDimensionierung.h"
#include "document/OrbentaDoc.h"
#include "document/testing/dokument_testing.h"
#include "model/KomponentenHilfen.h"
#include "platform/os/message_service.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace OrbentaDocDimensionierung_test {

namespace {

using namespace dokument_testing;
using Seiten = std::vector<EDatenSeite>;

std::string U8(const std::u16string& text)
{
    return platform::toUtf8(text);
}

// An air/water and a water/water heat pump beside the fixture's brine one,
// and a project without a tariff; a project of the library.
const std::u16string kWeitere =
    wpAbschnitt(u"Pompa L", u"MedienTyp=1\n",
                {u"3.000/2.000/-7/6.000/5.000/2.000/2.500/4.000/2.500/55/58/0/"}) +
    wpAbschnitt(u"Pompa W", u"MedienTyp=2\n",
                {u"5.000/4.000/10/9.000/8.000/1.800/2.000/7.200/6.000/55/58/0/"}) +
    u"[Tarif B]\n"
    u"Von1=6\n"
    u"Bis1=20\n"
    u"[Ohne Tarif]\n"
    u"Haus=Dom A\n"
    u"WPumpe=Pompa A\n"
    u"WQuelle=Quelle A\n"
    u"HeizsystemJN=111000\n"
    u"Wirtschaft=0#0#\n"
    u"BKostenDaten=25.0#100#\n";

class Dimensionierung : public DokumentTest
{
protected:
    void oeffneProjekt(const char16_t* projekt)
    {
        m_anwendung.pumpen = {u"Pompa A", u"Pompa L", u"Pompa W"};
        oeffne(benutzerDaten(kWeitere), kBibliothek + u"[Bibprojekt (bib)]\n"
                                                      u"Haus=Dom A\n"
                                                      u"WPumpe=Pompa A\n"
                                                      u"WQuelle=Quelle A\n"
                                                      u"Tarif=Tarif A\n"
                                                      u"HeizsystemJN=111000\n"
                                                      u"Wirtschaft=0#0#\n"
                                                      u"BKostenDaten=25.0#100#\n");
        m_anwendung.tarife = {u"Tarif A", u"Tarif B"};
        m_doc = std::make_unique<COrbentaDoc>(m_fenster, m_umgebung);
        ASSERT_TRUE(m_doc->OnOpenDocument(projekt));
        m_fenster.angelegt.clear();
        m_fenster.inits.clear();
        m_fenster.pageHints.clear();
        m_fenster.viewHints.clear();
        m_fenster.gezeigt.clear();
        messages().reset();
    }
    void TearDown() override
    {
        m_doc.reset();
        DokumentTest::TearDown();
    }

    std::u16string vonPlatte(std::u16string_view sektion, std::u16string_view key) const
    {
        return m_files->readFromDisk(sektion, key);
    }
    double wwSollTemp() { return AlsZahl(m_doc->GetHaus().get(idWWSollTemp)); }
    // The user database's bytes as on disk.
    std::string dateiBytes() const
    {
        std::ifstream datei(U8(m_files->userDatabasePath().m_str), std::ios::binary);
        return {std::istreambuf_iterator<char>(datei), std::istreambuf_iterator<char>()};
    }
    // The result of a brine heat pump on a vertical probe field.
    static SDimErgebnis sondenErgebnis(const char16_t* pumpe, int art)
    {
        SDimErgebnis e;
        e.heizbedarfKW = 8.0f;
        e.wpName = CKVXString(pumpe);
        e.anzahl = 1;
        e.art = art;
        e.sondenTiefeM = 90;
        e.sondenAnzahl = 2;
        e.rohrDurchmesserMM = 32.0f;
        e.betrWeise = 0;
        e.dimPunktTempC = -7;
        e.tvtC = -4;
        e.sondenart = 0;
        return e;
    }
    // Input of a wizard page: in the record's values, not yet stored.
    void eingabe(CKVXwert& wert, const CKVXVariant& neu) { wert = neu; }

    std::unique_ptr<COrbentaDoc> m_doc;
};

// A project the wizard cannot design gets its message and no wizard; the
// document keeps its pages and is not left dimensioning.
TEST_F(Dimensionierung, AProjectTheWizardCannotDesignIsRefused)
{
    struct Zeile
    {
        const char* name;
        const char16_t* projekt;
        bool ungespeicherteSeite;
        unsigned int meldung;
    };
    const Zeile zeilen[] = {
        {"library project", u"Bibprojekt (bib)", false, 4295},
        {"no tariff", u"Ohne Tarif", false, 3266},
        {"two partial sources", u"Zwei Quellen", false, 3265},
        {"a data page with unsaved input", u"Voll", true, 3267},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.name);
        m_doc.reset();
        m_fenster = FakeFenster();
        oeffneProjekt(z.projekt);
        m_fenster.sheetSichtbar = true;
        m_fenster.pageGeaendert = z.ungespeicherteSeite;
        m_fenster.wizardLauf = [] {
            ADD_FAILURE() << "the wizard ran";
            return false;
        };
        messages().answer(1);
        m_doc->OnProjektDimensionieren();

        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_EQ(messages().records()[0].textId, z.meldung);
        EXPECT_EQ(messages().records()[0].style & 0xF0u, 0x40u) << "information";
        EXPECT_EQ(m_fenster.wizardLaeufe, 0);
        EXPECT_TRUE(m_fenster.entfernt.empty());
        EXPECT_TRUE(m_fenster.sheetSichtbar) << "the sheet stays visible";
        EXPECT_FALSE(m_doc->IstDimensionierungAktiv());
    }
}

// The wizard shows the house, hot-water, tariff, first-source and
// dimensioning pages in the document's slots, with the document
// dimensioning; finishing stores what was entered, sends hints 20 and 22,
// and afterwards the document rebuilds its pages, shows text 3649 and opens
// the project page.
TEST_F(Dimensionierung, FinishingStoresTheProjectAndOpensTheProjectPage)
{
    oeffneProjekt(u"Voll");
    bool aktiv = false;
    m_fenster.wizardLauf = [&] {
        aktiv = m_doc->IstDimensionierungAktiv();
        eingabe(m_doc->GetHaus().get(idWWSollTemp), CKVXVariant(55u));
        m_fenster.pageHints.clear();
        m_fenster.viewHints.clear();
        CDokumentDimensionierung(*m_doc).DimensionierungAbschliessen();
        EXPECT_EQ(m_fenster.viewHints, (std::vector<unsigned int>{20, 22}));
        EXPECT_EQ(m_fenster.pageHints, (std::vector<unsigned int>{20, 22}));
        m_fenster.pageHints.clear();
        return true;
    };
    messages().answer(1);
    m_doc->OnProjektDimensionieren();

    EXPECT_TRUE(aktiv);
    EXPECT_FALSE(m_doc->IstDimensionierungAktiv());
    EXPECT_EQ(U8(m_fenster.wizardTitel), "Voll");
    EXPECT_EQ(m_fenster.wizardSeiten, (Seiten{EDatenSeite::Haus, EDatenSeite::WW, EDatenSeite::Tarif,
                                              EDatenSeite::WQ1, EDatenSeite::Dim}));
    EXPECT_EQ(m_fenster.letzteInit(EDatenSeite::Tarif), (std::vector<std::u16string>{u"Tarif A", u"Voll"}));
    EXPECT_EQ(m_fenster.letzteInit(EDatenSeite::Dim), (std::vector<std::u16string>{u"Voll"}));
    EXPECT_EQ(m_fenster.wizardGeloescht, 1);
    // The wizard's pages are gone, the document's own are back.
    for (const EDatenSeite seite : {EDatenSeite::Tarif, EDatenSeite::Dim})
        EXPECT_FALSE(m_doc->HatDatenSeite(seite));
    for (const EDatenSeite seite : {EDatenSeite::Projekt, EDatenSeite::Haus, EDatenSeite::WQ1})
        EXPECT_TRUE(m_doc->HatDatenSeite(seite));
    EXPECT_EQ(m_fenster.pageHints, (std::vector<unsigned int>{70}));
    EXPECT_EQ(m_fenster.ersteSeiteAktiviert, 1);
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].textId, 3649u);
    EXPECT_EQ(m_fenster.gezeigt, std::vector<int>{static_cast<int>(EDatenSeite::Projekt)});
    EXPECT_EQ(m_fenster.nachVorn, 0);
    EXPECT_EQ(U8(vonPlatte(u"Dom A", u"WWSollTemp")), "55");
}

// Cancelling brings the components back to their stored state, gives no
// message and brings the main window to the top.
TEST_F(Dimensionierung, CancellingDiscardsTheChanges)
{
    oeffneProjekt(u"Voll");
    m_fenster.wizardLauf = [&] {
        eingabe(m_doc->GetHaus().get(idWWSollTemp), CKVXVariant(60u));
        EXPECT_EQ(wwSollTemp(), 60.0);
        CDokumentDimensionierung(*m_doc).DimensionierungAbbrechen();
        return false;
    };
    m_doc->OnProjektDimensionieren();

    EXPECT_EQ(wwSollTemp(), 48.0);
    EXPECT_EQ(U8(vonPlatte(u"Dom A", u"WWSollTemp")), "48");
    EXPECT_TRUE(messages().records().empty());
    EXPECT_EQ(m_fenster.nachVorn, 1);
    EXPECT_TRUE(m_fenster.gezeigt.empty());
    EXPECT_FALSE(m_doc->IstDimensionierungAktiv());
    EXPECT_TRUE(m_doc->HatDatenSeite(EDatenSeite::Projekt));
}

// Cancelling leaves the data file byte for byte as it was, although the
// wizard's records held edits in memory.
TEST_F(Dimensionierung, CancellingLeavesTheDataFileAsItWas)
{
    oeffneProjekt(u"Voll");
    const std::string vorher = dateiBytes();
    ASSERT_FALSE(vorher.empty());
    m_fenster.wizardLauf = [&] {
        eingabe(m_doc->GetHaus().get(idWWSollTemp), CKVXVariant(60u));
        eingabe(m_doc->GetProjekt().get(idTempDiffVerdampf2), CKVXVariant(7.5f));
        CDokumentDimensionierung(*m_doc).DimensionierungAbbrechen();
        return false;
    };
    m_doc->OnProjektDimensionieren();

    EXPECT_EQ(wwSollTemp(), 48.0);
    EXPECT_TRUE(dateiBytes() == vorher) << "the data file was rewritten";
}

// The page's result is taken over with the pages' collected values in one
// step: the tariff the wizard's tariff page chose is the project's tariff
// when the store runs, and everything is on disk afterwards.
TEST_F(Dimensionierung, AWholeHandOverFinishesWithTheWizardsTariff)
{
    oeffneProjekt(u"Voll");
    bool uebernommen = false;
    m_fenster.wizardLauf = [&] {
        uebernommen =
            CDokumentDimensionierung(*m_doc).DimensionierungUebernehmen(sondenErgebnis(u"Pompa A", 0), [&] {
                m_doc->GetProjekt().set(idTarif, CKVXVariant(S(u"Tarif B")), 0);
                m_doc->GetHaus().set(idWWSollTemp, CKVXVariant(52u), 0);
                return true;
            });
        return uebernommen;
    };
    messages().answer(1);
    m_doc->OnProjektDimensionieren();

    EXPECT_TRUE(uebernommen);
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].textId, 3649u);
    EXPECT_EQ(U8(m_doc->GetTarif().GetName().m_str), "Tarif B");
    EXPECT_EQ(U8(vonPlatte(u"Voll", u"Tarif")), "Tarif B");
    EXPECT_EQ(U8(vonPlatte(u"Dom A", u"WWSollTemp")), "52");
    EXPECT_EQ(U8(vonPlatte(u"Quelle A_(1)", u"DimPunktTemp")), "-7");
}

// The selection's hybrid mode and switch-over temperature reach the project
// only with the hand-over; a result without a hybrid mode (-1) leaves the
// project's as it was.
TEST_F(Dimensionierung, TheHybridModeGoesOverWithTheResult)
{
    struct Fall
    {
        const char* name;
        int hybrid;
        const char* hya;
    };
    const Fall faelle[] = {{"hybrid with two-zone station", 2, "2"},
                           {"left as it was: the default", -1, "0"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        oeffneProjekt(u"Voll");
        bool uebernommen = false;
        m_fenster.wizardLauf = [&] {
            SDimErgebnis e = sondenErgebnis(u"Pompa A", 0);
            e.hybrid = f.hybrid;
            uebernommen = CDokumentDimensionierung(*m_doc).DimensionierungUebernehmen(e, [] { return true; });
            return uebernommen;
        };
        messages().reset();
        messages().answer(1);
        m_doc->OnProjektDimensionieren();
        EXPECT_TRUE(uebernommen);
        EXPECT_EQ(U8(vonPlatte(u"Voll", u"HYA")), f.hya);
        EXPECT_EQ(U8(vonPlatte(u"Voll", u"TVT")), "-4");
    }
}

// A hand-over that fails anywhere (the collected values refused, a heat pump
// that is not there, a heat pump whose performance data fail after it was
// already switched, a source kind the heat pump cannot take) leaves the
// wizard open with the error shown: memory, store and file are as before.
TEST_F(Dimensionierung, AFailedHandOverStoresNothingAndKeepsTheWizardOpen)
{
    struct Zeile
    {
        const char* name;
        bool sammlungGut;
        const char16_t* pumpe;
        int art;
        std::vector<unsigned int> meldungen;
    };
    const Zeile zeilen[] = {
        {"collection refused", false, u"Pompa A", 0, {3110}},
        {"unknown heat pump", true, u"Pompa X", 0, {3130, 3110}},
        {"too few performance data after the switch", true, u"Pompa L", 2, {3131, 3110}},
        {"brine heat pump on kind 6", true, u"Pompa A", 6, {3230, 3110}},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.name);
        m_doc.reset();
        m_fenster = FakeFenster();
        oeffneProjekt(u"Voll");
        const std::string vorher = dateiBytes();
        bool uebernommen = true;
        m_fenster.wizardLauf = [&] {
            uebernommen = CDokumentDimensionierung(*m_doc).DimensionierungUebernehmen(
                sondenErgebnis(z.pumpe, z.art), [&] {
                    m_doc->GetProjekt().set(idTarif, CKVXVariant(S(u"Tarif B")), 0);
                    m_doc->GetHaus().set(idWWSollTemp, CKVXVariant(52u), 0);
                    return z.sammlungGut;
                });
            EXPECT_TRUE(dateiBytes() == vorher) << "written by the failed hand-over";
            EXPECT_EQ(wwSollTemp(), 48.0);
            EXPECT_EQ(U8(m_doc->GetTarif().GetName().m_str), "Tarif A");
            EXPECT_EQ(U8(m_doc->GetWPumpe().GetName().m_str), "Pompa A");
            EXPECT_EQ(m_doc->GetWQuelle(true)->get(idQuellMediumIdx).GetIntVal(), 0);
            EXPECT_TRUE(m_doc->IstDimensionierungAktiv()) << "the wizard goes on";
            CDokumentDimensionierung(*m_doc).DimensionierungAbbrechen();
            return false;
        };
        messages().answer(1, static_cast<int>(z.meldungen.size()));
        m_doc->OnProjektDimensionieren();

        EXPECT_FALSE(uebernommen);
        std::vector<unsigned int> gezeigt;
        for (const auto& record : messages().records())
            gezeigt.push_back(record.textId);
        EXPECT_EQ(gezeigt, z.meldungen);
        EXPECT_TRUE(dateiBytes() == vorher);
        // The store in memory went back too: a later write of the project
        // writes the old values.
        m_doc->GetProjekt().SaveDaten();
        EXPECT_EQ(U8(vonPlatte(u"Voll", u"Tarif")), "Tarif A");
        EXPECT_EQ(U8(vonPlatte(u"Voll", u"WPumpe")), "Pompa A");
        EXPECT_EQ(U8(vonPlatte(u"Dom A", u"WWSollTemp")), "48");
        m_doc->GetHaus().SaveDaten();
        EXPECT_EQ(U8(vonPlatte(u"Dom A", u"WWSollTemp")), "48");
    }
}

// A finished wizard leaves the first source with a kind the evaluation
// takes, as the selection hands it on for the chosen heat pump: never kind 6.
// A ground heat pump on a source without an absorber variant is refused
// with the selection's message (3230) and nothing is stored.
TEST_F(Dimensionierung, AFinishedWizardLeavesAnEvaluableSourceKind)
{
    struct Zeile
    {
        const char* name;
        const char16_t* pumpe;
        int artImWizard;
        bool fertig;
        const char* gespeicherteArt;
    };
    const Zeile zeilen[] = {
        {"brine, vertical probe", u"Pompa A", 0, true, "0"},
        {"brine, flat collector", u"Pompa A", 1, true, "1"},
        {"air on kind 6", u"Pompa L", 6, true, "2"},
        {"water on kind 6", u"Pompa W", 6, true, "3"},
        {"brine on kind 6", u"Pompa A", 6, false, "0"},
    };
    for (const Zeile& z : zeilen) {
        SCOPED_TRACE(z.name);
        m_doc.reset();
        m_fenster = FakeFenster();
        oeffneProjekt(u"Voll");
        m_fenster.wizardLauf = [&] {
            EXPECT_TRUE(m_doc->SetProjektDaten(idWPumpe, CKVXString(z.pumpe), false));
            eingabe(m_doc->GetWQuelle(true)->get(idQuellMediumIdx), CKVXVariant(z.artImWizard));
            eingabe(m_doc->GetHaus().get(idWWSollTemp), CKVXVariant(52u));
            try {
                CDokumentDimensionierung(*m_doc).DimensionierungAbschliessen();
                return true;
            } catch (const platform::UserException&) {
                CDokumentDimensionierung(*m_doc).DimensionierungAbbrechen();
                return false;
            }
        };
        messages().answer(1);
        m_doc->OnProjektDimensionieren();

        ASSERT_EQ(messages().records().size(), 1u);
        EXPECT_EQ(messages().records()[0].textId, z.fertig ? 3649u : 3230u);
        EXPECT_EQ(U8(vonPlatte(u"Quelle A_(1)", u"QuellMediumIdx")), z.gespeicherteArt);
        EXPECT_EQ(U8(vonPlatte(u"Dom A", u"WWSollTemp")), z.fertig ? "52" : "48");
        const int art = m_doc->GetWQuelle(true)->get(idQuellMediumIdx).GetIntVal();
        EXPECT_GE(art, 0);
        EXPECT_LE(art, 3);
    }
}

// With the plug-ins there, the project's plants are stored on finishing;
// cancelling leaves them alone (the plug-ins' reset would write them).
TEST_F(Dimensionierung, ThePlantsOfThePlugInsFollowTheWizard)
{
    m_plugins.solar = true;
    m_plugins.pv = true;
    // "Voll" has no plants of its own: the user agrees to their creation.
    messages().answer(platform::msg::AnswerYes, 2);
    oeffneProjekt(u"Voll");
    m_fenster.wizardLauf = [&] {
        CDokumentDimensionierung(*m_doc).DimensionierungAbschliessen();
        return true;
    };
    messages().answer(1);
    m_doc->OnProjektDimensionieren();
    m_fenster.wizardLauf = [&] {
        CDokumentDimensionierung(*m_doc).DimensionierungAbbrechen();
        return false;
    };
    m_doc->OnProjektDimensionieren();
    EXPECT_EQ(m_umgebung.anlagenAufrufe,
              (std::vector<std::u16string>{u"SolarSave Voll_Solar", u"PvSave Voll_PVA"}));
}

// A wizard whose sheet cannot be created shows that the design process was
// aborted and ended with errors; the document is not left dimensioning and
// has its pages back.
TEST_F(Dimensionierung, AWizardWithoutItsSheetEndsWithErrors)
{
    oeffneProjekt(u"Voll");
    m_fenster.wizardErzeugbar = false;
    messages().answer(1, 3);
    m_doc->OnProjektDimensionieren();
    ASSERT_EQ(messages().records().size(), 3u);
    EXPECT_EQ(messages().records()[0].textId, 3268u);
    EXPECT_EQ(messages().records()[1].textId, 0u);
    EXPECT_EQ(messages().records()[2].textId, 3269u);
    EXPECT_EQ(m_fenster.wizardLaeufe, 0);
    EXPECT_FALSE(m_doc->IstDimensionierungAktiv());
    for (const EDatenSeite seite :
         {EDatenSeite::Projekt, EDatenSeite::Haus, EDatenSeite::WW, EDatenSeite::WQ1}) {
        SCOPED_TRACE(static_cast<int>(seite));
        EXPECT_TRUE(m_doc->HatDatenSeite(seite)) << "the document's pages are back";
    }
}

} // namespace

} // namespace OrbentaDocDimensionierung_test
