// SPDX-License-Identifier: GPL-3.0-or-later
// The storage and circulation losses dialog on its shipped template over the
// copies of a hot-water page: the computed losses, the switched fields, what
// OK hands over, and that a failed hand-over keeps the dialog open and
// changes nothing.
#include "pages/WW2Page.h"

#include "document/testing/dokument_testing.h"
#include "model/KomponentenHilfen.h"
#include "pages/SeitenWerte.h"
#include "pages/tests/pages_testing.h"
#include "platform/os/message_service.h"
#include "platform/os/testing/scripted_messages.h"
#include "shared/store/DatenProvider.h"
#include "shared/values/testing/shipped_texts.h"
#include "ui/data_exchange.h"
#include "ui/testing/layout_checks.h"
#include "ui/testing/recording_help.h"
#include "ui/testing/test_templates.h"
#include "ui/testing/ui_driver.h"
#include "ui_ids/vorlage_240.h"

#include <QApplication>
#include <QDialog>

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace WW2Page_test {

namespace {

using dokument_testing::messages;
using dokument_testing::S;
using testing_support::meldungsIds;
using testing_support::ShippedTemplates;
using testing_support::UiDriver;

// The value ids copied from house "Dom A" into the page copies in SetUp. The dialog reads its
// fields from these copies and hands its values back into them; the failed hand-over test loads
// only idBWV and idGSV of them.
const std::vector<TOrbentaDatenID> kIds = {idBWV, idSPH, idGSV, idSMZ, idLZL, idLZI,
                                           idLZP, idLAZ, idWDZ, idZIV, idPVE};

// Each test starts from a freshly opened project "Voll" on the shipped templates, with m_werte
// holding the kIds values of house "Dom A".
class WW2PageTest : public dokument_testing::DokumentTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first, because the document below is built from its m_fenster and
        // m_umgebung.
        DokumentTest::SetUp();
        m_vorlagen.emplace(ShippedTemplates());
        m_doc.emplace(m_fenster, m_umgebung);
        // If the project does not open, the test stops here rather than running against an empty
        // document.
        ASSERT_TRUE(m_doc->OnOpenDocument(u"Voll"));
        // Lade copies the shared values of "Dom A" into m_werte. The dialog only ever sees these
        // copies, which is what lets Kopie and ImSpeicher tell a hand-over apart from a save.
        m_werte.Lade(S(u"Dom A"), kIds);
        // Messages from opening the document are dropped, so later counts start at zero.
        messages().reset();
        // Any later question is answered with its default, so no test waits on a message box.
        messages().answerAllWithDefault();
    }
    // Tear-down runs opposite to SetUp: the dialog goes before the copies it was built over, and
    // the copies are emptied before the document closes.
    void TearDown() override
    {
        m_dialog.reset();
        m_werte.Leeren();
        m_doc.reset();
        m_vorlagen.reset();
        DokumentTest::TearDown();
    }

    // The dialog, shown, for a storage of 300 l at the set temperature with
    // the buffer arrangement and 500 l of buffer.
    UiDriver Oeffne(unsigned int sollTempC = 60, int puffer = 0)
    {
        // In order: the copies, the house, a storage of 300 l, the set temperature, the buffer
        // arrangement and 500 l of buffer. With arrangement 0 the buffer-loss controls stay
        // disabled. With 1 they are enabled once the storage is outside.
        m_dialog.emplace(m_werte, S(u"Dom A"), 300u, sollTempC, puffer, 500u);
        // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(m_dialog->create());
        return UiDriver(m_dialog->widget());
    }
    // Reads the shared value in the data provider, not the page copy. Comparing it with Kopie
    // shows whether a value went beyond the copies.
    static double ImSpeicher(TOrbentaDatenID id)
    {
        return AlsZahl(CKVXdatenProvider::get().getWerte(S(u"Dom A")).get(id));
    }
    double Kopie(TOrbentaDatenID id) { return AlsZahl(m_werte.Wert(S(u"Dom A"), id)); }
    // The whole user database file as text. Equal text before and after a step shows the step
    // wrote nothing.
    std::u16string AufPlatte() const
    {
        return testing_support::textOnDisk(std::filesystem::path(m_files->userDatabasePath().m_str));
    }

    // Keeps the shipped texts loaded for the test, so texts looked up by number, such as the title
    // 5196, resolve.
    testing_support::ShippedTexts m_texte;
    // These are optional so that SetUp, Oeffne and TearDown control when each is built and
    // destroyed.
    std::optional<testing_support::TestTemplates> m_vorlagen;
    std::optional<COrbentaDoc> m_doc;
    CSeitenWerte m_werte;
    std::optional<CWW2Page> m_dialog;
};

