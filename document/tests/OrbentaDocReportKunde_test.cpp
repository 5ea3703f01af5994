// SPDX-License-Identifier: GPL-3.0-or-later
// The document's report answers as the customer reads them: the names the
// user gave instead of the records' internal names, words instead of the
// codes of the project's choices, and the project's own name.
#include "core/GlobaleTexte.h"
#include "document/DokumentReport.h"
#include "document/IReportUmgebung.h"
#include "document/OrbentaDoc.h"
#include "document/tests/projektweg_testing.h"
#include "model/KomponentenHilfen.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "shared/values/KVXDatenIDs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace OrbentaDocReportKunde_test {

namespace {

using namespace projektweg_testing;
using testing_support::messages;

// The report plug-in's side as far as these answers need it: its own
// settings by id.
class FakeReport : public IReportUmgebung
{
public:
    // The plug-in always reports itself available, so report answers are computed.
    bool ReportVerfuegbar() override { return true; }
    void SetzeReportEinstellung(unsigned int, const CKVXVariant&) override {}
    CKVXString GetReportDaten(unsigned int id) override
    {
        // Id 156 answers a project name; every other id answers a template file name.
        return id == 156 ? CKVXString(u"Dom Kraków") : CKVXString(u"vorlage.htm");
    }
    void InitReport(unsigned long, unsigned long, unsigned long, unsigned long, unsigned long) override {}
    void DoReport() override {}
    void BeantworteReportWert(unsigned int, const CKVXVariant&) override {}
    void SaveReport() override {}
    void ShowReport(const CKVXString&, unsigned long) override {}
    void ZeigeWarteDlg() override {}
    void BeendeWarteDlg() override {}
    bool IstWarteDlgSichtbar() override { return false; }
    bool WarteDlgAbgebrochen() override { return false; }
    CKVXVariant GetSystemWert(unsigned int) override { return CKVXVariant(); }
    // The same name as id 156, so any name the report takes from the plug-in reads "Dom Kraków".
    CKVXString GetAktuellerProjektName() override { return CKVXString(u"Dom Kraków"); }
    CKVXString GetBenutzerDatum(unsigned int) override { return CKVXString(); }
    unsigned int GetWaehrungTextId(unsigned int) override { return 6200; }
    bool SchreibeBild(COrbentaDoc&, unsigned int, const CKVXString&, const CReportBildDaten&, CKVXString&,
                      temporary_files::ReplacementGroup&) override
    {
        // No image is ever written.
        return false;
    }
};

// The program's text for an id; the report's word answers are compared against it.
std::u16string Text(unsigned int id)
{
    return CKVXString(id, nullptr).m_str;
}

class ReportKunde : public ProjektwegTest
{
protected:
    void SetUp() override
    {
        ProjektwegTest::SetUp();
        // The report plug-in is set before opening, so the document opens with it.
        m_umgebung.report = &m_report;
        doc = oeffne(soleProjekt(), u"Sole W");
        ASSERT_TRUE(doc);
        messages().reset();
        // From here on, any message gets its default answer, and opening's messages are not
        // counted.
        messages().answerAllWithDefault();
    }

    // Asks the document's report for one value; every answer checked here must be a string,
    // compared in UTF-8 so that failures read plainly.
    std::string Antwort(unsigned int id)
    {
        const CKVXVariant wert = doc->GetReport().GetReportWert(id);
        EXPECT_TRUE(wert.IsString()) << id;
        return platform::toUtf8(wert.GetStringVal().m_str);
    }

