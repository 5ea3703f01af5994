// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/OrbentaApp.h"

#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "editors/DlgDatOrdner.h"
#include "model/KVXdatenProvider2.h"
#include "platform/os/desktop.h"
#include "platform/os/message_service.h"
#include "platform/os/paths.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "pluginhost/IErdluft.h"
#include "pluginhost/IPv.h"
#include "pluginhost/IReport.h"
#include "pluginhost/ISolar.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/GlobApp.h"
#include "shared/store/IGlobal.h"
#include "shared/store/TemporaryFiles.h"
#include "shared/values/GlobMeldung.h"
#include "shared/values/ResManager.h"
#include "shared/values/ZahlLesen.h"
#include "ui/ui_hooks.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <system_error>

namespace {

// Windows primary language ids as the configuration file stores them.
struct SprachZeile
{
    int primaer;
    const char* bibliothek;
    unsigned int textTabelle;
    EMarkt markt;
    unsigned char zeichensatz;
    const char16_t* fehlt;
    const char16_t* fehlerText;
    // Text 5222 for a library that holds no text table: without the table the
    // message can only come from here.
    const char16_t* ohneTexte;
};

constexpr SprachZeile kSprachen[] = {
    {6, "muldrexresden.so", 2027, EMarkt::Daenemark, 0, u"Resource file (DK) for Muldrex not found !",
     u"Cannot initialize Muldrex (DK)", u"No language texts (DK) for Muldrex could be loaded !"},
    {7, "muldrexres.so", 2022, EMarkt::Deutschland, 0, u"Resourcen-Datei (DE) für Muldrex nicht gefunden !",
     nullptr, u"Es konnten keine Sprachtexte (DE) für Muldrex geladen werden !"},
    {11, "muldrexresFin.so", 2320, EMarkt::Finnland, 0, u"Resource file (FIN) for Muldrex not found !",
     u"Cannot initialize Muldrex (FIN)", u"No language texts (FIN) for Muldrex could be loaded !"},
    {21, "muldrexrespol.so", 2319, EMarkt::Polen, 238, u"Resource file (PL) for Muldrex not found !",
     u"Cannot initialize Muldrex (PL)", u"Nie można wczytać tekstów językowych (PL) programu Muldrex !"},
    {25, "muldrexresrus.so", 2335, EMarkt::Russland, 238, u"Resource file (RUS) for Muldrex not found !",
     u"Cannot initialize Muldrex (RUS)", u"No language texts (RUS) for Muldrex could be loaded !"},
    {0, "muldrexreseng.so", 2023, EMarkt::Englisch, 0, u"Resource file (EN) for Muldrex not found !",
     u"Cannot initialize Muldrex (EN)", u"No language texts (EN) for Muldrex could be loaded !"},
};

constexpr std::uint16_t kTextKeineSprache = 5222;

const SprachZeile& sprachZeile(int primaer)
{
    for (const SprachZeile& zeile : kSprachen)
        if (zeile.primaer == primaer)
            return zeile;
    return kSprachen[std::size(kSprachen) - 1];
}

CKVXString pfadText(const std::filesystem::path& pfad)
{
    return CKVXString(std::u16string_view(pfad.u16string()));
}

CKVXString mitTrenner(const std::filesystem::path& ordner)
{
    std::u16string text = ordner.u16string();
    if (text.empty() || text.back() != u'/')
        text += u'/';
    return CKVXString(std::u16string_view(text));
}

std::filesystem::path umgebungsOrdner(const char* variable, const char* unterHome)
{
    if (const char* wert = std::getenv(variable); wert && *wert == '/')
        return wert;
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / unterHome;
    return {};
}

CKVXString zahlText(int zahl)
{
    const std::string text = std::to_string(zahl);
    return CKVXString(std::u16string_view(std::u16string(text.begin(), text.end())));
}

constexpr unsigned int kStilInfo = platform::msg::IconInformation;
constexpr unsigned int kStilAusrufe = platform::msg::IconExclamation;
constexpr unsigned int kTextUnbekannterSchalter = 7501;
constexpr unsigned int kTextKonfigBeschaedigt = 7502;
constexpr unsigned int kTextDatenOrdnerNichtBeschreibbar = 7503;
constexpr unsigned int kTextKonfigNichtAngelegt = 7504;
// The end of a start that failed once the texts are there; before, only the
// language table's fixed line can say it.
constexpr unsigned int kTextStartGescheitert = 7505;

// The system's words for a failed write, in parentheses on a line of their
// own, as the program's other boxes of a failed write give them.
std::u16string grundZeile(int fehler)
{
    return u"\n(" + platform::fromEightBit(std::strerror(fehler)) + u")";
}

// The data folder, refused with its name and the system's reason rather than
// losing every later save.
[[noreturn]] void datenOrdnerNichtBeschreibbar(const CKVXString& ordner, int fehler)
{
    ThrowFehlerText(
        CKVXString(std::u16string_view(CKVXString(kTextDatenOrdnerNichtBeschreibbar, nullptr).m_str + u"\n" +
                                       ordner.m_str + grundZeile(fehler))),
        nullptr);
}

} // namespace

