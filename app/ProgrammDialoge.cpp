// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ProgrammDialoge.h"

#include "app/OrbentaApp.h"
#include "app/OrbentaAppBefehle.h"
#include "core/Fehler.h"
#include "editors/DelKompDlg.h"
#include "editors/DlgBenutzer.h"
#include "editors/DlgSaveDat.h"
#include "platform/os/message_service.h"
#include "platform/os/user_exception.h"
#include "pluginhost/IErdluft.h"
#include "pluginhost/IPv.h"
#include "pluginhost/IReport.h"
#include "pluginhost/ISolar.h"
#include "shared/store/IGlobal.h"
#include "shared/values/GlobMeldung.h"

#include <filesystem>

namespace {

constexpr unsigned int kInfo = platform::msg::IconInformation;

// The version of a file as it holds it; empty when it holds none.
CKVXString dateiVersion(const CKVXString& pfad, const CKVXString& version)
{
    try {
        // A nonzero result only gates the shown version, which is the one passed in and not read
        // from the file; a UserException counts as no version.
        return IGlobal::GetDateiVersionsInfo(pfad) != 0 ? version : CKVXString();
    } catch (const platform::UserException&) {
        return CKVXString();
    }
}

} // namespace

// Gathers what the about dialog shows: the program and language versions only where their files
// carry version info, the store's module and library versions, and each plug-in's availability
// with its version.
CModulAnzeige ModulAnzeige(const COrbentaApp& app)
{
    CModulAnzeige a;
    // The program file is looked for as "muldrex" in the program folder.
    const CKVXString programm(std::u16string_view((app.GetProgrammOrdner() / "muldrex").u16string()));
    a.programmVersion = dateiVersion(programm, app.GetProgrammVersion());
    a.spracheVersion = dateiVersion(app.GetSprachDatei(), app.GetResourceVersion());
    a.globVersion = IGlobal::GetModulVersion();
    a.datenDatei = app.GetDatenDatei();
    a.biboDatei = app.GetBiboPfad();
    // A failing library query leaves the library version empty instead of ending the gathering.
    try {
        IGlobal::GetBiboVersion(a.biboVersion);
    } catch (const platform::UserException&) {
        a.biboVersion = CKVXString();
    }
    a.erdluft = {IErdluft::IstGeladen(), IErdluft::GetVersion()};
    a.solar = {ISolar::IstVerfuegbar(), ISolar::GetVersion()};
    a.pv = {IPv::IstVerfuegbar(), IPv::GetVersion()};
    a.report = {IReport::IstVerfuegbar(), IReport::GetVersion()};
    a.sprachCode = app.GetSprachCode();
    return a;
}

void ZeigeProgrammInfo(COrbentaApp& app, QWidget* parent)
{
    CAboutDlg dialog(ModulAnzeige(app), parent);
    dialog.exec();
}

void ZeigeBenutzerDaten(COrbentaApp& /*app*/, QWidget* parent)
{
    CDlgBenutzer dialog(parent);
    dialog.exec();
}

// Returns the dialog's result, or 0 when mode 0 refuses to open it.
int ZeigeDatenSicherung(COrbentaApp& app, QWidget* parent, int modus)
{
    // Mode 0 refuses while a project is open or the sheet holds changes; mode 1, as
    // FrageSicherungBeimBeenden uses it, skips these checks.
    if (modus == 0) {
        if (app.IstProjektOffen()) {
            MsgBoxTextID(3378, kProgrammName, kInfo);
            return 0;
        }
        if (app.PruefeStammdatenSheet(false)) {
            MsgBoxTextID(3581, kProgrammName, kInfo);
            return 0;
        }
    }
    CDlgSaveDat dialog(modus, app.GetDatenDatei(), parent);
    // The store reads the restored file at once, so that nothing written
    // before the program has ended goes over it.
    dialog.wiederhergestellt = [&app] {
        try {
            IGlobal::SetDatenDatei(app.GetDatenDatei());
        } catch (const platform::UserException&) {
            // Shown by the store; the program ends all the same.
        }
    };
    const int ende = dialog.exec();
    // Only a restore in mode 0 ends the program here; mode 1 runs from FrageSicherungBeimBeenden,
    // the question asked at the program's end.
    if (ende == CDlgSaveDat::kWiederhergestellt && modus == 0) {
        COrbentaApp::CBefehle& befehle = app.GetBefehle();
        if (befehle.beenden)
            befehle.beenden();
    }
    return ende;
}

// Refuses while a project is open.
void ZeigeKomponentenLoeschen(COrbentaApp& app)
{
    if (app.IstProjektOffen()) {
        MsgBoxTextID(3378, kProgrammName, kInfo);
        return;
    }
    CDelKompDlg dialog;
    dialog.m_bHerstellerEdition = app.IstHerstellerEdition();
    // Each deletion goes through DeleteKomponente, so the sheet's existing pages forget the name.
    dialog.loesche = [&app](TOrbentaListID liste, const CKVXString& name) {
        return app.DeleteKomponente(static_cast<unsigned int>(liste), name);
    };
    dialog.exec();
}

// Returns whether the program may end; it is false only when closing the projects fails.
bool FrageSicherungBeimBeenden(COrbentaApp& app, QWidget* parent,
                               const std::function<bool()>& projekteSchliessen)
{
    int fragen = 0;
    app.GetOptionsManager().GetIntOption(1348, fragen);
    // Option value 0 skips the question, and the program ends without a backup.
    if (fragen == 0)
        return true;
    if (MsgBoxTextID(5810, kProgrammName, platform::msg::ButtonsYesNo | platform::msg::IconQuestion) !=
        platform::msg::AnswerYes)
        return true;
    // The projects are closed before the backup dialog opens; a project that stays open stops the
    // program's end.
    if (projekteSchliessen && !projekteSchliessen())
        return false;
    ZeigeDatenSicherung(app, parent, 1);
    return true;
}
