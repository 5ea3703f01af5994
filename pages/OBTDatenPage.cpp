// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/OBTDatenPage.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "core/GlobaleTexte.h"
#include "document/OrbentaDoc.h"
#include "model/KomponentenHilfen.h"
#include "pages/OBTDatenSheet.h"
#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/store/Transaktion.h"
#include "shared/values/GlobMeldung.h"
#include "ui/dialog.h"
#include "ui/name_lists.h"
#include "ui/qt_text.h"
#include "ui/ui_hooks.h"

#include <QWidget>

#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace {

// A value of a solar plant as the data provider caches it, which the solar
// plug-in's plant shares: kept before the plug-in is asked to change it, and
// put back when the save fails.
class CSolarWertSicherung : public IDatenConsumer
{
public:
    CSolarWertSicherung(const CKVXString& anlage, TOrbentaDatenID id) : m_id(id)
    {
        try {
            CKVXdatenProvider::get().fill(*this, anlage);
            m_alt.emplace(m_WerteListe.get(m_id));
        } catch (const std::exception&) {
            // A plant no record holds: the plug-in keeps nothing to put back.
        }
    }
    void getDatenIDs(std::vector<std::uint16_t>& ids) override { ids = {static_cast<std::uint16_t>(m_id)}; }
    void init(const CKVXwerteListe& liste) override { m_WerteListe = liste; }
    void ZurueckSetzen()
    {
        if (m_alt)
            m_WerteListe.get(m_id) = *m_alt;
    }

private:
    TOrbentaDatenID m_id;
    std::optional<CKVXwert> m_alt;
};

platform::Hook<IDatenSeitenUmgebung> g_umgebung("data pages' surroundings");

// The title of the dimensioning wizard.
constexpr unsigned int kTextWizardTitel = 3193;

void throwWennHauptfensterSchliesst()
{
    if (const IDatenSeitenUmgebung* umgebung = GetDatenSeitenUmgebung();
        umgebung && umgebung->IstHauptfensterSchliessend())
        platform::throwUserException();
}

} // namespace

bool IstGueltigerPageTyp(int typ)
{
    switch (typ) {
    case kPageHaus:
    case kPageWW:
    case kPageTarif:
    case kPageWP2:
    case kPageWQ1:
    case kPageWQ2:
    case kPageProjekt:
    case kPageSolar:
    case kPageWP1:
    case kPageDim:
    case kPagePv:
        return true;
    default:
        return false;
    }
}

CSetzeDatenSeitenUmgebung::CSetzeDatenSeitenUmgebung(IDatenSeitenUmgebung* umgebung)
    : ScopedHook(g_umgebung, umgebung)
{}

IDatenSeitenUmgebung* GetDatenSeitenUmgebung()
{
    return g_umgebung.get();
}

COBTDatenPage::COBTDatenPage() : PropertyPage(0) {}

COBTDatenPage::COBTDatenPage(std::uint32_t templateId, int wizard, unsigned int titelTextId)
    : PropertyPage(templateId), m_bWizard(wizard), m_nTitelTextID(titelTextId)
{}

COBTDatenPage::~COBTDatenPage() = default;

bool COBTDatenPage::onInitDialog()
{
    throwWennHauptfensterSchliesst();
    return PropertyPage::onInitDialog();
}

bool COBTDatenPage::onSetActive()
{
    throwWennHauptfensterSchliesst();
    if (!PropertyPage::onSetActive())
        return false;
    if (m_bWizard)
        return true;
    ZeigeTitel();
    return true;
}

void COBTDatenPage::ZeigeTitel()
{
    try {
        COBTDatenSheet& sheet = GetDatenSheet();
        CKVXString titel;
        if (sheet.HatDokument())
            titel = CKVXString(sheet.GetDokument().GetProjektName().m_str + u" - ");
        titel = CKVXString(titel.m_str + GetKomponentenName().m_str);
        sheet.setCaption(ui::shownName(ui::qtext(titel)));
    } catch (const std::exception&) {
        // A caption that cannot be built leaves the old one.
    }
}

bool COBTDatenPage::onApply()
{
    OnOK();
    return true;
}

int COBTDatenPage::onWizardBack()
{
    OnOK();
    return IstGeaendert() ? ui::kWizardStay : PropertyPage::onWizardBack();
}

int COBTDatenPage::onWizardNext()
{
    OnOK();
    return IstGeaendert() ? ui::kWizardStay : PropertyPage::onWizardNext();
}

bool COBTDatenPage::onWizardFinish()
{
    if (!PropertyPage::onWizardFinish())
        return false;
    OnOK();
    if (IstGeaendert())
        return false;
    if (CWizardWerte* wizard = m_SeitenWerte.GetWizardWerte())
        return wizard->Abschliessen();
    return true;
}

