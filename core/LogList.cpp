#include "core/LogList.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "core/ListUtility.h"
#include "core/TextList.h"

TextList& DiagnosticList()
{
    static TextList list;
    return list;
}

namespace {
// Local date and time as "14/12/2026 10:05:31".
std::string DateTimeText()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%d/%m/%Y %H:%M:%S", &local);
    return text;
}

// Control characters as escapes ("\n", "\x1B"): a name from a server cannot break a line of the
// log or send the terminal codes it carries.
std::string Escaped(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            out += c;
            continue;
        }
        switch (c) {
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
    return out;
}
}  // namespace

void LogList::Log(const std::string& text)
{
    TextList& list = DiagnosticList();
    if (Enabled) {
        std::string line = DateTimeText() + " - " + Escaped(text);
        bool itemPresent = true;  // the log is never scanned for duplicates
        ListUtility::AddLineOnList(list, line, itemPresent);
    }
    if (list.Count() > MaxEntries)
        list.RemoveAt(0);
}

void LogList::Refresh() { DiagnosticList().Refresh(); }
