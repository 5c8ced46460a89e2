// Outline files: record decoding, the point mapping and which points are joined, moved to or
// skipped, on a canvas that records its calls.

#include "maps/OutlineCanvas.h"
#include "maps/OutlineReader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "support/TestFiles.h"

namespace {

struct Stroke {
    char kind;  // 'M' move, 'L' line
    double x;
    double y;
    bool operator==(const Stroke&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Stroke& stroke)
{
    return out << stroke.kind << "(" << stroke.x << ", " << stroke.y << ")";
}

class RecordingCanvas : public OutlineCanvas {
public:
    RecordingCanvas(double width, double height) : width(width), height(height) {}
    double ScaleWidth() const override { return width; }
    double ScaleHeight() const override { return height; }
    double CurrentX() const override { return currentX; }
    void MoveTo(double x, double y) override
    {
        strokes.push_back({'M', x, y});
        currentX = x;
    }
    void LineTo(double x, double y) override
    {
        strokes.push_back({'L', x, y});
        currentX = x;
    }

    double width;
    double height;
    double currentX = 0;
    std::vector<Stroke> strokes;
};

std::string Bytes(const std::vector<MapPointRecord>& records)
{
    std::string bytes;
    for (const MapPointRecord& record : records) {
        for (const int16_t value : {record.Code, record.Lat, record.Long}) {
            const auto bits = static_cast<uint16_t>(value);
            bytes.push_back(static_cast<char>(bits & 0xFF));
            bytes.push_back(static_cast<char>(bits >> 8));
        }
    }
    return bytes;
}

// The Italy map: bounds 475, 15, 340, 242 on a 6480 x 3620 scale.
OutlineReader Italy() { return OutlineReader(475, 15, 340, 242); }

TEST(Outline, TwoRecordsOnTheItalyMapDrawOneLine)
{
    // Rome 41 deg 54' N 12 deg 30' E starts a line, Milan 45 deg 27' N 9 deg 11' E continues it.
    // Rome: 419 tenths -> y = 56 / 135 * 3620 = 1501.6; 125 tenths -> x = 110 / 227 * 6480 = 3140.1.
    // Milan: 454.5 -> y = 20.5 / 135 * 3620 = 549.7; 91.83 -> x = 76.83 / 227 * 6480 = 2193.3.
    RecordingCanvas canvas(6480, 3620);
    Italy().Draw({{1001, 2514, 750}, {1, 2727, 551}}, canvas);
    EXPECT_EQ(canvas.strokes, (std::vector<Stroke>{{'M', 3140, 1502}, {'L', 2193, 550}}));

    // 45 N 10 E starts a line, 46 N 11 E continues it.
    RecordingCanvas whole(6480, 3620);
    Italy().Draw({{1001, 2700, 600}, {1, 2760, 660}}, whole);
    EXPECT_EQ(whole.strokes, (std::vector<Stroke>{{'M', 2426, 670}, {'L', 2712, 402}}));
}

TEST(Outline, PointsMapLinearlyAndRoundHalvesToEven)
{
    // Bounds 0..-100 tenths of latitude and 0..100 of longitude on a 100 x 100 scale: one unit
    // per tenth, so 3 minutes (half a tenth) fall on a half.
    const OutlineReader reader(0, 0, -100, 100);
    const struct {
        int16_t lat;
        int16_t lon;
        double x;
        double y;
    } cases[] = {
        {0, 0, 0, 0},
        {-3, 3, 0, 0},       // 0.5 -> 0
        {-9, 9, 2, 2},       // 1.5 -> 2
        {-15, 15, 2, 2},     // 2.5 -> 2
        {-61, 61, 10, 10},   // 10.17 -> 10
        {-600, 600, 100, 100},
        {60, -63, -10, -10},  // -10.5 -> -10
        {-5400, 10800, 1800, 900},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.lat) + " " + std::to_string(c.lon));
        const OutlineReader::Position at = reader.PositionOf({1, c.lat, c.lon}, 100, 100);
        EXPECT_EQ(at.x, c.x);
        EXPECT_EQ(at.y, c.y);
    }
}

