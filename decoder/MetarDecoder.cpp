#include "decoder/MetarDecoder.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/Hooks.h"
#include "core/ListUtility.h"
#include "core/Runtime.h"
#include "core/TextList.h"
#include "decoder/DecodeContext.h"
#include "decoder/MetarGroups.h"
#include "decoder/records/ResultTables.h"

using namespace metar;

namespace {

// A cloud type written as a separate item is decoded again after this many rewrites at most,
// so that items such as "CBCB" cannot turn forever.
constexpr int kMaxRewrites = 3;

bool IsLetter(char c)
{
    return c >= 'A' && c <= 'Z';
}

// TTAAii of a WMO abbreviated heading, e.g. "SAIT31", or TTAA without its ii ("SAEW").
bool IsHeadingIdentifier(std::string_view item)
{
    return (item.size() == 6 || item.size() == 4) && IsLetter(item[0]) && IsLetter(item[1]) &&
           IsLetter(item[2]) && IsLetter(item[3]) && (item.size() == 4 || IsDigits(item.substr(4)));
}

// A cloud layer of a cover, three digits of height and perhaps a genus: "BKN030", "FEW020CB",
// "SCT015TCU".
bool IsPlainCloudLayer(std::string_view item)
{
    if (item.size() < 6 || item[3] < '0' || item[3] > '9' || item[4] < '0' || item[4] > '9' || item[5] < '0' ||
        item[5] > '9')
        return false;
    const std::string_view cover = item.substr(0, 3);
    if (cover != "FEW" && cover != "SCT" && cover != "BKN" && cover != "OVC")
        return false;
    const std::string_view genus = item.substr(6);
    return genus.empty() || genus == "CB" || genus == "TCU";
}

bool IsPlainLanguageWord(std::string_view item)
{
    static constexpr std::array<std::string_view, 12> kWords{"NEXT", "LAST", "AMDTS", "FCST", "NXT", "BY",
                                                             "UNTIL", "TILL", "AFT", "WEF", "OBS", "FIRST"};
    for (std::string_view word : kWords)
        if (item == word)
            return true;
    return false;
}

// A prevailing visibility in metres without a direction: "9000", "9999".
bool IsMetresVisibility(std::string_view item)
{
    const auto visibility = ParseVisibility(item);
    return visibility && visibility->direction.empty();
}

bool EndsInWindUnit(std::string_view item)
{
    if (item.size() < 2)
        return false;
    switch (item.back()) {
    case 'T':
        return item[item.size() - 2] == 'K';
    case 'H':
        return EndsWith(item, "KMH");
    case 'S':
        return EndsWith(item, "MPS");
    default:
        return false;
    }
}

bool IsDigitChar(char c)
{
    return c >= '0' && c <= '9';
}

// Kilometres per hour in one unit of a wind unit bit: a knot is 1.852 km/h, a metre per
// second 3.6 km/h.
double KmhPerUnit(int unitBit)
{
    return unitBit == kWindKnots ? 1.852 : unitBit == kWindMps ? 3.6 : 1.0;
}

// The factor that turns a speed in a group's wind unit into the report's; reportUnits holds the
// report's unit flag, shifted down from kWindKnots.
[[gnu::cold]] double WindScale(int unitBit, int reportUnits)
{
    for (int bit : {kWindKnots, kWindKmh, kWindMps})
        if ((reportUnits >> (bit - kWindKnots) & 1) != 0)
            return KmhPerUnit(unitBit) / KmhPerUnit(bit);
    return 1.0;
}

// Flag bits 0 to 30 of a flag word.
void SetBit(int32_t& flags, int bit)
{
    flags = static_cast<int32_t>(static_cast<uint32_t>(flags) | (uint32_t{1} << bit));
}

}  // namespace

MetarDecoder::MetarDecoder(DecodeContext& context) : mContext(context) {}

void MetarDecoder::SetFlag(int bit)
{
    SetBit(mWork.Flags, bit);
}

void MetarDecoder::ClearFlag(int bit)
{
    mWork.Flags = static_cast<int32_t>(static_cast<uint32_t>(mWork.Flags) & ~(uint32_t{1} << bit));
}

void MetarDecoder::SetGroupNote(GroupNote note)
{
    SetBit(Group().GroupFlags, note);
}

void MetarDecoder::SetStatus(int reportBit, GroupNote groupNote)
{
    if (mWork.GroupIndex == 0)
        SetFlag(reportBit);
    SetGroupNote(groupNote);
}

bool MetarDecoder::VisibilityPlaceOpen() const
{
    return !mVisibilityPassed;
}

bool MetarDecoder::HasItem(size_t index) const
{
    return index < mContext.Items.size();
}

std::string_view MetarDecoder::ItemAt(size_t index) const
{
    if (!HasItem(index))
        return {};
    // A report closed with "==" keeps one "=" on its last item.
    std::string_view item = mContext.Items[index];
    while (!item.empty() && item.back() == '=')
        item.remove_suffix(1);
    return item;
}

void MetarDecoder::AppendRemark(std::string_view item)
{
    if (!mWork.Remark.empty())
        mWork.Remark += mRemarkPartDue ? "; " : " ";
    mRemarkPartDue = false;
    mWork.Remark += item;
}

void MetarDecoder::LogNotKept(WrongItemReason reason, size_t first, size_t last)
{
    std::string text;
    if (reason == WrongItemReason::TooManyCloudLayers)
        text = mContext.Say("Strato di nubi non memorizzato (tre per parte). - Linea: ",
                            "Cloud layer not kept (three per part). - Line: ");
    else if (reason == WrongItemReason::MinimumVisibilityNotKept)
        text = mContext.Say("Visibilita minima non memorizzata. - Linea: ",
                            "Minimum visibility not kept. - Line: ");
    else if (reason == WrongItemReason::TooManyParts)
        text = mContext.Say("Parte non memorizzata (quindici per messaggio). - Linea: ",
                            "Part not kept (fifteen per report). - Line: ");
    else
        text = mContext.Say("Gruppo non memorizzato. - Linea: ", "Group not kept. - Line: ");
    text += runtime::IntegerText(mContext.LineNumber);
    text += " - Item: ";
    for (size_t index = first; index <= last && HasItem(index); ++index) {
        if (index > first)
            text += ' ';
        text += ItemAt(index);
    }
    mContext.LogWrongItem(reason, text);
}

MetarDecoder::Outcome MetarDecoder::KeepFirst()
{
    LogNotKept(WrongItemReason::RepeatedGroup, mItemIndex);
    return Outcome::Taken;
}

void MetarDecoder::LogWrongItem(WrongItemReason reason, std::string_view item)
{
    std::string text = mContext.Say("Item errato. - Linea: ", "Wrong item found. - Line: ");
    text += runtime::IntegerText(mContext.LineNumber);
    text += " - Item: ";
    text += item;
    mContext.LogWrongItem(reason, text);
}

bool MetarDecoder::Reject()
{
    mWork.Reset();
    return true;
}

