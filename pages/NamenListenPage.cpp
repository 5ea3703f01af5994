// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/NamenListenPage.h"

#include "core/Anwendung.h"
#include "core/Fehler.h"
#include "document/OrbentaDoc.h"
#include "pages/NamenListe.h"
#include "platform/os/user_exception.h"
#include "ui/name_lists.h"
#include "ui/qt_text.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QStringList>

#include <exception>
#include <string_view>
#include <vector>

// m_nTitel keeps the title text for error 3092 in LadeUndZeige; auswahlId is the control that
// Auswahl looks up.
CNamenListenPage::CNamenListenPage(std::uint32_t templateId, int wizard, unsigned int titelTextId,
                                   int auswahlId)
    : COBTDatenPage(templateId, wizard, titelTextId), m_nTitel(titelTextId), m_nAuswahlId(auswahlId)
{}

CNamenListenPage::~CNamenListenPage() = default;

void CNamenListenPage::LadeUndZeige(const CKVXString& text, const std::function<void()>& lade)
{
    // Any std::exception from the title, the load or the fill is replaced by error 3092 under the
    // page's title, so the first exception's own text is not passed on.
    try {
        SetPageTitel(text);
        lade();
        // Cleared after lade has set the copies anew and before the fill, so the freshly loaded
        // component counts as unchanged.
        setModified(false);
        FillPageDaten(0);
    } catch (const std::exception&) {
        ThrowFehler2(3092, m_nTitel);
    }
}

bool CNamenListenPage::FolgeOffenemProjekt(const CKVXString& gezeigt,
                                           const std::function<const CKVXString*(COrbentaDoc&)>& komponente)
{
    // Pages with their own chooser, and pages holding unsaved edits, never switch.
    if (m_bAuswahl || IstGeaendert())
        return false;
    IAnwendung* anwendung = GetAnwendung();
    if (!anwendung)
        return false;
    COrbentaDoc* doc = nullptr;
    try {
        // No open project throws the user exception and leaves doc null; a current document that
        // is no COrbentaDoc also gives null. Either way the page stays as it is.
        doc = dynamic_cast<COrbentaDoc*>(&anwendung->GetAktuellesDokument(true));
    } catch (const platform::UserException&) {
        // No project is open.
    }
    const CKVXString* name = doc ? komponente(*doc) : nullptr;
    // Compares the raw strings: the name already shown returns false without loading it again.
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
    QStringList eintraege;
    // Only SortiertEinmal drops repeats, keeping the first: "A", "B", "A" gives "A", "B". The
    // contains test walks the whole list for each name.
    for (int i = 0; i < namen.GetSize(); ++i) {
        const QString name = ui::qtext(namen.GetAt(i));
        if (ordnung != EOrdnung::SortiertEinmal || !eintraege.contains(name))
            eintraege.push_back(name);
    }
    // A sorted list as the template's sorted combo box shows it, in the
    // Polish alphabet with numbers by their value ("SW 5" before "SW 10").
    if (ordnung != EOrdnung::Geliefert)
        ui::sortByShownName(eintraege);
    ui::addNames(*auswahl, eintraege);
}

void CNamenListenPage::WaehleInAuswahl(const CKVXString& name)
{
    if (auto* auswahl = Auswahl()) {
        const QSignalBlocker still(auswahl);
        // findName gives -1 for a missing name, and that index leaves nothing selected.
        auswahl->setCurrentIndex(ui::findName(*auswahl, ui::qtext(name)));
    }
}

CKVXString CNamenListenPage::AuswahlText() const
{
    auto* auswahl = Auswahl();
    return auswahl ? ui::ktext(ui::currentName(*auswahl)) : CKVXString();
}

bool CNamenListenPage::WaehleOderFuegeAn(const CKVXString& name, bool sortiert)
{
    auto* auswahl = Auswahl();
    if (!auswahl)
        return false;
    const QString text = ui::qtext(name);
    int index = ui::findName(*auswahl, text);
    // The name is inserted with signals on; only the change of selection below runs with them
    // blocked.
    if (index < 0) {
        if (sortiert)
            ui::insertNameSorted(*auswahl, text);
        else
            ui::addName(*auswahl, text);
        // Searched again because neither insert call hands back the position the name took.
        index = ui::findName(*auswahl, text);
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
    // An empty name raises 3105 before the list is consulted, even on a page without a combo box.
    if (name.m_str.empty())
        ThrowFehler(3105, kontext);
    auto* auswahl = Auswahl();
    // Without a combo box the result is false; otherwise it is FuegeNamenEin's answer.
    return auswahl && FuegeNamenEin(*auswahl, name, sortiert);
}

bool CNamenListenPage::NimmNamenHeraus(const CKVXString& name, const char16_t* kontext)
{
    if (name.m_str.empty())
        ThrowFehler(3105, kontext);
    auto* auswahl = Auswahl();
    // Without a combo box false; otherwise EntferneNamen's answer, which is also false once the
    // list is empty.
    return auswahl && EntferneNamen(*auswahl, name);
}

void CNamenListenPage::VerbindeAuswahl()
{
    // activated fires only on the user's choice, never on setCurrentIndex. Each call adds one more
    // connection, so calling it twice runs OnAuswahlGeaendert twice per choice.
    if (auto* auswahl = Auswahl())
        connect(auswahl, &QComboBox::activated, this, [this] { OnAuswahlGeaendert(); });
}
