#pragma once
// The reasons a run counted, as maps of the nonzero counts, so that a test compares what the
// decoder decided rather than the words of its log. Failures print the reasons by name.

#include <cstdint>
#include <map>
#include <ostream>

#include "decoder/DecodeContext.h"

inline void PrintTo(RejectReason reason, std::ostream* out)
{
    *out << ReasonName(reason);
}

inline void PrintTo(WrongItemReason reason, std::ostream* out)
{
    *out << ReasonName(reason);
}

using RejectCounts = std::map<RejectReason, int64_t>;
using WrongItemCounts = std::map<WrongItemReason, int64_t>;

inline RejectCounts RejectReasons(const DecodeStats& stats)
{
    RejectCounts counts;
    for (size_t index = 0; index < kRejectReasonCount; ++index) {
        if (stats.Reasons[index] != 0)
            counts[static_cast<RejectReason>(index)] = stats.Reasons[index];
    }
    return counts;
}

inline WrongItemCounts WrongItemReasons(const DecodeStats& stats)
{
    WrongItemCounts counts;
    for (size_t index = 0; index < kWrongItemReasonCount; ++index) {
        if (stats.WrongItems[index] != 0)
            counts[static_cast<WrongItemReason>(index)] = stats.WrongItems[index];
    }
    return counts;
}
