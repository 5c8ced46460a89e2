#include "scheduler/SchedulerPasswords.h"

#include "core/GenericUtility.h"
#include "core/LogList.h"
#include "core/Settings.h"
#include "core/TextUtility.h"
#include "scheduler/KeychainPasswordStore.h"
#include "scheduler/PasswordStore.h"

namespace {

std::unique_ptr<SchedulerPasswords>& Shared()
{
    static std::unique_ptr<SchedulerPasswords> shared;
    return shared;
}

}  // namespace

SchedulerPasswords& SchedulerPasswords::Instance()
{
    if (!Shared())
        Shared() = std::make_unique<SchedulerPasswords>(std::make_unique<KeychainPasswordStore>());
    return *Shared();
}

void SchedulerPasswords::UseStore(std::unique_ptr<PasswordStore> store)
{
    Shared() = store ? std::make_unique<SchedulerPasswords>(std::move(store)) : nullptr;
}

SchedulerPasswords::SchedulerPasswords(std::unique_ptr<PasswordStore> store)
    : mStore(std::move(store)), mLog(std::make_unique<LogList>())
{
}

SchedulerPasswords::~SchedulerPasswords() = default;

void SchedulerPasswords::NoteUnavailable()
{
    mAvailable = false;
    if (mLogged)
        return;
    mLogged = true;
    mNoticePending = true;
    mLog->Log(TextUtility::Instance().Language() == 0
                  ? "Portachiavi del desktop non disponibile: le password nuove restano in memoria "
                    "fino alla chiusura del programma"
                  : "Desktop keyring not available: new passwords are kept in memory until the "
                    "program ends");
}

bool SchedulerPasswords::TakeUnavailableNotice()
{
    const bool pending = mNoticePending;
    mNoticePending = false;
    return pending;
}

std::optional<std::string> SchedulerPasswords::Read(SettingKey setting, int number)
{
    const std::string key = SettingName(setting, number);
    const auto typed = mSession.find(key);
    if (typed != mSession.end())
        return typed->second;
    const std::string stored = Settings::Text(setting, number);
    if (stored.empty())
        return std::string();
    if (stored != kMarker)
        return Migrate(setting, number, stored);
    std::string password;
    switch (mStore->Read(key, password)) {
    case PasswordStore::Status::Ok:
        mAvailable = true;
        return password;
    case PasswordStore::Status::NotFound:
        mAvailable = true;
        return std::nullopt;
    case PasswordStore::Status::Unavailable:
        NoteUnavailable();
        return std::nullopt;
    }
    return std::nullopt;
}

// The upload password was kept plain; the address passwords scrambled. A value that does
// not unscramble is taken as typed.
std::optional<std::string> SchedulerPasswords::Migrate(SettingKey setting, int number,
                                                       const std::string& stored)
{
    const std::string key = SettingName(setting, number);
    std::string clear = stored;
    if (setting != SettingKey::PasswFtpForCSV) {
        const std::string unscrambled = GenericUtility::Decript2(stored);
        if (!unscrambled.empty())
            clear = unscrambled;
    }
    std::string readBack;
    if (mStore->Write(key, clear) != PasswordStore::Status::Ok ||
        mStore->Read(key, readBack) != PasswordStore::Status::Ok || readBack != clear) {
        NoteUnavailable();
        return clear;
    }
    mAvailable = true;
    Settings::Store(setting, number, kMarker);
    return clear;
}

bool SchedulerPasswords::Write(SettingKey setting, int number, const std::string& password)
{
    const std::string key = SettingName(setting, number);
    if (password.empty()) {
        mSession.erase(key);
        const PasswordStore::Status status = mStore->Remove(key);
        if (status == PasswordStore::Status::Unavailable) {
            NoteUnavailable();
            // Nothing in clear reaches the file; a marker left alone points at the keyring.
            mSession[key] = "";
            return false;
        }
        Settings::Store(setting, number, "");
        return true;
    }
    if (mStore->Write(key, password) == PasswordStore::Status::Ok) {
        mAvailable = true;
        mSession.erase(key);
        Settings::Store(setting, number, kMarker);
        return true;
    }
    NoteUnavailable();
    mSession[key] = password;
    return false;
}