TEST_F(WW2PageTest, OpensWithTheHousesLossesAndTheStorageAsHandedOver)
{
    // A set temperature of 48 is passed in, so the field shows the handed-over value rather than
    // the default of 60.
    auto d = Oeffne(48);
    EXPECT_EQ(d.text(vorlage240::Volumen), QStringLiteral("300"));
    EXPECT_EQ(d.text(vorlage240::SollTemp), QStringLiteral("48"));
    // Volume and set temperature belong to the page, so the dialog only shows them.
    EXPECT_TRUE(d.isReadOnly(vorlage240::Volumen));
    EXPECT_TRUE(d.isReadOnly(vorlage240::SollTemp));
    EXPECT_EQ(d.text(vorlage240::Bereitschaft), QStringLiteral("0.0"));
    EXPECT_EQ(d.text(vorlage240::Durchgang), QStringLiteral("0.15"))
        << "two decimals for the heat transfer coefficient";
    EXPECT_EQ(d.text(vorlage240::Laufzeit), QStringLiteral("4.0"));
    EXPECT_TRUE(d.isChecked(vorlage240::Innen)) << "the house's storage is inside by default";
    // Circulation is off in the copies of "Dom A", so every circulation control starts disabled,
    // including its compute button.
    for (const int id : std::initializer_list<int>{
             vorlage240::Pumpe, vorlage240::Laenge, vorlage240::LaengeInnen, vorlage240::Durchgang,
             vorlage240::Laufzeit, vorlage240::ZirkVerlust, vorlage240::BerechneZirk})
        EXPECT_FALSE(d.isEnabled(id)) << "circulation control " << id << " without circulation";
    // Buffer arrangement 0 leaves the buffer-loss controls disabled whatever the storage's place.
    for (const int id : std::initializer_list<int>{vorlage240::PufferLabel, vorlage240::PufferVerlust,
                                                   vorlage240::BerechnePuffer})
        EXPECT_FALSE(d.isEnabled(id)) << "buffer-loss control " << id << " without a heating buffer";
    EXPECT_EQ(m_dialog->widget()->windowTitle(), QString::fromStdU16String(CKVXString(5196u, nullptr).m_str));
}

// The figures of the computation buttons, with the numbers the rules give.
// The dialog opens with its three explanations on all the lines they need,
// the second (storage loss) too, and fits a 1366 x 768 screen with a title
// bar; the storage's figures show whole.
TEST_F(WW2PageTest, OpensWithEveryExplanationWholeOnALaptopScreen)
{
    // Both arrangements are checked, since arrangement 1 is the one that can enable the
    // buffer-loss controls.
    for (const int puffer : {0, 1}) {
        SCOPED_TRACE(puffer);
        auto d = Oeffne(60, puffer);
        // Pending layout events are processed first, so sizes and clipping are measured on the
        // finished layout.
        QApplication::processEvents();
        const QStringList fehler = testing_support::layoutFaults(m_dialog->widget());
        EXPECT_TRUE(fehler.isEmpty()) << fehler.join(QStringLiteral("\n")).toStdString();
        EXPECT_TRUE(testing_support::fitsScreen(m_dialog->widget(), QSize(1366, 768)))
            << m_dialog->widget()->width() << " x " << m_dialog->widget()->height();
        // The dialog of this round is destroyed before the next round creates its own.
        m_dialog.reset();
    }
}