CStartOrdner CStartOrdner::Desktop()
{
    CStartOrdner ordner;
    ordner.programm = platform::programFolder();
    ordner.konfiguration = platform::configHomeFolder() / "Muldrex";
    ordner.datenStandard = umgebungsOrdner("XDG_DATA_HOME", ".local/share") / "Muldrex";
    return ordner;
}

COrbentaApp* GetOrbentaApp()
{
    return dynamic_cast<COrbentaApp*>(GetAnwendung());
}

namespace {

// The help that the windows' F1 key and help buttons ask for: the
// application's help pages, for as long as the application lives.
class CAnwendungsHilfe : public ui::HelpService
{
public:
    explicit CAnwendungsHilfe(COrbentaApp& app) : m_app(app), m_aktiv(this) {}

    void showHelp(std::u16string_view thema) override
    {
        m_app.ZeigeHilfeThema(CKVXString(std::u16string(thema)), 0, 0);
    }

private:
    COrbentaApp& m_app;
    ui::ScopedHelpService m_aktiv;
};

std::map<const COrbentaApp*, std::unique_ptr<CAnwendungsHilfe>>& anwendungsHilfen()
{
    static std::map<const COrbentaApp*, std::unique_ptr<CAnwendungsHilfe>> hilfen;
    return hilfen;
}

} // namespace

COrbentaApp::COrbentaApp(CStartOrdner ordner) : m_ordner(std::move(ordner))
{
    // Texts 4221 and 4222 exist before any language is loaded.
    CResManager::init();
    anwendungsHilfen()[this] = std::make_unique<CAnwendungsHilfe>(*this);
}

COrbentaApp::~COrbentaApp()
{
    ExitInstance();
    anwendungsHilfen().erase(this);
}

