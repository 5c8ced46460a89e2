#include "decoder/RejectReason.h"

#include <array>

std::string_view ReasonName(RejectReason reason)
{
    static constexpr std::array<std::string_view, kRejectReasonCount> kNames = {
        "HeaderNotFound",   "SynopHeaderNotFound",   "UnexpectedHeader",  "MissingEndSign",
        "UnknownMessage",   "LineTooLong",           "NoInformation",     "NilStation",
        "NilReport",        "IllegalCharacter",      "ImpossibleIrIxhVV", "UnknownStation",
        "TimeNotFound",     "FilteredByStationType", "FilteredByCountry", "FilteredByQuadrant",
        "NoQuadrant",       "OtherRunKind",          "NoDecoder",         "StationLookupFailed",
        "DecodeFailure",
    };
    return kNames[static_cast<size_t>(reason)];
}

std::string_view OutcomeName(ReportOutcome outcome)
{
    switch (outcome) {
    case ReportOutcome::Rejected:
        return "rejected";
    case ReportOutcome::Filtered:
        return "filtered";
    case ReportOutcome::Skipped:
        return "skipped";
    case ReportOutcome::Failed:
        return "failed";
    }
    return {};
}
