#include "core/AppPaths.h"

namespace {
std::string appFolder = "./";
std::string meteoFolder = "./MeteoFiles/";
std::string wrongFolder = "./WrongFiles/";
}  // namespace

namespace paths {
const std::string& AppFolder() { return appFolder; }
const std::string& MeteoFilesFolder() { return meteoFolder; }
const std::string& WrongFilesFolder() { return wrongFolder; }
void SetAppFolder(const std::string& folder)
{
    appFolder = folder.empty() ? std::string("./") : folder;
    if (appFolder.back() != '/')
        appFolder += '/';
    meteoFolder = appFolder + "MeteoFiles/";
    wrongFolder = appFolder + "WrongFiles/";
}
}  // namespace paths