bool MetarDecoder::DecodeMetarMessage()
{
    mWork.Reset();
    mWork.MessageText = mContext.MessageBody;
    mItemIndex = 0;
    mWeatherIndex = -1;
    mLayerCount = 0;
    mExtraLayers.clear();
    mForecastIndex = -1;
    mRemarksMode = false;
    mPlainLanguage = false;
    mRemarkPartDue = false;
    mVisibilityPassed = false;
    mTrendTimesOpen = false;
    mGroup = &mWork.Trend[0];
    mPartNotKept = kNoItem;
    mPartHasWind = false;
    mPartWindComplete = false;
    mRepeatedKinds = 0;
    mRunwayItem = kNoItem;

    DecodeHeading();

    StationRecord& station = mWork.Station;
    station.Type = mContext.MessageType;
    if (station.Type == "TAF")
        SetFlag(kTypeTaf);
    else if (station.Type == "METAR")
        SetFlag(kTypeMetar);
    else if (station.Type == "SPECI")
        SetFlag(kTypeSpeci);

    if (HasItem(mItemIndex)) {
        station.Station = ItemAt(mItemIndex);
        ++mItemIndex;
    }
    if (ItemAt(mItemIndex) == "NIL") {
        // A nil report without its time: "METAR CYSY NIL=".
        mContext.WriteReject(RejectReason::NilReport, mWork.MessageText);
        return Reject();
    }
    if (!FindTime()) {
        std::string text = mContext.Say("Observ. Time o Valid Time non trovato. - Linea: ",
                                        "Observ. Time or Valid Time not found. - Line: ");
        text += runtime::IntegerText(mContext.LineNumber);
        mContext.Log(text);
        mContext.WriteReject(RejectReason::TimeNotFound, mWork.MessageText);
        return Reject();
    }
    if (!LookUpStation())
        return Reject();
    if (station.Station.empty()) {
        mContext.WriteReject(RejectReason::UnknownStation, mWork.MessageText);
        mContext.Log(std::string(mContext.Say("Stazione Meteo sconosciuta: ", "Unknown Meteo Station: ")) +
                     station.Station);
        return Reject();
    }
    ShowProgress();
    if (ItemAt(mItemIndex) == "NIL") {
        mContext.WriteReject(RejectReason::NilReport, mWork.MessageText);
        if (!mContext.LineMode && mContext.Progress)
            ListUtility::RemoveLineOnList(mContext.Progress->Stations(), station.Station);
        return Reject();
    }

    DecodeItems();

    if (mContext.RecordIndex < 0)
        return true;
    StoreMetarRecord(MetarTableRow(mContext.RecordIndex));
    mContext.CountStoredReport(MetarCount);
    return false;
}

// Heading items TTAAii CCCC YYGGgg [BBB] before the report. A typed or headerless report has
// none: words such as "METAR" or "TAF AMD" before the station are no heading.
bool MetarDecoder::DecodeHeading()
{
    const size_t start = static_cast<size_t>(std::max(mContext.MessageStart, 0));
    const size_t end = std::min(start, mContext.Items.size());
    StationRecord& station = mWork.Station;
    size_t index = 0;
    const bool heading = end >= 3 && IsHeadingIdentifier(ItemAt(0));
    if (heading) {
        station.MsgId = ItemAt(0);
        station.Sender = ItemAt(1);
        mWork.IssueTime = ItemAt(2).substr(0, 6);
        index = 3;
    }
    bool addedInfoSeen = false;
    for (; index < end; ++index) {
        const std::string_view item = ItemAt(index);
        if (item == "AMD") {
            SetFlag(kAmended);
        } else if (item == "COR") {
            SetFlag(kCorrected);
        } else if (heading && !addedInfoSeen && !Contains(item, "TAF") && !Contains(item, "METAR") &&
                   !Contains(item, "SPECI")) {
            station.AddedInfo = item;
            addedInfoSeen = true;
        }
    }
    // Type words in front of the station ("METAR KFFO", "TAF AMD PAED") belong to no heading.
    for (index = end; HasItem(index); ++index) {
        const std::string_view item = ItemAt(index);
        if (item == "AMD")
            SetFlag(kAmended);
        else if (item == "COR")
            SetFlag(kCorrected);
        else if (item != "METAR" && item != "SPECI" && item != "TAF")
            break;
    }
    mItemIndex = index;
    return heading;
}

// The observation time (an item ending in "Z") and, in a TAF, the validity group after it;
// "AMD" and "COR" between the station and the time are noted.
bool MetarDecoder::FindTime()
{
    const bool taf = mWork.Station.Type == "TAF";
    bool timeFound = false;
    while (HasItem(mItemIndex) && !timeFound) {
        std::string_view item = ItemAt(mItemIndex);
        // ddhhmmZ or hhmmZ; "O81354Z" of a garbled report is no time.
        if (EndsWith(item, "Z") && IsDigits(item.substr(0, item.size() - 1))) {
            mWork.TimeOfObservation = item.substr(0, item.size() - 1);
            timeFound = true;
            ++mItemIndex;
        }
        item = ItemAt(mItemIndex);
        if (HasItem(mItemIndex) && taf && (IsTimeGroup(item) || ParseDayHourPeriod(item))) {
            mWork.ValidityTime = item;
            timeFound = true;
            ++mItemIndex;
        }
        item = ItemAt(mItemIndex);
        if (item == "AMD")
            SetFlag(kAmended);
        else if (item == "COR")
            SetFlag(kCorrected);
        if (!timeFound)
            ++mItemIndex;
    }
    return HasItem(mItemIndex);
}

// Station look-up and, in a file run, the country and quadrant filters. False: reject.
bool MetarDecoder::LookUpStation()
{
    StationRecord& station = mWork.Station;
    if (mContext.LineMode) {
        mContext.FillStationData("IcaoName", station.Station, station);
        return true;
    }
    // A run starts with no row stored; the cache holds look-ups of the current run only.
    if (mContext.RecordIndex == 0)
        mStations.clear();
    auto [entry, added] = mStations.try_emplace(station.Station);
    StationRecord& found = entry->second;
    if (added) {
        found.Station = station.Station;
        mContext.FillStationData("IcaoName", found.Station, found);
    }
    station.WMOIndex = found.WMOIndex;
    station.State = found.State;
    station.Station = found.Station;
    station.Country = found.Country;
    station.IcaoName = found.IcaoName;
    station.LatPosition = found.LatPosition;
    station.LongPosition = found.LongPosition;
    station.StationHT = found.StationHT;
    station.SensorHT = found.SensorHT;
    station.Quadrant = found.Quadrant;
    if (mContext.Progress)
        mContext.Progress->SetLabel(DecodeLabel::MsgNum, runtime::IntegerText(mContext.RecordIndex));
    // A station the table does not hold has no quadrant (a found one always has one).
    if (station.Quadrant.IsEmpty()) {
        mContext.NoteFiltered(RejectReason::StationNotFound);
        return false;
    }
    if (!mContext.CheckCountryList(station.Country)) {
        mContext.NoteFiltered(RejectReason::FilteredByCountry);
        return false;
    }
    const double quadrant = station.Quadrant.IsEmpty() ? 0 : station.Quadrant.Number();
    int bit = -1;
    int mask = 0;
    if (quadrant == 1) {
        bit = kQuadrantNorthEast;
        mask = 1;
    } else if (quadrant == 3) {
        bit = kQuadrantSouthEast;
        mask = 2;
    } else if (quadrant == 5) {
        bit = kQuadrantSouthWest;
        mask = 4;
    } else if (quadrant == 7) {
        bit = kQuadrantNorthWest;
        mask = 8;
    }
    if (bit < 0) {
        // A station the table does not place is dropped like a filtered one.
        mContext.NoteFiltered(RejectReason::NoQuadrant);
        return false;
    }
    SetFlag(bit);
    if ((mContext.QuadrantMask & mask) == 0) {
        mContext.NoteFiltered(RejectReason::FilteredByQuadrant);
        return false;
    }
    return true;
}

void MetarDecoder::ShowProgress()
{
    DecodeProgress* progress = mContext.Progress;
    if (mContext.LineMode || !progress)
        return;
    StationRecord& station = mWork.Station;
    bool present = false;
    ListUtility::AddLineOnList(progress->Countries(), station.Country, present);
    present = false;
    ListUtility::AddLineOnList(progress->Stations(), station.Station, present);
    progress->SetLabel(DecodeLabel::CountryNum, runtime::IntegerText(progress->Countries().Count()));
    progress->SetLabel(DecodeLabel::Country, station.Country);
    progress->SetLabel(DecodeLabel::MsgId, station.MsgId);
    progress->SetLabel(DecodeLabel::Sender, station.Sender);
    progress->SetLabel(DecodeLabel::Type, station.Type);
    progress->SetLabel(DecodeLabel::SenderCity, mContext.SenderCity(station.Sender));
    progress->SetLabel(DecodeLabel::WMO, station.Station);
    const std::string_view time = mWork.IssueTime.empty() ? mWork.TimeOfObservation : mWork.IssueTime;
    progress->SetLabel(DecodeLabel::Day, std::string(Mid(time, 1, 2)));
    std::string clock(Mid(time, 3, 2));
    clock += ':';
    clock += Mid(time, 5, 2);
    progress->SetLabel(DecodeLabel::Time, clock);
    progress->ShowReport();
}

