#pragma once
// A program folder that cannot be written. Start-up finds it out once; from then on the
// settings changed during the run are kept in memory only (reads see them), and the station
// database is opened read-only as it stands.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace programfolder {
// Whether a file can be made in the folder (tried with a file of its own: one without a name
// where the file system makes them, else a named one removed at once).
bool Writable(const std::string& folder);
// The check start-up uses; tests put their own in place (root may write anywhere).
void SetWritableCheck(std::function<bool(const std::string& folder)> check);
bool CheckWritable(const std::string& folder);

// Removes what writers of the program that ended before they were done (a signal, a power cut)
// left beside the files it writes: the settings and the program folder's other files of its
// own, the reject files in WrongFiles, the exports in MeteoFiles and its sub-folders, and the
// unfinished files that the writers' records in the program folder name (exports to any
// folder), and the files of write checks ended in the program folder. Files of other names
// there are the user's and stay. The paths removed.
std::vector<std::string> SweepLeftovers();
// Whether replacements of files the user named keep records in the program folder (for the
// sweep to find what a killed writer left), those the sweep finds by their names excepted.
void RecordReplacements(bool record);

// The folder cannot be written (set at start-up). Switching it empties the unsaved settings.
void SetReadOnly(bool readOnly);
bool ReadOnly();

// Settings changed while the folder cannot be written, by key.
bool UnsavedSetting(std::string_view key, std::string& value);
void StoreUnsavedSetting(const std::string& key, const std::string& value);
}  // namespace programfolder
