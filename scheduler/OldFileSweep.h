#pragma once
// Deletes the files of the four scheduler folders (MeteoFiles/SchedAddress0 to 3) whose file
// date lies more than a number of days back. The file date is the modification time, which our
// copies and downloads set, taken as a UTC date and compared with today's local date. No other
// folder is touched.

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

class LogList;

class OldFileSweep {
public:
    // The time of a file, or nothing when it cannot be read (the file is then left alone).
    using FileTime = std::function<std::optional<std::time_t>(const std::filesystem::path&)>;
    // Deletes a file; false with a reason when it could not.
    using Remove = std::function<bool(const std::filesystem::path&, std::string& reason)>;

    explicit OldFileSweep(LogList& log);

    void SetFileTime(FileTime fileTime) { mFileTime = std::move(fileTime); }
    void SetRemove(Remove remove) { mRemove = std::move(remove); }

    // One tick of the one-minute timer: the sweep runs at the first tick and at every 1000th
    // after it.
    void Tick(int32_t dayForDeleteFiles);
    // The sweep itself, now.
    void Sweep(int32_t dayForDeleteFiles);

    // Whole days from the UTC date of `fileTime` to the local date `today` (positive when the
    // file is older).
    static int64_t AgeInDays(std::time_t fileTime, const std::tm& today);

private:
    LogList& mLog;
    FileTime mFileTime;
    Remove mRemove;
    int32_t mCounter = 0;
};
