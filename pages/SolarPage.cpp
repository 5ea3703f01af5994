// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/SolarPage.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "core/Optionen.h"
#include "document/DokumentSolar.h"
#include "document/OrbentaDoc.h"
#include "model/Haus2.h"
#include "model/KomponentenHilfen.h"
#include "model/WPumpe2.h"
#include "pages/OBTDatenSheet.h"
#include "platform/os/message_service.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/values/FeldTrenner.h"
#include "shared/values/GlobMeldung.h"
#include "shared/values/KVXKonstanten.h"
#include "shared/values/ZahlLesen.h"
#include "ui/control_group.h"
#include "ui/data_exchange.h"
#include "ui/dialog.h"
#include "ui/grid_control.h"
#include "ui/hint_look.h"
#include "ui/numeric_edit.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_186.h"
#include "windows/DlgProgress.h"
#include "windows/DlgSolGewinne.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QColor>
#include <QDialog>
#include <QFont>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSizePolicy>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <string_view>

namespace {

// Text id of the page's title. It serves as the page and component name, as the caption of the
// unsaved-changes question and of the invalid-name message, and as the context of the error
// ZeigeKomponente reports.
constexpr unsigned int kTitel = 3466;

// The collector area of a building's plant: a thousand square metres give
// several times the largest heat load the program designs for.
constexpr double kGroessteFlaecheM2 = 1000.0;

// "Optimising the solar feed-in", the progress dialog's line.
constexpr unsigned int kFortschrittText = 7725;
// The optimisation was cancelled: nothing was changed.
constexpr unsigned int kAbgebrochenText = 7726;

// The progress dialog (template 145) over the page, modal to the whole
// program while the orders run, so that no other command starts between two
// of them.
class CSolarFortschrittDlg : public ISolarFortschritt
{
public:
    // The parent is only kept here. No window exists until Beginne, so constructing this object
    // shows nothing.
    explicit CSolarFortschrittDlg(QWidget* parent) : m_parent(parent) {}
    // Closing in the destructor means the modal window also goes away when the optimisation leaves
    // its scope through an exception.
    ~CSolarFortschrittDlg() override { Beende(); }
    CSolarFortschrittDlg(const CSolarFortschrittDlg&) = delete;
    CSolarFortschrittDlg& operator=(const CSolarFortschrittDlg&) = delete;

    void Beginne(int schritte) override
    {
        // A second Beginne first closes any window still open, so at most one progress dialog
        // exists per object.
        Beende();
        m_dialog = std::make_unique<CDlgProgress>(0, schritte, 1, CKVXString(kFortschrittText, nullptr));
        if (!m_dialog->Create(1, m_parent)) {
            // Without its window the optimisation still runs, only without a
            // way to cancel.
            m_dialog.reset();
            return;
        }
        // Qt ignores a modality change on a visible window, so the window is hidden, made
        // application-modal and shown again for the change to take effect.
        QDialog* fenster = m_dialog->window();
        fenster->hide();
        fenster->setWindowModality(Qt::ApplicationModal);
        fenster->show();
        m_dialog->PumpMessages();
    }
    bool Schritt() override
    {
        // With no window (Create failed), every step reports "go on", so the optimisation runs all
        // its orders.
        if (!m_dialog)
            return true;
        m_dialog->Schritt();
        m_dialog->PumpMessages();
        // Any nonzero cancel state counts as a cancel and stops the caller's loop.
        return m_dialog->IstAbgebrochen() == 0;
    }
    void Beende() override
    {
        if (!m_dialog)
            return;
        m_dialog->Beenden();
        m_dialog.reset();
    }

private:
    QWidget* m_parent;
    std::unique_ptr<CDlgProgress> m_dialog;
};

// Menu id that the grid passes to the menu loader. Only this id yields the popup, and the grid
// gets it only while the order is being edited.
constexpr unsigned int kMenuWohin = 202;
// The popup's commands and the codes they set.
struct SWohinBefehl
{
    unsigned int befehl;
    unsigned int text;
    unsigned int code;
};
// Each entry ties a popup command to its text and to the level code it sets. For example, choosing
// command 40028 sets kSolarHeizung in the selected cells.
constexpr SWohinBefehl kWohinBefehle[] = {
    {40027, 3420, CHaus2::kSolarWarmwasser},
    {40028, 3421, CHaus2::kSolarHeizung},
    {40029, 3422, CHaus2::kSolarErdreich},
    {40030, 3423, CHaus2::kSolarKeinZiel},
};

// The option colours: background, codes 1, 2 and 3.
constexpr std::uint16_t kOptionHintergrund = 1289;
// Indexed by code - 1 in FillWohinGrid: code 1 uses 1288, code 3 uses 1296.
constexpr std::array<std::uint16_t, 3> kOptionFarben = {1288, 1287, 1296};

// The house's values: the plant switch and the three levels' monthly texts, which LoadSolarWohin,
// SchreibeFelder and the save read.
const std::vector<TOrbentaDatenID> kHausIds = {idProjMitSolar, idSolarWohin1, idSolarWohin2, idSolarWohin3};
const std::vector<TOrbentaDatenID> kAnlageIds = {idKFlaeche, idKNeigung, idKAusrichtung, idPufferVolumen,
                                                 idPufferUeTemp};
const std::vector<TOrbentaDatenID> kProjektIds = {idSolarPumpe};
// The ids of levels 1 to 3, in order. Index s of m_Stufen pairs with kStufenIds[s] everywhere.
constexpr TOrbentaDatenID kStufenIds[3] = {idSolarWohin1, idSolarWohin2, idSolarWohin3};

// The control texts; true: a group box, padded with blanks.
constexpr ui::ControlText kControlTexte[] = {{vorlage186::WohinGruppe, 5831, true},
                                             {vorlage186::EditHinweis, 4823, false},
                                             {vorlage186::Abbrechen, 4824, false},
                                             {vorlage186::Aendern, 4825, false},
                                             {vorlage186::Speichern, 4826, false},
                                             {vorlage186::Berechnen, 5832, false},
                                             {vorlage186::Optimieren, 5833, false},
                                             {vorlage186::MitSolar, 4829, false},
                                             {vorlage186::KollektorGruppe, 4830, true},
                                             {vorlage186::FlaecheLabel, 4831, false},
                                             {vorlage186::NeigungLabel, 4833, false},
                                             {vorlage186::AusrichtungLabel, 4834, false},
                                             {vorlage186::PumpeLabel, 4835, false},
                                             {vorlage186::PufferGruppe, 4836, true},
                                             {vorlage186::PufferVolumenLabel, 4837, false},
                                             {vorlage186::PufferUeTempLabel, 4838, false},
                                             {vorlage186::SonnenStd, 4840, false},
                                             {vorlage186::Ort, 4841, false},
                                             {vorlage186::Gewinne, 5834, false},
                                             {vorlage186::Hinweis, 5835, false},
                                             {ui::kIdCancel, 3717, false},
                                             {ui::kIdOk, 4378, false},
                                             {ui::kIdHelp, 5178, false}};

// Returns the string resource with this id. The helper is used for the title, the grid texts and
// the month names.
CKVXString Text(unsigned int id)
{
    CKVXString text;
    text.LoadStringW(id);
    return text;
}

// Thin wrappers that pass a template control id to the enable and show helpers on the page's
// widget.
void Enable(QWidget* seite, int id, bool an)
{
    ui::CEnablerDisabler::EnableItem(seite, static_cast<unsigned int>(id), an);
}

void Zeige(QWidget* seite, int id, bool an)
{
    ui::CEnablerDisabler::ShowItem(seite, static_cast<unsigned int>(id),
                                   an ? ui::show_command::Show : ui::show_command::Hide);
}

// The twelve codes of a level as the house stores them: each code and the
// separator; a code the house does not know counts as none.
std::vector<unsigned int> LeseStufe(const CKVXwert& wert)
{
    // Every month starts as "none", so a short, empty or damaged text still yields twelve codes.
    std::vector<unsigned int> codes(12, CHaus2::kSolarKeinZiel);
    const CKVXString text(wert.GetStringVal());
    const std::u16string_view gespeichert(text.m_str);
    const std::u16string_view trenner(kstrSolarTrenner.m_str);
    std::size_t pos = 0;
    for (std::size_t monat = 0; monat < 12; ++monat) {
        // A field counts only when a separator follows it. A text with no separator leaves all
        // twelve months at none, and fields beyond the twelfth are not read.
        const std::size_t ende = gespeichert.find(trenner, pos);
        if (ende == std::u16string_view::npos)
            break;
        const GeleseneZahl<std::uint32_t> code = LeseUInt(gespeichert.substr(pos, ende - pos));
        // A field that does not parse, or whose code is above kSolarErdreich, keeps none. For
        // example, with the fields 2, x and 1, months one and three get 2 and 1, and month two
        // stays none.
        if (code.imBereich && code.wert <= CHaus2::kSolarErdreich)
            codes[monat] = code.wert;
        pos = ende + trenner.size();
    }
    return codes;
}

CKVXString SchreibeStufe(const std::vector<unsigned int>& codes)
{
    CKVXString text;
    // Each code is formatted with text 3359 and followed by the separator. The result always ends
    // in a separator, which is the shape LeseStufe needs to read back every field.
    for (const unsigned int code : codes) {
        CKVXString feld;
        feld.Format(3359u, code);
        text.m_str += feld.m_str + kstrSolarTrenner.m_str;
    }
    return text;
}

// Makes sure that the data provider caches the values of a record's section
// (the plant's record is the plug-in's, which may not have asked for all).
class CWerteLader : public IDatenConsumer
{
public:
    // The ids are narrowed to 16 bits, as the provider asks for them through getDatenIDs.
    CWerteLader(const CKVXString& section, const std::vector<TOrbentaDatenID>& ids)
    {
        for (const TOrbentaDatenID id : ids)
            m_ids.push_back(static_cast<std::uint16_t>(id));
        // Filling from the constructor means that creating the object is enough for the provider
        // to cache these ids for the section before the page copies them.
        CKVXdatenProvider::get().fill(*this, section);
    }
    void getDatenIDs(std::vector<std::uint16_t>& ids) override { ids = m_ids; }
    void init(const CKVXwerteListe& liste) override { m_WerteListe = liste; }

private:
    std::vector<std::uint16_t> m_ids;
};

} // namespace

