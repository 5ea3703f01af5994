// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/choosers.h"

#include "platform/os/testing/temp_dir.h"
#include "ui/modal.h"
#include "ui/qt_translations.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QLocale>
#include <QStyle>
#include <QTranslator>
#include <QTreeView>

#include <gtest/gtest.h>

#include <utime.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace choosers_test {

namespace {

// Waits until the chooser's detail view lists the entry with all its columns
// (the file model reads the folder on a thread of its own) and the chooser
// has handled what came; false when it does not come.
bool waitForEntry(QTreeView& view, const QString& name)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        const QAbstractItemModel* model = view.model();
        const QModelIndex root = view.rootIndex();
        for (int row = 0; model && row < model->rowCount(root); ++row)
            if (model->index(row, 0, root).data().toString() == name &&
                !model->index(row, 2, root).data().toString().isEmpty() &&
                !model->index(row, 3, root).data().toString().isEmpty()) {
                QCoreApplication::processEvents();
                return true;
            }
    }
    return false;
}

// What the detail view cuts of the size, type and date of its rows, or shows
// only when scrolled sideways: one line each, empty when all shows whole.
QStringList cutColumns(const QTreeView& view)
{
    QStringList cut;
    const QHeaderView* header = view.header();
    const QAbstractItemModel* model = view.model();
    const QModelIndex root = view.rootIndex();
    // The delegate keeps this much free on either side of a cell's text.
    const int margin = view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1;
    for (int column = 1; column < 4; ++column) {
        const int right = header->sectionViewportPosition(column) + header->sectionSize(column);
        if (header->sectionViewportPosition(column) < 0 || right > view.viewport()->width())
            cut << QStringLiteral("column %1 lies outside the view (%2 of %3 px)")
                       .arg(column)
                       .arg(right)
                       .arg(view.viewport()->width());
        for (int row = 0; row < model->rowCount(root); ++row) {
            const QString text = model->index(row, column, root).data().toString();
            const int needed = view.fontMetrics().horizontalAdvance(text) + 2 * margin;
            if (needed > header->sectionSize(column))
                cut << QStringLiteral("\"%1\" needs %2 px in a column of %3")
                           .arg(text)
                           .arg(needed)
                           .arg(header->sectionSize(column));
        }
    }
    return cut;
}

// The three file choosers, in Polish, open wide enough to show the size, the
// type and the date of every entry whole ("10,5 KiB", not "10,...KiB").
TEST(FileChoosers, ShowSizesTypesAndDatesWhole)
{
    const std::unique_ptr<QTranslator> translation(ui::installQtTranslation(QStringLiteral("pl")));
    const QLocale before;
    ui::useLanguageLocaleWithoutRegionalSettings(QStringLiteral("pl"));
    const testing_support::TempDir dir;
    std::filesystem::create_directories(dir.path() / "dane projektów");
    std::filesystem::create_directories(dir.path() / "raporty");
    std::ofstream(dir.path() / "raporty" / "oferta klienta.odt") << std::string(20480, 'x');
    std::ofstream(dir.path() / "raport.htm") << std::string(10752, 'x');
    std::ofstream(dir.path() / "zestawienie.pdf") << std::string(1536, 'x');
    const QDateTime changed(QDate(2026, 12, 16), QTime(20, 54));
    utimbuf times{};
    times.actime = static_cast<time_t>(changed.toSecsSinceEpoch());
    times.modtime = times.actime;
    for (const char* name : {"raport.htm", "zestawienie.pdf", "dane projektów", "raporty/oferta klienta.odt"})
        ASSERT_EQ(::utime((dir.path() / name).c_str(), &times), 0) << name;
    const QString folder = QString::fromStdString(dir.path().string());

    struct Row
    {
        const char* name;
        std::function<void()> open;
        const char* entry;
        // The folder the user goes to in the chooser, when not the first.
        const char* goTo = nullptr;
    };
    const Row rows[] = {
        {"open a file", [&] { ui::chooseFileToOpen(nullptr, QStringLiteral("Otwórz"), folder, QString()); },
         "raport.htm"},
        {"save a file",
         [&] {
             ui::chooseFileToSave(nullptr, QStringLiteral("Zapisz"), folder, QString(),
                                  QStringLiteral("htm"));
         },
         "raport.htm"},
        {"choose a folder", [&] { ui::chooseFolder(nullptr, QStringLiteral("Folder"), folder); },
         "dane projektów"},
        {"open a file in another folder",
         [&] { ui::chooseFileToOpen(nullptr, QStringLiteral("Otwórz"), folder, QString()); },
         "oferta klienta.odt", "raporty"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        bool listed = false;
        QStringList cut;
        {
            const ui::ScopedModalDriver driver([&](QDialog& d) {
                auto* view = d.findChild<QTreeView*>(QStringLiteral("treeView"));
                ASSERT_NE(view, nullptr);
                if (row.goTo) {
                    waitForEntry(*view, QString::fromUtf8(row.goTo));
                    dynamic_cast<QFileDialog&>(d).setDirectory(folder + QLatin1Char('/') +
                                                               QString::fromUtf8(row.goTo));
                }
                listed = waitForEntry(*view, QString::fromUtf8(row.entry));
                ASSERT_TRUE(view->isVisible()) << "the chooser shows its detail view";
                cut = cutColumns(*view);
                d.reject();
            });
            row.open();
        }
        EXPECT_TRUE(listed) << "the chooser does not list " << row.entry;
        EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
    }
    QLocale::setDefault(before);
}

} // namespace
} // namespace choosers_test
