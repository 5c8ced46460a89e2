// The main window: start-up order and its log lines, status bar, data menus, the open-file
// command with its big-file question, picture links, window states and the end.

#include <QAction>
#include <QKeySequence>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QFontDatabase>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/MainInputCommands.h"
#include "app/ProductInfo.h"
#include "app/frmMain.h"
#include "core/LogList.h"
#include "core/TextList.h"
#include "core/TextUtility.h"
#include "decoder/records/ResultTables.h"
#include "platform/WindowRegistry.h"
#include "support/qt/ModalCloser.h"
#include "support/qt/WindowTest.h"
#include "support/LogText.h"
#include "scheduler/MainScheduler.h"

namespace {

using testsupport::StoreSetting;
using testsupport::StoredSetting;
using testsupport::ModalCloser;

// Linear search that returns the index of the first line equal to text, or -1. The tests compare
// these indexes to check log order and absence.
int IndexOf(const std::vector<std::string>& lines, const std::string& text)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i] == text)
            return static_cast<int>(i);
    return -1;
}

class MainWindowTest : public testsupport::WindowTest {
protected:
    // Each test starts with an empty diagnostic list and with both result tables reset, so counts
    // and log lines come from that test alone.
    void SetUp() override
    {
        WindowTest::SetUp();
        DiagnosticList().Clear();
        ResetSynopTable(10);
        ResetMetarTable(10);
    }

    // A started main window: the whole start-up with its splash, which is closed at once.
    std::unique_ptr<frmMain> Start()
    {
        auto main = std::make_unique<frmMain>();
        // EndProgram is replaced by a counter, so ending the program is counted instead of
        // quitting the test process.
        main->EndProgram = [this] { ++ends; };
        // The closer lives for the whole of Form_Initialize and closes the splash and any modal
        // window shown during start-up.
        ModalCloser closer;
        EXPECT_TRUE(main->Form_Initialize());
        return main;
    }

    // Counts the calls to EndProgram for each started window. The exit test sets it back to zero
    // before each case.
    int ends = 0;
};

// The build number is zero-padded to four digits, while major and minor appear as they are: 1, 0,
// 10 gives "Rel. 1.0 Build 0010".
TEST(ProductInfo, VersionTextShowsTheBuildInFourDigits)
{
    const struct {
        int major, minor, build;
        const char* text;
    } cases[] = {
        {1, 0, 1, "Rel. 1.0 Build 0001"},
        {1, 0, 10, "Rel. 1.0 Build 0010"},
        {1, 2, 345, "Rel. 1.2 Build 0345"},
        {2, 13, 1234, "Rel. 2.13 Build 1234"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatVersionText(c.major, c.minor, c.build), c.text);
    }
}

TEST_F(MainWindowTest, StartUpLoadsTheWindowAndLogsInOrder)
{
    // Slot 1 stores "0830" with enable "1", and slot 4 stores "17.45" with enable "True". Both
    // spellings are accepted, and both times are logged in the form hh.mm.
    StoreSetting(SettingKey::Language, "1");
    StoreSetting(SettingKey::TimeSched, 1, "0830");
    StoreSetting(SettingKey::EnableSched, 1, "1");
    StoreSetting(SettingKey::TimeSched, 4, "17.45");
    StoreSetting(SettingKey::EnableSched, 4, "True");
    auto main = Start();

    EXPECT_TRUE(messages.messages.empty()) << messages.messages.front().text;
    EXPECT_TRUE(main->IsLoaded());
    EXPECT_EQ(main->windowTitle().toStdString(), ProductTitle() + VersionText());
    EXPECT_TRUE(VersionText().starts_with("Rel. ")) << VersionText();
    EXPECT_TRUE(std::filesystem::is_directory(Dir() / "MeteoFiles"));
    EXPECT_TRUE(std::filesystem::is_directory(Dir() / "WrongFiles"));

    // Scheduler lines come from the start-up, before the splash writes its own.
    const std::vector<std::string> lines = testlog::Texts();
    // The two scheduler lines must come in slot order, before the splash line.
    const int first = IndexOf(lines, "Scheduler enabled at 08.30");
    const int second = IndexOf(lines, "Scheduler enabled at 17.45");
    const int splash = IndexOf(lines, "Nimbrix: InitProgr");
    ASSERT_GE(first, 0);
    EXPECT_GT(second, first);
    ASSERT_GE(splash, 0);
    EXPECT_GT(splash, second);
    // The country filter line comes immediately after the splash line.
    EXPECT_EQ(IndexOf(lines, "Country Filter: All Country Selected"), splash + 1);

    EXPECT_EQ(main->PanelText(1), "AAXX/BBXX Data: 0");
    EXPECT_EQ(main->PanelText(2), "Metar/TAF Data: 0");
    EXPECT_FALSE(main->PanelText(3).isEmpty());
    EXPECT_FALSE(main->PanelText(4).isEmpty());
    for (const char* menu : {"mnuSynopData", "mnuSynopGeoMaps", "mnuMetarSynopData",
                             "mnuMetarGeoMaps", "mnuStopDownload"}) {
        SCOPED_TRACE(menu);
        EXPECT_FALSE(main->MenuItem(menu)->isEnabled());
    }
    EXPECT_TRUE(main->MenuItem("mnuInput")->isEnabled());
    // The caption comes from the English language file chosen by the stored Language "1".
    EXPECT_EQ(main->MenuItem("mnuOpen")->text(), "Meteo &File");  // English language file
    EXPECT_TRUE(main->Scheduler().TimerDeleteOldFiles->isActive());
    EXPECT_TRUE(main->Scheduler().TimerCheckForScheduler->isActive());
    EXPECT_TRUE(main->Scheduler().Scheduler1->isActive());
    EXPECT_FALSE(main->FormattingTimer->isActive());
    EXPECT_TRUE(main->DecodeAfterDownload());
    // No setting is stored for it, so 7 is the value start-up arrives at on its own.
    EXPECT_EQ(main->Scheduler().mDayForDeleteFiles, 7);
    EXPECT_TRUE(WindowRegistry::Contains(main.get()));
    EXPECT_TRUE(main->WeatherFontLoaded());
}

