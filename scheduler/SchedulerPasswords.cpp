#include "scheduler/SchedulerPasswords.h"

#include <filesystem>

#include "core/AppPaths.h"
#include "core/DBUtility.h"
#include "core/GenericUtility.h"
#include "core/Language.h"
#include "core/LogList.h"
#include "core/Settings.h"
#include "scheduler/KeychainPasswordStore.h"
#include "scheduler/PasswordStore.h"
#include "transfer/TransferAddress.h"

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
    mLog->Log(Italian()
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

std::string SchedulerPasswords::ProtectAddress(const std::string& address)
{
    const transferaddress::Credentials credentials = transferaddress::SplitCredentials(address);
    if (credentials.password.empty() || credentials.password == kMarker)
        return address;
    const std::string account = transferaddress::AccountOf(address);
    if (mStore->Write(account, credentials.password) == PasswordStore::Status::Ok) {
        mAvailable = true;
        mSession.erase(account);
    } else {
        NoteUnavailable();
        mSession[account] = credentials.password;
    }
    return transferaddress::WithPasswordMarker(address, kMarker);
}

std::string SchedulerPasswords::RevealAddress(const std::string& stored)
{
    const transferaddress::Credentials credentials = transferaddress::SplitCredentials(stored);
    if (credentials.password != kMarker)
        return stored;
    const std::string account = transferaddress::AccountOf(stored);
    const auto typed = mSession.find(account);
    if (typed != mSession.end())
        return transferaddress::WithPassword(stored, typed->second);
    std::string password;
    const PasswordStore::Status status = mStore->Read(account, password);
    if (status == PasswordStore::Status::Ok) {
        mAvailable = true;
        return transferaddress::WithPassword(stored, password);
    }
    if (status == PasswordStore::Status::Unavailable)
        NoteUnavailable();
    mLog->Log(Say("Password non leggibile per ", "Password cannot be read for ") +
              transferaddress::Redacted(stored));
    return transferaddress::WithPassword(stored, "");
}

void SchedulerPasswords::SecureStoredAddresses(const std::string& databasePath)
{
    namespace fs = std::filesystem;
    // Without a keyring the stored text stays as it is: the marker would lose the password
    // when the program ends.
    const auto moved = [this](const std::string& stored, const std::string& kept) {
        return kept != stored && mAvailable;
    };
    const auto secure = [this, &moved](SettingKey key, int number) {
        const std::string stored = Settings::Text(key, number, " ");
        const std::string kept = ProtectAddress(stored);
        if (moved(stored, kept))
            Settings::Store(key, number, kept);
    };
    secure(SettingKey::CyclesUrl, -1);
    for (int a = 0; a < 4; ++a)
        secure(SettingKey::AddressSched, a);

    DBUtility database;
    if (database.ConnectDatabase(databasePath)) {
        Recordset rows;
        database.OpenRecord("Select * from URLAddress", rows);
        for (; !rows.EndOfFile(); database.MoveNextRecord(rows)) {
            const std::string url = rows.Field("Url").ToText();
            const std::string kept = ProtectAddress(url);
            if (moved(url, kept))
                database.Query("UPDATE URLAddress SET Url = ? WHERE \"Index\" = ? AND Url = ?",
                               {kept, rows.Field("Index").ToInteger(), url});
        }
    }
    // Both files may hold user names and passwords of older versions.
    for (const std::string& path : {paths::AppFolder() + "nimbrix.ini", databasePath}) {
        std::error_code ignored;
        if (fs::exists(path, ignored))
            fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ignored);
    }
}
