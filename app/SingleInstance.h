#pragma once
// One running program per program folder: a lock file in the user's runtime folder, named
// after a hash of the program folder, and a local socket beside it by which a second start
// brings the running window to the front.

#include <functional>
#include <string>

class SingleInstance {
public:
    // True when this process now holds the program folder's lock (or already held it);
    // false when another running process holds it.
    static bool Acquire(const std::string& programFolder);
    // Gives the lock up; nothing when this process holds none.
    static void Release();
    // The lock file of a program folder.
    static std::string LockPath(const std::string& programFolder);

    // The running program listens beside its lock: a second start asks it to come to the front,
    // and `raise` runs on the UI thread for each ask.
    static bool Listen(const std::string& programFolder, std::function<void()> raise);
    // A second start: asks the running program to show itself. False when none answers.
    static bool AskToRaise(const std::string& programFolder);
};
