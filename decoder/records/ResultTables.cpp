#include "decoder/records/ResultTables.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/GenericUtility.h"
#include "core/Runtime.h"
#include "core/SettingKey.h"
#include "core/Settings.h"

RowTable<SynopRecord> SynopTable;
int16_t SynopCount = 0;
RowTable<MetarRecord> MetarTable;
int16_t MetarCount = 0;

int32_t ClampMaxMessages(double maxMessages)
{
    if (!(maxMessages > 0))  // also NaN
        return 0;
    double rounded = runtime::RoundHalfEven(maxMessages);
    if (rounded > MaxMessagesLimit)
        return MaxMessagesLimit;
    return static_cast<int32_t>(rounded);
}

int32_t ReadMaxMessages()
{
    GenericUtility settings;
    // The capacity is a 32-bit number; a value past that is out of range, not 0.
    return ClampMaxMessages(
        static_cast<double>(settings.GetWholeNumber(SettingName(SettingKey::MaxMessages), 0, INT32_MAX)));
}

namespace {

// Empties a table, keeping room for `rows` rows. The room of a much larger earlier table is
// given back.
template <typename Row>
void EmptyTable(RowTable<Row>& table, int16_t& count, int32_t maxMessages)
{
    const size_t rows = static_cast<size_t>(ClampMaxMessages(maxMessages)) + 1;
    table.clear(rows);
    table.reserve(rows);
    count = 0;
}

template <typename Row>
Row& TableRow(RowTable<Row>& table, int16_t row)
{
    return table.Open(static_cast<size_t>(std::max<int16_t>(row, 0)));
}

template <typename Row>
void DropRowsPast(RowTable<Row>& table, int16_t count)
{
    table.DropPast(static_cast<size_t>(std::max<int16_t>(count, 0)));
}

}  // namespace

void ResetSynopTable(int32_t maxMessages)
{
    EmptyTable(SynopTable, SynopCount, maxMessages);
}

void ResetMetarTable(int32_t maxMessages)
{
    EmptyTable(MetarTable, MetarCount, maxMessages);
}

SynopRecord& SynopTableRow(int16_t row)
{
    return TableRow(SynopTable, row);
}

MetarRecord& MetarTableRow(int16_t row)
{
    return TableRow(MetarTable, row);
}

void ReleaseUnusedRows()
{
    DropRowsPast(SynopTable, SynopCount);
    DropRowsPast(MetarTable, MetarCount);
}
