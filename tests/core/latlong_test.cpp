/*
 * Checks LatLongUtility's conversions between texts of degrees, two minute digits and a hemisphere
 * letter and signed numbers in tenths of a degree, where south and west are negative: "45.30S" is
 * 45.5 degrees south, so -455. The tests also cover a strict station-list reader that gives no
 * value instead of 0, the rounding of seconds to minutes, and distances on a sphere of radius 6380
 * km.
 */
#include "core/LatLongUtility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

TEST(LatLong, ComputeLatLongWritesTheShipPositionOfAQuadrant)
{
    // In these rows quadrant 1 writes N and E, 3 writes S and E, 5 writes S and W and 7 writes N
    // and W, while 0, 2 and 9 give an empty text; 123 tenths is 12.3 degrees, written 12.18.
    const struct {
        double lat;
        double lon;
        int quadrant;
        const char* expected;
    } cases[] = {
        {455, 1234, 7, "45.30N 123.24W"},
        {5, 5, 1, "00.30N 000.30E"},
        {-455, -1234, 3, "45.30S 123.24E"},
        {900, 1800, 5, "90.00S 180.00W"},
        {123, 45, 1, "12.18N 004.30E"},
        {455, 1234, 0, ""},
        {455, 1234, 2, ""},
        {455, 1234, 9, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.quadrant) + " " + c.expected);
        EXPECT_EQ(LatLongUtility::ComputeLatLong(c.lat, c.lon, c.quadrant), c.expected);
    }
}

