#pragma once
// The keyring entry that an address stored with its password's marker names.

#include <regex>
#include <string>

namespace testsupport {

// "address:<id>" of a stored "...:@keyring-<id>@..." (16 hex digits); "" without such a marker.
inline std::string KeyringEntryOf(const std::string& stored)
{
    static const std::regex marker(":@keyring-([0-9a-f]{16})@");
    std::smatch found;
    return std::regex_search(stored, found, marker) ? "address:" + found[1].str() : std::string();
}

// The stored text with its marker's id written "<id>", to compare with an expected form.
inline std::string WithMarkerIdHidden(const std::string& stored)
{
    static const std::regex marker(":@keyring-[0-9a-f]{16}@");
    return std::regex_replace(stored, marker, ":@keyring-<id>@");
}

}  // namespace testsupport
