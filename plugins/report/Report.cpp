// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/report/Report.h"

#include "platform/os/user_exception.h"
#include "plugins/common/ModulRahmen.h"
#include "plugins/report/ReportTokenTabelle.h"

#include <chrono>
#include <exception>
#include <thread>

namespace {

constexpr unsigned int kEinstellungGesperrt = 3672;
constexpr unsigned int kTokenUnbekannt = 3646;
constexpr unsigned int kFormatUnsigned = 3359;
constexpr int kAbbruchStatus = 100;

// A post fails only while the main window has no receiver; the program that
// is closing never gets one again, so the retries end.
constexpr int kPostVersuche = 50;
constexpr auto kPostPause = std::chrono::milliseconds(10);

bool Poste(platform::WindowHandle fenster, unsigned int nachricht, platform::MessageWParam w,
           platform::MessageLParam l)
{
    for (int versuch = 0; versuch < kPostVersuche; ++versuch) {
        if (platform::postWindowMessage(fenster, nachricht, w, l))
            return true;
        std::this_thread::sleep_for(kPostPause);
    }
    return false;
}

void ErsetzeAlle(std::u16string& text, std::u16string_view was, std::u16string_view durch)
{
    if (was.empty())
        return;
    for (std::size_t pos = text.find(was); pos != std::u16string::npos;
         pos = text.find(was, pos + durch.size()))
        text.replace(pos, was.size(), durch);
}

} // namespace

CReport::CReport() : m_uiNachricht(platform::registerWindowMessage(u"KavexReportCommunication")) {}

CReport::~CReport() = default;

void CReport::GetWert(unsigned long id, CKVXVariant& value) const
{
    switch (id) {
    case kReportVorlage:
        value = m_sVorlage;
        break;
    case kReportDatei:
        value = m_sReport;
        break;
    case kReportVorlageOrdner:
        value = m_sVorlageOrdner;
        break;
    case kReportOrdner:
        value = m_sReportOrdner;
        break;
    case kReportName:
        value = m_sName;
        break;
    case kReportSpeichern:
        value.Clear();
        value = m_bSpeichern;
        break;
    case kReportNummeriert:
        value.Clear();
        value = m_bNummeriert;
        break;
    case kReportVorlageResId:
        value.Clear();
        value = m_uiVorlageResId;
        break;
    default:
        value.Clear();
        break;
    }
}

void CReport::SetWert(unsigned long id, const CKVXVariant& value)
{
    if (m_bAktiv.load())
        ThrowModulFehler(kEinstellungGesperrt, nullptr);
    switch (id) {
    case kReportVorlage:
        m_sVorlage = value.GetStringVal();
        break;
    case kReportDatei:
        m_sReport = value.GetStringVal();
        break;
    case kReportVorlageOrdner:
        m_sVorlageOrdner = value.GetStringVal();
        break;
    case kReportOrdner:
        m_sReportOrdner = value.GetStringVal();
        break;
    case kReportName:
        m_sName = value.GetStringVal();
        break;
    case kReportSpeichern:
        m_bSpeichern = value.GetIntVal();
        break;
    case kReportNummeriert:
        m_bNummeriert = value.GetIntVal();
        break;
    case kReportVorlageResId:
        m_uiVorlageResId = value.GetUIntVal();
        break;
    default:
        break;
    }
}

void CReport::SetzeTokenWert(unsigned long id, const CKVXVariant* value)
{
    if (id == kReportAbbruchID) {
        m_bAbbruch = true;
        Beende(m_nStatus.load() + kAbbruchStatus);
        return;
    }
    const std::u16string token(GetReportToken(id));
    try {
        if (token.empty()) {
            CKVXString kontext;
            kontext.Format(kFormatUnsigned, static_cast<unsigned int>(id));
            ThrowModulFehler(kTokenUnbekannt, kontext.m_str.c_str());
        }
        CKVXString text;
        FormatiereWert(id, value, text);
        MarkiereBibWert(text);
        const std::lock_guard<std::mutex> lock(m_lock);
        m_mapTokenWerte[token] = text.m_str;
        m_setFehlgeschlagen.erase(token);
    } catch (const platform::UserException&) {
        // The message was shown where the error was raised; the token stays
        // pending and is remembered, so that the report can name it.
        if (!token.empty()) {
            const std::lock_guard<std::mutex> lock(m_lock);
            m_setFehlgeschlagen.insert(token);
        }
    } catch (const std::exception&) {
        if (!token.empty()) {
            const std::lock_guard<std::mutex> lock(m_lock);
            m_setFehlgeschlagen.insert(token);
        }
    }
}

std::map<std::u16string, std::u16string> CReport::TokenWerte() const
{
    const std::lock_guard<std::mutex> lock(m_lock);
    return m_mapTokenWerte;
}

std::set<std::u16string> CReport::FehlgeschlageneTokens() const
{
    const std::lock_guard<std::mutex> lock(m_lock);
    return m_setFehlgeschlagen;
}

void CReport::Beende(int status)
{
    m_nStatus = status;
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        for (const auto& [token, wert] : m_mapTokenWerte)
            ErsetzeAlle(m_sVorlageText.m_str, token, wert);
    }
    m_bAktiv = false;
    // Never a broadcast: a receiver that is no window gets nothing.
    Poste(m_hZielWnd.load(), m_uiNachricht, 0, static_cast<platform::MessageLParam>(status));
}
