// SPDX-License-Identifier: GPL-3.0-or-later
// What the tests of the data sheets share: small page templates that the
// language library does not ship, data pages whose answers a test sets and
// whose calls it reads, and fake surroundings of the pages.
#pragma once

#include "pages/OBTDatenPage.h"
#include "pages/OBTDatenSheet.h"
#include "platform/os/hooks.h"
#include "platform/os/resource_library.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace datensheet_testing {

// Page templates: an edit field 1001 and a save button 1050, and on the first
// also the page's own OK (1), Cancel (2) and help (57670) buttons.
inline constexpr std::uint32_t kVorlageMitKnoepfen = 64201;
inline constexpr std::uint32_t kVorlageOhneKnoepfe = 64202;
inline constexpr int kFeld = 1001;
inline constexpr int kSpeichernKnopf = 1050;

inline std::string seitenVorlage(std::uint32_t id, bool mitKnoepfen)
{
    const std::string n = std::to_string(id);
    std::string ui = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\">\n <class>Seite" + n +
                     "</class>\n <widget class=\"QWidget\" name=\"id" + n +
                     "\">\n  <property name=\"windowTitle\"><string>&lt;Seite " + n +
                     "&gt;</string></property>\n  <layout class=\"QVBoxLayout\" name=\"form\">\n"
                     "   <item><widget class=\"QLineEdit\" name=\"id1001\"/></item>\n"
                     "   <item><widget class=\"QPushButton\" name=\"id1050\"><property "
                     "name=\"text\"><string>Zapisz</string></property></widget></item>\n";
    if (mitKnoepfen)
        ui += "   <item><widget class=\"QPushButton\" name=\"id1\"><property "
              "name=\"text\"><string>OK</string></property></widget></item>\n"
              "   <item><widget class=\"QPushButton\" name=\"id2\"><property "
              "name=\"text\"><string>Anuluj</string></property></widget></item>\n"
              "   <item><widget class=\"QPushButton\" name=\"id57670\"><property "
              "name=\"text\"><string>Pomoc</string></property></widget></item>\n";
    ui += "  </layout>\n </widget>\n</ui>\n";
    return ui;
}

// The two templates as the current resource library for the object's
// lifetime. Texts keep coming from the text table loaded before.
class TestSeitenVorlagen
{
public:
    TestSeitenVorlagen() : m_library(lade()), m_current(m_library.get()) {}

private:
    static std::unique_ptr<platform::ResourceLibrary> lade()
    {
        std::vector<platform::ResourceEntry> entries;
        for (const auto& [id, knoepfe] :
             {std::pair{kVorlageMitKnoepfen, true}, std::pair{kVorlageOhneKnoepfe, false}}) {
            const std::string ui = seitenVorlage(id, knoepfe);
            platform::ResourceEntry e;
            e.type = "UI";
            e.id = id;
            for (const char c : ui)
                e.data.push_back(static_cast<std::byte>(c));
            entries.push_back(std::move(e));
        }
        return platform::ResourceLibrary::fromEntries(std::move(entries));
    }

    std::unique_ptr<platform::ResourceLibrary> m_library;
    platform::ScopedResourceLibrary m_current;
};

// A data page whose answers the test sets and whose calls it counts. Calls
// that show the order across pages go to a shared log when one is given.
class TestDatenPage : public COBTDatenPage
{
public:
    explicit TestDatenPage(int typ = kKeinPageTyp, std::u16string name = u"Komponente", int wizard = 0,
                           std::uint32_t vorlage = kVorlageMitKnoepfen, unsigned int titelTextId = 0)
        : COBTDatenPage(vorlage, wizard, titelTextId), m_typ(typ), m_name(std::move(name))
    {
        m_nFrageTextID = 3232;
        m_nFrageTitelID = 3150;
    }

