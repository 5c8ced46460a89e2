#include "decoder/records/SynopWorkRecord.h"

#include <utility>

void ResetSynopWorkRecord(SynopWorkRecord& record)
{
    SynopWorkRecord fresh;
    fresh.MessageText.swap(record.MessageText);
    fresh.IssueTime.swap(record.IssueTime);
    fresh.WindIndicator = record.WindIndicator;
    record = std::move(fresh);
}
