#pragma once
// The named character references of HTML pages ("&amp;", "&eacute;", "&nbsp;"): those of
// HTML 4 and "&apos;", as index pages write them.

#include <optional>
#include <string_view>

namespace charref {

// The character a name stands for when written with its ";" ("amp" for "&amp;").
std::optional<char32_t> Named(std::string_view name);
// The character a name stands for when written without its ";" ("&amp", "&copy", "&eacute"):
// only the older names browsers still read that way.
std::optional<char32_t> BareNamed(std::string_view name);
// No name is longer than this.
inline constexpr size_t kLongestName = 8;

}  // namespace charref
