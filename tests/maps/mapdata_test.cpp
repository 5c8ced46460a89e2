// The shipped map pictures and outline files: sizes and formats, known places through the
// station position on the right pixels, the coast outlines on the pictures' coasts.

#include "maps/MapGeometry.h"
#include "maps/OutlineCanvas.h"
#include "maps/OutlineReader.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// Every picture and outline file is read from the data folder under the source directory that the
// build passes in as NIMBRIX_SOURCE_DIR.
const std::filesystem::path kData = std::filesystem::path(NIMBRIX_SOURCE_DIR) / "data";

// The map table as the program holds it.
struct MapRow {
    int number;
    const char* picture;
    double scaleWidth;
    double scaleHeight;
    float initLat;
    float initLong;
    float endLat;
    float endLong;
};

// Copies the geometry's table entry for a map number into a MapRow. The user width and height are
// widened to double so tests can divide them by 10 to get pixels.
MapRow Map(int number)
{
    const MapInfo* info = MapGeometry::Find(number);
    EXPECT_NE(info, nullptr) << number;
    return {info->number, info->pictureFile, static_cast<double>(info->userWidth),
            static_cast<double>(info->userHeight), info->initLat, info->initLong, info->endLat,
            info->endLong};
}

// The maps that the tests loop over. Map 3 is the world picture, the only one with rows beyond the
// poles.
const int kMapNumbers[] = {1, 2, 3, 4, 5};

struct Pixel {
    int x;
    int y;
};

// A station marker is a 3-pixel square 3 pixels below the station's place, which is raised 30
// units (3 pixels) above the linear place: the square's top-left pixel is the one under the
// place's linear position.
Pixel MarkerPixel(int number, double latTenths, double longTenths)
{
    // Takes tenths of a degree. Rome at 41.90, 12.50 arrives as 419.0, 125.0 and is narrowed to
    // float for StationPoint.
    const MapGeometry geometry(*MapGeometry::Find(number));
    const MapPoint station =
        geometry.StationPoint(static_cast<float>(latTenths), static_cast<float>(longTenths));
    // Floor, not truncation, so a place just left of or above the picture maps to -1 rather than
    // 0. For example -0.5 gives -1, and image.valid then rejects it instead of reading column 0.
    return {static_cast<int>(std::floor(MapGeometry::ToPixels(station.x))),
            static_cast<int>(std::floor(MapGeometry::ToPixels(station.y + 30)))};
}

// The pictures' colours.
const QRgb kSea = qRgb(22, 34, 52);
// CoastNear looks for exactly this colour. IsLand counts it as land because it is none of the
// three non-land colours.
const QRgb kCoast = qRgb(120, 150, 120);
const QRgb kLake = qRgb(34, 58, 88);
const QRgb kBeyondPole = qRgb(40, 40, 40);

// Each picture is decoded once per test run and kept in a function-static map keyed by map number.
// The map never moves its elements on insert, so the returned reference stays valid. A missing or
// unreadable file is cached as a null image. Converting to RGB32 lets pixel() return qRgb values
// that compare directly with the colour constants, whether the bitmap is 8-bit or 24-bit.
const QImage& Picture(int number)
{
    static std::map<int, QImage> loaded;
    auto found = loaded.find(number);
    if (found == loaded.end()) {
        const std::string path = (kData / Map(number).picture).string();
        found = loaded.emplace(number, QImage(QString::fromStdString(path))
                                           .convertToFormat(QImage::Format_RGB32))
                    .first;
    }
    return found->second;
}

// Land is every colour but sea, lake and beyond-pole, so coast pixels and any other colour on the
// picture count as land.
bool IsLand(const QImage& image, Pixel pixel)
{
    const QRgb colour = image.pixel(pixel.x, pixel.y);
    return colour != kSea && colour != kLake && colour != kBeyondPole;
}

// Whether a coast pixel lies within `reach` pixels (across or diagonally) of a pixel.
bool CoastNear(const QImage& image, Pixel pixel, int reach)
{
    // Scans the (2·reach+1)² square around the pixel, 25 pixels for reach 2. Pixels off the
    // picture are skipped, so points on the edge do not read outside the image.
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const int x = pixel.x + dx;
            const int y = pixel.y + dy;
            if (image.valid(x, y) && image.pixel(x, y) == kCoast)
                return true;
        }
    }
    return false;
}

