/*
 * Answers the PasswordStore calls from the public Entries map. With Available false, every call
 * returns Unavailable and leaves Entries untouched.
 */
#include "scheduler/MemoryPasswordStore.h"

PasswordStore::Status MemoryPasswordStore::Read(const std::string& key, std::string& password)
{
    if (!Available)
        return Status::Unavailable;
    const auto found = Entries.find(key);
    if (found == Entries.end())
        return Status::NotFound;
    password = found->second;
    return Status::Ok;
}

PasswordStore::Status MemoryPasswordStore::Write(const std::string& key, const std::string& password)
{
    if (!Available)
        return Status::Unavailable;
    // An existing key is overwritten.
    Entries[key] = password;
    return Status::Ok;
}

PasswordStore::Status MemoryPasswordStore::Remove(const std::string& key)
{
    if (!Available)
        return Status::Unavailable;
    // erase returns the number of entries removed, so a key that is absent gives NotFound.
    return Entries.erase(key) ? Status::Ok : Status::NotFound;
}
