// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_translations.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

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
    QMessageBox::StandardButtons all = QMessageBox::NoButton;
    for (const auto& row : rows)
        all |= row.button;
    {
        QMessageBox english(QMessageBox::Question, QStringLiteral("Muldrex"), QStringLiteral("?"), all);
        for (const auto& row : rows)
            EXPECT_EQ(buttonText(english, row.button).toStdString(), row.english);
    }
    const std::unique_ptr<QTranslator> translation(ui::installQtTranslation(QStringLiteral("pl")));
    ASSERT_NE(translation, nullptr) << "qtbase_pl.qm is missing (Debian package qt6-translations-l10n)";
    QMessageBox polish(QMessageBox::Question, QStringLiteral("Muldrex"), QStringLiteral("?"), all);
    for (const auto& row : rows)
        EXPECT_EQ(buttonText(polish, row.button).toStdString(), row.polish) << row.english;
}

// Qt's own folder chooser (the one the program uses where the desktop has
// none) labels its buttons and fields in Polish.
TEST(QtTranslation, TheFolderChooserSpeaksPolish)
{
    const std::unique_ptr<QTranslator> translation(ui::installQtTranslation(QStringLiteral("pl")));
    ASSERT_NE(translation, nullptr);
    QFileDialog chooser;
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setFileMode(QFileDialog::Directory);
    auto* buttons = chooser.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text().remove(QLatin1Char('&')).toStdString(), "Anuluj");
    QStringList labels;
    for (const QLabel* label : chooser.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_FALSE(labels.contains(QStringLiteral("Look in:"))) << labels.join(u'|').toStdString();
}

TEST(QtTranslation, ALanguageWithoutQtsTranslationLeavesQtEnglish)
{
    EXPECT_EQ(ui::installQtTranslation(QStringLiteral("xx")), nullptr);
    QMessageBox box(QMessageBox::Question, QStringLiteral("Muldrex"), QStringLiteral("?"), QMessageBox::Yes);
    EXPECT_EQ(buttonText(box, QMessageBox::Yes).toStdString(), "Yes");
}

} // namespace
} // namespace qt_translations_test
