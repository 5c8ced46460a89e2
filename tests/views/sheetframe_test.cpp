// What both sheets share: opening on a row, the caption, Next and Previous at the ends, one
// row and no row, the station list kept in line with the table, closing, printing, the
// captions of both languages, plain texts and the ways in from the main window.

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QKeySequence>
#include <QRadioButton>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QCheckBox>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include <QPageLayout>
#include <QPrinter>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <utility>
#include <filesystem>
#include <stdexcept>

#include <gtest/gtest.h>

#include "app/frmLanguage.h"
#include "app/frmMain.h"
#include "support/TestFiles.h"
#include "core/GenericUtility.h"
#include "core/LogList.h"
#include "core/Settings.h"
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

// Builds a METAR row whose station-list text is the given name. The ICAO name is its first four
// characters; substr clips shorter names, so "AB" stays "AB". The message text has the form
// "<type> <name> 141050Z=", so the row at index 2 of MetarRows(3) reads "METAR Station 3
// 141050Z=". TrendCount 1 and the temperature text are the only other filled values.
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

// Builds a land row of type AAXX with StationKind 1. The language tests expect the "Land Station"
// / "Stazione di Terra" kind label for this kind, and a ship row built from it becomes kind 2
// instead.
SynopRecord Land(const std::string& name)
{
    SynopRecord row;
    row.Station.Station = name;
    row.Station.Type = "AAXX";
    row.Station.StationKind = 1;
    // Bits 4, 7 and 9 set: 16 + 128 + 512 = 656. No test here reads Flags directly.
    row.Flags = (1 << 4) | (1 << 7) | (1 << 9);
    row.Temperature = "10.0 °C";
    row.MessageText = "AAXX " + name + "=";
    return row;
}

// Rows are named "Station 1" to "Station <count>", so list index i shows "Station i+1". A count of
// 0 gives an empty vector.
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
    // Records three things before any throw: whether the METAR sheet's command frame was visible
    // at that moment, the image size and the image itself. A failing print still leaves them for
    // the test to read. The frame checked is always the METAR sheet's, whichever sheet called
    // Print.
    void Print(const QImage& image) override
    {
        commandsVisible = frmMetarMeteoData::Instance().FrameCommand->isVisible();
        printed = image.size();
        picture = image;
        if (fail)
            throw std::runtime_error("Printer error: no default printer is installed");
    }
    // When set, Print throws std::runtime_error after recording. Its message is the exact text the
    // failing-printer test expects in the message box.
    bool fail = false;
    // Starts true, so a test expecting false passes only if Print really ran while the frame was
    // hidden.
    bool commandsVisible = true;
    QSize printed;
    QImage picture;
};

// Both sheets are singletons that outlive every test object. TearDown therefore closes both
// through their cancel handlers, drops the printer hook and empties the tables. Without it, an
// open sheet, a filled table or a pointer to a test's local printer would carry into the next
// test. The language in force is not reset here, so tests that change it set English back
// themselves.
class SheetFrameTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        frmMetarMeteoData::Instance().cmdCancel_Click();
        frmSynopMeteoData::Instance().cmdCancel_Click();
        // The fake printers are locals of the test bodies; clearing the hook here stops it
        // pointing at a destroyed object.
        SheetFrame::SetPrinter(nullptr);
        SheetHarness::EmptyTables();
    }

    frmMetarMeteoData& metar = frmMetarMeteoData::Instance();
    frmSynopMeteoData& synop = frmSynopMeteoData::Instance();
    // Made fresh for each test. Its recorded message boxes (harness.messages.messages) are
    // expected empty on every path that should not complain.
    SheetHarness harness;
};

// shown is the zero-based record and the caption counts from one, so shown 2 of 41 reads "3/41".
// Next is enabled unless shown is the last index (40 of 41), and Previous unless shown is 0. A
// single row disables both.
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
        // Each case stores a new table, so every case after the first also rebuilds the list over
        // the previous case's rows.
        SheetHarness::StoreRows(MetarRows(c.rows));
        metar.ShowMetarDataRecord(c.shown);
        EXPECT_EQ(metar.windowTitle().toStdString(), c.caption);
        EXPECT_EQ(metar.CurrentRecord, c.shown);
        // The station list's index follows CurrentRecord one for one.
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
    // Two clicks from index 0 reach index 2, the last of three, which disables Next.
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

