/*
 * Checks MapGeometry, which maps a station's position to map units and back, against a fixed table
 * of five maps that each test fetches by number with Find. Station places come from position texts
 * or from tenths of a degree and sit 30 units above the linear place. LatitudeAt, LongitudeAt and
 * the pointer texts invert that transform, truncating minutes. SetBounds changes a geometry's
 * bounds in place, and the pointer then reads through a span rounded to whole tenths.
 */
#include "maps/MapGeometry.h"

#include <gtest/gtest.h>

namespace {

TEST(MapGeometryTest, MapTableHoldsFiveMapsWithPicturesAsLargeAsTheirUserArea)
{
    struct Case {
        int number;
        const char* picture;
        int pixelWidth;
        int pixelHeight;
        const char* english;
    };
    const Case cases[] = {
        {1, "Italy.bmp", 648, 362, "Italy"},
        {2, "Europe.bmp", 581, 531, "Europe"},
        {3, "World.bmp", 721, 407, "World"},
        {4, "Usa.bmp", 640, 480, "United States "},
        {5, "GB.bmp", 613, 473, "United Kingdom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const MapInfo* map = MapGeometry::Find(c.number);
        ASSERT_NE(map, nullptr);
        EXPECT_STREQ(map->pictureFile, c.picture);
        EXPECT_EQ(map->pixelWidth, c.pixelWidth);
        EXPECT_EQ(map->pixelHeight, c.pixelHeight);
        // Each map has ten user units per pixel, so Italy's 648 x 362 picture spans 6480 x 3620
        // units.
        EXPECT_EQ(map->userWidth, c.pixelWidth * 10);
        EXPECT_EQ(map->userHeight, c.pixelHeight * 10);
        EXPECT_STREQ(map->englishName, c.english);
    }
    // Zero, negative and large numbers all miss the table and give null rather than a map.
    for (int number : {0, 6, -1, 255}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(MapGeometry::Find(number), nullptr);
    }
}

TEST(MapGeometryTest, StationsSitOnTheLinearPlaceRaisedByThirtyUnits)
{
    struct Case {
        int map;
        const char* lat;
        const char* lon;
        float x;
        float y;
    };
    // The top-left corner lands at x 0, raised to y -30, and the bottom-right at the user size
    // less 30: for Italy, 3620 - 30 = 3590.
    const Case cases[] = {
        // top-left corner, centre and bottom-right corner of every map
        {1, "47.30N", "001.30E", 0, -30},
        {1, "40.45N", "012.51E", 3240, 1780},
        {1, "34.00N", "024.12E", 6480, 3590},
        {2, "71.30N", "013.00W", 0, -30},
        {2, "51.57N", "007.45E", 2905, 2625},
        {2, "32.24N", "028.30E", 5810, 5280},
        {3, "91.48N", "159.12W", 0, -30},
        {3, "04.30S", "002.48E", 3605, 2005},
        {3, "100.48S", "164.48E", 7210, 4040},
        {4, "59.18N", "128.54W", 0, -30},
        {4, "36.27N", "099.51W", 3200, 2370},
        {4, "13.36N", "070.48W", 6400, 4770},
        {5, "60.18N", "011.24W", 0, -30},
        {5, "54.36N", "004.12W", 3065, 2335},
        {5, "48.54N", "003.00E", 6130, 4700},
        // no position: latitude 0 and longitude 0 of the map
        {3, "", "", 7210.0f * 1592 / 3240, 4070.0f * 918 / 1926 - 30},
        {1, "", "", -6480.0f * 15 / 227, 3620.0f * 475 / 135 - 30},  // off the map
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.map) + " " + c.lat + " " + c.lon);
        const MapGeometry geometry(*MapGeometry::Find(c.map));
        const MapPoint point = geometry.StationPoint(c.lat, c.lon);
        EXPECT_NEAR(point.x, c.x, 0.05);
        EXPECT_NEAR(point.y, c.y, 0.05);
        // Unlike StationPoint, LinearPoint has no 30-unit rise, so the map's own top-left is the
        // origin.
        const MapPoint linear = geometry.LinearPoint(
            geometry.InitLat(), geometry.InitLong());
        EXPECT_FLOAT_EQ(linear.x, 0);
        EXPECT_FLOAT_EQ(linear.y, 0);
    }
}

