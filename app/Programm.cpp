// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Programm.h"

#include "app/BefehlsTabelle.h"
#include "app/DokumentUmgebung.h"
#include "app/EinzelInstanz.h"
#include "app/FensterRegister.h"
#include "app/Kommandozeile.h"
#include "app/MainFrm.h"
#include "app/OrbentaAppBefehle.h"
#include "app/ProgrammDialoge.h"
#include "core/Befehle.h"
#include "core/Fehler.h"
#include "core/KernHooks.h"
#include "editors/DlgDatOrdner.h"
#include "shared/store/DatenProvider.h"
#include "shared/values/GlobMeldung.h"

#include "platform/os/hooks.h"
#include "platform/os/message_service.h"
#include "ui/dialog_template.h"
#include "ui/qt_translations.h"
#include "ui/widget_window.h"

#include <QApplication>
#include <QTimer>
#include <QTranslator>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

// The caption of the data-folder dialog at first start.
constexpr unsigned int kDatenOrdnerTitelID = 5523;
// The program runs already but does not answer a second start.
constexpr unsigned int kLaeuftOhneAntwortTextID = 7580;

// What the master-data sheet asks of the program around it: the open
// projects and their views, the main window's options and closing state;
// and the main frame's and the commands' questions to the sheet.
void VerbindeStammdaten(COrbentaApp& app, CMainFrame& frame, CDokumentUmgebung& umgebung)
{
    app.offeneDokumente = [&umgebung] {
        std::vector<COrbentaDoc*> dokumente;
        for (const auto& projekt : umgebung.GetProjekte())
            dokumente.push_back(&projekt->GetDocument());
        return dokumente;
    };
    app.ansichtenAktualisieren = [&umgebung](COrbentaDoc& dokument, unsigned int hint,
                                             const CKVXStringArray* namen) {
        for (const auto& projekt : umgebung.GetProjekte())
            if (&projekt->GetDocument() == &dokument)
                projekt->UpdateAllViews(hint, namen);
    };
    app.optionenGeaendert = [&frame](int hinweis) { frame.OptionenGeaendert(hinweis); };
    app.hauptfensterSchliesst = [&frame] { return frame.SchliesstAufAnfrage(); };
    umgebung.pruefeStammdatenSheet = [&app](bool verstecken) {
        return app.PruefeStammdatenSheet(verstecken);
    };
    frame.stammdatenSchliessen = [&app] { return app.StammdatenBeimBeendenSchliessen(); };
    frame.sicherungBeimBeenden = [&app, &frame] {
        return FrageSicherungBeimBeenden(app, &frame, frame.projekteSchliessen);
    };
}

// The hooks above go with the main window; the application shuts down after it.
void TrenneStammdaten(COrbentaApp& app)
{
    app.offeneDokumente = nullptr;
    app.ansichtenAktualisieren = nullptr;
    app.optionenGeaendert = nullptr;
    app.hauptfensterSchliesst = nullptr;
}

} // namespace

CProgrammOptionen CProgrammOptionen::Desktop()
{
    CProgrammOptionen optionen;
    optionen.ordner = CStartOrdner::Desktop();
    optionen.laufzeitOrdner = CEinzelInstanz::LaufzeitOrdner();
    return optionen;
}

