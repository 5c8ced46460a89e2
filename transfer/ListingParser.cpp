#include "transfer/ListingParser.h"

#include <cctype>

namespace listing {
namespace {

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// The text after `count` blank-separated fields, e.g. the name of an "ls -l" line after its
// eight fields (names may hold blanks).
std::optional<std::string_view> AfterFields(std::string_view line, int count)
{
    size_t at = 0;
    for (int field = 0; field < count; ++field) {
        while (at < line.size() && line[at] == ' ')
            ++at;
        if (at >= line.size())
            return std::nullopt;
        while (at < line.size() && line[at] != ' ')
            ++at;
    }
    while (at < line.size() && line[at] == ' ')
        ++at;
    if (at >= line.size())
        return std::nullopt;
    return line.substr(at);
}

// "-rw-r--r--   1 ftp ftp  1024 Dec 14 13:05 SN.txt"; "lrwx... name -> target"
bool UnixEntry(std::string_view line, std::string& name, bool& directory)
{
    if (line.size() < 10 || std::string_view("-dlbcps").find(line[0]) == std::string_view::npos)
        return false;
    for (size_t i = 1; i < 10; ++i)
        if (std::string_view("rwxsStTl-").find(line[i]) == std::string_view::npos)
            return false;
    const auto rest = AfterFields(line, 8);
    if (!rest)
        return false;
    std::string_view text = *rest;
    if (line[0] == 'l') {
        const size_t arrow = text.find(" -> ");
        if (arrow != std::string_view::npos)
            text = text.substr(0, arrow);
    }
    name = std::string(text);
    directory = line[0] == 'd';
    return true;
}

// "12-14-26  01:05PM       <DIR>          name" or "... 1024 name"
bool DosEntry(std::string_view line, std::string& name, bool& directory)
{
    if (line.size() < 8 || !std::isdigit(static_cast<unsigned char>(line[0])) ||
        (line[2] != '-' && line[2] != '/'))
        return false;
    const auto rest = AfterFields(line, 3);
    if (!rest)
        return false;
    const size_t third = line.size() - rest->size();
    const std::string_view kind = Trimmed(line.substr(0, third));
    directory = kind.size() >= 5 && kind.substr(kind.size() - 5) == "<DIR>";
    name = std::string(*rest);
    return true;
}

}  // namespace

std::string BareNamesFromList(std::string_view answer)
{
    std::string out;
    size_t at = 0;
    while (at < answer.size()) {
        size_t end = answer.find('\n', at);
        if (end == std::string_view::npos)
            end = answer.size();
        std::string_view line = answer.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (Trimmed(line).empty() || line.starts_with("total "))
            continue;
        std::string name;
        bool directory = false;
        if (!UnixEntry(line, name, directory) && !DosEntry(line, name, directory)) {
            name = std::string(Trimmed(line));
            directory = false;
        }
        if (name.empty() || name == "." || name == "..")
            continue;
        out += name;
        if (directory)
            out += '/';
        out += "\r\n";
    }
    return out;
}

std::optional<std::string> ExtractHrefTarget(std::string_view line)
{
    size_t at = line.find("href");
    if (at == std::string_view::npos)
        at = line.find("HREF");
    if (at == std::string_view::npos)
        return std::nullopt;
    at = line.find('=', at);
    if (at == std::string_view::npos)
        return std::nullopt;
    at = line.find('"', at);
    if (at == std::string_view::npos || at + 1 >= line.size())
        return std::nullopt;
    const auto first = static_cast<unsigned char>(line[at + 1]);
    if (!std::isalnum(first) || first > 0x7f)
        return std::nullopt;
    const size_t close = line.find('"', at + 1);
    // A target without its closing quote runs to the end of the line.
    return std::string(line.substr(at + 1, close == std::string_view::npos ? std::string_view::npos
                                                                            : close - at - 1));
}

std::vector<std::string> GetFileList(std::string_view listing, bool ftp)
{
    std::vector<std::string> names(1);
    size_t count = 0;
    for (size_t at = 0; at < listing.size();) {
        size_t feed = listing.find('\n', at);
        if (feed == std::string_view::npos)
            feed = listing.size();  // a last line without its line end is a line too
        names.resize(count + 1);
        std::string_view line = listing.substr(at, feed - at);
        if (ftp) {
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            names[count] = std::string(line);
            ++count;
        } else {
            names[count] = ExtractHrefTarget(line).value_or("");
            if (!names[count].empty())
                ++count;
        }
        at = feed + 1;
    }
    return names;
}

std::string ParseListingLine(std::string_view line)
{
    std::string text;
    bool collecting = false;
    for (const char c : line) {
        if (c == '<')
            collecting = false;
        else if (c == '>')
            collecting = true;
        else if (collecting)
            text += c;
    }
    const size_t dash = text.find('-');
    if (dash == std::string::npos)
        return {};
    const size_t next = text.find('-', dash + 1);
    if (next == std::string::npos || next - dash != 4)
        return {};
    if (text.find(':') == std::string::npos)
        return {};
    std::string lower = text;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.find("parent") != std::string::npos || lower.find('/') != std::string::npos)
        return {};
    const size_t first = text.find_first_not_of(' ');
    const size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

std::string GetFirstWord(std::string_view text)
{
    return std::string(text.substr(0, text.find(' ')));
}

}  // namespace listing
