#pragma once
// The diagnostic log: time-stamped lines in one process-wide list (the main window's lstDiag
// shows it), at most 1000 entries, no log file. Every window and class keeps its own LogList;
// all of them write into DiagnosticList().

#include <string>

class TextList;

// The one list every LogList writes into.
TextList& DiagnosticList();

class LogList {
public:
    // Logging on or off for this object only; on after creation.
    bool Enabled = true;

    // When enabled, appends "<date time> - text" and selects it, control characters of the
    // text written as escapes ("\n", "\x1B"); in every case drops the
    // oldest entry when the list then holds more than 1000.
    void Log(const std::string& text);
    // Asks the list's views to repaint at once.
    void Refresh();

    static constexpr int MaxEntries = 1000;
};
