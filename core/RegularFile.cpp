#include "core/RegularFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <mutex>
#include <utility>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kNotRegular = "not a regular file";
constexpr std::string_view kReplacementMark = ".new-";
constexpr size_t kSuffixLength = 6;
constexpr size_t kDrawnLength = 4;  // drawn at random; two check digits follow
constexpr std::string_view kDigits = "0123456789abcdefghijklmnopqrstuvwxyz";
// The longest file name most file systems take.
constexpr size_t kNameMax = 255;

constexpr std::string_view kRecordMark = ".nimbrix-writing-";

struct RecordFolder {
    std::mutex lock;
    std::string folder;
    std::function<bool(std::string_view target)> sweptByName;
};

RecordFolder& Records()
{
    static RecordFolder records;
    return records;
}

// Whether `descriptor` is still the file at `path`: nothing removed or replaced it meanwhile.
bool IsFileAt(int descriptor, const std::string& path)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(descriptor, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
}

// The whole text of a record, on the disk.
bool WriteRecord(int record, std::string_view text)
{
    for (size_t done = 0; done < text.size();) {
        const ssize_t written = ::pwrite(record, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<size_t>(written);
    }
    return ::fdatasync(record) == 0;
}

// The suffix's last two digits check the name before them: a file that only looks like ours
// (".notes.new-backup") fails the check.
std::string SuffixCheck(std::string_view base, std::string_view drawn)
{
    uint32_t hash = 2166136261u;
    for (std::string_view part : {base, drawn}) {
        for (char c : part) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 16777619u;
        }
    }
    const size_t value = hash % (kDigits.size() * kDigits.size());
    return {kDigits[value / kDigits.size()], kDigits[value % kDigits.size()]};
}

// The folder of `target` (with its "/", or empty) and the name its unfinished file is written
// for: the target's own, shortened when too long for the mark.
std::pair<std::string_view, std::string_view> SplitTarget(std::string_view target)
{
    const size_t slash = target.rfind('/');
    const std::string_view folder = slash == std::string_view::npos ? std::string_view() : target.substr(0, slash + 1);
    std::string_view base = slash == std::string_view::npos ? target : target.substr(slash + 1);
    return {folder, base.substr(0, kNameMax - 1 - kReplacementMark.size() - kSuffixLength)};
}

// A name beside `target` that no file holds yet, "." + name + ".new-" + six digits of base 36,
// created with `mode` (less the umask) and locked: its descriptor, or -1 with errno set. A
// target name too long for the mark is shortened in the temporary name.
int CreateBeside(const std::string& target, mode_t mode, std::string& name)
{
    static std::atomic<uint64_t> serial = 0;
    const auto [folder, base] = SplitTarget(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        uint64_t value = static_cast<uint64_t>(::getpid()) * 0x9E3779B97F4A7C15u ^
                         static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                         (serial++ << 40);
        std::string drawn;
        for (size_t digit = 0; digit < kDrawnLength; ++digit, value /= kDigits.size())
            drawn += kDigits[value % kDigits.size()];
        name = std::string(folder) + ReplacementFileName(base, drawn);
        const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (descriptor < 0) {
            if (errno != EEXIST)
                return descriptor;
            continue;
        }
        // Locked before anything is written: the lock tells a sweep that a writer is at work.
        // A sweep may take the new file between the open and the lock; a name it holds, or
        // one it has removed by then, is given up for another. Where the file system has no
        // locks nothing is locked, and the sweep, unable to lock either, leaves the file alone.
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            ::close(descriptor);
            continue;
        }
        if (IsFileAt(descriptor, name))
            return descriptor;
        ::close(descriptor);
    }
    errno = EEXIST;
    return -1;
}

// Removes the file at `path` when it is a regular file of this user that no writer holds
// locked, opened without following a link or waiting for a FIFO's other end; when `expected`
// is given, only when it is that same file.
bool RemoveIfStale(const std::string& path, const struct stat* expected = nullptr)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat opened {};
    struct stat named {};
    const bool stale = ::fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) &&
                       opened.st_uid == ::geteuid() &&
                       (expected == nullptr ||
                        (opened.st_dev == expected->st_dev && opened.st_ino == expected->st_ino)) &&
                       ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 &&
                       ::lstat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
                       named.st_ino == opened.st_ino;
    const bool removed = stale && ::unlink(path.c_str()) == 0;
    ::close(descriptor);
    return removed;
}

}  // namespace

