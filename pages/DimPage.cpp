// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/DimPage.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "core/Kosten.h"
#include "core/Optionen.h"
#include "document/DokumentDimensionierung.h"
#include "document/OrbentaDimDokument.h"
#include "document/OrbentaDoc.h"
#include "engine/DimAuswahl.h"
#include "engine/DimPunkt.h"
#include "engine/WPHybrid.h"
#include "engine/WPInfo.h"
#include "model/KomponentenHilfen.h"
#include "pages/DimAbsorber.h"
#include "pages/DlgCalcDPT.h"
#include "pages/OBTDatenSheet.h"
#include "pages/SeitenWerte.h"
#include "pages/WQ1Page.h"
#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"
#include "shared/values/GlobMeldung.h"
#include "ui/data_exchange.h"
#include "ui/dialog.h"
#include "ui/name_lists.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_159.h"

#include <QAbstractButton>
#include <QColor>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <string>

namespace {

// Title text of the page: the constructor hands it to the base page, and GetPageName and
// GetKomponentenName both load it.
constexpr unsigned int kTitel = 3675;
constexpr unsigned int kCaptionDoben = 3193;
// Upper bound of the design-point temperature in PruefeDimPunktTemp: an entry of 15 is set back to
// 12, with text 3374 and an emptied result.
constexpr int kMaxDimPunktTempC = 12;
constexpr unsigned int kCaptionHausDaten = 3148;
// "Economic operation of the heat pump is not possible".
constexpr unsigned int kUnwirtschaftlich = 7715;
// Option numbers read through OptionZahl and OptionText. kOptionAQT gives the source temperature
// that kinds 0 and 3 start from. kOptionRDF and kOptionRDV give the default collector and probe
// pipes where kind 3's fixed pipe or the source's own pipe does not apply.
constexpr std::uint16_t kOptionAQT = 1350;
constexpr std::uint16_t kOptionRDF = 1352;
constexpr std::uint16_t kOptionRDV = 1353;

// The kinds' radios: brine, air, water, direct evaporation.
constexpr std::array<ui::ControlId<QRadioButton>, 4> kWPTypRadios = {
    vorlage159::WPTypSole, vorlage159::WPTypLuft, vorlage159::WPTypWasser, vorlage159::WPTypDirekt};

// The collector controls that emptying the result disables.
constexpr std::array<int, 19> kAbsorberFelder = {vorlage159::Sonde,
                                                 vorlage159::Kollektor,
                                                 vorlage159::GesamtFlaecheLabel,
                                                 vorlage159::KollRohr,
                                                 vorlage159::KollRohrEinheit,
                                                 vorlage159::SondenAnzahl,
                                                 vorlage159::SondenAnzahlLabel,
                                                 vorlage159::KollRohrLabel,
                                                 vorlage159::GesamtLaengeLabel,
                                                 vorlage159::BohrtiefeLabel,
                                                 vorlage159::SondenRohrLabel,
                                                 vorlage159::SondenRohr,
                                                 vorlage159::SondenRohrEinheit,
                                                 vorlage159::Bohrtiefe,
                                                 vorlage159::GesamtLaenge,
                                                 vorlage159::SondenLabel,
                                                 vorlage159::GesamtFlaeche,
                                                 vorlage159::SondenTyp,
                                                 vorlage159::VolStromText};
// Probe controls that AktualisiereFelder enables for kinds 0 and 3 once a heat pump is chosen and
// the first soil does not give its extraction per area; among them, SondenTyp is enabled only for
// kind 0.
constexpr std::array<int, 10> kSondenFelder = {vorlage159::Sonde,
                                               vorlage159::BohrtiefeLabel,
                                               vorlage159::Bohrtiefe,
                                               vorlage159::SondenAnzahlLabel,
                                               vorlage159::SondenAnzahl,
                                               vorlage159::SondenLabel,
                                               vorlage159::SondenRohrLabel,
                                               vorlage159::SondenRohr,
                                               vorlage159::SondenRohrEinheit,
                                               vorlage159::SondenTyp};
// Collector controls, enabled for kinds 0 and 3 once a heat pump is chosen, unless either soil
// gives its extraction per metre.
constexpr std::array<int, 8> kKollektorFelder = {
    vorlage159::Kollektor,          vorlage159::GesamtLaengeLabel, vorlage159::GesamtLaenge,
    vorlage159::KollRohrLabel,      vorlage159::KollRohr,          vorlage159::KollRohrEinheit,
    vorlage159::GesamtFlaecheLabel, vorlage159::GesamtFlaeche};

// The operating modes' texts in the order of combo Betriebsweise.
constexpr std::array<unsigned int, 7> kBetriebsweisen = {3635, 3636, 3637, 3638, 3639, 5788, 5789};
// FuelleListen offers entry 0 in every market and entries 1 and 2 only outside the Polish and
// Finnish markets, so there the hybrid combo's only index is 0.
constexpr std::array<unsigned int, 3> kHybride = {6566, 6567, 6568};

// Control-to-text pairs that onInitDialog hands to setControlTexts after the lists are filled.
constexpr ui::ControlText kControlTexte[] = {{vorlage159::BetriebsweiseBox, 4588, true},
                                             {vorlage159::AnzahlLabel, 4589},
                                             {vorlage159::DimPunktText, 4590},
                                             {vorlage159::DimPunktKnopf, 5887},
                                             {vorlage159::WPTypBox, 4592, true},
                                             {vorlage159::WPTypSole, 4593},
                                             {vorlage159::WPTypLuft, 4594},
                                             {vorlage159::WPTypWasser, 4595},
                                             {vorlage159::WPTypDirekt, 4596},
                                             {vorlage159::WPInfoBox, 4597, true},
                                             {vorlage159::VolStromText, 4598},
                                             {vorlage159::QuellTempLabel, 5800},
                                             {vorlage159::AbsorberBox, 5812, true},
                                             {vorlage159::Sonde, 4601},
                                             {vorlage159::Kollektor, 4605},
                                             {vorlage159::BohrtiefeLabel, 4602},
                                             {vorlage159::SondenAnzahlLabel, 4603},
                                             {vorlage159::SondenLabel, 4604},
                                             {vorlage159::GesamtLaengeLabel, 4606},
                                             {vorlage159::KollRohrLabel, 4607},
                                             {vorlage159::KollRohrEinheit, 4608},
                                             {vorlage159::GesamtFlaecheLabel, 4609},
                                             {vorlage159::HinweisAnfang, 6024},
                                             {vorlage159::HinweisEnde, 4611},
                                             {vorlage159::SondenRohrEinheit, 5934},
                                             {vorlage159::SondenRohrLabel, 5935},
                                             {ui::kIdCancel, 5176},
                                             {ui::kIdOk, 5177},
                                             {ui::kIdHelp, 5178}};

// While a handler of the page runs, the focus that its enabling and hiding
// moves is no user's: the focus handlers of the edits do nothing then.
class CBeschaeftigt
{
public:
    // The count nests: a handler called from another, such as FillPageDaten from OnWPTypChanged,
    // raises it to 2. The destructor lowers it on every exit, exceptions included, so it is 0
    // again only after the outermost handler.
    explicit CBeschaeftigt(int& tiefe) : m_tiefe(tiefe) { ++m_tiefe; }
    ~CBeschaeftigt() { --m_tiefe; }
    CBeschaeftigt(const CBeschaeftigt&) = delete;
    CBeschaeftigt& operator=(const CBeschaeftigt&) = delete;

private:
    int& m_tiefe;
};

CKVXString Text(unsigned int id)
{
    // Loads the program text with this id; the titles, list entries and messages of the page go
    // through it.
    CKVXString text;
    text.LoadStringW(id);
    return text;
}

// The whole-number value of a text, 0 when it is empty or no number.
int GanzeZahl(const CKVXString& text)
{
    // std::stoi reads a leading number and ignores what follows: " 12 " gives 12 and "12a" gives
    // 12. An empty or non-numeric text throws std::invalid_argument and a too large one
    // std::out_of_range; both are caught as 0.
    try {
        std::size_t ende = 0;
        const std::string s = ui::qtext(text).trimmed().toStdString();
        const int wert = std::stoi(s, &ende);
        return wert;
    } catch (const std::exception&) {
        return 0;
    }
}

void Meldung(unsigned int textId, unsigned int captionId)
{
    // A message with an OK button only, its text and caption both given by text id.
    MsgBoxTextID(textId, captionId, platform::msg::ButtonsOk);
}

// The options the page reads, with their defaults where the program has none.
int OptionZahl(std::uint16_t id, int standard)
{
    COptionsManager* optionen = OptionenOderNull();
    // Without an options manager, or when it lacks the option, the default is the answer;
    // otherwise the result is what GetIntOption returns, started from the default.
    if (!optionen || !optionen->HasOption(id))
        return standard;
    int wert = standard;
    return optionen->GetIntOption(id, wert);
}

CKVXString OptionText(std::uint16_t id)
{
    COptionsManager* optionen = OptionenOderNull();
    // This value is what the pipe text holds when no option overrides it; FuelleListen offers it
    // among 20, 25, 32 and 40, so findText locates it in the combos.
    CKVXString wert(u"32");
    if (optionen && optionen->HasOption(id))
        optionen->GetStringWert(id, wert);
    return wert;
}

} // namespace