// A download cut short by the program's last end left its temporary file: the start removes it.
TEST_F(MainWindowTest, StartUpRemovesTheTemporaryFilesOfCutDownloads)
{
    // Each name holds ".part-": one in MeteoFiles and one in a subfolder. The plain 06Z.txt next
    // to them must survive.
    const std::filesystem::path meteo = Dir() / "MeteoFiles";
    std::filesystem::create_directories(meteo / "SchedAddress2");
    testfiles::WriteWholeFile(meteo / ".06Z.txt.part-Ab12Cd", "METAR");
    testfiles::WriteWholeFile(meteo / "SchedAddress2" / ".a.txt.part-000000", "METAR");
    testfiles::WriteWholeFile(meteo / "06Z.txt", "METAR");
    StoreSetting(SettingKey::Language, "1");
    // The stored language is 1 while the live one is 0, so the English "Removing file:" line shows
    // that the stored setting is applied during start-up.
    TextUtility::Instance().SetLanguage(0);
    auto main = Start();
    EXPECT_FALSE(std::filesystem::exists(meteo / ".06Z.txt.part-Ab12Cd"));
    EXPECT_FALSE(std::filesystem::exists(meteo / "SchedAddress2" / ".a.txt.part-000000"));
    EXPECT_TRUE(std::filesystem::exists(meteo / "06Z.txt"));
    // The removal is logged with the file's full path.
    EXPECT_TRUE(testlog::Logged("Removing file: " + (meteo / ".06Z.txt.part-Ab12Cd").string())) << testlog::Whole();
}

TEST_F(MainWindowTest, LanguageSettingChoosesTextsAndNeverLeavesTablesEmpty)
{
    struct Case {
        const char* stored;
        uint8_t language;
        const char* panel1;
    };
    // "0" and "1" select Italian and English. "7" is kept as 7 but still gets the English panel
    // text. Text, empty and "300", which is beyond a uint8_t, all fall back to 1.
    const Case cases[] = {
        {"0", 0, "Dati AAXX/BBXX: 0"},
        {"1", 1, "AAXX/BBXX Data: 0"},
        {"7", 7, "AAXX/BBXX Data: 0"},
        {"english", 1, "AAXX/BBXX Data: 0"},
        {"", 1, "AAXX/BBXX Data: 0"},
        {"300", 1, "AAXX/BBXX Data: 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("Language = ") + c.stored);
        StoreSetting(SettingKey::Language, c.stored);
        DiagnosticList().Clear();
        auto main = Start();
        EXPECT_EQ(TextUtility::Instance().Language(), c.language);
        // An unusual language still loads the text tables: CloudCover(8) must not be empty.
        EXPECT_FALSE(TextUtility::Instance().CloudCover(8).empty());
        EXPECT_EQ(main->PanelText(1).toStdString(), c.panel1);
    }
}

TEST_F(MainWindowTest, PicturesWithANameAreOfferedAtStartUp)
{
    // Only picture 2 gets a name, so only mnuPicture2 and the separator are shown, with the
    // caption "[2] Radar".
    StoreSetting(SettingKey::PictureName, 2, "Radar");
    StoreSetting(SettingKey::PictureFile, 2, "https://example.org/radar.png");
    auto main = Start();
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(main->MenuItem(QString("mnuPicture%1").arg(n))->isVisible(), n == 2);
    }
    EXPECT_TRUE(main->MenuItem("mnuSeparator")->isVisible());
    EXPECT_EQ(main->MenuItem("mnuPicture2")->text(), "[2] Radar");
    EXPECT_EQ(main->PictureFile(2), "https://example.org/radar.png");

    // Once the only name is cleared, the next start hides the separator as well.
    StoreSetting(SettingKey::PictureName, 2, "");
    auto second = Start();
    EXPECT_FALSE(second->MenuItem("mnuSeparator")->isVisible());
}

