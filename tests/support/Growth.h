#pragma once
// How a cost grows with the size of the work, checked in place of a bound on its time: the CPU
// time of the calling thread (which other work on a busy machine does not add to) at two sizes
// measured in one run, compared within a generous factor, in the best of a few rounds.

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

// The figures of one round of measurements, judged: each cost that grows too fast leaves a line.
class Verdict {
public:
    // The cost at `times` the size grows no more than `slack` times linearly from the cost at
    // the small size: a cost that grows with the square of the size does not pass. `times` 1
    // holds a cost that should not grow at all. A small cost under `noise` counts as `noise`.
    void AtMostLinear(const std::string& what, double small, double large, double times,
                      double slack = 3, double noise = kNoiseSeconds)
    {
        if (large <= std::max(small, noise) * times * slack)
            return;
        mFaults += what + ": " + std::to_string(small) + " s of CPU at the small size, " +
                   std::to_string(large) + " s at " + std::to_string(times) + " times the size\n";
    }
    bool Passed() const { return mFaults.empty(); }
    const std::string& Faults() const { return mFaults; }

private:
    std::string mFaults;
};

// Runs `round` (which measures both sizes and judges them into the Verdict it is given) until a
// round passes, at most `rounds` times. Other work on a busy machine can slow the cache and the
// core one round runs on, so one slow round decides nothing; a cost that truly grows too fast
// fails every round.
template <typename Round>
void ExpectInSomeRound(Round round, int rounds = 3)
{
    std::string faults;
    for (int n = 0; n < rounds; ++n) {
        Verdict verdict;
        round(verdict);
        if (verdict.Passed())
            return;
        faults += "round " + std::to_string(n + 1) + ":\n" + verdict.Faults();
    }
    ADD_FAILURE() << faults;
}

}  // namespace growth
