#pragma once
// A throw-away program folder for a test: settings made from the shipped defaults, a station
// database, optionally the laid-out data files of the build, a recording message sink, English
// texts in the reports' own units. The folder is the program's folder while the object lives;
// it is removed with the object, and the hooks it set are cleared.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/AppPaths.h"
#include "core/Hooks.h"
#include "core/SettingKey.h"
#include "support/TestFiles.h"

namespace testsupport {

// Stations of the decoder tests: a land station in each quadrant, one without heights, two
// United States airports, and three call-sign ranges.
extern const char* const kTestStations;

struct FolderSetup {
    // The laid-out data files of the build (language files, maps, station lists, help).
    bool dataFiles = false;
    // The shipped station lists (WMO and ICAO), imported once per test program and copied in;
    // otherwise the tables of the schema script and then `stationSql`.
    bool shippedStations = false;
    std::string stationSql = kTestStations;
    // Settings that differ from the shipped defaults; unset keeps the default.
    std::optional<int> maxMessages = 100;
    // The settings' and the texts' language, with the reports' own units; unset leaves the
    // settings default and the texts as they are.
    std::optional<uint8_t> language = 1;
};

class ProgramFolder {
public:
    explicit ProgramFolder(const FolderSetup& setup = {});
    ~ProgramFolder();
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const std::filesystem::path& Folder() const { return mFolder; }
    std::string Database() const { return (mFolder / "ICAOData.db").string(); }

    // A file of the folder written with `text`; its path.
    std::string Write(const std::string& name, const std::string& text) const;
    // The reject file of a decoded file.
    std::string Reject(const std::string& name) const;

    RecordingMessageSink messages;

private:
    std::filesystem::path mFolder;
};

// Replaces `database` with a sound SQLite file that holds none of the station tables.
void WriteForeignDatabase(const std::filesystem::path& database);

// The value of a key as the settings file of the program folder holds it ("key = value");
// "<missing>" when no line has it.
std::string StoredSetting(const std::string& key);
std::string StoredSetting(SettingKey setting, int number = -1);
// Replaces (or appends) the line of one key of the settings file, by the key's text.
void StoreSetting(const std::string& key, const std::string& value);
void StoreSetting(SettingKey setting, int number, const std::string& value);
void StoreSetting(SettingKey setting, const std::string& value);

// Single-station sheets as the decoder and the windows open them, in order.
class RecordingSheets : public SheetOpener {
public:
    void ShowSynopDataRecord(int16_t index) override
    {
        synop.push_back(index);
        shown.emplace_back("synop", index);
    }
    void ShowMetarDataRecord(int16_t index) override
    {
        metar.push_back(index);
        shown.emplace_back("metar", index);
    }
    std::vector<int16_t> synop;
    std::vector<int16_t> metar;
    std::vector<std::pair<std::string, int>> shown;
};

}  // namespace testsupport
