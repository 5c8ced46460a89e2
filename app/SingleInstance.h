#pragma once
// One running program per program folder: a lock file in the user's runtime folder, named
// after a hash of the program folder.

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
};