// No rows are stored here, since TearDown emptied the tables. Showing index 0 still opens the
// sheet, with an empty list at index -1 and the tab captioned "Empty" selected.
TEST_F(SheetFrameTest, AnEmptyTableShowsNothing)
{
    // The log count before the show is the offset of the two lines this load adds. Lines from
    // earlier tests stay before it.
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

// Index 2 is one past the end of two rows, -1 is below zero, and 32766 is near the top of int16_t.
// Each must leave record 2 of 2, shown just before, on screen.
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

// Cancel both hides and unloads the sheet (IsLoaded false). The next show must build the list from
// the new three-row table, not keep the two old names, so index 2 gives "Sibiu" and "3/3".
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

// One hook, two printers. A real PdfReportPrinter whose file must begin with the PDF header, then
// the fake. The fake sees the command frame hidden while printing and an image the size of the
// window. After each print the frame is visible again.
TEST_F(SheetFrameTest, PrintingWritesAPdfWithoutTheCommandFrame)
{
    SheetHarness::StoreRows(MetarRows(2));
    metar.ShowMetarDataRecord(0);
    const std::filesystem::path pdf = harness.Folder() / "sheet.pdf";
    PdfReportPrinter pdfPrinter(QString::fromStdString(pdf.string()));
    SheetFrame::SetPrinter(&pdfPrinter);
    metar.cmdReport->click();
    // Only the first five bytes are compared here; PrintReportFillsThePrintableWidth looks inside
    // the streams.
    EXPECT_EQ(testfiles::ReadWholeFile(pdf).substr(0, 5), "%PDF-");
    EXPECT_TRUE(metar.FrameCommand->isVisible());

    FakePrinter fake;
    SheetFrame::SetPrinter(&fake);
    metar.cmdReport->click();
    EXPECT_FALSE(fake.commandsVisible);
    EXPECT_EQ(fake.printed, metar.size());
    EXPECT_TRUE(harness.messages.messages.empty());
}

// A throwing printer must give exactly one critical box carrying the exception's text with an
// empty title. The command frame must also be shown again, so its hiding is undone on the error
// path as well.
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

// Language 1 gives the English texts and 0 the Italian ones. "Empty" and "Metar/Speci" are
// expected the same in both. The button texts carry & access-key markers, which the keyboard tests
// press.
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
        const char* title;
        std::array<const char*, 4> buttons;
    };
    const Case cases[] = {
        {1, "Meteo Data", "Forecast", "Msg Text", "Country", "Identification and Position", "Temperature",
         "Temper. Group", "Dewpoint", "Correction", "Meteo Data - Record: 1/1",
         {"&Next", "&Previous", "P&rint Report", "&Cancel"}},
        {0, "Dati Meteo", "Previsioni", "Testo Msg", "Nazione", "Identificazione e Posizione", "Temperatura",
         "Gruppo Temper.", "Punto di rugiada", "Correzione", "Dati Meteo - Record: 1/1",
         {"&Successivo", "&Precedente", "S&tampa Rapporto", "&Annulla"}},
    };
    // Both tables are filled once, before the loop, so each language pass shows record 1/1 on both
    // sheets.
    SheetHarness::StoreRows(MetarRows(1));
    SheetHarness::StoreRows(std::vector<SynopRecord>{Land("Iasi")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        // The language is set before the sheets are shown, so the show applies the captions. The
        // cancels at the end of each pass close both sheets so the next pass opens them again.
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
        // The caption and the four command buttons belong to the shared SheetFrame base, so both
        // sheets are checked against one list.
        for (SheetFrame* sheet : {static_cast<SheetFrame*>(&metar), static_cast<SheetFrame*>(&synop)}) {
            EXPECT_EQ(sheet->windowTitle(), c.title);
            const QPushButton* buttons[] = {sheet->cmdNext, sheet->cmdPrevious, sheet->cmdReport, sheet->cmdCancel};
            for (size_t i = 0; i < c.buttons.size(); ++i)
                EXPECT_EQ(buttons[i]->text(), c.buttons[i]);
        }
        metar.cmdCancel_Click();
        synop.cmdCancel_Click();
    }
}

// Every key of the sheets' language files names a control of its sheet, so that no caption
// stays in the other language for want of a matching name.
TEST_F(SheetFrameTest, LanguageFileKeysNameControlsOfTheSheet)
{
    // A sheet's objectName is also the name its language file is read under. Entry 0 must be the
    // form's own key, and every later key that is not a message must match a descendant found by
    // findChild, which searches recursively.
    for (QWidget* sheet : {static_cast<QWidget*>(&metar), static_cast<QWidget*>(&synop)}) {
        for (uint8_t language : {uint8_t{0}, uint8_t{1}}) {
            const std::string form = sheet->objectName().toStdString();
            // The ".ita"/".eng" suffix only labels the trace; the file is chosen by language, 0 or
            // 1.
            SCOPED_TRACE(form + (language == 0 ? ".ita" : ".eng"));
            bool found = false;
            // found tells whether a file was read at all, checked separately from whether it held
            // entries.
            const auto entries = GenericUtility::ReadLabelFileIn(form, language, &found);
            ASSERT_TRUE(found);
            ASSERT_FALSE(entries.empty());
            EXPECT_EQ(entries.front().first, form);
            for (size_t i = 1; i < entries.size(); ++i) {
                SCOPED_TRACE(entries[i].first);
                // Messages ("msg...") are texts the window says, not captions of a control.
                if (entries[i].first.rfind("msg", 0) == 0)
                    continue;
                // A key with no matching object would leave that control's caption untranslated.
                EXPECT_NE(sheet->findChild<QObject*>(QString::fromStdString(entries[i].first)), nullptr);
            }
        }
    }
}

// Markup in row texts must come through literally. The list shows the raw station name. The
// country tooltip, parsed as HTML by QTextDocument, must give back the literal text, so the sheet
// escapes it rather than passing markup through.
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
    // Metar() never fills the observation time, so its empty box must carry no tooltip. The filled
    // temperature box has its text as tooltip.
    EXPECT_EQ(metar.Box("txtTimeOfObservation")->toolTip(), "");
    EXPECT_EQ(metar.Box("txtmTemperature")->toolTip(), "12.0 °C");
    // Every label is plain text, so no row text shown in a label is read as rich text.
    for (QLabel* label : metar.findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
}

