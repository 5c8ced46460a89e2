#include "core/LogList.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "core/ListUtility.h"
#include "core/TextList.h"

TextList& DiagnosticList()
{
    static TextList list;
    return list;
}

namespace {
// Local date and time as "14/12/2026 10:05:31".
std::string DateTimeText()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%d/%m/%Y %H:%M:%S", &local);
    return text;
}
}  // namespace

void LogList::Log(const std::string& text)
{
    TextList& list = DiagnosticList();
    if (Enabled) {
        std::string line = DateTimeText() + " - " + text;
        bool itemPresent = true;  // the log is never scanned for duplicates
        ListUtility::AddLineOnList(list, line, itemPresent);
    }
    if (list.Count() > MaxEntries)
        list.RemoveAt(0);
}

void LogList::Refresh() { DiagnosticList().Refresh(); }
