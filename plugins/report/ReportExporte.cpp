// SPDX-License-Identifier: GPL-3.0-or-later
// The four entry points of muldrexreport.so, bound by the program by ordinal:
// 1 the function dispatcher, 2 and 3 the report settings by id, 4 the answer
// to a value request.
#include "plugins/common/ModulExporte.h"
#include "plugins/report/KVXReportApp.h"

MULDREX_MODUL_ANWENDUNG(CKVXReportApp)

extern "C" MULDREXGLOB_API int DoReportFunktion(unsigned long code, const CKVXVariant* in, CKVXVariant* out)
{
    return RufeReportFunktion(&theApp, code, in, out);
}

extern "C" MULDREXGLOB_API int GetReportWert(TOrbentaDatenID id, CKVXVariant* value)
{
    return RufeReportWertLesen(&theApp, id, value);
}

extern "C" MULDREXGLOB_API int SetReportWert(TOrbentaDatenID id, const CKVXVariant* value)
{
    return RufeReportWertSetzen(&theApp, id, value);
}

extern "C" MULDREXGLOB_API int SetReportDaten(TOrbentaDatenID id, const CKVXVariant* value)
{
    return RufeReportDatenSetzen(&theApp, id, value);
}

namespace {
const MuldrexOrdinalEntry kModulEinspruenge[] = {MULDREX_MODUL_ORDINAL(1, ReportFunktion, DoReportFunktion),
                                                 MULDREX_MODUL_ORDINAL(2, ReportWertLesen, GetReportWert),
                                                 MULDREX_MODUL_ORDINAL(3, ReportWertSetzen, SetReportWert),
                                                 MULDREX_MODUL_ORDINAL(4, ReportDatenSetzen, SetReportDaten)};
} // namespace

MULDREX_MODUL_ORDINALTABELLE()
