// SPDX-License-Identifier: GPL-3.0-or-later
#include "editors/KlimaDlg.h"

#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "model/KVXdatenProvider2.h"
#include "model/OrtWerteStellen.h"
#include "platform/os/message_service.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/store/ListIDs.h"
#include "shared/values/GlobMeldung.h"
#include "ui/name_lists.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_133.h"
#include "windows/KlimaLaender.h"
#include "windows/NameDlg.h"
#include "windows/OrtsNamen.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <optional>
#include <string>

namespace {
namespace ids = vorlage133;
// The twelve month edits in calendar order, index 0 for January. m_fMonat, m_edtMonat, kMonatLabel
// and kTexteMonatsnamen all use the same index.
constexpr std::array<ui::ControlId<QLineEdit>, 12> kMonat = {
    ids::Januar, ids::Februar, ids::Maerz,     ids::April,   ids::Mai,      ids::Juni,
    ids::Juli,   ids::August,  ids::September, ids::Oktober, ids::November, ids::Dezember};
constexpr std::array<ui::ControlId<QLabel>, 12> kMonatLabel = {
    ids::JanuarLabel,    ids::FebruarLabel, ids::MaerzLabel,    ids::AprilLabel,
    ids::MaiLabel,       ids::JuniLabel,    ids::JuliLabel,     ids::AugustLabel,
    ids::SeptemberLabel, ids::OktoberLabel, ids::NovemberLabel, ids::DezemberLabel};
// Weather, ground-temperature and sunshine place.
constexpr std::array<ui::ControlId<QComboBox>, 3> kZuordnung = {ids::Wetterort, ids::Bodenort,
                                                                ids::Sonnenort};
// Same index as kZuordnung: 0 weather, 1 ground temperature, 2 sunshine. kZuordnungsId is the data
// id under which SchreibeWerte stores each link, and kZuordnungsListe is the list that fills each
// combo.
constexpr std::array<TOrbentaDatenID, 3> kZuordnungsId = {idKlimaWetterort, idKlimaBodenort,
                                                          idKlimaSonnenort};
constexpr std::array<TOrbentaListID, 3> kZuordnungsListe = {lidWetterorte, lidBodenorte, lidSonnenorte};

// The texts of the dialog's own questions and messages.
constexpr unsigned int kTextFrageSpeichern = 7763;
// Asked when the weather or the ground-temperature place is unselected as a climate place is
// stored.
constexpr unsigned int kTextFehlendeZuordnung = 7760;
// Shown when a new place still has an empty value edit: this text in mode 1, the ground variant
// otherwise.
constexpr unsigned int kTextUnvollstaendig = 7761;
constexpr unsigned int kTextUnvollstaendigBoden = 7764;

// Mode 1: climate places; otherwise ground-temperature places.
COrtEditorDlg::SOrtArt OrtArt(unsigned short modus)
{
    // Any mode other than 1 gets the ground-temperature kind. For example, 2 gives kaBodenort,
    // lidBodenorte and idBodenortAnzeige; an invalid mode is rejected later by the fill functions.
    const bool klima = modus == 1;
    return {klima ? kaKlimaort : kaBodenort, klima ? lidKlimaorte : lidBodenorte,
            klima ? idKlimaortAnzeige : idBodenortAnzeige, kTextFrageSpeichern, u"KlimaDlg::MonatsTemps"};
}

} // namespace

CKlimaDlg::CKlimaDlg(unsigned short modus, QWidget* parent)
    : COrtEditorDlg(kVorlage, OrtArt(modus), parent), m_wModus(modus)
{
    // Mode 2 gets the ground-temperature help; every other mode gets the climate help.
    setHelpTopic(m_wModus == 2 ? kHilfeBoden : kHilfe);
}

void CKlimaDlg::doDataExchange(ui::DataExchange& dx)
{
    // Each month is read as a number and then held to -30..50 with kMonatsWertNachkommastellen
    // decimals. UebernimmEingaben stops when updateData(true) reports a failure.
    for (std::size_t m = 0; m < 12; ++m) {
        dx.number(kMonat[m], m_fMonat[m]);
        dx.range(kMonat[m], m_fMonat[m], -30.0, 50.0, kMonatsWertNachkommastellen);
    }
    // The norm outdoor temperature exists only for climate places and is held to -50..15.
    if (m_wModus == 1) {
        dx.number(ids::NAT, m_fNAT);
        dx.range(ids::NAT, m_fNAT, -50.0, 15.0);
    }
}

