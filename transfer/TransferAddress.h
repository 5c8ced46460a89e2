#pragma once
// Pieces of transfer addresses: scheme and host, the directory shaped for a protocol, the
// credentials a "user:password@" part carries, and the checks a local file name must pass.
// Schemes are recognised in any case ("FTP://host" is an FTP address).

#include <string>
#include <string_view>

namespace transferaddress {

// "ftp", "ftps", "http", "https" or "" (no or another scheme), in lower case.
std::string Scheme(std::string_view address);
bool IsFtpScheme(std::string_view address);   // ftp or ftps
bool IsHttpScheme(std::string_view address);  // http or https

// Scheme and host, e.g. "ftp://host/pub/x" -> "ftp://host"; an address with no "/" or "\"
// after its host is returned unchanged. An address without "://" counts as http.
std::string GetAddressPart(std::string_view address);
// What follows the host: over FTP it always ends in its separator, otherwise never;
// nothing after the host gives "". Date fields are expanded.
std::string GetDirPart(std::string_view address, bool ftp);

// The address without a "user:password@" part, for logs, captions and messages.
std::string Redacted(std::string_view address);
// Splits "scheme://user:password@host/..." into the address without credentials and the two
// credentials (percent escapes decoded).
struct Credentials {
    std::string address;
    std::string user;
    std::string password;
    bool present = false;
};
Credentials SplitCredentials(std::string_view address);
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

}  // namespace transferaddress
