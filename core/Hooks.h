#pragma once
// What core/ and decoder/ need of windows, as small interfaces. The program installs Qt
// implementations at start-up; tests and headless tools install fakes or keep the defaults
// (a recording message sink, no pending events, no progress, no filters, no sheets).

#include <cstdint>
#include <string>
#include <vector>

class TextList;

// Message boxes.
enum class MsgBoxStyle { Critical, Exclamation, Information, Question };
enum class MsgBoxButtons { Ok, YesNo, OkCancel };
enum class MsgBoxResult { Ok, Cancel, Yes, No };

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual MsgBoxResult Show(const std::string& text, MsgBoxStyle style,
                              MsgBoxButtons buttons = MsgBoxButtons::Ok,
                              const std::string& title = {}) = 0;
};

// Never blocks: keeps every message and answers with a preset result. Used by tests, by
// headless tools and while unattended work runs.
class RecordingMessageSink : public MessageSink {
public:
    struct Entry {
        std::string text;
        MsgBoxStyle style;
        MsgBoxButtons buttons;
        std::string title;
    };
    MsgBoxResult Show(const std::string& text, MsgBoxStyle style, MsgBoxButtons buttons,
                      const std::string& title) override;
    std::vector<Entry> messages;
    MsgBoxResult answer = MsgBoxResult::Ok;  // given to Yes/No and Ok/Cancel boxes
};

// Gives pending window events a turn (the old DoEvents).
class PendingEvents {
public:
    virtual ~PendingEvents() = default;
    virtual void Process() = 0;
};

// The busy pointer of the main window.
class BusyPointer {
public:
    virtual ~BusyPointer() = default;
    virtual void SetBusy(bool busy) = 0;
};

// Labels of the decoding progress window that the decoders write.
enum class DecodeLabel { MsgNum, CountryNum, Type, Sender, SenderCity, MsgId, Day, Time, Country, WMO };

// The decoding progress window as the decoder sees it.
class DecodeProgress {
public:
    virtual ~DecodeProgress() = default;
    virtual void SetMaximum(int64_t bytes) = 0;
    // Bar value, bytes read and percentage; the window may coalesce repaints.
    virtual void SetPosition(int64_t bytes) = 0;
    virtual void SetLabel(DecodeLabel label, const std::string& text) = 0;
    virtual TextList& Countries() = 0;  // lstCountry
    virtual TextList& Stations() = 0;   // lstWMO
    // Makes the window visible and repaints it after a decoded report.
    virtual void ShowReport() = 0;
};

// The three message filters (country, quadrant, station kind).
class MessageFilters {
public:
    virtual ~MessageFilters() = default;
    virtual uint8_t GetStationType() = 0;    // bits 1 buoy, 2 ship, 4 land
    virtual uint8_t GetQudrantFilter() = 0;  // bits 1, 2, 4, 8 for quadrants 1, 3, 5, 7
    virtual bool CheckCountryList(const std::string& country) = 0;
};

// The single-station sheets.
class SheetOpener {
public:
    virtual ~SheetOpener() = default;
    virtual void ShowSynopDataRecord(int16_t index) = 0;
    virtual void ShowMetarDataRecord(int16_t index) = 0;
    // A user's pick in a grid or on a map: the row is shown and the sheet comes to the
    // front with the focus. The decoder's calls above leave the sheet where it is.
    virtual void PickSynopDataRecord(int16_t index) { ShowSynopDataRecord(index); }
    virtual void PickMetarDataRecord(int16_t index) { ShowMetarDataRecord(index); }
};

// Process-wide hooks. A null argument restores the default.
namespace hooks {
MessageSink& Messages();
void SetMessages(MessageSink* sink);
void ProcessPendingEvents();
void SetPendingEvents(PendingEvents* events);
void SetBusy(bool busy);
void SetBusyPointer(BusyPointer* pointer);
// The busy pointer for the life of a scope.
class BusyScope {
public:
    BusyScope() { SetBusy(true); }
    ~BusyScope() { SetBusy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};
MessageFilters* Filters();  // null: every message passes
void SetFilters(MessageFilters* filters);
SheetOpener* Sheets();      // null: nothing is shown
void SetSheets(SheetOpener* sheets);
}  // namespace hooks
