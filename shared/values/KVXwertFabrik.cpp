// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/values/KVXwertFabrik.h"

#include "shared/values/GlobMeldung.h"
#include "shared/values/KVXwertDefinitionen.h"

#include <memory>

namespace {

// The default soil of the first layer: a library soil type named in the
// language of the text table that was loaded when the provider was created.
CKVXString& bodenDefault()
{
    // One text is shared by all factories, and each init call overwrites it.
    static CKVXString text;
    return text;
}

CKVXVariant defaultOf(const KVXwertDefinition& d)
{
    switch (d.type) {
    case dtFloat:
        return CKVXVariant(static_cast<float>(d.number));
    case dtString:
        // The soil text is read when a value is created, so it reflects the text table at the last
        // init.
        return d.id == idBoden1 ? CKVXVariant(bodenDefault()) : CKVXVariant(u"");
    case dtUInt:
        return CKVXVariant(static_cast<unsigned int>(d.number));
    case dtInt:
        return CKVXVariant(static_cast<int>(d.number));
    case dtBool:
        return CKVXVariant(d.number != 0.0);
    default:
        return CKVXVariant();
    }
}

} // namespace

CKVXwertFabrik::CKVXwertFabrik()
{
    init();
}

CKVXwertFabrik::~CKVXwertFabrik() = default;

void CKVXwertFabrik::init()
{
    CKVXString text;
    // Text 3620, then "_", then text 3621 appended through operator+=.
    text.LoadStringW(3620);
    text.m_str += u"_";
    text += 3621u;
    bodenDefault() = text;
}

void CKVXwertFabrik::init(TUserLangID) {}

CKVXwert& CKVXwertFabrik::createWert(TOrbentaDatenID id)
{
    const KVXwertDefinition* d = findWertDefinition(id);
    // Ids with no row, or a row typed dtEmpty, raise text 3162 with the id in the context.
    if (!d || d->type == dtEmpty) {
        CKVXString context;
        context.Format(u"CKVXwertFabrik::createWert: %i", static_cast<int>(id));
        ThrowFehlerMeldung(3162, context.m_str.c_str());
    }
    // The unique_ptr deletes the value if setDefault throws; release then gives ownership to the
    // caller.
    auto wert = std::make_unique<CKVXwert>(d->type);
    // The new value stores nothing yet, so setDefault skips its type check; defval then copies the
    // default into current and original.
    wert->setDefault(defaultOf(*d));
    if (!d->stored)
        wert->setPersistent(false);
    wert->defval();
    return *wert.release();
}