bool COrbentaApp::InitInstance(const std::vector<std::u16string>& argumente)
{
    m_fehlerText = u"Muldrex kann nicht initialisiert werden";
    m_anwendungHook = std::make_unique<CSetzeAnwendung>(this);
    m_aenderungHook = std::make_unique<CSetzeDatenAenderung>(this);
    try {
        RegistriereNachrichten();
        // A file that cannot be created is told once the texts are loaded.
        m_konfig.Oeffne(m_ordner.konfiguration / "muldrex.cfg");
        m_sprachePrimaer = m_konfig.GetInt(u"config", u"lang_pri", 0);
        m_spracheSub = m_konfig.GetInt(u"config", u"lang_sub", 0);
        m_waehrung = m_konfig.GetInt(u"config", u"currency", 1);

        // The expert access code is a setting of the configuration file.
        COBTCommandLine kommandozeile(
            m_konfig
                .GetString(u"config", u"expert_code",
                           CKVXString(std::u16string_view(COBTCommandLine::kStandardZugangsCode)))
                .m_str);
        kommandozeile.ParseCommandLine(argumente);
        m_kommandozeile = kommandozeile.Werte();
        if (static_cast<std::int32_t>(m_kommandozeile.sprachePrimaer) > 0)
            m_sprachePrimaer = static_cast<int>(m_kommandozeile.sprachePrimaer);
        if (static_cast<std::int32_t>(m_kommandozeile.spracheSub) > 0)
            m_spracheSub = static_cast<int>(m_kommandozeile.spracheSub);
        if (m_kommandozeile.waehrung != 0)
            m_waehrung = static_cast<int>(m_kommandozeile.waehrung);

        LadeSprache();
        if (CKVXString schluss; schluss.LoadStringW(kTextStartGescheitert))
            m_fehlerText = schluss;
        if (spracheGeladen)
            spracheGeladen();

        // Told only now: the text table is needed for the message.
        if (m_konfig.GetZustand() == CKonfigDatei::Zustand::beschaedigt ||
            m_konfig.GetZustand() == CKonfigDatei::Zustand::nichtAngelegt) {
            const bool beschaedigt = m_konfig.GetZustand() == CKonfigDatei::Zustand::beschaedigt;
            std::u16string text =
                CKVXString(beschaedigt ? kTextKonfigBeschaedigt : kTextKonfigNichtAngelegt, nullptr).m_str +
                u"\n" + pfadText(m_konfig.GetPfad()).m_str;
            if (!beschaedigt)
                text += grundZeile(m_konfig.GetAnlageFehler());
            MsgBoxCaptionID(CKVXString(std::u16string_view(text)), kProgrammName, kStilAusrufe);
        }
        // The derived language may have failed to save before its texts were there.
        m_konfig.MeldeNichtSpeicherbar();
        for (const std::u16string& schalter : m_kommandozeile.unbekannt)
            MsgBoxCaptionID(CKVXString(std::u16string_view(
                                CKVXString(kTextUnbekannterSchalter, nullptr).m_str + u"\n-" + schalter)),
                            kProgrammName, kStilInfo);

        if (!m_kommandozeile.bibKennung.m_str.empty())
            CResManager::setEntry(3621, m_kommandozeile.bibKennung);
        PruefeSprachVersion();

        m_modellListe.Add(CKVXString(4147, nullptr));
        m_datenDateiName = CKVXString(4244, nullptr);
        InitGlobaleTexte();

        if (IGlobal::InitInterface(0, nullptr, 1, 0, 1, 0, 0, 1) == 0)
            platform::throwUserException();
        m_bibliothekVerbunden = true;
        CKVXdatenProvider::get().initGlobalVars(static_cast<TUserLangID>(m_sprachCode));

        if (!WaehleDatenOrdner()) {
            m_startAbgebrochen = true;
            ExitInstance();
            return false;
        }
        if (datenOrdnerGewaehlt &&
            !datenOrdnerGewaehlt(std::filesystem::path(m_datenDateiPfad.m_str).parent_path())) {
            ExitInstance();
            return false;
        }
        VerbindeDaten();
        if (!PruefeDatenbank(true))
            platform::throwUserException();
        LadePlugins();
        m_umgebungHook = std::make_unique<CSetzeOptionenUmgebung>(this);
        m_optionen.LoadOptions();
        // The literal message of an all-reference list is the only one.
        if (!LadeStandardKomponenten()) {
            ExitInstance();
            return false;
        }
        InitStammdatenSheet();
        return true;
    } catch (const platform::UserException&) {
        // The cause has been shown.
    } catch (const std::exception& fehler) {
        // Anything else (a file system or memory failure) is named before
        // the failure text, so that no start-up ends without a cause.
        ZeigeFehlerText(CKVXString(std::u16string_view(platform::fromUtf8(fehler.what()))), nullptr,
                        kProgrammName);
    }
    ZeigeFehlerText(m_fehlerText, nullptr, kProgrammName);
    ExitInstance();
    return false;
}