void MetarDecoder::DecodeItems()
{
    mWeatherIndex = -1;
    mForecastIndex = -1;
    mLayerCount = 0;
    std::string current;
    while (HasItem(mItemIndex)) {
        std::string_view item = ItemAt(mItemIndex);
        // NOSIG ends the coded report: the words after it, up to RMK, are the report's own.
        if (mPlainLanguage) {
            if (item != "RMK") {
                AppendRemark(item);
                ++mItemIndex;
                continue;
            }
            mPlainLanguage = false;
        }
        // A log line names the item as written, also when it was decoded again rewritten.
        const size_t written = mItemIndex;
        Outcome outcome = Outcome::NotTaken;
        for (int rewrites = 0;; ++rewrites) {
            outcome = Outcome::NotTaken;
            if (mRepeatedKinds != 0 && DropRepeated(item, written)) {
                outcome = Outcome::Taken;
                break;
            }
            if (Group().Kind == kRemarks)
                outcome = DecodeRemark(item);
            if (outcome == Outcome::NotTaken)
                outcome = DecodeItem(item);
            if (outcome != Outcome::Rewritten)
                break;
            if (rewrites == kMaxRewrites) {
                outcome = Outcome::Taken;
                break;
            }
            current.swap(mRewritten);
            item = current;
        }
        if (mPartNotKept != kNoItem) [[unlikely]] {
            LogNotKept(WrongItemReason::TooManyParts, mPartNotKept, mItemIndex);
            mPartNotKept = kNoItem;
        }
        if (outcome == Outcome::Failed && HasItem(mItemIndex))
            LogWrongItem(mFailure, ItemAt(written));
        ++mItemIndex;
    }
    CloseLayers();
}

void MetarDecoder::OpenGroup(uint8_t kind)
{
    NextGroup(kind == kRemarks).Kind = kind;
}

bool MetarDecoder::RemarksFollow() const
{
    for (size_t index = mItemIndex + 1; HasItem(index); ++index)
        if (ItemAt(index) == "RMK")
            return true;
    return false;
}

MetarGroup& MetarDecoder::NextGroup(bool remarks)
{
    CloseLayers();
    mWeatherIndex = -1;
    mLayerCount = 0;
    mVisibilityPassed = false;
    mPartHasWind = false;
    mPartWindComplete = false;
    mRepeatedKinds = 0;
    // The remarks are no change group: the last part stays theirs when they follow.
    const bool partLeft = mWork.GroupIndex < 13 || (mWork.GroupIndex == 13 && (remarks || !RemarksFollow()));
    if (partLeft) [[likely]] {
        ++mWork.GroupIndex;
        mGroup = &mWork.Trend[static_cast<size_t>(mWork.GroupIndex)];
    } else {
        // No part left: the row's last part keeps its own kind, period and values.
        mSpareGroup.Reset();
        mGroup = &mSpareGroup;
        mPartNotKept = mItemIndex;
    }
    return *mGroup;
}

bool MetarDecoder::TakePeriod(size_t index)
{
    const std::string_view item = ItemAt(index);
    MetarGroup& group = Group();
    // A TAF's periods are days and hours, else hours and minutes; a METAR or SPECI trend
    // gives no day, so its periods are always hours and minutes.
    if (mWork.Station.Type == "TAF") {
        if (auto period = ParseDayHourPeriod(item)) {
            group.ValidityStartHour = period->startHour;
            group.ValidityEndHour = period->endHour;
            group.ValidityStartMinute = group.ValidityEndMinute = 0;
            return true;
        }
    }
    if (auto period = ParseClockPeriod(item)) {
        group.ValidityStartHour = period->startHour;
        group.ValidityStartMinute = period->startMinute;
        group.ValidityEndHour = period->endHour;
        group.ValidityEndMinute = period->endMinute;
        return true;
    }
    // Four-digit periods belong to the older TAF form only; in a METAR trend or a TAF with
    // day-hour periods such an item is a visibility ("TEMPO 3000 BR").
    const bool olderTaf = mWork.Station.Type == "TAF" && !Contains(mWork.ValidityTime, "/");
    if (auto period = ParseHourPeriod(item); period && olderTaf) {
        group.ValidityStartHour = period->startHour;
        group.ValidityEndHour = period->endHour;
        group.ValidityStartMinute = group.ValidityEndMinute = 0;
        return true;
    }
    return false;
}

MetarDecoder::Outcome MetarDecoder::DecodeItem(std::string_view item)
{
    if (item.empty() || item == "TAF")
        return Outcome::Taken;
    if (mTrendTimesOpen && DecodeTrendTime(item))
        return Outcome::Taken;
    // Cloud layers and weather, the most frequent groups after the wind: no test below takes
    // such an item before theirs, so they are read at once.
    if (const char first = item.front(); first == '+' || first == '-' || IsLetter(first)) {
        if (IsPlainCloudLayer(item))
            return DecodeCloudLayer(item);
        if (auto word = ParseWeather(item))
            return StoreWeather(*word);
    }
    Outcome outcome = DecodeStatusOrVisibility(item);
    if (outcome == Outcome::NotTaken)
        outcome = DecodeBodyGroup(item);
    if (outcome == Outcome::NotTaken)
        outcome = DecodeAnnouncementOrLayer(item);
    if (outcome == Outcome::NotTaken)
        outcome = DecodeVerticalVisibilityOrShear(item);
    if (outcome == Outcome::NotTaken)
        outcome = DecodeTimeWeatherOrWord(item);
    return outcome;
}

// "TEMPO FM2200 TL2215": the times of the trend just announced. False ends them.
bool MetarDecoder::DecodeTrendTime(std::string_view item)
{
    MetarGroup& group = Group();
    if (auto time = ParseTrendTime(item)) {
        if (time->kind == 'T') {
            group.ValidityEndHour = time->hour;
            group.ValidityEndMinute = time->minute;
        } else {
            group.ValidityStartHour = time->hour;
            group.ValidityStartMinute = time->minute;
        }
        return true;
    }
    mTrendTimesOpen = false;
    return false;
}

// Status words and the visibility forms read before the wind: "CAVOK", "9999", "2",
// "10KM".
MetarDecoder::Outcome MetarDecoder::DecodeStatusOrVisibility(std::string_view item)
{
    const bool last = !HasItem(mItemIndex + 1);
    MetarGroup& group = Group();
    if (item == "AUTO") {
        SetFlag(kAuto);
        return Outcome::Taken;
    }
    if (item == "CAVOK") {
        SetStatus(kCavok, kGroupCavok);
        mVisibilityPassed = true;
        return Outcome::Taken;
    }
    // NOSIG: no significant change in the trend, no weather; NSW: nil significant weather.
    if (item == "NOSIG") {
        SetFlag(kNoSignificant);
        SetGroupNote(kGroupNoSignificantChange);
        mPlainLanguage = !mRemarksMode;
        return Outcome::Taken;
    }
    if (item == "NSW") {
        SetFlag(kNoSignificant);
        SetGroupNote(kGroupNoSignificantWeather);
        mVisibilityPassed = true;
        return Outcome::Taken;
    }
    if (item == "NSC") {
        SetStatus(kNoSignificantCloud, kGroupNoSignificantCloud);
        mVisibilityPassed = true;
        return Outcome::Taken;
    }
    if (item == "NCD") {
        SetStatus(kNoCloudDetected, kGroupNoCloudDetected);
        mVisibilityPassed = true;
        return Outcome::Taken;
    }
    // Past its place it goes on like any other visibility number.
    if (item == "9999" && VisibilityPlaceOpen()) {
        SetFlag(kVisibilityMetres);
        group.OrizVisibility = 10000;
        mVisibilityPassed = true;
        return Outcome::Taken;
    }
    if (item.size() == 1 && IsDigits(item) && !last && VisibilityPlaceOpen())
        return DecodeVisibilityInMiles(item);
    // VVKM: visibility in kilometres, e.g. "10KM". In the remarks a distance is remark text
    // ("TCU 35KM SW").
    if (EndsWith(item, "KM") && !mRemarksMode && IsNumeric(item.substr(0, item.size() - 2)) &&
        VisibilityPlaceOpen()) {
        SetFlag(kVisibilityMetres);
        mVisibilityPassed = true;
        return runtime::StoreLong(runtime::RoundHalfEven(Value(item) * 1000), group.OrizVisibility)
                   ? Outcome::Taken
                   : Fail(WrongItemReason::ValueOutOfRange);
    }
    return Outcome::NotTaken;
}