TEST_F(SheetFrameTest, MainWindowMenusAndTypedMessagesOpenTheSheets)
{
    // A real main window. After Form_Load the sheets must be reachable through hooks::Sheets.
    frmMain main;
    main.Form_Load();
    ASSERT_NE(hooks::Sheets(), nullptr);
    SheetHarness::StoreRows(MetarRows(3));
    SheetHarness::StoreRows(std::vector<SynopRecord>{Land("Iasi"), Land("Cluj")});
    // Storing rows alone does not enable the menus; CheckForEnablingMenu must run after both
    // tables are filled.
    main.CheckForEnablingMenu();
    QAction* metarItem = main.MenuItem("mnuMetarSingleSheet");
    QAction* synopItem = main.MenuItem("mnuSingleSheet");
    ASSERT_TRUE(metarItem && synopItem);
    EXPECT_TRUE(metarItem->isEnabled());
    // The menu opens the METAR sheet at record 0, so the caption reads 1/3. The SYNOP item
    // likewise shows "Iasi", its first row.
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

namespace {

// The streams of a PDF file, inflated where they are compressed.
std::vector<std::string> PdfStreams(const std::string& pdf)
{
    // Returns the data of each stream in the order found, inflated when it is zlib data and raw
    // otherwise.
    std::vector<std::string> streams;
    size_t at = 0;
    // Each "stream" found is either an opening keyword or the tail of "endstream". A match
    // preceded by "end" is skipped.
    while ((at = pdf.find("stream", at)) != std::string::npos) {
        size_t begin = at + 6;
        if (pdf.compare(at - 3, 3, "end") == 0) {
            at = begin;
            continue;
        }
        // After the keyword, one optional CR and one LF are skipped, which covers both CRLF and LF
        // line ends.
        if (pdf[begin] == '\r')
            ++begin;
        if (pdf[begin] == '\n')
            ++begin;
        const size_t end = pdf.find("endstream", begin);
        if (end == std::string::npos)
            break;
        const QByteArray raw(pdf.data() + begin, static_cast<qsizetype>(end - begin));
        QByteArray sized;
        // qUncompress expects a four-byte big-endian length before the zlib data. 1 << 24 =
        // 16777216 is written as the bytes 0x01 0x00 0x00 0x00.
        const quint32 guess = 1u << 24;
        sized.append(static_cast<char>(guess >> 24)).append(static_cast<char>(guess >> 16));
        sized.append(static_cast<char>(guess >> 8)).append(static_cast<char>(guess));
        const QByteArray inflated = qUncompress(sized + raw);
        // Data that is not zlib makes qUncompress return empty, and the raw bytes are kept
        // instead.
        streams.push_back(inflated.isEmpty() ? raw.toStdString() : inflated.toStdString());
        // 9 is the length of "endstream", so the next search starts after it.
        at = end + 9;
    }
    return streams;
}

// Width and height in points of the first image a page stream paints: the scale factors of the
// "cm" operators in force at its "Do", through the "q"/"Q" nesting.
std::optional<std::pair<double, double>> PaintedImageSize(const std::string& stream)
{
    // Tokenises on whitespace. Numeric tokens collect as operands of the next operator and are
    // dropped after any operator. q saves the current scale, and Q restores it (an unmatched Q is
    // ignored). cm multiplies the x scale by its first operand and the y scale by its fourth,
    // ignoring the skew and translation terms. For "q 595 0 0 842 0 0 cm /Im1 Do Q" the result is
    // (595, 842).
    std::istringstream words(stream);
    std::vector<std::pair<double, double>> saved;
    std::pair<double, double> scale{1.0, 1.0};
    std::vector<double> numbers;
    std::string word;
    std::string last;
    while (words >> word) {
        char* end = nullptr;
        const double number = std::strtod(word.c_str(), &end);
        // A token counts as a number only if strtod consumed all of it, so "0.5" is an operand but
        // "/Im1" or "1.5x" is not.
        if (end != word.c_str() && *end == '\0') {
            numbers.push_back(number);
            continue;
        }
        if (word == "q") {
            saved.push_back(scale);
        } else if (word == "Q" && !saved.empty()) {
            scale = saved.back();
            saved.pop_back();
        } else if (word == "cm" && numbers.size() >= 6) {
            scale.first *= numbers[numbers.size() - 6];
            scale.second *= numbers[numbers.size() - 3];
        } else if (word == "Do" && last.rfind("/Im", 0) == 0) {
            // abs turns a flipping matrix into a size, so a d of -842 gives a height of 842.
            return std::make_pair(std::abs(scale.first), std::abs(scale.second));
        }
        numbers.clear();
        last = word;
    }
    return std::nullopt;
}

}  // namespace

TEST_F(SheetFrameTest, PrintReportFillsThePrintableWidth)
{
    QPrinter page(QPrinter::HighResolution);
    page.setOutputFormat(QPrinter::PdfFormat);
    // The paint rect width in points of a default high-resolution PDF QPrinter. The report's image
    // must fill this width within one point, so the report's page must match this default layout.
    const double printable = page.pageLayout().paintRect(QPageLayout::Point).width();
    for (bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "wide window" : "window as it opens");
        SheetHarness::StoreRows(MetarRows(2));
        metar.ShowMetarDataRecord(0);
        // The second pass prints a window widened from its opening size. Both widths must scale to
        // the same printable width while keeping the window's height-to-width ratio within 0.01.
        if (wide)
            metar.resize(933, 633);
        const std::filesystem::path pdf = harness.Folder() / "width.pdf";
        PdfReportPrinter pdfPrinter(QString::fromStdString(pdf.string()));
        SheetFrame::SetPrinter(&pdfPrinter);
        metar.cmdReport->click();
        std::optional<std::pair<double, double>> painted;
        // Only the first stream that paints an image counts; later streams are not searched.
        for (const std::string& stream : PdfStreams(testfiles::ReadWholeFile(pdf)))
            if (!painted)
                painted = PaintedImageSize(stream);
        ASSERT_TRUE(painted.has_value());
        EXPECT_NEAR(painted->first, printable, 1.0);
        EXPECT_NEAR(painted->second / painted->first, double(metar.height()) / metar.width(), 0.01);
        // Closes the sheet before the next pass shows it again.
        metar.cmdCancel_Click();
    }
}

