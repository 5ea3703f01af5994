// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/os/export.h"
#include "platform/os/user_exception.h"

// A data file that could not be written (a full disk, an I/O error, a file
// that another program holds or changed). The store has shown the one
// message of the failure: which file, why, and that its changes were not
// saved. As a reported failure it passes every catcher on the way up as
// itself, and the message functions show nothing for it (see
// platform::ReportedFailure); like every user exception it ends the user's
// action silently.
class MULDREXGLOB_API CSchreibFehler : public platform::ReportedFailure
{
public:
    const char* what() const noexcept override;
};

// For as long as it lives, a failed write of a data file on this thread says
// what its failure means for the step at hand, instead of the general "the
// changes were not saved": the notice of a file that could not be written
// takes the text nichtGeschrieben, that of a file another program changed
// the text fremdGeaendert (each followed, as the general texts are, by the
// file and the reason). Scopes nest; the innermost counts.
class MULDREXGLOB_API CSchreibFolge
{
public:
    CSchreibFolge(unsigned int nichtGeschrieben, unsigned int fremdGeaendert);
    ~CSchreibFolge();
    CSchreibFolge(const CSchreibFolge&) = delete;
    CSchreibFolge& operator=(const CSchreibFolge&) = delete;

    // The text of a failed write's notice: the scope's for the two general
    // texts (7002 and 7011), the text itself otherwise and without a scope.
    static unsigned int Text(unsigned int allgemein);

private:
    unsigned int m_nichtGeschrieben;
    unsigned int m_fremdGeaendert;
    const CSchreibFolge* m_vorige;
};
