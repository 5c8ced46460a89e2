#include "core/DatabaseCheck.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "core/DBUtility.h"
#include "core/LogList.h"
#include "core/ProgramFolder.h"
#include "core/RegularFile.h"

namespace {

// Device, inode, size and times of a file; "-" when there is none.
std::string FileStamp(const std::string& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return "-";
    std::ostringstream text;
    text << status.st_dev << ' ' << status.st_ino << ' ' << status.st_size << ' ' << status.st_mtim.tv_sec << '.'
         << status.st_mtim.tv_nsec << ' ' << status.st_ctim.tv_sec << '.' << status.st_ctim.tv_nsec;
    return text.str();
}

// A write-ahead log with frames in it holds pages the stamp does not describe.
bool LogHoldsPages(const std::string& path)
{
    struct stat status {};
    return stat((path + "-wal").c_str(), &status) == 0 && status.st_size > 0;
}

// The stamp as stored; "" when there is none. Anything but a small regular file is no stamp
// (the refusal is logged).
std::string StoredStamp(const std::string& stampPath)
{
    std::string text;
    std::string error;
    if (!ReadRegularFile(stampPath, text, error, 256)) {
        if (error != std::strerror(ENOENT))
            LogList().Log(stampPath + ": " + error);
        return {};
    }
    return text;
}

}  // namespace

std::string CheckDatabaseWhenChanged(DBUtility& db, const std::string& path)
{
    const std::string stampPath = path + "-checked";
    const std::string stamp = FileStamp(path) + "\n";
    const bool stampable = stamp.front() != '-' && !LogHoldsPages(path);
    if (stampable && StoredStamp(stampPath) == stamp)
        return {};
    const std::string error = db.CheckDatabase();
    if (!error.empty()) {
        std::remove(stampPath.c_str());
        return error;
    }
    // The check reads only: the stamp taken before it still describes the file. A read-only
    // program folder gets no stamp (and is checked at every start).
    if (stampable && !programfolder::ReadOnly()) {
        std::string ignored;
        ReplaceFileContent(stampPath, stamp, FileReplacement::Kind::Private, ignored);
    }
    return {};
}
