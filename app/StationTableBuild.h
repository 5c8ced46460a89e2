#pragma once
// First-run build of the station table from the two station lists named in the settings,
// with the main window's progress bar, status bar, menus and log.

#include <memory>
#include <string>

class MainWindow;
class DBUtility;
class LogList;
class StationImport;

class StationTableBuild {
public:
    explicit StationTableBuild(MainWindow& main);
    ~StationTableBuild();

    // One-shot check: builds MeteoStations when it has no row.
    void TimerLoadWMO_Timer();
    // Appends the stations of one list file (its own transaction).
    void ImportStationFile(const std::string& path);

private:
    int64_t ImportInto(StationImport& import, const std::string& path);
    void EnableMenus(bool enabled);
    // False (with one critical message) when the station database is damaged or unreadable.
    bool DatabaseUsable();
    void Log(const std::string& text);

    MainWindow& mMain;
    std::unique_ptr<DBUtility> mDb;
    std::unique_ptr<LogList> mLog;
};
