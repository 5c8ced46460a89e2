#include "core/HugePageHeap.h"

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
    execv("/proc/self/exe", argv);
    // Restart refused: go on with the ordinary heap.
}
