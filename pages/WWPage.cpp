// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/WWPage.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "document/DokumentDimensionierung.h"
#include "document/OrbentaDoc.h"
#include "model/Haus2.h"
#include "model/KomponentenHilfen.h"
#include "model/WQuelle2.h"
#include "pages/KVXDlg.h"
#include "pages/OBTDatenSheet.h"
#include "pages/WW2Page.h"
#include "platform/os/message_service.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/HerstellerDaten.h"
#include "ui/control_group.h"
#include "ui/data_exchange.h"
#include "ui/dialog.h"
#include "ui/hint_look.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_150.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <exception>
#include <initializer_list>
#include <optional>
#include <vector>

namespace {

// Text id used for the page title, the question title, every message caption and the page name.
constexpr unsigned int kTitel = 3186;

// The four explanation labels of the storage types, each given the hint look in onInitDialog.
constexpr std::array<ui::ControlId<QLabel>, 4> kErklaerungen = {
    vorlage150::Typ1Erklaerung, vorlage150::Typ2Erklaerung, vorlage150::Typ3Erklaerung,
    vorlage150::Typ4Erklaerung};

// The sketch buttons of storage types 1 to 4: button, template, caption.
struct SSkizze
{
    ui::ControlId<QPushButton> knopf;
    int vorlage;
    unsigned int titel;
};
// Indexed by type minus 1 in OnSkizze; each entry's template and caption are handed to CKVXDlg.
constexpr std::array<SSkizze, 4> kSkizzen = {{{vorlage150::Skizze1, 198, 5055},
                                              {vorlage150::Skizze2, 199, 5056},
                                              {vorlage150::Skizze3, 5017, 5057},
                                              {vorlage150::Skizze4, 2324, 6035}}};

// Item texts of the three combo boxes. The combo index equals the stored value, so the counts 4, 3
// and 4 are the bounds that LadeFelder checks.
constexpr std::array<unsigned int, 4> kBereitungTexte = {4976, 4983, 4985, 5053};
constexpr std::array<unsigned int, 3> kPufferTexte = {6361, 6362, 6366};
constexpr std::array<unsigned int, 4> kSpeicherTexte = {4235, 4236, 4237, 6032};

// The values the page edits in the house's record, the losses dialog's
// among them; 203 is only read.
const std::vector<TOrbentaDatenID> kHausIds = {
    idWWmitWP,      idHPS,           idWWproTag,    idWWSollTemp,
    idKaltWTemp,    idEintrittsTemp, idWWTVerluste, idWWSpeicherVolumen,
    idNHT,          idHPV,           idWWSpTyp,     idMRU,
    idProjMitSolar, idBWV,           idSPH,         idGSV,
    idSMZ,          idLZL,           idLZI,         idLZP,
    idLAZ,          idWDZ,           idZIV,         idPVE};

// The control texts; true: a group box, padded with blanks.
constexpr ui::ControlText kControlTexte[] = {{vorlage150::BereitungLabel, 4987, false},
                                             {vorlage150::ProTagLabel, 4988, false},
                                             {vorlage150::SollTempLabel, 4989, false},
                                             {vorlage150::Nachheiz, 4990, false},
                                             {vorlage150::VolumenLabel, 4991, false},
                                             {vorlage150::KaltWasserLabel, 4992, false},
                                             {vorlage150::TauscherLabel, 4993, false},
                                             {vorlage150::EintrittLabel, 5811, false},
                                             {vorlage150::SpeicherTypGruppe, 4996, true},
                                             {vorlage150::Typ1Erklaerung, 3047, false},
                                             {vorlage150::Skizze1, 4998, false},
                                             {vorlage150::Typ2Erklaerung, 3053, false},
                                             {vorlage150::Skizze2, 5000, false},
                                             {vorlage150::Typ3Erklaerung, 3062, false},
                                             {vorlage150::Skizze3, 5002, false},
                                             {vorlage150::Typ4Erklaerung, 6034, false},
                                             {vorlage150::Skizze4, 6033, false},
                                             {vorlage150::PufferVolumenLabel, 6367, false},
                                             {vorlage150::Verluste, 5004, false},
                                             {ui::kIdCancel, 3717, false},
                                             {ui::kIdHelp, 5178, false},
                                             {ui::kIdOk, 4378, false}};

// Unlike the losses dialog's helper, this one returns the CKVXString itself; callers convert it to
// a QString where needed.
CKVXString Text(unsigned int id)
{
    CKVXString text;
    text.LoadStringW(id);
    return text;
}

// Takes the int control ids of the vorlage150 constants and casts them for the enabler.
void Enable(QWidget* seite, int id, bool an)
{
    ui::CEnablerDisabler::EnableItem(seite, static_cast<unsigned int>(id), an);
}

void Zeige(QWidget* seite, int id, bool an)
{
    ui::CEnablerDisabler::ShowItem(seite, static_cast<unsigned int>(id),
                                   an ? ui::show_command::Show : ui::show_command::Hide);
}

// The storage class of a kind: 1 jacket, 2 multi-purpose and buffer, else 0.
unsigned int SpeicherKlasse(int speicherTyp)
{
    // A negative kind means none is chosen; it gives class 0 without calling GetSpTyp.
    return speicherTyp < 0 ? 0u : GetSpTyp(static_cast<unsigned int>(speicherTyp));
}

} // namespace