TEST(Outline, WhichPointsAreJoined)
{
    // A 1500 x 1500 canvas over 0..-150 tenths of latitude and 0..150 of longitude: ten units a
    // tenth, one tenth per minute of 6; margins 100 on every side.
    const OutlineReader reader(0, 0, -150, 150);
    const auto at = [](double xUnits, double yUnits) {
        // minutes for a place in units: x = minutes / 6 * 10
        return MapPointRecord{1, static_cast<int16_t>(-yUnits * 6 / 10),
                              static_cast<int16_t>(xUnits * 6 / 10)};
    };
    const auto start = [&](double x, double y) {
        MapPointRecord record = at(x, y);
        record.Code = 1001;
        return record;
    };
    const struct {
        const char* name;
        std::vector<MapPointRecord> records;
        std::vector<Stroke> strokes;
    } cases[] = {
        {"a line start moves, the following points join",
         {start(100, 100), at(200, 100), at(200, 300)},
         {{'M', 100, 100}, {'L', 200, 100}, {'L', 200, 300}}},
        {"codes 0 and below are skipped and leave the pen",
         {start(100, 100), {0, -120, 300}, {-5, -120, 300}, at(300, 300)},
         {{'M', 100, 100}, {'L', 300, 300}}},
        {"a code of 1000 continues, 1001 starts",
         {start(100, 100), {1000, -60, 120}, {1001, -120, 120}},
         {{'M', 100, 100}, {'L', 200, 100}, {'M', 200, 200}}},
        {"just outside the canvas but within the margin is joined",
         {start(100, 100), at(-90, 100), at(1400, 1590)},
         {{'M', 100, 100}, {'L', -90, 100}, {'L', 1400, 1590}}},
        {"on the margin's edge or beyond is moved to, the next inside point joins it",
         {start(100, 100), at(-100, 100), at(100, 200), at(100, 1600), at(200, 200)},
         {{'M', 100, 100}, {'M', -100, 100}, {'L', 100, 200}, {'M', 100, 1600}, {'L', 200, 200}}},
        {"a jump of more than the canvas width in x breaks the line, one of the width does not",
         {start(-90, 100), at(1590, 100), at(1500, 200), at(0, 200)},
         {{'M', -90, 100}, {'M', 1590, 100}, {'L', 1500, 200}, {'L', 0, 200}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingCanvas canvas(1500, 1500);
        reader.Draw(c.records, canvas);
        EXPECT_EQ(canvas.strokes, c.strokes);
    }
}

TEST(Outline, ALowerMinimumLevelDrawsLowCodesAndAHigherOneSkipsThem)
{
    const std::vector<MapPointRecord> records = {{1001, 0, 0}, {0, -60, 60}, {1, -120, 120}};
    RecordingCanvas all(1500, 1500);
    OutlineReader(0, 0, -150, 150, 0).Draw(records, all);
    EXPECT_EQ(all.strokes, (std::vector<Stroke>{{'M', 0, 0}, {'L', 100, 100}, {'L', 200, 200}}));
    RecordingCanvas startsOnly(1500, 1500);
    OutlineReader(0, 0, -150, 150, 2).Draw(records, startsOnly);
    EXPECT_EQ(startsOnly.strokes, (std::vector<Stroke>{{'M', 0, 0}}));
}

TEST(Outline, FilesAreReadAsLittleEndianRecordsAndContinueFromTheCurrentPoint)
{
    const testfiles::TestFolder owned("outline");
    const std::filesystem::path& folder = owned.Path();
    const std::vector<MapPointRecord> records = {
        {1, -120, 120}, {-300, -32768, 32767}, {1001, 0, 0}, {2, -60, -1}};
    // A trailing partial record is not a record.
    testfiles::WriteWholeFile(folder / "a.pnt", Bytes(records) + std::string("\x01\x00\x02", 3));

    const std::vector<MapPointRecord> read = OutlineReader::ReadFile((folder / "a.pnt").string());
    ASSERT_EQ(read.size(), records.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read[i].Code, records[i].Code);
        EXPECT_EQ(read[i].Lat, records[i].Lat);
        EXPECT_EQ(read[i].Long, records[i].Long);
    }

    // The first record continues the line from where the canvas's pen stands.
    RecordingCanvas canvas(1500, 1500);
    canvas.MoveTo(50, 50);
    EXPECT_TRUE(OutlineReader(0, 0, -150, 150).DrawFile((folder / "a.pnt").string(), canvas));
    EXPECT_EQ(canvas.strokes, (std::vector<Stroke>{
                                  {'M', 50, 50}, {'L', 200, 200}, {'M', 0, 0}, {'L', -2, 100}}));
}

TEST(Outline, OnlyARegularFileIsReadAndNothingIsCreated)
{
    const testfiles::TestFolder owned("outline");
    const std::filesystem::path& folder = owned.Path();
    const std::filesystem::path missing = folder / "Coast.pnt";
    const std::filesystem::path fifo = folder / "River.pnt";
    const std::filesystem::path subfolder = folder / "Lake.pnt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(subfolder);
    for (const std::filesystem::path& path : {missing, fifo, subfolder, std::filesystem::path("/dev/zero")}) {
        SCOPED_TRACE(path);
        // A FIFO without a writer would hold an open that waits: both reads must end at once.
        auto run = std::async(std::launch::async, [&path] {
            RecordingCanvas canvas(1500, 1500);
            const bool drawn = Italy().DrawFile(path.string(), canvas);
            return drawn || !canvas.strokes.empty() || !OutlineReader::ReadFile(path.string()).empty();
        });
        ASSERT_EQ(run.wait_for(std::chrono::seconds(60)), std::future_status::ready);
        EXPECT_FALSE(run.get());
    }
    EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST(Outline, AFileLongerThanOneReadIsDrawnWhole)
{
    // More records than one read of the file holds: none lost or doubled at the seams.
    const testfiles::TestFolder owned("outline");
    const std::filesystem::path& folder = owned.Path();
    std::vector<MapPointRecord> records;
    for (int i = 0; i < 10000; ++i)
        records.push_back({static_cast<int16_t>(i % 7 == 0 ? 1001 : 1),
                           static_cast<int16_t>(-(i % 900)), static_cast<int16_t>(i % 900)});
    testfiles::WriteWholeFile(folder / "big.pnt", Bytes(records));
    RecordingCanvas fromFile(1500, 1500);
    RecordingCanvas fromMemory(1500, 1500);
    const OutlineReader reader(0, 0, -150, 150);
    ASSERT_TRUE(reader.DrawFile((folder / "big.pnt").string(), fromFile));
    reader.Draw(records, fromMemory);
    EXPECT_EQ(fromFile.strokes.size(), records.size());
    EXPECT_EQ(fromFile.strokes, fromMemory.strokes);
}

}  // namespace