int LaufeProgramm(std::vector<std::u16string> argumente, CProgrammOptionen optionen)
{
    // Qt's own buttons and choosers speak the language of the text table,
    // and write dates its way where the user set no regional settings.
    const std::unique_ptr<QTranslator> qtTexte(ui::installQtTranslation(QStringLiteral("pl")));
    ui::useLanguageLocaleWithoutRegionalSettings(QStringLiteral("pl"));

    // One program per data folder: a start for the data folder of a running
    // program hands its command line over and ends; a start for another data
    // folder runs on its own. The start-up names the data folder.
    std::unique_ptr<CEinzelInstanz> einzel;
    bool uebergeben = false;
    const auto einzelFuer = [&](const std::filesystem::path& datenOrdner) {
        if (!optionen.laufzeitOrdner)
            return true;
        const std::optional<std::filesystem::path> ordner =
            CEinzelInstanz::InstanzOrdner(*optionen.laufzeitOrdner, datenOrdner);
        if (!ordner) {
            std::fprintf(stderr, "muldrex: no folder for the single-instance socket in %s\n",
                         optionen.laufzeitOrdner->c_str());
            return true;
        }
        einzel = std::make_unique<CEinzelInstanz>(*ordner);
        switch (einzel->Starte(argumente)) {
        case CEinzelInstanz::Rolle::uebergeben:
            uebergeben = true;
            einzel.reset();
            return false;
        case CEinzelInstanz::Rolle::keineAntwort:
            // Nothing else of the start-up runs beside the first program.
            einzel.reset();
            MsgBoxTextID(kLaeuftOhneAntwortTextID, kProgrammName, platform::msg::IconExclamation);
            return false;
        case CEinzelInstanz::Rolle::fehler:
            std::fprintf(stderr, "muldrex: %s\n", einzel->GetFehler().c_str());
            einzel.reset();
            return true;
        case CEinzelInstanz::Rolle::erste:
            break;
        }
        return true;
    };

    int ergebnis = 1;
    {
        COrbentaApp app(optionen.ordner);
        // The pages of the master-data sheet, made by the application's start.
        app.SetFensterRegister(&CFensterRegister::Programm());
        app.spracheGeladen = optionen.spracheGeladen;
        app.datenOrdnerGewaehlt = einzelFuer;
        if (optionen.datenOrdnerFragen)
            app.waehleDatenOrdner = [&app](const CKVXString& vorschlag) -> std::optional<CKVXString> {
                CDlgDatOrdner dialog(vorschlag, CKVXString(u"/Muldrex/"), kDatenOrdnerTitelID, nullptr);
                if (dialog.DoModal() == 0)
                    return std::nullopt;
                return dialog.m_strOrdner;
            };
        if (app.InitInstance(argumente)) {
            // The main window takes the messages posted to the handle that the
            // start-up told the report plug-in.
            CMainFrame frame(app.GetHauptfensterHandle());
            QString fehler;
            if (!frame.Erzeuge(app.GetSprachCode(), &fehler)) {
                std::fprintf(stderr, "muldrex: the main window cannot be built: %s\n", qPrintable(fehler));
            } else {
                // The application's commands last in the chain; they outlive
                // the project windows, whose going updates the dialog bar.
                // The main window is the parent of every message without one
                // of its own, and of the report's wait dialog.
                ui::WidgetWindow hauptfenster(&frame);
                CSetzeHauptfenster hauptfensterAktiv(&hauptfenster);
                CBefehlsZiel befehle([&app] { return std::optional(AnwendungsKontext(app)); });
                CDokumentUmgebung umgebung(frame);
                VerbindeStammdaten(app, frame, umgebung);
                app.SetzeFenster(&frame, &umgebung);
                umgebung.projektOeffnen = [&app](const CKVXString& name) { app.OeffneProjekt(name, 0); };
                frame.setApplication(&befehle);
                VerbindeZuletztMenu(frame, app);
                frame.projekteSchliessen = [&umgebung] { return umgebung.SchliesseAlle(); };
                app.GetBefehle().beenden = [&frame] {
                    // Posted: the event loop ends once the dialog has gone.
                    QTimer::singleShot(0, &frame, [] { QApplication::exit(0); });
                };
                CLaufendesProgramm laufend{app, frame, umgebung, befehle, einzel.get()};
                if (optionen.verbunden)
                    optionen.verbunden(laufend);

                // The size it had when it last closed, or one that fits the screen.
                frame.StelleGroesseHer(app.GetKonfiguration());
                if (frame.SollMaximiertStarten())
                    frame.showMaximized();
                else
                    frame.show();
                if (einzel) {
                    einzel->kommandozeileErhalten = [&frame](const std::vector<std::u16string>&) {
                        frame.showNormal();
                        frame.raise();
                        frame.activateWindow();
                    };
                    // A close request from another program: answered with
                    // whether the program closes, after its open projects
                    // were asked to save.
                    einzel->schliessenAnfrage = [&frame] { return frame.SchliesseAufAnfrage(); };
                }
                // What the first project window would otherwise wait for, done
                // while the user looks at the main window.
                QTimer::singleShot(0, &frame, [] { ui::prepareTemplateLoader(); });
                // "conf": the options sheet once the main window shows.
                if (app.GetKommandozeile().optionenBeimStart)
                    QTimer::singleShot(0, &frame, [&frame] { frame.executeCommand(EBefehl::Optionen); });
                if (optionen.gestartet)
                    QTimer::singleShot(0, &frame, [&optionen, &laufend] { optionen.gestartet(laufend); });
                ergebnis = QApplication::exec();
                frame.MerkeGroesse(app.GetKonfiguration());
                // Nothing of the program outlives this run.
                if (einzel)
                    einzel->schliessenAnfrage = nullptr;
                app.SetzeFenster(nullptr, nullptr);
                TrenneStammdaten(app);
                // Project windows still open (the program ended by a posted
                // quit) go with their documents before the chain does.
                frame.setApplication(nullptr);
            }
        }
        // Cancelling the first start's question ends the program as asked; a
        // start handed over to the running program ends as done.
        if (app.StartAbgebrochen() || uebergeben)
            ergebnis = 0;
        app.ExitInstance();
    }
    // The socket file goes with the single instance.
    einzel.reset();
    return ergebnis;
}