TEST_F(WW2PageTest, TheButtonsComputeTheLosses)
{
    auto d = Oeffne(60, 1);
    d.click(vorlage240::BerechneBereitschaft);
    // The computed 2.3583 kWh is shown with one decimal, as 2.4.
    EXPECT_EQ(d.text(vorlage240::Bereitschaft), QStringLiteral("2.4")) << "2.3583 kWh a day for 300 l";
    d.click(vorlage240::BerechneSpeicher);
    EXPECT_EQ(d.text(vorlage240::SpeicherVerlust), QStringLiteral("543")) << "inside at 60 °C";
    // With arrangement 1, moving the storage outside enables the buffer-loss controls.
    d.click(vorlage240::Aussen);
    for (const int id : std::initializer_list<int>{vorlage240::PufferLabel, vorlage240::PufferVerlust,
                                                   vorlage240::BerechnePuffer})
        EXPECT_TRUE(d.isEnabled(id)) << "a heating buffer outside has its loss";
    d.click(vorlage240::BerechnePuffer);
    EXPECT_EQ(d.text(vorlage240::PufferVerlust), QStringLiteral("770")) << "500 l outside";
    d.click(vorlage240::BerechneSpeicher);
    // Outside, the storage loss is the buffer loss plus 1052: 1052 + 770 = 1822. The 1052 is what
    // the same storage gives outside without a buffer, as in the page's losses-dialog test.
    EXPECT_EQ(d.text(vorlage240::SpeicherVerlust), QStringLiteral("1822")) << "outside with the buffer's 770";
    d.type(vorlage240::PufferVerlust, QStringLiteral("300"));
    d.click(vorlage240::BerechneSpeicher);
    // The same sum with a typed buffer loss: 1052 + 300 = 1352. The storage loss therefore takes
    // the field's current value, not a freshly computed one.
    EXPECT_EQ(d.text(vorlage240::SpeicherVerlust), QStringLiteral("1352"))
        << "outside with a buffer loss of 300";
    // Back inside, the buffer loss is both disabled and reset to 0.
    d.click(vorlage240::Innen);
    EXPECT_FALSE(d.isEnabled(vorlage240::PufferVerlust));
    EXPECT_EQ(d.text(vorlage240::PufferVerlust), QStringLiteral("0"))
        << "moving the storage inside drops the buffer loss";

    d.click(vorlage240::Zirkulation);
    // A transfer of 0.2, 30 m in total with 20 m of it inside, and 24 h of runtime give a
    // circulation loss of 1529.
    d.type(vorlage240::Durchgang, QStringLiteral("0.2"));
    d.type(vorlage240::Laenge, QStringLiteral("30"));
    d.type(vorlage240::LaengeInnen, QStringLiteral("20"));
    d.type(vorlage240::Laufzeit, QStringLiteral("24"));
    d.click(vorlage240::BerechneZirk);
    EXPECT_EQ(d.text(vorlage240::ZirkVerlust), QStringLiteral("1529"));
    // All typed values lie within their ranges, so no message was shown along the way.
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(WW2PageTest, TheHelpButtonAndTheHelpKeyOpenTheLossesTopicAndKeepTheDialogOpen)
{
    // Records every help topic requested while it exists, instead of opening any help.
    const testing_support::RecordingHelp hilfe;
    auto d = Oeffne();
    d.click(ui::kIdHelp);
    // F1 pressed in a field requests the same topic as the Help button.
    d.press(vorlage240::Bereitschaft, Qt::Key_F1);
    EXPECT_EQ(hilfe.topics, (std::vector<std::u16string>{u"dlgwwverluste", u"dlgwwverluste"}));
    EXPECT_TRUE(m_dialog->widget()->isVisible());
    EXPECT_TRUE(messages().records().empty());
}

TEST_F(WW2PageTest, ALowSetTemperatureCountsAsTwentyDegrees)
{
    // With 15 °C taken as 20 °C, a standby loss of 2.4 yields a storage loss of 0.
    auto d = Oeffne(15);
    d.type(vorlage240::Bereitschaft, QStringLiteral("2.4"));
    d.click(vorlage240::BerechneSpeicher);
    EXPECT_EQ(d.text(vorlage240::SpeicherVerlust), QStringLiteral("0"));
}

TEST_F(WW2PageTest, TheCirculationSwitchClearsItsLossAndSwitchesItsFields)
{
    auto d = Oeffne();
    // Ticking circulation enables each control that the opening test found disabled.
    d.click(vorlage240::Zirkulation);
    for (const int id : std::initializer_list<int>{
             vorlage240::Pumpe, vorlage240::Laenge, vorlage240::LaengeInnen, vorlage240::Durchgang,
             vorlage240::Laufzeit, vorlage240::ZirkVerlust, vorlage240::BerechneZirk})
        EXPECT_TRUE(d.isEnabled(id)) << id;
    d.type(vorlage240::ZirkVerlust, QStringLiteral("400"));
    // Unticking drops a typed loss of 400 and disables the fields again.
    d.click(vorlage240::Zirkulation);
    EXPECT_EQ(d.text(vorlage240::ZirkVerlust), QStringLiteral("0")) << "unticking clears the loss";
    EXPECT_FALSE(d.isEnabled(vorlage240::Laenge));
    // Ticking again does not bring the 400 back; the loss starts from 0.
    d.click(vorlage240::Zirkulation);
    EXPECT_EQ(d.text(vorlage240::ZirkVerlust), QStringLiteral("0")) << "ticking clears it too";
}

TEST_F(WW2PageTest, ALengthInsideAboveTheTotalIsRefusedAndKeepsTheDialogOpen)
{
    auto d = Oeffne();
    d.click(vorlage240::Zirkulation);
    d.type(vorlage240::Laenge, QStringLiteral("20"));
    d.type(vorlage240::LaengeInnen, QStringLiteral("25"));
    // An inside length of 25 m above a total of 20 m is refused at computing with message 3817.
    d.click(vorlage240::BerechneZirk);
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3817});
    // The recorded messages are reset, so the next check counts only what OK shows.
    messages().reset();
    messages().answerAllWithDefault();
    d.click(ui::kIdOk);
    // OK checks the lengths again and shows the same message instead of closing.
    EXPECT_EQ(meldungsIds(), std::vector<unsigned int>{3817});
    EXPECT_TRUE(m_dialog->widget()->isVisible());
    EXPECT_NE(m_dialog->result(), ui::kEndOk);
    // idLZI keeps the 10 that "Voll" holds, not the 25 that was typed.
    EXPECT_EQ(Kopie(idLZI), 10.0) << "nothing handed over";
}