// In each language no two items of one menu, nor two menus of the menu bar, share an access
// key.
TEST_F(MainWindowTest, NoMenuHasTwoItemsWithOneAccessKey)
{
    struct Case {
        const char* language;
        const char* inputMenu;  // shows the language's captions are in place
    };
    const Case cases[] = {{"0", "&Input Dati"}, {"1", "&Input Data"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("Language = ") + c.language);
        StoreSetting(SettingKey::Language, c.language);
        auto main = Start();
        ASSERT_EQ(main->MenuItem("mnuInput")->text(), c.inputMenu);
        // Gathers the menu bar's own actions plus those of every QMenu child. More than 20 groups
        // shows that findChildren really found the menus.
        std::vector<std::pair<QString, QList<QAction*>>> menus = {{"menu bar", main->menuBar()->actions()}};
        for (QMenu* menu : main->findChildren<QMenu*>())
            menus.emplace_back(menu->objectName(), menu->actions());
        ASSERT_GT(menus.size(), 20u);
        for (const auto& [name, actions] : menus) {
            // Keyed by the mnemonic's text. emplace fails on a second use, and owner then points
            // at the earlier action's caption for the failure message.
            std::map<QString, QString> keys;
            for (QAction* action : actions) {
                const QKeySequence key = QKeySequence::mnemonic(action->text());
                if (key.isEmpty())
                    continue;
                const auto [owner, added] = keys.emplace(key.toString(), action->text());
                EXPECT_TRUE(added) << name.toStdString() << ": " << action->text().toStdString()
                                   << " and " << owner->second.toStdString();
            }
        }
    }
}

TEST_F(MainWindowTest, MissingSymbolFontIsReportedAndStartUpGoesOn)
{
    // With no weather.ttf, start-up shows exactly one critical message, yet the window still loads
    // and the splash still logs.
    std::filesystem::remove(Dir() / "weather.ttf");
    auto main = Start();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Weather Font Installation Error!");
    EXPECT_EQ(messages.messages[0].style, MsgBoxStyle::Critical);
    EXPECT_TRUE(main->IsLoaded());
    EXPECT_GE(IndexOf(testlog::Texts(), "Nimbrix: InitProgr"), 0);
}

TEST_F(MainWindowTest, FailingSchedulerSettingEndsOnlyItsOwnStep)
{
    // Slot 0 is set at 06.00 and enabled while slot 3's enable is empty. The 06.00 line is
    // expected to be absent, yet the splash line and the loaded state still follow.
    StoreSetting(SettingKey::TimeSched, 0, "06.00");
    StoreSetting(SettingKey::EnableSched, 0, "1");
    StoreSetting(SettingKey::EnableSched, 3, "");
    auto main = Start();
    EXPECT_EQ(IndexOf(testlog::Texts(), "Scheduler enabled at 06.00"), -1);
    EXPECT_GE(IndexOf(testlog::Texts(), "Nimbrix: InitProgr"), 0);
    EXPECT_TRUE(main->IsLoaded());
}

