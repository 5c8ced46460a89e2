#pragma once
// Geographic positions in three forms: signed tenths of a degree (north and east positive),
// display texts "DD.MMH" / "DDD.MMH", and station-list texts with seconds "DD.MM.SSH" /
// "DDD.MM.SSH"; and great-circle distances on a sphere of radius 6380 km.

#include <optional>
#include <string>
#include <string_view>

class LatLongUtility {
public:
    // Ship position from tenths (sign ignored) and the quadrant Qc (1 NE, 3 SE, 5 SW, 7 NW):
    // 455, 1234, 7 -> "45.30N 123.24W"; "" for any other quadrant.
    static std::string ComputeLatLong(double latPos, double longPos, int quadrant);

    // "45.30S" -> -455, "123.24W" -> -1234 (trimmed first; other lengths read as 0).
    static float GetPosition(std::string_view position);

    // A station-list position in signed tenths: "DD.MMH" or "DDD.MMH" (trimmed first), H one of
    // N and S for a latitude, E and W for a longitude (either case), minutes below 60, within
    // 90 or 180 degrees. Nothing for any other text: "", "99999.99N", "45.30E" as a latitude.
    static std::optional<float> ReadStationPosition(std::string_view position, bool latitude);

    // Station-list position cut to minutes, seconds above 30 rounding up: "45.29.31N" -> "45.30N".
    // A 6- or 7-character text comes back unchanged; any other length gives "".
    static std::string TrimLatLong(std::string_view value);

    // -455 -> "45.30S", 1234 -> "123.24E".
    static std::string GetStationLatInText(float stationLat);
    static std::string GetStationLongInText(float stationLong);

    // A position text, or a plain number of tenths when the text has no ".".
    static float GetStationLatInNum(std::string_view stationLat);
    static float GetStationLongInNum(std::string_view stationLong);

    // Great-circle distance in km between two positions in tenths of a degree.
    static float GetDistance(float startLat, float startLong, float endLat, float endLong);
};
