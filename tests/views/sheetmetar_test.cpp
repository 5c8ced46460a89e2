// The METAR/TAF sheet: header, tab choice by report type, the cloud-layer buttons, the TAF's
// change-part buttons and the remarks tab, on small rows and on decoded bulletins.

#include <QCheckBox>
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
#include "views/sheets/frmMetarMeteoData.h"
#include "support/SheetHarness.h"

namespace {

using sheettest::SheetHarness;

// Builds small MetarRecord rows, stores them through SheetHarness and shows them on the sheet
// returned by frmMetarMeteoData::Instance(), then reads back box texts, tab states and
// option-button states. Part 0 of Trend is the main part and parts from 1 on are change parts,
// each with its own cloud arrays. The fixture's TearDown cancels the sheet and empties the stored
// tables, because every test shares the same sheet object. The last test decodes fixture bulletins
// instead and checks the sheet against the decoded rows, including that an open sheet takes in a
// newly decoded list.
MetarRecord Report(const std::string& type)
{
    MetarRecord row;
    row.Station.Station = "Roma Fiumicino";
    row.Station.IcaoName = "LIRF";
    row.Station.Type = type;
    row.Station.MsgId = "SAIT31";
    row.Station.Country = "Italy";
    row.TrendCount = 1;
    row.Temperature = "12.0 °C";
    row.MessageText = type + " LIRF 141050Z 18005KT=";
    return row;
}

void AddLayers(TrendRecord& part, int layers, const std::string& tag)
{
    // CloudLayerCount decides how many cloud option buttons the sheet enables, so it is set with
    // the texts; the count is narrowed to uint8_t.
    part.CloudLayerCount = static_cast<uint8_t>(layers);
    // Each text carries the tag and layer index. With tag "main" and 2 layers this gives "main
    // cover 0" and "main cover 1", so a test can tell which layer a box shows.
    for (int i = 0; i < layers; ++i) {
        const size_t k = static_cast<size_t>(i);
        part.CloudCover[k] = tag + " cover " + std::to_string(i);
        part.TypeOfCloud[k] = tag + " type " + std::to_string(i);
        part.HeighOfCloud[k] = tag + " height " + std::to_string(i);
    }
}

// A TAF whose change parts have the given kinds (1 a remarks part).
MetarRecord Taf(const std::vector<uint8_t>& kinds)
{
    MetarRecord row = Report("TAF");
    // The count is one more than the number of kinds because part 0 is the main part. Kinds {2}
    // gives TrendCount 2, with part 1 as the only change part.
    row.TrendCount = static_cast<int16_t>(kinds.size() + 1);
    row.Trend.Hold(kinds.size() + 1);
    // Only forecast slot 0 is filled, so the sheet's second forecast boxes are expected to stay
    // empty.
    row.ForecastTemperature[0] = "15.0 °C";
    row.ForecastTime[0] = "14:00Z";
    // Part k gets texts numbered k. Part 2, for example, gets "Part 2", "2:00Z" and "2 KTS", which
    // the button captions and part boxes are later compared with.
    for (size_t k = 1; k <= kinds.size(); ++k) {
        TrendRecord& part = row.Trend[k];
        part.Kind = kinds[k - 1];
        part.SectionIndication = "Part " + std::to_string(k);
        part.ValidityStartHour = std::to_string(k) + ":00Z";
        part.WindSpeed = std::to_string(k) + " KTS";
    }
    return row;
}

std::vector<int> EnabledTabs(const frmMetarMeteoData& sheet)
{
    // Lists the enabled indexes among tabs 0 to 5 in increasing order, so a test can compare the
    // whole set at once.
    std::vector<int> tabs;
    for (int tab = 0; tab < 6; ++tab)
        if (sheet.tabDatiMeteo->TabEnabled(tab))
            tabs.push_back(tab);
    return tabs;
}

std::vector<bool> EnabledButtons(const OldOptionGroup& family)
{
    // One entry per button of the group, in button order; entry i is button i's enabled state.
    std::vector<bool> enabled;
    for (int i = 0; i < family.Count(); ++i)
        enabled.push_back(family.Button(i)->isEnabled());
    return enabled;
}

class MetarSheetTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The sheet is cancelled before the tables are emptied, so the next test starts from a
        // closed sheet and no stored rows.
        sheet.cmdCancel_Click();
        SheetHarness::EmptyTables();
    }

    void Show(const std::vector<MetarRecord>& rows, int16_t index = 0)
    {
        // The rows must be stored before ShowMetarDataRecord reads them; index picks which stored
        // row is shown first.
        SheetHarness::StoreRows(rows);
        sheet.ShowMetarDataRecord(index);
    }

    // A reference to the single shared sheet, which is why state left by one test or loop case has
    // to be cleared by cancelling.
    frmMetarMeteoData& sheet = frmMetarMeteoData::Instance();
    SheetHarness harness;
};