// Builds the value from the highest byte down, shifting each earlier byte in below it. Two bytes
// 0x88, 0x02 give 0x0288 = 648. Casting to int32 keeps a four-byte height with the top bit set
// negative, which in a BMP header marks rows stored top-down.
int32_t LittleEndian(const std::string& bytes, std::size_t offset, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(i)]);
    return static_cast<int32_t>(value);
}

// Reads the 14-byte BMP file header and the 40-byte info header. Width is at offset 18, height at
// 22, bit count at 28 and compression at 30. Ten user units make a pixel, so a user width of 6480
// needs a 648-pixel-wide bitmap.
TEST(MapData, PicturesAreBitmapsOfTheirMapsPixelSize)
{
    for (const int number : kMapNumbers) {
        const MapRow map = Map(number);
        SCOPED_TRACE(map.picture);
        const auto path = kData / map.picture;
        std::ifstream file(path, std::ios::binary);
        std::string header(54, '\0');
        // Stops this test when the file is missing or shorter than a header, since the offsets
        // below would read nothing.
        ASSERT_TRUE(file.read(header.data(), 54)) << path;
        EXPECT_EQ(header.substr(0, 2), "BM");
        const int width = LittleEndian(header, 18, 4);
        const int height = LittleEndian(header, 22, 4);
        const int bits = LittleEndian(header, 28, 2);
        EXPECT_EQ(width, map.scaleWidth / 10);
        // The height may be negative for a top-down bitmap, so only its size is compared.
        EXPECT_EQ(std::abs(height), map.scaleHeight / 10);
        EXPECT_TRUE(bits == 8 || bits == 24) << bits;
        EXPECT_EQ(LittleEndian(header, 30, 4), 0) << "uncompressed";

        // Qt must decode the same file to the size the header states, or the tests below would
        // work on a different picture.
        const QImage& image = Picture(map.number);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), width);
        EXPECT_EQ(image.height(), std::abs(height));
    }
}

// Inland places must have no coast pixel within 2 pixels and coastal places must have one. A
// marker placed too far from the coast fails as well as one that is too near it.
TEST(MapData, KnownPlacesLandOnTheirPixels)
{
    // Positions in degrees; coastal places must have a coast pixel within 2 pixels.
    const struct {
        int map;
        const char* name;
        double lat;
        double lon;
        bool coastal;
    } places[] = {
        {1, "Rome", 41.90, 12.50, false},
        {1, "Milan", 45.46, 9.19, false},
        {1, "Palermo", 38.12, 13.36, true},
        {1, "Cagliari", 39.22, 9.11, true},
        {5, "London", 51.51, -0.13, false},
        {5, "Land's End", 50.07, -5.71, true},
        {5, "Edinburgh", 55.95, -3.19, true},
        {5, "Belfast", 54.60, -5.93, true},
        {4, "New York", 40.71, -74.01, true},
        {4, "Miami", 25.76, -80.19, true},
        {4, "Seattle", 47.61, -122.33, true},
        {3, "Sydney", -33.87, 151.21, true},
        {3, "Cape Town", -33.92, 18.42, true},
        {3, "Tokyo", 35.68, 139.69, true},
        {3, "Rio de Janeiro", -22.91, -43.17, true},
        {2, "Madrid", 40.42, -3.70, false},
        {2, "Oslo", 59.91, 10.75, true},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.name);
        const QImage& image = Picture(place.map);
        // Degrees times 10 give the tenths that MarkerPixel takes.
        const Pixel pixel = MarkerPixel(place.map, place.lat * 10, place.lon * 10);
        // Stops at the first place that falls off its picture, because IsLand would then read
        // outside the image.
        ASSERT_TRUE(image.valid(pixel.x, pixel.y)) << pixel.x << ", " << pixel.y;
        EXPECT_TRUE(IsLand(image, pixel)) << pixel.x << ", " << pixel.y;
        if (place.coastal)
            EXPECT_TRUE(CoastNear(image, pixel, 2)) << pixel.x << ", " << pixel.y;
        else
            EXPECT_FALSE(CoastNear(image, pixel, 2)) << pixel.x << ", " << pixel.y;
    }
}

