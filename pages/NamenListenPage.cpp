// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/NamenListenPage.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "document/OrbentaDoc.h"
#include "engine/WPKandidaten.h"
#include "pages/NamenListe.h"
#include "platform/os/user_exception.h"
#include "ui/qt_text.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QStringList>

#include <algorithm>
#include <exception>
#include <string_view>
#include <vector>

CNamenListenPage::CNamenListenPage(std::uint32_t templateId, int wizard, unsigned int titelTextId,
                                   int auswahlId)
    : COBTDatenPage(templateId, wizard, titelTextId), m_nTitel(titelTextId), m_nAuswahlId(auswahlId)
{}

CNamenListenPage::~CNamenListenPage() = default;

void CNamenListenPage::LadeUndZeige(const CKVXString& text, const std::function<void()>& lade)
{
    try {
        SetPageTitel(text);
        lade();
        setModified(false);
        FillPageDaten(0);
    } catch (const std::exception&) {
        ThrowFehler2(3092, m_nTitel);
    }
}

bool CNamenListenPage::FolgeOffenemProjekt(const CKVXString& gezeigt,
                                           const std::function<const CKVXString*(COrbentaDoc&)>& komponente)
{
    if (m_bAuswahl || IstGeaendert())
        return false;
    IAnwendung* anwendung = GetAnwendung();
    if (!anwendung)
        return false;
    COrbentaDoc* doc = nullptr;
    try {
        doc = dynamic_cast<COrbentaDoc*>(&anwendung->GetAktuellesDokument(true));
    } catch (const platform::UserException&) {
        // No project is open.
    }
    const CKVXString* name = doc ? komponente(*doc) : nullptr;
    if (!name || name->m_str == gezeigt.m_str)
        return false;
    ZeigeKomponente(*name, doc->GetProjektName());
    return true;
}

QComboBox* CNamenListenPage::Auswahl() const
{
    return control<QComboBox>(m_nAuswahlId);
}

void CNamenListenPage::FuelleNamenListe(const CKVXStringArray& namen, EOrdnung ordnung)
{
    auto* auswahl = Auswahl();
    if (!auswahl)
        return;
    const QSignalBlocker still(auswahl);
    auswahl->clear();
    std::vector<CKVXString> eintraege;
    for (int i = 0; i < namen.GetSize(); ++i) {
        const CKVXString& name = namen.GetAt(i);
        if (ordnung != EOrdnung::SortiertEinmal ||
            std::find(eintraege.begin(), eintraege.end(), name) == eintraege.end())
            eintraege.push_back(name);
    }
    // A sorted list as the template's sorted combo box shows it, in the order
    // of the heat-pump lists.
    if (ordnung != EOrdnung::Geliefert)
        std::stable_sort(eintraege.begin(), eintraege.end(), [](const CKVXString& a, const CKVXString& b) {
            return VergleicheWPNamen(a, b) < 0;
        });
    QStringList texte;
    for (const CKVXString& name : eintraege)
        texte.push_back(ui::qtext(name));
    auswahl->addItems(texte);
}

void CNamenListenPage::WaehleInAuswahl(const CKVXString& name)
{
    if (auto* auswahl = Auswahl()) {
        const QSignalBlocker still(auswahl);
        auswahl->setCurrentIndex(auswahl->findText(ui::qtext(name), Qt::MatchExactly));
    }
}

CKVXString CNamenListenPage::AuswahlText() const
{
    auto* auswahl = Auswahl();
    return auswahl ? CKVXString(std::u16string_view(auswahl->currentText().toStdU16String())) : CKVXString();
}

bool CNamenListenPage::WaehleOderFuegeAn(const CKVXString& name, bool sortiert)
{
    auto* auswahl = Auswahl();
    if (!auswahl)
        return false;
    const QString text = ui::qtext(name);
    int index = auswahl->findText(text, Qt::MatchExactly);
    if (index < 0 && sortiert) {
        FuegeNamenEin(*auswahl, name, true);
        index = auswahl->findText(text, Qt::MatchExactly);
    } else if (index < 0) {
        auswahl->addItem(text);
        index = auswahl->findText(text, Qt::MatchExactly);
        if (index < 0) {
            CKVXString kontext;
            kontext.Format(3404u, name);
            ThrowFehler(3403, kontext.m_str.c_str());
        }
    }
    const QSignalBlocker still(auswahl);
    auswahl->setCurrentIndex(index);
    return true;
}

bool CNamenListenPage::NimmNamenAuf(const CKVXString& name, bool sortiert, const char16_t* kontext)
{
    if (name.m_str.empty())
        ThrowFehler(3105, kontext);
    auto* auswahl = Auswahl();
    return auswahl && FuegeNamenEin(*auswahl, name, sortiert);
}

bool CNamenListenPage::NimmNamenHeraus(const CKVXString& name, const char16_t* kontext)
{
    if (name.m_str.empty())
        ThrowFehler(3105, kontext);
    auto* auswahl = Auswahl();
    return auswahl && EntferneNamen(*auswahl, name);
}

void CNamenListenPage::VerbindeAuswahl()
{
    if (auto* auswahl = Auswahl())
        connect(auswahl, &QComboBox::activated, this, [this] { OnAuswahlGeaendert(); });
}
