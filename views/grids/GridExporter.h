#pragma once
// Comma-separated files of a grid: a header line of the shown columns' captions, then one line
// per listed row in list order, each text followed by ",", "," inside a text written as ".",
// UTF-8 with CR LF line ends. The file is written beside the target under a temporary name and
// takes the target's name only once every byte is on the disk, so a failed export leaves the
// old file as it was and no new file behind.

#include <string>

#include "decoder/ResultRows.h"

class GridTableModel;

class GridExporter {
public:
    struct Outcome {
        bool saved = false;
        std::string error;  // why the file could not be written
    };

    // Writes the file; an existing file of that name is replaced only on success.
    static Outcome WriteCsv(const GridTableModel& model, const std::string& path);

    // The scheduler's export of a decoded bulletin: every row of the table that passes the
    // stored column mask, with the stored units choice, every display filter on and every
    // country, to `bulletinPath` + ".csv". Logs the outcome, shows no message box, and returns
    // true only when the complete file is in place.
    static bool ExportUnattended(results::TableKind kind, const std::string& bulletinPath);

    // Texts of the outcome in the language in force: for a box, or (without the final "!")
    // for a log line.
    static std::string SavedText(bool forBox);
    static std::string FailedText(const std::string& error);
};
