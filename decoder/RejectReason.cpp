/*
 * Gives the text name of each RejectReason from a table indexed by the reason's value, and the
 * name of each ReportOutcome's run count. The table's entries must stay in the enum's declaration
 * order, since nothing but position ties a name to its reason.
 */
#include "decoder/RejectReason.h"

#include <algorithm>
#include <array>

namespace {

// The position is the enum value: NilReport, value 8, takes the ninth name.
constexpr std::array<std::string_view, kRejectReasonCount> kNames = {
    "HeaderNotFound",        "SynopHeaderNotFound", "UnexpectedHeader",   "MissingEndSign",
    "UnknownMessage",        "LineTooLong",         "NoInformation",      "NilStation",
    "NilReport",             "IllegalCharacter",    "ImpossibleIrIxhVV",  "WrongStationIndex",
    "UnknownStation",
    "TimeNotFound",          "MessageTooLong",      "FilteredByStationType", "FilteredByCountry",
    "FilteredByQuadrant",    "NoQuadrant",          "StationNotFound",    "OtherRunKind",
    "NoDecoder",             "StationLookupFailed", "DecodeFailure",
};
// A reason added without its name would leave an empty one.
static_assert(std::ranges::none_of(kNames, [](std::string_view name) { return name.empty(); }));

}  // namespace

std::string_view ReasonName(RejectReason reason)
{
    // Each enumerator lies in 0 to kRejectReasonCount - 1, so it picks its entry directly.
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
    // Reached only for a value outside the four enumerators, which gets an empty name.
    return {};
}
