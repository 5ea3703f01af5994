// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/NameDlg.h"

#include "core/Fehler.h"
#include "core/GlobalDB.h"
#include "core/GlobaleTexte.h"
#include "shared/values/FeldTrenner.h"
#include "shared/values/GlobMeldung.h"
#include "ui/hint_look.h"
#include "ui/qt_text.h"
#include "ui_ids/vorlage_134.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace {
// The kind of component whose names may hold "/": for it OnUpdateName leaves the slash off the
// characters it turns into "_".
constexpr unsigned int kArtWaermepumpe = 1;
// The program's messages on a refused name.
constexpr unsigned int kTextEnthaelt = 7815;
// Formatted with the offending character's UTF-16 code as a number; for a tab inside "a\tb" the
// message gets 9.
constexpr unsigned int kTextSteuerzeichen = 7816;
constexpr unsigned int kTextRandLeer = 7817;
constexpr unsigned int kTextRandPunkt = 7818;
// Used by FrageKomponentenNamen, not by NamensFehler; it gets the name and the limit.
constexpr unsigned int kTextZuLang = 7881;
constexpr unsigned int kTextReserviert = 7891;

// The first character of the name that no name may hold, as its UTF-16 code:
// the control characters (C0, DEL and C1, the next line U+0085 among them),
// the line and paragraph separators, and half of a surrogate pair without
// its other half. Each would break the name's line in the data file or in a
// report, or is no character at all.
std::optional<unsigned int> ErstesSteuerzeichen(std::u16string_view name)
{
    // Walks UTF-16 code units. A whole pair is skipped as one: in "a" followed by U+D83D U+DE00, i
    // reaches 1, sees the low half at 2, jumps to 2 and the loop ends with nothing found.
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char16_t c = name[i];
        const bool hoch = c >= 0xD800 && c <= 0xDBFF;
        const bool tief = c >= 0xDC00 && c <= 0xDFFF;
        if (hoch && i + 1 < name.size() && name[i + 1] >= 0xDC00 && name[i + 1] <= 0xDFFF) {
            ++i; // a whole pair
            continue;
        }
        // A lone low half can only reach this test unpaired, since a high half followed by a low
        // one was skipped above. A tab (0x09) is below 0x20, so a tab anywhere is reported here.
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || hoch || tief)
            return c;
    }
    return std::nullopt;
}
} // namespace

// The library's form: m_bProgramm stays false and the field keeps 40 characters from the member
// initialisers.
CNameDlg::CNameDlg(const CKVXString& prompt, QWidget* parent) : Dialog(kVorlage, parent), m_strPrompt(prompt)
{}

// The program's form: 50 characters, as kMaxNamensLaenge says, and the kind kept for the slash
// rule in OnUpdateName.
CNameDlg::CNameDlg(const CKVXString& prompt, unsigned int art, QWidget* parent)
    : Dialog(kVorlage, parent), m_strPrompt(prompt), m_nMaxLaenge(50), m_bProgramm(true), m_nArt(art)
{}

void CNameDlg::doDataExchange(ui::DataExchange& dx)
{
    dx.text(vorlage134::Name, m_strName);
    dx.maxChars(vorlage134::Name, m_strName, m_nMaxLaenge);
    // The library's form puts the prompt into the rule control; the program's puts it into the
    // prompt control and fills the rule control with text 4723 in onInitDialog.
    dx.text(m_bProgramm ? vorlage134::Prompt : vorlage134::Regel, m_strPrompt);
}

bool CNameDlg::onInitDialog()
{
    m_edtName = control(vorlage134::Name);
    m_btnOK = control<QPushButton>(ui::kIdOk);
    Dialog::onInitDialog();
    if (m_bProgramm) {
        widget()->setWindowTitle(ui::tableText(4722u));
        setControlTexts({{vorlage134::Regel, 4723}});
        setStandardButtonTexts();
        QLabel* regel = control(vorlage134::Regel);
        ui::showAsHint(regel);
        regel->setContentsMargins(4, 4, 4, 4);
    }
    // Connected only after the base initialisation, so OnUpdateName answers edits from then on.
    if (m_edtName)
        QObject::connect(m_edtName, &QLineEdit::textChanged, this, [this] { OnUpdateName(); });
    if (m_btnOK)
        m_btnOK->setEnabled(!m_strName.m_str.empty());
    return true;
}

void CNameDlg::OnUpdateName()
{
    if (!m_edtName)
        return;
    QString name = m_edtName->text();
    // The library's form also drops leading blanks. setText fires textChanged again, so the nested
    // call handles the trimmed text and this call returns. For "  ab" the nested call stores "ab".
    if (!m_bProgramm) {
        qsizetype blanks = 0;
        while (blanks < name.size() && name.at(blanks).isSpace())
            ++blanks;
        if (blanks > 0) {
            name.remove(0, blanks);
            m_edtName->setText(name);
            m_edtName->setCursorPosition(static_cast<int>(m_edtName->text().size()));
            return;
        }
    }
    std::vector<QChar> verboten;
    if (m_bProgramm) {
        verboten = {QLatin1Char('='), QLatin1Char(':'), QLatin1Char('\\'), QLatin1Char(';')};
        if (m_nArt != kArtWaermepumpe)
            verboten.insert(verboten.begin() + 1, QLatin1Char('/'));
    } else {
        verboten = {QLatin1Char(';'), QLatin1Char('\\')};
    }
    // Only the first hit of the first forbidden character is replaced per call. The nested call
    // from setText takes the next. For "a=b:c": "a_b:c" with the cursor at 2, then "a_b_c" with it
    // at 4, then the name is stored.
    for (const QChar bad : verboten) {
        const qsizetype at = name.indexOf(bad);
        if (at >= 0) {
            name[at] = QLatin1Char('_');
            m_edtName->setText(name);
            m_edtName->setCursorPosition(static_cast<int>(at + 1));
            return;
        }
    }
    // Reached only when nothing was replaced, so m_strName never holds a forbidden character; the
    // size counts UTF-16 units.
    m_strName.m_str.assign(reinterpret_cast<const char16_t*>(name.utf16()),
                           static_cast<std::size_t>(name.size()));
    if (m_btnOK)
        m_btnOK->setEnabled(!name.isEmpty());
}

