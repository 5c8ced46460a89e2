#pragma once
// SYNOP decoder: reads one assembled AAXX (land) or BBXX (ship, buoy) report, already split
// into items, and stores it as a row of the SYNOP result table.

class DecodeContext;

class SynopDecoder {
public:
    explicit SynopDecoder(DecodeContext& context);

    // Decodes the context's current message; false when a row was stored, true when the
    // report was rejected, dropped by a filter or too short.
    bool DecodeSynopMessage();

private:
    DecodeContext& mContext;
};
