// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/PropertyManager.h"
#include "shared/store/ListIDs.h"
#include "shared/values/KVXString.h"

// What the application core asks of the layers above it: the application
// object and the open project document. The program sets the implementation
// at start-up; tests set a fake. These are calls upward, so they go through
// this interface and never through an include of a higher layer.

class COptionsManager;

// The market variant that follows from the user-interface language, by the
// code IAnwendung::GetSprachCode answers.
enum class EMarkt : int
{
    Deutschland = 0,
    // English and every language without a market of its own.
    Englisch = 3,
    Daenemark = 8,
    Polen = 13,
    Finnland = 14,
    Russland = 17,
};

// The market of a code as IAnwendung::GetSprachCode answers it.
constexpr EMarkt MarktVonCode(int code)
{
    return static_cast<EMarkt>(code);
}

// The text ids of the currency on a market: the złoty texts on the Polish
// one, else the euro texts.
constexpr unsigned int WaehrungTextID(EMarkt markt)
{
    return markt == EMarkt::Polen ? 6200 : 3460;
}
constexpr unsigned int WaehrungNameTextID(EMarkt markt)
{
    return markt == EMarkt::Polen ? 6201 : 6168;
}
constexpr unsigned int PreisProKWhTextID(EMarkt markt)
{
    return markt == EMarkt::Polen ? 6198 : 3088;
}
constexpr unsigned int WaehrungProJahrTextID(EMarkt markt)
{
    return markt == EMarkt::Polen ? 6199 : 3458;
}

// The open project's document, as the core sees it.
class IProjektDokument
{
public:
    virtual ~IProjektDokument() = default;
    // False for a library project; with showMessage the refusal is shown (text 4295).
    virtual bool IstProjektAenderbar(bool showMessage) = 0;
    virtual CKVXString GetProjektName() const = 0;
};

class IAnwendung
{
public:
    virtual ~IAnwendung() = default;
    // True when the name was free and has been added to the list; a taken or
    // forbidden name is refused with its message (text 3277).
    virtual bool AddUniqueString(TOrbentaListID list, const CKVXString& name) = 0;
    // The library-edit mode, in which library components may be changed.
    virtual bool IstBiboModus() const = 0;
    // The hidden expert mode (started with its command-line switch), in which
    // some calculations show their intermediate figures.
    virtual bool IstExpertenModus() const = 0;
    // The active project document; without one, text 3091 (unless silent) and
    // the user exception.
    virtual IProjektDokument& GetAktuellesDokument(bool silent) = 0;
    // The program options, loaded at start-up.
    virtual COptionsManager& GetOptionsManager() = 0;
    // The market variant that follows from the user-interface language:
    // 0 German, 3 English and others, 8 Danish, 13 Polish, 14 Finnish, 17 Russian.
    virtual int GetSprachCode() const = 0;
    EMarkt GetMarkt() const { return MarktVonCode(GetSprachCode()); }
    // The text ids of the market's currency.
    unsigned int GetWaehrungTextID() const { return WaehrungTextID(GetMarkt()); }
    unsigned int GetWaehrungNameTextID() const { return WaehrungNameTextID(GetMarkt()); }
    unsigned int GetPreisProKWhTextID() const { return PreisProKWhTextID(GetMarkt()); }
    unsigned int GetWaehrungProJahrTextID() const { return WaehrungProJahrTextID(GetMarkt()); }
    // The default antifreeze: the first entry of list 7 whose name holds
    // text 3812; false when there is none.
    virtual bool GetStdFrostschutz(CKVXString& name) = 0;
    // The library name of the PE pipe material.
    virtual void GetStdRohrMaterial(CKVXString& name) = 0;
    // The heat pumps and the tariffs the program offers.
    virtual void GetWPumpenListe(CKVXStringArray& namen, int mitBibliothek) = 0;
    virtual void GetTarifListe(CKVXStringArray& namen, int mitBibliothek) = 0;
    // The register of the pages' control groups, switched with the expert-mode option.
    virtual CPropertyManager& GetPropertyManager() = 0;
};

// The application; null before the program has installed it with
// CSetzeAnwendung (core/KernHooks.h).
IAnwendung* GetAnwendung();
// The application, or text 3101 ("Object not initialized") with the caller's
// context and the user exception when none is set.
IAnwendung& RequireAnwendung(const char16_t* context);
// The application's market; the German one when no application is set.
EMarkt AktuellerMarkt();

// The program folder, ending with a separator.
CKVXString GetProgrammPfad();
