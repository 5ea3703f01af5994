// SPDX-License-Identifier: GPL-3.0-or-later
// Set-up shared by the document's tests: fakes of the windows and of the
// application around the document, and the data files of a few projects.
#pragma once

#include "core/GlobaleTexte.h"
#include "core/KernHooks.h"
#include "document/DokumentFenster.h"
#include "document/OrbentaDoc.h"
#include "model/KVXdatenProvider2.h"
#include "model/ModellHooks.h"
#include "model/testing/ModellFakes.h"
#include "platform/os/testing/scripted_messages.h"
#include "shared/store/testing/data_files.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dokument_testing {

using testing_support::FakeAnwendung;
using testing_support::FakePlugins;
using testing_support::messages;
using Record = testing_support::ScriptedMessageService::Record;

inline CKVXString S(std::u16string_view text)
{
    return CKVXString(text);
}

// A heat pump's section in the data files' format: its value lines, then its
// rows under "LeistDaten0", "LeistDaten1" ..., coded as stored.
inline std::u16string wpAbschnitt(std::u16string_view name, std::u16string_view werte,
                                  std::initializer_list<std::u16string_view> zeilen)
{
    std::u16string s = u"[";
    s += name;
    s += u"]\n";
    s += werte;
    int n = 0;
    for (std::u16string_view z : zeilen) {
        CKVXString key;
        key.Format(u"LeistDaten%i", n++);
        s += key.m_str + u"=" + CKVXString::EnCode(S(z)).m_str + u"\n";
    }
    return s;
}

// The data sheet and the views: the pages and the hints the document hands
// them, in order. The sheet's window exists once created.
class FakeFenster : public IDokumentFenster
{
public:
    struct Init
    {
        EDatenSeite seite;
        std::vector<std::u16string> namen;
    };

    bool HatSeite(EDatenSeite seite) const override { return !ohneSeite[static_cast<std::size_t>(seite)]; }
    void SeiteAnlegen(EDatenSeite seite) override { angelegt.push_back(seite); }
    void SeiteInitialisieren(EDatenSeite seite, const std::vector<CKVXString>& namen) override
    {
        Init init{seite, {}};
        for (const CKVXString& name : namen)
            init.namen.push_back(name.m_str);
        inits.push_back(init);
    }
    void SeiteEntfernen(EDatenSeite seite) override { entfernt.push_back(seite); }
    void AddBodenart(const CKVXString& name) override { bodenarten.push_back(name.m_str); }
    bool HatSheetFenster() const override { return sheetFenster; }
    bool ErzeugeSheetFenster() override
    {
        ++sheetErzeugt;
        sheetFenster = sheetErzeugbar;
        return sheetErzeugbar;
    }
    void ZerstoereSheetFenster() override
    {
        sheetFenster = false;
        ++sheetZerstoert;
    }
    bool IstSheetSichtbar() const override { return sheetSichtbar; }
    void VersteckeSheet() override
    {
        sheetSichtbar = false;
        ++versteckt;
    }
    void ZeigeSheet(const EDatenSeite* aktiv) override
    {
        gezeigt.push_back(aktiv ? static_cast<int>(*aktiv) : -1);
    }
    bool IstAnderePageGeaendert(const EDatenSeite* ausser) const override
    {
        return andereGeaendert ? andereGeaendert(ausser) : pageGeaendert;
    }
    // When set, it answers instead of pageGeaendert: a test's own sheet.
    std::function<bool(const EDatenSeite* ausser)> andereGeaendert;
    bool ClosePages() override
    {
        ++closePages;
        return pagesGebenAuf;
    }
    bool IstWarteDlgSichtbar() const override { return warteDlgSichtbar; }
    void UpdatePageDaten(unsigned int hint) override { pageHints.push_back(hint); }
    void UpdateAllViews(unsigned int hint) override { viewHints.push_back(hint); }
    // Every window the document asks for goes to zeigeFenster, which answers
    // for the window; a test that reads the displays records them with
    // FensterAufzeichnung (document/testing/fenster_testing.h). Without it the
    // window shows nothing and writes no file.
    CKVXString ZeigeFenster(const CFensterAnzeige& anzeige) override
    {
        return zeigeFenster ? zeigeFenster(anzeige) : CKVXString();
    }
    std::function<CKVXString(const CFensterAnzeige& anzeige)> zeigeFenster;

