/*
 * Reads the diagnostic list through DiagnosticList(). Texts, LastText and Logged compare the part
 * of each line after its first " - ". LinesWith, LoggedWith and Whole work on the whole lines,
 * time stamps included.
 */
#include "support/LogText.h"

#include <algorithm>

#include "core/LogList.h"
#include "core/TextList.h"

namespace testlog {

namespace {

// Only the first " - " is cut, so a text that itself holds " - " keeps it; a line without one is
// given whole.
std::string TextOf(const std::string& line)
{
    const size_t dash = line.find(" - ");
    return dash == std::string::npos ? line : line.substr(dash + 3);
}

}  // namespace

std::vector<std::string> Texts(int first)
{
    const TextList& list = DiagnosticList();
    std::vector<std::string> texts;
    // `first` is clamped into 0..Count, so a negative `first` starts at the oldest line and one
    // past the end gives an empty list.
    for (int i = std::max(0, std::min(first, list.Count())); i < list.Count(); ++i)
        texts.push_back(TextOf(list.Item(i)));
    return texts;
}

std::string LastText()
{
    const TextList& list = DiagnosticList();
    return list.Count() == 0 ? std::string() : TextOf(list.Item(list.Count() - 1));
}

bool Logged(const std::string& text)
{
    const std::vector<std::string> texts = Texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

bool LoggedWith(const std::string& part)
{
    // Searches whole lines, so `part` may also match inside a time stamp.
    return !LinesWith(part).empty();
}

std::vector<std::string> LinesWith(const std::string& part)
{
    std::vector<std::string> found;
    for (const std::string& line : DiagnosticList().Items()) {
        const size_t at = line.find(part);
        if (at != std::string::npos)
            found.push_back(line.substr(at));
    }
    return found;
}

std::string Whole()
{
    std::string all;
    for (const std::string& line : DiagnosticList().Items())
        all += line + "\n";
    return all;
}

}  // namespace testlog
