#pragma once
// Read access to the two result tables for windows, tools and the export. Readers never touch
// the tables' globals: they ask for the count and the rows here, and subscribe to hear when a
// decoding run or an emptying changed a table.

#include <cstdint>
#include <functional>

#include "decoder/records/MetarRecord.h"
#include "decoder/records/SynopRecord.h"

namespace results {

enum class TableKind : uint8_t { Synop, Metar };

// Rows stored by the last run of each kind: rows 0 to count - 1 are valid.
int SynopRowCount();
int MetarRowCount();
int RowCount(TableKind kind);

// A copy of row `row` of a table; `row` must lie in 0 to count - 1 (checked: out of range
// throws std::out_of_range, so a stale index never reads memory that is not a row). The copy
// is the reader's own: it stays whole however many other rows are read or the table changes.
// `const SynopRecord& r = SynopRow(i);` keeps it for the reference's scope; a reference taken
// from a function call on it (r.Trend[k]) does not, so name the row first.
SynopRecord SynopRow(int row);
MetarRecord MetarRow(int row);

// A number that changes whenever a row of the table may have changed: a reader that keeps a
// row copy compares it to tell whether the copy is still the row.
uint64_t TableStamp(TableKind kind);

// Presence of a coded field: a code-table text is written only when its group was given, so
// an empty text tells "no group" apart from code 0 (ww 00 has a text, no 7-group has none).
inline bool HasPresentWeather(const SynopRecord& r) { return !r.PresentWeather.empty(); }
inline bool HasPastWeather1(const SynopRecord& r) { return !r.PastWeather1.empty(); }
inline bool HasPastWeather2(const SynopRecord& r) { return !r.PastWeather2.empty(); }
inline bool HasCloudAmount(const SynopRecord& r) { return !r.CloudAmount.empty(); }
inline bool HasLowCloudType(const SynopRecord& r) { return !r.LowCloudType.empty(); }
inline bool HasMiddleCloudType(const SynopRecord& r) { return !r.MiddleCloudType.empty(); }
inline bool HasHighCloudType(const SynopRecord& r) { return !r.HighCloudType.empty(); }
inline bool HasCloudCover(const SynopRecord& r) { return !r.CloudCover.empty(); }
inline bool HasVisibility(const SynopRecord& r) { return !r.Visibility.empty(); }
inline bool HasLowestCloud(const SynopRecord& r) { return !r.LowestCloud.empty(); }
inline bool HasPressTendency(const SynopRecord& r) { return !r.PressTendency.empty(); }
// RRR 000 has no text: its group is told by bit 14 of the flags.
inline bool HasPrecipitAmount1(const SynopRecord& r) { return (r.Flags >> 14 & 1) != 0; }
inline bool HasSnowState(const SynopRecord& r) { return !r.SnowState.empty(); }

// Called after a table changed: a run stored rows into it, or it was emptied.
using Listener = std::function<void(TableKind)>;
using ListenerId = int;
ListenerId Subscribe(Listener listener);
void Unsubscribe(ListenerId id);
// Tells every listener that `kind` changed (the decoder calls it at the end of a run).
void NotifyChanged(TableKind kind);

// Empties a table outside a run (the scheduler around its decoding) and notifies.
void EmptyTable(TableKind kind);

}  // namespace results
