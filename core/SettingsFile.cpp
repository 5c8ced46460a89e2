/*
 * Keeps the text of each settings file read, in a map from path to Kept entry guarded by one
 * process-wide mutex. A Stamp holds what stat reports. Read serves the kept text only when the
 * stamps are equal and the entry is settled; otherwise it reads the file again and replaces the
 * entry. Remember and MakePrivate update the entry after the program's own writes and mode
 * changes, and Forget drops it.
 */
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
    Stamp() = default;
    explicit Stamp(const struct stat& status)
        : device(status.st_dev), inode(status.st_ino), size(status.st_size), mode(status.st_mode),
          modified(status.st_mtim), changed(status.st_ctim)
    {
    }

    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    mode_t mode = 0;
    timespec modified{};
    timespec changed{};

    // Every field must match, both times to the nanosecond. A replaced file differs in inode even
    // when its size and times agree.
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
    // Settled means the file's change time lay more than kSettleSeconds in the past when it was
    // read, so its kept text may be served without reading again.
    bool settled = false;
    bool oversized = false;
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

std::function<int(const std::string&, struct stat&)>& StatusSource()
{
    static auto* source = new std::function<int(const std::string&, struct stat&)>;
    return *source;
}

// The source is copied under the lock and called outside it, so a test source never runs while
// KeptLock is held.
int Status(const std::string& path, struct stat& status)
{
    std::function<int(const std::string&, struct stat&)> source;
    {
        std::lock_guard<std::mutex> hold(KeptLock());
        source = StatusSource();
    }
    return source ? source(path, status) : ::stat(path.c_str(), &status);
}

}  // namespace

std::shared_ptr<const std::string> settingsfile::Read(const std::string& path, std::string& error)
{
    struct stat status {};
    if (Status(path, status) != 0) {
        error = std::strerror(errno);
        Forget(path);
        return nullptr;
    }
    Kept kept;
    kept.stamp = Stamp(status);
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
            // An unsettled entry with the same stamp is read again; its error only keeps the size
            // log line from repeating.
            refusedBefore = !found->second.error.empty();
        }
    }
    std::string text;
    if (ReadRegularFile(path, text, kept.error, kMaxBytes)) {
        kept.text = std::make_shared<const std::string>(std::move(text));
    } else if (S_ISREG(status.st_mode) && status.st_size > kMaxBytes) {
        kept.oversized = true;
        if (!refusedBefore)
            LogList().Log(path + ": " + kept.error);
    }
    error = kept.error;
    std::shared_ptr<const std::string> result = kept.text;
    std::lock_guard<std::mutex> hold(KeptLock());
    // A failed read is kept too, with a null text. Once settled, the same file gives the same
    // error without being opened.
    KeptFiles()[path] = std::move(kept);
    return result;
}

bool settingsfile::Oversized(const std::string& path)
{
    std::lock_guard<std::mutex> hold(KeptLock());
    const auto found = KeptFiles().find(path);
    return found != KeptFiles().end() && found->second.oversized;
}

void settingsfile::Forget(const std::string& path)
{
    std::lock_guard<std::mutex> hold(KeptLock());
    KeptFiles().erase(path);
}

void settingsfile::Remember(const std::string& path, std::string text, const struct stat& status)
{
    Kept kept;
    kept.stamp = Stamp(status);
    // The entry is settled at once: while the stamp holds, the handed-over text is served without
    // the settle wait.
    kept.settled = true;
    kept.text = std::make_shared<const std::string>(std::move(text));
    std::lock_guard<std::mutex> hold(KeptLock());
    KeptFiles()[path] = std::move(kept);
}

bool settingsfile::MakePrivate(const std::string& path)
{
    constexpr mode_t kPrivate = S_IRUSR | S_IWUSR;
    struct stat before {};
    if (::lstat(path.c_str(), &before) != 0 || !S_ISREG(before.st_mode))
        return false;
    // Set only when it differs: a mode change moves the file's change time.
    if ((before.st_mode & 07777) == kPrivate)
        return true;
    // The lock is held from the chmod until the entry is updated, so no Read or Remember replaces
    // the entry in between.
    std::lock_guard<std::mutex> hold(KeptLock());
    if (::chmod(path.c_str(), kPrivate) != 0)
        return false;
    struct stat after {};
    const auto found = KeptFiles().find(path);
    if (found == KeptFiles().end())
        return true;
    // The kept text still describes the file when nothing but the mode changed.
    Stamp modeChanged(before);
    const bool keptThisFile = found->second.stamp == modeChanged;
    if (::lstat(path.c_str(), &after) == 0) {
        modeChanged.mode = after.st_mode;
        modeChanged.changed = after.st_ctim;
    }
    // The entry stays only when it was kept of this file and the new status differs from the old
    // in mode and change time alone.
    if (keptThisFile && Stamp(after) == modeChanged)
        found->second.stamp = Stamp(after);
    else
        KeptFiles().erase(found);
    return true;
}

void settingsfile::SetStatusSource(std::function<int(const std::string& path, struct stat& status)> source)
{
    std::lock_guard<std::mutex> hold(KeptLock());
    StatusSource() = std::move(source);
}
