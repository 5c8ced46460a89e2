#pragma once
// The distance read-out of a measured line between two pointer positions: the signed
// differences of latitude and longitude, the bearing taken straight from them (clockwise from
// north, no convergence of meridians) and the great-circle distance in the chosen unit. No Qt.

#include <optional>
#include <string>
#include <string_view>

struct DistanceReadout {
    std::string DeltaLat;   // "-1.5 Deg"
    std::string DeltaLong;
    // Nothing when both differences are 0: the bearing shown stays as it was.
    std::optional<std::string> Direction;  // "045.0 Deg"
    std::string Distance;   // "62.1 SM", "54.0 NM", "100 km"

    // From the position texts of the start and the end ("45.30N ", "007.15W ").
    static DistanceReadout Measure(std::string_view startLat, std::string_view startLong,
                                   std::string_view endLat, std::string_view endLong,
                                   const std::string& distanceUnit);

    // Bearing of differences in tenths of a degree; nothing when both are 0.
    static std::optional<std::string> BearingText(float dLat, float dLong);
    // Kilometres in the unit of quantity kind 2: " SM" and " NM" with one decimal, anything
    // else in whole kilometres.
    static std::string DistanceText(double km, const std::string& distanceUnit);
};
