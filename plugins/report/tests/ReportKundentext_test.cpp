// SPDX-License-Identifier: GPL-3.0-or-later
// What the customer reads of a report: a library record's name without the
// joint that the library puts before its marker, and a template's optional
// sections kept or dropped as the project's switches say.
#include "plugins/report/Report.h"

#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "plugins/report/tests/report_fenster.h"
#include "shared/values/testing/shipped_texts.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace ReportKundentext_test {

using namespace report_fenster;
using testing_support::messages;
namespace fs = std::filesystem;

namespace {

// Each row runs a name through MarkiereBibWert and compares the result as UTF-8, so a failure
// prints readable text. The rows show four rules. "_(bib)" and "_(BIB)" are both replaced by the
// expected suffix, so case is ignored in the marker. Only the underscore right before the marker
// is dropped, and an underscore earlier in the name stays. A trailing underscore with no marker
// after it leaves the name unchanged.
TEST(ReportKundentext, ALibraryRecordsNameLosesTheJointBeforeItsMarker)
{
    const testing_support::ShippedTexts texts;
    struct Row
    {
        const char* name;
        std::u16string text;
        std::u16string markiert;
    };
    const Row rows[] = {
        {"antifreeze of the library", u"Glikol etylenowy_(bib)", u"Glikol etylenowy (z bazy danych)"},
        {"marker in capitals", u"WP Sole 8_(BIB)", u"WP Sole 8 (z bazy danych)"},
        {"an underscore inside the name stays", u"Sonda_A_(bib)", u"Sonda_A (z bazy danych)"},
        {"a name of the user's own keeps its underscore", u"Moja_sonda_", u"Moja_sonda_"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CKVXString text(row.text);
        // MarkiereBibWert changes its argument in place, so each row gets a fresh copy and no
        // row's result leaks into the next.
        CReport::MarkiereBibWert(text);
        EXPECT_EQ(platform::toUtf8(text.m_str), platform::toUtf8(row.markiert));
    }
}

// SetUp sets the report's folder, name and numbering once per test. Each Bericht call writes its
// template to the same file in that folder, so every row overwrites the template of the row
// before.
class ReportAbschnitte : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The report's folder is the fixture's temporary Ordner, which is removed when the fixture
        // is destroyed.
        report.SetWert(kReportOrdner, CKVXVariant(Text(ordner.Pfad())));
        report.SetWert(kReportName, CKVXVariant(CKVXString(u"Dom")));
        report.SetWert(kReportNummeriert, CKVXVariant(1));
    }

    // The template's text after a report without tokens, prepared with the
    // project's five switches.
    std::u16string Bericht(const std::string& vorlage, const std::array<unsigned long, 5>& schalter)
    {
        {
            std::ofstream aus(ordner.Pfad() / "vorlage.htm", std::ios::binary);
            aus << vorlage;
        }
        report.SetWert(kReportVorlage, CKVXVariant(Text(ordner.Pfad() / "vorlage.htm")));
        // The report gets the fake main window's handle, so all of its messages arrive in
        // fenster's queue and are drained by the loop below.
        EXPECT_EQ(report.Vorbereiten(fenster.Handle(), schalter), 1);
        report.Starte();
        // Messages are taken until one has w equal to 0, which ends the run. Each wait is bounded
        // by Naechste's timeout, so a report that never sends that message fails the row instead
        // of hanging the test.
        for (;;) {
            const std::optional<Nachricht> n = fenster.Naechste();
            if (!n) {
                ADD_FAILURE() << "no final message";
                break;
            }
            if (n->w == 0)
                break;
        }
        // The text is read only after the final message, when the run is over.
        return report.ReportText().m_str;
    }

    // Members are built in declaration order and destroyed in reverse: the report goes first, then
    // the window handle is released, then the folder is removed.
    testing_support::ShippedTexts texts;
    Ordner ordner;
    Hauptfenster fenster;
    CReport report;
};

TEST_F(ReportAbschnitte, TheProjectsSwitchesKeepOrDropTheOptionalSections)
{
    // Each optional section sits between "#KVX_IF_x#" and "#KVX_x_IF#". Both markers disappear
    // from the output whatever the switch says. The text between them stays only when its switch
    // is nonzero.
    const std::string vorlage = "<p>A</p>#KVX_IF_SOLAR#<p>Solar</p>#KVX_SOLAR_IF#"
                                "#KVX_IF_ERDLU#<p>Erdluft</p>#KVX_ERDLU_IF#"
                                "#KVX_IF_LUEFT#<p>Lueftung</p>#KVX_LUEFT_IF#"
                                "#KVX_IF_KUEHL#<p>Kuehlung</p>#KVX_KUEHL_IF#<p>B</p>";
    struct Row
    {
        const char* name;
        // By the rows, index 0 keeps Solar, 1 keeps Erdluft and 3 keeps Kuehlung. Index 4 has no
        // section in this template, so setting it alone changes nothing.
        std::array<unsigned long, 5> schalter;
        std::u16string text;
    };
    const Row rows[] = {
        {"a project without any part", {0, 0, 0, 0, 0}, u"<p>A</p><p>B</p>"},
        {"solar only", {1, 0, 0, 0, 0}, u"<p>A</p><p>Solar</p><p>B</p>"},
        {"photovoltaics has no section", {0, 0, 0, 0, 1}, u"<p>A</p><p>B</p>"},
        {"earth-air exchanger and cooling",
         {0, 1, 0, 1, 0},
         u"<p>A</p><p>Erdluft</p><p>Kuehlung</p><p>B</p>"},
        {"everything",
         {1, 1, 1, 1, 1},
         u"<p>A</p><p>Solar</p><p>Erdluft</p><p>Lueftung</p><p>Kuehlung</p><p>B</p>"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::toUtf8(Bericht(vorlage, row.schalter)), platform::toUtf8(row.text));
    }
    // Checked after all rows: a run that sent any message to the user fails the test even when its
    // text matched.
    EXPECT_TRUE(messages().records().empty());
}

} // namespace

} // namespace ReportKundentext_test
