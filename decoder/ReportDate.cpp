/*
 * Keeps the date that Today() gives as an atomic day count, with a sentinel for the system clock,
 * and finds the month a report's day belongs to. Relaxed order is enough because only the stored
 * value itself is shared.
 */
#include "decoder/ReportDate.h"

#include <atomic>
#include <cstdint>
#include <limits>

namespace reportdate {

namespace {

// No date a year_month_day can hold comes near this day count, so it never clashes with a set
// date.
constexpr int64_t kSystemClock = std::numeric_limits<int64_t>::min();
// Days since 1970-01-01 of the date set, or kSystemClock.
std::atomic<int64_t> gToday{kSystemClock};

}  // namespace

std::chrono::year_month_day Today()
{
    using namespace std::chrono;
    const int64_t set = gToday.load(std::memory_order_relaxed);
    if (set != kSystemClock)
        return year_month_day{sys_days{days{set}}};
    return year_month_day{floor<days>(system_clock::now())};
}

void SetToday(std::optional<std::chrono::year_month_day> today)
{
    gToday.store(today ? std::chrono::sys_days{*today}.time_since_epoch().count() : kSystemClock,
                 std::memory_order_relaxed);
}

std::chrono::year_month MonthOfDay(unsigned day, std::chrono::year_month_day today)
{
    using namespace std::chrono;
    year_month month = today.year() / today.month();
    // Other values keep today's month, so the loop below always ends.
    if (day < 1 || day > 31)
        return month;
    // A day later than today's cannot be this month yet: day 30 on 10 March starts at February,
    // which the loop moves on to January.
    if (day > static_cast<unsigned>(today.day()))
        month -= months{1};
    // Of two months running, one has 31 days: two steps at most.
    while (!(month / std::chrono::day{day}).ok())
        month -= months{1};
    return month;
}

}  // namespace reportdate