    FakeReport m_report;
    std::unique_ptr<COrbentaDoc> doc;
};

TEST_F(ReportKunde, TheProjectsOwnComponentsAreNamedWithoutTheirInternalSuffix)
{
    struct Fall
    {
        const char* name;
        unsigned int id;
        std::u16string gespeichert;
        std::string gezeigt;
    };
    // "_HausX" or "_WQX" is cut only at a name's end, even with a trailing digit as in
    // "Kopia_HausX2". A name that is only the suffix, or holds it inside, stays whole.
    const Fall faelle[] = {
        {"house", idHaus, u"Dom Kraków_HausX", "Dom Kraków"},
        {"heat source", idWQuelle, u"Dom Kraków_WQX", "Dom Kraków"},
        {"a copy's house whose name was taken", idHaus, u"Kopia_HausX2", "Kopia"},
        {"a house of the user's own", idHaus, u"Mój dom", "Mój dom"},
        {"a suffix alone is a name of its own", idHaus, u"_HausX", "_HausX"},
        {"the suffix inside a name stays", idWQuelle, u"Sonda_WQX pionowa", "Sonda_WQX pionowa"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Each row overwrites the same project field, so every row sees only its own name.
        doc->GetProjekt().set(static_cast<TOrbentaDatenID>(fall.id),
                              CKVXVariant(CKVXString(fall.gespeichert)), 0);
        EXPECT_EQ(Antwort(fall.id), fall.gezeigt);
    }
    // Without the plug-ins the solar and photovoltaic plants stay not
    // applicable, whatever their names.
    for (const auto& [id, name] :
         {std::pair{idSolar, u"Dom Kraków_Solar"}, std::pair{idPhoto, u"Dom Kraków_PVA"}}) {
        SCOPED_TRACE(id);
        doc->GetProjekt().set(id, CKVXVariant(CKVXString(name)), 0);
        // Whatever the name, the answer is the not-applicable text.
        EXPECT_EQ(Antwort(id), platform::toUtf8(GetNichtZutreffendText().m_str));
    }
}

TEST_F(ReportKunde, TheProjectsChoicesAnswerTheirWords)
{
    struct Fall
    {
        const char* name;
        TOrbentaDatenID id;
        int wert;
        unsigned int text;
    };
    // Both choices map 0 and 1 to the same pair of texts, 3676 and 3677.
    const Fall faelle[] = {
        {"heat pump set up outside the heated space", idGerAufstellung, 0, 3676},
        {"heat pump set up inside the heated space", idGerAufstellung, 1, 3677},
        {"heat distributed outside the heated space", idWaeVerteilung, 0, 3676},
        {"heat distributed inside the heated space", idWaeVerteilung, 1, 3677},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        doc->GetProjekt().set(fall.id, CKVXVariant(fall.wert), 0);
        EXPECT_EQ(Antwort(fall.id), platform::toUtf8(Text(fall.text)));
        // A text that failed to load would be empty on both sides and pass the comparison, so it
        // must not be empty.
        EXPECT_FALSE(Text(fall.text).empty());
    }
}

TEST_F(ReportKunde, HotWaterPreparationIsNamedInWords)
{
    // The brine project makes its hot water with the heat pump.
    ASSERT_EQ(IntWert(doc->GetHaus().get(idWWmitWP)), 1);
    EXPECT_EQ(Antwort(idWawaBereitung), platform::toUtf8(Text(3680)));
    // Otherwise the project's choice of an electric water heater.
    doc->GetHaus().set(idWWmitWP, CKVXVariant(2), 0);
    // Choice 0 answers text 3678 and choice 1 answers text 3679.
    for (const auto& [wert, text] : {std::pair{0, 3678u}, std::pair{1, 3679u}}) {
        SCOPED_TRACE(wert);
        doc->GetProjekt().set(idWawaBereitung, CKVXVariant(wert), 0);
        EXPECT_EQ(Antwort(idWawaBereitung), platform::toUtf8(Text(text)));
    }
}

TEST_F(ReportKunde, TheReportsNameIsTheProjectsName)
{
    // The opened project is "Sole W", yet the answer is the plug-in's "Dom Kraków", which id 156
    // and the current project name both return.
    EXPECT_EQ(Antwort(156), "Dom Kraków");
}

} // namespace

} // namespace OrbentaDocReportKunde_test
