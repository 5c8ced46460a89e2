#pragma once
// Speed depends on the machine, so the default run never bounds a time: speed figures are
// benchmarks, measured when NIMBRIX_BENCHMARK is set (a Release build on a quiet machine) and
// never in a sanitized build. A figure is then printed with the bound it aims at and checked
// against it. A test that is a benchmark only skips otherwise, with a message that begins
// "benchmark:".

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace benchmarks {

inline bool Enabled()
{
#ifdef NIMBRIX_SANITIZED
    return false;
#else
    const char* value = std::getenv("NIMBRIX_BENCHMARK");
    return value != nullptr && *value != '\0';
#endif
}

// Printed as "benchmark figure: <what>: <value> <unit> (bound <bound> <unit>)" and checked
// when benchmarks run; nothing otherwise.
inline void Figure(const std::string& what, double value, const char* unit, double bound)
{
    if (!Enabled())
        return;
    std::printf("benchmark figure: %s: %.4g %s (bound %g %s)\n", what.c_str(), value, unit, bound,
                unit);
    std::fflush(stdout);
    EXPECT_LT(value, bound) << what << " (" << unit << ")";
}

}  // namespace benchmarks

#ifdef NIMBRIX_SANITIZED
#define SKIP_UNLESS_BENCHMARK() GTEST_SKIP() << "benchmark: not measured in a sanitized build"
#else
#define SKIP_UNLESS_BENCHMARK()                                                                    \
    if (::benchmarks::Enabled()) {                                                                 \
    } else                                                                                         \
        GTEST_SKIP() << "benchmark: set NIMBRIX_BENCHMARK=1 to measure"
#endif
