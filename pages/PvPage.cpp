// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/PvPage.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "core/Kosten.h"
#include "document/DokumentPv.h"
#include "document/DokumentReport.h"
#include "document/OrbentaDoc.h"
#include "document/PvErtragAnzeige.h"
#include "model/KomponentenHilfen.h"
#include "pages/OBTDatenSheet.h"
#include "pages/PvGrafik.h"
#include "platform/os/message_service.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/store/ListIDs.h"
#include "shared/values/FeldTrenner.h"
#include "shared/values/GlobMeldung.h"
#include "ui/data_exchange.h"
#include "ui/name_lists.h"
#include "ui/numeric_edit.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_2425.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

#include <exception>
#include <utility>
#include <vector>

namespace {

constexpr unsigned int kTitel = 6543;
// The kind that KomponenteGeaendert reports for a saved PV plant.
constexpr unsigned int kArtPvGeaendert = 9;

// The language library's report template of the PV plant.
constexpr unsigned int kPvReportVorlage = 2337;

// The enable list, in this order.
constexpr int kEingaben[] = {vorlage2425::Modul,       vorlage2425::Leistung,   vorlage2425::Neigung,
                             vorlage2425::Ausrichtung, vorlage2425::SvHaushalt, vorlage2425::Pjg,
                             vorlage2425::Evhh,        vorlage2425::Evwp,       vorlage2425::Berechnen};

// The controls a wizard page hides: the results and their buttons.
constexpr int kNichtImWizard[] = {vorlage2425::PjgLabel,       vorlage2425::Pjg,       vorlage2425::Berechnen,
                                  vorlage2425::Report,         vorlage2425::EvhhLabel, vorlage2425::EvwpLabel,
                                  vorlage2425::ErgebnisGruppe, vorlage2425::Evhh,      vorlage2425::Evwp};

// The control texts; true: a group box, padded with blanks.
constexpr ui::ControlText kControlTexte[] = {{vorlage2425::ModulLabel, 6525, false},
                                             {vorlage2425::AnlageGruppe, 6526, true},
                                             {vorlage2425::SvHaushaltLabel, 6532, false},
                                             {vorlage2425::LeistungLabel, 6527, false},
                                             {vorlage2425::NeigungLabel, 6528, false},
                                             {vorlage2425::AusrichtungLabel, 6529, false},
                                             {vorlage2425::PjgLabel, 6534, false},
                                             {ui::kIdOk, 4378, false},
                                             {vorlage2425::EvhhLabel, 6538, false},
                                             {vorlage2425::EvwpLabel, 6540, false},
                                             {vorlage2425::Report, 6557, false},
                                             {vorlage2425::Berechnen, 6535, false},
                                             {vorlage2425::MitPv, 6536, false},
                                             {ui::kIdCancel, 3717, false},
                                             {ui::kIdHelp, 5178, false}};

// The PV plant's record of the page's values: filled once, the data
// provider holds the plant's values, whose copies the page takes.
class CPvAnlagenSatz : public IDatenConsumer
{
public:
    explicit CPvAnlagenSatz(const std::vector<TOrbentaDatenID>& ids) : m_ids(ids.begin(), ids.end()) {}
    void getDatenIDs(std::vector<std::uint16_t>& ids) override { ids = m_ids; }
    void init(const CKVXwerteListe& liste) override { m_WerteListe = liste; }

private:
    std::vector<std::uint16_t> m_ids;
};

CKVXString Text(unsigned int id)
{
    CKVXString text;
    text.LoadStringW(id);
    return text;
}

unsigned int Prozent(unsigned int teil, unsigned int ganzes)
{
    if (ganzes == 0)
        return 0;
    const unsigned long long p = static_cast<unsigned long long>(teil) * 100u / ganzes;
    return p > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<unsigned int>(p);
}

} // namespace