// The candidate search may be null: FillPageDaten and OnDimPunktBerechnen then skip the search and
// the dialog. The result is allocated here so PruefeUndBaueErgebnis can fill it even before the
// window exists.
CDimPage::CDimPage(IDimKandidaten* kandidaten)
    : COBTDatenPage(kVorlage, 1, kTitel), m_pKandidaten(kandidaten),
      m_pErgebnis(std::make_unique<SDimErgebnis>())
{
    setHelpTopic(kHilfe);
}

CDimPage::~CDimPage() = default;

// The mode predicates take the index of combo Betriebsweise, 0 to 6 in kBetriebsweisen order.
// Example: b 5 is mono-energetic and mono/bi-parallel but not bivalent, alternative or fully
// parallel; b 1 answers false to all five.
bool CDimPage::IstMonoEnergetisch(int b)
{
    return b == 0 || b == 3 || b == 5;
}

bool CDimPage::IstBiValent(int b)
{
    return b == 2 || b == 4 || b == 6;
}

bool CDimPage::IstMonoBiAlternativ(int b)
{
    return b == 3 || b == 4;
}

bool CDimPage::IstMonoBiParallel(int b)
{
    return b == 0 || b == 2 || b == 5 || b == 6;
}

bool CDimPage::IstVollParallel(int b)
{
    return b == 0 || b == 2;
}

int CDimPage::QuellenArt(int wpTyp)
{
    // Kind 3 gives 1 and kind 1 gives 2, while 0 stays 0. Any kind outside 0 to 4, the page's -1
    // for no kind included, throws text 3162.
    switch (wpTyp) {
    case 0:
        return 0;
    case 1:
        return 2;
    case 2:
        return 3;
    case 3:
        return 1;
    case 4:
        return 5;
    default:
        ThrowFehler(3162, u"CDimPage::getIdxQME");
    }
}

void CDimPage::doDataExchange(ui::DataExchange& dx)
{
    // The base page exchanges its own fields first; dx.saving() copies controls into members, the
    // other direction writes members into controls.
    COBTDatenPage::doDataExchange(dx);
    dx.text(vorlage159::DimDaten, m_sDimDaten);
    dx.text(vorlage159::WPName, m_sWPName);
    dx.text(vorlage159::WPTypText, m_sWPTyp);
    dx.number(vorlage159::GesamtLaenge, m_nGesamtLaenge);
    dx.number(vorlage159::Bohrtiefe, m_nBohrtiefe);
    dx.number(vorlage159::VolStrom, m_fVolStrom);
    dx.number(vorlage159::GesamtFlaeche, m_nGesamtFlaeche);
    dx.index(vorlage159::Betriebsweise, m_nBetriebsweise);
    dx.number(vorlage159::DimPunkt, m_nDimPunktTemp);
    dx.index(vorlage159::Anzahl, m_nAnzahlIdx);
    dx.index(vorlage159::SondenTyp, m_nSondenTypIdx);
    dx.number(vorlage159::QuellTemp, m_nQuellTemp);
    dx.range(vorlage159::QuellTemp, m_nQuellTemp, -35, 25);
    dx.index(vorlage159::Hybrid, m_nHybrid);
    dx.number(vorlage159::TVT, m_nTVT);
    // Radios Sonde and Kollektor form a group of two: m_nAbsorber 0 for probes, 1 for the
    // collector. The page uses -1 for no choice.
    dx.radio(vorlage159::Sonde, 2, m_nAbsorber);
    // The pipe and probe combos hold text; a value not among the entries
    // stays in the member and the combo shows no selection.
    using Kombi = std::pair<ui::ControlId<QComboBox>, CKVXString*>;
    for (auto [id, wert] :
         {Kombi{vorlage159::KollRohr, &m_sKollRohr}, Kombi{vorlage159::SondenRohr, &m_sSondenRohr},
          Kombi{vorlage159::SondenAnzahl, &m_sSondenAnzahl}}) {
        QComboBox* box = control(id);
        if (dx.saving()) {
            // With no entry selected (index -1) the member keeps its value, so a value the combo
            // does not offer, like "15" for kind 3, survives a read.
            if (box->currentIndex() >= 0)
                *wert = ui::ktext(box->currentText());
        } else {
            // findText gives -1 for a text not among the entries, and index -1 clears the combo's
            // selection.
            box->setCurrentIndex(box->findText(ui::qtext(*wert)));
        }
    }
    // The kinds' radios, in the order of the kinds.
    for (std::size_t i = 0; i < kWPTypRadios.size(); ++i) {
        QRadioButton* knopf = control(kWPTypRadios[i]);
        if (dx.saving()) {
            if (knopf->isChecked())
                m_nWPTyp = static_cast<int>(i);
        } else {
            // Auto-exclusive radios refuse to uncheck the checked one. Switching that off for the
            // write lets m_nWPTyp -1 uncheck all four; on reading, no checked radio leaves
            // m_nWPTyp as it was.
            knopf->setAutoExclusive(false);
            knopf->setChecked(m_nWPTyp == static_cast<int>(i));
            knopf->setAutoExclusive(true);
        }
    }
    QListWidget* liste = control(vorlage159::Liste);
    if (dx.saving()) {
        const QListWidgetItem* gewaehlt = liste->currentItem();
        // A current item that is not selected counts as no choice and empties m_sWPAuswahl.
        m_sWPAuswahl = gewaehlt && gewaehlt->isSelected() ? ui::ktext(ui::nameOf(gewaehlt)) : CKVXString();
    } else {
        // Writing the list is no choice of the user's.
        const QSignalBlocker still(liste);
        // The list is rebuilt from m_Kandidaten. The choice is made current only when it is
        // non-empty and among the names.
        liste->clear();
        for (const CKVXString& name : m_Kandidaten)
            ui::addName(*liste, ui::qtext(name));
        if (QListWidgetItem* treffer = ui::findName(*liste, ui::qtext(m_sWPAuswahl));
            !m_sWPAuswahl.m_str.empty() && treffer)
            liste->setCurrentItem(treffer);
    }
}

