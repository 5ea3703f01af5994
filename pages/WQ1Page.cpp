// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/WQ1Page.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "core/Numerik.h"
#include "core/Optionen.h"
#include "document/DokumentWQTest.h"
#include "document/OrbentaDoc.h"
#include "model/Haus2.h"
#include "model/ProjektKontext.h"
#include "model/WQuelle2.h"
#include "pages/BodenartDlg.h"
#include "pages/DlgErdluftDaten.h"
#include "pages/DlgQTemp.h"
#include "pages/OBTDatenSheet.h"
#include "platform/os/message_service.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/store/ListIDs.h"
#include "shared/values/GlobMeldung.h"
#include "shared/values/KVXKonstanten.h"
#include "ui/data_exchange.h"
#include "ui/name_lists.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_147.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <algorithm>
#include <exception>

namespace msg = platform::msg;

namespace {

// The layers' depth edits and soil lists, from the top down.
constexpr ui::ControlId<QLineEdit> kTiefen[4] = {vorlage147::Tiefe1, vorlage147::Tiefe2, vorlage147::Tiefe3,
                                                 vorlage147::Tiefe4};
constexpr ui::ControlId<QComboBox> kBoeden[4] = {vorlage147::Boden1, vorlage147::Boden2, vorlage147::Boden3,
                                                 vorlage147::Boden4};
// The record ids of the same four layers. Index n matches kTiefen[n] and kBoeden[n], and
// LadeFelder, FillPageDaten and SaveModifiedData pair them by that index.
constexpr TOrbentaDatenID kTiefenIds[4] = {idQTiefe1, idQTiefe2, idQTiefe3, idQTiefe4};
constexpr TOrbentaDatenID kBodenIds[4] = {idBoden1, idBoden2, idBoden3, idBoden4};

// The constructor picks kTitel1 for the first source and kTitel2 for the second.
constexpr unsigned int kTitel1 = 3151;
constexpr unsigned int kTitel2 = 3464;
// Offers to save the source's unsaved absorber page before its design test.
constexpr unsigned int kFrageAbsorberSpeichern = 7858;

// Stored kinds 0, 1, 4 and 6 count as ground kinds; 2, 3, 5 and any other value do not. For
// example, kind 4 gives true and kind 5 gives false.
bool IstErdArt(int art)
{
    return art == 0 || art == 1 || art == 4 || art == 6;
}

// True when the name holds the text after its first character.
bool EnthaeltNachAnfang(const CKVXString& name, unsigned int textId)
{
    // A text that loads empty matches no name, so a missing text never marks a soil type.
    const std::u16string t = CKVXString(textId, nullptr).m_str;
    if (t.empty())
        return false;
    // The search starts at index 1, so a name that holds the text only at its very start does not
    // count. The name "Xabc" holds "abc" and gives true; the name "abc" alone gives false.
    const std::size_t pos = name.m_str.find(t, 1);
    return pos != std::u16string::npos;
}

} // namespace

// The third argument of the base is the title text id. The two sources differ only in that id and
// in m_bErsteQuelle, which GetWQuelle and the design test use to pick their source.
CWQ1Page::CWQ1Page(bool ersteQuelle, int wizard, bool auslegungTest, Erdabsorber erdabsorber)
    : COBTDatenPage(kVorlage, wizard, ersteQuelle ? kTitel1 : kTitel2), m_bErsteQuelle(ersteQuelle),
      m_Erdabsorber(std::move(erdabsorber)), m_bAuslegungTest(auslegungTest)
{
    setHelpTopic(kHilfe);
    // The page's question uses text 3180 under the same title text that the base was given.
    m_nFrageTextID = 3180;
    m_nFrageTitelID = m_nTitelTextID;
}

// ------------------------------------------------------------ component

void CWQ1Page::ZeigeKomponente(const CKVXString& section, const CKVXString& titel)
{
    // Any exception while loading or filling is raised again as text 3092 with the page's title
    // text.
    try {
        SetPageTitel(titel);
        // Matching names alone are not enough: a section whose values were never loaded is loaded
        // even when its name is the current one.
        const bool gleich = m_section.m_str == section.m_str && m_SeitenWerte.HatSection(section);
        if (gleich && IstGeaendert())
            return; // the user's edits stay until Save or discard
        m_section = section;
        // Clearing first drops the values of the previously shown section before the new one is
        // read.
        m_SeitenWerte.Leeren();
        m_SeitenWerte.Lade(section);
        // FillPageDaten returns early without a widget, so the flag is also reset here for a page
        // that is not yet shown.
        setModified(false);
        FillPageDaten(1);
    } catch (const std::exception&) {
        ThrowFehler2(3092, m_nTitelTextID);
    }
}

IDatenConsumer* CWQ1Page::GetDatenConsumer()
{
    return GetWQuelle();
}

CWQuelle2* CWQ1Page::GetWQuelle()
{
    // Returns null when the sheet is not a data sheet or has no document. m_bErsteQuelle picks
    // which of the document's two sources is meant.
    auto* sheet = dynamic_cast<COBTDatenSheet*>(this->sheet());
    if (!sheet || !sheet->HatDokument())
        return nullptr;
    return sheet->GetDokument().GetWQuelle(m_bErsteQuelle);
}

bool CWQ1Page::IstDimensionierungAktiv() const
{
    auto* sheet = dynamic_cast<COBTDatenSheet*>(this->sheet());
    return sheet && sheet->HatDokument() && sheet->GetDokument().IstDimensionierungAktiv();
}

void CWQ1Page::GetPageName(CKVXString& name)
{
    name.LoadStringW(3141);
}

CKVXString CWQ1Page::GetKomponentenName()
{
    // The component's name here is the page's title text, not the loaded section.
    return CKVXString(m_nTitelTextID, nullptr);
}

void CWQ1Page::Meldung(unsigned int textId, unsigned int captionId, unsigned int stil)
{
    MsgBoxTextID(textId, captionId, stil, window());
}

// Each id must name an existing control of the page, because control(id) is used without a check.
void CWQ1Page::Aktiviere(std::initializer_list<int> ids, bool an)
{
    for (const int id : ids)
        control(id)->setEnabled(an);
}

void CWQ1Page::Zeige(std::initializer_list<int> ids, bool an)
{
    for (const int id : ids)
        control(id)->setVisible(an);
}

// Maps the stored kind to the medium list's four entries: 4→1, 5→2 and 6→0, while 0 to 3 stay as
// they are and anything else gives -1. For example, a stored kind 6 shows list entry 0.
int CWQ1Page::ListenIndex(int art)
{
    switch (art) {
    case 4:
        return 1;
    case 5:
        return 2;
    case 6:
        return 0;
    default:
        return art >= 0 && art <= 3 ? art : -1;
    }
}

bool CWQ1Page::IstErdreich() const
{
    return IstErdArt(m_nArt);
}

// ------------------------------------------------------------ window