void CNameDlg::onOk()
{
    if (m_bProgramm) {
        // Only the program's form checks on OK. A refused name keeps the dialog open with the
        // focus back on the name; the library's form relies on the filtering while typing.
        if (!updateData(true))
            return;
        if (const std::optional<CKVXString> fehler = NamensFehler(m_strName.m_str)) {
            MsgBoxCaptionID(*fehler, kProgrammName, platform::msg::IconInformation, window());
            if (m_edtName)
                m_edtName->setFocus();
            return;
        }
    }
    Dialog::onOk();
}

std::optional<CKVXString> NamensFehler(std::u16string_view name)
{
    const auto enthaelt = [](std::u16string_view was) {
        CKVXString text;
        text.Format(kTextEnthaelt, CKVXString(was));
        return text;
    };
    if (const std::optional<unsigned int> c = ErstesSteuerzeichen(name)) {
        CKVXString text;
        text.Format(kTextSteuerzeichen, *c);
        return text;
    }
    // The first sequence found decides the message, in this order: "a..*" is reported for "..",
    // not "*".
    for (const std::u16string_view folge :
         {std::u16string_view(u".."), std::u16string_view(u"*"), std::u16string_view(u"?"),
          std::u16string_view(u"|"), feldtext::kTrenner})
        if (name.find(folge) != std::u16string_view::npos)
            return enthaelt(folge);
    // The message always names "§", whatever makes the name unfit for a field.
    if (!feldtext::IstFeldTauglich(name))
        return enthaelt(u"§");
    // front() and back() need a name; a blank includes the no-break space. " x" gives 7817, "x."
    // gives 7818.
    if (!name.empty()) {
        const auto leer = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\u00A0'; };
        if (leer(name.front()) || leer(name.back()))
            return CKVXString(kTextRandLeer, nullptr);
        if (name.front() == u'.' || name.back() == u'.')
            return CKVXString(kTextRandPunkt, nullptr);
    }
    // A name failing several checks gets the message of the earliest: control characters,
    // sequences, field fitness, edges, library marker, reserved names.
    if (std::optional<CKVXString> fehler = BiboKennungsFehler(CKVXString(name)))
        return fehler;
    // A record under such a name would be one of the data file's own sections.
    if (IstReservierterKomponentenName(CKVXString(name))) {
        CKVXString text;
        text.Format(kTextReserviert, CKVXString(name));
        return text;
    }
    return std::nullopt;
}

std::optional<CKVXString> FrageKomponentenNamen(unsigned int art, unsigned int artTextId,
                                                platform::Window* parent)
{
    CKVXString prompt;
    prompt.Format(3468u, CKVXString(artTextId, nullptr));
    // The request carries the formatted prompt, the kind and the limit of 50; the service decides
    // which dialog asks.
    const std::optional<std::u16string> eingabe =
        platform::messageService().askName({prompt.m_str, art, kMaxNamensLaenge});
    if (!eingabe)
        return std::nullopt;
    CKVXString name{std::u16string_view(*eingabe)};
    // Counted in UTF-16 units: 51 units give message 7881 with the name and 50, and nothing is
    // returned, without a cut.
    if (name.m_str.size() > kMaxNamensLaenge) {
        CKVXString text;
        text.Format(kTextZuLang, name, kMaxNamensLaenge);
        MsgBoxCaptionID(text, kProgrammName, platform::msg::IconInformation, parent);
        return std::nullopt;
    }
    // The program's dialog refuses it already; a name that comes from
    // elsewhere is refused here, before a caller shows or stores it.
    if (const std::optional<CKVXString> fehler = BiboKennungsFehler(name)) {
        MsgBoxCaptionID(*fehler, kProgrammName, platform::msg::IconInformation, parent);
        return std::nullopt;
    }
    // Blanks at the edges are not removed here; callers such as FrageNeuenOrtsNamen trim.
    return name;
}

std::optional<std::u16string> FrageNeuenNamen(const platform::NamePrompt& request)
{
    // The constructor with the kind, so the program's typing rules and OK checks apply; the
    // request's limit then replaces the 50.
    CNameDlg dialog{CKVXString(std::u16string_view(request.prompt)), request.kind};
    dialog.m_nMaxLaenge = static_cast<int>(request.maxLength);
    if (dialog.exec() != ui::kEndOk)
        return std::nullopt;
    // After OK this is the text that onOk read with updateData and NamensFehler let pass.
    return dialog.m_strName.m_str;
}