void CDimPage::LiesFelder()
{
    if (widget())
        updateData(true);
}

void CDimPage::SchreibeFelder()
{
    if (widget())
        updateData(false);
}

// This must run before the first SchreibeFelder, since doDataExchange selects the combos' entries
// by index or text. SondenAnzahl gets 28 entries, 1 to 20 and then 30 to 100 in tens; both pipe
// combos get the same four diameters.
void CDimPage::FuelleListen()
{
    QComboBox* betriebsweise = control(vorlage159::Betriebsweise);
    betriebsweise->clear();
    for (const unsigned int id : kBetriebsweisen)
        betriebsweise->addItem(ui::qtext(Text(id)));
    // The hybrid kinds are offered except in the Polish and Finnish markets;
    // the Finnish market neither shows the combo nor water/water heat pumps.
    // The single U-pipe probe is a type of the Polish market only.
    QComboBox* hybrid = control(vorlage159::Hybrid);
    hybrid->clear();
    hybrid->addItem(ui::qtext(Text(kHybride[0])));
    if (m_nMarkt != EMarkt::Polen && m_nMarkt != EMarkt::Finnland)
        for (std::size_t i = 1; i < kHybride.size(); ++i)
            hybrid->addItem(ui::qtext(Text(kHybride[i])));
    hybrid->setVisible(m_nMarkt != EMarkt::Finnland);
    QComboBox* sondenTyp = control(vorlage159::SondenTyp);
    sondenTyp->clear();
    sondenTyp->addItem(ui::qtext(Text(5798)));
    if (m_nMarkt == EMarkt::Polen)
        sondenTyp->addItem(ui::qtext(Text(6027)));
    sondenTyp->setVisible(m_nMarkt == EMarkt::Polen);
    QComboBox* anzahl = control(vorlage159::Anzahl);
    anzahl->clear();
    for (int i = 1; i <= 9; ++i)
        anzahl->addItem(QString::number(i));
    QComboBox* sondenAnzahl = control(vorlage159::SondenAnzahl);
    sondenAnzahl->clear();
    for (int i = 1; i <= 20; ++i)
        sondenAnzahl->addItem(QString::number(i));
    for (int i = 30; i <= 100; i += 10)
        sondenAnzahl->addItem(QString::number(i));
    for (const ui::ControlId<QComboBox> id : {vorlage159::KollRohr, vorlage159::SondenRohr}) {
        QComboBox* rohr = control(id);
        rohr->clear();
        for (const int mm : {20, 25, 32, 40})
            rohr->addItem(QString::number(mm));
    }
}

bool CDimPage::onInitDialog()
{
    // The raised count keeps focus moves caused by the setup from running the focus handlers.
    const CBeschaeftigt beschaeftigt(m_nBeschaeftigt);
    if (!COBTDatenPage::onInitDialog())
        return false;
    try {
        COrbentaDoc& doc = GetDocument();
        // A document without house, tariff or heat source throws text 3101; the catch below hides
        // OK and Cancel, and the page still opens with true.
        if (!doc.HatHaus())
            ThrowFehler(3101, u"CDimPage::OnInitDialog(Haus)");
        if (!doc.HatTarif())
            ThrowFehler(3101, u"CDimPage::OnInitDialog(Tarif)");
        if (!doc.HatWQuelle())
            ThrowFehler(3101, u"CDimPage::OnInitDialog(WQuelle)");
        // The market comes first because FuelleListen offers its entries and visibilities by it.
        m_nMarkt = AktuellerMarkt();
        FuelleListen();
        // Mode index 5 to start with; on activation UebernimmQuelle replaces it with the source's
        // mode when that is a valid index.
        m_nBetriebsweise = 5;
        m_nAnzahlIdx = 0;
        // The source temperature is set before SetMinDimPunktTemp, which reads it; the design
        // point then starts at the minimum just computed.
        m_nQuellTemp = OptionZahl(kOptionAQT, 0);
        SetMinDimPunktTemp();
        m_nDimPunktTemp = m_nMinDimPunktTemp;
        m_nSondenTypIdx = 0;
        m_nSondenTyp = 0;
        m_sSondenRohr = OptionText(kOptionRDV);
        PruefeDimPunktTemp();
        ZeigeDimPunktFelder();
        setControlTexts(kControlTexte);
        // LeereErgebnis disables every absorber control before AktualisiereFelder sets their state
        // for the current kind.
        LeereErgebnis();
        // The two hints in the program's hint colours.
        for (const ui::ControlId<QLabel> id : {vorlage159::HinweisAnfang, vorlage159::HinweisEnde}) {
            QLabel* hinweis = control(id);
            QPalette palette = hinweis->palette();
            palette.setColor(QPalette::WindowText, QColor(21, 59, 99));
            palette.setColor(QPalette::Window, QColor(223, 233, 244));
            hinweis->setPalette(palette);
            hinweis->setAutoFillBackground(true);
        }
        AktualisiereFelder();
        UpdateSaveButton();
        ShowOkCancel(ui::kIdHelp);
        if (m_nMarkt == EMarkt::Finnland)
            control(vorlage159::WPTypWasser)->setVisible(false);

        for (const ui::ControlId<QRadioButton> id : kWPTypRadios)
            connect(control(id), &QAbstractButton::clicked, this, [this] { OnWPTypChanged(); });
        for (const ui::ControlId<QRadioButton> id : {vorlage159::Sonde, vorlage159::Kollektor})
            connect(control(id), &QAbstractButton::clicked, this, [this] { OnAbsorberChanged(); });
        connect(control(vorlage159::Liste), &QListWidget::itemSelectionChanged, this,
                [this] { OnSelChangeWPListe(); });
        connect(control(vorlage159::Betriebsweise), &QComboBox::activated, this,
                [this] { OnBetriebsweiseChanged(); });
        connect(control(vorlage159::Hybrid), &QComboBox::activated, this, [this] { OnHybridChanged(); });
        // The two temperature edits report focus through eventFilter rather than through signals.
        for (const ui::ControlId<QLineEdit> id : {vorlage159::DimPunkt, vorlage159::QuellTemp})
            control(id)->installEventFilter(this);
        connect(control(vorlage159::Anzahl), &QComboBox::activated, this, [this] { OnAnzahlChanged(); });
        connect(control(vorlage159::DimPunktKnopf), &QAbstractButton::clicked, this,
                [this] { OnDimPunktBerechnen(); });
        // CDimAbsorber connects its three combos to its own handlers.
        CDimAbsorber::Verbinde(*this);
        SchreibeFelder();
    } catch (const std::exception&) {
        // Shown where it was raised (or by the store's report).
        HideOkCancel(ui::kIdHelp);
    }
    return true;
}

