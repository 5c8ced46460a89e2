// nimbrix-dump on a small bulletin: one JSON row per stored report, a summary whose counts
// add up, the options in place of the settings.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "support/LogText.h"
#include "support/ProgramFolder.h"

namespace {

using testsupport::ProgramFolder;

struct DumpRun {
    int status = -1;
    std::vector<std::string> lines;

    const std::string& Summary() const { return lines.back(); }
    // A number of the summary line, e.g. Count("stored").
    long Count(const std::string& name) const
    {
        const std::string key = "\"" + name + "\":";
        size_t at = Summary().find(key);
        return at == std::string::npos ? -1 : std::stol(Summary().substr(at + key.size()));
    }
};

DumpRun Dump(const ProgramFolder& folder, const std::string& arguments)
{
    const std::string command = std::string(NIMBRIX_TOOLS_DIR) + "/nimbrix-dump --program '" +
                                folder.Folder().string() + "' " + arguments + " 2>/dev/null";
    DumpRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    std::string text;
    char buffer[4096];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        text.append(buffer, got);
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        run.lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    if (run.lines.empty())
        run.lines.emplace_back();
    return run;
}

std::string Quoted(const std::string& text)
{
    std::string quoted(1, '\'');
    quoted += text;
    quoted += '\'';
    return quoted;
}

const std::string kBulletin = std::string(NIMBRIX_FIXTURES_DIR) + "/frame_bulletin.txt";

TEST(Dump, RowsAndCountsOfABulletin)
{
    struct Case {
        std::string options;
        long rows;
        long stored;
        long filtered;
    };
    const Case cases[] = {
        {"", 3, 3, 1},                     // ZZZZ is no station
        {"--country Italy", 2, 2, 2},
        {"--quadrant 8", 1, 1, 3},          // north-west only: KJFK
        {"--max-messages 2", 2, 2, 0},      // the run stops after the second
        {"--no-rows", 0, 3, 1},
    };
    ProgramFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        DumpRun run = Dump(folder, c.options + " '" + kBulletin + "'");
        ASSERT_EQ(run.status, 0);
        ASSERT_EQ(static_cast<long>(run.lines.size()), c.rows + 1) << run.Summary();
        for (long row = 0; row < c.rows; ++row) {
            const std::string& line = run.lines[static_cast<size_t>(row)];
            EXPECT_TRUE(line.starts_with("{\"MessageText\":") && line.ends_with("}")) << line;
            EXPECT_NE(line.find("\"Type\":\"METAR\""), std::string::npos) << line;
        }
        EXPECT_TRUE(run.Summary().starts_with("{\"summary\":"));
        EXPECT_EQ(run.Count("stored"), c.stored);
        EXPECT_EQ(run.Count("filtered"), c.filtered);
        EXPECT_EQ(run.Count("read"), run.Count("stored") + run.Count("rejected") + run.Count("filtered") +
                                         run.Count("skipped") + run.Count("failed"));
        EXPECT_EQ(run.Count("metar_rows"), c.stored);
    }
    EXPECT_NE(folder.Reject("frame_bulletin.txt").find("NOT A REPORT=\r\n"), std::string::npos);
}

TEST(Dump, TypedMessageWithLanguageAndUnits)
{
    ProgramFolder folder;
    DumpRun run = Dump(folder, "--language it --units ft,KTS,SM,inHg,°F --message "
                           "'METAR LIRF 121150Z 24010KT 9999 FEW030 15/10 Q1015='");
    ASSERT_EQ(run.status, 0);
    ASSERT_EQ(run.lines.size(), 2u);
    EXPECT_NE(run.lines[0].find(" KTS\""), std::string::npos) << run.lines[0];
    EXPECT_NE(run.lines[0].find(" inHg\""), std::string::npos) << run.lines[0];
    EXPECT_NE(run.lines[0].find("\"Country\":\"Italy\""), std::string::npos) << run.lines[0];
    EXPECT_EQ(run.Count("stored"), 1);
}

TEST(Dump, UsageAndInputErrors)
{
    ProgramFolder folder;
    struct Case {
        std::string arguments;
        int status;
    };
    const Case cases[] = {
        {"", 2},
        {"--units m,kmh", 2},
        {"--units m,kmh,km,hpa,K '" + kBulletin + "'", 2},
        {"--quadrant 16 '" + kBulletin + "'", 2},
        {"--quadrant 18446744073709551616 '" + kBulletin + "'", 2},  // past 2^64
        {"--station-type 99999999999999999999999999 '" + kBulletin + "'", 2},
        {"--station-type 8 '" + kBulletin + "'", 2},
        {"--language fr '" + kBulletin + "'", 2},
        {"--frobnicate '" + kBulletin + "'", 2},
        {Quoted((folder.Folder() / "missing.txt").string()), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        EXPECT_EQ(Dump(folder, c.arguments).status, c.status);
    }
}

}  // namespace
