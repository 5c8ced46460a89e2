#pragma once
// METAR/SPECI/TAF decoder: reads one assembled aviation report, already split into items,
// into its work record and stores a kept report as a row of the METAR result table.

#include <cstdint>
#include <string>
#include <string_view>

#include "decoder/records/MetarWorkRecord.h"

class DecodeContext;
struct MetarRecord;

class MetarDecoder {
public:
    explicit MetarDecoder(DecodeContext& context);

    // Decodes the context's current message; false when a row was stored, true when the
    // report was rejected or filtered out.
    bool DecodeMetarMessage();

    // Text of one weather bit word: the code texts in bit order, joined by blanks.
    std::string ComposeWeatherField(int32_t field) const;

    // The work record of the last message (for tests and tools).
    const MetarWorkRecord& WorkRecord() const { return mWork; }

private:
    DecodeContext& mContext;
    MetarWorkRecord mWork;
};
