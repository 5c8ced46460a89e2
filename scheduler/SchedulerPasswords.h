#pragma once
// The scheduler's passwords (PasswAddress0 to 3, PasswFtpForCSV). The settings file holds ""
// or the marker "@keyring"; the password itself is in the keyring. An older scrambled or
// plain value is moved into the keyring at its first read (stored, read back, then replaced
// by the marker). With no keyring the stored value stays as it is, the log says so once, and
// a newly typed password is kept in memory until the program ends, never written in clear.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/SettingKey.h"

class LogList;
class PasswordStore;
namespace transferaddress {
class UsableAddress;
}

class SchedulerPasswords {
public:
    static constexpr const char* kMarker = "@keyring";

    // The program's instance on the desktop keyring.
    static SchedulerPasswords& Instance();
    // Puts another store in place (tests); null gives the desktop keyring back. Forgets the
    // passwords kept in memory and the "told once" state.
    static void UseStore(std::unique_ptr<PasswordStore> store);

    explicit SchedulerPasswords(std::unique_ptr<PasswordStore> store);
    ~SchedulerPasswords();

    // The password of a key (PasswAddress with its number 0-3, or PasswFtpForCSV) in clear
    // text; "" when none is stored; nothing when it is stored but cannot be read now. The
    // keyring entry is named after the key as the settings file writes it.
    std::optional<std::string> Read(SettingKey setting, int number = -1);
    // Stores a password: "" removes it. False when it is only kept in memory.
    bool Write(SettingKey setting, int number, const std::string& password);
    // Addresses written with "user:password@": the stored text keeps the user and a marker
    // in place of the password ("ftp://joe:@keyring-<id>@host/pub", <id> 16 random hex
    // digits); the password goes to the keyring as "address:<id>", so that each address keeps
    // its own password whatever else of it is edited. ProtectAddress gives the text to store
    // (unchanged without a password or with a marker already); RevealAddress the address to
    // use, with the password when the keyring holds it, else with the user alone (logged); it
    // takes only an address that reads one way (transferaddress::ReadStoredAddress). Texts of
    // older versions hold the marker alone and name their account's entry ("ftp://joe@host",
    // AccountOf).
    //
    // An address that reads in more than one way is refused where it is typed; one stored
    // before that has the whole text that any reading takes for its password put away as
    // written, as "address:<id>-ambiguous", and keeps "@keyring-<id>-ambiguous" in its place
    // ("ftp://joe:12/x@host/" -> "ftp://joe:@keyring-<id>-ambiguous@host/", "12/x"). It still
    // reads in more than one way, so it stays unused until it is written anew.
    std::string ProtectAddress(const std::string& address);
    std::string RevealAddress(const transferaddress::UsableAddress& address);
    // Moves the passwords written into CyclesUrl, AddressSched0-3 and the URLAddress rows of
    // the database into the keyring (without one they stay as they are), those of addresses
    // that read in more than one way too, gives each address of an older version an entry of
    // its own, logs each address that reads in more than one way, and makes the settings file
    // and the database readable by their owner only.
    void SecureStoredAddresses(const std::string& databasePath);

    // Whether the keyring answered the last call.
    bool KeyringAvailable() const { return mAvailable; }
    // True once, at the first call after the keyring was found missing: the caller tells the
    // user.
    bool TakeUnavailableNotice();

private:
    std::optional<std::string> Migrate(SettingKey setting, int number, const std::string& stored);
    bool StoreAndReadBack(const std::string& key, const std::string& password);
    void Keep(const std::string& key, const std::string& password);
    std::string MoveAccountEntry(const std::string& stored);
    std::string SecureAddress(const std::string& where, const std::string& stored);
    void NoteUnavailable();

    std::unique_ptr<PasswordStore> mStore;
    std::unique_ptr<LogList> mLog;
    std::map<std::string, std::string> mSession;
    bool mAvailable = true;
    bool mLogged = false;
    bool mNoticePending = false;
};