TEST_F(WW2PageTest, ARuntimeOutsideItsRangeKeepsTheDialogOpen)
{
    auto d = Oeffne();
    d.click(vorlage240::Zirkulation);
    // A runtime of 25 h is refused by the field's range check on OK.
    d.type(vorlage240::Laufzeit, QStringLiteral("25"));
    d.click(ui::kIdOk);
    // The refusal comes from the data exchange, as a single message.
    EXPECT_EQ(messages().records().size(), 1u) << "the framework's range message";
    EXPECT_TRUE(m_dialog->widget()->isVisible());
    EXPECT_EQ(Kopie(idSMZ), ImSpeicher(idSMZ));
    // IstGeaendert stays false, so the refused OK did not touch the copies.
    EXPECT_FALSE(m_werte.IstGeaendert());
}

// A standby loss beyond any storage gets the range message and keeps the
// dialog open; nothing is handed over. (The edit takes one decimal and no
// minus, so no value the file would keep as 0 can be typed.)
TEST_F(WW2PageTest, AStandbyLossBeyondAnyStorageKeepsTheDialogOpen)
{
    // One value just above the bound 100, and one very long number.
    for (const char* text : {"100.5", "1000000000000000000000000000000000000000"}) {
        SCOPED_TRACE(text);
        // The messages are reset in each round, so ASSERT_EQ counts only this round's message.
        messages().reset();
        messages().answerAllWithDefault();
        auto d = Oeffne();
        // The copy's value is read before typing, to show the refused OK keeps it.
        const double vorher = Kopie(idBWV);
        d.type(vorlage240::Bereitschaft, QString::fromLatin1(text));
        d.click(ui::kIdOk);
        ASSERT_EQ(messages().records().size(), 1u);
        // The message text is the framework's range text for 0 to 100.
        EXPECT_EQ(QString::fromStdU16String(messages().records()[0].text),
                  ui::exchange_text::numberRange(0.0, 100.0));
        EXPECT_TRUE(m_dialog->widget()->isVisible());
        EXPECT_EQ(Kopie(idBWV), vorher) << "nothing handed over";
        EXPECT_FALSE(m_werte.IstGeaendert());
    }
}

