#include "decoder/DecodeContext.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "core/Hooks.h"
#include "core/LogList.h"
#include "core/TextUtility.h"
#include "decoder/StationLookup.h"

DecodeContext::DecodeContext(LogList& log, StationLookup& lookup) : log_(log), lookup_(lookup) {}

DecodeContext::~DecodeContext()
{
    CloseRejectFile();
}

void DecodeContext::Log(const std::string& text)
{
    log_.Log(text);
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
    if (inMessage_) {
        if (!messageRejected_)
            rejectReason_ = reason;
        messageRejected_ = true;
    } else {
        ++Stats.MessagesRead;
        ++Stats.Rejected;
        ++Stats.Reasons[static_cast<size_t>(reason)];
    }
    if (LineMode || reject_ == nullptr)
        return;
    std::fwrite(text.data(), 1, text.size(), reject_);
    std::fwrite("\r\n", 1, 2, reject_);
}

void DecodeContext::NoteFiltered(RejectReason reason)
{
    if (!messageFiltered_)
        filterReason_ = reason;
    messageFiltered_ = true;
}

void DecodeContext::NoteSkipped(RejectReason reason)
{
    skipReason_ = reason;
    messageSkipped_ = true;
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
    lookup_.FillStationData(field, value, station);
}

std::string DecodeContext::GetShipCountry(std::string_view callSign)
{
    return lookup_.GetShipCountry(callSign);
}

std::string DecodeContext::GetStationByIcaoName(std::string_view icaoName)
{
    return lookup_.GetStationByIcaoName(icaoName);
}

void DecodeContext::ComposeStationTexts(StationRecord& station)
{
    StationLookup::ComposeStationTexts(station);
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
        const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (descriptor < 0) {
            if (errno == ELOOP)
                continue;  // a link in the reject folder is never written through
            return {};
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
        reject_ = ::fdopen(descriptor, "wb");
        if (reject_ == nullptr) {
            ::close(descriptor);
            return {};
        }
        return path;
    }
    return {};
}

void DecodeContext::CloseRejectFile()
{
    if (reject_ != nullptr) {
        std::fclose(reject_);  // releases the lock
        reject_ = nullptr;
    }
}

void DecodeContext::BeginMessage()
{
    inMessage_ = true;
    messageRejected_ = false;
    messageFiltered_ = false;
    messageSkipped_ = false;
    lookupFailures_ = lookup_.Failures();
}

void DecodeContext::EndMessage(bool nothingStored)
{
    inMessage_ = false;
    ++Stats.MessagesRead;
    if (!nothingStored) {
        ++Stats.Stored;
        return;
    }
    RejectReason reason = RejectReason::DecodeFailure;
    if (messageRejected_) {
        ++Stats.Rejected;
        reason = rejectReason_;
    } else if (messageSkipped_) {
        ++Stats.Skipped;
        reason = skipReason_;
    } else if (lookup_.Failures() != lookupFailures_) {
        // Dropped because the station database could not answer: no filter did that.
        ++Stats.Failed;
        ++Stats.LookupFailed;
        reason = RejectReason::StationLookupFailed;
    } else if (messageFiltered_) {
        ++Stats.Filtered;
        reason = filterReason_;
    } else {
        ++Stats.Failed;
    }
    ++Stats.Reasons[static_cast<size_t>(reason)];
}
