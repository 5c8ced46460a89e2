#include "core/LatLongUtility.h"

#include "core/Runtime.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kEarthRadiusKm = 6380.0;

// Degrees and minutes of a position text: "45.30N" (6 characters) or "123.24W" (7); any other
// length reads as 0. Negative when the last character is one of the given letters.
float PositionOf(std::string_view text, std::string_view negativeLetters)
{
    double degrees = 0.0;
    double minutes = 0.0;
    if (text.size() == 6) {
        degrees = runtime::LeadingNumber(text.substr(0, 2));
        minutes = runtime::LeadingNumber(text.substr(3, 2));
    } else if (text.size() == 7) {
        degrees = runtime::LeadingNumber(text.substr(0, 3));
        minutes = runtime::LeadingNumber(text.substr(4, 2));
    }
    const double tenths = degrees * 10 + minutes / 6;
    const bool negative = !text.empty() && negativeLetters.find(text.back()) != std::string_view::npos;
    return static_cast<float>(negative && tenths != 0 ? -tenths : tenths);
}

// "DD.MMH" or "DDD.MMH" from signed tenths; minutes that round to 60 carry into the degrees.
std::string PositionText(float value, std::string_view degreePattern, char positive, char negative)
{
    const double magnitude = std::fabs(static_cast<double>(value));
    double degrees = std::floor(magnitude / 10);
    double minutes = std::round((magnitude - degrees * 10) * 6);
    if (minutes >= 60) {
        minutes = 0;
        degrees += 1;
    }
    std::string text = runtime::FormatNumber(degrees, degreePattern);
    text.push_back('.');
    text += runtime::FormatNumber(minutes, "00");
    text.push_back(value >= 0 ? positive : negative);
    return text;
}

// Tenths written as whole degrees, ".", two digits of minutes and the hemisphere letter.
std::string QuadrantPart(double tenths, std::string_view degreePattern, char letter)
{
    const double magnitude = std::fabs(tenths);
    const double degrees = std::floor(magnitude / 10);
    const double minutes = std::fmod(runtime::RoundHalfEven(magnitude), 10.0) * 6;
    std::string text = runtime::FormatNumber(degrees, degreePattern);
    text.push_back('.');
    text += runtime::FormatNumber(minutes, "00");
    text.push_back(letter);
    return text;
}

}  // namespace

std::string LatLongUtility::ComputeLatLong(double latPos, double longPos, int quadrant)
{
    char latLetter = 'N';
    char longLetter = 'E';
    switch (quadrant) {
    case 1:
        break;
    case 3:
        latLetter = 'S';
        break;
    case 5:
        latLetter = 'S';
        longLetter = 'W';
        break;
    case 7:
        longLetter = 'W';
        break;
    default:
        return "";
    }
    std::string text = QuadrantPart(latPos, "00", latLetter);
    text.push_back(' ');
    text += QuadrantPart(longPos, "000", longLetter);
    return text;
}

float LatLongUtility::GetPosition(std::string_view position)
{
    return PositionOf(runtime::Trim(position), "SW");
}

std::optional<float> LatLongUtility::ReadStationPosition(std::string_view position, bool latitude)
{
    const std::string_view text = runtime::Trim(position);
    const size_t degreeDigits = text.size() == 6 ? 2 : text.size() == 7 ? 3 : 0;
    if (degreeDigits == 0 || text[degreeDigits] != '.')
        return std::nullopt;
    int degrees = 0;
    for (size_t i = 0; i < degreeDigits; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        degrees = degrees * 10 + (text[i] - '0');
    }
    const char tens = text[degreeDigits + 1];
    const char units = text[degreeDigits + 2];
    if (tens < '0' || tens > '5' || units < '0' || units > '9')
        return std::nullopt;
    const int minutes = (tens - '0') * 10 + (units - '0');
    const char letter = static_cast<char>(text.back() & ~0x20);  // upper case
    const std::string_view letters = latitude ? "NS" : "EW";
    const int maxDegrees = latitude ? 90 : 180;
    if (letters.find(letter) == std::string_view::npos || degrees * 60 + minutes > maxDegrees * 60)
        return std::nullopt;
    const float tenths = static_cast<float>(degrees * 10 + minutes / 6.0);
    return letter == letters[1] && tenths != 0 ? -tenths : tenths;
}

std::string LatLongUtility::TrimLatLong(std::string_view value)
{
    if (value.size() == 6 || value.size() == 7) {
        return std::string(value);
    }
    // DD.MM.SSH or DDD.MM.SSH
    size_t degreeDigits = 0;
    if (value.size() == 9) {
        degreeDigits = 2;
    } else if (value.size() == 10) {
        degreeDigits = 3;
    } else {
        return "";
    }
    double degrees = runtime::LeadingNumber(value.substr(0, degreeDigits));
    double minutes = runtime::LeadingNumber(value.substr(degreeDigits + 1, 2));
    const double seconds = runtime::LeadingNumber(value.substr(degreeDigits + 4, 2));
    if (seconds > 30) {
        minutes += 1;
        if (minutes >= 60) {
            minutes = 0;
            degrees += 1;
        }
    }
    std::string text = runtime::FormatNumber(degrees, degreeDigits == 2 ? "00" : "000");
    text.push_back('.');
    text += runtime::FormatNumber(minutes, "00");
    text.push_back(value.back());
    return text;
}

std::string LatLongUtility::GetStationLatInText(float stationLat)
{
    return PositionText(stationLat, "00", 'N', 'S');
}

std::string LatLongUtility::GetStationLongInText(float stationLong)
{
    return PositionText(stationLong, "000", 'E', 'W');
}

float LatLongUtility::GetStationLatInNum(std::string_view stationLat)
{
    if (stationLat.find('.') == std::string_view::npos) {
        return static_cast<float>(runtime::LeadingNumber(stationLat));
    }
    return PositionOf(stationLat, "S");
}

float LatLongUtility::GetStationLongInNum(std::string_view stationLong)
{
    if (stationLong.find('.') == std::string_view::npos) {
        return static_cast<float>(runtime::LeadingNumber(stationLong));
    }
    return PositionOf(stationLong, "W");
}

float LatLongUtility::GetDistance(float startLat, float startLong, float endLat, float endLong)
{
    // Haversine form of the central angle, in double precision: exactly 0 for a point to
    // itself, accurate for short distances, and at most half the circumference.
    constexpr double kRadiansPerTenth = std::numbers::pi / 1800.0;
    const double lat1 = static_cast<double>(startLat) * kRadiansPerTenth;
    const double lat2 = static_cast<double>(endLat) * kRadiansPerTenth;
    const double halfDeltaLat = (lat2 - lat1) / 2;
    const double halfDeltaLong = (static_cast<double>(endLong) - static_cast<double>(startLong)) * kRadiansPerTenth / 2;
    const double sinLat = std::sin(halfDeltaLat);
    const double sinLong = std::sin(halfDeltaLong);
    const double h = sinLat * sinLat + std::cos(lat1) * std::cos(lat2) * sinLong * sinLong;
    const double angle = 2 * std::asin(std::sqrt(std::fmin(1.0, std::fmax(0.0, h))));
    return static_cast<float>(angle * kEarthRadiusKm);
}
