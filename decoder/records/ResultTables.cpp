#include "decoder/records/ResultTables.h"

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

void ResetSynopTable(int32_t maxMessages)
{
    // A fresh vector also gives back the memory of a larger earlier table.
    SynopTable = std::vector<SynopRecord>(static_cast<size_t>(ClampMaxMessages(maxMessages)) + 1);
    SynopCount = 0;
}

void ResetMetarTable(int32_t maxMessages)
{
    MetarTable = std::vector<MetarRecord>(static_cast<size_t>(ClampMaxMessages(maxMessages)) + 1);
    MetarCount = 0;
}
