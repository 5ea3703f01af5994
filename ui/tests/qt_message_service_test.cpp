// SPDX-License-Identifier: GPL-3.0-or-later
// The windowed message service and the choosers, driven offscreen: the
// scripted service stays installed for the rest of the program's code, these
// tests call the windowed one directly.
#include "ui/choosers.h"
#include "ui/dialog_template.h"
#include "ui/modal.h"
#include "ui/qt_message_service.h"
#include "ui/qt_text.h"
#include "ui/widget_window.h"

#include "platform/os/testing/temp_dir.h"
#include "shared/values/testing/shipped_texts.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace qt_message_service_test {

namespace {

namespace msg = platform::msg;

// The name prompt of a service whose test asks no name.
std::optional<std::u16string> unexpectedNamePrompt(const platform::NamePrompt&)
{
    // ADD_FAILURE records a failure without stopping the test, and the empty answer reads as a
    // cancelled prompt, so a stray name request fails the test but never blocks it waiting for
    // input.
    ADD_FAILURE() << "name prompt not expected";
    return std::nullopt;
}

// Each row gives one style word, the box it must produce and the answer show must return; the
// driver reads the box and then presses the row's button, or closes the box when the row says
// NoButton.
TEST(QtMessageService, BoxesShowTheStyleAndAnswerWithTheButtonPressed)
{
    // Lives across every row; the caption checked below is one the message itself never sets.
    const testing_support::ShippedTexts texts;
    const struct
    {
        const char* name;
        unsigned int style;
        QMessageBox::StandardButton press; // NoButton: close the box
        std::vector<QMessageBox::StandardButton> buttons;
        QMessageBox::StandardButton defaultButton;
        QMessageBox::Icon icon;
        // In the second-button-default row Cancel is the default, yet pressing Ok still answers
        // Ok; in the last row the box is closed instead of clicked, and with a Cancel button on it
        // that must come back as AnswerCancel.
        int answer;
    } rows[] = {
        {"error report",
         msg::ButtonsOk | msg::IconExclamation,
         QMessageBox::Ok,
         {QMessageBox::Ok},
         QMessageBox::Ok,
         QMessageBox::Warning,
         msg::AnswerOk},
        {"question answered no",
         msg::ButtonsYesNo | msg::IconQuestion,
         QMessageBox::No,
         {QMessageBox::Yes, QMessageBox::No},
         QMessageBox::Yes,
         QMessageBox::Question,
         msg::AnswerNo},
        {"second button default",
         msg::ButtonsOkCancel | msg::DefaultSecond | msg::IconInformation,
         QMessageBox::Ok,
         {QMessageBox::Ok, QMessageBox::Cancel},
         QMessageBox::Cancel,
         QMessageBox::Information,
         msg::AnswerOk},
        {"retry",
         msg::ButtonsAbortRetryIgnore | msg::IconError,
         QMessageBox::Retry,
         {QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore},
         QMessageBox::Abort,
         QMessageBox::Critical,
         msg::AnswerRetry},
        {"closed with cancel at hand",
         msg::ButtonsYesNoCancel,
         QMessageBox::NoButton,
         {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel},
         QMessageBox::Yes,
         QMessageBox::NoIcon,
         msg::AnswerCancel},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QString caption, text;
        std::vector<QMessageBox::StandardButton> buttons;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // Installed before show, so the modal box is handed to this callback in place of a user;
        // every property is read before the click or close, because that ends the box.
        const ui::ScopedModalDriver driver([&](QDialog& d) {
            auto& box = dynamic_cast<QMessageBox&>(d);
            caption = box.windowTitle();
            text = box.text();
            // The box lays its buttons out in its own order, which can differ between platforms,
            // so they are only collected here and sorted before the comparison.
            for (QAbstractButton* b : box.buttons())
                buttons.push_back(box.standardButton(b));
            defaultButton = box.standardButton(box.defaultButton());
            icon = box.icon();
            if (row.press == QMessageBox::NoButton)
                box.close();
            else
                box.button(row.press)->click();
        });
        // show never asks for a name, so the prompt given here only flags a call that should not
        // happen.
        ui::QtMessageService service(unexpectedNamePrompt);
        platform::Message message;
        message.text = u"Projektu nie można zainicjować!";
        message.style = row.style;
        EXPECT_EQ(service.show(message), row.answer);
        EXPECT_EQ(caption, QStringLiteral("Muldrex"));
        EXPECT_EQ(text, QStringLiteral("Projektu nie można zainicjować!"));
        // Sorting both lists makes the check about which buttons exist, not where they sit: {No,
        // Yes} and {Yes, No} compare equal.
        std::sort(buttons.begin(), buttons.end());
        auto expected = row.buttons;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(buttons, expected);
        EXPECT_EQ(defaultButton, row.defaultButton);
        EXPECT_EQ(icon, row.icon);
    }
}

// With no parent window given, only the SystemModal and Topmost style bits should add the
// stays-on-top hint; a plain box must not.
TEST(QtMessageService, ABoxWithoutAWindowStaysOnTop)
{
    const testing_support::ShippedTexts texts;
    const struct
    {
        const char* name;
        unsigned int style;
        bool onTop;
    } rows[] = {
        {"plain", msg::ButtonsOk, false},
        {"system-modal", msg::ButtonsOk | msg::SystemModal, true},
        {"topmost", msg::ButtonsOk | msg::Topmost, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts at the opposite of the expected value, so a driver that never runs fails the
        // check instead of passing by default.
        bool onTop = !row.onTop;
        const ui::ScopedModalDriver driver([&](QDialog& d) {
            onTop = d.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            dynamic_cast<QMessageBox&>(d).button(QMessageBox::Ok)->click();
        });
        ui::QtMessageService service(unexpectedNamePrompt);
        platform::Message message;
        message.text = u"x";
        message.style = row.style;
        EXPECT_EQ(service.show(message), msg::AnswerOk);
        EXPECT_EQ(onTop, row.onTop);
    }
}

// The caption given in the message replaces the default one, and the box's parent widget is the
// one wrapped by the platform window the message names.
TEST(QtMessageService, ABoxKeepsTheCaptionItWasGivenAndItsParent)
{
    const testing_support::ShippedTexts texts;
    QWidget owner;
    // Wraps the plain widget as the platform window the message can point at; the check at the end
    // expects the unwrapped widget as parent.
    ui::WidgetWindow window(&owner);
    QString caption;
    QWidget* parent = nullptr;
    const ui::ScopedModalDriver driver([&](QDialog& d) {
        caption = d.windowTitle();
        parent = d.parentWidget();
        dynamic_cast<QMessageBox&>(d).button(QMessageBox::Ok)->click();
    });
    ui::QtMessageService service(unexpectedNamePrompt);
    platform::Message message;
    message.text = u"x";
    message.caption = u"Taryfa";
    message.parent = &window;
    EXPECT_EQ(service.show(message), msg::AnswerOk);
    EXPECT_EQ(caption, QStringLiteral("Taryfa"));
    EXPECT_EQ(parent, &owner);
}

// A box asked for the main window, or for no window, while the user works in
// a window in front of the main window (a modeless sheet, of the main window
// or of its own) goes over that window; once it closes that window is the
// active one again. A box asked for any other window stays with it.
TEST(QtMessageService, ABoxForTheMainWindowGoesOverTheWindowTheUserWorksIn)
{
    const testing_support::ShippedTexts texts;
    // The main window is shown at a real size so it can take part in activation like a user's
    // window.
    QMainWindow hauptfenster;
    hauptfenster.setGeometry(100, 100, 900, 700);
    hauptfenster.show();
    // A sheet in front of the main window, with a page inside it, and a
    // second window beside them.
    QDialog eigenesSheet;
    // This sheet is owned by the main window, while eigenesSheet has no parent; the rows check
    // that both count as in front of the main window.
    QDialog sheetDesHauptfensters(&hauptfenster);
    // A child page, not a window of its own: asking for it must parent the box to the page while
    // the sheet around it stays the active window.
    QWidget seite(&eigenesSheet);
    QDialog anderes;
    // Every window is shown so any of them can be made the active one by a row.
    for (QDialog* fenster : {&eigenesSheet, &sheetDesHauptfensters, &anderes}) {
        fenster->resize(300, 200);
        fenster->show();
    }
    ui::WidgetWindow haupt(&hauptfenster), seitenFenster(&seite), andersFenster(&anderes);

    const struct
    {
        const char* name;
        QWidget* aktiv;
        platform::Window* gefragt;
        // What the box is over (its parent) and the window active after it.
        QWidget* ueber;
        QWidget* danach;
    } rows[] = {
        {"the main window asked while a sheet of its own is active", &eigenesSheet, &haupt, &eigenesSheet,
         &eigenesSheet},
        {"the main window asked while its sheet is active", &sheetDesHauptfensters, &haupt,
         &sheetDesHauptfensters, &sheetDesHauptfensters},
        {"no window asked while a sheet is active", &eigenesSheet, nullptr, &eigenesSheet, &eigenesSheet},
        {"a page of the active sheet asked", &eigenesSheet, &seitenFenster, &seite, &eigenesSheet},
        {"the main window asked while it is active", &hauptfenster, &haupt, &hauptfenster, &hauptfenster},
        {"another window asked while a sheet is active", &eigenesSheet, &andersFenster, &anderes, &anderes},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // raise, activate and processEvents make the row's window the active one; the ASSERT stops
        // the test when the platform did not activate it, since every check after it would then be
        // meaningless.
        row.aktiv->raise();
        row.aktiv->activateWindow();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), row.aktiv);
        QWidget* ueber = nullptr;
        // Only the parent is read here; the active window is checked after the box has closed.
        const ui::ScopedModalDriver driver([&](QDialog& d) {
            ueber = d.parentWidget();
            dynamic_cast<QMessageBox&>(d).button(QMessageBox::Ok)->click();
        });
        ui::QtMessageService service(unexpectedNamePrompt);
        platform::Message message;
        message.text = u"Dane taryfy zostały zmienione.";
        message.parent = row.gefragt;
        EXPECT_EQ(service.show(message), msg::AnswerOk);
        // Lets the reactivation that follows the box's close be processed before the active window
        // is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(ueber, row.ueber);
        EXPECT_EQ(QApplication::activeWindow(), row.danach);
    }
}