    // Design test of a heat source from its pages: the pages' unsaved
    // changes, their refusal to calculate and their entered values by slot
    // and id.
    bool IstSeiteGeaendert(EDatenSeite seite) const override { return geaenderteSeiten.count(seite) != 0; }
    // A page saves unless it refuses its save; it is no longer changed then.
    bool SpeichereSeite(EDatenSeite seite) override
    {
        gespeicherteSeiten.push_back(seite);
        if (nichtSpeicherndeSeiten.count(seite) != 0)
            return false;
        geaenderteSeiten.erase(seite);
        return true;
    }
    bool SeiteKannBerechnen(EDatenSeite seite) override { return verweigerndeSeiten.count(seite) == 0; }
    CKVXVariant GetSeitenWert(EDatenSeite seite, unsigned int id) override
    {
        const auto it = seitenWerte.find({seite, id});
        return it == seitenWerte.end() ? CKVXVariant() : it->second;
    }
    void SendPageHinweis(int code) override { pageNotizen.push_back(code); }

    std::set<EDatenSeite> geaenderteSeiten;
    std::set<EDatenSeite> verweigerndeSeiten;
    std::set<EDatenSeite> nichtSpeicherndeSeiten;
    std::vector<EDatenSeite> gespeicherteSeiten;
    std::map<std::pair<EDatenSeite, unsigned int>, CKVXVariant> seitenWerte;
    std::vector<int> pageNotizen;

    // The wizard: its pages are recorded among the created ones, marked as
    // wizard pages; its run answers what `wizardLauf` answers (finished or
    // not), as the wizard's pages would.
    bool ErzeugeWizard(const CKVXString& titel) override
    {
        wizardTitel = titel.m_str;
        wizard = wizardErzeugbar;
        return wizard;
    }
    bool HatWizard() const override { return wizard; }
    void WizardSeiteAnlegen(EDatenSeite seite) override { wizardSeiten.push_back(seite); }
    bool StarteWizard() override
    {
        ++wizardLaeufe;
        return wizardLauf ? wizardLauf() : false;
    }
    void LoescheWizard() override
    {
        wizard = false;
        ++wizardGeloescht;
    }
    void AktiviereErsteSeite() override { ++ersteSeiteAktiviert; }
    void HauptfensterNachVorn() override { ++nachVorn; }

    bool wizard = false;
    bool wizardErzeugbar = true;
    std::u16string wizardTitel;
    std::vector<EDatenSeite> wizardSeiten;
    std::function<bool()> wizardLauf;
    int wizardLaeufe = 0;
    int wizardGeloescht = 0;
    int ersteSeiteAktiviert = 0;
    int nachVorn = 0;

    // The last initialisation of a page; empty when it had none.
    std::vector<std::u16string> letzteInit(EDatenSeite seite) const
    {
        for (auto it = inits.rbegin(); it != inits.rend(); ++it)
            if (it->seite == seite)
                return it->namen;
        return {};
    }

    // Slots the program has no page for (none by default).
    std::array<bool, kAnzahlDatenSeiten> ohneSeite{};
    std::vector<EDatenSeite> angelegt;
    std::vector<Init> inits;
    std::vector<EDatenSeite> entfernt;
    std::vector<std::u16string> bodenarten;
    bool sheetFenster = false;
    bool sheetErzeugbar = true;
    int sheetErzeugt = 0;
    int sheetZerstoert = 0;
    bool sheetSichtbar = false;
    int versteckt = 0;
    std::vector<int> gezeigt;
    bool pageGeaendert = false;
    bool pagesGebenAuf = true;
    int closePages = 0;
    bool warteDlgSichtbar = false;
    std::vector<unsigned int> pageHints;
    std::vector<unsigned int> viewHints;
};

