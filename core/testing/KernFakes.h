// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The fakes of the application core's hooks (core/KernHooks.h), one for each
// interface, for the tests of the core and of every layer above it. A test
// installs them with the installers of core/KernHooks.h.

#include "core/KernHooks.h"
#include "platform/os/testing/fake_window.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// The open project document: changeable unless a test says otherwise. Asked
// with the message flag, a project that cannot be changed shows text 4295.
class FakeDokument : public IProjektDokument
{
public:
    bool IstProjektAenderbar(bool showMessage) override;
    CKVXString GetProjektName() const override { return name; }

    bool aenderbar = true;
    CKVXString name{u"Projekt"};
};

// The application. By default: Polish market (13), no options, no open
// document, no library mode, no default antifreeze or pipe material, empty
// heat-pump and tariff lists, and every new name accepted unless it is taken.
// A test sets what the code under test reads.
class FakeAnwendung : public IAnwendung
{
public:
    // A name in `vergeben` (or, with `listenFuehren`, in its list) is refused
    // with text 3277; an accepted name is taken from then on.
    bool AddUniqueString(TOrbentaListID list, const CKVXString& name) override;
    bool IstBiboModus() const override { return biboModus; }
    bool IstExpertenModus() const override { return expertenModus; }
    // Without a document: text 3091 unless silent, then the user exception.
    IProjektDokument& GetAktuellesDokument(bool silent) override;
    COptionsManager& GetOptionsManager() override { return optionen; }
    int GetSprachCode() const override { return sprachCode; }
    bool GetStdFrostschutz(CKVXString& name) override;
    void GetStdRohrMaterial(CKVXString& name) override { name = rohrMaterial; }
    void GetWPumpenListe(CKVXStringArray& out, int) override { fuelleListe(out, pumpen); }
    void GetTarifListe(CKVXStringArray& out, int) override { fuelleListe(out, tarife); }
    CPropertyManager& GetPropertyManager() override { return propertyManager; }

    COptionsManager optionen;
    CPropertyManager propertyManager;
    int sprachCode = 13;
    bool biboModus = false;
    bool expertenModus = false;
    bool mitDokument = false;
    FakeDokument dokument;
    CKVXString frostschutz;
    CKVXString rohrMaterial;
    std::vector<std::u16string> pumpen;
    std::vector<std::u16string> tarife;
    std::set<std::u16string> vergeben;
    // True: a new name goes into its list through the data provider, as the
    // program does, and a name already there is refused.
    bool listenFuehren = false;
    // The names accepted, with their list.
    std::vector<std::pair<TOrbentaListID, std::u16string>> hinzugefuegt;

private:
    static void fuelleListe(CKVXStringArray& out, const std::vector<std::u16string>& namen);
};

// The folders and programs of the options: a fixed user folder and word
// processor, either of which a test may empty.
class FakeUmgebung : public IOptionenUmgebung
{
public:
    CKVXString GetBenutzerOrdner() const override { return CKVXString(benutzerOrdner); }
    CKVXString GetDocProgramm() const override { return CKVXString(docProgramm); }

    std::u16string benutzerOrdner = u"/home/tester/.config/Muldrex";
    std::u16string docProgramm = u"/usr/bin/fakeoffice";
};

} // namespace testing_support
