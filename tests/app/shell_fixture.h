#pragma once
// A throw-away program folder for window tests: the laid-out data files of the build copied
// into a temporary folder, settings made from the defaults, a recording message sink and
// pending events processed as in the program.

#include <QProcess>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "core/AppPaths.h"
#include "core/Hooks.h"
#include "core/SettingKey.h"
#include "platform/QtPendingEvents.h"
#include "common/TestFiles.h"

namespace shelltest {

inline void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
}

namespace detail {

// The value of a key as the settings file holds it (first line "key = value").
inline std::string StoredSetting(const std::string& key)
{
    std::istringstream lines(testfiles::ReadWholeFile(paths::AppFolder() + "nimbrix.ini"));
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        std::string name = line.substr(0, equals);
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        if (name != key)
            continue;
        std::string value = line.substr(equals + 1);
        while (!value.empty() && value.front() == ' ')
            value.erase(0, 1);
        while (!value.empty() && value.back() == ' ')
            value.pop_back();
        return value;
    }
    return "<missing>";
}

// Replaces (or appends) one line of the settings file, by the key's text.
inline void StoreSetting(const std::string& key, const std::string& value)
{
    std::istringstream lines(testfiles::ReadWholeFile(paths::AppFolder() + "nimbrix.ini"));
    std::string result;
    std::string line;
    bool found = false;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t equals = line.find('=');
        std::string name = equals == std::string::npos ? std::string() : line.substr(0, equals);
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        if (name == key) {
            line = key + " = " + value;
            found = true;
        }
        result += line + "\r\n";
    }
    if (!found)
        result += key + " = " + value + "\r\n";
    WriteFile(paths::AppFolder() + "nimbrix.ini", result);
}

}  // namespace detail

inline std::string StoredSetting(SettingKey setting, int number = -1)
{
    return detail::StoredSetting(SettingName(setting, number));
}

inline void StoreSetting(SettingKey setting, int number, const std::string& value)
{
    detail::StoreSetting(SettingName(setting, number), value);
}

inline void StoreSetting(SettingKey setting, const std::string& value)
{
    StoreSetting(setting, -1, value);
}

class ProgramFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        const std::filesystem::path source = NIMBRIX_PROGRAM_DIR;
        ASSERT_TRUE(std::filesystem::exists(source / "nimbrix.def"))
            << "the program folder is not laid out: " << source;
        for (const auto& entry : std::filesystem::directory_iterator(source)) {
            if (!entry.is_regular_file())
                continue;
            const std::string name = entry.path().filename().string();
            // The data files, not the program, its lock, its downloads or a station
            // database that an earlier run may have filled.
            if (name == "Nimbrix" || name == "nimbrix.ini" || name == "LineInputMsg.Dat" ||
                name.starts_with("ICAOData.db"))
                continue;
            std::filesystem::copy_file(entry.path(), Dir() / name);
        }
        // A fresh station database with an empty station table, as a first start sees it.
        QProcess mkdb;
        mkdb.start(QString(NIMBRIX_TOOLS_DIR) + "/nimbrix-mkdb",
                   {QString::fromStdString((Dir() / "ICAOData.sql").string()),
                    QString::fromStdString((Dir() / "ICAOData.db").string())});
        ASSERT_TRUE(mkdb.waitForFinished(30000) && mkdb.exitCode() == 0) << "nimbrix-mkdb failed";
        std::filesystem::copy_file(Dir() / "nimbrix.def", Dir() / "nimbrix.ini");
        paths::SetAppFolder(Dir().string());
        hooks::SetMessages(&messages);
        hooks::SetPendingEvents(&pendingEvents);
    }

    void TearDown() override
    {
        hooks::SetMessages(nullptr);
        hooks::SetPendingEvents(nullptr);
        hooks::SetFilters(nullptr);
        paths::SetAppFolder("./");
    }

    std::filesystem::path Dir() const { return folder.path().toStdString(); }

    QTemporaryDir folder;
    RecordingMessageSink messages;
    QtPendingEvents pendingEvents;
};

}  // namespace shelltest