// The application and the plug-ins around the document.
class FakeUmgebung : public IDokumentUmgebung, public IDokumentPlugins
{
public:
    void DatenGeaendert() override { ++datenGeaendert; }
    bool PruefeStammdatenSheet(bool) override { return stammdatenGeaendert; }
    IDokumentPlugins& Plugins() override { return *this; }
    void InitSolarAnlage(const CKVXString& anlage) override { solarAnlagen.push_back(anlage.m_str); }
    void InitPvAnlage(const CKVXString& anlage) override { pvAnlagen.push_back(anlage.m_str); }
    void SetSolarWert(const CKVXString& anlage, unsigned int id, unsigned int wert, bool speichern) override
    {
        solarWerte[{anlage.m_str, id}] = {wert, speichern};
    }
    // The gains are kept by plant and kind (a month without a record is
    // empty); `solarGewinneFehler`, when set, runs first and may throw.
    void SetSolareGewinne(const CKVXString& anlage, int art, const CSolareGewinne& gewinne) override
    {
        if (solarGewinneFehler)
            solarGewinneFehler(art);
        auto& monate = solarGewinne[{anlage.m_str, art}];
        for (std::uint16_t m = 0; m < 12; ++m)
            monate[m] = gewinne.IstTempEingetragen(m)
                            ? std::optional<std::pair<float, float>>(
                                  {gewinne.GetGewinnTemp(m), gewinne.GetGewinnWert(m)})
                            : std::nullopt;
        solarGewinneAufrufe.push_back(art);
    }
    void OeffneProjekt(const CKVXString& name) override { geoeffnet.push_back(name.m_str); }
    // The report's program side that a test sets (none: no reports).
    IReportUmgebung* report = nullptr;
    IReportUmgebung* Report() override { return report; }
    // Each plant call is recorded as "<call> <names>"; `anlagenFehler`, when
    // set, runs inside a copy (it may write to the store and throw).
    void SaveSolarAnlageAs(const CKVXString& alt, const CKVXString& neu) override
    {
        anlagenAufrufe.push_back(u"SolarAs " + alt.m_str + u" " + neu.m_str);
        if (anlagenFehler)
            anlagenFehler(neu);
    }
    void SaveSolarAnlage(const CKVXString& anlage) override
    {
        anlagenAufrufe.push_back(u"SolarSave " + anlage.m_str);
    }
    void ResetSolarAnlage(const CKVXString& anlage) override
    {
        anlagenAufrufe.push_back(u"SolarReset " + anlage.m_str);
    }
    void SavePvAnlageAs(const CKVXString& alt, const CKVXString& neu) override
    {
        anlagenAufrufe.push_back(u"PvAs " + alt.m_str + u" " + neu.m_str);
        if (anlagenFehler)
            anlagenFehler(neu);
    }
    void SavePvAnlage(const CKVXString& anlage) override
    {
        anlagenAufrufe.push_back(u"PvSave " + anlage.m_str);
    }
    void ResetPvAnlage(const CKVXString& anlage) override
    {
        anlagenAufrufe.push_back(u"PvReset " + anlage.m_str);
    }

    int datenGeaendert = 0;
    bool stammdatenGeaendert = false;
    std::vector<std::u16string> solarAnlagen;
    std::vector<std::u16string> pvAnlagen;
    std::map<std::pair<std::u16string, unsigned int>, std::pair<unsigned int, bool>> solarWerte;
    // Temperature (°C) and gain of each month.
    std::map<std::pair<std::u16string, int>, std::array<std::optional<std::pair<float, float>>, 12>>
        solarGewinne;
    std::vector<int> solarGewinneAufrufe;
    std::function<void(int)> solarGewinneFehler;
    std::vector<std::u16string> geoeffnet;
    std::vector<std::u16string> anlagenAufrufe;
    std::function<void(const CKVXString&)> anlagenFehler;

    // Costs, running costs, coverage, CO2 and PV data
    // The photovoltaic plants: values by plant and id, monthly gains by plant
    // and kind (a month without a record is empty), the module correction and
    // the plants saved, in order.
    bool PvVerfuegbar() const override { return pv; }
    CKVXVariant GetPvWert(const CKVXString& anlage, unsigned int id) override
    {
        // The plug-in knows no plant of no name; it would report an error.
        if (anlage.m_str.empty())
            ++pvOhneNameGefragt;
        const auto it = pvWerte.find({anlage.m_str, id});
        return it == pvWerte.end() ? CKVXVariant() : it->second;
    }
    void SetPvWert(const CKVXString& anlage, unsigned int id, const CKVXVariant& wert) override
    {
        pvWerte[{anlage.m_str, id}] = wert;
    }
    void GetPvGewinne(const CKVXString& anlage, int art, CSolareGewinne& gewinne) override
    {
        const auto it = pvGewinne.find({anlage.m_str, art});
        for (std::uint16_t m = 0; m < 12; ++m) {
            if (it != pvGewinne.end() && it->second[m])
                gewinne.SetGewinn(m, 0.0f, *it->second[m], 1);
            else
                gewinne.DeleteGewinn(m);
        }
    }
    void SetPvGewinne(const CKVXString& anlage, int art, const CSolareGewinne& gewinne) override
    {
        auto& monate = pvGewinne[{anlage.m_str, art}];
        for (std::uint16_t m = 0; m < 12; ++m) {
            monate[m] =
                gewinne.IstTempEingetragen(m) ? std::optional<float>(gewinne.GetGewinnWert(m)) : std::nullopt;
        }
        ++pvGewinneGesetzt;
    }
    float GetPvKorrFaktorNA(const CKVXString&, float, int) override { return pvKorrFaktor; }
    void SavePvDaten(const CKVXString& anlage) override { pvGespeichert.push_back(anlage.m_str); }
    // The report's values of the solar and earth-air plug-ins: neither is loaded.
    bool SolarVerfuegbar() const override { return false; }
    CKVXVariant GetSolarWert(const CKVXString&, unsigned int, bool) override { return CKVXVariant(); }
    void GetSolareGewinne(const CKVXString&, int, CSolareGewinne&) override {}
    unsigned int GetErdEinspeiseTemp(const CKVXString&, int) override { return 0; }
    bool ErdluftVerfuegbar() const override { return false; }
    unsigned long GetErdluftAbsorberLaenge(const CAuswertDaten&) override { return 0; }
    unsigned int GetErdluftWert(unsigned int) override { return 0; }