TPvSeitenAnteile BerechnePvSeitenAnteile(unsigned int svHaushalt, unsigned int evhh, unsigned int evwp,
                                         unsigned int pjg)
{
    TPvSeitenAnteile a;
    a.dae = Prozent(evhh, svHaushalt);
    a.dae2 = Prozent(evhh, pjg);
    a.dae3 = Prozent(evwp, pjg);
    const unsigned long long summe = static_cast<unsigned long long>(a.dae2) + a.dae3;
    a.gueltig = summe <= 100;
    a.dae4 = a.gueltig ? static_cast<unsigned int>(summe) : 0u;
    a.esa = a.gueltig ? 100u - static_cast<unsigned int>(summe) : 0u;
    return a;
}

CPvPage::CPvPage(int wizard, PvGrafikFabrik grafikFabrik)
    : COBTDatenPage(kVorlage, wizard, kTitel), m_GrafikFabrik(std::move(grafikFabrik))
{
    setHelpTopic(kHilfe);
    m_nFrageTextID = 6542;
    m_nFrageTitelID = kTitel;
}

CPvPage::~CPvPage() = default;

void CPvPage::ZeigeKomponente(const CKVXString& projekt, const CKVXString& anlage, const CKVXString& modul)
{
    try {
        if (anlage.m_str.empty())
            ThrowFehler(3105, u"CPvPage::ZeigeKomponente");
        SetPageTitel(projekt);
        m_strAnlage = anlage;
        m_strModul = modul;
        m_strModulGespeichert = modul;
        m_SeitenWerte.Leeren();
        setModified(false);
        FillPageDaten(0);
    } catch (const std::exception&) {
        ThrowFehler2(3092, kTitel);
    }
}

bool CPvPage::HatDokument() const
{
    return sheet() && GetDatenSheet().HatDokument();
}

CKVXString CPvPage::HausName() const
{
    return HatDokument() ? GetDocument().GetHaus().GetName() : CKVXString();
}

void CPvPage::FillPageDaten(int)
{
    m_strModul = m_strModulGespeichert;
    m_Felder = Felder{};
    if (HatDokument()) {
        COrbentaDoc& doc = GetDocument();
        const CKVXString haus = HausName();
        if (!m_SeitenWerte.HatSection(haus))
            m_SeitenWerte.Lade(haus, {idProjMitPv});
        m_Felder.mitPv = PvGeladen() && static_cast<bool>(m_SeitenWerte.Wert(haus, idProjMitPv)) ? 1 : 0;
        IDokumentPlugins& plugins = doc.GetPlugins();
        if (plugins.PvVerfuegbar() && !m_strAnlage.m_str.empty()) {
            const auto wert = [&](unsigned int id) { return plugins.GetPvWert(m_strAnlage, id); };
            m_Felder.leistung = FloatWert(wert(idPVLeistung));
            m_Felder.neigung = UIntWert(wert(idPVNeigung));
            m_Felder.ausrichtung = IntWert(wert(idPVAusrichtung));
            m_Felder.svHaushalt = UIntWert(wert(idSVHaushalt));
            m_Felder.evhh = UIntWert(wert(idEVHH));
            m_Felder.evwp = UIntWert(wert(idEVWP));
            m_Felder.pjg = UIntWert(wert(idPJG));
        }
    }
    m_Gespeichert = m_Felder;
    if (widget()) {
        QComboBox* liste = control(vorlage2425::Modul);
        const int index = ui::findName(*liste, ui::qtext(m_strModul));
        liste->setCurrentIndex(index >= 0 ? index : (liste->count() > 0 ? 0 : -1));
        ZeigeFelder();
        UpdateControls();
        UpdateSaveButton();
    }
}

