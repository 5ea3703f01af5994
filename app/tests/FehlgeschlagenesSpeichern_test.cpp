// SPDX-License-Identifier: GPL-3.0-or-later
// A save that fails changes nothing: for each page of the project's data
// sheet, on a copy of a library project in the running program, the page's
// fields are typed and saved while the store refuses to write (another
// program changed the user database behind its back). The file on disk, the
// values in memory (the data provider's cached values and the store's user
// database) stay as they were, and the page keeps what was typed as unsaved
// edits. Once that file is gone, the same edits save: so each field typed is
// one that the save stores.
#include "app/ProjektFenster.h"
#include "app/testing/programm_testing.h"
#include "document/OrbentaDoc.h"
#include "pages/OBTDatenPage.h"
#include "pages/OBTDatenSheet.h"
#include "pages/WQ1Page.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/text.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/store/testing/data_files.h"
#include "shared/values/KVXDatenIDs.h"
#include "shared/values/KVXwert.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_130.h"
#include "ui_ids/vorlage_147.h"
#include "ui_ids/vorlage_150.h"
#include "ui_ids/vorlage_153.h"
#include "ui_ids/vorlage_174.h"
#include "ui_ids/vorlage_186.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace FehlgeschlagenesSpeichern_test {

namespace {

using programm_testing::alleMeldungen;
using testing_support::dateiBytes;
using testing_support::messages;
using testing_support::UiDriver;
namespace msg = platform::msg;

// The question before the plant is switched on.
constexpr unsigned int kFrageMitSolar = 5828;

// The record that holds a field's value, as the open project names it.
enum class ESatz
{
    Projekt,
    Haus,
    ErsteQuelle,
    Solaranlage,
};

// One field of a page: what is typed into it, and the value it edits.
struct Feld
{
    int control;
    const char* text;
    ESatz satz;
    TOrbentaDatenID id;
};

// A page of the data sheet, the library project it is tried on (a part of
// the project's name) and the fields typed.
struct Seite
{
    const char* name;
    EDatenSeite slot;
    int befehl;
    const char16_t* bibliothek;
    std::vector<Feld> felder;
    // What the page needs before its fields can be typed.
    std::function<void(UiDriver&)> vorbereiten;
};

void PrintTo(const Seite& seite, std::ostream* out)
{
    *out << seite.name;
}

void SolarAnlageEin(UiDriver& seite)
{
    if (seite.isChecked(vorlage186::MitSolar))
        return;
    messages().reset();
    messages().answer(msg::AnswerYes);
    messages().answerAllWithDefault();
    seite.click(vorlage186::MitSolar);
    ASSERT_FALSE(messages().records().empty());
    EXPECT_EQ(messages().records().front().textId, kFrageMitSolar);
    ASSERT_TRUE(seite.isChecked(vorlage186::MitSolar)) << platform::toUtf8(alleMeldungen());
}

const std::vector<Seite>& Seiten()
{
    static const std::vector<Seite> seiten = {
        {"Projekt",
         EDatenSeite::Projekt,
         40008,
         u"sondami",
         {{vorlage174::LaufzeitHUP, "2500", ESatz::Projekt, idLaufzeitHUP},
          {vorlage174::SolePumpe, "120", ESatz::Projekt, idLeistungSP2}},
         {}},
        {"Haus",
         EDatenSeite::Haus,
         40009,
         u"sondami",
         {{vorlage130::NormwaermeBedarf, "14.0", ESatz::Haus, idNormwaermeBedarf},
          {vorlage130::Vorlauf, "45.0", ESatz::Haus, idHeizVorlauf}},
         {}},
        {"Warmwasser",
         EDatenSeite::WW,
         40010,
         u"sondami",
         {{vorlage150::ProTag, "150", ESatz::Haus, idWWproTag}},
         {}},
        {"QuelleMedium",
         EDatenSeite::WQ1,
         40012,
         u"sondami",
         {{vorlage147::Laenge, "95", ESatz::ErsteQuelle, idWQuelleLaenge},
          {vorlage147::QES, "45", ESatz::ErsteQuelle, idQES}},
         {}},
        {"QuelleAbsorber",
         EDatenSeite::WQ2,
         40013,
         u"sondami",
         {{vorlage153::Konz, "30.0", ESatz::ErsteQuelle, idFSMKonz},
          {vorlage153::VolStrom, "2.8", ESatz::ErsteQuelle, idVolStrom}},
         {}},
        {"Solar",
         EDatenSeite::Solar,
         40011,
         u"sondami",
         {{vorlage186::Flaeche, "12", ESatz::Solaranlage, idKFlaeche}},
         SolarAnlageEin},
    };
    return seiten;
}

// A value as memory holds it: the data provider's cached value that every
// record of the name shares, and the store's user database.
struct Speicherstand
{
    std::string cache;
    std::string datenbank;
    bool operator==(const Speicherstand&) const = default;
};

void PrintTo(const Speicherstand& s, std::ostream* out)
{
    *out << "cache \"" << s.cache << "\", database \"" << s.datenbank << "\"";
}

class FehlgeschlagenesSpeichern : public programm_testing::ProgrammTest,
                                  public ::testing::WithParamInterface<Seite>
{
protected:
    static CKVXString Section(CProjektFenster& projekt, ESatz satz)
    {
        COrbentaDoc& doc = projekt.GetDocument();
        CKVXString name;
        switch (satz) {
        case ESatz::Projekt:
            return doc.GetProjektName();
        case ESatz::Haus:
            doc.GetProjektString(idHaus, name);
            return name;
        case ESatz::Solaranlage:
            doc.GetProjektString(idSolar, name);
            return name;
        case ESatz::ErsteQuelle:
            if (auto* quelle = dynamic_cast<CWQ1Page*>(projekt.seite(EDatenSeite::WQ1)))
                return quelle->GetSection();
            break;
        }
        ADD_FAILURE() << "no record for the field";
        return name;
    }

    static Speicherstand ImSpeicher(const CKVXString& section, TOrbentaDatenID id)
    {
        Speicherstand s;
        s.cache = platform::toUtf8(CKVXdatenProvider::get().getWerte(section).get(id).toString(0).m_str);
        CKVXString wert;
        IGlobal::ReadIniString(section, CKVXwerteListe::getKey(id), wert, CKVXString(u"<missing>"));
        s.datenbank = platform::toUtf8(wert.m_str);
        return s;
    }

    std::filesystem::path DatenDatei() const { return std::filesystem::path(m_app->GetDatenDatei().m_str); }
};

TEST_P(FehlgeschlagenesSpeichern, ChangesNeitherMemoryNorDiskAndKeepsTheEdits)
{
    const Seite& zeile = GetParam();
    CProjektFenster& projekt = KopieDerBibliothek(BibliotheksProjekt(zeile.bibliothek), u"Dom Nowakow");
    ASSERT_FALSE(HasFailure());
    messages().reset();
    messages().answerAllWithDefault();
    ASSERT_TRUE(m_frame->executeCommand(zeile.befehl)) << zeile.befehl;
    warte();
    COBTDatenPage* seite = projekt.seite(zeile.slot);
    ASSERT_NE(seite, nullptr);
    ASSERT_EQ(projekt.sheet()->activePage(), seite);
    UiDriver fahrer(seite->widget());
    if (zeile.vorbereiten)
        zeile.vorbereiten(fahrer);
    ASSERT_FALSE(HasFailure());
    ASSERT_FALSE(seite->IstGeaendert());

    std::vector<CKVXString> sections;
    std::vector<Speicherstand> vorher;
    for (const Feld& feld : zeile.felder) {
        sections.push_back(Section(projekt, feld.satz));
        ASSERT_FALSE(sections.back().m_str.empty());
        vorher.push_back(ImSpeicher(sections.back(), feld.id));
        fahrer.type(feld.control, QString::fromUtf8(feld.text));
    }
    ASSERT_TRUE(seite->IstGeaendert());

    // Another program appends to the user database: the store refuses to
    // write over what it has not read.
    {
        std::ofstream datei(DatenDatei(), std::ios::binary | std::ios::app);
        datei << "x";
    }
    const std::string aufPlatte = dateiBytes(m_app->GetDatenDatei());
    messages().reset();
    messages().answerAllWithDefault();
    fahrer.click(ui::kIdOk);
    warte();
    EXPECT_FALSE(messages().records().empty()) << "the failed save is reported";
    EXPECT_EQ(dateiBytes(m_app->GetDatenDatei()), aufPlatte);
    EXPECT_TRUE(seite->IstGeaendert());
    for (std::size_t i = 0; i < zeile.felder.size(); ++i) {
        const Feld& feld = zeile.felder[i];
        SCOPED_TRACE(feld.control);
        EXPECT_EQ(ImSpeicher(sections[i], feld.id), vorher[i]);
        EXPECT_EQ(fahrer.text(feld.control), QString::fromUtf8(feld.text));
    }

    // The other program's file is gone: the store may write a new one, and
    // the page's edits reach memory and disk.
    std::filesystem::remove(DatenDatei());
    messages().reset();
    messages().answerAllWithDefault();
    fahrer.click(ui::kIdOk);
    warte();
    EXPECT_FALSE(seite->IstGeaendert()) << platform::toUtf8(alleMeldungen());
    for (std::size_t i = 0; i < zeile.felder.size(); ++i) {
        const Feld& feld = zeile.felder[i];
        SCOPED_TRACE(feld.control);
        const Speicherstand nachher = ImSpeicher(sections[i], feld.id);
        EXPECT_NE(nachher.cache, vorher[i].cache) << "the field's value is one the save stores";
        EXPECT_NE(nachher.datenbank, vorher[i].datenbank);
        EXPECT_EQ(platform::toUtf8(testing_support::valueOnDisk(DatenDatei(), sections[i].m_str,
                                                                CKVXwerteListe::getKey(feld.id).m_str)),
                  nachher.datenbank);
    }
}

INSTANTIATE_TEST_SUITE_P(Seiten, FehlgeschlagenesSpeichern, ::testing::ValuesIn(Seiten()),
                         [](const ::testing::TestParamInfo<Seite>& zeile) {
                             return std::string(zeile.param.name);
                         });

} // namespace

} // namespace FehlgeschlagenesSpeichern_test