// The question's text and title ids are put into the base page's members.
CWWPage::CWWPage(int wizard, std::uint32_t vorlage) : COBTDatenPage(vorlage, wizard, kTitel)
{
    setHelpTopic(kHilfe);
    m_nFrageTextID = 3225;
    m_nFrageTitelID = kTitel;
}

CWWPage::~CWWPage() = default;

// Clears the cached copies and the modified mark before filling, so FillPageDaten loads the new
// house's section afresh. Any failure is rethrown as error 3092.
void CWWPage::ZeigeKomponente(const CKVXString& haus, const CKVXString& projekt)
{
    try {
        SetPageTitel(projekt);
        m_strHaus = haus;
        m_strProjekt = projekt;
        m_SeitenWerte.Leeren();
        setModified(false);
        FillPageDaten(0);
    } catch (const std::exception&) {
        ThrowFehler(3092, u"Warmwasser");
    }
}

// False when there is no sheet or no document, so the page then acts as outside design mode.
bool CWWPage::IstDimensionierung() const
{
    return sheet() && GetDatenSheet().HatDokument() && GetDocument().IstDimensionierungAktiv();
}

// auswahl turns a stored choice outside the combo's range into -1, meaning no selection; for
// example a stored 7 for the preparation kind becomes -1.
void CWWPage::LadeFelder()
{
    const auto w = [this](TOrbentaDatenID id) -> const CKVXwert& {
        return m_SeitenWerte.Wert(m_strHaus, id);
    };
    const auto auswahl = [&](TOrbentaDatenID id, int anzahl) {
        const int wert = IntWert(w(id));
        return wert >= 0 && wert < anzahl ? wert : -1;
    };
    m_Felder.bereitung = auswahl(idWWmitWP, 4);
    m_Felder.puffer = auswahl(idHPS, 3);
    m_Felder.speicherTyp = auswahl(idWWSpTyp, 4);
    m_Felder.proTag = UIntWert(w(idWWproTag));
    m_Felder.sollTemp = UIntWert(w(idWWSollTemp));
    m_Felder.kaltWasser = UIntWert(w(idKaltWTemp));
    m_Felder.eintritt = UIntWert(w(idEintrittsTemp));
    m_Felder.tauscherVerluste = UIntWert(w(idWWTVerluste));
    m_Felder.volumen = UIntWert(w(idWWSpeicherVolumen));
    m_Felder.pufferVolumen = UIntWert(w(idHPV));
    m_Felder.nachheizTemp = UIntWert(w(idNHT));
}