void CPvPage::doDataExchange(ui::DataExchange& dx)
{
    dx.check(vorlage2425::MitPv, m_Felder.mitPv);
    // The plant's values are checked while they can be entered.
    const bool aktiv = m_Felder.mitPv != 0;
    dx.number(vorlage2425::Leistung, m_Felder.leistung);
    // A plant switched off keeps its peak power in the file: a value typed
    // before the switch must still come back from it.
    dx.range(vorlage2425::Leistung, m_Felder.leistung, aktiv ? 1.0 : 0.0, 30.0);
    dx.number(vorlage2425::Neigung, m_Felder.neigung);
    if (aktiv)
        dx.range(vorlage2425::Neigung, static_cast<int>(m_Felder.neigung), 0, 90);
    dx.number(vorlage2425::Ausrichtung, m_Felder.ausrichtung);
    if (aktiv)
        dx.range(vorlage2425::Ausrichtung, m_Felder.ausrichtung, -90, 90);
    dx.number(vorlage2425::SvHaushalt, m_Felder.svHaushalt);
    // The results are shown, never read back.
    if (!dx.saving()) {
        dx.number(vorlage2425::Evhh, m_Felder.evhh);
        dx.number(vorlage2425::Evwp, m_Felder.evwp);
        dx.number(vorlage2425::Pjg, m_Felder.pjg);
    } else if (const QComboBox* liste = control(vorlage2425::Modul); liste->currentIndex() >= 0) {
        m_strModul = ui::ktext(ui::currentName(*liste));
    }
    if (dx.saving() && dx.failed())
        m_bTransferFehler = 1;
}

bool CPvPage::LeseFelder()
{
    if (!widget())
        return true;
    m_bTransferFehler = 0;
    const bool ok = updateData(true) && !m_bTransferFehler;
    m_bTransferFehler = 0;
    return ok;
}

void CPvPage::ZeigeFelder()
{
    if (!widget())
        return;
    m_bImHandler = true;
    updateData(false);
    // The peak power with its one decimal.
    control(vorlage2425::Leistung)->setText(QString::number(static_cast<double>(m_Felder.leistung), 'f', 1));
    m_bImHandler = false;
}

void CPvPage::UpdateControls()
{
    if (!widget())
        return;
    bool gesperrt = IGlobal::IstBiboName(m_strAnlage);
    if (const IAnwendung* anwendung = GetAnwendung(); gesperrt && anwendung && anwendung->IstBiboModus())
        gesperrt = false;
    m_Enabler.Enable(m_Felder.mitPv != 0 && !gesperrt);
}

void CPvPage::Markiere()
{
    if (!widget() || m_bImHandler)
        return;
    setModified(true);
    UpdateSaveButton();
}

bool CPvPage::IstGeaendert()
{
    // Without photovoltaics the module list is disabled: the first module that
    // the list shows for a plant without one ("?") is no change of the user's.
    return COBTDatenPage::IstGeaendert() || !(m_Felder == m_Gespeichert) ||
           (m_Felder.mitPv != 0 && m_strModul.m_str != m_strModulGespeichert.m_str);
}

