// SPDX-License-Identifier: GPL-3.0-or-later
// The heat-load estimate: its figures against the stated references, and the
// dialog driven offscreen (recomputation, enabled fields, refusals, what it
// hands back).
#include "pages/DlgHeizlast.h"

#include "document/testing/dokument_testing.h"
#include "pages/tests/pages_testing.h"
#include "platform/os/message_service.h"
#include "ui/modal.h"
#include "ui/testing/ui_driver.h"

#include <QDialog>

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

TEST(BerechneHeizlast, GivesTheStatedFigures)
{
    const struct
    {
        const char* name;
        SHeizlastEingabe e;
        float lastKW;
        float energieKWh;
        unsigned int spezLast;
    } zeilen[] = {
        // 150 m² · 50 W/m² / 1000.
        {"by building class with the presets", {0, 150, 50, 0, 0, 0, 0, 85}, 7.5f, 0.0f, 50},
        // 2,000 · 10 · 85 / 100 − 4 · 800 = 13,800 kWh; 6.9 kW; 6,900 / 150 + 0.5 → 46.
        {"2,000 l of oil at 85 % with 4 persons", {1, 150, 50, 0, 2000, 0, 4, 85}, 6.9f, 13800.0f, 46},
        // 1,800 · 10 · 90 / 100 = 16,200 kWh; 8.1 kW; 8,100 / 200 + 0.5 → 41.
        {"1,800 m³ of gas at 90 %", {1, 200, 50, 1, 5000, 1800, 0, 90}, 8.1f, 16200.0f, 41},
        // 500 · 10 · 85 / 100 − 6 · 800 = −550 kWh: no heat load.
        {"many persons for little oil", {1, 150, 50, 0, 500, 0, 6, 85}, 0.0f, -550.0f, 0},
        // No area: the specific load keeps what it was.
        {"area 0 by fuel", {1, 0, 50, 0, 2000, 0, 4, 85}, 6.9f, 13800.0f, 50},
    };
    for (const auto& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        const SHeizlastErgebnis r = BerechneHeizlast(zeile.e, normLast);
        EXPECT_NEAR(r.heizlastKW, zeile.lastKW, 1e-4f);
        EXPECT_NEAR(r.jahresEnergieKWh, zeile.energieKWh, 1e-2f);
        EXPECT_EQ(r.spezLastWm2, zeile.spezLast);
    }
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
        dialog.m_nWirkungsgradOel = 85;
        dialog.m_nWirkungsgradGas = 90;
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
        anfang = d.text(5315);
        oelAnfangs = d.isEnabled(5309);
        flaecheAnfangs = d.isEnabled(5307);
        wirkungsgradSichtbar = d.isVisible(5317);
        d.type(5307, QStringLiteral("200"));
        nachFlaeche = d.text(5315);
        d.click(5306);
        oelNachher = d.isEnabled(5309);
        gasNachher = d.isEnabled(5310);
        flaecheNachher = d.isEnabled(5307);
        d.type(5309, QStringLiteral("2000"));
        d.type(1737, QStringLiteral("4"));
        nachOel = d.text(5315);
        spezLast = d.text(5308);
        d.click(5312);
        gasZuletzt = d.isEnabled(5310);
        oelZuletzt = d.isEnabled(5309);
        d.type(5310, QStringLiteral("1800"));
        d.type(1737, QStringLiteral("0"));
        nachGas = d.text(5315);
        d.click(1);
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
        sichtbar = d.isVisible(5317);
        d.type(5317, QStringLiteral("120"));
        bei100 = d.text(5315);
        d.click(1);
    });
    EXPECT_EQ(dialog.exec(), ui::kEndOk);
    EXPECT_TRUE(sichtbar);
    EXPECT_EQ(bei100, QStringLiteral("10.0")) << "2,000 · 10 · 100 / 100 / 2,000 h";
    EXPECT_EQ(dialog.m_Eingabe.wirkungsgradProzent, 100u);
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
        d.type(5307, QStringLiteral("0"));
        d.click(1);
        offen = d.window()->isVisible();
        d.click(2);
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
    dialog.helpHandler = [&] { ++hilfe; };
    const ModalAnswer antwort([&](UiDriver& d) {
        d.click(57670);
        d.click(2);
    });
    EXPECT_EQ(dialog.exec(), ui::kEndCancel);
    EXPECT_EQ(hilfe, 1);
}

} // namespace

} // namespace DlgHeizlast_test
