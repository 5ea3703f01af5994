// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/store/Transaktion.h"

#include "shared/store/IGlobal.h"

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
    // Marked first: the store ends the change also when its write fails, and
    // a second end would take back the enclosing change's start instead.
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
