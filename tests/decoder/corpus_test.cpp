// Every bulletin of the shared corpus goes through a file run: no crash or hang, the file is
// only read, and every message read is accounted for, with its reason when it was not stored.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "decoder/MeteoDecode.h"
#include "decoder/records/ResultTables.h"
#include "support/Corpus.h"
#include "support/LogText.h"
#include "support/ProgramFolder.h"

namespace {

using testsupport::ProgramFolder;

// Each message that was not stored is counted once under a reason of its outcome.
void ExpectReasonsAddUp(const DecodeStats& s)
{
    std::array<int64_t, 4> byOutcome{};
    for (size_t index = 0; index < kRejectReasonCount; ++index)
        byOutcome[static_cast<size_t>(OutcomeOf(static_cast<RejectReason>(index)))] += s.Reasons[index];
    EXPECT_EQ(byOutcome[static_cast<size_t>(ReportOutcome::Rejected)], s.Rejected);
    EXPECT_EQ(byOutcome[static_cast<size_t>(ReportOutcome::Filtered)], s.Filtered);
    EXPECT_EQ(byOutcome[static_cast<size_t>(ReportOutcome::Skipped)], s.Skipped);
    EXPECT_EQ(byOutcome[static_cast<size_t>(ReportOutcome::Failed)], s.Failed);
}

size_t CountLines(const std::string& text)
{
    size_t count = 0;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        ++count;
    return count;
}

TEST(Corpus, EveryFileIsReadAndEveryMessageAccountedFor)
{
    SKIP_WITHOUT_CORPUS();
    const std::vector<std::filesystem::path> files = corpus::Files("", true);
    ASSERT_FALSE(files.empty());
    ProgramFolder folder({.maxMessages = 3000});
    MeteoDecode decoder(folder.Database());
    int64_t stored = 0;
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        const std::string before = testfiles::ReadWholeFile(file);
        decoder.DecodeFile(file.string());
        const DecodeStats& s = decoder.Stats();
        EXPECT_EQ(s.MessagesRead, s.Stored + s.Rejected + s.Filtered + s.Skipped + s.Failed);
        ExpectReasonsAddUp(s);
        EXPECT_EQ(s.Bytes, static_cast<int64_t>(before.size()));
        EXPECT_EQ(testfiles::ReadWholeFile(file), before);
        EXPECT_GE(CountLines(folder.Reject(file.filename().string())), static_cast<size_t>(s.Rejected));
        EXPECT_LE(s.Stored, std::max<int64_t>(SynopCount, MetarCount) + 1);  // + a fronts bulletin
        stored += s.Stored;
    }
    EXPECT_GT(stored, 0);
}

// Damaged and oddly framed input of the kinds real files show.
TEST(Corpus, DamagedInputIsReadToItsEnd)
{
    using namespace std::string_literals;
    const std::string cases[] = {
        "\x01\r\r\n101\r\r\nSAIT31 LIIB 121150\r\r\nMETAR LIRF 121150Z 24010KT 9999 Q1015=\r\r\n\x03"s,
        "zczc 001\r\n\r\nsait31 liib 121150\r\n\r\nmetar lirf 121150z 24010kt 9999 q1015=\r\n\r\nnnnn\r\n"s,
        "SAUS46 KSGX 231401\r\nSPECI KNZY 231401Z AUTO 17004KT 5SM BR OVC010 16/13 A2994 RMK\0A)&HCC\r\n"s,
        "LIRF 121150Z 24010KT \xe9\xff\xfe 9999 Q1015=\nLIML 121150Z\r"s,
        std::string(70000, 'A') + "=\r\n" + std::string(5000, ' ') + "\r\n=\r\n\r\r\r"s,
        "SMIT01 LIIB 120600\r\nAAXX 12061\r\n16242 32965 10508\r\nSMIT02 LIIB 120600\r\n"s,
        "ASUS1 KWBC 281943\r\nHIGHS 1030\r\n"s,
    };
    ProgramFolder folder;
    MeteoDecode decoder(folder.Database());
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 40));
        decoder.DecodeFile(folder.Write("damaged.txt", text));
        const DecodeStats& s = decoder.Stats();
        EXPECT_EQ(s.Bytes, static_cast<int64_t>(text.size()));
        EXPECT_EQ(s.MessagesRead, s.Stored + s.Rejected + s.Filtered + s.Skipped + s.Failed);
        ExpectReasonsAddUp(s);
        EXPECT_GT(s.MessagesRead, 0);
    }
}

}  // namespace
