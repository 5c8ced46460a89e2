#pragma once
// The diagnostic log: time-stamped lines in one process-wide list (the main window's lstDiag
// shows it), at most 1000 entries, no log file. Every window and class keeps its own LogList;
// all of them write into DiagnosticList().

#include <string>
#include <string_view>

class TextList;

// The one list every LogList writes into.
TextList& DiagnosticList();

// The text as the log writes it: control characters (C0, DEL, C1), the bidirectional marks,
// embeddings, overrides and isolates, the line and paragraph separators, and bytes that are
// not UTF-8 written as escapes ("\n", "\x1B", "\u202E", "\x9B"), so that a name from a
// server can neither break a line nor turn the text around. Windows show such names the
// same way.
std::string EscapedText(std::string_view text);
// Whether the text holds a character EscapedText writes as an escape, other than a byte
// above 0x9F that is not UTF-8.
bool HoldsHiddenCharacters(std::string_view text);

class LogList {
public:
    // Logging on or off for this object only; on after creation.
    bool Enabled = true;

    // When enabled, appends "<date time> - text" (written by EscapedText) and selects it; in
    // every case drops the oldest entry when the list then holds more than 1000.
    void Log(const std::string& text);
    // Asks the list's views to repaint at once.
    void Refresh();

    static constexpr int MaxEntries = 1000;
};
