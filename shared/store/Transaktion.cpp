// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/store/Transaktion.h"

#include "shared/store/IGlobal.h"
#include "shared/values/KVXString.h"

#include <exception>

CTransaktion::CTransaktion()
{
    IGlobal::BeginTransaktion();
}

CTransaktion::~CTransaktion()
{
    if (!m_offen)
        return;
    try {
        Rollback();
    } catch (const std::exception&) {
        // The store reported it; a destructor passes nothing on.
    }
}

void CTransaktion::Commit()
{
    // A change ended already has nothing to keep; ending it again would end
    // the change around it instead.
    XAssertOrThrow(m_offen ? 1 : 0, 0, u"CTransaktion::Commit");
    // Marked first: the store ends the change also when its write fails.
    m_offen = false;
    IGlobal::EndTransaktion(true);
}

void CTransaktion::Rollback()
{
    if (!m_offen)
        return;
    m_offen = false;
    IGlobal::EndTransaktion(false);
}