// Unlike the losses dialog, each value is written as soon as it is compared. A choice of -1 is
// written as -1.
void CWWPage::SchreibeFelder()
{
    const auto setze = [this](TOrbentaDatenID id, int neu) {
        CKVXwert& wert = m_SeitenWerte.Wert(m_strHaus, id);
        // A copy takes a value only where it differs, so that a value the
        // user left alone keeps its stored text.
        if (IntWert(wert) != neu || wert.IsEmpty())
            wert = neu;
    };
    const auto setzeU = [this](TOrbentaDatenID id, unsigned int neu) {
        CKVXwert& wert = m_SeitenWerte.Wert(m_strHaus, id);
        if (UIntWert(wert) != neu || wert.IsEmpty())
            wert = neu;
    };
    setze(idWWmitWP, m_Felder.bereitung);
    setze(idHPS, m_Felder.puffer);
    setzeU(idWWproTag, m_Felder.proTag);
    setzeU(idWWSollTemp, m_Felder.sollTemp);
    setzeU(idKaltWTemp, m_Felder.kaltWasser);
    setzeU(idEintrittsTemp, m_Felder.eintritt);
    setzeU(idWWTVerluste, m_Felder.tauscherVerluste);
    setzeU(idWWSpeicherVolumen, m_Felder.volumen);
    setzeU(idNHT, m_Felder.nachheizTemp);
    setzeU(idHPV, m_Felder.pufferVolumen);
    setze(idWWSpTyp, m_Felder.speicherTyp);
}

// The section is loaded only when it is missing, so later calls keep the edited copies, including
// those the losses dialog wrote. The set temperature is kept for the solar notice in
// SaveModifiedData.
void CWWPage::FillPageDaten(int)
{
    if (!m_SeitenWerte.HatSection(m_strHaus))
        m_SeitenWerte.Lade(m_strHaus, kHausIds);
    LadeFelder();
    m_nSollTempAlt = m_Felder.sollTemp;
    if (widget()) {
        ZeigeFelder();
        EnableWawaFelder();
        UpdateSaveButton();
    }
}

// Ranges are checked only while hot water is prepared (preparation kind not 0), because the fields
// are disabled otherwise. The entry temperature is checked only for storage class 2, where it is
// shown.
void CWWPage::doDataExchange(ui::DataExchange& dx)
{
    dx.index(vorlage150::Bereitung, m_Felder.bereitung);
    dx.index(vorlage150::Puffer, m_Felder.puffer);
    dx.index(vorlage150::SpeicherTyp, m_Felder.speicherTyp);
    const bool aktiv = m_Felder.bereitung != 0;
    dx.number(vorlage150::ProTag, m_Felder.proTag);
    dx.number(vorlage150::SollTemp, m_Felder.sollTemp);
    // The hot-water fields are checked while they can be entered.
    if (aktiv)
        dx.range(vorlage150::SollTemp, static_cast<int>(m_Felder.sollTemp), 5, 90);
    dx.number(vorlage150::KaltWasser, m_Felder.kaltWasser);
    if (aktiv)
        dx.range(vorlage150::KaltWasser, static_cast<int>(m_Felder.kaltWasser), 5, 50);
    dx.number(vorlage150::Eintritt, m_Felder.eintritt);
    if (aktiv && SpeicherKlasse(m_Felder.speicherTyp) == 2)
        dx.range(vorlage150::Eintritt, static_cast<int>(m_Felder.eintritt), 5, 60);
    dx.number(vorlage150::Tauscher, m_Felder.tauscherVerluste);
    dx.number(vorlage150::Volumen, m_Felder.volumen);
    dx.number(vorlage150::PufferVolumen, m_Felder.pufferVolumen);
    // The reheat note is only put on screen; it is never read back.
    if (!dx.saving()) {
        QString text = ui::qtext(m_Felder.nachheizText);
        dx.text(vorlage150::Nachheiz, text);
    }
    if (dx.saving() && dx.failed())
        m_bTransferFehler = 1;
}

// Without a window there is nothing to read, so the read counts as successful.
bool CWWPage::LeseFelder()
{
    if (!widget())
        return true;
    m_bTransferFehler = 0;
    const bool ok = updateData(true) && !m_bTransferFehler;
    m_bTransferFehler = 0;
    return ok;
}

void CWWPage::ZeigeFelder()
{
    if (widget())
        updateData(false);
}

void CWWPage::Markiere()
{
    if (!widget())
        return;
    setModified(true);
    UpdateSaveButton();
}

// All eight hot-water controls, the storage type among them, follow whether hot water is prepared.
void CWWPage::EnableWawaFelder()
{
    const bool an = m_Felder.bereitung != 0;
    for (const int id : std::initializer_list<int>{
             vorlage150::ProTag, vorlage150::SollTemp, vorlage150::Volumen, vorlage150::Tauscher,
             vorlage150::KaltWasser, vorlage150::Eintritt, vorlage150::Nachheiz, vorlage150::SpeicherTyp})
        Enable(widget(), id, an);
}

