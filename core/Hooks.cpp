#include "core/Hooks.h"

MsgBoxResult RecordingMessageSink::Show(const std::string& text, MsgBoxStyle style,
                                        MsgBoxButtons buttons, const std::string& title)
{
    messages.push_back({text, style, buttons, title});
    return buttons == MsgBoxButtons::Ok ? MsgBoxResult::Ok : answer;
}

namespace {
RecordingMessageSink defaultSink;
MessageSink* sink = nullptr;
PendingEvents* pendingEvents = nullptr;
BusyPointer* busyPointer = nullptr;
MessageFilters* filters = nullptr;
SheetOpener* sheets = nullptr;
}  // namespace

namespace hooks {
MessageSink& Messages() { return sink ? *sink : defaultSink; }
void SetMessages(MessageSink* newSink) { sink = newSink; }
void ProcessPendingEvents()
{
    if (pendingEvents)
        pendingEvents->Process();
}
void SetPendingEvents(PendingEvents* events) { pendingEvents = events; }
void SetBusy(bool busy)
{
    if (busyPointer)
        busyPointer->SetBusy(busy);
}
void SetBusyPointer(BusyPointer* pointer) { busyPointer = pointer; }
MessageFilters* Filters() { return filters; }
void SetFilters(MessageFilters* newFilters) { filters = newFilters; }
SheetOpener* Sheets() { return sheets; }
void SetSheets(SheetOpener* newSheets) { sheets = newSheets; }
}  // namespace hooks