// On a small screen the sheet's pages scroll; the paper shows the selected page whole, its
// lowest box included, and the window is left as it was.
TEST_F(SheetFrameTest, PrintReportPrintsTheWholeScrolledPage)
{
    // Decodes fixture files so both tables hold full rows, giving pages with many filled boxes.
    harness.DecodeFixture("taf_bulletins.txt");
    harness.DecodeFixture("synop_land.txt");
    // Pure red, used only to mark the lowest box and count its pixels in the printed image.
    const QRgb marked = qRgb(255, 0, 0);
    for (SheetFrame* sheet : {static_cast<SheetFrame*>(&metar), static_cast<SheetFrame*>(&synop)}) {
        SCOPED_TRACE(sheet->objectName().toStdString());
        if (sheet == &metar)
            metar.ShowMetarDataRecord(0);
        else
            synop.ShowSynopDataRecord(0);
        sheet->resize(800, 600);
        QApplication::processEvents();
        // The first page that scrolls on this screen.
        QScrollArea* page = nullptr;
        // Finds, among the tabs before the message tab, the first whose content is taller than its
        // viewport at 800x600. Each tab is enabled before selecting it, and events are processed
        // so the layout has run before heights are compared.
        for (int tab = 0; tab < SheetFrame::kMessageTab && !page; ++tab) {
            sheet->tabDatiMeteo->SetTabEnabled(tab, true);
            sheet->tabDatiMeteo->SetTab(tab);
            QApplication::processEvents();
            auto* shown = qobject_cast<QScrollArea*>(sheet->tabDatiMeteo->widget(tab));
            if (shown && shown->widget()->height() > shown->viewport()->height())
                page = shown;
        }
        ASSERT_NE(page, nullptr) << "no page scrolls";
        QLineEdit* lowest = nullptr;
        // The lowest box is the visible line edit whose bottom edge, mapped into the page
        // content's coordinates, is greatest.
        for (QLineEdit* box : page->widget()->findChildren<QLineEdit*>()) {
            if (box->isVisibleTo(page->widget()) &&
                (!lowest || box->mapTo(page->widget(), QPoint(0, box->height())).y() >
                                lowest->mapTo(page->widget(), QPoint(0, lowest->height())).y()))
                lowest = box;
        }
        ASSERT_NE(lowest, nullptr);
        // A solid red fill without border, so the box shows as a block of marker pixels in the
        // image.
        lowest->setStyleSheet("background: #ff0000; border: none");
        // Scrolled a little: the lowest box stays out of view.
        page->verticalScrollBar()->setValue(1);
        const QRect before = page->geometry();
        FakePrinter fake;
        SheetFrame::SetPrinter(&fake);
        sheet->cmdReport->click();
        EXPECT_EQ(fake.printed.width(), sheet->width());
        // The image must be at least the window height plus the hidden part of the page. A page
        // 900 px high in a 400 px viewport of a 600 px window needs 600 + 900 - 400 = 1100 px.
        EXPECT_GE(fake.printed.height(), sheet->height() + page->widget()->height() - page->viewport()->height());
        int red = 0;
        const QImage picture = fake.picture.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                red += picture.pixel(x, y) == marked ? 1 : 0;
        // At least half the box's area must be red, which allows for edges covered or blended. A
        // 120x20 box needs 1200 red pixels.
        EXPECT_GE(red, lowest->width() * lowest->height() / 2) << lowest->objectName().toStdString() << " missing";
        // Window size, page geometry, scroll value and scrollbar all come back as they were before
        // printing.
        EXPECT_EQ(sheet->size(), QSize(800, 600));
        EXPECT_EQ(page->geometry(), before);
        EXPECT_EQ(page->verticalScrollBar()->value(), 1);
        EXPECT_TRUE(page->verticalScrollBar()->isVisible());
        // Removes the marker, since the same singleton sheets are used by later tests.
        lowest->setStyleSheet({});
        sheet->cmdCancel_Click();
    }
}

