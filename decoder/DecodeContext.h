#pragma once
// The state of one decoding run, shared by the bulletin reader, the dispatch and the message
// decoders, with the services they call (log, reject file, station look-ups, filters).
// MeteoDecode owns one and hands it by reference to its SYNOP and METAR decoders.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Language.h"
#include "core/RegularFile.h"
#include "decoder/RejectReason.h"
#include "decoder/WrongItemReason.h"
#include "decoder/records/StationRecord.h"

class DecodeProgress;
class LogList;
class StationLookup;

// What became of the messages of a run. Every message the reader completes ends in exactly
// one of Stored, Rejected (written to the .Wrong file, or refused in line mode), Filtered
// (dropped by a filter), Skipped (a message of the other kind, or a type that has no
// decoder) and Failed (not stored for any other reason). Each of those has its reason, counted
// in Reasons; each wrong-item log line is counted in WrongItems.
struct DecodeStats {
    int64_t MessagesRead = 0;
    int64_t Stored = 0;
    int64_t Rejected = 0;
    int64_t Filtered = 0;
    int64_t Skipped = 0;
    int64_t Failed = 0;
    // Of Failed: reports whose station look-up could not be answered (the station database is
    // missing or damaged).
    int64_t LookupFailed = 0;
    // The input could not be read as a regular file: nothing was decoded.
    bool Unreadable = false;
    // The table capacity stopped the run; NotDecodedBytes of the input were left unread.
    bool CapacityReached = false;
    int64_t NotDecodedBytes = 0;
    // Lines longer than any bulletin line, refused unread.
    int64_t LongLines = 0;
    int64_t Lines = 0;
    int64_t Bytes = 0;
    double Seconds = 0;
    std::array<int64_t, kRejectReasonCount> Reasons{};
    std::array<int64_t, kWrongItemReasonCount> WrongItems{};

    int64_t Count(RejectReason reason) const { return Reasons[static_cast<size_t>(reason)]; }
    int64_t Count(WrongItemReason reason) const { return WrongItems[static_cast<size_t>(reason)]; }
};

class DecodeContext {
public:
    DecodeContext(LogList& log, StationLookup& lookup);
    DecodeContext(const DecodeContext&) = delete;
    DecodeContext& operator=(const DecodeContext&) = delete;
    ~DecodeContext();

    // ---- The message being dispatched ----
    // Blank-separated groups of the message, index 0 first. The views point into the
    // dispatch's own copy of the message text and stay valid until the next message is
    // dispatched; copy a group that must live longer.
    std::vector<std::string_view> Items;
    std::string MessageBody;   // the message text as collected (heading groups included)
    std::string MessageType;   // "AAXX", "BBXX", "METAR", "SPECI", "TAF", "SIGMET", "FRONTS" or ""
    std::string Heading;       // the heading block of the current bulletin
    // Before the dispatch: the character position in MessageBody just before the coded report
    // (-1 none); during a decoder's call: the index in Items of the report's first group.
    int32_t MessageStart = 0;

    // ---- The run ----
    int32_t LineNumber = 0;      // input lines read in the run; quoted as "Line: " in logs
    bool LineMode = false;       // a typed message: no headings, no reject file, no filters
    // Rows stored in the run, the next row index. 16-bit like the tables' counts.
    int16_t RecordIndex = 0;
    // Capacity of the result tables, 0 to 32766 (see ResultTables.h).
    int32_t MaxMessages = 0;
    bool StopFlag = false;       // ends the file loop after the current line
    uint8_t StationTypeMask = 0; // bits 1 buoy, 2 ship, 4 land
    uint8_t QuadrantMask = 0;    // bits 1, 2, 4, 8 for quadrants 1, 3, 5, 7
    uint8_t RunKind = 0;         // 0 none, 1 SYNOP, 2 METAR: the table the run fills
    bool FirstMessage = true;    // no message of the run has been dispatched yet
    DecodeProgress* Progress = nullptr;  // the progress window; null when headless

    DecodeStats Stats;