    bool pv = true;
    std::map<std::pair<std::u16string, unsigned int>, CKVXVariant> pvWerte;
    std::map<std::pair<std::u16string, int>, std::array<std::optional<float>, 12>> pvGewinne;
    int pvGewinneGesetzt = 0;
    int pvOhneNameGefragt = 0;
    float pvKorrFaktor = 1.0f;
    std::vector<std::u16string> pvGespeichert;
};

// The climate place "Teststadt", whose soil-data place is "Grunt Teststadt".
inline const std::u16string kKlima = u"[Klimadaten]\n"
                                     u"Teststadt=-2.0#0.0#4.0#8.0#15.0#17.0#19.0#18.0#16.0#10.0#4.0#0.0#\n"
                                     u"Teststadtnat=-12.0\n"
                                     u"Teststadtbort=Grunt Teststadt\n"
                                     u"Teststadtwort=Wetter Test\n"
                                     u"Teststadtsort=Sonne Test\n"
                                     u"Zimnowo=-5.0#-4.0#0.0#6.0#12.0#15.0#17.0#16.0#12.0#7.0#1.0#-3.0#\n"
                                     u"Zimnowonat=-20.0\n"
                                     u"Zimnowobort=Grunt Zimnowo\n";

inline const std::u16string kBibliothek = u"[BiboInfo]\n"
                                          u"Version=1.00\n"
                                          u"[Glikol etylenowy_(bib)]\n"
                                          u"FSMKonz=30\n"
                                          u"[PE_(bib)]\n"
                                          u"WärmeleitAbs=0.4\n" +
                                          kKlima;

// The rows of a brine/water heat pump (stored order: COP 35, COP 2, source
// temperature, heating 35, heating 2, electric 35, electric 2, source 35,
// source 2, second flow temperature, maximum flow temperature, step).
inline std::u16string pompaA()
{
    return wpAbschnitt(u"Pompa A", u"MedienTyp=0\n",
                       {u"4.000/2.500/-5/6.000/5.000/1.500/2.000/4.560/3.080/55/58/0/",
                        u"5.000/3.000/0/7.500/6.600/1.500/2.200/6.060/4.488/55/60/0/"});
}

