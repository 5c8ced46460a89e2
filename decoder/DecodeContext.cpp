#include "decoder/DecodeContext.h"

#include "core/Hooks.h"
#include "core/LogList.h"
#include "core/TextUtility.h"
#include "decoder/StationLookup.h"

DecodeContext::DecodeContext(LogList& log, StationLookup& lookup) : log_(log), lookup_(lookup) {}

DecodeContext::~DecodeContext() = default;

void DecodeContext::Log(const std::string& text)
{
    log_.Log(text);
}

void DecodeContext::LogFailure(const std::string& description)
{
    Log(description + "; Line: " + std::to_string(LineNumber));
}

void DecodeContext::WriteReject(std::string_view text)
{
    if (inMessage_) {
        messageRejected_ = true;
    } else {
        ++Stats.MessagesRead;
        ++Stats.Rejected;
    }
    if (LineMode || !reject_.is_open())
        return;
    reject_.write(text.data(), static_cast<std::streamsize>(text.size()));
    reject_.write("\r\n", 2);
}

void DecodeContext::NoteFiltered()
{
    messageFiltered_ = true;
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
    lookup_.ComposeStationTextsOnce(station);
}

void DecodeContext::CountStoredReport(int16_t& count)
{
    ++RecordIndex;
    count = RecordIndex;
    if (RecordIndex >= MaxMessages) {
        Log(std::to_string(MaxMessages) +
            Say(" Msg: Numero Massimo di messaggi raggiunto.", " Msg: Max Message number reached."));
        StopFlag = true;
    }
}

bool DecodeContext::OpenRejectFile(const std::string& path)
{
    reject_.close();
    reject_.clear();
    reject_.open(path, std::ios::binary | std::ios::trunc);
    return reject_.is_open();
}

void DecodeContext::CloseRejectFile()
{
    reject_.close();
}

void DecodeContext::BeginMessage()
{
    inMessage_ = true;
    messageRejected_ = false;
    messageFiltered_ = false;
}

void DecodeContext::EndMessage(bool nothingStored, bool skipped)
{
    inMessage_ = false;
    ++Stats.MessagesRead;
    if (!nothingStored)
        ++Stats.Stored;
    else if (messageRejected_)
        ++Stats.Rejected;
    else if (skipped)
        ++Stats.Skipped;
    else if (messageFiltered_)
        ++Stats.Filtered;
    else
        ++Stats.Failed;
}