TEST_F(MainWindowTest, DataMenusFollowTheRowCounts)
{
    auto main = Start();
    struct Case {
        int16_t synop;
        int16_t metar;
    };
    for (const Case c : {Case{1, 0}, Case{0, 3}, Case{2, 2}, Case{0, 0}}) {
        SCOPED_TRACE(std::to_string(c.synop) + " SYNOP, " + std::to_string(c.metar) + " METAR");
        // The World map is chosen before each case. After CheckForEnablingMenu it survives only
        // when there are SYNOP rows, and otherwise becomes None.
        main->ChooseSynopMap(MapArea::World);
        SynopCount = c.synop;
        MetarCount = c.metar;
        main->CheckForEnablingMenu();
        main->RefreshStatusBar();
        EXPECT_EQ(main->MenuItem("mnuSynopData")->isEnabled(), c.synop > 0);
        EXPECT_EQ(main->MenuItem("mnuSynopGeoMaps")->isEnabled(), c.synop > 0);
        EXPECT_EQ(main->MenuItem("mnuMetarSynopData")->isEnabled(), c.metar > 0);
        EXPECT_EQ(main->MenuItem("mnuMetarGeoMaps")->isEnabled(), c.metar > 0);
        EXPECT_EQ(main->SelectedSynopMap(), c.synop > 0 ? MapArea::World : MapArea::None);
        EXPECT_EQ(main->PanelText(1), QString("AAXX/BBXX Data: %1").arg(c.synop));
        EXPECT_EQ(main->PanelText(2), QString("Metar/TAF Data: %1").arg(c.metar));
    }
    // A scheduler job leaves the panels alone.
    main->SetSchedulingStarted(true);
    SynopCount = 5;
    main->RefreshStatusBar();
    EXPECT_EQ(main->PanelText(1), "AAXX/BBXX Data: 0");
}

TEST_F(MainWindowTest, BigFileQuestionStatesTheLimit)
{
    auto main = Start();
    struct Case {
        std::uintmax_t bytes;
        const char* countryFilter;
        bool asked;
    };
    // The limit is 250000 bytes: 250000 is not asked about, while 250001 is. A filter of blanks
    // counts as no filter, and a set filter such as "Italy" skips the question.
    const Case cases[] = {
        {250000, "", false},
        {250001, "", true},
        {250001, "   ", true},
        {250001, "Italy", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bytes) + " bytes, filter '" + c.countryFilter + "'");
        const std::string path = (Dir() / "MeteoFiles" / "big.txt").string();
        // Lines of 48 X plus CR LF are built up and then cut to the exact byte count.
        std::string text;
        while (text.size() < c.bytes)
            text += std::string(48, 'X') + "\r\n";
        text.resize(c.bytes);
        testfiles::WriteWholeFile(path, text);
        StoreSetting(SettingKey::CountryFilter, c.countryFilter);
        messages.messages.clear();
        // The answer No declines the filter, and decoding still runs.
        messages.answer = MsgBoxResult::No;
        main->Input().OpenMeteoFile(path);
        int questions = 0;
        for (const auto& message : messages.messages)
            if (message.style == MsgBoxStyle::Question) {
                ++questions;
                EXPECT_EQ(message.buttons, MsgBoxButtons::YesNo);
                // The limit is stated in plain bytes, never in Mbytes.
                EXPECT_NE(message.text.find("250000 bytes"), std::string::npos) << message.text;
                EXPECT_EQ(message.text.find("Mbytes"), std::string::npos);
                // The path stands on a line of its own, the question ends the text.
                EXPECT_NE(message.text.find("\n" + path + "\n"), std::string::npos) << message.text;
                EXPECT_TRUE(message.text.ends_with("Do you want to use the Country Filter?")) << message.text;
            }
        EXPECT_EQ(questions, c.asked ? 1 : 0);
        // Decoded either way: the progress window ran and was unloaded.
        EXPECT_TRUE(main->FileName().empty());
        EXPECT_TRUE(main->MenuItem("mnuInput")->isEnabled());
    }
}

TEST_F(MainWindowTest, MissingFileIsRefusedWithAMessage)
{
    auto main = Start();
    // A previous name is set so the test can show that a refused file leaves it untouched.
    main->SetFileName("previous");
    const std::string missing = (Dir() / "MeteoFiles" / "nothere.txt").string();
    DiagnosticList().Clear();
    main->Input().OpenMeteoFile(missing);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].text.find(missing), std::string::npos);
    EXPECT_EQ(main->FileName(), "previous");
    // A missing file is refused before decoding starts, so nothing reaches the diagnostic list.
    EXPECT_EQ(DiagnosticList().Count(), 0);  // no decoding run logged anything

    // A chooser that returns an empty QString stands for a cancelled file dialog: no message is
    // shown and the name is kept.
    main->Input().ChooseFile = [] { return QString(); };
    messages.messages.clear();
    main->Input().mnuOpen_Click();
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(main->FileName(), "previous");
}

