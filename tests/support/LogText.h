#pragma once
// The diagnostic log as the tests read it. Texts are the lines without their time stamps
// ("dd/mm/yyyy hh:mm:ss - ").

#include <string>
#include <vector>

#include "core/LogList.h"
#include "core/TextList.h"

namespace testlog {

// Texts of the lines from `first` on (the list drops its oldest lines beyond 1000).
std::vector<std::string> Texts(int first = 0);
// The text of the newest line; empty when the log is empty.
std::string LastText();
// Whether a line's text is exactly `text`.
bool Logged(const std::string& text);
// Whether a line holds `part` anywhere.
bool LoggedWith(const std::string& part);
// Each line that holds `part`, from `part` on.
std::vector<std::string> LinesWith(const std::string& part);
// Every line with its time stamp, one per row: for failure messages and searches.
std::string Whole();

}  // namespace testlog
