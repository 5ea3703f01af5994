// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/OrtsFilter.h"

#include "core/Anwendung.h"
#include "core/GlobaleTexte.h"
#include "core/Optionen.h"
#include "shared/store/DatenProvider.h"
#include "ui/name_lists.h"
#include "ui/qt_text.h"
#include "windows/KlimaLaender.h"
#include "windows/OrtsNamen.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVariant>

#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace {
// Five digits and the dash.
constexpr int kPLZZeichen = 6;
} // namespace

// Drop-list form: m_edtPLZ and m_lbOrte stay null, so the list-box branches below do nothing.
COrtsFilter::COrtsFilter(TOrbentaListID liste, QComboBox* land, QComboBox* plz, QComboBox* orte)
    : m_Liste(liste), m_cbLand(land), m_cbPLZ(plz), m_cbOrte(orte)
{}

// List-box form: without m_cbPLZ, PLZIndex reads kPLZAlle, so ZeigeOrte lists every postcode.
COrtsFilter::COrtsFilter(TOrbentaListID liste, QComboBox* land, QLineEdit* plz, QListWidget* orte)
    : m_Liste(liste), m_cbLand(land), m_edtPLZ(plz), m_lbOrte(orte)
{
    // The list keeps the order it is filled in: a Polish one, not Qt's own
    // order of the characters' codes.
    if (m_lbOrte)
        m_lbOrte->setSortingEnabled(false);
}

// Defined here, where QObject is complete for m_Verbindungen. Destroying that object also ends the
// connections made in VerbindeEditor.
COrtsFilter::~COrtsFilter() = default;

void COrtsFilter::FuelleLaender(std::uint32_t waehle)
{
    if (!m_cbLand)
        return;
    // The blocker keeps currentIndexChanged from reaching FilterGewaehlt. The index read
    // afterwards becomes the country kept for SetzeFilterZurueck.
    const QSignalBlocker still(m_cbLand);
    FuelleLaenderListe(*m_cbLand, waehle);
    m_nLandIndex = m_cbLand->currentIndex();
}

void COrtsFilter::FuelleMitStandardLand(const char16_t* kontext)
{
    FuellePLZ();
    // Starts at 0, the id of other places, before option 1339 is read into it.
    std::uint32_t land = 0;
    RequireAnwendung(kontext).GetOptionsManager().GetLongWert(1339, land);
    FuelleLaender(land);
}

std::uint32_t COrtsFilter::Land() const
{
    return m_cbLand ? GewaehltesLand(*m_cbLand) : 0;
}

bool COrtsFilter::HatLand() const
{
    return m_cbLand && m_cbLand->currentIndex() >= 0;
}

void COrtsFilter::WaehleLand(std::uint32_t land)
{
    if (!m_cbLand)
        return;
    const QSignalBlocker still(m_cbLand);
    // An id not listed falls back to the entry with id 0. If that is missing too, findData gives
    // -1 and the list shows no country.
    const int stelle = m_cbLand->findData(QVariant::fromValue(land));
    m_cbLand->setCurrentIndex(stelle >= 0 ? stelle
                                          : m_cbLand->findData(QVariant::fromValue(std::uint32_t{0})));
}

int COrtsFilter::LandIndex() const
{
    return m_cbLand ? m_cbLand->currentIndex() : -1;
}

void COrtsFilter::WaehleLandIndex(int index)
{
    if (!m_cbLand)
        return;
    const QSignalBlocker still(m_cbLand);
    m_cbLand->setCurrentIndex(index);
}

void COrtsFilter::FuellePLZ()
{
    FuellePLZListe(m_cbPLZ);
    m_nPLZIndex = PLZIndex();
}

int COrtsFilter::PLZIndex() const
{
    // kPLZAlle without a digit list, never -1, so Orte gets a valid filter.
    return m_cbPLZ ? m_cbPLZ->currentIndex() : kPLZAlle;
}

void COrtsFilter::WaehlePLZIndex(int index)
{
    if (!m_cbPLZ)
        return;
    const QSignalBlocker still(m_cbPLZ);
    m_cbPLZ->setCurrentIndex(index);
}