TEST_F(MetarSheetTest, HeaderInBothLanguages)
{
    struct Case {
        uint8_t language;
        int16_t manual;
        const char* stationType;
        const char* airport;
    };
    // Language 1 gives the English texts and language 0 the Italian ones; Manual -1 selects the
    // manual-observation text and 0 the automated one.
    const Case cases[] = {
        {1, 0, "Automated Observations", "Airport"},
        {1, -1, "Manual Observations", "Airport"},
        {0, 0, "Osservazioni Automatizzate", "Aereoporto"},
        {0, -1, "Osservazioni Manuali", "Aereoporto"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stationType);
        TextUtility::Instance().SetLanguage(c.language);
        MetarRecord row = Report("METAR");
        row.Manual = c.manual;
        row.Station.LatPosition.SetText("41.48N");
        row.Station.StationHT.SetText("0003");
        Show({row});
        EXPECT_EQ(sheet.BoxText("txtStatType"), c.stationType);
        EXPECT_EQ(sheet.lblWmoId->text(), c.airport);
        EXPECT_EQ(sheet.lblICAO->text(), "ICAO Id");
        EXPECT_EQ(sheet.BoxText("txtIcaoId"), "LIRF");
        EXPECT_EQ(sheet.BoxText("txtLat"), "41.48N");
        EXPECT_EQ(sheet.BoxText("txtHStation"), "0003");
        EXPECT_EQ(sheet.BoxText("txtMsgId"), "SAIT31");
        EXPECT_EQ(sheet.cmbWmoId->currentText(), "Roma Fiumicino");
    }
    // Restores language 1 so that later tests see the texts they expect.
    TextUtility::Instance().SetLanguage(1);
}

