#include "transfer/PartialFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

PartialFile::~PartialFile() { Discard(); }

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
        mTemporary.clear();
        return false;
    }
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
        mTemporary.clear();
    }
}