CSolarPage::GewinneDialog CSolarPage::ProgrammGewinneDialog(ISolarStammdaten& solar)
{
    // Captures solar by reference: the object passed in must outlive the returned dialog function.
    return [&solar](const CKVXString& anlage, int medienTyp, QWidget* parent) {
        return ZeigeSolareGewinne(solar, anlage, medienTyp, parent);
    };
}

CSolarPage::CSolarPage(int wizard, GewinneDialog gewinneDialog)
    : COBTDatenPage(kVorlage, wizard, kTitel), m_GewinneDialog(std::move(gewinneDialog))
{
    setHelpTopic(kHilfe);
    // Text 3484 with the page title as caption is the question the page asks about unsaved
    // changes.
    m_nFrageTextID = 3484;
    m_nFrageTitelID = kTitel;
    // Every level starts as twelve months of none, so the grid and GetStufe have twelve codes
    // before any record is read.
    for (std::vector<unsigned int>& stufe : m_Stufen)
        stufe.assign(12, CHaus2::kSolarKeinZiel);
}

CSolarPage::~CSolarPage() = default;

void CSolarPage::ZeigeKomponente(const CKVXString& projekt, const CKVXString& anlage)
{
    try {
        // An empty plant name is refused before any member changes.
        if (anlage.m_str.empty())
            ThrowFehler(3105, u"CSolarPage::ZeigeKomponente");
        SetPageTitel(projekt);
        m_strProjekt = projekt;
        m_strAnlage = anlage;
        // Without a document the house name is empty, and the check below turns that into error
        // 3101.
        m_strHaus = HatDokument() ? GetDocument().GetHaus().getConsumerName() : CKVXString();
        if (m_strHaus.m_str.empty())
            ThrowFehler(3101, u"CSolarPage::ZeigeKomponente");
        // Dropping every section makes FillPageDaten load the new component's records. Without
        // this, a section of the same name left from the previous component would keep its old
        // copies.
        m_SeitenWerte.Leeren();
        BeendeWohinEdit();
        setModified(false);
        FillPageDaten(0);
    } catch (const std::exception&) {
        // Any std::exception raised above is reported again as error 3092, carrying the page title
        // as its context.
        ThrowFehler(3092, Text(kTitel).m_str.c_str());
    }
}

bool CSolarPage::HatDokument() const
{
    return sheet() && GetDatenSheet().HatDokument();
}

bool CSolarPage::IstDimensionierung() const
{
    return HatDokument() && GetDocument().IstDimensionierungAktiv();
}

