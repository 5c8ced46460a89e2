#pragma once
// The two process-wide result tables and their row counts. Rows 0 to count - 1 hold the
// reports of the last run of their kind, and a table holds only those rows: readers (sheets,
// grids, maps, export) index rows 0 to count - 1 and never go by the vector's size.
//
// Emptying a table removes its rows but keeps (or reserves) room in its row index for
// MaxMessages + 1 of them. A decoder stores a report into the row at index count through
// SynopTableRow/MetarTableRow, which add that row; the dispatch packs a row that a decoder
// completed and drops one that it added but did not complete (ReleaseUnusedRows).
//
// Counts stay 16-bit (the sheets take a 16-bit row index), so a capacity is kept within
// 0 to 32766: a table then has at most 32767 rows and a count never passes 32767. A negative
// MaxMessages counts as 0; a capacity of 0 still holds and fills row 0.

#include <cstdint>

#include "decoder/records/MetarRecord.h"
#include "decoder/records/RowTable.h"
#include "decoder/records/SynopRecord.h"

extern RowTable<SynopRecord> SynopTable;
extern int16_t SynopCount;
extern RowTable<MetarRecord> MetarTable;
extern int16_t MetarCount;

// The greatest capacity a table can have.
inline constexpr int32_t MaxMessagesLimit = 32766;

// A capacity brought within 0 to MaxMessagesLimit.
int32_t ClampMaxMessages(double maxMessages);

// The settings key "MaxMessages": its leading number rounded half to even, clamped as above;
// a value that is no 32-bit number takes the defaults file's value.
int32_t ReadMaxMessages();

// Empties the table (no rows, room for maxMessages + 1) and sets its count to 0.
void ResetSynopTable(int32_t maxMessages);
void ResetMetarTable(int32_t maxMessages);

// The row at `row` (0 to 32766) for writing, added empty when the table is shorter; the row a
// decoder fills is the one at its table's count. The reference holds until another row of the
// table is opened or ReleaseUnusedRows runs.
SynopRecord& SynopTableRow(int16_t row);
MetarRecord& MetarTableRow(int16_t row);

// Packs the row a decoder completed and drops the rows past each table's count: rows opened
// for a report that was not stored.
void ReleaseUnusedRows();
