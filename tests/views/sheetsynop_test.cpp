// The SYNOP sheet: list entries of land, ship and buoy rows, the headers, tabs by section
// flags, humidity in place of the dew point, the individual cloud layers, the 10-minute winds
// and the weather symbol, on small rows and on decoded bulletins.

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "core/TextUtility.h"
#include "decoder/ResultRows.h"
#include "platform/OldComboBox.h"
#include "platform/OldOptionGroup.h"
#include "platform/OldTabControl.h"
#include "views/sheets/frmSynopMeteoData.h"
#include "support/SheetHarness.h"

namespace {

using sheettest::SheetHarness;

// Section flags are bits 9 to 12 of a row's Flags. The cases below combine them and expect
// matching tabs, e.g. kSection1 | kSection222 enables tabs 0, 1 and 4.
constexpr int32_t kSection1 = 1 << 9;
constexpr int32_t kSection222 = 1 << 10;
constexpr int32_t kSection333 = 1 << 11;
constexpr int32_t kSection555 = 1 << 12;

// A land row that defaults to section 1 only, so the sheet enables tabs 0 and 4. It carries type
// "AAXX", kind 1, index 15090, heights "0102" and "0104" and sender "LRBS", which the header cases
// check.
SynopRecord Land(int32_t flags = kSection1)
{
    SynopRecord row;
    row.Station.Station = "Iasi";
    row.Station.Type = "AAXX";
    row.Station.StationKind = 1;
    row.Station.WMOIndex = 15090;
    row.Station.Country = "Romania";
    row.Station.LatPosition.SetText("47.10N");
    row.Station.LongPosition.SetText("027.38E");
    row.Station.StationHT.SetText("0102");
    row.Station.SensorHT.SetText("0104");
    row.Station.Sender = "LRBS";
    row.StationTypeCode = 1;
    row.Flags = flags;
    row.Temperature = "05.0 °C";
    row.DewPoint = "01.2 °C";
    row.MessageText = "AAXX 14121 15090 ...=";
    return row;
}

// A ship starts as a land row with sections 1 and 222, and its station heights are still set. Even
// so, the header cases expect the height boxes to stay empty for kinds 2 and 3, and the quadrant
// to appear in the ICAO box.
SynopRecord Ship(int kind)
{
    SynopRecord row = Land(kSection1 | kSection222);
    row.Station.Station = "ABCD";
    row.Station.Type = "BBXX";
    row.Station.StationKind = kind;
    row.Station.WMOIndex = -1;
    row.Station.LatPosition.SetText("45.30N");
    row.Station.LongPosition.SetText("012.15E");
    row.Station.Quadrant.SetText("North-East");
    row.SeaTemperature = "14.5 °C";
    row.WaveHeightPredom = "2.5 m";
    return row;
}

// Lists which of tabs 0 to 5 are enabled, in ascending order, so a case can compare the whole set
// at once.
std::vector<int> EnabledTabs(const frmSynopMeteoData& sheet)
{
    std::vector<int> tabs;
    for (int tab = 0; tab < 6; ++tab)
        if (sheet.tabDatiMeteo->TabEnabled(tab))
            tabs.push_back(tab);
    return tabs;
}

// The sheet is one shared instance. TearDown cancels it, empties the tables and restores language
// 1, so no rows or Italian texts reach the next test.
class SynopSheetTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        sheet.cmdCancel_Click();
        SheetHarness::EmptyTables();
        TextUtility::Instance().SetLanguage(1);
    }

    // The rows are stored before the sheet is opened on `index`, since the sheet reads them from
    // the SYNOP table.
    void Show(const std::vector<SynopRecord>& rows, int16_t index = 0)
    {
        SheetHarness::StoreRows(rows);
        sheet.ShowSynopDataRecord(index);
    }

    frmSynopMeteoData& sheet = frmSynopMeteoData::Instance();
    SheetHarness harness;
};

TEST_F(SynopSheetTest, ListEntriesOfLandShipAndOtherRows)
{
    SynopRecord other = Land();
    // An empty station type makes this the "other" row, whose list entry is expected to be empty.
    other.Station.Type = "";
    other.Station.Station = "Nowhere";
    // A ship whose report gave no position that can be placed.
    SynopRecord unplaced = Ship(2);
    unplaced.Station.LatPosition.Clear();
    unplaced.Station.LongPosition.Clear();
    // Expected entries: a land row shows the name alone, a placed ship adds its position in
    // brackets, the other row is empty, and an unplaced ship shows the name alone.
    Show({Land(), Ship(2), other, unplaced});
    ASSERT_EQ(sheet.cmbWmoId->count(), 4);
    EXPECT_EQ(sheet.cmbWmoId->itemText(0), "Iasi");
    EXPECT_EQ(sheet.cmbWmoId->itemText(1), "ABCD [45.30N 012.15E]");
    EXPECT_EQ(sheet.cmbWmoId->itemText(2), "");
    EXPECT_EQ(sheet.cmbWmoId->itemText(3), "ABCD");
    // The empty entry still selects its row, whose header stays empty.
    sheet.cmbWmoId->SetListIndex(2);
    EXPECT_EQ(sheet.windowTitle(), "Meteo Data - Record: 3/4");
    EXPECT_EQ(sheet.BoxText("txtCountry"), "");
    EXPECT_EQ(sheet.BoxText("txtTemperature"), "05.0 °C");
}