bool CWQ1Page::onInitDialog()
{
    // Setting m_bFuellen during setup makes the handlers ignore the signals that filling the lists
    // causes, so the page does not start as modified.
    try {
        m_bFuellen = true;
        COBTDatenPage::onInitDialog();
        QComboBox* medium = control(vorlage147::Medium);
        medium->clear();
        // Texts 3600 to 3603 give four entries, one for each index ListenIndex can return.
        for (unsigned int t = 3600; t <= 3603; ++t)
            medium->addItem(ui::qtext(CKVXString(t, nullptr)));
        QComboBox* feuchte = control(vorlage147::Feuchte);
        feuchte->clear();
        // Three moisture entries, texts 3632 to 3634; the entry's index is m_nFeuchte.
        for (unsigned int t = 3632; t <= 3634; ++t)
            feuchte->addItem(ui::qtext(CKVXString(t, nullptr)));
        QComboBox* richtung = control(vorlage147::Richtung);
        richtung->clear();
        // Three direction entries; the entry's index is m_nRichtung.
        for (const unsigned int t : {3604u, 3605u, 3631u})
            richtung->addItem(ui::qtext(CKVXString(t, nullptr)));
        FuelleBodenListen();

        platform::Window* w = window();
        constexpr ui::ControlText kTexte[] = {{vorlage147::BodenGruppe, 4749, true},
                                              {vorlage147::TiefeLabel, 4750},
                                              {vorlage147::Bodenwerte, 4751},
                                              {vorlage147::DatenVorwaermung, 4763},
                                              {vorlage147::QuellTemp, 4777},
                                              {vorlage147::LuftGruppe, 4761, true},
                                              {vorlage147::QuellTempGruppe, 4775, true},
                                              {vorlage147::Erdluft, 4762},
                                              {vorlage147::UserTemp, 4776},
                                              {vorlage147::LageGruppe, 4754, true},
                                              {vorlage147::RichtungLabel, 4755},
                                              {vorlage147::FeuchteLabel, 4756},
                                              {vorlage147::WasserGruppe, 4758, true},
                                              {vorlage147::WasserLabel, 4759},
                                              {vorlage147::ZwkWt, 5925},
                                              {vorlage147::MediumGruppe, 4765, true},
                                              {vorlage147::ReiheLabel, 4767},
                                              {vorlage147::FlaecheLabel, 4773},
                                              {vorlage147::QIGSchichten, 6331},
                                              {vorlage147::QIGDirekt, 6332},
                                              {vorlage147::QESLabel, 6333},
                                              {vorlage147::QEFLabel, 6334},
                                              {vorlage147::SchichtLabel, 4778},
                                              {vorlage147::EntzugLabel, 4779},
                                              {vorlage147::ReynoldsLabel, 4018},
                                              {vorlage147::Auslegung, 4780},
                                              {ui::kIdCancel, 3717},
                                              {ui::kIdHelp, 5178},
                                              {ui::kIdOk, 4378}};
        setControlTexts(kTexte);
        // The first radio button of the three-button group that fills m_nQIG stays in the group
        // but is never shown. The enabling code reads m_nQIG 1 as soil layers and 2 as direct
        // extraction values.
        CKVXString::setItemText(w, vorlage147::QIG, u"", false);
        control(vorlage147::QIG)->hide();
        control(vorlage147::Abstand)->hide();
        // The Reynolds number is only shown; UpdateReynolds computes it from the source.
        control(vorlage147::Reynolds)->setReadOnly(true);

        // On the Finnish market the water group and every source-temperature control are hidden
        // for the page's whole life.
        if (IstOhneQuellTemps())
            Zeige({vorlage147::WasserGruppe, vorlage147::WasserLabel, vorlage147::WasserTemp,
                   vorlage147::ZwkWt, vorlage147::QuellTempGruppe, vorlage147::UserTemp,
                   vorlage147::QuellTemp},
                  false);

        // Plain inputs only mark the page as modified. OnEingabeGeaendert ignores them while
        // m_bFuellen is set.
        const auto geaendert = [this] { OnEingabeGeaendert(); };
        for (const ui::ControlId<QLineEdit> id :
             {kTiefen[0], kTiefen[1], kTiefen[2], kTiefen[3], vorlage147::QES, vorlage147::QEF,
              vorlage147::WasserTemp, vorlage147::Laenge, vorlage147::Flaeche, vorlage147::Anzahl})
            connect(control(id), &QLineEdit::textChanged, this, geaendert);
        for (const ui::ControlId<QComboBox> id : {vorlage147::Richtung, vorlage147::Feuchte})
            connect(control(id), &QComboBox::currentIndexChanged, this, geaendert);
        connect(control(vorlage147::ZwkWt), &QCheckBox::clicked, this, geaendert);
        // Medium, soils, input kind, series and the check boxes have handlers of their own. These
        // change the layout or the kind before they mark the page.
        connect(medium, &QComboBox::currentIndexChanged, this, [this] { OnQuellMediumWahl(); });
        for (const ui::ControlId<QComboBox> id : kBoeden)
            connect(control(id), &QComboBox::currentIndexChanged, this, [this] { OnBodenartWahl(); });
        for (const ui::ControlId<QRadioButton> id :
             {vorlage147::QIG, vorlage147::QIGSchichten, vorlage147::QIGDirekt})
            connect(control(id), &QRadioButton::clicked, this, [this] { OnEingabeArt(); });
        // The count edit has two connections: textChanged marks the page, and editingFinished
        // refills the series list and may set the area.
        connect(control(vorlage147::Anzahl), &QLineEdit::editingFinished, this,
                [this] { OnAnzahlKillFocus(); });
        connect(control(vorlage147::Reihe), &QComboBox::currentIndexChanged, this, [this] { OnReiheWahl(); });
        connect(control(vorlage147::UserTemp), &QCheckBox::clicked, this, [this] { OnUserQuellTemp(); });
        connect(control(vorlage147::Erdluft), &QCheckBox::clicked, this, [this] { OnLuftvorwaermung(); });
        connect(control(vorlage147::QuellTemp), &QPushButton::clicked, this,
                [this] { OnQuellTempAendern(); });
        connect(control(vorlage147::Bodenwerte), &QPushButton::clicked, this,
                [this] { OnBodenwerteAnzeigen(); });
        connect(control(vorlage147::DatenVorwaermung), &QPushButton::clicked, this,
                [this] { OnDatenVorwaermung(); });
        connect(control(vorlage147::Auslegung), &QPushButton::clicked, this,
                [this] { OnAuslegungPruefen(); });
        connect(control<QPushButton>(ui::kIdOk), &QPushButton::clicked, this, [this] { OnOK(); });
        connect(control<QPushButton>(ui::kIdCancel), &QPushButton::clicked, this, [this] { onCancel(); });

        // Cleared before FillPageDaten, which sets and clears the flag itself. From here on, user
        // changes count as edits.
        m_bFuellen = false;
        FillPageDaten(1);
        UpdateLuftangaben();
        UpdateSaveButton();
        ShowOkCancel(ui::kIdHelp);
    } catch (const std::exception&) {
        // A failed setup still returns true. Only the OK and Cancel buttons are hidden, and
        // m_bFuellen is cleared so that later input is not ignored.
        m_bFuellen = false;
        HideOkCancel(ui::kIdHelp);
    }
    return true;
}

void CWQ1Page::onCancel()
{
    // Inside the wizard the base's cancel applies; otherwise the whole sheet closes.
    if (m_bWizard)
        COBTDatenPage::onCancel();
    else
        CloseSheet();
}

bool CWQ1Page::onSetActive()
{
    // The base runs first and its result is returned. The Reynolds number and the preheating
    // controls are then refreshed from the document each time the page is shown; a failure leaves
    // them as they were.
    const bool ergebnis = COBTDatenPage::onSetActive();
    try {
        if (widget()) {
            UpdateReynolds();
            UpdateLuftangaben();
        }
    } catch (const std::exception&) {
        // The page stays as it is.
    }
    return ergebnis;
}

void CWQ1Page::doDataExchange(ui::DataExchange& dx)
{
    dx.index(vorlage147::Medium, m_nListIdx);
    dx.number(vorlage147::Anzahl, m_nAnzahl);
    dx.number(vorlage147::Laenge, m_nLaenge);
    dx.number(vorlage147::Flaeche, m_nFlaeche);
    dx.index(vorlage147::Richtung, m_nRichtung);
    dx.index(vorlage147::Feuchte, m_nFeuchte);
    dx.number(vorlage147::WasserTemp, m_nWasserTemp);
    // Inputs outside these ranges fail the exchange: water temperature 5 to 30, QES 10 to 80, QEF
    // 10 to 40 and each depth 0 to 300.
    dx.range(vorlage147::WasserTemp, static_cast<int>(m_nWasserTemp), 5, 30);
    dx.check(vorlage147::ZwkWt, m_bZwkWt);
    dx.check(vorlage147::Erdluft, m_bErdluft);
    dx.check(vorlage147::UserTemp, m_bUserTemp);
    dx.radio(vorlage147::QIG, 3, m_nQIG);
    dx.number(vorlage147::QES, m_nQES);
    dx.range(vorlage147::QES, static_cast<int>(m_nQES), 10, 80);
    dx.number(vorlage147::QEF, m_nQEF);
    dx.range(vorlage147::QEF, static_cast<int>(m_nQEF), 10, 40);
    for (int n = 0; n < 4; ++n) {
        dx.number(kTiefen[n], m_nTiefe[n]);
        dx.range(kTiefen[n], static_cast<int>(m_nTiefe[n]), 0, 300);
    }
    // Reynolds and the two label texts are only written to the page. When saving, stored kind 6
    // with list entry 0 left alone stays 6, while choosing entry 1 makes the kind 1, not 4.
    if (!dx.saving()) {
        dx.number(vorlage147::Reynolds, m_nReynolds);
        dx.text(vorlage147::AnzahlLabel, m_strAnzahlText);
        dx.text(vorlage147::LaengeLabel, m_strLaengeText);
    } else if (m_nListIdx != ListenIndex(m_nArt)) {
        // The list changed the kind; a stored 4 or 6 stays while it shows it.
        m_nArt = m_nListIdx;
    }
}

