#pragma once
// A writer of a file the user named, ended by a signal half-way through its work.

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "core/RegularFile.h"

namespace testsupport {

// Writes `target` in a child process that first runs `arrange` (where it keeps its records)
// and is killed once part of the file is written: its unfinished file and its record stay. The
// unfinished file's path; empty when the child did not end so.
inline std::string KilledWriterAfter(const std::function<void()>& arrange, const std::filesystem::path& target)
{
    const pid_t pid = ::fork();
    if (pid < 0)
        return {};
    if (pid == 0) {
        arrange();
        FileReplacement file;
        if (file.Open(target.string(), FileReplacement::Kind::UserFile) && file.Write("half a file"))
            ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
        return {};
    // A long name is shortened in the unfinished file's.
    const std::string name = target.filename().string();
    for (const auto& entry : std::filesystem::directory_iterator(target.parent_path())) {
        const std::string entryName = entry.path().filename().string();
        const std::string_view made = ReplacedName(entryName);
        if (!made.empty() && name.starts_with(made))
            return entry.path().string();
    }
    return {};
}

// As above, the child keeping its records in `records`.
inline std::string KilledWriter(const std::filesystem::path& records, const std::filesystem::path& target)
{
    return KilledWriterAfter([&records] { RecordReplacementsIn(records.string()); }, target);
}

}  // namespace testsupport
