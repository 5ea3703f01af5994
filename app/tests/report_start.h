// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/OrbentaApp.h"
#include "platform/os/paths.h"
#include "platform/os/testing/scripted_messages.h"
#include "platform/os/testing/temp_dir.h"
#include "platform/os/text.h"
#include "platform/os/user_exception.h"
#include "pluginhost/IReport.h"
#include "pluginhost/testing/report_testing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace report_start {

namespace fs = std::filesystem;

inline std::u16string alleMeldungen()
{
    std::u16string text;
    for (const auto& record : testing_support::messages().records())
        text += u"[" + record.text + u"]";
    return text;
}

// The program started in fresh temporary folders, its program folder holding
// the language library and the library database, the fake report plug-in,
// and a program file of version 3.0.0.1 (a fake plug-in's file under the
// program's name). The report wrapper is unbound again afterwards.
class ReportStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv("HOME", m_dir.path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (m_dir.path() / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_dir.path() / "data").c_str(), 1);
        m_programm = m_dir.path() / "programm";
        fs::create_directories(m_programm);
        for (const char* datei : {"muldrexrespol.so", "muldrexpol.bib"})
            fs::copy_file(platform::programFolder() / datei, m_programm / datei);
        fs::copy_file(report_testing::FakeOrdner("gut") / "muldrexreport.so",
                      m_programm / "muldrexreport.so");
        fs::copy_file(report_testing::FakeOrdner("neu") / "muldrexsolar.so", m_programm / "muldrex");
        CStartOrdner ordner;
        ordner.programm = m_programm;
        ordner.konfiguration = m_dir.path() / "config" / "Muldrex";
        ordner.datenStandard = m_dir.path() / "data" / "Muldrex";
        testing_support::messages().reset();
        m_app = std::make_unique<COrbentaApp>(ordner);
        ASSERT_TRUE(m_app->InitInstance({})) << platform::toUtf8(alleMeldungen());
        // What the start-up sent, before the fake forgets it.
        m_initText = report_testing::ReportFake(m_programm, false).Eingabe(151);
        m_report = std::make_unique<report_testing::ReportFake>(m_programm);
        testing_support::messages().reset();
    }

    void TearDown() override
    {
        IReport::Init(0, m_dir.path() / "leer");
        if (m_app)
            m_app->ExitInstance();
        m_app.reset();
    }

    report_testing::ReportFake& report() { return *m_report; }
    COrbentaApp& app() { return *m_app; }

    testing_support::TempDir m_dir;
    fs::path m_programm;
    std::unique_ptr<COrbentaApp> m_app;
    std::unique_ptr<report_testing::ReportFake> m_report;
    std::u16string m_initText;
};

// Separator and a field, for building expected texts.
inline std::u16string F(std::u16string_view feld)
{
    return std::u16string(feld) + u"§#§";
}

} // namespace report_start
