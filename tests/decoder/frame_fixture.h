#pragma once
// A throw-away program folder for the decoder frame's tests: settings, the station database
// made from the project's schema with a few stations and call-sign ranges, English texts.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/AppPaths.h"
#include "core/DBUtility.h"
#include "core/Hooks.h"
#include "core/LogList.h"
#include "core/TextList.h"
#include "core/TextUtility.h"
#include "common/TestFiles.h"

namespace frametest {

inline void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// Stations: a land station in each quadrant, one without heights, a United States airport.
inline const char* const kStations =
    "delete from MeteoStations; delete from ShipCountry; delete from Fronts;"
    "insert into MeteoStations (Station, State, Country, IcaoName, WMOIndex, StationLat, StationLong, "
    "StationHT, SensorHT) values "
    "(' ROMA/URBE ', null, 'Italy', 'LIRU', 16242, '41.57N', '012.30E', 24, 95),"
    "('ROMA/FIUMICINO', null, 'Italy', 'LIRF', 16242, '41.48N', '012.14E', 3, null),"
    "('MILANO/LINATE', null, 'Italy', 'LIML', 16080, '45.26N', '009.17E', 103, 103),"
    "('NO HEIGHT', null, 'Nowhere', 'XXNH', 11111, '45.30N', '009.20W', null, null),"
    "('NEW YORK/JFK', 'NY', 'United States', 'KJFK', 74486, '40.38N', '073.46W', 4, 7),"
    "('DENVER', '', 'United States', 'KDEN', 72565, '39.51N', '104.39W', 1640, 1650),"
    "('SYDNEY', null, 'Australia', 'YSSY', 94767, '33.57S', '151.11E', 6, 6),"
    "('PUNTA ARENAS', null, 'Chile', 'SCCI', 85934, '53.00S', '070.51W', 37, 37);"
    "insert into ShipCountry (StartIndex, Country) values "
    "(4259840, 'Country A'), (4456448, 'Country D'), (4473344, 'Country DB');";

class ProgramFolder {
public:
    explicit ProgramFolder(int maxMessages = 100, uint8_t language = 1)
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Memory-backed when there is one: the database's syncs then cost nothing.
        std::error_code shm;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", shm)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        mFolder = base /
                  ("nimbrix-frame-" + std::string(info ? info->name() : "x") + "-" +
                   std::to_string(::getpid()));
        std::filesystem::remove_all(mFolder);
        std::filesystem::create_directories(mFolder);
        // The shipped defaults with this test's language and capacity.
        std::string settings = "Language = " + std::to_string(language) +
                               "\r\nMaxMessages = " + std::to_string(maxMessages) + "\r\n";
        std::istringstream defaults(testfiles::ReadWholeFile(std::filesystem::path(NIMBRIX_SOURCE_DIR) / "data/nimbrix.def"));
        for (std::string line; std::getline(defaults, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (!line.starts_with("Language ") && !line.starts_with("MaxMessages "))
                settings += line + "\r\n";
        }
        WriteFile(mFolder / "nimbrix.ini", settings);
        WriteFile(mFolder / "nimbrix.def", settings);
        paths::SetAppFolder(mFolder.string());
        WriteFile(mFolder / "ICAOData.db", "");
        {
            DBUtility db;
            EXPECT_TRUE(db.ConnectDatabase((mFolder / "ICAOData.db").string()));
            EXPECT_EQ(db.Query(testfiles::ReadWholeFile(std::filesystem::path(NIMBRIX_SOURCE_DIR) / "data/ICAOData.sql")), 0);
            EXPECT_EQ(db.Query(kStations), 0);
        }
        hooks::SetMessages(&messages);
        TextUtility::Instance().SetLanguage(language);
        for (UnitKind unit : kUnitKinds)
            TextUtility::Instance().SetUnit(unit, "");
        DiagnosticList().Clear();
    }
    ~ProgramFolder()
    {
        hooks::SetMessages(nullptr);
        hooks::SetFilters(nullptr);
        hooks::SetSheets(nullptr);
        std::error_code error;
        std::filesystem::remove_all(mFolder, error);
    }
    ProgramFolder(const ProgramFolder&) = delete;
    ProgramFolder& operator=(const ProgramFolder&) = delete;

    const std::filesystem::path& Folder() const { return mFolder; }
    std::string Database() const { return (mFolder / "ICAOData.db").string(); }

    // A bulletin file in the folder; its path.
    std::string Write(const std::string& name, const std::string& text) const
    {
        WriteFile(mFolder / name, text);
        return (mFolder / name).string();
    }
    std::string Reject(const std::string& name) const
    {
        return testfiles::ReadWholeFile(mFolder / "WrongFiles" / (name + ".Wrong"));
    }

    // Log lines without their time stamps ("<date time> - ").
    static std::vector<std::string> Log()
    {
        std::vector<std::string> lines;
        for (const std::string& line : DiagnosticList().Items()) {
            size_t dash = line.find(" - ");
            lines.push_back(dash == std::string::npos ? line : line.substr(dash + 3));
        }
        return lines;
    }
    static bool Logged(const std::string& text)
    {
        for (const std::string& line : Log())
            if (line == text)
                return true;
        return false;
    }

    RecordingMessageSink messages;

private:
    std::filesystem::path mFolder;
};

// The single-station sheets as the typed-message run calls them.
class RecordingSheets : public SheetOpener {
public:
    void ShowSynopDataRecord(int16_t index) override { synop.push_back(index); }
    void ShowMetarDataRecord(int16_t index) override { metar.push_back(index); }
    std::vector<int16_t> synop;
    std::vector<int16_t> metar;
};

}  // namespace frametest
