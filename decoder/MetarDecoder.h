#pragma once
// METAR/SPECI/TAF decoder: reads one assembled aviation report, already split into items,
// into its work record and stores a kept report as a row of the METAR result table.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "decoder/WrongItemReason.h"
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

    // The work record of the last message.
    const MetarWorkRecord& WorkRecord() const { return mWork; }

    // Writes the work record into a row that is in its empty state.
    void StoreMetarRecord(MetarRecord& row) const;

    // Bits of a group's GroupFlags beyond the two PROB bits: notes that a status word of a
    // change group puts into its own part only.
    enum GroupNote : int {
        kProbTempo = 0,
        kProbInter = 1,
        kGroupCavok = 2,
        kGroupNoSignificantWeather = 3,
        kGroupSkyClear = 4,
        kGroupNoSignificantCloud = 5,
        kGroupVariableWind = 6,
        kGroupNoSignificantChange = 7,
        kGroupNoCloudDetected = 8,
        kGroupVisibilityAbove = 9,
        kGroupVisibilityBelow = 10,
        kGroupVisibilityMiles = 11,  // the part's visibility is in statute miles, not metres
    };

private:
    enum class Outcome { NotTaken, Taken, Failed, Rewritten };
    // Failed, with the reason kept for the item's log line.
    Outcome Fail(WrongItemReason reason)
    {
        mFailure = reason;
        return Outcome::Failed;
    }

    // Steps of the frame.
    bool DecodeHeading();
    bool FindTime();
    bool LookUpStation();
    void ShowProgress();
    void DecodeItems();
    bool Reject();

    // The tests of one item, in their order; Rewritten leaves the new text in mRewritten.
    Outcome DecodeItem(std::string_view item);
    bool DecodeTrendTime(std::string_view item);
    Outcome DecodeStatusOrVisibility(std::string_view item);
    Outcome DecodeBodyGroup(std::string_view item);
    Outcome DecodeAnnouncementOrLayer(std::string_view item);
    Outcome DecodeVerticalVisibilityOrShear(std::string_view item);
    Outcome DecodeTimeWeatherOrWord(std::string_view item);
    Outcome DecodeRemark(std::string_view item);
    Outcome DecodeVisibilityInMiles(std::string_view item);
    Outcome DecodeAfter(std::string_view item);
    Outcome DecodeRemarkWind();
    Outcome DecodeWind(std::string_view item);
    Outcome DecodeSlashGroup(std::string_view item);
    Outcome DecodeCloudLayer(std::string_view item);
    Outcome DecodeChangeGroup(uint8_t kind);
    Outcome DecodeProbability(std::string_view item);
    Outcome DecodeRunwayRange(std::string_view item);
    Outcome DecodeCloudType(std::string_view item);
    Outcome DecodeWeather(std::string_view item);
    // A weather word read from the current item.
    Outcome StoreWeather(int32_t word);

    // A new part of the report with this kind. Past the last part of the row it is read into
    // a spare group that the row does not show, and logged with its indicator and period.
    void OpenGroup(uint8_t kind);
    // The same for an item that sets the kind itself.
    MetarGroup& NextGroup(bool remarks = false);
    // An "RMK" item comes after the current one.
    [[gnu::cold]] bool RemarksFollow() const;
    // A cloud layer of the current part, read from the current item.
    void StoreLayer(uint8_t cover, uint8_t genus, int32_t height);
    // The end of a part: of more than three layers it keeps three and logs the others.
    void CloseLayers()
    {
        if (!mExtraLayers.empty())
            ChooseLayers();
    }
    [[gnu::cold]] void ChooseLayers();
    // Reads a change period after an announcing item when it is one; true when consumed.
    bool TakePeriod(size_t index);
    // The status words that a change group keeps for its own part.
    void SetStatus(int reportBit, GroupNote groupNote);
    void SetFlag(int bit);
    void ClearFlag(int bit);
    void SetGroupNote(GroupNote note);
    // The prevailing visibility of the current part, when the part has none yet and its
    // place in the part has not passed (it stands before the weather and the clouds).
    bool VisibilityPlaceOpen() const;
    // Report-wide fields hold the values of the main part (and its remarks) only.
    bool InChangeGroup() const { return mGroup->Kind >= metar::kTempo; }
    bool HasItem(size_t index) const;
    std::string_view ItemAt(size_t index) const;
    MetarGroup& Group() { return *mGroup; }
    const MetarGroup& Group() const { return *mGroup; }
    void LogWrongItem(WrongItemReason reason, std::string_view item);
    // A sound group that the row has no place for: a cloud layer past the three of its part,
    // a minimum visibility, a group of a form no field holds. The line names the items from
    // first to last as the report wrote them.
    [[gnu::cold]] void LogNotKept(WrongItemReason reason, size_t first, size_t last);
    [[gnu::cold]] void LogNotKept(WrongItemReason reason, size_t index) { LogNotKept(reason, index, index); }
    // A group for a field its part already holds: logged, the first one kept.
    [[gnu::cold]] Outcome KeepFirst();
    // Kinds of field a group fills, for the groups after a second wind of a part.
    enum FieldKind : uint8_t {
        kWindField = 1,
        kVisibilityField = 2,
        kWeatherField = 4,
        kCloudField = 8,
        kRunwayField = 16,
        kTemperatureField = 32,
        kPressureField = 64,
    };
    // A second wind group of a part: logged, and the kinds the part holds by now are noted.
    [[gnu::cold]] Outcome RepeatPart();
    [[gnu::cold]] void DropIncompleteWind();
    [[gnu::cold]] uint8_t FilledKinds() const;
    // The kinds of field a group other than a wind would fill; 0 for none.
    [[gnu::cold]] uint8_t KindsOf(std::string_view item) const;
    // After a second wind: a group of a kind the part held then is logged and true.
    [[gnu::cold, gnu::noinline]] bool DropRepeated(std::string_view item, size_t written);
    // A word of the coded part that no test took: plain language, a group whose values are
    // all missing, a group no field holds (logged as not kept), or a wrong item.
    [[gnu::cold, gnu::noinline]] Outcome DropWord(std::string_view item);
    // A word of a wind-shear notice after "WS": taken, a runway it names logged.
    Outcome DecodeShearNoticeWord(std::string_view item);
    // A word of the remark text, after a blank; the first of the RMK section after "; " when
    // the words after NOSIG came before it.
    void AppendRemark(std::string_view item);
    // "No Clouds under 12000 ft" in the language and height unit in force, converted once for
    // them.
    const std::string& ClearSkyText() const;

    DecodeContext& mContext;
    MetarWorkRecord mWork;
    // Station look-ups of the file run in progress by location indicator: a bulletin names
    // the same stations again and again, and the station table does not change during a run.
    std::unordered_map<std::string, StationRecord> mStations;

    // State of the message being decoded.
    size_t mItemIndex = 0;
    int mWeatherIndex = -1;
    // Layers of the current part: the first three stand in its places, with the items they
    // were read from; the others wait for the part's end.
    struct Layer {
        uint8_t cover;
        uint8_t genus;
        int32_t height;
        size_t item;
    };
    int mLayerCount = 0;
    std::array<size_t, 3> mLayerItems{};
    std::vector<Layer> mExtraLayers;
    int mForecastIndex = -1;
    bool mRemarksMode = false;
    // NOSIG was read: the items up to RMK are plain language.
    bool mPlainLanguage = false;
    // RMK followed remark words of the report's own: the next remark word starts a new part.
    bool mRemarkPartDue = false;
    // The place of the current part's visibility has passed.
    bool mVisibilityPassed = false;
    // The part being read: a group of the work record, or the spare one past the last part.
    MetarGroup* mGroup = &mWork.Trend[0];
    MetarGroup mSpareGroup;
    // The current part has read its wind group; the item it stands in, and whether it gave
    // its direction (or VRB) and its speed.
    bool mPartHasWind = false;
    bool mPartWindComplete = false;
    size_t mPartWindItem = 0;
    // The current part had its wind when another wind group came: the kinds of field it held
    // then (FieldKind bits). Groups of these kinds up to the next part are logged, not stored;
    // 0 while no wind repeated.
    uint8_t mRepeatedKinds = 0;
    // The item of the runway visual range the report keeps; kNoItem when none.
    static constexpr size_t kNoItem = static_cast<size_t>(-1);
    size_t mRunwayItem = kNoItem;
    // The announcing item of a part read into the spare group, until its line is logged.
    size_t mPartNotKept = kNoItem;
    // The item follows a trend indicator or a trend time, so FMhhmm, TLhhmm and AThhmm are
    // that trend's times.
    bool mTrendTimesOpen = false;
    std::string mRewritten;
    // Why the last item that failed did.
    WrongItemReason mFailure = WrongItemReason::ValueOutOfRange;
    struct ClearSky {
        bool valid = false;
        uint8_t language = 0;
        std::string unit;
        std::string text;
    };
    mutable ClearSky mClearSky;
};