bool CDimPage::onSetActive()
{
    const CBeschaeftigt beschaeftigt(m_nBeschaeftigt);
    if (!COBTDatenPage::onSetActive())
        return false;
    try {
        // The source as the wizard's heat-source page left it.
        MitWizardWerten([this] { UebernimmQuelle(); });
        ZeigeDimPunktFelder();
        SchreibeFelder();
    } catch (const std::exception&) {
        // Shown where it was raised.
    }
    return true;
}

void CDimPage::UebernimmQuelle()
{
    COrbentaDoc& doc = GetDocument();
    if (CWQuelle2* quelle = doc.GetWQuelle(true)) {
        // With the user's own source temperatures only the kind of the
        // source's medium may be chosen: brine for the ground kinds 0, 1
        // and 6, air for 2, water for 3, direct evaporation for 1.
        const bool eigeneTemps = IntWert(quelle->get(idUserQuellTemp)) != 0;
        const int medium = IntWert(quelle->get(idQuellMediumIdx));
        // Example: own temperatures with medium 1 enable the brine and direct-evaporation radios
        // and disable air and water; without own temperatures all four stay enabled.
        const std::array<bool, 4> passend = {medium == 0 || medium == 1 || medium == 6, medium == 2,
                                             medium == 3, medium == 1};
        for (std::size_t i = 0; i < kWPTypRadios.size(); ++i)
            control(kWPTypRadios[i])->setEnabled(!eigeneTemps || passend[i]);
        const int betrieb = IntWert(quelle->get(idBetrWeiseIdx));
        // A mode outside 0 to 6 is ignored and the page keeps its mode.
        if (betrieb >= 0 && betrieb < static_cast<int>(kBetriebsweisen.size()))
            m_nBetriebsweise = betrieb;
        m_nDimPunktTemp = IntWert(quelle->get(idDimPunktTemp));
        // The source's design point is taken first; SetMinDimPunktTemp then lifts it to the
        // minimum when a kind is chosen, or sets it there when the mode has no design point.
        SetMinDimPunktTemp();
        ZeigeDimPunktFelder();
        CKVXString rohr;
        rohr.Format(3353u, AlsZahl(quelle->get(idRohrAussen)));
        // The source's outer pipe diameter, as text 3353 formats it, is kept only when the
        // probe-pipe combo offers it; otherwise the option's default applies.
        const bool angeboten = control(vorlage159::SondenRohr)->findText(ui::qtext(rohr)) >= 0;
        m_sSondenRohr = angeboten ? rohr : OptionText(kOptionRDV);
        m_nSondenTyp = UIntWert(quelle->get(idSondenart));
        // Probe type 2 gives combo index 1, types 0 and 1 give index 0; PruefeUndBaueErgebnis maps
        // index 1 back to type 2.
        m_nSondenTypIdx = static_cast<int>(m_nSondenTyp > 0 ? m_nSondenTyp - 1 : 0);
    }
}

int CDimPage::onWizardBack()
{
    // Going back drops the kind, the variant and the result, so the page comes back with nothing
    // chosen.
    m_nWPTyp = -1;
    m_nAbsorber = -1;
    LeereErgebnis();
    return PropertyPage::onWizardBack();
}

void CDimPage::ZeigeDimPunktFelder()
{
    if (!widget())
        return;
    // The design-point text and edit show only for a mode with a design point.
    const bool sichtbar = HatDimPunkt(m_nBetriebsweise);
    control(vorlage159::DimPunktText)->setVisible(sichtbar);
    control(vorlage159::DimPunkt)->setVisible(sichtbar);
    // A hybrid heat pump finds its design point itself.
    control(vorlage159::DimPunktKnopf)->setVisible(sichtbar && m_nHybrid == 0);
}

bool CDimPage::PruefeDimPunktTemp()
{
    // A mode without a design point passes unchecked. On a clamp the result is emptied and false
    // returned; example with a minimum of -5: an entry of -8 shows text 3373 and becomes -5.
    if (!HatDimPunkt(m_nBetriebsweise))
        return true;
    if (m_nDimPunktTemp < m_nMinDimPunktTemp) {
        CKVXString text;
        text.Format(3373u, m_nMinDimPunktTemp);
        MsgBoxCaptionID(text, kCaptionDoben, platform::msg::ButtonsOk);
        LeereErgebnis();
        m_nDimPunktTemp = m_nMinDimPunktTemp;
        return false;
    }
    if (m_nDimPunktTemp > kMaxDimPunktTempC) {
        CKVXString text;
        text.Format(3374u, kMaxDimPunktTempC);
        MsgBoxCaptionID(text, kCaptionDoben, platform::msg::ButtonsOk);
        LeereErgebnis();
        m_nDimPunktTemp = kMaxDimPunktTempC;
        return false;
    }
    return true;
}

void CDimPage::LeereErgebnis()
{
    // Clears the choice, the design data, every sized figure, the candidates and m_bErgebnis;
    // without a window only the members change.
    m_sWPAuswahl = CKVXString();
    m_sDimDaten = CKVXString();
    m_sWPName = CKVXString();
    m_sWPTyp = CKVXString();
    m_sKollRohr = CKVXString();
    m_sSondenRohr = CKVXString();
    m_nGesamtLaenge = 0;
    m_nGesamtFlaeche = 0;
    m_nBohrtiefe = 0;
    m_fVolStrom = 0.0f;
    m_fSondenLaenge = 0.0f;
    m_Kandidaten.clear();
    m_bErgebnis = false;
    if (!widget())
        return;
    // Every absorber control stays disabled until AktualisiereFelder enables it for a chosen heat
    // pump. The flow's text and value are shown again because AktualisiereFelder hides them for
    // kind 3.
    for (const int id : kAbsorberFelder)
        control(id)->setEnabled(false);
    control(vorlage159::VolStromText)->setVisible(true);
    control(vorlage159::VolStrom)->setVisible(true);
    SchreibeFelder();
}

