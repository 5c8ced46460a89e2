// nimbrix-mkdb <ICAOData.sql> <ICAOData.db>: makes the station database afresh from its SQL
// script. The new file is built beside the target and renamed over it at the end, so a failed
// run leaves the old database as it was.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "core/DBUtility.h"
#include "core/Hooks.h"
#include "core/LogList.h"
#include "core/TextList.h"

namespace fs = std::filesystem;

namespace {

void RemoveDatabase(const std::string& path)
{
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        fs::remove(path + suffix, ignored);
}

int Fail(const std::string& what, const std::string& building)
{
    std::cerr << "nimbrix-mkdb: " << what << '\n';
    const TextList& log = DiagnosticList();
    for (int i = 0; i < log.Count(); ++i)
        std::cerr << "  " << log.Item(i) << '\n';
    RemoveDatabase(building);
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: nimbrix-mkdb <ICAOData.sql> <ICAOData.db>\n";
        return 2;
    }
    const std::string scriptPath = argv[1];
    const std::string target = argv[2];
    const std::string building = target + ".new";

    std::ifstream scriptFile(scriptPath, std::ios::binary);
    if (!scriptFile) {
        std::cerr << "nimbrix-mkdb: cannot read " << scriptPath << '\n';
        return 1;
    }
    std::ostringstream script;
    script << scriptFile.rdbuf();

    RecordingMessageSink messages;
    hooks::SetMessages(&messages);

    std::error_code folderError;
    const fs::path folder = fs::path(target).parent_path();
    if (!folder.empty())
        fs::create_directories(folder, folderError);  // the program folder may not be laid out yet
    RemoveDatabase(building);
    {
        // An empty file is an empty database; the layer itself never creates one.
        std::ofstream create(building, std::ios::binary);
        if (!create)
            return Fail("cannot create " + building, building);
    }
    {
        DBUtility db;
        if (!db.ConnectDatabase(building)) {
            const std::string text = messages.messages.empty() ? "" : messages.messages.back().text;
            return Fail("cannot open " + building + ": " + text, building);
        }
        if (!db.BeginTrans() || db.Query(script.str()) != 0 || !db.CommitTrans())
            return Fail("the script " + scriptPath + " failed", building);
        // Several connections read and write the file at once in the program.
        if (db.Query("pragma journal_mode = wal") != 0)
            return Fail("cannot switch to write-ahead logging", building);
    }
    RemoveDatabase(target);
    std::error_code code;
    fs::rename(building, target, code);
    if (code)
        return Fail("cannot rename " + building + " to " + target + ": " + code.message(), building);
    hooks::SetMessages(nullptr);
    return 0;
}
