#pragma once
// Reports give the day of the month only. The month is the latest one, up to today's, that
// has that day on or before today: day 30 read on 10 March is 30 January, February having
// no 30th; day 31 read on 1 May is 31 March.

#include <chrono>
#include <optional>

namespace reportdate {

// Today's date (UTC): the system clock's, or the one set with SetToday.
std::chrono::year_month_day Today();
// Sets the date Today() gives; no date restores the system clock.
void SetToday(std::optional<std::chrono::year_month_day> today);

// The month of day `day` (1 to 31) seen from `today`; today's month for other values.
std::chrono::year_month MonthOfDay(unsigned day, std::chrono::year_month_day today);

}  // namespace reportdate