CKVXString CWWPage::NachheizText(unsigned int temp) const
{
    CKVXString text;
    text.Format(3365u, temp);
    return text;
}

// Gives 0 without a document; otherwise asks the design for the reheat temperature of the chosen
// storage kind with the given exchanger loss.
unsigned int CWWPage::GetNachheizTemp(unsigned int verlustK)
{
    if (!sheet() || !GetDatenSheet().HatDokument())
        return 0;
    return CDokumentDimensionierung(GetDocument())
        .GetWawaNachheizTemp(m_Felder.speicherTyp, 0, static_cast<int>(verlustK));
}

// The note is shown only outside design mode, with a heat pump in the document and preparation
// kind 1; otherwise it is hidden and its text is left as it was. Errors are reported here and not
// rethrown.
void CWWPage::CheckNachheizTemp()
{
    try {
        bool zeigen = false;
        if (sheet() && GetDatenSheet().HatDokument()) {
            COrbentaDoc& doc = GetDocument();
            zeigen = !doc.IstDimensionierungAktiv() && doc.HatWPumpe() && m_Felder.bereitung == 1;
        }
        if (zeigen) {
            m_Felder.nachheizText = NachheizText(GetNachheizTemp(m_Felder.tauscherVerluste));
            // Also asked of a page whose window is not built yet.
            if (widget())
                control(vorlage150::Nachheiz)->setText(ui::qtext(m_Felder.nachheizText));
        }
        Zeige(widget(), vorlage150::Nachheiz, zeigen);
    } catch (const std::exception&) {
        ZeigeFehler(3113, u"WWPage::CheckNachheizTemp");
    }
}

bool CWWPage::onInitDialog()
{
    if (!COBTDatenPage::onInitDialog())
        return false;
    try {
        for (const ui::ControlId<QLabel> id : kErklaerungen)
            ui::showAsHint(control(id));
        // The combos are filled before FillPageDaten, so the index exchange finds their items.
        const auto fuelle = [this](ui::ControlId<QComboBox> id, const auto& texte) {
            QComboBox* liste = control(id);
            liste->clear();
            for (const unsigned int t : texte)
                liste->addItem(ui::qtext(Text(t)));
        };
        fuelle(vorlage150::Bereitung, kBereitungTexte);
        fuelle(vorlage150::Puffer, kPufferTexte);
        fuelle(vorlage150::SpeicherTyp, kSpeicherTexte);
        setControlTexts(kControlTexte);

        FillPageDaten(0);
        // Shows or hides the entry temperature for the stored kind, with no message and without
        // overwriting the stored exchanger losses.
        if (m_Felder.speicherTyp >= 0)
            SpeicherTypGeaendert(false, false);
        CheckNachheizTemp();
        const bool aktiv = m_Felder.bereitung != 0;
        // In design mode the storage type combo keeps whatever enable state EnableWawaFelder gave
        // it.
        if (!IstDimensionierung())
            Enable(widget(), vorlage150::SpeicherTyp, aktiv);
        Enable(widget(), vorlage150::Verluste, aktiv);
        Enable(widget(), vorlage150::PufferVolumen, m_Felder.puffer == 1);
        const bool klasse2 = SpeicherKlasse(m_Felder.speicherTyp) == 2;
        Zeige(widget(), vorlage150::EintrittLabel, klasse2);
        Zeige(widget(), vorlage150::Eintritt, klasse2);

        // activated fires only on the user's choices, so filling the combos does not trigger these
        // handlers.
        connect(control(vorlage150::Bereitung), &QComboBox::activated, this,
                [this] { OnWawaBereitungChanged(); });
        connect(control(vorlage150::SpeicherTyp), &QComboBox::activated, this,
                [this] { OnSpeicherTypChanged(); });
        connect(control(vorlage150::Puffer), &QComboBox::activated, this, [this] { OnPufferChanged(); });
        // Any typed change marks the page. The set temperature and exchanger fields also react
        // when editing ends.
        for (const ui::ControlId<QLineEdit> id :
             {vorlage150::ProTag, vorlage150::SollTemp, vorlage150::Volumen, vorlage150::KaltWasser,
              vorlage150::Tauscher, vorlage150::Eintritt, vorlage150::PufferVolumen})
            connect(control(id), &QLineEdit::textEdited, this, [this] { Markiere(); });
        connect(control(vorlage150::SollTemp), &QLineEdit::editingFinished, this,
                [this] { OnSollTempVerlassen(); });
        connect(control(vorlage150::Tauscher), &QLineEdit::editingFinished, this,
                [this] { OnTauscherVerlassen(); });
        connect(control(vorlage150::Verluste), &QAbstractButton::clicked, this, [this] { OnVerluste(); });
        // Buttons 0 to 3 pass types 1 to 4, which OnSkizze maps back to their index.
        for (std::size_t i = 0; i < kSkizzen.size(); ++i)
            connect(control(kSkizzen[i].knopf), &QAbstractButton::clicked, this,
                    [this, typ = static_cast<int>(i) + 1] { OnSkizze(typ); });
        connect(control<QAbstractButton>(ui::kIdOk), &QAbstractButton::clicked, this, [this] { OnOK(); });
        // Cancel refreshes the reheat note before the sheet is closed.
        connect(control<QAbstractButton>(ui::kIdCancel), &QAbstractButton::clicked, this, [this] {
            CheckNachheizTemp();
            CloseSheet();
        });
        UpdateSaveButton();
        ShowOkCancel(ui::kIdHelp);
        ZeigeFelder();
    } catch (const std::exception&) {
        // When the page could not be set up, OK and Cancel are hidden.
        HideOkCancel(ui::kIdHelp);
    }
    return true;
}

