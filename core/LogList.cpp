#include "core/LogList.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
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
// Local date and time as "14/12/2026 10:05:31". The text of the last second is kept: lines
// logged in a burst cost no conversion each.
std::string DateTimeText()
{
    thread_local std::time_t lastSecond = -1;
    thread_local char text[32] = "";
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    if (now != lastSecond) {
        std::tm local{};
        localtime_r(&now, &local);
        std::strftime(text, sizeof text, "%d/%m/%Y %H:%M:%S", &local);
        lastSecond = now;
    }
    return text;
}

constexpr char kHex[] = "0123456789ABCDEF";

// One character of a text: its code point and length in bytes. A byte that does not begin
// a UTF-8 sequence is read as Latin-1 and marked.
struct Character {
    char32_t code;
    size_t length;
    bool utf8;
};

Character At(std::string_view text, size_t i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return {lead, 1, true};
    size_t length = 0;
    char32_t code = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    }
    if (length == 0 || i + length > text.size() || byte(1) < low || byte(1) > high)
        return {lead, 1, false};
    for (size_t k = 1; k < length; ++k) {
        if (byte(k) < 0x80 || byte(k) > 0xBF)
            return {lead, 1, false};
        code = (code << 6) | (byte(k) & 0x3Fu);
    }
    return {code, length, true};
}

// Controls (C0, DEL, C1), the marks, embeddings, overrides and isolates that turn text
// around, and the line and paragraph separators.
bool IsHidden(char32_t code)
{
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x061C || code == 0x200E ||
           code == 0x200F || (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) ||
           code == 0x2028 || code == 0x2029;
}

void AppendEscape(std::string& out, const Character& c)
{
    switch (c.code) {
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    default:
        break;
    }
    if (c.code < 0x80 || !c.utf8) {
        out += "\\x";
        out += kHex[c.code >> 4];
        out += kHex[c.code & 0xf];
        return;
    }
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += kHex[(c.code >> shift) & 0xf];
}

// Appends the text with its hidden characters and its bytes that are not UTF-8 as escapes
// ("\n", "\x1B", "\u202E"). Runs of plain bytes are appended whole.
void AppendEscaped(std::string& out, std::string_view text)
{
    size_t plain = 0;
    for (size_t i = 0; i < text.size();) {
        // Eight printable ASCII bytes at a time: no byte below 0x20, none at 0x7F or above.
        constexpr uint64_t kOnes = 0x0101010101010101u;
        constexpr uint64_t kHigh = 0x8080808080808080u;
        while (i + 8 <= text.size()) {
            uint64_t word;
            std::memcpy(&word, text.data() + i, 8);
            if ((((word - 0x20 * kOnes) & ~word) | word | (word + kOnes)) & kHigh)
                break;
            i += 8;
        }
        if (i == text.size())
            break;
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte >= 0x20 && byte < 0x7F) {
            ++i;
            continue;
        }
        const Character c = At(text, i);
        if (c.utf8 && !IsHidden(c.code)) {
            i += c.length;
            continue;
        }
        out.append(text, plain, i - plain);
        AppendEscape(out, c);
        i += c.length;
        plain = i;
    }
    out.append(text, plain);
}
}  // namespace

std::string EscapedText(std::string_view text)
{
    std::string out;
    AppendEscaped(out, text);
    return out;
}

bool HoldsHiddenCharacters(std::string_view text)
{
    for (size_t i = 0; i < text.size();) {
        const Character c = At(text, i);
        // A byte that is not UTF-8 reads as Latin-1, where 0x80-0x9F are C1 controls.
        if (IsHidden(c.code))
            return true;
        i += c.length;
    }
    return false;
}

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
