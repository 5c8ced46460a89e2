/*
 * Reads local time from the real clock or from a replacement source held in a function-local
 * static, and formats and parses "HH.MM" slot texts. NextSlot and RunEnd turn slot texts into
 * calendar times on the day of `now` and let mktime normalize them, so moving to the next day,
 * month or year needs no date arithmetic here.
 */
#include "scheduler/SchedulerClock.h"

#include <cstdio>

namespace {

SchedulerClock::Source& Replacement()
{
    // An empty std::function tests false in Now, so the real clock is used until Replace sets a
    // source.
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
    // The % 100 caps each number's width, so even "-99.-99" fits the 8-byte buffer with its
    // terminator.
    std::snprintf(text, sizeof text, "%02d.%02d", time.tm_hour % 100, time.tm_min % 100);
    return text;
}

int SchedulerClock::SlotMinute(const std::string& slot)
{
    auto digit = [&slot](size_t at) { return slot[at] >= '0' && slot[at] <= '9'; };
    if (slot.size() != 5 || slot[2] != '.' || !digit(0) || !digit(1) || !digit(3) || !digit(4))
        return -1;
    const int hour = (slot[0] - '0') * 10 + (slot[1] - '0');
    const int minute = (slot[3] - '0') * 10 + (slot[4] - '0');
    // "07.30" gives 7 * 60 + 30 = 450; "24.00" and "12.60" pass the digit checks but give -1.
    return hour < 24 && minute < 60 ? hour * 60 + minute : -1;
}

std::time_t SchedulerClock::Seconds(std::tm time)
{
    // -1 lets mktime work out daylight saving for that date instead of reusing the flag of `now`.
    time.tm_isdst = -1;
    return std::mktime(&time);
}

std::optional<SchedulerClock::Slot> SchedulerClock::NextSlot(const std::vector<std::string>& times,
                                                             const std::tm& now)
{
    const std::time_t from = Seconds(now);
    std::optional<Slot> next;
    for (const std::string& text : times) {
        const int minute = SlotMinute(text);
        if (minute < 0)
            continue;
        std::tm day = now;
        day.tm_hour = minute / 60;
        day.tm_min = minute % 60;
        day.tm_sec = 0;
        std::time_t at = Seconds(day);
        // With now at 14.05:30, slot "14.05" gives 14:05:00, which is not after `from`, so it
        // moves to tomorrow; "14.06" stays today.
        if (at <= from) {
            ++day.tm_mday;  // mktime carries it into the next month or year
            at = Seconds(day);
        }
        // Strict < keeps the earlier text when two texts give the same moment, such as duplicates.
        if (!next || at < next->at)
            next = Slot{at, text};
    }
    return next;
}

std::optional<SchedulerClock::Slot> SchedulerClock::RunEnd(const std::vector<std::string>& times,
                                                           const std::tm& start)
{
    std::optional<Slot> end = NextSlot(times, start);
    if (end)
        end->at -= kRunEndsBefore;
    return end;
}

bool SchedulerClock::Reached(std::time_t at) { return Seconds(Now()) >= at; }