TEST(MapData, OnlyTheWorldRowsBeyondThePolesAreNeutral)
{
    // 407 rows over 91.8 N to 100.8 S, 0.4732 degrees a row: rows 0-2 lie wholly north of
    // 90 N, row 3 reaches 89.9 N; row 384 reaches 90.0 S only in its lower part, rows 385 on
    // lie wholly south of it.
    const QImage& image = Picture(3);
    // A row is neutral only if every pixel in it has the beyond-pole colour. One other pixel is
    // enough to make it false.
    const auto neutralRow = [&image](int row) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, row) != kBeyondPole)
                return false;
        }
        return true;
    };
    for (const int row : {0, 1, 2, 385, 395, 406}) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(neutralRow(row));
    }
    for (const int row : {3, 200, 384}) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(neutralRow(row));
    }
    // No other picture may use the beyond-pole colour anywhere. ASSERT stops at the first such
    // pixel rather than reporting thousands.
    for (const int number : kMapNumbers) {
        if (number == 3)
            continue;
        const MapRow map = Map(number);
        SCOPED_TRACE(map.picture);
        const QImage& other = Picture(map.number);
        for (int y = 0; y < other.height(); ++y) {
            for (int x = 0; x < other.width(); ++x)
                ASSERT_NE(other.pixel(x, y), kBeyondPole) << x << ", " << y;
        }
    }
}

// Keeps the points drawn: moved to and joined alike.
class PointCanvas : public OutlineCanvas {
public:
    // Records every MoveTo and LineTo. The reader's scale comes from the width and height given
    // here, in this file the map's user size, so the points are in user units.
    PointCanvas(double width, double height) : width(width), height(height) {}
    double ScaleWidth() const override { return width; }
    double ScaleHeight() const override { return height; }
    // Reports the x of the last point added, or 0 before any.
    double CurrentX() const override { return currentX; }
    void MoveTo(double x, double y) override { Add(x, y, false); }
    void LineTo(double x, double y) override { Add(x, y, true); }

    struct Point {
        double x;
        double y;
        bool joined;
    };
    std::vector<Point> points;

private:
    void Add(double x, double y, bool joined)
    {
        points.push_back({x, y, joined});
        currentX = x;
    }
    double width;
    double height;
    double currentX = 0;
};

// Only the two deepest maps are checked. Points are turned from user units to pixels by dividing
// by 10 and flooring. Points off the picture are skipped, and at least 99% of the rest must lie
// within one pixel of a coast pixel: 990 of 1000 passes, 989 does not.
TEST(MapData, CoastOutlinesLieOnThePicturesCoasts)
{
    for (const int number : {1, 5}) {
        const MapRow map = Map(number);
        SCOPED_TRACE(map.picture);
        const QImage& image = Picture(number);
        const OutlineReader reader(map.initLat, map.initLong, map.endLat, map.endLong);
        PointCanvas canvas(map.scaleWidth, map.scaleHeight);
        // DrawFile returning false ends the test, since the counts would then cover only part of
        // the outlines.
        for (const char* file : {"Coast.pnt", "Island.pnt"})
            ASSERT_TRUE(reader.DrawFile((kData / file).string(), canvas)) << file;
        int inside = 0;
        int onCoast = 0;
        for (const auto& point : canvas.points) {
            const Pixel pixel{static_cast<int>(std::floor(point.x / 10)),
                              static_cast<int>(std::floor(point.y / 10))};
            if (!image.valid(pixel.x, pixel.y))
                continue;
            ++inside;
            onCoast += CoastNear(image, pixel, 1) ? 1 : 0;
        }
        // Guards the 99% share against passing on a handful of points.
        ASSERT_GT(inside, 1000);
        EXPECT_GE(onCoast, inside * 0.99) << onCoast << " of " << inside;
    }
}