// ------------------------------------------------------------ filling

void CWQ1Page::LadeFelder()
{
    const auto w = [this](TOrbentaDatenID id) -> const CKVXwert& {
        return m_SeitenWerte.Wert(m_section, id);
    };
    // The stored kind comes first because m_nListIdx is derived from it.
    m_nArt = static_cast<int>(w(idQuellMediumIdx));
    m_nListIdx = ListenIndex(m_nArt);
    m_fAbstand = static_cast<float>(w(idWQuelleAbstand));
    m_nFlaeche = static_cast<unsigned int>(w(idWQuelleFlaeche));
    m_nLaenge = static_cast<unsigned int>(w(idWQuelleLaenge));
    m_nAnzahl = static_cast<unsigned int>(w(idSoleKreise));
    m_nReihe = static_cast<unsigned int>(w(idSondenReihe));
    m_bErdluft = static_cast<bool>(w(idErdluftAbs)) ? 1 : 0;
    m_nFeuchte = static_cast<int>(w(idAbsLageBodenIdx));
    m_nRichtung = static_cast<int>(w(idAbsRichtungIdx));
    m_nWasserTemp = static_cast<unsigned int>(w(idWasserTemp));
    m_bUserTemp = static_cast<bool>(w(idUserQuellTemp)) ? 1 : 0;
    m_bZwkWt = static_cast<bool>(w(idZwkWt)) ? 1 : 0;
    m_nQES = static_cast<unsigned int>(w(idQES));
    m_nQEF = static_cast<unsigned int>(w(idQEF));
    m_nQIG = static_cast<int>(w(idQIG));
    // Temperatures that were given or computed and not yet saved are dropped, so
    // AktuelleQuellTemps falls back to the stored text of the new section.
    m_ErdluftTemps.reset();
    m_QuellTemps.reset();
    for (int n = 0; n < 4; ++n)
        m_nTiefe[n] = static_cast<unsigned int>(w(kTiefenIds[n]));
}

void CWQ1Page::FillPageDaten(int)
{
    // Without loaded values nothing changes. The members are loaded even without a widget, so
    // GetEingabe and the checks see the section's values.
    if (!m_SeitenWerte.HatSection(m_section))
        return;
    LadeFelder();
    if (!widget())
        return;
    // The flag keeps the signals of the filling from marking the page. On an exception it is
    // cleared before rethrowing, so later input is not ignored.
    m_bFuellen = true;
    try {
        updateData(false);
        for (int n = 0; n < 4; ++n)
            WaehleBoden(n, CKVXString(m_SeitenWerte.Wert(m_section, kBodenIds[n])));
        // The series list depends on the count and is rebuilt before its entry is chosen. findText
        // gives -1 when no entry's text is that number, and the list is then left without a
        // selection.
        FuelleReihenListe(m_nAnzahl);
        const int reihe = control(vorlage147::Reihe)->findText(QString::number(m_nReihe));
        control(vorlage147::Reihe)->setCurrentIndex(reihe);
        UpdateSpezMasze();
        UpdateEingabeArt();
        UpdateSchichten();
        UpdateReynolds();
        Aktiviere({vorlage147::QuellTemp}, m_bUserTemp != 0);
    } catch (...) {
        m_bFuellen = false;
        throw;
    }
    m_bFuellen = false;
    setModified(false);
    // The filled page counts as unchanged, so OK is greyed until the next edit.
    UpdateSaveButton();
}

void CWQ1Page::UpdateSaveButton()
{
    if (!widget())
        return;
    // OK needs edits. The design-test button follows only the constructor's flag.
    control(ui::kIdOk)->setEnabled(IstGeaendert());
    control(vorlage147::Auslegung)->setEnabled(m_bAuslegungTest);
}

void CWQ1Page::OnEingabeGeaendert()
{
    // Changes made while filling, or before the page exists, are not edits.
    if (m_bFuellen || !widget())
        return;
    setModified(true);
    UpdateSaveButton();
}

// ------------------------------------------------------------ layout by kind

void CWQ1Page::UpdateSpezMasze()
{
    // In dimensioning the kind-specific inputs are hidden and every layer and position input is
    // enabled. Otherwise the ground kinds enable the layer and size inputs, only kind 3 enables
    // the water inputs, and the list index chooses the layout.
    const bool dim = IstDimensionierungAktiv();
    Zeige({vorlage147::MediumGruppe, vorlage147::Medium, vorlage147::AnzahlLabel, vorlage147::Anzahl,
           vorlage147::LaengeLabel, vorlage147::Laenge, vorlage147::FlaecheLabel, vorlage147::Flaeche,
           vorlage147::Reihe, vorlage147::ReiheLabel, vorlage147::Auslegung, vorlage147::Reynolds,
           vorlage147::ReynoldsLabel},
          !dim);
    UpdateLuftangaben();
    if (dim) {
        Aktiviere({kTiefen[0], kTiefen[1], kTiefen[2], kTiefen[3], vorlage147::Flaeche, vorlage147::Laenge,
                   vorlage147::Anzahl, kBoeden[0], kBoeden[1], kBoeden[2], kBoeden[3], vorlage147::Feuchte,
                   vorlage147::Richtung, vorlage147::WasserTemp},
                  true);
        UpdateSchichten();
        return;
    }
    const bool erde = IstErdreich();
    Aktiviere({vorlage147::FlaecheLabel,
               vorlage147::Flaeche,
               kTiefen[0],
               kTiefen[1],
               kTiefen[2],
               kTiefen[3],
               kBoeden[0],
               kBoeden[1],
               kBoeden[2],
               kBoeden[3],
               vorlage147::BodenGruppe,
               vorlage147::AnzahlLabel,
               vorlage147::Anzahl,
               vorlage147::ReiheLabel,
               vorlage147::Reihe,
               vorlage147::LaengeLabel,
               vorlage147::Laenge,
               vorlage147::Reynolds,
               vorlage147::QIGSchichten,
               vorlage147::QIGDirekt,
               vorlage147::QESLabel,
               vorlage147::QEFLabel,
               vorlage147::QES,
               vorlage147::QEF},
              erde);
    Aktiviere({vorlage147::WasserGruppe, vorlage147::WasserLabel, vorlage147::WasserTemp, vorlage147::ZwkWt},
              m_nArt == 3);
    const auto reynolds = [this](bool an) { Zeige({vorlage147::Reynolds, vorlage147::ReynoldsLabel}, an); };
    // The switch is on the list index, so kinds 6, 4 and 5 take the layout of 0, 1 and 2.
    switch (ListenIndex(m_nArt)) {
    case 0:
        Aktiviere({vorlage147::FeuchteLabel, vorlage147::RichtungLabel, vorlage147::Richtung,
                   vorlage147::Feuchte, vorlage147::LageGruppe},
                  false);
        Zeige({vorlage147::Reihe, vorlage147::ReiheLabel, vorlage147::AnzahlLabel, vorlage147::Anzahl,
               vorlage147::LaengeLabel, vorlage147::Laenge},
              true);
        Zeige({vorlage147::Flaeche, vorlage147::FlaecheLabel}, false);
        // Index 0 labels count and length with texts 3555 and 3553; index 1 uses 3556 and 3554
        // instead.
        control(vorlage147::AnzahlLabel)->setProperty("text", ui::qtext(CKVXString(3555, nullptr)));
        control(vorlage147::LaengeLabel)->setProperty("text", ui::qtext(CKVXString(3553, nullptr)));
        reynolds(true);
        break;
    case 1:
        Aktiviere({vorlage147::FeuchteLabel, vorlage147::RichtungLabel}, false);
        Aktiviere({vorlage147::FeuchteLabel, vorlage147::RichtungLabel, vorlage147::Richtung,
                   vorlage147::Feuchte, vorlage147::LageGruppe},
                  m_nQIG == 1);
        Zeige({vorlage147::Reihe, vorlage147::ReiheLabel}, false);
        Zeige({vorlage147::AnzahlLabel, vorlage147::Anzahl, vorlage147::LaengeLabel, vorlage147::Laenge,
               vorlage147::Flaeche, vorlage147::FlaecheLabel},
              true);
        control(vorlage147::AnzahlLabel)->setProperty("text", ui::qtext(CKVXString(3556, nullptr)));
        control(vorlage147::LaengeLabel)->setProperty("text", ui::qtext(CKVXString(3554, nullptr)));
        reynolds(true);
        break;
    default: // air and water
        Aktiviere({vorlage147::FeuchteLabel, vorlage147::RichtungLabel, vorlage147::Richtung,
                   vorlage147::Feuchte, vorlage147::LageGruppe},
                  false);
        Zeige({vorlage147::AnzahlLabel, vorlage147::FlaecheLabel, vorlage147::LaengeLabel,
               vorlage147::ReiheLabel, vorlage147::Reihe, vorlage147::Flaeche, vorlage147::Laenge,
               vorlage147::Anzahl},
              false);
        reynolds(false);
        break;
    }
    // Only list index 1 also reviews the layers, the direction and the moisture.
    if (ListenIndex(m_nArt) == 1)
        UpdateSchichten();
}

