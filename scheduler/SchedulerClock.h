#pragma once
// The local wall clock the scheduler reads: the slot check's "HH.MM", the sweep's today, the
// next slot after a tick and the end of a run. Tests put a fixed or stepped time in its place.

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class SchedulerClock {
public:
    using Source = std::function<std::tm()>;

    // Local calendar time now (from the replacement when one is set).
    static std::tm Now();
    // An empty source gives the real clock back.
    static void Replace(Source source);

    // Two-digit hour of the 24-hour clock, ".", two-digit minute: "14.05".
    static std::string SlotText(const std::tm& time);
    // Minute of the day of a slot text "HH.MM"; -1 for a text no clock shows.
    static int SlotMinute(const std::string& slot);

    // A local calendar time as seconds since the epoch, daylight saving as in force then.
    static std::time_t Seconds(std::tm time);
    struct Slot {
        std::time_t at = 0;  // when its minute begins
        std::string text;    // "HH.MM"
    };
    // The first of `times` ("HH.MM") whose minute begins after `now` (a slot of the present
    // minute comes again tomorrow); nothing when no text is a time of day.
    static std::optional<Slot> NextSlot(const std::vector<std::string>& times, const std::tm& now);

    // A run ends this long before the next time begins: its last lines are written and the
    // slot check is back on before that time's minute, so that time is served.
    static constexpr int kRunEndsBefore = 10;  // seconds
    // The end of a run that started at `start`: `at` kRunEndsBefore seconds before the next of
    // `times` begins, `text` that time's. It may lie before `start` (a run that starts late).
    static std::optional<Slot> RunEnd(const std::vector<std::string>& times, const std::tm& start);
    // Whether the clock has reached `at`.
    static bool Reached(std::time_t at);
};