// Notes, wind, pressure, and the groups with "/" and the numbers of the body.
MetarDecoder::Outcome MetarDecoder::DecodeBodyGroup(std::string_view item)
{
    const bool remarks = Group().Kind == kRemarks;
    MetarGroup& group = Group();
    Outcome outcome = Outcome::NotTaken;
    if (item == "AFT" && (outcome = DecodeAfter(item)) != Outcome::NotTaken)
        return outcome;
    if (item == "WND")
        return DecodeRemarkWind();
    if (!remarks && !StartsWith(item, "WS") && EndsInWindUnit(item) &&
        (outcome = DecodeWind(item)) != Outcome::NotTaken)
        return outcome;
    if (item.front() == 'A' || item.front() == 'Q') {
        if (auto pressure = ParseAltimeter(item)) {
            if (!remarks && group.AltimeterPressure != kIntegerMissing) [[unlikely]]
                return KeepFirst();
            group.AltimeterPressure = static_cast<int16_t>(*pressure);
            return Outcome::Taken;
        }
    }
    // "//////CB", "///074///": a layer of an automatic station that could not tell its amount.
    if (item.front() == '/' && (outcome = DecodeCloudLayer(item)) != Outcome::NotTaken)
        return outcome;
    if (!remarks && Contains(item, "/") && !Contains(item, "SM") &&
        (outcome = DecodeSlashGroup(item)) != Outcome::NotTaken)
        return outcome;
    if (!remarks) {
        // Turbulence 5BhBhBhtL and icing 6IchihihitL of a TAF: the row has no field for them.
        const bool digit = IsDigitChar(item.front());
        if (digit && IsTurbulenceOrIcing(item)) {
            if (item.find_first_not_of('/', 1) != std::string_view::npos)  // "5/////" gives nothing
                LogNotKept(WrongItemReason::GroupNotKept, mItemIndex);
            return Outcome::Taken;
        }
        // VVVV[D]: a visibility of its own, e.g. "BECMG 1214 4000", "TEMPO 3000 BR". A part has
        // one, before its weather and clouds: a minimum visibility after the prevailing one
        // ("9999 6000S", "9000 2300") and numbers of plain-language notes ("AMD 1515") are not it.
        if (auto visibility = digit ? ParseVisibility(item) : std::nullopt) {
            if (VisibilityPlaceOpen()) {
                SetFlag(kVisibilityMetres);
                group.OrizVisibility = visibility->metres;
                if (!visibility->direction.empty())
                    group.OrizVisibilityDir = visibility->direction;
                mVisibilityPassed = true;
                return Outcome::Taken;
            }
            // VNVNVNVNDv: the lowest visibility, with its direction or right after the
            // prevailing one; the part keeps none.
            if (!visibility->direction.empty() || IsMetresVisibility(ItemAt(mItemIndex - 1))) {
                LogNotKept(WrongItemReason::MinimumVisibilityNotKept, mItemIndex);
                return Outcome::Taken;
            }
        }
    }
    return Outcome::NotTaken;
}

// Change-group words, cloud layers and the groups in the alphabetical order of their
// first letters, up to the statute-mile visibility and the trend words.
MetarDecoder::Outcome MetarDecoder::DecodeAnnouncementOrLayer(std::string_view item)
{
    const bool last = !HasItem(mItemIndex + 1);
    MetarGroup& group = Group();
    Outcome outcome = Outcome::NotTaken;
    // Inside the remarks the words of change groups are remark text ("TEMPO UNAVBL").
    if (Contains(item, "BECMG") && !mRemarksMode)
        return last ? Outcome::Taken : DecodeChangeGroup(kBecmg);
    if (StartsWith(item, "BKN") && (outcome = DecodeCloudLayer(item)) != Outcome::NotTaken)
        return outcome;
    if (item == "CLR") {
        SetFlag(kClear);
        mVisibilityPassed = true;
        return Outcome::Taken;
    }
    if (StartsWith(item, "FEW") && (outcome = DecodeCloudLayer(item)) != Outcome::NotTaken)
        return outcome;
    if (auto qnh = item.front() == 'Q' ? ParseQnh(item) : std::nullopt) {
        if (group.Kind != kRemarks && group.SeaPressureLevel != kIntegerMissing) [[unlikely]]
            return KeepFirst();
        group.SeaPressureLevel = static_cast<int16_t>(*qnh);
        return Outcome::Taken;
    }
    if (auto from = item.front() == 'F' ? ParseFrom(item) : std::nullopt; from && !mRemarksMode) {
        OpenGroup(kFrom);
        MetarGroup& fromGroup = Group();
        const bool stored = from->hour >= 0 && from->hour <= 255;
        if (stored)
            fromGroup.ValidityStartHour = static_cast<uint8_t>(from->hour);
        fromGroup.ValidityStartMinute = static_cast<uint8_t>(from->minute.value_or(0));
        return stored ? Outcome::Taken : Fail(WrongItemReason::ValueOutOfRange);
    }
    if (StartsWith(item, "OVC") && (outcome = DecodeCloudLayer(item)) != Outcome::NotTaken)
        return outcome;
    if (Contains(item, "PROB") && !mRemarksMode)
        return DecodeProbability(item);
    if (item.front() == 'R' && Contains(item, "/") &&
        (outcome = DecodeRunwayRange(item)) != Outcome::NotTaken)
        return outcome;
    if (item == "RMK") {
        OpenGroup(kRemarks);
        mRemarksMode = true;
        mRemarkPartDue = !mWork.Remark.empty();
        return Outcome::Taken;
    }
    if (StartsWith(item, "SCT") && (outcome = DecodeCloudLayer(item)) != Outcome::NotTaken)
        return outcome;
    if (item == "SKC") {
        SetStatus(kSkyClear, kGroupSkyClear);
        mVisibilityPassed = true;
        return Outcome::Taken;
    }
    // Prevailing visibility in statute miles, e.g. "10SM", "1/2SM", "P6SM".
    if (EndsWith(item, "SM") && VisibilityPlaceOpen()) {
        // "////SM": the visibility of an automatic station that could not be measured.
        if (item.find_first_not_of('/') == item.size() - 2)
            return Outcome::Taken;
        SetFlag(kVisibilityMiles);
        mVisibilityPassed = true;
        auto miles = ParseStatuteMiles(item);
        if (!miles)
            return Fail(WrongItemReason::WrongVisibility);
        group.OrizVisibility = miles->tenThousandths;
        SetGroupNote(kGroupVisibilityMiles);
        if (miles->above)
            SetGroupNote(kGroupVisibilityAbove);
        else if (miles->below)
            SetGroupNote(kGroupVisibilityBelow);
        return Outcome::Taken;
    }
    if (item == "TEMPO" && !last && !mRemarksMode)
        return DecodeChangeGroup(kTempo);
    if (item == "INTER" && !last && !mRemarksMode)
        return DecodeChangeGroup(kInter);
    return Outcome::NotTaken;
}