void COBTDatenPage::onCancel()
{
    if (m_bWizard) {
        if (CWizardWerte* wizard = m_SeitenWerte.GetWizardWerte())
            wizard->Verwerfen();
        try {
            m_SeitenWerte.Verwerfen();
        } catch (const std::exception&) {
            // A record gone meanwhile: the page is closed without its copies.
            m_SeitenWerte.Leeren();
        }
    }
    PropertyPage::onCancel();
}

int COBTDatenPage::SpeichereSeitenWerte()
{
    // A wizard page outside a data sheet has no collection to hand its
    // changes to, and writing them would break the wizard's promise.
    if (m_bWizard && !m_SeitenWerte.GetWizardWerte())
        ThrowFehler(0, nullptr);
    if (!m_SeitenWerte.Uebernehmen())
        return 0;
    setModified(false);
    UpdateSaveButton();
    return 1;
}

bool COBTDatenPage::GetSolarAnlage(CKVXString& anlage)
{
    if (!SolarGeladen() || !sheet() || !GetDatenSheet().HatDokument())
        return false;
    GetDocument().GetProjektString(idSolar, anlage);
    if (anlage.m_str.empty())
        ThrowFehler(0, u"COBTDatenPage::GetSolarAnlage");
    return true;
}

int COBTDatenPage::SpeichereMitSolarWert(TOrbentaDatenID id, unsigned int wert)
{
    CKVXString anlage;
    if (!GetSolarAnlage(anlage))
        return SpeichereSeitenWerte();
    if (m_bWizard) {
        // In the wizard the plant's value goes with the wizard's values,
        // written when it finishes and dropped when it is cancelled: the
        // plug-in would put it into the store at once, where the wizard's
        // cancel could not take it back.
        m_SeitenWerte.Lade(anlage, {id});
        m_SeitenWerte.Wert(anlage, id) = wert;
        return SpeichereSeitenWerte();
    }
    CSolarWertSicherung sicherung(anlage, id);
    // The plant's value goes into the store's memory first and reaches the
    // file with the page's values in the same write; a failure of either
    // puts the store and the plant's value back.
    const std::vector<SWertAenderung> aenderungen = m_SeitenWerte.GetAenderungen();
    const bool seiteGeaendert = !aenderungen.empty();
    // The store writes the file once, when this change ends: the cached
    // values that the page's save takes over before are put back when that
    // write fails.
    std::vector<std::pair<CKVXwert*, CKVXwert>> gecacht;
    try {
        for (const SWertAenderung& a : aenderungen) {
            CKVXwert& wertImCache = CKVXdatenProvider::get().getWerte(a.section).get(a.id);
            gecacht.emplace_back(&wertImCache, wertImCache);
        }
    } catch (const std::exception&) {
        // A record without cached values: the page's save refuses it.
    }
    // The page's save takes its edits as stored before the file is written:
    // when that write fails, they are the page's unsaved edits again.
    const CSeitenWerte::Stand vorSpeichern = m_SeitenWerte.GetStand();
    try {
        CTransaktion aenderung;
        GetDocument().SetSolarWert(anlage, id, wert, false);
        // Not saved, the change is taken back as the scope ends.
        if (SpeichereSeitenWerte() != 0) {
            // Without a changed page value the save wrote no file: the
            // plant's value is written on its own.
            if (!seiteGeaendert)
                CKVXdatenProvider::get().persist();
            try {
                aenderung.Commit();
                return 1;
            } catch (const std::exception&) {
                // The write failed (the store said why) and put the store back.
                for (auto& [wertImCache, alt] : gecacht)
                    *wertImCache = alt;
            }
        }
    } catch (const std::exception&) {
        // The change has ended, taken back.
    }
    sicherung.ZurueckSetzen();
    m_SeitenWerte.SetzeZurueck(vorSpeichern);
    setModified(true);
    UpdateSaveButton();
    return 0;
}

bool COBTDatenPage::FuelleWennUngeaendert(int neu)
{
    if (IstGeaendert())
        return false;
    m_SeitenWerte.Verwerfen();
    FillPageDaten(neu);
    return true;
}

int COBTDatenPage::CancelModifiedData(bool fragen)
{
    try {
        if (!IstGeaendert() || (m_bWizard && !fragen))
            return 1;
        switch (MsgBoxTextID(m_nFrageTextID, m_nFrageTitelID,
                             platform::msg::ButtonsYesNoCancel | platform::msg::IconQuestion)) {
        case platform::msg::AnswerCancel:
            return 0;
        case platform::msg::AnswerYes:
            return SaveModifiedData();
        case platform::msg::AnswerNo:
            m_SeitenWerte.Verwerfen();
            FillPageDaten(1);
            setModified(false);
            UpdateSaveButton();
            return 1;
        default:
            ThrowFehler(3162, u"COBTDatenPage::CancelModifiedData");
        }
    } catch (const std::exception&) {
        return 0;
    }
}

