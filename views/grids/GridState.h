#pragma once
// What a grid keeps from one opening to the next: its column table (captions in the language
// of its first use), the display-filter mask, the chosen country, the units choice and the
// column clicked last. One object per grid kind, made on first use and kept until the end.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "decoder/ResultRows.h"
#include "views/grids/GridDesign.h"
#include "views/grids/GridField.h"

class LogList;

class GridState {
public:
    static GridState& Of(results::TableKind kind);

    explicit GridState(const GridDesign& design);

    const GridDesign& Design() const { return mDesign; }

    std::array<GridField, GridDesign::kSlots> ColumnTable;
    int32_t RowFilterMask = 0;         // bit i while filter box i is ticked
    std::string SelectedCountry = "*"; // "*" or "" for every country
    int ShowUnits = 1;                 // 1 keeps the unit suffixes, 0 strips them
    int LastSortColumn = 0;            // column-table entry whose header was clicked last

    // Captions by the language in force now; every entry hidden.
    void BuildColumnTable();

    // A mask the grid accepts: 20 hexadecimal digits that show the station column.
    static bool IsValidMask(const std::string& mask);
    // Shows entry 4 * (i - 1) + b where bit b of hexadecimal digit i is set (a character that
    // is no digit counts as 0); entries beyond the mask and unused slots keep their flag.
    void ApplyFieldsMask(const std::string& mask);
    // Reads the grid's mask setting and applies it; a missing or unfit mask gives the default
    // mask and a log line, never a message box.
    void ApplyStoredMask(LogList& log);

    // Captions, keys and shown flags of the entries the chooser offers, after the stored mask
    // was applied.
    void GetFieldsList(std::vector<std::string>& names, std::vector<std::string>& keys,
                       std::vector<bool>& selection, LogList& log);

    // Visible entries in entry order: the columns of a grid opened now.
    std::vector<int> VisibleEntries() const;

    // The row test with this grid's filters and chosen country.
    bool IsRowSelected(int32_t flags, const std::string& country) const;
    // The row test for any filter mask and chosen country.
    static bool RowPasses(const GridDesign& design, int32_t filterMask,
                          const std::string& selectedCountry, int32_t flags,
                          const std::string& country);
    // "United States [NY]" counts as "United States".
    static std::string CountryGroup(const std::string& country);

private:
    const GridDesign& mDesign;
};
