#include "transfer/TransferAddress.h"

#include <cctype>

#include "core/DatePattern.h"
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

}  // namespace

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
    size_t separator = rest.find('/');
    if (separator == std::string_view::npos)
        separator = rest.find('\\');
    if (separator == std::string_view::npos)
        return std::string(address);
    return scheme + std::string(rest.substr(0, separator));
}

std::string GetDirPart(std::string_view address, bool ftp)
{
    const std::string_view rest = SplitScheme(address).second;
    char separator = '/';
    size_t at = rest.find('/');
    if (at == std::string_view::npos) {
        separator = '\\';
        at = rest.find('\\');
    }
    if (at == std::string_view::npos)
        return {};
    std::string result(rest.substr(at + 1));
    if (rest.back() == separator) {
        if (!ftp && !result.empty())
            result.pop_back();
    } else if (ftp) {
        result += separator;
    }
    return datepattern::ExpandNow(result);
}

Credentials SplitCredentials(std::string_view address)
{
    Credentials out;
    const size_t mark = address.find("://");
    const size_t start = mark == std::string_view::npos ? 0 : mark + 3;
    size_t end = address.find_first_of("/\\?#", start);
    if (end == std::string_view::npos)
        end = address.size();
    const std::string_view authority = address.substr(start, end - start);
    const size_t at = authority.rfind('@');
    if (at == std::string_view::npos) {
        out.address = std::string(address);
        return out;
    }
    const std::string_view userInfo = authority.substr(0, at);
    const size_t colon = userInfo.find(':');
    out.user = PercentDecoded(userInfo.substr(0, colon));
    if (colon != std::string_view::npos)
        out.password = PercentDecoded(userInfo.substr(colon + 1));
    out.present = true;
    out.address = std::string(address.substr(0, start)) + std::string(address.substr(start + at + 1));
    return out;
}

std::string Redacted(std::string_view address) { return SplitCredentials(address).address; }

namespace {

// The parts of "scheme://userinfo@rest": the text up to the user, the raw user, and what
// follows the "@"; false without a user part.
bool UserParts(std::string_view address, std::string_view& head, std::string_view& user, std::string_view& rest)
{
    const size_t mark = address.find("://");
    const size_t start = mark == std::string_view::npos ? 0 : mark + 3;
    size_t end = address.find_first_of("/\\?#", start);
    if (end == std::string_view::npos)
        end = address.size();
    const size_t at = address.substr(start, end - start).rfind('@');
    if (at == std::string_view::npos)
        return false;
    const std::string_view userInfo = address.substr(start, at);
    head = address.substr(0, start);
    user = userInfo.substr(0, userInfo.find(':'));
    rest = address.substr(start + at + 1);
    return true;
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

bool IsSafeLocalName(std::string_view name)
{
    if (name.empty() || name == "." || name == ".." || name.size() > kMaxLocalName)
        return false;
    return name.find_first_of("/\\:") == std::string_view::npos && !HoldsHiddenCharacters(name);
}

}  // namespace transferaddress