bool CSolarPage::IstGesperrt() const
{
    // Only a library plant can be locked. It stays editable when the application is in library
    // mode, and it is locked when there is no application object.
    if (!IGlobal::IstBiboName(m_strAnlage))
        return false;
    const IAnwendung* anwendung = GetAnwendung();
    return !(anwendung && anwendung->IstBiboModus());
}

const std::vector<unsigned int>& CSolarPage::GetStufe(int stufe) const
{
    // Levels are counted from 1. A 0 or a 4 raises error 3105 and is never used as an index.
    if (stufe < 1 || stufe > 3)
        ThrowFehler(3105, u"CSolarPage::GetStufe");
    return m_Stufen[static_cast<std::size_t>(stufe - 1)];
}

bool CSolarPage::HatStufenCode(unsigned int code) const
{
    // Searches every month of every level.
    for (const std::vector<unsigned int>& stufe : m_Stufen)
        for (const unsigned int c : stufe)
            if (c == code)
                return true;
    return false;
}

void CSolarPage::LadeFelder()
{
    // When solar is not loaded, the plant counts as off whatever the house stores.
    m_Felder.mitSolar = SolarGeladen() && static_cast<bool>(m_SeitenWerte.Wert(m_strHaus, idProjMitSolar));
    // The area is read as a number and narrowed to float, the type the edit control and
    // SchreibeFelder compare with.
    m_Felder.flaeche = static_cast<float>(AlsZahl(m_SeitenWerte.Wert(m_strAnlage, idKFlaeche)));
    m_Felder.neigung = UIntWert(m_SeitenWerte.Wert(m_strAnlage, idKNeigung));
    m_Felder.ausrichtung = IntWert(m_SeitenWerte.Wert(m_strAnlage, idKAusrichtung));
    m_Felder.pufferVolumen = UIntWert(m_SeitenWerte.Wert(m_strAnlage, idPufferVolumen));
    m_Felder.pufferUeTemp = UIntWert(m_SeitenWerte.Wert(m_strAnlage, idPufferUeTemp));
    m_Felder.pumpe = UIntWert(m_SeitenWerte.Wert(m_strProjekt, idSolarPumpe));
}

void CSolarPage::SchreibeFelder()
{
    // A copy takes a value only where it differs, so that a value the user
    // left alone keeps its stored text.
    const auto setzeU = [this](const CKVXString& section, TOrbentaDatenID id, unsigned int neu) {
        // Here, as in the checks below, an empty copy takes the field even when its converted
        // value already equals the field.
        CKVXwert& wert = m_SeitenWerte.Wert(section, id);
        if (UIntWert(wert) != neu || wert.IsEmpty())
            wert = neu;
    };
    CKVXwert& mitSolar = m_SeitenWerte.Wert(m_strHaus, idProjMitSolar);
    if (static_cast<bool>(mitSolar) != m_Felder.mitSolar || mitSolar.IsEmpty())
        mitSolar = m_Felder.mitSolar;
    CKVXwert& flaeche = m_SeitenWerte.Wert(m_strAnlage, idKFlaeche);
    if (static_cast<float>(AlsZahl(flaeche)) != m_Felder.flaeche || flaeche.IsEmpty())
        flaeche = m_Felder.flaeche;
    setzeU(m_strAnlage, idKNeigung, m_Felder.neigung);
    CKVXwert& ausrichtung = m_SeitenWerte.Wert(m_strAnlage, idKAusrichtung);
    if (IntWert(ausrichtung) != m_Felder.ausrichtung || ausrichtung.IsEmpty())
        ausrichtung = m_Felder.ausrichtung;
    setzeU(m_strAnlage, idPufferVolumen, m_Felder.pufferVolumen);
    setzeU(m_strAnlage, idPufferUeTemp, m_Felder.pufferUeTemp);
    setzeU(m_strProjekt, idSolarPumpe, m_Felder.pumpe);
    for (std::size_t s = 0; s < 3; ++s) {
        // A level text is rewritten only when its parsed codes differ. A stored text with a
        // damaged field keeps its text as long as it parses to the same twelve codes.
        CKVXwert& wert = m_SeitenWerte.Wert(m_strHaus, kStufenIds[s]);
        if (LeseStufe(wert) != m_Stufen[s])
            wert = SchreibeStufe(m_Stufen[s]);
    }
}

void CSolarPage::FillPageDaten(int)
{
    // Only sections the page does not yet hold are loaded. A refill while copies exist keeps them
    // with their edits; LadeNeu and ZeigeKomponente empty the sections first to force a reload.
    if (!m_SeitenWerte.HatSection(m_strHaus)) {
        // The loader lives only for its block: its job is done once the provider has cached the
        // ids, before Lade copies them.
        CWerteLader haus(m_strHaus, kHausIds);
        m_SeitenWerte.Lade(m_strHaus, kHausIds);
    }
    if (!m_SeitenWerte.HatSection(m_strAnlage)) {
        CWerteLader anlage(m_strAnlage, kAnlageIds);
        m_SeitenWerte.Lade(m_strAnlage, kAnlageIds);
    }
    if (!m_SeitenWerte.HatSection(m_strProjekt)) {
        CWerteLader projekt(m_strProjekt, kProjektIds);
        m_SeitenWerte.Lade(m_strProjekt, kProjektIds);
    }
    // The fields always come from the page's copies, so they show the edits still held in the
    // copies.
    LadeFelder();
    // The page shows the stored values: no buffer change waits for its note.
    m_bPufferGeaendert = false;
    // Any open order edit is closed before LoadSolarWohin replaces the grid's codes with those of
    // the copies.
    BeendeWohinEdit();
    LoadSolarWohin();
    // The page can be filled before its window exists. The controls are then filled by
    // onInitDialog, which calls this method again.
    if (widget()) {
        ZeigeFelder();
        UpdateControls();
        UpdateSaveButton();
    }
}

void CSolarPage::LoadSolarWohin()
{
    // The levels are parsed from the page's copies, not from the house, so an order accepted with
    // "Speichern" but not yet saved stays in the grid.
    for (std::size_t s = 0; s < 3; ++s)
        m_Stufen[s] = LeseStufe(m_SeitenWerte.Wert(m_strHaus, kStufenIds[s]));
    FillWohinGrid();
}