// A one-character text would let the box shrink to its buttons; the box must stay wide enough that
// the whole caption fits in the title bar.
TEST(QtMessageService, AShortTextLeavesRoomForTheWholeCaption)
{
    const testing_support::ShippedTexts texts;
    const QString caption = QStringLiteral("Muldrex - symulacyjny program dla pomp ciepła Ostrevik");
    int width = 0;
    int captionWidth = 0;
    const ui::ScopedModalDriver driver([&](QDialog& d) {
        // adjustSize gives the box its natural size before it is measured, and the caption is
        // measured in the box's own font.
        d.adjustSize();
        width = d.width();
        captionWidth = d.fontMetrics().horizontalAdvance(caption);
        dynamic_cast<QMessageBox&>(d).button(QMessageBox::Ok)->click();
    });
    ui::QtMessageService service(unexpectedNamePrompt);
    platform::Message message;
    message.text = u"x";
    message.caption = caption.toStdU16String();
    EXPECT_EQ(service.show(message), msg::AnswerOk);
    ASSERT_GT(captionWidth, 0);
    // The box must be more than 100 pixels wider than the caption text: a caption 400 pixels wide
    // needs a box at least 501 wide.
    EXPECT_GT(width, captionWidth + 100) << "the title bar cuts the caption";
}