TEST_F(MainWindowTest, PictureNameAndAddressItems)
{
    auto main = Start();
    std::vector<std::string> prompts;
    std::vector<std::optional<std::string>> answers;
    // Each prompt is recorded as "title|prompt", and answers are taken in order from the front.
    // std::nullopt plays Cancel, and an empty string plays an empty answer.
    main->InputBox = [&](const QString& title, const QString& prompt, const QString&) {
        prompts.push_back(title.toStdString() + "|" + prompt.toStdString());
        auto answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    };

    // The name is answered with blanks around it: the menu caption keeps them, "[3]   Sat  ",
    // while the stored name is trimmed to "Sat".
    answers = {"  Sat  ", "https://example.org/sat.png"};
    main->mnuPictureName_Click(3);
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[0], "Picture Name|Insert new Picture (3) Name.");
    EXPECT_EQ(prompts[1], "Picture Url Address|Insert new Picture (3) Url Address.");
    EXPECT_TRUE(main->MenuItem("mnuPicture3")->isVisible());
    EXPECT_EQ(main->MenuItem("mnuPicture3")->text(), "[3]   Sat  ");
    EXPECT_EQ(StoredSetting(SettingKey::PictureName, 3), "Sat");
    EXPECT_EQ(StoredSetting(SettingKey::PictureFile, 3), "https://example.org/sat.png");

    // Cancel keeps the stored name and address and asks nothing more.
    prompts.clear();
    // Cancel at the name asks only one question and keeps both the stored name and the address.
    answers = {std::nullopt};
    main->mnuPictureName_Click(3);
    EXPECT_EQ(prompts.size(), 1u);
    EXPECT_TRUE(main->MenuItem("mnuPicture3")->isVisible());
    EXPECT_EQ(StoredSetting(SettingKey::PictureName, 3), "Sat");
    answers = {std::nullopt};
    main->mnuPictureUrl_Click(3);
    EXPECT_EQ(StoredSetting(SettingKey::PictureFile, 3), "https://example.org/sat.png");

    // An empty name hides the link and asks no address; the address stays.
    prompts.clear();
    // An empty name hides the link and asks for no address.
    answers = {std::string()};
    main->mnuPictureName_Click(3);
    EXPECT_EQ(prompts.size(), 1u);
    EXPECT_FALSE(main->MenuItem("mnuPicture3")->isVisible());
    EXPECT_EQ(StoredSetting(SettingKey::PictureName, 3), "");
    EXPECT_EQ(StoredSetting(SettingKey::PictureFile, 3), "https://example.org/sat.png");

    // A link without address says so and opens nothing.
    answers = {std::string()};
    main->mnuPictureUrl_Click(3);
    EXPECT_EQ(StoredSetting(SettingKey::PictureFile, 3), "");
    messages.messages.clear();
    // With the address emptied, clicking the link shows an "Undefined Url" information message
    // instead of opening anything.
    main->mnuPicture_Click(3);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Undefined Url");
    EXPECT_EQ(messages.messages[0].style, MsgBoxStyle::Information);
}

TEST_F(MainWindowTest, OtherWindowsFollowTheMainWindowState)
{
    auto main = Start();
    main->show();
    QWidget other;
    other.setWindowTitle("Other");
    other.show();
    // Only windows added to WindowRegistry follow the main window's state.
    WindowRegistry::Add(&other);

    main->mnuMinimize_Click();
    EXPECT_TRUE(other.windowState() & Qt::WindowMinimized);
    main->setWindowState(Qt::WindowNoState);
    EXPECT_FALSE(other.windowState() & Qt::WindowMinimized);
    other.setWindowState(Qt::WindowMaximized);
    // A resize of the main window, once its events run, brings the maximized other window back to
    // the normal state.
    main->resize(main->width() + 10, main->height());
    QApplication::processEvents();
    EXPECT_EQ(other.windowState(), Qt::WindowNoState);

    // A loaded but hidden window is left as it is and stays hidden.
    QWidget hidden;
    hidden.setWindowTitle("Hidden");
    // A registered window that was never shown stays hidden and in the normal state through a
    // minimize and restore.
    WindowRegistry::Add(&hidden);
    main->mnuMinimize_Click();
    main->setWindowState(Qt::WindowNoState);
    QApplication::processEvents();
    EXPECT_FALSE(hidden.isVisible());
    EXPECT_EQ(hidden.windowState(), Qt::WindowNoState);
    WindowRegistry::Remove(&hidden);
    WindowRegistry::Remove(&other);
}