void COrtsFilter::BegrenzePLZEingabe()
{
    if (!m_edtPLZ)
        return;
    // Six characters with the dash. "32020", "32-020" and "32-" fit the pattern; "320-20" does
    // not. The validator is parented to the edit and ends with it.
    m_edtPLZ->setMaxLength(kPLZZeichen);
    m_edtPLZ->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,5}|[0-9]{2}-[0-9]{0,3}")), m_edtPLZ));
}

CKVXString COrtsFilter::PLZText() const
{
    return m_edtPLZ ? ui::ktext(m_edtPLZ->text()) : CKVXString();
}

CKVXStringArray COrtsFilter::Orte(std::uint32_t land, int plzIndex) const
{
    CKVXStringArray orte;
    CKVXdatenProvider::get().getListe(orte, m_Liste, CKVXdatenProvider::get().getLandKuerzel(land), plzIndex,
                                      1, nullptr, 1);
    return orte;
}

CKVXStringArray COrtsFilter::Orte(std::uint32_t land, const CKVXString& plz) const
{
    CKVXStringArray orte;
    CKVXdatenProvider::get().getListe(orte, m_Liste, CKVXdatenProvider::get().getLandKuerzel(land), plz, 1,
                                      nullptr, 1);
    return orte;
}

void COrtsFilter::FuelleOrte(const CKVXStringArray& orte)
{
    // A drop list takes FuelleOrtsListe's path. A list box is sorted the same way here; its own
    // sorting was switched off in the constructor, so it keeps this order.
    if (m_cbOrte) {
        FuelleOrtsListe(m_cbOrte, orte);
        return;
    }
    if (!m_lbOrte)
        return;
    std::vector<std::u16string> sortiert = orte.items();
    SortiereOrtsNamen(sortiert);
    const QSignalBlocker still(m_lbOrte);
    m_lbOrte->clear();
    for (const auto& ort : sortiert)
        ui::addName(*m_lbOrte, ui::qtext(ort));
}

void COrtsFilter::WaehleOrt(const CKVXString& ort)
{
    if (m_cbOrte) {
        const QSignalBlocker still(m_cbOrte);
        m_cbOrte->setCurrentIndex(ui::findName(*m_cbOrte, ui::qtext(ort)));
    }
    if (m_lbOrte) {
        const QSignalBlocker still(m_lbOrte);
        QListWidgetItem* treffer = ui::findName(*m_lbOrte, ui::qtext(ort));
        m_lbOrte->setCurrentItem(treffer);
        // An absent place also clears the selection, because GewaehlterOrt counts only a selected
        // item.
        if (!treffer)
            m_lbOrte->clearSelection();
    }
}

CKVXString COrtsFilter::GewaehlterOrt() const
{
    // currentIndex -1 reads as no place. In a list box the current item must also be selected.
    if (m_cbOrte)
        return m_cbOrte->currentIndex() >= 0 ? ui::ktext(ui::currentName(*m_cbOrte)) : CKVXString();
    if (m_lbOrte) {
        const QListWidgetItem* item = m_lbOrte->currentItem();
        return item && item->isSelected() ? ui::ktext(ui::nameOf(item)) : CKVXString();
    }
    return CKVXString();
}

bool COrtsFilter::Enthaelt(const CKVXString& ort) const
{
    if (m_cbOrte)
        return ui::findName(*m_cbOrte, ui::qtext(ort)) >= 0;
    if (m_lbOrte)
        return ui::findName(*m_lbOrte, ui::qtext(ort)) != nullptr;
    return false;
}

void COrtsFilter::EntferneOrt(const CKVXString& ort)
{
    if (m_cbOrte) {
        const QSignalBlocker still(m_cbOrte);
        const int stelle = ui::findName(*m_cbOrte, ui::qtext(ort));
        if (stelle >= 0)
            m_cbOrte->removeItem(stelle);
    }
    if (m_lbOrte) {
        const QSignalBlocker still(m_lbOrte);
        // takeItem hands the item over, so it is deleted here. The blocker keeps the removal from
        // reaching OrtGewaehlt.
        if (QListWidgetItem* treffer = ui::findName(*m_lbOrte, ui::qtext(ort)))
            delete m_lbOrte->takeItem(m_lbOrte->row(treffer));
    }
}