int OpenRegularFile(const std::string& path, int64_t maxBytes, int64_t& size, std::string& error)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        error = std::strerror(errno);
        return -1;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = kNotRegular;
        ::close(descriptor);
        return -1;
    }
    if (status.st_size > maxBytes) {
        error = "file too large (" + std::to_string(status.st_size) + " bytes, at most " +
                std::to_string(maxBytes) + ")";
        ::close(descriptor);
        return -1;
    }
    size = status.st_size;
    return descriptor;
}

bool ReadRegularFile(const std::string& path, std::string& text, std::string& error, int64_t maxBytes)
{
    int64_t size = 0;
    const int descriptor = OpenRegularFile(path, maxBytes, size, error);
    if (descriptor < 0)
        return false;
    text.resize(static_cast<size_t>(size));
    size_t got = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(descriptor, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            error = std::strerror(errno);
            ::close(descriptor);
            return false;
        }
        if (n == 0)
            break;  // the file was cut while we read
        got += static_cast<size_t>(n);
    }
    text.resize(got);
    ::close(descriptor);
    return true;
}

int OpenRegularFileForWriting(const std::string& path, mode_t mode, std::string& error, bool& refused)
{
    refused = false;
    // Without a reader a FIFO refuses a non-blocking open (ENXIO); with one, the check below.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, mode);
    if (descriptor < 0) {
        refused = errno == ELOOP || errno == ENXIO || errno == EISDIR;
        error = refused ? kNotRegular : std::strerror(errno);
        return -1;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        refused = true;
        error = kNotRegular;
        ::close(descriptor);
        return -1;
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return descriptor;
}

FileReplacement::~FileReplacement() { Cancel(); }

bool FileReplacement::Open(const std::string& target, Kind kind)
{
    Cancel();
    mError.clear();
    mTarget = target;
    mode_t mode = S_IRUSR | S_IWUSR;
    if (kind == Kind::UserFile) {
        std::error_code ignored;
        if (std::filesystem::is_symlink(target, ignored)) {
            const std::filesystem::path resolved = std::filesystem::canonical(target, ignored);
            if (!ignored)
                mTarget = resolved.string();
        }
        struct stat status {};
        mode = ::stat(mTarget.c_str(), &status) == 0 && S_ISREG(status.st_mode) ? status.st_mode & 07777 : 0666;
    }
    // The record is ready before the file is made, so that naming the file takes one write;
    // a record that cannot be kept is given up, not the writing.
    if (kind == Kind::UserFile)
        OpenRecord();
    mDescriptor = CreateBeside(mTarget, mode, mTemporary);
    if (mDescriptor < 0) {
        mTemporary.clear();
        return Fail(std::strerror(errno));
    }
    // The file's path and identity: the sweep removes only this very file.
    struct stat made {};
    std::error_code ignored;
    if (mRecord >= 0 &&
        (::fstat(mDescriptor, &made) != 0 ||
         !WriteRecord(mRecord, std::filesystem::absolute(mTemporary, ignored).string() + "\n" +
                                   std::to_string(made.st_dev) + " " + std::to_string(made.st_ino) + "\n")))
        DropRecord();
    // The umask narrowed the mode of the new file; the file it replaces keeps its own.
    if (kind == Kind::UserFile && mode != 0666)
        ::fchmod(mDescriptor, mode);
    return true;
}

bool FileReplacement::Write(std::string_view bytes)
{
    if (mDescriptor < 0)
        return Fail(mError.empty() ? std::strerror(EBADF) : mError);
    while (!bytes.empty()) {
        const ssize_t written = ::write(mDescriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return Fail(std::strerror(errno));
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool FileReplacement::Commit()
{
    if (mDescriptor < 0)
        return Fail(mError.empty() ? std::strerror(EBADF) : mError);
    // A full disk may show only when the file's blocks are given out: at the sync or the close.
    if (::fsync(mDescriptor) != 0)
        return Fail(std::strerror(errno));
    // The lock stays with a copy of the descriptor until the rename: a sweep never takes a
    // file that is about to take the target's name.
    const int held = ::fcntl(mDescriptor, F_DUPFD_CLOEXEC, 0);
    if (held < 0)
        return Fail(std::strerror(errno));
    const int closed = ::close(mDescriptor);
    mDescriptor = held;
    if (closed != 0)
        return Fail(std::strerror(errno));
    if (::rename(mTemporary.c_str(), mTarget.c_str()) != 0)
        return Fail(std::strerror(errno));
    mTemporary.clear();
    DropRecord();
    mCommitted = {};
    ::fstat(mDescriptor, &mCommitted);
    ::close(mDescriptor);
    mDescriptor = -1;
    return true;
}

void FileReplacement::Cancel()
{
    // Removed while still locked, so that the name is never taken from another writer.
    if (!mTemporary.empty()) {
        ::unlink(mTemporary.c_str());
        mTemporary.clear();
    }
    DropRecord();
    if (mDescriptor >= 0) {
        ::close(mDescriptor);
        mDescriptor = -1;
    }
}

bool FileReplacement::OpenRecord()
{
    std::string path;
    {
        RecordFolder& records = Records();
        std::lock_guard<std::mutex> hold(records.lock);
        if (records.folder.empty())
            return false;
        // Asked with the name the unfinished file will carry, shortened or not.
        const auto [folder, base] = SplitTarget(mTarget);
        if (records.sweptByName && records.sweptByName(std::string(folder) + std::string(base)))
            return false;
        path = records.folder;
    }
    path += kRecordMark;
    for (int attempt = 0; attempt < 10; ++attempt) {
        std::string name = path + "XXXXXX";
        const int descriptor = ::mkostemp(name.data(), O_CLOEXEC);
        if (descriptor < 0)
            return false;
        // A sweep may take the empty record between its making and the lock: another then.
        // Where the file system has no locks a record could not tell a writer at work.
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            const bool taken = errno == EWOULDBLOCK;
            if (!taken)
                ::unlink(name.c_str());
            ::close(descriptor);
            if (!taken)
                return false;
            continue;
        }
        if (!IsFileAt(descriptor, name)) {
            ::close(descriptor);
            continue;
        }
        mRecord = descriptor;
        mRecordPath = std::move(name);
        return true;
    }
    return false;
}

void FileReplacement::DropRecord()
{
    // Removed while still locked, like the unfinished file.
    if (mRecord < 0)
        return;
    ::unlink(mRecordPath.c_str());
    ::close(mRecord);
    mRecord = -1;
    mRecordPath.clear();
}

bool FileReplacement::Fail(std::string cause)
{
    mError = std::move(cause);
    Cancel();
    return false;
}

bool ReplaceFileContent(const std::string& path, std::string_view content, FileReplacement::Kind kind,
                        std::string& error, struct stat* committed)
{
    FileReplacement file;
    const bool written = file.Open(path, kind) && file.Write(content) && file.Commit();
    if (!written)
        error = file.Error();
    else if (committed != nullptr)
        *committed = file.Committed();
    return written;
}

std::vector<std::string> VisibleFileNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, error)) {
        std::error_code kindError;
        std::string name = entry.path().filename().string();
        if (entry.is_regular_file(kindError) && !name.empty() && name.front() != '.')
            names.push_back(std::move(name));
    }
    return names;
}