// OK hands every value to the page's copies; the shared values and the file
// wait for the page's Save.
TEST_F(WW2PageTest, OkHandsTheValuesToThePageOnly)
{
    // The file is read before the dialog opens, so any write by OK would show.
    const std::u16string vorher = AufPlatte();
    auto d = Oeffne();
    d.type(vorlage240::Bereitschaft, QStringLiteral("2.4"));
    // Outside is stored as idSPH = 0; ticking circulation is stored as idSMZ = 1.
    d.click(vorlage240::Aussen);
    d.type(vorlage240::SpeicherVerlust, QStringLiteral("1052"));
    d.click(vorlage240::Zirkulation);
    d.type(vorlage240::Laenge, QStringLiteral("30"));
    d.type(vorlage240::LaengeInnen, QStringLiteral("20"));
    d.type(vorlage240::ZirkVerlust, QStringLiteral("1529"));
    d.click(ui::kIdOk);
    EXPECT_EQ(m_dialog->result(), ui::kEndOk);
    EXPECT_TRUE(messages().records().empty());
    EXPECT_NEAR(Kopie(idBWV), 2.4, 1e-6);
    EXPECT_EQ(Kopie(idGSV), 1052.0);
    EXPECT_EQ(Kopie(idLZL), 30.0);
    EXPECT_EQ(Kopie(idLZI), 20.0);
    EXPECT_EQ(Kopie(idZIV), 1529.0);
    EXPECT_EQ(Kopie(idSMZ), 1.0);
    EXPECT_EQ(Kopie(idSPH), 0.0) << "outside";
    // idLZP was not touched in the dialog and keeps the 10 of "Voll", while the other handed-over
    // values are written.
    EXPECT_EQ(Kopie(idLZP), 10.0) << "a value left alone keeps its value";
    EXPECT_EQ(ImSpeicher(idGSV), 0.0) << "the shared value waits for the page's Save";
    EXPECT_EQ(AufPlatte(), vorher);
}

TEST_F(WW2PageTest, CancelHandsNothingOver)
{
    auto d = Oeffne();
    // A loss is typed so that the copies would change if Cancel handed it over.
    d.type(vorlage240::SpeicherVerlust, QStringLiteral("999"));
    d.click(ui::kIdCancel);
    EXPECT_NE(m_dialog->result(), ui::kEndOk);
    EXPECT_FALSE(m_werte.IstGeaendert());
}

// The copies lack some of the dialog's values: OK reports it, keeps the
// dialog open and changes none of the copies it could have written.
TEST_F(WW2PageTest, AFailedHandOverIsReportedKeepsTheDialogOpenAndChangesNothing)
{
    // Local copies holding only two of the values the dialog hands over on OK.
    CSeitenWerte teilweise;
    teilweise.Lade(S(u"Dom A"), {idBWV, idGSV});
    m_dialog.emplace(teilweise, S(u"Dom A"), 300u, 60u, 0, 500u);
    ASSERT_TRUE(m_dialog->create());
    UiDriver d(m_dialog->widget());
    // Messages from building the dialog are dropped, so only OK's messages are checked.
    messages().reset();
    messages().answerAllWithDefault();
    d.type(vorlage240::Bereitschaft, QStringLiteral("2.4"));
    d.type(vorlage240::SpeicherVerlust, QStringLiteral("777"));
    d.click(ui::kIdOk);
    const std::vector<unsigned int> ids = meldungsIds();
    // Message 7685 must be among those shown; other messages may come with it.
    EXPECT_NE(std::find(ids.begin(), ids.end(), 7685u), ids.end()) << "the failure is reported";
    EXPECT_TRUE(m_dialog->widget()->isVisible()) << "the dialog stays open";
    EXPECT_NE(m_dialog->result(), ui::kEndOk);
    // idBWV and idGSV are in the copies, yet neither was written.
    EXPECT_FALSE(teilweise.IstGeaendert()) << "no value was half handed over";
    // The dialog built over the local copies is destroyed while they still exist; TearDown would
    // only run after they are gone.
    m_dialog.reset();
}

} // namespace

} // namespace WW2Page_test
