#include "decoder/records/SynopWorkRecord.h"

#include <string_view>

namespace {

// Empties a station in place, keeping the room its texts had.
struct StationClearer {
    void operator()(std::string_view, std::string& text) const { text.clear(); }
    void operator()(std::string_view, StationValue& value) const { value.Clear(); }
    void operator()(std::string_view, int32_t& value) const { value = 0; }
};

void SetMissing(std::string& text)
{
    text.assign(synop::kMissingText);
}

}  // namespace

void ResetSynopWorkRecord(SynopWorkRecord& record)
{
    static const SynopWorkValues kFresh;
    const uint8_t windIndicator = record.WindIndicator;
    static_cast<SynopWorkValues&>(record) = kFresh;
    record.WindIndicator = windIndicator;

    static const StationRecord kFreshStation;
    VisitStationFields(record.Station, StationClearer{});
    record.Station.WMOIndex = kFreshStation.WMOIndex;
    record.Station.StationKind = kFreshStation.StationKind;

    SetMissing(record.TimeOfObservation);
    SetMissing(record.RegionalData1);
    SetMissing(record.RegionalData2);
    SetMissing(record.OtherInfo);
    SetMissing(record.MaxWindSpeedTime);
    SetMissing(record.ContinueWindTime);
    for (std::string& group : record.CountinuousWindGroup)
        group.clear();
}