void COrtsFilter::FuegeOrtEin(const CKVXString& ort)
{
    // Rebuilds from the names listed plus the new one; FuelleOrte re-sorts and leaves nothing
    // selected, so a caller reselects with WaehleOrt.
    CKVXStringArray orte;
    if (m_cbOrte)
        for (int i = 0; i < m_cbOrte->count(); ++i)
            orte.Add(ui::ktext(ui::nameAt(*m_cbOrte, i)));
    if (m_lbOrte)
        for (int i = 0; i < m_lbOrte->count(); ++i)
            orte.Add(ui::ktext(ui::nameOf(m_lbOrte->item(i))));
    orte.Add(ort);
    FuelleOrte(orte);
}

void COrtsFilter::ZeigeOrte(CKVXString& ort)
{
    // Uses the digit filter, not a typed postcode, for the country selected now.
    const CKVXStringArray orte = Orte(Land(), PLZIndex());
    FuelleOrte(orte);
    if (!orte.IsEmpty() && !IstOrtGewaehlt(ort))
        ort = orte.GetAt(0);
    WaehleOrt(ort);
}

void COrtsFilter::MerkeFilter()
{
    m_nLandIndex = LandIndex();
    m_nPLZIndex = PLZIndex();
}

void COrtsFilter::WaehleLandVonOrt(const CKVXString& ort)
{
    // Postcodes go to all before the country is set, both without events, and MerkeFilter then
    // keeps the pair.
    WaehlePLZIndex(kPLZAlle);
    WaehleLand(LandVonOrt(ort));
    MerkeFilter();
}

bool COrtsFilter::ZeigeLandVonOrt(CKVXString& ort)
{
    WaehleLandVonOrt(ort);
    ZeigeOrte(ort);
    return Enthaelt(ort);
}

void COrtsFilter::SetzeFilterZurueck()
{
    // Both without events, so going back does not call FilterGewaehlt again.
    WaehleLandIndex(m_nLandIndex);
    WaehlePLZIndex(m_nPLZIndex);
}

void COrtsFilter::VerbindeEditor(CKVXString& ort, COrtsEditor editor)
{
    // ort is written by the handlers, so it must outlive the filter or the next call here.
    m_pOrt = &ort;
    m_Editor = std::move(editor);
    // A new context object. A second call deletes the old one and with it the earlier connections,
    // so only one editor is served. Only drop lists are connected: a list box or typed postcode
    // reaches no handler.
    m_Verbindungen = std::make_unique<QObject>();
    if (m_cbOrte)
        QObject::connect(m_cbOrte, &QComboBox::currentIndexChanged, m_Verbindungen.get(),
                         [this] { OrtGewaehlt(); });
    if (m_cbLand)
        QObject::connect(m_cbLand, &QComboBox::currentIndexChanged, m_Verbindungen.get(),
                         [this] { FilterGewaehlt(true); });
    if (m_cbPLZ)
        QObject::connect(m_cbPLZ, &QComboBox::currentIndexChanged, m_Verbindungen.get(),
                         [this] { FilterGewaehlt(false); });
}

void COrtsFilter::OrtGewaehlt()
{
    // laedt may be empty, meaning not loading. darfWechseln and zeigeOrt are called without a
    // check and must be set.
    if (m_Editor.laedt && m_Editor.laedt())
        return;
    // The pick is read before asking, because darfWechseln may store and refill the lists.
    // Afterwards the pick is taken if still listed, otherwise whatever is selected then, possibly
    // nothing.
    const CKVXString neu = GewaehlterOrt();
    if (!m_Editor.darfWechseln()) {
        WaehleOrt(*m_pOrt);
        return;
    }
    *m_pOrt = Enthaelt(neu) ? neu : GewaehlterOrt();
    m_Editor.zeigeOrt();
}

void COrtsFilter::FilterGewaehlt(bool land)
{
    if (m_Editor.laedt && m_Editor.laedt())
        return;
    if (!m_Editor.darfWechseln()) {
        SetzeFilterZurueck();
        return;
    }
    // A new country resets the digit list to all postcodes without events; a new digit keeps the
    // country.
    if (land)
        WaehlePLZIndex(kPLZAlle);
    MerkeFilter();
    *m_pOrt = CKVXString();
    // Only std::exception is caught; zeigeOrt still runs after a failure, with whatever ort holds.
    try {
        if (m_Editor.vorOrten)
            m_Editor.vorOrten(land);
        ZeigeOrte(*m_pOrt);
    } catch (const std::exception&) {
        // Shown where it arose; the lists keep what was filled.
    }
    m_Editor.zeigeOrt();
}