bool CPvPage::onInitDialog()
{
    if (!COBTDatenPage::onInitDialog())
        return false;
    try {
        m_Leistung = std::make_unique<ui::CFloatEdit>();
        m_Leistung->SetNachkommastellen(1);
        m_Leistung->attach(widget(), vorlage2425::Leistung);
        setControlTexts(kControlTexte);
        {
            QComboBox* liste = control(vorlage2425::Modul);
            CKVXStringArray namen;
            CKVXdatenProvider::get().getListe(namen, lidKollektorenPv, 1, nullptr, 1);
            // Sorted as every sorted list of the windows is.
            QStringList texte;
            for (const auto& name : namen.items())
                texte.push_back(ui::qtext(name));
            ui::sortByShownName(texte);
            liste->clear();
            ui::addNames(*liste, texte);
        }
        m_Enabler.SetDialog(widget());
        for (const int id : kEingaben)
            m_Enabler.AddEnable(static_cast<unsigned int>(id));
        FillPageDaten(0);
        // The module is stored when the page is shown: a hidden sheet builds
        // its pages too (a page's neighbour when the page goes), and that is
        // no opening of the user's.
        if (!m_bWizard)
            widget()->installEventFilter(this);
        InitGrafik();
        // Without the report plug-in there is no report to make.
        ui::CEnablerDisabler::EnableItem(widget(), vorlage2425::Report,
                                         HatDokument() && GetDocument().GetReport().IstReportVerfuegbar());
        if (m_bWizard)
            for (const int id : kNichtImWizard)
                ui::CEnablerDisabler::ShowItem(widget(), static_cast<unsigned int>(id),
                                               ui::show_command::Hide);

        connect(control(vorlage2425::MitPv), &QAbstractButton::clicked, this, [this] { OnMitPv(); });
        connect(control(vorlage2425::Modul), &QComboBox::activated, this, [this] { OnEingabeGeaendert(); });
        for (const ui::ControlId<QLineEdit> id :
             {vorlage2425::Leistung, vorlage2425::Neigung, vorlage2425::Ausrichtung, vorlage2425::SvHaushalt})
            connect(control(id), &QLineEdit::textEdited, this, [this] { OnEingabeGeaendert(); });
        connect(control(vorlage2425::Berechnen), &QAbstractButton::clicked, this, [this] { OnBerechnen(); });
        connect(control(vorlage2425::Report), &QAbstractButton::clicked, this, [this] { OnReport(); });
        connect(control<QAbstractButton>(ui::kIdOk), &QAbstractButton::clicked, this, [this] { OnOK(); });
        connect(control<QAbstractButton>(ui::kIdCancel), &QAbstractButton::clicked, this,
                [this] { CloseSheet(); });
        ZeigeFelder();
        UpdateSaveButton();
        UpdateControls();
        ShowOkCancel(ui::kIdHelp);
    } catch (const std::exception&) {
        HideOkCancel(ui::kIdHelp);
    }
    return true;
}

bool CPvPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget() && event->type() == QEvent::Show)
        SpeichereGelistetesModul();
    return COBTDatenPage::eventFilter(watched, event);
}