void CDimPage::AktualisiereFelder()
{
    if (!widget())
        return;
    const bool gewaehlt = !m_sWPAuswahl.m_str.empty();
    // The source temperature is editable only for kind 0 or with no kind chosen; the other kinds
    // take it from the design data through QuellTempRegel.
    control(vorlage159::QuellTemp)->setEnabled(m_nWPTyp == 0 || m_nWPTyp == -1);
    if (m_nWPTyp == 0 || m_nWPTyp == 3) {
        // A library soil with its extraction per area allows no probe, one
        // with its extraction per metre no flat collector.
        bool proFlaeche = false;
        bool proMeter = false;
        // The soils are those of the heat-source page, so they are read with the wizard's values
        // applied.
        MitWizardWerten([this, &proFlaeche, &proMeter] {
            if (CWQuelle2* quelle = GetDocument().GetWQuelle(true)) {
                const CKVXString boden1 = quelle->get(idBoden1).GetStringVal();
                const CKVXString boden2 = quelle->get(idBoden2).GetStringVal();
                proFlaeche = CWQ1Page::IstBiboEntzugProFlaeche(boden1);
                proMeter = CWQ1Page::IstBiboEntzugProMeter(boden1) || CWQ1Page::IstBiboEntzugProMeter(boden2);
            }
        });
        for (const int id : kSondenFelder)
            control(id)->setEnabled(gewaehlt && !proFlaeche &&
                                    (id != vorlage159::SondenTyp || m_nWPTyp == 0));
        for (const int id : kKollektorFelder)
            control(id)->setEnabled(gewaehlt && !proMeter);
    }
    control(vorlage159::VolStromText)->setEnabled(gewaehlt && m_nWPTyp != 3);
    // Kind 3, the direct-evaporation radio, has no brine flow, so its text and value are hidden.
    control(vorlage159::VolStromText)->setVisible(m_nWPTyp != 3);
    control(vorlage159::VolStrom)->setVisible(m_nWPTyp != 3);
    const bool hybrid = m_nHybrid != 0;
    control(vorlage159::TVTText)->setVisible(hybrid);
    control(vorlage159::TVT)->setVisible(hybrid);
    // A hybrid locks the design-point edit and hides the mode combo. The design-point button shows
    // only without a hybrid and for a mode with a design point, as in ZeigeDimPunktFelder.
    control(vorlage159::DimPunkt)->setEnabled(!hybrid);
    QComboBox* betriebsweise = control(vorlage159::Betriebsweise);
    betriebsweise->setVisible(!hybrid);
    betriebsweise->setEnabled(!hybrid);
    control(vorlage159::DimPunktKnopf)->setVisible(!hybrid && HatDimPunkt(m_nBetriebsweise));
}

void CDimPage::SetGeaendert()
{
    if (!widget())
        return;
    // OK follows the modified flag through UpdateSaveButton, so marking the page changed enables
    // it.
    setModified(true);
    UpdateSaveButton();
}

void CDimPage::UpdateSaveButton()
{
    if (!widget())
        return;
    control(ui::kIdOk)->setEnabled(isModified());
}

void CDimPage::MitWizardWerten(const std::function<void()>& schritt)
{
    const CWizardWerte* wizard = m_SeitenWerte.GetWizardWerte();
    // Without wizard values, or with an empty set, the step runs on the document as it stands.
    // Otherwise DimensionierungMitWerten gets the step, the setter of the wizard's values and
    // their sections.
    if (!wizard || wizard->IstLeer()) {
        schritt();
        return;
    }
    const auto werteSetzen = [wizard] {
        CKVXdatenProvider& provider = CKVXdatenProvider::get();
        // Every cached value is found before one is set, so that a record
        // without a cached list changes nothing.
        std::vector<CKVXwert*> ziele;
        for (const SWertAenderung& a : wizard->GetAenderungen())
            ziele.push_back(&provider.getWerte(a.section).get(a.id));
        // Index i matches the pointers collected above, since both loops walk GetAenderungen in
        // the same order.
        for (std::size_t i = 0; i < ziele.size(); ++i)
            *ziele[i] = static_cast<const CKVXVariant&>(wizard->GetAenderungen()[i].wert);
    };
    CDokumentDimensionierung(GetDocument())
        .DimensionierungMitWerten(werteSetzen, schritt, wizard->GetSections());
}

void CDimPage::FillPageDaten(int)
{
    const CBeschaeftigt beschaeftigt(m_nBeschaeftigt);
    LeereErgebnis();
    // The parameter is unused. The search runs only with a search present and a kind chosen;
    // otherwise the list stays as LeereErgebnis left it, empty.
    if (m_pKandidaten && m_nWPTyp >= 0)
        MitWizardWerten([this] { m_Kandidaten = m_pKandidaten->SucheWaermepumpen(*this); });
    // The list sorts: its first entry is chosen, as if the user had.
    if (!m_Kandidaten.empty())
        m_sWPAuswahl = m_Kandidaten.front();
    // SchreibeFelder fills the list with its signals blocked, so the first candidate's info runs
    // here explicitly through OnSelChangeWPListe.
    SchreibeFelder();
    if (!m_sWPAuswahl.m_str.empty())
        OnSelChangeWPListe();
}

void CDimPage::OnWPTypChanged()
{
    const CBeschaeftigt beschaeftigt(m_nBeschaeftigt);
    // The kind before the radios are read, used below for the source-temperature reset.
    const int alt = m_nWPTyp;
    LiesFelder();
    // A design point out of range is clamped and written back, and no search runs.
    if (!PruefeDimPunktTemp()) {
        SchreibeFelder();
        return;
    }
    if (m_nWPTyp == 3) {
        // Kind 3 puts "15" in both pipes; the combos do not list it, so they show no selection
        // while the members keep it.
        m_sKollRohr = CKVXString(u"15");
        m_sSondenRohr = m_sKollRohr;
    } else {
        m_sKollRohr = OptionText(kOptionRDF);
        m_sSondenRohr = OptionText(kOptionRDV);
    }
    // The source temperature is reset only when coming from a kind other than 0 and 3 into 0 or 3:
    // -1 to 0 resets it, 0 to 3 keeps the user's value.
    if (alt != 0 && alt != 3 && (m_nWPTyp == 0 || m_nWPTyp == 3))
        m_nQuellTemp = OptionZahl(kOptionAQT, 0);
    // The old choice is dropped before the new search, so it cannot carry over to the new kind's
    // list.
    m_sWPAuswahl = CKVXString();
    try {
        FillPageDaten(0);
    } catch (const std::exception&) {
        // Shown where it was raised.
    }
    AktualisiereFelder();
}

