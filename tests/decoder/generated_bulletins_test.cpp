// Random bulletin files from a fixed seed, each checked whole: every report sent is stored
// with the values it has when decoded alone, or is in the reject file, or its bulletin is
// named by a log line; the run counts nothing else and loses nothing.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "decoder/MeteoDecode.h"
#include "decoder/ResultRows.h"
#include "support/BulletinGenerator.h"
#include "support/SynopHarness.h"

namespace {

using testsupport::BulletinGenerator;
using testsupport::GeneratedFile;
using testsupport::IsSynop;
using testsupport::ValidReport;
using testsupport::ValidReports;

// A row without what its bulletin gives it (the heading's groups, the text as received).
template <typename Row>
std::string WithoutBulletin(Row record)
{
    record.MessageText.clear();
    record.IssueTime.clear();
    record.Station.MsgId.clear();
    record.Station.Sender.clear();
    record.Station.AddedInfo.clear();
    std::string out;
    AppendJson(out, record);
    return out;
}

std::string RowValues(bool synop, int row)
{
    return synop ? WithoutBulletin(results::SynopRow(row)) : WithoutBulletin(results::MetarRow(row));
}

// Where a row's values part from those of the report alone.
std::string Difference(const std::string& alone, const std::string& row)
{
    size_t at = 0;
    while (at < alone.size() && at < row.size() && alone[at] == row[at])
        ++at;
    const size_t from = at < 60 ? 0 : at - 60;
    return "alone: ..." + alone.substr(from, 120) + "\nrow:   ..." + row.substr(std::min(from, row.size()), 120);
}

// Blanks as the reject file has them: single, no tabs.
std::string Normalized(std::string text)
{
    std::string out;
    for (char c : text) {
        if (c == '\t')
            c = ' ';
        if (c == ' ' && (out.empty() || out.back() == ' '))
            continue;
        out += c;
    }
    return out;
}

class GeneratedBulletins : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        harness = new SynopHarness(true);
        // Each report alone in a file gives the values a bulletin must keep.
        for (const ValidReport& report : ValidReports()) {
            harness->DecodeText("alone.txt", report.Typed() + "\r\n");
            const bool stored = harness->Decoder().Stats().Stored == 1;
            alone.push_back(stored ? RowValues(IsSynop(report.kind), 0) : std::string());
        }
    }
    static void TearDownTestSuite()
    {
        delete harness;
        harness = nullptr;
        alone.clear();
    }

    static SynopHarness* harness;
    static std::vector<std::string> alone;
};

SynopHarness* GeneratedBulletins::harness = nullptr;
std::vector<std::string> GeneratedBulletins::alone;

TEST_F(GeneratedBulletins, ValidReportsDecodeAlone)
{
    for (size_t i = 0; i < ValidReports().size(); ++i) {
        SCOPED_TRACE(ValidReports()[i].Typed());
        EXPECT_EQ(alone[i].empty(), ValidReports()[i].Nil());
    }
}

TEST_F(GeneratedBulletins, EveryReportSentIsStoredRejectedOrNamed)
{
    BulletinGenerator generator(20261215);
    std::map<std::string, int64_t> outcomes;
    for (int file = 0; file < 3000; ++file) {
        const GeneratedFile generated = generator.Next();
        SCOPED_TRACE(generated.text);
        // A run that dispatches nothing leaves the tables as they were.
        results::EmptyTable(results::TableKind::Synop);
        results::EmptyTable(results::TableKind::Metar);
        harness->ClearLog();
        harness->DecodeText("generated.txt", generated.text);
        const DecodeStats& stats = harness->Decoder().Stats();
        const std::string rejects = Normalized(harness->RejectText());
        const std::vector<std::string> log = harness->Log();

        const bool synopRun = IsSynop(ValidReports()[generated.sent.front().report].kind);
        const int rows = synopRun ? results::SynopRowCount() : results::MetarRowCount();
        int row = 0;
        int64_t rejected = 0;
        int64_t skipped = 0;
        for (const auto& sent : generated.sent) {
            const ValidReport& report = ValidReports()[sent.report];
            if (IsSynop(report.kind) != synopRun) {
                // Its bulletin is named: "METAR bulletin SAIT31 LIIB at line 4 not read: ...".
                const std::string name = sent.bulletin + " at line " + std::to_string(sent.bulletinLine) + " not read";
                bool named = false;
                for (const std::string& line : log)
                    named = named || line.find(name) != std::string::npos;
                EXPECT_TRUE(named) << report.Typed();
                ++skipped;
                ++outcomes["named"];
                continue;
            }
            if (row < rows && !alone[sent.report].empty() && RowValues(synopRun, row) == alone[sent.report]) {
                ++row;
                ++outcomes["stored"];
                continue;
            }
            // Only a report that is rejected alone is rejected in a bulletin.
            EXPECT_TRUE(alone[sent.report].empty()) << report.Typed();
            EXPECT_NE(rejects.find(report.Mark()), std::string::npos)
                << "lost: " << report.Typed() << "\n"
                << Difference(alone[sent.report], row < rows ? RowValues(synopRun, row) : std::string());
            ++rejected;
            ++outcomes["rejected"];
        }
        // No row took another report's words, and the counts hold the reports sent alone.
        EXPECT_EQ(row, rows);
        EXPECT_EQ(stats.MessagesRead, static_cast<int64_t>(generated.sent.size()));
        EXPECT_EQ(stats.Stored, row);
        EXPECT_EQ(stats.Rejected, rejected);
        EXPECT_EQ(stats.Skipped, skipped);
        if (HasFailure())
            break;
    }
    for (const auto& [outcome, count] : outcomes)
        RecordProperty(outcome, std::to_string(count));
}

}  // namespace
