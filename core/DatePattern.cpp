/*
 * Formats a std::tm with the pattern letters described in the header, and expands "#pattern#"
 * fields of addresses. Format walks the pattern in runs of one letter, case ignored, and turns
 * each run into a field, capping the run at the longest form the letter has; any letters left over
 * start a new run. One flag, afterHour, carries across runs so that "m" or "mm" after an hour
 * field, with only separators between, gives minutes instead of the month. Expand takes its
 * pattern from the first "#...#", and ExpandNow feeds it the local time.
 */
#include "core/DatePattern.h"

#include <array>
#include <cctype>

namespace datepattern {
namespace {

constexpr std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",
                                                 "May",     "June",     "July",      "August",
                                                 "September", "October", "November", "December"};
constexpr std::array<const char*, 7> kDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};

// Pads only one-character numbers: 7 gives "07", 123 stays "123".
std::string Two(int value)
{
    std::string text = std::to_string(value);
    if (text.size() < 2)
        text.insert(text.begin(), '0');
    return text;
}

// Week of the year, weeks starting on Sunday, week 1 the one that holds 1 January.
int WeekOfYear(const std::tm& when)
{
    // Example: tm_yday 40 and tm_wday 3 (Wednesday) give (3 - 5 + 7) % 7 = 5, so 1 January was a
    // Friday, and the week is (40 + 5) / 7 + 1 = 7.
    const int firstWeekday = ((when.tm_wday - when.tm_yday % 7) + 7) % 7;  // weekday of 1 Jan
    return (when.tm_yday + firstWeekday) / 7 + 1;
}

size_t RunLength(std::string_view pattern, size_t at)
{
    // Case is ignored, so "DdD" is one run of three.
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[at])));
    size_t end = at;
    while (end < pattern.size() &&
           std::tolower(static_cast<unsigned char>(pattern[end])) == letter)
        ++end;
    return end - at;
}

}  // namespace

std::string Format(const std::tm& when, std::string_view pattern)
{
    if (pattern.empty())
        return Format(when, "dd/mm/yyyy hh:nn:ss");
    std::string out;
    bool afterHour = false;  // "m" right after an hour field means minutes
    size_t at = 0;
    while (at < pattern.size()) {
        const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[at])));
        size_t run = RunLength(pattern, at);
        switch (letter) {
        case 'd':
            // Longer runs split: "ddddd" is the full weekday name, then a fifth "d" read again as
            // the day number.
            run = std::min<size_t>(run, 4);
            if (run == 1)
                out += std::to_string(when.tm_mday);
            else if (run == 2)
                out += Two(when.tm_mday);
            else if (run == 3)
                out += std::string(kDays[static_cast<size_t>(when.tm_wday)]).substr(0, 3);
            else
                out += kDays[static_cast<size_t>(when.tm_wday)];
            afterHour = false;
            break;
        case 'm':
            run = std::min<size_t>(run, 4);
            // "mmm" and "mmmm" stay month names even after an hour.
            if (afterHour && run <= 2) {
                out += run == 1 ? std::to_string(when.tm_min) : Two(when.tm_min);
            } else if (run == 1) {
                out += std::to_string(when.tm_mon + 1);
            } else if (run == 2) {
                out += Two(when.tm_mon + 1);
            } else if (run == 3) {
                out += std::string(kMonths[static_cast<size_t>(when.tm_mon)]).substr(0, 3);
            } else {
                out += kMonths[static_cast<size_t>(when.tm_mon)];
            }
            afterHour = false;
            break;
        case 'n':
            run = std::min<size_t>(run, 2);
            out += run == 1 ? std::to_string(when.tm_min) : Two(when.tm_min);
            afterHour = false;
            break;
        case 'h':
            run = std::min<size_t>(run, 2);
            out += run == 1 ? std::to_string(when.tm_hour) : Two(when.tm_hour);
            afterHour = true;
            break;
        case 's':
            run = std::min<size_t>(run, 2);
            out += run == 1 ? std::to_string(when.tm_sec) : Two(when.tm_sec);
            afterHour = false;
            break;
        case 'y':
            // "yyy" gives the two-digit year and then the day of the year from its leftover "y".
            if (run >= 4) {
                run = 4;
                out += std::to_string(when.tm_year + 1900);
            } else if (run >= 2) {
                run = 2;
                out += Two((when.tm_year + 1900) % 100);
            } else {
                out += std::to_string(when.tm_yday + 1);
            }
            afterHour = false;
            break;
        case 'w':
            run = std::min<size_t>(run, 2);
            out += run == 1 ? std::to_string(when.tm_wday + 1) : std::to_string(WeekOfYear(when));
            afterHour = false;
            break;
        case 'q':
            // Each "q" is a field of its own: "qq" prints the quarter twice.
            run = 1;
            out += std::to_string(when.tm_mon / 3 + 1);
            afterHour = false;
            break;
        default:
            // Separators keep an hour field's hold on a following "mm" ("hh:mm").
            run = 1;
            out += pattern[at];
            // Only a letter or digit ends the hour's hold: in "hh x mm" the "x" turns "mm" back
            // into the month.
            if (std::isalnum(static_cast<unsigned char>(pattern[at])))
                afterHour = false;
            break;
        }
        at += run;
    }
    return out;
}

std::string Expand(std::string_view address, const std::tm& when)
{
    const size_t first = address.find('#');
    if (first == std::string_view::npos)
        return std::string(address);
    const size_t second = address.find('#', first + 1);
    if (second == std::string_view::npos)
        return std::string(address);
    // The field keeps both "#", so every identical "#pattern#" is replaced; "#yy#a#mm#" replaces
    // "#yy#" and leaves "#mm#" as it stands.
    const std::string field(address.substr(first, second - first + 1));
    const std::string text = Format(when, address.substr(first + 1, second - first - 1));
    std::string out;
    size_t at = 0;
    while (at < address.size()) {
        if (address.compare(at, field.size(), field) == 0) {
            out += text;
            at += field.size();
        } else {
            out += address[at++];
        }
    }
    return out;
}

std::string ExpandNow(std::string_view address)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return Expand(address, local);
}

}  // namespace datepattern
