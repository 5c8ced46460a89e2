#include <gtest/gtest.h>

#include "core/DatePattern.h"

namespace {

// Thursday 5 March 2026, 07:04:09 (day 64 of the year).
std::tm Sample()
{
    std::tm when{};
    when.tm_year = 126;
    when.tm_mon = 2;
    when.tm_mday = 5;
    when.tm_hour = 7;
    when.tm_min = 4;
    when.tm_sec = 9;
    when.tm_wday = 4;
    when.tm_yday = 63;
    return when;
}

TEST(DatePattern, FormatsTheOldRuntimeLetters)
{
    struct Case {
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {"yyyymmdd", "20260305"},
        {"yymmdd", "260305"},
        {"hhmm", "0704"},        // "mm" after an hour is minutes
        {"hh:mm", "07:04"},      // also across a separator
        {"hhnnss", "070409"},
        {"mm", "03"},            // alone it is the month
        {"d/m/yy", "5/3/26"},
        {"mmm", "Mar"},
        {"mmmm dddd", "March Thursday"},
        {"ddd", "Thu"},
        {"y", "64"},             // day of the year
        {"w", "5"},              // Thursday, weeks from Sunday
        {"ww", "10"},            // 1 Jan 2026 is a Thursday: 5 March lies in week 10
        {"q", "1"},
        {"", "05/03/2026 07:04:09"},
        {"YYYYMMDD", "20260305"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(datepattern::Format(Sample(), c.pattern), c.expected);
    }
}

TEST(DatePattern, ExpandsTheFieldsOfAnAddress)
{
    struct Case {
        const char* address;
        const char* expected;
    };
    const Case cases[] = {
        {"http://h/a#b", "http://h/a#b"},  // a single "#"
        {"http://h/data", "http://h/data"},
        {"http://h/#yyyymmdd#/sn.txt", "http://h/20260305/sn.txt"},
        {"ftp://h/#yymmdd#/#yymmdd#.txt", "ftp://h/260305/260305.txt"},
        {"http://h/#yyyy#/#mm#/", "http://h/2026/#mm#/"},  // a second, different field stays
        {"http://h/##x", "http://h/05/03/2026 07:04:09x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(datepattern::Expand(c.address, Sample()), c.expected);
    }
}

}  // namespace
