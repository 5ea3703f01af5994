// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared/store/HerstellerDaten.h"

#include <string>
#include <string_view>

namespace {

// Library marker "(bib)": a record name ending in "_" and the marker names a
// library record.
constexpr unsigned int kBiboKennung = 3621;
// Text ids of record names; biboName appends the library marker to each.
constexpr unsigned int kFrostschutzmittel = 3812;
constexpr unsigned int kRohrMaterial = 5704;
// getSondentypFSM, getSondentypFSK and getSondentypQAM treat types 0, 1 and 2 as known and take
// their fallback from 3 on.
constexpr unsigned int kSondentypen = 3;

// Builds text, then "_", then marker. A text "X" with marker "M" gives "X_M". Both parts are
// loaded from the text table on every call.
CKVXString biboName(unsigned int textId)
{
    CKVXString name;
    name.LoadStringW(textId);
    CKVXString kennung;
    kennung.LoadStringW(kBiboKennung);
    name.m_str += u'_';
    name.m_str += kennung.m_str;
    return name;
}

std::u16string kleingeschrieben(const CKVXString& name)
{
    // Only a copy is lowered, so the caller's name keeps its case.
    CKVXString copy(name);
    MakeStringLower(copy);
    return std::move(copy.m_str);
}

// True when the lower-cased name holds the text somewhere after its first
// character: a model name that merely begins with it does not count.
bool enthaeltNachErstemZeichen(const CKVXString& name, std::u16string_view teil)
{
    const std::size_t pos = kleingeschrieben(name).find(teil);
    // For "ZWT 8" the match is at 0 and the answer is false. For "S 8 zwt" it is at 4 and the
    // answer is true.
    return pos != std::u16string::npos && pos > 0;
}

unsigned int nichtVorhanden()
{
    // Every getter a maker lacks ends here. XAssert(0) flags the call, and if execution goes on,
    // the answer is 0.
    XAssert(0);
    return 0;
}

} // namespace

// ---------------------------------------------------------------- COstrevikDaten

unsigned int COstrevikDaten::getSpIndex(const CKVXString&)
{
    return nichtVorhanden();
}

unsigned int COstrevikDaten::getSpVolumen(unsigned int)
{
    return nichtVorhanden();
}

unsigned int COstrevikDaten::GetIdBitmapWw(unsigned int)
{
    return nichtVorhanden();
}

unsigned int COstrevikDaten::getSpTverluste(unsigned int art)
{
    switch (art) {
    case kuiSpRohr:
        return 7;
    case kuiSpMantel:
        return 3;
    case kuiSpMulti:
        return 5;
    case kuiSpPuffer:
        return 3;
    default:
        return 0;
    }
}

unsigned int COstrevikDaten::getSpTyp(unsigned int art)
{
    // Multi and Puffer share type 2. Rohr and unknown kinds both give 0, so a 0 does not tell them
    // apart.
    switch (art) {
    case kuiSpRohr:
        return 0;
    case kuiSpMantel:
        return 1;
    case kuiSpMulti:
    case kuiSpPuffer:
        return 2;
    default:
        return 0;
    }
}

CKVXString COstrevikDaten::getSondentypFSM(unsigned int typ)
{
    return typ < kSondentypen ? biboName(kFrostschutzmittel) : CKVXString();
}

unsigned int COstrevikDaten::getSondentypFSK(unsigned int typ)
{
    // Types 0 to 2 give 33 and any other type gives 25. Unlike getSondentypFSM, there is no empty
    // fallback here.
    return typ < kSondentypen ? 33 : 25;
}

float COstrevikDaten::getSondentypQRI(unsigned int typ)
{
    // Only type 1 differs. Types 0, 2 and unknown types all give 28.0.
    return typ == 1 ? 26.2f : 28.0f;
}

float COstrevikDaten::getSondentypQRA(unsigned int)
{
    return 32.0f;
}

CKVXString COstrevikDaten::getSondentypQAM(unsigned int typ)
{
    return typ < kSondentypen ? biboName(kRohrMaterial) : CKVXString();
}

float COstrevikDaten::getSondentypQWA(unsigned int typ)
{
    return typ == 1 ? 0.43f : 0.41f;
}

bool COstrevikDaten::istWPmitZWT(const CKVXString& modell)
{
    // Unlike "zwt", "tuk" counts anywhere, including at the first character. "TUK 8S" is true,
    // while "TUK 8s" falls through to the brine test.
    const bool serieTuk = kleingeschrieben(modell).find(u"tuk") != std::u16string::npos;
    // The "S" is tested on the name as given: a lower-case "s" is another model.
    if (serieTuk && !modell.m_str.empty() && modell.m_str.back() == u'S')
        return true;
    return istSoleWPmitZWT(modell);
}

bool COstrevikDaten::istSoleWPmitZWT(const CKVXString& modell)
{
    return enthaeltNachErstemZeichen(modell, u"zwt");
}

bool COstrevikDaten::istHybridWP(const CKVXString& modell)
{
    return enthaeltNachErstemZeichen(modell, u"hybrid");
}

// ------------------------------------------------------------------ CStrynnDaten

unsigned int CStrynnDaten::getSpIndex(const CKVXString&)
{
    return nichtVorhanden();
}

unsigned int CStrynnDaten::getSpVolumen(unsigned int)
{
    return nichtVorhanden();
}

unsigned int CStrynnDaten::getSpTverluste(unsigned int)
{
    return nichtVorhanden();
}

unsigned int CStrynnDaten::GetIdBitmapWw(unsigned int)
{
    return nichtVorhanden();
}

unsigned int CStrynnDaten::getSpTyp(unsigned int art)
{
    // Returns the kind unchanged, with no range check.
    return art;
}

bool CStrynnDaten::istWPmit134A(const CKVXString& modell)
{
    return enthaeltNachErstemZeichen(modell, u"134a");
}

bool CStrynnDaten::istWPmit404A_407C(const CKVXString& modell)
{
    // The exact negation of the R134a test: any name without "134a" after its first character
    // counts, an empty name included.
    return !istWPmit134A(modell);
}

// ------------------------------------------------------------------ CDuvenqDaten

unsigned int CDuvenqDaten::getSpIndex(const CKVXString&)
{
    return nichtVorhanden();
}

unsigned int CDuvenqDaten::getSpVolumen(unsigned int)
{
    return nichtVorhanden();
}

unsigned int CDuvenqDaten::getSpTverluste(unsigned int)
{
    return nichtVorhanden();
}

unsigned int CDuvenqDaten::getSpTyp(unsigned int art)
{
    return art;
}

// ---------------------------------------------------------------- CPelgrathDaten

CKVXString CPelgrathDaten::getBildOrdner()
{
    return CKVXString(u"Bilder\\");
}

CKVXString CPelgrathDaten::getTextOrdner()
{
    return CKVXString(u"Texte\\");
}
