#pragma once
// Outline files (".pnt"): a sequence of 6-byte records, little-endian, no header, no padding:
//   Code  16-bit signed  below the minimum level: ignored; 1 to 1000: a point continuing the
//                        current line; above 1000: a point that starts a new line
//   Lat   16-bit signed  latitude in minutes of arc, north positive
//   Long  16-bit signed  longitude in minutes of arc, east positive
// The reader maps each point linearly between the map bounds (as the station positions, without
// their 30 units) and draws the lines on an OutlineCanvas. Files are only read, never created.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class OutlineCanvas;

struct MapPointRecord {
    int16_t Code = 0;
    int16_t Lat = 0;
    int16_t Long = 0;
};

class OutlineReader {
public:
    static constexpr std::size_t RecordSize = 6;
    // Codes above this start a new line.
    static constexpr int16_t LastContinuingCode = 1000;

    // Bounds in tenths of a degree, north and east positive: InitLat at the top edge, EndLat at
    // the bottom, InitLong at the left, EndLong at the right. Records with a code below
    // minLevel are not drawn.
    OutlineReader(float initLat, float initLong, float endLat, float endLong, int16_t minLevel = 1);

    struct Position {
        double x = 0;
        double y = 0;
    };
    // A record's place on a canvas of the given scale, each coordinate rounded to a whole
    // number, halves to even.
    Position PositionOf(const MapPointRecord& record, double scaleWidth, double scaleHeight) const;

    // Draws one file record by record. A point is drawn only inside the canvas widened by a
    // fifteenth of its size on every side; a point there is joined to the current point unless
    // it starts a line or lies more than the canvas width away from it in x. False, with
    // nothing drawn, when the file cannot be opened. Bytes after the last whole record are
    // ignored.
    bool DrawFile(const std::string& path, OutlineCanvas& canvas) const;
    // The same for records held in memory.
    void Draw(const std::vector<MapPointRecord>& records, OutlineCanvas& canvas) const;

    // Every whole record of a file; empty when it cannot be read.
    static std::vector<MapPointRecord> ReadFile(const std::string& path);
    static MapPointRecord Decode(const unsigned char* bytes);

private:
    struct Margins {
        double x;
        double y;
    };
    Margins MarginsOf(const OutlineCanvas& canvas) const;
    void DrawRecord(const MapPointRecord& record, OutlineCanvas& canvas, Margins margins) const;

    float InitLat;
    float InitLong;
    float EndLat;
    float EndLong;
    int16_t MinLevel;
};