void CDimPage::OnSelChangeWPListe()
{
    const CBeschaeftigt beschaeftigt(m_nBeschaeftigt);
    LiesFelder();
    SetGeaendert();
    // LiesFelder above made m_sWPAuswahl the list's new selection, which becomes the shown name.
    m_sWPName = m_sWPAuswahl;
    try {
        // The design values and the absorber are those of the project as
        // the wizard's pages left it.
        MitWizardWerten([this] { ZeigeWPInfo(); });
    } catch (const std::exception&) {
        // Shown where it was raised.
    }
    AktualisiereFelder();
    SchreibeFelder();
}

void CDimPage::OnAbsorberChanged()
{
    const CBeschaeftigt beschaeftigt(m_nBeschaeftigt);
    LiesFelder();
    SetGeaendert();
    // The chosen radio is read first; CDimAbsorber then acts on it with the wizard's values
    // applied.
    MitWizardWerten([this] { CDimAbsorber::OnAbsorberChanged(*this); });
}

void CDimPage::OnBetriebsweiseChanged()
{
    const CBeschaeftigt beschaeftigt(m_nBeschaeftigt);
    LiesFelder();
    try {
        BetriebsweiseGeaendert();
    } catch (const std::exception&) {
        // Shown where it was raised.
    }
    // The fields are refreshed whether or not the mode change threw.
    AktualisiereFelder();
    SchreibeFelder();
}

void CDimPage::OnAnzahlChanged()
{
    const CBeschaeftigt beschaeftigt(m_nBeschaeftigt);
    // The old count comes back unless the new one passes the design-point check and the search
    // runs. With no kind chosen the handler returns early, keeping the new count and sizing
    // nothing.
    const int alt = m_nAnzahlIdx;
    LiesFelder();
    if (m_nWPTyp < 0)
        return;
    try {
        // The minimum design point depends on the count, so it is recomputed before the check.
        SetMinDimPunktTemp();
        if (PruefeDimPunktTemp()) {
            FillPageDaten(0);
            AktualisiereFelder();
            return;
        }
    } catch (const std::exception&) {
        // Shown where it was raised.
    }
    m_nAnzahlIdx = alt;
    SchreibeFelder();
}

void CDimPage::OnDimPunktBerechnen()
{
    const CBeschaeftigt beschaeftigt(m_nBeschaeftigt);
    LiesFelder();
    if (!m_pKandidaten)
        return;
    IDimKandidaten::DimPunkt punkt;
    MitWizardWerten([this, &punkt] { punkt = m_pKandidaten->BerechneDimPunkt(*this); });
    // A cancelled dialog, or any end other than these two, leaves the page untouched.
    if (punkt.ergebnis != CDlgCalcDPT::kEndDimPunkt && punkt.ergebnis != CDlgCalcDPT::kEndWP)
        return;
    // A design point was taken, so the previous kind, variant and result no longer hold.
    m_nWPTyp = -1;
    m_nAbsorber = -1;
    LeereErgebnis();
    m_nDimPunktTemp = punkt.dimPunktTempC;
    if (!PruefeDimPunktTemp()) {
        SchreibeFelder();
        return;
    }
    // kEndWP also names a kind and a heat pump, which are taken with the wizard's values applied.
    if (punkt.ergebnis == CDlgCalcDPT::kEndWP) {
        try {
            MitWizardWerten([this, &punkt] { UebernimmDimPunktWP(punkt.wpTyp, punkt.wpName); });
        } catch (const std::exception&) {
            // Shown where it was raised.
        }
    }
    AktualisiereFelder();
    SchreibeFelder();
}

void CDimPage::UebernimmDimPunktWP(int wpTyp, const CKVXString& wpName)
{
    m_nWPTyp = wpTyp;
    m_sWPAuswahl = wpName;
    float quellTempC = 0.0f;
    float vorlaufTempC = 0.0f;
    float leistungKW = 0.0f;
    GetDimDaten(m_nDimPunktTemp, quellTempC, vorlaufTempC, leistungKW, false);
    // QuellTempRegel runs before formatting, so text 3236 shows the temperature the page uses: the
    // user's for kinds 0 and 3, the design data's otherwise.
    QuellTempRegel(quellTempC);
    m_sDimDaten.Format(3236u, leistungKW, vorlaufTempC, quellTempC);
    // The list then holds only the dialog's heat pump.
    m_Kandidaten = {wpName};
    m_sWPName = wpName;
    SetGeaendert();
    // The fields are written before ZeigeWPInfo, whose absorber part reads and writes the page's
    // fields.
    SchreibeFelder();
    ZeigeWPInfo();
    AktualisiereFelder();
    PruefeVorlauf(quellTempC, vorlaufTempC);
}

bool CDimPage::PruefeUndBaueErgebnis()
{
    const CBeschaeftigt beschaeftigt(m_nBeschaeftigt);
    // Cleared first, so every failed check below leaves m_bErgebnis false; each shows its message
    // with caption kCaptionDoben or the program's name.
    m_bErgebnis = false;
    LiesFelder();
    if (m_nAnzahlIdx < 0) {
        Meldung(3386, kCaptionDoben);
        return false;
    }
    if (m_sWPAuswahl.m_str.empty()) {
        Meldung(4107, kCaptionDoben);
        return false;
    }
    // The house as the wizard's house and hot-water pages left it: that is
    // what the finish stores.
    int wwMitWP = 0;
    double normBedarfKW = 0.0;
    MitWizardWerten([this, &wwMitWP, &normBedarfKW] {
        CHaus2& haus = GetDocument().GetHaus();
        wwMitWP = IntWert(haus.get(idWWmitWP));
        normBedarfKW = AlsZahl(haus.get(idNormwaermeBedarf));
    });
    // The hot water and design output are those of the wizard's pages, read above with their
    // values applied.
    if (!CDimAuswahl::PasstZumWarmwasser(wwMitWP, normBedarfKW, m_nBetriebsweise)) {
        Meldung(5617, kCaptionDoben);
        return false;
    }
    int art = -1;
    switch (m_nWPTyp) {
    case 0:
    case 3:
        if (m_nAbsorber < 0) {
            Meldung(3230, kCaptionDoben);
            return false;
        }
        art = m_nAbsorber;
        break;
    // Kinds 1 and 2 fix the variant: air gives 2, water 3, written into m_nAbsorber as well.
    case 1:
        art = m_nAbsorber = 2;
        break;
    case 2:
        art = m_nAbsorber = 3;
        break;
    default:
        Meldung(3231, kCaptionDoben);
        return false;
    }
    if (m_nHybrid != 0) {
        // The page's window is not built before its first activation.
        if (widget() && !control(vorlage159::TVT)->isEnabled()) {
            MsgBoxTextID(6573, kProgrammName, platform::msg::IconInformation);
            return false;
        }
    }
    if (m_nAbsorber == 0)
        m_sKollRohr = m_sSondenRohr;
    if (m_nSondenTypIdx < 0)
        m_nSondenTypIdx = 0;

    SDimErgebnis& e = *m_pErgebnis;
    e.heizbedarfKW = m_fDimLeistung;
    e.wpName = m_sWPAuswahl;
    e.anzahl = GetAnzahl();
    e.art = art;
    e.sondenTiefeM = m_nBohrtiefe;
    // Example: "12" gives 12 probes; an empty or unreadable text gives 0, and a negative number is
    // held at 0 before the unsigned cast.
    e.sondenAnzahl = static_cast<unsigned int>(std::max(0, GanzeZahl(m_sSondenAnzahl)));
    e.rohrDurchmesserMM = static_cast<float>(GanzeZahl(m_sKollRohr));
    e.flaecheM2 = static_cast<float>(m_nGesamtFlaeche);
    e.rohrLaengeM = static_cast<float>(m_nGesamtLaenge);
    e.betrWeise = m_nBetriebsweise;
    e.dimPunktTempC = m_nDimPunktTemp;
    e.tvtC = m_nTVT;
    // The project's hybrid mode and switch-over temperature go over with the
    // rest, so that a cancelled wizard leaves the project as it was.
    e.hybrid = m_nHybrid;
    // Entry 1 is the single U-pipe (type 2); every other the general type.
    e.sondenart = m_nSondenTypIdx == 1 ? 2 : 0;
    m_bErgebnis = true;
    return true;
}

