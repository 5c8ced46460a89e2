#include "core/SettingsFile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <map>
#include <mutex>

#include "core/LogList.h"
#include "core/RegularFile.h"

namespace {

struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    mode_t mode = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const Stamp& other) const
    {
        return device == other.device && inode == other.inode && size == other.size &&
               mode == other.mode && modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec &&
               changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

struct Kept {
    Stamp stamp;
    bool settled = false;
    std::shared_ptr<const std::string> text;
    std::string error;
};

// Never destroyed: settings may be read while other statics end.
std::mutex& KeptLock()
{
    static auto* lock = new std::mutex;
    return *lock;
}

std::map<std::string, Kept, std::less<>>& KeptFiles()
{
    static auto* files = new std::map<std::string, Kept, std::less<>>;
    return *files;
}

}  // namespace

std::shared_ptr<const std::string> settingsfile::Read(const std::string& path, std::string& error)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        error = std::strerror(errno);
        Forget(path);
        return nullptr;
    }
    Kept kept;
    kept.stamp = {status.st_dev,  status.st_ino,  status.st_size,
                  status.st_mode, status.st_mtim, status.st_ctim};
    // The change time, unlike the modification time, cannot be set back.
    kept.settled = status.st_ctim.tv_sec + settingsfile::kSettleSeconds < std::time(nullptr);
    bool refusedBefore = false;
    {
        std::lock_guard<std::mutex> hold(KeptLock());
        const auto found = KeptFiles().find(path);
        if (found != KeptFiles().end() && found->second.stamp == kept.stamp) {
            if (found->second.settled) {
                error = found->second.error;
                return found->second.text;
            }
            refusedBefore = !found->second.error.empty();
        }
    }
    std::string text;
    if (ReadRegularFile(path, text, kept.error, kMaxBytes)) {
        kept.text = std::make_shared<const std::string>(std::move(text));
    } else if (S_ISREG(status.st_mode) && status.st_size > kMaxBytes && !refusedBefore) {
        LogList().Log(path + ": " + kept.error);
    }
    error = kept.error;
    std::shared_ptr<const std::string> result = kept.text;
    std::lock_guard<std::mutex> hold(KeptLock());
    KeptFiles()[path] = std::move(kept);
    return result;
}

void settingsfile::Forget(const std::string& path)
{
    std::lock_guard<std::mutex> hold(KeptLock());
    KeptFiles().erase(path);
}
