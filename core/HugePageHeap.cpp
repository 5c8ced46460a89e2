#include "core/HugePageHeap.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

void UseHugePageHeap(char** argv)
{
    static constexpr const char* kTunable = "glibc.malloc.hugetlb";
    const char* current = std::getenv("GLIBC_TUNABLES");
    if (current && std::strstr(current, kTunable))
        return;  // set by the user, or this is the restarted process
    std::string tunables = current && *current ? std::string(current) + ":" : std::string();
    tunables += std::string(kTunable) + "=1";
    if (setenv("GLIBC_TUNABLES", tunables.c_str(), 1) != 0)
        return;
    // A process is named after the file it executes: restarted through /proc/self/exe it
    // would be called "exe", so the program file's own path goes first.
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length > 0) {
        path[length] = '\0';
        execv(path, argv);
    }
    // The file is gone or moved since the start: the running image itself.
    execv("/proc/self/exe", argv);
    // Restart refused: go on with the ordinary heap.
}