TEST(MapGeometryTest, PositionTextsTruncateMinutesAndTakeSouthAndWestAtZero)
{
    struct Case {
        double degrees;
        const char* latitude;
        const char* longitude;
    };
    // Latitudes use two degree digits and longitudes three, widening past 99. Each text ends in a
    // space, and zero takes S and W.
    const Case cases[] = {
        {45.5, "45.30N ", "045.30E "},
        {-7.25, "07.15S ", "007.15W "},
        {91.8, "91.47N ", "091.47E "},  // 0.8 * 60 after the subtraction is just below 48
        {0, "00.00S ", "000.00W "},
        {45.999, "45.59N ", "045.59E "},
        {-100.8, "100.47S ", "100.47W "},
        {164.8, "164.48N ", "164.48E "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_EQ(MapGeometry::LatitudeText(c.degrees), c.latitude);
        EXPECT_EQ(MapGeometry::LongitudeText(c.degrees), c.longitude);
    }
}

TEST(MapGeometryTest, PointerTextsInvertTheTransform)
{
    struct Case {
        int map;
        float x;
        float y;
        const char* latitude;
        const char* longitude;
    };
    const Case cases[] = {
        // The World map reaches past the pole. Minutes are truncated after the subtraction,
        // so a value a hair below a whole minute shows the minute before it.
        {3, 0, 0, "91.47N ", "159.11W "},
        {3, 7210, 4070, "100.47S ", "164.48E "},
        {1, 3240, 1810, "40.45N ", "012.50E "},
        {4, 6400, 4800, "13.35N ", "070.47W "},
        {5, 0, 0, "60.17N ", "011.24W "},
        {2, 2905, 2655, "51.57N ", "007.45E "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        const MapGeometry geometry(*MapGeometry::Find(c.map));
        EXPECT_EQ(geometry.GetLatitudeText(c.y), c.latitude);
        EXPECT_EQ(geometry.GetLongitudeText(c.x), c.longitude);
    }

    // Every station's pointer texts, 30 units below its place, give its position back.
    const MapGeometry europe(*MapGeometry::Find(2));
    // These floats are tenths of a degree, hence the division by 10. Adding 30 back to y undoes
    // the station's rise.
    for (float lat = 330; lat <= 710; lat += 37) {
        for (float lon = -120; lon <= 280; lon += 41) {
            const MapPoint point = europe.StationPoint(lat, lon);
            EXPECT_NEAR(europe.LatitudeAt(point.y + 30), lat / 10, 1e-4);
            EXPECT_NEAR(europe.LongitudeAt(point.x), lon / 10, 1e-4);
        }
    }
}

TEST(MapGeometryTest, PointerUsesTheSpanRoundedToWholeTenthsAfterAZoom)
{
    MapGeometry italy(*MapGeometry::Find(1));
    struct Case {
        float initLat;
        double topDegrees;  // EndLat 340 plus the rounded span
    };
    // The spans here are 135.5, 134.5 and 135.4 above EndLat 340. The expected tops show that
    // halves round to the even tenth: 135.5 gives 136 and 47.6, and 134.5 gives 134 and 47.4.
    const Case cases[] = {{475.5f, 47.6}, {474.5f, 47.4}, {475.4f, 47.5}, {475.0f, 47.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initLat);
        italy.SetBounds(c.initLat, 15, 340, 242);
        EXPECT_DOUBLE_EQ(italy.LatitudeAt(0), c.topDegrees);
        // the station transform itself stays exact
        EXPECT_NEAR(italy.StationPoint(c.initLat, 15).y, -30, 1e-3);
    }
}

}  // namespace
