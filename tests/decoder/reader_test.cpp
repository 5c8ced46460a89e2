// The bulletin reader: framing, headings, message assembly, type detection and the search
// for the start of the coded report.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DBUtility.h"
#include "core/LogList.h"
#include "decoder/BulletinReader.h"
#include "decoder/DecodeContext.h"
#include "decoder/StationLookup.h"
#include "support/LogText.h"
#include "support/ProgramFolder.h"
#include "support/ReasonCounts.h"

namespace {

using testsupport::ProgramFolder;

// Snapshot of the context fields the reader has set when it hands a report on. The strings are
// copies, so later changes to the context leave recorded entries as they were. `start` is -1 for a
// FRONTS bulletin.
struct Dispatched {
    std::string type;
    std::string body;
    int32_t start;
    std::string heading;
    int32_t line;
};

// Takes the place of the decoder: it records what the reader put into the shared DecodeContext
// instead of decoding it. The reader and this dispatch must be built on the same context, since
// the reader writes the fields this method reads.
class RecordingDispatch : public MessageDispatch {
public:
    explicit RecordingDispatch(DecodeContext& context) : mContext(context) {}
    bool DecodeMessage() override
    {
        // Copied at call time, because the reader overwrites these context fields for the next
        // report of the bulletin.
        messages.push_back({mContext.MessageType, mContext.MessageBody, mContext.MessageStart,
                            mContext.Heading, mContext.LineNumber});
        // Handed back to the reader as the decode result; every test here leaves it true.
        return result;
    }

    std::vector<Dispatched> messages;
    bool result = true;

private:
    // Held by reference, so the context must outlive the dispatch; the fixture declares `context`
    // before `dispatch` for this reason.
    DecodeContext& mContext;
};

class ReaderTest : public ::testing::Test {
protected:
    // Members are built in declaration order: folder, log, db, lookup, context, dispatch, reader,
    // each from the ones before it. Reordering the declarations would hand references to objects
    // not yet built. Opening the reject file here gives every TEST_F a reject output that
    // `Rejects` reads back as reader.Wrong in the same folder.
    ReaderTest() : lookup(db, log), context(log, lookup), dispatch(context), reader(context, dispatch)
    {
        context.OpenRejectFile((folder.Folder() / "reader").string());
    }

    // Feeds the lines as the file loop does (upper case) and ends the input.
    void Feed(const std::vector<std::string>& lines, bool finish = true)
    {
        // Each line is a copy, so whatever ProcessLine does to its argument leaves the caller's
        // vector untouched.
        for (std::string line : lines) {
            // The reader reports here whether it took the line; Feed ignores it, and
            // HeaderlessReportsTakeTheirTypeFromTheSearch checks it.
            bool processed = false;
            reader.ProcessLine(line, processed);
        }
        // Finish is what sends a report still open at the end of the input, as the ReaderEnd cases
        // show.
        if (finish)
            reader.Finish();
        // The file is closed on every call, and `Rejects` reads it only after this close. A test
        // that feeds again and then reads rejects reopens the file first, as
        // RejectedFirstReportLeavesTheHeadingAsItWas does.
        context.CloseRejectFile();
    }
    // Reads the whole reject file as text; an empty string means nothing was rejected.
    std::string Rejects() const { return testfiles::ReadWholeFile(folder.Folder() / "reader.Wrong"); }

