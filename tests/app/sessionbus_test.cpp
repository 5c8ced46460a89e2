// The start without a session bus: the D-Bus libraries are kept from starting one of their
// own (a dbus-launch and a dbus-daemon that outlive the program); a bus that is there is used.

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "app/SessionBus.h"
#include "support/TestFiles.h"

namespace fs = std::filesystem;

namespace {

// An environment variable set for a while, then put back as it was.
class ScopedVariable {
public:
    // Saves the variable's present value, then sets it; a value of std::nullopt unsets it, while
    // an empty string sets it to empty, and the cases below tell those two apart.
    ScopedVariable(const char* name, const std::optional<std::string>& value) : mName(name)
    {
        if (const char* old = std::getenv(name))
            mSaved = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    // Puts back the value saved at construction, or unsets the variable if it was unset then.
    ~ScopedVariable()
    {
        if (mSaved)
            ::setenv(mName, mSaved->c_str(), 1);
        else
            ::unsetenv(mName);
    }
    // Copying is deleted because each copy would restore the same variable again when destroyed.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* mName;
    // Empty when the variable was unset at construction.
    std::optional<std::string> mSaved;
};

// A listening socket at `path`, as a user bus is; its descriptor.
int ListenAt(const fs::path& path)
{
    // On any failed step the result is -1, so the caller's check covers socket, bind and listen
    // alike.
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // The address is zero-initialized and at most size-1 bytes are copied, so the path always
    // stays terminated.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    if (descriptor < 0 || ::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(descriptor, 1) != 0)
        return -1;
    return descriptor;
}

TEST(SessionBus, AutolaunchIsDisabledOnlyWithoutABus)
{
    const testfiles::TestFolder folder("nimbrix-sessionbus");
    const fs::path withBus = folder.Path() / "with";
    const fs::path withFile = folder.Path() / "file";
    const fs::path without = folder.Path() / "without";
    for (const fs::path& path : {withBus, withFile, without})
        fs::create_directories(path);
    // The socket stays listening until the close at the end, so every case sees a live bus at
    // withBus/bus; withFile holds a regular file at the same name instead.
    const int bus = ListenAt(withBus / "bus");
    ASSERT_GE(bus, 0) << std::strerror(errno);
    testfiles::WriteWholeFile(withFile / "bus", "not a socket");

    struct Case {
        const char* name;
        std::optional<std::string> address;
        std::optional<std::string> runtime;
        bool disabled;
    };
    // A non-empty address is never disabled, even with a runtime folder that has no bus; an empty
    // address counts as none.
    const Case cases[] = {
        {"a bus address", "unix:path=/run/user/1000/bus", std::nullopt, false},
        {"a bus address and a runtime folder without a bus", "unix:abstract=/tmp/dbus-x", without.string(), false},
        {"the user bus of the runtime folder", std::nullopt, withBus.string(), false},
        {"an empty address, the user bus", "", withBus.string(), false},
        {"no address, no runtime folder", std::nullopt, std::nullopt, true},
        {"an empty address, no runtime folder", "", std::nullopt, true},
        {"no address, a runtime folder without a bus", std::nullopt, without.string(), true},
        {"no address, a file where the bus would be", std::nullopt, withFile.string(), true},
        {"no address, an empty runtime folder", std::nullopt, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both variables are restored at the end of each pass, in reverse order, so no case sees
        // another case's values.
        const ScopedVariable address("DBUS_SESSION_BUS_ADDRESS", c.address);
        const ScopedVariable runtime("XDG_RUNTIME_DIR", c.runtime);
        EXPECT_EQ(DisableSessionBusAutolaunch(), c.disabled);
        const char* now = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        if (c.disabled) {
            ASSERT_NE(now, nullptr);
            EXPECT_STREQ(now, "disabled:");
        } else {
            // When not disabled, the address is left exactly as set: unset stays unset and empty
            // stays empty.
            EXPECT_EQ(now == nullptr ? std::optional<std::string>() : std::optional<std::string>(now), c.address);
        }
    }
    ::close(bus);
}

}  // namespace