void CWQ1Page::UpdateLuftangaben()
{
    const IPluginDienste* plugins = GetPluginDienste();
    // Without the plug-in services, or without their ground-air part loaded, the preheating group
    // is hidden whatever the kind.
    if (!plugins || !plugins->ErdluftGeladen()) {
        Zeige({vorlage147::LuftGruppe, vorlage147::Erdluft, vorlage147::DatenVorwaermung}, false);
        Aktiviere({vorlage147::DatenVorwaermung}, false);
        return;
    }
    const bool dim = IstDimensionierungAktiv();
    // The group shows in dimensioning or for kind 2, except when the project's location lies in
    // one of the countries IstLandOhneErdluft lists.
    const bool zeigen = (dim || m_nArt == 2) && !IstLandOhneErdluft();
    Zeige({vorlage147::LuftGruppe, vorlage147::Erdluft, vorlage147::DatenVorwaermung}, zeigen);
    // The data button needs both the tick and a callable m_Erdabsorber. In dimensioning it is
    // hidden as well.
    Aktiviere({vorlage147::DatenVorwaermung}, m_bErdluft != 0 && static_cast<bool>(m_Erdabsorber));
    if (dim)
        Zeige({vorlage147::DatenVorwaermung}, false);
}

bool CWQ1Page::IstLandOhneErdluft()
{
    auto* sheet = dynamic_cast<COBTDatenSheet*>(this->sheet());
    // Without a document or a house, no country is excluded.
    if (!sheet || !sheet->HatDokument() || !sheet->GetDokument().HatHaus())
        return false;
    const CKVXString ort = sheet->GetDokument().GetHaus().get(idKlimaort).GetStringVal();
    // The house's climate location is turned into a country code by the data provider and compared
    // with the seven listed codes.
    const std::u16string land = CKVXdatenProvider::get().getLandKuerzel(ort).m_str;
    for (const char16_t* ohne : {u"I", u"E", u"P", u"GR", u"TR", u"CY", u"M"})
        if (land == ohne)
            return true;
    return false;
}

bool CWQ1Page::IstOhneQuellTemps()
{
    return AktuellerMarkt() == EMarkt::Finnland;
}

void CWQ1Page::UpdateReynolds()
{
    // Nothing is computed in dimensioning, where the Reynolds controls are hidden, or before the
    // page exists.
    if (IstDimensionierungAktiv() || !widget())
        return;
    m_nReynolds = 0;
    try {
        CWQuelle2* quelle = GetWQuelle();
        // Non-ground kinds and a missing source show 0. A negative value from the source is raised
        // to 0 before the conversion, and a failure also shows 0.
        if (quelle && IstErdreich())
            m_nReynolds = static_cast<unsigned int>(std::max(0.0f, quelle->GetReynolds()));
    } catch (const std::exception&) {
        m_nReynolds = 0;
    }
    control(vorlage147::Reynolds)->setText(QString::number(m_nReynolds));
}

// ------------------------------------------------------------ series list

void CWQ1Page::FuelleReihenListe(unsigned int anzahl)
{
    // Lists every divisor of the count, from the count down to 1. For example, count 12 gives 12,
    // 6, 4, 3, 2 and 1, each formatted with text 3359; count 0 gives an empty list.
    QComboBox* liste = control(vorlage147::Reihe);
    const bool alt = m_bFuellen;
    // The previous flag is kept and restored, so clearing and refilling the list does not run
    // OnReiheWahl, and a caller that was already filling stays filling.
    m_bFuellen = true;
    liste->clear();
    QStringList eintraege;
    for (unsigned int d = anzahl; d >= 1; --d)
        if (anzahl % d == 0) {
            CKVXString t;
            t.Format(3359u, d);
            eintraege << ui::qtext(t);
        }
    // Sorted as text, an entry for 12 can come before one for 2.
    eintraege.sort(); // the list sorts as text
    liste->addItems(eintraege);
    m_bFuellen = alt;
}

void CWQ1Page::OnAnzahlKillFocus()
{
    if (m_bFuellen)
        return;
    // Only the count is read. A failed read leaves area, series list and m_nReihe as they were.
    ui::DataExchange dx(widget(), kVorlage, window(), true);
    dx.number(vorlage147::Anzahl, m_nAnzahl);
    if (dx.failed())
        return;
    if (ListenIndex(m_nArt) == 0) {
        // For list index 0 the area follows the count at 25 per circuit: 8 circuits give an area
        // of 200.
        m_nFlaeche = m_nAnzahl * 25;
        control(vorlage147::Flaeche)->setText(QString::number(m_nFlaeche));
    }
    FuelleReihenListe(m_nAnzahl);
    // The first entry of the rebuilt list is selected and m_nReihe becomes 1.
    control(vorlage147::Reihe)->setCurrentIndex(control(vorlage147::Reihe)->count() > 0 ? 0 : -1);
    m_nReihe = 1;
}

void CWQ1Page::OnReiheWahl()
{
    if (m_bFuellen)
        return;
    QComboBox* liste = control(vorlage147::Reihe);
    if (liste->currentIndex() >= 0) {
        const QString t = liste->currentText();
        // An empty entry gives 1. A text that is not a number gives the value toUInt returns for
        // it.
        m_nReihe = t.isEmpty() ? 1 : t.toUInt();
    }
    OnEingabeGeaendert();
}

// ------------------------------------------------------------ medium

void CWQ1Page::OnQuellMediumWahl()
{
    if (m_bFuellen)
        return;
    const int alt = m_nArt;
    // Choosing the entry that already shows the stored kind changes nothing. So a stored kind 4
    // with entry 1 chosen again stays 4.
    const int neu = control(vorlage147::Medium)->currentIndex();
    if (neu == ListenIndex(alt))
        return;
    const int altIdx = ListenIndex(alt);
    // Only a switch between list entries 0 and 1 is accepted. Any other switch, such as from kind
    // 2 to entry 0, shows text 3820 and puts the old entry back under m_bFuellen, so this handler
    // does not run again.
    if (!((altIdx == 0 && neu == 1) || (altIdx == 1 && neu == 0))) {
        Meldung(3820, kProgrammName, msg::IconInformation);
        m_bFuellen = true;
        control(vorlage147::Medium)->setCurrentIndex(altIdx);
        m_bFuellen = false;
        return;
    }
    // The kind becomes the list index, so a stored 6 switched to entry 1 becomes 1, not 4.
    m_nArt = neu;
    m_nListIdx = neu;
    OnEingabeGeaendert();
    UpdateSpezMasze();
    UpdateEingabeArt();
    // In dimensioning the soil check and the immediate save are skipped.
    if (IstDimensionierungAktiv())
        return;
    // Soils that no longer fit the new kind are replaced by the standard soil before saving.
    if (BodenartPasstNicht(m_nArt)) {
        SetzeStandardBoden();
        UpdateSchichten();
    }
    // The change of medium is stored at once; the result of the save is not checked here.
    SaveModifiedData();
}

// ------------------------------------------------------------ soil layers

bool CWQ1Page::IstBiboEntzugProFlaeche(const CKVXString& name)
{
    // A name counts per area when it holds text 4481 after its first character and
    // IGlobal::IstBiboName accepts it.
    return EnthaeltNachAnfang(name, 4481) && IGlobal::IstBiboName(name) != 0;
}

