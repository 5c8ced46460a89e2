#pragma once
// Process-wide folders, set once at start-up. Each ends in "/".

#include <string>

namespace paths {
// The program folder: settings, station database, language files, maps.
const std::string& AppFolder();
const std::string& MeteoFilesFolder();   // AppFolder + "MeteoFiles/"
const std::string& WrongFilesFolder();   // AppFolder + "WrongFiles/"
// Sets the program folder (a trailing "/" is added when missing) and the two below it.
void SetAppFolder(const std::string& folder);
}  // namespace paths
