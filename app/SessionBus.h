#pragma once
// The D-Bus session bus that Qt's accessibility bridge and the keyring (QtKeychain) connect to.

// Without a session bus (DBUS_SESSION_BUS_ADDRESS unset or empty, and no user bus at
// $XDG_RUNTIME_DIR/bus), the D-Bus libraries start one of their own through dbus-launch, and
// it outlives the program. This sets DBUS_SESSION_BUS_ADDRESS to "disabled:" for the process
// then, so that nothing starts a bus: the keyring is unavailable, as on any machine without
// one. True when it did so. Called before QApplication, while the process has one thread.
bool DisableSessionBusAutolaunch();