bool CWQ1Page::IstBiboEntzugProMeter(const CKVXString& name)
{
    // A name that would count both ways counts only per area.
    return EnthaeltNachAnfang(name, 4480) && IGlobal::IstBiboName(name) != 0 &&
           !IstBiboEntzugProFlaeche(name);
}

void CWQ1Page::FuelleBodenListen()
{
    CKVXStringArray namen;
    CKVXdatenProvider::get().getListe(namen, lidBodenArten, 1, nullptr, 1);
    QComboBox* listen[4];
    for (int n = 0; n < 4; ++n) {
        listen[n] = control(kBoeden[n]);
        listen[n]->clear();
    }
    QStringList l[4];
    // List 0 takes every soil type. List 1 leaves out the per-area ones, and lists 2 and 3 leave
    // out the per-metre ones as well, so those types can only appear in the upper layers.
    for (int i = 0; i < namen.GetSize(); ++i) {
        const CKVXString name = namen.GetAt(i);
        const bool flaeche = IstBiboEntzugProFlaeche(name);
        const bool meter = IstBiboEntzugProMeter(name);
        l[0] << ui::qtext(name);
        if (!flaeche)
            l[1] << ui::qtext(name);
        if (!flaeche && !meter) {
            l[2] << ui::qtext(name);
            l[3] << ui::qtext(name);
        }
    }
    for (int n = 0; n < 4; ++n) {
        // Lists 1 to 3 get an empty entry, which leaves the layer without soil; the first layer
        // has none. With no soil types at all, no list gets one.
        if (n > 0 && namen.GetSize() > 0)
            l[n] << QString();
        ui::sortByShownName(l[n]);
        ui::addNames(*listen[n], l[n]);
        // No list starts with a selection; FillPageDaten or the user chooses one.
        listen[n]->setCurrentIndex(-1);
    }
}

int CWQ1Page::AddBodenart(const CKVXString& name)
{
    // Returns -1 before the page exists or for an empty name.
    if (!widget() || name.m_str.empty())
        return -1;
    int pos = -1;
    const bool alt = m_bFuellen;
    m_bFuellen = true;
    for (const ui::ControlId<QComboBox> id : kBoeden)
        pos = ui::insertNameSorted(*control(id), ui::qtext(name));
    m_bFuellen = alt;
    return pos;
}

CKVXString CWQ1Page::GetAuswahlText(int schicht) const
{
    // Asked for the soil values before the page is shown: no selection yet.
    if (!widget())
        return {};
    const QComboBox* liste = control(kBoeden[schicht]);
    // A greyed list counts as no soil, so disabled layers never feed the checks or the stored
    // record.
    if (!liste->isEnabled() || liste->currentIndex() < 0)
        return {};
    return ui::ktext(ui::currentName(*liste));
}

void CWQ1Page::WaehleBoden(int schicht, const CKVXString& name)
{
    QComboBox* liste = control(kBoeden[schicht]);
    // An empty name selects the empty entry in lists 1 to 3. List 0 has no such entry, so there
    // its selection is cleared.
    liste->setCurrentIndex(name.m_str.empty() && schicht > 0 ? ui::findName(*liste, QString())
                                                             : ui::findName(*liste, ui::qtext(name)));
    if (name.m_str.empty() && schicht == 0)
        liste->setCurrentIndex(-1);
}

bool CWQ1Page::BodenartPasstNicht(int art)
{
    // The first layer's soil must be per-area only for kinds 1 and 4. A per-metre soil in layer 1
    // or 2 needs kind 0; so a per-metre first soil with kind 6 gives true.
    const CKVXString s1 = GetAuswahlText(0);
    const CKVXString s2 = GetAuswahlText(1);
    if (IstBiboEntzugProFlaeche(s1) && art != 1 && art != 4)
        return true;
    return (IstBiboEntzugProMeter(s1) || IstBiboEntzugProMeter(s2)) && art != 0;
}

void CWQ1Page::SetzeStandardBoden()
{
    const bool alt = m_bFuellen;
    m_bFuellen = true;
    QComboBox* erste = control(kBoeden[0]);
    // The first soil becomes the first entry whose shown name begins with text 3620. When there is
    // none, or the text is empty, the list is left without a selection.
    const QString standard = ui::qtext(CKVXString(3620, nullptr));
    int index = -1;
    for (int i = 0; i < erste->count(); ++i)
        if (!standard.isEmpty() && ui::nameAt(*erste, i).startsWith(standard)) {
            index = i;
            break;
        }
    erste->setCurrentIndex(index);
    // Lists 1 to 3 go to their first entry.
    for (int n = 1; n < 4; ++n)
        control(kBoeden[n])->setCurrentIndex(0);
    m_bFuellen = alt;
}

bool CWQ1Page::HatFeuchteImNamen()
{
    const CKVXString s1 = GetAuswahlText(0);
    // True when the first soil's name holds any of the six texts after its first character.
    for (const unsigned int t : {3618u, 4472u, 3613u, 4473u, 3615u, 4474u})
        if (EnthaeltNachAnfang(s1, t))
            return true;
    return false;
}

int CWQ1Page::FeuchteAusBodenart()
{
    const CKVXString s1 = GetAuswahlText(0);
    // Texts 3618 and 4472 give moisture 0, and texts 3615 and 4474 give 2. Every other name gives
    // 1, including those with 3613 or 4473.
    if (EnthaeltNachAnfang(s1, 3618) || EnthaeltNachAnfang(s1, 4472))
        return 0;
    if (EnthaeltNachAnfang(s1, 3615) || EnthaeltNachAnfang(s1, 4474))
        return 2;
    return 1;
}

void CWQ1Page::UpdateEingabeArt()
{
    // Dimensioning enables the layer or direct inputs like a ground kind, whatever the stored
    // kind.
    const bool erde = IstErdreich() || IstDimensionierungAktiv();
    const bool schichten = m_nQIG == 1 && erde;
    Aktiviere({vorlage147::TiefeLabel, vorlage147::Bodenwerte, kTiefen[0], kTiefen[1], kTiefen[2], kTiefen[3],
               kBoeden[0], kBoeden[1], kBoeden[2], kBoeden[3]},
              schichten);
    Aktiviere({vorlage147::QESLabel, vorlage147::QEFLabel, vorlage147::QES, vorlage147::QEF},
              m_nQIG == 2 && erde);
    // Enabling the layers without a chosen first soil selects the list's first entry, so the
    // layers always have a first soil to check.
    if (schichten && control(kBoeden[0])->currentIndex() < 0) {
        const bool alt = m_bFuellen;
        m_bFuellen = true;
        control(kBoeden[0])->setCurrentIndex(control(kBoeden[0])->count() > 0 ? 0 : -1);
        m_bFuellen = alt;
    }
}

void CWQ1Page::UpdateSchichten()
{
    const CKVXString s1 = GetAuswahlText(0);
    // A per-area first soil leaves only the first layer. Otherwise layer 2 opens, and layers 3 and
    // 4 open only when neither of the first two soils is per metre.
    if (m_nQIG == 1 && IstErdreich()) {
        if (IstBiboEntzugProFlaeche(s1)) {
            Aktiviere({kTiefen[1], kTiefen[2], kTiefen[3], kBoeden[1], kBoeden[2], kBoeden[3]}, false);
        } else {
            Aktiviere({kTiefen[1], kBoeden[1]}, true);
            const bool weiter = !IstBiboEntzugProMeter(s1) && !IstBiboEntzugProMeter(GetAuswahlText(1));
            Aktiviere({kTiefen[2], kTiefen[3], kBoeden[2], kBoeden[3]}, weiter);
        }
    }
    const int art = m_nArt;
    // Direction and moisture are only reviewed in dimensioning and for kinds 1 and 4.
    if (!IstDimensionierungAktiv() && art != 1 && art != 4)
        return;
    const CKVXString s2 = GetAuswahlText(1);
    const bool benannt = HatFeuchteImNamen();
    const bool fest = IstBiboEntzugProFlaeche(s1) || IstBiboEntzugProMeter(s1) || IstBiboEntzugProMeter(s2);
    const bool alt = m_bFuellen;
    m_bFuellen = true;
    // A per-area or per-metre soil fixes the direction at entry 0.
    if (fest) {
        m_nRichtung = 0;
        control(vorlage147::Richtung)->setCurrentIndex(0);
    }
    if (benannt) {
        int feuchte = FeuchteAusBodenart();
        // With such a soil the moisture is at most 1. For example, a name with 4474 gives 2 and
        // becomes 1.
        if (fest)
            feuchte = feuchte == 0 ? 0 : 1;
        if (feuchte != control(vorlage147::Feuchte)->currentIndex()) {
            m_nFeuchte = feuchte;
            control(vorlage147::Feuchte)->setCurrentIndex(feuchte);
            // m_bFuellen is restored before OnEingabeGeaendert, so the moisture the name sets
            // counts as an edit.
            m_bFuellen = alt;
            OnEingabeGeaendert();
        }
    }
    m_bFuellen = alt;
    // The user may only choose direction and moisture with layer input and a soil that fixes
    // neither. A moisture named by the soil stays locked.
    Aktiviere({vorlage147::RichtungLabel, vorlage147::Richtung}, !fest && m_nQIG == 1);
    Aktiviere({vorlage147::FeuchteLabel, vorlage147::Feuchte}, !fest && !benannt && m_nQIG == 1);
}

