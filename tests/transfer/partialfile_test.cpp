// The temporary files of downloads: removed when the process ends during a download, and those
// of a process that ended otherwise swept from the download folders at the next start.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "support/TestFiles.h"
#include "transfer/PartialFile.h"
#include "transfer/support/TransferFixture.h"

namespace fs = std::filesystem;

namespace {

using namespace transfertest;

TEST(PartialFile, TemporaryNames)
{
    const std::pair<const char*, bool> cases[] = {
        {".06Z.txt.part-AbC123", true}, {".x.part-000000", true},      {"06Z.txt.part-AbC123", false},
        {".06Z.txt.part-AbC12", false}, {".06Z.txt.part-AbC1234", false}, {".06Z.txt.part-AbC12_", false},
        {".06Z.txt.part", false},       {".part-AbC123", false},       {"06Z.txt", false}};
    for (const auto& [name, temporary] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(PartialFile::IsTemporaryName(name), temporary);
    }
}

// A child process writes a download and ends in the middle of it, as the program's exit does.
TEST(PartialFile, TheTemporaryFileGoesWhenTheProcessEndsDuringTheDownload)
{
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fs::path folder = dir.path().toStdString();
    for (const bool quick : {true, false}) {
        SCOPED_TRACE(quick ? "quick_exit" : "exit");
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Never closed: the process ends with it open. Held by a static, so that a leak
            // checker at exit does not count it as lost.
            static PartialFile* download = new PartialFile;
            if (!download->Open((folder / "06Z.txt").string()) || !download->Write("METAR", 5))
                ::_exit(2);
            if (quick)
                std::quick_exit(0);
            std::exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_TRUE(OtherFiles(folder).empty());
    }
}

TEST(PartialFile, StaleTemporaryFilesAreSweptFromTheFolderAndItsSubFolders)
{
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fs::path meteo = fs::path(dir.path().toStdString()) / "MeteoFiles";
    const std::pair<std::string, bool> files[] = {
        {".06Z.txt.part-AbC123", true},
        {"SchedAddress1/.metar.txt.part-x1Y2z3", true},
        {"06Z.txt", false},
        {"SchedAddress1/metar.txt.part", false},
        {"SchedAddress1/.hidden", false},
        {"SchedAddress1/deeper/.old.txt.part-AbC123", false},  // no download goes two levels down
    };
    for (const auto& [name, stale] : files) {
        fs::create_directories((meteo / name).parent_path());
        testfiles::WriteWholeFile(meteo / name, "x");
    }
    fs::create_directories(meteo / ".folder.part-AbC123");

    std::vector<std::string> removed = PartialFile::SweepStale(meteo.string());
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(removed, (std::vector<std::string>{(meteo / ".06Z.txt.part-AbC123").string(),
                                                 (meteo / "SchedAddress1/.metar.txt.part-x1Y2z3").string()}));
    for (const auto& [name, stale] : files) {
        SCOPED_TRACE(name);
        EXPECT_EQ(fs::exists(meteo / name), !stale);
    }
    EXPECT_TRUE(fs::is_directory(meteo / ".folder.part-AbC123"));
    EXPECT_TRUE(PartialFile::SweepStale((meteo / "missing").string()).empty());
}

}  // namespace
