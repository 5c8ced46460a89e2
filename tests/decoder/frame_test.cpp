// Decoding runs: a bulletin file (reject file, progress, capacity, stop, logs) and a typed
// message (its sheet, its table), with the real message decoders.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Hooks.h"
#include "core/TextUtility.h"
#include "decoder/MeteoDecode.h"
#include "decoder/records/ResultTables.h"
#include "support/LogText.h"
#include "support/ProgramFolder.h"
#include "support/TestFiles.h"

namespace {

using testsupport::ProgramFolder;

// Stands in for the window's progress display and keeps what the decoder reports. The maximum and
// each position are stored, while labels and the report are ignored. The maximum starts at -1, so
// a run that never calls SetMaximum stays visible.
class RecordingProgress : public DecodeProgress {
public:
    void SetMaximum(int64_t bytes) override { maximum = bytes; }
    void SetPosition(int64_t bytes) override { positions.push_back(bytes); }
    void SetLabel(DecodeLabel, const std::string&) override {}
    // Returns lists owned by this object, so whatever the decoder adds to them outlives the call.
    TextList& Countries() override { return countries; }
    TextList& Stations() override { return stations; }
    void ShowReport() override {}

    int64_t maximum = -1;
    // Kept in call order; the stop test compares the last one with the maximum.
    std::vector<int64_t> positions;
    TextList countries;
    TextList stations;
};

// Calls back at each turn the run gives to window events.
class CallbackEvents : public PendingEvents {
public:
    explicit CallbackEvents(std::function<void()> callback) : mCallback(std::move(callback)) {}
    // Counts the turn before calling back, so a callback that reads turns sees the current turn
    // already included.
    void Process() override
    {
        ++turns;
        mCallback();
    }
    int turns = 0;

private:
    std::function<void()> mCallback;
};

// Builds a framed bulletin: a ZCZC line, a SAIT31 heading, one METAR line per report and an NNNN
// line, so the file has reports + 3 lines. Stations cycle through three ICAO names, so with 4
// reports row 3 is LIRF again. The observation minute is 10 + i % 40, which always has two digits;
// i = 3 gives "121113Z".
std::string MetarBulletin(int reports, const char* lineEnd = "\r\n")
{
    std::string text = std::string("ZCZC 001") + lineEnd + "SAIT31 LIIB 121150" + lineEnd;
    const char* stations[] = {"LIRF", "LIML", "LIRU"};
    for (int i = 0; i < reports; ++i)
        text += std::string("METAR ") + stations[i % 3] + " 1211" + std::to_string(10 + i % 40) +
                "Z 24010KT 9999 FEW030 15/10 Q1015=" + lineEnd;
    return text + "NNNN" + lineEnd;
}

// The same four-report bulletin is decoded once with each line-end kind, including CR CR LF. Every
// kind must give identical rows and must leave the input file byte for byte as written.
TEST(FrameRun, LineEndsOfEveryKindGiveTheSameRowsAndTheFileIsOnlyRead)
{
    ProgramFolder folder;
    MeteoDecode decoder(folder.Database());
    for (const char* end : {"\r\n", "\r", "\n", "\r\r\n"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(end)));
        const std::string text = MetarBulletin(4, end);
        const std::string path = folder.Write("bulletin.txt", text);
        decoder.DecodeFile(path);
        EXPECT_EQ(MetarCount, 4);
        // With four reports the stations are LIRF, LIML, LIRU, LIRF, so the fourth row falls back
        // to the first station of the cycle.
        EXPECT_EQ(MetarTable[3].Station.IcaoName, "LIRF");
        EXPECT_EQ(decoder.Stats().Stored, 4);
        // Decoding must only read the input; a changed file would mean the run wrote into it.
        EXPECT_EQ(testfiles::ReadWholeFile(path), text);
    }
}

// Logs quote the file's physical line whatever its line ends.
TEST(FrameRun, LogsQuoteThePhysicalLineForEveryLineEnd)
{
    ProgramFolder folder;
    MeteoDecode decoder(folder.Database());
    for (const char* end : {"\r\r\n", "\r\n", "\r", "\n"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(end)));
        DiagnosticList().Clear();
        const std::string e = end;
        decoder.DecodeFile(folder.Write("lines.txt", "ZCZC 001" + e + "SAIT31 LIIB 121150" + e +
                                                         "SAFR31 LFPW 121150" + e +
                                                         "METAR LIRF 121110Z 24010KT 9999 15/10 Q1015=" + e +
                                                         "NNNN" + e));
        EXPECT_TRUE(testlog::Logged("Unaspected Header. Line: 3"));
        EXPECT_EQ(MetarCount, 1);
    }
}

