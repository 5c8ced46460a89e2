#pragma once
// Where the scheduler's passwords live: the desktop keyring in the program, a map in tests.

#include <string>

class PasswordStore {
public:
    enum class Status { Ok, NotFound, Unavailable };

    virtual ~PasswordStore() = default;
    virtual Status Read(const std::string& key, std::string& password) = 0;
    virtual Status Write(const std::string& key, const std::string& password) = 0;
    virtual Status Remove(const std::string& key) = 0;
};