    // ---- Services ----
    // One line of the diagnostic list.
    void Log(const std::string& text);
    // The description of an unexpected failure + "; Line: " + LineNumber.
    void LogFailure(const std::string& description);
    // One log line about a wrong item of the current report, counted under its reason.
    void LogWrongItem(WrongItemReason reason, const std::string& text);
    // One rejected text + CR LF into the run's .Wrong file; nothing in line mode. Counts the
    // current message (or, between messages, the text itself) as rejected for this reason.
    void WriteReject(RejectReason reason, std::string_view text);
    // A text that is no message (a bulletin heading without reports) into the .Wrong file,
    // counted nowhere.
    void WriteRejectText(std::string_view text);
    // The SYNOP and METAR decoders call this when a filter drops the current report.
    void NoteFiltered(RejectReason reason);
    // The dispatch calls this for a message that no decoder of the run takes.
    void NoteSkipped(RejectReason reason);
    // The country filter: true when the country passes (always with no filter set).
    bool CheckCountryList(const std::string& country);
    // 0 Italian, other values English.
    uint8_t Language() const;
    // The text of the language in force: Italian or English.
    const char* Say(const char* italian, const char* english) const
    {
        return IsItalian(Language()) ? italian : english;
    }

    // Completes a record from the station table. field: "WMOIndex" (value the five digits
    // IIiii) or "IcaoName" (value the indicator, with or without surrounding apostrophes).
    void FillStationData(std::string_view field, std::string_view value, StationRecord& station);
    // Country of a ship's call sign from the ShipCountry ranges; empty when none places it.
    std::string GetShipCountry(std::string_view callSign);
    // Name of the station with this ICAO indicator; empty when none.
    std::string GetStationByIcaoName(std::string_view icaoName);
    // The same for a bulletin's sender, kept for the run (the progress window asks at every report).
    const std::string& SenderCity(std::string_view icaoName);
    // Turns the record into its display form in place (positions, quadrant, kind, country).
    void ComposeStationTexts(StationRecord& station);

    // After a row was written at index `count` of its table: raises RecordIndex, sets
    // count = RecordIndex, and when the capacity is reached logs it and sets StopFlag.
    void CountStoredReport(int16_t& count);

    // ---- Used by MeteoDecode ----
    // Opens the reject file "<base>.Wrong", locked for this run. When another run holds
    // that name, "<base>-2.Wrong", "<base>-3.Wrong", ... so that runs at once never mix their
    // lines; a name that holds a link or anything but a regular file is refused (logged) and
    // passed over. The name taken, or "" when none could be made. The run's lines go to a
    // file beside it: the file at the name stays as it was until the run closes it.
    std::string OpenRejectFile(const std::string& base);
    // The run is complete: its lines replace the reject file. A write that failed on the way
    // is logged, and the file at the name stays as it was.
    void CloseRejectFile();
    // The run was stopped or failed: its lines are dropped and the file at the name stays.
    void AbandonRejectFile();
    // Start of a message's bookkeeping; the result of its end.
    void BeginMessage();
    void EndMessage(bool nothingStored);
    StationLookup& Lookup() { return mLookup; }

private:
    LogList& mLog;
    StationLookup& mLookup;
    // Ends the claim on the reject file's name; a file the claim made is removed unless kept.
    void ReleaseRejectName(bool keep);
    // Writes the buffered reject lines to the run's file.
    void FlushRejects();

    FileReplacement mReject;
    bool mRejectOpen = false;
    int mRejectLock = -1;      // the descriptor of the file at the name, locked (flock)
    bool mRejectMade = false;  // no file was at the name before this run's claim
    std::string mRejectPath;
    std::string mRejectBuffer;      // lines not yet written
    std::string mRejectWriteError;  // the cause of the first write that failed
    // What the current message has come to so far.
    bool mInMessage = false;
    bool mMessageRejected = false;
    bool mMessageFiltered = false;
    bool mMessageSkipped = false;
    RejectReason mRejectReason = RejectReason::DecodeFailure;
    RejectReason mFilterReason = RejectReason::DecodeFailure;
    RejectReason mSkipReason = RejectReason::DecodeFailure;
    int64_t mLookupFailures = 0;  // the look-ups' failure count when the message began
};
