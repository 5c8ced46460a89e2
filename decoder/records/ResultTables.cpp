#include "decoder/records/ResultTables.h"

#include <algorithm>
#include <cmath>

#include "core/GenericUtility.h"
#include "core/Runtime.h"

std::vector<SynopRecord> SynopTable;
int16_t SynopCount = 0;
std::vector<MetarRecord> MetarTable;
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
    return ClampMaxMessages(runtime::LeadingNumber(settings.GetParameter("MaxMessages", "")));
}

namespace {

// Re-creates a table with `rows` empty rows. A table of that size already is emptied in
// place: only the rows in use and the one after them (a row a failed writer may have left
// half filled) can hold anything, so the rest is kept as it is, which spares rebuilding
// thousands of empty rows at every run.
template <typename Row>
void EmptyTable(std::vector<Row>& table, int16_t& count, int32_t maxMessages)
{
    const size_t rows = static_cast<size_t>(ClampMaxMessages(maxMessages)) + 1;
    if (table.size() == rows) {
        const size_t used = std::min(rows, static_cast<size_t>(std::max<int16_t>(count, 0)) + 1);
        for (size_t row = 0; row < used; ++row)
            table[row] = Row();
    } else {
        // A fresh vector also gives back the memory of a larger earlier table.
        table = std::vector<Row>(rows);
    }
    count = 0;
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
