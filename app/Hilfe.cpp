// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Hilfe.h"

#include "core/Fehler.h"
#include "platform/os/desktop.h"
#include "platform/os/text.h"
#include "shared/values/GlobMeldung.h"
#include "shared/values/KVXString.h"

#include <QString>
#include <QUrl>

#include <exception>
#include <new>
#include <system_error>

namespace {

constexpr unsigned int kTextHilfeDatei = 4247;
constexpr unsigned int kTextHandbuch = 5688;
// Nothing installed shows the help's HTML pages, or the manual's PDF.
constexpr unsigned int kKeinProgrammHilfe = 7954;
constexpr unsigned int kKeinProgrammHandbuch = 7955;
// The start page of the help, and the anchor of its index.
constexpr std::u16string_view kStartSeite = u"inhalt";
constexpr std::string_view kIndexAnker = "indeks";

std::filesystem::path pfadVon(const std::u16string& text)
{
    return std::filesystem::path(text);
}

// The text of a failed start of the desktop's program: the cause as far as it
// is known, with the path.
void zeigeStartFehler(unsigned int textId, const std::filesystem::path& pfad)
{
    CKVXString text;
    text.Format(textId, CKVXString(std::u16string_view(pfad.u16string())));
    ZeigeFehlerText(text, nullptr, kProgrammName);
}

// A topic names a page of the help folder and nothing outside it.
bool istThemenName(std::u16string_view thema)
{
    if (thema.empty())
        return false;
    for (const char16_t c : thema) {
        const bool erlaubt = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') ||
                             (c >= u'0' && c <= u'9') || c == u'_' || c == u'-';
        if (!erlaubt)
            return false;
    }
    return true;
}

// Tells why the desktop did not show the file; nothing when it did or has
// told why itself. Without
// a program that can show it, the one text says which program is missing
// and how to get one.
void meldeErgebnis(platform::StartResult ergebnis, const std::filesystem::path& pfad,
                   unsigned int keinProgrammText)
{
    switch (ergebnis) {
    case platform::StartResult::Started:
    case platform::StartResult::AlreadyTold:
        break;
    case platform::StartResult::NoProgram:
        zeigeStartFehler(keinProgrammText, pfad);
        break;
    case platform::StartResult::NotFound:
        zeigeStartFehler(3159, pfad);
        break;
    case platform::StartResult::NotExecutable:
        zeigeStartFehler(3158, pfad);
        break;
    case platform::StartResult::Failed:
        zeigeStartFehler(3161, pfad);
        break;
    }
}

} // namespace

std::filesystem::path HilfeOrdner(const std::filesystem::path& programmOrdner)
{
    const CKVXString datei(kTextHilfeDatei, nullptr);
    if (datei.m_str.empty())
        return {};
    return programmOrdner / pfadVon(datei.m_str).stem() / "html";
}

CHilfeSeite HilfeSeite(const std::filesystem::path& programmOrdner, std::u16string_view thema,
                       unsigned int befehl)
{
    const std::filesystem::path ordner = HilfeOrdner(programmOrdner);
    if (ordner.empty())
        return {};
    if (thema.empty() || befehl == kHilfeIndex)
        return {ordner / pfadVon(std::u16string(kStartSeite) + u".htm"), std::string(kIndexAnker)};
    if (!istThemenName(thema))
        return {};
    const std::u16string name(thema);
    return {ordner / pfadVon(name + u".htm"), platform::toUtf8(name)};
}

std::string HilfeZiel(const CHilfeSeite& seite)
{
    if (seite.anker.empty())
        return seite.datei.string();
    QUrl adresse = QUrl::fromLocalFile(QString::fromStdString(seite.datei.string()));
    adresse.setFragment(QString::fromStdString(seite.anker));
    return adresse.toString(QUrl::FullyEncoded).toStdString();
}

void ZeigeHilfe(const std::filesystem::path& programmOrdner, std::u16string_view thema, unsigned int befehl,
                const CDesktopOeffner& oeffne)
{
    try {
        const CHilfeSeite seite = HilfeSeite(programmOrdner, thema, befehl);
        std::error_code fehler;
        const std::filesystem::path ordner = HilfeOrdner(programmOrdner);
        if (ordner.empty())
            return;
        if (!std::filesystem::is_directory(ordner, fehler)) {
            zeigeStartFehler(3160, ordner);
            return;
        }
        if (seite.datei.empty()) {
            zeigeStartFehler(3159, ordner / pfadVon(std::u16string(thema) + u".htm"));
            return;
        }
        if (!std::filesystem::is_regular_file(seite.datei, fehler)) {
            zeigeStartFehler(3159, seite.datei);
            return;
        }
        meldeErgebnis(oeffne ? oeffne(HilfeZiel(seite)) : platform::StartResult::Failed, seite.datei,
                      kKeinProgrammHilfe);
    } catch (const std::exception&) {
        // Help never ends a command.
    }
}

void ZeigeHandbuch(const std::filesystem::path& programmOrdner, const CDesktopOeffner& oeffne)
{
    const CKVXString name(kTextHandbuch, nullptr);
    if (name.m_str.empty())
        return;
    const std::filesystem::path pfad = programmOrdner / pfadVon(name.m_str);
    try {
        std::error_code fehler;
        // The causes the desktop would give, found before it is asked.
        if (!std::filesystem::is_directory(programmOrdner, fehler)) {
            zeigeStartFehler(3160, pfad);
            return;
        }
        if (!std::filesystem::exists(pfad, fehler)) {
            zeigeStartFehler(3159, pfad);
            return;
        }
        meldeErgebnis(oeffne ? oeffne(pfad.string()) : platform::StartResult::Failed, pfad,
                      kKeinProgrammHandbuch);
    } catch (const std::bad_alloc&) {
        zeigeStartFehler(3157, pfad);
    } catch (const std::exception&) {
        ZeigeFehler(3276, pfad.u16string().c_str());
    }
}

platform::StartResult OeffneMitDesktop(const std::string& ziel)
{
    // The page of an address with an anchor decides which program shows it.
    const QUrl adresse(QString::fromStdString(ziel));
    const std::filesystem::path datei = adresse.isLocalFile()
                                            ? std::filesystem::path(adresse.toLocalFile().toStdString())
                                            : std::filesystem::path(ziel);
    const std::filesystem::path programm = platform::programToShowDocument(datei);
    if (programm.empty())
        return platform::StartResult::NoProgram;
    return platform::startProgram(programm, {ziel});
}