int COBTDatenPage::ChangeWPumpe(const CKVXString&, int)
{
    return 0;
}

IDatenConsumer* COBTDatenPage::GetDatenConsumer()
{
    return nullptr;
}

int COBTDatenPage::IstErsteWQuelle()
{
    ThrowFehler(0, nullptr);
}

void COBTDatenPage::GetPageName(CKVXString& name)
{
    name = CKVXString(u"?");
}

CKVXString COBTDatenPage::GetKomponentenName()
{
    return CKVXString(u"?");
}

void COBTDatenPage::SetKomponente(const CKVXString&) {}

void COBTDatenPage::RecalcTarifVerteilung(float) {}

void COBTDatenPage::OnSheetHinweis(int) {}

int COBTDatenPage::UpdatePageDaten2(int)
{
    return 0;
}

void COBTDatenPage::UpdatePageDaten(int) {}

bool COBTDatenPage::PruefeBiboName(const CKVXString& name, bool still)
{
    if (!IGlobal::IstBiboName(name))
        return true;
    if (const IAnwendung* anwendung = GetAnwendung(); anwendung && anwendung->IstBiboModus())
        return true;
    if (!still)
        MsgBoxTextID(4328, kProgrammName, platform::msg::IconInformation, window());
    return false;
}

bool COBTDatenPage::AenderungErlaubt(unsigned int art, const CKVXString& name)
{
    if (!IGlobal::IstBiboName(name))
        return true;
    if (const IAnwendung* anwendung = GetAnwendung(); anwendung && anwendung->IstBiboModus())
        return true;
    // A library component of a library project: the project cannot be
    // changed (4295), asked of the page's own project rather than the active one.
    if (sheet() && GetDatenSheet().HatDokument() && !GetDocument().IstProjektAenderbar(true))
        return false;
    return ChangeBiboKomponente(art, name);
}

int COBTDatenPage::KannBerechnen()
{
    return 0;
}

CKVXVariant COBTDatenPage::GetSeitenEingabe(unsigned int id)
{
    static_cast<void>(id);
    ThrowFehler(3162, u"COBTDatenPage::GetSeitenEingabe");
}

void COBTDatenPage::SetPageTitel(const CKVXString& name)
{
    CKVXString titel;
    if (m_bWizard) {
        CKVXString seite;
        GetPageName(seite);
        titel = CKVXString(name.m_str + u" - " + CKVXString(kTextWizardTitel, nullptr).m_str + u" - " +
                           seite.m_str);
    } else {
        titel.LoadStringW(m_nTitelTextID);
    }
    // The sheet's tab follows at once when the sheet has its window.
    setCaption(ui::qtext(titel));
}

void COBTDatenPage::ZeigeHilfe()
{
    // Unlike the window layer's pages, an empty topic is asked for too: the
    // program answers it with the help's start page.
    ui::showHelp(helpTopic());
}

void COBTDatenPage::HideOkCancel(int controlId)
{
    for (const int id : {ui::kIdCancel, ui::kIdOk, controlId})
        if (id != 0)
            // The base runs on every page's template: not each has the buttons.
            if (QWidget* c = optionalControl(id))
                c->hide();
}

void COBTDatenPage::ShowOkCancel(int controlId)
{
    for (const int id : {ui::kIdCancel, ui::kIdOk, controlId})
        if (id != 0)
            // The base runs on every page's template: not each has the buttons.
            if (QWidget* c = optionalControl(id))
                c->setVisible(!m_bWizard);
}

bool COBTDatenPage::OnHelpInfo()
{
    ZeigeHilfe();
    return true;
}

COBTDatenSheet& COBTDatenPage::GetDatenSheet() const
{
    auto* sheet = dynamic_cast<COBTDatenSheet*>(this->sheet());
    if (!sheet)
        ThrowFehler(0, nullptr);
    return *sheet;
}

COrbentaDoc& COBTDatenPage::GetDocument() const
{
    return GetDatenSheet().GetDokument();
}

void COBTDatenPage::CloseSheet()
{
    try {
        GetDatenSheet().ClosePages();
    } catch (const std::exception&) {
        ZeigeFehler(3250, nullptr);
    }
}

void COBTDatenPage::KomponenteGeaendert(unsigned int art, const CKVXString& name)
{
    GetDatenSheet().KomponenteGeaendert(art, name);
}
