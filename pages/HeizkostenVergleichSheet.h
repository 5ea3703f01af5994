// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/HeizkostenVergleichAnzeige.h"
#include "shared/values/KVXString.h"

class COrbentaDoc;
class IKostenGrafik;
class QWidget;

// The cost-comparison sheet of a project document: the running-cost page,
// the economic page (first for modus 2) and the heating-systems page. The
// report's chart pictures are drawn without the sheet (results/KostenBild.h),
// so a request with a picture file writes nothing and answers empty. Shown modally, titled text 3709, " - "
// and the project's name, with one button of its own, "Zamknij" (text 3717: the pages keep what the user
// does as it happens), and the help button of its page, which the help key (F1) calls as well; when it
// closes, the heating-systems page takes the choice into the project. What a page holds unsaved (typed
// and not yet taken, or refused by a failed write) is asked about first (text 7986), and a choice of
// heating systems whose write fails keeps the sheet open. Answers the written file's name
// (empty). grafik draws the pages' charts (none: no chart buttons).
CKVXString ZeigeHeizkostenVergleichSheet(const CHeizkostenVergleichAnzeige& anzeige, COrbentaDoc& doc,
                                         QWidget* parent, const IKostenGrafik* grafik = nullptr);
