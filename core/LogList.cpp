#include "core/LogList.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string_view>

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

// Appends the text with its control characters as escapes ("\n", "\x1B"): a name from a
// server cannot break a line of the log or send the terminal codes it carries. Runs of plain
// bytes are appended whole.
void AppendEscaped(std::string& out, std::string_view text)
{
    static const char kHex[] = "0123456789ABCDEF";
    size_t plain = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte != 0x7f)
            continue;
        out.append(text, plain, i - plain);
        plain = i + 1;
        switch (byte) {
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
    out.append(text, plain);
}
}  // namespace

void LogList::Log(const std::string& text)
{
    TextList& list = DiagnosticList();
    if (Enabled) {
        std::string line = DateTimeText();
        line += " - ";
        AppendEscaped(line, text);
        bool itemPresent = true;  // the log is never scanned for duplicates
        ListUtility::AddLineOnList(list, line, itemPresent);
    }
    if (list.Count() > MaxEntries)
        list.RemoveAt(0);
}

void LogList::Refresh() { DiagnosticList().Refresh(); }
