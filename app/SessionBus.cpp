#include "app/SessionBus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

// The user bus of a systemd or elogind session: a socket of this user at $XDG_RUNTIME_DIR/bus,
// which the D-Bus libraries use before they would start a bus.
bool UserBusPresent()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0')
        return false;
    const std::string socket = std::string(runtime) + "/bus";
    struct stat status {};
    return ::stat(socket.c_str(), &status) == 0 && S_ISSOCK(status.st_mode) && status.st_uid == ::geteuid();
}

}  // namespace

bool DisableSessionBusAutolaunch()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if ((address != nullptr && *address != '\0') || UserBusPresent())
        return false;
    return ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1) == 0;
}
