#pragma once
// The local wall clock the scheduler reads: the slot check's "HH.MM", the sweep's today.
// Tests put a fixed or stepped time in its place.

#include <ctime>
#include <functional>
#include <string>

class SchedulerClock {
public:
    using Source = std::function<std::tm()>;

    // Local calendar time now (from the replacement when one is set).
    static std::tm Now();
    // An empty source gives the real clock back.
    static void Replace(Source source);

    // Two-digit hour of the 24-hour clock, ".", two-digit minute: "14.05".
    static std::string SlotText(const std::tm& time);
};
