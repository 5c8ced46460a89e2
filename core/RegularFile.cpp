#include "core/RegularFile.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kNotRegular = "not a regular file";

// A name beside `target` that no file holds yet, created with `mode` (less the umask): its
// descriptor, or -1 with errno set.
int CreateBeside(const std::string& target, mode_t mode, std::string& name)
{
    static std::atomic<uint64_t> serial = 0;
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (int attempt = 0; attempt < 100; ++attempt) {
        uint64_t value = static_cast<uint64_t>(::getpid()) * 0x9E3779B97F4A7C15u ^
                         static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                         (serial++ << 40);
        name = target + ".";
        for (int digit = 0; digit < 6; ++digit, value /= 36)
            name += kDigits[value % 36];
        const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    errno = EEXIST;
    return -1;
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
    mDescriptor = CreateBeside(mTarget, mode, mTemporary);
    if (mDescriptor < 0) {
        mTemporary.clear();
        return Fail(std::strerror(errno));
    }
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
    const int closed = ::close(mDescriptor);
    mDescriptor = -1;
    if (closed != 0)
        return Fail(std::strerror(errno));
    if (::rename(mTemporary.c_str(), mTarget.c_str()) != 0)
        return Fail(std::strerror(errno));
    mTemporary.clear();
    return true;
}

void FileReplacement::Cancel()
{
    if (mDescriptor >= 0) {
        ::close(mDescriptor);
        mDescriptor = -1;
    }
    if (!mTemporary.empty()) {
        ::unlink(mTemporary.c_str());
        mTemporary.clear();
    }
}

bool FileReplacement::Fail(std::string cause)
{
    mError = std::move(cause);
    Cancel();
    return false;
}

bool ReplaceFileContent(const std::string& path, std::string_view content, FileReplacement::Kind kind,
                        std::string& error)
{
    FileReplacement file;
    const bool written = file.Open(path, kind) && file.Write(content) && file.Commit();
    if (!written)
        error = file.Error();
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
