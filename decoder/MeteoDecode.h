#pragma once
// The decoder: reads a bulletin file or a typed message line by line, assembles and types
// its messages, hands them to the SYNOP, METAR/SPECI/TAF or fronts decoder and fills the
// result tables (ResultTables.h) or the Fronts table. It reaches windows only through
// core/Hooks.h (progress, pending events, busy pointer, filters, sheets), so it runs headless.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "decoder/BulletinReader.h"
#include "decoder/DecodeContext.h"

class DBUtility;
class DecodeProgress;
class FrontsDecoder;
class LogList;
class MetarDecoder;
class StationLookup;
class SynopDecoder;

class MeteoDecode : private MessageDispatch {
public:
    // A line longer than this is refused with a log line, unread: real bulletin lines are a
    // few dozen characters, and a typed message is one report.
    static constexpr size_t kMaxLineLength = 65536;
    // A bulletin file larger than this is refused unread (the largest download, 200 MB by
    // default, fits). A file is read a piece at a time: its text is never held whole.
    static constexpr int64_t kMaxFileBytes = int64_t{512} << 20;
    // The bytes of a file read at a time: a line longer than this is passed over.
    static constexpr size_t kReadPieceBytes = size_t{1} << 20;

    // Reads the capacity (settings key MaxMessages) and opens its own connection to the
    // station database of the program folder.
    MeteoDecode();
    // The same on a given database file (tools and tests).
    explicit MeteoDecode(const std::string& databasePath);
    ~MeteoDecode() override;
    MeteoDecode(const MeteoDecode&) = delete;
    MeteoDecode& operator=(const MeteoDecode&) = delete;

    // Pause request: while set, a running DecodeFile only gives pending events a turn.
    bool Break() const { return mBreak; }
    void Break(bool value) { mBreak = value; }

    // Empties the Fronts table (the program's start).
    void ResetFrontsTable();

    // Look-ups in the station table (see StationLookup).
    std::string GetCountryByStation(const std::string& station);
    std::string GetStationByWMOIndex(int32_t wmoIndex, StationValue& latPosition,
                                     StationValue& longPosition, StationValue& quadrant);
    std::string GetIcaoNameByStation(const std::string& station);
    std::string GetStationByIcaoName(const std::string& icaoName);
    int32_t GetICAOIdByStation(const std::string& station);
    void GetWMOList(const std::string& country, std::vector<std::string>& list);

    // Decodes a whole bulletin file; the file itself is only read. Only a regular file is
    // read: anything else (a FIFO, a folder, a device) or a file that cannot be opened is
    // refused at once with a log line, Stats().Unreadable set and false returned. A read that
    // fails part way ends the run there the same way, with what was read decoded.
    bool DecodeFile(const std::string& fileName);
    // Why the last DecodeFile could not read its file (the system's text); empty otherwise.
    const std::string& ReadError() const { return mReadError; }
    // Decodes one typed message; false when a report was stored (and shown on its sheet).
    bool DecodeLine(const std::string& textLine);
    // Stop request: a running DecodeFile ends after the line in progress.
    void CloseFile();

    // Text of one METAR weather bit word.
    std::string ComposeWeatherField(int32_t field);

    int32_t MaxMessages() const { return mContext->MaxMessages; }
    void SetMaxMessages(int32_t maxMessages);
    bool LineMode() const { return mContext->LineMode; }
    // The progress window of file runs; null (the default) shows nothing.
    void SetProgress(DecodeProgress* progress) { mContext->Progress = progress; }

    // Counts of the last run (messages read, stored, rejected, filtered, skipped).
    const DecodeStats& Stats() const { return mContext->Stats; }
    // Path of the last file run's reject file; empty in line mode.
    const std::string& RejectFilePath() const { return mRejectPath; }
    // Messages completed over the object's life.
    int32_t MessageCount() const;

    DecodeContext& Context() { return *mContext; }

private:
    void Create(const std::string& databasePath);
    void ResetRun();
    void RefuseLongLine(size_t length);
    bool DecodeMessage() override;
    // Splits the message into Items and sets MessageStart to its report's first group.
    void SplitItems();
    // A message of the other kind than the run's: skipped, and its bulletin named once.
    void NameSkippedBulletin();

    std::unique_ptr<LogList> mLog;
    std::unique_ptr<DBUtility> mDb;
    std::unique_ptr<StationLookup> mLookup;
    std::unique_ptr<DecodeContext> mContext;
    std::unique_ptr<SynopDecoder> mSynop;
    std::unique_ptr<MetarDecoder> mMetar;
    std::unique_ptr<FrontsDecoder> mFronts;
    std::unique_ptr<BulletinReader> mReader;
    std::string mItemsText;  // the text that Items point into
    bool mBreak = false;
    // The bulletin (its heading's line) whose skipped messages were named last in the run.
    int32_t mNamedBulletin = 0;
    bool mNamedSkips = false;
    std::string mRejectPath;
    std::string mReadError;
};