    int GetPageTyp() const override { return m_typ; }
    void FillPageDaten(int neu) override
    {
        ++gefuellt;
        letztesFill = neu;
        notiere(u"Fill");
    }
    void UpdateSaveButton() override { ++saveButton; }
    int SaveModifiedData() override
    {
        ++gespeichert;
        notiere(u"Save");
        if (speichernGelingt)
            setModified(false);
        return speichernGelingt ? 1 : 0;
    }
    int CancelModifiedData(bool fragen) override
    {
        notiere(u"Cancel");
        return COBTDatenPage::CancelModifiedData(fragen);
    }
    void OnOK() override
    {
        ++oks;
        notiere(u"OK");
        if (okSpeichert)
            setModified(false);
    }
    CKVXString GetKomponentenName() override { return CKVXString(m_name); }
    void GetPageName(CKVXString& name) override { name = CKVXString(seitenName); }
    int ChangeWPumpe(const CKVXString& name, int vomSheet) override
    {
        wpumpen.push_back(name.m_str);
        letztesVomSheet = vomSheet;
        fensterBeiChangeWPumpe = widget() != nullptr;
        return changeErgebnis;
    }
    void SetKomponente(const CKVXString& name) override { komponenten.push_back(name.m_str); }
    void RecalcTarifVerteilung(float anteil) override { anteile.push_back(anteil); }
    void OnSheetHinweis(int code) override { hinweise.push_back(code); }
    int UpdatePageDaten2(int wert) override
    {
        werte2.push_back(wert);
        return ergebnis2;
    }
    void UpdatePageDaten(int hint) override { hints.push_back(hint); }

    // The shared log of the calls that show an order, with the page's name.
    std::vector<std::u16string>* protokoll = nullptr;

    bool speichernGelingt = true;
    bool okSpeichert = true;
    int changeErgebnis = 1;
    int ergebnis2 = 0;
    std::u16string seitenName = u"Strona";

    int gefuellt = 0;
    int letztesFill = -1;
    int saveButton = 0;
    int gespeichert = 0;
    int oks = 0;
    int letztesVomSheet = -1;
    bool fensterBeiChangeWPumpe = false;
    std::vector<std::u16string> wpumpen;
    std::vector<std::u16string> komponenten;
    std::vector<float> anteile;
    std::vector<int> hinweise;
    std::vector<int> werte2;
    std::vector<int> hints;

private:
    void notiere(std::u16string_view was)
    {
        if (protokoll)
            protokoll->push_back(m_name + u":" + std::u16string(was));
    }

    int m_typ;
    std::u16string m_name;
};

// A page class derived from a typed page: found by its base's type.
class AbgeleiteteTestPage : public TestDatenPage
{
public:
    using TestDatenPage::TestDatenPage;
};

// The program's surroundings of the pages: whether the main window closes,
// and the component changes the pages passed up.
class FakeSeitenUmgebung : public IDatenSeitenUmgebung
{
public:
    struct Aenderung
    {
        unsigned int art;
        std::u16string name;
    };

    bool IstHauptfensterSchliessend() const override { return schliessend; }
    void KomponenteGeaendert(unsigned int art, const CKVXString& name) override
    {
        aenderungen.push_back({art, name.m_str});
    }
    CKVXString AddStammDaten(unsigned int art) override
    {
        neueStammdaten.push_back(art);
        return CKVXString(neuerTarif);
    }
    void NeueNamen(unsigned int hint, const CKVXStringArray& namen) override
    {
        for (int i = 0; i < namen.GetSize(); ++i)
            neueNamen.push_back({hint, namen.GetAt(i).m_str});
    }

    bool schliessend = false;
    std::vector<Aenderung> aenderungen;
    // The name a new master-data record gets (empty: none is made), and the
    // kinds asked for.
    std::u16string neuerTarif;
    std::vector<unsigned int> neueStammdaten;
    // The names the pages added to their lists, each with its hint.
    std::vector<Aenderung> neueNamen;
};

} // namespace datensheet_testing
