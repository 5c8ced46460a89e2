#pragma once
// The bulletin of surface fronts and pressure centres (heading "ASUS1") into the Fronts
// table of the station database: one row per pressure centre and one per front point.

#include <cstdint>

class DBUtility;
class DecodeContext;

class FrontsDecoder {
public:
    FrontsDecoder(DecodeContext& context, DBUtility& db);

    // A real bulletin holds some 30 fronts of up to 20 points and some 40 centres: rows past
    // these limits are dropped (and logged), so that no bulletin can grow the file without end.
    static constexpr int32_t kMaxFronts = 100;
    static constexpr int32_t kMaxPointsPerFront = 100;
    static constexpr int32_t kMaxCentres = 100;
    // Free pages from which emptying the table gives the file's room back (4 MB of 4 KB pages).
    static constexpr int64_t kCompactPages = 1024;

    // Empties the Fronts table; when that leaves most of the file unused, compacts the file.
    void ResetFrontsTable();
    // Writes may wait this long for another connection's write to end. A run holds the table
    // for one bulletin: the largest (256 KiB) for 16-98 ms on a machine of usual load, up to
    // 0.3 s with twice as many busy processes as cores; two runs decoding at once in a loop
    // waited up to 0.6 s for each other. The wait is a hundred times that, for slower builds,
    // machines loaded further and a queue of runs, and still ends within the scheduler's
    // one-minute slot when a run stays stuck holding the table.
    static constexpr int kWriteWaitMilliseconds = 30000;

    // Replaces the Fronts table's rows with those of the context's Items in one write
    // transaction; false once it has run through. Throws std::runtime_error without a usable
    // Fronts table, when a write fails (the old rows stay whole) or when a centre lacks its
    // position (the rows before it replace the old ones).
    bool DecodeFrontsMessage();

private:
    DecodeContext& mContext;
    DBUtility& mDb;
};