// A text longer than the caption is shown whole: the caption's room never
// squeezes the text's own label.
TEST(QtMessageService, ALongTextIsShownWhole)
{
    const testing_support::ShippedTexts texts;
    const QString text = QStringLiteral("Nazwa nie może zawierać znaku „/”. Wybierz inną nazwę.");
    int labelWidth = 0;
    int labelHeight = 0;
    int needed = 0;
    bool wraps = false;
    const ui::ScopedModalDriver driver([&](QDialog& d) {
        // Shown and processed so the label has its laid-out geometry rather than an unlaid-out
        // size.
        d.show();
        QCoreApplication::processEvents();
        // Found by object name; if no such label exists the sizes stay zero and the ASSERT after
        // show fails rather than the test passing unchecked.
        auto* label = d.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (label) {
            labelWidth = label->width();
            labelHeight = label->height();
            wraps = label->wordWrap();
            // A wrapping label must be as tall as its height for its current width; a label on one
            // line must be as wide as the text's advance.
            needed =
                wraps ? label->heightForWidth(label->width()) : label->fontMetrics().horizontalAdvance(text);
        }
        dynamic_cast<QMessageBox&>(d).button(QMessageBox::Ok)->click();
    });
    ui::QtMessageService service(unexpectedNamePrompt);
    platform::Message message;
    message.text = text.toStdU16String();
    EXPECT_EQ(service.show(message), msg::AnswerOk);
    ASSERT_GT(labelWidth, 0);
    if (wraps)
        EXPECT_GE(labelHeight, needed) << "the wrapped text is cut at the bottom";
    else
        EXPECT_GE(labelWidth, needed) << "the text is cut at the right";
}

