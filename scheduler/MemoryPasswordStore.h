#pragma once
// Passwords held in memory: the keyring of tests, which can also play a missing keyring.

#include <map>

#include "scheduler/PasswordStore.h"

class MemoryPasswordStore : public PasswordStore {
public:
    Status Read(const std::string& key, std::string& password) override;
    Status Write(const std::string& key, const std::string& password) override;
    Status Remove(const std::string& key) override;

    bool Available = true;
    std::map<std::string, std::string> Entries;
};
