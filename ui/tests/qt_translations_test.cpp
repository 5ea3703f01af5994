// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_translations.h"

#include "platform/os/testing/temp_dir.h"
#include "ui/choosers.h"
#include "ui/modal.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <QTreeView>

#include <gtest/gtest.h>

#include <utime.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace qt_translations_test {

namespace {

QString buttonText(QMessageBox& box, QMessageBox::StandardButton which)
{
    QAbstractButton* button = box.button(which);
    return button ? button->text().remove(QLatin1Char('&')) : QStringLiteral("<none>");
}

// With Qt's Polish translation the buttons of every question and message
// speak Polish; without it they are Qt's English.
TEST(QtTranslation, QuestionsAndMessagesGetPolishButtons)
{
    // Each row pairs one standard button with the text expected before and after the translation
    // is installed, so both boxes are checked against the same buttons.
    const struct
    {
        QMessageBox::StandardButton button;
        const char* english;
        const char* polish;
    } rows[] = {
        {QMessageBox::Yes, "Yes", "Tak"},
        {QMessageBox::No, "No", "Nie"},
        {QMessageBox::Cancel, "Cancel", "Anuluj"},
    };
    // Ors every row's button into one flag set (NoButton | Yes | No | Cancel), so a single box
    // carries all three buttons.
    QMessageBox::StandardButtons all = QMessageBox::NoButton;
    for (const auto& row : rows)
        all |= row.button;
    {
        // Built and destroyed in its own block before the translation is installed, so its texts
        // are read while only Qt's built-in English applies.
        QMessageBox english(QMessageBox::Question, QStringLiteral("Muldrex"), QStringLiteral("?"), all);
        for (const auto& row : rows)
            EXPECT_EQ(buttonText(english, row.button).toStdString(), row.english);
    }
    // The unique_ptr owns the returned translator for the rest of the test; a null result means no
    // translation was found, and the ASSERT stops here because every Polish expectation below
    // would fail anyway.
    const std::unique_ptr<QTranslator> translation(ui::installQtTranslation(QStringLiteral("pl")));
    ASSERT_NE(translation, nullptr) << "qtbase_pl.qm is missing (Debian package qt6-translations-l10n)";
    // Built only after the install, so its standard buttons are created while the translation is
    // in place.
    QMessageBox polish(QMessageBox::Question, QStringLiteral("Muldrex"), QStringLiteral("?"), all);
    for (const auto& row : rows)
        EXPECT_EQ(buttonText(polish, row.button).toStdString(), row.polish) << row.english;
}

// Qt's own folder chooser (the one the program uses where the desktop has
// none) labels its buttons and fields in Polish.
TEST(QtTranslation, TheFolderChooserSpeaksPolish)
{
    // Installed before the chooser exists, so the chooser's widgets are created with the
    // translation already in place.
    const std::unique_ptr<QTranslator> translation(ui::installQtTranslation(QStringLiteral("pl")));
    ASSERT_NE(translation, nullptr);
    QFileDialog chooser;
    // Forces Qt's widget-based dialog; a native dialog would have no Qt child widgets for
    // findChild and findChildren to inspect.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setFileMode(QFileDialog::Directory);
    // The widget dialog keeps its buttons in a QDialogButtonBox child; the ASSERT stops the test
    // if the layout has none, before it dereferences the pointer.
    auto* buttons = chooser.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text().remove(QLatin1Char('&')).toStdString(), "Anuluj");
    // Rather than naming every Polish label, the check only requires that the English "Look in:"
    // is absent, and on failure it prints every label joined by '|' so the untranslated ones show.
    QStringList labels;
    for (const QLabel* label : chooser.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_FALSE(labels.contains(QStringLiteral("Look in:"))) << labels.join(u'|').toStdString();
}

// For a language code with no Qt translation the install returns null, and a box built afterwards
// still shows Qt's English "Yes".
TEST(QtTranslation, ALanguageWithoutQtsTranslationLeavesQtEnglish)
{
    EXPECT_EQ(ui::installQtTranslation(QStringLiteral("xx")), nullptr);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Muldrex"), QStringLiteral("?"), QMessageBox::Yes);
    EXPECT_EQ(buttonText(box, QMessageBox::Yes).toStdString(), "Yes");
}

// The texts of the row of the name in the chooser's detail view (name, size,
// type, date), once the file model has read the folder; empty when the row
// does not come.
QStringList shownRow(QFileDialog& chooser, const QString& name)
{
    // Qt's widget dialog names its detail view "treeView"; without that view or its model there is
    // nothing to read, and the empty list tells the caller so.
    auto* view = chooser.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view || !view->model())
        return {};
    const QAbstractItemModel& model = *view->model();
    // The file model reads the folder on a thread of its own.
    QElapsedTimer timer;
    timer.start();
    // Polls for up to 10 seconds because the model fills its rows in the background; each pass
    // scans every row under the view's current root for the name.
    while (timer.elapsed() < 10000) {
        // Read again on every pass, since the root index can change while the folder is still
        // loading.
        const QModelIndex root = view->rootIndex();
        for (int row = 0; row < model.rowCount(root); ++row) {
            if (model.index(row, 0, root).data().toString() != name)
                continue;
            QStringList texts;
            for (int column = 0; column < model.columnCount(root); ++column)
                texts << model.index(row, column, root).data().toString();
            // Column 3 holds the date; while it is still empty the file's details have not been
            // read, so the loop keeps waiting instead of returning half a row.
            if (!texts.value(3).isEmpty())
                return texts;
        }
        // Lets queued results from the model's thread arrive, for at most 10 ms per pass.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // A timeout gives an empty list, which the caller's size check of 4 reports with the missing
    // entry's name.
    return {};
}

// In an environment without regional settings Qt's file model would write
// "15 Dec 2026 09:05" and "1.50 KiB"; the program's choosers write dates and
// sizes the Polish way, while the C library's numbers keep their point.
TEST(QtLocale, WithoutRegionalSettingsTheChoosersWriteDatesAndSizesThePolishWay)
{
    // The test only means something in the C locale: under any other system locale Qt would
    // already format dates and sizes by that locale.
    ASSERT_EQ(QLocale::system().language(), QLocale::C) << "the tests run under LC_ALL=C";
    const testing_support::TempDir dir;
    // One folder and one file of 1536 bytes; 1536 / 1024 = 1.5 KiB, which the Polish formatting
    // writes with a comma as "1,50 KiB".
    std::filesystem::create_directories(dir.path() / "dane");
    std::ofstream(dir.path() / "raport.htm") << std::string(1536, 'x');
    // One fixed local time for both entries, so each row's date column must show the same expected
    // text.
    const QDateTime geaendert(QDate(2026, 12, 15), QTime(9, 5));
    utimbuf zeiten{};
    // utime takes seconds since the epoch; access and modification time get the same value, and
    // each call must succeed or the dates below would be the current time.
    zeiten.actime = static_cast<time_t>(geaendert.toSecsSinceEpoch());
    zeiten.modtime = zeiten.actime;
    ASSERT_EQ(::utime((dir.path() / "raport.htm").c_str(), &zeiten), 0);
    ASSERT_EQ(::utime((dir.path() / "dane").c_str(), &zeiten), 0);
    const QString folder = QString::fromStdString(dir.path().string());

    // Saves the default locale, because the call below changes the application-wide default and it
    // is restored after the choosers.
    const QLocale before;
    // Afterwards the default QLocale is Polish, while the C library's LC_NUMERIC must still be
    // "C", which the end of the test checks.
    ui::useLanguageLocaleWithoutRegionalSettings(QStringLiteral("pl"));
    EXPECT_EQ(QLocale().language(), QLocale::Polish);
    struct Row
    {
        const char* name;
        std::function<void()> open;
        const char* entry;
        const char* size;
    };
    // Each row opens one of the program's choosers with the expected entry and size text; a folder
    // shows no size, hence the empty string.
    const Row rows[] = {
        {"open a file", [&] { ui::chooseFileToOpen(nullptr, QStringLiteral("Otwórz"), folder, QString()); },
         "raport.htm", "1,50 KiB"},
        {"save a file",
         [&] {
             ui::chooseFileToSave(nullptr, QStringLiteral("Zapisz"), folder, QString(),
                                  QStringLiteral("htm"));
         },
         "raport.htm", "1,50 KiB"},
        {"choose a folder", [&] { ui::chooseFolder(nullptr, QStringLiteral("Folder"), folder); }, "dane", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QStringList shown;
        {
            // The driver hands the modal dialog the chooser opens to this callback; reading the
            // row and then rejecting ends the modal loop, so open() returns. The block ends the
            // driver before the next row.
            const ui::ScopedModalDriver driver([&](QDialog& d) {
                shown = shownRow(dynamic_cast<QFileDialog&>(d), QString::fromUtf8(row.entry));
                d.reject();
            });
            row.open();
        }
        // Four columns are expected: name, size, type and date; an empty list from shownRow means
        // the entry never appeared with its date.
        ASSERT_EQ(shown.size(), 4) << "the chooser does not list " << row.entry;
        EXPECT_EQ(shown[1].toStdString(), row.size);
        EXPECT_EQ(shown[3].toStdString(), "15.12.2026 09:05");
    }
    // Restores the saved default before the C library checks and before later tests in the same
    // process.
    QLocale::setDefault(before);

    // After all the Qt locale changes, printf must still write 2.5 with a point and LC_NUMERIC
    // must still be "C", so numbers written through the C library are unaffected.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.1f", 2.5);
    EXPECT_STREQ(buffer, "2.5");
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

} // namespace
} // namespace qt_translations_test