    ProgramFolder folder;
    LogList log;
    DBUtility db;
    StationLookup lookup;
    DecodeContext context;
    RecordingDispatch dispatch;
    BulletinReader reader;
};

TEST_F(ReaderTest, SynopBulletinGivesOneMessagePerReport)
{
    // The ZCZC and NNNN framing lines reach no report text, and the lines of a report are joined
    // with single blanks.
    Feed({"ZCZC 123", "SMIT01 LIIB 120600", "AAXX 12061", "16242 32965 10508 10123", "20098 40152=",
          "16080 32970 20000 10110=", "NNNN"});
    ASSERT_EQ(dispatch.messages.size(), 2u);
    // The heading is 30 characters, so the expected start is 31.
    const std::string heading = "SMIT01 LIIB 120600 AAXX 12061 ";
    EXPECT_EQ(dispatch.messages[0].type, "AAXX");
    EXPECT_EQ(dispatch.messages[0].body, heading + "16242 32965 10508 10123 20098 40152=");
    EXPECT_EQ(dispatch.messages[0].start, static_cast<int32_t>(heading.size()) + 1);
    // The line number is the fed line that closed the report: "20098 40152=" is the fifth line.
    EXPECT_EQ(dispatch.messages[0].line, 5);
    // The heading block carries over to the next report of the bulletin.
    EXPECT_EQ(dispatch.messages[1].body, heading + "16080 32970 20000 10110=");
    EXPECT_EQ(dispatch.messages[1].type, "AAXX");
    // MessageCount matches the number of reports handed to the dispatch.
    EXPECT_EQ(reader.MessageCount, 2);
    EXPECT_EQ(Rejects(), "");
}

TEST_F(ReaderTest, MetarHeadingPutsStartBeforeTheStation)
{
    Feed({"SAIT31 LIIB 121150", "METAR LIRF 121150Z 24010KT 9999 FEW030 15/10 Q1015="});
    ASSERT_EQ(dispatch.messages.size(), 1u);
    const Dispatched& m = dispatch.messages[0];
    EXPECT_EQ(m.type, "METAR");
    EXPECT_EQ(m.body, "SAIT31 LIIB 121150 METAR LIRF 121150Z 24010KT 9999 FEW030 15/10 Q1015=");
    // Counted from 1: the blank before LIRF sits at index 24 of the body, so start is 25.
    EXPECT_EQ(m.start, 25);  // the blank before LIRF
    // The report's own type word is no part of the bulletin's heading.
    EXPECT_EQ(m.heading, "SAIT31 LIIB 121150 ");
}

// The same reader and context are fed three times. Each later Feed opens with its own heading line
// and first clears what the dispatch recorded.
TEST_F(ReaderTest, KindWordOfEachReportDoesNotPileUpInTheHeading)
{
    Feed({"SAUS80 KWBC 121200 RRI", "METAR KJFK 121151Z 31012KT 10SM FEW250 05/M08 A3012=",
          "METAR KDEN 121153Z 16008KT 10SM CLR M02/M09 A3021=", "METAR KLGA 121151Z 30010KT 10SM A3012="});
    ASSERT_EQ(dispatch.messages.size(), 3u);
    EXPECT_EQ(dispatch.messages[0].heading, "SAUS80 KWBC 121200 RRI ");
    // Each report's text holds its type word once: its own.
    for (const Dispatched& m : dispatch.messages) {
        SCOPED_TRACE(m.body);
        EXPECT_TRUE(m.body.starts_with("SAUS80 KWBC 121200 RRI METAR K"));
    }
    EXPECT_EQ(dispatch.messages[1].heading, "SAUS80 KWBC 121200 RRI ");
    EXPECT_EQ(dispatch.messages[2].body, "SAUS80 KWBC 121200 RRI METAR KLGA 121151Z 30010KT 10SM A3012=");
    // "SAUS80 KWBC 121200 RRI METAR" puts the blank before KLGA at index 28, so the 1-based start
    // is 29.
    EXPECT_EQ(dispatch.messages[2].start, 29);
    // A kind line of its own in the heading block is no report's type word: it stays.
    dispatch.messages.clear();
    Feed({"SAUS80 KWBC 121200", "METAR", "KJFK 121151Z 31012KT 10SM FEW250 05/M08 A3012=",
          "KDEN 121153Z 16008KT 10SM CLR M02/M09 A3021=", "SPECI KLGA 121151Z 30010KT 10SM A3012="});
    ASSERT_EQ(dispatch.messages.size(), 3u);
    EXPECT_EQ(dispatch.messages[1].body, "SAUS80 KWBC 121200 METAR KDEN 121153Z 16008KT 10SM CLR M02/M09 A3021=");
    // The report's own SPECI takes the place of the METAR kind line; it is not added beside it.
    EXPECT_EQ(dispatch.messages[2].body, "SAUS80 KWBC 121200 SPECI KLGA 121151Z 30010KT 10SM A3012=");
    // A kind line and reports that name their type: each text holds the word once.
    dispatch.messages.clear();
    Feed({"SAEW KAWN 020100 RRG", "METAR", "METAR LFBA 020100Z AUTO 26009KT 9999 17/14 Q1013=",
          "METAR LFBD 020100Z AUTO 26006KT 9999 15/14 Q1013", "TEMPO 4000 SHRA="});
    ASSERT_EQ(dispatch.messages.size(), 2u);
    EXPECT_EQ(dispatch.messages[0].body, "SAEW KAWN 020100 RRG METAR LFBA 020100Z AUTO 26009KT 9999 17/14 Q1013=");
    // The blank before LFBA is at index 26, so start is 27. The body holds METAR once, although
    // both the kind line and the report name it.
    EXPECT_EQ(dispatch.messages[0].start, 27);
    // The second report has no "=" on its first line, so the TEMPO line is joined to it with a
    // blank until its "=".
    EXPECT_EQ(dispatch.messages[1].body,
              "SAEW KAWN 020100 RRG METAR LFBD 020100Z AUTO 26006KT 9999 15/14 Q1013 TEMPO 4000 SHRA=");
}

TEST_F(ReaderTest, HeaderlessReportsTakeTheirTypeFromTheSearch)
{
    struct Case {
        const char* line;
        const char* type;
    };
    const Case cases[] = {
        {"LIRF 121150Z 24010KT 9999 FEW030 15/10 Q1015=", "METAR"},
        {"LIRF 121100Z 121212 24010KT 9999 SCT030=", "TAF"},      // look-ahead finds the validity
        {"LIRF 121100Z 1212/1318 24010KT 9999 SCT030=", "TAF"},    // also in the ddhh/ddhh form
        {"TAF LIRF 121100Z 1212/1318 24010KT=", "TAF"},
        {"TAF AMD LIRF 121100Z 1212/1318 24010KT=", "TAF"},
        {"METAR LIRF 121150Z 24010KT 9999=", "METAR"},
        {"LIRF 1212 24010KT CAVOK=", "TAF"},
        {"SPECI LIRF 121150Z 24010KT 3000 BR=", "SPECI"},
        {"LIRF 24010KT 9999=", "METAR"},
        {"TAF ENTC 0918/1018 27015KT 9999 FEW020=", "TAF"},  // no issue time
        {"TAF AMD KNKT 1315/1415 VRB03KT 9999 SKC=", "TAF"},
        {"ENTC 0918/1018 27015KT CAVOK=", "TAF"},
        {"SPECI KORD COR 121151Z 31012KT 10SM FEW250=", "SPECI"},
        {"KORD COR 121151Z 31012KT 10SM FEW250=", "METAR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Each case gets a fresh context, dispatch and reader, which shadow the fixture's members.
        // The type of a plain file carries over from report to report, so a shared reader would
        // let one case's type decide the next one's. Finish is not called because every case line
        // ends in "=".
        DecodeContext context(log, lookup);
        RecordingDispatch dispatch(context);
        BulletinReader reader(context, dispatch);
        std::string line = c.line;
        bool processed = false;
        reader.ProcessLine(line, processed);
        EXPECT_TRUE(processed);
        ASSERT_EQ(dispatch.messages.size(), 1u);
        EXPECT_EQ(dispatch.messages[0].type, c.type);
    }
}

// Alone, "LIML 121100Z 121212 ..." is typed TAF, as the header-less cases show. After a METAR it
// stays METAR, because the carried type wins unless a report names its own kind.
TEST_F(ReaderTest, TypeOfAPlainFileCarriesOverUnlessAReportNamesItsKind)
{
    Feed({"LIRF 121150Z 24010KT 9999 FEW030 15/10 Q1015=", "LIML 121100Z 121212 24010KT 9999 SCT030=",
          "SPECI KFFO 051658Z 30008KT 4SM -SN OVC019 M05/M07 A2996=", "TAF OIII 021100Z 0212/0318 15006MPS 6000="});
    ASSERT_EQ(dispatch.messages.size(), 4u);
    EXPECT_EQ(dispatch.messages[1].type, "METAR");
    // A header-less report whose station is at index 0 gets start 0.
    EXPECT_EQ(dispatch.messages[1].start, 0);
    EXPECT_EQ(dispatch.messages[2].type, "SPECI");
    // "SPECI " puts the blank before KFFO at index 5, so the 1-based start is 6. For "TAF OIII"
    // the blank is at index 3, giving 4.
    EXPECT_EQ(dispatch.messages[2].start, 6);
    EXPECT_EQ(dispatch.messages[3].type, "TAF");
    EXPECT_EQ(dispatch.messages[3].start, 4);
}

TEST_F(ReaderTest, SectionLineTypesASynopBulletinWithoutTypedHeading)
{
    // The heading names no type; the "AAXX 17121" section line is what types both reports.
    Feed({"SMRO01 YRBK 171200", "AAXX 17121", "15108 01/92 92514 11028=", "15120 01/92 92514 11028="});
    ASSERT_EQ(dispatch.messages.size(), 2u);
    EXPECT_EQ(dispatch.messages[0].type, "AAXX");
    EXPECT_EQ(dispatch.messages[1].type, "AAXX");
}

TEST_F(ReaderTest, HeadingAfterHeadingIsRejectedButCountsNoMessage)
{
    // The first heading is followed at once by another heading, so the first is written to the
    // reject file alone. The second heading becomes the one the METAR report carries.
    Feed({"SAIT31 LIIB 121150", "SAFR31 LFPW 121150", "METAR LFPG 121150Z 24010KT 9999 15/10 Q1015="});
    // A bulletin without reports holds no message to count.
    EXPECT_EQ(RejectReasons(context.Stats), RejectCounts{});
    EXPECT_EQ(Rejects(), "SAIT31 LIIB 121150\r\n");
    ASSERT_EQ(dispatch.messages.size(), 1u);
    EXPECT_EQ(dispatch.messages[0].heading, "SAFR31 LFPW 121150 ");
}

TEST_F(ReaderTest, DateLineLetsAnEmptyLineEndTheReport)
{
    // The date line reaches no report text. Once it has been seen, the empty line closes the
    // report, and the reader appends " =" to the text.
    Feed({"2025/06/14 12:00", "LIRF 121150Z 24010KT 9999 FEW030 15/10 Q1015", ""});
    ASSERT_EQ(dispatch.messages.size(), 1u);
    EXPECT_EQ(dispatch.messages[0].body, "LIRF 121150Z 24010KT 9999 FEW030 15/10 Q1015 =");
}

TEST(ReaderGarbled, GroupsWithQuestionMarksAreDroppedAndTheRestKept)
{
    struct Case {
        std::vector<std::string> lines;
        const char* body;
        int32_t line;
    };
    const Case cases[] = {
        {{"TTPP 281600Z 2818/2918 10005KT 8000 ?RA SCT016", "TEMPO 2818/2912 5000 SHRA="},
         "TTPP 281600Z 2818/2918 10005KT 8000 SCT016 TEMPO 2818/2912 5000 SHRA=", 2},
        {{"LIRF 121150Z 24010KT 9999 Q10?5="}, "LIRF 121150Z 24010KT 9999 =", 1},  // its "=" still ends
        {{"LIRF 121150Z 24010KT", "?? ???", "9999 Q1015="}, "LIRF 121150Z 24010KT 9999 Q1015=", 3},
    };
    ProgramFolder folder;
    LogList log;
    DBUtility db;
    StationLookup lookup(db, log);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        DecodeContext context(log, lookup);
        RecordingDispatch dispatch(context);
        BulletinReader reader(context, dispatch);
        for (std::string line : c.lines) {
            bool processed = false;
            reader.ProcessLine(line, processed);
        }
        ASSERT_EQ(dispatch.messages.size(), 1u);
        EXPECT_EQ(dispatch.messages[0].body, c.body);
        EXPECT_EQ(dispatch.messages[0].line, c.line);
    }
}

TEST_F(ReaderTest, TextWithoutStationIsRejected)
{
    Feed({"THIS IS NOT A REPORT="});
    EXPECT_TRUE(dispatch.messages.empty());
    // One HeaderNotFound reject is counted, and the text is written once, ending in CRLF.
    EXPECT_EQ(RejectReasons(context.Stats), (RejectCounts{{RejectReason::HeaderNotFound, 1}}));
    EXPECT_EQ(Rejects(), "THIS IS NOT A REPORT=\r\n");  // written once
}

// An unreadable first report is rejected alone: the reports after it carry the heading block
// as it was, and each reject entry holds the heading and its own text only.
TEST_F(ReaderTest, RejectedFirstReportLeavesTheHeadingAsItWas)
{
    const std::string good = "LIRF 151150Z 24010KT 9999 FEW030 15/10 Q1015=";
    struct Case {
        const char* what;
        std::vector<std::string> firstLines;
        // The later good reports name METAR themselves, so every case expects the same heading
        // before their text.
        std::string heading;  // what the later reports' texts start with
        std::string firstReject;
        std::string secondReject;
    };
    const Case cases[] = {
        {"a report that names its kind",
         {"METAR LIRF GARBAGEA TEXT="},
         "SAIT31 LIIB 151200 METAR ",
         "SAIT31 LIIB 151200 METAR LIRF GARBAGEA TEXT=",
         "SAIT31 LIIB 151200 GARBAGEB TEXT="},
        {"over two lines",
         {"METAR LIRF GARBAGEA", "TEXT="},
         "SAIT31 LIIB 151200 METAR ",
         "SAIT31 LIIB 151200 METAR LIRF GARBAGEA TEXT=",
         "SAIT31 LIIB 151200 GARBAGEB TEXT="},
        {"after a kind line",
         {"METAR", "LIRF GARBAGEA TEXT="},
         "SAIT31 LIIB 151200 METAR ",
         "SAIT31 LIIB 151200 METAR LIRF GARBAGEA TEXT=",
         // The bulletin's kind line holds for all its reports.
         "SAIT31 LIIB 151200 METAR GARBAGEB TEXT="},
        {"without a kind word",
         {"GARBAGEA TEXT="},
         "SAIT31 LIIB 151200 METAR ",
         "SAIT31 LIIB 151200 GARBAGEA TEXT=",
         "SAIT31 LIIB 151200 GARBAGEB TEXT="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture's reader and context persist from case to case. Feed ends the input each
        // time, and the recorded messages are cleared by hand.
        dispatch.messages.clear();
        // Feed closed the reject file, so it is reopened for each case. Each case's expected
        // reject text holds only that case's own entries.
        context.OpenRejectFile((folder.Folder() / "reader").string());
        std::vector<std::string> lines{"SAIT31 LIIB 151200"};
        lines.insert(lines.end(), c.firstLines.begin(), c.firstLines.end());
        lines.push_back("METAR " + good);
        lines.push_back("GARBAGEB TEXT=");
        lines.push_back("METAR KLGA 151151Z 30010KT 10SM A3012=");
        Feed(lines);
        ASSERT_EQ(dispatch.messages.size(), 2u);
        EXPECT_EQ(dispatch.messages[0].body, c.heading + good);
        EXPECT_EQ(dispatch.messages[1].body, c.heading + "KLGA 151151Z 30010KT 10SM A3012=");
        // A report read with the heading block keeps the blank after it.
        EXPECT_EQ(Rejects(), c.firstReject + " \r\n" + c.secondReject + "\r\n");
    }
}

TEST_F(ReaderTest, SynopReportWithoutSectionLineIsRejected)
{
    // Set before feeding, as though an earlier bulletin had typed the input as SYNOP. The report
    // lacks an "AAXX ddhhi" section line, so it is rejected with SynopHeaderNotFound.
    context.MessageType = "AAXX";
    Feed({"16242 32965 10508="});
    EXPECT_TRUE(dispatch.messages.empty());
    EXPECT_EQ(RejectReasons(context.Stats), (RejectCounts{{RejectReason::SynopHeaderNotFound, 1}}));
    EXPECT_EQ(Rejects(), "16242 32965 10508=\r\n");
}

TEST_F(ReaderTest, SigmetIsHandedOnForTheDispatchToRefuse)
{
    // The SIGMET type is found in the report, not in the heading. The reader hands the report on
    // regardless, and this recording dispatch accepts it.
    Feed({"WSIY31 LIIB 121150", "LIRR 121150Z SIGMET 2 VALID 121200/121600 LIIB- EMBD TS="});
    ASSERT_EQ(dispatch.messages.size(), 1u);
    EXPECT_EQ(dispatch.messages[0].type, "SIGMET");
}

TEST_F(ReaderTest, FrontsBulletinIsDispatchedOnceAtItsFramingLine)
{
    // The whole bulletin becomes one message at the first NNNN, and the second NNNN sends nothing
    // more. ZCZC and NNNN are no part of the body.
    Feed({"ZCZC", "ASUS1 KWBC 281943", "CODED SURFACE FRONTAL POSITIONS", "VALID 281800Z",
          "HIGHS 1030 45123", "COLD WK 45123 46120", "NNNN", "NNNN"});
    ASSERT_EQ(dispatch.messages.size(), 1u);
    EXPECT_EQ(dispatch.messages[0].type, "FRONTS");
    EXPECT_EQ(dispatch.messages[0].body,
              "ASUS1 KWBC 281943 CODED SURFACE FRONTAL POSITIONS VALID 281800Z HIGHS 1030 45123 COLD WK 45123 46120");
    // A FRONTS bulletin carries start -1.
    EXPECT_EQ(dispatch.messages[0].start, -1);
}

TEST_F(ReaderTest, FrontsBulletinAtTheEndOfTheInputIsDispatched)
{
    // With no framing line after it, only Finish sends the bulletin.
    Feed({"ASUS1 KWBC 281943", "HIGHS 1030 45123"});
    ASSERT_EQ(dispatch.messages.size(), 1u);
    EXPECT_EQ(dispatch.messages[0].type, "FRONTS");
}

// A report without its final "=" ends with its bulletin: at the end marker, the next
// bulletin's start or heading, or the end of the input; it is never joined to the next report.
TEST(ReaderEnd, ReportWithoutEqualsEndsWithItsBulletin)
{
    struct Case {
        std::vector<std::string> lines;
        std::vector<std::string> bodies;
    };
    const std::string lirf = "SAIT31 LIIB 121150 METAR LIRF 121150Z 24010KT 9999";
    // Each closing shown here adds " =" to the text: an end marker, the next bulletin's start
    // line, and the end of the input.
    const Case cases[] = {
        {{"SAIT31 LIIB 121150", "METAR", "LIRF 121150Z 24010KT 9999", "NNNN"}, {lirf + " ="}},
        {{"SAIT31 LIIB 121150", "METAR LIRF 121150Z 24010KT 9999", "ZCZC 002"}, {lirf + " ="}},
        {{"SAIT31 LIIB 121150", "METAR LIRF 121150Z 24010KT 9999"}, {lirf + " ="}},
        {{"SAIT31 LIIB 121150", "METAR LIRF 121150Z 24010KT 9999=", "LIML 121150Z 24005KT 9999",
          "SAIT32 LIIB 121150", "METAR LIRN 121150Z 24005KT 9999=", "LIRQ 121150Z 00000KT"},
         {lirf + "=", "SAIT31 LIIB 121150 LIML 121150Z 24005KT 9999 =",
          "SAIT32 LIIB 121150 METAR LIRN 121150Z 24005KT 9999=", "SAIT32 LIIB 121150 LIRQ 121150Z 00000KT ="}},
        {{"SMRO01 YRBK 171200", "AAXX 17121", "15108 01/92 92514", "SAIT31 LIIB 121150"},
         {"SMRO01 YRBK 171200 AAXX 17121 15108 01/92 92514 ="}},
        {{"LIRF 121150Z 24010KT 9999"}, {"LIRF 121150Z 24010KT 9999 ="}},
    };
    for (const Case& c : cases) {
        // The trace names each case by its last line.
        SCOPED_TRACE(c.lines.back());
        ProgramFolder folder;
        LogList log;
        DBUtility db;
        StationLookup lookup(db, log);
        DecodeContext context(log, lookup);
        // Nothing in these cases may be rejected; the end check reads this file back and expects
        // it empty.
        context.OpenRejectFile((folder.Folder() / "end.Wrong").string());
        RecordingDispatch dispatch(context);
        BulletinReader reader(context, dispatch);
        for (std::string line : c.lines) {
            bool processed = false;
            reader.ProcessLine(line, processed);
        }
        reader.Finish();
        context.CloseRejectFile();
        ASSERT_EQ(dispatch.messages.size(), c.bodies.size());
        for (size_t i = 0; i < c.bodies.size(); ++i)
            EXPECT_EQ(dispatch.messages[i].body, c.bodies[i]);
        EXPECT_EQ(testfiles::ReadWholeFile(folder.Folder() / "end.Wrong"), "");
    }
}

TEST_F(ReaderTest, ShortLineEndingInEqualsEndsTheReport)
{
    // NWS: the maintenance flag "$" alone on the report's last line.
    Feed({"SAUS70 KWBC 081400", "METAR", "KMIA 081403Z 16032G45KT 1/2SM OVC034", "     $=",
          "KALO 081354Z AUTO 02049G53KT 6SM="});
    ASSERT_EQ(dispatch.messages.size(), 2u);
    EXPECT_EQ(dispatch.messages[0].body, "SAUS70 KWBC 081400 METAR KMIA 081403Z 16032G45KT 1/2SM OVC034 $=");
    EXPECT_EQ(dispatch.messages[1].body, "SAUS70 KWBC 081400 METAR KALO 081354Z AUTO 02049G53KT 6SM=");
}

TEST_F(ReaderTest, LineModeNeverTakesAHeading)
{
    // In line mode the whole line is one report. The heading words stay in the body, start is 25
    // as in the bulletin form, and nothing is rejected.
    context.LineMode = true;
    Feed({"SAIT31 LIIB 121150 METAR LIRF 121150Z 24010KT 9999 FEW030 15/10 Q1015="});
    ASSERT_EQ(dispatch.messages.size(), 1u);
    EXPECT_EQ(dispatch.messages[0].type, "METAR");
    EXPECT_EQ(dispatch.messages[0].start, 25);
    EXPECT_EQ(Rejects(), "");
}

TEST(ReaderGroups, WmoHeadings)
{
    struct Case {
        const char* line;
        bool heading;
    };
    // The cases pin the rule. A time group is required ("SAIT31 LIIB" fails), the digits "00"
    // fail, and a digit in the letter part fails ("SA1T31"). A trailing BBB group passes, and so
    // does "XX ASUS1".
    const Case cases[] = {
        {"SAIT31 LIIB 121150", true},     {"SMRO01 YRBK 171200 CCA", true}, {"ASUS1 KWBC 281943", true},
        {"XX ASUS1", true},               {"SAIT00 LIIB 121150", false},    {"PROB30 0512 TSRA", false},
        {"16242 32965 10508", false},     {"SAIT31 LIIB", false},           {"SA1T31 LIIB 121150", false},
        {"METAR LIRF 121150Z", false},    {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(BulletinReader::IsWmoHeading(c.line), c.heading);
    }
}

TEST(ReaderGroups, ValidityGroups)
{
    struct Case {
        const char* item;
        bool valid;
    };
    // The cases pin the ranges. 2424 passes and 2425 fails; 0000 fails; 311224 passes and 321224
    // fails; 0018/0118 and 3218/0118 fail. The two halves must be joined by "/", and each must be
    // complete.
    const Case cases[] = {
        {"1218", true},   {"2424", true},   {"2425", false}, {"0000", false}, {"121218", true},
        {"311224", true}, {"321224", false}, {"122512", false}, {"12A8", false},
        {"1212/1318", true}, {"0918/1024", true}, {"0018/0118", false}, {"3218/0118", false},
        {"1225/1318", false}, {"12A2/1318", false}, {"1212-1318", false}, {"1212/131", false},
        {"121", false},   {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        EXPECT_EQ(BulletinReader::IsValidityGroup(c.item), c.valid);
    }
}

}  // namespace

namespace {

// The reports a reader hands on, as type and station, for lines fed as a file run feeds them.
std::vector<std::string> TypesAndStations(const std::vector<std::string>& lines)
{
    // Fresh objects on every call and no reject file. Finish closes any report left without "=".
    ProgramFolder folder;
    LogList log;
    DBUtility db;
    StationLookup lookup(db, log);
    DecodeContext context(log, lookup);
    RecordingDispatch dispatch(context);
    BulletinReader reader(context, dispatch);
    for (std::string line : lines) {
        bool processed = false;
        reader.ProcessLine(line, processed);
    }
    reader.Finish();
    std::vector<std::string> found;
    for (const Dispatched& m : dispatch.messages) {
        // A SYNOP report from its section line: "AAXX 17121 15015".
        if (m.type == "AAXX" || m.type == "BBXX") {
            // A SYNOP report is shown from its type word for 16 characters, e.g. "AAXX 17121
            // 15015" is exactly 16.
            found.push_back(m.body.substr(m.body.find(m.type), 16));
            continue;
        }
        // `max` keeps a start of -1 from becoming a huge size_t offset. The station is then the
        // first four characters after any blanks.
        const std::string_view rest = std::string_view(m.body).substr(static_cast<size_t>(std::max(m.start, 0)));
        const size_t from = rest.find_first_not_of(' ');
        found.push_back(m.type + " " + std::string(rest.substr(from, 4)));
    }
    return found;
}

}  // namespace

TEST(ReaderReports, EachReportKeepsItsOwnTypeAndStation)
{
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {"SPECI in a METAR collective",
         {"SAUS70 KWBC 081400", "METAR", "KSPS 081352Z 10015KT 10SM A2967=", "SPECI KMIA 081403Z 16032KT 1/2SM=",
          "KJFK 081351Z 31012KT 10SM A3021="},
         {"METAR KSPS", "SPECI KMIA", "METAR KJFK"}},
        {"SPECI first in the collective",
         {"SAUS70 KWBC 081400", "SPECI KMIA 081403Z 16032KT 1/2SM=", "KJFK 081351Z 31012KT 10SM A3021="},
         {"SPECI KMIA", "METAR KJFK"}},
        {"a METAR without \"=\" ended by the next station",
         {"SAUS70 KWBC 081400", "METAR", "KSPS 081352Z 10015KT 10SM BKN022 25/16 A2967",
          "KMIA 081353Z 16032KT 1SM +TSRA BR A2990="},
         {"METAR KSPS", "METAR KMIA"}},
        {"a METAR without \"=\" ended by a type word",
         {"SAUS70 KWBC 081400", "KSPS 081352Z 10015KT 10SM A2967", "SPECI KMIA 081353Z 16032KT 1SM="},
         {"METAR KSPS", "SPECI KMIA"}},
        {"a TAF without \"=\" over lines", {"FTUS43 KGRR 031720", "TAF", "KJXN 031720Z 0318/0418 29013G21KT P6SM",
                                           "FM032100 30010KT P6SM", "KLAN 031720Z 0318/0418 25006KT P6SM="},
         {"TAF KJXN", "TAF KLAN"}},
        {"the product line before the kind line", {"FTUS43 KGRR 031720", "TAFJXN", "TAF",
                                                   "KJXN 031720Z 0318/0418 29013G21KT P6SM", "      -SN="},
         {"TAF KJXN"}},
        {"a stray word before TAF AMD", {"FTIT31 LIIB 121100", "TAF", "XQXQ", "AMD LIRF 121100Z 1212/1318 24010KT="},
         {"TAF LIRF"}},
        {"a stray word before a TAF naming its kind",
         {"FTIT31 LIIB 121100", "WXYZ", "TAF LIRF 121100Z 1212/1318 24010KT="}, {"TAF LIRF"}},
        {"a stray word before a headerless TAF", {"WXYZ", "TAF LIRF 121100Z 1212/1318 24010KT="}, {"TAF LIRF"}},
        {"headerless SPECI then a METAR", {"SPECI KFFO 051658Z 30008KT 4SM=", "KJFK 051651Z 31012KT 10SM="},
         {"SPECI KFFO", "METAR KJFK"}},
        {"a nil report after a heading with BBB", {"SAIT31 LIIB 121150 AAA", "METAR LIRF NIL=", "LIML 121150Z 24010KT="},
         {"METAR LIRF", "METAR LIML"}},
        {"AAXX alone, its date on the next line",
         {"SMRO01 YRBK 171200", "AAXX", "17121", "15015 32970 10000=", "15090 32970 10000=", "AAXX", "17124",
          "15108 32970 10000="},
         {"AAXX 17121 15015", "AAXX 17121 15090", "AAXX 17124 15108"}},
        {"a SYNOP file without heading", {"AAXX 17121", "15015 32970 10000=", "BBXX", "D5GN6 17124 99418 70123="},
         {"AAXX 17121 15015", "BBXX D5GN6 17124"}},
        {"333 alone inside a report", {"SMRO01 YRBK 171200", "AAXX 17121", "15015 32970 10000", "333", "10100="},
         {"AAXX 17121 15015"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TypesAndStations(c.lines), c.reports);
    }
}