// The components every project of these tests may name, and projects over them:
// "Voll" names all four, "Zwei Quellen" a combined source of two partial
// sources, "Eigener Grunt" a source whose soil place the user chose.
inline std::u16string benutzerDaten(std::u16string_view weitere = {})
{
    std::u16string s = u"[Häuser]\n"
                       u"Haus1=Dom A\n"
                       u"Haus2=Dom Zimny\n"
                       u"[WQuellen]\n"
                       u"WQuelle1=Quelle A\n"
                       u"WQuelle2=Quelle Zwei\n"
                       u"WQuelle3=Quelle Eigen\n"
                       u"WQuelle4=Quelle B\n"
                       u"WQuelle5=Quelle Alt\n"
                       u"[Dom A]\n"
                       u"Klimaort=Teststadt\n"
                       u"NormwaermeBedarf=10.0\n"
                       u"HeizVorlauf=54.9\n"
                       u"HeizRuecklauf=28.0\n"
                       u"WWSollTemp=48\n"
                       u"[Dom Zimny]\n"
                       u"Klimaort=Zimnowo\n"
                       u"NormwaermeBedarf=12.0\n"
                       u"[Quelle A]\n"
                       u"KQuelle1=Quelle A_(1)\n"
                       u"[Quelle A_(1)]\n"
                       u"QuellMediumIdx=0\n"
                       u"[Quelle B]\n"
                       u"KQuelle1=Quelle B_(1)\n"
                       u"[Quelle B_(1)]\n"
                       u"QuellMediumIdx=0\n"
                       u"[Quelle Zwei]\n"
                       u"KQuelle1=Quelle Zwei_(1)\n"
                       u"KQuelle2=Quelle Zwei_(2)\n"
                       u"[Quelle Zwei_(1)]\n"
                       u"QuellMediumIdx=0\n"
                       u"[Quelle Zwei_(2)]\n"
                       u"QuellMediumIdx=1\n"
                       u"[Quelle Alt]\n"
                       u"QuellMediumIdx=0\n"
                       u"[Quelle Eigen]\n"
                       u"KQuelle1=Quelle Eigen_(1)\n"
                       u"[Quelle Eigen_(1)]\n"
                       u"QuellMediumIdx=0\n"
                       u"WQuelleOrt=Grunt Eigen\n"
                       u"[Tarif A]\n"
                       u"Von1=5\n"
                       u"Bis1=19\n";
    s += pompaA();
    s += u"[Voll]\n"
         u"Haus=Dom A\n"
         u"WPumpe=Pompa A\n"
         u"WQuelle=Quelle A\n"
         u"Tarif=Tarif A\n"
         u"AnzahlWP=1\n"
         u"HeizsystemJN=111000\n"
         u"Wirtschaft=0#0#\n"
         u"BKostenDaten=25.0#100#\n"
         u"[Zwei Quellen]\n"
         u"Haus=Dom A\n"
         u"WPumpe=Pompa A\n"
         u"WQuelle=Quelle Zwei\n"
         u"Tarif=Tarif A\n"
         u"HeizsystemJN=111000\n"
         u"Wirtschaft=0#0#\n"
         u"BKostenDaten=25.0#100#\n"
         u"[Eigener Grunt]\n"
         u"Haus=Dom A\n"
         u"WPumpe=Pompa A\n"
         u"WQuelle=Quelle Eigen\n"
         u"Tarif=Tarif A\n"
         u"HeizsystemJN=111000\n"
         u"Wirtschaft=0#0#\n"
         u"BKostenDaten=25.0#100#\n";
    s += weitere;
    return s;
}

// The application of these tests: Polish market, the default soil place
// "Grunt Standard", PE pipe, one tariff and one heat pump to choose from.
class DokumentAnwendung : public FakeAnwendung
{
public:
    DokumentAnwendung()
    {
        optionen.AddStringOption(1262, S(u"DefBodenort"), S(u"Grunt Standard"), 1);
        optionen.AddLongOption(1362, S(u"WarnKeinHeizen"), 0, 1);
        // No default tariff: a project without one keeps none.
        optionen.AddStringOption(1294, S(u"DefTarif"), S(u""), 1);
        rohrMaterial = S(u"PE_(bib)");
        tarife = {u"Tarif A"};
        pumpen = {u"Pompa A"};
    }
};

// Data files over benutzerDaten() and the library, the application and the
// plug-ins installed (solar and photovoltaics off unless a test switches them on).
class DokumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_plugins.solar = false;
        m_plugins.pv = false;
        m_anwendungInstalliert.emplace(&m_anwendung);
        m_pluginsInstalliert.emplace(&m_plugins);
        oeffne(benutzerDaten(), kBibliothek);
        messages().reset();
    }

    void TearDown() override
    {
        m_pluginsInstalliert.reset();
        m_anwendungInstalliert.reset();
        CKVXdatenProvider2::remove();
        m_files.reset();
    }

    // A user database and a library of the given content in a fresh folder,
    // with the display texts loaded as the program's start-up does.
    void oeffne(std::u16string_view userDatabase, std::u16string_view library)
    {
        m_files.reset();
        CKVXdatenProvider2::remove();
        m_files = std::make_unique<testing_support::DataFiles>(userDatabase, library);
        InitGlobaleTexte();
    }

    std::unique_ptr<testing_support::DataFiles> m_files;
    std::optional<CSetzeAnwendung> m_anwendungInstalliert;
    std::optional<CSetzePluginDienste> m_pluginsInstalliert;

    DokumentAnwendung m_anwendung;
    FakePlugins m_plugins;
    FakeFenster m_fenster;
    FakeUmgebung m_umgebung;
};

} // namespace dokument_testing
