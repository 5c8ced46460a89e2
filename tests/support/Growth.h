#pragma once
// How a cost grows with the size of the work, checked in place of a bound on its time: the CPU
// time of the calling thread (which other work on a busy machine does not add to) at two sizes
// measured in one run, compared within a generous factor.

#include <time.h>

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

namespace growth {

// CPU seconds of the calling thread since the last Restart.
class ThreadCpuClock {
public:
    ThreadCpuClock() { Restart(); }
    void Restart() { mStart = Now(); }
    double Seconds() const { return Now() - mStart; }

private:
    static double Now()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
    }
    double mStart = 0;
};

// A single cost below this is noise (a page fault, the scheduler) and counts as this much.
inline constexpr double kNoiseSeconds = 0.001;

// The cost at `times` the size grows no more than `slack` times linearly from the cost at the
// small size: a cost that grows with the square of the size does not pass. `times` 1 holds a
// cost that should not grow at all. A small cost under `noise` counts as `noise`.
inline void ExpectAtMostLinear(const std::string& what, double small, double large, double times,
                               double slack = 3, double noise = kNoiseSeconds)
{
    EXPECT_LE(large, std::max(small, noise) * times * slack)
        << what << ": " << small << " s of CPU at the small size, " << large << " s at " << times
        << " times the size";
}

}  // namespace growth
