// nimbrix-mkdb <ICAOData.sql> <ICAOData.db>: makes the station database afresh from its SQL
// script. The new file is built beside the target and renamed over it at the end, so a failed
// run leaves the old database as it was.

#include <filesystem>
#include <iostream>
#include <string>

#include "core/DatabaseScript.h"

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: nimbrix-mkdb <ICAOData.sql> <ICAOData.db>\n";
        return 2;
    }
    const std::string target = argv[2];
    std::error_code folderError;
    const fs::path folder = fs::path(target).parent_path();
    if (!folder.empty())
        fs::create_directories(folder, folderError);  // the program folder may not be laid out yet
    std::string error;
    if (!CreateDatabaseFromScript(argv[1], target, error)) {
        std::cerr << "nimbrix-mkdb: " << error << '\n';
        return 1;
    }
    return 0;
}
