// Dispatch: splitting a message into its groups, the run's kind fixed by its first message,
// the skip of the other kind, types without a decoder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "decoder/MeteoDecode.h"
#include "decoder/records/ResultTables.h"
#include "support/LogText.h"
#include "support/ProgramFolder.h"
#include "support/ReasonCounts.h"

namespace {

using testsupport::ProgramFolder;

const char* const kSynop =
    "ZCZC 001\r\nSMIT01 LIIB 120600\r\nAAXX 12061\r\n16242 32965 10508 10123 20098 40152=\r\n"
    "16080 32970 20000 10110 20090 40160=\r\nNNNN\r\n";
const char* const kMetar =
    "ZCZC 002\r\nSAIT31 LIIB 121150\r\nMETAR LIRF 121150Z 24010KT 9999 FEW030 15/10 Q1015=\r\n"
    "METAR LIML 121150Z 24005KT 9999 SCT030 14/09 Q1016=\r\nNNNN\r\n";
const char* const kFronts = "ZCZC 003\r\nASUS1 KWBC 281943\r\nX Y 281800\r\nHIGHS 1030 45123\r\nNNNN\r\n";

// The report's first group is found from the character position the reader gave: the
// stored row then names the right station.
TEST(Dispatch, GroupsOfTheMessageAndTheIndexOfItsReport)
{
    struct Case {
        const char* message;
        std::vector<std::string> items;
        const char* station;
    };
    const Case cases[] = {
        {"SAIT31 LIIB 121150 METAR LIRF 121150Z 24010KT 9999 Q1015=",
         {"SAIT31", "LIIB", "121150", "METAR", "LIRF", "121150Z", "24010KT", "9999", "Q1015"}, "LIRF"},
        {"LIML 121150Z   24010KT  9999 Q1015=", {"LIML", "121150Z", "24010KT", "9999", "Q1015"}, "LIML"},
        // Groups as long as the eight bytes tested at once and longer, a tab at a group's end.
        {"LIML 121150Z 24010KT\t \t9999 Q1015 RMK 12345678 ABCDEFGHIJKLMNOPQ X=",
         {"LIML", "121150Z", "24010KT", "9999", "Q1015", "RMK", "12345678", "ABCDEFGHIJKLMNOPQ", "X"}, "LIML"},
        {"SMIT01 LIIB 120600 AAXX 12061 16242 32965 10508 10123 20098 40152=",
         {"SMIT01", "LIIB", "120600", "AAXX", "12061", "16242", "32965", "10508", "10123", "20098", "40152"},
         "16242"},
    };
    ProgramFolder folder;
    MeteoDecode decoder(folder.Database());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_FALSE(decoder.DecodeLine(c.message));
        const auto& items = decoder.Context().Items;
        EXPECT_EQ(std::vector<std::string>(items.begin(), items.end()), c.items);
        if (c.station[0] == '1') {
            EXPECT_EQ(std::to_string(SynopTable[0].Station.WMOIndex), c.station);
        } else {
            EXPECT_EQ(MetarTable[0].Station.IcaoName, c.station);
        }
    }
}

TEST(Dispatch, FirstMessageFixesTheRunKindAndTheOtherKindIsSkipped)
{
    struct Case {
        std::string file;
        int16_t synopRows;
        int16_t metarRows;
        int64_t skipped;
    };
    // Each case starts with one row in each table from earlier runs.
    const Case cases[] = {
        {std::string(kSynop) + kMetar, 2, 1, 2},
        {std::string(kMetar) + kSynop, 1, 2, 2},
        {std::string(kFronts) + kMetar, 1, 2, 0},  // fronts fix no kind
    };
    ProgramFolder folder;
    MeteoDecode decoder(folder.Database());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.substr(0, 40));
        decoder.DecodeLine("METAR LIRU 121150Z 24010KT 9999 FEW030 15/10 Q1015=");
        decoder.DecodeLine("SMIT01 LIIB 120600 AAXX 12061 16080 32965 10508 10123 20098 40152=");
        ASSERT_EQ(SynopCount, 1);
        ASSERT_EQ(MetarCount, 1);
        decoder.DecodeFile(folder.Write("both.txt", c.file));
        EXPECT_EQ(SynopCount, c.synopRows);
        EXPECT_EQ(MetarCount, c.metarRows);
        EXPECT_EQ(decoder.Stats().Skipped, c.skipped);
        EXPECT_EQ(decoder.Stats().Count(RejectReason::OtherRunKind), c.skipped);
        // The tables hold the rows in use and no more.
        EXPECT_EQ(SynopTable.size(), static_cast<size_t>(SynopCount));
        EXPECT_EQ(MetarTable.size(), static_cast<size_t>(MetarCount));
        const DecodeStats& s = decoder.Stats();
        EXPECT_EQ(s.MessagesRead, s.Stored + s.Rejected + s.Filtered + s.Skipped + s.Failed);
        if (c.metarRows == 1) {
            EXPECT_EQ(MetarTable[0].Station.IcaoName, "LIRU");  // the earlier run's row stays
        }
    }
}

TEST(Dispatch, TypeWithoutDecoderIsSkippedNotRejected)
{
    ProgramFolder folder;
    MeteoDecode decoder(folder.Database());
    decoder.DecodeFile(folder.Write(
        "sigmet.txt", "WSIY31 LIIB 121150\r\nLIRR 121150Z SIGMET 2 VALID 121200/121600 LIIB- EMBD TS=\r\n"));
    EXPECT_EQ(folder.Reject("sigmet.txt"), "");
    EXPECT_EQ(decoder.Stats().Skipped, 1);
    EXPECT_EQ(RejectReasons(decoder.Stats()), (RejectCounts{{RejectReason::NoDecoder, 1}}));
}

TEST(Dispatch, EmptiedTableHoldsNoRowsButRoomForItsCapacity)
{
    ResetMetarTable(4);
    MetarTableRow(0).MessageText = "row";
    MetarTableRow(2).MessageText = "row";  // rows up to the one asked for are added
    EXPECT_EQ(MetarTable.size(), 3u);
    EXPECT_EQ(MetarTable[1].MessageText, "");
    MetarCount = 1;
    ReleaseUnusedRows();  // the rows past the count were never completed
    EXPECT_EQ(MetarTable.size(), 1u);
    EXPECT_EQ(MetarTable[0].MessageText, "row");

    ResetMetarTable(4);
    EXPECT_TRUE(MetarTable.empty());
    EXPECT_GE(MetarTable.capacity(), 5u);
    EXPECT_EQ(MetarCount, 0);
    ResetSynopTable(-3);
    EXPECT_TRUE(SynopTable.empty());
    EXPECT_GE(SynopTable.capacity(), 1u);
    EXPECT_EQ(ClampMaxMessages(1e9), MaxMessagesLimit);
    EXPECT_EQ(ClampMaxMessages(2.5), 2);
    EXPECT_EQ(ClampMaxMessages(3.5), 4);
}

}  // namespace
