/*
 * Reads the Fronts table and plots it through a FrontsCanvas. Rows are taken in RecNum order and
 * scaled from whole degrees into the canvas's user area by the bounds given at construction. Types
 * 0 and 1 print a centre text. Higher types move to a point and set their colour. Other types draw
 * on from the current point, so the table's row order shapes the lines.
 */
#include "maps/FrontsPlotter.h"

#include <cmath>

#include "core/DBUtility.h"
#include "core/Language.h"
#include "core/Runtime.h"

namespace {

// A centre's text stands 40 units left of and 60 above its point.
constexpr double kCentreLeft = 40;
constexpr double kCentreUp = 60;

}  // namespace

FrontsPlotter::FrontsPlotter(float initLat, float initLong, float endLat, float endLong)
    : InitLat(initLat), InitLong(initLong), EndLat(endLat), EndLong(endLong)
{
}

std::vector<FrontRow> FrontsPlotter::ReadRows(DBUtility& db)
{
    std::vector<FrontRow> rows;
    Recordset rs;
    db.OpenRecord("select * from Fronts order by RecNum", rs);
    // The loop is guarded by IsOpen, so a table that fails to open yields no rows.
    for (; rs.IsOpen() && !rs.EndOfFile(); db.MoveNextRecord(rs)) {
        const DbValue& lat = rs.Field("Lat");
        const DbValue& lon = rs.Field("Long");
        // Rows with a null or empty position are dropped before conversion, because they could not
        // be placed.
        if (lat.IsNull() || lon.IsNull() || lat.ToText().empty() || lon.ToText().empty())
            continue;
        rows.push_back({static_cast<int>(rs.Field("Type").ToInteger()),
                        static_cast<int>(rs.Field("Pressure").ToInteger()),
                        static_cast<int>(lat.ToInteger()), static_cast<int>(lon.ToInteger())});
    }
    return rows;
}

bool FrontsPlotter::HasRows(DBUtility& db)
{
    Recordset rs;
    db.OpenRecord("select * from Fronts", rs);
    // A recordset that fails to open counts as having no rows.
    return rs.IsOpen() && rs.RecordCount() != 0;
}

std::optional<uint32_t> FrontsPlotter::FrontColor(int type)
{
    switch (type) {
    case 2: return 0x80FF;    // stationary, orange
    case 3: return 0xFF00FF;  // occluded, magenta
    case 5: return 0x808080;  // trough, grey
    case 6: return 0xC00000;  // cold, blue
    case 7: return 0xFF;      // warm, red
    default: return std::nullopt;
    }
}

FrontsPlotter::Centre FrontsPlotter::CentreOf(int type, int pressure, int language)
{
    // Only type 0 is a high; any other type given here gets the low letter and grey.
    const bool high = type == 0;
    const std::string letter = IsItalian(language) ? (high ? "A" : "B") : (high ? "H" : "L");
    const uint32_t color = high ? 0xFF00u : 0xC0C0C0u;
    // A centre given without a pressure (an empty field reads as 0) is the letter alone.
    if (pressure <= 0)
        return {letter, color};
    return {letter + " (" + std::to_string(pressure) + ")", color};
}

void FrontsPlotter::Draw(const std::vector<FrontRow>& rows, FrontsCanvas& canvas, int language) const
{
    // Lines drawn before the first front type sets a colour use kStartColor.
    canvas.SetLineColor(kStartColor);
    const double width = canvas.ScaleWidth();
    const double height = canvas.ScaleHeight();
    const float latSpan = EndLat - InitLat;
    const float longSpan = EndLong - InitLong;
    for (const FrontRow& row : rows) {
        // Degrees become tenths to match the bounds, and the west-positive longitude is negated.
        // For example, with InitLat 200, EndLat 500 and a height of 3000, Lat 35 gives (350 - 200)
        // / 300 * 3000 = 1500.
        const auto lat = static_cast<float>(row.Lat * 10);
        const auto lon = static_cast<float>(-row.Long * 10);
        const double y = runtime::RoundHalfEven((lat - InitLat) / latSpan * height);
        const double x = runtime::RoundHalfEven((lon - InitLong) / longSpan * width);
        if (row.Type == 0 || row.Type == 1) {
            const Centre centre = CentreOf(row.Type, row.Pressure, language);
            canvas.PrintText(x - kCentreLeft, y - kCentreUp, centre.Text, centre.Color);
        } else if (row.Type > 1 || std::abs(x - canvas.CurrentX()) > width) {
            canvas.MoveTo(x, y);
            // FrontColor gives nothing for the other types that reach this move, so the colour in
            // force stays.
            if (const auto color = FrontColor(row.Type))
                canvas.SetLineColor(*color);
        } else {
            canvas.LineTo(x, y);
        }
    }
}