void CWQ1Page::OnBodenartWahl()
{
    if (m_bFuellen)
        return;
    // Outside dimensioning, a soil that does not fit the kind shows text 5564 and is replaced by
    // the standard soil.
    if (!IstDimensionierungAktiv() && BodenartPasstNicht(m_nArt)) {
        Meldung(5564, kProgrammName, msg::IconInformation);
        SetzeStandardBoden();
    }
    UpdateSchichten();
    OnEingabeGeaendert();
}

void CWQ1Page::OnEingabeArt()
{
    if (m_bFuellen)
        return;
    ui::DataExchange dx(widget(), kVorlage, window(), true);
    // Only the radio group is read, into m_nQIG; the other inputs keep their members.
    dx.radio(vorlage147::QIG, 3, m_nQIG);
    UpdateSpezMasze();
    UpdateEingabeArt();
    UpdateSchichten();
    OnEingabeGeaendert();
}

bool CWQ1Page::PruefeSchichten()
{
    // A failed read of the inputs refuses. Non-ground kinds need no layers.
    if (!updateData(true))
        return false;
    if (!IstErdreich())
        return true;
    // The first depth must not be 0. Each further layer with a soil must lie deeper than the one
    // above: depths 10 and 10 with a soil in layer 2 are refused with text 5696.
    bool gut = m_nTiefe[0] != 0;
    for (int n = 1; n < 4 && gut; ++n)
        if (!GetAuswahlText(n).m_str.empty() && m_nTiefe[n - 1] >= m_nTiefe[n])
            gut = false;
    if (!gut)
        Meldung(5696, m_nTitelTextID, msg::IconInformation);
    return gut;
}

unsigned int CWQ1Page::GetMaxSchichtTiefe()
{
    // Each layer's soil goes with its depth; greyed lists pass an empty soil.
    return ::GetMaxSchichtTiefe(GetAuswahlText(0), m_nTiefe[0], GetAuswahlText(1), m_nTiefe[1],
                                GetAuswahlText(2), m_nTiefe[2], GetAuswahlText(3), m_nTiefe[3]);
}

float CWQ1Page::GetBodenWert(TOrbentaDatenID id)
{
    // The inputs are read first when the page exists; otherwise the members loaded by LadeFelder
    // are used.
    if (widget())
        updateData(true);
    return CWQuelle2::BerechneBodenWert(id, m_nArt, m_nLaenge, m_nTiefe[0], GetAuswahlText(0), m_nTiefe[1],
                                        GetAuswahlText(1), m_nTiefe[2], GetAuswahlText(2), m_nTiefe[3],
                                        GetAuswahlText(3), m_nQIG, m_nQES, m_nQEF);
}

// ------------------------------------------------------------ user temperatures

void CWQ1Page::OnUserQuellTemp()
{
    if (m_bFuellen)
        return;
    // The library check concerns this page's own source.
    CWQuelle2* quelle = GetWQuelle();
    if (quelle && IGlobal::IstBiboName(quelle->GetName()) != 0) {
        Meldung(4302, kProgrammName, msg::IconInformation);
        control(vorlage147::UserTemp)->setChecked(false);
        return;
    }
    // In dimensioning, ticking asks for the medium, whose temperatures are meant. The kind becomes
    // the chosen medium, 0 to 3, which also fills the list.
    if (control(vorlage147::UserTemp)->isChecked() && IstDimensionierungAktiv()) {
        // The temperatures hold for one source medium: it becomes the kind.
        // Escape changes nothing, the tick included.
        CDlgQMedium dialog(widget());
        // The clamp keeps the dialog's start in 0 to 3: kind 6 starts at 0 and an unknown kind,
        // index -1, also starts at 0.
        dialog.m_nMedium = std::clamp(ListenIndex(m_nArt), 0, 3);
        if (dialog.exec() != ui::kEndOk) {
            control(vorlage147::UserTemp)->setChecked(false);
            return;
        }
        m_nArt = dialog.m_nMedium;
        m_nListIdx = ListenIndex(m_nArt);
        const bool alt = m_bFuellen;
        m_bFuellen = true;
        control(vorlage147::Medium)->setCurrentIndex(m_nListIdx);
        m_bFuellen = alt;
        UpdateSpezMasze();
        UpdateEingabeArt();
    }
    m_bUserTemp = control(vorlage147::UserTemp)->isChecked() ? 1 : 0;
    Aktiviere({vorlage147::QuellTemp}, m_bUserTemp != 0);
    OnEingabeGeaendert();
    // Without user temperatures there is no preheating: text 3480 is shown and the preheating tick
    // and its computed temperatures are removed.
    if (!m_bUserTemp && control(vorlage147::Erdluft)->isChecked()) {
        Meldung(3480, kProgrammName, msg::IconInformation);
        control(vorlage147::Erdluft)->setChecked(false);
        m_bErdluft = 0;
        m_ErdluftTemps.reset();
        Aktiviere({vorlage147::DatenVorwaermung}, false);
    }
}

std::array<float, 12> CWQ1Page::AktuelleQuellTemps()
{
    // The order is: temperatures given in the dialog, then preheated ones while preheating is
    // ticked, then the saved text, then the source's own values when the source is this section.
    // When none of these exists, twelve zeros are returned.
    if (m_QuellTemps)
        return *m_QuellTemps;
    if (m_ErdluftTemps && m_bErdluft)
        return *m_ErdluftTemps;
    std::array<float, 12> temps{};
    CKVXString text;
    if (m_SeitenWerte.HatSection(m_section))
        text = CKVXString(m_SeitenWerte.Wert(m_section, idQuellenTemps));
    if (!text.m_str.empty()) {
        // The saved text holds up to twelve values split by kstrWerteTrenner.
        StringToFloats(text, kstrWerteTrenner, temps);
    } else if (CWQuelle2* quelle = GetWQuelle(); quelle && quelle->GetName().m_str == m_section.m_str) {
        float werte[12] = {};
        quelle->GetUserQuellTemps(werte);
        std::copy(std::begin(werte), std::end(werte), temps.begin());
    }
    return temps;
}

void CWQ1Page::OnQuellTempAendern()
{
    try {
        // Mode 3 is used for the first source and 4 for the second.
        CDlgQTemp dialog(m_bErsteQuelle ? 3 : 4, widget());
        dialog.SetOrt(m_section);
        dialog.SetMonatsTemps(AktuelleQuellTemps());
        if (auto* sheet = dynamic_cast<COBTDatenSheet*>(this->sheet()); sheet && sheet->HatDokument()) {
            COrbentaDoc* dokument = &sheet->GetDokument();
            // The dialog asks the page's own document whether the project may be changed.
            dialog.projektAenderbar = [dokument] { return dokument->IstProjektAenderbar(true); };
        }
        // The dialog hands the temperatures to the page; Save writes them.
        if (dialog.exec() != ui::kEndOk)
            return;
        // The temperatures stay in the page until SaveModifiedData writes them; a discard or
        // reload drops them.
        m_QuellTemps = dialog.GetMonatsTemps();
        OnEingabeGeaendert();
    } catch (const std::exception&) {
        ZeigeFehler(3096, u"CWQ1Page::OnQuellTempAendern");
    }
}

