#pragma once
// Test station tables built from the bulletins themselves.

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// Adds a placed METAR station for every four-letter indicator word of `files` to the station
// table of `database`, so that no report is dropped as unknown. Gives the database error, or an
// empty text when the stations were added.
std::string AddIndicatorStations(const std::vector<std::filesystem::path>& files, const std::string& database);

}  // namespace testsupport