// A file is read a piece at a time: a line end that the end of a piece cuts, of any kind, and a
// line longer than a piece read as in one text.
TEST(FrameRun, LinesAcrossTheFilesPiecesReadAsInOneText)
{
    ProgramFolder folder;
    MeteoDecode decoder(folder.Database());
    const std::string heading = "SAIT31 LIIB 121150";
    // The bulletin is built with the same line end throughout, so the heading's line end is the
    // one the piece boundary cuts.
    for (const std::string end : {"\r\r\n", "\r\n", "\r", "\n"}) {
        const std::string bulletin = heading + end + "SAFR31 LFPW 121150" + end +
                                     "METAR LIRF 121110Z 24010KT 9999 15/10 Q1015=" + end + "NNNN" +
                                     end;
        // The first piece ends at each byte of the heading's line end and just before and after,
        // after lines of that end or of CR alone (no LF before the heading).
        for (size_t at = 0; at < 2 * (end.size() + 3); ++at) {
            // The heading is 18 bytes long, so into runs from 17 (the piece ends before the
            // heading's last byte) to 17 + end.size() + 2 (one byte into the next line). For CR LF
            // that is 17 to 21: before the last byte, before CR, between CR and LF, after LF, and
            // one byte past it.
            const size_t into = heading.size() - 1 + at / 2;
            // Each boundary is tried twice, once after filler lines of the same line end and once
            // after filler lines ending in CR alone.
            const std::string fillerEnd = at % 2 == 0 ? end : "\r";
            SCOPED_TRACE(testing::PrintToString(end) + " piece end " + std::to_string(into) +
                         " after " + testing::PrintToString(fillerEnd));
            // The offset of the heading in the file, chosen so that the first piece ends exactly
            // `into` bytes into the heading.
            const size_t start = MeteoDecode::kReadPieceBytes - into;  // of the heading
            std::string text;
            int lines = 0;
            const std::string filler = "NNNN" + fillerEnd;
            // Whole filler lines are added only while at least two fillers' worth remains. That
            // leaves between one and two fillers for the last line, so the padded last line is
            // never shorter than one filler.
            while (start - text.size() >= 2 * filler.size()) {
                text += filler;
                ++lines;
            }
            // Pads the last filler line with N bytes, so the filler ends exactly at start with its
            // own line end just before the heading.
            text += std::string(start - text.size() - fillerEnd.size(), 'N') + fillerEnd;
            ++lines;
            // If this fails, the boundary would not fall where the trace says and the case would
            // test nothing.
            ASSERT_EQ(text.size(), start);
            DiagnosticList().Clear();
            EXPECT_TRUE(decoder.DecodeFile(folder.Write("pieces.txt", text + bulletin)));
            EXPECT_TRUE(testlog::Logged("Unaspected Header. Line: " + std::to_string(lines + 2)))
                << testlog::LastText();
            EXPECT_EQ(decoder.Stats().Stored, 1);
            // Bytes must count the whole file, filler included, with no byte lost or read twice at
            // the boundary.
            EXPECT_EQ(decoder.Stats().Bytes, static_cast<int64_t>(text.size() + bulletin.size()));
        }
        SCOPED_TRACE(testing::PrintToString(end) + " a line longer than two pieces");
        // Seven bytes past two pieces, so the line crosses two piece boundaries and ends inside a
        // third piece.
        const std::string longLine(2 * MeteoDecode::kReadPieceBytes + 7, 'A');
        const std::string tooLong =
            "Line too long (" + std::to_string(longLine.size()) + " bytes), not decoded; Line: ";
        for (const bool last : {false, true}) {
            DiagnosticList().Clear();
            decoder.DecodeFile(
                folder.Write("pieces.txt", last ? bulletin + longLine : longLine + end + bulletin));
            EXPECT_EQ(decoder.Stats().LongLines, 1);
            EXPECT_EQ(decoder.Stats().Stored, 1);
            // The log gives the line's full length, not the length of a piece, and the bulletin's
            // report is still stored beside it.
            EXPECT_TRUE(testlog::Logged(tooLong + (last ? "5" : "1"))) << testlog::Whole();
            EXPECT_TRUE(
                testlog::Logged(std::string("Unaspected Header. Line: ") + (last ? "2" : "3")));
        }
    }
}

