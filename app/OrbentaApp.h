// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/Kommandozeile.h"
#include "app/KonfigDatei.h"
#include "core/Anwendung.h"
#include "core/Befehle.h"
#include "core/GlobalDB.h"
#include "core/KernHooks.h"
#include "core/Optionen.h"
#include "model/ModellHooks.h"
#include "model/Tarif2.h"
#include "model/WPumpe2.h"
#include "pages/OBTDatenSheet.h"
#include "platform/os/resource_library.h"
#include "platform/os/window_messages.h"
#include "pluginhost/PluginDienste.h"
#include "windows/DlgWait.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CFensterRegister;
enum class EStammSeite : std::size_t;

// Where the program finds its files. The program takes the desktop's folders;
// tests name temporary ones.
struct CStartOrdner
{
    // The program folder: language library, library database, plug-ins.
    std::filesystem::path programm;
    // The folder of "muldrex.cfg" ($XDG_CONFIG_HOME/Muldrex).
    std::filesystem::path konfiguration;
    // The proposed data folder at first start ($XDG_DATA_HOME/Muldrex).
    std::filesystem::path datenStandard;

    // The desktop's folders for the running program.
    static CStartOrdner Desktop();
};

// The program's application object: the start-up in its fixed order, the
// process-wide state it sets up and the getters the other layers use.
class COrbentaApp : public IAnwendung, public IOptionenUmgebung, public IDatenAenderung
{
public:
    explicit COrbentaApp(CStartOrdner ordner);
    ~COrbentaApp() override;
    COrbentaApp(const COrbentaApp&) = delete;
    COrbentaApp& operator=(const COrbentaApp&) = delete;

    // Asks for the data folder at first start with the proposal; the folder
    // returned is taken. Without one the proposal is taken as it is. No
    // folder (the user cancelled) ends the start-up without a message and
    // without a data folder, user database or configuration file made.
    std::function<std::optional<CKVXString>(const CKVXString& vorschlag)> waehleDatenOrdner;
    // Called once the language library is the current resource library,
    // before the start-up's first message or dialog that it can show.
    std::function<void()> spracheGeladen;
    // Called once the data folder is known, before anything is read from its
    // data files; false ends the start-up there without a further message
    // (the hook has handed the start over to the program that works with
    // that folder, or said why it cannot).
    std::function<bool(const std::filesystem::path& datenOrdner)> datenOrdnerGewaehlt;

    // The start-up up to the options: configuration, command line, language
    // library and text table, shared library, data folder and data files,
    // completeness check, plug-ins, options. False ends the program: the
    // cause and the failure text have been shown.
    bool InitInstance(const std::vector<std::u16string>& argumente);
    // True after a start-up that ended because the user cancelled the data
    // folder's question: the program ends as the user asked, not with an error.
    bool StartAbgebrochen() const { return m_startAbgebrochen; }
    // Takes down what the start-up set up; safe after a failed start-up.
    int ExitInstance();

    // The edition's heat-pump model names from the current resource library:
    // string entry 7200 the first id, 7430 the last, the names between.
    void LadeModellListe();
    // True when each of the nine essential master-data lists has an entry;
    // with messages every empty one is named, else the first ends the check.
    bool PruefeDatenbank(bool mitMeldungen);

    // The first heat pump of the offered list that is not a VDI 4650
    // reference pump, and the first tariff. False when every heat pump is a
    // reference pump (told with a literal message): the start-up then ends.
    bool LadeStandardKomponenten();

    // Report display without a project, and what the system values of a report
    // ask of the application.
    const std::filesystem::path& GetProgrammOrdner() const { return m_ordner.programm; }
    // The path of the loaded language library.
    const CKVXString& GetSprachDatei() const { return m_resourcePfad; }
    // Keeps a copy of the value for the report without a project (an earlier
    // value of the id is replaced).
    void AddReportWert(TOrbentaDatenID id, const CKVXwert& wert);
    // Starts a report of the template name ("reports" when empty) over the
    // values kept, with the wait dialog open; nothing without the plug-in.
    void ZeigeReport(const CKVXString& vorlage);
    // A message of the report plug-in while no project is active: a value
    // request (id not 0) or the end of the run with its status.
    void OnReportKommunikation(unsigned int id, unsigned int status);
    // True when the report has been stopped: forced, or cancelled by the
    // user in the wait dialog.
    bool PruefeReportAbbruch(bool erzwingen);
    // Stops the plug-in's run; true when the user wants the stopped report shown.
    bool FrageAbgebrochenenReport();
    CDlgWait& GetWaitDialog() { return m_dlgWait; }
    // Whether the report's wait dialog is up: the project documents keep
    // their warnings and refreshes back while it is.
    bool IstWarteDlgSichtbar() const;

