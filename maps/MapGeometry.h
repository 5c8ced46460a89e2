#pragma once
// The five fixed maps and the linear transform between a map's user units and latitude and
// longitude. User units: x from 0 at the left edge to the user width, y from 0 at the top edge
// to the user height; one unit is a tenth of a picture pixel. Positions are in tenths of a
// degree, north and east positive. No Qt here.

#include <optional>
#include <string>
#include <string_view>

struct MapInfo {
    int number;                 // 1 Italy, 2 Europe, 3 World, 4 United States, 5 United Kingdom
    const char* pictureFile;    // in the program folder
    int pixelWidth;             // picture size; the map area is exactly this size
    int pixelHeight;
    int userWidth;              // pixelWidth * 10
    int userHeight;
    float initLat;              // top edge
    float initLong;             // left edge
    float endLat;               // bottom edge
    float endLong;              // right edge
    const char* italianName;
    const char* englishName;
};

struct MapPoint {
    float x;
    float y;
};

class MapGeometry {
public:
    // The map of a number from 1 to 5; nothing for any other number.
    static const MapInfo* Find(int number);

    // A map's own bounds.
    explicit MapGeometry(const MapInfo& map);

    const MapInfo& Map() const { return *mMap; }
    float InitLat() const { return mInitLat; }
    float InitLong() const { return mInitLong; }
    float EndLat() const { return mEndLat; }
    float EndLong() const { return mEndLong; }
    // Bounds in force (a zoom or the calibration changes them; the map's size stays).
    void SetBounds(float initLat, float initLong, float endLat, float endLong);
    // The bounds of the area 1/factor of the map's extent whose top-left corner is at
    // (x, y) in user units: that area then fills the map.
    void Zoom(float x, float y, int factor);

    // Linear place of a position in user units (outlines, fronts).
    MapPoint LinearPoint(float latTenths, float longTenths) const;
    // A station's place: the linear place raised by 30 units.
    MapPoint StationPoint(float latTenths, float longTenths) const;
    // A station's place from its position texts ("45.30N", "007.15W"); an empty text is 0.
    MapPoint StationPoint(std::string_view latText, std::string_view longText) const;

    // Degrees under a pointer at user y (x), through the span rounded to whole tenths.
    double LatitudeAt(float y) const;
    double LongitudeAt(float x) const;
    // The pointer texts: "45.30N ", "007.15W ".
    std::string GetLatitudeText(float y) const { return LatitudeText(LatitudeAt(y)); }
    std::string GetLongitudeText(float x) const { return LongitudeText(LongitudeAt(x)); }

    // Degrees to text: whole degrees (two digits, longitude three), ".", whole minutes (two
    // digits, truncated), then "N "/"S " or "E "/"W "; 0 and below take the south/west letter.
    static std::string LatitudeText(double degrees);
    static std::string LongitudeText(double degrees);

    // User units to picture pixels and back.
    static double ToPixels(double units) { return units / 10.0; }
    static double ToUnits(double pixels) { return pixels * 10.0; }

private:
    const MapInfo* mMap;
    float mInitLat;
    float mInitLong;
    float mEndLat;
    float mEndLong;
};