void CWQ1Page::OnDatenVorwaermung()
{
    auto* sheet = dynamic_cast<COBTDatenSheet*>(this->sheet());
    // Without a callable m_Erdabsorber or a document, nothing happens.
    if (!m_Erdabsorber || !sheet || !sheet->HatDokument())
        return;
    try {
        COrbentaDoc& dokument = sheet->GetDokument();
        int quelleOK = 1;
        // Incomplete project data end the action after CheckProjektDaten.
        if (!dokument.CheckProjektDaten(quelleOK, false, false))
            return;
        COrbentaErgebnisse ergebnisse;
        CAuswertDaten daten;
        float stromKWh[12] = {};
        dokument.GetJahresErgebnisse(ergebnisse, daten, stromKWh, 0, 0.0f);
        // The year's evaluation data are handed to m_Erdabsorber, and the dialog shows what it
        // returns.
        CDlgErdluftDaten dialog(m_Erdabsorber(daten), widget());
        dialog.exec();
    } catch (const std::exception&) {
        // Reported where it arose.
    }
}

void CWQ1Page::OnBodenwerteAnzeigen()
{
    try {
        // The layers are checked first, so the dialog only shows values computed from a valid
        // layer order.
        if (!PruefeSchichten())
            return;
        CBodenartDlg dialog(CKVXString(), widget(), GetBodenWert(idWaermeleitzahl),
                            GetBodenWert(idSpezWaerme), GetBodenWert(idDichte));
        dialog.exec();
    } catch (const std::exception&) {
        // Reported where it arose.
    }
}

void CWQ1Page::OnLuftvorwaermung()
{
    if (m_bFuellen)
        return;
    // The old kind and user-temperature flag are kept, so a failure can put the page back as it
    // was.
    const int altArt = m_nArt;
    const int altUserTemp = m_bUserTemp;
    const auto setzeArt = [this](int art) {
        m_nArt = art;
        m_nListIdx = ListenIndex(art);
        const bool alt = m_bFuellen;
        m_bFuellen = true;
        control(vorlage147::Medium)->setCurrentIndex(m_nListIdx);
        m_bFuellen = alt;
        UpdateSpezMasze();
        UpdateEingabeArt();
    };
    try {
        m_bErdluft = control(vorlage147::Erdluft)->isChecked() ? 1 : 0;
        OnEingabeGeaendert();
        // Unticking also ends the user temperatures and drops the preheated temperatures.
        if (!m_bErdluft) {
            m_bUserTemp = 0;
            control(vorlage147::UserTemp)->setChecked(false);
            Aktiviere({vorlage147::QuellTemp, vorlage147::DatenVorwaermung}, false);
            m_ErdluftTemps.reset();
            return;
        }
        // Ticking shows text 3479, turns on the user temperatures and makes the kind 2 before the
        // temperatures are computed.
        Meldung(3479, kProgrammName, msg::IconInformation);
        m_bUserTemp = 1;
        control(vorlage147::UserTemp)->setChecked(true);
        Aktiviere({vorlage147::QuellTemp}, true);
        if (m_nArt != 2)
            setzeArt(2);
        m_ErdluftTemps = BerechneErdluftTemps();
        Aktiviere({vorlage147::DatenVorwaermung}, static_cast<bool>(m_Erdabsorber));
    } catch (const std::exception&) {
        // The functions that failed have said why. Without preheated
        // temperatures there is no preheating: the page shows what it did.
        m_bErdluft = 0;
        control(vorlage147::Erdluft)->setChecked(false);
        m_bUserTemp = altUserTemp;
        control(vorlage147::UserTemp)->setChecked(altUserTemp != 0);
        Aktiviere({vorlage147::QuellTemp}, altUserTemp != 0);
        Aktiviere({vorlage147::DatenVorwaermung}, false);
        m_ErdluftTemps.reset();
        if (m_nArt != altArt)
            setzeArt(altArt);
    }
}

std::array<float, 12> CWQ1Page::BerechneErdluftTemps()
{
    auto* sheet = dynamic_cast<COBTDatenSheet*>(this->sheet());
    IPluginDienste* plugins = GetPluginDienste();
    CWQuelle2* quelle = GetWQuelle();
    // Without a document, house, plug-in services or source, the computation raises text 3162.
    if (!sheet || !sheet->HatDokument() || !sheet->GetDokument().HatHaus() || !plugins || !quelle)
        ThrowFehler(3162, u"CWQ1Page::OnLuftvorwaermung");
    COrbentaDoc& doc = sheet->GetDokument();
    CHaus2& haus = doc.GetHaus();
    const CKVXString ort = haus.get(idKlimaort).GetStringVal();
    // The room temperature enters only the exhaust-air kind, never asked here.
    float erdTempsC[12] = {};
    // Ground temperatures are read at the climate location and air temperatures without one. The
    // plug-in corrects them with the house's design outdoor temperature into twelve monthly
    // values.
    quelle->GetQuellenTempsU(erdTempsC, 0, 1, false, ort, doc);
    float luftTempsC[12] = {};
    quelle->GetQuellenTempsU(luftTempsC, 0, 2, false, CKVXString(), doc);
    const float normAussenTempC = static_cast<float>(haus.GetNormAussenTemp());
    float korrigiertC[12] = {};
    plugins->KorrigiereMonatsTemps(normAussenTempC, erdTempsC, luftTempsC, korrigiertC);
    std::array<float, 12> temps{};
    std::copy(std::begin(korrigiertC), std::end(korrigiertC), temps.begin());
    return temps;
}

// ------------------------------------------------------------ design test

void CWQ1Page::OnAuslegungPruefen()
{
    if (!m_bAuslegungTest)
        return;
    try {
        COrbentaDoc& doc = GetDocument();
        // The first source is tested with pages WQ1 and WQ2, the second with WQ3 and WQ4.
        const EDatenSeite zweite = m_bErsteQuelle ? EDatenSeite::WQ2 : EDatenSeite::WQ4;
        COBTDatenPage* seite2 = nullptr;
        COBTDatenSheet& sheet = GetDatenSheet();
        for (int i = 0; i < sheet.pageCount(); ++i) {
            auto* p = dynamic_cast<COBTDatenPage*>(sheet.page(i));
            // The partner page is the WQ2-type page whose data consumer is this page's source.
            if (p && p->GetPageTyp() == kPageWQ2 && p->GetDatenConsumer() == GetDatenConsumer()) {
                seite2 = p;
                break;
            }
        }
        // Without a partner page the test cannot run; the catch shows text 3090.
        if (!seite2)
            ThrowFehler(0, nullptr);
        if (seite2->IstGeaendert()) {
            // The test wants the second page saved: the question offers to
            // save it now, from this page.
            if (MsgBoxTextID(kFrageAbsorberSpeichern, kProgrammName, msg::ButtonsYesNo | msg::IconQuestion,
                             window()) != msg::AnswerYes)
                return;
            // A refused save, or a page still changed afterwards, makes that page active instead
            // of running the test.
            if (seite2->SaveModifiedData() == 0 || seite2->IstGeaendert()) {
                // It said why: the page with its reason is shown.
                sheet.setActivePage(seite2);
                return;
            }
        }
        CDokumentWQTest(doc).DoAuslegungTestWQ(m_bErsteQuelle ? EDatenSeite::WQ1 : EDatenSeite::WQ3, zweite);
    } catch (const std::exception&) {
        ZeigeFehler(3090, nullptr);
    }
}

