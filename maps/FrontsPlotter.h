#pragma once
// The Fronts table drawn on a map: pressure centres as texts ("H (1024)"), fronts as lines in
// the colour of their kind, row by row in bulletin order (RecNum). A row of type 2 to 7 starts
// a front; type -1 continues the last one; 0 and 1 are centres. No Qt.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "maps/OutlineCanvas.h"

class DBUtility;

// An OutlineCanvas that also takes a line colour and prints texts.
class FrontsCanvas : public OutlineCanvas {
public:
    // Windows colour numbers (&HBBGGRR).
    virtual void SetLineColor(uint32_t color) = 0;
    // Text with its top left at (x, y), in user units.
    virtual void PrintText(double x, double y, const std::string& text, uint32_t color) = 0;
};

struct FrontRow {
    int Type = 0;
    int Pressure = 0;
    int Lat = 0;   // whole degrees, north positive
    int Long = 0;  // whole degrees, west positive
};

class FrontsPlotter {
public:
    static constexpr uint32_t kStartColor = 0xC000;

    // Bounds in tenths of a degree, as the outlines take them.
    FrontsPlotter(float initLat, float initLong, float endLat, float endLong);

    // The rows of the table in bulletin order; rows without a position are left out.
    static std::vector<FrontRow> ReadRows(DBUtility& db);
    static bool HasRows(DBUtility& db);

    // Line colour of a front type; nothing for a type that keeps the colour.
    static std::optional<uint32_t> FrontColor(int type);
    // The centre's text and colour: language 0 "A (1024)"/"B (996)", otherwise "H (...)"/
    // "L (...)"; the letter alone when the centre has no pressure (0 or less).
    struct Centre {
        std::string Text;
        uint32_t Color;
    };
    static Centre CentreOf(int type, int pressure, int language);

    void Draw(const std::vector<FrontRow>& rows, FrontsCanvas& canvas, int language) const;

private:
    float InitLat;
    float InitLong;
    float EndLat;
    float EndLong;
};