void CDimPage::OnOK()
{
    PruefeUndBaueErgebnis();
}

bool CDimPage::onWizardFinish()
{
    // The base page's finish must agree and the result must build before anything is taken over.
    if (!PropertyPage::onWizardFinish() || !PruefeUndBaueErgebnis())
        return false;
    CWizardWerte* wizard = m_SeitenWerte.GetWizardWerte();
    const bool uebernommen =
        CDokumentDimensionierung(GetDocument())
            .DimensionierungUebernehmen(
                *m_pErgebnis, [wizard] { return !wizard || wizard->InSpeicherUebernehmen(); },
                wizard ? wizard->GetSections() : std::vector<CKVXString>());
    // Only a successful take-over discards the wizard's values, clears the modified flag and
    // resets m_bWizard; the lambda answers true when there are no wizard values.
    if (!uebernommen)
        return false;
    if (wizard)
        wizard->Verwerfen();
    setModified(false);
    m_bWizard = 0;
    return true;
}

// ------------------------------------------ design point, hybrid, heat-pump info

IDimDokument& CDimPage::DimDokument()
{
    // Built once, on first use, over the page's document; every later call reuses it.
    if (!m_pDimDokument)
        m_pDimDokument = std::make_unique<COrbentaDimDokument>(GetDocument());
    return *m_pDimDokument;
}

void CDimPage::GetDimDaten(int t, float& quellTempC, float& vorlaufTempC, float& leistungKW, bool nurVorlauf)
{
    // All three outputs come from the document's values at design temperature t for the page's
    // mode and count; nurVorlauf is passed through unchanged.
    DimDokument().GetDimWerte(getIdxQME(), t, IstMonoBiParallel(m_nBetriebsweise),
                              IstMonoBiAlternativ(m_nBetriebsweise), GetAnzahl(), quellTempC, vorlaufTempC,
                              leistungKW, nurVorlauf);
}

void CDimPage::QuellTempRegel(float& quellTempC)
{
    // Kinds 0 and 3 take the user's temperature in place of the computed one.
    if (m_nWPTyp == 0 || m_nWPTyp == 3) {
        quellTempC = static_cast<float>(m_nQuellTemp);
        return;
    }
    // A computed temperature that is not finite or beyond a million in size throws 3105; otherwise
    // it is truncated toward zero, -7.8 giving -7.
    if (!std::isfinite(quellTempC) || std::fabs(quellTempC) > 1.0e6f)
        ThrowFehler(3105, u"CDimPage::GetDimDaten");
    m_nQuellTemp = static_cast<int>(std::trunc(quellTempC));
}

void CDimPage::SetMinDimPunktTemp()
{
    CDimPunktAuswahl a;
    a.wpTyp = m_nWPTyp;
    a.betriebsweise = m_nBetriebsweise;
    a.anzahl = GetAnzahl();
    a.quellTempC = m_nQuellTemp;
    // The normal outside temperature and the minimum both come from the document with the wizard's
    // values applied.
    MitWizardWerten([this, &a] {
        a.normAussenTempC = static_cast<float>(AlsZahl(GetDocument().GetHaus().GetNormAussenTemp()));
        m_nMinDimPunktTemp = MinDimPunktTemp(DimDokument(), a);
    });
    // MinDimPunktTemp gets a by reference, so the source temperature it leaves there becomes the
    // page's.
    m_nQuellTemp = a.quellTempC;
    // Example with a minimum of -7: with a kind chosen, a design point of -10 becomes -7; with no
    // kind it stays -10 until PruefeDimPunktTemp runs.
    if (!HatDimPunkt(m_nBetriebsweise))
        m_nDimPunktTemp = m_nMinDimPunktTemp;
    else if (m_nWPTyp >= 0 && m_nDimPunktTemp < m_nMinDimPunktTemp)
        m_nDimPunktTemp = m_nMinDimPunktTemp;
}

void CDimPage::BetriebsweiseGeaendert()
{
    // The weather place as the wizard's house page left it.
    bool ortGewaehlt = false;
    MitWizardWerten([this, &ortGewaehlt] {
        ortGewaehlt = IstOrtGewaehlt(GetDocument().GetHaus().get(idWetterort).GetStringVal());
    });
    // Without a weather place, text 3166 sends the mode back to index 1; kind and result stay as
    // they were on this path.
    if (HatDimPunkt(m_nBetriebsweise) && !ortGewaehlt) {
        // Without weather data no design point can be computed.
        MsgBoxTextID(3166, kCaptionHausDaten, platform::msg::ButtonsOk);
        m_nBetriebsweise = 1;
        ZeigeDimPunktFelder();
        SchreibeFelder();
        return;
    }
    // Otherwise every choice that depended on the mode is dropped and the minimum recomputed for
    // the new mode.
    m_nWPTyp = -1;
    m_nAbsorber = -1;
    m_nAnzahlIdx = 0;
    LeereErgebnis();
    SetMinDimPunktTemp();
    ZeigeDimPunktFelder();
}

void CDimPage::OnHybridChanged()
{
    const CBeschaeftigt beschaeftigt(m_nBeschaeftigt);
    const int alt = m_nHybrid;
    LiesFelder();
    // The hot water as the wizard's hot-water page left it.
    int wwMitWP = 0;
    MitWizardWerten([this, &wwMitWP] { wwMitWP = IntWert(GetDocument().GetHaus().get(idWWmitWP)); });
    // A hybrid kind the hot water rules out shows text 6572 and the old kind comes back.
    if (!CDimAuswahl::HybridMoeglich(m_nHybrid, wwMitWP)) {
        MsgBoxTextID(6572, kProgrammName, platform::msg::IconInformation);
        m_nHybrid = alt;
        SchreibeFelder();
        return;
    }
    m_nWPTyp = -1;
    m_nAbsorber = -1;
    m_nAnzahlIdx = 0;
    LeereErgebnis();
    try {
        if (m_nHybrid != 0) {
            // A hybrid forces mode 6, which goes through BetriebsweiseGeaendert and its
            // weather-place check; without a place it ends at mode 1.
            m_nBetriebsweise = 6;
            BetriebsweiseGeaendert();
        }
    } catch (const std::exception&) {
        // Shown where it was raised.
    }
    ZeigeDimPunktFelder();
    AktualisiereFelder();
    SchreibeFelder();
}