// Vertical visibility, wind shear and a genus written in front of its layer.
MetarDecoder::Outcome MetarDecoder::DecodeVerticalVisibilityOrShear(std::string_view item)
{
    const bool remarks = Group().Kind == kRemarks;
    MetarGroup& group = Group();
    Outcome outcome = Outcome::NotTaken;
    // VVhhh: vertical visibility in hundreds of feet, "VV///" when it cannot be seen. That of a
    // change group is a layer of its own part (sky obscured), not the report's.
    if (StartsWith(item, "VV")) {
        const std::string_view height = item.substr(2);
        mVisibilityPassed = true;
        if (InChangeGroup()) {
            int32_t layerHeight = kLongMissing;
            if (IsDigits(height) && !runtime::StoreLong(Value(height), layerHeight))
                return Fail(WrongItemReason::ValueOutOfRange);
            StoreLayer(kSkyObscured, kByteMissing, layerHeight);
            return Outcome::Taken;
        }
        if (IsDigits(height) && !runtime::StoreInteger(Value(height), mWork.VerticalVisibility))
            return Fail(WrongItemReason::ValueOutOfRange);
        return Outcome::Taken;
    }
    if (StartsWith(item, "WS")) {
        if (auto shear = ParseWindShear(item)) {
            // A change group's wind shear is its part's, never the report's.
            const bool own = InChangeGroup();
            if (!runtime::StoreByte(shear->level, own ? group.WindShearLevel : mWork.WindShearLevel) ||
                !runtime::StoreInteger(shear->direction, own ? group.WindShearDir : mWork.WindShearDir) ||
                !runtime::StoreByte(shear->speed, own ? group.WindShearSpeed : mWork.WindShearSpeed))
                return Fail(WrongItemReason::ValueOutOfRange);
            return Outcome::Taken;
        }
        if (!EndsWith(item, "KT") && IsWindShearNotice(item)) {
            SetFlag(kWindShear);
            if (IsRunwayDesignator(item.substr(2)))  // "WSR24"
                LogNotKept(WrongItemReason::GroupNotKept, mItemIndex);
            return Outcome::Taken;
        }
    }
    if (!remarks && (StartsWith(item, "TCU") || StartsWith(item, "CB") || StartsWith(item, "CU")) &&
        (outcome = DecodeCloudType(item)) != Outcome::NotTaken)
        return outcome;
    return Outcome::NotTaken;
}

// A second time, weather, and the words left: note words, remark text.
MetarDecoder::Outcome MetarDecoder::DecodeTimeWeatherOrWord(std::string_view item)
{
    Outcome outcome = Outcome::NotTaken;
    // A second ddhhmmZ time, e.g. "121150Z" of a report whose first time was not read.
    if (item.size() == 7 && item.back() == 'Z' && IsDigits(item.substr(0, 6)) && mWork.TimeOfObservation.empty()) {
        mWork.TimeOfObservation = item.substr(0, 6);
        return Outcome::Taken;
    }
    if ((outcome = DecodeWeather(item)) != Outcome::NotTaken)
        return outcome;
    if ((outcome = DecodeShearNoticeWord(item)) != Outcome::NotTaken)
        return outcome;
    // Words of plain-language endings ("AMD 1515", "NEXT 1709", "LAST NO AMDTS AFT 2103"):
    // numbers after them are no visibility. Before the main part's wind ("COR") they end nothing.
    const bool noteWord = IsNoteWord(item);
    if ((noteWord || IsPlainLanguageWord(item)) &&
        (mWork.GroupIndex > 0 || mPartHasWind))
        mVisibilityPassed = true;
    if (noteWord)
        return Outcome::Taken;
    if (mRemarksMode) {
        AppendRemark(item);
        return Outcome::Taken;
    }
    return DropWord(item);
}

MetarDecoder::Outcome MetarDecoder::RepeatPart()
{
    mRepeatedKinds |= FilledKinds();
    // A part without a visibility may give it after the second wind ("24010KT FEW010 24012KT
    // 9999").
    if ((mRepeatedKinds & kVisibilityField) == 0)
        mVisibilityPassed = false;
    return KeepFirst();
}

// "240//KT 24010KT": a wind that gives all its figures replaces one that did not; the
// earlier group is logged. The groups after it are read as after any second wind.
void MetarDecoder::DropIncompleteWind()
{
    LogNotKept(WrongItemReason::RepeatedGroup, mPartWindItem);
    mRepeatedKinds |= static_cast<uint8_t>(FilledKinds() & ~kWindField);
    if ((mRepeatedKinds & kVisibilityField) == 0)
        mVisibilityPassed = false;
    MetarGroup& group = Group();
    group.WindDirection = kByteMissing;
    group.WindSpeed = group.Gust = kFloatMissing;
    group.WindDirRange = kTextMissing;
    group.GroupFlags =
        static_cast<int32_t>(static_cast<uint32_t>(group.GroupFlags) & ~(uint32_t{1} << kGroupVariableWind));
    // The main part's wind gives the report its unit and its variable flag.
    if (mWork.GroupIndex == 0)
        for (int bit : {kWindKnots, kWindKmh, kWindMps, kVariableWind})
            ClearFlag(bit);
    mPartHasWind = false;
}

uint8_t MetarDecoder::FilledKinds() const
{
    const MetarGroup& group = Group();
    auto noted = [&group](GroupNote note) { return (group.GroupFlags >> note & 1) != 0; };
    const bool cavok = noted(kGroupCavok);
    uint8_t kinds = kWindField;
    if (group.OrizVisibility != kLongMissing || cavok)
        kinds |= kVisibilityField;
    if (mWeatherIndex >= 0 || cavok || noted(kGroupNoSignificantWeather))
        kinds |= kWeatherField;
    // The report's vertical visibility and CLR stand for the main part's clouds.
    const bool reportClouds = mWork.VerticalVisibility != kIntegerMissing || (mWork.Flags >> kClear & 1) != 0;
    if (mLayerCount > 0 || cavok || noted(kGroupSkyClear) || noted(kGroupNoSignificantCloud) ||
        noted(kGroupNoCloudDetected) || (!InChangeGroup() && reportClouds))
        kinds |= kCloudField;
    if (!InChangeGroup() && mRunwayItem != kNoItem)
        kinds |= kRunwayField;
    if (mWork.Temperature != kFloatMissing || mWork.Dewpoint != kFloatMissing)
        kinds |= kTemperatureField;
    if (group.AltimeterPressure != kIntegerMissing || group.SeaPressureLevel != kIntegerMissing)
        kinds |= kPressureField;
    return kinds;
}

uint8_t MetarDecoder::KindsOf(std::string_view item) const
{
    if (item.empty())
        return 0;
    if (item == "CAVOK")
        return kVisibilityField | kWeatherField | kCloudField;
    if (item == "9999")
        return kVisibilityField;
    if (item == "NSW")
        return kWeatherField;
    if (item == "NSC" || item == "NCD" || item == "SKC" || item == "CLR" || StartsWith(item, "VV"))
        return kCloudField;
    // A wind repeats the part itself (DecodeWind); its direction range belongs to it.
    if (EndsInWindUnit(item) && !StartsWith(item, "WS"))
        return 0;
    if (IsWindDirectionRange(item))
        return kWindField;
    if (ParseVisibility(item))
        return kVisibilityField;
    if (ParseWeather(item))
        return kWeatherField;
    if (ParseCloudLayer(item))
        return kCloudField;
    if (ParseRunwayRange(item))
        return kRunwayField;
    if (ParseAltimeter(item) || ParseQnh(item))
        return kPressureField;
    if (EndsWith(item, "KM"))
        return IsNumeric(item.substr(0, item.size() - 2)) ? kVisibilityField : 0;
    if (EndsWith(item, "SM"))
        return ParseStatuteMiles(item) ? kVisibilityField : 0;
    if (item.size() == 1 && IsDigits(item))
        return HasItem(mItemIndex + 1) ? kVisibilityField : 0;
    return !Contains(item, "T") && ParseTemperature(item) ? kTemperatureField : 0;
}

bool MetarDecoder::DropRepeated(std::string_view item, size_t written)
{
    if ((KindsOf(item) & mRepeatedKinds) == 0)
        return false;
    // Whole statute miles and their fraction are one group: "2 1/2SM".
    size_t last = written;
    if (item.size() == 1) {
        const std::string_view next = ItemAt(mItemIndex + 1);
        if (EndsWith(next, "SM") && Contains(next, "/") && ParseStatuteMiles(next))
            last = ++mItemIndex;
    }
    LogNotKept(WrongItemReason::RepeatedGroup, written, last);
    return true;
}

