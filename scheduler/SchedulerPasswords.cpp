#include "scheduler/SchedulerPasswords.h"

#include <filesystem>
#include <random>

#include "core/AppPaths.h"
#include "core/DBUtility.h"
#include "core/GenericUtility.h"
#include "core/Language.h"
#include "core/LogList.h"
#include "core/Settings.h"
#include "core/SettingsFile.h"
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
    if (StoreAndReadBack(key, clear))
        Settings::Store(setting, number, kMarker);
    return clear;
}

// Stores a password and reads it back: false (and the keyring noted missing) when either fails.
bool SchedulerPasswords::StoreAndReadBack(const std::string& key, const std::string& password)
{
    std::string readBack;
    if (mStore->Write(key, password) != PasswordStore::Status::Ok ||
        mStore->Read(key, readBack) != PasswordStore::Status::Ok || readBack != password) {
        NoteUnavailable();
        return false;
    }
    mAvailable = true;
    return true;
}

bool SchedulerPasswords::Write(SettingKey setting, int number, const std::string& password)
{
    const std::string key = SettingName(setting, number);
    if (password.empty()) {
        mSession.erase(key);
        // Only a marker points at a keyring entry: without one there is nothing to remove.
        if (Settings::Text(setting, number) != kMarker) {
            Settings::Store(setting, number, "");
            return true;
        }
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

namespace {

// "address:<id>" for the marker "@keyring-<id>"; the account for the marker alone, as older
// versions stored it; nothing for a password in clear.
std::optional<std::string> KeyringName(const std::string& stored)
{
    const std::string marker = SchedulerPasswords::kMarker;
    const std::string password = transferaddress::SplitCredentials(stored).password;
    if (password == marker)
        return transferaddress::AccountOf(stored);
    if (password.size() > marker.size() + 1 && password.starts_with(marker + "-"))
        return "address:" + password.substr(marker.size() + 1);
    return std::nullopt;
}

// "@keyring-" and 64 random bits: no two addresses meet by chance.
std::string NewAddressMarker()
{
    static const char kHex[] = "0123456789abcdef";
    std::random_device random;
    std::string marker = std::string(SchedulerPasswords::kMarker) + "-";
    for (int i = 0; i < 16; ++i)
        marker += kHex[random() & 0xf];
    return marker;
}

}  // namespace

// Stores the password under the marker's name; without a keyring it is kept in memory.
void SchedulerPasswords::Keep(const std::string& key, const std::string& password)
{
    if (mStore->Write(key, password) == PasswordStore::Status::Ok) {
        mAvailable = true;
        mSession.erase(key);
    } else {
        NoteUnavailable();
        mSession[key] = password;
    }
}

std::string SchedulerPasswords::ProtectAddress(const std::string& address)
{
    if (transferaddress::HasAmbiguousMarker(address))
        return address;
    if (transferaddress::ReadStoredAddress(address).Refused()) {
        // No reading is taken: what any of them takes for the password is put away whole.
        const std::string marker =
            NewAddressMarker() + std::string(transferaddress::kAmbiguousMark);
        const transferaddress::SplitOff split =
            transferaddress::SplitOffWidestPassword(address, marker);
        const std::optional<std::string> key = KeyringName(split.address);
        if (split.password.empty() || !key)
            return address;
        Keep(*key, split.password);
        return split.address;
    }
    const transferaddress::Credentials credentials = transferaddress::SplitCredentials(address);
    if (credentials.password.empty() || KeyringName(address))
        return address;
    // Each address its own entry, named by a marker that stays when the rest is edited.
    const std::string marker = NewAddressMarker();
    const std::string kept = transferaddress::WithPasswordMarker(address, marker);
    Keep(*KeyringName(kept), credentials.password);
    return kept;
}

std::string SchedulerPasswords::RevealAddress(const transferaddress::UsableAddress& address)
{
    const std::string& stored = address.Text();
    const std::optional<std::string> key = KeyringName(stored);
    if (!key) {
        // A password kept in clear goes out percent-encoded, as one from the keyring does.
        const transferaddress::Credentials credentials = transferaddress::SplitCredentials(stored);
        return credentials.password.empty() ? stored : transferaddress::WithPassword(stored, credentials.password);
    }
    const auto typed = mSession.find(*key);
    if (typed != mSession.end())
        return transferaddress::WithPassword(stored, typed->second);
    std::string password;
    const PasswordStore::Status status = mStore->Read(*key, password);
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

// An address of an older version names its account's entry: it gets an entry of its own with
// that password. The account's entry stays, as other addresses may still name it.
std::string SchedulerPasswords::MoveAccountEntry(const std::string& stored)
{
    std::string password;
    if (mStore->Read(transferaddress::AccountOf(stored), password) != PasswordStore::Status::Ok)
        return stored;
    const std::string kept = transferaddress::WithPasswordMarker(stored, NewAddressMarker());
    return StoreAndReadBack(*KeyringName(kept), password) ? kept : stored;
}

std::string SchedulerPasswords::SecureAddress(const std::string& where, const std::string& stored)
{
    const transferaddress::StoredAddress read = transferaddress::ReadStoredAddress(stored);
    if (read.Refused()) {
        mLog->Log(where + ": " + read.Refusal());
        return ProtectAddress(stored);
    }
    if (transferaddress::SplitCredentials(stored).password == kMarker)
        return MoveAccountEntry(stored);
    return ProtectAddress(stored);
}

void SchedulerPasswords::SecureStoredAddresses(const std::string& databasePath)
{
    // Without a keyring the stored text stays as it is: the marker would lose the password
    // when the program ends.
    const auto moved = [this](const std::string& stored, const std::string& kept) {
        return kept != stored && mAvailable;
    };
    const auto secure = [this, &moved](SettingKey key, int number) {
        const std::string stored = Settings::Text(key, number, " ");
        const std::string kept = SecureAddress(SettingName(key, number), stored);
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
            const std::string kept = SecureAddress("URL " + rows.Field("Index").ToText(), url);
            if (moved(url, kept))
                database.Query("UPDATE URLAddress SET Url = ? WHERE \"Index\" = ? AND Url = ?",
                               {kept, rows.Field("Index").ToInteger(), url});
        }
    }
    // Both files may hold user names and passwords of older versions.
    for (const std::string& path : {paths::AppFolder() + "nimbrix.ini", databasePath})
        settingsfile::MakePrivate(path);
}
