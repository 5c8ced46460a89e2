/*
 * Holds the state of one decoding run: the log, the statistics counters, calls passed on to the
 * station lookup, and the reject file. Each message is bracketed by BeginMessage and EndMessage;
 * WriteReject, NoteFiltered and NoteSkipped mark the open message, and EndMessage counts it under
 * one outcome chosen in a fixed order of precedence. Reject lines are buffered and written through
 * mReject. OpenRejectFile picks and locks a name, CloseRejectFile commits the file, and
 * AbandonRejectFile discards it.
 */
#include "decoder/DecodeContext.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Hooks.h"
#include "core/LogList.h"
#include "core/TextUtility.h"
#include "decoder/StationLookup.h"

DecodeContext::DecodeContext(LogList& log, StationLookup& lookup) : mLog(log), mLookup(lookup) {}

namespace {

// Reject lines are written in pieces of about this size.
constexpr size_t kRejectBufferBytes = 65536;

}  // namespace

// A reject file still open here is cancelled rather than committed, and its name is removed if
// this run created it.
DecodeContext::~DecodeContext() { AbandonRejectFile(); }

void DecodeContext::Log(const std::string& text)
{
    mLog.Log(text);
}

void DecodeContext::LogFailure(const std::string& description)
{
    Log(description + "; Line: " + std::to_string(LineNumber));
}

void DecodeContext::LogWrongItem(WrongItemReason reason, const std::string& text)
{
    ++Stats.WrongItems[static_cast<size_t>(reason)];
    Log(text);
}

// Between BeginMessage and EndMessage only the first reason is kept, and counting waits for
// EndMessage. Outside a message the text counts at once as a message read and rejected. The text
// is written in both cases.
void DecodeContext::WriteReject(RejectReason reason, std::string_view text)
{
    if (mInMessage) {
        if (!mMessageRejected)
            mRejectReason = reason;
        mMessageRejected = true;
    } else {
        ++Stats.MessagesRead;
        ++Stats.Rejected;
        ++Stats.Reasons[static_cast<size_t>(reason)];
    }
    WriteRejectText(text);
}

// Nothing is buffered in LineMode or without an open reject file. Each line ends in CRLF, and the
// buffer is written once it reaches kRejectBufferBytes.
void DecodeContext::WriteRejectText(std::string_view text)
{
    if (LineMode || !mRejectOpen)
        return;
    mRejectBuffer += text;
    mRejectBuffer += "\r\n";
    if (mRejectBuffer.size() >= kRejectBufferBytes)
        FlushRejects();
}

// After the first write error, later buffers are dropped unwritten, so the error kept is the first
// one. The buffer is cleared either way.
void DecodeContext::FlushRejects()
{
    if (!mRejectBuffer.empty() && mRejectWriteError.empty() && !mReject.Write(mRejectBuffer))
        mRejectWriteError = mReject.Error();
    mRejectBuffer.clear();
}

// The first filter reason of a message is kept; later ones are ignored.
void DecodeContext::NoteFiltered(RejectReason reason)
{
    if (!mMessageFiltered)
        mFilterReason = reason;
    mMessageFiltered = true;
}

// Unlike the filter reason, each call overwrites the skip reason, so the last one wins.
void DecodeContext::NoteSkipped(RejectReason reason)
{
    mSkipReason = reason;
    mMessageSkipped = true;
}

// With no filters hook installed, every country passes.
bool DecodeContext::CheckCountryList(const std::string& country)
{
    MessageFilters* filters = hooks::Filters();
    return filters == nullptr || filters->CheckCountryList(country);
}

uint8_t DecodeContext::Language() const
{
    return TextUtility::Instance().Language();
}

void DecodeContext::FillStationData(std::string_view field, std::string_view value,
                                    StationRecord& station)
{
    mLookup.FillStationData(field, value, station);
}

std::string DecodeContext::GetShipCountry(std::string_view callSign)
{
    return mLookup.GetShipCountry(callSign);
}

std::string DecodeContext::GetStationByIcaoName(std::string_view icaoName)
{
    return mLookup.GetStationByIcaoName(icaoName);
}

const std::string& DecodeContext::SenderCity(std::string_view icaoName)
{
    return mLookup.SenderCity(icaoName);
}

void DecodeContext::ComposeStationTexts(StationRecord& station)
{
    mLookup.ComposeStationTextsOnce(station);
}

// RecordIndex is raised before it is copied, so the first stored report gets 1. With MaxMessages
// 1000, the 1000th report sets StopFlag and CapacityReached.
void DecodeContext::CountStoredReport(int16_t& count)
{
    ++RecordIndex;
    count = RecordIndex;
    if (RecordIndex >= MaxMessages) {
        Log(std::to_string(MaxMessages) +
            Say(" Msg: Numero Massimo di messaggi raggiunto.", " Msg: Max Message number reached."));
        StopFlag = true;
        Stats.CapacityReached = true;
    }
}

