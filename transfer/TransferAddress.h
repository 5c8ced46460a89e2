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

// A name taken from a remote listing or page that may name a local file: not empty, not "."
// or "..", and without "/", "\", ":" or control characters.
bool IsBareFileName(std::string_view name);

}  // namespace transferaddress
