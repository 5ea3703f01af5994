// SPDX-License-Identifier: GPL-3.0-or-later
// The air preheating in the ground ticked on the heat-source page of a copy
// of the library's air project in the running program, its recommended
// absorber looked at, and the sheet closed: what the data file then holds of
// the project's heat source.
#include "app/testing/programm_testing.h"
#include "pages/WQ1Page.h"
#include "platform/os/message_service.h"
#include "shared/store/testing/data_files.h"
#include "ui_ids/vorlage_147.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace ErdluftVorwaermung_test {

namespace {

using programm_testing::alleMeldungen;
using testing_support::meldungsIds;
using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;
namespace msg = platform::msg;

// The library's soil type that every new heat source has in its first layer.
const std::string kKies = "Żwir (przeciętnie wilgotny)_(bib)";

using ErdluftVorwaermungTest = programm_testing::ProgrammTest;

// The installer ticks the preheating (the program says that it computes the
// preheated temperatures and saves them as the user's), looks at the
// recommended absorber (going on past the unsaved data) and closes the
// sheet. Saved, the source holds the preheating and its twelve temperatures,
// and every other value as before: the first soil layer, which an air source
// greys out, keeps its gravel. Not saved, the data file is as it was.
TEST_F(ErdluftVorwaermungTest, ClosingAfterThePreheatingKeepsWhatTheInstallerDidNotChange)
{
    struct Fall
    {
        const char* name;
        int antwort;
        bool gespeichert;
    };
    const Fall faelle[] = {
        {"the changes saved", msg::AnswerYes, true},
        {"the changes dropped", msg::AnswerNo, false},
    };
    int nummer = 0;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const std::u16string name =
            u"Dom Kowalskich " + std::u16string(1, static_cast<char16_t>(u'1' + nummer++));
        CProjektFenster& projekt = KopieDerBibliothek(BibliotheksProjekt(u"pompą powietrzną"), name.c_str());
        auto& seite = dynamic_cast<CWQ1Page&>(SeiteDesBefehls(EBefehl::WQMedium, EDatenSeite::WQ1));
        const std::u16string quelle = seite.GetSection().m_str;
        const std::filesystem::path datei(m_app->GetDatenDatei().m_str);
        const std::u16string dateiVorher = testing_support::textOnDisk(datei);
        const std::map<std::string, std::string> vorher = testing_support::entriesOnDisk(datei, quelle);
        ASSERT_EQ(vorher.count("boden1"), 1u) << platform::toUtf8(dateiVorher);
        ASSERT_EQ(vorher.at("boden1"), kKies);
        ASSERT_EQ(vorher.at("erdluftabs"), "0");
        UiDriver d(seite.widget());

        messages().reset();
        messages().answerAllWithDefault();
        d.click(vorlage147::Erdluft);
        warte();
        EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3479}) << platform::toUtf8(alleMeldungen());

        messages().reset();
        messages().answer(msg::AnswerYes);
        {
            const ModalAnswer absorber([](UiDriver& dialog) { dialog.click(ui::kIdOk); });
            d.click(vorlage147::DatenVorwaermung);
            warte();
            EXPECT_TRUE(absorber.answered()) << platform::toUtf8(alleMeldungen());
        }
        EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3350}) << platform::toUtf8(alleMeldungen());

        messages().reset();
        messages().answer(fall.antwort);
        d.click(ui::kIdCancel);
        warte();
        EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3180}) << platform::toUtf8(alleMeldungen());
        EXPECT_FALSE(projekt.IstSheetSichtbar());

        const std::map<std::string, std::string> nachher = testing_support::entriesOnDisk(datei, quelle);
        if (!fall.gespeichert) {
            EXPECT_EQ(platform::toUtf8(testing_support::textOnDisk(datei)), platform::toUtf8(dateiVorher));
        } else {
            EXPECT_EQ(nachher.at("erdluftabs"), "1");
            EXPECT_EQ(nachher.at("userquelltemp"), "1");
            int temps = 0;
            for (const char c : nachher.at("quellentemps"))
                temps += c == '#' ? 1 : 0;
            EXPECT_EQ(temps, 12) << "twelve monthly temperatures: " << nachher.at("quellentemps");
            std::map<std::string, std::string> erwartet = vorher;
            for (const char* key : {"erdluftabs", "userquelltemp", "quellentemps"})
                erwartet[key] = nachher.at(key);
            EXPECT_EQ(nachher, erwartet) << "a value the installer did not touch changed";
        }

        // Shown again, the greyed first layer shows the stored soil type.
        auto& wieder = SeiteDesBefehls(EBefehl::WQMedium, EDatenSeite::WQ1);
        EXPECT_EQ(UiDriver(wieder.widget()).text(vorlage147::Boden1).toStdString(),
                  "Żwir (przeciętnie wilgotny) (bib)");
        projekt.VersteckeSheet();
        warte();
    }
}

} // namespace

} // namespace ErdluftVorwaermung_test