TEST_F(SynopSheetTest, HeadersOfLandShipAndBuoyInBothLanguages)
{
    struct Case {
        const char* name;
        SynopRecord row;
        uint8_t language;
        const char* station;
        const char* icaoLabel;
        const char* icaoBox;
        const char* height;
        const char* stationType;
    };
    // Language 1 expects the English texts and 0 the Italian ones. The station-type text depends
    // only on the language, not on land, ship or buoy.
    const Case cases[] = {
        {"land", Land(), 1, "Land Station", "ICAO Id", "15090", "0102", "Manned; weather group included"},
        {"land, Italian", Land(), 0, "Stazione di Terra", "ICAO Id", "15090", "0102", "Manuale; gruppo del tempo incluso"},
        {"ship", Ship(2), 1, "Ship", "Quadrant", "North-East", "", "Manned; weather group included"},
        {"ship, Italian", Ship(2), 0, "Nave", "Quadrante", "North-East", "", "Manuale; gruppo del tempo incluso"},
        {"buoy", Ship(3), 1, "Buoy Number", "Quadrant", "North-East", "", "Manned; weather group included"},
        {"buoy, Italian", Ship(3), 0, "Boa Numero", "Quadrante", "North-East", "", "Manuale; gruppo del tempo incluso"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextUtility::Instance().SetLanguage(c.language);
        Show({c.row});
        EXPECT_EQ(sheet.lblWmoId->text(), c.station);
        EXPECT_EQ(sheet.lblICAO->text(), c.icaoLabel);
        EXPECT_EQ(sheet.BoxText("txtIcaoId"), c.icaoBox);
        EXPECT_EQ(sheet.BoxText("txtHStation"), c.height);
        // The sensor height is expected exactly where the station height is: "0104" for land rows
        // and empty for ships and buoys.
        EXPECT_EQ(sheet.BoxText("txtHSensor"), *c.height ? "0104" : "");
        EXPECT_EQ(sheet.BoxText("txtStatType"), c.stationType);
        // The latitude box is expected to show the row's stored text unchanged, e.g. "47.10N" for
        // land and "45.30N" for ships.
        EXPECT_EQ(sheet.BoxText("txtLat").toStdString(), c.row.Station.LatPosition.Text());
        EXPECT_EQ(sheet.BoxText("txtSender"), "LRBS");
    }
}

TEST_F(SynopSheetTest, TabsFollowTheSectionFlags)
{
    struct Case {
        const char* name;
        int32_t flags;
        std::vector<int> enabled;
    };
    const Case cases[] = {
        {"section 1", kSection1, {0, 4}},
        {"section 1 and 222", kSection1 | kSection222, {0, 1, 4}},
        {"333 only", kSection333, {2, 4}},
        {"555 only", kSection555, {2, 4}},
        {"every section", kSection1 | kSection222 | kSection333 | kSection555, {0, 1, 2, 4}},
        {"no section", 0, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cancelling between cases keeps one case's tab selection from carrying into the next,
        // which the selected-tab check relies on.
        sheet.cmdCancel_Click();
        Show({Land(c.flags)});
        EXPECT_EQ(EnabledTabs(sheet), c.enabled);
        // Only section 1 selects a tab; otherwise the page of the load stays.
        EXPECT_EQ(sheet.tabDatiMeteo->Tab(), (c.flags & kSection1) ? 0 : 5);
    }
    // A row without section 1 after one with it: tab 0 stays selected, disabled and empty.
    Show({Land(), Land(kSection555)});
    EXPECT_EQ(sheet.BoxText("txtTemperature"), "05.0 °C");
    // Next moves to the second row, which has only section 555.
    sheet.cmdNext->click();
    EXPECT_EQ(sheet.tabDatiMeteo->Tab(), 0);
    EXPECT_FALSE(sheet.tabDatiMeteo->TabEnabled(0));
    EXPECT_EQ(sheet.BoxText("txtTemperature"), "");
}

TEST_F(SynopSheetTest, HumidityInPlaceOfTheDewPointAndBack)
{
    for (uint8_t language : {uint8_t{1}, uint8_t{0}}) {
        SCOPED_TRACE(language);
        TextUtility::Instance().SetLanguage(language);
        // With the dew point cleared and a humidity set, the dew-point box shows "85 %" and its
        // label switches to humidity.
        SynopRecord humid = Land();
        humid.DewPoint.clear();
        humid.Humidity = "85 %";
        Show({humid, Land()});
        EXPECT_EQ(sheet.BoxText("txtDewpoint"), "85 %");
        EXPECT_EQ(sheet.lblDewpoint->text(), language ? "Humidity" : "Umidita'");
        // On the next row, which has a dew point, the label is expected to read "Dewpoint" in both
        // languages.
        sheet.cmdNext->click();
        EXPECT_EQ(sheet.BoxText("txtDewpoint"), "01.2 °C");
        EXPECT_EQ(sheet.lblDewpoint->text(), "Dewpoint");
    }
}

TEST_F(SynopSheetTest, IndividualCloudLayers)
{
    struct Case {
        const char* name;
        std::vector<int> present;
        std::vector<bool> enabled;
        int selected;
    };
    // `present` lists the layers given texts. The button of each present layer is enabled, and the
    // lowest present layer is selected, or -1 when there is none.
    const Case cases[] = {
        {"layers 1 and 2", {1, 2}, {false, true, true, false}, 1},
        {"layer 3 only", {3}, {false, false, false, true}, 3},
        {"all four", {0, 1, 2, 3}, {true, true, true, true}, 0},
        {"none", {}, {false, false, false, false}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SynopRecord row = Land(kSection1 | kSection333);
        for (int k : c.present) {
            const size_t i = static_cast<size_t>(k);
            // Layer k gets cover "(k+1)/8" and height "(k+1)*300 m"; for example, k = 2 gives
            // "3/8" and "900 m".
            row.CloudCovLayer[i] = std::to_string(k + 1) + "/8";
            row.HeighOfCloud[i] = std::to_string((k + 1) * 300) + " m";
        }
        // The selection is cleared before each case so a layer chosen in the previous case doesn't
        // carry over.
        sheet.optLayer->ClearSelection();
        Show({row});
        std::vector<bool> enabled;
        for (int k = 0; k < 4; ++k)
            enabled.push_back(sheet.optLayer->Button(k)->isEnabled());
        EXPECT_EQ(enabled, c.enabled);
        EXPECT_EQ(sheet.optLayer->Selected(), c.selected);
        // The cover box is expected to show the selected layer's cover: selected 1 gives "2/8",
        // and -1 gives an empty box.
        const QString cover = c.selected < 0 ? QString() : QString("%1/8").arg(c.selected + 1);
        EXPECT_EQ(sheet.BoxText("txtCloudCovLayer"), cover);
        EXPECT_EQ(sheet.BoxText("txtTypeOfCloud"), "");
    }
    // A layer with only its form is present too; its button shows it.
    SynopRecord row = Land(kSection333);
    row.TypeOfCloud[2] = "Cumulus (Cu)";
    row.CloudCovLayer[0] = "2/8";
    Show({row});
    EXPECT_TRUE(sheet.optLayer->Button(2)->isEnabled());
    // Clicking layer 2 shows its form but an empty cover, since only layer 0 has a cover.
    sheet.optLayer->Button(2)->click();
    EXPECT_EQ(sheet.BoxText("txtCloudCovLayer"), "");
    EXPECT_EQ(sheet.BoxText("txtTypeOfCloud"), "Cumulus (Cu)");
    EXPECT_EQ(sheet.optLayer->Button(3)->text(), "Altri");
}

TEST_F(SynopSheetTest, TenMinuteWindsFillInPlace)
{
    SynopRecord row = Land(kSection555);
    // Only slots 0 and 5 get a direction, and only slot 0 a speed; the empty slots must stay empty
    // on screen.
    row.CountinuousWindDir[0] = "270 deg";
    row.CountinuousWindSpeed[0] = "05 mps";
    row.CountinuousWindDir[5] = "180 deg";
    row.SupplInfo = "12 mps";
    Show({row});
    EXPECT_EQ(sheet.BoxText("txtCountinuousWindDir(0)"), "270 deg");
    EXPECT_EQ(sheet.BoxText("txtCountinuousWindSpeed(0)"), "05 mps");
    EXPECT_EQ(sheet.BoxText("txtCountinuousWindDir(5)"), "180 deg");
    EXPECT_EQ(sheet.BoxText("txtCountinuousWindSpeed(5)"), "");
    EXPECT_EQ(sheet.BoxText("txtCountinuousWindDir(3)"), "");
    // The peak-gust box is expected to show SupplInfo.
    EXPECT_EQ(sheet.BoxText("txtPeakWindGust"), "12 mps");
    EXPECT_EQ(sheet.findChild<QLabel*>("Label80")->text(), "Sixth last");
}

TEST_F(SynopSheetTest, EveryBoxIsEmptiedBeforeARowIsShown)
{
    // The first row fills ship, maximum-temperature and weather-symbol boxes. The second row has
    // no flags, so after Next every one of them must be blank.
    SynopRecord full = Ship(2);
    full.Flags |= kSection333;
    full.MaxTemperature = "11.0 °C";
    full.WeatherSymb = "a";
    SynopRecord bare = Land(0);
    bare.MessageText = "AAXX bare=";
    Show({full, bare});
    EXPECT_EQ(sheet.BoxText("txtSeaTemperature"), "14.5 °C");
    EXPECT_EQ(sheet.BoxText("txtWaveHeightPredom"), "2.5 m");
    EXPECT_EQ(sheet.BoxText("txtMaxTemperature"), "11.0 °C");
    EXPECT_EQ(sheet.BoxText("txtWeatherSymb"), "a");
    EXPECT_EQ(sheet.Box("txtSeaTemperature")->toolTip(), "14.5 °C");
    sheet.cmdNext->click();
    for (const char* name : {"txtSeaTemperature", "txtWaveHeightPredom", "txtMaxTemperature", "txtWeatherSymb",
                             "txtTemperature", "txtIcaoId"})
        EXPECT_EQ(sheet.BoxText(name), name == std::string("txtIcaoId") ? "15090" : "") << name;
    EXPECT_EQ(sheet.txtMessage->toPlainText(), "AAXX bare=");
    // Shown again, the row gives the same screen.
    sheet.cmdPrevious->click();
    sheet.cmdNext->click();
    EXPECT_EQ(sheet.BoxText("txtSeaTemperature"), "");
    EXPECT_EQ(EnabledTabs(sheet), (std::vector<int>{4}));
}

TEST_F(SynopSheetTest, WeatherSymbolInTheWeatherFont)
{
    Show({Land()});
    EXPECT_EQ(sheet.txtWeatherSymb->font().family(), "weather");
    EXPECT_EQ(sheet.txtWeatherSymb->font().pointSize(), 18);
}

// Bulletins decoded by the program: land stations, most with section 333, and ships.
TEST_F(SynopSheetTest, DecodedBulletins)
{
    harness.DecodeFixture("synop_land.txt");
    const int count = results::SynopRowCount();
    // The land fixture decodes to 15 rows.
    ASSERT_EQ(count, 15);
    sheet.ShowSynopDataRecord(0);
    ASSERT_EQ(sheet.cmbWmoId->count(), count);
    int climatological = 0;
    for (int i = 0; i < count; ++i) {
        const SynopRecord& row = results::SynopRow(i);
        SCOPED_TRACE(row.MessageText);
        // Each row is selected through the list, then its boxes are compared with the decoded
        // row's fields.
        sheet.cmbWmoId->SetListIndex(i);
        EXPECT_EQ(sheet.cmbWmoId->itemText(i).toStdString(), row.Station.Station);
        EXPECT_EQ(sheet.BoxText("txtIcaoId").toStdString(), std::to_string(row.Station.WMOIndex));
        EXPECT_EQ(sheet.BoxText("txtSeaLevPressure").toStdString(), row.SeaLevPressure);
        EXPECT_EQ(sheet.BoxText("txtWeatherSymb").toStdString(), row.WeatherSymb);
        // Tab 2 is expected to be enabled exactly when the 333 or 555 flag is set.
        const bool climate = (row.Flags & (kSection333 | kSection555)) != 0;
        EXPECT_EQ(sheet.tabDatiMeteo->TabEnabled(2), climate);
        if (climate) {
            ++climatological;
            EXPECT_EQ(sheet.BoxText("txtMaxTemperature").toStdString(), row.MaxTemperature);
            EXPECT_EQ(sheet.BoxText("txtMinTemperature").toStdString(), row.MinTemperature);
        }
    }
    // Section 555 of a land station is regional: it sets no flag.
    EXPECT_EQ(climatological, 12);

    harness.DecodeFixture("synop_ships.txt");
    ASSERT_EQ(results::SynopRowCount(), 4);
    ASSERT_EQ(sheet.cmbWmoId->count(), results::SynopRowCount());
    sheet.ShowSynopDataRecord(0);
    const SynopRecord& ship = results::SynopRow(0);
    // The ship's list entry includes its position in brackets, as for the hand-made ship rows.
    EXPECT_EQ(sheet.cmbWmoId->currentText().toStdString(), "DBBH [54.30N 006.30W]");
    EXPECT_EQ(sheet.lblWmoId->text(), "Ship");
    EXPECT_TRUE(sheet.tabDatiMeteo->TabEnabled(1));
    EXPECT_FALSE(sheet.BoxText("txtSeaTemperature").isEmpty());
    EXPECT_EQ(sheet.BoxText("txtSeaTemperature").toStdString(), ship.SeaTemperature);
    EXPECT_TRUE(harness.messages.messages.empty());
}

}  // namespace