bool CKlimaDlg::onInitDialog()
{
    // The filter comes first, because VerbindeEditor and every fill function use it. Mode 2
    // filters ground-temperature places; any other mode filters climate places.
    m_Filter = std::make_unique<COrtsFilter>(m_wModus == 2 ? lidBodenorte : lidKlimaorte, control(ids::Land),
                                             control(ids::PLZ), control(ids::Ort));
    // Unstored changes are asked about as on every page: kept, dropped, or
    // the lists go back. A new country brings the linked places' lists.
    m_Filter->VerbindeEditor(m_strOrt,
                             {[this] { return m_bLaden; }, [this] { return SpeichereOrt(true); },
                              [this](bool land) { fillVorOrten(land); }, [this] { FillMonatsTemps(); }});
    // The control pointers are looked up before any fill, because fillZuordnungsListen uses the
    // combos without a null check and the other fills test these pointers.
    for (std::size_t i = 0; i < 3; ++i)
        m_cbZuordnung[i] = control(kZuordnung[i]);
    for (std::size_t m = 0; m < 12; ++m)
        m_edtMonat[m] = control(kMonat[m]);
    m_edtNAT = control(ids::NAT);

    setControlTexts({{ids::LandLabel, 4689},
                     {ids::PLZLabel, 4690},
                     {ids::Neu, 4691},
                     {ids::NichtAenderbar, 4693},
                     {ids::Geschuetzt, 4695},
                     {ids::NATLabel, 4696},
                     {ids::WetterortLabel, 4698},
                     {ids::BodenortLabel, 4699},
                     {ids::SonnenortLabel, 4700}});
    // Month captions come from kTexteMonatsnamen in kMonat's index order.
    for (std::size_t m = 0; m < 12; ++m)
        setControlTexts({{kMonatLabel[m], kTexteMonatsnamen[m]}});
    constexpr ui::ControlText kGruppen[] = {{ids::MonatsGruppe, 4694, true},
                                            {ids::ZuordnungsGruppe, 4448, true}};
    setControlTexts(kGruppen);
    setStandardButtonTexts();
    // Mode 2 gets title 3215; every other mode gets 4487.
    widget()->setWindowTitle(ui::qtext(CKVXString(m_wModus == 2 ? 3215u : 4487u, nullptr)));

    const bool klima = m_wModus == 1;
    // The weather and ground links, their group and the norm outdoor temperature exist only for
    // climate places; in mode 2 they are hidden.
    for (QWidget* c : std::initializer_list<QWidget*>{control(ids::WetterortLabel), control(ids::Wetterort),
                                                      control(ids::BodenortLabel), control(ids::Bodenort),
                                                      control(ids::ZuordnungsGruppe)})
        c->setVisible(klima);
    // The sunshine place is carried with the climate place, not chosen here.
    control(ids::SonnenortLabel)->setVisible(false);
    control(ids::Sonnenort)->setVisible(false);
    control(ids::NATLabel)->setVisible(klima);
    control(ids::NAT)->setVisible(klima);

    // m_bLaden stays true over the whole first fill. It is cleared after the try, so a failed fill
    // still leaves the dialog out of loading state.
    m_bLaden = true;
    try {
        // An invalid mode is raised inside the try: the dialog still opens, with empty lists.
        if (m_wModus != 1 && m_wModus != 2)
            ThrowFehler(3162, u"CKlimaDlg::OnInitDialog");
        m_Filter->FuelleMitStandardLand(u"CKlimaDlg::OnInitDialog");
        fillOrteListe(true);
        FillMonatsTemps();
    } catch (const std::exception&) {
        // The dialog opens with what was filled.
    }
    m_bLaden = false;
    // Runs after the fill, so read-only state, visibility and OK match the place actually shown.
    UpdateFelder();
    // The text table's captions are longer than the template's: the dialog
    // grows to show them whole.
    widget()->setMinimumSize(widget()->minimumSize().expandedTo(widget()->minimumSizeHint()));
    widget()->adjustSize();

    // The change signals are connected after the first fill, so that fill sets off no OnAenderung.
    connectOnce([this] {
        for (QComboBox* liste : m_cbZuordnung)
            connect(liste, &QComboBox::currentIndexChanged, this, [this] { OnAenderung(); });
        for (QLineEdit* feld : m_edtMonat)
            connect(feld, &QLineEdit::textChanged, this, [this] { OnAenderung(); });
        connect(m_edtNAT, &QLineEdit::textChanged, this, [this] { OnAenderung(); });
        connect(control(ids::Neu), &QAbstractButton::clicked, this, [this] { NeuerOrt(); });
    });
    return true;
}