TEST_F(MetarSheetTest, TabsFollowTheReportType)
{
    MetarRecord slpOnly = Report("SPECI");
    // A SPECI whose only change part is a kind-1 remarks part carrying just a sea-level pressure.
    slpOnly.TrendCount = 2;
    slpOnly.Trend.Hold(2);
    slpOnly.Trend[1].Kind = 1;
    slpOnly.Trend[1].SeaPressureLevel = "1012.3 hpa";
    MetarRecord metarWithChanges = Report("METAR");
    metarWithChanges.TrendCount = 2;
    metarWithChanges.Trend.Hold(2);
    metarWithChanges.Trend[1].Kind = 2;
    struct Case {
        const char* name;
        MetarRecord row;
        std::vector<int> enabled;
        int selected;
    };
    // For each case, the expected enabled tabs and the selected tab. A TAF with one change part
    // enables tabs 1, 2 and 4 and selects tab 1; an unknown type enables no tab and selects tab 5.
    const Case cases[] = {
        {"METAR without remarks", Report("METAR"), {0, 4}, 0},
        {"METAR with change groups", metarWithChanges, {0, 4}, 0},
        {"SPECI with only a sea-level remark", slpOnly, {0, 3, 4}, 0},
        {"TAF without change parts", Taf({}), {1, 4}, 1},
        {"TAF with a change part", Taf({2}), {1, 2, 4}, 1},
        {"unknown type", Report("SYNOP"), {}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sheet is cancelled between cases so that tab states from the previous row cannot
        // carry over.
        sheet.cmdCancel_Click();
        Show({c.row});
        EXPECT_EQ(EnabledTabs(sheet), c.enabled);
        EXPECT_EQ(sheet.tabDatiMeteo->Tab(), c.selected);
        EXPECT_EQ(sheet.BoxText("txtmRVRTendency"), "");
    }
    // The sea level of an SLP remark, where the main part has none.
    Show({slpOnly});
    // The remark's value also fills the main tab's sea-level box.
    EXPECT_EQ(sheet.BoxText("txtmSeaPressureLevel"), "1012.3 hpa");
    EXPECT_EQ(sheet.BoxText("txtrSeaPressureLevel"), "1012.3 hpa");
    EXPECT_EQ(sheet.BoxText("txtrSixHourMaxTemperature"), "");
}

TEST_F(MetarSheetTest, AfterATafAMetarShowsItsTabAndTheTafTabKeepsItsTexts)
{
    MetarRecord taf = Taf({2});
    taf.Temperature = "20.0 °C";
    MetarRecord metar = Report("METAR");
    metar.AO1 = -1;
    metar.AO2 = 1;  // only -1 is True
    metar.COR = -1;
    Show({taf, metar});
    // Only the first forecast pair is set by Taf, so slot 2's temperature and time must be empty.
    EXPECT_EQ(sheet.BoxText("txttForecastTemperature1"), "15.0 °C");
    EXPECT_EQ(sheet.BoxText("txttForecastTemperature2"), "");
    EXPECT_EQ(sheet.BoxText("txttForecastTime2"), "");
    // Moves to the second stored row, the METAR, which selects tab 0 and disables the TAF tab.
    sheet.cmdNext->click();
    EXPECT_EQ(sheet.tabDatiMeteo->Tab(), 0);
    EXPECT_FALSE(sheet.tabDatiMeteo->TabEnabled(1));
    // The TAF tab still holds the TAF's 20.0 °C while the METAR tab shows the METAR's 12.0 °C.
    EXPECT_EQ(sheet.BoxText("txttTemperature"), "20.0 °C");
    EXPECT_EQ(sheet.BoxText("txtmTemperature"), "12.0 °C");
    EXPECT_TRUE(sheet.chkAO1->isChecked());
    EXPECT_FALSE(sheet.chkAO2->isChecked());
    EXPECT_TRUE(sheet.chkCOR->isChecked());
    EXPECT_FALSE(sheet.chkAMD->isChecked());
    // Boxes of other tabs and the header keep their texts: the prefixes are case-exact.
    EXPECT_EQ(sheet.BoxText("txtMsgId"), "SAIT31");
    EXPECT_EQ(sheet.BoxText("txtType"), "METAR");
}

TEST_F(MetarSheetTest, CloudLayerButtons)
{
    struct Case {
        int layers;
        std::vector<bool> enabled;
    };
    // One button is enabled per layer, up to the three buttons of the group; zero layers enables
    // none.
    const Case cases[] = {
        {0, {false, false, false}},
        {1, {true, false, false}},
        {2, {true, true, false}},
        {3, {true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layers);
        MetarRecord row = Report("METAR");
        AddLayers(row.Trend[0], c.layers, "main");
        Show({row});
        EXPECT_EQ(EnabledButtons(*sheet.CloudOption), c.enabled);
        // Showing a row selects button 0 whatever the layer count, and the cover box then holds
        // layer 0 or is empty.
        EXPECT_EQ(sheet.CloudOption->Selected(), 0);
        EXPECT_EQ(sheet.BoxText("txtmCloudCover"), c.layers > 0 ? "main cover 0" : "");
    }
    // With two layers, button 1 shows the second one.
    MetarRecord row = Report("METAR");
    AddLayers(row.Trend[0], 2, "main");
    Show({row});
    // Button 1 shows layer 1 in the cover, type and height boxes, and sets the cover box's tooltip
    // to the same text.
    sheet.CloudOption->Button(1)->click();
    EXPECT_EQ(sheet.BoxText("txtmCloudCover"), "main cover 1");
    EXPECT_EQ(sheet.BoxText("txtmTypeOfCloud"), "main type 1");
    EXPECT_EQ(sheet.BoxText("txtmHeighOfCloud"), "main height 1");
    EXPECT_EQ(sheet.Box("txtmCloudCover")->toolTip(), "main cover 1");

    // The TAF tab's buttons show the main part's layers.
    MetarRecord taf = Taf({2});
    // The layers go on part 0 of a TAF, which the TAF tab's own button group shows.
    AddLayers(taf.Trend[0], 3, "taf");
    Show({taf});
    EXPECT_EQ(EnabledButtons(*sheet.tCloudOption), (std::vector<bool>{true, true, true}));
    sheet.tCloudOption->Button(2)->click();
    EXPECT_EQ(sheet.BoxText("txttHeighOfCloud"), "taf height 2");
}

TEST_F(MetarSheetTest, ChangePartButtons)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> kinds;
        std::vector<QString> captions;  // of buttons 0 to 3
        std::vector<bool> enabled;      // of buttons 0 to 3
    };
    // Button i shows part i+1. A kind-1 remarks part gets an empty caption and a disabled button,
    // and buttons beyond the last part stay empty and disabled.
    const Case cases[] = {
        {"three change parts", {2, 3, 4}, {"1:00Z", "2:00Z", "3:00Z", ""}, {true, true, true, false}},
        {"second part a remarks part", {2, 1, 3}, {"1:00Z", "", "3:00Z", ""}, {true, false, true, false}},
        {"first part a remarks part", {1, 2}, {"", "2:00Z", "", ""}, {false, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show({Taf(c.kinds)});
        // Entering tab 2 is what fills the captions and picks part 1.
        sheet.tabDatiMeteo->SetTab(2);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(sheet.optSectionTime->Button(i)->text(), c.captions[static_cast<size_t>(i)]) << i;
            EXPECT_EQ(sheet.optSectionTime->Button(i)->isEnabled(), c.enabled[static_cast<size_t>(i)]) << i;
        }
        // Entering the tab shows part 1, whether or not its button is enabled.
        EXPECT_EQ(sheet.optSectionTime->Selected(), 0);
        // CurrentSection counts parts from 1, while the selected button counts from 0.
        EXPECT_EQ(sheet.CurrentSection, 1);
        EXPECT_EQ(sheet.BoxText("txtsSectionIndication"), "Part 1");
        EXPECT_EQ(sheet.BoxText("txtsWindSpeed"), "1 KTS");
    }

    MetarRecord taf = Taf({2, 3, 4});
    // Part 3 is shown by button 2, so its layers and wind shear appear only after that click.
    AddLayers(taf.Trend[3], 2, "third");
    // A change part's own wind shear is shown with its part.
    taf.Trend[3].WindShearLevel = "02000 ft";
    taf.Trend[3].WindShearDir = "240 deg";
    taf.Trend[3].WindShearSpeed = "40.0 KTS";
    Show({taf});
    sheet.tabDatiMeteo->SetTab(2);
    sheet.optSectionTime->Button(2)->click();
    EXPECT_EQ(sheet.CurrentSection, 3);
    EXPECT_EQ(sheet.BoxText("txtsWindSpeed"), "3 KTS");
    EXPECT_EQ(sheet.BoxText("txtsCloudCover"), "third cover 0");
    EXPECT_EQ(sheet.BoxText("txtsWindShearLevel"), "02000 ft");
    EXPECT_EQ(sheet.BoxText("txtsWindShearDir"), "240 deg");
    EXPECT_EQ(sheet.BoxText("txtsWindShearSpeed"), "40.0 KTS");
    // Part 3's two layers enable two of the change tab's three cloud buttons.
    EXPECT_EQ(EnabledButtons(*sheet.sCloudOption), (std::vector<bool>{true, true, false}));
    sheet.sCloudOption->Button(1)->click();
    EXPECT_EQ(sheet.BoxText("txtsTypeOfCloud"), "third type 1");
    // Leaving for tab 0 and coming back rebuilds the buttons and shows part 1 again.
    sheet.tabDatiMeteo->SetTab(1);
    // Leaving the change tab sets the current part to 0.
    EXPECT_EQ(sheet.CurrentSection, 0);
    sheet.tabDatiMeteo->SetTab(2);
    EXPECT_EQ(sheet.CurrentSection, 1);
    EXPECT_EQ(sheet.BoxText("txtsWindSpeed"), "1 KTS");
    // Part 1 has no layers or wind shear, so coming back clears what part 3 had shown.
    EXPECT_EQ(sheet.BoxText("txtsCloudCover"), "");
    EXPECT_EQ(sheet.BoxText("txtsWindShearLevel"), "");
}

TEST_F(MetarSheetTest, FourteenChangePartsFillTwelveButtons)
{
    // Fourteen change parts plus the main part give TrendCount 15. Only twelve section buttons are
    // checked, with captions "1:00Z" to "12:00Z".
    Show({Taf(std::vector<uint8_t>(14, 3))});
    sheet.tabDatiMeteo->SetTab(2);
    for (int i = 0; i < 12; ++i) {
        EXPECT_TRUE(sheet.optSectionTime->Button(i)->isEnabled()) << i;
        EXPECT_EQ(sheet.optSectionTime->Button(i)->text(), QString("%1:00Z").arg(i + 1));
    }
    sheet.optSectionTime->Button(11)->click();
    EXPECT_EQ(sheet.BoxText("txtsSectionIndication"), "Part 12");
    // The extra parts must not produce any message through the harness.
    EXPECT_TRUE(harness.messages.messages.empty());
}

// Bulletins decoded by the program: METAR and SPECI collectives, the US ones with remarks, and
// TAF bulletins with change groups.
TEST_F(MetarSheetTest, DecodedBulletins)
{
    harness.DecodeFixture("metar_collectives.txt");
    const int count = results::MetarRowCount();
    // The collectives fixture must decode to 21 rows; the later loops depend on this count.
    ASSERT_EQ(count, 21);
    sheet.ShowMetarDataRecord(0);
    ASSERT_EQ(sheet.cmbWmoId->count(), count);
    int remarks = 0;
    for (int i = 0; i < count; ++i) {
        const MetarRecord& row = results::MetarRow(i);
        SCOPED_TRACE(row.MessageText);
        EXPECT_EQ(sheet.cmbWmoId->itemText(i).toStdString(), row.Station.Station);
        // Picking entry i in the station list shows row i, with the title counting from 1, for
        // example "Record: 1/21" for entry 0.
        sheet.cmbWmoId->SetListIndex(i);
        EXPECT_EQ(sheet.windowTitle(), QString("Meteo Data - Record: %1/%2").arg(i + 1).arg(count));
        EXPECT_EQ(sheet.tabDatiMeteo->Tab(), 0);
        EXPECT_EQ(sheet.BoxText("txtmTemperature").toStdString(), row.Temperature);
        EXPECT_EQ(sheet.BoxText("txtmWindSpeed").toStdString(), row.Trend[0].WindSpeed);
        EXPECT_EQ(sheet.txtMessage->toPlainText().toStdString(), row.MessageText);
        // Rows whose text holds " SLP" must enable the remarks tab (3) and fill its sea-level box.
        if (row.MessageText.find(" SLP") != std::string::npos) {
            ++remarks;
            EXPECT_TRUE(sheet.tabDatiMeteo->TabEnabled(3));
            EXPECT_FALSE(sheet.BoxText("txtrSeaPressureLevel").isEmpty());
        }
    }
    // Seven of the 21 rows carry an SLP remark.
    EXPECT_EQ(remarks, 7);

    harness.DecodeFixture("taf_bulletins.txt");
    ASSERT_EQ(results::MetarRowCount(), 6);
    // The open sheet took the new list in.
    ASSERT_EQ(sheet.cmbWmoId->count(), 6);
    // KBTV 121120Z 1212/1312 ... FM121800 ... TEMPO 1220/1224 ... FM130200 ... PROB30 1304/1308
    ASSERT_EQ(results::MetarRow(0).TrendCount, 5);
    for (int i = 0; i < 6; ++i) {
        const MetarRecord& taf = results::MetarRow(i);
        SCOPED_TRACE(taf.MessageText);
        // Every decoded TAF must have at least one change part besides the main part.
        ASSERT_GE(taf.TrendCount, 2);
        // Each TAF is shown from a cancelled sheet so that tab 1 is selected afresh.
        sheet.cmdCancel_Click();
        sheet.ShowMetarDataRecord(static_cast<int16_t>(i));
        EXPECT_EQ(sheet.tabDatiMeteo->Tab(), 1);
        EXPECT_TRUE(sheet.tabDatiMeteo->TabEnabled(2));
        EXPECT_EQ(sheet.BoxText("txttValidityTime").toStdString(), taf.ValidityTime);
        sheet.tabDatiMeteo->SetTab(2);
        // Checks the captions of parts 1 up to 12 at most. A kind-1 part must have an empty
        // caption; any other part shows its validity start hour.
        for (int part = 1; part < taf.TrendCount && part <= 12; ++part)
            EXPECT_EQ(sheet.optSectionTime->Button(part - 1)->text().toStdString(),
                      taf.Trend[static_cast<size_t>(part)].Kind == 1 ? "" : taf.Trend[static_cast<size_t>(part)].ValidityStartHour);
        // Entering the change tab shows part 1's section indication.
        EXPECT_EQ(sheet.BoxText("txtsSectionIndication").toStdString(), taf.Trend[1].SectionIndication);
    }
    // Decoding both fixtures and showing every row must leave no messages.
    EXPECT_TRUE(harness.messages.messages.empty());
}

}  // namespace
