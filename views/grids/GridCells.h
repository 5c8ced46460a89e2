#pragma once
// Cell texts of the two grids: what each column-table entry shows for one row of a result
// table, as stored (unit suffixes kept, the language of decoding). Entry 0, the station name,
// is put in by the caller; entries beyond the offered ones stay empty.

#include <array>
#include <string>
#include <string_view>

#include "decoder/ResultRows.h"
#include "views/grids/GridDesign.h"

namespace gridcells {

using CellArray = std::array<std::string, GridDesign::kSlots>;

// Text of entry `entry` (1 to 79) for table row `row` (0 to count - 1).
std::string SynopCell(int row, int entry);
std::string MetarCell(int row, int entry);
// The same text in `scratch`, without a new string.
std::string_view SynopCellView(int row, int entry, std::string& scratch);
std::string_view MetarCellView(int row, int entry, std::string& scratch);
std::string_view CellView(results::TableKind kind, int row, int entry, std::string& scratch);
// The text of a row copy `r` (table row `row`) without a copy: a view into `r`, into `scratch`
// for a text made from several fields or from a number, or into a fixed text; valid while `r`
// and `scratch` are unchanged.
std::string_view SynopCellView(const SynopRecord& r, int row, int entry, std::string& scratch);
std::string_view MetarCellView(const MetarRecord& r, int row, int entry, std::string& scratch);

// Entries 1 to 77 (SYNOP) or 1 to 39 (METAR/TAF) of row `index`; cell 0 and the cells after
// the record index are left as they are.
void FillSynopDataString(int index, CellArray& synopData);
void FillMetarDataString(int index, CellArray& metarData);

// The record index of table row `row`: row + 1 with at least three digits ("001", "1000").
std::string RecordIndexText(int row);

}  // namespace gridcells
