// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/combo_lists.h"

#include "platform/os/hooks.h"
#include "platform/os/resource_library.h"
#include "shared/values/testing/shipped_texts.h"

#include <QComboBox>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cstring>

namespace combo_lists_test {

namespace {

// Copies the characters of text, up to but not including its terminating NUL, into a byte vector,
// the form the in-memory resource library takes for its entries; an empty text gives an empty
// vector.
std::vector<std::byte> bytes(const char* text)
{
    std::vector<std::byte> result(std::strlen(text));
    std::memcpy(result.data(), text, result.size());
    return result;
}

// A form with empty combo boxes of the ids.
std::unique_ptr<QWidget> formWithCombos(std::initializer_list<int> ids)
{
    // Names each combo box with ui::controlName(id) so that ui::findControl can find it by the
    // same id; the layout parents every combo box to the form, so the returned pointer owns all of
    // them.
    auto form = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(form.get());
    for (const int id : ids) {
        auto* combo = new QComboBox;
        combo->setObjectName(ui::controlName(id));
        layout->addWidget(combo);
    }
    return form;
}

// An id with no combo box in the form and a combo box without entries both give an empty list.
QStringList entriesOf(const QWidget* form, int id)
{
    QStringList result;
    const auto* combo = ui::findControl<QComboBox>(form, id);
    for (int n = 0; combo && n < combo->count(); ++n)
        result.append(combo->itemText(n));
    return result;
}

// A "[id]" line starts a list and the lines after it are its entries; lines starting with '#' and
// blank lines are skipped, and CR LF ends lines like LF. Text that cannot be read gives no lists
// and an error naming the line.
TEST(ComboLists, ParsesListsAndRefusesEntriesWithoutAControl)
{
    const struct
    {
        const char* name;
        const char* text;
        bool readable;
        std::vector<ui::ComboList> lists;
    } rows[] = {
        {"two lists in order",
         "[1088]\nLuft\nWasser\n[1122]\nnormale Lage\n",
         true,
         {{1088, {"Luft", "Wasser"}}, {1122, {"normale Lage"}}}},
        {"line ends CR LF, comments and blank lines",
         "# Kommentar\r\n[7]\r\n\r\nÖl\r\n",
         true,
         {{7, {"Öl"}}}},
        {"an entry before the first id", "Luft\n[1088]\n", false, {}},
        {"an id that is no number", "[abc]\nLuft\n", false, {}},
        {"an id of zero", "[0]\nLuft\n", false, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QString error;
        const auto lists = ui::parseComboLists(QByteArray(row.text), &error);
        ASSERT_EQ(lists.has_value(), row.readable) << error.toStdString();
        if (!lists) {
            // Each unreadable row breaks on its first line: an entry before any id, an id that is
            // no number, or an id of zero.
            EXPECT_TRUE(error.startsWith(QStringLiteral("line 1"))) << error.toStdString();
            continue;
        }
        ASSERT_EQ(lists->size(), row.lists.size());
        for (std::size_t n = 0; n < lists->size(); ++n) {
            EXPECT_EQ((*lists)[n].controlId, row.lists[n].controlId);
            EXPECT_EQ((*lists)[n].entries, row.lists[n].entries);
        }
    }
}

// Template 159 has lists for the four combo boxes here; fillComboBoxes fills each one, found by
// its id, from the lists of the current language library.
TEST(ComboLists, TheLanguageLibraryFillsTheDimensioningPage)
{
    const testing_support::ShippedTexts texts;
    const auto form = formWithCombos({1319, 1245, 1243, 1254});
    ui::TemplateError error;
    ASSERT_TRUE(ui::fillComboBoxes(form.get(), 159, &error)) << error.reason.toStdString();
    // 28 entries: 1 to 20 one by one (indexes 0 to 19), then 30 to 100 in steps of ten (indexes 20
    // to 27, eight values).
    const QStringList jahre = entriesOf(form.get(), 1245);
    ASSERT_EQ(jahre.size(), 28);
    EXPECT_EQ(jahre[0], QStringLiteral("1"));
    EXPECT_EQ(jahre[19], QStringLiteral("20"));
    EXPECT_EQ(jahre[20], QStringLiteral("30"));
    EXPECT_EQ(jahre[27], QStringLiteral("100"));
    EXPECT_EQ(entriesOf(form.get(), 1319).size(), 9);
    EXPECT_EQ(entriesOf(form.get(), 1243), (QStringList{"20", "25", "32", "40"}));
    EXPECT_EQ(entriesOf(form.get(), 1254), (QStringList{"20", "25", "32", "40"}));
}

// Each row gives a dialog, one of its combo boxes, how many entries that combo box's list holds
// and the first and the last of them, checked against the raw bytes the language library holds
// under kComboListType.
TEST(ComboLists, EveryDialogWithListsHasThem)
{
    const testing_support::ShippedTexts texts;
    const struct
    {
        std::uint32_t dialog;
        int control;
        int count;
        const char* first;
        const char* last;
    } rows[] = {
        {133, 1727, 10, "0...", "9..."},
        {162, 1727, 10, "0...", "9..."},
        {5016, 1727, 10, "0...", "9..."},
        {209, 1727, 11, "0...", "wszystkie"},
        {142, 1093, 4, "Solanka/woda", "Bezpośrednie odparowanie"},
        {147, 1088, 4, "Sonda gruntowa", "Woda"},
        {147, 1122, 3, "położenie normalne", "północ, zacienione"},
        {147, 1191, 3, "sucha", "bardzo wilgotna"},
        {152, 1319, 6, "1", "6"},
        {153, 1088, 4, "Sonda gruntowa", "Woda"},
        {153, 1073, 5, "monoenergetyczny równoległy", "biwalentny alternatywny"},
        {153, 1074, 4, "Gaz", "Ogrzewanie elektryczne bezpośrednie"},
        {179, 1243, 4, "20", "40"},
        {203, 1504, 4, "przeciętny kolektor płaski", "kolektor rurowy"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "dialog " << row.dialog << ", combo box " << row.control);
        // The lists are read straight from the resource bytes, without a form, so only the parser
        // and the shipped data are checked here.
        const auto bytes = platform::currentResourceLibrary()->find(ui::kComboListType, row.dialog);
        ASSERT_TRUE(bytes);
        const auto lists = ui::parseComboLists(
            QByteArray(reinterpret_cast<const char*>(bytes->data()), static_cast<qsizetype>(bytes->size())));
        ASSERT_TRUE(lists);
        // A dialog's resource can hold lists for several combo boxes, so the row's list is picked
        // by control id.
        const auto list = std::find_if(lists->begin(), lists->end(),
                                       [&](const ui::ComboList& l) { return l.controlId == row.control; });
        ASSERT_NE(list, lists->end());
        ASSERT_EQ(list->entries.size(), row.count);
        EXPECT_EQ(list->entries.front(), QString::fromUtf8(row.first));
        EXPECT_EQ(list->entries.back(), QString::fromUtf8(row.last));
    }
}

// The form lacks combo box 1245, which template 159 has a list for, so filling fails and the error
// carries the template id and the missing control's id.
TEST(ComboLists, AComboBoxThatTheFormLacksIsReportedWithBothIds)
{
    const testing_support::ShippedTexts texts;
    const auto form = formWithCombos({1319, 1243, 1254});
    ui::TemplateError error;
    EXPECT_FALSE(ui::fillComboBoxes(form.get(), 159, &error));
    EXPECT_EQ(error.templateId, 159u);
    EXPECT_TRUE(error.reason.contains(QStringLiteral("1245"))) << error.reason.toStdString();
}

// Template 151 has no lists: filling succeeds and leaves the form's combo box empty.
TEST(ComboLists, ATemplateWithoutListsIsLeftAlone)
{
    const testing_support::ShippedTexts texts;
    const auto form = formWithCombos({1098});
    EXPECT_TRUE(ui::fillComboBoxes(form.get(), 151));
    EXPECT_TRUE(entriesOf(form.get(), 1098).isEmpty());
}

// A Designer form whose one combo box is named "id17" stands in the library as template 900, next
// to a combo list for the same id; loadTemplate builds the dialog and fills its combo boxes, or
// fails when a list names a control the form lacks.
TEST(ComboLists, BuildingATemplateFillsItsComboBoxes)
{
    const char* form = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0"><widget class="QDialog" name="id900"><layout class="QVBoxLayout" name="l">
<item><widget class="QComboBox" name="id17"/></item></layout></widget></ui>)";
    const struct
    {
        const char* name;
        const char* lists;
        bool builds;
    } rows[] = {
        {"the list fits", "[17]\nGas\nÖl\n", true},
        {"the list names a control the template lacks", "[18]\nGas\n", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The library is declared before the scoped guard, so it is destroyed after it and
        // outlives the time it is current.
        const auto library = platform::ResourceLibrary::fromEntries(
            {{ui::kTemplateType, 900, bytes(form)}, {ui::kComboListType, 900, bytes(row.lists)}});
        const platform::ScopedResourceLibrary scoped(library.get());
        ui::TemplateError error;
        const auto dialog = ui::loadTemplate(900, nullptr, &error);
        // On failure the dialog is null and the reason names both the missing control (18) and the
        // template (900).
        ASSERT_EQ(dialog != nullptr, row.builds) << error.reason.toStdString();
        if (dialog)
            EXPECT_EQ(entriesOf(dialog.get(), 17), (QStringList{"Gas", QString::fromUtf8("Öl")}));
        else
            EXPECT_TRUE(error.reason.contains(QStringLiteral("18")) &&
                        error.reason.contains(QStringLiteral("900")))
                << error.reason.toStdString();
    }
}

} // namespace
} // namespace combo_lists_test
