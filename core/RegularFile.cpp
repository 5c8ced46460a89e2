#include "core/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int OpenRegularFile(const std::string& path, int64_t maxBytes, int64_t& size, std::string& error)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        error = std::strerror(errno);
        return -1;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = "not a regular file";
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