bool CPvPage::onSetActive()
{
    if (!COBTDatenPage::onSetActive())
        return false;
    try {
        // Showing writes nothing, and a tab switch never refills over edits.
        FuelleWennUngeaendert(0);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

void CPvPage::OnOK()
{
    SaveModifiedData();
}

void CPvPage::UpdateSaveButton()
{
    // Also called on a page whose window is not built yet: nothing to show.
    if (!widget())
        return;
    control(ui::kIdOk)->setEnabled(isModified() || IstGeaendert());
}

void CPvPage::OnMitPv()
{
    LeseFelder();
    UpdateControls();
    Markiere();
}

void CPvPage::OnEingabeGeaendert()
{
    if (m_bImHandler)
        return;
    ui::CEnablerDisabler::EnableItem(widget(), vorlage2425::Berechnen, true);
    UpdateControls();
    Markiere();
}

bool CPvPage::AenderungErlaubt()
{
    return ChangeBiboKomponente(kaHaus, HausName()) && ChangeBiboKomponente(kaPvAnlage, m_strAnlage);
}

int CPvPage::SpeichereSeite()
{
    if (!feldtext::IstFeldTauglich(m_strModul.m_str)) {
        CKVXString text;
        text.Format(7013u, m_strModul);
        MsgBoxCaptionID(text, kTitel, platform::msg::IconExclamation, window());
        return 0;
    }
    if (!AenderungErlaubt())
        return 0;
    const TPvSeitenAnteile anteile =
        BerechnePvSeitenAnteile(m_Felder.svHaushalt, m_Felder.evhh, m_Felder.evwp, m_Felder.pjg);
    if (!anteile.gueltig) {
        MsgBoxTextID(7700, kTitel, platform::msg::IconExclamation, window());
        return 0;
    }
    COrbentaDoc& doc = GetDocument();
    const bool modulGeaendert = m_strModul.m_str != m_strModulGespeichert.m_str;
    if (modulGeaendert && !doc.IstProjektAenderbar(true))
        return 0;
    const bool anlageGeaendert = !(m_Felder == m_Gespeichert);
    // The plant's values in the order the plug-in stores them.
    const std::vector<std::pair<unsigned int, CKVXVariant>> anlage = {
        {idPVLeistung, CKVXVariant(m_Felder.leistung)},
        {idPVNeigung, CKVXVariant(m_Felder.neigung)},
        {idPVAusrichtung, CKVXVariant(m_Felder.ausrichtung)},
        {idSVHaushalt, CKVXVariant(m_Felder.svHaushalt)},
        {idEVHH, CKVXVariant(m_Felder.evhh)},
        {idEVWP, CKVXVariant(m_Felder.evwp)},
        {idPJG, CKVXVariant(m_Felder.pjg)},
        {idDAE, CKVXVariant(anteile.dae)},
        {idDAE2, CKVXVariant(anteile.dae2)},
        {idDAE3, CKVXVariant(anteile.dae3)},
        {idDAE4, CKVXVariant(anteile.dae4)},
        {idESA, CKVXVariant(anteile.esa)}};

    // The house's switch and the project's module are the page's copies,
    // written together in one step.
    const CKVXString haus = HausName();
    CKVXwert& schalter = m_SeitenWerte.Wert(haus, idProjMitPv);
    if (static_cast<bool>(schalter) != (m_Felder.mitPv == 1) || schalter.IsEmpty())
        schalter = m_Felder.mitPv == 1;
    if (modulGeaendert) {
        const CKVXString projekt = doc.GetProjektName();
        if (!m_SeitenWerte.HatSection(projekt))
            m_SeitenWerte.Lade(projekt, {idPVBez});
        m_SeitenWerte.Wert(projekt, idPVBez) = m_strModul;
    }

    if (m_bWizard) {
        // In the wizard the plant's values go with the switch and the module
        // into the wizard's collection, written when the wizard finishes and
        // dropped when it is cancelled: the plug-in would store them at once.
        if (anlageGeaendert) {
            std::vector<TOrbentaDatenID> ids;
            for (const auto& [id, wert] : anlage)
                ids.push_back(static_cast<TOrbentaDatenID>(id));
            if (!m_SeitenWerte.HatSection(m_strAnlage)) {
                CPvAnlagenSatz satz(ids);
                CKVXdatenProvider::get().fill(satz, m_strAnlage);
                m_SeitenWerte.Lade(m_strAnlage, ids);
            }
            for (const auto& [id, wert] : anlage)
                m_SeitenWerte.Wert(m_strAnlage, static_cast<TOrbentaDatenID>(id)) = wert;
        }
        if (!SpeichereSeitenWerte())
            return 0;
        m_Gespeichert = m_Felder;
        m_strModulGespeichert = m_strModul;
        return 1;
    }

    // The plant first: when the plug-in cannot store it, its values go back
    // and nothing else is written. Then the switch and the module with their
    // file; when that fails, the plant's values go back and are stored again.
    IDokumentPlugins& plugins = doc.GetPlugins();
    std::vector<std::pair<unsigned int, CKVXVariant>> vorher;
    const auto zurueck = [&] {
        for (const auto& [id, wert] : vorher)
            plugins.SetPvWert(m_strAnlage, id, wert);
    };
    if (anlageGeaendert) {
        try {
            for (const auto& [id, wert] : anlage)
                vorher.emplace_back(id, plugins.GetPvWert(m_strAnlage, id));
            for (const auto& [id, wert] : anlage)
                plugins.SetPvWert(m_strAnlage, id, wert);
            plugins.SavePvDaten(m_strAnlage);
        } catch (const std::exception&) {
            try {
                zurueck();
            } catch (const std::exception&) {
                // Reported below.
            }
            ZeigeFehler(3122, u"CPvPage::SaveModifiedData");
            return 0;
        }
    }
    if (!SpeichereSeitenWerte()) {
        if (anlageGeaendert) {
            try {
                zurueck();
                plugins.SavePvDaten(m_strAnlage);
            } catch (const std::exception&) {
                ZeigeFehler(3122, u"CPvPage::SaveModifiedData");
            }
        }
        return 0;
    }
    m_Gespeichert = m_Felder;
    if (modulGeaendert) {
        m_strModulGespeichert = m_strModul;
        // Written above: the project and the views only hear of the module.
        doc.SetProjektDaten(idPVBez, m_strModul, false);
    }
    MeldeDatenGeaendert();
    setModified(false);
    UpdateSaveButton();
    return 1;
}

CPvPage::EBerechnung CPvPage::DoPvBerechnung()
{
    if (m_bWizard || !HatDokument())
        return EBerechnung::Zurueckgestellt;
    COrbentaDoc& doc = GetDocument();
    const EDatenSeite ausser = EDatenSeite::Pv;
    if (doc.PruefeDatenSheet(false, &ausser)) {
        MsgBoxTextID(6553, kProgrammName, platform::msg::IconInformation, window());
        return EBerechnung::Zurueckgestellt;
    }
    bool berechnet = false;
    try {
        // The calculation stores its results with the plant; the page then
        // shows them. A calculation that fails has said why.
        berechnet = CDokumentPv(doc).BerechnePvDaten(true, true, CKVXString(), false);
        m_SeitenWerte.Verwerfen();
        FillPageDaten(1);
        AktualisiereGrafik();
        // Results that were not kept (a failed write) are still to be
        // calculated.
        if (berechnet)
            ui::CEnablerDisabler::EnableItem(widget(), vorlage2425::Berechnen, false);
    } catch (const std::exception&) {
        ZeigeFehler(3122, u"Solardaten-Berechnung");
        return EBerechnung::Fehlgeschlagen;
    }
    return berechnet ? EBerechnung::Berechnet : EBerechnung::Fehlgeschlagen;
}

void CPvPage::SpeichereGelistetesModul()
{
    if (m_bWizard || !HatDokument())
        return;
    const QComboBox* liste = control(vorlage2425::Modul);
    // A module of the list stays; edits wait for the user's save.
    if (liste->currentIndex() < 0 || ui::findName(*liste, ui::qtext(m_strModulGespeichert)) >= 0 ||
        IstGeaendert())
        return;
    // The module's own name, not the name as the list shows it.
    const CKVXString gelistet = ui::ktext(ui::currentName(*liste));
    if (!feldtext::IstFeldTauglich(gelistet.m_str))
        return;
    COrbentaDoc& doc = GetDocument();
    // A project that cannot be changed (the library's) keeps what it names;
    // opening the page is no reason to tell the user so.
    if (!doc.IstProjektAenderbar(false))
        return;
    const CKVXString projekt = doc.GetProjektName();
    m_SeitenWerte.Lade(projekt, {idPVBez});
    m_SeitenWerte.Wert(projekt, idPVBez) = gelistet;
    if (!m_SeitenWerte.Uebernehmen()) {
        // The store has said why; the page shows the module as a change.
        m_SeitenWerte.Verwerfen();
        return;
    }
    m_strModul = gelistet;
    m_strModulGespeichert = gelistet;
    // The project reads the stored value, and its PV results are outdated.
    // The pages are not made again (as a save's SetProjektDaten would have
    // them): this one is being shown.
    doc.DatenGeaendert();
    AktualisiereGrafik();
}

int CPvPage::SaveModifiedData()
{
    if (!IstGeaendert())
        return 1;
    try {
        if (!LeseFelder())
            return 0;
        if (!SpeichereSeite())
            return 0;
        if (!m_bWizard && HatDokument()) {
            DoPvBerechnung();
            ZeigeFelder();
            KomponenteGeaendert(kArtPvGeaendert, m_strAnlage);
        }
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}

void CPvPage::OnBerechnen()
{
    if (m_bWizard)
        return;
    try {
        if (!LeseFelder())
            return;
        if (IstGeaendert() && !SpeichereSeite())
            return;
        DoPvBerechnung();
        ZeigeFelder();
        if (HatDokument())
            KomponenteGeaendert(kArtPvGeaendert, m_strAnlage);
    } catch (const std::exception&) {
        // The messages were shown where the step failed.
    }
}

void CPvPage::InitGrafik()
{
    try {
        m_Grafik = m_GrafikFabrik ? m_GrafikFabrik() : nullptr;
        if (!m_Grafik || m_bWizard || !m_Grafik->Init(vorlage2425::Grafik, widget())) {
            ui::CEnablerDisabler::ShowItem(widget(), vorlage2425::Grafik, ui::show_command::Hide);
            return;
        }
        AktualisiereGrafik();
        if (QWidget* fenster = m_Grafik->Fenster(); fenster && fenster->isHidden())
            fenster->show();
    } catch (const std::exception&) {
        ui::CEnablerDisabler::ShowItem(widget(), vorlage2425::Grafik, ui::show_command::Hide);
    }
}

void CPvPage::OnReport()
{
    if (m_bWizard || !HatDokument())
        return;
    try {
        if (!LeseFelder())
            return;
        if (IstGeaendert() && !SpeichereSeite())
            return;
        // The report shows what is stored: the results of this calculation,
        // or, while another page holds changes, those stored before. A
        // calculation that failed makes no report: it would show no yield.
        const EBerechnung berechnung = DoPvBerechnung();
        ZeigeFelder();
        KomponenteGeaendert(kArtPvGeaendert, m_strAnlage);
        if (berechnung == EBerechnung::Fehlgeschlagen)
            return;
        GetDocument().GetReport().ErstelleVorlagenReport(kPvReportVorlage);
    } catch (const std::exception&) {
        // The messages were shown where the step failed.
    }
}

bool CPvPage::Jahreswerte(COrbentaErgebnisse& ergebnisse, CAuswertDaten& daten)
{
    try {
        float stromKWh[12] = {};
        GetDocument().GetJahresErgebnisse(ergebnisse, daten, stromKWh, 0, 0.0f);
        return true;
    } catch (const std::exception&) {
        ZeigeFehler(3122, u"CPvPage::Jahreswerte");
        return false;
    }
}

void CPvPage::AktualisiereGrafik()
{
    if (m_bWizard || !m_Grafik || !HatDokument())
        return;
    COrbentaErgebnisse ergebnisse;
    CAuswertDaten daten;
    if (!Jahreswerte(ergebnisse, daten))
        return;
    // The months as the project's calculation gives them for the plant;
    // none when it cannot calculate, nor for a plant switched off, whose
    // yearly fields are 0.
    CPvErtragAnzeige anzeige;
    if (m_Felder.mitPv != 0)
        CDokumentPv(GetDocument()).GetPvErtragAnzeige(ergebnisse, daten, anzeige);
    m_MonatsErtrag = anzeige.ertragKWh;
    // Each month's yield stacked in the shares the legend names.
    m_Grafik->SetDaten(anzeige.haushaltKWh, anzeige.waermepumpeKWh, anzeige.restKWh);
    if (QWidget* fenster = m_Grafik->Fenster())
        fenster->update();
}

int CPvPage::SpeichereGrafik(const CKVXString& reportPfad, CKVXString& bildName)
{
    try {
        CKVXString pfad;
        GetReportBildNamen(reportPfad, 700, pfad, bildName);
        if (!m_Grafik || !m_Grafik->Fenster())
            ThrowFehler(3101, u"CPvPage::SpeichereGrafik");
        m_Grafik->CopyToFile(pfad);
        return 1;
    } catch (const std::exception&) {
        bildName.m_str.clear();
        ZeigeFehler(3286, u"CPvPage::SpeichereGrafik");
        return 0;
    }
}

void CPvPage::GetPageName(CKVXString& name)
{
    name = Text(kTitel);
}

CKVXString CPvPage::GetKomponentenName()
{
    return Text(kTitel);
}

void CPvPage::UpdatePageDaten(int hint)
{
    if (!widget())
        return;
    try {
        if (hint == 1)
            FuelleWennUngeaendert(0);
    } catch (const std::exception&) {
    }
}
