// SPDX-License-Identifier: GPL-3.0-or-later
#include "plugins/report/Report.h"

#include "platform/os/user_exception.h"
#include "plugins/common/ModulRahmen.h"
#include "plugins/report/ReportTokenTabelle.h"

#include <exception>

namespace {

// Text numbers for errors and formatting; kAbbruchStatus is added to the current status when the
// report is aborted.
constexpr unsigned int kEinstellungGesperrt = 3672;
constexpr unsigned int kTokenUnbekannt = 3646;
constexpr unsigned int kFormatUnsigned = 3359;
constexpr int kAbbruchStatus = 100;

} // namespace

// The message number is registered by name when the report is built.
CReport::CReport() : m_uiNachricht(platform::registerWindowMessage(u"KavexReportCommunication")) {}

CReport::~CReport()
{
    // Stoppe runs before the members are destroyed.
    Stoppe();
}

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
    case kReportFehler:
        value = LetzterFehler();
        break;
    // Unknown ids leave the value cleared; kReportFehler returns LetzterFehler().
    default:
        value.Clear();
        break;
    }
}

void CReport::SetWert(unsigned long id, const CKVXVariant& value)
{
    // While m_bAktiv is set, every id is refused with text 3672, checked before the id is looked
    // at; unknown ids are otherwise ignored without error.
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
        RufeAbbruch();
        // The worker stops at its next look at the flag; only then is the
        // template filled, on this thread.
        if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
            m_thread.join();
        m_bBeendet = true;
        // The status is finished with 100 added, so a status of 3 ends as 103.
        Beende(m_nStatus.load() + kAbbruchStatus, false);
        return;
    }
    const std::u16string token(GetReportToken(id));
    try {
        // An unknown id raises 3646 with the id as context; with an empty token nothing is
        // recorded as failed.
        if (token.empty()) {
            CKVXString kontext;
            kontext.Format(kFormatUnsigned, static_cast<unsigned int>(id));
            ThrowModulFehler(kTokenUnbekannt, kontext.m_str.c_str());
        }
        CKVXString text;
        FormatiereWert(id, value, text);
        MarkiereBibWert(text);
        // Under the lock, the value is stored, any earlier failure of the token is dropped and
        // waiters are woken, so a token answered after a failure counts as answered.
        const std::lock_guard<std::mutex> lock(m_lock);
        m_mapTokenWerte[token] = text.m_str;
        m_setFehlgeschlagen.erase(token);
        m_bedingung.notify_all();
    } catch (const platform::UserException&) {
        // The message was shown where the error was raised; the token stays
        // pending and is remembered, so that the report can name it.
        if (!token.empty()) {
            const std::lock_guard<std::mutex> lock(m_lock);
            m_setFehlgeschlagen.insert(token);
            m_bedingung.notify_all();
        }
    } catch (const std::exception&) {
        if (!token.empty()) {
            const std::lock_guard<std::mutex> lock(m_lock);
            m_setFehlgeschlagen.insert(token);
            m_bedingung.notify_all();
        }
    }
}

std::map<std::u16string, std::u16string> CReport::TokenWerte() const
{
    // Copies are taken under the lock, so readers on other threads get a consistent snapshot.
    const std::lock_guard<std::mutex> lock(m_lock);
    return m_mapTokenWerte;
}

std::set<std::u16string> CReport::FehlgeschlageneTokens() const
{
    const std::lock_guard<std::mutex> lock(m_lock);
    return m_setFehlgeschlagen;
}