// "WS ALL RWY", "WS R27L", "WS RWY16", "WS TKOF RWY09", "WS LDG R09": the words of a
// wind-shear notice, whose flag stands for it. The row has no field for a runway it names.
// Read before the note words, which "LDG" is one of.
MetarDecoder::Outcome MetarDecoder::DecodeShearNoticeWord(std::string_view item)
{
    if (mItemIndex == 0)
        return Outcome::NotTaken;
    if ((item == "ALL" && ItemAt(mItemIndex - 1) == "WS") ||
        (item == "RWY" && ItemAt(mItemIndex - 1) == "ALL"))
        return Outcome::Taken;
    auto ofNotice = [](std::string_view word) {
        return IsRunwayDesignator(word) || word == "TKOF" || word == "LDG";
    };
    if (!ofNotice(item))
        return Outcome::NotTaken;
    size_t index = mItemIndex;
    while (index > 0 && ofNotice(ItemAt(index - 1)))
        --index;
    if (index == 0 || ItemAt(index - 1) != "WS")
        return Outcome::NotTaken;
    if (IsRunwayDesignator(item))
        LogNotKept(WrongItemReason::GroupNotKept, mItemIndex);
    return Outcome::Taken;
}

MetarDecoder::Outcome MetarDecoder::DropWord(std::string_view item)
{
    // The words of a plain-language ending and the word or number after one ("AMD 1515",
    // "NEXT 1709", "NO AMDS").
    if (IsPlainLanguageWord(item))
        return Outcome::Taken;
    if (mItemIndex > 0) {
        const std::string_view before = ItemAt(mItemIndex - 1);
        if (IsNoteWord(before) || IsPlainLanguageWord(before))
            return Outcome::Taken;
    }
    if (IsMissingValueGroup(item))
        return Outcome::Taken;
    if (IsGroupOfNoField(item)) {
        LogNotKept(WrongItemReason::GroupNotKept, mItemIndex);
        return Outcome::Taken;
    }
    // A group out of its place or of no form the code knows: dropped, so it is logged.
    return Fail(WrongItemReason::UnreadGroup);
}

// N followed by N/NSM: whole statute miles and a fraction, e.g. "1 1/2SM" = 15000.
MetarDecoder::Outcome MetarDecoder::DecodeVisibilityInMiles(std::string_view item)
{
    MetarGroup& group = Group();
    SetFlag(kVisibilityMiles);
    mVisibilityPassed = true;
    group.OrizVisibility = (item[0] - '0') * kMileParts;
    SetGroupNote(kGroupVisibilityMiles);
    const std::string_view next = ItemAt(mItemIndex + 1);
    if (EndsWith(next, "SM") && Contains(next, "/")) {
        const auto fraction = ParseStatuteMiles(next);
        if (fraction && !fraction->above && !fraction->below && fraction->tenThousandths != 0 &&
            fraction->tenThousandths < kMileParts) {
            group.OrizVisibility += fraction->tenThousandths;
            ++mItemIndex;
        }
    }
    return Outcome::Taken;
}

// AFT hhmm: note of a TAF amendment, e.g. "AFT 1200Z" = "After 12:00".
MetarDecoder::Outcome MetarDecoder::DecodeAfter(std::string_view)
{
    const std::string_view next = ItemAt(mItemIndex + 1);
    std::string time;
    for (char c : next)
        if (c != 'Z')
            time += c;
    if (!IsDigits(time) || (time.size() != 2 && time.size() != 4))
        return Outcome::NotTaken;
    mWork.Other += "After ";
    mWork.Other.append(time, 0, 2);
    if (time.size() == 2) {
        mWork.Other += ":00 ";
    } else {
        mWork.Other += ':';
        mWork.Other.append(time, 2, 2);
        mWork.Other += ' ';
    }
    ++mItemIndex;
    return Outcome::Taken;
}

// WND in the remarks, e.g. "WND 27015KT", "WND 240V300", "PK WND 15045/0202".
MetarDecoder::Outcome MetarDecoder::DecodeRemarkWind()
{
    if (!HasItem(mItemIndex + 1) || EndsWith(ItemAt(mItemIndex + 1), "Z"))
        return Outcome::Taken;
    if (!Contains(mWork.Other, "WND"))
        mWork.Other = "Wind ";
    auto append = [this](bool matches, bool dashes) {
        if (!matches)
            return;
        ++mItemIndex;
        for (char c : ItemAt(mItemIndex))
            mWork.Other += dashes && c == 'V' ? '-' : c;
        mWork.Other += ' ';
    };
    auto next = [this]() { return ItemAt(mItemIndex + 1); };
    append(HasItem(mItemIndex + 1) && EndsInWindUnit(next()), false);
    append(HasItem(mItemIndex + 1) && Contains(next(), "VRB"), false);
    append(HasItem(mItemIndex + 1) && next().size() == 7 && Contains(next(), "V"), true);
    append(HasItem(mItemIndex + 1) && next().find('/') == 5, false);
    return Outcome::Taken;
}

MetarDecoder::Outcome MetarDecoder::DecodeWind(std::string_view item)
{
    const auto wind = ParseWind(item);
    if (!wind)
        return Outcome::NotTaken;
    MetarGroup& group = Group();
    // A part has one wind: a second wind group repeats the part, and so do the groups after it
    // of the kinds the part already holds.
    const bool complete = wind->speed && (wind->direction || wind->variable);
    if (mPartHasWind) [[unlikely]] {
        if (mPartWindComplete || !complete)
            return RepeatPart();
        DropIncompleteWind();
    }
    mPartWindComplete = complete;
    mPartWindItem = mItemIndex;
    // A report keeps the unit of its first wind group; a group in another unit is converted
    // to it ("18010MPS ... TEMPO 18015G25KT": the gust of 25 knots is 12.86 m/s).
    double scale = 1.0;
    if (const int reportUnits = mWork.Flags >> kWindKnots & 7; reportUnits == 0)
        SetFlag(wind->unitBit);
    else if ((reportUnits >> (wind->unitBit - kWindKnots) & 1) == 0)
        scale = WindScale(wind->unitBit, reportUnits);
    // Whole numbers of up to three digits: a byte holds them up to 255.
    auto storeByte = [](int value, uint8_t& field) {
        if (value < 0 || value > 255)
            return false;
        field = static_cast<uint8_t>(value);
        return true;
    };
    // A speed up to 255 as written, stored in the report's unit.
    auto storeSpeed = [scale](int value, float& field) {
        if (value < 0 || value > 255)
            return false;
        field = static_cast<float>(value * scale);
        return true;
    };
    if (wind->variable) {
        SetStatus(kVariableWind, kGroupVariableWind);
    } else if (wind->direction) {
        // Tens of degrees, a half rounded to the even ten: 245 gives 24, 255 gives 26.
        const int rest = *wind->direction % 10;
        int tens = *wind->direction / 10;
        if (rest > 5 || (rest == 5 && tens % 2 == 1))
            ++tens;
        if (!storeByte(tens, group.WindDirection))
            return Fail(WrongItemReason::ValueOutOfRange);
    }
    // A figure not given is not sent: "240//KT" has a direction only, "///10KT" a speed only.
    if (wind->speed && !storeSpeed(*wind->speed, group.WindSpeed))
        return Fail(WrongItemReason::ValueOutOfRange);
    mPartHasWind = true;
    if (wind->gust && !storeSpeed(*wind->gust, group.Gust))
        return Fail(WrongItemReason::ValueOutOfRange);

    const std::string_view next = ItemAt(mItemIndex + 1);
    if (next.empty())
        return Outcome::Taken;
    const auto visibility = ParseVisibility(next);
    if (visibility && VisibilityPlaceOpen() && !IsTurbulenceOrIcing(next)) {
        // Visibility right after the wind, kept as written: "27015KT 9999" gives 9999.
        SetFlag(kVisibilityMetres);
        group.OrizVisibility = visibility->metres;
        if (!visibility->direction.empty())
            group.OrizVisibilityDir = visibility->direction;
        mVisibilityPassed = true;
        ++mItemIndex;
    } else if (IsWindDirectionRange(next)) {
        group.WindDirRange = next;
        group.WindDirRange[3] = '-';
        ++mItemIndex;
    }
    return Outcome::Taken;
}