void COrbentaApp::LadeSprache()
{
    bool wiederholt = false;
    for (;;) {
        if (m_sprachePrimaer == 0) {
            const std::uint16_t id =
                GetSprachIDAusDatei(mitTrenner(m_ordner.programm), CKVXString(u"muldrexres*.so"));
            m_sprachePrimaer = id & 0x3FF;
            m_spracheSub = id >> 10;
            // A damaged file keeps its bytes: the derived language is then
            // derived again at the next start.
            m_konfig.WriteString(u"config", u"lang_pri", zahlText(m_sprachePrimaer));
            m_konfig.WriteString(u"config", u"lang_sub", zahlText(m_spracheSub));
        } else if (m_spracheSub == 0) {
            m_spracheSub = 1;
        }
        const SprachZeile& zeile = sprachZeile(m_sprachePrimaer);
        if (zeile.fehlerText)
            m_fehlerText = zeile.fehlerText;
        m_zeichensatz = zeile.zeichensatz;
        m_sprachCode = static_cast<int>(zeile.markt);

        const std::filesystem::path pfad = m_ordner.programm / zeile.bibliothek;
        m_resourcePfad = pfadText(pfad);
        m_resource = platform::ResourceLibrary::open(pfad);
        if (m_resource) {
            m_resourceAktiv = std::make_unique<platform::ScopedResourceLibrary>(m_resource.get());
            LadeModellListe();
            // A library without the text table would leave every text a
            // placeholder ("Msg: 3102") and the start going on unreadably:
            // such a library counts as having no table, so that the start
            // tries the text file and otherwise stops with 5222.
            if (m_resource->find("LNG", zeile.textTabelle))
                CResManager::setLang(zeile.textTabelle);
            else
                CResManager::freeLangRes();
            if (!CResManager::hasLangRes())
                CResManager::setLang(CKVXString(u""));
            if (!CResManager::hasLang()) {
                CResManager::setEntry(kTextKeineSprache, CKVXString(zeile.ohneTexte));
                ThrowFehler(kTextKeineSprache, nullptr);
            }
            break;
        }
        if (wiederholt)
            ThrowFehlerText(CKVXString(zeile.fehlt), m_resourcePfad.m_str.c_str());
        m_sprachePrimaer = 0;
        m_spracheSub = 0;
        wiederholt = true;
    }
}

void COrbentaApp::PruefeSprachVersion()
{
    const unsigned long version = IGlobal::GetDateiVersionsInfo(m_resourcePfad);
    if (version == 0)
        ThrowFehler(3308, m_resourcePfad.m_str.c_str());
    if (version < 30000) {
        CKVXString text;
        text.Format(3272, getVersionString(30000), m_resourcePfad);
        ThrowFehlerText(text, nullptr);
    }
}

bool COrbentaApp::LadeStandardKomponenten()
{
    CKVXStringArray pumpen;
    GetWPumpenListe(pumpen, 1);
    if (pumpen.GetSize() > 0) {
        int gefunden = -1;
        for (int i = 0; i < pumpen.GetSize() && gefunden < 0; ++i) {
            // A name that begins with the suffix counts as an ordinary pump.
            const std::size_t pos = pumpen.GetAt(i).m_str.find(u"_VDI4650");
            if (pos == std::u16string::npos || pos == 0)
                gefunden = i;
        }
        if (gefunden < 0) {
            MsgBoxCaptionID(CKVXString(u"Keine Wärmepumpen gefunden! No heat pumps found!"), kProgrammName,
                            kStilInfo);
            return false;
        }
        CKVXdatenProvider::get().fill(m_stdWPumpe, pumpen.GetAt(gefunden));
        if (!m_stdWPumpe.IstInitialisiert())
            ThrowFehler(0, nullptr);
    }
    CKVXStringArray tarife;
    GetTarifListe(tarife, 1);
    if (tarife.GetSize() > 0) {
        CKVXdatenProvider::get().fill(m_stdTarif, tarife.GetAt(0));
        if (!m_stdTarif.IstInitialisiert())
            ThrowFehler(0, nullptr);
    }
    return true;
}

