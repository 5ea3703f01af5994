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

#include <QAbstractButton>
#include <QLabel>
#include <QPalette>

#include <exception>

namespace {

constexpr int kIdcRahmen = vorlage228::id1848;
constexpr int kIdcZweitesSystem = vorlage228::id1649;
constexpr int kIdcHinweisName = vorlage228::id1849;
constexpr int kIdcInfo = vorlage228::id1656;
constexpr int kIdHilfe = ui::kIdHelp;
constexpr unsigned int kOptionNameZET = 1300;
constexpr unsigned int kTextTitel = 5248;
// The views hear of the changed choice with this kind.
constexpr unsigned int kArtHeizsysteme = 62;
} // namespace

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
    for (std::size_t i = 0; i < m_Auswahl.size(); ++i)
        dx.check(kCheckBoxen[i], m_Auswahl[i]);
}

bool CHeizSystemPage::onInitDialog()
{
    try {
        if (auto* info = control<QLabel>(kIdcInfo)) {
            ui::showAsHint(info);
            info->setText(ui::tableText(4662));
        }
        CKVXString name;
        RequireAnwendung(u"CHeizSystemPage::OnInitDialog")
            .GetOptionsManager()
            .GetStringWert(kOptionNameZET, name);
        if (auto* zweites = control<QAbstractButton>(kIdcZweitesSystem))
            zweites->setText(ui::qtext(name));
        const std::pair<int, unsigned int> texte[] = {{vorlage228::id1644, 4656},
                                                      {vorlage228::id1645, 4657},
                                                      {vorlage228::id1647, 4658},
                                                      {kIdcHinweisName, 4659},
                                                      {kIdHilfe, 5178}};
        for (const auto& [id, textId] : texte)
            if (QWidget* c = control(id))
                c->setProperty("text", ui::tableText(textId));
        if (QWidget* rahmen = control(kIdcRahmen))
            rahmen->setProperty("title", QStringLiteral(" ") + ui::tableText(4655) + QStringLiteral(" "));
    } catch (const platform::UserException&) {
        // Shown already; the page keeps its template's texts.
    }
    for (const int id : kCheckBoxen)
        if (auto* box = control<QAbstractButton>(id))
            connect(box, &QAbstractButton::clicked, this, [this] { OnHeizsystemKlick(); });
    updateData(false);
    return true;
}

void CHeizSystemPage::OnHeizsystemKlick()
{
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
    if (widget())
        updateData(true);
    if (!m_bAenderbar || m_Auswahl == m_Gespeichert)
        return true;
    CKVXString jn;
    for (const int flag : m_Auswahl)
        jn.m_str += flag == 1 ? u'1' : u'0';
    m_Werte.Wert(m_doc.GetProjekt().GetName(), idHeizsystemJN) = CKVXVariant(jn);
    if (!m_Werte.Uebernehmen())
        return false;
    m_Gespeichert = m_Auswahl;
    return true;
}
