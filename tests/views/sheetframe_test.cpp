// What both sheets share: opening on a row, the caption, Next and Previous at the ends, one
// row and no row, the station list kept in line with the table, closing, printing, the
// captions of both languages, plain texts and the ways in from the main window.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include <chrono>
#include <filesystem>
#include <stdexcept>

#include <gtest/gtest.h>

#include "app/frmMain.h"
#include "support/TestFiles.h"
#include "core/GenericUtility.h"
#include "core/LogList.h"
#include "core/TextList.h"
#include "core/TextUtility.h"
#include "decoder/MeteoDecode.h"
#include "decoder/records/ResultTables.h"
#include "platform/OldComboBox.h"
#include "platform/OldTabControl.h"
#include "platform/PdfReportPrinter.h"
#include "views/sheets/frmMetarMeteoData.h"
#include "views/sheets/frmSynopMeteoData.h"
#include "support/SheetHarness.h"
#include "support/LogText.h"

namespace {

using sheettest::SheetHarness;

MetarRecord Metar(const std::string& name, const std::string& type = "METAR")
{
    MetarRecord row;
    row.Station.Station = name;
    row.Station.Type = type;
    row.Station.IcaoName = name.substr(0, 4);
    row.TrendCount = 1;
    row.Temperature = "12.0 °C";
    row.MessageText = type + " " + name + " 141050Z=";
    return row;
}

SynopRecord Land(const std::string& name)
{
    SynopRecord row;
    row.Station.Station = name;
    row.Station.Type = "AAXX";
    row.Station.StationKind = 1;
    row.Flags = (1 << 4) | (1 << 7) | (1 << 9);
    row.Temperature = "10.0 °C";
    row.MessageText = "AAXX " + name + "=";
    return row;
}

std::vector<MetarRecord> MetarRows(int count)
{
    std::vector<MetarRecord> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back(Metar("Station " + std::to_string(i + 1)));
    return rows;
}

// A printer that records what the window showed while it printed, or fails.
class FakePrinter : public ReportPrinter {
public:
    void Print(const QImage& image) override
    {
        commandsVisible = frmMetarMeteoData::Instance().FrameCommand->isVisible();
        printed = image.size();
        if (fail)
            throw std::runtime_error("Printer error: no default printer is installed");
    }
    bool fail = false;
    bool commandsVisible = true;
    QSize printed;
};

class SheetFrameTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        frmMetarMeteoData::Instance().cmdCancel_Click();
        frmSynopMeteoData::Instance().cmdCancel_Click();
        SheetFrame::SetPrinter(nullptr);
        SheetHarness::EmptyTables();
    }

    frmMetarMeteoData& metar = frmMetarMeteoData::Instance();
    frmSynopMeteoData& synop = frmSynopMeteoData::Instance();
    SheetHarness harness;
};