void COrbentaApp::LadeModellListe()
{
    CKVXString erste;
    CKVXString letzte;
    if (!erste.LoadStringMFC(7200) || !letzte.LoadStringMFC(7430))
        return;
    const std::uint32_t von = LeseUInt(erste.m_str).wert;
    const std::uint32_t bis = LeseUInt(letzte.m_str).wert;
    if (von == 0 || bis < von)
        return;
    for (std::uint32_t id = von; id <= bis; ++id) {
        CKVXString name;
        if (name.LoadStringMFC(id))
            m_modellListe.Add(name);
    }
}

bool COrbentaApp::WaehleDatenOrdner()
{
    CKVXString ordner = m_konfig.GetString(u"config", u"dat_dir", CKVXString());
    // A folder written by hand may lack its separator; an empty or relative
    // one would put the user database where the program happens to run.
    if (ordner.m_str.empty() || ordner.m_str.front() != u'/')
        ordner = mitTrenner(m_ordner.datenStandard);
    else
        ordner = mitTrenner(std::filesystem::path(ordner.m_str));
    if (!DateiExistiert(CKVXString(ordner.m_str + m_datenDateiName.m_str))) {
        std::optional<CKVXString> antwort = waehleDatenOrdner ? waehleDatenOrdner(ordner) : ordner;
        if (!antwort) {
            // Nothing of this start stays behind: the configuration file
            // that opening it made holds nothing yet.
            if (m_konfig.GetZustand() == CKonfigDatei::Zustand::neu) {
                std::error_code fehler;
                std::filesystem::remove(m_konfig.GetPfad(), fehler);
                // Only when empty: a folder of the user's own stays.
                std::filesystem::remove(m_konfig.GetPfad().parent_path(), fehler);
            }
            return false;
        }
        CKVXString gewaehlt = *antwort;
        if (gewaehlt.m_str.empty() || gewaehlt.m_str.front() != u'/')
            gewaehlt = ordner;
        ordner = mitTrenner(std::filesystem::path(gewaehlt.m_str));
    }
    // Tested as the data-folder dialog tests it.
    if (const int fehler = CDlgDatOrdner::Schreibtest(std::filesystem::path(ordner.m_str)); fehler != 0)
        datenOrdnerNichtBeschreibbar(ordner, fehler);
    if (m_konfig.GetString(u"config", u"dat_dir", CKVXString()).m_str != ordner.m_str)
        m_konfig.WriteString(u"config", u"dat_dir", ordner);
    m_datenDateiPfad = CKVXString(ordner.m_str + m_datenDateiName.m_str);
    const std::filesystem::path datei(m_datenDateiPfad.m_str);
    // An existing file stays untouched. A new one takes its name only with
    // the whole mark: a mark cut short by a full disk leaves nothing that the
    // next start would take for the user's database.
    const int fehler = temporary_files::createWhole(datei, "\xFF\xFE", 0600);
    if (fehler != 0 && fehler != EEXIST)
        datenOrdnerNichtBeschreibbar(ordner, fehler);
    return true;
}

void COrbentaApp::VerbindeDaten()
{
    if (m_datenDateiPfad.m_str.empty())
        ThrowFehler(3414, u"ProgInit");
    IGlobal::SetDatenDatei(m_datenDateiPfad);
    IGlobal::SetDatenDir(GetDatenOrdner());
    m_biboPfad = CKVXString(mitTrenner(m_ordner.programm).m_str + CKVXString(4246, nullptr).m_str);
    if (m_biboPfad.m_str.empty())
        ThrowFehler(3415, u"ProgInit");
    IGlobal::SetBiboDatei(m_biboPfad, 0);
}

void COrbentaApp::LadePlugins()
{
    IErdluft::Init(m_ordner.programm);
    ISolar::Init(m_ordner.programm);
    IPv::Init(m_ordner.programm);
    // The report plug-in is told where to post its messages: the handle the
    // main window, built after the start-up, will take them under.
    IReport::Init(m_hauptfensterHandle, m_ordner.programm);
    m_pluginHook = std::make_unique<CSetzePluginDienste>(&m_pluginDienste);
}

