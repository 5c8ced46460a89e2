#pragma once
// Root passes every permission check of the file system, so a test run as root could not see a
// folder refuse a file. Within a WithoutRootOverride scope the calling thread holds no effective
// capability: the file system then checks its permission bits as for any user (root as the
// owner of the test's own folders). The capabilities come back at the end of the scope. They
// belong to each thread, so other threads keep theirs. Without root nothing changes.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

class WithoutRootOverride {
public:
    WithoutRootOverride()
    {
        if (::syscall(SYS_capget, &mHeader, mSaved) != 0)
            return;
        __user_cap_data_struct without[_LINUX_CAPABILITY_U32S_3] = {};
        for (int i = 0; i < _LINUX_CAPABILITY_U32S_3; ++i) {
            without[i].permitted = mSaved[i].permitted;
            without[i].inheritable = mSaved[i].inheritable;
        }
        mDropped = ::syscall(SYS_capset, &mHeader, without) == 0;
    }
    ~WithoutRootOverride()
    {
        if (mDropped)
            ::syscall(SYS_capset, &mHeader, mSaved);
    }
    WithoutRootOverride(const WithoutRootOverride&) = delete;
    WithoutRootOverride& operator=(const WithoutRootOverride&) = delete;

private:
    __user_cap_header_struct mHeader{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct mSaved[_LINUX_CAPABILITY_U32S_3] = {};
    bool mDropped = false;
};

}  // namespace testsupport