void CSolarPage::FillWohinGrid()
{
    // Nothing to paint before ErstelleGrid has run, which happens after onInitDialog's checks.
    if (!widget() || !m_pGrid)
        return;
    for (int m = 0; m < 12 && m < m_pGrid->rowCount(); ++m)
        for (int s = 0; s < 3; ++s) {
            const unsigned int code = m_Stufen[static_cast<std::size_t>(s)][static_cast<std::size_t>(m)];
            // Each cell shows text 3515 plus its code, so code 0 shows text 3515 and code 2 shows
            // text 3517.
            m_pGrid->SetItemText(m, s + 1, ui::qtext(Text(3515 + code)));
            if (QTableWidgetItem* zelle = m_pGrid->item(m, s + 1)) {
                // Code 0 is drawn black, any other code in its option colour at index code - 1.
                // For example, code 2 uses m_Farben[1].
                zelle->setForeground(code == 0 ? QColor(Qt::black) : ui::colorFromRef(m_Farben[code - 1]));
                zelle->setBackground(ui::colorFromRef(m_Hintergrund));
            }
        }
    m_pGrid->viewport()->update();
}

void CSolarPage::doDataExchange(ui::DataExchange& dx)
{
    // The checkbox exchanges an int. The bool field is set from it in both directions.
    int mitSolar = m_Felder.mitSolar ? 1 : 0;
    dx.check(vorlage186::MitSolar, mitSolar);
    m_Felder.mitSolar = mitSolar == 1;
    if (dx.saving()) {
        // On saving, the area is parsed and then range-checked to 0 to 1000 m². When loading, the
        // text is written directly with one decimal, so 12.34 shows as "12.3".
        dx.number(vorlage186::Flaeche, m_Felder.flaeche);
        dx.range(vorlage186::Flaeche, m_Felder.flaeche, 0.0, kGroessteFlaecheM2);
    } else {
        control(vorlage186::Flaeche)->setText(QString::number(static_cast<double>(m_Felder.flaeche), 'f', 1));
    }
    dx.number(vorlage186::Neigung, m_Felder.neigung);
    dx.number(vorlage186::Ausrichtung, m_Felder.ausrichtung);
    dx.number(vorlage186::Pumpe, m_Felder.pumpe);
    dx.number(vorlage186::PufferVolumen, m_Felder.pufferVolumen);
    dx.number(vorlage186::PufferUeTemp, m_Felder.pufferUeTemp);
    // A failed parse or range check is kept in m_bTransferFehler, which LeseFelder checks after
    // updateData.
    if (dx.saving() && dx.failed())
        m_bTransferFehler = 1;
}

bool CSolarPage::LeseFelder()
{
    if (!widget())
        return true;
    // The flag is cleared before and after, so a failure from an earlier exchange never makes a
    // later read fail.
    m_bTransferFehler = 0;
    // Without a window there are no controls to read, and the fields count as read (true is
    // returned above).
    const bool ok = updateData(true) && !m_bTransferFehler;
    m_bTransferFehler = 0;
    return ok;
}

void CSolarPage::ZeigeFelder()
{
    if (!widget())
        return;
    // Markiere returns at once while m_bImHandler is set, so filling the controls never marks the
    // page changed. The previous value is put back rather than false, so a nested call keeps the
    // outer state.
    const bool vorher = m_bImHandler;
    m_bImHandler = true;
    updateData(false);
    m_bImHandler = vorher;
}

void CSolarPage::Markiere()
{
    if (!widget() || m_bImHandler)
        return;
    setModified(true);
    // A changed page may be calculated again (after saving it); the levels'
    // check and its messages wait for the next full update of the controls.
    m_bBerechnet = false;
    // After any edit, "Berechnen" is enabled just when "Optimieren" is, since m_bBerechnet is now
    // false.
    Enable(widget(), vorlage186::Berechnen, control(vorlage186::Optimieren)->isEnabled());
    UpdateSaveButton();
}

void CSolarPage::LeseFarben()
{
    // With no options manager, all four colours keep their defaults.
    COptionsManager* optionen = OptionenOderNull();
    if (!optionen)
        return;
    // Options the manager does not hold keep the page's defaults.
    std::uint32_t farbe = 0;
    // GetColorOption writes into farbe, which is copied into the member only for an option that
    // exists.
    if (optionen->HasOption(kOptionHintergrund)) {
        optionen->GetColorOption(kOptionHintergrund, farbe);
        m_Hintergrund = farbe;
    }
    for (std::size_t i = 0; i < kOptionFarben.size(); ++i)
        if (optionen->HasOption(kOptionFarben[i])) {
            optionen->GetColorOption(kOptionFarben[i], farbe);
            m_Farben[i] = farbe;
        }
}

void CSolarPage::ErstelleGrid()
{
    QFrame* rahmen = control(vorlage186::Rahmen);
    // The layout makes the grid fill the template's frame with no margin.
    auto* layout = new QVBoxLayout(rahmen);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pGrid = new ui::CGridCtrl(rahmen);
    m_pGrid->setObjectName(ui::controlName(kIdcGrid));
    layout->addWidget(m_pGrid);
    // Column 0 holds the months, and columns 1 to 3 hold levels 1 to 3. Rows 0 to 11 are the
    // months.
    m_pGrid->setColumnCount(4);
    m_pGrid->setRowCount(12);
    m_pGrid->SetFixedRowCount(0);
    m_pGrid->SetFixedColumnCount(1);
    m_pGrid->SetEditable(false);
    m_pGrid->horizontalHeader()->hide();
    m_pGrid->verticalHeader()->hide();
    m_pGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_pGrid->setStyleSheet(QStringLiteral("gridline-color: black;"));
    m_pGrid->setSelectionMode(QAbstractItemView::NoSelection);
    m_pGrid->setWordWrap(false);
    m_pGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Popup id 0 means no popup until OnWohinAendern sets kMenuWohin.
    m_pGrid->SetPopupMenuID(0);
    // The month column a tenth of the frame, the levels the rest in equal
    // parts; the columns follow the frame when the page grows.
    const int breite = std::max(rahmen->width(), rahmen->minimumWidth());
    m_pGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    // For example, a frame 400 pixels wide gives a 40-pixel month column, and the three level
    // columns share the rest.
    m_pGrid->setColumnWidth(0, static_cast<int>(breite * 0.1));
    for (int c = 1; c < 4; ++c)
        m_pGrid->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
    QFont fett = m_pGrid->font();
    fett.setWeight(QFont::Bold);
    for (int m = 0; m < 12; ++m) {
        // The twelve month names are the texts 3444 to 3455.
        m_pGrid->SetItemText(m, 0, ui::qtext(Text(3444 + static_cast<unsigned int>(m))));
        if (QTableWidgetItem* zelle = m_pGrid->item(m, 0)) {
            zelle->setTextAlignment(Qt::AlignCenter);
            zelle->setFont(fett);
        }
    }
    m_pGrid->setMenuLoader([](unsigned int menuId) -> std::unique_ptr<QMenu> {
        // Any other menu id gets no menu.
        if (menuId != kMenuWohin)
            return nullptr;
        auto menu = std::make_unique<QMenu>();
        QMenu* popup = menu->addMenu(QStringLiteral("wohin"));
        for (const SWohinBefehl& b : kWohinBefehle) {
            QAction* action = popup->addAction(ui::qtext(Text(b.text)));
            action->setData(b.befehl);
        }
        return menu;
    });
    connect(m_pGrid, &ui::CGridCtrl::commandChosen, this, [this](unsigned int befehl) {
        // A command that matches no entry changes nothing. A matching one applies its code to the
        // selection through SetWohinAuswahl.
        for (const SWohinBefehl& b : kWohinBefehle)
            if (b.befehl == befehl)
                SetWohinAuswahl(b.code);
    });
}