std::string_view ReplacedName(std::string_view name)
{
    if (name.size() < 2 + kReplacementMark.size() + kSuffixLength || name.front() != '.')
        return {};
    const size_t mark = name.size() - kSuffixLength - kReplacementMark.size();
    if (name.substr(mark, kReplacementMark.size()) != kReplacementMark)
        return {};
    const std::string_view suffix = name.substr(name.size() - kSuffixLength);
    const std::string_view base = name.substr(1, mark - 1);
    if (!std::all_of(suffix.begin(), suffix.end(),
                     [](char c) { return kDigits.find(c) != std::string_view::npos; }) ||
        suffix.substr(kDrawnLength) != SuffixCheck(base, suffix.substr(0, kDrawnLength)))
        return {};
    return base;
}

std::string ReplacementFileName(std::string_view name, std::string_view drawn)
{
    std::string made = ".";
    made += name;
    made += kReplacementMark;
    made += drawn;
    made += SuffixCheck(name, drawn);
    return made;
}

bool IsReplacementName(std::string_view name) { return !ReplacedName(name).empty(); }

std::vector<std::string> SweepStaleReplacements(const std::string& folder, bool subfolders,
                                                const std::function<bool(std::string_view)>& ours)
{
    namespace fs = std::filesystem;
    std::vector<fs::path> folders = {folder};
    std::error_code error;
    if (subfolders) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
            std::error_code kindError;
            if (entry.symlink_status(kindError).type() == fs::file_type::directory)
                folders.push_back(entry.path());
        }
    }
    // Every name is taken before any is removed, so that no entry of a folder is skipped.
    std::vector<std::string> found;
    for (const fs::path& place : folders) {
        for (const fs::directory_entry& entry : fs::directory_iterator(place, error)) {
            std::error_code kindError;
            if (entry.symlink_status(kindError).type() != fs::file_type::regular)
                continue;
            const std::string name = entry.path().filename().string();
            const std::string_view target = ReplacedName(name);
            if (!target.empty() && ours(target))
                found.push_back(entry.path().string());
        }
    }
    std::vector<std::string> removed;
    for (std::string& path : found) {
        if (RemoveIfStale(path))
            removed.push_back(std::move(path));
    }
    return removed;
}

