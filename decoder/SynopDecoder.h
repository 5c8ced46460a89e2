#pragma once
// SYNOP decoder: reads one assembled AAXX (land) or BBXX (ship, buoy) report, already split
// into items, and stores it as a row of the SYNOP result table.
//
// The items begin with the bulletin heading (TTAAii CCCC YYGGgg [BBB]), then section 0:
//   AAXX YYGGiw IIiii                              land station (FM 12)
//   BBXX D....D YYGGiw 99LaLaLa QcLoLoLoLo           ship or buoy (FM 13, FM 18 as BBXX)
// followed by section 1 and the optional sections 222, 333, 444 (skipped) and 555.

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "decoder/RejectReason.h"
#include "decoder/WrongItemReason.h"
#include "decoder/records/SynopWorkRecord.h"

class DecodeContext;

class SynopDecoder {
public:
    explicit SynopDecoder(DecodeContext& context);

    // Decodes the context's current message; false when a row was stored, true when the
    // report was rejected, dropped by a filter or too short.
    bool DecodeSynopMessage();

    // Station kind of a report: 1 land (type "AAXX"), else 2 ship when the first or second
    // character of the station is a letter A-Z, else 3 buoy.
    static int32_t GetSynopStationType(std::string_view station, std::string_view messageType);

    // The work record of the last report (tests and tools); a stored report's station and
    // message text have gone to its row.
    const SynopWorkRecord& WorkRecord() const { return mWork; }

private:
    // The current item, or an empty text past the last one.
    std::string_view Item() const;
    bool PastEnd() const;
    // One "Wrong item found" line per failed field of the current item. Called for every
    // group: the common case, no failure, costs a test.
    void LogWrongItem(WrongItemReason reason, int failures)
    {
        if (failures > 0)
            LogWrongItemLines(reason, failures);
    }
    void LogWrongItemLines(WrongItemReason reason, int failures);
    // One "Wrong item found" line naming `item`.
    void LogItemLine(WrongItemReason reason, std::string_view item);
    // Rejects the report: its text to the reject file (file runs), then a reset.
    bool Reject(RejectReason reason);
    // Drops the report silently (a filter).
    bool Drop(RejectReason reason);

    // Why the report must be rejected (its log line is written), or nothing.
    std::optional<RejectReason> DecodeHeading();
    void DecodeSections();
    // Sections 1 to 4 end at an indicator, or at a group that shows their order broken: a
    // garbled indicator, a group out of its place. For such a group the reason of its line.
    using SectionEnd = std::optional<WrongItemReason>;
    // The group a section ended at and the groups after it, up to the next indicator, logged.
    void PassUnplacedGroups(SectionEnd end)
    {
        if (end)
            LogUnplacedGroups(*end);
    }
    void LogUnplacedGroups(WrongItemReason reason);
    // Where a mended item stands: a fixed place of section 0 or 1 (iRixhVV and the groups
    // before it, whose lines wait for the filters; Nddff) or a section's group loop.
    enum class Place : uint8_t { Heading, Fixed, Loop };
    // A group sent in two pieces, or two sent as one, at the current item: its pieces become
    // the group, its line is given.
    void MendSpacing(Place place);
    void MendItemSpacing(Place place);
    // A group out of place: true when the next group that tells its kind rises above `last`,
    // so that it stood alone (a swapped pair, a garbled indicator figure), its line given;
    // false when the order starts again below it.
    bool PassDisplacedGroup(int8_t last, unsigned repeats, bool sectionOne);
    // The current group is of the kind of `earlier`, the group read directly before it. The
    // section keeps the later one's values, or with `keepFirst` fills only what the earlier
    // left missing; `read` reads a group into a record. When the two give different values,
    // one line names the group whose value is not kept.
    template <typename Read>
    void NoteRepeatedGroup(std::string_view earlier, bool keepFirst, Read read);
    // Steps past the current item when it is the fixed group before it sent again, the group
    // loop then starting `loopGroupsAfter` groups after it.
    void SkipFixedGroupSentTwice(size_t loopGroupsAfter);
    SectionEnd DecodeSection1();
    // A ship's exact time 9GGgg, read into the work record: its day from the YYGG.
    void TakeExactTimeDay(std::string_view group);
    SectionEnd DecodeSection2();
    SectionEnd DecodeSection3();
    SectionEnd DecodeSection4();
    void DecodeSection5();
    // A group of section 0 or the iRixhVV that is wrong: the current item or `item`, logged
    // by LogHeadingFaults once the report has passed the filters, as the quadrant filter
    // leaves out a ship that its report does not place, or as a land report without its
    // station index is rejected.
    void NoteHeadingFault(WrongItemReason reason);
    void NoteHeadingFault(WrongItemReason reason, std::string_view item);
    void LogHeadingFaults()
    {
        if (mHeadingFaultCount > 0)
            LogHeadingFaultLines();
    }
    void LogHeadingFaultLines();
    // LaLaLa or LoLoLoLo into `part`; false when not read: a "/" (a figure not sent), or, with
    // the fault noted, a letter or a value above `most` tenths of a degree.
    bool ReadPositionPart(std::string_view figures, int32_t most, StationValue& part);
    // A ship's 99LaLaLa QcLoLoLoLo from the current item on: position and quadrant.
    void ReadShipPosition(StationRecord& station);
    void SetFlag(int bit);
    void LookUpLandStation(StationRecord& station);
    void ShowProgress(const std::string& listText);

    DecodeContext& mContext;
    SynopWorkRecord mWork;
    size_t mIndex = 0;  // the current item
    // Day and hour of a ship's own YYGG; kMissingByte when it gave none.
    uint8_t mShipDay = synop::kMissingByte;
    uint8_t mShipHour = synop::kMissingByte;
    struct HeadingFault {
        std::string item;
        WrongItemReason reason = WrongItemReason::WrongShipPosition;
    };
    // YYGGiw (time and iw), IIiii or 99LaLaLa and QcLoLoLoLo, iRixhVV, and the pieces of any.
    std::array<HeadingFault, 8> mHeadingFaults{};
    size_t mHeadingFaultCount = 0;
    // A land station's IIiii is not one group of five characters: the report has no station.
    bool mNoStationIndex = false;
    // Groups made of pieces, which the items point to while the report is decoded.
    std::deque<std::string> mMendedGroups;
    // Land stations already looked up in this run, by IIiii, as the station table filled them.
    std::unordered_map<std::string, StationRecord> mStations;
};