void CKlimaDlg::fillOrteListe(bool mitZuordnungen)
{
    fillVorOrten(mitZuordnungen);
    m_Filter->ZeigeOrte(m_strOrt);
}

void CKlimaDlg::fillVorOrten(bool mitZuordnungen)
{
    // Any mode other than 1 or 2 raises error 3162, so every fill of the place list checks the
    // mode.
    if (m_wModus != 1 && m_wModus != 2)
        ThrowFehler(3162, u"CKlimaDlg::fillOrteListe");
    // The link lists belong to climate places only and follow the filter's country code and
    // postcode index.
    if (mitZuordnungen && m_wModus == 1)
        fillZuordnungsListen(CKVXdatenProvider::get().getLandKuerzel(m_Filter->Land()), m_Filter->PLZIndex());
}

void CKlimaDlg::fillZuordnungsListen(const CKVXString& kuerzel, int plzIndex)
{
    // The old m_bLaden is restored, not simply cleared, so a caller that is already loading stays
    // in loading state.
    const bool alt = m_bLaden;
    m_bLaden = true;
    for (std::size_t i = 0; i < 3; ++i) {
        CKVXStringArray orte;
        CKVXdatenProvider::get().getListe(orte, kZuordnungsListe[i], kuerzel, plzIndex, 1, nullptr, 1);
        // Weather and ground lists get entry 5218 appended; the sunshine list gets the standard
        // sunshine place instead.
        if (i < 2)
            orte.Add(CKVXString(5218, nullptr));
        else
            orte.Add(GetStdSonnenOrt());
        FuelleOrtsListe(m_cbZuordnung[i], orte);
    }
    m_bLaden = alt;
}

void CKlimaDlg::FillMonatsTemps()
{
    // Loading a stored place ends the new-place state. All values are zeroed first, so a read that
    // fails midway shows zeros for what was not read.
    m_bNeu = false;
    m_fMonat.fill(0.0f);
    m_fNAT = m_fWLF = m_fSNK = 0.0f;
    try {
        if (!m_strOrt.m_str.empty()) {
            CKVXdatenProvider2& daten = CKVXdatenProvider2::get();
            // Climate places also read WLF and SNK. No control shows them; they are kept only to
            // be written back unchanged by SchreibeWerte.
            if (m_wModus == 1) {
                daten.getKlimaMonatsTemps(m_strOrt, m_fMonat);
                m_fNAT = daten.getNormAussenTemp(m_strOrt).GetFloatVal();
                m_fWLF = daten.getStandortWLF(m_strOrt).GetFloatVal();
                m_fSNK = daten.getStandortSNK(m_strOrt).GetFloatVal();
            } else if (m_wModus == 2) {
                daten.getBodenMonatsTemps(m_strOrt, m_fMonat, CKVXString());
            } else {
                ThrowFehler(3162, u"CKlimaDlg::FillMonatsTemps");
            }
        }
    } catch (const std::exception&) {
        // Reported by the facade; the values read so far are shown.
    }
    const bool alt = m_bLaden;
    m_bLaden = true;
    // The values with one decimal, as the edits take them.
    for (std::size_t m = 0; m < 12; ++m)
        if (m_edtMonat[m])
            m_edtMonat[m]->setText(QString::number(static_cast<double>(m_fMonat[m]), 'f', 1));
    if (m_edtNAT)
        m_edtNAT->setText(QString::number(static_cast<double>(m_fNAT), 'f', 1));
    // With no place name, all three combos lose their selection (-1); in mode 2 they are hidden
    // anyway.
    if (m_strOrt.m_str.empty()) {
        for (QComboBox* liste : m_cbZuordnung)
            if (liste)
                liste->setCurrentIndex(-1);
    } else if (m_wModus == 1) {
        ZeigeZuordnungen();
    }
    m_bLaden = alt;
    // Setting the texts above counts as loading, so the freshly loaded place starts unmodified.
    m_bModified = false;
    UpdateFelder();
}

