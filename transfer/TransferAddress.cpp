#include "transfer/TransferAddress.h"

#include <algorithm>
#include <cctype>

#include "core/DatePattern.h"
#include "core/Language.h"
#include "core/LogList.h"

namespace transferaddress {
namespace {

std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Scheme prefix as it will be used ("ftp://", lower case) and the text after it.
std::pair<std::string, std::string_view> SplitScheme(std::string_view address)
{
    const size_t mark = address.find("://");
    if (mark == std::string_view::npos)
        return {"http://", address};
    return {Lower(address.substr(0, mark + 3)), address.substr(mark + 3)};
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Where the text after "://" begins (0 without a scheme).
size_t RestStart(std::string_view address)
{
    const size_t mark = address.find("://");
    return mark == std::string_view::npos ? 0 : mark + 3;
}

constexpr std::string_view kAuthorityEnd = "/\\?#";

// "host", "host:21", "[::1]:21": what may follow a user part.
bool IsHostAndPort(std::string_view text)
{
    size_t at = 0;
    if (!text.empty() && text.front() == '[') {
        at = text.find(']');
        if (at == std::string_view::npos || at == 1)
            return false;
        ++at;
    } else {
        while (at < text.size()) {
            const auto c = static_cast<unsigned char>(text[at]);
            if (!std::isalnum(c) && c != '-' && c != '.' && c != '_' && c != '~' && c != '%' && c < 0x80)
                break;
            ++at;
        }
        if (at == 0)
            return false;
    }
    if (at == text.size())
        return true;
    if (text[at] != ':')
        return false;
    for (++at; at < text.size(); ++at)
        if (!std::isdigit(static_cast<unsigned char>(text[at])))
            return false;
    return true;
}

// Whether the "@" at `at` of `rest` can end a user part: a user name without "/\?#" before
// it, a host (and port) after it.
bool CanEndUserPart(std::string_view rest, size_t at)
{
    const std::string_view user = rest.substr(0, std::min(at, rest.find(':')));
    if (user.find_first_of(kAuthorityEnd) != std::string_view::npos)
        return false;
    const std::string_view after = rest.substr(at + 1);
    return IsHostAndPort(after.substr(0, after.find_first_of(kAuthorityEnd)));
}

struct UserPart {
    size_t end = std::string_view::npos;     // the "@" taken as the user part's end
    size_t widest = std::string_view::npos;  // the last "@" that can end a user part
    int readings = 0;                        // ways the text reads: with each such "@", without a user part
    bool ambiguous = false;                  // several readings and none taken
};

// The user part of `rest`, the text after "://". A password may hold "/\?#" and "@" as typed,
// so the user part may end at any "@" followed by a host. An "@" before the first "/\?#"
// ends it as in every address ("ftp://joe:pw@host/a@b" has the path "a@b"); otherwise the
// one reading there is is taken ("ftp://joe:S4cr3t#x@host/"), and several readings are
// ambiguous ("ftp://joe:12/x@host/": port 12 of host "joe", or the password "12/x").
UserPart FindUserPart(std::string_view rest)
{
    UserPart part;
    const size_t authorityEnd = std::min(rest.find_first_of(kAuthorityEnd), rest.size());
    const std::string_view authority = rest.substr(0, authorityEnd);
    const size_t plain = authority.rfind('@');
    if (plain == std::string_view::npos && IsHostAndPort(authority))
        ++part.readings;
    for (size_t at = rest.find('@'); at != std::string_view::npos; at = rest.find('@', at + 1)) {
        if (CanEndUserPart(rest, at)) {
            ++part.readings;
            part.widest = at;
        }
    }
    if (plain != std::string_view::npos)
        part.end = plain;
    else if (part.readings == 1)
        part.end = part.widest;
    else
        part.ambiguous = part.readings > 1;
    return part;
}

// Where the host begins in `rest`.
size_t HostStart(std::string_view rest)
{
    const UserPart part = FindUserPart(rest);
    const size_t at = part.ambiguous ? part.widest : part.end;
    return at == std::string_view::npos ? 0 : at + 1;
}

// Where the host (and port) of `rest` ends: at the first "/" after it, else the first "\",
// or at a "?" or "#" before that; npos when nothing follows the host.
size_t HostEnd(std::string_view rest)
{
    const size_t host = HostStart(rest);
    size_t end = rest.find('/', host);
    if (end == std::string_view::npos)
        end = rest.find('\\', host);
    return std::min(end, rest.find_first_of("?#", host));
}

}  // namespace

std::string PercentDecoded(std::string_view text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string PercentEncoded(std::string_view text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xf];
        }
    }
    return out;
}