int CWQ1Page::KannBerechnen()
{
    try {
        if (!widget())
            return 0;
        updateData(true);
        // A ground kind with length 0 cannot be computed: text 3217 is shown and the result is 0.
        if (IstErdreich() && m_nLaenge == 0) {
            Meldung(3217, 3187, msg::IconInformation);
            return 0;
        }
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}

CKVXVariant CWQ1Page::GetEingabe(TOrbentaDatenID id)
{
    // The inputs are read first when the page exists, so the answer shows unsaved edits.
    if (widget())
        updateData(true);
    switch (id) {
    case idWQuelleFlaeche:
        return CKVXVariant(m_nFlaeche);
    case idWQuelleLaenge:
        return CKVXVariant(m_nLaenge);
    case idQES:
        return CKVXVariant(m_nQES);
    case idQEF:
        return CKVXVariant(m_nQEF);
    case idSoleKreise:
        return CKVXVariant(m_nAnzahl);
    case idWasserTemp:
        return CKVXVariant(m_nWasserTemp);
    case idSondenReihe:
        return CKVXVariant(m_nReihe);
    case idQuellMediumIdx:
        return CKVXVariant(m_nArt);
    case idAbsLageBodenIdx:
        return CKVXVariant(m_nFeuchte);
    case idAbsRichtungIdx:
        return CKVXVariant(m_nRichtung);
    // The thermal conductivity is computed from the current layers, not read from the record.
    case idWaermeleitzahl:
        return CKVXVariant(GetBodenWert(idWaermeleitzahl));
    default:
        // Ids the page does not hold raise text 3162.
        ThrowFehler(3162, u"CWQ1Page::GetEingabe");
    }
}

// ------------------------------------------------------------ saving

int CWQ1Page::SaveModifiedData()
{
    try {
        // An unchanged page counts as saved and gives 1. A failed read of the inputs gives 0.
        if (!IstGeaendert())
            return 1;
        if (!widget() || !updateData(true))
            return 0;
        const bool dim = IstDimensionierungAktiv();
        auto* sheet = dynamic_cast<COBTDatenSheet*>(this->sheet());
        if (sheet && sheet->HatDokument()) {
            COrbentaDoc& doc = sheet->GetDokument();
            // Without a heat pump the media type is -1; the outcome of PruefeWPzuQuellMedium does
            // not stop the save.
            const int medienTyp = doc.HatWPumpe() ? static_cast<int>(doc.GetWPumpe().get(idMedienTyp)) : -1;
            PruefeWPzuQuellMedium(medienTyp, m_nArt, false);
        }
        const bool erde = IstErdreich();
        if (erde || dim) {
            // With layer input the layers must pass PruefeSchichten and the first layer needs a
            // soil (text 3182). Ground kinds and dimensioning also need a moisture (3183) and a
            // direction (3184).
            if (m_nQIG == 1) {
                if (!PruefeSchichten())
                    return 0;
                if (GetAuswahlText(0).m_str.empty()) {
                    Meldung(3182, m_nTitelTextID, msg::IconInformation);
                    return 0;
                }
            }
            if (m_nFeuchte < 0) {
                Meldung(3183, m_nTitelTextID, msg::IconInformation);
                return 0;
            }
            if (m_nRichtung < 0) {
                Meldung(3184, m_nTitelTextID, msg::IconInformation);
                return 0;
            }
        }
        if (erde) {
            if (!dim && (m_nArt == 0 || m_nArt == 6)) {
                // For kinds 0 and 6 the length limit starts at 100 and is read from option 1293
                // when the application exists. A longer length, or one deeper than the layers
                // reach, only warns.
                unsigned int grenze = 100;
                if (IAnwendung* anwendung = GetAnwendung())
                    anwendung->GetOptionsManager().GetUIntOption(1293, grenze);
                if (m_nLaenge > grenze) {
                    CKVXString text;
                    text.Format(3528u, grenze);
                    MsgBoxCaptionID(text, kProgrammName, msg::IconExclamation, window());
                }
                if (m_nQIG == 1 && m_nLaenge > GetMaxSchichtTiefe())
                    Meldung(3427, kProgrammName, msg::IconExclamation);
            }
            // Kind 4 needs an even count: 7 circuits are refused with text 3271.
            if (m_nArt == 4 && m_nAnzahl % 2 != 0) {
                Meldung(3271, m_nTitelTextID, msg::IconInformation);
                return 0;
            }
        }
        // Only what the kind shows is checked: the area of a collector, the
        // depth or length of every ground source.
        if ((m_nArt == 1 || m_nArt == 4) && m_nFlaeche == 0) {
            Meldung(3532, m_nTitelTextID, msg::IconInformation);
            return 0;
        }
        if (erde && m_nLaenge == 0) {
            Meldung(3533, m_nTitelTextID, msg::IconInformation);
            return 0;
        }
        // A library source of a library project: the page's own project
        // refuses (4295), which need not be the application's current one.
        if (IGlobal::IstBiboName(m_section) && sheet && sheet->HatDokument()) {
            const IAnwendung* anwendung = GetAnwendung();
            if (!(anwendung && anwendung->IstBiboModus()) && !sheet->GetDokument().IstProjektAenderbar(true))
                return 0;
        }
        // A refusal from ChangeBiboKomponente stops the save with 0.
        if (!ChangeBiboKomponente(2, m_section))
            return 0;

        // For kind 1 the spacing is area over length: area 200 and length 400 give 0.5, and length
        // 0 gives 0. Kind 4 uses 0.05 and every other kind 0.5.
        if (m_nArt == 1)
            m_fAbstand =
                m_nLaenge != 0 ? static_cast<float>(m_nFlaeche) / static_cast<float>(m_nLaenge) : 0.0f;
        else if (m_nArt == 4)
            m_fAbstand = 0.05f;
        else
            m_fAbstand = 0.5f;

        const auto setze = [this](TOrbentaDatenID id, const auto& v) {
            m_SeitenWerte.Wert(m_section, id) = v;
        };
        // The soil layers are a ground source's: an air or water source
        // greys them out, and its record keeps the layers it holds, which
        // the lists show again when the source is a ground source. Reading
        // the greyed lists would store their soil types empty.
        if (erde || dim)
            for (int n = 0; n < 4; ++n) {
                // A layer with depth 0 is stored without a soil.
                setze(kTiefenIds[n], m_nTiefe[n]);
                setze(kBodenIds[n], m_nTiefe[n] != 0 ? GetAuswahlText(n) : CKVXString());
            }
        setze(idQuellMediumIdx, m_nArt);
        setze(idWasserTemp, m_nWasserTemp);
        setze(idAbsLageBodenIdx, m_nFeuchte);
        setze(idAbsRichtungIdx, m_nRichtung);
        setze(idWQuelleAbstand, m_fAbstand);
        setze(idWQuelleFlaeche, m_nFlaeche);
        setze(idWQuelleLaenge, m_nLaenge);
        setze(idSoleKreise, m_nAnzahl);
        setze(idSondenReihe, m_nReihe);
        setze(idErdluftAbs, m_bErdluft != 0);
        setze(idUserQuellTemp, m_bUserTemp != 0);
        setze(idZwkWt, m_bZwkWt != 0);
        setze(idQIG, m_nQIG);
        setze(idQES, m_nQES);
        setze(idQEF, m_nQEF);
        // Temperatures the user gave win over preheated ones.
        std::optional<std::array<float, 12>> temps;
        // Dialog temperatures count only while the user-temperature tick is set, and preheated
        // ones only while preheating is ticked. With neither, the stored temperature text is left
        // as it was.
        if (m_QuellTemps && m_bUserTemp)
            temps = m_QuellTemps;
        else if (m_ErdluftTemps && m_bErdluft)
            temps = m_ErdluftTemps;
        const bool mitTemps = temps.has_value();
        if (mitTemps) {
            // One decimal, as the source keeps its user temperatures.
            CKVXString text;
            FloatsToString(*temps, kstrWerteTrenner, text, 1);
            setze(idQuellenTemps, text);
        }

        // A failed store gives 0 and keeps the pending temperatures for the next save.
        if (!SpeichereSeitenWerte())
            return 0;
        // A layer that is off (a disabled list, or depth 0) was stored
        // without soil type: its list shows so, as when the source is shown
        // again.
        {
            // Reselecting the stored soils under m_bFuellen shows each cleared layer empty without
            // marking the page again.
            const bool alt = m_bFuellen;
            m_bFuellen = true;
            for (int n = 0; n < 4; ++n)
                WaehleBoden(n, CKVXString(m_SeitenWerte.Wert(m_section, kBodenIds[n])));
            m_bFuellen = alt;
        }
        m_ErdluftTemps.reset();
        m_QuellTemps.reset();
        // The source keeps its user temperatures as numbers too: it reads
        // the saved text again.
        if (CWQuelle2* quelle = GetWQuelle();
            mitTemps && quelle && quelle->GetName().m_str == m_section.m_str)
            CKVXdatenProvider::get().fill(*quelle, m_section);
        // The document is told its data changed and the sheet is told this section changed; the
        // Reynolds number is then computed from the saved data.
        if (sheet && sheet->HatDokument()) {
            sheet->GetDokument().DatenGeaendert();
            KomponenteGeaendert(3, m_section);
        }
        UpdateReynolds();
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}
