#pragma once
// Why an item of a stored report was logged as wrong. The decoder records it where it writes
// the item's log line, and the run counts log lines per reason.

#include <cstddef>
#include <cstdint>
#include <string_view>

enum class WrongItemReason : uint8_t {
    // SYNOP: a field of the group could not be stored (a letter where a digit belongs, a value
    // too large for its field); one per field, and one for a letter that no field takes.
    WrongWindIndicator,    // YYGGiw without its iw
    RepeatedIndex,         // the station index sent twice; the repeat is dropped
    WrongIndicatorsGroup,  // iRixhVV
    WrongCloudWindGroup,   // Nddff
    WrongSection1Group,
    WrongShipMovementGroup,  // 222Dsvs
    WrongSection2Group,
    WrongIceGroup,  // ciSibiDizi after ICE
    WrongSection3Group,
    WrongSection5Group,
    WrongObservationTime,   // 9GGgg with an hour or minute out of range; the YYGG time stays
    WrongShipPosition,      // 99LaLaLa or QcLoLoLoLo past 90 or 180 degrees: no position
    WrongShipTime,          // a ship's YYGG with a day not 01-31 or an hour not 00-23: no day
    WrongGroupLength,       // a group of sections 1 to 5 not of five characters: no value
    WrongSectionIndicator,  // 222, 333, 444, 555, 222Dsvs or ICE with a figure lost, doubled or
                            // garbled: the groups after it, to the next indicator, are not read
    GroupOutOfPlace,        // a group whose indicator does not follow the one before it in its
                            // section, and each group after it or after a garbled indicator up
                            // to the next indicator, or in the radiation run of a garbled 55
                            // group: not read
    SplitGroup,             // a group sent in two pieces ("0 2698"), read whole
    JoinedGroups,           // two groups sent without their blank ("1008121012"), read as two
    // METAR/SPECI/TAF.
    ValueOutOfRange,           // a value too large for its field
    WrongVisibility,           // a visibility in statute miles that cannot be read
    IncompleteProbability,     // PROB30/PROB40 as the last item
    TooManyWeatherGroups,      // a weather group past the three a part of the row shows
    WrongCloudTypes,           // 8/CLCMCH with a type that is neither a digit nor "/"
    CloudTypeWithoutLayer,     // "CB" or "TCU" written as a word of its own in the body
    TooManyCloudLayers,        // a layer beyond the three a part holds, not kept
    MinimumVisibilityNotKept,  // VNVNVNVNDv after the prevailing visibility: no field holds it
    GroupNotKept,              // a sound group no field holds (recent weather, runway state,
                               // TAF turbulence and icing, a change group's runway range, ...)
    UnreadGroup,               // a group out of its place or of no known form, dropped
    RepeatedGroup,             // a group for a field its part already holds (a second wind, the
                               // groups after it of the kinds the part holds, a runway visual
                               // range past the one kept); in SYNOP, of a group sent again
                               // directly after itself with another value, the one not kept
    TooManyParts,              // a change group or RMK past the fifteen parts of a row
};

inline constexpr size_t kWrongItemReasonCount =
    static_cast<size_t>(WrongItemReason::TooManyParts) + 1;

// The enumerator's own name, e.g. "RepeatedIndex".
std::string_view ReasonName(WrongItemReason reason);
