// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/KVXSystem.h"

#include "app/OrbentaApp.h"
#include "core/Fehler.h"
#include "core/GlobalDB.h"
#include "core/GlobaleTexte.h"
#include "pluginhost/IErdluft.h"
#include "pluginhost/IPv.h"
#include "pluginhost/IReport.h"
#include "pluginhost/ISolar.h"
#include "shared/store/IGlobal.h"
#include "shared/values/GlobMeldung.h"
#include "ui/qt_text.h"

#include <QLocale>

#include <optional>

namespace {

// The file of the program's client component: never loaded, its version is
// only shown in reports.
constexpr const char* kClientDatei = "kvxclient.so";
// The program file.
constexpr const char* kProgrammDatei = "muldrex";
// The text of an installer datum that was not entered, and the same text with
// the menu entry where the installer's data are entered.
constexpr unsigned int kNichtEingegeben = 3719;
constexpr unsigned int kWoEingeben = 7961;

CKVXString MitV(const CKVXString& version)
{
    return CKVXString(std::u16string_view(u"V " + version.m_str));
}

CKVXString PfadText(const std::filesystem::path& pfad)
{
    return CKVXString(std::u16string_view(pfad.u16string()));
}

COrbentaApp& App()
{
    COrbentaApp* app = GetOrbentaApp();
    if (!app)
        ThrowFehler(3101, u"CKVXSystem::GetSystemReportDaten");
    return *app;
}

// "V a.b.c.d" of a file; a file without a readable version is an error.
CKVXString DateiVersion(const CKVXString& pfad)
{
    if (IGlobal::GetDateiVersionsInfo(pfad) == 0)
        ThrowFehler(3308, pfad.m_str.c_str());
    return MitV(GetDateiVersionString(pfad));
}

// The user's regional form. Without regional settings (the C locale of a
// bare environment) Qt would write the date the English way ("15 Dec 2026")
// into a Polish report; the report then takes the form of its own language.
QLocale RegionalesFormat()
{
    const QLocale benutzer;
    if (benutzer.language() == QLocale::C)
        return QLocale(QLocale::Polish, QLocale::Poland);
    return benutzer;
}

std::optional<CKVXString> Antwort(unsigned int id, const std::function<QDateTime()>& uhr)
{
    switch (id) {
    case 2:
        return MitV(IErdluft::GetVersion());
    case 11:
        return MitV(ISolar::GetVersion());
    case 141:
        return MitV(IGlobal::GetModulVersion());
    case 142:
        return App().GetDatenDatei();
    case 143:
        return App().GetBiboPfad();
    case 146: {
        CKVXString version;
        IGlobal::GetBiboVersion(version);
        return MitV(version);
    }
    case 151:
        return MitV(IReport::GetVersion());
    case 661:
        // The user's regional form: the short date, which holds no time.
        return ui::ktext(RegionalesFormat().toString(uhr().date(), QLocale::ShortFormat));
    case 662:
        return ui::ktext(RegionalesFormat().toString(uhr().time(), QLocale::ShortFormat));
    case 664:
        return DateiVersion(PfadText(App().GetProgrammOrdner() / kProgrammDatei));
    case 665:
        return DateiVersion(App().GetSprachDatei());
    case 666:
        return App().GetSprachDatei();
    case 1224:
        return DateiVersion(PfadText(App().GetProgrammOrdner() / kClientDatei));
    case 1396:
        return MitV(IPv::GetVersion());
    case 663: {
        // A company never entered is the first thing of the installer's data
        // a report shows: it says where they are entered.
        const CKVXString firma = CGlobalDB().GetBenutzerDaten(idFirma).GetStringVal();
        if (firma.m_str == CKVXString(kNichtEingegeben, nullptr).m_str)
            return CKVXString(kWoEingeben, nullptr);
        return firma;
    }
    case 673:
    case 674:
    case 675:
    case 676:
    case 677:
    case 678:
    case 679:
    case 680:
        return CGlobalDB().GetBenutzerDaten(static_cast<TOrbentaDatenID>(id)).GetStringVal();
    default:
        return std::nullopt;
    }
}

} // namespace

CKVXSystem::CKVXSystem(std::function<QDateTime()> uhr) : m_uhr(std::move(uhr))
{
    if (!m_uhr)
        m_uhr = [] { return QDateTime::currentDateTime(); };
}

CKVXSystem::~CKVXSystem() = default;

void CKVXSystem::GetSystemReportDaten(unsigned int id, CKVXVariant& wert) const
{
    // Built first, so that a failure leaves the variant as it was.
    const std::optional<CKVXString> text = Antwort(id, m_uhr);
    if (text)
        wert = *text;
}

CKVXSystem& GetKVXSystem()
{
    static CKVXSystem system;
    return system;
}