bool CWWPage::onSetActive()
{
    if (!COBTDatenPage::onSetActive())
        return false;
    try {
        // A tab switch never refills over the user's edits: the fields are
        // shown again only when the page was filled from the stored values.
        FuelleWennUngeaendert(0);
        CheckNachheizTemp();
    } catch (const std::exception&) {
        // The activation goes on with the fields as they were.
    }
    return true;
}

void CWWPage::onCancel()
{
    CheckNachheizTemp();
    COBTDatenPage::onCancel();
}

void CWWPage::OnOK()
{
    SaveModifiedData();
}

void CWWPage::UpdateSaveButton()
{
    // Also called on a page whose window is not built yet: nothing to show.
    if (!widget())
        return;
    control(ui::kIdOk)->setEnabled(isModified());
}

// Outside design mode the new kind is checked against the heat source: kind 3 needs a bivalent
// source, and a heating load below 0.1 allows only kind 1 with a monovalent source. For example, a
// load of 0 with kind 2 is refused and the previous kind restored. With no heat source an error is
// shown and nothing is marked.
void CWWPage::OnWawaBereitungChanged()
{
    const int vorher = m_Felder.bereitung;
    LeseFelder();
    bool genommen = true;
    if (!IstDimensionierung() && sheet() && GetDatenSheet().HatDokument()) {
        COrbentaDoc& doc = GetDocument();
        CWQuelle2* quelle = doc.HatWQuelle() ? doc.GetWQuelle(true) : nullptr;
        if (!quelle) {
            ZeigeFehler(3162, u"CWWPage::OnWawaBereitungChanged");
            return;
        }
        const int s = m_Felder.bereitung;
        const bool bivalent = quelle->IstBiValent();
        const bool monovalent = quelle->IstMonoValent();
        const double last = AlsZahl(doc.GetHaus().get(idNormwaermeBedarf));
        if ((s == 3 && !bivalent) || (last < 0.1 && !(s == 1 && monovalent))) {
            MsgBoxTextID(5618, kTitel, platform::msg::IconInformation, window());
            m_Felder.bereitung = vorher;
            genommen = false;
        }
    }
    if (genommen) {
        // Switching hot water off zeroes the daily volume; the save then skips the 3816 check,
        // which applies only while hot water is on.
        if (m_Felder.bereitung == 0) {
            m_Felder.proTag = 0;
            ZeigeFelder();
        }
        EnableWawaFelder();
    }
    // Runs whether or not the choice was taken; ZeigeFelder then puts a refused choice back in the
    // combo.
    Enable(widget(), vorlage150::Verluste, m_Felder.bereitung != 0);
    CheckNachheizTemp();
    ZeigeFelder();
    Markiere();
}

