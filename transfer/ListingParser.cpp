#include "transfer/ListingParser.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "transfer/TransferAddress.h"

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

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whether the "href" at `at` is an attribute of an "<a" tag: the last "<" before it opens one,
// and no ">" closes that tag first.
bool InLinkTag(std::string_view line, size_t at)
{
    const size_t open = line.rfind('<', at);
    if (open == std::string_view::npos || open + 2 >= line.size() ||
        line.substr(open, at - open).find('>') != std::string_view::npos)
        return false;
    return (line[open + 1] == 'a' || line[open + 1] == 'A') && IsBlank(line[open + 2]);
}

// The value of the first "href" (or "HREF") attribute of a link on the line: in double or
// single quotes (a value without its closing quote runs to the line's end), or bare up to a
// blank or ">". `end` is where the value ends.
std::optional<std::string_view> HrefValue(std::string_view line, size_t& end)
{
    for (size_t from = 0;;) {
        const size_t at = std::min(line.find("href", from), line.find("HREF", from));
        if (at == std::string_view::npos)
            return std::nullopt;
        from = at + 4;
        size_t i = from;
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        if (i >= line.size() || line[i] != '=' || !InLinkTag(line, at))
            continue;
        ++i;
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        if (i < line.size() && (line[i] == '"' || line[i] == '\'')) {
            const size_t first = i + 1;
            end = std::min(line.find(line[i], first), line.size());
            return line.substr(first, end - first);
        }
        end = i;
        while (end < line.size() && !IsBlank(line[end]) && line[end] != '>')
            ++end;
        return line.substr(i, end - i);
    }
}

// The target of a link when it names an entry of the listed folder: an address with a scheme
// ("http:", "mailto:") names something elsewhere; "./" before a name ("./a:b.txt", so that it
// does not read as one) is dropped, and so are a query and a fragment. The entry begins with a
// letter or a digit: "/", "../", "?C=N;O=D" and "#top" are none.
std::optional<std::string> HrefTarget(std::string_view line, size_t& end)
{
    const std::optional<std::string_view> value = HrefValue(line, end);
    if (!value)
        return std::nullopt;
    std::string_view target = *value;
    const size_t colon = target.find(':');
    if (colon != std::string_view::npos && colon < target.find_first_of("/?#"))
        return std::nullopt;
    while (target.starts_with("./"))
        target.remove_prefix(2);
    target = target.substr(0, target.find_first_of("?#"));
    if (target.empty())
        return std::nullopt;
    const auto first = static_cast<unsigned char>(target.front());
    if (!std::isalnum(first) || first > 0x7f)
        return std::nullopt;
    return std::string(target);
}

void AppendUtf8(std::string& out, unsigned long code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The character references index pages write: "&amp;", "&lt;", "&gt;", "&quot;", "&apos;",
// "&nbsp;" (as a blank) and numeric ones ("&#39;", "&#x27;"); anything else stays as written.
std::string HtmlDecoded(std::string_view text)
{
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}, {"nbsp;", ' '}};
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        const std::string_view rest = text.substr(i + 1);
        bool replaced = false;
        for (const auto& [name, character] : kNamed) {
            if (rest.starts_with(name)) {
                out += character;
                i += name.size();
                replaced = true;
                break;
            }
        }
        const size_t semicolon = rest.find(';');
        if (!replaced && rest.starts_with('#') && semicolon != std::string_view::npos &&
            semicolon <= 9) {
            const bool hex = rest.size() > 1 && (rest[1] == 'x' || rest[1] == 'X');
            const std::string_view digits = rest.substr(hex ? 2 : 1, semicolon - (hex ? 2 : 1));
            unsigned long code = 0;
            bool valid = !digits.empty();
            for (const char c : digits) {
                const int value = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                                  : hex && std::isxdigit(static_cast<unsigned char>(c))
                                      ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                                      : -1;
                valid = valid && value >= 0;
                code = code * (hex ? 16 : 10) + static_cast<unsigned long>(std::max(value, 0));
            }
            if (valid && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
                AppendUtf8(out, code);
                i += semicolon + 1;
                replaced = true;
            }
        }
        if (!replaced)
            out += '&';
    }
    return out;
}

std::string NameOfTarget(std::string_view target)
{
    return transferaddress::PercentDecoded(HtmlDecoded(target));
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
    size_t end = 0;
    return HrefTarget(line, end);
}

bool IsFileEntry(std::string_view name)
{
    return !name.empty() && name.back() != '/' && name.back() != '\\';
}

std::optional<std::string> LinkedName(std::string_view line)
{
    const std::optional<std::string> target = ExtractHrefTarget(line);
    if (!target)
        return std::nullopt;
    return NameOfTarget(*target);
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
            names[count] = LinkedName(line).value_or("");
            if (!names[count].empty())
                ++count;
        }
        at = feed + 1;
    }
    return names;
}

std::optional<IndexEntry> ParseListingLine(std::string_view line)
{
    size_t at = 0;
    const std::optional<std::string> target = HrefTarget(line, at);
    if (!target)
        return std::nullopt;
    IndexEntry entry{NameOfTarget(*target), {}};
    if (!IsFileEntry(entry.name))
        return std::nullopt;
    // The texts after the link: from the end of its closing tag, or of its opening tag when it
    // is never closed.
    at = std::min(line.find('>', at), line.size());
    for (size_t close = at; (close = line.find("</", close)) != std::string_view::npos; ++close) {
        if (close + 2 < line.size() && (line[close + 2] == 'a' || line[close + 2] == 'A')) {
            at = std::min(line.find('>', close), line.size());
            break;
        }
    }
    std::string run;
    bool collecting = true;
    auto flush = [&] {
        const std::string text = HtmlDecoded(run);
        const std::string_view kept = Trimmed(text);
        if (!kept.empty())
            entry.details.append(entry.details.empty() ? "" : "  ").append(kept);
        run.clear();
    };
    for (size_t i = at + 1; i < line.size(); ++i) {
        if (line[i] == '<') {
            flush();
            collecting = false;
        } else if (line[i] == '>') {
            collecting = true;
        } else if (collecting) {
            run += line[i];
        }
    }
    flush();
    return entry;
}

}  // namespace listing
