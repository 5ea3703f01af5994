// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/BefehlsTabelle.h"
#include "document/DokumentFenster.h"
#include "document/FensterAnzeige.h"
#include "pages/OBTDatenPage.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

// The pages of the application's master-data sheet: the heat pump's
// performance data and its selection (both show the same heat pump) and the
// tariffs.
enum class EStammSeite : std::size_t
{
    WP2,
    WP1,
    Tarif,
    kAnzahl
};

inline constexpr std::size_t kAnzahlStammSeiten = static_cast<std::size_t>(EStammSeite::kAnzahl);

// The program's windows of results and tools by their display struct's type
// (CFensterAnzeige::Typ): what IDokumentFenster::ZeigeFenster finds. The same
// registry holds the pages of the project's data sheet and of the
// application's master-data sheet by page slot. The program's registry is
// filled from the windows' entries (app/FensterEintraege.cpp); see the
// README's "Adding a window".
class CFensterRegister
{
public:
    // Makes and shows the window; returns the file it wrote (or empty).
    template <class TAnzeige>
    using Fenster = std::function<CKVXString(const TAnzeige& anzeige, const CBefehlsKontext& kontext)>;

    // A second entry for the same struct replaces the first.
    template <FensterAnzeigeStruct TAnzeige> void Registriere(Fenster<TAnzeige> zeige)
    {
        m_fenster[CFensterAnzeige::TypVon<TAnzeige>()] =
            [zeige = std::move(zeige)](const CFensterAnzeige& anzeige, const CBefehlsKontext& kontext) {
                // The entry is found by the struct's type, so the struct is of it.
                return zeige(*anzeige.Als<TAnzeige>(), kontext);
            };
    }

    template <FensterAnzeigeStruct TAnzeige> bool HatFenster() const
    {
        return m_fenster.count(CFensterAnzeige::TypVon<TAnzeige>()) != 0;
    }
    bool HatFenster(const CFensterAnzeige& anzeige) const { return m_fenster.count(anzeige.Typ()) != 0; }

    // Shows the window of the display; std::logic_error when the program has
    // none for it (a program error: the command that led here should not be
    // in the command table).
    CKVXString Zeige(const CFensterAnzeige& anzeige, const CBefehlsKontext& kontext) const;

    // ---- The data sheet's pages by slot
    // Makes the page of a slot on its dialog template, in wizard mode or not.
    using SeitenFabrik = std::function<std::unique_ptr<COBTDatenPage>(std::uint32_t vorlage, bool wizard)>;
    // Loads a page with the names the document hands it (the component, the
    // project and, for some pages, a further name).
    using SeitenInit = std::function<void(COBTDatenPage& seite, const std::vector<CKVXString>& namen)>;

    void RegistriereSeite(EDatenSeite seite, std::uint32_t vorlage, SeitenFabrik anlegen, SeitenInit init);
    bool HatSeite(EDatenSeite seite) const { return static_cast<bool>(m_seiten[Slot(seite)].anlegen); }
    // Makes the page of the slot; std::logic_error when the program has none
    // for it (a program error: the document asks HatSeite first).
    std::unique_ptr<COBTDatenPage> ErzeugeSeite(EDatenSeite seite, bool wizard) const;
    // Loads the slot's page with the names; std::logic_error for a slot
    // without a registered page.
    void InitialisiereSeite(EDatenSeite seite, COBTDatenPage& page,
                            const std::vector<CKVXString>& namen) const;

    // ---- The master-data sheet's pages by slot
    // A page that lists names (tariffs, heat pumps) told of one the
    // master-data sheet created or deleted.
    using NamensHinweis = std::function<void(COBTDatenPage& seite, const CKVXString& name)>;
    struct SStammSeite
    {
        // Makes the page on its template; it is never a wizard step.
        std::function<std::unique_ptr<COBTDatenPage>()> anlegen{};
        // Shows the component of the name with the text in the page's title.
        std::function<void(COBTDatenPage& seite, const CKVXString& name, const CKVXString& text)> zeige{};
        // Empty for a page that does not list such names.
        NamensHinweis neuerName{};
        NamensHinweis geloeschterName{};
    };

    void RegistriereStammSeite(EStammSeite seite, SStammSeite eintrag);
    bool HatStammSeite(EStammSeite seite) const
    {
        return static_cast<bool>(m_stammSeiten[StammSlot(seite)].anlegen);
    }
    // Makes the slot's page; std::logic_error when the program has none for
    // it (the application asks HatStammSeite first) or it was not made.
    std::unique_ptr<COBTDatenPage> ErzeugeStammSeite(EStammSeite seite) const;
    // Shows the component on the slot's page; std::logic_error for a slot
    // without a registered page.
    void ZeigeStammKomponente(EStammSeite seite, COBTDatenPage& page, const CKVXString& name,
                              const CKVXString& text) const;
    // A created or deleted name told to the slot's page; nothing for a page
    // that does not list such names.
    void MeldeNeuenNamen(EStammSeite seite, COBTDatenPage& page, const CKVXString& name) const;
    void MeldeGeloeschtenNamen(EStammSeite seite, COBTDatenPage& page, const CKVXString& name) const;

    // The windows and pages of the program.
    static const CFensterRegister& Programm();

private:
    using Eintrag = std::function<CKVXString(const CFensterAnzeige&, const CBefehlsKontext&)>;
    std::unordered_map<std::type_index, Eintrag> m_fenster;

    struct SeitenEintrag
    {
        std::uint32_t vorlage = 0;
        SeitenFabrik anlegen;
        SeitenInit init;
    };
    static std::size_t Slot(EDatenSeite seite);
    const SeitenEintrag& Eingetragen(EDatenSeite seite) const;
    std::array<SeitenEintrag, kAnzahlDatenSeiten> m_seiten;

    static std::size_t StammSlot(EStammSeite seite);
    const SStammSeite& StammEingetragen(EStammSeite seite) const;
    std::array<SStammSeite, kAnzahlStammSeiten> m_stammSeiten;
};
