#include "scheduler/SchedulerClock.h"

#include <cstdio>

namespace {

SchedulerClock::Source& Replacement()
{
    static SchedulerClock::Source source;
    return source;
}

}  // namespace

std::tm SchedulerClock::Now()
{
    if (Replacement())
        return Replacement()();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

void SchedulerClock::Replace(Source source) { Replacement() = std::move(source); }

std::string SchedulerClock::SlotText(const std::tm& time)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d.%02d", time.tm_hour % 100, time.tm_min % 100);
    return text;
}