TEST(LatLong, PositionTextsReadAsSignedTenths)
{
    // GetPosition trims spaces and makes only an uppercase S or W negative. The station readers
    // take no spaces, negate only S for latitude or W for longitude, and return a plain number
    // unchanged. "00.59N" is 59/60 of a degree, 9.83 tenths.
    const struct {
        const char* text;
        float position;     // GetPosition
        float stationLat;   // GetStationLatInNum
        float stationLong;  // GetStationLongInNum
    } cases[] = {
        {"45.30S", -455, -455, 455},
        {"123.24W", -1234, 1234, -1234},
        {"45.30N", 455, 455, 455},
        {"  45.30N  ", 455, 0, 0},
        {"45.3N", 0, 0, 0},
        {"45.30s", 455, 455, 455},
        {"45.30W", -455, 455, -455},
        {"12", 0, 12, 12},
        {"-455", 0, -455, -455},
        {"abc", 0, 0, 0},
        {"", 0, 0, 0},
        {"00.59N", 9.8333333f, 9.8333333f, 9.8333333f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FLOAT_EQ(LatLongUtility::GetPosition(c.text), c.position);
        EXPECT_FLOAT_EQ(LatLongUtility::GetStationLatInNum(c.text), c.stationLat);
        EXPECT_FLOAT_EQ(LatLongUtility::GetStationLongInNum(c.text), c.stationLong);
    }
}

// A station-list position reads only as a position on the globe; anything else is none.
TEST(LatLong, StationPositionsReadOnlyWhenTheyArePositions)
{
    // kNone marks rows that must read as no value. This reader trims spaces, takes a lowercase s
    // and a third latitude degree digit, and rejects degrees past 90 or 180, minutes of 60 or
    // more, the other axis's letter, a comma and a single minute digit. "012.14E" is 12 + 14/60
    // degrees, 122.33 tenths.
    constexpr float kNone = 9999;
    const struct {
        const char* text;
        bool latitude;
        float tenths;
    } cases[] = {
        {"41.48N", true, 418},
        {" 45.30s ", true, -455},
        {"045.30S", true, -455},
        {"90.00S", true, -900},
        {"00.00S", true, 0},
        {"012.14E", false, 122.33333f},
        {"81.46W", false, -817.66666f},
        {"180.00W", false, -1800},
        {"99999999999999999999999.99N", true, kNone},
        {"", true, kNone},
        {"90.01N", true, kNone},
        {"180.01E", false, kNone},
        {"45.60N", true, kNone},
        {"45.30E", true, kNone},
        {"045.30N", false, kNone},
        {"4A.30N", true, kNone},
        {"45,30N", true, kNone},
        {"45.3N", true, kNone},
        {"45.30", true, kNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<float> read = LatLongUtility::ReadStationPosition(c.text, c.latitude);
        EXPECT_EQ(read.has_value(), c.tenths != kNone);
        if (read && c.tenths != kNone) {
            EXPECT_FLOAT_EQ(*read, c.tenths);
        }
    }
}

TEST(LatLong, TenthsBecomePositionTextsAndBack)
{
    // Latitudes get two degree digits and longitudes three, with no range check ("180.00S");
    // 459.99 tenths is 45 degrees 59.994 minutes, which rounds to 60 and carries into 46.00.
    const struct {
        float tenths;
        const char* lat;
        const char* lon;
    } cases[] = {
        {-455, "45.30S", "045.30W"},
        {1234, "123.24N", "123.24E"},
        {0, "00.00N", "000.00E"},
        {-1800, "180.00S", "180.00W"},
        {5, "00.30N", "000.30E"},
        {459.99f, "46.00N", "046.00E"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lat);
        EXPECT_EQ(LatLongUtility::GetStationLatInText(c.tenths), c.lat);
        EXPECT_EQ(LatLongUtility::GetStationLongInText(c.tenths), c.lon);
    }
    // Every whole minute survives a text -> tenths -> text round trip.
    for (int minute = 0; minute < 60; ++minute) {
        const std::string text = (minute < 10 ? "45.0" : "45.") + std::to_string(minute) + "S";
        SCOPED_TRACE(text);
        EXPECT_EQ(LatLongUtility::GetStationLatInText(LatLongUtility::GetPosition(text)), text);
    }
}

TEST(LatLong, TrimLatLongCutsSecondsToMinutes)
{
    // Seconds above 30 round the minute up, 30 leaves it, and a carry reaches the degrees
    // (45.59.45 to 46.00); a single seconds digit gives an empty text.
    const struct {
        const char* value;
        const char* expected;
    } cases[] = {
        {"45.29.31N", "45.30N"},
        {"45.29.30N", "45.29N"},
        {"45.59.45N", "46.00N"},
        {"89.59.59S", "90.00S"},
        {"012.30.30E", "012.30E"},
        {"179.59.31W", "180.00W"},
        {"45.29N", "45.29N"},
        {"123.24W", "123.24W"},
        {"45.29.3N", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(LatLongUtility::TrimLatLong(c.value), c.expected);
    }
}

TEST(LatLong, GetDistanceOnASphereOf6380Km)
{
    const double halfCircumference = 6380 * std::numbers::pi;
    // Inputs are tenths: 100 is 10 degrees along the equator, 10 * pi / 180 * 6380 = 1113.52 km.
    // Rome's 12.30E is 12.5 degrees, 125 tenths, and London's 7 minutes west is -7/60 degree, -7/6
    // tenths.
    const struct {
        float startLat, startLong, endLat, endLong;
        double km;
    } cases[] = {
        {0, 0, 0, 100, 1113.5201},
        {0, 100, 0, 0, 1113.5201},
        {900, 0, -900, 0, halfCircumference},
        {0, 0, 0, 1800, halfCircumference},
        {455, 90, 455, 90.1f, 0.1 / 10 * std::numbers::pi / 180 * 6380 * std::cos(45.5 * std::numbers::pi / 180)},
        {900, 0, 900, 1234, 0},
        // Rome 41.54N 12.30E to London 51.30N 000.07W
        {419, 125, 515, -7.0f / 6, 1435.1092},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.startLat) + "," + std::to_string(c.startLong) + " -> "
                     + std::to_string(c.endLat) + "," + std::to_string(c.endLong));
        EXPECT_NEAR(LatLongUtility::GetDistance(c.startLat, c.startLong, c.endLat, c.endLong), c.km, 0.005);
    }
    // A point to itself is exactly 0 wherever it lies.
    for (float lat = -900; lat <= 900; lat += 37) {
        for (float lon = -1800; lon <= 1800; lon += 113) {
            ASSERT_EQ(LatLongUtility::GetDistance(lat, lon, lat, lon), 0.0f) << lat << " " << lon;
        }
    }
}

}  // namespace
