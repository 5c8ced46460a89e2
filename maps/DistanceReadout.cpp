/*
 * Turns four position texts into read-out strings. LatLongUtility::GetPosition turns each text
 * into a number in tenths of a degree. The differences of those numbers give the deltas and the
 * bearing, and GetDistance gives the kilometres that DistanceText converts to the chosen unit.
 */
#include "maps/DistanceReadout.h"

#include <cmath>

#include "core/LatLongUtility.h"
#include "core/Runtime.h"

namespace {

constexpr double kDegreesPerRadian = 57.2957795130823;
constexpr double kMilesPerKm = 0.621388181196794;
constexpr double kNauticalMilesPerKm = 0.5399568034557;

}  // namespace

std::optional<std::string> DistanceReadout::BearingText(float dLat, float dLong)
{
    double bearing = 0;
    if (dLat == 0 && dLong == 0)
        return std::nullopt;
    // The axis cases are handled apart because atan cannot take dLat 0. For example dLat 0 and
    // dLong -5 gives 270.
    if (dLong == 0)
        bearing = dLat > 0 ? 0 : 180;
    else if (dLat == 0)
        bearing = dLong > 0 ? 90 : 270;
    else {
        // atan only gives -90 to 90 degrees, so the signs choose the quadrant. dLat 10, dLong 10
        // gives 45. dLat -10, dLong 10 gives -45 + 180 = 135. dLat 10, dLong -10 gives -45 + 360 =
        // 315.
        const double a = std::atan(static_cast<double>(dLong) / dLat) * kDegreesPerRadian;
        if (dLat < 0)
            bearing = a + 180;
        else
            bearing = dLong > 0 ? a : a + 360;
    }
    return runtime::FormatNumber(bearing, "000.0 Deg");
}

std::string DistanceReadout::DistanceText(double km, const std::string& distanceUnit)
{
    // The unit texts carry a leading space, so "SM" without it falls through to whole kilometres.
    if (distanceUnit == " SM")
        return runtime::FormatNumber(km * kMilesPerKm, "0.0") + " SM";
    if (distanceUnit == " NM")
        return runtime::FormatNumber(km * kNauticalMilesPerKm, "0.0") + " NM";
    return runtime::FormatNumber(km, "0") + " km";
}

DistanceReadout DistanceReadout::Measure(std::string_view startLat, std::string_view startLong,
                                         std::string_view endLat, std::string_view endLong,
                                         const std::string& distanceUnit)
{
    const float s1 = LatLongUtility::GetPosition(startLat);
    const float l1 = LatLongUtility::GetPosition(startLong);
    const float s2 = LatLongUtility::GetPosition(endLat);
    const float l2 = LatLongUtility::GetPosition(endLong);
    const float dLat = s2 - s1;
    const float dLong = l2 - l1;
    DistanceReadout readout;
    // The differences are in tenths of a degree, so they are divided by 10 for the text: dLat -15
    // becomes "-1.5 Deg".
    readout.DeltaLat = runtime::FormatNumber(dLat / 10.0, "0.0 Deg");
    readout.DeltaLong = runtime::FormatNumber(dLong / 10.0, "0.0 Deg");
    readout.Direction = BearingText(dLat, dLong);
    readout.Distance = DistanceText(LatLongUtility::GetDistance(s1, l1, s2, l2), distanceUnit);
    return readout;
}