// Items with "/": forecast temperatures, change periods, temperature and dew point.
MetarDecoder::Outcome MetarDecoder::DecodeSlashGroup(std::string_view item)
{
    if (Contains(item, "T")) {
        const auto forecast = ParseForecastTemperature(item);
        if (!forecast)
            return Outcome::NotTaken;
        if (mForecastIndex + 1 >= 2) {
            LogNotKept(WrongItemReason::GroupNotKept, mItemIndex);  // the row holds two
            return Outcome::Taken;
        }
        ++mForecastIndex;
        const auto slot = static_cast<size_t>(mForecastIndex);
        if (!runtime::StoreByte(forecast->temperature + 100, mWork.ForecastTemperature[slot]) ||
            !runtime::StoreByte(forecast->hour, mWork.ForecastTime[slot]))
            return Fail(WrongItemReason::ValueOutOfRange);
        return Outcome::Taken;
    }
    // ddhh/ddhh or hhmm/hhmm after a change group whose announcing item did not take it.
    if (ParseDayHourPeriod(item) || ParseClockPeriod(item)) {
        if (mWork.GroupIndex > 0)
            TakePeriod(mItemIndex);
        return Outcome::Taken;
    }
    const auto pair = ParseTemperature(item);
    if (!pair)
        return Outcome::NotTaken;
    mVisibilityPassed = true;
    if (Group().Kind != kRemarks && ((pair->temperature && mWork.Temperature != kFloatMissing) ||
                                     (pair->dewpoint && mWork.Dewpoint != kFloatMissing))) [[unlikely]]
        return KeepFirst();
    if (pair->temperature)
        mWork.Temperature = static_cast<float>(*pair->temperature);
    if (pair->dewpoint)
        mWork.Dewpoint = static_cast<float>(*pair->dewpoint);
    return Outcome::Taken;
}

MetarDecoder::Outcome MetarDecoder::DecodeCloudLayer(std::string_view item)
{
    const auto layer = ParseCloudLayer(item);
    if (!layer)
        return Outcome::NotTaken;
    StoreLayer(layer->cover, layer->genus ? *layer->genus : kByteMissing,
               layer->base ? *layer->base : kLongMissing);
    mVisibilityPassed = true;
    return Outcome::Taken;
}

void MetarDecoder::StoreLayer(uint8_t cover, uint8_t genus, int32_t height)
{
    if (mLayerCount < 3) {
        MetarGroup& group = Group();
        const auto slot = static_cast<size_t>(mLayerCount);
        group.CloudCover[slot] = cover;
        group.TypeOfCloud[slot] = genus;
        group.HeighOfCloud[slot] = height;
        mLayerItems[slot] = mItemIndex;
        ++mLayerCount;
        return;
    }
    mExtraLayers.push_back({cover, genus, height, mItemIndex});
}

// Of more layers than its three places a part keeps the lowest layer, the ceiling (the lowest
// broken or overcast layer, or a sky obscured) and a cumulonimbus layer (else a towering
// cumulus one), then the lowest of the others. A base that is not known counts as above every
// known one (kLongMissing is the largest height), and layers of the same base go in the order
// written. The kept layers take the places from the lowest up; each other one is logged.
void MetarDecoder::ChooseLayers()
{
    MetarGroup& group = Group();
    std::vector<Layer>& layers = mExtraLayers;
    for (size_t slot = 3; slot-- > 0;)
        layers.insert(layers.begin(), {group.CloudCover[slot], group.TypeOfCloud[slot],
                                       group.HeighOfCloud[slot], mLayerItems[slot]});
    const size_t count = layers.size();
    std::array<size_t, 3> kept{};
    size_t keptCount = 0;
    auto isKept = [&](size_t index) {
        return std::find(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(keptCount),
                         index) != kept.begin() + static_cast<std::ptrdiff_t>(keptCount);
    };
    auto lower = [&](size_t a, size_t b) {
        return layers[a].height < layers[b].height ||
               (layers[a].height == layers[b].height && a < b);
    };
    // Keeps the lowest layer of those `wanted` takes; false when there is none.
    auto keepLowest = [&](auto wanted) {
        size_t best = count;
        for (size_t index = 0; index < count; ++index)
            if (wanted(index) && (best == count || lower(index, best)))
                best = index;
        if (best == count)
            return false;
        if (!isKept(best))
            kept[keptCount++] = best;
        return true;
    };
    keepLowest([](size_t) { return true; });
    keepLowest([&](size_t index) {
        const uint8_t cover = layers[index].cover;
        return cover == 6 || cover == 8 || cover == kSkyObscured;
    });
    if (!keepLowest([&](size_t index) { return layers[index].genus == 9; }))
        keepLowest([&](size_t index) { return layers[index].genus == 8; });
    while (keptCount < kept.size() && keepLowest([&](size_t index) { return !isKept(index); })) {
    }
    std::sort(kept.begin(), kept.end(), lower);
    for (size_t slot = 0; slot < kept.size(); ++slot) {
        const Layer& layer = layers[kept[slot]];
        group.CloudCover[slot] = layer.cover;
        group.TypeOfCloud[slot] = layer.genus;
        group.HeighOfCloud[slot] = layer.height;
        mLayerItems[slot] = layer.item;
    }
    for (size_t index = 0; index < count; ++index)
        if (!isKept(index))
            LogNotKept(WrongItemReason::TooManyCloudLayers, layers[index].item);
    layers.clear();
}

MetarDecoder::Outcome MetarDecoder::DecodeChangeGroup(uint8_t kind)
{
    OpenGroup(kind);
    if (TakePeriod(mItemIndex + 1))
        ++mItemIndex;
    else
        mTrendTimesOpen = kind == kTempo || kind == kBecmg;
    return Outcome::Taken;
}

// PROB30/PROB40 [TEMPO|INTER] [period], e.g. "PROB40 TEMPO 0306".
MetarDecoder::Outcome MetarDecoder::DecodeProbability(std::string_view item)
{
    MetarGroup& group = NextGroup();
    const std::string_view percent = Mid(item, 5, 2);
    if (percent == "30")
        group.Kind = kProb30;
    else if (percent == "40")
        group.Kind = kProb40;
    size_t offset = 1;
    if (!HasItem(mItemIndex + offset))
        return Fail(WrongItemReason::IncompleteProbability);
    if (ItemAt(mItemIndex + offset) == "TEMPO") {
        SetBit(group.GroupFlags, kProbTempo);
        ++offset;
    }
    if (!HasItem(mItemIndex + offset))
        return Fail(WrongItemReason::IncompleteProbability);
    if (ItemAt(mItemIndex + offset) == "INTER") {
        SetBit(group.GroupFlags, kProbInter);
        ++offset;
    }
    if (TakePeriod(mItemIndex + offset))
        mItemIndex += offset;
    return Outcome::Taken;
}

MetarDecoder::Outcome MetarDecoder::DecodeRunwayRange(std::string_view item)
{
    const auto range = ParseRunwayRange(item);
    if (!range)
        return Outcome::NotTaken;
    // The row holds one runway visual range, the observed one: that of a change group is
    // logged, and of several observed ones the last is kept and the others are logged.
    if (InChangeGroup()) {
        LogNotKept(WrongItemReason::GroupNotKept, mItemIndex);
        return Outcome::Taken;
    }
    if (mRunwayItem != kNoItem)
        LogNotKept(WrongItemReason::RepeatedGroup, mRunwayItem);
    mRunwayItem = mItemIndex;
    // Each group replaces the whole of the one before, its marks too.
    mWork.RVRRunway = range->runway;
    mWork.RVRVisibility = mWork.RVRVisibilitymax = kIntegerMissing;
    for (int bit : {kRvrFeet, kRvrAbove, kRvrBelow, kRvrMaximumAbove, kRvrMaximumBelow})
        ClearFlag(bit);
    if (range->feet)
        SetFlag(kRvrFeet);
    if (range->below)
        SetFlag(kRvrBelow);
    else if (range->above)
        SetFlag(kRvrAbove);
    if (range->maximumBelow)
        SetFlag(kRvrMaximumBelow);
    else if (range->maximumAbove)
        SetFlag(kRvrMaximumAbove);
    if (!runtime::StoreInteger(range->value, mWork.RVRVisibility))
        return Fail(WrongItemReason::ValueOutOfRange);
    if (range->maximum && !runtime::StoreInteger(*range->maximum, mWork.RVRVisibilitymax))
        return Fail(WrongItemReason::ValueOutOfRange);
    return Outcome::Taken;
}

