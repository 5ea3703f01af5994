// SPDX-License-Identifier: GPL-3.0-or-later
// The build's generator of control-id headers: one constant for each control
// of a template and none for an id the template lacks, so that a window class
// that names a control its template does not have fails to compile.
#include "platform/os/testing/file_bytes.h"
#include "ui/dialog.h"
#include "ui/property_sheet.h"
#include "ui_ids/vorlage_64001.h"

#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <type_traits>
#include <unistd.h>
#include <utility>

namespace ui_ids_test {

namespace {

using testing_support::dateiBytes;

static_assert(vorlage64001::kVorlage == 64001u);
static_assert(vorlage64001::id1001 == 1001);
static_assert(vorlage64001::id1007 == 1007);
static_assert(vorlage64001::id57670 == 57670);
// A named control's id carries its type: a window's look-up answers that type.
static_assert(vorlage64001::Name == 1001 && vorlage64001::Auswahl == 1007);
static_assert(std::is_same_v<decltype(std::declval<ui::Dialog&>().control(vorlage64001::Name)), QLineEdit*>);
static_assert(
    std::is_same_v<decltype(std::declval<ui::PropertyPage&>().control(vorlage64001::Auswahl)), QComboBox*>);
static_assert(std::is_same_v<decltype(ui::findControl(nullptr, vorlage64001::Auswahl)), QComboBox*>);

// The ids the header names, from its "inline constexpr int idN = N;" lines
// (a constant whose value differs from its name is not counted).
std::set<int> konstanten(const std::string& header)
{
    std::set<int> ids;
    const std::regex zeile(R"(inline constexpr int id([0-9]+) = ([0-9]+);)");
    for (auto it = std::sregex_iterator(header.begin(), header.end(), zeile); it != std::sregex_iterator();
         ++it)
        if ((*it)[1] == (*it)[2])
            ids.insert(std::stoi((*it)[1]));
    return ids;
}

TEST(UiIds, TheHeaderOfATemplateNamesExactlyItsControls)
{
    const std::string header = dateiBytes(MULDREX_UI_IDS_FIXTURE);
    const std::set<int> erwartet{1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1010, 1011, 1, 2, 57670};
    EXPECT_EQ(konstanten(header), erwartet);
    EXPECT_EQ(header.find("id4711"), std::string::npos);
    // The form itself is its template id, not a control.
    EXPECT_EQ(header.find("id64001 "), std::string::npos);
    EXPECT_NE(header.find("namespace vorlage64001 {"), std::string::npos);
}

TEST(UiIds, TheGeneratorTakesOnlyWidgetsNamedByIdAndEachOnce)
{
    const std::filesystem::path ordner =
        std::filesystem::temp_directory_path() / ("muldrex-ui-ids-" + std::to_string(::getpid()));
    std::filesystem::create_directories(ordner);
    {
        std::ofstream ui(ordner / "777.ui");
        ui << R"(<ui version="4.0"><widget class="QDialog" name="id777">
<layout class="QVBoxLayout" name="id1500"/>
<widget class="QLabel" name="id1501"/>
<widget class="QLineEdit" name="beschriftung"/>
<widget class="QLineEdit" name="id1502x"/>
<widget class="QPushButton" name="id1"/>
<widget class="QComboBox" name="id1503"/>
<widget class="QLabel" name="id1501"/>
</widget></ui>)";
    }
    const std::filesystem::path header = ordner / "ui_ids" / "vorlage_777.h";
    const std::string befehl = std::string("\"") + MULDREX_CMAKE + "\" -DTEMPLATE=\"" +
                               (ordner / "777.ui").string() + "\" -DOUTPUT=\"" + header.string() +
                               "\" -P \"" + MULDREX_UI_IDS_SCRIPT + "\"";
    ASSERT_EQ(std::system(befehl.c_str()), 0) << befehl;
    const std::string text = dateiBytes(header);
    EXPECT_EQ(konstanten(text), (std::set<int>{1, 1501, 1503})) << text;
    EXPECT_NE(text.find("inline constexpr std::uint32_t kVorlage = 777;"), std::string::npos) << text;
    std::filesystem::remove_all(ordner);
}

TEST(UiIds, ANamedControlGetsATypedIdOfItsClassOrOfTheTypeItIsReplacedBy)
{
    const std::filesystem::path ordner =
        std::filesystem::temp_directory_path() / ("muldrex-ui-ids-named-" + std::to_string(::getpid()));
    std::filesystem::create_directories(ordner);
    {
        std::ofstream ui(ordner / "778.ui");
        ui << R"(<ui version="4.0"><widget class="QDialog" name="id778">
<widget class="QLineEdit" name="id1501">
 <property name="kennung" stdset="0">
  <string>Flaeche</string>
 </property>
 <property name="text"><string>a; b</string></property>
</widget>
<widget class="QWidget" name="id1502">
 <property name="kennung" stdset="0">
  <string>Gitter</string>
 </property>
 <property name="kennungTyp" stdset="0">
  <string>ui::GridControl</string>
 </property>
</widget>
<widget class="QLabel" name="id1503"><property name="text"><string>kennung</string></property></widget>
<widget class="QComboBox" name="id1504"><property name="kennung" stdset="0"><string>Auswahl</string></property></widget>
</widget></ui>)";
    }
    const std::filesystem::path header = ordner / "ui_ids" / "vorlage_778.h";
    const std::string befehl = std::string("\"") + MULDREX_CMAKE + "\" -DTEMPLATE=\"" +
                               (ordner / "778.ui").string() + "\" -DOUTPUT=\"" + header.string() +
                               "\" -P \"" + MULDREX_UI_IDS_SCRIPT + "\"";
    ASSERT_EQ(std::system(befehl.c_str()), 0) << befehl;
    const std::string text = dateiBytes(header);
    EXPECT_EQ(konstanten(text), (std::set<int>{1501, 1502, 1503, 1504})) << text;
    EXPECT_NE(text.find("inline constexpr ui::ControlId<QLineEdit> Flaeche{1501};"), std::string::npos)
        << text;
    EXPECT_NE(text.find("inline constexpr ui::ControlId<ui::GridControl> Gitter{1502};"), std::string::npos)
        << text;
    EXPECT_NE(text.find("inline constexpr ui::ControlId<QComboBox> Auswahl{1504};"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("1503}"), std::string::npos) << text;
    // The classes are declared where they live, so the header needs no Qt.
    EXPECT_NE(text.find("class QLineEdit;"), std::string::npos) << text;
    EXPECT_NE(text.find("namespace ui { class GridControl; }"), std::string::npos) << text;
    std::filesystem::remove_all(ordner);
}

// A name placed anywhere but right after its widget's opening tag would be
// left out without a word: the generator refuses the template instead and
// writes no header.
TEST(UiIds, ANameNotRightAfterItsWidgetsTagIsRefused)
{
    const std::filesystem::path ordner =
        std::filesystem::temp_directory_path() / ("muldrex-ui-ids-misplaced-" + std::to_string(::getpid()));
    std::filesystem::create_directories(ordner);
    {
        std::ofstream ui(ordner / "779.ui");
        ui << R"(<ui version="4.0"><widget class="QDialog" name="id779">
<widget class="QLineEdit" name="id1501">
 <property name="text"><string>0</string></property>
 <property name="kennung" stdset="0"><string>Flaeche</string></property>
</widget>
</widget></ui>)";
    }
    const std::filesystem::path header = ordner / "ui_ids" / "vorlage_779.h";
    const std::string befehl = std::string("\"") + MULDREX_CMAKE + "\" -DTEMPLATE=\"" +
                               (ordner / "779.ui").string() + "\" -DOUTPUT=\"" + header.string() +
                               "\" -P \"" + MULDREX_UI_IDS_SCRIPT + "\" 2>/dev/null";
    EXPECT_NE(std::system(befehl.c_str()), 0) << befehl;
    EXPECT_FALSE(std::filesystem::exists(header));
    std::filesystem::remove_all(ordner);
}

} // namespace

} // namespace ui_ids_test
