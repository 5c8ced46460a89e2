#pragma once
// Why a message of a run ended without a row. Each reason belongs to one of the outcomes that
// DecodeStats counts beside Stored (Rejected, Filtered, Skipped, Failed); the decoder records
// it where it writes the log line or the reject, and the run counts messages per reason.

#include <cstddef>
#include <cstdint>
#include <string_view>

enum class RejectReason : uint8_t {
    // Rejected: written to the run's .Wrong file (refused, for a typed message).
    HeaderNotFound,         // no station identifier with its time in the text
    SynopHeaderNotFound,    // an AAXX/BBXX bulletin whose report lacks its AAXX/BBXX
    UnexpectedHeader,       // a bulletin heading inside a message
    MissingEndSign,         // the input or the bulletin ended before the report's "="
    UnknownMessage,         // a text of no known type
    LineTooLong,            // a typed message past the longest line
    NoInformation,          // a SYNOP report with too few groups
    NilStation,             // a ship's call sign "NIL"
    NilReport,              // "NIL" in place of the report
    IllegalCharacter,       // no report identifier where AAXX belongs
    ImpossibleIrIxhVV,      // an iRixhVV that no station sends
    WrongStationIndex,      // a land station index that is not one group of five characters
    UnknownStation,         // the station has no name
    TimeNotFound,           // a METAR/SPECI/TAF without its time
    MessageTooLong,         // a message past the longest (bytes or lines) a real one has
    // Filtered: dropped by a filter of the run.
    FilteredByStationType,
    FilteredByCountry,
    FilteredByQuadrant,
    NoQuadrant,             // the station table gives no quadrant: never stored
    StationNotFound,        // the station table does not hold the station: never stored
    // Skipped.
    OtherRunKind,           // a SYNOP in a METAR run, or the other way round
    NoDecoder,              // a type without a decoder (SIGMET)
    // Failed.
    StationLookupFailed,    // the station database could not answer
    DecodeFailure,          // the decoder failed on the message
};

inline constexpr size_t kRejectReasonCount = static_cast<size_t>(RejectReason::DecodeFailure) + 1;

enum class ReportOutcome : uint8_t { Rejected, Filtered, Skipped, Failed };

constexpr ReportOutcome OutcomeOf(RejectReason reason)
{
    if (reason <= RejectReason::MessageTooLong)
        return ReportOutcome::Rejected;
    if (reason <= RejectReason::StationNotFound)
        return ReportOutcome::Filtered;
    if (reason <= RejectReason::NoDecoder)
        return ReportOutcome::Skipped;
    return ReportOutcome::Failed;
}

// The enumerator's own name, e.g. "NilReport".
std::string_view ReasonName(RejectReason reason);
// "rejected", "filtered", "skipped" or "failed": the name of the run's count.
std::string_view OutcomeName(ReportOutcome outcome);