TEST_F(SheetFrameTest, CaptionAndNavigationAtTheEnds)
{
    struct Case {
        int rows;
        int16_t shown;
        const char* caption;
        bool next;
        bool previous;
    };
    const Case cases[] = {
        {41, 2, "Meteo Data - Record: 3/41", true, true},
        {41, 0, "Meteo Data - Record: 1/41", true, false},
        {41, 40, "Meteo Data - Record: 41/41", false, true},
        {1, 0, "Meteo Data - Record: 1/1", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        SheetHarness::StoreRows(MetarRows(c.rows));
        metar.ShowMetarDataRecord(c.shown);
        EXPECT_EQ(metar.windowTitle().toStdString(), c.caption);
        EXPECT_EQ(metar.CurrentRecord, c.shown);
        EXPECT_EQ(metar.cmbWmoId->ListIndex(), c.shown);
        EXPECT_EQ(metar.cmdNext->isEnabled(), c.next);
        EXPECT_EQ(metar.cmdPrevious->isEnabled(), c.previous);
    }
}

TEST_F(SheetFrameTest, NextAndPreviousGoThroughTheList)
{
    SheetHarness::StoreRows(MetarRows(3));
    metar.ShowMetarDataRecord(0);
    EXPECT_TRUE(metar.isVisible());
    EXPECT_EQ(metar.cmbWmoId->currentText(), "Station 1");
    metar.cmdNext->click();
    metar.cmdNext->click();
    EXPECT_EQ(metar.CurrentRecord, 2);
    EXPECT_EQ(metar.cmbWmoId->currentText(), "Station 3");
    EXPECT_EQ(metar.txtMessage->toPlainText(), "METAR Station 3 141050Z=");
    EXPECT_FALSE(metar.cmdNext->isEnabled());
    // Past the end nothing happens and nothing fails.
    metar.cmdNext_Click();
    EXPECT_EQ(metar.CurrentRecord, 2);
    metar.cmdPrevious->click();
    EXPECT_EQ(metar.CurrentRecord, 1);
    EXPECT_EQ(metar.windowTitle(), "Meteo Data - Record: 2/3");
    // Choosing an entry of the list shows its row; so does choosing the same entry again,
    // with the values read afresh.
    MetarTableRow(1).Temperature = "15.0 °C";
    metar.cmbWmoId->SetListIndex(1);
    EXPECT_EQ(metar.BoxText("txtmTemperature"), "15.0 °C");
    EXPECT_TRUE(harness.messages.messages.empty());
}

TEST_F(SheetFrameTest, AnEmptyTableShowsNothing)
{
    const int logStart = DiagnosticList().Count();
    synop.ShowSynopDataRecord(0);
    EXPECT_TRUE(synop.isVisible());
    EXPECT_EQ(synop.CurrentRecord, 0);
    EXPECT_EQ(synop.cmbWmoId->count(), 0);
    EXPECT_EQ(synop.cmbWmoId->ListIndex(), -1);
    EXPECT_EQ(synop.tabDatiMeteo->Tab(), SheetFrame::kEmptyTab);
    EXPECT_EQ(synop.tabDatiMeteo->TabCaption(SheetFrame::kEmptyTab), "Empty");
    const auto lines = testlog::Texts();
    ASSERT_GE(lines.size(), static_cast<size_t>(logStart + 2));
    EXPECT_EQ(lines[static_cast<size_t>(logStart)], "Loading data ...");
    EXPECT_EQ(lines[static_cast<size_t>(logStart + 1)], "Loading data ... OK");
    EXPECT_TRUE(harness.messages.messages.empty());
}

TEST_F(SheetFrameTest, AnIndexOutsideTheRowsShowsNothing)
{
    SheetHarness::StoreRows(MetarRows(2));
    metar.ShowMetarDataRecord(1);
    for (int16_t index : {int16_t{2}, int16_t{-1}, int16_t{32766}}) {
        SCOPED_TRACE(index);
        metar.ShowMetarDataRecord(index);
        EXPECT_EQ(metar.cmbWmoId->ListIndex(), 1);
        EXPECT_EQ(metar.windowTitle(), "Meteo Data - Record: 2/2");
    }
    EXPECT_TRUE(harness.messages.messages.empty());
}

TEST_F(SheetFrameTest, TheListIsRebuiltWhenTheTableChanges)
{
    SheetHarness::StoreRows(MetarRows(3));
    metar.ShowMetarDataRecord(2);
    // A new run with fewer rows: the row on screen is gone, the list holds the new rows.
    SheetHarness::StoreRows({Metar("Alpha"), Metar("Bravo")});
    ASSERT_EQ(metar.cmbWmoId->count(), 2);
    EXPECT_EQ(metar.cmbWmoId->itemText(0), "Alpha");
    EXPECT_EQ(metar.cmbWmoId->itemText(1), "Bravo");
    EXPECT_EQ(metar.tabDatiMeteo->Tab(), SheetFrame::kEmptyTab);
    EXPECT_FALSE(metar.cmdNext->isEnabled());
    metar.ShowMetarDataRecord(1);
    EXPECT_EQ(metar.windowTitle(), "Meteo Data - Record: 2/2");
    EXPECT_EQ(metar.txtMessage->toPlainText(), "METAR Bravo 141050Z=");
    // The same count with other content: the row on screen is read again.
    SheetHarness::StoreRows({Metar("Charlie"), Metar("Delta")});
    EXPECT_EQ(metar.cmbWmoId->itemText(1), "Delta");
    EXPECT_EQ(metar.cmbWmoId->currentText(), "Delta");
    EXPECT_EQ(metar.txtMessage->toPlainText(), "METAR Delta 141050Z=");
    // A run of the other kind leaves the list alone.
    SheetHarness::StoreRows(std::vector<SynopRecord>{Land("Iasi")});
    EXPECT_EQ(metar.cmbWmoId->count(), 2);
    EXPECT_TRUE(harness.messages.messages.empty());
}

TEST_F(SheetFrameTest, CancelClosesAndTheNextShowLoadsAFreshList)
{
    SheetHarness::StoreRows(std::vector<SynopRecord>{Land("Iasi"), Land("Suceava")});
    synop.ShowSynopDataRecord(1);
    synop.cmdCancel->click();
    EXPECT_FALSE(synop.isVisible());
    EXPECT_FALSE(synop.IsLoaded());
    SheetHarness::StoreRows(std::vector<SynopRecord>{Land("Cluj"), Land("Arad"), Land("Sibiu")});
    synop.ShowSynopDataRecord(2);
    EXPECT_TRUE(synop.isVisible());
    ASSERT_EQ(synop.cmbWmoId->count(), 3);
    EXPECT_EQ(synop.cmbWmoId->currentText(), "Sibiu");
    EXPECT_EQ(synop.windowTitle(), "Meteo Data - Record: 3/3");
}

TEST_F(SheetFrameTest, PrintingWritesAPdfWithoutTheCommandFrame)
{
    SheetHarness::StoreRows(MetarRows(2));
    metar.ShowMetarDataRecord(0);
    const std::filesystem::path pdf = harness.Folder() / "sheet.pdf";
    PdfReportPrinter pdfPrinter(QString::fromStdString(pdf.string()));
    SheetFrame::SetPrinter(&pdfPrinter);
    metar.cmdReport->click();
    EXPECT_EQ(testfiles::ReadWholeFile(pdf).substr(0, 5), "%PDF-");
    EXPECT_TRUE(metar.FrameCommand->isVisible());

    FakePrinter fake;
    SheetFrame::SetPrinter(&fake);
    metar.cmdReport->click();
    EXPECT_FALSE(fake.commandsVisible);
    EXPECT_EQ(fake.printed, metar.size());
    EXPECT_TRUE(harness.messages.messages.empty());
}

TEST_F(SheetFrameTest, AFailingPrinterGivesOneCriticalBox)
{
    SheetHarness::StoreRows(MetarRows(1));
    metar.ShowMetarDataRecord(0);
    FakePrinter fake;
    fake.fail = true;
    SheetFrame::SetPrinter(&fake);
    metar.cmdReport->click();
    ASSERT_EQ(harness.messages.messages.size(), 1u);
    EXPECT_EQ(harness.messages.messages[0].text, "Printer error: no default printer is installed");
    EXPECT_EQ(harness.messages.messages[0].style, MsgBoxStyle::Critical);
    EXPECT_TRUE(harness.messages.messages[0].title.empty());
    EXPECT_TRUE(metar.FrameCommand->isVisible());
}

TEST_F(SheetFrameTest, CaptionsOfBothLanguages)
{
    struct Case {
        uint8_t language;
        const char* synopTab0;
        const char* metarTab2;
        const char* messageTab;
        const char* countryLabel;
        const char* frame;
        const char* metarRemarkFrame;
        const char* metarGroup;
        const char* metarLabel;
        const char* metarCheck;
    };
    const Case cases[] = {
        {1, "Meteo Data", "Forecast", "Msg Text", "Country", "Identification and Position", "Temperature",
         "Temper. Group", "Dewpoint", "Correction"},
        {0, "Dati Meteo", "Previsioni", "Testo Msg", "Nazione", "Identificazione e Posizione", "Temperatura",
         "Gruppo Temper.", "Punto di rugiada", "Correzione"},
    };
    SheetHarness::StoreRows(MetarRows(1));
    SheetHarness::StoreRows(std::vector<SynopRecord>{Land("Iasi")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        TextUtility::Instance().SetLanguage(c.language);
        synop.ShowSynopDataRecord(0);
        metar.ShowMetarDataRecord(0);
        EXPECT_EQ(synop.tabDatiMeteo->TabCaption(0), c.synopTab0);
        EXPECT_EQ(synop.tabDatiMeteo->TabCaption(4), c.messageTab);
        EXPECT_EQ(synop.tabDatiMeteo->TabCaption(5), "Empty");
        EXPECT_EQ(metar.tabDatiMeteo->TabCaption(2), c.metarTab2);
        EXPECT_EQ(metar.tabDatiMeteo->TabCaption(0), "Metar/Speci");
        EXPECT_EQ(synop.findChild<QLabel*>("Label25")->text(), c.countryLabel);
        EXPECT_EQ(metar.Frame1->title(), c.frame);
        EXPECT_EQ(metar.findChild<QGroupBox*>("FrameRTemperature")->title(), c.metarRemarkFrame);
        EXPECT_EQ(metar.findChild<QGroupBox*>("FrameMTemperature")->title(), c.metarGroup);
        EXPECT_EQ(metar.findChild<QLabel*>("Label74")->text(), c.metarLabel);
        EXPECT_EQ(metar.chkCOR->text(), c.metarCheck);
        // The caption is the same in both languages.
        EXPECT_EQ(metar.windowTitle(), "Meteo Data - Record: 1/1");
        metar.cmdCancel_Click();
        synop.cmdCancel_Click();
    }
}

// Every key of the sheets' language files names a control of its sheet, so that no caption
// stays in the other language for want of a matching name.
TEST_F(SheetFrameTest, LanguageFileKeysNameControlsOfTheSheet)
{
    for (QWidget* sheet : {static_cast<QWidget*>(&metar), static_cast<QWidget*>(&synop)}) {
        for (uint8_t language : {uint8_t{0}, uint8_t{1}}) {
            const std::string form = sheet->objectName().toStdString();
            SCOPED_TRACE(form + (language == 0 ? ".ita" : ".eng"));
            bool found = false;
            const auto entries = GenericUtility::ReadLabelFileIn(form, language, &found);
            ASSERT_TRUE(found);
            ASSERT_FALSE(entries.empty());
            EXPECT_EQ(entries.front().first, form);
            for (size_t i = 1; i < entries.size(); ++i) {
                SCOPED_TRACE(entries[i].first);
                EXPECT_NE(sheet->findChild<QObject*>(QString::fromStdString(entries[i].first)), nullptr);
            }
        }
    }
}

TEST_F(SheetFrameTest, TextsFromOutsideStayPlain)
{
    MetarRecord row = Metar("<b>Bold</b> & <i>co</i>");
    row.Station.Country = "<font color=red>Land</font>";
    SheetHarness::StoreRows({row});
    metar.ShowMetarDataRecord(0);
    EXPECT_EQ(metar.cmbWmoId->itemText(0), "<b>Bold</b> & <i>co</i>");
    QTextDocument tip;
    tip.setHtml(metar.Box("txtCountry")->toolTip());
    EXPECT_EQ(tip.toPlainText(), "<font color=red>Land</font>");
    EXPECT_EQ(metar.Box("txtTimeOfObservation")->toolTip(), "");
    EXPECT_EQ(metar.Box("txtmTemperature")->toolTip(), "12.0 °C");
    for (QLabel* label : metar.findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
}

TEST_F(SheetFrameTest, MainWindowMenusAndTypedMessagesOpenTheSheets)
{
    frmMain main;
    main.Form_Load();
    ASSERT_NE(hooks::Sheets(), nullptr);
    SheetHarness::StoreRows(MetarRows(3));
    SheetHarness::StoreRows(std::vector<SynopRecord>{Land("Iasi"), Land("Cluj")});
    main.CheckForEnablingMenu();
    QAction* metarItem = main.MenuItem("mnuMetarSingleSheet");
    QAction* synopItem = main.MenuItem("mnuSingleSheet");
    ASSERT_TRUE(metarItem && synopItem);
    EXPECT_TRUE(metarItem->isEnabled());
    metarItem->trigger();
    EXPECT_TRUE(metar.isVisible());
    EXPECT_EQ(metar.windowTitle(), "Meteo Data - Record: 1/3");
    synopItem->trigger();
    EXPECT_EQ(synop.cmbWmoId->currentText(), "Iasi");

    // A typed message replaces the table and shows its row on the open sheet.
    EXPECT_FALSE(main.Decoder()->DecodeLine("METAR LIRF 141050Z 18005KT 9999 FEW030 12/08 Q1018="));
    EXPECT_EQ(metar.cmbWmoId->count(), 1);
    EXPECT_EQ(metar.windowTitle(), "Meteo Data - Record: 1/1");
    EXPECT_EQ(metar.BoxText("txtIcaoId"), "LIRF");
    EXPECT_EQ(metar.BoxText("txtmTemperature").left(4), "12.0");
    EXPECT_TRUE(harness.messages.messages.empty());
}

}  // namespace