// The log list fills the client area at any window size, the file bar along its foot.
TEST_F(MainWindowTest, LogListFillsTheWindow)
{
    auto main = Start();
    main->show();
    // Three sizes, both growing and shrinking. Events are processed after each resize so the
    // layout is applied before the geometry is compared.
    for (const QSize size : {QSize(490, 330), QSize(900, 700), QSize(600, 400)}) {
        main->resize(size);
        QApplication::processEvents();
        const QRect client = main->centralWidget()->rect();
        EXPECT_EQ(main->lstDiag->geometry(), client);
        EXPECT_EQ(main->prgFile->geometry().bottom(), client.bottom());
        EXPECT_EQ(main->prgFile->width(), client.width());
    }
}

TEST_F(MainWindowTest, ExitAndCloseBoxRemoveTheFontAndEnd)
{
    // The exit command and the close box are each tried on a fresh window, and each must call
    // EndProgram once.
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "exit command");
        auto main = Start();
        ASSERT_TRUE(main->WeatherFontLoaded());
        const QStringList families = QFontDatabase::families();
        EXPECT_TRUE(families.contains("weather", Qt::CaseInsensitive));
        ends = 0;
        if (closeBox) {
            main->show();
            main->close();
        } else {
            main->MenuItem("mnuExit")->trigger();
        }
        EXPECT_EQ(ends, 1);
        EXPECT_FALSE(main->WeatherFontLoaded());
        // Ending also removes the weather family from the font database.
        EXPECT_FALSE(QFontDatabase::families().contains("weather", Qt::CaseInsensitive));
    }
}

TEST_F(MainWindowTest, ColourAndFontPickersStoreTheirChoice)
{
    frmMain main;
    struct ColourCase {
        const char* stored;
        std::optional<QColor> chosen;  // none: the picker is cancelled
        const char* written;
    };
    // The colour is stored as an integer with red in the low byte. 0x56*65536 + 0x34*256 + 0x12 =
    // 5649426. A cancel keeps the stored value, and the text "abc" presets black and writes "0".
    const ColourCase colours[] = {
        {"255", std::nullopt, "255"},                  // pure red, kept on cancel
        {"abc", std::nullopt, "0"},                    // no number presets black
        {"0", QColor(0x12, 0x34, 0x56), "5649426"},    // &H563412: red in the low byte
    };
    for (const ColourCase& c : colours) {
        SCOPED_TRACE(c.stored);
        StoreSetting(SettingKey::ShipColor, c.stored);
        QColor preset;
        // trigger() opens a modal picker, so this zero-delay timer runs inside its loop. It reads
        // the preset colour, then accepts or cancels.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            preset = dialog->currentColor();
            if (c.chosen) {
                dialog->setCurrentColor(*c.chosen);
                dialog->accept();
            } else {
                dialog->reject();
            }
        });
        main.MenuItem("mnuShipStationColor")->trigger();
        EXPECT_EQ(StoredSetting(SettingKey::ShipColor), c.written);
        // Only the "255" case checks the preset, as pure red.
        if (std::string(c.stored) == "255") {
            EXPECT_EQ(preset, QColor(Qt::red));
        }
    }

    struct FontCase {
        const char* storedSize;
        std::optional<double> chosenSize;
        const char* writtenSize;
    };
    // A cancel keeps the stored size text as it was, "10.5" included. A chosen 12 is written as
    // "12", and the font name is left as stored.
    const FontCase fonts[] = {
        {"9", std::nullopt, "9"},
        {"10.5", std::nullopt, "10.5"},
        {"8", 12.0, "12"},
    };
    for (const FontCase& c : fonts) {
        SCOPED_TRACE(c.storedSize);
        StoreSetting(SettingKey::FieldFontName, "DejaVu Sans");
        StoreSetting(SettingKey::FieldFontSize, c.storedSize);
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            if (c.chosenSize) {
                QFont font = dialog->currentFont();
                font.setPointSizeF(*c.chosenSize);
                dialog->setCurrentFont(font);
                dialog->accept();
            } else {
                dialog->reject();
            }
        });
        main.MenuItem("mnuMapFont")->trigger();
        EXPECT_EQ(StoredSetting(SettingKey::FieldFontName), "DejaVu Sans");
        EXPECT_EQ(StoredSetting(SettingKey::FieldFontSize), c.writtenSize);
    }
}

}  // namespace
