/*
 * Reads outline point records and draws them as lines on an OutlineCanvas. Each record is decoded
 * from six little-endian bytes and placed linearly between the reader's bounds and the canvas
 * scale. DrawRecord then either moves to the point or draws a line to it. DrawFile decodes and
 * draws in one pass, while ReadFile keeps the records for Draw to handle the same way. The
 * canvas's current point carries the state from one record to the next, so records must be drawn
 * in file order.
 */
#include "maps/OutlineReader.h"

#include "core/RegularFile.h"
#include "core/Runtime.h"
#include "maps/OutlineCanvas.h"

#include <array>
#include <cmath>

namespace {

// Tenths of a degree from minutes of arc: whole degrees times ten plus the remaining minutes
// (signed like the value) over six.
double TenthsOfMinutes(int minutes)
{
    // C++ % keeps the sign of the dividend. So -90 minutes gives remainder -30, and -1 * 10 + -30
    // / 6 = -15 tenths; 90 gives 15.
    const int remainder = minutes % 60;
    return (minutes - remainder) / 60 * 10.0 + remainder / 6.0;
}

// Halves to even under the default rounding mode, without a library call per point.
inline double RoundEven(double value)
{
    return std::nearbyint(value);
}

}  // namespace

OutlineReader::OutlineReader(float initLat, float initLong, float endLat, float endLong,
                             int16_t minLevel)
    : InitLat(initLat), InitLong(initLong), EndLat(endLat), EndLong(endLong), MinLevel(minLevel)
{
}

MapPointRecord OutlineReader::Decode(const unsigned char* bytes)
{
    const auto field = [bytes](int offset) {
        // Low byte first, then reinterpreted as signed, so the bytes FF FF give -1.
        return static_cast<int16_t>(static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8));
    };
    return {field(0), field(2), field(4)};
}

OutlineReader::Position OutlineReader::PositionOf(const MapPointRecord& record, double scaleWidth,
                                                  double scaleHeight) const
{
    // The spans are taken in single precision, like the bounds.
    const float latSpan = EndLat - InitLat;
    const float longSpan = EndLong - InitLong;
    // Here y runs from InitLat at 0 toward EndLat at scaleHeight. With bounds 475 and 340 and a
    // scale of 3620, a point at 407.5 tenths lies halfway, at 1810.
    const double y = (TenthsOfMinutes(record.Lat) - InitLat) / latSpan * scaleHeight;
    const double x = (TenthsOfMinutes(record.Long) - InitLong) / longSpan * scaleWidth;
    return {RoundEven(x), RoundEven(y)};
}

OutlineReader::Margins OutlineReader::MarginsOf(const OutlineCanvas& canvas) const
{
    // The margins are a fifteenth of each scale, rounded halves to even.
    return {runtime::RoundHalfEven(canvas.ScaleWidth() / 15),
            runtime::RoundHalfEven(canvas.ScaleHeight() / 15)};
}

void OutlineReader::DrawRecord(const MapPointRecord& record, OutlineCanvas& canvas,
                               Margins margins) const
{
    // Records below the minimum level are skipped without moving the current point.
    if (record.Code < MinLevel)
        return;
    const double width = canvas.ScaleWidth();
    const double height = canvas.ScaleHeight();
    const Position at = PositionOf(record, width, height);
    // The test is strict, so a point exactly on a widened edge counts as outside.
    const bool inside = -margins.x < at.x && at.x < width + margins.x && -margins.y < at.y &&
                        at.y < height + margins.y;
    if (!inside) {
        // Moving there makes this outside point the start of any line drawn by the next continuing
        // point inside.
        canvas.MoveTo(at.x, at.y);
        return;
    }
    // Only the x distance is checked. With a width of 6480, a continuing point 7000 units away
    // moves instead of drawing.
    const double jump = at.x - canvas.CurrentX();
    if (record.Code > LastContinuingCode || jump > width || -jump > width)
        canvas.MoveTo(at.x, at.y);
    else
        canvas.LineTo(at.x, at.y);
}

void OutlineReader::Draw(const std::vector<MapPointRecord>& records, OutlineCanvas& canvas) const
{
    const Margins margins = MarginsOf(canvas);
    for (const MapPointRecord& record : records)
        DrawRecord(record, canvas, margins);
}

bool OutlineReader::DrawFile(const std::string& path, OutlineCanvas& canvas) const
{
    std::string bytes;
    std::string error;
    if (!ReadRegularFile(path, bytes, error))
        return false;
    const Margins margins = MarginsOf(canvas);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // The loop stops before a trailing partial record, so a 14-byte file draws two records.
    for (std::size_t at = 0; at + RecordSize <= bytes.size(); at += RecordSize)
        DrawRecord(Decode(data + at), canvas, margins);
    return true;
}

std::vector<MapPointRecord> OutlineReader::ReadFile(const std::string& path)
{
    std::vector<MapPointRecord> records;
    std::string bytes;
    std::string error;
    if (!ReadRegularFile(path, bytes, error))
        return records;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    // Space is reserved only for whole records: 14 bytes reserve 2.
    records.reserve(bytes.size() / RecordSize);
    for (std::size_t at = 0; at + RecordSize <= bytes.size(); at += RecordSize)
        records.push_back(Decode(data + at));
    return records;
}
