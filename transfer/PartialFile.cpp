#include "transfer/PartialFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::string_view kMark = ".part-";
constexpr size_t kSuffixLength = 6;

// The temporary files being written, for the removal at the process's end. Never destroyed:
// the removal may run after other statics have ended.
std::mutex& OpenLock()
{
    static auto* lock = new std::mutex;
    return *lock;
}

std::set<std::string>& OpenTemporaries()
{
    static auto* names = new std::set<std::string>;
    return *names;
}

void RemoveAtEnd() { PartialFile::RemoveAll(); }

void Track(const std::string& path)
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        std::atexit(RemoveAtEnd);
        std::at_quick_exit(RemoveAtEnd);
    });
    std::lock_guard<std::mutex> hold(OpenLock());
    OpenTemporaries().insert(path);
}

void Untrack(const std::string& path)
{
    std::lock_guard<std::mutex> hold(OpenLock());
    OpenTemporaries().erase(path);
}

}  // namespace

PartialFile::~PartialFile() { Discard(); }

void PartialFile::RemoveAll()
{
    std::lock_guard<std::mutex> hold(OpenLock());
    for (const std::string& path : OpenTemporaries())
        ::unlink(path.c_str());
    OpenTemporaries().clear();
}

bool PartialFile::IsTemporaryName(std::string_view name)
{
    if (name.size() < 2 + kMark.size() + kSuffixLength || name.front() != '.')
        return false;
    const size_t mark = name.size() - kSuffixLength - kMark.size();
    if (name.substr(mark, kMark.size()) != kMark)
        return false;
    for (const char c : name.substr(name.size() - kSuffixLength)) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

std::vector<std::string> PartialFile::SweepStale(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> folders = {folder};
    std::vector<std::string> found;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        std::error_code kindError;
        if (entry.is_directory(kindError) && !entry.is_symlink(kindError))
            folders.push_back(entry.path());
    }
    for (const fs::path& place : folders) {
        for (const fs::directory_entry& entry : fs::directory_iterator(place, error)) {
            std::error_code kindError;
            if (entry.is_regular_file(kindError) && IsTemporaryName(entry.path().filename().string()))
                found.push_back(entry.path().string());
        }
    }
    std::vector<std::string> removed;
    for (const std::string& path : found) {
        if (fs::remove(path, error))
            removed.push_back(path);
    }
    return removed;
}

bool PartialFile::Open(const std::string& target)
{
    Discard();
    mTarget = target;
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string pattern = folder + "." + name + ".part-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    mFd = mkstemp(buffer.data());
    if (mFd < 0) {
        mError = std::strerror(errno);
        return false;
    }
    // Downloads are ordinary user files: the umask decides, not mkstemp's 0600.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(mFd, 0666 & ~mask);
    mTemporary = buffer.data();
    Track(mTemporary);
    return true;
}

bool PartialFile::Write(const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(mFd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            mError = std::strerror(errno);
            return false;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool PartialFile::Commit()
{
    if (mFd < 0)
        return false;
    const bool closed = ::close(mFd) == 0;
    mFd = -1;
    if (!closed || std::rename(mTemporary.c_str(), mTarget.c_str()) != 0) {
        mError = std::strerror(errno);
        ::unlink(mTemporary.c_str());
        Untrack(mTemporary);
        mTemporary.clear();
        return false;
    }
    Untrack(mTemporary);
    mTemporary.clear();
    return true;
}

void PartialFile::Discard()
{
    if (mFd >= 0) {
        ::close(mFd);
        mFd = -1;
    }
    if (!mTemporary.empty()) {
        ::unlink(mTemporary.c_str());
        Untrack(mTemporary);
        mTemporary.clear();
    }
}