// Tries base.Wrong, then base-2.Wrong up to base-100.Wrong, skipping refused or already locked
// names. Returns the path chosen, or an empty string.
std::string DecodeContext::OpenRejectFile(const std::string& base)
{
    AbandonRejectFile();
    for (int attempt = 1; attempt <= 100; ++attempt) {
        std::string path = base;
        if (attempt > 1) {
            path += '-';
            path += std::to_string(attempt);
        }
        path += ".Wrong";
        struct stat before {};
        // True when nothing stood at the name before the open, so only a file this run created is
        // ever unlinked.
        const bool made = ::lstat(path.c_str(), &before) != 0;
        std::string error;
        bool refused = false;
        const int descriptor = OpenRegularFileForWriting(path, 0644, error, refused);
        if (descriptor < 0) {
            // Any failure other than a refusal ends the search with no file.
            if (!refused)
                return {};
            // A link, a FIFO or a device at the name is never written to: the next name.
            Log(Say("File rifiutato: ", "File refused: ") + path + " (" + error + ")");
            continue;
        }
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            ::close(descriptor);  // another run writes this one
            continue;
        }
        // The descriptor stays open as long as the file is in use, because closing it drops the
        // lock.
        mRejectLock = descriptor;
        mRejectMade = made;
        mRejectPath = path;
        // Only the last complete run over a bulletin file is kept: its lines take the name
        // once they are all written.
        if (!mReject.Open(path, FileReplacement::Kind::UserFile)) {
            ReleaseRejectName(false);
            return {};
        }
        mRejectOpen = true;
        mRejectWriteError.clear();
        mRejectBuffer.clear();
        return path;
    }
    return {};
}

// Buffered lines are flushed before the commit, and the commit is skipped after a write error. The
// name is kept only when neither step failed.
void DecodeContext::CloseRejectFile()
{
    if (!mRejectOpen)
        return;
    mRejectOpen = false;
    FlushRejects();
    // A full disk shows at a write or when the file goes to the disk at the commit.
    if (mRejectWriteError.empty() && !mReject.Commit())
        mRejectWriteError = mReject.Error();
    mReject.Cancel();
    const bool written = mRejectWriteError.empty();
    ReleaseRejectName(written);
    if (!written)
        Log(Say("Impossibile scrivere il file: ", "Cannot write file: ") + mRejectPath + " (" +
            mRejectWriteError + ")");
}

void DecodeContext::AbandonRejectFile()
{
    if (!mRejectOpen)
        return;
    mRejectOpen = false;
    mReject.Cancel();
    mRejectBuffer.clear();
    ReleaseRejectName(false);
}

// The file is unlinked before the descriptor is closed, so no other run can take the name in
// between.
void DecodeContext::ReleaseRejectName(bool keep)
{
    if (mRejectLock < 0)
        return;
    // Still locked: no other run has the name yet.
    if (!keep && mRejectMade)
        ::unlink(mRejectPath.c_str());
    ::close(mRejectLock);  // releases the lock
    mRejectLock = -1;
}

// Snapshots the lookup failure count, so EndMessage can tell whether this message caused new
// failures.
void DecodeContext::BeginMessage()
{
    mInMessage = true;
    mMessageRejected = false;
    mMessageFiltered = false;
    mMessageSkipped = false;
    mLookupFailures = mLookup.Failures();
}

// Precedence is rejected, then skipped, then lookup failure, then filtered, else a plain decode
// failure. A message both filtered and rejected counts once, as Rejected, under its reject reason.
void DecodeContext::EndMessage(bool nothingStored)
{
    mInMessage = false;
    ++Stats.MessagesRead;
    if (!nothingStored) {
        ++Stats.Stored;
        return;
    }
    RejectReason reason = RejectReason::DecodeFailure;
    if (mMessageRejected) {
        ++Stats.Rejected;
        reason = mRejectReason;
    } else if (mMessageSkipped) {
        ++Stats.Skipped;
        reason = mSkipReason;
    } else if (mLookup.Failures() != mLookupFailures) {
        // Dropped because the station database could not answer: no filter did that.
        ++Stats.Failed;
        ++Stats.LookupFailed;
        reason = RejectReason::StationLookupFailed;
    } else if (mMessageFiltered) {
        ++Stats.Filtered;
        reason = mFilterReason;
    } else {
        ++Stats.Failed;
    }
    ++Stats.Reasons[static_cast<size_t>(reason)];
}
