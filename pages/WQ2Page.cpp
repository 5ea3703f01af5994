// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/WQ2Page.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "core/Kosten.h"
#include "core/Optionen.h"
#include "document/DokumentAuslegungswerte.h"
#include "document/OrbentaDoc.h"
#include "model/FSMdaten.h"
#include "model/KomponentenHilfen.h"
#include "model/Projekt2.h"
#include "model/WQuelle2.h"
#include "pages/OBTDatenSheet.h"
#include "platform/os/message_service.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/EnumTexte.h"
#include "shared/store/IGlobal.h"
#include "shared/store/ListIDs.h"
#include "ui/data_exchange.h"
#include "ui/name_lists.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_153.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <vector>

namespace {

// Text-table ids of the page title for the first and for the second partial source; the
// constructor hands one of them to the base by the first-source flag.
constexpr unsigned int kTextTitelErste = 3185;
constexpr unsigned int kTextTitelZweite = 3465;
// Text-table id of the question asked before unsaved edits are left; its caption is the page
// title.
constexpr unsigned int kTextFrageSpeichern = 3220;
constexpr unsigned int kTextPageName = 3141;
// Yes/no question shown when a material is chosen; only a yes replaces the typed conductivity with
// the material's stored one.
constexpr unsigned int kTextMaterialFrage = 3218;
constexpr unsigned int kTextMaterialTitel = 3188;
// Formatted with the heat pump's required brine flow in CheckVolStromAbsorber.
constexpr unsigned int kTextVolStromZuKlein = 3376;
// The flow's label: a ground source's collector, a well's pump.
constexpr unsigned int kTextVolStromKollektor = 4796;
// Used for the flow label instead of the collector text when the medium is kArtWasser (see
// UpdateGruppen).
constexpr unsigned int kTextVolStromStudnia = 7441;
// Option whose string is the name of the user's own second energy carrier; it fills the fifth and
// last entry of the carrier list.
constexpr std::uint16_t kOptionNameZET = 1300;

// The pipes of a ground collector are a few centimetres wide: a metre is far
// beyond any of them.
constexpr double kGroessterRohrDurchmesserMm = 1000.0;
// The brine flow of a heat pump of up to 1000 kW at a spread of 3 K is below
// 300 m³/h.
constexpr double kGroessterVolStromM3h = 300.0;

// The values the page edits.
const std::vector<TOrbentaDatenID> kWerte = {
    idQuellMediumIdx, idBetrWeiseIdx, idZweiterETIdx, idDimPunktTemp,    idFSMDichte, idFSMKonz,
    idFSMSpezW,       idFSMViskos,    idFSMWaermeLF,  idRohrAussen,      idRohrInnen, idVolStrom,
    idWaermeleitAbs,  idFSMittel,     idAbsMaterial,  idBerechneVolStrom};
// Read only: the pipe length, circuits, probe type, probes in series and
// extraction rates of the first page's saved values.
const std::vector<TOrbentaDatenID> kGelesen = {idWQuelleLaenge, idSoleKreise, idSondenart,
                                               idSondenReihe,   idQES,        idQEF};
// The values both sources share, edited on the first source's page.
const std::vector<TOrbentaDatenID> kGeteilt = {idBetrWeiseIdx, idDimPunktTemp, idZweiterETIdx};

// The captions of the controls from the text table; framed ones (group boxes)
// get a blank before and after.
constexpr ui::ControlText kControlTexte[] = {{vorlage153::SoleGruppe, 4782, true},
                                             {vorlage153::FrostschutzLabel, 4783},
                                             {vorlage153::KonzLabel, 4784},
                                             {vorlage153::KonzentratLabel, 4785},
                                             {vorlage153::SpezWLabel, 4786},
                                             {vorlage153::DichteLabel, 4787},
                                             {vorlage153::SoleLeitLabel, 4788},
                                             {vorlage153::ViskosLabel, 4789},
                                             {vorlage153::MaterialGruppe, 4790, true},
                                             {vorlage153::DurchmesserLabel, 4791},
                                             {vorlage153::InnenLabel, 4792},
                                             {vorlage153::AussenLabel, 4793},
                                             {vorlage153::MaterialLabel, 4794},
                                             {vorlage153::MatLeitLabel, 4795},
                                             {vorlage153::VolStromLabel, kTextVolStromKollektor},
                                             {vorlage153::Berechne, 4797},
                                             {vorlage153::WPGruppe, 4798, true},
                                             {vorlage153::BetrWeiseLabel, 4799},
                                             {vorlage153::DimPunktLabel, 4800},
                                             {vorlage153::ZweiterETLabel, 4801},
                                             {vorlage153::PreisZET, 4802},
                                             {vorlage153::UmhuellungLabel, 4803},
                                             {vorlage153::UmhDurchmLabel, 4805},
                                             {vorlage153::ReynoldsLabel, 4382},
                                             {vorlage153::SoleHinweis, 4806},
                                             {vorlage153::HybridLabel, 6567},
                                             {ui::kIdCancel, 3717},
                                             {ui::kIdHelp, 5178},
                                             {ui::kIdOk, 4378}};

// The fields whose focus loss recomputes the brine: density, concentration,
// inner diameter, specific heat, viscosity and brine conductivity.
constexpr ui::ControlId<QLineEdit> kSoleFelder[] = {vorlage153::Dichte, vorlage153::Konz,
                                                    vorlage153::Innen,  vorlage153::SpezW,
                                                    vorlage153::Viskos, vorlage153::SoleLeit};

// The entry of the medium list that shows a stored kind: the second
// collector kind as the area collector and the second probe kind as the
// probe field the evaluation treats them as, the second air kind as air.
int ListenIndex(int art)
{
    // Stored 6 shows entry 0, stored 4 entry 1 and stored 5 entry 2; kinds 0 to 3 show themselves.
    // Anything else gives -1, which leaves the medium list with no selection.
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

// A decimal as typed: a comma or a point.
float alsFloat(const QString& text)
{
    // Trimming and swapping a comma for a point makes "1,5" and " 1.5 " both read as 1.5.
    // QString::toFloat returns 0 for text it cannot read, so an empty or garbled field counts as
    // 0.
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toFloat();
}

// Fixed-point text with the given number of decimals, e.g. zahl(3.14159f, 2) gives "3.14".
QString zahl(float v, int stellen)
{
    return QString::number(static_cast<double>(v), 'f', stellen);
}

// The names are sorted by their shown text before they are added, so the list order follows the
// display and not the order the store delivered.
void fuelleListe(QComboBox* liste, const CKVXStringArray& namen)
{
    liste->clear();
    QStringList eintraege;
    for (const std::u16string& n : namen.items())
        eintraege << ui::qtext(n);
    ui::sortByShownName(eintraege);
    ui::addNames(*liste, eintraege);
}

// An empty name clears the selection without searching the list.
void waehle(QComboBox* liste, const CKVXString& name)
{
    liste->setCurrentIndex(name.m_str.empty() ? -1 : ui::findName(*liste, ui::qtext(name)));
}

// Enables or disables the page's controls of the ids.
void setzeAktiv(const ui::PropertyPage& page, std::initializer_list<int> ids, bool aktiv)
{
    for (const int id : ids)
        page.control(id)->setEnabled(aktiv);
}

} // namespace

// The flag is normalised to 0 or 1, so any nonzero argument makes the first-source page.
CWQ2Page::CWQ2Page(unsigned int ersteWQuelle)
    : COBTDatenPage(kVorlage, 0, ersteWQuelle ? kTextTitelErste : kTextTitelZweite),
      m_bErsteWQuelle(ersteWQuelle ? 1u : 0u)
{
    // The save question's caption is the title id as it stands once the base constructor has run.
    setHelpTopic(kHilfe);
    m_nFrageTextID = kTextFrageSpeichern;
    m_nFrageTitelID = m_nTitelTextID;
}

// Without a widget onInitDialog never connected the brine fields, so there is nothing to
// disconnect.
CWQ2Page::~CWQ2Page()
{
    // Taking the page out of its sheet moves the focus, and leaving a brine
    // field must then no longer reach this page.
    if (widget())
        for (const ui::ControlId<QLineEdit> id : kSoleFelder)
            disconnect(control(id), nullptr, this, nullptr);
}

// Title, section and partner are set before the page copies are cleared and reloaded by
// FillPageDaten(1). Any std::exception on the way becomes error 3092.
void CWQ2Page::ZeigeKomponente(const CKVXString& section, const CKVXString& titel, const CKVXString& partner)
{
    try {
        SetPageTitel(titel);
        m_section = section;
        // Only the first source's page keeps a partner section; the second page's partner stays
        // empty, so its load and save never touch the other source's section.
        m_partner = m_bErsteWQuelle ? partner : CKVXString();
        // Drops the copies and edits of an earlier section, so none of them can leak into the new
        // one.
        m_SeitenWerte.Leeren();
        FillPageDaten(1);
    } catch (const std::exception&) {
        ThrowFehler(3092, u"Wärmequelle2");
    }
}

void CWQ2Page::GetPageName(CKVXString& name)
{
    name.LoadStringW(kTextPageName);
}

CKVXString CWQ2Page::GetKomponentenName()
{
    // Both pages report the first source's title text as their component name.
    return CKVXString(kTextTitelErste, nullptr);
}

IDatenConsumer* CWQ2Page::GetDatenConsumer()
{
    // The document's first or second partial source, chosen by the page's flag.
    return GetDocument().GetWQuelle(m_bErsteWQuelle != 0);
}

// ------------------------------------------------------------ state

COrbentaDoc* CWQ2Page::Dokument() const
{
    // A page not yet in a sheet, or a sheet without a document, yields null; every caller in this
    // file checks for it.
    const auto* sheet = dynamic_cast<const COBTDatenSheet*>(this->sheet());
    return sheet && sheet->HatDokument() ? &sheet->GetDokument() : nullptr;
}

bool CWQ2Page::IstErdreich() const
{
    // Ground kinds are 0, 1 and the stored-only 4 and 6; kinds 2, 3, 5 and any other value are
    // not.
    const int art = W(idQuellMediumIdx).GetIntVal();
    return art == 0 || art == 1 || art == 4 || art == 6;
}

bool CWQ2Page::IstDirektVerdampfer() const
{
    // A missing document or heat pump, or any failure while asking, counts as no direct
    // evaporation, so the page falls back to the brine layout.
    try {
        COrbentaDoc* doc = Dokument();
        return doc && doc->HatWPumpe() && doc->GetWPumpe().IstDirektVerdampferWP();
    } catch (const std::exception&) {
        return false;
    }
}

bool CWQ2Page::IstMonoOderBivalent() const
{
    // Modes 0, 3 and 5 plus the bivalent 2, 4 and 6; of the seven list entries 0 to 6 only mode 1
    // is neither.
    const int modus = W(idBetrWeiseIdx).GetIntVal();
    return modus == 0 || modus == 3 || modus == 5 || IstBivalent();
}

bool CWQ2Page::IstBivalent() const
{
    // Only these modes show the second energy carrier.
    const int modus = W(idBetrWeiseIdx).GetIntVal();
    return modus == 2 || modus == 4 || modus == 6;
}

// ------------------------------------------------------------ filling

void CWQ2Page::FillPageDaten(int)
{
    // Before ZeigeKomponente has bound a section there is nothing to load.
    if (m_section.m_str.empty())
        return;
    // The edited values are loaded together with the read-only ones, because the concentrate and
    // the Reynolds number need pipe length, circuits and probe data.
    std::vector<TOrbentaDatenID> ids = kWerte;
    ids.insert(ids.end(), kGelesen.begin(), kGelesen.end());
    m_SeitenWerte.Lade(m_section, ids);
    // The partner's shared values are loaded under their own section, so that SaveModifiedData can
    // write the first page's shared values into it.
    if (!m_partner.m_str.empty())
        m_SeitenWerte.Lade(m_partner, kGeteilt);
    // Without a window only the copies are filled; onInitDialog calls FillPageDaten again once the
    // controls exist.
    if (!widget())
        return;
    ZeigeFelder();
}

void CWQ2Page::ZeigeFelder()
{
    // While m_bZeige is set, the edit handlers ignore anything that filling the controls triggers.
    m_bZeige = true;
    const auto setze = [this](ui::ControlId<QLineEdit> id, const QString& text) {
        control(id)->setText(text);
    };
    // ListenIndex turns a stored 4, 5 or 6 into the entry it is shown as.
    control(vorlage153::QuellMedium)->setCurrentIndex(ListenIndex(W(idQuellMediumIdx).GetIntVal()));
    waehle(control(vorlage153::Frostschutz), W(idFSMittel).GetStringVal());
    // The concentration is stored in whole percent but shown with one decimal, e.g. 25 shows
    // "25.0".
    setze(vorlage153::Konz, zahl(static_cast<float>(W(idFSMKonz).GetUIntVal()), 1));
    setze(vorlage153::SpezW, zahl(FloatWert(W(idFSMSpezW)), 2));
    setze(vorlage153::Dichte, zahl(FloatWert(W(idFSMDichte)), 1));
    setze(vorlage153::SoleLeit, zahl(FloatWert(W(idFSMWaermeLF)), 3));
    setze(vorlage153::Viskos, zahl(FloatWert(W(idFSMViskos)), 1));
    setze(vorlage153::Innen, zahl(FloatWert(W(idRohrInnen)), 1));
    setze(vorlage153::Aussen, zahl(FloatWert(W(idRohrAussen)), 1));
    waehle(control(vorlage153::Material), W(idAbsMaterial).GetStringVal());
    setze(vorlage153::MatLeit, zahl(FloatWert(W(idWaermeleitAbs)), 2));
    setze(vorlage153::VolStrom, zahl(FloatWert(W(idVolStrom)), 1));
    // The casing list always starts unselected; its choice is not among the page's values.
    control(vorlage153::Umhuellung)->setCurrentIndex(-1);
    // Mode and second carrier are stored as list indices and used directly as the current entry.
    control(vorlage153::BetrWeise)->setCurrentIndex(W(idBetrWeiseIdx).GetIntVal());
    setze(vorlage153::DimPunkt, QString::number(W(idDimPunktTemp).GetIntVal()));
    control(vorlage153::ZweiterET)->setCurrentIndex(W(idZweiterETIdx).GetIntVal());
    // Cleared before the follow-up updates, which set and clear the flag themselves.
    m_bZeige = false;
    // With false, the stored brine properties are shown without a table lookup and become the
    // baseline that IstSoleGeaendert compares against.
    UpdateSoleWerte(false);
    ZeigeReynolds();
    UpdateGruppen();
}

void CWQ2Page::UpdateGruppen()
{
    if (!widget())
        return;
    const int art = W(idQuellMediumIdx).GetIntVal();
    // A kind outside 0 to 6 raises 3162.
    if (art < 0 || art > 6)
        ThrowFehler(3162, u"CWQ2Page::UpdateSpezMasze");
    const bool erde = IstErdreich();
    const bool direkt = IstDirektVerdampfer();
    // The brine fields are live only for a ground kind without direct evaporation; pipe diameters
    // and casing are never live for kind 4.
    setzeAktiv(*this,
               {vorlage153::Frostschutz, vorlage153::SpezW, vorlage153::Dichte, vorlage153::SoleLeit,
                vorlage153::Viskos, vorlage153::SoleGruppe, vorlage153::Konz, vorlage153::Konzentrat},
               erde && !direkt);
    setzeAktiv(*this, {vorlage153::Umhuellung, vorlage153::UmhDurchm}, erde && !direkt && art != 4);
    // A direct-evaporation heat pump has no brine flow, so the flow and its label are hidden.
    control(vorlage153::VolStrom)->setVisible(!direkt);
    control(vorlage153::VolStromLabel)->setVisible(!direkt);
    // A well has no collector: its flow is the one the well pump delivers.
    control(vorlage153::VolStromLabel)
        ->setText(ui::tableText(art == kArtWasser ? kTextVolStromStudnia : kTextVolStromKollektor));
    setzeAktiv(*this, {vorlage153::Innen, vorlage153::Aussen}, erde && art != 4);
    setzeAktiv(*this, {vorlage153::Material, vorlage153::MatLeit, vorlage153::MaterialGruppe}, erde);
    control(vorlage153::ReynoldsLabel)->setVisible(erde && !direkt);
    control(vorlage153::Reynolds)->setVisible(erde && !direkt);

    // Mode, design point and second carrier belong to the first source; the second page hides them
    // but still holds their values.
    const bool erste = m_bErsteWQuelle != 0;
    control(vorlage153::BetrWeiseLabel)->setVisible(erste);
    control(vorlage153::BetrWeise)->setVisible(erste);
    control(vorlage153::DimPunktLabel)->setVisible(erste && IstMonoOderBivalent());
    control(vorlage153::DimPunkt)->setVisible(erste && IstMonoOderBivalent());
    // Enabling follows the mode alone, while visibility also needs the first page.
    control(vorlage153::DimPunkt)->setEnabled(IstMonoOderBivalent());
    control(vorlage153::ZweiterETLabel)->setVisible(erste && IstBivalent());
    control(vorlage153::ZweiterET)->setVisible(erste && IstBivalent());
    control(vorlage153::PreisZET)->setVisible(false);
    control(vorlage153::Berechne)->setVisible(false);
    // The medium is only displayed on this page, never edited.
    control(vorlage153::QuellMedium)->setEnabled(false);
    // Only the first source's flow is typed; the second source's follows it.
    control(vorlage153::VolStrom)->setReadOnly(!erste);
}

// With berechne set, density, specific heat, viscosity and conductivity are read from CFSMdaten
// for the antifreeze and concentration; otherwise the stored ones stay. Either way the result
// becomes the new baseline and the fields are redrawn.
void CWQ2Page::UpdateSoleWerte(bool berechne)
{
    const CKVXString mittel = W(idFSMittel).GetStringVal();
    const unsigned int konz = W(idFSMKonz).GetUIntVal();
    if (berechne) {
        try {
            // Lookups that succeeded before a failing one keep their new value, e.g. a new density
            // stays when the viscosity lookup throws.
            W(idFSMDichte) = CFSMdaten::getDichte(mittel, konz, 0.0f);
            W(idFSMSpezW) = CFSMdaten::getSpezWaerme(mittel, konz, 0.0f);
            W(idFSMViskos) = CFSMdaten::getKinViskos(mittel, konz, 0.0f);
            W(idFSMWaermeLF) = CFSMdaten::getWaermeleit(mittel, konz, 0.0f);
        } catch (const std::exception&) {
            // The fields keep what they held.
        }
    }
    // The baseline is taken before display, so a later focus loss compares with these values and
    // not with what was typed before.
    MerkeSole();
    if (!widget())
        return;
    m_bZeige = true;
    control(vorlage153::SpezW)->setText(zahl(FloatWert(W(idFSMSpezW)), 2));
    control(vorlage153::Dichte)->setText(zahl(FloatWert(W(idFSMDichte)), 1));
    control(vorlage153::SoleLeit)->setText(zahl(FloatWert(W(idFSMWaermeLF)), 3));
    control(vorlage153::Viskos)->setText(zahl(FloatWert(W(idFSMViskos)), 1));
    // The concentrate: the brine volume of all pipes of the absorber (for
    // probes every pipe of every probe, by the probe kind's tubes) times the
    // concentration, by the heat source's own rule.
    const int art = W(idQuellMediumIdx).GetIntVal();
    unsigned int laengeM = 0;
    unsigned int kreise = 1;
    // Kinds 0, 4 and 6 use the stored length and circuit count, kind 6 with the length times 26;
    // kind 1 uses the length with one circuit; other kinds keep 0 m. E.g. kind 6 with 100 m gives
    // 2600 m.
    if (art == 0 || art == 4 || art == 6) {
        laengeM = W(idWQuelleLaenge).GetUIntVal() * (art == 6 ? 26u : 1u);
        kreise = W(idSoleKreise).GetUIntVal();
    } else if (art == 1) {
        laengeM = W(idWQuelleLaenge).GetUIntVal();
    }
    unsigned int liter = 0;
    // Kinds that are not ground show 0 litres.
    if (IstErdreich())
        liter = BerechneKonzentratMenge(art, FloatWert(W(idRohrInnen)), laengeM, kreise, konz,
                                        IstDirektVerdampfer(), W(idSondenart).GetIntVal());
    control(vorlage153::Konzentrat)->setText(QString::number(liter));
    m_bZeige = false;
}

void CWQ2Page::ZeigeReynolds()
{
    if (!widget())
        return;
    // The source's Reynolds number, the first page's figure, for the values
    // as the page holds them: the flow in one absorber pipe (a probe's flow
    // shared by its tubes and by the probes in series). A flow typed below
    // zero has no figure.
    unsigned int re = 0;
    // The viscosity is looked up afresh from antifreeze and concentration rather than read from
    // its field. A kind that is not ground, a non-finite or negative flow, a non-positive
    // viscosity or any exception shows 0; a negative result is clamped to 0 before truncation.
    try {
        const float volStrom = FloatWert(W(idVolStrom));
        const double viskos =
            CFSMdaten::getKinViskos(W(idFSMittel).GetStringVal(), W(idFSMKonz).GetUIntVal(), 0.0f);
        if (IstErdreich() && std::isfinite(volStrom) && volStrom >= 0.0f && std::isfinite(viskos) &&
            viskos > 0.0)
            re = static_cast<unsigned int>(std::max(
                0.0f, CWQuelle2::BerechneReynolds(W(idQuellMediumIdx).GetIntVal(), FloatWert(W(idRohrInnen)),
                                                  W(idSoleKreise).GetUIntVal(), W(idSondenart).GetIntVal(),
                                                  W(idSondenReihe).GetUIntVal(), volStrom, viskos)));
    } catch (const std::exception&) {
        re = 0;
    }
    m_bZeige = true;
    control(vorlage153::Reynolds)->setText(QString::number(re));
    m_bZeige = false;
}

// Only the second source's ground page fills its flow automatically; the first page, other kinds,
// library sources and a document without heat pump or house leave the flow alone.
void CWQ2Page::BerechneMinVolStrom()
{
    // A library source keeps its stored flow: it cannot be changed.
    if (m_bErsteWQuelle || !IstErdreich() || IGlobal::IstBiboName(m_section))
        return;
    try {
        COrbentaDoc* dokument = Dokument();
        if (!dokument || !dokument->HatWPumpe() || !dokument->HatHaus())
            return;
        COrbentaDoc& doc = *dokument;
        const CKVXString mittel = W(idFSMittel).GetStringVal();
        const unsigned int konz = W(idFSMKonz).GetUIntVal();
        // The document's one rule: what the first source leaves, in tenths
        // of a cubic metre an hour, at least one tenth.
        const float strom = CDokumentAuslegungswerte(doc).GetMinVolStromSoleGerundet(
            false, CFSMdaten::getDichte(mittel, konz, 0.0f), CFSMdaten::getSpezWaerme(mittel, konz, 0.0f));
        W(idVolStrom) = strom;
        // Remembered so that IstGeaendert can tell this automatic value from a typed one.
        m_fBerechneterStrom = strom;
    } catch (const std::exception&) {
        // On failure the flow becomes 0, the calculation flag is cleared and the remembered
        // automatic value is dropped, so the zero counts as a real change.
        W(idVolStrom) = 0.0f;
        W(idBerechneVolStrom) = false;
        m_fBerechneterStrom.reset();
    }
    // The flow field is redrawn after success and after failure alike.
    if (widget()) {
        m_bZeige = true;
        control(vorlage153::VolStrom)->setText(zahl(FloatWert(W(idVolStrom)), 1));
        m_bZeige = false;
    }
}

// ------------------------------------------------------------ the window

bool CWQ2Page::onInitDialog()
{
    if (!COBTDatenPage::onInitDialog())
        return false;
    try {
        // Seven modes, indices 0 to 6, matching the stored mode index.
        QComboBox* modi = control(vorlage153::BetrWeise);
        modi->clear();
        for (int i = 0; i < 7; ++i)
            modi->addItem(ui::qtext(CKVXString(getBetriebsweiseIDS(i), nullptr)));
        QComboBox* medien = control(vorlage153::QuellMedium);
        medien->clear();
        // Four media, the list entries 0 to 3 that ListenIndex produces.
        for (unsigned int t = 3600; t <= 3603; ++t)
            medien->addItem(ui::qtext(CKVXString(t, nullptr)));

        CKVXdatenProvider& provider = CKVXdatenProvider::get();
        provider.getListe(m_Umhuellungen, lidUmhuellungenAbs, 1, nullptr, 1);
        provider.getListe(m_Materialien, lidMaterialienAbs, 1, nullptr, 1);
        provider.getListe(m_Frostschutzmittel, lidFrostschutzMittel, 1, nullptr, 1);
        fuelleListe(control(vorlage153::Umhuellung), m_Umhuellungen);
        fuelleListe(control(vorlage153::Material), m_Materialien);
        fuelleListe(control(vorlage153::Frostschutz), m_Frostschutzmittel);

        // A failed option read leaves the own carrier's name empty; it becomes the last of the
        // five carriers 0 to 4, which OnSheetHinweis later replaces.
        CKVXString eigener;
        if (IAnwendung* anwendung = GetAnwendung()) {
            try {
                anwendung->GetOptionsManager().GetStringWert(kOptionNameZET, eigener);
            } catch (const std::exception&) {
                eigener = CKVXString();
            }
        }
        QComboBox* traeger = control(vorlage153::ZweiterET);
        traeger->clear();
        for (int art = 0; art <= 4; ++art)
            traeger->addItem(ui::qtext(GetNameZweiterET(art, eigener)));

        bool hybrid = false;
        if (auto* sheet = dynamic_cast<COBTDatenSheet*>(this->sheet()); sheet && sheet->HatDokument()) {
            COrbentaDoc& doc = sheet->GetDokument();
            hybrid = doc.HatWPumpe() && IstHybridWP(doc.GetWPumpe().GetName());
        }

        // The controls are filled only after their lists exist, so stored names can be selected.
        FillPageDaten(0);
        // The hybrid label shows only on the first page; a hybrid heat pump also hides the mode
        // list.
        control(vorlage153::HybridLabel)->setVisible(hybrid && m_bErsteWQuelle);
        if (hybrid)
            control(vorlage153::BetrWeise)->setVisible(false);

        // Marks the page modified only for user input, never while the page fills its controls.
        const auto geaendert = [this] {
            if (!m_bZeige)
                OnEingabeGeaendert();
        };
        // textEdited fires for typing only; each handler writes the value into the page copy at
        // once and then marks the page modified, which keeps the copies current for GetEingabe and
        // the checks.
        const auto zahlFeld = [this, geaendert](ui::ControlId<QLineEdit> id, auto nimm) {
            connect(control(id), &QLineEdit::textEdited, this, [this, nimm, geaendert](const QString& t) {
                if (m_bZeige)
                    return;
                nimm(t);
                geaendert();
            });
        };
        // The brine follows the concentration and the inner diameter when
        // their field loses the focus (OnSoleKillFocus).
        zahlFeld(vorlage153::Konz, [this](const QString& t) {
            // E.g. "37,8" reads 37.8 and stores 37; "150" stores 100 and a negative entry 0.
            W(idFSMKonz) = static_cast<unsigned int>(std::clamp(alsFloat(t), 0.0f, 100.0f));
        });
        zahlFeld(vorlage153::Innen, [this](const QString& t) { W(idRohrInnen) = alsFloat(t); });
        // Leaving any brine field runs OnSoleKillFocus; the destructor removes these connections
        // again.
        for (const ui::ControlId<QLineEdit> id : kSoleFelder)
            connect(control(id), &QLineEdit::editingFinished, this, [this] { OnSoleKillFocus(); });
        zahlFeld(vorlage153::Aussen, [this](const QString& t) { W(idRohrAussen) = alsFloat(t); });
        zahlFeld(vorlage153::MatLeit, [this](const QString& t) { W(idWaermeleitAbs) = alsFloat(t); });
        // A typed flow updates the Reynolds number at once.
        zahlFeld(vorlage153::VolStrom, [this](const QString& t) {
            W(idVolStrom) = alsFloat(t);
            ZeigeReynolds();
        });
        // Text that is not an integer stores 0.
        zahlFeld(vorlage153::DimPunkt, [this](const QString& t) { W(idDimPunktTemp) = t.trimmed().toInt(); });
        // Typing the casing diameter marks the page modified but stores nothing.
        zahlFeld(vorlage153::UmhDurchm, [](const QString&) {});

        // The brine fields are recomputed first, then the automatic flow, then the Reynolds
        // number.
        connect(control(vorlage153::Frostschutz), &QComboBox::activated, this, [this, geaendert](int) {
            W(idFSMittel) = ui::ktext(ui::currentName(*control(vorlage153::Frostschutz)));
            UpdateSoleWerte(true);
            BerechneMinVolStrom();
            ZeigeReynolds();
            geaendert();
        });
        connect(control(vorlage153::Material), &QComboBox::activated, this,
                [this](int) { OnMaterialWahl(); });
        connect(control(vorlage153::Umhuellung), &QComboBox::activated, this,
                [geaendert](int) { geaendert(); });
        connect(control(vorlage153::BetrWeise), &QComboBox::activated, this,
                [this](int) { OnBetriebsweiseWahl(); });
        connect(control(vorlage153::ZweiterET), &QComboBox::activated, this, [this, geaendert](int i) {
            W(idZweiterETIdx) = i;
            geaendert();
        });
        // OK saves; Cancel closes the sheet directly rather than through onCancel.
        connect(control<QAbstractButton>(ui::kIdOk), &QAbstractButton::clicked, this, [this] { OnOK(); });
        connect(control<QAbstractButton>(ui::kIdCancel), &QAbstractButton::clicked, this,
                [this] { CloseSheet(); });
        UpdateSaveButton();
        setControlTexts(kControlTexte);
    } catch (const std::exception&) {
        // Any failure hides OK and Cancel but keeps Help, and the page still reports itself
        // initialised.
        HideOkCancel(ui::kIdHelp);
    }
    return true;
}

bool CWQ2Page::onSetActive()
{
    if (!COBTDatenPage::onSetActive())
        return false;
    try {
        // A tab switch never refills over the user's edits.
        if (FuelleWennUngeaendert(0))
            BerechneMinVolStrom();
    } catch (const std::exception&) {
        // The page keeps what it shows.
    }
    return true;
}

void CWQ2Page::OnOK()
{
    SaveModifiedData();
}

void CWQ2Page::onCancel()
{
    COBTDatenPage::onCancel();
}

void CWQ2Page::UpdateSaveButton()
{
    if (!widget())
        return;
    // OK is enabled only while IstGeaendert sees a real change.
    control(ui::kIdOk)->setEnabled(IstGeaendert());
}

bool CWQ2Page::IstGeaendert()
{
    // Besides the base's modified flag, every recorded change counts except this section's flow
    // when it equals the value BerechneMinVolStrom last set. E.g. an automatic 1.2 leaves OK
    // disabled; a typed 1.5 enables it.
    if (isModified())
        return true;
    for (const SWertAenderung& aenderung : m_SeitenWerte.GetAenderungen()) {
        const bool berechneterStrom = aenderung.id == idVolStrom && m_fBerechneterStrom &&
                                      aenderung.section.m_str == m_section.m_str &&
                                      FloatWert(aenderung.wert) == *m_fBerechneterStrom;
        if (!berechneterStrom)
            return true;
    }
    return false;
}

void CWQ2Page::OnEingabeGeaendert()
{
    setModified(true);
    UpdateSaveButton();
}

void CWQ2Page::MerkeSole()
{
    // The baseline holds the six values of the fields in kSoleFelder.
    m_SoleStand = {FloatWert(W(idFSMDichte)), static_cast<float>(W(idFSMKonz).GetUIntVal()),
                   FloatWert(W(idRohrInnen)), FloatWert(W(idFSMSpezW)),
                   FloatWert(W(idFSMViskos)), FloatWert(W(idFSMWaermeLF))};
}

bool CWQ2Page::IstSoleGeaendert() const
{
    // Written as !(difference < tolerance), so a NaN difference counts as a change. Density,
    // concentration and inner diameter allow 0.01, specific heat and viscosity 0.001, conductivity
    // 0.0001; e.g. a density moving from 1050.0 to 1050.005 is no change.
    const auto weg = [](float neu, float alt, float toleranz) { return !(std::fabs(neu - alt) < toleranz); };
    return weg(FloatWert(W(idFSMDichte)), m_SoleStand.dichte, 0.01f) ||
           weg(static_cast<float>(W(idFSMKonz).GetUIntVal()), m_SoleStand.konz, 0.01f) ||
           weg(FloatWert(W(idRohrInnen)), m_SoleStand.innen, 0.01f) ||
           weg(FloatWert(W(idFSMSpezW)), m_SoleStand.spezW, 0.001f) ||
           weg(FloatWert(W(idFSMViskos)), m_SoleStand.viskos, 0.001f) ||
           weg(FloatWert(W(idFSMWaermeLF)), m_SoleStand.leit, 0.0001f);
}

void CWQ2Page::OnSoleKillFocus()
{
    if (m_bZeige)
        return;
    try {
        // The fields' values are in the page's copies since they were typed.
        if (!IstSoleGeaendert())
            return;
        // Modified first, then the automatic flow, the brine values, the enabling and the Reynolds
        // number.
        OnEingabeGeaendert();
        BerechneMinVolStrom();
        UpdateSoleWerte(true);
        UpdateGruppen();
        ZeigeReynolds();
    } catch (const std::exception&) {
        // The page keeps what it shows.
    }
}

void CWQ2Page::OnBetriebsweiseWahl()
{
    // If anything fails, the previous mode is restored before the groups are redrawn.
    const int alt = W(idBetrWeiseIdx).GetIntVal();
    try {
        W(idBetrWeiseIdx) = control(vorlage153::BetrWeise)->currentIndex();
        OnEingabeGeaendert();
        if (!IstMonoOderBivalent()) {
            // Monovalent: the design point is the house's norm outdoor
            // temperature, truncated toward zero.
            auto* sheet = dynamic_cast<COBTDatenSheet*>(this->sheet());
            if (sheet && sheet->HatDokument() && sheet->GetDokument().HatHaus()) {
                const float norm = FloatWert(sheet->GetDokument().GetHaus().GetNormAussenTemp());
                // Truncation toward zero, e.g. -12.7 °C becomes -12.
                W(idDimPunktTemp) = static_cast<int>(norm);
                m_bZeige = true;
                control(vorlage153::DimPunkt)->setText(QString::number(W(idDimPunktTemp).GetIntVal()));
                m_bZeige = false;
            }
        }
    } catch (const std::exception&) {
        W(idBetrWeiseIdx) = alt;
    }
    UpdateGruppen();
}

void CWQ2Page::OnMaterialWahl()
{
    const CKVXString material = ui::ktext(ui::currentName(*control(vorlage153::Material)));
    // The material is stored before the question, so a no still keeps the new material with the
    // typed conductivity.
    W(idAbsMaterial) = material;
    if (MsgBoxTextID(kTextMaterialFrage, kTextMaterialTitel,
                     platform::msg::ButtonsYesNo | platform::msg::IconQuestion) == platform::msg::AnswerYes) {
        try {
            W(idWaermeleitAbs) = FloatWert(CKVXdatenProvider::get().getWert(material, idWaermeleitAbs));
            m_bZeige = true;
            control(vorlage153::MatLeit)->setText(zahl(FloatWert(W(idWaermeleitAbs)), 2));
            m_bZeige = false;
        } catch (const std::exception&) {
            // The conductivity stays as typed.
        }
    }
    // The page counts as modified whichever answer was given.
    OnEingabeGeaendert();
}

// ------------------------------------------------------------ notices

void CWQ2Page::OnSheetHinweis(int code)
{
    // Only notice 51 is handled: the last carrier entry is rebuilt from the current option and the
    // previous selection index is kept.
    if (code != 51 || !widget())
        return;
    QComboBox* traeger = control(vorlage153::ZweiterET);
    const int auswahl = traeger->currentIndex();
    CKVXString eigener;
    if (IAnwendung* anwendung = GetAnwendung())
        anwendung->GetOptionsManager().GetStringWert(kOptionNameZET, eigener);
    traeger->removeItem(traeger->count() - 1);
    traeger->addItem(ui::qtext(eigener));
    traeger->setCurrentIndex(auswahl);
}

int CWQ2Page::UpdatePageDaten2(int code)
{
    // Codes 22 and 70 recompute the automatic flow and Reynolds number only while the page holds
    // no real change; the method always returns 0.
    if ((code == 22 || code == 70) && !IstGeaendert()) {
        BerechneMinVolStrom();
        ZeigeReynolds();
    }
    return 0;
}

void CWQ2Page::UpdatePageDaten(int hint)
{
    // Hint 5 is what the first source's page sends its sheet after saving with a partner.
    if (hint != 5)
        return;
    try {
        // The shared values the first source's page saved replace the page's;
        // the page's own edits (the second source's automatic flow) stay.
        std::vector<SWertAenderung> eigene = m_SeitenWerte.GetAenderungen();
        FillPageDaten(0);
        for (const SWertAenderung& a : eigene) {
            const bool geteilt = std::find(kGeteilt.begin(), kGeteilt.end(), a.id) != kGeteilt.end();
            if (!geteilt && m_SeitenWerte.HatSection(a.section))
                m_SeitenWerte.Wert(a.section, a.id) = static_cast<const CKVXVariant&>(a.wert);
        }
        BerechneMinVolStrom();
        if (widget())
            ZeigeFelder();
        UpdateSaveButton();
    } catch (const std::exception&) {
        // The page keeps what it shows.
    }
}

// ------------------------------------------------------------ saving

CKVXVariant CWQ2Page::GetEingabe(TOrbentaDatenID id)
{
    // Every field's value is in the page's copies from the moment it is
    // typed, so the controls need no second reading here.
    switch (id) {
    // Only mode, design point and outer diameter are answered; any other id raises 3162.
    case idBetrWeiseIdx:
    case idDimPunktTemp:
        return CKVXVariant(W(id).GetIntVal());
    case idRohrAussen:
        return CKVXVariant(FloatWert(W(id)));
    default:
        ThrowFehler(3162, u"CWQ2Page::GetEingabe");
    }
}

bool CWQ2Page::PruefeFelder()
{
    // Without a window there is nothing to check and the fields pass.
    if (!widget())
        return true;
    const bool erde = IstErdreich();
    const bool direkt = IstDirektVerdampfer();
    const int art = W(idQuellMediumIdx).GetIntVal();
    ui::DataExchange dx(widget(), kVorlage, window(), true);
    float wert = 0.0f;
    // Each field is checked only when it is enabled or visible: concentration 0 to 100 for brine
    // ground kinds, diameters up to 1000 mm except for kind 4, conductivity 0.1 to 500, flow 0 to
    // 300 only on the first page without direct evaporation; the design point needs only to be an
    // integer.
    if (erde && !direkt) {
        dx.number(vorlage153::Konz, wert);
        dx.range(vorlage153::Konz, wert, 0.0, 100.0);
    }
    if (erde && art != 4) {
        dx.number(vorlage153::Innen, wert);
        dx.range(vorlage153::Innen, wert, 0.0, kGroessterRohrDurchmesserMm);
        dx.number(vorlage153::Aussen, wert);
        dx.range(vorlage153::Aussen, wert, 0.0, kGroessterRohrDurchmesserMm);
    }
    if (erde) {
        dx.number(vorlage153::MatLeit, wert);
        dx.range(vorlage153::MatLeit, wert, 0.1, 500.0);
    }
    if (!direkt && m_bErsteWQuelle) {
        dx.number(vorlage153::VolStrom, wert);
        dx.range(vorlage153::VolStrom, wert, 0.0, kGroessterVolStromM3h);
    }
    if (m_bErsteWQuelle && IstMonoOderBivalent()) {
        int temperatur = 0;
        dx.number(vorlage153::DimPunkt, temperatur);
    }
    return !dx.failed();
}

void CWQ2Page::PruefeWPMedium()
{
    COrbentaDoc* doc = Dokument();
    // Without a document or heat pump the medium type passed is -1.
    const int medienTyp = doc && doc->HatWPumpe() ? IntWert(doc->GetWPumpe().get(idMedienTyp)) : -1;
    PruefeWPzuQuellMedium(medienTyp, W(idQuellMediumIdx).GetIntVal(), false);
}

void CWQ2Page::CheckVolStromAbsorber()
{
    COrbentaDoc* doc = Dokument();
    // A direct-evaporation heat pump has no brine flow to compare with.
    if (!IstErdreich() || !doc || !doc->HatWPumpe() || IstDirektVerdampfer())
        return;
    try {
        CWPumpe2& wp = doc->GetWPumpe();
        // The required flow is the heat pump's brine flow times its unit count; a smaller typed
        // flow only shows a notice and the save goes on. Failures raise 3113.
        const float soll = FloatWert(wp.get(idVolStromSole)) * static_cast<float>(wp.GetAnzahl());
        // Two partial sources share the heat pump's flow.
        if (doc->GetKombiWQuelle().HatZweiteWQuelle())
            return;
        if (FloatWert(W(idVolStrom)) < soll) {
            CKVXString text;
            text.Format(kTextVolStromZuKlein, static_cast<double>(soll));
            MsgBoxCaptionID(text, m_nTitelTextID, platform::msg::IconInformation);
        }
    } catch (const std::exception&) {
        ThrowFehler(3113, u"WQ2Page::CheckVolStromAbsorber");
    }
}

void CWQ2Page::UebernehmeZweitenETKosten()
{
    auto* sheet = dynamic_cast<COBTDatenSheet*>(this->sheet());
    if (!sheet || !sheet->HatDokument())
        return;
    const CKVXString projekt = sheet->GetDokument().GetProjektName();
    const int art = W(idZweiterETIdx).GetIntVal();
    // When the carrier is back at its saved value, the project's stored economic entry replaces
    // any copy edited earlier.
    if (art == m_SeitenWerte.GespeicherterWert(m_section, idZweiterETIdx).GetIntVal()) {
        // The carrier changed back: the costs stay as stored.
        if (m_SeitenWerte.HatSection(projekt))
            m_SeitenWerte.Wert(projekt, idWirtschaft) =
                static_cast<const CKVXVariant&>(m_SeitenWerte.GespeicherterWert(projekt, idWirtschaft));
        return;
    }
    // The investment-cost entry of each carrier: gas, oil, electric storage
    // heating, direct electric heating, the user's own.
    constexpr int kEintrag[] = {5, 3, 8, 9, 7};
    if (art < 0 || art > 4)
        ThrowFehler(3162, u"CWQ2Page::SaveModifiedData");
    // The project section is loaded on demand, so it is written with the page's other values.
    if (!m_SeitenWerte.HatSection(projekt))
        m_SeitenWerte.Lade(projekt, {idWirtschaft});
    CKVXwert& wert = m_SeitenWerte.Wert(projekt, idWirtschaft);
    TInvestKosten kosten{};
    CProjekt2::ParseInvestKosten(wert.GetStringVal(), kosten);
    kosten[13] = kosten[static_cast<std::size_t>(kEintrag[art])];
    CKVXString text;
    CProjekt2::FormatInvestKosten(kosten, text);
    wert = text;
}

int CWQ2Page::SaveModifiedData()
{
    // An unchanged page counts as saved (1) without writing anything.
    if (!IstGeaendert())
        return 1;
    try {
        // Order: field check, pending brine, medium check, flow notice, DatenOK, library refusal,
        // shared values, carrier costs, write, notifications. Any failure or refusal returns 0
        // with nothing written.
        if (!PruefeFelder())
            return 0;
        // A brine or pipe value typed without leaving its field: the brine
        // follows it before anything is checked.
        if (IstSoleGeaendert()) {
            BerechneMinVolStrom();
            UpdateSoleWerte(true);
            ZeigeReynolds();
        }
        PruefeWPMedium();
        CheckVolStromAbsorber();
        const bool direkt = IstDirektVerdampfer();
        // The monovalent flag passed is IstMonoOderBivalent without IstBivalent, i.e. modes 0, 3
        // and 5.
        CWQuelle2::DatenOK(direkt, W(idQuellMediumIdx).GetIntVal(), W(idBetrWeiseIdx).GetIntVal(),
                           FloatWert(W(idVolStrom)), FloatWert(W(idRohrInnen)), FloatWert(W(idRohrAussen)),
                           W(idAbsMaterial).GetStringVal(), W(idQES).GetUIntVal(), W(idQEF).GetUIntVal(),
                           W(idFSMittel).GetStringVal(), IstMonoOderBivalent() && !IstBivalent(),
                           IstBivalent(), W(idDimPunktTemp).GetIntVal(), m_nTitelTextID);
        // A library source, or any source of a library project, is refused
        // with the store's own message (5368, or 4295 for the project).
        if (!ChangeBiboKomponente(2, m_section))
            return 0;
        // The first source's page hands the shared values to the second source
        // in the same step.
        if (m_bErsteWQuelle && !m_partner.m_str.empty() && m_SeitenWerte.HatSection(m_partner))
            for (const TOrbentaDatenID id : kGeteilt)
                m_SeitenWerte.Wert(m_partner, id) = static_cast<const CKVXVariant&>(W(id));
        UebernehmeZweitenETKosten();
        if (!SpeichereSeitenWerte())
            return 0;
        if (COrbentaDoc* doc = Dokument())
            doc->DatenGeaendert();
        if (auto* sheet = dynamic_cast<COBTDatenSheet*>(this->sheet())) {
            // Hint 5 makes the second source's page take the shared values just saved
            // (UpdatePageDaten).
            if (m_bErsteWQuelle && !m_partner.m_str.empty())
                sheet->UpdatePageDaten(5, this);
            KomponenteGeaendert(3, m_section);
        }
        // The Reynolds number is redrawn from the saved values.
        ZeigeReynolds();
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}