// The service hands the request through unchanged, exactly once, and returns whatever the
// installed function answers, a name or nothing.
TEST(QtMessageService, TheNamePromptIsTheOneTheProgramInstalled)
{
    const struct
    {
        const char* name;
        std::optional<std::u16string> answer;
    } rows[] = {
        {"name entered", u"Dom Kowalski"},
        {"cancelled", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<platform::NamePrompt> asked;
        ui::QtMessageService service([&](const platform::NamePrompt& request) {
            asked.push_back(request);
            return row.answer;
        });
        platform::NamePrompt request;
        request.prompt = u"Nowy projekt:";
        request.kind = 1;
        request.maxLength = 8;
        EXPECT_EQ(service.askName(request), row.answer);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].prompt, u"Nowy projekt:");
        EXPECT_EQ(asked[0].kind, 1u);
        EXPECT_EQ(asked[0].maxLength, 8u);
    }
}

TEST(QtMessageService, AServiceWithoutANamePromptIsRefused)
{
    // An empty function object is refused in the constructor with invalid_argument, so a service
    // cannot exist without a prompt.
    EXPECT_THROW(ui::QtMessageService(ui::NamePromptFunction()), std::invalid_argument);
}

TEST(QtMessageService, TheFolderChooserAnswersTheChosenFolderOrNothing)
{
    const testing_support::TempDir dir;
    std::filesystem::create_directories(dir.path() / "dane");
    const QString wanted = QString::fromStdString((dir.path() / "dane").string());
    QString title;
    QString start;
    // The same driver serves both calls below; setting choose to false makes the second one reject
    // the chooser.
    bool choose = true;
    const ui::ScopedModalDriver driver([&](QDialog& d) {
        auto& chooser = dynamic_cast<QFileDialog&>(d);
        EXPECT_EQ(chooser.objectName(), QString::fromLatin1(ui::kFolderChooser));
        title = chooser.windowTitle();
        start = chooser.directory().absolutePath();
        if (!choose) {
            chooser.reject();
            return;
        }
        // Choosing the subfolder and accepting stands in for the user's pick; the service must
        // answer that path as given.
        chooser.selectFile(wanted);
        static_cast<QDialog&>(chooser).accept();
    });
    ui::QtMessageService service(unexpectedNamePrompt);
    const std::u16string startFolder = dir.path().u16string();
    const auto chosen = service.chooseFolder(nullptr, startFolder, u"Katalog danych");
    ASSERT_TRUE(chosen);
    EXPECT_EQ(ui::qtext(*chosen), wanted);
    EXPECT_EQ(title, QStringLiteral("Katalog danych"));
    // The chooser must open in the start folder passed to chooseFolder.
    EXPECT_EQ(start, QString::fromStdString(dir.path().string()));
    choose = false;
    // A rejected chooser answers nothing rather than the start folder.
    EXPECT_EQ(service.chooseFolder(nullptr, startFolder, u"Katalog danych"), std::nullopt);
}