TEST_F(SheetFrameTest, TheNoPrinterMessageIsInTheLanguageInForce)
{
    struct Case {
        uint8_t language;
        const char* text;
    };
    const Case cases[] = {
        {1, "Printer error: no default printer is installed"},
        {0, "Errore della stampante: nessuna stampante predefinita installata"},
    };
    // Throws NoPrinterError, which carries no text of its own. The box text expected comes from
    // the language in force, English for 1 and Italian for 0.
    class NoPrinter : public ReportPrinter {
    public:
        void Print(const QImage&) override { throw NoPrinterError(); }
    } none;
    SheetHarness::StoreRows(MetarRows(1));
    SheetHarness::StoreRows(std::vector<SynopRecord>{Land("Iasi")});
    SheetFrame::SetPrinter(&none);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextUtility::Instance().SetLanguage(c.language);
        for (SheetFrame* sheet : {static_cast<SheetFrame*>(&metar), static_cast<SheetFrame*>(&synop)}) {
            // Cleared before each click, so the single box counted belongs to that sheet's print.
            harness.messages.messages.clear();
            // Both sheets are shown again after each language change. The sheet under test
            // therefore has its row and captions in that language before the print button is
            // clicked.
            metar.ShowMetarDataRecord(0);
            synop.ShowSynopDataRecord(0);
            sheet->cmdReport->click();
            ASSERT_EQ(harness.messages.messages.size(), 1u);
            EXPECT_EQ(harness.messages.messages[0].text, c.text);
            EXPECT_EQ(harness.messages.messages[0].style, MsgBoxStyle::Critical);
            EXPECT_TRUE(sheet->FrameCommand->isVisible());
        }
    }
    // The language is shared with later tests and TearDown does not reset it, so English is set
    // back here.
    TextUtility::Instance().SetLanguage(1);
}

// A text longer than its box shows its beginning, in the header and in the tabs.
TEST_F(SheetFrameTest, LongTextsShowTheirBeginning)
{
    // Texts well over 40 characters in two SYNOP boxes and one METAR box. Each box must hold the
    // whole text with its cursor at 0. QLineEdit::setText leaves the cursor at the end, so a
    // cursor at 0 means the sheet moved it back to show the beginning.
    const std::string tendency = "Increasing, then steady; resultant pressure lower than three hours ago";
    SynopRecord land = Land("Iasi");
    land.Station.Country = "United States of America, Commonwealth of the Northern Mariana Islands";
    land.Temperature = tendency;
    MetarRecord metarRow = Metar("Station with a name far longer than the station list and its box");
    // A different, longer text for the METAR box, so the two sheets are not checked against the
    // same string.
    metarRow.Temperature = "under 3657.6000 m " + tendency;
    SheetHarness::StoreRows(std::vector<SynopRecord>{land});
    SheetHarness::StoreRows(std::vector<MetarRecord>{metarRow});
    synop.ShowSynopDataRecord(0);
    metar.ShowMetarDataRecord(0);
    const std::pair<SheetFrame*, const char*> boxes[] = {
        {&synop, "txtCountry"}, {&synop, "txtTemperature"}, {&metar, "txtmTemperature"}};
    for (const auto& [sheet, name] : boxes) {
        SCOPED_TRACE(name);
        ASSERT_NE(sheet->Box(name), nullptr);
        EXPECT_GT(sheet->BoxText(name).size(), 40);
        EXPECT_EQ(sheet->Box(name)->cursorPosition(), 0);
    }
}

// Keys: Escape closes, the four buttons have distinct access keys in both languages, and Down
// on the station list keeps stepping through the stations.
TEST_F(SheetFrameTest, TheSheetWorksFromTheKeyboard)
{
    // Four rows, so two Downs after reaching index 1 land on index 3, the last one.
    SheetHarness::StoreRows(MetarRows(4));
    for (uint8_t language : {uint8_t{1}, uint8_t{0}}) {
        SCOPED_TRACE(language);
        TextUtility::Instance().SetLanguage(language);
        metar.ShowMetarDataRecord(0);
        QSet<int> keys;
        for (QPushButton* button : {metar.cmdNext, metar.cmdPrevious, metar.cmdReport, metar.cmdCancel}) {
            // QKeySequence::mnemonic takes the letter marked by & in a button text and is empty
            // when none is marked. Empty keys are counted as 0, so a second empty one cannot raise
            // the count, and four distinct values are required.
            const QKeySequence key = QKeySequence::mnemonic(button->text());
            EXPECT_FALSE(key.isEmpty()) << button->text().toStdString();
            keys.insert(key.isEmpty() ? 0 : key[0].toCombined());
        }
        EXPECT_EQ(keys.size(), 4);
        metar.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&metar));
        // An access key clicks its button after the button has shown itself pressed.
        QTest::keyClick(QApplication::focusWidget(), language == 0 ? Qt::Key_S : Qt::Key_N, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return metar.CurrentRecord == 1; }, 30000));
        metar.cmbWmoId->setFocus();
        // The first Down goes to the station list and the second to whatever holds the focus then.
        // The list must still hold the focus, stepping 1 to 2 to 3 and giving "4/4".
        QTest::keyClick(metar.cmbWmoId, Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(metar.CurrentRecord, 3);
        EXPECT_EQ(metar.windowTitle(), language == 0 ? "Dati Meteo - Record: 4/4" : "Meteo Data - Record: 4/4");
        EXPECT_TRUE(metar.cmbWmoId->hasFocus());
        // Escape must both hide and unload the sheet, so the next pass builds it afresh.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(metar.isVisible());
        EXPECT_FALSE(metar.IsLoaded());
    }
}

