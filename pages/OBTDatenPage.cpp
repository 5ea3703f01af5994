// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/OBTDatenPage.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "document/OrbentaDoc.h"
#include "pages/OBTDatenSheet.h"
#include "pages/QtText.h"
#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"
#include "shared/store/IGlobal.h"
#include "ui/dialog.h"

#include <QWidget>

#include <exception>

namespace {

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
    try {
        COBTDatenSheet& sheet = GetDatenSheet();
        CKVXString titel;
        if (sheet.HatDokument())
            titel = CKVXString(sheet.GetDokument().GetProjektName().m_str + u" - ");
        titel = CKVXString(titel.m_str + GetKomponentenName().m_str);
        sheet.setCaption(qtext(titel));
    } catch (const std::exception&) {
        // A caption that cannot be built leaves the old one.
    }
    return true;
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
        MsgBoxTextID(4328, 4221, platform::msg::IconInformation);
    return false;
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
    setCaption(qtext(titel));
}

void COBTDatenPage::ZeigeHilfe()
{
    if (IDatenSeitenUmgebung* umgebung = GetDatenSeitenUmgebung())
        umgebung->ZeigeHilfe({});
}

void COBTDatenPage::HideOkCancel(int controlId)
{
    for (const int id : {ui::kIdCancel, ui::kIdOk, controlId})
        if (id != 0)
            if (QWidget* c = control(id))
                c->hide();
}

void COBTDatenPage::ShowOkCancel(int controlId)
{
    for (const int id : {ui::kIdCancel, ui::kIdOk, controlId})
        if (id != 0)
            if (QWidget* c = control(id))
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
