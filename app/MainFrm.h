// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Befehle.h"
#include "core/UpdateHinweise.h"
#include "shared/values/GlobMeldung.h"
#include "ui/main_window.h"

#include <QImage>
#include <QMargins>
#include <QSize>
#include <QString>

#include <optional>

class CKonfigDatei;
class QCloseEvent;

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

class COrbentaDoc;

// The program's main window: the menus of the language library with the text
// table's labels, the status-bar prompts, the dialog bar of template 172 with
// its eleven picture buttons, and the program's title.
class CMainFrame : public ui::MainWindow
{
public:
    // One button of the dialog bar: the command it sends, its caption and
    // tool-tip texts and its picture.
    struct Knopf
    {
        EBefehl befehl;
        unsigned int beschriftungTextID;
        unsigned int tooltipTextID;
        unsigned int bitmapID;
    };
    // The dialog bar's buttons from the left.
    static const std::array<Knopf, 11> kKnoepfe;

    static constexpr unsigned int kTitelTextID = 4222;
    static constexpr unsigned int kDialogBarID = 172;
    // The picture behind the project windows (800 x 600), drawn once over the
    // whole client area at whatever size it has.
    static constexpr unsigned int kHintergrundBitmapID = 2006;
    // The window's size in the configuration file ("config").
    static constexpr std::u16string_view kBreiteSchluessel = u"main_width";
    static constexpr std::u16string_view kHoeheSchluessel = u"main_height";
    static constexpr std::u16string_view kMaximiertSchluessel = u"main_maximized";
    // The least client area below the dialog bar, and the one the window
    // wishes (the background picture's size).
    static constexpr QSize kMinimumFlaeche{400, 240};
    static constexpr QSize kBildFlaeche{800, 600};

    // The size the window opens with: the remembered one as it was stored
    // when it fits the free screen (bildschirm, without the desktop's panels),
    // else the remembered one or the window's own wish within the free screen
    // less the window's frame (rahmen); never smaller than its minimum.
    static QSize StartGroesse(QSize wunsch, QSize minimum, QSize bildschirm, std::optional<QSize> gemerkt,
                              QMargins rahmen);
    // The menus (and accelerator tables) without and with an open project,
    // and the prompt table of the status bar.
    static constexpr unsigned int kMenuOhneProjekt = 128;
    static constexpr unsigned int kMenuProjekt = 129;
    static constexpr unsigned int kPromptTabelle = 128;
    // The option hint of the colour options: the whole window repaints.
    static constexpr int kHinweisFarben = static_cast<int>(UpdateHinweis::kFarben);
    // The question before the program ends and its caption.
    static constexpr unsigned int kFrageBeendenTextID = 4226;
    static constexpr unsigned int kProgrammTitelTextID = kProgrammName;

    CMainFrame();

    // Builds the window from the current resource library for the market
    // (the language code): menus, prompts, dialog bar and title. False, with
    // fehler filled, when a part of it cannot be read; the start-up then fails.
    bool Erzeuge(int markt, QString* fehler = nullptr);

    // The program's commands go along the window layer's chain by their number.
    using ui::MainWindow::executeCommand;
    bool executeCommand(EBefehl befehl) { return ui::MainWindow::executeCommand(BefehlsId(befehl)); }

    // Called after the options changed.
    void OptionenGeaendert(int hinweis);

    // Gives the window the size it had when it last closed (the configuration
    // file's keys), or the one that fits the screen; maximised again when it
    // was. Called before the window is shown.
    void StelleGroesseHer(const CKonfigDatei& konfig);
    // Writes the window's size (its normal size when maximised) into the
    // configuration file.
    void MerkeGroesse(CKonfigDatei& konfig) const;
    // True when the window was maximised when it last closed.
    bool SollMaximiertStarten() const { return m_maximiertStarten; }

    // The window's own commands (arrange, cascade, tile, exit, status bar)
    // are entries of the program's command table like every other: the main
    // window leaves them to it.
    bool handles(int) const override { return false; }
    bool updateState(int, ui::CommandState&) override { return false; }

    // A close request from another program: the main window closes without
    // the questions of the user's own close; open projects are still asked to
    // save. False when one of them cancelled: the program stays open.
    bool SchliesseAufAnfrage();

    // Leaving the program: what is asked before the main window closes.
    // The master-data sheet's pages asked to save, discard or cancel; false
    // when a page cancels.
    std::function<bool()> stammdatenSchliessen;
    // Every open project closed, each asked first to save its changes; false
    // when one cancels (the ones closed before stay closed).
    std::function<bool()> projekteSchliessen;
    // At the user's own close, after the master data and before the question
    // to leave: the backup of the user database when the options ask for it;
    // false keeps the program open.
    std::function<bool()> sicherungBeimBeenden;
    // The questions before the program ends; true when it may end. Step by
    // step: master data, the question to leave (not for a close request),
    // the backup the options ask for, then the open projects.
    bool DarfSchliessen();
    // Whether the window closes at another program's request.
    bool SchliesstAufAnfrage() const { return m_schliessen; }

    // ---- Registered messages (app/MainFrmNachrichten.cpp)
    // The main window that takes the messages posted to the handle that the
    // start-up reserved and told the report plug-in.
    explicit CMainFrame(platform::WindowHandle handle);
    // The names of the two process-wide messages: the report plug-in's value
    // requests and the end of its run, and another program's request to close.
    static constexpr std::u16string_view kReportNachrichtName = u"KavexReportCommunication";
    static constexpr std::u16string_view kClientNachrichtName = u"KavexClientCommunication";
    // Their numbers, the same wherever in the process a name is registered.
    static unsigned int GetReportNachricht();
    static unsigned int GetClientNachricht();
    // The project document of the active project window. Without an active
    // project window the user exception; an active window that is not a
    // project's is a program error (error 0, then the user exception).
    COrbentaDoc& GetAktivesDokument();
    // The report plug-in's message (wParam the value id, 0 at the end; lParam
    // 0 for a request, the run's status at the end): answered by the active
    // project's document, or by the application when no project is active or
    // the document's answer raises the user exception. Returns 0.
    std::intptr_t OnReportCommunication(platform::MessageWParam wParam, platform::MessageLParam lParam);
    // The client message: the program closes as at another program's request.
    std::intptr_t OnClientCommunication(platform::MessageWParam wParam, platform::MessageLParam lParam);
    // The document's answer to a report message, both parameters unchanged.
    // While it is empty the application answers, as when no project is active.
    std::function<void(COrbentaDoc& dokument, platform::MessageWParam wParam, platform::MessageLParam lParam)>
        dokumentReportAntwort;

protected:
    // Draws the background anew when the client area changes its size.
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

    // Leaving the program is confirmed by the user (text 4226) unless another
    // program asked for it.
    void closeEvent(QCloseEvent* event) override;

    // ---- Registered messages (app/MainFrmNachrichten.cpp)
    void messageReceived(unsigned int message, platform::MessageWParam wParam,
                         platform::MessageLParam lParam) override;

private:
    bool InitButton(const Knopf& knopf, QString* fehler);
    // The background picture over the client area at its present size.
    void ZeichneHintergrund();

    QImage m_hintergrund;
    QSize m_wunsch;
    bool m_maximiertStarten = false;

    // Set only by a close request from another program.
    bool m_schliessen = false;
};