bool COrbentaApp::PruefeDatenbank(bool mitMeldungen)
{
    struct Pruefung
    {
        int liste; // -1 tariffs, -2 heat pumps through the application's getters
        unsigned int text;
    };
    static constexpr Pruefung kPruefungen[] = {
        {0, 3278}, {7, 3279}, {6, 3280}, {-1, 3534}, {-2, 3562}, {1, 3563}, {9, 3564}, {2, 3565}, {14, 3699},
    };
    bool vollstaendig = true;
    try {
        for (const Pruefung& pruefung : kPruefungen) {
            CKVXStringArray namen;
            if (pruefung.liste == -1)
                GetTarifListe(namen, 1);
            else if (pruefung.liste == -2)
                GetWPumpenListe(namen, 1);
            else
                CKVXdatenProvider::get().getListe(namen, static_cast<TOrbentaListID>(pruefung.liste), 1,
                                                  nullptr, 1);
            if (namen.GetSize() > 0)
                continue;
            vollstaendig = false;
            if (!mitMeldungen)
                return false;
            MsgBoxTextID(pruefung.text, kProgrammName, kStilInfo);
        }
    } catch (const platform::UserException&) {
        return false;
    }
    return vollstaendig;
}

int COrbentaApp::ExitInstance()
{
    BeendeStammdatenSheet();
    m_pluginHook.reset();
    if (m_bibliothekVerbunden) {
        CKVXdatenProvider::remove();
        CKVXglobApp::get().reset();
        m_bibliothekVerbunden = false;
    }
    // The climate facade that filling the default components created.
    CKVXdatenProvider2::remove();
    CResManager::freeRes();
    m_resourceAktiv.reset();
    m_resource.reset();
    m_umgebungHook.reset();
    m_aenderungHook.reset();
    m_anwendungHook.reset();
    GibHauptfensterHandleFrei();
    return 0;
}

CKVXString COrbentaApp::GetDatenOrdner() const
{
    return pfadText(std::filesystem::path(m_datenDateiPfad.m_str).parent_path());
}

CKVXString COrbentaApp::GetBenutzerOrdner() const
{
    return pfadText(m_ordner.konfiguration);
}

CKVXString COrbentaApp::GetDocProgramm() const
{
    return CDesktopUmgebung().GetDocProgramm();
}

CKVXString COrbentaApp::GetProgrammVersion() const
{
    return GetDateiVersionString(pfadText(m_ordner.programm / "muldrex"));
}

CKVXString COrbentaApp::GetResourceVersion() const
{
    return GetDateiVersionString(m_resourcePfad);
}

bool COrbentaApp::GetStdFrostschutz(CKVXString& name)
{
    CKVXStringArray namen;
    CKVXdatenProvider::get().getListe(namen, static_cast<TOrbentaListID>(7), 1, nullptr, 1);
    name = CKVXString();
    if (namen.GetSize() == 0)
        return false;
    const CKVXString glykol(3812, nullptr);
    for (int i = 0; i < namen.GetSize(); ++i) {
        if (namen.GetAt(i).m_str.find(glykol.m_str) != std::u16string::npos) {
            name = namen.GetAt(i);
            return true;
        }
    }
    name = namen.GetAt(0);
    return true;
}

void COrbentaApp::GetStdRohrMaterial(CKVXString& name)
{
    name = GetRohrMaterialPE();
}

void COrbentaApp::GetWPumpenListe(CKVXStringArray& namen, int mitBibliothek)
{
    CKVXdatenProvider::get().getListe(namen, static_cast<TOrbentaListID>(4), mitBibliothek, &m_modellListe,
                                      1);
}

void COrbentaApp::GetTarifListe(CKVXStringArray& namen, int mitBibliothek)
{
    CKVXdatenProvider::get().getListe(namen, static_cast<TOrbentaListID>(3), mitBibliothek, nullptr, 1);
}