bool CSolarPage::onInitDialog()
{
    if (!COBTDatenPage::onInitDialog())
        return false;
    try {
        for (const ui::ControlId<QLabel> id : {vorlage186::EditHinweis, vorlage186::Hinweis})
            ui::showAsHint(control(id));
        // Colours are read before FillPageDaten paints the grid, and the grid is built before it,
        // so FillWohinGrid has a grid to fill.
        LeseFarben();
        setControlTexts(kControlTexte);
        m_pFlaeche = std::make_unique<ui::CFloatEdit>();
        m_pFlaeche->attach(widget(), vorlage186::Flaeche);
        ErstelleGrid();

        // This is the first fill with controls present: fields, grid, enabling and the OK button.
        FillPageDaten(0);
        Zeige(widget(), vorlage186::SonnenStd, false);
        Zeige(widget(), vorlage186::Ort, false);
        Zeige(widget(), vorlage186::EditHinweis, false);
        // The hint shows only while the plant is switched on. OnMitSolar keeps it in step.
        Zeige(widget(), vorlage186::Hinweis, m_Felder.mitSolar);
        // The table's editing hint comes and goes with "Zmień": its place is
        // kept while it is hidden, so that the table keeps its rows and
        // columns where they are and the first click after the button lands
        // on the month that was pointed at.
        QSizePolicy platz = control(vorlage186::EditHinweis)->sizePolicy();
        platz.setRetainSizeWhenHidden(true);
        control(vorlage186::EditHinweis)->setSizePolicy(platz);

        // textEdited fires only on the user's typing, not on the setText of a refill.
        for (const ui::ControlId<QLineEdit> id :
             {vorlage186::Flaeche, vorlage186::Neigung, vorlage186::Ausrichtung, vorlage186::Pumpe})
            connect(control(id), &QLineEdit::textEdited, this, [this] { Markiere(); });
        for (const ui::ControlId<QLineEdit> id : {vorlage186::PufferVolumen, vorlage186::PufferUeTemp})
            connect(control(id), &QLineEdit::textEdited, this, [this] {
                // A buffer edit is remembered for the note shown after a successful save.
                m_bPufferGeaendert = true;
                Markiere();
            });
        connect(control(vorlage186::MitSolar), &QAbstractButton::clicked, this, [this] { OnMitSolar(); });
        connect(control(vorlage186::Aendern), &QAbstractButton::clicked, this, [this] { OnWohinAendern(); });
        connect(control(vorlage186::Abbrechen), &QAbstractButton::clicked, this,
                [this] { OnWohinAbbrechen(); });
        connect(control(vorlage186::Speichern), &QAbstractButton::clicked, this,
                [this] { OnWohinSpeichern(); });
        connect(control(vorlage186::Berechnen), &QAbstractButton::clicked, this,
                [this] { OnSolarBerechnen(); });
        connect(control(vorlage186::Gewinne), &QAbstractButton::clicked, this, [this] { OnSolareGewinne(); });
        connect(control(vorlage186::Optimieren), &QAbstractButton::clicked, this,
                [this] { OptimiereEinspeisung(); });
        connect(control<QAbstractButton>(ui::kIdOk), &QAbstractButton::clicked, this, [this] { OnOK(); });
        connect(control<QAbstractButton>(ui::kIdCancel), &QAbstractButton::clicked, this,
                [this] { CloseSheet(); });
        UpdateSaveButton();
        UpdateControls();
        ShowOkCancel(ui::kIdHelp);
    } catch (const std::exception&) {
        // When setup throws, the page stays up with OK and Cancel hidden, and the help button
        // follows.
        HideOkCancel(ui::kIdHelp);
    }
    return true;
}

