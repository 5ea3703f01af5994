// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pages/OBTDatenPage.h"
#include "platform/os/process.h"
#include "shared/values/KVXString.h"
#include "ui_ids/vorlage_130.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

class CKVXwerteListe;
namespace ui {
class CFloatEdit;
class DataExchange;
} // namespace ui

// The house data page "Dane budynku" (template 130): the design heat load and
// its conversion from a yearly heating energy, the gains, the heating water's
// temperatures, the heat emitters with their shares and exponents, the climate
// place with its design outdoor temperature, the heating limit, the room and
// the minimum return temperature. It edits the house's record and the climate
// place's soil-data place (277) of the project's heat source, and is also the
// first page of the dimensioning wizard (wizard flag 1), where it starts
// modified and hands its values to the wizard's collection.
//
// The heat-load estimate edits the project's former oil consumption and
// boiler efficiency in the page's copies too: they are written with the page.
class CHausPage : public COBTDatenPage
{
public:
    static constexpr std::uint32_t kVorlage = vorlage130::kVorlage;
    static constexpr char16_t kHilfe[] = u"datenhaus";

    // The place chooser of the place button (preset place and parent in, the
    // chosen place after OK out); without one the button is disabled.
    using KlimaortWahl = std::function<std::optional<CKVXString>(const CKVXString& vorgabe, QWidget* parent)>;
    // The program's place chooser over the page, with the page's help.
    static KlimaortWahl ProgrammKlimaortWahl();

    explicit CHausPage(int wizard = 0, std::uint32_t vorlage = kVorlage,
                       KlimaortWahl wahl = ProgrammKlimaortWahl());
    ~CHausPage() override;

    int GetPageTyp() const override { return kPageHaus; }

    // Shows the house of the project: the tab's caption, the house's and the
    // heat source's values. A failure raises text 3092.
    void ZeigeKomponente(const CKVXString& haus, const CKVXString& projekt);

    bool onInitDialog() override;
    bool onSetActive() override;
    void onCancel() override;
    void OnOK() override;

    void FillPageDaten(int neu) override;
    void UpdateSaveButton() override;
    int SaveModifiedData() override;
    void GetPageName(CKVXString& name) override;
    CKVXString GetKomponentenName() override;
    void UpdatePageDaten(int hint) override;

    // The buttons' handlers, public for the tests.
    // Converts the yearly heating energy of the field JahresEnergie into the design heat load.
    void OnUmrechnen();
    // Starts the external calculation program of option 1256.
    void OnExternesProgramm();
    // Lets the user choose the climate place: the house's place and its
    // design outdoor temperature and site values change in the page.
    void OnKlimaort();
    // The heat-load estimate: after OK its result becomes the design heat load.
    void OnSchaetzen();

    // The house and the heat-source section the page edits.
    const CKVXString& GetHausName() const { return m_strHaus; }
    const CKVXString& GetQuellenSection() const { return m_strQuelle; }

    // The page's members, as the data exchange fills and reads them.
    struct Felder
    {
        float normwaermeBedarf = 0;
        float jahresEnergie = 0;
        unsigned int gewinnIntern = 0;
        unsigned int gewinnSolar = 0;
        float vorlauf = 0;
        float ruecklauf = 0;
        std::array<int, 3> heizflaeche{}; // floor, radiators, wall: 0 or 1
        std::array<unsigned int, 3> deckung{};
        std::array<float, 3> exponent{};
        float nat = 0;
        unsigned int heizGrenzTemp = 0;
        unsigned int raumTemp = 0;
        unsigned int mru = 0;
        CKVXString klimaort;
        float wlf = 0;
        float snk = 0;
    };
    const Felder& GetFelder() const { return m_Felder; }

protected:
    void doDataExchange(ui::DataExchange& dx) override;

private:
    // The members from the page's copies of the house's values.
    void LadeFelder();
    // The members into the page's copies (house and heat source).
    void SchreibeFelder();
    // The members into a house value list (the conversion's temporary house).
    void SchreibeFelderInListe(CKVXwerteListe& liste) const;
    // The flow-temperature check of the save; raises the failures.
    void CheckVorlaufTemp();
    void ZeigeKlimaort();
    // The house's buffer-store kind (248) as stored.
    int HPS() const;
    void Markiere();

    CKVXString m_strHaus;
    CKVXString m_strProjekt;
    CKVXString m_strQuelle;
    Felder m_Felder;
    unsigned int m_nVorlaufAlt = 0;
    std::array<std::unique_ptr<ui::CFloatEdit>, 8> m_FloatEdits;
    KlimaortWahl m_KlimaortWahl;
};

// How the house page and the options start an outside program (the external
// calculation program, the report viewer): with an argument list, never
// through a shell. The text id of the message for a result other than
// Started: 3159 when the file does not exist, 3158 when it is no program that
// may be run, 3161 when the system could not start it; 0 for Started.
unsigned int StartFehlerTextID(platform::StartResult ergebnis);
// Starts the program; a failure shows the message of StartFehlerTextID with
// the program's full path. True when it was started.
bool StarteExternesProgramm(const std::filesystem::path& programm);