void CKlimaDlg::ZeigeZuordnungen()
{
    const bool alt = m_bLaden;
    m_bLaden = true;
    for (std::size_t i = 0; i < 3; ++i) {
        QComboBox* liste = m_cbZuordnung[i];
        if (!liste)
            continue;
        CKVXString ort;
        // A stored link is read only for a chosen place. A failed read is treated like no link,
        // and no link leaves the combo without a selection.
        if (IstOrtGewaehlt(m_strOrt)) {
            try {
                CKVXdatenProvider2& daten = CKVXdatenProvider2::get();
                // i follows kZuordnung's order: 0 weather, 1 ground, 2 sunshine.
                ort = i == 0   ? daten.GetWetterort(m_strOrt)
                      : i == 1 ? daten.GetBodenort(m_strOrt)
                               : daten.GetSonnenort(m_strOrt);
            } catch (const std::exception&) {
                ort = CKVXString();
            }
        }
        // The stored name is matched without regard to case.
        liste->setCurrentIndex(ort.m_str.empty() ? -1
                                                 : ui::findName(*liste, ui::qtext(ort), Qt::CaseInsensitive));
    }
    m_bLaden = alt;
}

bool CKlimaDlg::WerteVollstaendig() const
{
    // Checks only that text is present. Whether it is a number in range is left to
    // updateData(true). A missing edit counts as filled.
    for (const QLineEdit* feld : m_edtMonat)
        if (feld && feld->text().trimmed().isEmpty())
            return false;
    // The norm outdoor temperature is required only in mode 1.
    return m_wModus != 1 || !m_edtNAT || !m_edtNAT->text().trimmed().isEmpty();
}

bool CKlimaDlg::UebernimmEingaben()
{
    // Order: a new place must be complete before any value is read; only stored places skip this
    // check.
    if (m_bNeu && !WerteVollstaendig()) {
        CKVXString text;
        text.Format(m_wModus == 1 ? kTextUnvollstaendig : kTextUnvollstaendigBoden, m_strOrt);
        MsgBoxCaptionID(text, kProgrammName, platform::msg::IconInformation, window());
        return false;
    }
    if (!updateData(true))
        return false;
    if (m_wModus == 1) {
        bool fehlt = false;
        // Only weather and ground are checked (i < 2): the sunshine combo is hidden and never
        // chosen here. Answering No cancels the store.
        for (std::size_t i = 0; i < 2; ++i)
            fehlt = fehlt || !m_cbZuordnung[i] || m_cbZuordnung[i]->currentIndex() < 0;
        if (fehlt) {
            CKVXString frage;
            frage.Format(kTextFehlendeZuordnung, m_strOrt);
            if (MsgBoxCaptionID(frage, kProgrammName,
                                platform::msg::ButtonsYesNo | platform::msg::IconQuestion,
                                window()) != platform::msg::AnswerYes)
                return false;
        }
    }
    return true;
}

void CKlimaDlg::SchreibeWerte()
{
    CKVXdatenProvider2& daten = CKVXdatenProvider2::get();
    // Writes the values that updateData(true) just read. WLF and SNK go back as FillMonatsTemps
    // read them, or as 0 for a new place.
    if (m_wModus == 1) {
        daten.saveKlimaMonatsTemps(m_strOrt, m_fMonat);
        daten.saveNormAussenTemp(m_strOrt, m_fNAT);
        daten.saveStandortWLF(m_strOrt, m_fWLF);
        daten.saveStandortSNK(m_strOrt, m_fSNK);
        // A linked place left unselected keeps what is stored for it.
        for (std::size_t i = 0; i < 3; ++i)
            if (m_cbZuordnung[i] && m_cbZuordnung[i]->currentIndex() >= 0)
                daten.saveKlimaortDaten(m_strOrt, kZuordnungsId[i],
                                        ui::ktext(ui::currentName(*m_cbZuordnung[i])));
    } else if (m_wModus == 2) {
        daten.saveBodenMonatsTemps(m_strOrt, m_fMonat);
    } else {
        ThrowFehler(3162, u"CKlimaDlg::SaveMonatsTemps");
    }
}