// A file run completes a report without its "=" at the end of its bulletin; its last groups
// reach the row.
TEST(FrameRun, ReportWithoutEqualsIsStoredAtTheEndOfItsBulletin)
{
    using namespace std::string_literals;
    // The cases cover lower-case text with blank lines, METAR alone on its line, SOH and ETX
    // framing with a NUL byte in the remarks, and a report cut off by the next heading. The s
    // suffix keeps the embedded NUL in the string; without it the literal would end there.
    const std::string cases[] = {
        "zczc 001\r\n\r\nsait31 liib 121150\r\n\r\nmetar lirf 121150z 24010kt 9999 q1015\r\n\r\nnnnn\r\n"s,
        "SAIT31 LIIB 121150\nMETAR\nLIRF 121150Z 24010KT 9999 Q1015\n"s,
        "\x01\r\r\n671\r\r\nSAIT31 LIIB 121150\r\r\nSPECI LIRF 121150Z 24010KT 9999 Q1015 RMK\0A)&H\r\r\n\x03"s,
        "SAIT31 LIIB 121150\r\nMETAR LIRF 121150Z 24010KT 9999 Q1015\r\nSAIT32 LIIB 121150\r\n"s,
    };
    ProgramFolder folder;
    MeteoDecode decoder(folder.Database());
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 30));
        decoder.DecodeFile(folder.Write("open.txt", text));
        ASSERT_EQ(MetarCount, 1);
        EXPECT_EQ(MetarTable[0].Station.IcaoName, "LIRF");
        EXPECT_EQ(MetarTable[0].TimeOfObservation.substr(0, 2), "12");
        // Q1015 is the last group in every case, so a filled altimeter value shows the report was
        // stored through its end.
        EXPECT_FALSE(MetarTable[0].Trend[0].AltimeterPressure.empty());  // the last group
        // A report completed at the end of its bulletin is stored, not rejected, so the reject
        // file stays empty.
        EXPECT_EQ(folder.Reject("open.txt"), "");
    }
}

