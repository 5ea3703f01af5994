// SPDX-License-Identifier: GPL-3.0-or-later
// The recommended earth absorber shown offscreen: whole numbers, and what is
// shown when the plug-in could not give every value.
#include "pages/DlgErdluftDaten.h"

#include "document/testing/dokument_testing.h"
#include "pages/tests/pages_testing.h"
#include "ui/modal.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_185.h"

#include <gtest/gtest.h>

#include <optional>

namespace DlgErdluftDaten_test {

namespace {

using dokument_testing::DokumentTest;
using testing_support::ModalAnswer;
using testing_support::text;
using testing_support::UiDriver;

using DlgErdluftDatenTest = DokumentTest;

TEST_F(DlgErdluftDatenTest, ShowsTheValuesGivenAndLeavesTheRestEmpty)
{
    const struct
    {
        const char* name;
        SErdabsorber daten;
        QStringList werte; // length, diameter, depth, bypass
    } zeilen[] = {
        {"every value", {305u, 5u, 2u, 200u}, {"305", "200", "2", "5"}},
        {"the bypass refused", {155u, std::nullopt, 2u, 200u}, {"155", "", "", ""}},
    };
    for (const auto& zeile : zeilen) {
        SCOPED_TRACE(zeile.name);
        CDlgErdluftDaten dialog(zeile.daten);
        QStringList werte;
        QString hinweis;
        const ModalAnswer antwort([&](UiDriver& d) {
            for (const int id :
                 {vorlage185::Laenge, vorlage185::Durchmesser, vorlage185::Tiefe, vorlage185::Bypass})
                werte << d.text(id);
            hinweis = d.text(vorlage185::LaengeLabel);
            d.click(ui::kIdOk);
        });
        EXPECT_EQ(dialog.exec(), ui::kEndOk);
        EXPECT_EQ(werte, zeile.werte);
        // The template's captions are the table's Polish texts.
        EXPECT_EQ(hinweis, text(4614));
    }
}

} // namespace

} // namespace DlgErdluftDaten_test