TEST(QtMessageService, APathIsShortenedInTheMiddleToFitTheWindow)
{
    // At 120 pixels the long path cannot fit, so it has to be shortened.
    QWidget narrow;
    narrow.resize(120, 20);
    ui::WidgetWindow window(&narrow);
    ui::QtMessageService service(unexpectedNamePrompt);
    const std::u16string path = u"/home/anna/.config/muldrex/projekty/2026/dom-jednorodzinny/muldrexpol.dat";
    const QString shortened = ui::qtext(service.compactPath(path, &window));
    // Shortening keeps the beginning and the end of the path with an ellipsis between them, and
    // the result fits the widget's contents width in the widget's font.
    EXPECT_TRUE(shortened.contains(QStringLiteral("...")));
    EXPECT_TRUE(shortened.startsWith(QStringLiteral("/ho")));
    EXPECT_TRUE(shortened.endsWith(QStringLiteral(".dat")));
    EXPECT_LE(QFontMetrics(narrow.font()).horizontalAdvance(shortened), narrow.contentsRect().width());
    QWidget wide;
    wide.resize(4000, 20);
    ui::WidgetWindow wideWindow(&wide);
    // When the path fits, or no window is given to measure against, it comes back unchanged.
    EXPECT_EQ(service.compactPath(path, &wideWindow), path);
    EXPECT_EQ(service.compactPath(path, nullptr), path);
}

// A file to write that exists is answered only when the user agrees to
// replace it; a No opens the chooser again, on that file.
TEST(Choosers, AnExistingFileToWriteIsReplacedOnlyAfterTheQuestion)
{
    const testing_support::TempDir dir;
    // The file exists before the chooser opens, so choosing it must raise the replace question.
    dir.write("raport.htm", "stary");
    const QString istDa = QString::fromStdString((dir.path() / "raport.htm").string());
    const QString neu = QString::fromStdString((dir.path() / "nowy.htm").string());
    const QString folder = QString::fromStdString(dir.path().string());
    struct Row
    {
        const char* name;
        std::vector<QMessageBox::StandardButton> antworten;
        QString erwartet;
    };
    // Yes returns the existing file; No reopens the chooser, where the second pick is a file that
    // does not exist and so is returned without another question.
    const Row rows[] = {
        {"replaced", {QMessageBox::Yes}, istDa},
        {"chosen again after a no", {QMessageBox::No}, neu},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<QString> fenster;
        std::vector<QString> startDateien;
        // Counts the questions asked; at() throws when the box asks more often than the row has
        // answers for.
        std::size_t frage = 0;
        const ui::ScopedModalDriver driver([&](QDialog& d) {
            fenster.push_back(d.objectName());
            if (auto* box = qobject_cast<QMessageBox*>(&d)) {
                EXPECT_EQ(box->windowTitle(), QStringLiteral("Zapisz raport"));
                EXPECT_TRUE(box->text().contains(QStringLiteral("raport.htm")));
                box->button(row.antworten.at(frage++))->click();
                return;
            }
            auto& chooser = dynamic_cast<QFileDialog&>(d);
            // Records the file each chooser starts on; value(0) is an empty string when none is
            // selected.
            startDateien.push_back(chooser.selectedFiles().value(0));
            // fenster already holds this dialog's name, so a size of one means the first chooser:
            // it picks the existing file, and any later chooser picks the new one.
            chooser.selectFile(fenster.size() == 1 ? istDa : neu);
            static_cast<QDialog&>(chooser).accept();
        });
        EXPECT_EQ(ui::chooseFileToSave(nullptr, QStringLiteral("Zapisz raport"), folder,
                                       QStringLiteral("Raporty (*.htm)"), QStringLiteral("htm")),
                  row.erwartet);
        const QString chooser = QString::fromLatin1(ui::kSaveFileChooser);
        const QString question = QString::fromLatin1(ui::kOverwriteQuestion);
        // A Yes ends after chooser and question; a No adds a second chooser that must start on the
        // file the user declined to replace.
        if (row.antworten.front() == QMessageBox::Yes) {
            EXPECT_EQ(fenster, (std::vector<QString>{chooser, question}));
        } else {
            EXPECT_EQ(fenster, (std::vector<QString>{chooser, question, chooser}));
            ASSERT_EQ(startDateien.size(), 2u);
            EXPECT_EQ(startDateien[1], istDa);
        }
    }
}

