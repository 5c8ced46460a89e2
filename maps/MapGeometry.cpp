/*
 * Holds the fixed map table and converts between a map's user units and tenths of a degree. A
 * MapGeometry starts from its map's own bounds. Zoom and SetBounds replace the bounds in force
 * while the map's user size stays, so every later LinearPoint, StationPoint, LatitudeAt and
 * LongitudeAt call uses the new bounds. Places go forward by linear interpolation between the edge
 * bounds. Pointer degrees go back through DegreesAt, and PositionText turns them into text.
 */
#include "maps/MapGeometry.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "core/LatLongUtility.h"

namespace {

// Rows are in map-number order, which is what lets Find return the row at number - 1.
constexpr std::array<MapInfo, 5> kMaps = {{
    {1, "Italy.bmp", 648, 362, 6480, 3620, 475, 15, 340, 242, "Italia", "Italy"},
    {2, "Europe.bmp", 581, 531, 5810, 5310, 715, -130, 324, 285, "Europa", "Europe"},
    {3, "World.bmp", 721, 407, 7210, 4070, 918, -1592, -1008, 1648, "Mappa del Mondo", "World"},
    {4, "Usa.bmp", 640, 480, 6400, 4800, 593, -1289, 136, -708, "Stati Uniti", "United States "},
    {5, "GB.bmp", 613, 473, 6130, 4730, 603, -114, 489, 30, "Inghilterra", "United Kingdom"},
}};

// Station places are drawn this many user units (three pixels) above their linear place.
constexpr float kStationRaise = 30;

// Pointer degrees: the span is rounded to whole tenths (halves to even) before use.
double DegreesAt(double coordinate, double scale, float initBound, float endBound)
{
    // The signed span from the end bound to the init bound is rounded in double, halves to even.
    // For latitude bounds 475 (top) and 340 (bottom) it is 135.
    const double span = std::nearbyint(static_cast<double>(initBound) - endBound);
    // Coordinate 0 gives the init bound and coordinate = scale gives the end bound, both in
    // degrees. With the bounds above, y 0 gives (340 + 135) / 10 = 47.5.
    return (endBound - (coordinate / scale - 1) * span) / 10;
}

std::string PositionText(double degrees, int degreeDigits, const char* positive,
                         const char* negative)
{
    const char* hemisphere = positive;
    // Zero takes the south or west letter, and the sign is dropped so that floor works on the
    // magnitude.
    if (degrees <= 0) {
        hemisphere = negative;
        degrees = -degrees;
    }
    const double whole = std::floor(degrees);
    // Minutes are truncated, not rounded: 45.999 degrees gives 59 minutes.
    const auto minutes = static_cast<long long>(std::floor((degrees - whole) * 60));
    char text[64];
    // %0*lld pads the whole degrees with zeros to degreeDigits, so 7.25 degrees with three digits
    // gives "007.15" followed by the hemisphere text.
    std::snprintf(text, sizeof text, "%0*lld.%02lld%s", degreeDigits, static_cast<long long>(whole),
                  minutes, hemisphere);
    return text;
}

}  // namespace

const MapInfo* MapGeometry::Find(int number)
{
    if (number < 1 || number > static_cast<int>(kMaps.size())) {
        return nullptr;
    }
    return &kMaps[static_cast<size_t>(number - 1)];
}

// Only a pointer to the map is kept, so the MapInfo must outlive this object; the table rows do.
MapGeometry::MapGeometry(const MapInfo& map)
    : mMap(&map), mInitLat(map.initLat), mInitLong(map.initLong), mEndLat(map.endLat),
      mEndLong(map.endLong)
{
}

void MapGeometry::SetBounds(float initLat, float initLong, float endLat, float endLong)
{
    mInitLat = initLat;
    mInitLong = initLong;
    mEndLat = endLat;
    mEndLong = endLong;
}

void MapGeometry::Zoom(float x, float y, int factor)
{
    // The new top and left edges are the positions under (x, y), found by the same interpolation
    // as DegreesAt but without rounding or dividing by ten, so they stay in tenths.
    const float top = mEndLat - (y / static_cast<float>(mMap->userHeight) - 1) * (mInitLat - mEndLat);
    const float left = mEndLong - (x / static_cast<float>(mMap->userWidth) - 1) * (mInitLong - mEndLong);
    const float latExtent = mInitLat - mEndLat;
    const float longExtent = mEndLong - mInitLong;
    const auto zoom = static_cast<float>(factor);
    // The new bounds cover 1/factor of the current extent in each direction from that corner. With
    // factor 5 and a latitude extent of 135, the bottom becomes top - 27.
    SetBounds(top, left, top - latExtent / zoom, left + longExtent / zoom);
}

MapPoint MapGeometry::LinearPoint(float latTenths, float longTenths) const
{
    // y is 0 when latTenths equals mInitLat and userHeight when it equals mEndLat; x behaves the
    // same way between the longitude bounds. Positions beyond the bounds fall outside the map
    // area.
    const double y = (1 - (static_cast<double>(latTenths) - mEndLat) / (mInitLat - mEndLat)) *
                     mMap->userHeight;
    const double x = (1 - (static_cast<double>(longTenths) - mEndLong) / (mInitLong - mEndLong)) *
                     mMap->userWidth;
    return {static_cast<float>(x), static_cast<float>(y)};
}

MapPoint MapGeometry::StationPoint(float latTenths, float longTenths) const
{
    MapPoint point = LinearPoint(latTenths, longTenths);
    // Subtracting raises the point, since y grows downward.
    point.y -= kStationRaise;
    return point;
}

MapPoint MapGeometry::StationPoint(std::string_view latText, std::string_view longText) const
{
    return StationPoint(LatLongUtility::GetStationLatInNum(latText),
                        LatLongUtility::GetStationLongInNum(longText));
}

double MapGeometry::LatitudeAt(float y) const
{
    return DegreesAt(y, mMap->userHeight, mInitLat, mEndLat);
}

double MapGeometry::LongitudeAt(float x) const
{
    return DegreesAt(x, mMap->userWidth, mInitLong, mEndLong);
}

std::string MapGeometry::LatitudeText(double degrees)
{
    return PositionText(degrees, 2, "N ", "S ");
}

std::string MapGeometry::LongitudeText(double degrees)
{
    return PositionText(degrees, 3, "E ", "W ");
}
