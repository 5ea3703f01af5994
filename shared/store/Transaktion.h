// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"

// One change of the active store (IGlobal::BeginTransaktion) for as long as
// the object lives. Commit keeps the change's steps: the outermost change
// writes the file once, and a write that fails puts the store back and passes
// its error on. Left without Commit, by a return or by any exception, the
// change is taken back: the store is as it was at its start and nothing of it
// is held back for a later write. Either way the change has ended, so it
// never holds back the flushes of the saves that come after it.
class MULDREXGLOB_API CTransaktion
{
public:
    // Begins the change; the user exception when the store cannot (its
    // message shown): then there is no change to end.
    CTransaktion();
    ~CTransaktion();
    CTransaktion(const CTransaktion&) = delete;
    CTransaktion& operator=(const CTransaktion&) = delete;

    // Keeps the steps. The change has ended when this returns or throws. A
    // change that has ended already is an internal error (text 0, the user
    // exception) and leaves the store alone.
    void Commit();
    // Takes the steps back now; the store's failure passes on, the change
    // has ended all the same.
    void Rollback();

private:
    bool m_offen = true;
};