std::string Scheme(std::string_view address)
{
    const size_t mark = address.find("://");
    if (mark == std::string_view::npos)
        return {};
    const std::string scheme = Lower(address.substr(0, mark));
    if (scheme == "ftp" || scheme == "ftps" || scheme == "http" || scheme == "https")
        return scheme;
    return {};
}

bool IsFtpScheme(std::string_view address)
{
    const std::string scheme = Scheme(address);
    return scheme == "ftp" || scheme == "ftps";
}

bool IsHttpScheme(std::string_view address)
{
    const std::string scheme = Scheme(address);
    return scheme == "http" || scheme == "https";
}

std::string GetAddressPart(std::string_view address)
{
    const auto [scheme, rest] = SplitScheme(address);
    const size_t end = HostEnd(rest);
    if (end == std::string_view::npos)
        return std::string(address);
    return scheme + std::string(rest.substr(0, end));
}

std::string GetDirPart(std::string_view address, bool ftp)
{
    const std::string_view rest = SplitScheme(address).second;
    // Host and path, expanded before the query and fragment go.
    std::string hostAndPath = datepattern::ExpandNow(rest.substr(HostStart(rest)));
    hostAndPath.erase(std::min(hostAndPath.find_first_of("?#"), hostAndPath.size()));
    char separator = '/';
    size_t at = hostAndPath.find('/');
    if (at == std::string::npos) {
        separator = '\\';
        at = hostAndPath.find('\\');
    }
    if (at == std::string::npos)
        return {};
    std::string result = hostAndPath.substr(at + 1);
    if (hostAndPath.back() == separator) {
        if (!ftp && !result.empty())
            result.pop_back();
    } else if (ftp) {
        result += separator;
    }
    return result;
}

std::string FilePathInFolder(std::string_view folderAddress, std::string_view name)
{
    const size_t start = std::min(name.find_first_not_of("/\\"), name.size());
    // The FTP form of the directory ends in its separator, whether the address does or not.
    return GetDirPart(folderAddress, true) + std::string(name.substr(start));
}

std::string FileInFolder(std::string_view folderAddress, std::string_view name)
{
    return GetAddressPart(folderAddress) + "/" + FilePathInFolder(folderAddress, name);
}

Credentials SplitCredentials(std::string_view address)
{
    Credentials out;
    const size_t start = RestStart(address);
    const std::string_view rest = address.substr(start);
    const UserPart part = FindUserPart(rest);
    out.ambiguous = part.ambiguous;
    if (part.end == std::string_view::npos) {
        // An ambiguous address keeps no text that any reading takes for a password.
        out.address = part.ambiguous ? std::string(address.substr(0, start)) + std::string(rest.substr(part.widest + 1))
                                     : std::string(address);
        return out;
    }
    const std::string_view userInfo = rest.substr(0, part.end);
    const size_t colon = userInfo.find(':');
    out.user = PercentDecoded(userInfo.substr(0, colon));
    if (colon != std::string_view::npos)
        out.password = PercentDecoded(userInfo.substr(colon + 1));
    out.present = true;
    out.address = std::string(address.substr(0, start)) + std::string(rest.substr(part.end + 1));
    return out;
}

namespace {

// Some readings differ, or a password put away for that is marked in its place.
bool IsAmbiguous(std::string_view address)
{
    const UserPart part = FindUserPart(address.substr(RestStart(address)));
    return part.ambiguous || part.readings > 1 || HasAmbiguousMarker(address);
}

std::string AmbiguousAddressText(std::string_view address)
{
    return Say("Indirizzo non usato, si legge in più modi: ", "Address not used, it reads in more than one way: ") +
           Redacted(address) +
           Say(". Scrivere / \\ ? # @ del nome utente o della password come %2F %5C %3F %23 %40, e @ del "
               "percorso come %40.",
               ". Write / \\ ? # @ of the user name or password as %2F %5C %3F %23 %40, and @ of the path "
               "as %40.");
}

}  // namespace

StoredAddress ReadStoredAddress(std::string_view stored)
{
    StoredAddress read;
    if (IsAmbiguous(stored))
        read.mRefusal = AmbiguousAddressText(stored);
    else
        read.mUsable = UsableAddress(std::string(stored));
    return read;
}