    // The name checks behind AddUniqueString: true when the name is taken or
    // not allowed for a new entry.
    bool IstNameVergeben(const CKVXString& name) const;
    bool IstBodenortVergeben(const CKVXString& name) const;
    bool IstKlimaortVergeben(const CKVXString& name) const;
    bool IstSonnenortVergeben(const CKVXString& name) const;
    bool IstWetterortVergeben(const CKVXString& name) const;

    // Application commands: new and open project, the recent projects, help
    // and manual (their entries are in app/BefehlsTabelle.cpp; what they work
    // with is CBefehle, defined in app/OrbentaAppBefehle.h).
    struct CBefehle;
    CBefehle& GetBefehle();
    // The main window and the open projects the commands work on; null
    // before the main window exists and after it went.
    void SetzeFenster(class CMainFrame* frame, class CDokumentUmgebung* umgebung);
    void OnFileNew();
    void OnFileOpen();
    class COrbentaDoc* OpenDocumentFile(const CKVXString& name);
    void AddToRecentFileList(const CKVXString& pfad);
    class COrbentaDoc* OeffneProjekt(const CKVXString& name, int befehl);
    class COrbentaDoc* AktiviereOffenesProjekt(const CKVXString& name);
    bool IstProjektOffen() const;
    CKVXString GetAktuellerProjektName();
    void OnHandbuch();
    void ZeigeHilfeThema(const CKVXString& thema, unsigned int befehl, unsigned long daten);
    void WinHelp();
    // Opens the project of the recent-projects slot (0 the newest).
    void OeffneZuletztGeoeffnet(int index);
    // The recent projects, newest first.
    std::vector<CKVXString> GetZuletztGeoeffnet();

    // ---- Registered messages (app/OrbentaAppNachrichten.cpp)
    // The handle the main window takes its posted messages under, reserved at
    // the start before any window exists, so that the report plug-in is told
    // it when it is loaded; 0 before the start-up and after the shut-down.
    platform::WindowHandle GetHauptfensterHandle() const { return m_hauptfensterHandle; }

private:
    std::shared_ptr<CBefehle> m_befehle;

public:
    // IAnwendung
    bool AddUniqueString(TOrbentaListID list, const CKVXString& name) override;
    // The first character of the name that no component name may hold ("=",
    // "/", ":", "\", ";" and the "§" of the plug-ins' field separator: the
    // data files, the recent-projects list and the plug-ins' calls would cut
    // the name there); empty when there is none.
    static std::u16string VerbotenesZeichen(std::u16string_view name);
    bool IstBiboModus() const override { return false; }
    IProjektDokument& GetAktuellesDokument(bool silent) override;
    COptionsManager& GetOptionsManager() override { return m_optionen; }
    CPropertyManager& GetPropertyManager() override { return m_propertyManager; }
    int GetSprachCode() const override { return m_sprachCode; }
    bool GetStdFrostschutz(CKVXString& name) override;
    void GetStdRohrMaterial(CKVXString& name) override;
    void GetWPumpenListe(CKVXStringArray& namen, int mitBibliothek) override;
    void GetTarifListe(CKVXStringArray& namen, int mitBibliothek) override;

    bool IstExpertenModus() const override { return m_kommandozeile.expertenModus; }
    bool IstOrtsBiboModus() const { return false; }
    bool IstHerstellerEdition() const { return true; }
    const CKommandozeilenWerte& GetKommandozeile() const { return m_kommandozeile; }
    const CKVXStringArray& GetModellListe() const { return m_modellListe; }
    int GetWaehrung() const { return m_waehrung; }
    CKVXString GetDatenDatei() const { return m_datenDateiPfad; }
    // The data folder without its trailing separator.
    CKVXString GetDatenOrdner() const;
    // IOptionenUmgebung: the folder of the configuration file ("{UserDir}")
    // and the desktop's program for ".doc" files.
    CKVXString GetBenutzerOrdner() const override;
    CKVXString GetDocProgramm() const override;