// Every press of an access key clicks its button once, also when the presses come faster than
// the button shows itself pressed.
TEST_F(SheetFrameTest, FastAccessKeysStepOnceEach)
{
    // Sixty rows keep every case inside the table. 50 Nexts from 0 give 50, 30 Previous give 20,
    // and 20 slower Nexts give 40, so no press is lost at an end.
    SheetHarness::StoreRows(MetarRows(60));
    metar.ShowMetarDataRecord(0);
    metar.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&metar));
    struct Case {
        Qt::Key key;
        int presses;
        int pause;  // milliseconds between presses
        int16_t after;
    };
    // The pause is 20 ms in the first two cases, shorter than the pressed display; the third uses
    // 100 ms between presses.
    const Case cases[] = {{Qt::Key_N, 50, 20, 50}, {Qt::Key_P, 30, 20, 20}, {Qt::Key_N, 20, 100, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.presses << " x " << QKeySequence(c.key).toString().toStdString()
                                        << " every " << c.pause << " ms");
        for (int press = 0; press < c.presses; ++press) {
            QTest::keyClick(QApplication::focusWidget(), c.key, Qt::AltModifier);
            QTest::qWait(c.pause);
        }
        // The last press clicks once its button has shown itself pressed.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !metar.cmdNext->isDown() && !metar.cmdPrevious->isDown(); }, 30000));
        // Every press must count exactly once, however the presses overlapped the pressed state of
        // the buttons.
        EXPECT_EQ(metar.CurrentRecord, c.after);
    }
}

// Escape with the station list dropped down closes the list alone, from the keyboard as from
// the list's own key; the next Escape closes the sheet.
TEST_F(SheetFrameTest, EscapeClosesTheDroppedDownListFirst)
{
    // F4 and Alt+Down each open the station list's popup. Each pass reopens the sheet at record 1
    // and activates it, since the previous pass closed it.
    SheetHarness::StoreRows(MetarRows(3));
    for (const QKeyCombination drop : {QKeyCombination(Qt::Key_F4), QKeyCombination(Qt::AltModifier, Qt::Key_Down)}) {
        SCOPED_TRACE(QKeySequence(drop).toString().toStdString());
        metar.ShowMetarDataRecord(1);
        metar.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&metar));
        metar.cmbWmoId->setFocus();
        QTest::keyClick(metar.cmbWmoId, drop.key(), drop.keyboardModifiers());
        // Checks that the popup really opened, so the Escape that follows tests the popup case and
        // not the plain one.
        ASSERT_TRUE(metar.cmbWmoId->view()->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(metar.cmbWmoId->view()->isVisible());
        EXPECT_TRUE(metar.isVisible());
        EXPECT_EQ(metar.CurrentRecord, 1);
        // The focus is read after the popup closes, because it returns from the popup's view to
        // the sheet. The second Escape is sent to whatever holds it then.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_FALSE(metar.isVisible());
    }
}

// Escape closes the sheet whichever of its controls has the focus.
TEST_F(SheetFrameTest, EscapeFromAnyControlClosesTheSheet)
{
    // Each case picks its control through a captureless lambda, which converts to the function
    // pointer stored in Case. The control is fetched only after the sheet is shown.
    SheetHarness::StoreRows(MetarRows(2));
    struct Case {
        const char* name;
        int tab;
        QWidget* (*control)(frmMetarMeteoData&);
    };
    const Case cases[] = {
        {"station list", 0, [](frmMetarMeteoData& sheet) -> QWidget* { return sheet.cmbWmoId; }},
        {"text box", 0, [](frmMetarMeteoData& sheet) -> QWidget* { return sheet.Box("txtmTemperature"); }},
        {"report text", SheetFrame::kMessageTab, [](frmMetarMeteoData& sheet) -> QWidget* { return sheet.txtMessage; }},
        {"button", 0, [](frmMetarMeteoData& sheet) -> QWidget* { return sheet.cmdNext; }},
        {"tabs", 0, [](frmMetarMeteoData& sheet) -> QWidget* { return sheet.tabDatiMeteo->tabBar(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        metar.ShowMetarDataRecord(0);
        metar.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&metar));
        // The report text lives on the message tab, which is selected first; on another tab
        // txtMessage would be hidden and could not take the focus.
        metar.tabDatiMeteo->SetTab(c.tab);
        QWidget* control = c.control(metar);
        control->setFocus();
        // Confirms the focus really landed on the control, otherwise the Escape would test some
        // other widget.
        ASSERT_EQ(QApplication::focusWidget(), control);
        QTest::keyClick(control, Qt::Key_Escape);
        EXPECT_FALSE(metar.isVisible());
    }
}

// A language switch with a sheet open shows the row again in the new language: caption with
// its record counter, tabs, labels and the station-kind label.
TEST_F(SheetFrameTest, ALanguageSwitchRefreshesTheWholeSheet)
{
    struct Case {
        int option;
        const char* tab0;
        const char* kindLabel;
        const char* countryLabel;
        const char* title;
    };
    // Option 0 of the language dialog gives the Italian texts and option 1 the English ones,
    // matching the SetLanguage values used elsewhere.
    const Case cases[] = {
        {0, "Dati Meteo", "Stazione di Terra", "Nazione", "Dati Meteo - Record: 2/2"},
        {1, "Meteo Data", "Land Station", "Country", "Meteo Data - Record: 2/2"},
    };
    SheetHarness::StoreRows(std::vector<SynopRecord>{Land("Iasi"), Land("Arad")});
    // Record 2 of 2 is shown, so the switch must keep the position and re-caption the counter in
    // the new language.
    synop.ShowSynopDataRecord(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab0);
        frmLanguage dialog;
        dialog.Option[static_cast<size_t>(c.option)]->setChecked(true);
        dialog.cmdOK->click();
        // Lets any refresh queued by the dialog's OK run before the captions are checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(synop.windowTitle(), c.title);
        EXPECT_EQ(synop.tabDatiMeteo->TabCaption(0), c.tab0);
        EXPECT_EQ(synop.lblWmoId->text(), c.kindLabel);
        EXPECT_EQ(synop.findChild<QLabel*>("Label25")->text(), c.countryLabel);
        EXPECT_EQ(synop.cmbWmoId->currentText(), "Arad");
    }
    EXPECT_TRUE(harness.messages.messages.empty());
}

