// The three filter dialogs over the filter model, and the splash window that fills the country
// dialog and writes the start-up log lines.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <vector>
#include <filesystem>

#include "app/frmCountryFilter.h"
#include "app/frmInit.h"
#include "app/frmMain.h"
#include "app/frmQuadrantFilter.h"
#include "app/frmStationFilter.h"
#include "app/ProductInfo.h"
#include "core/DBUtility.h"
#include "core/GenericUtility.h"
#include "core/LogList.h"
#include "core/MessageFilterModel.h"
#include "core/SettingsFile.h"
#include "core/TextList.h"
#include "core/TextUtility.h"
#include "platform/WindowRegistry.h"
#include "support/qt/WindowTest.h"
#include "support/LogText.h"

namespace {

using testsupport::StoredSetting;
using testsupport::StoreSetting;

// Fixture for the filter dialogs. The dialogs and the filter model are reached through Instance(),
// so SetUp empties the diagnostic list, the country dialog's entries and the model's country
// selection before each test.
class MessageFiltersTest : public testsupport::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Language 1 gives the English texts that most checks compare against. Language 0 gives
        // the Italian ones, as the cases of SplashWritesTheStartLines show.
        TextUtility::Instance().SetLanguage(1);
        DiagnosticList().Clear();
        frmCountryFilter::Instance().CountryEntries().Clear();
        MessageFilterModel::Instance().EraseCountryList();
    }
    void TearDown() override
    {
        // Any message box raised during a test fails it here, and the first box's text is printed.
        // gtest evaluates the streamed text only on failure, so front() is not read on an empty
        // list. A test that expects a box must clear the list itself.
        EXPECT_TRUE(messages.messages.empty()) << messages.messages.front().text;
        WindowTest::TearDown();
    }

    // Adds one MeteoStations row per entry, each with station 'x'. Repeated countries stay as
    // separate rows, so tests can check that the dialog lists each country only once. A Query
    // result of 0 counts as success.
    void AddStations(const std::vector<std::string>& countries)
    {
        DBUtility db;
        ASSERT_TRUE(db.ConnectDatabase(DBUtility::DefaultDatabasePath()));
        for (const std::string& country : countries)
            ASSERT_EQ(db.Query("insert into MeteoStations (Station, Country) values ('x', ?)", {country}), 0);
    }

    // Returns the row texts of the list in display order, so a comparison also checks sorting.
    static QStringList ListEntries(QListWidget* list)
    {
        QStringList entries;
        for (int row = 0; row < list->count(); ++row)
            entries << list->item(row)->text();
        return entries;
    }
};