// Cloud genus written in front of its layer, e.g. "CBBKN030": read as "BKN030CB".
MetarDecoder::Outcome MetarDecoder::DecodeCloudType(std::string_view item)
{
    for (std::string_view genus : {std::string_view("TCU"), std::string_view("CB"), std::string_view("CU")}) {
        if (!StartsWith(item, genus))
            continue;
        // A genus alone is no cloud group: it makes no layer and types none. In the body it
        // is a wrong item; in the remarks it is remark text.
        if (item.size() == genus.size()) {
            if (mRemarksMode)
                return Outcome::NotTaken;
            return Fail(WrongItemReason::CloudTypeWithoutLayer);
        }
        mRewritten.assign(item.substr(genus.size()));
        mRewritten += genus;
        return Outcome::Rewritten;
    }
    return Outcome::NotTaken;
}

MetarDecoder::Outcome MetarDecoder::DecodeWeather(std::string_view item)
{
    if (item == "VC")
        return Outcome::Taken;
    auto word = ParseWeather(item);
    if (!word)
        return Outcome::NotTaken;
    return StoreWeather(*word);
}

MetarDecoder::Outcome MetarDecoder::StoreWeather(int32_t word)
{
    // "VC SHRA": the vicinity written as an item of its own.
    if (mItemIndex > 0 && ItemAt(mItemIndex - 1) == "VC")
        word |= int32_t{1} << 30;
    // The row shows three weather groups of a part; the work record holds ten.
    if (mWeatherIndex >= 2) [[unlikely]] {
        LogNotKept(WrongItemReason::TooManyWeatherGroups, mItemIndex);
        if (mWeatherIndex >= 9)
            return Outcome::Taken;
    }
    ++mWeatherIndex;
    // A prevailing visibility may still follow ("+RA 2 1/2SM"): the weather closes no place.
    Group().Weather[static_cast<size_t>(mWeatherIndex)] = word;
    return Outcome::Taken;
}

// Fixed-form groups of the remarks section (North American practice).
MetarDecoder::Outcome MetarDecoder::DecodeRemark(std::string_view item)
{
    if (item.empty())
        return Outcome::NotTaken;
    // "RVR MISG", "CLD MISG": what is missing is remark text.
    if (ItemAt(mItemIndex + 1) == "MISG") {
        AppendRemark(item);
        return Outcome::Taken;
    }
    if (item == "AO1" || item == "A01") {
        SetFlag(kAO1);
        return Outcome::Taken;
    }
    if (item == "AO2" || item == "A02") {
        SetFlag(kAO2);
        return Outcome::Taken;
    }
    // SLPppp: sea-level pressure in tenths of hPa without its leading digits, e.g. "SLP132";
    // "SLPNO" when it is not available.
    if (StartsWith(item, "SLP")) {
        SetFlag(kSeaLevelRemark);
        const std::string_view digits = item.size() >= 6 ? item.substr(item.size() - 3) : std::string_view{};
        if (IsDigits(digits))
            Group().SeaPressureLevel = static_cast<int16_t>(Value(digits));
        return Outcome::Taken;
    }
    // Sign digit s of snTTT: 0 positive, 1 negative; "1////" is a missing value. Another sign
    // ("1/2V4" of a visibility remark) is no such group.
    auto signedTenths = [](char sign, std::string_view digits, float& field) {
        if (sign != '0' && sign != '1')
            return Outcome::NotTaken;
        if (!IsDigits(digits))
            return Outcome::Taken;
        const float value = static_cast<float>(Value(digits) / 10);
        field = sign == '0' || value == 0 ? value : -value;
        return Outcome::Taken;
    };
    auto amount = [this](std::string_view digits, int16_t& field) {
        if (IsDigits(digits) && !runtime::StoreInteger(Value(digits), field))
            return Fail(WrongItemReason::ValueOutOfRange);
        return Outcome::Taken;
    };
    const size_t length = item.size();
    switch (item.front()) {
    case '1':  // 1snTTT: six-hour maximum, e.g. "10142" = 14.2
        if (length == 5)
            return signedTenths(item[1], item.substr(2, 3), mWork.SixHourMaxTemperature);
        break;
    case '2':  // 2snTTT: six-hour minimum
        if (length == 5)
            return signedTenths(item[1], item.substr(2, 3), mWork.SixHourMinTemperature);
        break;
    case '3':  // 3rrrr: three-hour precipitation, hundredths of an inch, all four figures
        if (length == 5)
            return amount(item.substr(1, 4), mWork.ThreeHourPrecipitation);
        break;
    case '4':
        // 4snTTTsnTTT: 24-hour maximum and minimum, e.g. "401001015" = 10.0 and -1.5
        if (length == 9) {
            const Outcome maximum = signedTenths(item[1], item.substr(2, 3), mWork.MaxTemperature);
            if (maximum != Outcome::Taken)
                return maximum;
            return signedTenths(item[5], item.substr(6, 3), mWork.MinTemperature);
        }
        // 4/sss: snow depth in inches, e.g. "4/012"
        if (length == 5)
            return amount(item.substr(2, 3), mWork.SnowDepth);
        break;
    case '5':  // 5appp: pressure tendency, e.g. "52015" = characteristic 2, 1.5 hPa
        if (length == 5) {
            if (!IsDigits(item.substr(1)))
                return Outcome::Taken;
            mWork.PressTendency = static_cast<uint8_t>(item[1] - '0');
            mWork.PressTendencyVal = static_cast<float>(Value(item.substr(2, 3)) / 10);
            return Outcome::Taken;
        }
        break;
    case '6':  // 6rrrr: six-hour precipitation
        if (length == 5)
            return amount(item.substr(1, 4), mWork.SixHourPrecipitation);
        break;
    case '7':  // 7rrrr: 24-hour precipitation
        if (length == 5)
            return amount(item.substr(1, 4), mWork.TotalPrecipitation);
        break;
    case '8':  // 8/CLCMCH: cloud types, e.g. "8/578"; "/" for a type not seen ("8/52/")
        if (length == 5 && item[1] == '/') {
            for (auto [index, field] : {std::pair<size_t, uint8_t*>{2, &mWork.LowCloudType},
                                        {3, &mWork.MiddleCloudType},
                                        {4, &mWork.HighCloudType}}) {
                if (item[index] == '/')
                    continue;
                if (item[index] < '0' || item[index] > '9')
                    return Fail(WrongItemReason::WrongCloudTypes);
                *field = static_cast<uint8_t>(item[index] - '0');
            }
            return Outcome::Taken;
        }
        break;
    case '9':
        // 98mmm: minutes of sunshine, e.g. "98096"
        if (length == 5)
            return amount(item.substr(2, 3), mWork.SunshineTime);
        // 933sss: water equivalent of the snow, e.g. "933021"
        return amount(item.substr(length >= 3 ? length - 3 : 0), mWork.LiquidWaterEquivalent);
    case 'P':  // Prrrr: last hour's precipitation, e.g. "P0012"; not "PK", "PRESRR"
        if (IsDigits(item.substr(1)))
            return amount(item.substr(1), mWork.LastHourPrecipitation);
        if (item.substr(1) == "////")
            return Outcome::Taken;
        break;
    case 'T':  // TsnTTTsnTTT: temperature and dew point in tenths, e.g. "T01230045"
        if (length == 9) {
            const Outcome temperature = signedTenths(item[1], item.substr(2, 3), mWork.Temperature);
            if (temperature != Outcome::Taken)
                return temperature;
            return signedTenths(item[5], item.substr(6, 3), mWork.Dewpoint);
        }
        break;
    default:
        break;
    }
    return Outcome::NotTaken;
}