    // Version texts "a.b.c.d" of the program file and the language library.
    CKVXString GetProgrammVersion() const;
    CKVXString GetResourceVersion() const;
    const CKVXString& GetBiboPfad() const { return m_biboPfad; }
    const CKonfigDatei& GetKonfiguration() const { return m_konfig; }
    CKonfigDatei& GetKonfiguration() { return m_konfig; }
    const CWPumpe2& GetStdWPumpe() const { return m_stdWPumpe; }
    const CTarif2& GetStdTarif() const { return m_stdTarif; }

    // ---- Master-data sheet (app/OrbentaAppStamm.cpp)
    // What the master-data functions need of the program around them, set by
    // the program: its open projects (oldest first), the views of a project
    // told an update hint (with the names of a new entry), the main window
    // told changed options and whether the main window closes at another
    // program's request. Empty hooks: no projects, nothing told, never
    // closing.
    std::function<std::vector<COrbentaDoc*>()> offeneDokumente;
    std::function<void(COrbentaDoc& dokument, unsigned int hint, const CKVXStringArray* namen)>
        ansichtenAktualisieren;
    std::function<void(int hinweis)> optionenGeaendert;
    std::function<bool()> hauptfensterSchliesst;
    // The registry of the master-data pages (not owned, the program's
    // CFensterRegister::Programm()); without one no page is made, and a slot
    // it has no page for stays without. Set before the start-up, which builds
    // the sheet.
    void SetFensterRegister(const CFensterRegister* fenster) { m_fenster = fenster; }

    // Refresh hints: 70 all pages (start-up), 22 heat-pump pages, 20 tariff page.
    void UpdateStammBearbeiten(unsigned int hint);
    // Kinds 2 tariff, 3 heat pump. True when the page was made active.
    bool InitStammdatenPage(int art, std::uint8_t auswahl, const CKVXString& name);
    void ZeigeStammdatenPage(int art, std::uint8_t auswahl, const CKVXString& name);
    void StammWPumpeBearbeiten(std::uint8_t auswahl);
    void StammTarifBearbeiten(std::uint8_t auswahl);
    // Kinds of AddNeuesObjekt: 1 heat pump, 3 tariff. The new entry's name,
    // empty when none was made.
    CKVXString OnObjektNeu(unsigned int art, bool zeigen);
    CKVXString AddStammDaten(unsigned int art, bool zeigen);
    // Kinds of the deletion: 3 tariff, 4 heat pump. True when deleted.
    bool DeleteKomponente(unsigned int art, const CKVXString& name);
    void DeleteDatenPages(COBTDatenSheet& sheet);
    // True when the shown sheet holds unsaved changes; with hide a sheet
    // without changes is hidden.
    bool PruefeStammdatenSheet(bool hide);
    // True when every page gave up or saved its changes and the sheet is hidden.
    bool SchliesseStammdaten();
    // The main window's closing: false when a page of the shown sheet keeps
    // its changes, and the program stays open.
    bool StammdatenBeimBeendenSchliessen() { return !PruefeStammdatenSheet(true) || SchliesseStammdaten(); }
    // True (after telling the user) when a page holds unsaved changes.
    bool MeldeGeaenderteStammdaten();
    void KomponenteGeaendert(unsigned int art, const CKVXString& name);
    void UpdateAlleDokumente(int hint);
    void ResetAlleAuswertungen();
    // A saved data change that the models announce: every open evaluation is outdated.
    void DatenGeaendert() override { ResetAlleAuswertungen(); }
    void BodenartGeaendert(const CKVXString& name);
    // Command EBefehl::Optionen: the options sheet at the page (0 when out of range); its
    // OK writes the options, any other end leaves them as they were. The
    // sheet's end code.
    int ZeigeOptionen(int startSeite);
    // Commands EBefehl::StammWPumpen, EBefehl::StammTarife and EBefehl::NeuerTarif.
    void OnStammWPumpen() { StammWPumpeBearbeiten(1); }
    void OnStammTarife() { StammTarifBearbeiten(1); }
    void OnNeuerTarif() { OnObjektNeu(3, true); }
    COBTDatenSheet& GetStammdatenSheet() { return m_stammSheet; }
    bool HatStammSeite(EStammSeite seite) const;
    COBTDatenPage* GetWP2Page() const { return m_pWP2Page.get(); }
    COBTDatenPage* GetWP1Page() const { return m_pWP1Page.get(); }
    COBTDatenPage* GetTarifPage() const { return m_pTarifPage.get(); }

private:
    struct Sprache;

