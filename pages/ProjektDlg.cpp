// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/ProjektDlg.h"

#include "core/Fehler.h"
#include "platform/os/user_exception.h"
#include "shared/store/DatenProvider.h"
#include "ui/name_lists.h"
#include "ui/qt_text.h"
#include "ui/wait_cursor.h"
#include "ui_ids/vorlage_151.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>

#include <exception>

CProjektDlg::CProjektDlg(QWidget* pParent) : ui::Dialog(kVorlage, pParent)
{
    setHelpTopic(kHilfe);
}

CProjektDlg::~CProjektDlg()
{
    // The window goes while the handlers' members still live.
    destroyWidget();
}

std::unique_ptr<CProjekt2> CProjektDlg::NeuesProjekt()
{
    return std::make_unique<CProjekt2>();
}

void CProjektDlg::doDataExchange(ui::DataExchange& dx)
{
    dx.text(vorlage151::Projekte, m_strProjekt);
    dx.text(vorlage151::Notiz, m_strNotiz);
    dx.text(vorlage151::WPumpe, m_strWPumpe);
}

bool CProjektDlg::onInitDialog()
{
    const ui::WaitCursor warten;
    connectOnce([this] {
        connect(control(vorlage151::Projekte), &QComboBox::activated, this, [this] { OnSelchangeProjekt(); });
    });
    try {
        FuelleProjektListe();
        if (QComboBox* projekte = control(vorlage151::Projekte); projekte->count() > 0) {
            m_strProjekt = ui::ktext(ui::nameAt(*projekte, 0));
            if (!LadeProjekt())
                ThrowFehler(3306, m_strProjekt.m_str.c_str());
            UebernehmeProjektDaten();
        }
        CKVXString titel;
        titel.LoadStringW(4744);
        widget()->setWindowTitle(ui::qtext(titel));
        setControlTexts({{vorlage151::ProjektLabel, 4745},
                         {vorlage151::WPumpeLabel, 4746},
                         {vorlage151::NotizLabel, 4747}});
        setStandardButtonTexts();
    } catch (const platform::UserException&) {
        // Shown already; the dialog opens with its template's texts.
    }
    updateData(false);
    UpdateOkButton();
    return true;
}

void CProjektDlg::FuelleProjektListe()
{
    QComboBox* projekte = control(vorlage151::Projekte);
    projekte->clear();
    CKVXStringArray namen;
    // The library's projects first, then the user's; the list sorts them.
    CKVXdatenProvider::get().getListe(namen, lidProjekte, 1, nullptr, 1);
    // Sorted as every sorted list of the windows is.
    QStringList texte;
    for (const auto& name : namen.items())
        texte.push_back(ui::qtext(name));
    ui::sortByShownName(texte);
    ui::addNames(*projekte, texte);
    projekte->setCurrentIndex(-1);
}

bool CProjektDlg::LadeProjekt()
{
    m_pProjekt = NeuesProjekt();
    CKVXdatenProvider::get().fill(*m_pProjekt, m_strProjekt);
    return m_pProjekt->IstInitialisiert();
}

void CProjektDlg::UebernehmeProjektDaten()
{
    m_strNotiz = m_pProjekt->get(idNotiz).GetStringVal();
    m_strWPumpe = m_pProjekt->get(idWPumpe).GetStringVal();
}

void CProjektDlg::VergissProjekt()
{
    m_strProjekt = CKVXString();
    m_strNotiz = CKVXString();
    m_strWPumpe = CKVXString();
    if (widget())
        control(vorlage151::Projekte)->setCurrentIndex(-1);
}

void CProjektDlg::OnSelchangeProjekt()
{
    try {
        updateData(true);
        if (!LadeProjekt()) {
            VergissProjekt();
            // The name is gone already: the message has no context line.
            ThrowFehler(3307, m_strProjekt.m_str.c_str());
        }
        UebernehmeProjektDaten();
    } catch (const std::exception&) {
        // A record that could not be filled (its message is shown) is no
        // more a choice than one that holds no values: nothing stays
        // selected, so OK cannot open it.
        VergissProjekt();
    }
    updateData(false);
    UpdateOkButton();
}

void CProjektDlg::UpdateOkButton()
{
    if (widget())
        control<QAbstractButton>(ui::kIdOk)->setEnabled(!m_strProjekt.m_str.empty());
}