// Building the splash writes exactly two log lines: a progress line, then the country filter line.
// An empty or blank stored filter reads as all countries, and the wording follows the language
// set.
TEST_F(MessageFiltersTest, SplashWritesTheStartLines)
{
    struct Case {
        uint8_t language;
        const char* stored;
        const char* filterLine;
    };
    const Case cases[] = {
        {1, "", "Country Filter: All Country Selected"},
        {1, "   ", "Country Filter: All Country Selected"},
        {1, "France, Italy", "Country Filter: France, Italy"},
        {0, "", "Filtro Nazioni: Tutte Selezionate"},
        {0, "Italy", "Filtro Nazioni: Italy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("[") + c.stored + "] language " + std::to_string(c.language));
        TextUtility::Instance().SetLanguage(c.language);
        StoreSetting(SettingKey::CountryFilter, c.stored);
        // Cleared after storing the setting, so the comparison sees only the lines the splash
        // constructor writes.
        DiagnosticList().Clear();
        frmInit splash(nullptr);
        EXPECT_EQ(testlog::Texts(), (std::vector<std::string>{"Nimbrix: InitProgr", c.filterLine}));
        EXPECT_EQ(splash.lblProductName->text().toStdString(), ProductTitle());
        EXPECT_EQ(splash.lblVersion->text().toStdString(), VersionText());
        // The constructor also starts the timer that closes the splash by itself. The third
        // trigger of the next test relies on this timer.
        EXPECT_TRUE(splash.tmrAuto->isActive());
    }
}

// A key press, a click on the frame and the auto-close timer each close the splash. Each must
// start loading, restart the main window's WMO timer, set its title, and fill the country dialog
// once.
TEST_F(MessageFiltersTest, EveryWayOfClosingFillsTheCountryDialogOnce)
{
    // Italy is inserted twice, to test deduplication. It is inserted before France, to test
    // sorting. Narnia is in the stored selection but not in the table.
    AddStations({"Italy", "France", "Italy", "Norway"});
    StoreSetting(SettingKey::CountryFilter, "France, Narnia");
    frmMain main;
    const std::vector<std::function<void(frmInit&)>> triggers = {
        [](frmInit& splash) { QTest::keyClick(&splash, Qt::Key_A); },
        [](frmInit& splash) { QTest::mouseClick(splash.Frame1, Qt::LeftButton); },
        [](frmInit& splash) {
            // Shortens the auto-close interval to 1 ms, then waits up to 30 s for the splash to
            // hide.
            splash.tmrAuto->start(1);
            EXPECT_TRUE(QTest::qWaitFor([&splash] { return !splash.isVisible(); }, 30000));
        },
    };
    for (size_t i = 0; i < triggers.size(); ++i) {
        SCOPED_TRACE("trigger " + std::to_string(i));
        // Each trigger starts from an empty country list and selection. The WMO timer is stopped,
        // so the check further down shows that this close restarted it.
        frmCountryFilter::Instance().CountryEntries().Clear();
        MessageFilterModel::Instance().EraseCountryList();
        main.TimerLoadWMO->stop();
        // The splash gets the main window as parent, and closing it acts on that window's title
        // and WMO timer.
        frmInit splash(&main);
        splash.show();
        // Its blink would toggle the text below while a slow machine fills the country list.
        splash.tmrInit->stop();
        triggers[i](splash);
        EXPECT_FALSE(splash.isVisible());
        EXPECT_TRUE(splash.Loading());
        EXPECT_EQ(splash.lblAction->text(), "Wait for Loading Data ...");
        EXPECT_TRUE(main.TimerLoadWMO->isActive());
        EXPECT_EQ(main.windowTitle().toStdString(), ProductTitle() + VersionText());
        // A second trigger after closing lists nothing twice.
        QTest::keyClick(&splash, Qt::Key_B);
        EXPECT_EQ(ListEntries(frmCountryFilter::Instance().lstCountryFilter),
                  (QStringList{"France", "Italy", "Norway"}));
        EXPECT_FALSE(frmCountryFilter::Instance().isVisible());
        // The stored selection is in force, also for a country the table does not hold.
        EXPECT_EQ(MessageFilterModel::Instance().CountryList(), (std::vector<std::string>{"France", "Narnia"}));
        // Italy is listed in the dialog but is not in the applied selection, so the filter rejects
        // it.
        EXPECT_FALSE(frmCountryFilter::Instance().CheckCountryList("Italy"));
    }
}

// Even with no stations to list, closing the splash (here by a click on the version label) still
// applies the stored selection to the model.
TEST_F(MessageFiltersTest, SplashWithAnEmptyStationTable)
{
    StoreSetting(SettingKey::CountryFilter, "Italy");
    frmInit splash(nullptr);
    splash.show();
    QTest::mouseClick(splash.lblVersion, Qt::LeftButton);
    EXPECT_EQ(frmCountryFilter::Instance().lstCountryFilter->count(), 0);
    EXPECT_EQ(MessageFilterModel::Instance().CountryList(), std::vector<std::string>{"Italy"});
}

TEST_F(MessageFiltersTest, CountryDialogSelectionOkCancelAndReset)
{
    AddStations({"France", "Italy", "Norway"});
    frmCountryFilter& dialog = frmCountryFilter::Instance();
    dialog.LoadCountryList();
    ASSERT_EQ(ListEntries(dialog.lstCountryFilter), (QStringList{"France", "Italy", "Norway"}));
    // LoadCountryList ends by logging the loading line.
    EXPECT_EQ(testlog::Texts().back(), "Wait for Loading Data ...");

    // Showing restores the stored selection.
    StoreSetting(SettingKey::CountryFilter, "France, Norway");
    dialog.show();
    EXPECT_TRUE(dialog.lstCountryFilter->item(0)->isSelected());
    EXPECT_FALSE(dialog.lstCountryFilter->item(1)->isSelected());
    EXPECT_TRUE(dialog.lstCountryFilter->item(2)->isSelected());
    EXPECT_EQ(dialog.txtSelectedCountry->text(), "France, Norway");

    // Selecting a row rewrites the text box at once, in list order and joined with ", ". Cancel
    // then leaves the stored setting as it was.
    dialog.lstCountryFilter->item(1)->setSelected(true);
    EXPECT_EQ(dialog.txtSelectedCountry->text(), "France, Italy, Norway");
    dialog.cmdCancel->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(StoredSetting(SettingKey::CountryFilter), "France, Norway");

    dialog.show();
    dialog.lstCountryFilter->item(0)->setSelected(false);
    // OK stores the selection, logs it, and applies it. Here France was deselected, leaving only
    // Norway.
    dialog.cmdOK->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(StoredSetting(SettingKey::CountryFilter), "Norway");
    EXPECT_EQ(testlog::Texts().back(), "Country Filter: Norway");
    EXPECT_FALSE(dialog.CheckCountryList("France"));
    EXPECT_TRUE(dialog.CheckCountryList("Norway"));

    // OK with nothing selected: all countries, stored and applied.
    dialog.show();
    // With an empty selection, OK stores "" and logs the all-countries line. The filter then
    // accepts every country.
    dialog.lstCountryFilter->clearSelection();
    dialog.cmdOK->click();
    EXPECT_EQ(StoredSetting(SettingKey::CountryFilter), "");
    EXPECT_EQ(testlog::Texts().back(), "Country Filter: All Country Selected");
    EXPECT_TRUE(dialog.CheckCountryList("France"));

    StoreSetting(SettingKey::CountryFilter, "Italy");
    dialog.show();
    // Reset clears the setting and hides the dialog. The dialog stays registered, unlike the
    // quadrant dialog, whose OK removes it from the registry.
    dialog.cmdReset->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(StoredSetting(SettingKey::CountryFilter), "");
    EXPECT_EQ(testlog::Texts().back(), "Country Filter: All Country Selected");
    EXPECT_TRUE(WindowRegistry::Contains(&dialog));  // stays loaded, hidden
}

TEST_F(MessageFiltersTest, QuadrantAndStationBoxesFollowTheStoredMasks)
{
    // Mask 5 has bits 0 and 2 set, so quadrant boxes 0 and 2 show checked. Station mask 0 leaves
    // every box clear.
    StoreSetting(SettingKey::QuadrantFilter, "5");
    StoreSetting(SettingKey::StationType, "0");
    MessageFilterModel::Instance().SetQuadrantFilter(5);
    MessageFilterModel::Instance().SetStationType(0);

    frmQuadrantFilter& quadrants = frmQuadrantFilter::Instance();
    quadrants.show();
    const bool checked[4] = {true, false, true, false};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(quadrants.chkQuadrantCheck[i]->isChecked(), checked[i]);
    }
    // Clicking box 0 clears bit 0, so 5 becomes 4. The new mask is stored on the click itself,
    // before OK.
    quadrants.chkQuadrantCheck[0]->click();
    EXPECT_EQ(StoredSetting(SettingKey::QuadrantFilter), "4");
    EXPECT_EQ(quadrants.GetQudrantFilter(), 4);
    quadrants.cmdOK->click();
    EXPECT_FALSE(quadrants.isVisible());
    EXPECT_FALSE(WindowRegistry::Contains(&quadrants));

    struct Case {
        uint8_t language;
        const char* captions[3];
    };
    const Case cases[] = {
        {1, {"Sea Fixed Station (BUOY)", "Sea Mobile Station  (SHIP)", "Ground Station (LAND)"}},
        {0, {"Stazione Fissa di Mare (BUOY)", "Stazione Mobile di Mare (SHIP)", "Stazione di Terra (LAND)"}},
    };
    frmStationFilter& stations = frmStationFilter::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        TextUtility::Instance().SetLanguage(c.language);
        stations.show();
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(stations.chkStation[i]->text().toStdString(), c.captions[i]);
            EXPECT_FALSE(stations.chkStation[i]->isChecked());
        }
        stations.cmkOK->click();
    }
    stations.show();
    // Starting from mask 0, box 2 adds 4 and box 0 adds 1, giving 5. Each click is stored at once.
    stations.chkStation[2]->click();
    stations.chkStation[0]->click();
    EXPECT_EQ(StoredSetting(SettingKey::StationType), "5");
    EXPECT_EQ(stations.GetStationType(), 5);
    stations.cmkOK->click();
}

