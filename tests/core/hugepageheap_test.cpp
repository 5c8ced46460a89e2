// The restart with the huge-page heap: the restarted process has the tunable and keeps the
// name of its program file (ps, top and pgrep -x show it). The test program restarts a child
// of itself, which writes what it sees into a file and ends.
#include "core/HugePageHeap.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr const char* kProbe = "NIMBRIX_RESTART_PROBE";

std::string ReadText(const std::string& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(HugePageHeap, RestartedProcessKeepsItsName)
{
    if (const char* probe = std::getenv(kProbe)) {
        // The restarted child: its name and tunables, for the parent.
        const char* tunables = std::getenv("GLIBC_TUNABLES");
        std::ofstream(probe) << ReadText("/proc/self/comm") << (tunables ? tunables : "") << "\n";
        return;
    }
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string report = (std::filesystem::temp_directory_path() /
                                ("nimbrix-restart-" + std::to_string(getpid()) + ".txt"))
                                   .string();
    std::filesystem::remove(report);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        setenv(kProbe, report.c_str(), 1);
        unsetenv("GLIBC_TUNABLES");
        std::string program = self.string();
        std::string filter = "--gtest_filter=HugePageHeap.RestartedProcessKeepsItsName";
        char* argv[] = {program.data(), filter.data(), nullptr};
        UseHugePageHeap(argv);
        _exit(99);  // not restarted
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string seen = ReadText(report);
    std::filesystem::remove(report);
    // The kernel keeps the first 15 characters of a name.
    const std::string name = self.filename().string().substr(0, 15);
    EXPECT_EQ(seen, name + "\nglibc.malloc.hugetlb=1\n");
}

}  // namespace
