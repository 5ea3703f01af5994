// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/HeizSystemPage.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "core/Optionen.h"
#include "document/OrbentaDoc.h"
#include "pages/OBTDatenPage.h"
#include "platform/os/user_exception.h"
#include "ui/control_group.h"
#include "ui/data_exchange.h"
#include "ui/hint_look.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_228.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>

#include <exception>

namespace {

constexpr unsigned int kOptionNameZET = 1300;
constexpr unsigned int kTextTitel = 5248;
// The views hear of the changed choice with this kind.
constexpr unsigned int kArtHeizsysteme = 62;
} // namespace

// m_Gespeichert starts equal to the read choice, so a page opened and closed without a change
// never writes; m_Werte is loaded only for a changeable project, the only case in which
// Uebernehmen writes it.
CHeizSystemPage::CHeizSystemPage(COrbentaDoc& doc) : ui::PropertyPage(kVorlage, kTextTitel), m_doc(doc)
{
    setHelpTopic(kHilfe);
    m_doc.GetHeizsystemJN(m_Auswahl);
    m_Gespeichert = m_Auswahl;
    m_bAenderbar = m_doc.IstProjektAenderbar(false);
    if (m_bAenderbar)
        m_Werte.Lade(m_doc.GetProjekt().GetName(), {idHeizsystemJN});
}

CHeizSystemPage::~CHeizSystemPage() = default;

void CHeizSystemPage::doDataExchange(ui::DataExchange& dx)
{
    // Check box i stands for character i of value 487, in the order of kCheckBoxen.
    for (std::size_t i = 0; i < m_Auswahl.size(); ++i)
        dx.check(kCheckBoxen[i], m_Auswahl[i]);
}

bool CHeizSystemPage::onInitDialog()
{
    try {
        QLabel* info = control(vorlage228::Info);
        ui::showAsHint(info);
        info->setText(ui::tableText(4662));
        CKVXString name;
        RequireAnwendung(u"CHeizSystemPage::OnInitDialog")
            .GetOptionsManager()
            .GetStringWert(kOptionNameZET, name);
        control(vorlage228::ZweitesSystem)->setText(ui::qtext(name));
        const std::pair<int, unsigned int> texte[] = {{vorlage228::Waermepumpe, 4656},
                                                      {vorlage228::Oel, 4657},
                                                      {vorlage228::Gas, 4658},
                                                      {vorlage228::HinweisName, 4659},
                                                      {ui::kIdHelp, 5178}};
        for (const auto& [id, textId] : texte)
            control(id)->setProperty("text", ui::tableText(textId));
        control(vorlage228::Rahmen)
            ->setTitle(QStringLiteral(" ") + ui::tableText(4655) + QStringLiteral(" "));
    } catch (const platform::UserException&) {
        // Shown already; the page keeps its template's texts.
    }
    // The clicks are connected outside the try, so a failure while setting the texts still leaves
    // the check boxes handled.
    for (const ui::ControlId<QCheckBox> id : kCheckBoxen)
        connect(control(id), &QAbstractButton::clicked, this, [this] { OnHeizsystemKlick(); });
    updateData(false);
    return true;
}

void CHeizSystemPage::OnHeizsystemKlick()
{
    // On a changeable project a click only changes the box; Uebernehmen reads it later.
    if (m_bAenderbar)
        return;
    // A library project's choice: the document says why (text 4295), and the
    // tick goes back to the project's.
    m_doc.IstProjektAenderbar(true);
    updateData(false);
}

bool CHeizSystemPage::onKillActive()
{
    Uebernehmen();
    return ui::PropertyPage::onKillActive();
}

void CHeizSystemPage::Schliessen()
{
    Uebernehmen();
    m_doc.KomponenteGeaendert(kArtHeizsysteme, CKVXString());
}

bool CHeizSystemPage::Uebernehmen()
{
    // A page never shown has no widgets to read, so the choice read by the constructor stays.
    if (widget())
        updateData(true);
    // An unchanged choice or a library project writes nothing and leaves nothing unsaved.
    if (!m_bAenderbar || m_Auswahl == m_Gespeichert) {
        m_bUngespeichert = false;
        return true;
    }
    CKVXString jn;
    // Each flag of 1 gives '1', any other value '0': flags 1,0,1,0,0,0 give "101000".
    for (const int flag : m_Auswahl)
        jn.m_str += flag == 1 ? u'1' : u'0';
    m_Werte.Wert(m_doc.GetProjekt().GetName(), idHeizsystemJN) = CKVXVariant(jn);
    // After a failed write m_Gespeichert keeps the old choice, so the next call writes again and
    // the sheet sees the choice as unsaved.
    if (!m_Werte.Uebernehmen()) {
        m_bUngespeichert = true;
        return false;
    }
    m_Gespeichert = m_Auswahl;
    m_bUngespeichert = false;
    return true;
}

void CHeizSystemPage::Verwerfe()
{
    // The boxes go back to the last read or written choice; a page without widgets only resets its
    // flags.
    m_Auswahl = m_Gespeichert;
    m_bUngespeichert = false;
    if (widget())
        updateData(false);
}
