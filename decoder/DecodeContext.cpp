#include "decoder/DecodeContext.h"

#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/Hooks.h"
#include "core/LogList.h"
#include "core/RegularFile.h"
#include "core/TextUtility.h"
#include "decoder/StationLookup.h"

DecodeContext::DecodeContext(LogList& log, StationLookup& lookup) : mLog(log), mLookup(lookup) {}

DecodeContext::~DecodeContext()
{
    CloseRejectFile();
}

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
    if (LineMode || mReject == nullptr)
        return;
    if ((std::fwrite(text.data(), 1, text.size(), mReject) != text.size() ||
         std::fwrite("\r\n", 1, 2, mReject) != 2) &&
        mRejectWriteError == 0)
        mRejectWriteError = errno;
}

void DecodeContext::NoteFiltered(RejectReason reason)
{
    if (!mMessageFiltered)
        mFilterReason = reason;
    mMessageFiltered = true;
}

void DecodeContext::NoteSkipped(RejectReason reason)
{
    mSkipReason = reason;
    mMessageSkipped = true;
}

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

void DecodeContext::ComposeStationTexts(StationRecord& station)
{
    mLookup.ComposeStationTextsOnce(station);
}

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

std::string DecodeContext::OpenRejectFile(const std::string& base)
{
    CloseRejectFile();
    for (int attempt = 1; attempt <= 100; ++attempt) {
        std::string path = base;
        if (attempt > 1) {
            path += '-';
            path += std::to_string(attempt);
        }
        path += ".Wrong";
        std::string error;
        bool refused = false;
        const int descriptor = OpenRegularFileForWriting(path, 0644, error, refused);
        if (descriptor < 0) {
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
        // Only the last run over a bulletin file is kept.
        if (::ftruncate(descriptor, 0) != 0) {
            ::close(descriptor);
            return {};
        }
        mReject = ::fdopen(descriptor, "wb");
        if (mReject == nullptr) {
            ::close(descriptor);
            return {};
        }
        mRejectPath = path;
        mRejectWriteError = 0;
        return path;
    }
    return {};
}

void DecodeContext::CloseRejectFile()
{
    if (mReject == nullptr)
        return;
    // A full disk shows at a write or when the last lines go out at the close.
    if (std::fclose(mReject) != 0 && mRejectWriteError == 0)  // releases the lock
        mRejectWriteError = errno;
    mReject = nullptr;
    if (mRejectWriteError != 0)
        Log(Say("Impossibile scrivere il file: ", "Cannot write file: ") + mRejectPath + " (" +
            std::strerror(mRejectWriteError) + ")");
}

void DecodeContext::BeginMessage()
{
    mInMessage = true;
    mMessageRejected = false;
    mMessageFiltered = false;
    mMessageSkipped = false;
    mLookupFailures = mLookup.Failures();
}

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