// Bulletins as they are sent: every report is stored whole, and only reports are counted.
TEST(FrameRun, EveryReportOfABulletinIsStoredWithItsOwnWords)
{
    // One bulletin as it is sent, with the table it fills and the rows, message count and reject
    // text it must give.
    struct Case {
        const char* what;
        std::string text;
        bool synop;
        // A text each stored row's message holds, in order.
        std::vector<std::string> rows;
        // Expected as both MessagesRead and Stored, so every message read must also be stored.
        int64_t read;
        // A bulletin without reports goes to the reject file, counted as no message.
        std::string rejects = "";
    };
    // Two land reports reused by several cases; their first groups identify which row holds which
    // report.
    const std::string land1 = "16242 32965 10508 10123";
    const std::string land2 = "16080 32970 20000 10110";
    const std::string lirf = "LIRF 121150Z 24010KT 9999 FEW030 15/10 Q1015";
    const std::string liml = "LIML 121150Z 00000KT 4000 BR BKN008 08/07 Q1022";
    // Rows are matched as substrings of MessageText. For example, "SMIT01 LIIB 120600 AAXX 12061
    // 16242" shows that the heading and the AAXX section are put before the first report. "KJFK
    // ... A2967 =" shows a report that has no "=" of its own is stored with " =" added after it.
    const Case cases[] = {
        {"a byte-order mark", "\xEF\xBB\xBFZCZC 001\r\nSMIT01 LIIB 120600\r\nAAXX 12061\r\n" + land1 + "=\r\n" +
             land2 + "=\r\nNNNN\r\n", true, {"SMIT01 LIIB 120600 AAXX 12061 16242", "16080"}, 2},
        {"AAXX alone, its date on the next line",
         "SMIT01 LIIB 120600\r\nAAXX\r\n12061\r\n" + land1 + "=\r\n" + land2 + "=\r\n", true,
         {"AAXX 12061 16242", "AAXX 12061 16080"}, 2},
        {"AAXX alone before each report",
         "SMIT01 LIIB 120600\r\nAAXX\r\n12061\r\n" + land1 + "=\r\nAAXX\r\n12061\r\n" + land2 + "=\r\n",
         true, {"AAXX 12061 16242", "AAXX 12061 16080"}, 2},
        {"333 alone on its line", "SMIT01 LIIB 120600\r\nAAXX 12061\r\n" + land1 + "\r\n333\r\n10100 20050=\r\n",
         true, {land1 + " 333 10100 20050="}, 1},
        {"no WMO heading, AAXX on its own line", "AAXX 12061\r\n" + land1 + "=\r\n" + land2 + "=\r\n", true,
         {"AAXX 12061 16242", "AAXX 12061 16080"}, 2},
        {"a METAR without its \"=\"",
         "SAUS70 KWBC 121400\r\nMETAR\r\nKJFK 121352Z 10015KT 10SM BKN022 25/16 A2967\r\n"
         "KDEN 121353Z 10015KT 1SM +TSRA BR BKN022 25/16 A2967=\r\n",
         false, {"KJFK 121352Z 10015KT 10SM BKN022 25/16 A2967 =", "METAR KDEN"}, 2},
        {"a METAR one group a line", "SAUS70 KWBC 121400\r\nMETAR\r\nKJFK 121352Z\r\n10015KT\r\n1\r\n1/4SM\r\nA2967=\r\n",
         false, {"KJFK 121352Z 10015KT 1 1/4SM A2967="}, 1},
        {"tabs between groups", "SAIT31 LIIB 121150\r\nLIRF\t121150Z 24010KT \t9999 FEW030 15/10 Q1015=\r\n", false,
         {lirf + "="}, 1},
        {"a stray word before a TAF",
         "FTIT31 LIIB 121100\r\nTAF\r\nXQXQ\r\nAMD LIRF 121100Z 1212/1318 24010KT 9999 FEW030=\r\n", false,
         {"LIRF 121100Z"}, 1},
        {"length prefix, SOH, channel numbers and an empty bulletin",
         "0000012300\r\n\x01\r\r\n123\r\r\nSAIT31 LIIB 121150\r\n" + lirf + "\r\n\x03\r\n\x01\r\r\n00124\r\r\n"
         "SAIT31 LIIB 121150\r\n\x03\r\n\x01\r\r\n125\r\r\nSAIT31 LIIB 121150\r\n" + liml + "=\r\n\x03\r\n",
         false, {lirf + " =", liml + "="}, 2, "SAIT31 LIIB 121150\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder folder;
        MeteoDecode decoder(folder.Database());
        decoder.DecodeFile(folder.Write("bulletin.txt", c.text));
        // Only the table the case names is checked; the other table is left out.
        const int16_t count = c.synop ? SynopCount : MetarCount;
        ASSERT_EQ(count, static_cast<int16_t>(c.rows.size()));
        for (size_t i = 0; i < c.rows.size(); ++i) {
            const std::string& text = c.synop ? SynopTable[i].MessageText : MetarTable[i].MessageText;
            // find, not equality: each expected text is only part of the stored message.
            EXPECT_NE(text.find(c.rows[i]), std::string::npos) << text;
        }
        const DecodeStats& stats = decoder.Stats();
        EXPECT_EQ(stats.MessagesRead, c.read);
        EXPECT_EQ(stats.Stored, c.read);
        EXPECT_EQ(folder.Reject("bulletin.txt"), c.rejects);
        // Adds up the wrong-item counts of every kind, so a single mis-parsed group in any case
        // fails the test.
        int64_t wrongItems = 0;
        for (const int64_t n : stats.WrongItems)
            wrongItems += n;
        EXPECT_EQ(wrongItems, 0);
    }
}

// COR, AMD, METAR and SPECI before a station hold for that report; the heading's BBB for all.
TEST(FrameRun, AReportsOwnWordsHoldForItAlone)
{
    // The heading carries CCA, the first report carries its own COR, the second its own SPECI, and
    // the third carries no word of its own.
    ProgramFolder folder;
    MeteoDecode decoder(folder.Database());
    decoder.DecodeFile(folder.Write("own.txt",
                                    "SAUS70 KWBC 121400 CCA\r\nMETAR\r\nCOR KJFK 121351Z 31012KT 10SM FEW250 02/M09 A3021=\r\n"
                                    "SPECI KDEN 121403Z 35012KT 2SM -SN BR OVC008 M02/M03 A3002=\r\n"
                                    "KJFK 121451Z 31012KT 10SM FEW250 02/M09 A3021=\r\n"));
    ASSERT_EQ(MetarCount, 3);
    // The bit tested for the corrected mark; only the report that has COR before its station must
    // carry it.
    const int corrected = 1 << 18;
    EXPECT_NE(MetarTable[0].Flags & corrected, 0);
    EXPECT_EQ(MetarTable[1].Flags & corrected, 0);
    EXPECT_EQ(MetarTable[2].Flags & corrected, 0);
    // SPECI written before KDEN applies to that report only; the third report falls back to the
    // METAR given on the line after the heading.
    EXPECT_EQ(MetarTable[1].Station.Type, "SPECI");
    EXPECT_EQ(MetarTable[2].Station.Type, "METAR");
    // The heading's CCA group is stored for every report of the bulletin, unlike COR.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(MetarTable[i].Station.AddedInfo, "CCA");

    // A second run replaces the table, so only this file's two TAF rows remain.
    decoder.DecodeFile(folder.Write("amd.txt", "FTUS80 KWBC 121100\r\nTAF AMD KJFK 121120Z 1212/1318 31012KT P6SM FEW250=\r\n"
                                               "TAF KDEN 121120Z 1212/1318 35012KT P6SM SCT250=\r\n"));
    ASSERT_EQ(MetarCount, 2);
    // The bit tested for the amended mark; only the TAF with AMD before its station carries it.
    const int amended = 1 << 21;
    EXPECT_NE(MetarTable[0].Flags & amended, 0);
    EXPECT_EQ(MetarTable[1].Flags & amended, 0);
}

// A bulletin of the other kind than the run's is skipped and named once, in the language in force.
TEST(FrameRun, ABulletinOfTheOtherKindIsNamed)
{
    const std::string text = "SMIT01 LIIB 120600\r\nAAXX 12061\r\n16242 32965 10508 10123=\r\nNNNN\r\n"
                             "SAUS70 KWBC 121400\r\nMETAR\r\nKJFK 121351Z 31012KT 10SM FEW250 02/M09 A3021=\r\n"
                             "KDEN 121353Z 16008KT 10SM CLR M02/M09 A3021=\r\n";
    struct Case {
        uint8_t language;
        const char* line;
    };
    const Case cases[] = {
        {1, "METAR bulletin SAUS70 KWBC at line 5 not read: this run holds SYNOP reports"},
        {0, "Bollettino METAR SAUS70 KWBC alla riga 5 non letto: questa decodifica contiene messaggi SYNOP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The folder is created with the language set in the program's settings, so the decoder
        // picks it up when it is built.
        ProgramFolder folder({.language = c.language});
        MeteoDecode decoder(folder.Database());
        decoder.DecodeFile(folder.Write("both.txt", text));
        EXPECT_EQ(SynopCount, 1);
        // The METAR bulletin's two reports are both counted as skipped, while the message naming
        // the bulletin is logged only once.
        EXPECT_EQ(decoder.Stats().Skipped, 2);
        const std::vector<std::string> log = testlog::Texts();
        // Counts exact matches in the whole log, so a second copy of the line fails the test just
        // as a missing one does.
        EXPECT_EQ(std::count(log.begin(), log.end(), std::string(c.line)), 1);
    }
}

TEST(FrameRun, LogsOpeningSpeedAndClosingInTheLanguageInForce)
{
    struct Case {
        uint8_t language;
        const char* decoding;
        const char* speed;
        const char* closed;
    };
    const Case cases[] = {
        {1, "Decoding ... ", "Decoding Speed: ", "File %s Closed"},
        {0, "Decodifica ... ", "Velocita di Decodifica: ", "Chiusura File: %s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.decoding);
        ProgramFolder folder({.language = c.language});
        MeteoDecode decoder(folder.Database());
        const std::string text = MetarBulletin(2);
        const std::string path = folder.Write("log.txt", text);
        decoder.DecodeFile(path);
        std::vector<std::string> log = testlog::Texts();
        ASSERT_GE(log.size(), 3u);
        // The first line gives the path and the file size, written as the digits followed directly
        // by "Bytes" with no space.
        EXPECT_EQ(log.front(), c.decoding + path + " (" + std::to_string(text.size()) + "Bytes)");
        // The speed line comes second to last. Its value depends on timing, so only its start and
        // its end are checked.
        EXPECT_TRUE(log[log.size() - 2].starts_with(c.speed)) << log[log.size() - 2];
        EXPECT_TRUE(log[log.size() - 2].ends_with(" Bytes/sec")) << log[log.size() - 2];
        std::string closed = c.closed;
        // Puts the path in place of %s in the expected closing line, so each language's word order
        // is checked.
        closed.replace(closed.find("%s"), 2, path);
        EXPECT_EQ(log.back(), closed);
    }
}

// Inputs of one name in different folders keep their own rejects, and an input name of
// 255 bytes still gets a reject file.
TEST(FrameRun, RejectFilesOfLongAndSameNamedInputs)
{
    ProgramFolder folder;
    MeteoDecode decoder(folder.Database());
    // Together with ".txt" this gives a 255-byte input name; the reject name adds more to it.
    const std::string longName(251, 'n');
    struct Input {
        std::string name;
        std::string text;
    };
    // Each text is a single line ending in "=" that holds no report, so the whole text goes to the
    // reject file. The last name is 251 bytes long and has a two-byte UTF-8 character in it.
    const std::vector<Input> inputs = {{"a/same.txt", "FIRST TEXT=\r\n"},
                                       {"b/same.txt", "SECOND TEXT=\r\n"},
                                       {longName + ".txt", "LONG TEXT=\r\n"},
                                       {std::string(199, 'x') + "\xC3\xA9" + std::string(50, 'y'), "UTF TEXT=\r\n"}};
    std::vector<std::string> paths;
    for (const Input& input : inputs) {
        SCOPED_TRACE(input.name.substr(0, 20));
        // Creates the a and b folders, and does nothing harmful for names that sit directly in the
        // folder.
        std::filesystem::create_directories((folder.Folder() / input.name).parent_path());
        decoder.DecodeFile(folder.Write(input.name, input.text));
        ASSERT_FALSE(decoder.RejectFilePath().empty());
        EXPECT_EQ(testfiles::ReadWholeFile(decoder.RejectFilePath()), input.text);
        paths.push_back(decoder.RejectFilePath());
    }
    // Two inputs named same.txt in different folders must get different reject files.
    EXPECT_NE(paths[0], paths[1]);
    // The run of b/same.txt must not overwrite the reject file of a/same.txt.
    EXPECT_EQ(testfiles::ReadWholeFile(paths[0]), "FIRST TEXT=\r\n");
}

TEST(FrameRun, RejectFileIsNamedAfterTheBulletinAndHoldsOnlyTheLastRun)
{
    ProgramFolder folder;
    MeteoDecode decoder(folder.Database());
    // One valid METAR and one text that is no report, so exactly one of the two messages is
    // rejected.
    const std::string path = folder.Write("mixed.txt", "LIRF 121150Z 24010KT 9999 Q1015=\r\nNOT A REPORT=\r\n");
    decoder.DecodeFile(path);
    // The reject file sits in WrongFiles, named after the input followed by a dash; the part
    // between the dash and ".Wrong" is not checked.
    const std::string wrong = (folder.Folder() / "WrongFiles" / "mixed.txt-").string();
    EXPECT_TRUE(decoder.RejectFilePath().starts_with(wrong) && decoder.RejectFilePath().ends_with(".Wrong"))
        << decoder.RejectFilePath();
    // Only the rejected line is written, with its line end, and the stored report is left out.
    EXPECT_EQ(folder.Reject("mixed.txt"), "NOT A REPORT=\r\n");
    EXPECT_EQ(decoder.Stats().MessagesRead, 2);
    EXPECT_EQ(decoder.Stats().Rejected, 1);

    folder.Write("mixed.txt", "LIRF 121150Z 24010KT 9999 Q1015=\r\n");
    decoder.DecodeFile(path);
    // A second run of the same input that rejects nothing leaves the reject file empty; nothing
    // from the first run remains.
    EXPECT_EQ(folder.Reject("mixed.txt"), "");
}

TEST(FrameRun, EveryByteOfALineIsPreparedWhereverItFalls)
{
    // Lines are read eight bytes at a time: a byte to change is placed at every position of
    // a word and of the tail. Each line is a text without a report, written back as prepared.
    struct Case {
        const char* byte;
        const char* prepared;
    };
    const Case cases[] = {
        {"x", "X"},                  // lower case
        {"\x01", " "},               // control character
        {"\x7f", "\x7f"},             // DEL is no control character here
        {"\t", " "},                 // a tab is a blank
        {"\xe9", "\xc3\xa9"},         // Latin-1
        {"\xc3\xa9", "\xc3\xa9"},     // UTF-8 already
        {"`", "`"},                  // the last byte kept as it is
        {"{", "{"},                  // past the lower case letters
    };
    ProgramFolder folder;
    MeteoDecode decoder(folder.Database());
    for (const Case& c : cases) {
        std::string text;
        std::string expected;
        for (size_t position = 1; position < 19; ++position) {
            std::string line(20, 'Q');
            std::string prepared = line;
            // The same position is changed in the input and in the expected text, so the lines
            // differ only where the byte was prepared.
            line.replace(position, 1, c.byte);
            prepared.replace(position, 1, c.prepared);
            text += line + "=\r\n";
            expected += prepared + "=\r\n";
        }
        SCOPED_TRACE(c.prepared);
        decoder.DecodeFile(folder.Write("bytes.txt", text));
        // These lines hold no report, so they go to the reject file as prepared, and that file
        // shows the result of each byte.
        EXPECT_EQ(folder.Reject("bytes.txt"), expected);
    }
}

TEST(FrameRun, EmptyOrMissingFileLeavesTheTablesAsTheyWere)
{
    ProgramFolder folder;
    MeteoDecode decoder(folder.Database());
    // Fills the table with two rows first, so every failing case afterwards can show the table was
    // left untouched.
    decoder.DecodeFile(folder.Write("full.txt", MetarBulletin(2)));
    ASSERT_EQ(MetarCount, 2);
    struct Case {
        std::string path;
        std::string log;
        std::string cause;  // of the log line and ReadError()
    };
    // A file past what the decoder holds is refused before a byte is read (a sparse file).
    const std::string huge = folder.Write("huge.txt", "");
    // Only the size is set, so no data is written; the decoder must refuse the file by its size
    // alone.
    std::filesystem::resize_file(huge, static_cast<uintmax_t>(MeteoDecode::kMaxFileBytes) + 1);
    // The cases are an empty file, a missing file, the folder itself (a directory), and a file one
    // byte larger than kMaxFileBytes. The log line and ReadError give both the size and the limit.
    const Case cases[] = {
        {folder.Write("empty.txt", ""), "Empty file: ", ""},
        {(folder.Folder() / "missing.txt").string(), "Cannot read file: ", "No such file or directory"},
        {folder.Folder().string(), "Cannot read file: ", "not a regular file"},
        {huge, "Cannot read file: ", "file too large (536870913 bytes, at most 536870912)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        DiagnosticList().Clear();
        decoder.DecodeFile(c.path);
        EXPECT_EQ(decoder.ReadError(), c.cause);
        // Exactly one log line per case: the log text, the path and, when there is a cause, the
        // cause in parentheses.
        EXPECT_EQ(testlog::Texts(),
                  std::vector<std::string>{c.log + c.path + (c.cause.empty() ? "" : " (" + c.cause + ")")});
        // Failing before any line is read must leave the rows of the earlier run in place.
        EXPECT_EQ(MetarCount, 2);
        EXPECT_EQ(MetarTable[1].Station.IcaoName, "LIML");
    }
    // The empty file produces no reject content either.
    EXPECT_EQ(folder.Reject("empty.txt"), "");
}

TEST(FrameRun, CapacityEndsTheRunAfterTheLineThatReachedIt)
{
    struct Case {
        int maxMessages;
        int32_t capacity;
        int16_t rows;
        const char* log;
    };
    // A capacity out of range takes the default.
    const Case cases[] = {{3, 3, 3, "3 Msg: Max Message number reached."},
                          {0, 0, 1, "0 Msg: Max Message number reached."},
                          {-5, 5000, 10, "MaxMessages = -5: out of range 0 - 2147483647, default 5000 taken"}};
    // A capacity of 3 stores 3 rows. A capacity of 0 still stores 1, because the line that reached
    // the capacity is finished before the stop. A capacity of -5 is out of range, so the default
    // of 5000 is used and all 10 reports fit.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxMessages);
        ProgramFolder folder({.maxMessages = c.maxMessages});
        MeteoDecode decoder(folder.Database());
        // The capacity is read from the settings when the decoder is built, before any file is
        // decoded.
        EXPECT_EQ(decoder.MaxMessages(), c.capacity);
        decoder.DecodeFile(folder.Write("ten.txt", MetarBulletin(10)));
        EXPECT_EQ(MetarCount, c.rows);
        // The table's size must equal the rows in use, not the capacity.
        EXPECT_EQ(MetarTable.size(), static_cast<size_t>(c.rows));  // only the rows in use
        EXPECT_TRUE(testlog::Logged(c.log));
        // MessagesRead equals the rows, so no message after the one that reached the capacity was
        // even read.
        EXPECT_EQ(decoder.Stats().MessagesRead, c.rows);  // nothing read after the stop
    }
}

TEST(FrameRun, StopRequestLeavesTheProgressWhereItWas)
{
    ProgramFolder folder;
    MeteoDecode decoder(folder.Database());
    RecordingProgress progress;
    decoder.SetProgress(&progress);
    const std::string text = MetarBulletin(30);
    // Closing the file on the first turn is how a stop request reaches the run from the window.
    CallbackEvents events([&decoder] { decoder.CloseFile(); });
    hooks::SetPendingEvents(&events);
    decoder.DecodeFile(folder.Write("stop.txt", text));
    hooks::SetPendingEvents(nullptr);

    // Turns come after every tenth line, so a 33-line file stopped on its first turn gives exactly
    // one turn.
    EXPECT_EQ(events.turns, 1);  // after the 10th line
    EXPECT_EQ(decoder.Stats().Lines, 10);
    EXPECT_EQ(MetarCount, 8);
    ASSERT_FALSE(progress.positions.empty());
    // The last position stays short of the file size, so the progress shows where the run stopped
    // rather than 100 %.
    EXPECT_LT(progress.positions.back(), progress.maximum);
    // The log tells a stopped run from a complete one, with where it stopped and its counts.
    const auto countsLine = [&decoder] {
        // The summary line the run logs at its end, whether it stopped or ran to the end, rebuilt
        // from the stats.
        const DecodeStats& s = decoder.Stats();
        return "Messages read: " + std::to_string(s.MessagesRead) + ", stored: " + std::to_string(s.Stored) +
               ", rejected: " + std::to_string(s.Rejected) + ", filtered: " + std::to_string(s.Filtered) +
               ", skipped: " + std::to_string(s.Skipped) + ", failed: " + std::to_string(s.Failed);
    };
    EXPECT_EQ(decoder.Stats().Stored, 8);
    // The stopped line gives the line number, the last position reported to the progress and the
    // file size.
    EXPECT_TRUE(testlog::Logged("Decoding stopped at line 10 (" + std::to_string(progress.positions.back()) +
                                      "/" + std::to_string(text.size()) + " Bytes)"));
    EXPECT_TRUE(testlog::Logged(countsLine()));
    // Clears the log so the checks below see only the second run.
    DiagnosticList().Clear();

    // The next run starts afresh and ends at 100 %.
    progress.positions.clear();
    decoder.DecodeFile(folder.Write("full.txt", text));
    EXPECT_EQ(MetarCount, 30);
    // SetMaximum is called again for the new run and gives the file size.
    EXPECT_EQ(progress.maximum, static_cast<int64_t>(text.size()));
    // A run that reaches the end reports the whole file as its last position.
    EXPECT_EQ(progress.positions.back(), progress.maximum);
    EXPECT_TRUE(testlog::Logged(countsLine()));
    // No line of a complete run may read like a stopped one.
    for (const std::string& line : testlog::Texts())
        EXPECT_EQ(line.find("stopped"), std::string::npos) << line;
}

TEST(FrameRun, PauseWaitsForTheWindowToLiftIt)
{
    ProgramFolder folder;
    MeteoDecode decoder(folder.Database());
    int paused = 0;
    CallbackEvents events([&] {
        if (!decoder.Break() && paused == 0) {
            decoder.Break(true);
        } else if (++paused == 3) {
            // While paused, the run keeps calling Process; turns 2 to 4 raise paused to 3, and the
            // third of them lifts the pause.
            decoder.Break(false);
        }
    });
    hooks::SetPendingEvents(&events);
    decoder.DecodeFile(folder.Write("pause.txt", MetarBulletin(12)));
    hooks::SetPendingEvents(nullptr);
    // Exactly 3 means no turn came after the pause was lifted; another one would have raised
    // paused to 4. The 15-line file ends before a next tenth line.
    EXPECT_EQ(paused, 3);
    EXPECT_EQ(MetarCount, 12);
}

TEST(FrameTyped, StoredMessageReplacesItsTableAndOpensItsSheet)
{
    ProgramFolder folder;
    MeteoDecode decoder(folder.Database());
    testsupport::RecordingSheets sheets;
    hooks::SetSheets(&sheets);
    decoder.DecodeFile(folder.Write("three.txt", MetarBulletin(3)));
    ASSERT_EQ(MetarCount, 3);

    // DecodeLine returns false when the message was stored. The lower-case typed text is accepted.
    EXPECT_FALSE(decoder.DecodeLine("metar liml 121150z 24005kt 9999 sct030 14/09 q1016="));
    // A typed message replaces the three rows of the file run instead of adding to them.
    EXPECT_EQ(MetarCount, 1);
    EXPECT_EQ(MetarTable[0].Station.IcaoName, "LIML");
    // Opens the METAR sheet on the new row 0.
    EXPECT_EQ(sheets.metar, std::vector<int16_t>{0});
    // The typed run does not leave the decoder in line mode afterwards.
    EXPECT_FALSE(decoder.LineMode());

    // A typed SYNOP with its heading fills the SYNOP table only.
    EXPECT_FALSE(decoder.DecodeLine("SMIT01 LIIB 120600 AAXX 12061 16242 32965 10508 10123 20098 40152="));
    EXPECT_EQ(SynopCount, 1);
    EXPECT_EQ(sheets.synop, std::vector<int16_t>{0});
    // Each typed message replaces only the table of its own kind.
    EXPECT_EQ(MetarCount, 1);  // the other table keeps its row
}

TEST(FrameTyped, MessagesThatStoreNothingLogWrongMessage)
{
    struct Case {
        const char* text;
        const char* log;
        RejectReason reason;
    };
    const Case cases[] = {
        {"LIRF 121150Z 24010KT 9999 Q1015", "Wrong Message.", RejectReason::MissingEndSign},
        {"NOT A REPORT=", "Wrong Message.", RejectReason::HeaderNotFound},
    };
    ProgramFolder folder;
    MeteoDecode decoder(folder.Database());
    testsupport::RecordingSheets sheets;
    hooks::SetSheets(&sheets);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DiagnosticList().Clear();
        // DecodeLine returns true when nothing was stored, whether the end sign is missing or no
        // header was found.
        EXPECT_TRUE(decoder.DecodeLine(c.text));
        EXPECT_TRUE(testlog::Logged(c.log));
        // Stats start again for each typed message, so each case counts exactly one rejection and
        // one reason.
        EXPECT_EQ(decoder.Stats().Rejected, 1);
        EXPECT_EQ(decoder.Stats().Count(c.reason), 1);
    }
    // An empty text also returns true: nothing was stored.
    EXPECT_TRUE(decoder.DecodeLine(""));
    EXPECT_TRUE(sheets.metar.empty());
    // Typed messages never write a reject file, so the WrongFiles folder is never created.
    EXPECT_FALSE(std::filesystem::exists(folder.Folder() / "WrongFiles"));

    // Switching the language in the shared TextUtility instance changes later messages without
    // building a new decoder.
    TextUtility::Instance().SetLanguage(0);
    DiagnosticList().Clear();
    decoder.DecodeLine("NOT A REPORT=");
    EXPECT_TRUE(testlog::Logged("Messaggio errato."));
}

}  // namespace