void CDimPage::OnSetFocusDimPunkt()
{
    const CBeschaeftigt beschaeftigt(m_nBeschaeftigt);
    // Entering either temperature edit drops kind, variant and result, since a new temperature
    // needs a new search.
    m_nWPTyp = -1;
    m_nAbsorber = -1;
    LeereErgebnis();
    AktualisiereFelder();
}

void CDimPage::OnKillFocusDimPunkt()
{
    const CBeschaeftigt beschaeftigt(m_nBeschaeftigt);
    // Leaving the design-point edit reads it, clamps it and writes the clamped value back.
    LiesFelder();
    PruefeDimPunktTemp();
    SchreibeFelder();
}

bool CDimPage::eventFilter(QObject* watched, QEvent* event)
{
    // An edit that is being destroyed is no edit any more: the focus it
    // loses then is no user's.
    const auto* edit = qobject_cast<QLineEdit*>(watched);
    // Only focus events of line edits are looked at; every event still goes on to the base filter,
    // so none is consumed here.
    if (!edit || (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut))
        return COBTDatenPage::eventFilter(watched, event);
    const bool dimPunkt = edit->objectName() == ui::controlName(vorlage159::DimPunkt);
    const bool quellTemp = edit->objectName() == ui::controlName(vorlage159::QuellTemp);
    // Leaving the source-temperature edit only reads it, which every
    // handler does first anyway.
    if (m_nBeschaeftigt == 0 && (dimPunkt || quellTemp) && event->type() == QEvent::FocusIn)
        OnSetFocusDimPunkt();
    else if (m_nBeschaeftigt == 0 && dimPunkt && event->type() == QEvent::FocusOut)
        OnKillFocusDimPunkt();
    return COBTDatenPage::eventFilter(watched, event);
}

CTVTEingaben CDimPage::TVTEingaben()
{
    COrbentaDoc& doc = GetDocument();
    CHaus2& haus = doc.GetHaus();
    CTVTEingaben e;
    e.hybrid = m_nHybrid;
    e.wpTyp = m_nWPTyp;
    e.betriebsweise = m_nBetriebsweise;
    e.minDimPunktTempC = m_nMinDimPunktTemp;
    e.anzahl = GetAnzahl();
    e.normAussenTempC = static_cast<float>(AlsZahl(haus.GetNormAussenTemp()));
    e.heizGrenzTempC = IntWert(haus.get(idHeizGrenzTemp));
    e.heizVorlaufC = FloatWert(haus.get(idHeizVorlauf));
    e.heizRuecklaufC = FloatWert(haus.get(idHeizRuecklauf));
    e.hatKostenDaten = doc.GetProjekt().HatBKostenDaten();
    e.hatTarif = doc.HatTarif();
    // The cost fields are filled only for a hybrid with cost data and a tariff; otherwise they
    // keep CTVTEingaben's own values.
    if (m_nHybrid != 0 && e.hatKostenDaten && e.hatTarif) {
        TBKostenListe kosten;
        doc.GetProjekt().GetBKostenDaten(kosten);
        e.preisZweiterET = GetPreisZweiterET(0, kosten);
        e.wirkungsgradZweiterET = GetWirkungsgradZweiterET(0, kosten);
        e.strompreis = FloatWert(doc.GetTarif().get(idPreis1));
    }
    return e;
}

void CDimPage::ZeigeWPInfo()
{
    if (m_sWPAuswahl.m_str.empty())
        return;
    COrbentaDoc& doc = GetDocument();
    if (m_nHybrid != 0) {
        // The hybrid test runs before the design point is stored and used, since in the search it
        // moves the point it is given.
        CHybridPruefung hybrid(DimDokument(), m_nHybrid, m_nMinDimPunktTemp, GetAnzahl(), m_nDimPunktTemp);
        hybrid.PasstHybridWP(m_sWPAuswahl);
    }
    // In memory only, like every value of the wizard until its finish.
    if (CWQuelle2* quelle = doc.GetWQuelle(true))
        quelle->get(idDimPunktTemp) = CKVXVariant(m_nDimPunktTemp);
    // The design data and the switch-over temperature come from the info for the chosen heat pump
    // at the page's design point.
    const CWPInfo info = BerechneWPInfo(DimDokument(), m_sWPAuswahl, TVTEingaben(), m_nDimPunktTemp);
    m_sDimDaten = info.dimDaten;

    m_nTVT = info.tvtC;
    if (info.unwirtschaftlich)
        MsgBoxTextID(kUnwirtschaftlich, kProgrammName, platform::msg::IconInformation);
    // Without a window only the members change.
    if (widget()) {
        control(vorlage159::TVTText)->setEnabled(info.tvtGueltig);
        control(vorlage159::TVT)->setEnabled(info.tvtGueltig);
    }
    // The absorber is sized last, after the design data are in place.
    CDimAbsorber::ZeigeAbsorber(*this);
}

void CDimPage::PruefeVorlauf(float quellTempC, float vorlaufTempC)
{
    COrbentaDoc& doc = GetDocument();
    CHaus2& haus = doc.GetHaus();
    const CVorlaufPruefung p =
        PruefeVorlaufTemp(MaxVorlaufTemp(m_sWPAuswahl, quellTempC), FloatWert(haus.get(idNormwaermeBedarf)),
                          m_nBetriebsweise, vorlaufTempC, FloatWert(haus.get(idHeizVorlauf)));
    // Only a flow temperature found too low shows the two messages, each with the project's name
    // as caption.
    if (!p.zuNiedrig)
        return;
    const CKVXString projekt = doc.GetProjektName();
    CKVXString text;
    text.Format(3375u, p.maxVorlaufC, p.benoetigtC);
    MsgBoxText(text, projekt, platform::msg::IconInformation);
    MsgBoxTextIDCaption(5743, projekt, platform::msg::IconInformation);
}

void CDimPage::GetPageName(CKVXString& name)
{
    name = Text(kTitel);
}

CKVXString CDimPage::GetKomponentenName()
{
    return Text(kTitel);
}

void CDimPage::ZeigeKomponente(const CKVXString& projekt)
{
    // Showing the page as a component sets its title and drops kind, variant and result.
    SetPageTitel(projekt);
    m_nWPTyp = -1;
    m_nAbsorber = -1;
    LeereErgebnis();
}