bool HasAmbiguousMarker(std::string_view address)
{
    const std::string_view rest = address.substr(RestStart(address));
    const size_t at = FindUserPart(rest).end;
    if (at == std::string_view::npos)
        return false;
    const std::string_view userInfo = rest.substr(0, at);
    const size_t colon = userInfo.find(':');
    if (colon == std::string_view::npos)
        return false;
    const std::string_view password = userInfo.substr(colon + 1);
    return password.size() > kAmbiguousMark.size() && password.front() == '@' &&
           password.ends_with(kAmbiguousMark);
}

SplitOff SplitOffWidestPassword(std::string_view address, std::string_view marker)
{
    const size_t start = RestStart(address);
    const std::string_view rest = address.substr(start);
    const UserPart part = FindUserPart(rest);
    // The last "@" that can end a user part, else the one a reading takes.
    const size_t at = part.widest != std::string_view::npos ? part.widest : part.end;
    if (at == std::string_view::npos)
        return {std::string(address), {}};
    const std::string_view userInfo = rest.substr(0, at);
    const size_t colon = userInfo.find(':');
    const std::string_view user =
        colon == std::string_view::npos ? std::string_view() : userInfo.substr(0, colon);
    SplitOff out;
    out.password =
        std::string(colon == std::string_view::npos ? userInfo : userInfo.substr(colon + 1));
    out.address = std::string(address.substr(0, start)) + std::string(user) + ":" +
                  std::string(marker) + "@" + std::string(rest.substr(at + 1));
    return out;
}

std::string Redacted(std::string_view address)
{
    const size_t start = RestStart(address);
    const std::string_view rest = address.substr(start);
    const UserPart part = FindUserPart(rest);
    // Every text that some reading takes for a password is left out.
    size_t cut = part.end;
    if (part.widest != std::string_view::npos && (cut == std::string_view::npos || part.widest > cut))
        cut = part.widest;
    if (cut == std::string_view::npos)
        return std::string(address);
    return std::string(address.substr(0, start)) + std::string(rest.substr(cut + 1));
}

namespace {

// The parts of "scheme://userinfo@rest": the text up to the user, the raw user, and what
// follows the "@"; false without a user part.
bool UserParts(std::string_view address, std::string_view& head, std::string_view& user, std::string_view& rest)
{
    const size_t start = RestStart(address);
    const size_t at = FindUserPart(address.substr(start)).end;
    if (at == std::string_view::npos)
        return false;
    const std::string_view userInfo = address.substr(start, at);
    head = address.substr(0, start);
    user = userInfo.substr(0, userInfo.find(':'));
    rest = address.substr(start + at + 1);
    return true;
}

// The address with `password` (as it is to be written) after its user; "" leaves the user alone.
std::string WithUserInfo(std::string_view address, std::string_view password)
{
    std::string_view head, user, rest;
    if (!UserParts(address, head, user, rest))
        return std::string(address);
    std::string out(head);
    out.append(user);
    if (!password.empty()) {
        out.push_back(':');
        out.append(password);
    }
    out.push_back('@');
    out.append(rest);
    return out;
}

}  // namespace

std::string WithPassword(std::string_view address, std::string_view password)
{
    return WithUserInfo(address, PercentEncoded(password));
}

std::string WithPasswordMarker(std::string_view address, std::string_view marker)
{
    return WithUserInfo(address, marker);
}

std::string AccountOf(std::string_view address)
{
    std::string_view head, user, rest;
    if (!UserParts(address, head, user, rest))
        return {};
    const size_t end = rest.find_first_of("/\\?#");
    std::string out = Lower(head);
    out.append(PercentDecoded(user));
    out.push_back('@');
    out.append(Lower(rest.substr(0, end)));
    return out;
}

NameFault LocalNameFault(std::string_view name)
{
    if (name.empty())
        return NameFault::Empty;
    // Each part between separators, so that "a/../b" climbs as ".." does.
    for (size_t at = 0; at <= name.size();) {
        const size_t end = std::min(name.find_first_of("/\\", at), name.size());
        const std::string_view part = name.substr(at, end - at);
        if (part == "." || part == "..")
            return NameFault::Climbs;
        at = end + 1;
    }
    if (name.find_first_of("/\\") != std::string_view::npos)
        return NameFault::OtherFolder;
    if (name.find(':') != std::string_view::npos)
        return NameFault::Colon;
    if (HoldsHiddenCharacters(name))
        return NameFault::HiddenCharacters;
    if (name.size() > kMaxLocalName)
        return NameFault::TooLong;
    return NameFault::None;
}

bool IsSafeLocalName(std::string_view name) { return LocalNameFault(name) == NameFault::None; }

}  // namespace transferaddress