// Class 2 shows the entry temperature; with mitMeldung the current entry temperature is reported.
// With verlusteSetzen the exchanger losses are replaced by the standard losses of the kind.
void CWWPage::SpeicherTypGeaendert(bool mitMeldung, bool verlusteSetzen)
{
    const bool klasse2 = SpeicherKlasse(m_Felder.speicherTyp) == 2;
    Zeige(widget(), vorlage150::EintrittLabel, klasse2);
    Zeige(widget(), vorlage150::Eintritt, klasse2);
    if (klasse2 && mitMeldung) {
        CKVXString text;
        text.Format(3229u, m_Felder.eintritt);
        MsgBoxCaptionID(text, kTitel, platform::msg::IconInformation, window());
    }
    if (verlusteSetzen && m_Felder.speicherTyp >= 0)
        m_Felder.tauscherVerluste =
            COstrevikDaten::getSpTverluste(static_cast<unsigned int>(m_Felder.speicherTyp));
    CheckNachheizTemp();
}

// An unchanged kind returns without marking the page.
void CWWPage::OnSpeicherTypChanged()
{
    const int vorher = m_Felder.speicherTyp;
    LeseFelder();
    if (m_Felder.speicherTyp == vorher)
        return;
    if (vorher < 0) {
        // A first choice: the kind's rules apply, its losses are the user's.
        SpeicherTypGeaendert(false, false);
    } else {
        SpeicherTypGeaendert(true, true);
    }
    Markiere();
    // Recomputed after SpeicherTypGeaendert, so it uses the losses the new kind may have set.
    m_Felder.nachheizTemp = GetNachheizTemp(m_Felder.tauscherVerluste);
    m_Felder.nachheizText = NachheizText(m_Felder.nachheizTemp);
    if (!IstDimensionierung())
        CheckNachheizTemp();
    ZeigeFelder();
}

// Arrangement 2 sets the minimum return temperature to 35, others to the house standard. Any
// arrangement but 1 takes the buffer's share out of the total storage loss: a total of 300 with a
// buffer loss of 80 becomes 220 and 0. With a total below the buffer loss, only the buffer loss is
// zeroed.
void CWWPage::OnPufferChanged()
{
    LeseFelder();
    try {
        // The minimum return temperature and the buffer's share of the
        // storage loss are the house's values: they are saved with the page.
        const auto w = [this](TOrbentaDatenID id) -> CKVXwert& { return m_SeitenWerte.Wert(m_strHaus, id); };
        const unsigned int mru = m_Felder.puffer == 2 ? 35u : CHaus2::GetStandardMRU();
        if (UIntWert(w(idMRU)) != mru)
            w(idMRU) = mru;
        if (m_Felder.puffer != 1) {
            const unsigned int gsv = UIntWert(w(idGSV));
            const unsigned int pve = UIntWert(w(idPVE));
            if (gsv >= pve && pve != 0)
                w(idGSV) = gsv - pve;
            if (pve != 0)
                w(idPVE) = 0u;
        }
    } catch (const std::exception&) {
        // The values stay as they were; the arrangement is still taken.
    }
    Enable(widget(), vorlage150::PufferVolumen, m_Felder.puffer == 1);
    Markiere();
}

// The page is marked only when the temperature really changed.
void CWWPage::OnSollTempVerlassen()
{
    const unsigned int vorher = m_Felder.sollTemp;
    LeseFelder();
    if (m_Felder.sollTemp != vorher)
        Markiere();
}

// The note is recomputed for the new losses. Marking is left to textEdited, which already fired
// while typing.
void CWWPage::OnTauscherVerlassen()
{
    LeseFelder();
    m_Felder.nachheizText = NachheizText(GetNachheizTemp(m_Felder.tauscherVerluste));
    ZeigeFelder();
}

// The dialog edits this page's copies. On OK the page is marked and saved at once; on cancel the
// copies are untouched, because the dialog writes them only on OK.
void CWWPage::OnVerluste()
{
    LeseFelder();
    CWW2Page dialog(m_SeitenWerte, m_strHaus, m_Felder.volumen, m_Felder.sollTemp, m_Felder.puffer,
                    m_Felder.pufferVolumen, widget());
    if (dialog.exec() != ui::kEndOk)
        return;
    Markiere();
    OnOK();
}

