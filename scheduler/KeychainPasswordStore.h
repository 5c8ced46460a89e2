#pragma once
// The desktop keyring (Secret Service through QtKeychain) under the service name "Nimbrix".
// Each call waits for the keyring, letting events run, at most `timeoutMs`; a keyring that
// does not answer in time counts as unavailable. The plain-text fallback is never used.

#include "scheduler/PasswordStore.h"

class KeychainPasswordStore : public PasswordStore {
public:
    explicit KeychainPasswordStore(int timeoutMs = 10000) : mTimeoutMs(timeoutMs) {}

    Status Read(const std::string& key, std::string& password) override;
    Status Write(const std::string& key, const std::string& password) override;
    Status Remove(const std::string& key) override;

private:
    int mTimeoutMs;
};