// The header labels that a row chose (station kind and the ICAO/quadrant label) follow a
// language switch also on an empty sheet, open at the switch or opened after it.
TEST_F(SheetFrameTest, AnEmptySheetsHeaderLabelsFollowALanguageSwitch)
{
    // A ship row of type BBXX and kind 2, expected to give "Ship" and "Quadrant" where land and
    // airport rows give "ICAO Id".
    SynopRecord ship = Land("SHIP");
    ship.Station.Type = "BBXX";
    ship.Station.StationKind = 2;
    struct Case {
        const char* name;
        SheetFrame* sheet;
        std::optional<SynopRecord> synopRow;
        bool closed;
        uint8_t to;
        const char* kindLabel;
        const char* icaoLabel;
    };
    const Case cases[] = {
        {"metar", &metar, std::nullopt, false, 1, "Airport", "ICAO Id"},
        {"metar reopened", &metar, std::nullopt, true, 1, "Airport", "ICAO Id"},
        {"land", &synop, Land("Iasi"), false, 1, "Land Station", "ICAO Id"},
        {"ship", &synop, ship, false, 1, "Ship", "Quadrant"},
        {"ship reopened", &synop, ship, true, 1, "Ship", "Quadrant"},
        {"ship to Italian", &synop, ship, false, 0, "Nave", "Quadrante"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // from is the other language, set in both TextUtility and Settings, so the dialog's choice
        // is always a real change.
        const uint8_t from = c.to == 0 ? 1 : 0;
        TextUtility::Instance().SetLanguage(from);
        Settings::StoreLanguage(from);
        if (c.synopRow) {
            SheetHarness::StoreRows(std::vector<SynopRecord>{*c.synopRow});
            synop.ShowSynopDataRecord(0);
        } else {
            SheetHarness::StoreRows(MetarRows(1));
            metar.ShowMetarDataRecord(0);
        }
        // The tables are emptied after the row is shown. The sheet then has no row left at the
        // switch, and its labels must still follow the row it showed last.
        SheetHarness::EmptyTables();
        if (c.closed)
            c.sheet->close();
        frmLanguage dialog;
        dialog.Option[c.to]->setChecked(true);
        dialog.cmdOK->click();
        QCoreApplication::processEvents();
        if (c.closed) {
            metar.ShowMetarDataRecord(0);
            synop.ShowSynopDataRecord(0);
        }
        EXPECT_EQ(c.sheet->lblWmoId->text().toStdString(), c.kindLabel);
        EXPECT_EQ(c.sheet->lblICAO->text().toStdString(), c.icaoLabel);
        // Both sheets are closed so the next case opens them from the language it sets.
        metar.cmdCancel_Click();
        synop.cmdCancel_Click();
    }
    EXPECT_TRUE(harness.messages.messages.empty());
}

// A table that shrinks under the row on screen leaves no station behind: header boxes, report
// text and the record counter are cleared with the tabs.
TEST_F(SheetFrameTest, ATableThatShrinksClearsHeaderAndCaption)
{
    // Shows "Sibiu" at index 2, then stores a single row, which removes that index.
    SheetHarness::StoreRows(std::vector<SynopRecord>{Land("Iasi"), Land("Arad"), Land("Sibiu")});
    synop.ShowSynopDataRecord(2);
    ASSERT_EQ(synop.BoxText("txtTemperature"), "10.0 °C");
    SheetHarness::StoreRows(std::vector<SynopRecord>{Land("Cluj")});
    // The caption loses its record counter entirely, and every header box and the report text are
    // emptied. The list holds just the new row.
    EXPECT_EQ(synop.windowTitle(), "Meteo Data");
    EXPECT_EQ(synop.tabDatiMeteo->Tab(), SheetFrame::kEmptyTab);
    for (const char* name : {"txtIcaoId", "txtCountry", "txtStatType", "txtTemperature"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(synop.BoxText(name).isEmpty());
    }
    EXPECT_TRUE(synop.txtMessage->toPlainText().isEmpty());
    EXPECT_EQ(synop.cmbWmoId->count(), 1);
}

// A sheet opens inside the available area of the screen, wherever it was left.
TEST_F(SheetFrameTest, ASheetOpensInsideTheScreen)
{
    SheetHarness::StoreRows(MetarRows(2));
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Two starting points: 20 by 15 px inside the bottom-right corner of the available area, and
    // far off the top-left. After the show, the frame's top-left must lie in the area.
    for (const QPoint& start : {QPoint(area.right() - 20, area.bottom() - 15), QPoint(-300, -200)}) {
        SCOPED_TRACE(start.x());
        metar.move(start);
        metar.ShowMetarDataRecord(0);
        EXPECT_TRUE(area.contains(metar.frameGeometry().topLeft()));
        // Bottom and right are checked only when the frame is not larger than the area, since a
        // larger frame cannot fit.
        if (metar.frameGeometry().height() <= area.height()) {
            EXPECT_LE(metar.frameGeometry().bottom(), area.bottom());
        }
        if (metar.frameGeometry().width() <= area.width()) {
            EXPECT_LE(metar.frameGeometry().right(), area.right());
        }
        metar.cmdCancel_Click();
    }
}

// Both sheets fit an 800x600 screen in both languages: they open within its area, they can be
// made as small as the screen, and then every box of every tab can be scrolled into view inside
// the window.
TEST_F(SheetFrameTest, TheSheetsFitASmallScreen)
{
    harness.DecodeFixture("taf_bulletins.txt");
    harness.DecodeFixture("synop_land.txt");
    const QSize screen(800, 600);
    // The real screen's available area bounds the opening size. The fixed 800x600 is the target
    // for the minimum size and the resized window.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (const uint8_t language : {uint8_t{1}, uint8_t{0}}) {
        TextUtility::Instance().SetLanguage(language);
        for (SheetFrame* sheet : {static_cast<SheetFrame*>(&metar), static_cast<SheetFrame*>(&synop)}) {
            SCOPED_TRACE(sheet->objectName().toStdString() + (language == 0 ? " italian" : " english"));
            if (sheet == &metar)
                metar.ShowMetarDataRecord(0);
            else
                synop.ShowSynopDataRecord(0);
            QApplication::processEvents();
            EXPECT_LE(sheet->frameGeometry().width(), area.width());
            EXPECT_LE(sheet->frameGeometry().height(), area.height());
            // The larger of minimumSizeHint and minimumSize in each dimension is the smallest size
            // the layout will take.
            const QSize least = sheet->minimumSizeHint().expandedTo(sheet->minimumSize());
            EXPECT_LE(least.width(), screen.width()) << "at least " << least.width() << " px wide";
            EXPECT_LE(least.height(), screen.height()) << "at least " << least.height() << " px high";
            sheet->resize(screen);
            QApplication::processEvents();
            EXPECT_EQ(sheet->size(), screen);
            const QRect inside(QPoint(0, 0), sheet->size());
            // A control's rectangle in the sheet's own coordinates, used to test containment in
            // the window and in a page's viewport.
            const auto placeOf = [sheet](const QWidget* control) {
                return QRect(control->mapTo(sheet, QPoint(0, 0)), control->size());
            };
            // The station list and Cancel must lie inside the 800x600 window without any
            // scrolling.
            for (QWidget* control : {static_cast<QWidget*>(sheet->cmbWmoId), static_cast<QWidget*>(sheet->cmdCancel)})
                EXPECT_TRUE(inside.contains(placeOf(control))) << control->objectName().toStdString();
            int boxes = 0;
            // Every tab below the empty tab is enabled, selected, and must be a QScrollArea.
            for (int tab = 0; tab < SheetFrame::kEmptyTab; ++tab) {
                sheet->tabDatiMeteo->SetTabEnabled(tab, true);
                sheet->tabDatiMeteo->SetTab(tab);
                auto* page = qobject_cast<QScrollArea*>(sheet->tabDatiMeteo->widget(tab));
                ASSERT_NE(page, nullptr) << "tab " << tab << " does not scroll";
                QApplication::processEvents();
                // Only line edits, buttons and plain text edits visible within the page count as
                // boxes; labels and containers are skipped.
                for (QWidget* control : page->widget()->findChildren<QWidget*>()) {
                    if (!qobject_cast<QLineEdit*>(control) && !qobject_cast<QAbstractButton*>(control) &&
                        !qobject_cast<QPlainTextEdit*>(control))
                        continue;
                    if (!control->isVisibleTo(page->widget()))
                        continue;
                    ++boxes;
                    // The whole box, not only its cursor as ensureWidgetVisible would.
                    const QRect box(control->mapTo(page->widget(), QPoint(0, 0)), control->size());
                    // Margins of half the size plus one around the center ask for the whole
                    // rectangle. A 100x20 box at (300,500) has center (349,509) and margins 51 and
                    // 11.
                    page->ensureVisible(box.center().x(), box.center().y(), box.width() / 2 + 1, box.height() / 2 + 1);
                    QApplication::processEvents();
                    const QRect place = placeOf(control);
                    const QRect view = placeOf(page->viewport());
                    EXPECT_TRUE(inside.contains(place) && view.contains(place))
                        << "tab " << tab << " " << control->objectName().toStdString() << " at " << place.x() << ","
                        << place.y() << " " << place.width() << "x" << place.height();
                }
            }
            // More than 50 boxes across all tabs, so the loop cannot pass having found next to
            // nothing.
            EXPECT_GT(boxes, 50);
            sheet->cmdCancel_Click();
        }
    }
    // Sets English back for later tests, since the language is shared and not reset in TearDown.
    TextUtility::Instance().SetLanguage(1);
}
