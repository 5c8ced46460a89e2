#include "decoder/records/StationRecord.h"

#include <charconv>
#include <cmath>

#include "core/Runtime.h"

namespace {

// Shortest round-trip text of a double, "-12.5" or "95".
std::string NumberText(double value)
{
    if (!std::isfinite(value))
        return "0";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

double StationValue::Number() const
{
    switch (mKind) {
    case Kind::Number:
        return mNumber;
    case Kind::Text:
        return runtime::LeadingNumber(mText);
    case Kind::Empty:
        break;
    }
    return 0;
}

std::string StationValue::Text() const
{
    switch (mKind) {
    case Kind::Number:
        return NumberText(mNumber);
    case Kind::Text:
        return mText;
    case Kind::Empty:
        break;
    }
    return {};
}

void AppendJsonString(std::string& out, std::string_view text)
{
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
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
            if (byte < 0x20 || byte == 0x7f) {
                out += "\\u00";
                out += hex[byte >> 4];
                out += hex[byte & 0xf];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void AppendJson(std::string& out, const StationValue& value)
{
    if (value.IsEmpty())
        out += "null";
    else if (value.IsNumber())
        out += NumberText(value.Number());
    else
        AppendJsonString(out, value.StoredText());
}

void AppendJson(std::string& out, const StationRecord& station)
{
    out += '{';
    VisitStationFields(station, JsonFieldWriter{out});
    out += '}';
}