    void LadeSprache();
    void PruefeSprachVersion();
    // False when the user cancelled the question for the folder.
    bool WaehleDatenOrdner();
    void VerbindeDaten();
    void LadePlugins();
    // Report display without a project: the end of a run (values dropped,
    // wait dialog closed).
    void BeendeReport();

    CStartOrdner m_ordner;
    CKonfigDatei m_konfig;
    CKommandozeilenWerte m_kommandozeile;
    CKVXString m_fehlerText;

    CKVXString m_datenDateiName;
    CKVXString m_datenDateiPfad;
    CKVXString m_biboPfad;
    int m_sprachePrimaer = 0;
    int m_spracheSub = 1;
    unsigned char m_zeichensatz = 0;
    CKVXString m_resourcePfad;
    std::unique_ptr<platform::ResourceLibrary> m_resource;
    std::unique_ptr<platform::ScopedResourceLibrary> m_resourceAktiv;
    CKVXStringArray m_modellListe;
    int m_sprachCode = 0;
    int m_waehrung = 1;
    bool m_bibliothekVerbunden = false;
    bool m_startAbgebrochen = false;

    CWPumpe2 m_stdWPumpe;
    CTarif2 m_stdTarif;
    CGlobalDB m_benutzerDaten;
    COptionsManager m_optionen;
    CPropertyManager m_propertyManager;
    CPluginDienste m_pluginDienste;
    std::unique_ptr<CSetzeAnwendung> m_anwendungHook;
    std::unique_ptr<CSetzeOptionenUmgebung> m_umgebungHook;
    std::unique_ptr<CSetzePluginDienste> m_pluginHook;
    std::unique_ptr<CSetzeDatenAenderung> m_aenderungHook;
    // Report display without a project: the values kept for the report (owned),
    // the stopped flag that makes the run's later messages ignored, the wait dialog.
    struct CReportWerte : CKVXwerteListe
    {
        ~CReportWerte() override { free(); }
    };
    CReportWerte m_reportWerte;
    int m_bReportGestoppt = 0;
    CDlgWait m_dlgWait;

    // ---- Master-data sheet (app/OrbentaAppStamm.cpp)
    // The start-up's step: the pages' surroundings installed, the sheet built
    // for the defaults. The shut-down's: pages deleted, window destroyed.
    void InitStammdatenSheet();
    void BeendeStammdatenSheet();
    std::vector<COrbentaDoc*> Dokumente() const;
    COBTDatenSheet m_stammSheet;
    const CFensterRegister* m_fenster = nullptr;
    std::unique_ptr<COBTDatenPage> m_pWP2Page;
    std::unique_ptr<COBTDatenPage> m_pWP1Page;
    std::unique_ptr<COBTDatenPage> m_pTarifPage;
    std::unique_ptr<IDatenSeitenUmgebung> m_seitenUmgebung;
    std::unique_ptr<CSetzeDatenSeitenUmgebung> m_seitenUmgebungHook;

    // ---- Registered messages (app/OrbentaAppNachrichten.cpp)
    // The start-up's first step: the report and client messages registered
    // and the main window's handle reserved. The shut-down releases the handle.
    void RegistriereNachrichten();
    void GibHauptfensterHandleFrei();
    platform::WindowHandle m_hauptfensterHandle = 0;
};

// The program's application object while its start-up has installed it;
// null before and after, and while a test's fake application is installed.
COrbentaApp* GetOrbentaApp();