void CKlimaDlg::NeuerOrt()
{
    try {
        // Unstored changes of the shown place are resolved first. A false result, such as a
        // cancel, creates nothing.
        if (!SpeichereOrt(true))
            return;
        if (m_wModus != 1 && m_wModus != 2)
            ThrowFehler(3162, u"CKlimaDlg::NeuenOrtAnlegen");
        CKVXString name;
        const bool klima = m_wModus == 1;
        // Climate and ground places each pass their own field list along with the country the
        // filter shows.
        const bool neu =
            klima ? FrageNeuenOrtsNamen(kaKlimaort, lidKlimaorte,
                                        {u"nat", u"wlf", u"snk", u"wort", u"bort", u"sort", u"anz"}, name,
                                        window(), m_Filter->Land())
                  : FrageNeuenOrtsNamen(kaBodenort, lidBodenorte, {u"anz"}, name, window(), m_Filter->Land());
        if (!neu)
            return;
        m_strOrt = name;
        m_bNeu = true;
        // The place exists only in the dialog until it is stored, so its values start at zero.
        m_fMonat.fill(0.0f);
        m_fNAT = m_fWLF = m_fSNK = 0.0f;
        // Set while country, lists and edits change below, so none of these steps is taken for a
        // user edit.
        m_bLaden = true;
        ZeigeLandVonNeuemOrt();
        // A new place starts empty: nothing of the place shown before.
        for (QLineEdit* feld : m_edtMonat)
            if (feld)
                feld->clear();
        if (m_edtNAT)
            m_edtNAT->clear();
        if (m_wModus == 1)
            ZeigeZuordnungen();
        m_bLaden = false;
        // Marks the unstored new place as a change, so leaving it asks first.
        m_bModified = true;
        UpdateFelder();
        if (m_edtMonat[0])
            m_edtMonat[0]->setFocus();
    } catch (const std::exception&) {
        // A failure can come midway, after m_bLaden was set, so it is cleared here before the
        // error 3114 is shown.
        m_bLaden = false;
        ZeigeFehler(3114, u"KlimaDlg::NeuerOrt");
    }
}

void CKlimaDlg::ZeigeLandVonNeuemOrt()
{
    // The lists show the new place's country with every postcode, as they will
    // list it once it is stored, and the new place in its sorted position.
    m_Filter->WaehleLandVonOrt(m_strOrt);
    fillOrteListe(true);
    m_Filter->FuegeOrtEin(m_strOrt);
    m_Filter->WaehleOrt(m_strOrt);
    // If the name still is not listed, error 3282 goes up to NeuerOrt's catch.
    if (!m_Filter->Enthaelt(m_strOrt))
        ThrowFehler(3282, u"CKlimaDlg::NeuenOrtAnlegen");
}

void CKlimaDlg::UpdateFelder()
{
    // Library places and a missing choice are read-only. For example, a library place in mode 2
    // hides the month edits and labels and shows Geschuetzt; in mode 1 the same place keeps them
    // visible but read-only and shows NichtAenderbar.
    const bool bibo = IGlobal::IstBiboName(m_strOrt) != 0;
    const bool geschuetzt = bibo || !IstOrtGewaehlt(m_strOrt);
    const bool sichtbar = m_wModus == 1 || !bibo;
    for (QLineEdit* feld : m_edtMonat)
        if (feld) {
            feld->setVisible(sichtbar);
            feld->setReadOnly(geschuetzt);
        }
    for (const ui::ControlId<QLabel> id : kMonatLabel)
        control(id)->setVisible(sichtbar);
    if (m_edtNAT)
        m_edtNAT->setReadOnly(geschuetzt);
    control(ids::Geschuetzt)->setVisible(!sichtbar);
    for (QComboBox* liste : m_cbZuordnung)
        if (liste)
            liste->setEnabled(!geschuetzt);
    control(ids::NichtAenderbar)->setVisible(geschuetzt && sichtbar);
    // OK needs a place name; an empty list leaves it disabled.
    control<QPushButton>(ui::kIdOk)->setEnabled(!m_strOrt.m_str.empty());
}

void ZeigeKlimaEditor(unsigned short modus, QWidget* parent)
{
    // Modal on the stack: exec returns after the dialog closes. Its result is not used, because
    // storing happens inside the dialog.
    CKlimaDlg dialog(modus, parent);
    dialog.exec();
}
