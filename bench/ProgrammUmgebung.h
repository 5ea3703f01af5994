// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the benchmarks of the running program share: the program's folders in
// a folder of their own, the program started as a user starts it (application
// object, main frame shown, the open projects' surroundings), a message
// service that answers the copy command's name request, and the library's
// first project.

#include "app/DokumentUmgebung.h"
#include "app/MainFrm.h"
#include "app/OrbentaApp.h"
#include "app/ProjektFenster.h"

#include "platform/os/paths.h"
#include "shared/store/DatenProvider.h"
#include "shared/store/IGlobal.h"
#include "shared/store/ListIDs.h"

#include "bench/BenchUmgebung.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMdiSubWindow>
#include <QString>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace bench_umgebung {

// Counts messages as the benchmarks' service does, and answers the name
// request of the copy command with the name it is given.
class KopieMeldungen : public ZaehlendeMeldungen
{
public:
    std::optional<std::u16string> askName(const platform::NamePrompt&) override
    {
        ++anzahl;
        return name;
    }
    std::optional<std::u16string> name;
};

// The program's folders of one run: the configuration and the data folder in
// a folder of their own under the benchmarks' home.
struct Ordner
{
    explicit Ordner(const std::filesystem::path& basis)
    {
        start.programm = platform::programFolder();
        start.konfiguration = basis / "config" / "Muldrex";
        start.datenStandard = basis / "data" / "Muldrex";
        std::filesystem::create_directories(start.datenStandard);
    }
    std::filesystem::path datenDatei() const { return start.datenStandard / "muldrexpol.dat"; }
    CStartOrdner start;
};

// The running program: the application object started, the main frame built
// and shown, the open projects' surroundings as its last command target.
class Programm
{
public:
    explicit Programm(const Ordner& ordner) : m_app(std::make_unique<COrbentaApp>(ordner.start)) {}
    ~Programm() { Beende(); }
    Programm(const Programm&) = delete;
    Programm& operator=(const Programm&) = delete;

    bool Starte()
    {
        if (!m_app->InitInstance({}))
            return false;
        m_frame = std::make_unique<CMainFrame>(m_app->GetHauptfensterHandle());
        QString fehler;
        if (!m_frame->Erzeuge(m_app->GetSprachCode(), &fehler))
            return false;
        m_umgebung = std::make_unique<CDokumentUmgebung>(*m_frame);
        m_frame->show();
        QApplication::processEvents();
        return true;
    }

    // Closes every project window and lets their deletion run.
    void SchliesseProjekte()
    {
        while (!m_umgebung->GetProjekte().empty()) {
            m_umgebung->GetProjekte().back()->fenster()->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
    }

    // Wires the main window and the projects' surroundings into the
    // application as the program does, so that the report command runs.
    void VerbindeFenster()
    {
        m_app->SetzeFenster(m_frame.get(), m_umgebung.get());
        m_verbunden = true;
    }

    void Beende()
    {
        if (m_app && m_verbunden)
            m_app->SetzeFenster(nullptr, nullptr);
        m_umgebung.reset();
        m_frame.reset();
        if (m_app)
            m_app->ExitInstance();
        m_app.reset();
    }

    CDokumentUmgebung& umgebung() { return *m_umgebung; }
    COrbentaApp& app() { return *m_app; }
    CMainFrame& frame() { return *m_frame; }

private:
    std::unique_ptr<COrbentaApp> m_app;
    std::unique_ptr<CMainFrame> m_frame;
    std::unique_ptr<CDokumentUmgebung> m_umgebung;
    bool m_verbunden = false;
};

// The first project of the library, as the chooser lists it.
inline CKVXString ersteBibliotheksProjekt()
{
    CKVXStringArray namen;
    CKVXdatenProvider::get().getListe(namen, lidProjekte, 1, nullptr, 1);
    for (const std::u16string& name : namen.items())
        if (IGlobal::IstBiboName(CKVXString(name)))
            return CKVXString(name);
    throw std::runtime_error("the library holds no project");
}

} // namespace bench_umgebung