// The quadrant and station-kind dialogs show the setting as it is when they open, also after
// an edit of the settings file from outside the program, and OK stores what the boxes show
// over an edit made while the dialog was open.
TEST_F(MessageFiltersTest, FilterDialogsShowTheSettingAsItIsNow)
{
    // Bundles for each dialog the setting key, the check boxes (four quadrants, three station
    // kinds), the OK button, the model's setter and the dialog's getter, so one loop checks both
    // dialogs.
    struct Case {
        const char* name;
        SettingKey key;
        QDialog* dialog;
        std::vector<QCheckBox*> boxes;
        QPushButton* ok;
        std::function<void(uint8_t)> setInMemory;
        std::function<uint8_t()> inMemory;
    };
    frmQuadrantFilter& quadrants = frmQuadrantFilter::Instance();
    frmStationFilter& stations = frmStationFilter::Instance();
    MessageFilterModel& model = MessageFilterModel::Instance();
    const Case cases[] = {
        {"quadrants", SettingKey::QuadrantFilter, &quadrants,
         {quadrants.chkQuadrantCheck, quadrants.chkQuadrantCheck + 4}, quadrants.cmdOK,
         [&](uint8_t mask) { model.SetQuadrantFilter(mask); }, [&] { return quadrants.GetQudrantFilter(); }},
        {"station kinds", SettingKey::StationType, &stations, {stations.chkStation, stations.chkStation + 3},
         stations.cmkOK, [&](uint8_t mask) { model.SetStationType(mask); }, [&] { return stations.GetStationType(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Setting mask 1 and closing with OK puts the model and the file in a known state before
        // the outside edit.
        c.setInMemory(1);
        c.dialog->show();
        c.ok->click();
        // Edited outside: 6 is the second and third box.
        StoreSetting(c.key, "6");
        // Showing the dialog re-reads the file. With mask 6, boxes 1 and 2 are checked and the
        // dialog's value becomes 6.
        c.dialog->show();
        for (size_t i = 0; i < c.boxes.size(); ++i)
            EXPECT_EQ(c.boxes[i]->isChecked(), i == 1 || i == 2) << i;
        EXPECT_EQ(StoredSetting(c.key), "6");
        EXPECT_EQ(c.inMemory(), 6);
        // Edited again while the dialog is open: OK stores what it shows.
        StoreSetting(c.key, "1");
        // The dialog still shows 6. Clicking box 2 clears bit 2, giving 2, and that value
        // overwrites the outside 1.
        c.boxes[2]->click();
        EXPECT_EQ(StoredSetting(c.key), "2");
        StoreSetting(c.key, "1");
        c.ok->click();
        EXPECT_FALSE(c.dialog->isVisible());
        EXPECT_EQ(StoredSetting(c.key), "2");
        EXPECT_EQ(c.inMemory(), 2);
    }
}

// A settings file past its cap fails every write of the dialog: one box in the run, each
// failure in the log.
TEST_F(MessageFiltersTest, AnOversizedSettingsFileIsToldOnce)
{
    MessageFilterModel::Instance().SetQuadrantFilter(5);
    const std::filesystem::path ini = GenericUtility::SettingsPath();
    // Growing the file one byte past settingsfile::kMaxBytes makes every later write of the
    // settings fail.
    std::filesystem::resize_file(ini, static_cast<std::uintmax_t>(settingsfile::kMaxBytes + 1));
    frmQuadrantFilter& quadrants = frmQuadrantFilter::Instance();
    quadrants.show();
    // The four box clicks and OK each attempt a write. All of them fail, yet only one message box
    // may appear.
    for (int i = 0; i < 4; ++i)
        quadrants.chkQuadrantCheck[i]->click();
    quadrants.cmdOK->click();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(messages.messages[0].text.starts_with("file too large")) << messages.messages[0].text;
    // Each failed write is still logged, so at least four log lines mention it.
    EXPECT_GE(testlog::LinesWith("file too large").size(), 4u) << testlog::Whole();
    // Emptied so that TearDown does not count the expected box as a failure.
    messages.messages.clear();
}

}  // namespace
