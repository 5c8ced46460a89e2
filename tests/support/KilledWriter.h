#pragma once
// A writer of a file the user named, ended by a signal half-way through its work.

#include <csignal>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "core/RegularFile.h"

namespace testsupport {

// Writes `target` in a child process that keeps its records in `records` and is killed once
// part of the file is written: its unfinished file and its record stay. The unfinished
// file's path; empty when the child did not end so.
inline std::string KilledWriter(const std::filesystem::path& records, const std::filesystem::path& target)
{
    const pid_t pid = ::fork();
    if (pid < 0)
        return {};
    if (pid == 0) {
        RecordReplacementsIn(records.string());
        FileReplacement file;
        if (file.Open(target.string(), FileReplacement::Kind::UserFile) && file.Write("half a file"))
            ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
        return {};
    std::string prefix = ".";
    prefix += target.filename().string();
    prefix += ".new-";
    for (const auto& entry : std::filesystem::directory_iterator(target.parent_path())) {
        if (entry.path().filename().string().starts_with(prefix))
            return entry.path().string();
    }
    return {};
}

}  // namespace testsupport
