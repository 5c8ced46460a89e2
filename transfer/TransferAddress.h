#pragma once
// Pieces of transfer addresses: scheme and host, the directory shaped for a protocol, the
// credentials a "user:password@" part carries, and the checks a local file name must pass.
// Schemes are recognised in any case ("FTP://host" is an FTP address).

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace transferaddress {

// "ftp", "ftps", "http", "https" or "" (no or another scheme), in lower case.
std::string Scheme(std::string_view address);
bool IsFtpScheme(std::string_view address);   // ftp or ftps
bool IsHttpScheme(std::string_view address);  // http or https

// Scheme and host, e.g. "ftp://host/pub/x" -> "ftp://host"; an address with no "/", "\", "?"
// or "#" after its host is returned unchanged. An address without "://" counts as http.
std::string GetAddressPart(std::string_view address);
// What follows the host, without a query ("?...") or a fragment ("#..."): over FTP it always
// ends in its separator, otherwise never; nothing after the host gives "". Date fields are
// expanded first, so "#yyyymmdd#" is a date and not a fragment.
std::string GetDirPart(std::string_view address, bool ftp);

// The one rule that joins a folder address and a file name, for every transfer of a file in a
// folder (the listing browser, the scheduler, the cycle downloads, the CSV upload):
// - the folder is the address's path, date fields expanded; its query and fragment belong to
//   the page that lists the folder (a sort order "?C=M;O=D", an anchor "#top"), not to the
//   files in it, and go before the name is added;
// - a path without a final "/" names a folder all the same: "http://host/pub" is the folder
//   pub, whose index page servers give for it, and its files are "http://host/pub/<name>";
// - the name is a path below the folder, written as an address writes it (the caller escapes
//   a listed name); its leading "/" or "\" are dropped, so "/metar/sa.01" lies below the
//   folder as "metar/sa.01" does.
// ("http://host/d/?C=M;O=D", "SN.txt") -> "http://host/d/SN.txt";
// ("ftp://host/pub", "/metar/sa.01") -> "ftp://host/pub/metar/sa.01".
std::string FileInFolder(std::string_view folderAddress, std::string_view name);
// The same file's path after the host, as an FTP command names it: "pub/metar/sa.01".
std::string FilePathInFolder(std::string_view folderAddress, std::string_view name);

// A user name or password may hold "/", "\\", "?", "#" and "@" as typed: the user part ends at
// the last "@" before the host, "ftp://joe:S4cr3t#x@host/pub" being the user "joe" with the
// password "S4cr3t#x". An "@" before the first of those characters ends it as in every
// address, so an "@" in the path stays there ("ftp://joe:pw@host/a@b.txt").

// The address without a "user:password@" part, for logs, captions and messages; an address
// that reads in more than one way loses every text some reading takes for a password.
std::string Redacted(std::string_view address);
// Splits "scheme://user:password@host/..." into the address without credentials and the two
// credentials (percent escapes decoded). An address whose readings differ and that has no
// "@" before its first "/\\?#" is ambiguous: no credentials, and the address as Redacted.
struct Credentials {
    std::string address;
    std::string user;
    std::string password;
    bool present = false;
    bool ambiguous = false;
};
Credentials SplitCredentials(std::string_view address);
// An address that reads in more than one way ("ftp://joe:12/x@host/" is port 12 of the host
// "joe" or the password "12/x"; "ftp://joe:pw@host/a@b" could end its password at either "@")
// is refused where it is typed and wherever it is used, always in the same words ("Address not
// used, it reads in more than one way: ", the address as Redacted, and how to write it). An
// address that keeps an ambiguous marker in place of its password is refused too, until it is
// written anew. ReadStoredAddress is the one place that decides it: whatever uses or takes an
// address (a setting, a row of the address list, a dialog's field) reads it with it.
class StoredAddress;
StoredAddress ReadStoredAddress(std::string_view stored);

// An address that reads one way, as stored (a keyring marker still in place of its password);
// only ReadStoredAddress makes one.
class UsableAddress {
public:
    const std::string& Text() const { return mText; }

private:
    friend StoredAddress ReadStoredAddress(std::string_view stored);
    explicit UsableAddress(std::string text) : mText(std::move(text)) {}
    std::string mText;
};

// What ReadStoredAddress found: a usable address, or the refusal's text. The usable address is
// reached only by handing over what to do with the refusal: `Usable(refused)` calls
// `refused(text)` and gives nothing for a refused address, else gives the address.
class StoredAddress {
public:
    bool Refused() const { return !mUsable; }
    // The refusal's text; "" for a usable address.
    const std::string& Refusal() const { return mRefusal; }
    template <typename OnRefused>
    [[nodiscard]] std::optional<UsableAddress> Usable(OnRefused&& refused) const
    {
        if (!mUsable)
            std::forward<OnRefused>(refused)(mRefusal);
        return mUsable;
    }

private:
    friend StoredAddress ReadStoredAddress(std::string_view stored);
    StoredAddress() = default;
    std::optional<UsableAddress> mUsable;
    std::string mRefusal;
};
// The end of the marker written in place of the password of an address that reads in more
// than one way ("ftp://joe:@keyring-<id>-ambiguous@host/"), and whether an address keeps one:
// a password as its user part is written, beginning with "@" and ending in the mark.
inline constexpr std::string_view kAmbiguousMark = "-ambiguous";
bool HasAmbiguousMarker(std::string_view address);
// Splits an address by the reading that takes the most for its user part, whose password
// holds every text that any reading takes for one: the address with `marker` in place of that
// password, and the password as written (escapes kept). ("ftp://joe:12/x@host/", "@m") gives
// "ftp://joe:@m@host/" and "12/x"; an address without a user part in any reading stays whole,
// with no password.
struct SplitOff {
    std::string address;
    std::string password;
};
SplitOff SplitOffWidestPassword(std::string_view address, std::string_view marker);
// The address with its password replaced (percent-encoded; "" leaves the user alone), e.g.
// ("ftp://joe:@keyring@host/pub", "pw") -> "ftp://joe:pw@host/pub". An address without a
// user is returned unchanged.
std::string WithPassword(std::string_view address, std::string_view password);
// The address with `marker` written in place of its password, as it is stored when the
// password lives in the keyring: ("ftp://joe:pw@host/pub", "@keyring") -> "ftp://joe:@keyring@host/pub".
std::string WithPasswordMarker(std::string_view address, std::string_view marker);
// "<scheme>://<user>@<host>" of an address with a user, else "": the keyring name of an
// address password as older versions stored it, one per account.
std::string AccountOf(std::string_view address);

// The one rule for a name taken from a remote listing, page or address before it names a local
// file (the listing browser, the downloads, the scheduler): not empty, not "." or "..",
// without "/", "\\", ":", control characters or characters that turn text around
// (HoldsHiddenCharacters), and at most kMaxLocalName bytes, so that the
// temporary and export names made from it (".part-XXXXXX", ".csv") fit the file system's
// 255 bytes.
inline constexpr size_t kMaxLocalName = 200;
bool IsSafeLocalName(std::string_view name);
// Why a name fails that rule (the first reason found), None when it passes.
enum class NameFault {
    None,
    Empty,
    Climbs,            // ".", ".." or a ".." part: out of the folder
    OtherFolder,       // "/" or "\\": a file in another folder
    Colon,             // a drive or stream name
    HiddenCharacters,  // controls or characters that turn text around
    TooLong,
};
NameFault LocalNameFault(std::string_view name);

// "%XX" escapes decoded ("a%20b" -> "a b"; a "%" without two hex digits stays as it is), and
// every byte but letters, digits and "-._~" written as "%XX": a name as one part of an address.
std::string PercentDecoded(std::string_view text);
std::string PercentEncoded(std::string_view text);

}  // namespace transferaddress
