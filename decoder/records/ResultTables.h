#pragma once
// The two process-wide result tables and their row counts. Rows 0 to count - 1 hold the
// reports of the last run of their kind; the other rows are empty records.
//
// Counts stay 16-bit (the sheets take a 16-bit row index), so a capacity is kept within
// 0 to 32766: a table then has at most 32767 rows and a count never passes 32767. A negative
// MaxMessages counts as 0; a capacity of 0 still holds and fills row 0.

#include <cstdint>
#include <vector>

#include "decoder/records/MetarRecord.h"
#include "decoder/records/SynopRecord.h"

extern std::vector<SynopRecord> SynopTable;
extern int16_t SynopCount;
extern std::vector<MetarRecord> MetarTable;
extern int16_t MetarCount;

// The greatest capacity a table can have.
inline constexpr int32_t MaxMessagesLimit = 32766;

// A capacity brought within 0 to MaxMessagesLimit.
int32_t ClampMaxMessages(double maxMessages);

// The settings key "MaxMessages": its leading number rounded half to even, clamped as above.
int32_t ReadMaxMessages();

// Re-creates the table with maxMessages + 1 empty rows and sets its count to 0.
void ResetSynopTable(int32_t maxMessages);
void ResetMetarTable(int32_t maxMessages);
