// SPDX-License-Identifier: GPL-3.0-or-later
// The heat-load estimate dialog driven offscreen: recomputation, enabled
// fields, refusals, what it hands back.
#include "pages/DlgHeizlast.h"

#include "document/testing/dokument_testing.h"
#include "pages/tests/pages_testing.h"
#include "platform/os/message_service.h"
#include "ui/data_exchange.h"
#include "ui/modal.h"
#include "ui/testing/recording_help.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_5010.h"

#include <QDialog>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace DlgHeizlast_test {

namespace {

using dokument_testing::DokumentTest;
using testing_support::messages;
using testing_support::ModalAnswer;
using testing_support::UiDriver;
namespace msg = platform::msg;

// A house whose norm heat load is its yearly heating energy / 2000 h.
float normLast(float energieKWh)
{
    return energieKWh / 2000.0f;
}

class DlgHeizlastTest : public DokumentTest
{
protected:
    void SetUp() override
    {
        DokumentTest::SetUp();
        messages().reset();
    }
    static void Voreinstellung(CDlgHeizlast& dialog)
    {
        dialog.m_Eingabe.flaecheM2 = 150;
        dialog.m_Eingabe.spezLastWm2 = 50;
        // The oil heating's cost record with 85 %, the gas heating's with 90 %.
        dialog.m_Kosten[1].Wirkungsgrad = 85;
        dialog.m_Kosten[2].Wirkungsgrad = 90;
    }
};

TEST_F(DlgHeizlastTest, RecomputesOnEveryChangeAndEnablesTheFieldsOfTheMethod)
{
    CDlgHeizlast dialog(nullptr, normLast);
    Voreinstellung(dialog);
    QString anfang, nachFlaeche, nachOel, spezLast, nachGas;
    bool oelAnfangs = true, flaecheAnfangs = false, oelNachher = false, gasNachher = true,
         flaecheNachher = true;
    bool gasZuletzt = false, oelZuletzt = true, wirkungsgradSichtbar = true;
    const ModalAnswer antwort([&](UiDriver& d) {
        anfang = d.text(vorlage5010::Ergebnis);
        oelAnfangs = d.isEnabled(vorlage5010::Oel);
        flaecheAnfangs = d.isEnabled(vorlage5010::Flaeche);
        wirkungsgradSichtbar = d.isVisible(vorlage5010::Wirkungsgrad);
        d.type(vorlage5010::Flaeche, QStringLiteral("200"));
        nachFlaeche = d.text(vorlage5010::Ergebnis);
        d.click(vorlage5010::Methode2);
        oelNachher = d.isEnabled(vorlage5010::Oel);
        gasNachher = d.isEnabled(vorlage5010::Gas);
        flaecheNachher = d.isEnabled(vorlage5010::Flaeche);
        d.type(vorlage5010::Oel, QStringLiteral("2000"));
        d.type(vorlage5010::Personen, QStringLiteral("4"));
        nachOel = d.text(vorlage5010::Ergebnis);
        spezLast = d.text(vorlage5010::SpezLast);
        d.click(vorlage5010::GasWahl);
        gasZuletzt = d.isEnabled(vorlage5010::Gas);
        oelZuletzt = d.isEnabled(vorlage5010::Oel);
        d.type(vorlage5010::Gas, QStringLiteral("1800"));
        d.type(vorlage5010::Personen, QStringLiteral("0"));
        nachGas = d.text(vorlage5010::Ergebnis);
        d.click(ui::kIdOk);
    });
    EXPECT_EQ(dialog.exec(), ui::kEndOk);
    EXPECT_EQ(anfang, QStringLiteral("7.5"));
    EXPECT_EQ(nachFlaeche, QStringLiteral("10.0"));
    EXPECT_FALSE(oelAnfangs);
    EXPECT_TRUE(flaecheAnfangs);
    EXPECT_FALSE(wirkungsgradSichtbar);
    EXPECT_TRUE(oelNachher);
    EXPECT_FALSE(gasNachher);
    EXPECT_FALSE(flaecheNachher);
    EXPECT_EQ(nachOel, QStringLiteral("6.9"));
    EXPECT_EQ(spezLast, QStringLiteral("35")) << "6,900 W / 200 m² rounded half up";
    EXPECT_TRUE(gasZuletzt);
    EXPECT_FALSE(oelZuletzt);
    EXPECT_EQ(nachGas, QStringLiteral("8.1")) << "1,800 m³ at the gas record's 90 %";
    EXPECT_NEAR(dialog.m_fHeizlast, 8.1f, 1e-4f);
    EXPECT_EQ(dialog.m_Eingabe.oelL, 2000u);
    EXPECT_TRUE(messages().records().empty());
}

// In market variant 8 the boiler efficiency is shown and replaces the cost
// records' efficiency; above 100 % it counts as 100 %.
TEST_F(DlgHeizlastTest, TheBoilerEfficiencyIsUsedWhereItIsShown)
{
    CDlgHeizlast dialog(nullptr, normLast);
    Voreinstellung(dialog);
    dialog.m_bKesselWirkungsgrad = true;
    dialog.m_Eingabe.methode = 1;
    dialog.m_Eingabe.oelL = 2000;
    QString bei100;
    bool sichtbar = false;
    const ModalAnswer antwort([&](UiDriver& d) {
        sichtbar = d.isVisible(vorlage5010::Wirkungsgrad);
        d.type(vorlage5010::Wirkungsgrad, QStringLiteral("120"));
        bei100 = d.text(vorlage5010::Ergebnis);
        d.click(ui::kIdOk);
    });
    EXPECT_EQ(dialog.exec(), ui::kEndOk);
    EXPECT_TRUE(sichtbar);
    EXPECT_EQ(bei100, QStringLiteral("10.0")) << "2,000 · 10 · 100 / 100 / 2,000 h";
    EXPECT_EQ(dialog.m_Eingabe.wirkungsgradProzent, 100u);
}

// The area typed key by key, as the user types it: the estimate shows each
// whole number of the field's range in full (no product wraps round), and
// nothing while the field holds what OK refuses, which OK then refuses with
// the field's message and the dialog stays open.
TEST_F(DlgHeizlastTest, TheEstimateIsShownOnlyForAnAreaOkTakesAndThenWhole)
{
    const struct
    {
        const char* name;
        QString flaeche;
        QString ergebnis;
        bool genommen;
        // The estimate handed back after OK (kW) and its tolerance: one step
        // of a float at that size.
        float lastKW;
        float toleranz;
    } zeilen[] = {
        {"valid", QStringLiteral("150"), QStringLiteral("7.5"), true, 7.5f, 1e-6f},
        // 999,999,999 m² · 50 W/m² = 49,999,999.95 kW, the float nearest it.
        {"huge", QStringLiteral("999999999"), QStringLiteral("50000000.0"), true, 49999999.95f, 4.0f},
        {"a letter inside", QStringLiteral("18a0"), QString(), false, 0.0f, 0.0f},
        {"beyond the field's range", QStringLiteral("4294967296"), QString(), false, 0.0f, 0.0f},
        {"negative", QStringLiteral("-18"), QString(), false, 0.0f, 0.0f},
    };
    for (const auto& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        messages().reset();
        if (!zeile.genommen)
            messages().answer(msg::AnswerOk);
        CDlgHeizlast dialog(nullptr, normLast);
        Voreinstellung(dialog);
        QString ergebnis;
        bool offen = false;
        const ModalAnswer antwort([&](UiDriver& d) {
            d.type(vorlage5010::Flaeche, zeile.flaeche);
            ergebnis = d.text(vorlage5010::Ergebnis);
            d.click(ui::kIdOk);
            offen = d.window()->isVisible();
            if (offen)
                d.click(ui::kIdCancel);
        });
        EXPECT_EQ(dialog.exec(), zeile.genommen ? ui::kEndOk : ui::kEndCancel);
        EXPECT_EQ(ergebnis, zeile.ergebnis);
        EXPECT_EQ(offen, !zeile.genommen);
        if (zeile.genommen) {
            EXPECT_NEAR(dialog.m_fHeizlast, zeile.lastKW, zeile.toleranz);
            EXPECT_EQ(dialog.m_Eingabe.flaecheM2, zeile.flaeche.toUInt());
            EXPECT_TRUE(messages().records().empty());
        } else {
            ASSERT_EQ(messages().records().size(), 1u);
            EXPECT_EQ(QString::fromStdU16String(messages().records()[0].text),
                      zeile.flaeche.startsWith(u'-') ? ui::exchange_text::enterNonNegativeWholeNumber()
                                                     : ui::exchange_text::enterWholeNumber());
        }
    }
}

// The specific load by fuel consumption divides by the area: OK refuses an
// area of 0 with a message and keeps the dialog open.
TEST_F(DlgHeizlastTest, OkRefusesAnAreaOfZero)
{
    messages().answer(msg::AnswerOk);
    CDlgHeizlast dialog(nullptr, normLast);
    Voreinstellung(dialog);
    bool offen = false;
    const ModalAnswer antwort([&](UiDriver& d) {
        d.type(vorlage5010::Flaeche, QStringLiteral("0"));
        d.click(ui::kIdOk);
        offen = d.window()->isVisible();
        d.click(ui::kIdCancel);
    });
    EXPECT_EQ(dialog.exec(), ui::kEndCancel);
    EXPECT_TRUE(offen);
    ASSERT_EQ(messages().records().size(), 1u);
    EXPECT_EQ(messages().records()[0].text, CKVXString(7826u, nullptr).m_str);
}

TEST_F(DlgHeizlastTest, HelpOpensTheTopicOfTheEstimate)
{
    CDlgHeizlast dialog(nullptr, normLast);
    Voreinstellung(dialog);
    int hilfe = 0;
    const testing_support::RecordingHelp hilfeDienst([&](std::u16string_view) { ++hilfe; });
    const ModalAnswer antwort([&](UiDriver& d) {
        d.click(ui::kIdHelp);
        d.click(ui::kIdCancel);
    });
    EXPECT_EQ(dialog.exec(), ui::kEndCancel);
    EXPECT_EQ(hilfe, 1);
}

// The help page describes the fields the user sees in this edition and no
// other: the boiler efficiency is the cost records' here, so its hidden
// field must not be described as one to fill in.
TEST_F(DlgHeizlastTest, TheHelpPageNamesTheFieldsTheDialogShowsAndNoHiddenOne)
{
    QFile seite(QStringLiteral(MULDREX_SOURCE_DIR "/help/html/datenhlast.htm"));
    ASSERT_TRUE(seite.open(QIODevice::ReadOnly));
    QString hilfe = QString::fromUtf8(seite.readAll());
    hilfe.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    hilfe = hilfe.simplified();

    CDlgHeizlast dialog(nullptr, normLast);
    Voreinstellung(dialog);
    struct Feld
    {
        int label;
        QString text;
        bool sichtbar = false;
    };
    // The labels of the area, specific load, oil, gas, persons and boiler
    // efficiency fields.
    std::vector<Feld> felder{{vorlage5010::FlaecheLabel, {}},  {vorlage5010::SpezLastLabel, {}},
                             {vorlage5010::OelWahl, {}},       {vorlage5010::GasWahl, {}},
                             {vorlage5010::PersonenLabel, {}}, {vorlage5010::WirkungsgradLabel, {}}};
    const ModalAnswer antwort([&](UiDriver& d) {
        for (Feld& feld : felder) {
            feld.text = d.text(feld.label);
            feld.sichtbar = d.isVisible(feld.label);
        }
        d.click(ui::kIdCancel);
    });
    EXPECT_EQ(dialog.exec(), ui::kEndCancel);
    for (const Feld& feld : felder) {
        SCOPED_TRACE(feld.text.toStdString());
        ASSERT_FALSE(feld.text.isEmpty());
        // The label's words without its unit or note in brackets.
        const QString name = feld.text.section(QRegularExpression(QStringLiteral("\\s*[\\[(]")), 0, 0);
        EXPECT_EQ(hilfe.contains(name, Qt::CaseInsensitive), feld.sichtbar)
            << (feld.sichtbar ? "the help does not name the field " : "the help names the hidden field ")
            << name.toStdString();
    }
    EXPECT_FALSE(felder.back().sichtbar) << "the boiler efficiency belongs to market variant 8";
}

} // namespace

} // namespace DlgHeizlast_test
