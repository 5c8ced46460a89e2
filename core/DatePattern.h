#pragma once
// Date and time formatting with the old runtime's pattern letters, and the "#pattern#" fields
// that addresses may hold.
//
// Letters: d dd ddd dddd (day, weekday name), w (weekday 1 = Sunday), ww (week of the year,
// weeks from Sunday, week 1 holds 1 January), m mm mmm mmmm (month; after an hour letter "m"
// and "mm" are minutes), n nn (minutes), y (day of the year), yy yyyy, h hh, s ss, q
// (quarter). Any other character is copied. An empty pattern gives "dd/mm/yyyy hh:nn:ss".

#include <ctime>
#include <string>
#include <string_view>

namespace datepattern {

std::string Format(const std::tm& when, std::string_view pattern);

// The text between the first two "#" is a pattern: every "#pattern#" of the address is
// replaced by `when` formatted with it. Fewer than two "#" leave the address unchanged.
std::string Expand(std::string_view address, const std::tm& when);
// The same with the current local time.
std::string ExpandNow(std::string_view address);

}  // namespace datepattern