// A type outside 1 to 4 opens nothing.
void CWWPage::OnSkizze(int typ)
{
    if (typ < 1 || typ > static_cast<int>(kSkizzen.size()))
        return;
    const SSkizze& skizze = kSkizzen[static_cast<std::size_t>(typ - 1)];
    CKVXDlg dialog(skizze.vorlage, Text(skizze.titel), Text(3717), widget());
    dialog.exec();
}

// Returns 1 when nothing changed or the save succeeded, and 0 when a field or check refused or
// something failed; the page then stays modified. For example, a set temperature of 45 with cold
// water at 50 is refused with 3227.
int CWWPage::SaveModifiedData()
{
    if (!IstGeaendert())
        return 1;
    try {
        if (widget() && !LeseFelder())
            return 0;
        m_Felder.nachheizTemp = GetNachheizTemp(m_Felder.tauscherVerluste);
        m_Felder.nachheizText = NachheizText(m_Felder.nachheizTemp);
        const auto verweigere = [this](unsigned int textId) {
            MsgBoxTextID(textId, kTitel, platform::msg::IconInformation, window());
            return 0;
        };
        const bool aktiv = m_Felder.bereitung != 0;
        const bool klasse2 = SpeicherKlasse(m_Felder.speicherTyp) == 2;
        if (aktiv && m_Felder.proTag == 0)
            return verweigere(3816);
        if (aktiv && m_Felder.speicherTyp < 0)
            return verweigere(3226);
        if (aktiv) {
            if (m_Felder.sollTemp <= m_Felder.kaltWasser)
                return verweigere(3227);
            if (klasse2 && m_Felder.sollTemp <= m_Felder.eintritt)
                return verweigere(3227);
            if (klasse2 && m_Felder.eintritt < m_Felder.kaltWasser)
                return verweigere(3666);
        }
        if (m_Felder.puffer == 1 && m_Felder.pufferVolumen == 0)
            return verweigere(6368);
        // Permission is asked after every check, just before anything is written.
        if (!AenderungErlaubt(kaHaus, m_strHaus))
            return 0;
        // The members go into the page's copies, which are written in one
        // step; a failure leaves memory and disk as they were.
        SchreibeFelder();
        // The notice is decided before m_nSollTempAlt takes the new temperature; it appears only
        // outside the wizard and design mode, for a solar project whose set temperature changed.
        const bool mitSolar = static_cast<bool>(m_SeitenWerte.Wert(m_strHaus, idProjMitSolar));
        const bool solarHinweis =
            !m_bWizard && !IstDimensionierung() && mitSolar && m_Felder.sollTemp != m_nSollTempAlt;
        // If this store fails, 0 is returned before the modified mark is cleared, so the page can
        // be saved again.
        if (!SpeichereMitSolarWert(idSolSollTemp, m_Felder.sollTemp))
            return 0;
        if (!m_bWizard)
            MeldeDatenGeaendert();
        // Said once the set temperature is saved, not before a save that
        // might still fail.
        if (solarHinweis)
            MsgBoxTextID(5823, kTitel, platform::msg::IconInformation, window());
        m_nSollTempAlt = m_Felder.sollTemp;
        setModified(false);
        UpdateSaveButton();
        // Outside the wizard the sheet's pages are refreshed with hint 1, which this page's
        // UpdatePageDaten answers by refilling only an unmodified page.
        if (!m_bWizard && sheet()) {
            COBTDatenSheet& datenSheet = GetDatenSheet();
            datenSheet.UpdatePageDaten(1, nullptr);
            if (datenSheet.HatDokument())
                KomponenteGeaendert(5, m_strHaus);
        }
        ZeigeFelder();
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}

void CWWPage::GetPageName(CKVXString& name)
{
    name = Text(kTitel);
}

CKVXString CWWPage::GetKomponentenName()
{
    return Text(kTitel);
}

// Only hint 1 is handled. The fields are refilled only when the page has no edits, and the reheat
// note is checked only then; errors are swallowed.
void CWWPage::UpdatePageDaten(int hint)
{
    if (hint != 1)
        return;
    try {
        if (FuelleWennUngeaendert(0))
            CheckNachheizTemp();
    } catch (const std::exception&) {
    }
}
