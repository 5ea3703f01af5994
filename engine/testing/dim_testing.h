// SPDX-License-Identifier: GPL-3.0-or-later
// Set-up shared by the tests of the heat-pump selection: the shared library
// over fresh data files with the fakes of the layers above the engine, heat
// pumps written in the data files' format, and the checks of the messages a
// call shows.
#pragma once

#include "core/KernHooks.h"
#include "engine/DimDokument.h"
#include "engine/ProjektKomponenten.h"
#include "model/KVXdatenProvider2.h"
#include "model/ModellHooks.h"
#include "model/WPumpe2.h"
#include "model/WQuelle2.h"
#include "model/testing/ModellFakes.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/testing/data_files.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dim_testing {

using testing_support::messages;
namespace msg = platform::msg;

inline CKVXString S(std::u16string_view text)
{
    return CKVXString(text);
}

// The application as the heat-pump models need it: the warn-once option of
// the source temperature (1265), off.
class WaermepumpenAnwendung : public testing_support::FakeAnwendung
{
public:
    WaermepumpenAnwendung() { optionen.AddLongOption(1265, S(u"WarnQTemp1"), 0, 1); }
};

// The application as the heat sources need it besides: German market, an
// open project, PE pipe and the default soil place "Grunt Test" (option 1262).
class WaermequellenAnwendung : public WaermepumpenAnwendung
{
public:
    WaermequellenAnwendung()
    {
        optionen.AddStringOption(1262, S(u"DefBodenort"), S(u"Grunt Test"), 1);
        sprachCode = 0;
        mitDokument = true;
        rohrMaterial = S(u"PE_(bib)");
    }
};

// The shared library over fresh data files for one test; afterwards every
// fake it installed is taken away again, with the models' data facade.
class DatenTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        m_anwendungInstalliert.reset();
        CKVXdatenProvider2::remove();
        m_files.reset();
    }

    void installiere(IAnwendung& anwendung) { m_anwendungInstalliert.emplace(&anwendung); }

    void oeffne(std::u16string_view userDatabase, std::u16string_view library)
    {
        m_files.reset();
        m_files = std::make_unique<testing_support::DataFiles>(userDatabase, library);
    }

    std::unique_ptr<testing_support::DataFiles> m_files;

private:
    std::optional<CSetzeAnwendung> m_anwendungInstalliert;
};

// A heat pump's section in the data files' format: its value lines, then its
// rows under "LeistDaten0", "LeistDaten1" ... in the given order, coded as stored.
inline std::u16string wpAbschnitt(std::u16string_view name, std::u16string_view werte,
                                  std::initializer_list<std::u16string> zeilen)
{
    std::u16string s = u"[";
    s += name;
    s += u"]\n";
    s += werte;
    int n = 0;
    for (const std::u16string& z : zeilen) {
        CKVXString key;
        key.Format(u"LeistDaten%i", n++);
        s += key.m_str + u"=" + CKVXString::EnCode(S(z)).m_str + u"\n";
    }
    return s;
}

// The project as the selection sees it, answering from functions the test
// sets; it records the temperatures asked for.
class FakeDimDokument : public IDimDokument
{
public:
    struct DimWerte
    {
        float quellTempC = 0.0f;
        float vorlaufTempC = 35.0f;
        float leistungKW = 0.0f;
    };
    struct Frage
    {
        int quellenArt;
        int dimTempC;
        bool parallel;
        bool alternativ;
        unsigned int anzahl;
    };

    const CProjektKomponenten& GetKomponenten() override { return komponenten; }
    const IProjektKontext& GetProjekt() override { return projekt; }

    void GetDimWerte(int quellenArt, int dimTempC, bool parallel, bool alternativ, unsigned int anzahl,
                     float& quellTempC, float& vorlaufTempC, float& leistungKW, bool nurVorlauf) override
    {
        fragen.push_back({quellenArt, dimTempC, parallel, alternativ, anzahl});
        const DimWerte w = dimWerte ? dimWerte(dimTempC) : DimWerte{};
        quellTempC = nurVorlauf ? 0.0f : w.quellTempC;
        vorlaufTempC = w.vorlaufTempC;
        leistungKW = nurVorlauf ? 0.0f : w.leistungKW;
    }
    float EnergieUnterGrenzTemp(int grenzTempC, bool vorlaufTest, float maxVorlaufTempC,
                                float leistungKW) override
    {
        EXPECT_EQ(leistungKW, -1.0f);
        letzterVorlaufTest = vorlaufTest;
        letzteMaxVorlaufTempC = maxVorlaufTempC;
        return energieUnter ? energieUnter(grenzTempC) : 0.0f;
    }

    void CirkaKaelteLeistungen(CWPumpe2& wp, float kreisVorlaufC, float kreisRuecklaufC, float vorlaufTempC,
                               float quellTempC, CWQuelle2& quelle, float leistungKW, const CKVXString& ort,
                               float& kaelteLeistungKW, float& entzugKWh) override
    {
        kaelteFragen.push_back({quelle.get(idQuellMediumIdx).GetIntVal(), wp.GetAnzahl(), kreisVorlaufC,
                                kreisRuecklaufC, vorlaufTempC, quellTempC, leistungKW, ort.m_str});
        kaelteLeistungKW = kaelteKW;
        entzugKWh = entzugKWhJahr;
    }

    struct KaelteFrage
    {
        int quellenArt; // the source's kind when asked
        unsigned int anzahl;
        float kreisVorlaufC, kreisRuecklaufC, vorlaufTempC, quellTempC, leistungKW;
        std::u16string ort;
    };

    CProjektKomponenten komponenten;
    // The project itself: whether its dimensioning runs.
    testing_support::FakeKontext projekt;
    std::function<DimWerte(int)> dimWerte;
    float kaelteKW = 0.0f;
    float entzugKWhJahr = 0.0f;
    std::vector<KaelteFrage> kaelteFragen;
    std::function<float(int)> energieUnter;
    std::vector<Frage> fragen;
    bool letzterVorlaufTest = false;
    float letzteMaxVorlaufTempC = 0.0f;
};

// A message as text id and context.
struct Meldung
{
    unsigned int textId;
    std::u16string kontext;
};

// Runs a call that must end in the user exception after showing exactly these
// messages, in this order; each is answered with OK.
inline void erwarteFehler(const std::vector<Meldung>& erwartet, const std::function<void()>& aufruf)
{
    const std::size_t vorher = messages().records().size();
    messages().answer(msg::AnswerOk, static_cast<int>(erwartet.size()));
    EXPECT_THROW(aufruf(), platform::UserException);
    const auto& records = messages().records();
    ASSERT_EQ(records.size() - vorher, erwartet.size());
    for (std::size_t i = 0; i < erwartet.size(); ++i) {
        EXPECT_EQ(records[vorher + i].textId, erwartet[i].textId) << "message " << i;
        EXPECT_EQ(records[vorher + i].location, erwartet[i].kontext) << "message " << i;
    }
}

// The messages since the mark, as text id and context.
using Meldungen = std::vector<std::pair<unsigned int, std::u16string>>;
inline Meldungen meldungenSeit(std::size_t marke)
{
    Meldungen liste;
    const auto& records = messages().records();
    for (std::size_t i = marke; i < records.size(); ++i)
        liste.emplace_back(records[i].textId, records[i].location);
    return liste;
}

} // namespace dim_testing
