// nimbrix-dump starts as one process image: the dynamic loader hands control to the program
// once. A restart through exec would load every library a second time, which is most of a
// short run.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/ProgramFolder.h"

namespace {

// How many times the loader passed control to a program in a run of nimbrix-dump on a typed
// message; -1 when the run could not be started or failed.
int ProgramStarts(const testsupport::ProgramFolder& folder)
{
    const std::string command = "LD_DEBUG=files " + std::string(NIMBRIX_TOOLS_DIR) + "/nimbrix-dump --program '" +
                                folder.Folder().string() + "' --message '' 2>&1 >/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return -1;
    std::string text;
    char buffer[4096];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        text.append(buffer, got);
    if (pclose(pipe) != 0)
        return -1;
    int starts = 0;
    for (size_t at = text.find("transferring control:"); at != std::string::npos;
         at = text.find("transferring control:", at + 1))
        ++starts;
    return starts;
}

TEST(DumpStart, TheProgramIsLoadedOnce)
{
    testsupport::ProgramFolder folder;
    EXPECT_EQ(ProgramStarts(folder), 1);
}

}  // namespace