TEST(Choosers, FileAndColourChoosersAnswerTheChoiceOrNothing)
{
    const testing_support::TempDir dir;
    dir.write("stary.prj", "x");
    // Builds the full path of a name in the temporary folder, the form the choosers answer with.
    const auto inDir = [&](const char* name) { return QString::fromStdString((dir.path() / name).string()); };
    const QString folder = QString::fromStdString(dir.path().string());
    {
        SCOPED_TRACE("open");
        const ui::ScopedModalDriver driver([&](QDialog& d) {
            EXPECT_EQ(d.objectName(), QString::fromLatin1(ui::kOpenFileChooser));
            auto& chooser = dynamic_cast<QFileDialog&>(d);
            chooser.selectFile(inDir("stary.prj"));
            static_cast<QDialog&>(chooser).accept();
        });
        EXPECT_EQ(ui::chooseFileToOpen(nullptr, QStringLiteral("Otwórz"), folder,
                                       QStringLiteral("Projekty (*.prj)")),
                  inDir("stary.prj"));
    }
    {
        SCOPED_TRACE("save with the default suffix");
        const ui::ScopedModalDriver driver([&](QDialog& d) {
            EXPECT_EQ(d.objectName(), QString::fromLatin1(ui::kSaveFileChooser));
            auto& chooser = dynamic_cast<QFileDialog&>(d);
            // A name chosen without a suffix comes back with the default suffix added: wykres
            // becomes wykres.png.
            chooser.selectFile(inDir("wykres"));
            static_cast<QDialog&>(chooser).accept();
        });
        EXPECT_EQ(ui::chooseFileToSave(nullptr, QStringLiteral("Zapisz"), folder,
                                       QStringLiteral("PNG (*.png)"), QStringLiteral("png")),
                  inDir("wykres.png"));
    }
    {
        SCOPED_TRACE("colour");
        const ui::ScopedModalDriver driver([&](QDialog& d) {
            EXPECT_EQ(d.objectName(), QString::fromLatin1(ui::kColourChooser));
            auto& chooser = dynamic_cast<QColorDialog&>(d);
            // The colour passed to chooseColour must be the chooser's starting colour.
            EXPECT_EQ(chooser.currentColor(), QColor(Qt::blue));
            chooser.setCurrentColor(QColor(200, 10, 20));
            static_cast<QDialog&>(chooser).accept();
        });
        EXPECT_EQ(ui::chooseColour(nullptr, Qt::blue, QStringLiteral("Kolor")), QColor(200, 10, 20));
    }
    {
        SCOPED_TRACE("cancelled");
        // One driver rejects every dialog, so both calls see a cancel; empty titles and filters
        // are accepted and still answer nothing.
        const ui::ScopedModalDriver driver([](QDialog& d) { d.reject(); });
        EXPECT_EQ(ui::chooseColour(nullptr, Qt::blue, QString()), std::nullopt);
        EXPECT_EQ(ui::chooseFileToOpen(nullptr, QString(), folder, QString()), std::nullopt);
    }
}

} // namespace

} // namespace qt_message_service_test
