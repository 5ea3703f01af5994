// SPDX-License-Identifier: GPL-3.0-or-later
// The program: the application object's start-up, the main window and the
// event loop until the main window closes.
#include "app/DokumentUmgebung.h"
#include "app/EinzelInstanz.h"
#include "app/Kommandozeile.h"
#include "app/MainFrm.h"
#include "app/OrbentaApp.h"

#include "platform/os/hooks.h"
#include "platform/ui/data_folder_dialog.h"
#include "platform/ui/qt_message_service.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include <clocale>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The caption of the data-folder dialog at first start.
constexpr unsigned int kDatenOrdnerTitelID = 5523;

std::vector<std::u16string> argumenteOhneProgramm(const QStringList& argumente)
{
    std::vector<std::u16string> ergebnis;
    for (qsizetype i = 1; i < argumente.size(); ++i)
        ergebnis.push_back(argumente[i].toStdU16String());
    return ergebnis;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication qtApp(argc, argv);
    // Numbers in files and the text table are written with a point whatever
    // the user's language; Qt has just set the locale from the environment.
    std::setlocale(LC_NUMERIC, "C");

    platform::ui::QtMessageService meldungen;
    platform::ScopedMessageService meldungenAktiv(&meldungen);

    std::vector<std::u16string> argumente = argumenteOhneProgramm(QApplication::arguments());
    const std::u16string bildschirmfoto = TrenneBildschirmfoto(argumente);

    // One program per user: a second start hands its command line to the
    // first and ends. The picture of the gallery is taken by a program of its
    // own, beside one the user may have running.
    std::unique_ptr<CEinzelInstanz> einzel;
    if (bildschirmfoto.empty()) {
        if (const auto ordner = CEinzelInstanz::LaufzeitOrdner()) {
            einzel = std::make_unique<CEinzelInstanz>(*ordner);
            switch (einzel->Starte(argumente)) {
            case CEinzelInstanz::Rolle::uebergeben:
                return 0;
            case CEinzelInstanz::Rolle::fehler:
                std::fprintf(stderr, "muldrex: %s\n", einzel->GetFehler().c_str());
                einzel.reset();
                break;
            case CEinzelInstanz::Rolle::erste:
                break;
            }
        }
    }

    int ergebnis = 1;
    {
        COrbentaApp app(CStartOrdner::Desktop());
        // The picture is taken unattended: the proposed data folder is taken
        // without asking.
        if (bildschirmfoto.empty())
            app.waehleDatenOrdner = [](const CKVXString& vorschlag) {
                CDlgDatOrdner dialog(vorschlag, CKVXString(u"/Muldrex/"), kDatenOrdnerTitelID, nullptr);
                dialog.DoModal();
                return dialog.m_strOrdner;
            };
        if (app.InitInstance(argumente)) {
            CMainFrame frame;
            QString fehler;
            if (!frame.Erzeuge(app.GetSprachCode(), &fehler)) {
                std::fprintf(stderr, "muldrex: the main window cannot be built: %s\n", qPrintable(fehler));
            } else {
                // The open projects, and the File menu's open command last in the chain.
                CDokumentUmgebung umgebung(frame);
                frame.setApplication(&umgebung);
                frame.show();
                if (einzel) {
                    einzel->kommandozeileErhalten = [&frame](const std::vector<std::u16string>&) {
                        frame.showNormal();
                        frame.raise();
                        frame.activateWindow();
                    };
                    // A close request from another program: the window closes
                    // once the request is answered, outside its handler.
                    einzel->schliessenAnfrage = [&frame] {
                        QTimer::singleShot(0, &frame, [&frame] { frame.SchliesseAufAnfrage(); });
                        return true;
                    };
                }
                if (!bildschirmfoto.empty()) {
                    // The picture of the main window once it has been laid out and
                    // painted; then the program ends as after the exit command.
                    QTimer::singleShot(0, &frame, [&frame, &bildschirmfoto] {
                        const QString datei = QString::fromStdU16String(bildschirmfoto);
                        if (!frame.grab().save(datei, "PNG"))
                            std::fprintf(stderr, "muldrex: cannot write %s\n", qPrintable(datei));
                        QApplication::exit(0);
                    });
                }
                ergebnis = QApplication::exec();
            }
        }
        app.ExitInstance();
    }
    return ergebnis;
}
