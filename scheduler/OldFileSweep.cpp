/*
 * Tick counts down from 1000 and sweeps when the counter is zero, so the very first tick sweeps.
 * Sweep lists the visible files of SchedAddress0 to SchedAddress3 under MeteoFilesFolder. It reads
 * each file's time through mFileTime and deletes through mRemove; both can be replaced through
 * their setters. Each deletion or failure gives one log line.
 */
#include "scheduler/OldFileSweep.h"

#include <chrono>
#include <system_error>
#include <vector>

#include "core/AppPaths.h"
#include "core/Language.h"
#include "core/LogList.h"
#include "core/RegularFile.h"
#include "scheduler/SchedulerClock.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t kTicksBetweenSweeps = 1000;

std::optional<std::time_t> ModificationTime(const fs::path& path)
{
    std::error_code error;
    const auto written = fs::last_write_time(path, error);
    if (error)
        return std::nullopt;
    // The filesystem clock is converted to the system clock so that to_time_t can be used.
    const auto system = fs::file_time_type::clock::to_sys(written);
    return std::chrono::system_clock::to_time_t(system);
}

bool RemoveFile(const fs::path& path, std::string& reason)
{
    std::error_code error;
    if (fs::remove(path, error))
        return true;
    // remove returns false without an error when the path did not exist.
    reason = error ? error.message() : "File not found";
    return false;
}

int64_t DayNumber(int year, unsigned month, unsigned day)
{
    using namespace std::chrono;
    // The number of days since the epoch; the difference of two such numbers gives whole days.
    return sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}}
        .time_since_epoch()
        .count();
}

}  // namespace

OldFileSweep::OldFileSweep(LogList& log) : mLog(log), mFileTime(ModificationTime), mRemove(RemoveFile) {}

void OldFileSweep::Tick(int32_t dayForDeleteFiles)
{
    // First tick: counter 0, so it sweeps and the counter becomes 999. The next 999 ticks bring it
    // to 0, and tick 1001 sweeps again.
    if (mCounter == 0) {
        mCounter = kTicksBetweenSweeps;
        Sweep(dayForDeleteFiles);
    }
    --mCounter;
}

int64_t OldFileSweep::AgeInDays(std::time_t fileTime, const std::tm& today)
{
    std::tm utc{};
    // The file's date is taken in UTC while `today` comes from the local clock.
    gmtime_r(&fileTime, &utc);
    const int64_t fileDay = DayNumber(utc.tm_year + 1900, static_cast<unsigned>(utc.tm_mon + 1),
                                      static_cast<unsigned>(utc.tm_mday));
    const int64_t todayDay = DayNumber(today.tm_year + 1900, static_cast<unsigned>(today.tm_mon + 1),
                                       static_cast<unsigned>(today.tm_mday));
    return todayDay - fileDay;
}

void OldFileSweep::Sweep(int32_t dayForDeleteFiles)
{
    // The language is read once per sweep.
    const bool italian = Italian();
    const std::tm today = SchedulerClock::Now();
    for (int k = 0; k <= 3; ++k) {
        const fs::path folder = paths::MeteoFilesFolder() + "SchedAddress" + std::to_string(k);
        for (const std::string& name : VisibleFileNames(folder)) {
            const fs::path path = folder / name;
            const std::optional<std::time_t> written = mFileTime(path);
            if (!written)
                continue;
            // An age equal to the setting is kept: with 7, a file 7 days old stays and one 8 days
            // old goes.
            if (AgeInDays(*written, today) <= dayForDeleteFiles)
                continue;
            std::string reason;
            if (mRemove(path, reason))
                mLog.Log((italian ? "Rimozione file: " : "Removing file: ") + path.string());
            else
                mLog.Log(reason + " (" + path.string() + ")");
        }
    }
}