void RecordReplacementsIn(const std::string& folder,
                          std::function<bool(std::string_view target)> sweptByName)
{
    RecordFolder& records = Records();
    std::lock_guard<std::mutex> hold(records.lock);
    records.folder = folder;
    records.sweptByName = std::move(sweptByName);
    if (!folder.empty() && folder.back() != '/')
        records.folder += '/';
}

std::vector<std::string> SweepRecordedReplacements(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::vector<std::string> records;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        std::error_code kindError;
        const std::string name = entry.path().filename().string();
        if (name.size() == kRecordMark.size() + 6 && name.starts_with(kRecordMark) &&
            entry.symlink_status(kindError).type() == fs::file_type::regular)
            records.push_back(entry.path().string());
    }
    std::vector<std::string> removed;
    for (const std::string& record : records) {
        const int descriptor = ::open(record.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        struct stat status {};
        // A record its writer holds is of a writer at work.
        if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid() ||
            ::flock(descriptor, LOCK_EX | LOCK_NB) != 0 || !IsFileAt(descriptor, record)) {
            ::close(descriptor);
            continue;
        }
        // "/path/.x.csv.new-a1b2c3\n2049 1234567\n": the unfinished file, its device and inode,
        // and nothing else. A record read in part, or of any other form, names nothing.
        char buffer[8192];
        ssize_t got = -1;
        if (status.st_size > 0 && static_cast<size_t>(status.st_size) < sizeof buffer) {
            do
                got = ::pread(descriptor, buffer, sizeof buffer, 0);
            while (got < 0 && errno == EINTR);
        }
        const std::string_view text(buffer, got == status.st_size ? static_cast<size_t>(got) : 0);
        const size_t end = text.find('\n');
        const bool plain = std::none_of(text.begin(), text.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20 && c != '\n';
        });
        if (plain && end != std::string_view::npos) {
            const std::string unfinished(text.substr(0, end));
            const std::string_view rest = text.substr(end + 1);
            struct stat expected {};
            bool identified = false;
            if (const size_t blank = rest.find(' '); blank != std::string_view::npos) {
                uint64_t device = 0;
                uint64_t inode = 0;
                const auto [deviceEnd, deviceError] = std::from_chars(rest.data(), rest.data() + blank, device);
                const auto [inodeEnd, inodeError] =
                    std::from_chars(rest.data() + blank + 1, rest.data() + rest.size(), inode);
                identified = deviceError == std::errc() && inodeError == std::errc() && blank > 0 &&
                             deviceEnd == rest.data() + blank && inodeEnd == rest.data() + rest.size() - 1 &&
                             *inodeEnd == '\n';
                expected.st_dev = static_cast<dev_t>(device);
                expected.st_ino = static_cast<ino_t>(inode);
            }
            const size_t slash = unfinished.rfind('/');
            // A record without both is of a writer ended before it named its file.
            if (identified && !unfinished.empty() && unfinished.front() == '/' &&
                IsReplacementName(unfinished.substr(slash + 1)) && RemoveIfStale(unfinished, &expected))
                removed.push_back(unfinished);
        }
        ::unlink(record.c_str());
        ::close(descriptor);
    }
    return removed;
}
