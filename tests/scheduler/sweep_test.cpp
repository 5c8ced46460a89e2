// The old-file sweep over the four scheduler folders, with a fixed today and faked file times.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "support/qt/WindowTest.h"
#include "support/TestFiles.h"
#include "core/LogList.h"
#include "core/TextList.h"
#include "core/TextUtility.h"
#include "scheduler/OldFileSweep.h"
#include "scheduler/SchedulerClock.h"
#include "support/LogText.h"

namespace fs = std::filesystem;

namespace {

// 2026-03-15 12:00 local.
std::tm Today()
{
    // tm_mon counts from zero, and value-initialisation leaves minutes, seconds and tm_isdst at
    // zero, so the clock reads the top of the hour.
    std::tm today{};
    today.tm_year = 126;
    today.tm_mon = 2;
    today.tm_mday = 15;
    today.tm_hour = 12;
    return today;
}

// Noon UTC `days` days before 2026-03-15.
std::time_t DaysBack(int days) { return 1773576000 - static_cast<std::time_t>(days) * 86400; }

// Each test gets its own temporary Dir(), a global clock fixed by Today and a file-time lookup
// faked from `ages`. The lookup is keyed by file name alone, so files of one name in different
// folders share one age.
class Sweep : public testsupport::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        TextUtility::Instance().SetLanguage(1);
        DiagnosticList().Clear();
        SchedulerClock::Replace(Today);
        // The lambda reads `ages` each time the sweep asks, so ages that Put records after SetUp
        // still take effect. A name missing from the map yields nullopt, the unreadable time the
        // first sweep test relies on.
        sweep.SetFileTime([this](const fs::path& path) -> std::optional<std::time_t> {
            const auto found = ages.find(path.filename().string());
            if (found == ages.end())
                return std::nullopt;
            return DaysBack(found->second);
        });
    }
    void TearDown() override
    {
        // The clock is replaced globally, so it is put back before the next test runs.
        SchedulerClock::Replace(nullptr);
        WindowTest::TearDown();
    }

    // Writes a one-byte file under MeteoFiles/<folder> and records its faked age in days. An empty
    // folder puts the file directly in MeteoFiles.
    fs::path Put(const std::string& folder, const std::string& name, int age)
    {
        const fs::path path = Dir() / "MeteoFiles" / folder / name;
        fs::create_directories(path.parent_path());
        testfiles::WriteWholeFile(path, "x");
        ages[name] = age;
        return path;
    }

    LogList log;
    // Members are built in declaration order, so `log` exists before the sweep is given it.
    OldFileSweep sweep{log};
    std::map<std::string, int> ages;
};

TEST(SweepAge, CountsCalendarDaysFromTheUtcDateToTheLocalDate)
{
    EXPECT_EQ(OldFileSweep::AgeInDays(DaysBack(0), Today()), 0);
    EXPECT_EQ(OldFileSweep::AgeInDays(DaysBack(8), Today()), 8);
    // 23:30 UTC of the day before counts as that day, one day old.
    EXPECT_EQ(OldFileSweep::AgeInDays(1773576000 - 12 * 3600 - 1800, Today()), 1);
}

TEST_F(Sweep, DeletesFilesOlderThanTheLimitInTheSchedulerFoldersOnly)
{
    struct Case {
        int limit;
        int age;
        bool deleted;
    };
    // Only an age strictly above the limit is removed: (7, 8) goes and (7, 7) stays. A limit of -1
    // removes even a file of age 0.
    const Case cases[] = {{7, 8, true}, {7, 7, false}, {0, 1, true}, {0, 0, false}, {-1, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("limit " + std::to_string(c.limit) + ", age " + std::to_string(c.age));
        // The ages 8, 7, 1, 0, 0 give folders SchedAddress0, 3, 1, 0, 0, so three of the four
        // folders are swept here and SchedAddress2 later.
        const fs::path file = Put("SchedAddress" + std::to_string(c.age % 4), "f.txt", c.age);
        sweep.Sweep(c.limit);
        EXPECT_EQ(!fs::exists(file), c.deleted);
        EXPECT_EQ(testlog::Whole().find("Removing file: " + file.string()) != std::string::npos, c.deleted);
        // A file that was deleted makes this a no-op that returns false. A file that was kept is
        // cleared so the next case, which reuses "f.txt", starts alone.
        fs::remove(file);
        DiagnosticList().Clear();
    }

    // All three are 30 days old, so only their place keeps them: MeteoFiles itself, a folder
    // outside the four, and a tree outside MeteoFiles.
    const fs::path outside = Put("", "old.txt", 30);
    const fs::path other = Put("Other", "old2.txt", 30);
    const fs::path wrong = Dir() / "WrongFiles" / "old3.txt";
    fs::create_directories(wrong.parent_path());
    testfiles::WriteWholeFile(wrong, "x");
    ages["old3.txt"] = 30;
    const fs::path unknown = Put("SchedAddress2", "no-time.txt", 0);
    ages.erase("no-time.txt");
    sweep.Sweep(7);
    EXPECT_TRUE(fs::exists(outside));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_TRUE(fs::exists(wrong));
    EXPECT_TRUE(fs::exists(unknown)) << "a file whose time cannot be read stays";
}

TEST_F(Sweep, AFailedDeleteIsLoggedAsAFailure)
{
    const fs::path file = Put("SchedAddress1", "held.txt", 9);
    const fs::path next = Put("SchedAddress3", "gone.txt", 9);
    // The replacement remove refuses held.txt with a reason and truly deletes anything else, so
    // the log shows the reason followed by the path.
    sweep.SetRemove([](const fs::path& path, std::string& reason) {
        if (path.filename() == "held.txt") {
            reason = "Permission denied";
            return false;
        }
        return fs::remove(path);
    });
    sweep.Sweep(7);
    const std::string logged = testlog::Whole();
    EXPECT_NE(logged.find("Permission denied (" + file.string() + ")"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("Removing file: " + file.string()), std::string::npos) << logged;
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(fs::exists(next)) << "the sweep goes on after a failure";
}

TEST_F(Sweep, RunsAtTheFirstTickAndThenEveryThousandth)
{
    std::vector<int> sweptAt;
    // The file is written again before every tick, so it is missing afterwards only when that tick
    // swept.
    for (int tick = 1; tick <= 2001; ++tick) {
        Put("SchedAddress0", "t.txt", 30);
        sweep.Tick(7);
        if (!fs::exists(Dir() / "MeteoFiles" / "SchedAddress0" / "t.txt"))
            sweptAt.push_back(tick);
    }
    EXPECT_EQ(sweptAt, (std::vector<int>{1, 1001, 2001}));
}

TEST_F(Sweep, RealFileTimesAreModificationTimes)
{
    // Without SetFileTime this sweep reads real modification times. Once the clock is restored,
    // the nine-day-old time is measured against the real today.
    OldFileSweep real(log);
    const fs::path file = Put("SchedAddress0", "real.txt", 0);
    SchedulerClock::Replace(nullptr);
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(24 * 9));
    const fs::path fresh = Put("SchedAddress0", "fresh.txt", 0);
    real.Sweep(7);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(fs::exists(fresh));
}

}  // namespace