// Records hold minutes of arc, so 90 × 60 = 5400 bounds the latitude.
TEST(MapData, OutlineFilesCoverEveryMapWithinTheirSize)
{
    const char* files[] = {"Coast.pnt", "Island.pnt", "Country.pnt",
                           "State.pnt", "Lake.pnt",   "River.pnt"};
    std::map<std::string, std::vector<MapPointRecord>> read;
    for (const char* file : files) {
        SCOPED_TRACE(file);
        const auto size = std::filesystem::file_size(kData / file);
        EXPECT_LT(size, 6u * 1024 * 1024);
        // A size that is not a multiple of the record size would mean a cut-off record at the end.
        EXPECT_EQ(size % OutlineReader::RecordSize, 0u);
        const auto records = OutlineReader::ReadFile((kData / file).string());
        ASSERT_FALSE(records.empty());
        // The first record must start a line: a continuing code there would join it to nothing.
        EXPECT_GT(records.front().Code, OutlineReader::LastContinuingCode);
        for (const MapPointRecord& record : records) {
            ASSERT_GE(record.Code, 1);
            ASSERT_LE(std::abs(record.Lat), 90 * 60);
            ASSERT_LE(std::abs(record.Long), 180 * 60);
        }
        read[file] = records;
    }
    // Coast or island points, and country borders, inside every map.
    for (const int number : kMapNumbers) {
        const MapRow map = Map(number);
        SCOPED_TRACE(map.picture);
        // Minutes divided by 6 give tenths of a degree, the unit of the map bounds: 2514 minutes
        // gives 419, that is 41.9°. initLat is the north edge, endLat the south edge, initLong the
        // west edge and endLong the east edge.
        const auto insideMap = [&map](const MapPointRecord& record) {
            const double lat = record.Lat / 6.0;
            const double lon = record.Long / 6.0;
            return lat <= map.initLat && lat >= map.endLat && lon >= map.initLong &&
                   lon <= map.endLong;
        };
        int coast = 0;
        int borders = 0;
        // Each bool adds 0 or 1.
        for (const auto& record : read["Coast.pnt"])
            coast += insideMap(record);
        for (const auto& record : read["Island.pnt"])
            coast += insideMap(record);
        for (const auto& record : read["Country.pnt"])
            borders += insideMap(record);
        EXPECT_GT(coast, 1000);
        EXPECT_GT(borders, 10);
    }
}

TEST(MapData, CoastPointsKeepTheSourceDetailOnTheDeepestMaps)
{
    // Consecutive points of a line along the Italian and British coasts, in minutes of arc
    // (1.85 km): the 1:10m source has a point every 2 km or so, and the records hold whole
    // minutes. Half of the steps within 1.5 minutes and nine in ten within 3 keep that detail
    // (the 1:50m data or a coarse simplification would not).
    const std::vector<MapPointRecord> coast = OutlineReader::ReadFile((kData / "Coast.pnt").string());
    for (const int number : {1, 5}) {
        const MapRow map = Map(number);
        SCOPED_TRACE(map.picture);
        std::vector<double> steps;
        // Each step runs from the previous record to this one. A record that starts a new line is
        // skipped so that jumps between separate lines are not counted. A step is also dropped
        // when its end lies outside the map.
        for (std::size_t i = 1; i < coast.size(); ++i) {
            const MapPointRecord& a = coast[i - 1];
            const MapPointRecord& b = coast[i];
            const double lat = b.Lat / 6.0;
            const double lon = b.Long / 6.0;
            if (b.Code > OutlineReader::LastContinuingCode || lat > map.initLat ||
                lat < map.endLat || lon < map.initLong || lon > map.endLong)
                continue;
            // A minute of longitude shrinks with the cosine of the latitude. lat is in tenths, so
            // it is divided by 10 to give degrees and turned to radians. At 45° a two-minute
            // east-west move counts as about 1.41.
            const double eastWest = (b.Long - a.Long) * std::cos(lat / 10 * 3.14159265358979 / 180);
            steps.push_back(std::hypot(b.Lat - a.Lat, eastWest));
        }
        ASSERT_GT(steps.size(), 1000u);
        // After sorting, the element at half and at nine tenths of the size is the median and the
        // 90th percentile. With 2000 steps these are indices 1000 and 1800.
        std::sort(steps.begin(), steps.end());
        EXPECT_LE(steps[steps.size() / 2], 1.5);
        EXPECT_LE(steps[steps.size() * 9 / 10], 3.0);
    }
}

}  // namespace