bool CSolarPage::onSetActive()
{
    try {
        if (!COBTDatenPage::onSetActive())
            return false;
        // A tab switch never refills over the user's edits.
        FuelleWennUngeaendert(0);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void CSolarPage::OnOK()
{
    // Returns nothing: a refused or failed save leaves the page marked changed for the next try.
    SaveModifiedData();
}

void CSolarPage::UpdateSaveButton()
{
    // Also called on a page whose window is not built yet: nothing to show.
    if (!widget())
        return;
    // OK is enabled exactly while the page counts as modified.
    control(ui::kIdOk)->setEnabled(isModified());
}

bool CSolarPage::IstGeaendert()
{
    // An open order edit counts as a change, so "No" to the question or a save attempt meets the
    // open edit.
    return COBTDatenPage::IstGeaendert() || (widget() && m_bWohinEdit);
}

void CSolarPage::UpdateControls()
{
    if (!widget())
        return;
    const bool an = m_Felder.mitSolar;
    const bool gesperrt = IstGesperrt();
    // Cells can be selected only while the order is being edited.
    if (m_pGrid)
        m_pGrid->setSelectionMode(m_bWohinEdit ? QAbstractItemView::ExtendedSelection
                                               : QAbstractItemView::NoSelection);
    // Both calculation buttons need the plant on, the plant not locked and DarfBerechnen.
    // "Berechnen" is also disabled once a calculation has run, until an edit or the gains dialog
    // clears m_bBerechnet.
    const bool rechnen = an && !gesperrt && DarfBerechnen();
    Enable(widget(), vorlage186::Berechnen, rechnen && !m_bBerechnet);
    Enable(widget(), vorlage186::Optimieren, rechnen);
    Zeige(widget(), vorlage186::Aendern, !m_bWohinEdit);
    // "Zmień" is only hidden, never disabled, during editing. Its enabled state follows the plant
    // switch and the lock.
    Enable(widget(), vorlage186::Aendern, an && !gesperrt);
    Zeige(widget(), vorlage186::Abbrechen, m_bWohinEdit);
    Zeige(widget(), vorlage186::Speichern, m_bWohinEdit);
    for (const int id : {vorlage186::Flaeche, vorlage186::Neigung, vorlage186::Ausrichtung, vorlage186::Pumpe,
                         vorlage186::PufferVolumen, vorlage186::PufferUeTemp})
        Enable(widget(), id, an);
    // The gains dialog needs the plant on, no open edit, no wizard, a dialog function and a
    // document.
    Enable(widget(), vorlage186::Gewinne,
           an && !m_bWohinEdit && !m_bWizard && static_cast<bool>(m_GewinneDialog) && HatDokument());
    // In the wizard the sheet owns OK and Cancel. Elsewhere they are hidden while the order is
    // being edited.
    if (!m_bWizard) {
        Zeige(widget(), ui::kIdOk, !m_bWohinEdit);
        Zeige(widget(), ui::kIdCancel, !m_bWohinEdit);
    }
}

void CSolarPage::OnMitSolar()
{
    // The switch cannot change during an order edit. ZeigeFelder writes the unchanged field back
    // into the checkbox.
    if (m_bWohinEdit) {
        MsgBoxTextID(5816, 5813, platform::msg::IconInformation, window());
        ZeigeFelder();
        return;
    }
    LeseFelder();
    Zeige(widget(), vorlage186::Hinweis, m_Felder.mitSolar);
    Markiere();
    UpdateControls();
    // Switching the plant on calculates its gains, which replaces gains typed
    // by hand: the same question as the button's first. The wizard writes
    // nothing before it finishes, so it does not calculate.
    if (!m_Felder.mitSolar || m_bWizard || !HatDokument())
        return;
    // Any answer other than Yes leaves the switch changed but calculates nothing.
    if (MsgBoxTextID(5828, kProgrammName, platform::msg::ButtonsYesNo | platform::msg::IconQuestion,
                     window()) != platform::msg::AnswerYes)
        return;
    // A failed save stops here, before any calculation runs.
    if (IstGeaendert() && !SaveModifiedData())
        return;
    DoSolarBerechnung();
}

void CSolarPage::OnSolareGewinne()
{
    if (!m_GewinneDialog || m_bWizard || !HatDokument())
        return;
    try {
        // The heat pump's medium type is passed to the gains dialog.
        const int medienTyp = IntWert(GetDocument().GetWPumpe().get(idMedienTyp));
        const int ende = m_GewinneDialog(m_strAnlage, medienTyp, widget());
        // The dialog may have changed the plant's collector or the
        // collector's yields (its tables are saved even when it is
        // cancelled): the gains calculated before may be stale, so the
        // calculation may run again.
        m_bBerechnet = false;
        // Only an end other than cancel reports the plant as changed. The recalculation is allowed
        // again in both cases.
        if (ende != ui::kEndCancel)
            KomponenteGeaendert(kaSolarAnlage, m_strAnlage);
        UpdateControls();
    } catch (const std::exception&) {
        // Shown where it arose.
    }
}

void CSolarPage::OnWohinAendern()
{
    LeseFelder();
    // When ChangeBiboKomponente refuses, the fields have been read but editing does not start.
    if (!ChangeBiboKomponente(kaSolarAnlage, m_strAnlage))
        return;
    Zeige(widget(), vorlage186::EditHinweis, true);
    m_bWohinEdit = true;
    if (m_pGrid) {
        m_pGrid->SetPopupMenuID(kMenuWohin);
        m_pGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
        m_pGrid->setFocus();
        // The first month of level 1 is current, ready for a selection.
        m_pGrid->setCurrentCell(0, 1);
    }
    UpdateControls();
}

void CSolarPage::BeendeWohinEdit()
{
    m_bWohinEdit = false;
    if (m_pGrid) {
        // Popup id 0 turns the menu off, and any selection is cleared.
        m_pGrid->SetPopupMenuID(0);
        m_pGrid->clearSelection();
    }
    if (widget())
        Zeige(widget(), vorlage186::EditHinweis, false);
}

void CSolarPage::OnWohinAbbrechen()
{
    BeendeWohinEdit();
    // Reloading from the page's copies drops only the grid's edits, not the other fields'.
    LoadSolarWohin();
    UpdateControls();
}

void CSolarPage::OnWohinSpeichern()
{
    Zeige(widget(), vorlage186::EditHinweis, false);
    // Both the house and the plant must be accepted before the order is taken. When either is
    // refused, the edit stays open with its hint hidden.
    if (!ChangeBiboKomponente(kaHaus, m_strHaus) || !ChangeBiboKomponente(kaSolarAnlage, m_strAnlage))
        return;
    LeseFelder();
    BeendeWohinEdit();
    // The new order lives in the page: the page's save writes it with the
    // other values.
    const bool geaendert = [this] {
        for (std::size_t s = 0; s < 3; ++s)
            if (LeseStufe(m_SeitenWerte.Wert(m_strHaus, kStufenIds[s])) != m_Stufen[s])
                return true;
        return false;
    }();
    if (geaendert) {
        MsgBoxTextID(5825, kProgrammName, platform::msg::IconInformation, window());
        Markiere();
    }
    UpdateControls();
}

void CSolarPage::SetWohinAuswahl(unsigned int code)
{
    // Codes above kSolarErdreich are ignored, as are commands chosen outside editing.
    if (!m_pGrid || !m_bWohinEdit || code > CHaus2::kSolarErdreich)
        return;
    for (const QTableWidgetSelectionRange& bereich : m_pGrid->selectedRanges()) {
        // A range that reaches beyond the month rows or the level columns is skipped whole. For
        // example, a selection over columns 0 to 2 changes nothing.
        if (bereich.topRow() < 0 || bereich.bottomRow() > 11)
            continue;
        if (bereich.leftColumn() < 1 || bereich.rightColumn() > 3)
            continue;
        for (int r = bereich.topRow(); r <= bereich.bottomRow(); ++r)
            for (int c = bereich.leftColumn(); c <= bereich.rightColumn(); ++c)
                m_Stufen[static_cast<std::size_t>(c - 1)][static_cast<std::size_t>(r)] = code;
    }
    FillWohinGrid();
}

int CSolarPage::SaveModifiedData()
{
    // An open order edit blocks the save: it must be taken or dropped first, and the result is 0.
    if (widget() && m_bWohinEdit) {
        MsgBoxTextID(5816, 5813, platform::msg::IconInformation, window());
        return 0;
    }
    // An unchanged page counts as saved (1) with no checks.
    if (!IstGeaendert())
        return 1;
    try {
        if (!LeseFelder())
            return 0;
        // Outside dimensioning, a ground level code needs a brine-to-water heat pump. Any other
        // pump is refused with message 6578.
        if (!IstDimensionierung() && HatStufenCode(CHaus2::kSolarErdreich) && HatDokument() &&
            !GetDocument().GetWPumpe().IstSoleWasserWP()) {
            MsgBoxTextID(6578, kProgrammName, platform::msg::IconInformation, window());
            return 0;
        }
        if (!ChangeBiboKomponente(kaHaus, m_strHaus) || !ChangeBiboKomponente(kaSolarAnlage, m_strAnlage))
            return 0;
        // Text 7013, filled with the plant name, is shown when the name fails the field check.
        if (!feldtext::IstFeldTauglich(m_strAnlage.m_str)) {
            CKVXString text;
            text.Format(7013u, m_strAnlage);
            MsgBoxCaptionID(text, kTitel, platform::msg::IconExclamation, window());
            return 0;
        }
        if (!m_bWizard && HatDokument() && !GetDocument().IstProjektAenderbar(true))
            return 0;
        // The fields go into the copies only after every check has passed. A refused save leaves
        // the copies as they were.
        SchreibeFelder();
        // On failure the page stays modified, and OK stays enabled for another try.
        if (!SpeichereSeitenWerte()) {
            setModified(true);
            UpdateSaveButton();
            return 0;
        }
        if (!m_bWizard && HatDokument()) {
            // The house's levels in memory follow the stored texts.
            CHaus2& haus = GetDocument().GetHaus();
            // The house's in-memory levels take the texts just written, as level numbers 1 to 3.
            for (int s = 1; s <= 3; ++s)
                haus.SetSolarWohin(
                    CKVXString(m_SeitenWerte.Wert(m_strHaus, kStufenIds[s - 1]).GetStringVal()), s);
            GetDocument().DatenGeaendert();
        }
        setModified(false);
        UpdateSaveButton();
        UpdateControls();
        if (!m_bWizard && HatDokument())
            KomponenteGeaendert(kaSolarAnlage, m_strAnlage);
        // The buffer note appears once per saved buffer edit.
        if (m_bPufferGeaendert) {
            MsgBoxTextID(5819, kProgrammName, platform::msg::IconInformation, window());
            m_bPufferGeaendert = false;
        }
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}

void CSolarPage::GetPageName(CKVXString& name)
{
    name = Text(kTitel);
}

CKVXString CSolarPage::GetKomponentenName()
{
    return Text(kTitel);
}

void CSolarPage::OnSheetHinweis(int code)
{
    // Only sheet notice 49 concerns this page. It rereads the colours and repaints the grid.
    if (code != 49)
        return;
    LeseFarben();
    FillWohinGrid();
}

void CSolarPage::UpdatePageDaten(int hint)
{
    // Only hint 1 refills, and only an unchanged page. Errors from the refill are ignored.
    if (hint != 1)
        return;
    try {
        FuelleWennUngeaendert(0);
    } catch (const std::exception&) {
    }
}

// ------------------------------------------------ calculation of the feed-in

bool CSolarPage::DarfBerechnen()
{
    // In the wizard nothing may be written before it finishes.
    if (m_bWizard || !HatDokument())
        return false;
    // Without a heat pump there is no medium type to check the levels against, so the calculation
    // is not offered.
    COrbentaDoc& doc = GetDocument();
    if (!doc.HatWPumpe())
        return false;
    const int medienTyp = IntWert(doc.GetWPumpe().get(idMedienTyp));
    const int wwMitWP = IntWert(doc.GetHaus().get(idWWmitWP));
    // Whether the calculation is offered is decided by the house's own check of the levels against
    // the medium type and the hot-water setting.
    return doc.GetHaus().CheckSolarWohin(m_strAnlage, medienTyp, wwMitWP, 1);
}

bool CSolarPage::KannSolarBerechnen()
{
    COrbentaDoc& doc = GetDocument();
    // The three refusals are checked in order, each with its message: a ground level without a
    // brine-to-water pump, an incomplete project, then unsaved edits on this page.
    if (doc.GetHaus().HatSolarWohin(CHaus2::kSolarErdreich) && !doc.GetWPumpe().IstSoleWasserWP()) {
        MsgBoxTextID(6578, kProgrammName, platform::msg::IconInformation, window());
        return false;
    }
    if (!doc.IstProjektKomplett()) {
        MsgBoxTextIDCaption(3260, m_strProjekt, platform::msg::IconInformation, window());
        return false;
    }
    if (IstGeaendert()) {
        MsgBoxTextID(3167, kProgrammName, platform::msg::IconInformation, window());
        return false;
    }
    return true;
}

int CSolarPage::BerechneEinspeisung(CSolarVersuch& versuch, const TSolarStufen& stufen, SSolarLauf& lauf)
{
    if (!KannSolarBerechnen())
        return 0;
    try {
        // A run that throws shows error 3122 and returns -1. A run that finishes returns 1 when
        // lauf.angehoben is set, else 0.
        SolarEinspeisungsLauf(GetDocument(), versuch, m_strAnlage, stufen, lauf);
    } catch (const std::exception&) {
        ZeigeFehler(3122, u"DoSolarEinspeisung");
        return -1;
    }
    return lauf.angehoben ? 1 : 0;
}

std::array<std::uint16_t, 3> CSolarPage::WaehleReihenfolge(float a, float b, float c, float d,
                                                           bool warmwasser, bool erdreich)
{
    // The two flags are passed on as codes: warmwasser as 1 or 0, erdreich as 3 or 0.
    return WaehleSolarReihenfolge(a, b, c, d, warmwasser ? 1 : 0, erdreich ? 3 : 0);
}

void CSolarPage::LadeNeu()
{
    // Emptying first makes FillPageDaten copy every section again from the cache, so values
    // written by a calculation replace the copies.
    m_SeitenWerte.Leeren();
    FillPageDaten(0);
}

void CSolarPage::DoSolarBerechnung()
{
    if (!HatDokument() || !KannSolarBerechnen())
        return;
    COrbentaDoc& doc = GetDocument();
    try {
        SSolarLauf lauf;
        // The levels are copied, so the run and the save use one set even if m_Stufen changes in
        // between.
        const TSolarStufen stufen = m_Stufen;
        int ergebnis = 0;
        {
            // The trial lives only for its block. It has ended before the result is checked and
            // written.
            CSolarVersuch versuch(doc, m_strAnlage);
            ergebnis = BerechneEinspeisung(versuch, stufen, lauf);
        }
        // A refused or failed run has nothing to keep.
        if (ergebnis >= 0 && KannSolarBerechnen()) {
            // The result is written only when the run was not refused or failed and the project
            // still passes the checks.
            CDokumentSolar(doc).SpeichereSolarEinspeisung(m_strAnlage, stufen, lauf.heizung, lauf.warmwasser,
                                                          lauf.erdreich);
            if (ergebnis == 1)
                MsgBoxTextID(5826, kProgrammName, platform::msg::IconInformation, window());
            const IAnwendung* anwendung = GetAnwendung();
            if (anwendung && anwendung->IstExpertenModus()) {
                CKVXString text(u"SolarBerechnung:\n\n");
                // For example, twelve months of 10.0 kWh give the line "Summe: 120.0 kWh".
                float summe = 0.0f;
                for (unsigned int m = 0; m < 12; ++m) {
                    CKVXString zeile;
                    zeile.Format(u"%s:\t%.1f kWh\n", Text(3444 + m), lauf.summenKWh[m]);
                    text.m_str += zeile.m_str;
                    summe += lauf.summenKWh[m];
                }
                CKVXString fuss;
                fuss.Format(u"\nSumme:\t%.1f kWh", summe);
                text.m_str += fuss.m_str;
                MsgBoxCaptionID(text, kProgrammName, platform::msg::IconInformation, window());
            }
            m_bBerechnet = true;
        }
        // The page is reloaded even after a refused or failed run, so it always shows the cache as
        // it now stands.
        LadeNeu();
    } catch (const std::exception&) {
        ZeigeFehler(3122, u"Solardaten-Berechnung");
    }
    // The plant is reported as changed in every case, even after an error.
    KomponenteGeaendert(kaSolarAnlage, m_strAnlage);
}

void CSolarPage::OnSolarBerechnen()
{
    if (MsgBoxTextID(5828, kProgrammName, platform::msg::ButtonsYesNo | platform::msg::IconQuestion,
                     window()) != platform::msg::AnswerYes)
        return;
    if (IstGeaendert())
        SaveModifiedData();
    DoSolarBerechnung();
}

void CSolarPage::OptimiereEinspeisung()
{
    if (MsgBoxTextID(5828, kProgrammName, platform::msg::ButtonsYesNo | platform::msg::IconQuestion,
                     window()) != platform::msg::AnswerYes)
        return;
    if (!HatDokument() || !KannSolarBerechnen())
        return;
    COrbentaDoc& doc = GetDocument();
    bool angehoben = false;
    bool gespeichert = false;
    try {
        TSolarStufen stufen;
        CSolareGewinne heizung(1);
        CSolareGewinne warmwasser(1);
        CSolareGewinne erdreich(1);
        CKVXString tabelle(u"Monat:\tHeiz\t\tWawa\t\tErde\t\tErde2\n");
        bool fertig = true;
        {
            CSolarOptimierung optimierung(doc, m_strAnlage);
            std::unique_ptr<ISolarFortschritt> fortschritt =
                m_fortschritt ? m_fortschritt(widget()) : std::make_unique<CSolarFortschrittDlg>(widget());
            fortschritt->Beginne(CSolarOptimierung::kReihenfolgen);
            // The loop runs up to kReihenfolgen orders and stops at the first cancel or refused
            // check. Nothing is saved then.
            for (int r = 0; r < CSolarOptimierung::kReihenfolgen && fertig; ++r) {
                // Every run checks the project again, as a single run does.
                if (r > 0 && !KannSolarBerechnen()) {
                    fertig = false;
                    break;
                }
                optimierung.Schritt(r);
                if (!fortschritt->Schritt()) {
                    fertig = false;
                    MsgBoxTextID(kAbgebrochenText, kProgrammName, platform::msg::IconInformation, window());
                }
            }
            fortschritt->Beende();
            if (fertig) {
                // Only after all orders have run does the optimisation choose. Its levels and
                // gains are copied out before the trial's scope ends.
                optimierung.Waehle();
                stufen = optimierung.GetStufen();
                KopiereSolareGewinne(optimierung.GetHeizung(), heizung);
                KopiereSolareGewinne(optimierung.GetWarmwasser(), warmwasser);
                KopiereSolareGewinne(optimierung.GetErdreich(), erdreich);
                angehoben = optimierung.IstAngehoben();
                for (unsigned int m = 0; m < 12; ++m) {
                    const int monat = static_cast<int>(m);
                    CKVXString zeile;
                    // Each row lists a month's four sums, 0 to 3, under the header's four columns.
                    zeile.Format(u"%s:\t%.1f\t-\t%.1f\t-\t%.1f\t-\t%.1f kWh\n", Text(3444 + m),
                                 optimierung.Summe(0, monat), optimierung.Summe(1, monat),
                                 optimierung.Summe(2, monat), optimierung.Summe(3, monat));
                    tabelle.m_str += zeile.m_str;
                }
            }
        }
        // The trial has ended: the house and the plug-in hold the stored
        // data again, and only the kept result is written.
        if (fertig) {
            CDokumentSolar(doc).SpeichereSolarEinspeisung(m_strAnlage, stufen, heizung, warmwasser, erdreich);
            gespeichert = true;
            const IAnwendung* anwendung = GetAnwendung();
            if (anwendung && anwendung->IstExpertenModus())
                MsgBoxCaptionID(tabelle, kProgrammName, platform::msg::IconInformation, window());
        }
    } catch (const std::exception&) {
        ZeigeFehler(3122, u"Solardaten-Optimierung");
    }
    // The raised-result message appears only when the result was saved.
    if (angehoben && gespeichert)
        MsgBoxTextID(5826, kProgrammName, platform::msg::IconInformation, window());
    // As after a single calculation, the page is always reloaded and the plant reported as
    // changed, even after a cancel or an error.
    LadeNeu();
    UpdateControls();
    KomponenteGeaendert(kaSolarAnlage, m_strAnlage);
}
