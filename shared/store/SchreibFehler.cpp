// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/store/SchreibFehler.h"

const char* CSchreibFehler::what() const noexcept
{
    return "data file not written; the failure has been reported";
}

namespace {

// The general texts of a failed write of the data file.
constexpr unsigned int kNichtGeschrieben = 7002;
constexpr unsigned int kFremdGeaendert = 7011;

// The innermost live CSchreibFolge of this thread. Each scope links to the one it replaced, so the
// chain lives on the stacks of the thread's own scopes.
thread_local const CSchreibFolge* t_folge = nullptr;

} // namespace

CSchreibFolge::CSchreibFolge(unsigned int nichtGeschrieben, unsigned int fremdGeaendert)
    : m_nichtGeschrieben(nichtGeschrieben), m_fremdGeaendert(fremdGeaendert), m_vorige(t_folge)
{
    t_folge = this;
}

CSchreibFolge::~CSchreibFolge()
{
    // Restoring the previous scope needs the scopes to end in the reverse order of their start, as
    // nested local objects do.
    t_folge = m_vorige;
}

unsigned int CSchreibFolge::Text(unsigned int allgemein)
{
    if (t_folge == nullptr)
        return allgemein;
    if (allgemein == kNichtGeschrieben)
        return t_folge->m_nichtGeschrieben;
    if (allgemein == kFremdGeaendert)
        return t_folge->m_fremdGeaendert;
    return allgemein;
}
